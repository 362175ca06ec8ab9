#pragma once

#include "base/ref.h"
#include "engine/input/input.h"

union SDL_Event;

namespace vt::engine {

// Feeds the window's events to an `Input`: keys, mouse (in drawable pixels, origin bottom
// left), fingers, wheel, typed text and input-method composition; and opens and closes the
// system's text entry when the input asks for it.
class SdlInputSource : public Trackable {
 public:
  explicit SdlInputSource(Input& input);
  ~SdlInputSource() override;

  // Hand every window event here (the window's event listener).
  void Handle(const SDL_Event& event);

  // The size assumed for events that name no window (pushed by tests), in pixels.
  void SetFallbackSize(int width, int height);

  static KeyCode TranslateKey(int sdlKeycode);

 private:
  struct Placement {
    float scaleX = 1;
    float scaleY = 1;
    float height = 0;
  };
  Placement PlacementOf(unsigned int windowId);
  glm::vec2 PixelPoint(unsigned int windowId, int x, int y);
  void SetTextInput(bool active);
  void SetCompositionArea(int x, int y, int width, int height);

  Ref<Input> input_;
  int fallbackWidth_ = 1280;
  int fallbackHeight_ = 720;
};

}  // namespace vt::engine
