#include <gtest/gtest.h>

#include <algorithm>

#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "engine/render/render_module.h"
#include "startup/boot/ui_atlases.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/level_plate.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The general cards of the general lists and formations as the client ships them: the half-body
// card and the square one.
namespace vt::ui::testing {
namespace {

constexpr int kHalfCard = 100030000;
constexpr int kSquareCard = 100020000;
// The half-body card of a fight's result, and its frame (the template's part 3).
constexpr int kResultCard = 100030003;
constexpr int kResultFrame = 3;
// The narrower result card of six seats a side, and the children's square and result cards.
constexpr int kWideResultCard = 100030008;
constexpr int kChildSquareCard = 100020001;
constexpr int kChildResultCard = 100030006;

// Whether a label's laid-out text ends cut: the text engine closes it with three dots.
bool EndsCut(const std::u16string& shown) {
  return shown.find(u"...") != std::u16string::npos ||
         shown.find(u'\u2026') != std::u16string::npos;
}

class ShippedCardTest : public ComponentTest {
 protected:
  void SetUp() override {
    engine::RenderModule* render = engine::RenderModule::For(Scene());
    ASSERT_TRUE(render);
    startup::UiAtlases::Load(*render, VT_BUILTIN_DIR);
    ASSERT_TRUE(fonts);
  }
  ~ShippedCardTest() override { UIAssetLibrary::Reset(); }

  // The packed card `id`, its name label in the theme's font, fitted as a card drawn at full size.
  Ref<UILabel> Card(int id) {
    Ref<VTGeneralAbstractItem> card = LoadCard(id);
    if (!card) return nullptr;
    return card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::NameLabel);
  }

  Ref<VTGeneralAbstractItem> LoadCard(int id) {
    Ref<engine::SceneObject> made =
        vt::testing::PackedInstance(Scene(), id, vt::testing::kComponentResource);
    if (!made) return nullptr;
    made->SetLayer(kUILayer);
    Ref<VTGeneralAbstractItem> card = made->GetComponent<VTGeneralAbstractItem>();
    if (!card) return nullptr;
    shown = card;
    Ref<UILabel> name =
        card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::NameLabel);
    if (!name) return nullptr;
    name->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    card->FitNameToScale(1.0f);
    return card;
  }

  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
  // The card `Card` made last.
  Ref<VTGeneralAbstractItem> shown;
};

// The half card writes a general's power as a whole number.
TEST_F(ShippedCardTest, AHalfCardsPowerReadsAsAWholeNumber) {
  Ref<VTGeneralAbstractItem> card = LoadCard(kHalfCard);
  ASSERT_TRUE(card) << "the half card is not packed";
  int32_t id = 190001;
  for (auto [power, shown] :
       {std::pair<int64_t, const char*>{1234567, "1234567"}, {11500, "11500"}, {999, "999"}}) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id++);
    general->SetName("Zhao Yun");
    general->SetGeneral_fighting_capacity_long(power);
    card->SetGeneral(general, false);
    Ref<UILabel> label =
        card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::FightLabel);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), shown) << power;
  }
}

// A long name with its advance reads whole on one line at a size near the card's other texts,
// clear of the clan and potential under it, and a shorter one keeps the template's size.
TEST_F(ShippedCardTest, ALongNameWithItsAdvanceReadsWholeAtReadingSize) {
  Ref<UILabel> name = Card(kHalfCard);
  ASSERT_TRUE(name) << "the half card is not packed";
  const int templateSize = name->fontSize();
  struct Case {
    const char* text;
    int leastSize;
  };
  for (Case c : {Case{"Sun Shangxiang+3", 18}, Case{"Huang Zhong+5", templateSize},
                 Case{"Lu Bu+5", templateSize}}) {
    name->SetText(c.text);
    std::u16string shown = name->processedText();
    EXPECT_GE(name->finalFontSize(), c.leastSize) << c.text;
    EXPECT_FALSE(EndsCut(shown)) << c.text << " ends cut";
    EXPECT_LE(name->printedSize().y, static_cast<float>(name->height()) + 0.5f) << c.text;
    EXPECT_EQ(shown.find(u'\n'), std::u16string::npos) << c.text << " takes a second line";
  }
}

