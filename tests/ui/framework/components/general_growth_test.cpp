/*
 * Checks how a general's growth is shown, from the bare rules to the views that draw them.
 * StarRowOf and HoldStepSeconds are plain functions tested without a scene, while the other tests
 * use a fixture that builds star rows and reads back their sprite names. The two ways of filling a
 * row differ: FillStarRowForLevel lights as many stars as the level has within its tier,
 * GeneralStarView one fewer. The last test puts the star view inside the general's summary, with
 * its trait's sprite, marks and colour.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/generals/general_info_view.h"
#include "ui/framework/components/generals/general_star_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

TEST(GeneralGrowthRules, AStarLevelFillsOneRowOfFivePerTier) {
  struct Case {
    int32_t level;
    int tier, lit;
  };
  // From level 1 up, the tier is (level - 1) / 5 + 1 and the lit count (level - 1) % 5 + 1: level
  // 10 gives tier 2 with 5 lit, and level 11 gives tier 3 with 1. Level 0 is a full row of tier 0,
  // whereas a negative level lights nothing.
  for (const Case& c : std::vector<Case>{{-3, 0, 0},
                                         {0, 0, 5},
                                         {1, 1, 1},
                                         {4, 1, 4},
                                         {5, 1, 5},
                                         {6, 2, 1},
                                         {10, 2, 5},
                                         {11, 3, 1},
                                         {16, 4, 1}}) {
    const StarRowLook look = StarRowOf(c.level);
    EXPECT_EQ(look.tier, c.tier) << "level " << c.level;
    EXPECT_EQ(look.lit, c.lit) << "level " << c.level;
  }
}

TEST(GeneralGrowthRules, AHeldPressStepsFasterAsItsQueueGrows) {
  struct Case {
    float base;
    int pending;
    float seconds;
  };
  // The base time is divided by n * n / (n + 1) + 1 for n pending steps: 1.5 for one, 4/3 + 1 for
  // two, 8.1 + 1 = 9.1 for nine. A negative count is treated as an empty queue; the formula alone
  // would give -3 for -2, and so a negative time.
  for (const Case& c : std::vector<Case>{{0.15f, 0, 0.15f},
                                         {0.15f, 1, 0.1f},
                                         {0.15f, 2, 0.15f / (4.0f / 3.0f + 1.0f)},
                                         {0.25f, 1, 0.25f / 1.5f},
                                         {0.25f, 9, 0.25f / 9.1f},
                                         {0.15f, -2, 0.15f}}) {
    EXPECT_FLOAT_EQ(HoldStepSeconds(c.base, c.pending), c.seconds)
        << c.base << " with " << c.pending << " pending";
  }
}

class GeneralPartsTest : public ComponentTest {
 protected:
  // A row of five star sprites under element `id` of the host, with the given component.
  template <class T>
  Ref<T> MakeStarRow(vt::testing::ScreenBuilder& b, int id) {
    Ref<engine::SceneObject> node = b.Node(id);
    vt::testing::ScreenBuilder stars(Scene(), *node, kUILayer);
    // The ids run from 1 within the row's own table, so they don't clash with the elements of the
    // screen or view around it.
    for (int k = 1; k <= kStarsPerRow; ++k) stars.Sprite(k);
    return node->AddComponent<T>();
  }
  // Reads one row of sprite names starting at id first. Every id in that range must be a sprite of
  // this table, since each is used without a check.
  static std::vector<std::string> Sprites(core::IVTRefData& table, int first) {
    std::vector<std::string> names;
    for (int k = first; k < first + kStarsPerRow; ++k) {
      names.push_back(table.GetEngineElement<UISprite>(k)->spriteName());
    }
    return names;
  }
};

TEST_F(GeneralPartsTest, HaveNeedTextColoursWhatIsOwnedByWhetherItIsEnough) {
  SetText(1005, "{0}/{1}");
  // The first colour is for too few and the second for enough. It is chosen for the owned count
  // only; the needed count keeps the second colour even when the owned one falls short.
  EXPECT_EQ(HaveNeedText(1, 3, "[FF0000]", "[FFFFFF]"), "[FF0000]1[-]/[FFFFFF]3");
  // Owning exactly the needed number counts as enough.
  EXPECT_EQ(HaveNeedText(3, 3, "[FF0000]", "[FFFFFF]"), "[FFFFFF]3[-]/[FFFFFF]3");
  EXPECT_EQ(HaveNeedText(7, 0, "[E04040]", "[40E040]"), "[40E040]7[-]/[40E040]0");
}

TEST_F(GeneralPartsTest, TheStarViewLightsTheStarsBelowItsLevelWithinItsTier) {
  // The list holds a pair for each tier, the unlit sprite and then the lit one: 9300 and 9350 for
  // tier 1, up to 9500 and 9550 for tier 3.
  SetI32List(GeneralStarView::kTierSprites, {9300, 9350, 9400, 9450, 9500, 9550});
  Ref<GeneralStarView> view;
  OpenScreen<HostView>(kHostScene, [&](vt::testing::ScreenBuilder& b) {
    view = MakeStarRow<GeneralStarView>(b, 1);
  });
  using Row = std::vector<std::string>;
  // Small letters are the unlit sprites of a tier and capitals the lit ones.
  const std::string a = "9300", A = "9350", b = "9400", B = "9450", c = "9500", C = "9550";
  struct Case {
    int32_t level;
    Row sprites;
  };
  // The stars below the level are lit, so level 3 lights two and level 7, the second of its tier,
  // lights one. A tier's last level therefore still has one star unlit. Past level 15 there is no
  // fourth tier, and the third shows all five lit. Level 0 looks the same as level 1.
  for (const Case& row : std::vector<Case>{{0, {a, a, a, a, a}},
                                           {1, {a, a, a, a, a}},
                                           {3, {A, A, a, a, a}},
                                           {5, {A, A, A, A, a}},
                                           {6, {b, b, b, b, b}},
                                           {7, {B, b, b, b, b}},
                                           {10, {B, B, B, B, b}},
                                           {11, {c, c, c, c, c}},
                                           {15, {C, C, C, C, c}},
                                           {16, {C, C, C, C, C}},
                                           {22, {C, C, C, C, C}}}) {
    // One view goes through all the cases, so each level must also undo the stars the case before
    // it lit.
    view->SetStarLevel(row.level);
    EXPECT_EQ(Sprites(*view->RefData(), GeneralStarView::kFirstStar), row.sprites)
        << "star level " << row.level;
  }
}

TEST_F(GeneralPartsTest, ARowOfStarsForALevelTakesItsTiersSprite) {
  SetI32Dict(100046, {{0, 9100}, {1, 9200}, {2, 9300}});
  Ref<HostView> host = OpenScreen<HostView>(kHostScene, [&](vt::testing::ScreenBuilder& b) {
    for (int k = 50; k < 55; ++k) b.Sprite(k);
  });
  // Level 8 is the third of tier 2, so three stars take the lit sprite 9300 + 50 and the other two
  // stay at 9300.
  FillStarRowForLevel(*host->RefData(), 50, 8, 100046);
  EXPECT_EQ(Sprites(*host->RefData(), 50),
            (std::vector<std::string>{"9350", "9350", "9350", "9300", "9300"}));
  // Here the lit count is 5 in tier 0, so all five stars show 9100 + 50.
  FillStarRowForLevel(*host->RefData(), 50, 0, 100046);
  EXPECT_EQ(Sprites(*host->RefData(), 50), (std::vector<std::string>(5, "9150")))
      << "level 0 is tier 0's full row";
}

TEST_F(GeneralPartsTest, TheSummaryShowsItsGeneralInItsTraitsLook) {
  SetI32List(GeneralStarView::kTierSprites, {9300, 9350, 9400, 9450, 9500, 9550});
  // Trait 4 has an entry in each of the three dictionaries, so the general below, who has that
  // trait, gets a sprite, a number of marks and a name colour.
  SetI32Dict(GeneralInfoView::kTraitSprites, {{4, 9204}});
  SetI32Dict(GeneralInfoView::kTraitMarks, {{4, 2}});
  SetStringDict(GeneralInfoView::kTraitColours, {{4, "C040FF"}});
  Ref<GeneralInfoView> info;
  OpenScreen<HostView>(kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> node = b.Node(1);
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    parts.Label(GeneralInfoView::NameLabel);
    parts.Sprite(GeneralInfoView::Portrait);
    parts.Sprite(GeneralInfoView::TraitSprite);
    parts.Label(GeneralInfoView::LevelLabel);
    MakeStarRow<GeneralStarView>(parts, GeneralInfoView::StarRow);
    Ref<engine::SceneObject> marks = parts.Node(GeneralInfoView::TraitMarks);
    // Four marks are made while trait 4 asks for two, so the test sees the surplus ones hidden as
    // well as the first two shown.
    for (int i = 0; i < 4; ++i) Scene().CreateObject("mark", &marks->GetTransform());
    info = node->AddComponent<GeneralInfoView>();
  });
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetName("Zhao Yun");
  general->SetTrait(4);
  general->SetLevel(37);
  general->SetStar_lvl(7);
  info->SetVTThriftData(general);

  core::IVTRefData& table = *info->RefData();
  EXPECT_EQ(LabelText(table, GeneralInfoView::NameLabel), "Zhao Yun");
  EXPECT_EQ(LabelText(table, GeneralInfoView::LevelLabel), "37");
  Ref<UILabel> name = table.GetEngineElement<UILabel>(GeneralInfoView::NameLabel);
  // The red part of C040FF is 0xC0, or 192 / 255, about 0.753. The small tolerance allows for
  // rounding in the colour conversion.
  EXPECT_NEAR(name->color().r, 0xC0 / 255.0f, 1e-3);
  EXPECT_EQ(table.GetEngineElement<UISprite>(GeneralInfoView::TraitSprite)->spriteName(), "9204");
  engine::Transform* marks = table.GetEngineElementTransform(GeneralInfoView::TraitMarks);
  std::vector<bool> shown;
  shown.reserve(marks->ChildCount());
  for (int i = 0; i < marks->ChildCount(); ++i)
    shown.push_back(marks->GetChild(i).Object().ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
  Ref<GeneralStarView> stars = table.GetEngineElement<GeneralStarView>(GeneralInfoView::StarRow);
  // Star level 7 is the second of tier 2, which the star view draws as one lit star, 9450, and
  // four unlit ones.
  EXPECT_EQ(Sprites(*stars->RefData(), 1),
            (std::vector<std::string>{"9450", "9400", "9400", "9400", "9400"}));
}

}  // namespace
}  // namespace vt::ui::testing
