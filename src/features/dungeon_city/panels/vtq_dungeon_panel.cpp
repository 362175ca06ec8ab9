/*
 * Lists the maps of one dungeon and turns clicks on them into dungeon requests. SetData is the
 * centre: a DungeonState answer throws the old rows away and builds new ones, while a SweepResult
 * answer only reports its reward and updates the unfolded map. A map that carries generals gets
 * two rows, the extended one and a placeholder, and Unfold and Fold decide which of the two is
 * active. Clicks on generals and on the reward work from CurrentMapdata and ExtendItem, which
 * ClearEntries empties before each rebuild, so they do nothing while no such map is listed.
 */
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"

#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/dungeon_city/panels/dungeon_panel_items.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
constexpr int32_t kPveEmbattle = 1;
constexpr int32_t kCurrentStage = 1;
constexpr int kMessagePriority = 60;

// Requests about a whole map leave generalId and num at 0. The last four fields go out as 0 for
// every request of this panel.
void SendDungeon(int8_t reqType, int32_t dungeonId, int32_t mapId, int32_t generalId = 0,
                 int32_t num = 0) {
  net::RequestFactory::Send_VTQ_DungeonRequest(reqType, dungeonId, mapId, generalId, num, 0, 0, 0,
                                               0);
}

// Sends nothing itself: the request is handed over as onSend for the editor to run.
void OpenEditor(Callback<void()> onSend) {
  army::FormationEditorSettings settings;
  settings.embattleType = kPveEmbattle;
  settings.onSend = std::move(onSend);
  army::OpenFormationEditor(std::move(settings));
}

void Message(int32_t textId, const std::string& suffix = {}) {
  resources::DialogMgr::Instance()->OpenMessage(app::ConstDict::Instance()->Get(textId) + suffix,
                                                false, resources::DialogMgr::kMessageDialog,
                                                kMessagePriority);
}

// A null entry gives a null object, which SetActive ignores, so callers can pass ExtendItem or
// FakeDungeonItem unchecked.
template <class T>
Ref<engine::SceneObject> ObjectOf(const Ref<T>& entry) {
  return entry ? Ref<engine::SceneObject>(&entry->Object()) : nullptr;
}

void SetActive(const Ref<engine::SceneObject>& object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Holds a single panel, the last one started, from its _OnStart to its _OnDestroy.
Ref<VTQDungeonPanel> openPanel;

}  // namespace

Ref<VTQDungeonPanel> VTQDungeonPanel::Open() {
  return openPanel;
}

void VTQDungeonPanel::_OnStart() {
  openPanel = Ref<VTQDungeonPanel>(this);
  VTSceneViewer::_OnStart();
}

void VTQDungeonPanel::_OnDestroy() {
  // Another panel may have started before this one goes, and clearing without the check would drop
  // that newer one.
  if (openPanel.Get() == this) openPanel = nullptr;
  VTSceneViewer::_OnDestroy();
}

void VTQDungeonPanel::SetTitle(const std::string& title) {
  if (Ref<core::IVTRefData> table = RefData())
    ui::VTRefDataExtension::SetText(*table, TitleLabel, title);
}

// Bound by name in Describe, so the argument arrives untyped; a value that is no string leaves the
// title as it was.
void VTQDungeonPanel::SetTitleByName(const engine::Value& title) {
  if (title.Kind() == engine::ValueKind::String) SetTitle(title.AsString());
}

void VTQDungeonPanel::_OnInit() {
  // Counted before SetData looks at the answer, so answers it drops are counted too.
  ++answersTaken;
  SetData(VTThriftData());
}

void VTQDungeonPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: return;
  }
}

int32_t VTQDungeonPanel::DungeonId() const {
  if (CurrentMapdata) return CurrentMapdata->Dungeon_id();
  if (mData && mData->DungeonMapList() && !mData->DungeonMapList().Empty()) {
    const Ptr<messages::VTQ_DungeonMapResponse>& first = mData->DungeonMapList()[0];
    if (first) return first->Dungeon_id();
  }
  return 0;
}