// On the square card a long name with its advance reads on one line under the card, on its name
// plate wider than the square, never under 16 px and never cut: two squeezed lines under a card
// read as small print.
TEST_F(ShippedCardTest, ASquareCardsLongNameReadsOnOneLineAtSixteenPixels) {
  Ref<UILabel> name = Card(kSquareCard);
  ASSERT_TRUE(name) << "the square card is not packed";
  const int templateSize = name->fontSize();
  EXPECT_GT(name->width(), 112) << "the plate is no wider than the card";
  struct Case {
    const char* text;
    int leastSize;
  };
  for (Case c :
       {Case{"Huang Yueying", 16}, Case{"Zhuge Liang+5", 16}, Case{"Lu Bu+5", templateSize}}) {
    name->SetText(c.text);
    std::u16string shown = name->processedText();
    EXPECT_GE(name->finalFontSize(), c.leastSize) << c.text;
    EXPECT_FALSE(EndsCut(shown)) << c.text << " ends cut";
    EXPECT_EQ(shown.find(u'\n'), std::u16string::npos) << c.text << " takes two lines";
  }
}

// In a column too narrow for a long name with its advance (a formation cell, 142 px), the advance
// takes a second line and the name keeps its words together at the template's size; a name that
// fits keeps to one line, and the card back in its pool writes the advance on the name's line.
TEST_F(ShippedCardTest, AnAdvanceOnItsOwnLineLeavesTheNameWholeAtItsSize) {
  Ref<VTGeneralAbstractItem> card = LoadCard(kSquareCard);
  ASSERT_TRUE(card) << "the square card is not packed";
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::NameLabel);
  const int templateSize = name->fontSize();
  card->SetAdvanceOnOwnLine(true);
  name->SetWidth(142);
  name->SetHeight(52);
  struct Case {
    const char* name;
    int advance;
    const char16_t* firstLine;
    bool twoLines;
  };
  for (Case c :
       {Case{"Sun Shangxiang", 3, u"Sun\u00a0Shangxiang", true},
        Case{"Zhuge Liang", 5, u"Zhuge\u00a0Liang", false}, Case{"Lu Bu", 0, u"Lu Bu", false}}) {
    name->SetText(VTGeneralAbstractItem::NameWithAdvance(c.name, c.advance, true));
    std::u16string shown = name->processedText();
    EXPECT_EQ(name->finalFontSize(), templateSize) << c.name;
    EXPECT_FALSE(EndsCut(shown)) << c.name << " ends cut";
    EXPECT_EQ(shown.rfind(c.firstLine, 0), 0u) << c.name << " breaks inside the name";
    EXPECT_EQ(shown.find(u'\n') != std::u16string::npos, c.twoLines) << c.name;
  }
  EXPECT_EQ(VTGeneralAbstractItem::NameWithAdvance("Sun Shangxiang", 3, false), "Sun Shangxiang+3");
  EXPECT_EQ(VTGeneralAbstractItem::NameWithAdvance("Lu Bu", 0, true), "Lu Bu");
  card->OnPoolPush();
  EXPECT_EQ(name->maxLineCount(), 1) << "a pooled card keeps the advance on its own line";
}

// A square card drawn small in a narrow column, its name given the column's width and two lines
// once the name is set (as a screen binds the general first), reads a long name with its advance
// whole inside that width.
TEST_F(ShippedCardTest, ASquareCardsNameBoxTakesTwoLinesWithinItsColumn) {
  constexpr float kScale = 0.85f;
  constexpr int kColumn = 110;
  for (const char* text : {"Zhang Fei+4", "Huang Zhong+4"}) {
    Ref<UILabel> name = Card(kSquareCard);
    ASSERT_TRUE(name) << "the square card is not packed";
    shown->FitNameToScale(kScale);
    name->SetText(text);
    shown->SetNameBox(kColumn, 2);
    std::u16string shownText = name->processedText();
    EXPECT_EQ(name->width(), kColumn) << text;
    EXPECT_FALSE(EndsCut(shownText)) << text << " ends cut";
    EXPECT_LE(std::count(shownText.begin(), shownText.end(), u'\n') + 1, 2) << text;
    EXPECT_LE(name->printedSize().x, static_cast<float>(kColumn) + 0.5f) << text;
    EXPECT_GE(static_cast<float>(name->finalFontSize()) * kScale, 16.0f - 0.5f) << text;
  }
}

