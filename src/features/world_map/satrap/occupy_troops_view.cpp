/*
 * Shows the player's troops as rows, lets him choose one, and sends it to occupy a city or calls
 * it back. A reply arrives by two paths: the satrap controller's troops event fills the rows in
 * OnUpdateOccupyTroops, and the screen's own _OnInit sets up keys and countdown. A tap runs from a
 * row's _OnFunction through its OnClickItem callback to the view, which keeps the chosen row and
 * id and picks the keys by the row's state. Both paths read openType, so it has to be set before
 * the reply comes.
 */
#include "features/world_map/satrap/occupy_troops_view.h"

#include <string>
#include <utility>

#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/satrap/countdown_label.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using Troop = Ptr<messages::WorldMapTroops>;

constexpr const char* kEndText = "00:00:00";
constexpr int64_t kLargePower = 99999;
// Large enough that the counts on the cells stay readable.
constexpr float kRewardScale = 0.7f;
constexpr int8_t kOccupying = SatrapCtrl::kOccupying;
// Differs from the add slot's -1, so the search for a free troop cannot stop at the slot that
// forms a new one.
constexpr int8_t kFree = 0;

}  // namespace

void OccupyTroopsView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  countdown = std::make_unique<CountdownLabel>(*this, CountdownText, kEndText);
}

void OccupyTroopsView::_OnEable() {
  VTSceneViewer::_OnEable();
  // Held only while the screen is enabled. _OnDisable names the same event and method to take it
  // back, so the two calls have to change together.
  app::GameEventManager::Instance()->Register(SatrapCtrl::kTroopsChangedEvent,
                                              Bind(this, &OccupyTroopsView::OnUpdateOccupyTroops));
}

void OccupyTroopsView::_OnDisable() {
  // At shutdown the manager may be gone before this screen, so its existence is asked before
  // Instance() is used.
  if (app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnRegister(
        SatrapCtrl::kTroopsChangedEvent, Bind(this, &OccupyTroopsView::OnUpdateOccupyTroops));
  VTSceneViewer::_OnDisable();
}

void OccupyTroopsView::_OnDestroy() {
  openType = Closed;
  VTSceneViewer::_OnDestroy();
}

void OccupyTroopsView::OnBack() {
  // The occupying mode lasts for one visit: whoever opens the screen for an occupation has to set
  // it again.
  openType = LookAt;
  VTSceneViewer::OnBack();
}

// May be called before _OnAwake has built the countdown. The seconds are then only stored, and
// _OnInit hands them over later.
void OccupyTroopsView::SetCountDownTime(int32_t seconds) {
  countDownTime = seconds;
  if (countdown) countdown->SetCountDownTime(seconds);
}

void OccupyTroopsView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FormationKey: return SatrapCtrl::Instance()->OnEmbattle(selectTroopsId, false);
    case OccupyKey:
      // The screen closes without waiting for the reply. Withdrawing below leaves it open instead,
      // and OnUpdateOccupyTroops handles that reply.
      net::RequestFactory::SendVTQ_WorldMapOccupyRequest(OccupyOp, currentOccupyDungeonId,
                                                         attackedId, selectTroopsId);
      return OnBack();
    case WithdrawKey:
      return net::RequestFactory::SendVTQ_WorldMapWithdrawRequest(WithdrawOp, selectTroopsId);
    case CloseKey: return OnBack();
    default: return;
  }
}

void OccupyTroopsView::_OnInit() {
  const Ptr<messages::VTQ_WorldMapResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Only a troop list (14) sets up the screen; the reply to a withdrawal (12) leaves the keys and
  // the countdown frame to OnUpdateOccupyTroops.
  if (!record || !table || record->RespType() != TroopListOp) return;
  if (openType == Occupy) {
    BaseExt::SetVisible(*table, OccupyButton, false);
    BaseExt::SetVisible(*table, WithdrawButton, false);
    BaseExt::SetVisible(*table, CountdownFrame, true);
    SetCountDownTime(countDownTime);
    // The troop list of the same reply may have chosen a free troop already (the satrap
    // controller hears a reply before the screen): its key comes back.
    if (currentSelectItem) ShowButtons(currentSelectItem->stateTroops);
  } else if (openType == LookAt) {
    for (int id : {OccupyButton, WithdrawButton, CountdownFrame})
      BaseExt::SetVisible(*table, id, false);
  }
}

// A null map counts as empty, and so does one whose positions all hold 0: {1: 0, 2: 0} is empty,
// {1: 0, 2: 35} is not.
bool OccupyTroopsView::IsEmptyEmbattle(const Map<int32_t, int32_t>& sites) {
  if (!sites) return true;
  for (const auto& [site, general] : sites) {
    if (general != 0) return false;
  }
  return true;
}

