/*
 * Drives a text field from end to end: simulated player input goes in through Player(), and the
 * checks read the value of the UIInput and what its UILabel shows. The fixture builds one label
 * with a field on the same scene object, and Select() gives it the keyboard by way of UICamera.
 * Player actions are checked without a further Step(), while a change of selection is followed by
 * one where hint or drawn state is read. Cursor, selection and limit count UTF-16 units, so a
 * character outside the basic plane counts as two.
 */
#include <gtest/gtest.h>

#include "mono_font.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui {
namespace {

class TextInputTest : public testing::UITest {
 protected:
  TextInputTest() {
    label = AddWidget<UILabel>("field", glm::vec2(0), glm::ivec2(400, 40), 1, nullptr, true);
    label->SetBitmapFont(font);
    input = label->Object().AddComponent<UIInput>();
    input->label = label;
    Step();
  }
  ~TextInputTest() override {
    // The locks are static on UICamera and outlive the fixture, so a lock left on by one test
    // would stop typing in the next one run in the same process.
    UICamera::SetIsLockBySys(false);
    UICamera::SetIsLockByGuide(false);
    UICamera::SetIsLockByNet(false);
  }
  void Select() {
    UICamera::SetSelectedObject(Ref<engine::SceneObject>(&label->Object()));
    Step();
  }
  Ptr<testing::MonoFont> font = MakePtr<testing::MonoFont>();
  Ref<UILabel> label;
  Ref<UIInput> input;
};

TEST_F(TextInputTest, TypesChineseThroughTheInputMethod) {
  Select();
  ASSERT_TRUE(input->isSelected());
  EXPECT_TRUE(UICamera::GetInput()->TextInputActive());
  Player().Compose("zhong");
  EXPECT_EQ(input->value(), "");
  EXPECT_EQ(label->text(), "zhong");  // shown at the caret until committed
  Player().Compose("");
  Player().Type("中文");
  EXPECT_EQ(input->value(), "中文");
  EXPECT_EQ(label->text(), "中文");
  // Counted in UTF-16 units: the two characters take one each, though they are six bytes in UTF-8.
  EXPECT_EQ(input->cursorPosition(), 2);
  Player().Key(engine::KeyCode::Backspace);
  EXPECT_EQ(input->value(), "中");
}

TEST_F(TextInputTest, EditingKeysMoveAndSelectByCharacter) {
  Select();
  Player().Type(
      "ab\xF0\x9F\x98\x80"
      "cd");  // a pair of units in the middle
  EXPECT_EQ(input->cursorPosition(), 6);
  // The cursor goes from 6 to 5, 4 and then 2, since the third step crosses both units of the
  // pair.
  Player().Key(engine::KeyCode::Left);
  Player().Key(engine::KeyCode::Left);
  Player().Key(engine::KeyCode::Left);
  EXPECT_EQ(input->cursorPosition(), 2);  // stepped over the pair at once
  Player().Key(engine::KeyCode::Delete);
  EXPECT_EQ(input->value(), "abcd");
  Player().Key(engine::KeyCode::Home);
  Player().Key(engine::KeyCode::Delete);
  EXPECT_EQ(input->value(), "bcd");
  // Typing replaces the selected range: units 0 and 1 of "bcd" give way to "X" and the "d" stays.
  input->SetSelection(0, 2);
  Player().Type("X");
  EXPECT_EQ(input->value(), "Xd");
}

TEST_F(TextInputTest, LimitsValidationAndPassword) {
  input->characterLimit = 3;
  // Two units are in and the pair needs two more, which makes 4 against a limit of 3.
  input->SetValue("ab\xF0\x9F\x98\x80");  // the pair would pass the limit: left out whole
  EXPECT_EQ(input->value(), "ab");
  input->characterLimit = 0;
  input->validation = UIInput::Validation::Integer;
  // A minus sign is taken only at the front, so the letter and the last sign drop out and the
  // digits close up.
  input->SetValue("-12a3-");
  EXPECT_EQ(input->value(), "-123");
  input->validation = UIInput::Validation::None;
  input->inputType = UIInput::InputType::Password;
  input->SetValue("secret");
  EXPECT_EQ(label->text(), "******");
  input->SelectAll();
  input->Copy();
  // With the field back to Standard and empty, a paste would show in plain whatever Copy had
  // stored.
  input->inputType = UIInput::InputType::Standard;
  input->SetValue("");
  input->Paste();
  EXPECT_EQ(input->value(), "");  // a password never reaches the clipboard
}

TEST_F(TextInputTest, TheHintShowsInItsOwnColourUntilSomethingIsTyped) {
  // Read before the hint is set, because the label's colour is replaced while the hint shows.
  const glm::vec4 ink = label->color();
  input->hintColor = glm::vec4(0.5f, 0.5f, 0.5f, 1);
  input->SetDefaultText("Subject");
  EXPECT_EQ(label->text(), "Subject");
  EXPECT_EQ(label->color(), input->hintColor);
  // Chosen, the empty field still shows its hint, with the caret at its start, so that a player
  // sees where typing goes.
  Select();
  EXPECT_EQ(label->text(), "Subject");
  EXPECT_EQ(label->color(), input->hintColor);
  std::vector<Ref<UIInputOverlay>> overlays =
      label->Object().GetComponentsInChildren<UIInputOverlay>();
  ASSERT_EQ(overlays.size(), 2u);
  const std::vector<glm::vec3>& caret = overlays[0]->source.verts;
  ASSERT_EQ(caret.size(), 4u);
  float left = label->worldCorners()[0].x;
  // The vertices are in the label's own space, so the caret is taken to world space before it is
  // compared with the label's corner.
  glm::vec3 caretLeft = label->GetTransform().LocalToWorld() * glm::dvec4(glm::dvec3(caret[0]), 1);
  EXPECT_NEAR(caretLeft.x, left, 4) << "at the start of the hint";
  ASSERT_FALSE(overlays[0]->source.cols.empty());
  EXPECT_EQ(glm::vec3(overlays[0]->source.cols[0]), glm::vec3(ink)) << "in the ink of typed text";
  EXPECT_EQ(overlays[0]->source.cols[0].a, ink.a);
  Step();
  EXPECT_TRUE(overlays[0]->drawCall) << "the caret is drawn";
  EXPECT_EQ(overlays[0]->source.verts.size(), 4u) << "the first frame does not put it out";
  Player().Type("Hi");
  EXPECT_EQ(label->text(), "Hi");
  EXPECT_EQ(label->color(), ink);
  // Emptied and left, it shows the hint again; a password field masks what is typed.
  input->SetValue("");
  UICamera::SetSelectedObject(nullptr);
  Step();
  EXPECT_EQ(label->text(), "Subject");
  EXPECT_EQ(label->color(), input->hintColor);
  input->inputType = UIInput::InputType::Password;
  input->SetValue("abc");
  EXPECT_EQ(label->text(), "***");
  EXPECT_EQ(label->color(), ink);
}

TEST_F(TextInputTest, CutAndPasteThroughTheClipboard) {
  Select();
  Player().Type("hello");
  input->SetSelection(0, 2);
  input->Cut();
  EXPECT_EQ(input->value(), "llo");
  // The end of "llo", so the cut "he" lands behind it.
  input->SetCursorPosition(3);
  input->Paste();
  EXPECT_EQ(input->value(), "llohe");
}

TEST_F(TextInputTest, ASelectionByCodeTakesKeysAndADeselectionLeavesOthersAlone) {
  input->SetSelected(true);
  Step();
  EXPECT_EQ(UICamera::selectedObject().Get(), &label->Object());
  Player().Type("ab");
  Player().Key(engine::KeyCode::Backspace);
  EXPECT_EQ(input->value(), "a") << "the editing keys reach a field selected by code";

  Ref<engine::SceneObject> other = AddObject("other");
  UICamera::SetSelectedObject(other);
  // No Step() comes between, so the field must lose its selection as soon as another object is
  // chosen.
  EXPECT_FALSE(input->isSelected());
  input->SetSelected(false);
  EXPECT_EQ(UICamera::selectedObject(), other) << "a field not selected deselects nothing";
}

TEST_F(TextInputTest, SubmitOnReturn) {
  int submitted = 0;
  Trackable owner;
  EventDelegate::Add(input->onSubmit, Bind(&owner, [&] { ++submitted; }));
  Select();
  Player().Type("ok");
  Player().Key(engine::KeyCode::Return);
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(input->value(), "ok");
}

TEST_F(TextInputTest, EachInputLockStopsTyping) {
  Select();
  for (auto lock :
       {&UICamera::SetIsLockBySys, &UICamera::SetIsLockByGuide, &UICamera::SetIsLockByNet}) {
    // One lock at a time, released before the next is set.
    lock(true);
    Player().Type("x");
    Player().Key(engine::KeyCode::Backspace);
    lock(false);
  }
  EXPECT_EQ(input->value(), "");
  Player().Type("y");
  EXPECT_EQ(input->value(), "y");
}

TEST_F(TextInputTest, CaretAndSelectionAreDrawn) {
  Select();
  Player().Type("abc");
  input->SetSelection(0, 2);
  std::vector<Ref<UIInputOverlay>> overlays =
      label->Object().GetComponentsInChildren<UIInputOverlay>();
  ASSERT_EQ(overlays.size(), 2u);
  std::size_t vertices = overlays[0]->source.verts.size() + overlays[1]->source.verts.size();
  EXPECT_GE(vertices, 4u);
  UICamera::SetSelectedObject(nullptr);
  Step();
  EXPECT_FALSE(input->isSelected());
  EXPECT_TRUE(overlays[1]->source.verts.empty());
}

}  // namespace
}  // namespace vt::ui