// On a fight's result card a long name with its advance reads whole, on two lines where it needs
// them, under the frame and never across its sides, at no less than 16 px.
TEST_F(ShippedCardTest, AResultCardsNameReadsWholeUnderItsFrame) {
  Ref<UILabel> name = Card(kResultCard);
  ASSERT_TRUE(name) << "the result card is not packed";
  Ref<UIWidget> frame = shown->RefData()->GetEngineElement<UIWidget>(kResultFrame);
  ASSERT_TRUE(frame);
  engine::Transform* card = &shown->GetTransform();
  const Bounds framed = PralMath::CalculateRelativeWidgetBounds(card, &frame->GetTransform());
  for (const char* text : {"Hua Xiong+4", "Sun Shangxiang+4", "Huang Zhong+3", "Lu Bu+5"}) {
    name->SetText(text);
    std::u16string shownText = name->processedText();
    EXPECT_GE(name->finalFontSize(), 16) << text;
    EXPECT_FALSE(EndsCut(shownText)) << text << " ends cut";
    EXPECT_LE(std::count(shownText.begin(), shownText.end(), u'\n') + 1, 2) << text;
    EXPECT_LE(name->printedSize().x, static_cast<float>(name->width()) + 0.5f) << text;
    const Bounds box = PralMath::CalculateRelativeWidgetBounds(card, &name->GetTransform());
    EXPECT_LE(box.max().y, framed.min().y + 0.5f) << text << " lies over the frame";
  }
}

// A host that leaves room under its cards for a second line, in columns narrower than the card's
// plate, keeps a name that fits to one line and gives one that would end cut two, inside the
// column; back in its pool the card's name has the template's box again.
TEST_F(ShippedCardTest, AHostsSecondLineGoesOnlyToANameThatWouldEndCut) {
  constexpr int kColumn = 112;
  Ref<VTGeneralAbstractItem> card = LoadCard(kSquareCard);
  ASSERT_TRUE(card) << "the square card is not packed";
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(VTGeneralAbstractItem::NameLabel);
  const int templateWidth = name->width();
  const int templateHeight = name->height();
  struct Case {
    const char* name;
    bool twoLines;
  };
  int32_t id = 0;
  for (Case c : {Case{"Lu Bu", false}, Case{"Xiahou Dun", false}, Case{"Sun Shangxiang", true},
                 Case{"Lu Bu", false}}) {
    card->SetNameBox(kColumn, 1);
    card->SetAdvanceOnOwnLine(true);
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(++id);
    general->SetName(c.name);
    card->SetGeneral(general, false);
    const std::u16string shown = name->processedText();
    EXPECT_FALSE(EndsCut(shown)) << c.name << " ends cut";
    EXPECT_EQ(shown.find(u'\n') != std::u16string::npos, c.twoLines) << c.name;
    EXPECT_EQ(name->width(), kColumn) << c.name << " leaves its column";
    EXPECT_LE(name->printedSize().x, static_cast<float>(kColumn) + 0.5f) << c.name;
    EXPECT_LE(name->printedSize().y, static_cast<float>(name->height()) + 0.5f) << c.name;
    EXPECT_GE(name->finalFontSize(), VTGeneralAbstractItem::kLeastNameSize) << c.name;
    card->OnPoolPush();
    EXPECT_EQ(name->width(), templateWidth) << "the next host gets " << c.name << "'s box";
    EXPECT_EQ(name->height(), templateHeight) << "the next host gets " << c.name << "'s box";
    EXPECT_EQ(name->maxLineCount(), 1);
  }
}

