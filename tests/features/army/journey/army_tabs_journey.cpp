#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/character/character_view.h"
#include "features/army/character/formation_array_tab.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/character/mount_view.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

// The mounts and formation-array tabs as a player reaches them from the HUD's army button: the
// mount raised once and then automatically until a level-up, a skin ridden; an array's team
// filled in the multi-team dialog and saved.
namespace vt::army {
namespace {

using testing::HubRoad;

constexpr int32_t kArmyFunction = 101002;
constexpr int kMountsTab = 2;
constexpr int kArraysTab = 3;
constexpr int kMountRequest = 163;
constexpr int kFormationRequest = 204;
constexpr int kUpgradeButton = 22;
constexpr int kAutoButton = 23;
constexpr int kSkinsButton = 20;

template <class Tab>
Ref<Tab> OpenTab(testing::Journey& journey, const Ref<CharacterView>& screen, int index) {
  if (!journey.WaitUntil([&] { return screen->NavigationItems().size() > size_t(index); })) {
    return nullptr;
  }
  // The row of tabs settles into place once all have come.
  journey.Step(static_cast<int>(CharacterView::kTabRowSettleSeconds * 60) + 10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[index]->Object()));
  Ref<Tab> tab;
  journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<Tab>() : nullptr;
    return tab && tab->VTThriftData();
  });
  return tab;
}

// The button under `part` whose label reads `text`.
Ref<engine::SceneObject> ButtonReading(const Ref<engine::SceneObject>& part,
                                       const std::string& text) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       part->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    Ref<ui::UILabel> label =
        button ? button->Object().GetComponentInChildren<ui::UILabel>() : nullptr;
    if (label && label->text() == text) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

Ref<CharacterView> OpenCharacter(HubRoad& road) {
  if (!road.EnterTheWorldMap()) return nullptr;
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kArmyFunction));
  if (!journey.WaitUntilScreen(CharacterView::kSceneId)) return nullptr;
  return RefCast<CharacterView>(resources::SceneMgr::Instance()->TopScene());
}

TEST(ArmyTabsJourney, RaiseTheMountOnceThenAutomaticallyAndRideASkin) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<CharacterView> screen = OpenCharacter(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  Ref<MountTabView> tab = OpenTab<MountTabView>(journey, screen, kMountsTab);
  ASSERT_TRUE(tab);
  Ref<engine::SceneObject> part(&tab->Object());
  auto bar = [&] {
    return ui::VTRefDataExtension::GetSliderValue(*tab->RefData(), MountTabView::ExpBar);
  };
  ASSERT_TRUE(journey.WaitUntil([&] { return std::abs(bar() - 0.25f) < 0.001f; }));

  // Once: the bar fills to the new share.
  journey.TapIn(part, kUpgradeButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return std::abs(bar() - 0.5f) < 0.001f; }));
  EXPECT_EQ(journey.TextIn(part, MountTabView::ExpLabel), "60/120");
  const int before = journey.RequestCount(journey.GamePeer(), kMountRequest);

  // Automatically: one request per answer until the level-up stops it.
  journey.TapIn(part, kAutoButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return tab->mountId == 2 && !tab->isAutoing(); }));
  journey.Step(30);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kMountRequest) - before, 2);
  ASSERT_TRUE(journey.WaitUntil([&] { return !tab->upLv; }));

  // A skin ridden: its rider text, and the tab's mark follows (the mount shown was the one
  // ridden until then).
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(*tab->RefData(), MountTabView::NotRiddenMark, true));
  journey.TapIn(part, kSkinsButton);
  ASSERT_TRUE(journey.WaitUntilScreen(MountListDataPanel::kSceneId));
  auto skins =
      resources::SceneMgr::Instance()->Get<MountListDataPanel>(MountListDataPanel::kSceneId);
  ASSERT_TRUE(skins);
  ASSERT_TRUE(journey.WaitUntil([&] { return skins->mountSkins.size() == 3 && skins->current; }));
  Ref<engine::SceneObject> shadow(&skins->mountSkins[1]->Object());
  journey.TapObject(shadow);
  ASSERT_TRUE(journey.WaitUntil([&] { return skins->current == skins->mountSkins[1]; }));
  EXPECT_EQ(journey.TextIn(shadow, MountSkinItem::RiderLabel), "");
  journey.TapIn(Ref<engine::SceneObject>(&skins->Object()), MountListDataPanel::RideButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.TextIn(shadow, MountSkinItem::RiderLabel) == "Ridden by you"; }));
  EXPECT_TRUE(
      core::VTRefDataBaseExtension::GetVisible(*tab->RefData(), MountTabView::NotRiddenMark, true));
}

