#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "features/army/character/character_view.h"
#include "features/gear/equipment/equip_bag_view.h"
#include "features/gear/equipment/equip_decompose_view.h"
#include "features/gear/equipment/equip_gem_select_view.h"
#include "features/gear/equipment/equip_item.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/equipment/equipment_tab.h"
#include "features/support/hub_road.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/screens/scene_mgr.h"
#include "state/equip_bag_manager.h"
#include "support/journey.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/toolkit/core/ui_sprite.h"

// The equipment as a player reaches it: the HUD's army button, the character screen's equipment
// tab, the weapon's slot intensified, an empty hole given a gem of its part, and the bag's chips
// composed into a piece.
namespace vt::gear::equipment {
namespace {

using testing::HubRoad;

constexpr int32_t kArmyFunction = 101002;
constexpr int kEquipmentRequest = 164;

void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

Ref<engine::SceneObject> ObjectOf(engine::Component& part) {
  return Ref<engine::SceneObject>(&part.Object());
}

TEST(EquipmentJourney, IntensifyInlayAndComposeChips) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kArmyFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(army::CharacterView::kSceneId));
  auto screen = RefCast<army::CharacterView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(screen);
  // The first tab opens with the screen; a tab chosen while it loads would wait for it.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return !screen->NavigationItems().empty() && screen->currentShowItem(); }));
  journey.Step(10);
  // The equipment tab comes after the army's own.
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems().back()->Object()));
  journey.Step(30);
  Picture(journey, "equipment_tab_chosen.png");
  Ref<EquipmentTab> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<EquipmentTab>() : nullptr;
    return tab && tab->indexSlot && tab->equipOperationView && tab->equipOperationView->esp;
  })) << "tab "
      << bool(tab) << " slots " << (tab && tab->indexSlot) << " view "
      << (tab && tab->equipOperationView) << " tabs " << screen->NavigationItems().size();
  Ref<EquipOperationView> view = tab->equipOperationView;
  Ref<EquipItem> weapon = tab->CellOf(1);
  ASSERT_TRUE(weapon);
  EXPECT_EQ(journey.TextIn(ObjectOf(*weapon), EquipItem::IntensifyLabel), "+4");
  Picture(journey, "equipment_tab.png");

  // Intensify: the level rises on the slot and on the panel.
  journey.TapIn(ObjectOf(*view), 201);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return view->esip && view->esip->Object().ActiveInHierarchy(); }));
  journey.TapIn(ObjectOf(*view->esip), 20);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.TextIn(ObjectOf(*weapon), EquipItem::IntensifyLabel) == "+5"; }));
  EXPECT_EQ(journey.TextIn(ObjectOf(*view->CellOf(1)), EquipSubItem::IntensifyLabel), "+5");
  journey.Step(10);
  Picture(journey, "equipment_intensified.png");

  // Inlay: the empty second hole, the weapon's gems, the jade picked, the hole shows it.
  journey.TapIn(ObjectOf(*view), 203);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return view->inlayPanel && view->inlayPanel->Object().ActiveInHierarchy(); }));
  Ref<engine::SceneObject> hole = testing::Journey::FindElementIn(
      ObjectOf(*view->inlayPanel), EquipSlotInlayPanel::FirstHole + 1);
  ASSERT_TRUE(hole);
  Ref<GemIndexItem> holeCell = hole->GetComponent<GemIndexItem>();
  ASSERT_TRUE(holeCell && !holeCell->HoldsGem());
  // The hole's slot, the part of the cell that takes the click.
  journey.TapPart(Ref<engine::SceneObject>(&hole->GetTransform().GetChild(0).Object()));
  Ref<EquipGemSelectView> choice;
  ASSERT_TRUE(journey.WaitUntil([&] {
    choice = view->inlayPanel->Object().GetComponentInChildren<EquipGemSelectView>(false);
    return choice && !choice->gemSelects.empty() &&
           choice->gemSelects[0]->Object().ActiveInHierarchy();
  }));
  journey.Step(20);
  Picture(journey, "equipment_gem_choice.png");
  journey.TapIn(ObjectOf(*choice->gemSelects[0]), GemSelectItem::ButtonSprite);
  ASSERT_TRUE(journey.WaitUntil([&] { return holeCell->HoldsGem(); }));
  EXPECT_EQ(holeCell->gem()->Name().Str(), "Jade Gem");

  // The bag: the chips, a chip composed, a piece appears.
  journey.TapIn(ObjectOf(*tab), EquipmentTab::BagButton);
  ASSERT_TRUE(journey.WaitUntilScreen(IEquipBagView::kSceneId));
  journey.Tap(EquipBagView::ChipTab);
  Ref<EquipBagView> bag = RefCast<EquipBagView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(bag);
  auto chips = bag->RefData()->GetEngineElement<EquipChipBagView>(EquipBagView::ChipPage);
  ASSERT_TRUE(journey.WaitUntil([&] { return chips && !chips->equipChips.empty(); }));
  journey.Step(20);
  Picture(journey, "equipment_chips.png");
  // Every chip shows its picture, the common items' as well as the equipment's own.
  for (const auto& chip : chips->equipChips) {
    auto icon = chip->RefData()->GetEngineElement<ui::UISprite>(EquipChipItem::IconSprite);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetAtlasSprite()) << icon->spriteName();
  }
  journey.TapPart(ObjectOf(*chips->equipChips[0]));
  ASSERT_TRUE(journey.WaitUntilScreen(ui::ResDetail::kSceneId));
  // The detail's compose button, then the count's confirmation.
  constexpr int kComposeButton = 21;
  constexpr int kConfirmButton = 44;
  journey.Tap(kComposeButton);
  journey.Step(20);
  Picture(journey, "equipment_chip_compose.png");
  journey.Tap(kConfirmButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& entry : state::EquipBagManager::Instance()->GetAllTypeEquipData(0)) {
      if (entry->Instance_id() == 6101) return true;
    }
    return false;
  }));

  // Decompose: the quick pick takes the low pieces, and those leave the bag.
  if (!journey.WaitUntilScreen(IEquipBagView::kSceneId, 1.0)) journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(IEquipBagView::kSceneId));
  journey.Tap(EquipBagView::DecomposeTab);
  auto decompose =
      bag->RefData()->GetEngineElement<EquipDecomposeView>(EquipBagView::DecomposePage);
  ASSERT_TRUE(journey.WaitUntil([&] { return decompose && !decompose->equipProduct.empty(); }));
  constexpr int kDecomposeButton = 20;
  constexpr int kPickFiveButton = 21;
  journey.TapIn(ObjectOf(*decompose), kPickFiveButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !decompose->decomposeList.Empty(); }));
  std::vector<int32_t> picked(decompose->decomposeList.begin(), decompose->decomposeList.end());
  journey.Step(10);
  Picture(journey, "equipment_decompose_picked.png");
  journey.TapIn(ObjectOf(*decompose), kDecomposeButton);
  // Pieces of a precious quality are decomposed only once the player confirms.
  constexpr int kDialogConfirmButton = 10;
  journey.Step(20);
  Picture(journey, "equipment_decompose_confirm.png");
  journey.Tap(kDialogConfirmButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kEquipmentRequest, R"({"ReqType": 3})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& entry : state::EquipBagManager::Instance()->GetAllTypeEquipData(0)) {
      if (std::find(picked.begin(), picked.end(), entry->Instance_id()) != picked.end()) {
        return false;
      }
    }
    return true;
  })) << "the decomposed pieces leave the bag";
}

}  // namespace
}  // namespace vt::gear::equipment