// TmpObjs holds each row SetData made, the placeholder included. The pointers into those rows are
// dropped with them, so a delayed Unfold that finds no new extended row returns early.
void VTQDungeonPanel::ClearEntries() {
  ExtendItem = nullptr;
  CurrentMapdata = nullptr;
  FakeDungeonItem = nullptr;
  for (const Ref<engine::SceneObject>& entry : TmpObjs) {
    if (!entry) continue;
    // Switched off first, so the old row is already inactive when the new ones are laid out,
    // whenever the object itself goes away.
    entry->SetActive(false);
    entry->Scene().Destroy(entry);
  }
  TmpObjs.clear();
}

void VTQDungeonPanel::SetData(const Ptr<messages::VTQ_DungeonAllResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  if (data->RespType() == SweepResult) {
    const Ptr<messages::VTQ_DungeonGeneralResponse>& general = data->DungeonGeneral();
    // A sweep without a reward says so without a number rather than reading past the list.
    if (general && general->ResourceResponseList() && !general->ResourceResponseList().Empty() &&
        general->ResourceResponseList()[0]) {
      // Only the first resource is reported: with a Num of 50 the message is text 6031 followed by
      // "50".
      Message(kSweepRewardText, std::to_string(general->ResourceResponseList()[0]->Num()));
    }
    if (general && ExtendItem) ExtendItem->UpdateData(general);
    // Returning here keeps the rows and mData of the last DungeonState answer.
    return;
  }
  if (data->RespType() != DungeonState) return;
  // Also resets CurrentMapdata, which stays null if no map of the new answer carries generals.
  ClearEntries();
  mData = data;
  for (const Ptr<messages::VTQ_DungeonMapResponse>& map : data->DungeonMapList()) {
    if (!map) continue;
    // The presence flag of the generals list, not its length, decides the kind of row: set, the
    // map gets the extended row and a placeholder; unset, it gets one plain line.
    if (map->__isset.listGeneral) {
      Ref<DungeonExtendItem> extend = VTRefDataBaseExtension::Instantiate<DungeonExtendItem>(
          *table, MapList, ExtendItemTemplate);
      if (!extend) continue;
      TmpObjs.push_back(ObjectOf(extend));
      extend->SetData(map);
      ExtendItem = extend;
      CurrentMapdata = map;
      FakeDungeonItem =
          VTRefDataBaseExtension::Instantiate<DungeonListItem>(*table, MapList, ListItemTemplate);
      if (FakeDungeonItem) {
        TmpObjs.push_back(ObjectOf(FakeDungeonItem));
        FakeDungeonItem->SetFakeData(map);
      }
      // The extended row waits inactive while the placeholder shows the same map, until Unfold
      // swaps them after kUnfoldDelay.
      SetActive(ObjectOf(extend), false);
      core::VTTickHelper::Waitfor(Bind(this, &VTQDungeonPanel::Unfold), kUnfoldDelay, this);
      continue;
    }
    if (Ref<DungeonListItem> line = VTRefDataBaseExtension::Instantiate<DungeonListItem>(
            *table, MapList, ListItemTemplate)) {
      TmpObjs.push_back(ObjectOf(line));
      line->SetData(map);
    }
  }
  // Done once after the loop, with the extended row still inactive, so the first layout is that of
  // the folded list.
  ui::VTRefDataExtension::Reposition(*table, MapList, false);
}

// The unfolded map takes the placeholder's place and opens from a narrow strip.
void VTQDungeonPanel::Unfold() {
  Ref<core::IVTRefData> table = RefData();
  // A later answer may have cleared the rows during the delay without bringing a map to unfold.
  if (!ExtendItem || !table) return;
  SetActive(ObjectOf(ExtendItem), true);
  SetActive(ObjectOf(FakeDungeonItem), false);
  // Laid out at its full size: the opening scale would otherwise narrow its place in the list.
  ui::VTRefDataExtension::Reposition(*table, MapList, false);
  Ref<engine::SceneObject> list = table->GetEngineElementSceneObject(MapList);
  if (Ref<ui::UIScrollView> scroll =
          list ? list->GetComponentInParent<ui::UIScrollView>() : nullptr)
    scroll->ResetPosition();
  // Rewound before it plays, so the opening starts from the first scale wherever the tween stood.
  if (Ref<ui::TweenScale> scale = ExtendItem->Object().GetComponent<ui::TweenScale>()) {
    scale->ResetToBeginning();
    scale->PlayForward();
  }
}