TEST(ArmyTabsJourney, FillAnArraysTeamAndSaveIt) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<CharacterView> screen = OpenCharacter(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  Ref<FormationArrayTab> tab = OpenTab<FormationArrayTab>(journey, screen, kArraysTab);
  ASSERT_TRUE(tab);
  journey.WaitUntil([&] { return tab->currentItem && !tab->emptyItems.empty(); });
  ASSERT_TRUE(journey.WaitUntil([&] { return tab->currentItem && !tab->emptyItems.empty(); }));
  Ref<engine::SceneObject> part(&tab->Object());
  EXPECT_EQ(journey.TextIn(part, FormationArrayTab::ProgressLabel), "Power 120/300");

  // An empty place opens the team dialog on this array.
  journey.TapObject(Ref<engine::SceneObject>(&tab->emptyItems[0]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(MultiEmbattleView::kFormationArrayScene));
  auto dialog = resources::SceneMgr::Instance()->Get<MultiEmbattleView>(
      MultiEmbattleView::kFormationArrayScene);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->Current() && !dialog->Generals().empty(); }));
  // A general of the pool not yet in the team joins it.
  Ref<engine::SceneObject> general;
  Ref<engine::SceneObject> chosen;
  for (const auto& icon : dialog->Generals()) {
    // One who serves in no array yet (the scenario's teams hold 190001 to 190004).
    if (!icon || !icon->Object().ActiveInHierarchy() || icon->GeneralId() <= 190004) continue;
    // The card's button is a part of it.
    Ref<ui::VTUIEventTrigger> button =
        icon->Object().GetComponentInChildren<ui::VTUIEventTrigger>();
    if (!button) continue;
    general = Ref<engine::SceneObject>(&button->Object());
    chosen = Ref<engine::SceneObject>(&icon->Object());
    break;
  }
  ASSERT_TRUE(general);
  const int had = dialog->Current()->GeneralSum();
  journey.TapObject(general);
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->Current()->GeneralSum() == had + 1; }));
  // The added general's card shows the team mark, a picture its atlas holds.
  Ref<engine::SceneObject> mark =
      journey.FindElementIn(chosen, ui::VTGeneralAbstractItem::StateSprite);
  ASSERT_TRUE(mark && mark->ActiveInHierarchy()) << "the team mark is hidden";
  Ref<ui::UISprite> markSprite = mark->GetComponent<ui::UISprite>();
  ASSERT_TRUE(markSprite && markSprite->atlas());
  EXPECT_NE(markSprite->atlas()->GetSprite(markSprite->spriteName()), nullptr)
      << "the team mark names a picture that no atlas holds: " << markSprite->spriteName();
  // The dialog sums the team up as it changes.
  EXPECT_EQ(
      journey.TextIn(Ref<engine::SceneObject>(&dialog->Object()), MultiEmbattleView::SizeLabel),
      Format("Generals {0} of {1} allowed", had + 1, dialog->Current()->maxSum));
  // Its power is the bare figure, as every opener writes it, beside the template's word.
  EXPECT_EQ(
      journey.TextIn(Ref<engine::SceneObject>(&dialog->Object()), MultiEmbattleView::PowerLabel),
      std::to_string(dialog->Current()->GeneralsPower()));
  const int before = journey.RequestCount(journey.GamePeer(), kFormationRequest);
  journey.TapObject(ButtonReading(Ref<engine::SceneObject>(&dialog->Object()), "Save"));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kFormationRequest) > before; }));
  EXPECT_TRUE(road.GamePeerSaw(kFormationRequest, R"({"ReqType": 5})")) << "no team save went out";
  // The progress counts up to the saved team's.
  std::vector<std::string> shown;
  ASSERT_TRUE(journey.WaitUntil([&] {
    shown.push_back(journey.TextIn(part, FormationArrayTab::ProgressLabel));
    return shown.back() == "Power 180/300";
  }));
  EXPECT_GT(std::count_if(
                shown.begin(), shown.end(),
                [](const std::string& s) { return s != "Power 120/300" && s != "Power 180/300"; }),
            0);
  EXPECT_EQ(tab->currentItem->Response()->BattleGeneralIdList().Count(), 4);
}

}  // namespace
}  // namespace vt::army
