/*
 * Edits a text field on a UTF-16 copy of its text and keeps a UTF-8 copy in step for callers. Keys
 * come in through OnKey and ProcessEvent, while Update polls typed characters, control chords and
 * the input method's composition. Insert filters new characters and also removes a selection, and
 * an edit that alters the text ends in Changed, which redraws the label before the listeners run.
 * The label must have its new text before UpdateOverlay runs, because the caret and highlight
 * geometry is measured from the label. Selection state changes in ApplySelected, whether the field
 * or the input camera starts it.
 */
#include "ui/toolkit/text/ui_input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/utf16.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::ui {
namespace {

bool IsHigh(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Characters from 0x10000 up become a surrogate pair. For 0x1F600, v is 0xF600, so the high half
// is 0xD800 + 0x3D = 0xD83D and the low half is 0xDC00 + 0x200 = 0xDE00.
std::u16string FromCodePoint(char32_t ch) {
  std::u16string out;
  if (ch >= 0x10000) {
    char32_t v = ch - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(ch));
  }
  return out;
}

bool IsAsciiLetter(char32_t ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
bool IsDigit(char32_t ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

bool UIInput::InputLocked() {
  return UICamera::isLockBySys() || UICamera::isLockByGuide() || UICamera::isLockByNet();
}

int UIInput::Length() const {
  return static_cast<int>(mValueUtf16.size());
}

// Stops at 0 and at the length, so callers detect "nowhere to go" by getting the same index back.
// With "a", a pair and "b", stepping forward from 1 gives 3 and stepping back from 3 gives 1.
int UIInput::Step(int index, int direction) const {
  int length = Length();
  if (direction < 0) {
    if (index <= 0) return 0;
    --index;
    if (index > 0 && IsLow(mValueUtf16[index]) && IsHigh(mValueUtf16[index - 1])) --index;
    return index;
  }
  if (index >= length) return length;
  ++index;
  if (index < length && IsLow(mValueUtf16[index]) && IsHigh(mValueUtf16[index - 1])) ++index;
  return index;
}

void UIInput::SetCursorPosition(int index) {
  SetSelection(index, index);
}

// The start is the fixed anchor and the end is the caret, so start may be the larger of the two.
// Code that needs them in order uses selectionStart() and selectionEnd(). An index between the
// halves of a pair moves forward past it.
void UIInput::SetSelection(int start, int end) {
  auto clampIndex = [this](int i) {
    i = std::clamp(i, 0, Length());
    // Never inside a surrogate pair.
    if (i > 0 && i < Length() && IsLow(mValueUtf16[i]) && IsHigh(mValueUtf16[i - 1])) ++i;
    return i;
  };
  mSelectionStart = clampIndex(start);
  mSelectionEnd = clampIndex(end);
  UpdateOverlay();
}

std::string UIInput::selectedText() const {
  int a = selectionStart();
  int b = selectionEnd();
  return FromUtf16(std::u16string_view(mValueUtf16).substr(a, b - a));
}

// Returns the character to insert, which may differ from the one given, or 0 to drop it. A custom
// callback replaces the built-in rules entirely, and its index still counts UTF-16 units although
// its text is UTF-8.
char32_t UIInput::Validate(const std::u16string& text, int pos, char32_t ch) const {
  if (onValidate) return onValidate(FromUtf16(text), pos, ch);
  switch (validation) {
    case Validation::None: return ch;
    case Validation::Integer:
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0 && text.find(u'-') == std::u16string::npos) return ch;
      return 0;
    case Validation::Float:
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0 && text.find(u'-') == std::u16string::npos) return ch;
      if (ch == '.' && text.find(u'.') == std::u16string::npos) return ch;
      return 0;
    case Validation::Alphanumeric: return (IsAsciiLetter(ch) || IsDigit(ch)) ? ch : 0;
    case Validation::Username:
      if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
      return (IsAsciiLetter(ch) || IsDigit(ch) || ch == '_') ? ch : 0;
    // Capitalises the first letter of a word and lowers the rest, where a word starts at the
    // beginning, after a space or after an apostrophe: "o'NEIL" becomes "O'Neil". Spaces and
    // apostrophes are refused at the start and after a space, and an apostrophe also after another
    // one.
    case Validation::Name: {
      char16_t last = pos > 0 ? text[pos - 1] : u' ';
      if (IsAsciiLetter(ch)) {
        bool wordStart = last == u' ' || last == u'\'';
        if (wordStart && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
        if (!wordStart && ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
        return ch;
      }
      if (ch == ' ' && last != u' ' && pos > 0) return ch;
      if (ch == '\'' && last != u'\'' && last != u' ' && pos > 0) return ch;
      return 0;
    }
  }
  return ch;
}

// Replaces the selection with the characters that pass the filters and puts the caret after them.
// Each character is validated against the text built so far, so a paste obeys the same rules as
// typing the characters one by one. An empty string just deletes the selection.
void UIInput::Insert(const std::string& text) {
  std::u16string added = ToUtf16(text);
  std::u16string result = mValueUtf16.substr(0, selectionStart());
  std::u16string tail = mValueUtf16.substr(selectionEnd());
  for (std::size_t i = 0; i < added.size();) {
    char32_t ch = added[i];
    std::size_t units = 1;
    if (IsHigh(added[i]) && i + 1 < added.size() && IsLow(added[i + 1])) {
      // Joins a pair into one code point: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. An unpaired half goes on as a single unit.
      ch = 0x10000 + ((added[i] - 0xD800) << 10) + (added[i + 1] - 0xDC00);
      units = 2;
    }
    i += units;
    // Control characters are dropped before validation, so no validation rule or callback sees
    // them. A carriage return goes even in a multiline field, which turns "\r\n" into a single
    // "\n".
    if (ch == '\r') continue;
    if (ch == '\n' && !multiline) continue;
    if (ch < ' ' && ch != '\n' && ch != '\t') continue;
    ch = Validate(result, static_cast<int>(result.size()), ch);
    if (ch == 0) continue;
    std::u16string unitsOf = FromCodePoint(ch);
    // The tail counts too, since it stays in the field. With a limit of 5 and four units held, a
    // pair would make 6 and ends the insertion, even if a shorter character follows it.
    int total = static_cast<int>(result.size() + unitsOf.size() + tail.size());
    // A character that would pass the limit is left out whole, never half a pair.
    if (characterLimit > 0 && total > characterLimit) break;
    result += unitsOf;
  }
  int caret = static_cast<int>(result.size());
  mValueUtf16 = result + tail;
  mValue = FromUtf16(mValueUtf16);
  mSelectionStart = mSelectionEnd = caret;
  Changed();
}

void UIInput::DeleteBackward() {
  // With a selection, the key removes just the selected text, which inserting nothing does.
  if (mSelectionStart != mSelectionEnd) return Insert("");
  int to = mSelectionEnd;
  int from = Step(to, -1);
  if (from == to) return;
  mValueUtf16.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  mValue = FromUtf16(mValueUtf16);
  mSelectionStart = mSelectionEnd = from;
  Changed();
}

void UIInput::DeleteForward() {
  if (mSelectionStart != mSelectionEnd) return Insert("");
  int from = mSelectionEnd;
  int to = Step(from, 1);
  if (from == to) return;
  // The caret keeps its index, because the text after the erased character slides back to it.
  mValueUtf16.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  mValue = FromUtf16(mValueUtf16);
  Changed();
}

void UIInput::Copy() const {
  // A password never leaves the field.
  if (inputType == InputType::Password || mSelectionStart == mSelectionEnd) return;
  std::string text = selectedText();
  if (setClipboard) {
    setClipboard(text);
  } else {
    sOwnClipboard = text;
  }
}

void UIInput::Cut() {
  // Copy refuses in the same two cases, but the Insert after it would still delete the text, so
  // the test has to come first here.
  if (inputType == InputType::Password || mSelectionStart == mSelectionEnd) return;
  Copy();
  Insert("");
}

void UIInput::Paste() {
  std::optional<std::string> text;
  if (getClipboard) {
    text = getClipboard();
  } else {
    text = sOwnClipboard;
  }
  // An absent clipboard or malformed UTF-8 leaves the field and its selection as they were.
  if (text && IsValidUtf8(*text)) Insert(*text);
}

void UIInput::Submit() {
  // Listeners find out which field called them through `current`, so it must be set before they
  // run.
  current = Ref<UIInput>(this);
  EventDelegate::Execute(onSubmit);
  current = nullptr;
}

// Returns true when the key was handled. The modifiers are passed in, so an edit can be driven
// without reading the keyboard.
bool UIInput::ProcessEvent(engine::KeyCode key, bool shift, bool control) {
  using engine::KeyCode;
  // With shift, only the caret moves: anchor 2 and caret 5 become 2 and 4 after shift and Left.
  // Without it, both ends land on the target and the selection closes.
  auto move = [&](int to) {
    if (shift) {
      SetSelection(mSelectionStart, to);
    } else {
      SetSelection(to, to);
    }
  };
  switch (key) {
    case KeyCode::Backspace: DeleteBackward(); return true;
    case KeyCode::Delete: DeleteForward(); return true;
    case KeyCode::Left:
      if (!shift && mSelectionStart != mSelectionEnd) {
        move(selectionStart());
      } else {
        move(Step(mSelectionEnd, -1));
      }
      return true;
    case KeyCode::Right:
      if (!shift && mSelectionStart != mSelectionEnd) {
        move(selectionEnd());
      } else {
        move(Step(mSelectionEnd, 1));
      }
      return true;
    case KeyCode::Home:
    case KeyCode::End:
    case KeyCode::Up:
    case KeyCode::Down: {
      int to = key == KeyCode::Home || key == KeyCode::Up ? 0 : Length();
      // The label's line layout can answer only while its characters match the value one for one.
      // Stars or composed text would shift the indices, so those cases fall back to the start or
      // the end of the text.
      if (label && multiline && inputType != InputType::Password && mComposition.empty()) {
        to = std::clamp(label->GetCharacterIndex(mSelectionEnd, key), 0, Length());
      }
      move(to);
      return true;
    }
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      // A plain Return submits even in a multiline field; shift or control makes it a line break.
      if (multiline && (shift || control)) {
        Insert("\n");
      } else {
        Submit();
      }
      return true;
    default: break;
  }
  if (control) {
    if (key == engine::KeyOfCharacter('a')) {
      SelectAll();
      return true;
    }
    if (key == engine::KeyOfCharacter('c')) {
      Copy();
      return true;
    }
    if (key == engine::KeyOfCharacter('x')) {
      Cut();
      return true;
    }
    if (key == engine::KeyOfCharacter('v')) {
      Paste();
      return true;
    }
  }
  return false;
}

void UIInput::SetValue(const std::string& text, bool notify) {
  mValueUtf16.clear();
  mValue.clear();
  mSelectionStart = mSelectionEnd = 0;
  if (!notify) {
    // Insert ends in Changed, which runs onChange. Swapping in an empty list mutes the listeners
    // while the label still updates.
    EventDelegateList keep = onChange;
    onChange = EventDelegateList::Make();
    Insert(text);
    onChange = keep;
  } else {
    Insert(text);
  }
  mSelectionStart = mSelectionEnd = Length();
  UpdateLabel();
}

std::string UIInput::DisplayText() const {
  std::u16string shown = mValueUtf16;
  if (inputType == InputType::Password) {
    std::u16string stars;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // One star per character: the low half of a pair adds none, so the stars don't show a pair
      // as two.
      if (IsLow(shown[i]) && i > 0 && IsHigh(shown[i - 1])) continue;
      stars += static_cast<char16_t>(kPasswordChar);
    }
    shown = stars;
  }
  if (!mComposition.empty()) {
    std::u16string composing = ToUtf16(mComposition);
    // mSelectionEnd counts units, not stars, so for a password the composed text goes at the end
    // instead.
    int caret = inputType == InputType::Password ? static_cast<int>(shown.size()) : mSelectionEnd;
    shown.insert(static_cast<std::size_t>(std::min<int>(caret, static_cast<int>(shown.size()))),
                 composing);
  }
  // Chosen or not, an empty field shows its hint: the caret stands at its start.
  if (shown.empty()) return defaultText;
  return FromUtf16(shown);
}

void UIInput::UpdateLabel() {
  if (!label) return;
  // Typed text is shown as it stands: markup a player types is not markup.
  label->SetSupportEncoding(false);
  // The ink must be caught before the hint colour is first put on the label, or typed text would
  // later take the hint's colour.
  if (!mTextColor) mTextColor = label->color();
  bool hint = mValueUtf16.empty() && mComposition.empty() && !defaultText.empty();
  label->SetColor(hint ? hintColor : *mTextColor);
  label->SetText(DisplayText());
  UpdateOverlay();
}

void UIInput::UpdateOverlay() {
  if (!label) return;
  if (!mCaret) {
    mCaret = PralTools::AddWidget<UIInputOverlay>(label->Object());
    mHighlight = PralTools::AddWidget<UIInputOverlay>(label->Object());
    constexpr std::array<std::uint8_t, 4> kWhite = {255, 255, 255, 255};
    Ptr<engine::Texture> ground = engine::Texture::FromPixels("input_overlay", 1, 1, kWhite);
    if (mCaret) {
      mCaret->ground = ground;
      // The caret is drawn in front of the text and the highlight behind it.
      mCaret->SetDepth(label->depth() + 1);
    }
    if (mHighlight) {
      mHighlight->ground = ground;
      mHighlight->SetDepth(label->depth() - 1);
    }
  }
  if (!mCaret || !mHighlight) return;
  if (!mSelected) {
    mCaret->source.Clear();
    mHighlight->source.Clear();
  } else {
    int caret = mSelectionEnd;
    int start = mSelectionStart;
    // After a letter and a pair, the caret index is 3 but only two stars stand before it. Counting
    // with Step gives 2, the position the label knows.
    if (inputType == InputType::Password) {
      // The stars count characters, not units.
      auto count = [this](int index) {
        int n = 0;
        for (int i = 0; i < index; i = Step(i, 1)) ++n;
        return n;
      };
      caret = count(caret);
      start = count(start);
    }
    // The label already holds the composed text, so the caret moves past it. Start and caret are
    // then equal, which leaves no selection to highlight while composing.
    caret += static_cast<int>(ToUtf16(mComposition).size());
    if (!mComposition.empty()) start = caret;
    const glm::vec4 ink = caretColor.a > 0 ? caretColor : mTextColor.value_or(label->color());
    label->PrintOverlay(start, caret, &mCaret->source, &mHighlight->source, ink, selectionColor);
    if (!mCaretVisible) mCaret->source.Clear();
  }
  mCaret->MarkAsChanged();
  mHighlight->MarkAsChanged();
}

void UIInput::Changed() {
  UpdateLabel();
  current = Ref<UIInput>(this);
  EventDelegate::Execute(onChange);
  current = nullptr;
}

void UIInput::SetSelected(bool selected) {
  // The input camera's selection is the one that receives keys: it follows this field's.
  Ref<engine::SceneObject> self(&Object());
  if (selected) {
    if (UICamera::selectedObject() != self) UICamera::SetSelectedObject(self);
  } else {
    if (!mSelected) return;
    if (UICamera::selectedObject() == self) UICamera::SetSelectedObject(nullptr);
  }
  // If the camera has already called OnSelect while its selection changed, this second call finds
  // the state set and does nothing.
  ApplySelected(selected);
}

void UIInput::ApplySelected(bool selected) {
  if (mSelected == selected) return;
  mSelected = selected;
  engine::Input* input = UICamera::GetInput();
  if (selected) {
    mSelectionStart = mSelectionEnd = Length();
    if (label) activeTextColor = mTextColor.value_or(label->color());
    if (input) input->StartTextInput();
    current = Ref<UIInput>(this);
  } else {
    // Composed text that was not committed is dropped when the field loses its selection.
    mComposition.clear();
    if (input) input->StopTextInput();
    // Another field may have taken `current` by now, so it is cleared only while it is still this
    // one.
    if (current.Get() == this) current = nullptr;
  }
  // The caret shows at once and stays a whole blink: a first frame must not put it out.
  mCaretVisible = true;
  mNextBlink = Scene().GetTime().UnscaledTime() + kCaretBlinkSeconds;
  UpdateLabel();
}

void UIInput::OnSelect(bool selected) {
  ApplySelected(selected);
}

void UIInput::OnKey(engine::KeyCode key) {
  if (!mSelected || InputLocked()) return;
  engine::Input* input = UICamera::GetInput();
  bool shift = input && (input->GetKey(engine::KeyCode::LeftShift) ||
                         input->GetKey(engine::KeyCode::RightShift));
  bool control = input && (input->GetKey(engine::KeyCode::LeftControl) ||
                           input->GetKey(engine::KeyCode::RightControl));
  // While the input method composes, its own keys edit the composition.
  if (!mComposition.empty()) return;
  ProcessEvent(key, shift, control);
}

void UIInput::Start() {
  UpdateLabel();
}

void UIInput::Update() {
  if (!mSelected) return;
  engine::Input* input = UICamera::GetInput();
  if (input == nullptr) return;
  if (!InputLocked()) {
    bool control =
        input->GetKey(engine::KeyCode::LeftControl) || input->GetKey(engine::KeyCode::RightControl);
    if (control) {
      for (char c : {'a', 'c', 'x', 'v'}) {
        if (input->GetKeyTyped(engine::KeyOfCharacter(c)))
          ProcessEvent(engine::KeyOfCharacter(c), false, true);
      }
    }
    const std::string& typed = input->InputString();
    // Characters typed with control held are ignored, so a paste chord doesn't also type its
    // letter.
    if (!typed.empty() && !control) Insert(typed);
    if (input->CompositionString() != mComposition) {
      mComposition = input->CompositionString();
      UpdateLabel();
    }
  }
  // Unscaled time keeps the caret blinking when the game's time is slowed or stopped.
  double now = Scene().GetTime().UnscaledTime();
  if (now >= mNextBlink) {
    mNextBlink = now + kCaretBlinkSeconds;
    mCaretVisible = !mCaretVisible;
    UpdateOverlay();
  }
}

void UIInput::OnDisable() {
  if (mSelected) SetSelected(false);
}

void UIInput::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIInput&>(source);
  // A copy writes what is typed in the original's ink: the colour caught while its fields were
  // still being copied is the label's unstyled one.
  if (original.mTextColor) {
    mTextColor = original.mTextColor;
  } else if (original.label) {
    mTextColor = original.label->color();
  }
  UpdateLabel();
  EventDelegate::CopyNamed(original.onSubmit, onSubmit, map);
  EventDelegate::CopyNamed(original.onChange, onChange, map);
}

}  // namespace vt::ui
