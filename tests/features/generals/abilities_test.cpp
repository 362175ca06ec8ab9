/*
 * Drives the ability upgrade dialog, the row of abilities and the special attribute cell inside a
 * test scene. SetUp puts in the texts and the price table that the expectations rely on, then Open
 * fills the general store and the purse, opens the dialog and gives it a skill. Hold plays a
 * finger on the upgrade button, and the outcome is read from the requests sent, the hints shown
 * and the level on display. The row and cell tests skip the dialog: they fill their parts directly
 * and look at sprites, visibility and colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "app/managers/skill_desc_manager.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"
#include "features/generals/pages/abilities/special_attribute_item.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralSkillRequest;
using messages::VTQ_GeneralSkillResponse;
using Dialog = GeneralAbilityUpgradeDialog;

constexpr int32_t kZhaoYun = 190001;
// The packed component of a general's row of abilities.
constexpr int32_t kAbilityRow = 160002005;
constexpr const char* kPastLevel = "An ability cannot rise above its general's level.";

class AbilitiesTest : public vt::testing::FeatureTest {
 protected:
  AbilitiesTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    // The hint tests compare whole strings, so these texts must be set before a press. The
    // placeholder takes the resource name that Open gives, which makes "Not enough Money.".
    SetText(Dialog::kPastGeneralLevelText, kPastLevel);
    SetText(Dialog::kShortOfCostText, "Not enough {0}.");
    SetText(Dialog::kMaxLevelText, "Highest level.");
    // From level L an ability costs L * 100; level 29 is free.
    Map<int32_t, int32_t> costs = Map<int32_t, int32_t>::Make();
    for (int32_t level = 1; level <= 40; ++level) costs.Set(level, level == 29 ? 0 : level * 100);
    SetI32Dict(app::SkillDescManager::kCostDict, costs);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // The shipped row of a general's abilities, loaded under a host of its own; null if it did not
  // load.
  Ref<GeneralAbilityComponent> LoadAbilityRow() {
    Ref<engine::SceneObject> host = Scene().CreateObject("host");
    app::LoadUnder<engine::SceneObject>(kAbilityRow, host->GetTransform(),
                                        Bind(&*host, [](Ref<engine::SceneObject>) {}));
    // The row is searched for only after a frame has run, which gives the load time to finish.
    // Callers still assert on the result.
    Step();
    return host->GetComponentInChildren<GeneralAbilityComponent>(true);
  }
  // An active ability, with `opens` the words that say how it opens ("" while it is open).
  static Ptr<VTQ_GeneralSkillResponse> Ability(const char* opens) {
    auto skill = MakePtr<VTQ_GeneralSkillResponse>();
    skill->SetSkill_name("Dragon Charge");
    skill->SetIsActivation(true);
    skill->SetSkillOpenTips(opens);
    return skill;
  }

  // Zhao Yun at `level` in the general store, and the upgrade screen of his ability at `ability`.
  Ref<Dialog> Open(int16_t generalLevel, int32_t ability, int64_t money) {
    // The store and the purse are filled before the dialog opens, and the skill comes last, so the
    // dialog finds its general and money in place when it is given the skill. The store holds this
    // one general.
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(kZhaoYun);
    zhao->SetName("Zhao Yun");
    zhao->SetLevel(generalLevel);
    zhao->SetStar_lvl(3);
    state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{zhao});
    // The purse attribute is written as 32 bits, so the amount passed in has to fit an int32_t.
    SetAttribute(messages::PlayerAttribute::money, static_cast<int32_t>(money));
    Ref<Dialog> dialog = RefCast<Dialog>(
        OpenTemplate(Dialog::kSceneId, vt::testing::PackedTemplate(Dialog::kSceneId)));
    auto skill = MakePtr<VTQ_GeneralSkillResponse>();
    skill->SetSkill_id(501);
    skill->SetSkill_name("Dragon Charge");
    skill->SetGeneral_id(kZhaoYun);
    skill->SetSkill_level(ability);
    skill->SetIsActivation(true);
    auto cost = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
    cost->SetResource("Money");
    // The first price travels in the skill itself, by the same rule as the table: ability 27 gives
    // 2700. Start no test at ability 29, where the table says 0 but this would say 2900.
    cost->SetNum(ability * 100);
    skill->SetUpgradeResource(List<Ptr<messages::VTQ_ResourceResponse>>{cost});
    dialog->SetVTThriftData(skill);
    Step();
    return dialog;
  }
  // Keeps the finger down for the given number of frames, so 1 is a tap and 60 is long enough for
  // several levels. The extra frame after the release lets the dialog handle the end of the press
  // before the caller looks at requests.
  void Hold(Dialog& dialog, int frames) {
    Ref<engine::SceneObject> button =
        dialog.RefData()->GetEngineElementSceneObject(Dialog::UpgradeButton);
    glm::vec2 at = vt::testing::ScreenMiddle(Camera(), *button->GetComponent<ui::UIWidget>());
    Player().Press(at.x, at.y);
    for (int i = 0; i < frames; ++i) Step();
    Player().Release(at.x, at.y);
    Step();
  }
  // Requests gather over the whole test, so a second press adds to the list and does not replace
  // it. Each number is how many levels one request asks for, not the level reached.
  std::vector<int32_t> LevelsAsked() {
    std::vector<int32_t> levels;
    for (const auto& r : Requests<VTQ_GeneralSkillRequest>(messages::RequestId::GeneralSkill)) {
      EXPECT_EQ(r->ReqType(), 1);
      levels.push_back(r->Levels());
    }
    return levels;
  }

  // Built from the base fixture's scene, which exists by the time this member is initialised.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The hold goes 27 to 28 for 2700, 28 to 29 for 2800 and 29 to 30 for nothing, and all three steps
// leave in one request. The test pushes no answer, so the level on display moves ahead of the
// server. The refusal at 30 is told once, however long the finger stays down.
TEST_F(AbilitiesTest, AHeldPressRaisesUpToTheGeneralsLevelFreeLevelsIncluded) {
  Ref<Dialog> dialog = Open(30, 27, 1'000'000);
  Hold(*dialog, 60);
  // Levels 27 and 28 cost, 29 is free; 30 is the general's.
  EXPECT_EQ(LevelsAsked(), std::vector<int32_t>{3});
  EXPECT_EQ(dialog->ShownLevel(), 30);
  EXPECT_EQ(hints, std::vector<std::string>{kPastLevel});
}

// Level 20 costs 2000 and leaves 100 of the 2100, too little for the 2100 that level 21 costs. The
// purse is not updated before the second hold, so that hold is refused only if the 2000 already
// spent is still counted against it.
TEST_F(AbilitiesTest, ShortMoneyEndsOnlyThatPressAndTheNextIsJudgedAfresh) {
  Ref<Dialog> dialog = Open(30, 20, 2'100);  // enough for level 20, not for 21
  Hold(*dialog, 60);
  EXPECT_EQ(LevelsAsked(), std::vector<int32_t>{1});
  EXPECT_EQ(hints, std::vector<std::string>{"Not enough Money."});

  Hold(*dialog, 60);
  EXPECT_EQ(LevelsAsked(), std::vector<int32_t>{1}) << "still short: nothing more is asked";

  SetAttribute(messages::PlayerAttribute::money, 2'200);  // the server tells the new purse
  Hold(*dialog, 1);
  EXPECT_EQ(LevelsAsked(), (std::vector<int32_t>{1, 1})) << "the money now pays level 21";
  EXPECT_EQ(dialog->ShownLevel(), 22);
}

// Two presses give two hints: the refusal is repeated for a new press but not for each of the five
// frames held.
TEST_F(AbilitiesTest, AnAbilityAtTheGeneralsLevelRefusesEveryPress) {
  Ref<Dialog> dialog = Open(20, 20, 1'000'000);
  for (int press = 0; press < 2; ++press) Hold(*dialog, 5);
  EXPECT_TRUE(LevelsAsked().empty());
  EXPECT_EQ(hints, (std::vector<std::string>{kPastLevel, kPastLevel}));
}

// Star levels outside 0 to 5 are clamped: 7 lights five and -1 lights none. The same row is filled
// again for each case, so nothing of the case before may remain.
TEST_F(AbilitiesTest, StarsFollowTheStarLevelUnlessTheAbilityTellsHowItOpens) {
  Ref<GeneralAbilityComponent> row = LoadAbilityRow();
  ASSERT_TRUE(row);
  struct Case {
    int32_t stars;
    const char* opens;
    int lit;
    bool shown;
  };
  for (const Case& c : {Case{7, "", 5, true}, Case{3, "", 3, true}, Case{-1, "", 0, true},
                        Case{3, "Opens at six stars", 0, false}}) {
    row->Init(List<Ptr<VTQ_GeneralSkillResponse>>{Ability(c.opens)}, c.stars);
    Ref<core::IVTRefData> parts = row->generalAbilityItems.at(0)->RefData();
    int lit = 0;
    for (int star = GeneralAbilityItem::FirstStar; star < GeneralAbilityItem::FirstStar + 5;
         ++star) {
      const std::string* sprite = ui::VTRefDataExtension::GetSpriteName(*parts, star);
      // A star without a sprite name counts as unlit.
      lit += sprite && *sprite == "9301";
      EXPECT_EQ(parts->GetEngineElementSceneObject(star)->ActiveSelf(), c.shown) << c.stars;
    }
    // Hidden stars may carry any sprite, so the count is checked only where the stars are shown.
    EXPECT_EQ(lit, c.shown ? c.lit : lit) << c.stars;
  }
}

// The icons of a row stand level whether a cell shows its stars or how it opens.
TEST_F(AbilitiesTest, AnAbilitysIconStandsLevelWithItsNeighboursWhateverItShowsBelow) {
  Ref<GeneralAbilityComponent> row = LoadAbilityRow();
  ASSERT_TRUE(row);
  // The two abilities differ only in their opening words, so a difference in height could come
  // only from what stands below the icon.
  row->Init(List<Ptr<VTQ_GeneralSkillResponse>>{Ability(""), Ability("Opens at six stars")}, 3);
  StepFrames(2);
  ASSERT_EQ(row->generalAbilityItems.size(), 2u);
  auto iconY = [&row](size_t cell) {
    return row->generalAbilityItems.at(cell)
        ->RefData()
        ->GetEngineElementTransform(GeneralAbilityItem::IconTexture)
        ->Position()
        .y;
  };
  EXPECT_FLOAT_EQ(iconY(0), iconY(1));
}

TEST_F(AbilitiesTest, ASpecialAttributeTakesItsTiersStarAndLightsFromItsLevel) {
  SetI32Dict(SpecialAttributeItem::kTierSprites, {{1, 9300}, {2, 9310}, {3, 9320}});
  Ref<engine::SceneObject> node = Scene().CreateObject("attribute");
  vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
  parts.Node(SpecialAttributeItem::TierSprite);
  parts.Label(SpecialAttributeItem::DescLabel, "");
  Ref<SpecialAttributeItem> cell = node->AddComponent<SpecialAttributeItem>();
  auto attribute = MakePtr<messages::SpecialAttribute>();
  attribute->SetNeedLvl(11);
  attribute->SetDesc("Attack +5%");
  cell->Init(attribute);
  EXPECT_EQ(cell->ImgId(), 9320) << "level 11 is of the third tier";
  // Levels 10 and 11 stand on either side of the needed level: one short stays white, and reaching
  // it exactly turns the text green.
  cell->SetState(10);
  EXPECT_EQ(ui::VTRefDataExtension::GetColor(*cell->RefData(), SpecialAttributeItem::DescLabel),
            glm::vec4(1, 1, 1, 1));
  cell->SetState(11);
  EXPECT_EQ(ui::VTRefDataExtension::GetColor(*cell->RefData(), SpecialAttributeItem::DescLabel),
            glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace vt::generals