// The square card's stars stand on the portrait, inside its trait frame and clear of the frame's
// foot, so that one red star among grey ones reads whole.
TEST_F(ShippedCardTest, ASquareCardsStarsStandOnItsPortraitClearOfTheFrame) {
  Ref<VTGeneralAbstractItem> card = LoadCard(kSquareCard);
  ASSERT_TRUE(card) << "the square card is not packed";
  core::IVTRefData& parts = *card->RefData();
  engine::Transform* square = parts.GetEngineElementTransform(VTGeneralAbstractItem::ScaleRoot);
  engine::Transform* portrait = parts.GetEngineElementTransform(VTGeneralAbstractItem::Portrait);
  engine::Transform* stars = parts.GetEngineElementTransform(VTGeneralAbstractItem::StarRow);
  ASSERT_TRUE(square && portrait && stars);
  const Bounds face = PralMath::CalculateRelativeWidgetBounds(square, portrait);
  const Bounds row = PralMath::CalculateRelativeWidgetBounds(square, stars);
  EXPECT_GE(row.min().y, face.min().y);
  EXPECT_LE(row.max().x - row.min().x, face.max().x - face.min().x);
}
// Every general card with a trait frame writes the level in a place of its own inside the
// frame: within its rim and right of its top left stud, so that the figure never sits on the
// stud, and at reading size as drawn (16 px, as a name), on a card drawn at full size and on one
// shrunk into a row.
TEST_F(ShippedCardTest, ACardsLevelStandsInsideItsFrameClearOfTheStudAtReadingSize) {
  // The trait frames' rim (two strokes) and how far their corner studs reach along each side.
  constexpr float kRim = 8;
  constexpr float kStudReach = 15;
  constexpr int kFrame = 3;
  struct Case {
    int card;
    float scale;
    // Whether the host shrinks the card's square (`Scale`) rather than the card's own object.
    bool squareScale;
  };
  int32_t id = 0;
  for (Case c : {Case{kSquareCard, 1.0f, true}, Case{kSquareCard, 0.55f, true},
                 Case{kSquareCard, 0.75f, false}, Case{kChildSquareCard, 1.0f, true},
                 Case{kResultCard, 1.0f, false}, Case{kWideResultCard, 1.0f, false},
                 Case{kChildResultCard, 1.0f, false}, Case{kChildResultCard, 0.7f, false}}) {
    const std::string what = std::to_string(c.card) + " at " + std::to_string(c.scale);
    Ref<VTGeneralAbstractItem> card = LoadCard(c.card);
    ASSERT_TRUE(card) << c.card << " is not packed";
    core::IVTRefData& parts = *card->RefData();
    Ref<UILabel> level = parts.GetEngineElement<UILabel>(VTGeneralAbstractItem::LevelLabel);
    Ref<UIWidget> frame = parts.GetEngineElement<UIWidget>(kFrame);
    ASSERT_TRUE(level && frame) << what;
    level->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    if (!c.squareScale) card->GetTransform().SetLocalScale({c.scale, c.scale, 1});
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(++id);
    general->SetName("Zhao Yun");
    general->SetLevel(100);
    card->SetGeneral(general, false);
    // A host that shrinks the square does so once the general is bound.
    if (c.squareScale) card->SetScaleProperty(c.scale);
    ASSERT_EQ(level->text(), "100") << what;
    (void)level->processedText();
    EXPECT_GE(static_cast<float>(level->finalFontSize()) * c.scale,
              static_cast<float>(VTGeneralAbstractItem::kLeastLevelSize) - 0.01f)
        << what;
    EXPECT_LE(level->printedSize().x, static_cast<float>(level->width()) + 0.5f) << what;
    engine::Transform* rim = &frame->GetTransform();
    const Bounds inside = PralMath::CalculateRelativeWidgetBounds(rim, rim);
    const Bounds box = PralMath::CalculateRelativeWidgetBounds(rim, &level->GetTransform());
    EXPECT_GE(box.min().x, inside.min().x + kStudReach - 0.5f) << what << " lies on the stud";
    EXPECT_LE(box.max().y, inside.max().y - kRim + 0.5f) << what << " lies on the rim";
    EXPECT_LE(box.max().x, inside.max().x - kRim + 0.5f) << what << " leaves the frame";
    EXPECT_GE(box.min().y, inside.min().y + kRim - 0.5f) << what << " leaves the frame";
  }
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// The square card writes its general's level as a level ("Lv.99"), on the plate of its top left
// corner: at reading size as drawn, on a card at full size and on one shrunk into a row, the
// plate under the whole text and, where the text fits, within the card's frame.
TEST_F(ShippedCardTest, ACardsLevelReadsAsALevelOnItsPlateAtAnyScale) {
  constexpr int kFrame = 3;
  SetText(components::kLevelText, "Lv.{0}");
  struct Case {
    int card;
    float scale;
    bool squareScale;
    int16_t level;
  };
  int32_t id = 0;
  for (Case c :
       {Case{kSquareCard, 1.0f, true, 99}, Case{kSquareCard, 0.55f, true, 99},
        Case{kSquareCard, 0.75f, false, 99}, Case{kSquareCard, 1.0f, true, 100},
        Case{kChildResultCard, 1.0f, false, 99}, Case{kChildResultCard, 0.7f, false, 99}}) {
    SCOPED_TRACE(::testing::Message() << c.card << ": level " << c.level << " at " << c.scale);
    Ref<VTGeneralAbstractItem> card = LoadCard(c.card);
    ASSERT_TRUE(card);
    core::IVTRefData& parts = *card->RefData();
    Ref<UILabel> level = parts.GetEngineElement<UILabel>(VTGeneralAbstractItem::LevelLabel);
    Ref<UIWidget> plate = parts.GetEngineElement<UIWidget>(VTGeneralAbstractItem::LevelPlate);
    Ref<UIWidget> frame = parts.GetEngineElement<UIWidget>(kFrame);
    ASSERT_TRUE(level && plate && frame);
    level->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    if (!c.squareScale) card->GetTransform().SetLocalScale({c.scale, c.scale, 1});
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(++id);
    general->SetName("Zhao Yun");
    general->SetLevel(c.level);
    card->SetGeneral(general, false);
    if (c.squareScale) card->SetScaleProperty(c.scale);
    EXPECT_EQ(level->text(), "Lv." + std::to_string(c.level));
    EXPECT_FALSE(EndsCut(level->processedText())) << "the level is cut";
    EXPECT_GE(static_cast<float>(level->finalFontSize()) * c.scale,
              static_cast<float>(components::LevelPlate::kLeastSize) - 0.01f);
    EXPECT_TRUE(plate->Object().ActiveInHierarchy());
    engine::Transform* square = frame->GetTransform().Parent();
    const Bounds text = PralMath::CalculateRelativeWidgetBounds(square, &level->GetTransform());
    const Bounds ground = PralMath::CalculateRelativeWidgetBounds(square, &plate->GetTransform());
    const Bounds inside = PralMath::CalculateRelativeWidgetBounds(square, &frame->GetTransform());
    EXPECT_LE(text.max().x - text.min().x, level->printedSize().x + 1.0f);
    EXPECT_GE(text.max().x - text.min().x, level->printedSize().x - 1.0f);
    EXPECT_LE(ground.min().x, text.min().x);
    EXPECT_GE(ground.max().x, text.max().x);
    EXPECT_LE(ground.min().y, text.min().y);
    EXPECT_GE(ground.max().y, text.max().y);
    if (c.level < 100) {
      EXPECT_GE(ground.min().x, inside.min().x - 0.5f) << "the plate leaves the frame";
      EXPECT_LE(ground.max().x, inside.max().x + 0.5f) << "the plate leaves the frame";
    }
  }
  // A card with no level shown keeps no empty plate.
  Ref<VTGeneralAbstractItem> card = LoadCard(kSquareCard);
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->RefData()
                   ->GetEngineElement<UIWidget>(VTGeneralAbstractItem::LevelPlate)
                   ->Object()
                   .ActiveInHierarchy());
}

}  // namespace
}  // namespace vt::ui::testing
