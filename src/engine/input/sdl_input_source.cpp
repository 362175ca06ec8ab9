/*
 * Translates SDL events into calls on an Input and carries the input's text-entry requests back to
 * SDL. The constructor hooks up the second direction through two callbacks; the first runs through
 * Handle, which switches on the event type and turns mouse coordinates and finger fractions into
 * drawable pixels counted from the bottom left. Where no window can be found for such an event,
 * the fallback size stands in for its dimensions.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

namespace vt::engine {
namespace {

// Buttons beyond these three give -1, which Handle hands to MouseButtonEvent as it is.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    default: return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(Input& input) : input_(&input) {
  // Long compositions (a sentence of Chinese) arrive whole instead of cut at 32 bytes.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  input.onTextInputChanged = Bind(this, &SdlInputSource::SetTextInput);
  input.onCompositionAreaChanged = Bind(this, &SdlInputSource::SetCompositionArea);
  // SDL starts with text input on where a keyboard exists; the client opens it per field.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // A field that already asked for text keeps its entry open; otherwise typing stays off until
    // the callback bound above starts it.
    if (!input.TextInputActive()) SDL_StopTextInput();
    input.SetScreenKeyboardAvailable(SDL_HasScreenKeyboardSupport() == SDL_TRUE);
  }
}

SdlInputSource::~SdlInputSource() {
  ReleaseRefs();
}

void SdlInputSource::SetFallbackSize(int width, int height) {
  fallbackWidth_ = width;
  fallbackHeight_ = height;
}

void SdlInputSource::SetTextInput(bool active) {
  // Without SDL's video subsystem there is no text entry to switch, so the request is dropped.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInputSource::SetCompositionArea(int x, int y, int width, int height) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Rect area{x, y, width, height};
  SDL_SetTextInputRect(&area);
}

// Gives the scale from window units to drawable pixels, and the drawable's height for flipping y.
// A 1280 by 720 window with a 2560 by 1440 drawable gives scales of 2 and a height of 1440; with
// no window the scales are 1.
SdlInputSource::Placement SdlInputSource::PlacementOf(unsigned int windowId) {
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  if (window == nullptr) {
    return {1, 1, static_cast<float>(fallbackHeight_)};
  }
  int width = 0;
  int height = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    pixelWidth = width;
    pixelHeight = height;
  }
  // A window without extent would make the scales below divide by zero.
  if (width <= 0 || height <= 0) return {1, 1, static_cast<float>(pixelHeight)};
  return {static_cast<float>(pixelWidth) / width, static_cast<float>(pixelHeight) / height,
          static_cast<float>(pixelHeight)};
}

// With a scale of 2 and a height of 1440, window point (10, 0) becomes (21, 1439).
glm::vec2 SdlInputSource::PixelPoint(unsigned int windowId, int x, int y) {
  Placement placement = PlacementOf(windowId);
  // Pixel centres, y flipped: window row 0 is the top, screen points count from the bottom.
  return {(static_cast<float>(x) + 0.5f) * placement.scaleX,
          placement.height - (static_cast<float>(y) + 0.5f) * placement.scaleY};
}

void SdlInputSource::Handle(const SDL_Event& event) {
  Input* input = input_.Get();
  if (input == nullptr) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input->KeyEvent(TranslateKey(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                      event.key.repeat != 0);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
      input->MouseMoved(PixelPoint(event.motion.windowID, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The same filter as for motion: a tap would otherwise count as a finger and as a click.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      input->MouseButtonEvent(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                              PixelPoint(event.button.windowID, event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      // SDL negates the amounts when the system scrolls the other way round, so a flipped preciseY
      // of 0.5 goes on as -0.5.
      float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input->Scrolled({event.wheel.preciseX * direction, event.wheel.preciseY * direction});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      float width = static_cast<float>(fallbackWidth_);
      float height = static_cast<float>(fallbackHeight_);
      if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // A drawable without extent leaves the fallback size in place.
        if (w > 0 && h > 0) width = static_cast<float>(w), height = static_cast<float>(h);
      }
      // Fractions run from the top, so y 0.25 on a height of 720 becomes 540.
      glm::vec2 position{event.tfinger.x * width, (1.0f - event.tfinger.y) * height};
      TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      input->TouchEvent(static_cast<int>(event.tfinger.fingerId), phase, position);
      break;
    }
    case SDL_TEXTINPUT: input->TextCommitted(event.text.text); break;
    case SDL_TEXTEDITING: input->CompositionChanged(event.edit.text, event.edit.start); break;
    case SDL_TEXTEDITING_EXT:
      input->CompositionChanged(event.editExt.text != nullptr ? event.editExt.text : "",
                                event.editExt.start);
      // The text of an extended event belongs to whoever takes it off the queue.
      SDL_free(event.editExt.text);
      break;
    case SDL_WINDOWEVENT:
      // A key or button let go while another window has the focus may not be reported here, so
      // whatever is held is released now.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input->ReleaseAll();
      break;
    default: break;
  }
}

KeyCode SdlInputSource::TranslateKey(int sdlKeycode) {
  // SDL numbers printable keys by their character, so they pass straight through; space (32) and
  // delete (127) lie just outside this range and are matched below.
  if (sdlKeycode > ' ' && sdlKeycode < 127) return KeyOfCharacter(static_cast<char>(sdlKeycode));
  switch (sdlKeycode) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_AC_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_MENU: return KeyCode::Menu;
    default: break;
  }
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
    // Both enumerations number F1 to F12 without gaps, so the offset carries over: SDLK_F5 is 4
    // past SDLK_F1 and gives KeyCode::F1 + 4.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
  }
  return KeyCode::None;
}

}  // namespace vt::engine