// The troops that hold a general, then the slot that forms a new troop. The reply is the
// satrap controller's too: the list shown is a copy, the reply stays as it came.
Ptr<app::OutEventParam> OccupyTroopsView::OnUpdateOccupyTroops(
    const Ptr<app::InputEventParam>& param) {
  Ptr<messages::VTQ_WorldMapResponse> reply =
      param ? param->GetParam<Ptr<messages::VTQ_WorldMapResponse>>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return nullptr;
  List<Troop> shown = List<Troop>::Make();
  if (List<Troop> troops = reply->WorldMapTroopsList()) {
    for (const Troop& troop : troops) {
      if (troop && !IsEmptyEmbattle(troop->General_site())) shown.Add(troop);
    }
  }
  // Counted before the null entry for the add slot goes in, so 0 means no usable troop. Of three
  // troops, one without a general, two are counted and the list gets three entries.
  const int troopCount = shown.Count();
  shown.Add(nullptr);
  // Rows may be reused for other troops, so the old choice is dropped first. Otherwise OnClickItem
  // would take the same row for already chosen and leave it without highlight and keys.
  currentSelectItem = nullptr;
  Ext::UpdateListRef<OccupyTroopsItem, Troop>(
      *this, TroopList, RowTemplate, troopsItems, shown,
      [this](OccupyTroopsItem& row, const Troop& troop) {
        row.OnClickItem = Bind(this, &OccupyTroopsView::OnClickItem);
        if (Ref<core::IVTRefData> rowTable = row.RefData())
          BaseExt::SetVisible(*rowTable, OccupyTroopsItem::Highlight, false);
        row.SetVTThriftData(troop);
      });
  Ext::Reposition(*table, TroopList);
  if (table->Exist(Content)) Ext::Reposition(*table, Content);
  if (openType == Occupy) {
    for (const Ref<OccupyTroopsItem>& row : troopsItems) {
      // troopsItems may also hold inactive rows with the state of an older list, so only active
      // ones count. The first free troop is chosen as if tapped, which brings up the occupy key
      // too.
      if (row && row->Object().ActiveSelf() && row->stateTroops == kFree) {
        OnClickItem(row->selectTroopsId, row);
        break;
      }
    }
  }
  // The choice was cleared above, so the key that acted on the withdrawn troop goes as well.
  if (reply->RespType() == WithdrawOp) BaseExt::SetVisible(*table, WithdrawButton, false);
  // With no troop to send, the formation is opened at once. It gets the current selectTroopsId,
  // which is 1 until a row has been chosen.
  if (openType == Occupy && troopCount == 0) OnFunction(FormationKey);
  return nullptr;
}

void OccupyTroopsView::OnClickItem(int32_t troopsId, Ref<OccupyTroopsItem> row) {
  // Stored before the early return, so a repeated tap still sets the id while highlight and keys
  // stay untouched.
  selectTroopsId = troopsId;
  if (!row || row == currentSelectItem) return;
  if (currentSelectItem) {
    if (Ref<core::IVTRefData> previous = currentSelectItem->RefData())
      BaseExt::SetVisible(*previous, OccupyTroopsItem::Highlight, false);
  }
  if (Ref<core::IVTRefData> chosen = row->RefData())
    BaseExt::SetVisible(*chosen, OccupyTroopsItem::Highlight, true);
  currentSelectItem = row;
  ShowButtons(row->stateTroops);
}

// An occupying troop can be withdrawn in both modes, but a free one can be sent only in the Occupy
// mode. A state that matches no case leaves the keys as the last choice set them.
void OccupyTroopsView::ShowButtons(int32_t stateTroops) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](bool occupy, bool withdraw) {
    BaseExt::SetVisible(*table, OccupyButton, occupy);
    BaseExt::SetVisible(*table, WithdrawButton, withdraw);
  };
  if (stateTroops == OccupyTroopsItem::kAddSlot) return show(false, false);
  if (openType != Occupy && openType != LookAt) return;
  if (stateTroops == kOccupying) return show(false, true);
  if (stateTroops == kFree) return show(openType == Occupy, false);
}

void OccupyTroopsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OccupyTroopsView>(ui::DescribeScreen<OccupyTroopsView>);
  registry.Register<OccupyTroopsItem>([](engine::ComponentDescriber<OccupyTroopsItem>&) {});
}

// A row. -------------------------------------------------------------------------------------

void OccupyTroopsItem::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  countdown = std::make_unique<CountdownLabel>(*this, CountdownText, kEndText);
}

void OccupyTroopsItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Troop& troop = VTThriftData();
  // Kept for ShowRewards, whose cells may finish loading after the row has been given another
  // troop.
  data = troop;
  // A reused row may still be counting for its previous troop, and a free troop or the add slot
  // would never set a new time.
  if (countdown) countdown->Stop();
  if (!troop) {
    selectTroopsId = 0;
    stateTroops = kAddSlot;
    BaseExt::SetVisible(*table, TroopPart, false);
    BaseExt::SetVisible(*table, AddPart, true);
    // The grey is only a look: the slot still takes taps, and _OnFunction then runs the check that
    // shows the reason.
    Ext::SetSpriteGray(*table, AddPart, !SatrapCtrl::Instance()->IsCanAddEmbattle(), true);
    return;
  }
  selectTroopsId = troop->TroopsId();
  stateTroops = troop->State();
  BaseExt::SetVisible(*table, TroopPart, true);
  BaseExt::SetVisible(*table, AddPart, false);
  // The troop's name is the player's own words and the city's the server's: shown as typed.
  for (int id : {NameLabel, CityLabel}) {
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id))
      label->SetSupportEncoding(false);
  }
  Ext::SetText(*table, NameLabel, troop->TroopsName().Str());
  Ext::SetText(*table, PowerLabel, app::Utils::GetValString(troop->Fighting(), kLargePower));
  Ext::SetText(*table, CityLabel, troop->Dungeon_name().Str());
  const bool occupying = troop->State() == kOccupying;
  BaseExt::SetVisible(*table, OccupyingMark, occupying);
  BaseExt::SetVisible(*table, CityLabel, occupying);
  BaseExt::SetVisible(*table, RewardMount, occupying);
  BaseExt::SetVisible(*table, IdlePart, !occupying);
  BaseExt::SetVisible(*table, CountdownText, occupying);
  if (occupying) {
    if (countdown) countdown->SetCountDownTime(troop->LossTime());
    // A null list and an empty one both count as no rewards, so ShowRewards is called only when
    // there is something to build.
    const bool none = !troop->ResourceList() || troop->ResourceList().Count() == 0;
    BaseExt::SetVisible(*table, NoRewardLabel, none);
    if (!none) ShowRewards();
  } else {
    BaseExt::SetVisible(*table, NoRewardLabel, false);
  }
  ShowPortraits(troop->General_site());
}

// One portrait per position that holds a general, in the map's order.
void OccupyTroopsItem::ShowPortraits(const Map<int32_t, int32_t>& sites) {
  // A row without positions still passes an empty list on, so that portraits of its previous troop
  // are not kept.
  List<int32_t> generals = List<int32_t>::Make();
  if (sites) {
    for (const auto& [site, general] : sites) {
      if (general != 0) generals.Add(general);
    }
  }
  Ext::UpdateListRef<core::VTRefBehaviour, int32_t>(
      *this, PortraitList, PortraitTemplate, portraits, generals,
      [](core::VTRefBehaviour& portrait, const int32_t& general) {
        if (Ref<core::IVTRefData> cell = portrait.RefData())
          Ext::SetGeneralSpriteIcon(*cell, 1, general, false, false);
      },
      nullptr, nullptr, true);
}

// Loads the reward cells once per row and rebuilds the same cells for later troops. While a load
// is running further calls return, since its callback reads the newest data anyway.
void OccupyTroopsItem::ShowRewards() {
  if (rewards) {
    if (data) rewards->Build(data->ResourceList());
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount || loadingRewards) return;
  loadingRewards = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount),
      [self = Ref<OccupyTroopsItem>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self) return;
        // Cleared before the result is checked, so after a failed load the next _OnInit with
        // rewards can try again.
        self->loadingRewards = false;
        if (!cells) return;
        self->rewards = cells;
        cells->StyleItemScale(kRewardScale);
        cells->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); }));
        // Builds from the row's present data, not from the troop that started the load.
        if (self->data) cells->Build(self->data->ResourceList());
        if (Ref<core::IVTRefData> table = self->RefData()) Ext::Reposition(*table, NameLabel);
      });
}

void OccupyTroopsItem::_OnFunction(int keyEvent) {
  if (keyEvent != SelectKey) return;
  // The add slot is not reported to the view, so tapping it leaves the chosen troop as it is.
  if (stateTroops != kAddSlot) {
    if (OnClickItem) OnClickItem(selectTroopsId, Ref<OccupyTroopsItem>(this));
    return;
  }
  auto satraps = SatrapCtrl::Instance();
  if (satraps->IsCanAddEmbattleOrShowReason()) satraps->OnEmbattle(1, true);
}

}  // namespace vt::world_map