// The counterpart of Unfold, without a tween of its own. It also works when neither row exists, as
// SetActive skips null objects.
void VTQDungeonPanel::Fold() {
  SetActive(ObjectOf(FakeDungeonItem), true);
  SetActive(ObjectOf(ExtendItem), false);
  if (Ref<core::IVTRefData> table = RefData())
    ui::VTRefDataExtension::Reposition(*table, MapList, false);
}

void VTQDungeonPanel::OnClickDungeonListItem(DungeonListItem& item) {
  const Ptr<messages::VTQ_DungeonMapResponse>& map = item.Data();
  if (!map) return;
  auto player = state::PlayerMgr::Instance();
  // Both ids must have been reached. A player at dungeon 3, map 12 can choose map 11 of that
  // dungeon, but a click on map 13 ends here because 12 < 13.
  if (player->GetAttributeI32(PlayerAttribute::dungeon_id) < map->Dungeon_id() ||
      player->GetAttributeI32(PlayerAttribute::dungeon_map_id) < map->Dungeon_map_id()) {
    return;
  }
  SuppressData = map;
  SendDungeon(ChooseMapReq, map->Dungeon_id(), map->Dungeon_map_id());
}

void VTQDungeonPanel::OnClickDungeonItem(DungeonItem& item) {
  const Ptr<messages::VTQ_DungeonGeneralResponse>& general = item.Data();
  // Only a general whose State is kCurrentStage can be fought; clicks on the others are ignored.
  if (!general || general->State() != kCurrentStage || !CurrentMapdata) return;
  // The ids are copied out because the request is sent later from the editor, when a new answer
  // may have replaced CurrentMapdata. The callback therefore holds plain numbers and no pointer to
  // the panel.
  const int32_t dungeon = CurrentMapdata->Dungeon_id();
  const int32_t map = CurrentMapdata->Dungeon_map_id();
  const int32_t stage = general->Dungeon_general_id();
  OpenEditor(
      Unbound<void()>([dungeon, map, stage] { SendDungeon(FightReq, dungeon, map, stage); }));
}

// Taking the award starts with the closing tween: the extended row shrinks first, and
// RefreshListByGetAward sends the requests when the tween ends. Without a tween it is called at
// once.
void VTQDungeonPanel::OnClickDungeonReward(DungeonRewardItem&) {
  if (!ExtendItem) return;
  if (!ExtendItem->GetCurrentBossState()) return Message(kBossNotPassedText);
  Ref<ui::TweenScale> scale = ExtendItem->Object().GetComponent<ui::TweenScale>();
  if (!scale) return RefreshListByGetAward();
  // Attached before the tween starts, so that its end cannot be missed.
  scale->SetOnFinished(Bind(this, &VTQDungeonPanel::RefreshListByGetAward));
  scale->PlayReverse();
}

void VTQDungeonPanel::RefreshListByGetAward() {
  if (ExtendItem) {
    // The same tween also plays when a map unfolds, and a handler left on it would send the award
    // requests again at the end of that.
    if (Ref<ui::TweenScale> scale = ExtendItem->Object().GetComponent<ui::TweenScale>())
      scale->RemoveAllOnFinished();
  }
  Fold();
  if (!CurrentMapdata) return;
  // The award goes first and the dungeon's state is asked for after it, with map 0 because that
  // request is about the dungeon as a whole.
  SendDungeon(TakeAwardReq, CurrentMapdata->Dungeon_id(), CurrentMapdata->Dungeon_map_id());
  SendDungeon(DungeonReq, CurrentMapdata->Dungeon_id(), 0);
}

void VTQDungeonPanel::OnBack() {
  // Folds before leaving, so the placeholder and not the extended row is left active.
  if (ExtendItem) Fold();
  VTSceneViewer::OnBack();
}

// Registers the row types along with the panel, so one call covers the components that SetData
// instantiates.
void VTQDungeonPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQDungeonPanel>([](engine::ComponentDescriber<VTQDungeonPanel>& d) {
    ui::DescribeScreen(d);
    d.Method(kTitleMethod, &VTQDungeonPanel::SetTitleByName);
  });
  DungeonListItem::Describe(registry);
  DungeonExtendItem::Describe(registry);
  DungeonItem::Describe(registry);
  DungeonRewardItem::Describe(registry);
  VTQWorldMap::Describe(registry);
}

}  // namespace vt::dungeon_city
