#include <gtest/gtest.h>

#include "engine/render/outline.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/gear/godhead/general_godhead_bag_view.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "features/gear/hexagram/general_resignation_panel.h"
#include "features/gear/hexagram/general_resignation_panels.h"
#include "features/gear/mounts/general_mount_panel.h"
#include "features/gear/mounts/mount_training_view.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/render/model_over_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear {
namespace {

using generals::GeneralInformationView;
using generals::VTGeneralListView;
using testing::HubRoad;

constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
constexpr int16_t kArtifactRequest = 226;
// The hub's tab of the godhead page.
constexpr int kGodheadTab = 34;

// The road both journeys start on: into the game, the HUD's generals key, Zhao Yun on the roster;
// the general hub of his that opens, or nothing when a step failed (the step says which).
Ref<GeneralInformationView> OpenZhaoYunsHub(HubRoad& road) {
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  if (!road.TapHudFunction(kGeneralsFunction)) {
    ADD_FAILURE() << "the HUD shows no generals key";
    return nullptr;
  }
  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  if (!journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0) || !journey.WaitUntil([&] {
        Ref<VTGeneralListView> view = roster();
        return view && view->ownGeneralList.Get(kZhaoYun);
      })) {
    ADD_FAILURE() << "the roster does not list Zhao Yun";
    return nullptr;
  }
  journey.Step(10);
  journey.TapPart(journey.FindElementIn(
      Ref<engine::SceneObject>(&roster()->ownGeneralList.Get(kZhaoYun)->Object()),
      ui::VTGeneralHalfImageItem::Button));
  if (!journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0)) {
    ADD_FAILURE() << "Zhao Yun's card opened no general hub";
    return nullptr;
  }
  journey.Step(10);
  return resources::SceneMgr::Instance()->Get<GeneralInformationView>(
      GeneralInformationView::kSceneId);
}

// A player's road to a general's first godhead artifact in the whole client against the
// scripted peer: the HUD's generals key, a general, his godhead page, the empty left hand, his
// godhead bag, the artifact, equip; the page then shows the artifact's model, outlined.
TEST(GodheadJourney, AnEmptyPartLeadsThroughTheBagToAnOutlinedArtifact) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  testing::Journey& journey = road.journey;
  Ref<GeneralInformationView> hub = OpenZhaoYunsHub(road);
  ASSERT_TRUE(hub);
  journey.TapPart(hub->RefData()->GetEngineElementSceneObject(kGodheadTab));

  Ref<GeneralGodheadShowPanel> page;
  Ref<GeneralGodheadItem> left;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = hub->RefData()->GetEngineElementSceneObject(GeneralGodheadShowPanel::kHubMount)
               ? hub->RefData()
                     ->GetEngineElementSceneObject(GeneralGodheadShowPanel::kHubMount)
                     ->GetComponentInChildren<GeneralGodheadShowPanel>()
               : nullptr;
    left = page ? page->RefData()->GetEngineElement<GeneralGodheadItem>(
                      GeneralGodheadShowPanel::LeftCell)
                : nullptr;
    return left && page->_general && left->OnClcikItem;
  })) << "the godhead page did not show its parts";
  EXPECT_TRUE(road.GamePeerSaw(kArtifactRequest, R"({"ReqType": 1, "General_id": 190001})"));
  EXPECT_FALSE(left->Resp());

  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&left->Object()),
                                        GeneralGodheadItem::EmptyMark));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralGodheadBagView::kSceneId, 10.0));
  Ref<GeneralGodheadBagView> bag =
      resources::SceneMgr::Instance()->Get<GeneralGodheadBagView>(GeneralGodheadBagView::kSceneId);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return bag && !bag->generalGodheadBagItems.empty() && bag->generalGodheadBagItems[0] &&
           bag->generalGodheadBagItems[0]->_item;
  })) << "the bag lists no artifact";
  journey.Step(10);
  journey.TapPart(Ref<engine::SceneObject>(&bag->generalGodheadBagItems[0]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(GodheadOperationView::kSceneId, 10.0));
  Ref<GodheadOperationView> operation =
      resources::SceneMgr::Instance()->Get<GodheadOperationView>(GodheadOperationView::kSceneId);
  ASSERT_TRUE(operation);
  journey.Step(20);
  ASSERT_TRUE(operation->_item) << "the operation view shows no cell of the artifact";
  // The cell came from the pool inside the opener's callback, before the view's first frame:
  // it still draws above the plate it lies on.
  int plate = 0;
  for (const Ref<ui::UIWidget>& widget :
       operation->Object().GetComponentsInChildren<ui::UIWidget>(false)) {
    // The plates of the view's insets are named "well".
    if (widget->Object().Name().starts_with("well")) {
      plate = std::max(plate, widget->depth());
    }
  }
  for (const Ref<ui::UIWidget>& widget :
       operation->_item->Object().GetComponentsInChildren<ui::UIWidget>(false)) {
    EXPECT_GT(widget->depth(), plate) << widget->Object().Name() << " draws under its plate";
  }
  journey.TapPart(
      operation->RefData()->GetEngineElementSceneObject(GodheadOperationView::EquipKey));
  journey.Step(30);
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kArtifactRequest, 10.0));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(
        kArtifactRequest,
        R"({"ReqType": 14, "General_id": 190001, "InstanceId": 7101, "BodyPart": 2})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return left && left->Resp() && left->_ho; }, 10.0))
      << "the left hand shows no artifact model";
  EXPECT_EQ(left->Resp()->Instance_id(), 7101);
  journey.Step(30);
  EXPECT_TRUE(left->_ho->IsOn()) << "the artifact's model is not outlined";

  // The worn artifact, tapped: the server's data for it opens its operations.
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&left->Object()),
                                        GeneralGodheadItem::CellButton));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kArtifactRequest, R"({"ReqType": 21, "InstanceId": 7101})");
  }));
  ASSERT_TRUE(journey.WaitUntilScreen(GodheadOperationView::kSceneId, 10.0))
      << "the worn artifact's tap opened nothing";
}

