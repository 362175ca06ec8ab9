#include <gtest/gtest.h>

#include <cstdlib>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_save_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_view.h"
#include "features/family/equipment/child_equips_drop_view.h"
#include "features/family/equipment/child_equips_panel.h"
#include "features/family/equipment/child_fight_result_view.h"
#include "features/support/hub_road.h"
#include "protocol/family/child_growth.h"
#include "protocol/family/children_suit_battle.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/core/ui_panel.h"

// A child's abilities and equipment as a player reaches them: a slot of the growth page opens the
// study screen with the masters and their abilities; a picked ability goes into a free slot, and
// leaving saves it through the save dialog. The equipment tab shows the child's slots.
namespace vt::family {
namespace {

using testing::HubRoad;

constexpr int32_t kChild = 600001;
constexpr int16_t kChildrenRequest = 232;
constexpr int16_t kSuitRequest = 239;
constexpr int16_t kStageRequest = 240;

Ref<ChildView> OpenChild(HubRoad& road) {
  if (!road.EnterTheWorldMap()) return nullptr;
  testing::Journey& journey = road.journey;
  if (!journey.WaitUntil(
          [] { return state::GeneralMgr::Instance()->GetGeneralResponse(kChild) != nullptr; })) {
    return nullptr;
  }
  resources::SceneMgr::Instance()->Goto(ChildView::GotoText(kChild), nullptr);
  if (!journey.WaitUntilScreen(ChildView::kSceneId)) return nullptr;
  return RefCast<ChildView>(resources::SceneMgr::Instance()->TopScene());
}

TEST(AbilitiesJourney, APickedAbilityIsSavedWhenThePlayerLeavesTheStudy) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<ChildView> screen = OpenChild(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  Ref<ChildBasicPanel> growth;
  ASSERT_TRUE(journey.WaitUntil([&] {
    growth = screen->Object().GetComponentInChildren<ChildBasicPanel>();
    return growth && growth->Cultivate() && !growth->Cultivate()->_childSkills.empty();
  }));
  journey.Step(20);
  journey.TapObject(Ref<engine::SceneObject>(&growth->Cultivate()->_childSkills[1]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(ChildAbilityStudyView::kSceneId));
  auto study = RefCast<ChildAbilityStudyView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(study);
  ASSERT_TRUE(journey.WaitUntil([&] { return study->child != nullptr; })) << "no child";
  ASSERT_TRUE(journey.WaitUntil([&] { return !study->childMasterCardItems.empty(); }))
      << "no masters";
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kChildrenRequest, R"({"ReqType": 4})");
  })) << "no ask";
  ASSERT_TRUE(journey.WaitUntil([&] { return study->childStudySkillItems.size() >= 2; }));
  journey.Step(30);
  // Swift Blade: a battle ability, into the child's free battle slot.
  Ref<ChildStudySkillItem> card;
  for (const auto& c : study->childStudySkillItems) {
    if (c && c->Resp && c->Resp->Skill_id() == 803) card = c;
  }
  ASSERT_TRUE(card);
  journey.TapObject(Ref<engine::SceneObject>(&card->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return study->clickDataList.Count() == 1; }));
  journey.Step(20);
  study->OnFunction(ChildAbilityStudyView::LeaveKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildSaveAbilityView::kSceneId));
  auto dialog = RefCast<ChildSaveAbilityView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->childSaveAbilityItems.size(), 1u);
  journey.Step(20);
  dialog->OnFunction(ChildSaveAbilityView::SaveKey);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kChildrenRequest, R"({"ReqType": 5})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(ChildView::kSceneId));
}

TEST(AbilitiesJourney, TheEquipmentTabShowsTheChildsSlots) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<ChildView> screen = OpenChild(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  journey.Step(30);
  // The third page entry: growth, totals, equipment.
  ASSERT_TRUE(journey.WaitUntil([&] { return screen->NavigationItems().size() == 3; }));
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[2]->Object()));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kSuitRequest, R"({"ReqType": 0})"); }));
  Ref<ChildEquipsPanel> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = screen->Object().GetComponentInChildren<ChildEquipsPanel>();
    return page && page->childEquipsSlotItems.size() == 6;
  }));
  EXPECT_EQ(page->buttons.size(), 2u);
  journey.Step(30);
  if (const char* shot = std::getenv("VT_JOURNEY_SHOT")) journey.Screenshot(shot);
}

// The gear stages, reached from the equipment page's Find gear: a map opens its stages with the
// first one still to win chosen, and its fight goes through the formation editor to the child
// fight's result, played to its end and left.
TEST(AbilitiesJourney, AGearStageIsFoughtThroughTheEditorAndTheBattleComesBackToTheStages) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<ChildView> child = OpenChild(road);
  ASSERT_TRUE(child);
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  journey.Step(20);
  scenes->Goto(app::ConstDict::Instance()->Get(ChildEquipsPanel::kGotoText), nullptr);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildEquipsDropView::kSceneId));
  auto stages = RefCast<ChildEquipsDropView>(scenes->TopScene());
  ASSERT_TRUE(stages);
  ASSERT_TRUE(journey.WaitUntil([&] { return !stages->childEquipsDropTypeItems.empty(); }));
  journey.Step(30);
  Ref<ChildEquipsDropTypeItem> pass = stages->childEquipsDropTypeItems[0];
  journey.TapIn(Ref<engine::SceneObject>(&pass->Object()), ChildEquipsDropTypeItem::Button);
  Ref<ChildEquipsDropPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = stages->Object().GetComponentInChildren<ChildEquipsDropPanel>();
    return panel && panel->_currentSelect && panel->_currentSelect->Resp;
  }));
  // Gate and Ridge are won already: the Watchtower is the first stage still to win.
  EXPECT_EQ(panel->_currentSelect->Resp->Battle_id(), 103);
  journey.Step(30);
  panel->OnFunction(ChildEquipsDropPanel::FightKey);

  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId, 20.0));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  // The stages stay beneath the editor, none of their panels drawn over it.
  for (const Ref<ui::UIPanel>& low : stages->Object().GetComponentsInChildren<ui::UIPanel>(false)) {
    for (const Ref<ui::UIPanel>& high : editor->Object().GetComponentsInChildren<ui::UIPanel>()) {
      EXPECT_LT(ui::UIPanel::CompareFunc(low, high), 0) << low->Object().Name();
    }
  }
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kStageRequest, R"({"ReqType": 1, "Map_id": 1, "Battle_id": 103})");
  }));
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  ASSERT_TRUE(journey.WaitUntilScreen(app::SceneIds::kChildFightResult, 60.0));
  journey.Step(120);
  journey.Tap(ChildFightResultView::CloseKey);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));

  // Leaving the battle comes back to the stages, with their maps asked for again.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return scenes->TopSceneId() == ChildEquipsDropView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  stages = RefCast<ChildEquipsDropView>(scenes->TopScene());
  ASSERT_TRUE(stages);
  EXPECT_TRUE(journey.WaitUntil([&] { return !stages->childEquipsDropTypeItems.empty(); }));
}

}  // namespace
}  // namespace vt::family
