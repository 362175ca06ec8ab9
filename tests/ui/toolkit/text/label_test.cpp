#include <algorithm>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "engine/scene/scene.h"
#include "mono_font.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/text/pral_text_engine.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using testing::MonoFont;

class RecordingListener : public ILabelListener {
 public:
  void OnChangeValue(const std::string& oldValue, const std::string& newValue) override {
    calls.emplace_back(oldValue, newValue);
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

class LabelTest : public vt::testing::EngineTest {
 protected:
  Ref<UILabel> MakeLabel(int width, int height, const std::string& text = "") {
    Ref<engine::SceneObject> go = Scene().CreateObject("label");
    Ref<UILabel> label = go->AddComponent<UILabel>();
    label->SetBitmapFont(font);
    label->SetPivot(Pivot::TopLeft);
    label->SetDimensions(width, height);
    label->SetText(text);
    return label;
  }
  Ptr<MonoFont> font = MakePtr<MonoFont>();
};

TEST_F(LabelTest, ListenerTakesTextChangesButNotClearing) {
  Ref<UILabel> label = MakeLabel(200, 20, "old");
  RecordingListener listener;
  label->changeListener = &listener;
  label->SetTextProperty("new");
  EXPECT_EQ(label->text(), "old");
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(listener.calls[0], std::make_pair(std::string("old"), std::string("new")));
  label->SetText("new");
  EXPECT_EQ(label->text(), "new");
  label->SetTextProperty("");
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(listener.calls.size(), 1u);
  label->changeListener = nullptr;
}

TEST_F(LabelTest, FontSizeIsClamped) {
  Ref<UILabel> label = MakeLabel(100, 20);
  label->SetFontSize(300);
  EXPECT_EQ(label->fontSize(), 256);
  label->SetFontSize(-5);
  EXPECT_EQ(label->fontSize(), 0);
}

TEST_F(LabelTest, ShrinkContentStepsDownByTwo) {
  // 20 characters of 10 at size 16 need 200; the label is 100 wide and one line high.
  Ref<UILabel> label = MakeLabel(100, 16, "abcdefghijklmnopqrst");
  (void)label->processedText();
  EXPECT_EQ(label->finalFontSize(), 8);  // 20 x 10 x 8/16 = 100 fits
  label->SetText(std::string(200, 'a'));
  (void)label->processedText();
  EXPECT_EQ(label->finalFontSize(), 2);  // nothing fits; the wrap at size 2 stands
}

// With a floor the label stops shrinking there and lets the text take its lines below the box,
// up to its line count; what those lines cannot hold ends in an ellipsis.
TEST_F(LabelTest, ShrinkContentStopsAtItsFloorAndTakesItsLinesThere) {
  // "aaaa bbbb cccc" at size 16 is 140 wide: at 12, 105; the label is 80 wide, one line high.
  Ref<UILabel> label = MakeLabel(80, 16, "aaaa bbbb cccc");
  label->SetShrinkFloor(12);
  label->SetMaxLineCount(2);
  label->SetDimensions(80, 16);  // setting the line count fitted the box to the text
  label->SetOverflowEllipsis(true);
  (void)label->processedText();
  EXPECT_EQ(label->finalFontSize(), 12);
  EXPECT_EQ(FromUtf16(label->processedText()), "aaaa bbbb\ncccc");
  EXPECT_GT(label->printedSize().y, 16.0f) << "the second line lies past the box";

  label->SetText("aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(label->finalFontSize(), 12);
  std::string shown = FromUtf16(label->processedText());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;

  // A text that fits above the floor is left as it was.
  label->SetText("aaaa");
  EXPECT_EQ(label->finalFontSize(), 16);
}

// A single word that does not fit at the floor shrinks on rather than break into pieces: a count
// "10000" split as "1000" over "0" reads as two other figures.
TEST_F(LabelTest, ShrinkContentShrinksAWordPastItsFloorRatherThanBreakIt) {
  // "1234567" at size 16 is 70 wide (10 a glyph): it fits the 40-wide label at 8 and under.
  Ref<UILabel> label = MakeLabel(40, 16, "1234567");
  label->SetShrinkFloor(12);
  label->SetMaxLineCount(2);
  label->SetDimensions(40, 16);
  (void)label->processedText();
  EXPECT_EQ(FromUtf16(label->processedText()), "1234567");
  EXPECT_LT(label->finalFontSize(), 12);

  // Words with a space between them still take their lines at the floor.
  label->SetText("1234 567");
  EXPECT_EQ(label->finalFontSize(), 12);
  EXPECT_EQ(FromUtf16(label->processedText()), "1234\n567");
}

TEST_F(LabelTest, ResizeFreelyShrinksToItsLimitAndStaysEven) {
  Ref<UILabel> label = MakeLabel(10, 10);
  label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
  label->SetText("abc");
  (void)label->processedText();
  EXPECT_EQ(label->width(), 30);
  EXPECT_EQ(label->height(), 16);
  label->SetOverflowWidth(100);
  label->SetText("abcdefghijklmno");  // 150 at size 16
  (void)label->processedText();
  EXPECT_LE(label->width(), 100);
  EXPECT_EQ(label->width() % 2, 0);
  EXPECT_LT(label->finalFontSize(), 16);
}

// A label packed with no text has no width; the first text it is given still sizes it whole, so
// a centred line sits in the middle.
TEST_F(LabelTest, ResizeFreelyFromAnEmptyTextSizesItsFirstTextWhole) {
  Ref<UILabel> label = MakeLabel(0, 0);
  label->SetPivot(Pivot::Center);
  label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
  (void)label->processedText();
  label->SetText("hello world");
  EXPECT_EQ(FromUtf16(label->processedText()), "hello world");
  EXPECT_EQ(label->width(), 110);
  EXPECT_EQ(label->height(), 16);
}

// A label that sizes itself, given a width or a height as a template does on loading, stays
// where it stands: it has no anchored side to keep (a centred line once moved right by half the
// width it lost).
TEST_F(LabelTest, ASelfSizingLabelGivenASizeStaysWhereItStands) {
  for (UILabel::Overflow overflow :
       {UILabel::Overflow::ResizeFreely, UILabel::Overflow::ResizeHeight,
        UILabel::Overflow::ShrinkContent}) {
    SCOPED_TRACE(static_cast<int>(overflow));
    Ref<UILabel> label = MakeLabel(100, 40);
    label->SetPivot(Pivot::Center);
    label->GetTransform().SetLocalPosition({0, 0, 0});
    label->SetOverflowMethod(overflow);
    label->SetWidth(0);
    label->SetHeight(10);
    EXPECT_EQ(label->GetTransform().LocalPosition(), glm::dvec3(0, 0, 0));
  }
}

TEST_F(LabelTest, ClampWithNewEllipsisReportsIt) {
  Ref<UILabel> label = MakeLabel(60, 16);
  label->SetOverflowMethod(UILabel::Overflow::ClampContent);
  label->SetOverflowNewEllipsis(true);
  label->SetText("hello world");
  EXPECT_EQ(FromUtf16(label->processedText()), "he...");
  EXPECT_TRUE(label->triggeredEllipsis);
  label->SetOverflowNewEllipsis(false);
  label->SetOverflowEllipsis(true);
  label->SetText("abcdefghij");
  EXPECT_EQ(FromUtf16(label->processedText()), "ab...");
}

// On ink the colours of a text's glyphs (the label's own times what its markup names) are
// lightened as little as they must be to read on the lightest ink they are drawn on; light ones
// and labels on parchment keep theirs.
TEST_F(LabelTest, ALabelOnInkLightensTheDarkColoursItsTextNames) {
  Ref<UILabel> label = MakeLabel(200, 20, "[FF0000]a[-][00FF00]b[-]");
  label->SetColor(glm::vec4(0.9f, 0.8f, 0.5f, 1));  // the gold of the figures on ink
  auto drawn = [&] {
    std::vector<glm::vec3> verts;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> cols;
    label->OnFill(verts, uvs, cols);
    return cols;
  };
  std::vector<glm::vec4> plain = drawn();
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_FLOAT_EQ(plain.front().r, 0.9f) << "as named, on parchment";
  EXPECT_EQ(plain.front().g, 0.0f);

  label->SetMarkupOnInk(true);
  std::vector<glm::vec4> onInk = drawn();
  ASSERT_EQ(onInk.size(), 8u);
  const glm::vec4 red = onInk.front();
  EXPECT_GT(red.r, 0.95f) << "brightened";
  EXPECT_EQ(red.g, 0.0f) << "in its own hue: a short count's red, not a pink";
  EXPECT_EQ(red.b, 0.0f);
  EXPECT_EQ(onInk.back(), plain.back()) << "the green reads as it is";
  // A dark blue cannot reach the luminance in its hue alone: white comes in after full blue.
  const glm::vec4 blue = PralTextEngine::LiftedTo(glm::vec4(0, 0, 0.4f, 0.5f), 0.2f);
  EXPECT_FLOAT_EQ(blue.b, 1.0f);
  EXPECT_GT(blue.r, 0.3f);
  EXPECT_EQ(blue.a, 0.5f);
}

TEST_F(LabelTest, EffectsCopyTheTextBeneathIt) {
  Ref<UILabel> label = MakeLabel(200, 20, "ab");
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  const std::pair<UILabel::Effect, std::size_t> cases[] = {{UILabel::Effect::None, 8},
                                                           {UILabel::Effect::Shadow, 16},
                                                           {UILabel::Effect::Outline, 40},
                                                           {UILabel::Effect::Outline8, 72}};
  for (auto [effect, count] : cases) {
    label->SetEffectStyle(effect);
    label->SetEffectColor(glm::vec4(0, 0, 0, 1));
    verts.clear();
    uvs.clear();
    cols.clear();
    label->OnFill(verts, uvs, cols);
    EXPECT_EQ(verts.size(), count);
    EXPECT_EQ(cols.size(), count);
    // The visible text is drawn last, in the label's colour.
    EXPECT_EQ(cols.back(), glm::vec4(1));
  }
  label->SetEffectStyle(UILabel::Effect::Shadow);
  label->SetEffectDistance(glm::vec2(2, 3));
  verts.clear();
  uvs.clear();
  cols.clear();
  label->OnFill(verts, uvs, cols);
  EXPECT_EQ(verts[0] - verts[8], glm::vec3(2, -3, 0));
  EXPECT_EQ(cols[0], glm::vec4(0, 0, 0, 1));
}

TEST_F(LabelTest, PivotOffsetsThePrintedText) {
  Ref<UILabel> label = MakeLabel(100, 40, "ab");
  label->SetPivot(Pivot::Center);
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  label->OnFill(verts, uvs, cols);
  // Centred horizontally by the engine, half the width to the left, half the printed height up.
  EXPECT_EQ(verts[1], glm::vec3(-50 + 40, 8, 0));
}

TEST_F(LabelTest, WordsLinksAndCaretKeys) {
  Ref<UILabel> label = MakeLabel(400, 40, "see [url=guide:7][u]the guide[/u][/url] now, ok");
  EXPECT_EQ(label->GetUrlAtCharacterIndex(22), "guide:7");  // inside the visible text
  EXPECT_EQ(label->GetUrlAtCharacterIndex(41), "");         // after the link closed
  EXPECT_EQ(label->GetUrlAtCharacterIndex(static_cast<int>(label->text().size()) - 3), "");
  EXPECT_EQ(label->GetWordAtCharacterIndex(1), "see");
  EXPECT_EQ(label->GetWordAtCharacterIndex(42), "now");
  EXPECT_EQ(label->GetWordAtCharacterIndex(-1), "");

  Ref<UILabel> lines = MakeLabel(100, 40, "abc\ndef");
  EXPECT_EQ(lines->GetCharacterIndex(6, engine::KeyCode::Home), 4);
  EXPECT_EQ(lines->GetCharacterIndex(0, engine::KeyCode::Home), 0);
  EXPECT_EQ(lines->GetCharacterIndex(1, engine::KeyCode::Down), 5);
  EXPECT_EQ(lines->GetCharacterIndex(1, engine::KeyCode::End), 3);
  EXPECT_EQ(lines->GetCharacterIndexAtPosition(glm::vec2(12, -20), true), 5);
}

TEST_F(LabelTest, OverlayDrawsCaretAndSelection) {
  Ref<UILabel> label = MakeLabel(100, 20, "abcd");
  UIGeometry caret;
  UIGeometry highlight;
  label->SetAlpha(0.5f);
  label->PrintOverlay(1, 3, &caret, &highlight, glm::vec4(1), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(caret.verts.size(), 4u);
  ASSERT_EQ(highlight.verts.size(), 4u);
  EXPECT_EQ(highlight.verts[0].x, 10);
  EXPECT_EQ(highlight.verts[2].x, 30);
  EXPECT_EQ(highlight.uvs[0], glm::vec2(0.5f));
}

}  // namespace
}  // namespace vt::ui

#include "ui/toolkit/controls/ui_popup_list.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/localization.h"
#include "ui/toolkit/text/ui_label_tool.h"

namespace vt::ui {
namespace {

TEST_F(LabelTest, LabelToolPositionsFromTheTopLeftCorner) {
  Ref<UILabel> label = MakeLabel(100, 40);
  label->SetPivot(Pivot::Center);
  label->SetAlignment(UILabel::Alignment::Left);
  // 'a' spans 0..10 from the text's left and 0..-16 from its top; the centre pivot puts the
  // origin half the widget in and half the widget down.
  glm::vec2 a = UILabelTool::CalculateSinglePosition(*label, "ab", 0);
  EXPECT_EQ(a, glm::vec2(5 - 50, -8 + 20));
  EXPECT_EQ(label->text(), "ab");
  glm::vec2 missing = UILabelTool::CalculateSinglePosition(*label, "ab", 9);
  EXPECT_EQ(missing, glm::vec2(15 - 50, -8 + 20));
  EXPECT_EQ(UILabelTool::CalculateSinglePosition(*label, "", 0), glm::vec2(0));
  label->SetPivot(Pivot::TopLeft);
  EXPECT_EQ(UILabelTool::CalculatePrintedSize(*label, "abc"), glm::vec2(30, 16));
}

TEST_F(LabelTest, ProgressTargets) {
  Ref<UILabel> label = MakeLabel(100, 20);
  label->SetCurrentPercent();  // no bar sending: nothing
  EXPECT_EQ(label->text(), "");
  Ref<UIProgressBar> bar = Scene().CreateObject("bar")->AddComponent<UIProgressBar>();
  bar->SetValue(0.125f);
  UIProgressBar::current = bar;
  label->SetCurrentPercent();
  EXPECT_EQ(label->text(), "12%");  // 12.5 rounds to even
  label->SetCurrentProgress();
  EXPECT_EQ(label->text(), "0.13");
  UIProgressBar::current = nullptr;
}

TEST_F(LabelTest, TheSelectionTargetShowsTheChoiceOrItsText) {
  Ref<UILabel> label = MakeLabel(100, 20);
  label->SetCurrentSelection();  // no list sending: nothing
  EXPECT_EQ(label->text(), "");
  Localization::Set("lang_en", "English");
  Ref<UIPopupList> list = Scene().CreateObject("list")->AddComponent<UIPopupList>();
  list->Set("lang_en", false);
  UIPopupList::current = list;
  label->SetCurrentSelection();
  EXPECT_EQ(label->text(), "lang_en");
  list->isLocalized = true;
  label->SetCurrentSelection();
  EXPECT_EQ(label->text(), "English");
  UIPopupList::current = nullptr;
  Localization::Clear();
}

}  // namespace
}  // namespace vt::ui