constexpr int16_t kHexagramRequest = 211;
constexpr int16_t kMountsRequest = 253;
// The hub's tabs of the hexagram and mount pages.
constexpr int kHexagramTab = 35;
constexpr int kMountTab = 36;
// The dialog host and the confirmation's button.
constexpr int kDialogHost = 50002;
constexpr int kConfirmButton = 10;

template <class T>
Ref<T> PageUnder(const Ref<GeneralInformationView>& hub, int mount) {
  Ref<engine::SceneObject> at = hub->RefData()->GetEngineElementSceneObject(mount);
  return at ? at->GetComponentInChildren<T>() : nullptr;
}

// The rest of a general's gear in the whole client: his hexagram page unlocked, a hexagram worn
// into its first slot and raised; then his mount page, whose button opens the mount list for him.
TEST(GearPagesJourney, HexagramsAreUnlockedWornAndRaisedAndTheMountPageOpensTheList) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  testing::Journey& journey = road.journey;
  Ref<GeneralInformationView> hub = OpenZhaoYunsHub(road);
  ASSERT_TRUE(hub);

  journey.TapPart(hub->RefData()->GetEngineElementSceneObject(kHexagramTab));
  Ref<GeneralResignationPanel> hexagrams;
  ASSERT_TRUE(journey.WaitUntil([&] {
    hexagrams = PageUnder<GeneralResignationPanel>(hub, GeneralResignationPanel::kHubMount);
    return hexagrams && !hexagrams->lockSprites.empty();
  })) << "the hexagram page shows no locked slots";
  EXPECT_TRUE(road.GamePeerSaw(kHexagramRequest, R"({"ReqType": 0, "GeneralId": 190001})"));
  journey.Step(10);
  hexagrams->OnFunction(GeneralResignationPanel::UnlockKey);
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        auto first = hexagrams->itemsDict.find(GeneralResignationPanel::FirstSlot);
        return first != hexagrams->itemsDict.end() && first->second &&
               first->second->Object().ActiveInHierarchy();
      },
      10.0))
      << "unlocking opened no slot";
  Ref<GeneralResignationItem> first = hexagrams->itemsDict[GeneralResignationPanel::FirstSlot];
  journey.Step(10);
  Ref<ui::UIWidget> picture = first->Object().GetComponentInChildren<ui::UIWidget>();
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->finalAlpha, 0.0f) << "the opened slot draws nothing";
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&first->Object()),
                                        GeneralResignationItem::TapArea));
  Ref<GeneralResignationListPanel> list;
  ASSERT_TRUE(journey.WaitUntil([&] {
    list = PageUnder<GeneralResignationListPanel>(hub, GeneralResignationPanel::kHubMount);
    return list && !list->items.empty();
  })) << "the choice lists no hexagram";
  journey.Step(10);
  list->items[0]->OnFunction();
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kHexagramRequest, R"({"ReqType": 2, "Type": 1, "Instance_id": 7501})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return first->Response && first->Response->HexagramResource() != nullptr;
  })) << "the slot shows no hexagram";
  journey.Step(10);
  first->OnFunction(GeneralResignationItem::DetailsCode);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return static_cast<bool>(hexagrams->generalResignationItemPanel); }));
  journey.Step(10);
  hexagrams->generalResignationItemPanel->OnFunction(GeneralResignationPanel::RaiseOperation);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return first->Response && first->Response->HexagramResource()->WuqiDetail()->Level() == 2;
  })) << "the raised hexagram keeps its level";
  // The detail's own close button closes the detail only, not the general's screen around it.
  Ref<ui::UICloseButton> close =
      hexagrams->generalResignationItemPanel->Object().GetComponentInChildren<ui::UICloseButton>();
  ASSERT_TRUE(close);
  journey.TapObject(Ref<engine::SceneObject>(&close->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return !hexagrams->generalResignationItemPanel; }))
      << "the detail did not close";
  journey.Settle(1.0);
  ASSERT_EQ(journey.TopSceneId(), GeneralInformationView::kSceneId)
      << "closing the detail closed the general's screen";

  journey.TapPart(hub->RefData()->GetEngineElementSceneObject(kMountTab));
  Ref<GeneralMountPanel> mounts;
  ASSERT_TRUE(journey.WaitUntil([&] {
    mounts = PageUnder<GeneralMountPanel>(hub, GeneralMountPanel::kHubMount);
    return mounts && mounts->VTThriftData() != nullptr;
  })) << "the mount page did not load";
  EXPECT_TRUE(road.GamePeerSaw(kMountsRequest, R"({"ReqType": 0, "General_id": 190001})"));
  // He rides none: he stands on the page alone, as a figure drawn over its window, though his
  // roster image names no figure of his own.
  Ref<ui::RoleSurface> alone =
      mounts->RefData()->GetEngineElement<ui::RoleSurface>(GeneralMountPanel::GeneralSurface);
  ASSERT_TRUE(alone);
  EXPECT_TRUE(journey.WaitUntil([&] { return alone->GetModel() != nullptr; }))
      << "the general riding no mount does not stand on the page (state "
      << int(mounts->VTThriftData()->State()) << ", mount "
      << (mounts->VTThriftData()->MountsSkinResponse() != nullptr) << ")";
  EXPECT_TRUE(alone->GetModel() && alone->GetModel()->GetComponent<ui::ModelOverPanel>())
      << "his figure draws under the page's window";
  journey.Step(10);
  mounts->OnFunction(GeneralMountPanel::ListKey);
  ASSERT_TRUE(journey.WaitUntilScreen(army::MountListDataPanel::kSceneId, 10.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kMountsRequest, R"({"ReqType": 1})"); }));
}

