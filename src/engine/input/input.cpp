/*
 * Keeps the input state that events update and game code polls. Held sets last across frames,
 * while the pressed, released and typed ones gather until BeginFrame clears them, so a key pressed
 * and let go between two frames still reports both. Touches carry a phase that BeginFrame ages,
 * and text entry also raises its callbacks at once.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "base/error.h"

namespace vt::engine {
namespace {

// A size to reserve, not a limit; more fingers make the vectors grow.
constexpr int kExpectedFingers = 10;

// UTF-16 units in the first `characters` code points of `text`.
int Utf16UnitsOfPrefix(std::string_view text, int characters) {
  int units = 0;
  int seen = 0;
  for (std::size_t i = 0; i < text.size() && seen < characters;) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length: for 'a' then U+1F600, two characters make 1 + 2 = 3
    // units. A count past the end gives the whole text's units.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += length == 4 ? 2 : 1;  // characters beyond the basic plane take a surrogate pair
    i += static_cast<std::size_t>(length);
    ++seen;
  }
  return units;
}

}  // namespace

Input::Input() {
  touches_.reserve(kExpectedFingers);
  endedEarly_.reserve(kExpectedFingers);
}

// bitset::test throws when out of range, so an unknown code is answered with false first.
bool Input::Bit(const KeySet& set, KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  return index < set.size() && set.test(index);
}

bool Input::Button(const std::bitset<kMouseButtons>& set, int button) {
  return button >= 0 && button < kMouseButtons && set.test(static_cast<std::size_t>(button));
}

void Input::BeginFrame() {
  pressed_.reset();
  released_.reset();
  typedKeys_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  scroll_ = {0, 0};
  typed_.clear();
  // Finished touches go before the rest turn Stationary; otherwise their end phase would be
  // overwritten and they would stay in the list.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {0, 0};
  }
  // Runs after the Stationary pass so that the end phase survives it. A tap within frame 1 shows
  // Began in frame 1, Ended in frame 2, and is erased at the start of frame 3.
  for (Touch& touch : endedEarly_) {
    if (Touch* live = FindTouch(touch.fingerId)) *live = touch;
  }
  endedEarly_.clear();
}

// The reference points into touches_, so do not keep it past the next touch event or BeginFrame.
const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) ThrowOutOfRange(index, TouchCount());
  return touches_[static_cast<std::size_t>(index)];
}

Touch* Input::FindTouch(int fingerId) {
  for (Touch& touch : touches_) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

void Input::KeyEvent(KeyCode key, bool down, bool repeat) {
  auto index = static_cast<std::size_t>(key);
  if (key == KeyCode::None || index >= held_.size()) return;
  if (down) {
    if (!held_.test(index) && !repeat) pressed_.set(index);  // a repeat is no new press
    typedKeys_.set(index);
    held_.set(index);
  } else if (held_.test(index)) {
    held_.reset(index);
    released_.set(index);
  }
}

void Input::MouseMoved(glm::vec2 position) {
  mousePosition_ = position;
}

void Input::MouseButtonEvent(int button, bool down, glm::vec2 position) {
  mousePosition_ = position;
  if (button < 0 || button >= kMouseButtons) return;
  auto index = static_cast<std::size_t>(button);
  if (down) {
    if (!mouseHeld_.test(index)) mousePressed_.set(index);
    mouseHeld_.set(index);
  } else if (mouseHeld_.test(index)) {
    mouseHeld_.reset(index);
    mouseReleased_.set(index);
  }
}

void Input::Scrolled(glm::vec2 delta) {
  scroll_ += delta;
}

void Input::TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
  touchSeen_ = true;
  Touch* touch = FindTouch(fingerId);
  if (phase == TouchPhase::Began) {
    if (touch == nullptr) {
      touches_.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
    } else {
      *touch = Touch{fingerId, position, {0, 0}, TouchPhase::Began};
    }
    return;
  }
  if (touch == nullptr) return;  // a finger that went down while input was not watched
  glm::vec2 delta = position - touch->position;
  if (touch->phase == TouchPhase::Began &&
      (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)) {
    // Keep "began" visible for this frame; the end shows in the next.
    touch->position = position;
    endedEarly_.push_back(Touch{fingerId, position, delta, phase});
    return;
  }
  // Deltas add up over a frame: moves of 3 and 4 pixels show as 7.
  touch->deltaPosition += delta;
  touch->position = position;
  // A move in the first frame must not hide Began.
  if (phase == TouchPhase::Moved && touch->phase == TouchPhase::Began) return;
  touch->phase = phase;
}

void Input::StartTextInput() {
  if (textInput_) return;
  textInput_ = true;
  onTextInputChanged(true);
}

void Input::StopTextInput() {
  if (!textInput_) return;
  textInput_ = false;
  // Raised before onTextInputChanged(false), so listeners drop the unfinished composition first;
  // TextInputActive() already answers false by then.
  if (!composition_.empty()) CompositionChanged("", 0);
  onTextInputChanged(false);
}

void Input::SetCompositionArea(int x, int y, int width, int height) {
  onCompositionAreaChanged(x, y, width, height);
}

void Input::TextCommitted(std::string_view text) {
  if (text.empty()) return;
  // A commit ends the composition it came from.
  if (!composition_.empty()) {
    // Cleared before onTextCommitted, so a listener does not see the old composition beside the
    // committed text. onCompositionChanged is not raised for this.
    composition_.clear();
    compositionCursor_ = 0;
  }
  typed_.append(text);
  onTextCommitted(std::string(text));
}

void Input::CompositionChanged(std::string_view text, int cursor) {
  int units = Utf16UnitsOfPrefix(text, std::max(cursor, 0));
  if (composition_ == text && compositionCursor_ == units) return;
  composition_.assign(text);
  compositionCursor_ = units;
  onCompositionChanged(composition_, compositionCursor_);
}

void Input::ReleaseAll() {
  // Held keys are marked released before being cleared, so GetKeyUp reports them until the next
  // BeginFrame.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (held_.test(i)) released_.set(i);
  }
  held_.reset();
  for (std::size_t i = 0; i < mouseHeld_.size(); ++i) {
    if (mouseHeld_.test(i)) mouseReleased_.set(i);
  }
  mouseHeld_.reset();
  // Canceled touches stay readable until the next BeginFrame erases them.
  for (Touch& touch : touches_) touch.phase = TouchPhase::Canceled;
  endedEarly_.clear();
}

}  // namespace vt::engine
