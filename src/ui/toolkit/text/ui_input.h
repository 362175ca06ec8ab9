#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// Draws geometry that another component fills: the caret and the selection of a text field.
class UIInputOverlay : public UIWidget {
 public:
  UIGeometry source;
  // A plain white ground, which the geometry's colours tint: a widget with nothing to draw with
  // gets no draw call at all.
  Ptr<engine::Texture> ground;
  Ptr<engine::Texture> mainTexture() const override { return ground; }
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override {
    verts.insert(verts.end(), source.verts.begin(), source.verts.end());
    uvs.insert(uvs.end(), source.uvs.begin(), source.uvs.end());
    cols.insert(cols.end(), source.cols.begin(), source.cols.end());
  }
};

// A text field: while selected it takes typed and composed text (an input method's text shows
// at the caret, underlined, until committed), edits with the keyboard, keeps a caret and a
// selection, copies, cuts and pastes, hides a password, and holds its text to a limit and a kind
// of character. Indices count UTF-16 units and never fall inside a surrogate pair. No input
// reaches it while the input camera is locked.
class UIInput : public engine::Component, public IUIEventReceiver, public IUITextInput {
 public:
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class Validation {
    None = 0,
    Integer = 1,
    Float = 2,
    Alphanumeric = 3,
    Username = 4,
    Name = 5
  };
  using OnValidate = Callback<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  static constexpr char kPasswordChar = '*';
  static constexpr double kCaretBlinkSeconds = 0.5;

  // The field being edited, while one is selected.
  static inline Ref<UIInput> current;
  // The clipboard the client installs; without it, fields share one of their own.
  static inline Callback<std::optional<std::string>()> getClipboard;
  static inline Callback<void(const std::string&)> setClipboard;

  Ref<UILabel> label;
  InputType inputType = InputType::Standard;
  Validation validation = Validation::None;
  int characterLimit = 0;  // in UTF-16 units; 0 for none
  bool multiline = false;
  // Shown while the field is empty and not being typed in, in `hintColor`: what goes in it.
  std::string defaultText;
  glm::vec4 hintColor{0.47f, 0.42f, 0.37f, 1.0f};
  glm::vec4 activeTextColor{1, 1, 1, 1};
  // The caret's colour; none (all zero) draws it in the typed text's ink, which reads on any
  // field the text reads on.
  glm::vec4 caretColor{0, 0, 0, 0};
  glm::vec4 selectionColor{1, 0.875f, 0.55f, 0.5f};
  OnValidate onValidate;
  EventDelegateList onSubmit = EventDelegateList::Make();
  EventDelegateList onChange = EventDelegateList::Make();

  const std::string& value() const { return mValue; }
  // Sets the text through the limit and the validation; `notify` tells the change listeners.
  void SetValue(const std::string& text, bool notify = true);
  // The text shown while the field is empty, shown at once.
  void SetDefaultText(const std::string& text) {
    defaultText = text;
    UpdateLabel();
  }
  bool isSelected() const { return mSelected; }
  // Selecting makes the field the input camera's selection; deselecting clears that selection
  // only while it is this field.
  void SetSelected(bool selected);
  int cursorPosition() const { return mSelectionEnd; }
  void SetCursorPosition(int index);
  int selectionStart() const { return std::min(mSelectionStart, mSelectionEnd); }
  int selectionEnd() const { return std::max(mSelectionStart, mSelectionEnd); }
  void SetSelection(int start, int end);
  std::string selectedText() const;
  const std::string& composition() const { return mComposition; }

  // Editing, as the keys do it.
  void Insert(const std::string& text);
  void DeleteBackward();
  void DeleteForward();
  void SelectAll() { SetSelection(0, Length()); }
  void Copy() const;
  void Cut();
  void Paste();
  void Submit();
  bool ProcessEvent(engine::KeyCode key, bool shift, bool control);

  // The text the label shows: the value (stars for a password) with the composition at the caret.
  std::string DisplayText() const;
  // Whether any of the input camera's locks holds input back.
  static bool InputLocked();

  void OnSelect(bool selected) override;
  void OnKey(engine::KeyCode key) override;

 protected:
  void Start() override;
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;
  void Update() override;
  void OnDisable() override;

 private:
  int Length() const;
  // The field's own state of being selected, as the input camera tells it.
  void ApplySelected(bool selected);
  // The index moved by one character, stepping over surrogate pairs.
  int Step(int index, int direction) const;
  char32_t Validate(const std::u16string& text, int pos, char32_t ch) const;
  void UpdateLabel();
  void UpdateOverlay();
  void Changed();

  std::string mValue;
  std::u16string mValueUtf16;
  std::string mComposition;
  int mSelectionStart = 0;
  int mSelectionEnd = 0;
  bool mSelected = false;
  Ref<UIInputOverlay> mCaret;
  Ref<UIInputOverlay> mHighlight;
  double mNextBlink = 0;
  bool mCaretVisible = true;
  // The colour typed text takes on the label, kept while the label shows the hint.
  std::optional<glm::vec4> mTextColor;
  static inline std::string sOwnClipboard;
};

}  // namespace vt::ui