// The button under `part` that reads `text` and sends `key`, shown.
Ref<engine::SceneObject> Button(const Ref<engine::SceneObject>& part, const std::string& text,
                                int key) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       part->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (!button || button->key != key || !button->Object().ActiveInHierarchy()) continue;
    Ref<ui::UILabel> label = button->Object().GetComponentInChildren<ui::UILabel>();
    if (label && label->text() == text) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

// A mount's ten trainings in the whole client: the general's mount page, the mount list, the Red
// Hare's training, ten trainings at once; the results come as three tips, the first shown, and
// adopting it names that result and shows the next.
TEST(GearPagesJourney, TenTrainingsComeAsTipsAndAdoptingOneShowsTheNext) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  testing::Journey& journey = road.journey;
  Ref<GeneralInformationView> hub = OpenZhaoYunsHub(road);
  ASSERT_TRUE(hub);
  journey.TapPart(hub->RefData()->GetEngineElementSceneObject(kMountTab));
  Ref<GeneralMountPanel> mounts;
  ASSERT_TRUE(journey.WaitUntil([&] {
    mounts = PageUnder<GeneralMountPanel>(hub, GeneralMountPanel::kHubMount);
    return mounts && mounts->VTThriftData() != nullptr;
  }));
  journey.Step(10);
  mounts->OnFunction(GeneralMountPanel::ListKey);
  ASSERT_TRUE(journey.WaitUntilScreen(army::MountListDataPanel::kSceneId, 10.0));
  auto list = [] {
    return resources::SceneMgr::Instance()->Get<army::MountListDataPanel>(
        army::MountListDataPanel::kSceneId);
  };
  ASSERT_TRUE(journey.WaitUntil([&] { return list() && !list()->mountSkins.empty(); }))
      << "the mount list shows no mount";
  journey.Step(10);
  list()->mountSkins[0]->OnFunction();  // the Red Hare
  ASSERT_TRUE(list()->_mountSkin);
  journey.TapObject(Button(Ref<engine::SceneObject>(&list()->Object()), "Train",
                           army::MountListDataPanel::TrainKey));
  ASSERT_TRUE(journey.WaitUntilScreen(MountTrainingView::kSceneId, 10.0));
  Ref<MountTrainingView> training =
      resources::SceneMgr::Instance()->Get<MountTrainingView>(MountTrainingView::kSceneId);
  ASSERT_TRUE(training);
  journey.Step(10);
  training->OnFunction(MountTrainingView::TenKey);
  ASSERT_TRUE(journey.WaitUntil([&] { return training->tenTipItems.size() == 3; }, 10.0))
      << "the ten trainings' results came as no tips";
  EXPECT_TRUE(road.GamePeerSaw(kMountsRequest, R"({"ReqType": 13})"));
  EXPECT_EQ(training->currentKey, 0);
  EXPECT_FALSE(training->tenNextItems.empty()) << "the first result shows no rows";
  journey.Step(10);
  training->OnFunction(MountTrainingView::TenAdoptKey);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kMountsRequest, R"({"ReqType": 4, "Index": 0})"); }));
  EXPECT_EQ(training->currentKey, 1) << "the next result is not shown";

  // The attribute library lists what a training draws from.
  training->OnFunction(MountTrainingView::LibraryKey);
  Ref<MountAttributelibraryItem> library;
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> panel =
        training->RefData()->GetEngineElementSceneObject(MountTrainingView::LibraryPanel);
    library = panel ? panel->GetComponentInChildren<MountAttributelibraryItem>() : nullptr;
    return library && !library->entries.empty();
  })) << "the library lists nothing";
}

// A mount's locks and a training in the whole client: the general's mount page, the mount list,
// the Red Hare's training; two slots locked stay locked when the screen opens again, and a
// training sent with them, once adopted, changes the mount's attributes.
TEST(GearPagesJourney, LockedSlotsStayLockedAndAnAdoptedTrainingChangesTheAttributes) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  testing::Journey& journey = road.journey;
  Ref<GeneralInformationView> hub = OpenZhaoYunsHub(road);
  ASSERT_TRUE(hub);
  journey.TapPart(hub->RefData()->GetEngineElementSceneObject(kMountTab));
  Ref<GeneralMountPanel> mounts;
  ASSERT_TRUE(journey.WaitUntil([&] {
    mounts = PageUnder<GeneralMountPanel>(hub, GeneralMountPanel::kHubMount);
    return mounts && mounts->VTThriftData() != nullptr;
  }));
  journey.Step(10);
  auto list = [] {
    return resources::SceneMgr::Instance()->Get<army::MountListDataPanel>(
        army::MountListDataPanel::kSceneId);
  };
  auto training = [] {
    return resources::SceneMgr::Instance()->Get<MountTrainingView>(MountTrainingView::kSceneId);
  };
  // The list's training button, tapped.
  auto openTraining = [&] {
    journey.TapObject(Button(Ref<engine::SceneObject>(&list()->Object()), "Train",
                             army::MountListDataPanel::TrainKey));
    if (!journey.WaitUntilScreen(MountTrainingView::kSceneId, 10.0)) {
      ADD_FAILURE() << "the training screen did not open";
      return false;
    }
    return journey.WaitUntil([&] { return training() && !training()->items.empty(); });
  };
  mounts->OnFunction(GeneralMountPanel::ListKey);
  ASSERT_TRUE(journey.WaitUntilScreen(army::MountListDataPanel::kSceneId, 10.0));
  ASSERT_TRUE(journey.WaitUntil([&] { return list() && !list()->mountSkins.empty(); }));
  journey.Step(10);
  list()->mountSkins[0]->OnFunction();  // the Red Hare
  ASSERT_TRUE(list()->_mountSkin);
  ASSERT_TRUE(openTraining()) << "the list's training button opened no training";
  journey.Step(10);

  // Both slots locked, in click order.
  ASSERT_GE(training()->items.size(), 2u);
  // A row is tapped on its clear ground, which lies over its texts.
  auto rowTap = [&](size_t slot) {
    engine::Transform* tap = training()->items[slot]->GetTransform().Find("tap");
    return Ref<engine::SceneObject>(tap ? &tap->Object() : nullptr);
  };
  journey.TapPart(rowTap(1));
  journey.Step(5);
  journey.TapPart(rowTap(0));
  ASSERT_TRUE(journey.WaitUntil([&] { return training()->lockAddIdList.size() == 2; }));
  EXPECT_EQ(training()->lockAddIdList, (std::vector<int32_t>{1, 0}));
  // The locks' prices come back as a player waits for them; an answer that came after the
  // screen closed would open it again.
  ASSERT_TRUE(journey.Settle());

  // Closed by the back key and opened again: still locked.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return !training(); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return list() != nullptr; }));
  journey.Step(10);
  ASSERT_TRUE(openTraining()) << "the training did not open again";
  journey.Step(10);
  EXPECT_EQ(training()->lockAddIdList.size(), 2u) << "the locks were not kept";

  // Trained with the locks, then adopted after the confirmation.
  journey.TapObject(Button(Ref<engine::SceneObject>(&training()->Object()), "Train",
                           MountTrainingView::TrainKey));
  ASSERT_TRUE(journey.WaitUntil([&] {
    // The restored locks come back in slot order.
    return road.GamePeerSaw(kMountsRequest, R"({"ReqType": 3, "Add_id": [0, 1]})") ||
           road.GamePeerSaw(kMountsRequest, R"({"ReqType": 3, "Add_id": [1, 0]})");
  })) << "the training was not sent with the two locks";
  ASSERT_TRUE(journey.WaitUntil([&] { return training()->isTraining; }));
  journey.Step(20);
  journey.TapObject(Button(Ref<engine::SceneObject>(&training()->Object()), "Adopt",
                           MountTrainingView::AdoptKey));
  ASSERT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() == kDialogHost; }));
  journey.Settle(1.0);
  journey.Tap(kConfirmButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kMountsRequest, R"({"ReqType": 4})"); }));
  // The locked slots keep their values; the training drew a new one into a free slot.
  auto shown = [&](size_t slot) {
    Ref<MountTrainingView> view = training();
    if (!view || view->items.size() <= slot || !view->items[slot]) return std::string();
    return journey.TextIn(Ref<engine::SceneObject>(&view->items[slot]->Object()),
                          ui::MountAttributeItem::AddLabel);
  };
  EXPECT_TRUE(journey.WaitUntil([&] { return shown(2) == "Speed +3%"; }))
      << "the adopted training did not change the attributes";
  EXPECT_EQ(shown(0), "Attack +2%") << "a locked slot changed";
  EXPECT_EQ(shown(1), "Defence +3%") << "a locked slot changed";
}

}  // namespace
}  // namespace vt::gear
