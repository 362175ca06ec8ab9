/*
 * Shows one city's caravans as rows fed by server answers. Requests leave through SendTrade, and
 * the answers arrive in _OnInit, where a full list rebuilds the rows and the smaller answers
 * replace the matching ones in place. After a replacement the collect-all button is judged anew
 * from the rows, and an open multi-city map gets its caravans requested again. Each row picks its
 * visible parts from its entry, loads its goods control once and reuses it, puts flags on certain
 * goods and counts its own caravan down each second. The view must give a row its callbacks and
 * flag template before Init, because building the goods may already use them.
 */
#include "features/dungeon_city/trade/dungeon_city_trade_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_viewer.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/message_ids.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::dungeon_city {
namespace {

using Entry = Ptr<messages::VTQ_TradeCaravanResponse>;
using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

constexpr auto kTradeCaravans = static_cast<int16_t>(messages::ResponseId::TradeCaravanList);
constexpr int kFindAllyGoto = 9001;
constexpr int kItemDescription = 6000701;
constexpr int kDescriptionPriority = 50;
// State() and AllyState() are separate scales: 1 means under way in the first but collectable in
// the second.
constexpr int8_t kOwnUnderWay = 1;
constexpr int8_t kOwnStateTwo = 2;
constexpr int8_t kOwnCollectable = 3;
constexpr int8_t kOwnIdle = 0;
constexpr int8_t kAllyCollectable = 1;
constexpr float kFlagDelay = 0.2f;
constexpr float kGoodsScale = 0.8f;
const glm::vec4 kOwnName{0, 1, 0, 1};
const glm::vec4 kAllyName{35 / 255.0f, 186 / 255.0f, 216 / 255.0f, 1};

// Only collecting from an ally names a user; the other requests leave userId at 0.
void SendTrade(int8_t reqType, int32_t dungeonId, int32_t userId = 0) {
  net::RequestFactory::SendVTQ_TradeCaravanRequest(reqType, dungeonId, userId);
}

// A caravan is identified by city and member together. Empty places have no member, so they match
// nothing, not even each other.
bool SameCaravan(const Entry& a, const Entry& b) {
  return a && b && a->AllyPlayer() && b->AllyPlayer() && a->Dungeon_id() == b->Dungeon_id() &&
         a->AllyPlayer()->User_id() == b->AllyPlayer()->User_id();
}

// The host's value may come as an integer or as a double, whose fraction is cut off (12.0 gives
// 12). Other kinds give 0.
int32_t DungeonIdOf(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Int: return static_cast<int32_t>(value.AsInt());
    case engine::ValueKind::Double: return static_cast<int32_t>(value.AsDouble());
    default: return 0;
  }
}

}  // namespace

bool DungeonCityTradeView::IsCollectable(const messages::VTQ_TradeCaravanResponse& entry) {
  return entry.State() == kOwnCollectable || entry.AllyState() == kAllyCollectable;
}

void DungeonCityTradeView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kTradeCaravans);
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE,
                   Bind(this, &DungeonCityTradeView::JoinAlly));
  events->Register(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                   Bind(this, &DungeonCityTradeView::LeaveAlly));
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both neighbour buttons stay hidden until a list answer lets ChangeDungeonState decide about
    // them.
    Base::SetVisible(*table, PrevCityButton, false);
    Base::SetVisible(*table, NextCityButton, false);
  }
}

void DungeonCityTradeView::_OnDestroy() {
  _OnUnregisterResponseHandler(kTradeCaravans);
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    // The binding names the same object and method as in _OnAwake, which tells the manager which
    // handler to drop.
    events->UnRegister(app::GameEventConst::JOIN_ALLY_RESPONSE,
                       Bind(this, &DungeonCityTradeView::JoinAlly));
    events->UnRegister(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                       Bind(this, &DungeonCityTradeView::LeaveAlly));
  }
  VTRefThriftComponentView::_OnDestroy();
}

// The host tells the tab its city each time it is shown; the first one stays.
void DungeonCityTradeView::ComponentLoadFinish(const engine::Value& extraData) {
  if (currentShowDungeonId == -1) currentShowDungeonId = DungeonIdOf(extraData);
  // The request goes out on each showing, so a tab that is opened again gets fresh rows for the
  // city it kept, even one reached through MoveTo.
  AskFor(currentShowDungeonId);
}

void DungeonCityTradeView::AskFor(int32_t dungeonId) {
  SendTrade(ListReq, dungeonId);
}

Ptr<app::OutEventParam> DungeonCityTradeView::JoinAlly(const Ptr<app::InputEventParam>&) {
  // A hidden tab skips the request, as ComponentLoadFinish asks anyway when it is shown next.
  if (Object().ActiveInHierarchy()) AskFor(currentShowDungeonId);
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityTradeView::LeaveAlly(const Ptr<app::InputEventParam>&) {
  if (Object().ActiveInHierarchy()) AskFor(currentShowDungeonId);
  return nullptr;
}

void DungeonCityTradeView::OnFunction(int code) {
  auto player = state::PlayerMgr::Instance();
  switch (code) {
    case OneKeyKey: return SendTrade(OneKeyReq, currentShowDungeonId);
    case PrevCityKey: return MoveTo(player->GetPrevMultiDungeonId(currentShowDungeonId));
    case NextCityKey: return MoveTo(player->GetNextMultiDungeonId(currentShowDungeonId));
    case ChatKey: {
      chat::NewChatViewer::SelectChannel(currentShowDungeonId);
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
        screens->LoadAsync(chat::NewChatViewer::kSceneId, nullptr);
      return;
    }
    default: return;
  }
}

void DungeonCityTradeView::MoveTo(int32_t dungeonId) {
  // The neighbour lookups feed this directly; -1 stands for no neighbour and keeps the current
  // city.
  if (dungeonId == -1) return;
  // Set before the answer arrives, so a key pressed in the meantime already acts on the new city.
  currentShowDungeonId = dungeonId;
  AskFor(dungeonId);
}

// Judges by the rows and not by the last record, because an answer about one caravan says nothing
// of the others. A single collectable row is enough to enable the button.
void DungeonCityTradeView::RefreshOneKeyState() {
  bool any = false;
  for (const Ref<DungeonCityTradeItem>& row : cityTradeItems) {
    if (row && row->caravanResponse() && IsCollectable(*row->caravanResponse())) any = true;
  }
  if (Ref<core::IVTRefData> table = RefData())
    Ext::SetButtonState(*table, OneKeyButton,
                        any ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void DungeonCityTradeView::ChangeDungeonState() {
  const Ptr<messages::VTQ_TradeCaravanListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // The id comes from the record, so the buttons fit the city whose rows are on show even if
  // another has been requested since.
  if (record && table)
    ui::ViewUtils::CheckPassMultipleDungeonCity(*table, record->Dungeon_id(), PrevCityButton,
                                                NextCityButton);
}

void DungeonCityTradeView::SetUpRow(DungeonCityTradeItem& row, const Entry& entry) {
  row.FindAllyCallBack = Bind(this, &DungeonCityTradeView::FindAlly);
  row.AwardClick = Bind(this, &DungeonCityTradeView::ShowDescription);
  Ref<core::IVTRefData> table = RefData();
  row.source = table ? table->GetEngineElementSceneObject(FlagTemplate) : nullptr;
  // Init comes last: it can rebuild the goods at once, and AttachFlag then clones source. Without
  // a template the row simply gets no flags.
  row.Init(entry);
}

void DungeonCityTradeView::_OnInit() {
  const Ptr<messages::VTQ_TradeCaravanListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  switch (record->RespType()) {
    case ListAnswer: {
      // An answer without a list leaves the rows as they are but still sets the city's name below.
      if (auto list = record->TradeCaravanResponseList()) {
        // The allies' and the own caravans first, the empty places after them.
        std::vector<Entry> ordered;
        // Two passes keep the server's order within each group: {empty, A, empty, B} becomes {A,
        // B, empty, empty}. A null entry counts as empty.
        for (bool member : {true, false}) {
          for (const Entry& entry : list.Items()) {
            if ((entry && entry->AllyPlayer()) == member) ordered.push_back(entry);
          }
        }
        list.Items() = std::move(ordered);
        ui::VTRefDataExtension::UpdateListPoolUnitRef<DungeonCityTradeItem, Entry>(
            *this, RowList, DungeonCityTradeItem::kComponentId, Ext::kUIComponentResType,
            cityTradeItems, list,
            [this](DungeonCityTradeItem& row, const Entry& entry) { SetUpRow(row, entry); },
            Bind(this, [this] {
              // Laying out waits for the pool's completion callback, and the table is fetched
              // again because the captured moment has passed.
              if (Ref<core::IVTRefData> rows = RefData())
                Ext::Reposition(*rows, RowList, false, false);
            }));
        // Judged from the entries here, since the pool may still be creating rows when this runs.
        bool any = false;
        for (const Entry& entry : list) any = any || (entry && IsCollectable(*entry));
        Ext::SetButtonState(
            *table, OneKeyButton,
            any ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
      }
      // The city's name as the server gives it.
      Ext::SetText(*table, CityNameLabel, record->Dungeon_name().Str());
      return ChangeDungeonState();
    }
    case EntryAnswer:
    case AllyEntryAnswer: {
      const Entry& entry = record->TradeCaravanResponse();
      const bool known = record->__isset.tradeCaravanResponse && entry && entry->AllyPlayer();
      if (known) ReplaceRow(entry);
      // Without a usable entry, the answer about the own caravan ends here. The one about an ally
      // still refreshes the button and the map.
      if (!known && record->RespType() == EntryAnswer) return;
      RefreshOneKeyState();
      return RefreshMap();
    }
    case UpdatesAnswer:
      if (record->__isset.tradeCaravanResponseList) {
        // Entries that match no visible row are dropped by ReplaceRow, so updates for other cities
        // do no harm to this list.
        for (const Entry& entry : record->TradeCaravanResponseList()) ReplaceRow(entry);
      }
      RefreshOneKeyState();
      return RefreshMap();
    default: return;
  }
}

int32_t DungeonCityTradeView::MapDungeonId() {
  Ref<DungeonCityView> map = OpenCityView(kMultipleCityScene);
  return map ? map->DungeonId() : 0;
}

// The multi-city map redraws its caravans; without a map open there is nothing to ask for (a
// mended rule: it asked for the caravans of city 0).
void DungeonCityTradeView::RefreshMap() {
  if (const int32_t shown = MapDungeonId(); shown != 0) SendTrade(MapReq, shown);
}

// Replaces but never adds: an entry for a member without a row waits for the next full list, since
// an empty place has no member to match. A matching row is set up from scratch, not merged.
void DungeonCityTradeView::ReplaceRow(const Entry& entry) {
  if (!entry || !entry->AllyPlayer()) return;
  for (const Ref<DungeonCityTradeItem>& row : cityTradeItems) {
    if (row && SameCaravan(row->caravanResponse(), entry)) SetUpRow(*row, entry);
  }
}

// The goto of the configuration that finds allies for the row's city.
void DungeonCityTradeView::FindAlly(Ref<DungeonCityTradeItem> row) {
  if (!row || !row->caravanResponse()) return;
  std::string command = app::ConstDict::Instance()->Get(kFindAllyGoto);
  const std::string id = std::to_string(row->caravanResponse()->Dungeon_id());
  // Replaces each {0} in the command. The search resumes behind the inserted id, so inserted text
  // is not scanned again: with id 12 and a match at 5, three characters become two and the search
  // goes on at 7.
  for (std::size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size()))
    command.replace(at, 3, id);
  RunGoto(command);
}

void DungeonCityTradeView::ShowDescription(Ref<ui::ItemCellView> cell) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(DescriptionMount) : nullptr;
  if (!cell || !mount) return;
  app::LoadUnder<ui::ItemDescription>(
      kItemDescription, *mount,
      Unbound<void(Ref<ui::ItemDescription>)>([cell](Ref<ui::ItemDescription> tip) {
        // The cell is checked again because its row may have been destroyed while the description
        // was loading.
        if (tip && cell) tip->Init(*cell);
      }),
      app::VTLResType::PrefabUIComponent, kDescriptionPriority);
}

void DungeonCityTradeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityTradeView>([](engine::ComponentDescriber<DungeonCityTradeView>& d) {
    // Exposed by name so that the host can call it on the tab without knowing the class.
    d.Method("ComponentLoadFinish", &DungeonCityTradeView::ComponentLoadFinish);
  });
  // Registers the row type too, so callers need to describe only the view.
  DungeonCityTradeItem::Describe(registry);
}

void DungeonCityTradeItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::SecondUpdater::Register(Bind(this, &DungeonCityTradeItem::SecondTick));
}

void DungeonCityTradeItem::_OnDestroy() {
  // The tick has to be dropped before the row goes, or the updater would keep calling into it. The
  // flags are the row's own clones, and it destroys them itself.
  app::SecondUpdater::Unregister(Bind(this, &DungeonCityTradeItem::SecondTick));
  ClearAttachObject();
  VTRefBehaviour::_OnDestroy();
}

void DungeonCityTradeItem::Init(const Entry& d) {
  caravan = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Rows are reused for other entries, so the portrait, name and titles of the previous one are
  // cleared first. An empty place returns with just these blanks and its own part showing.
  Ext::SetSpriteName(*table, Portrait, -1);
  Ext::SetAlpha(*table, NameLabel, 0);
  Ext::SetText(*table, NameLabel, "");
  ClearAllyTitles(*table, 0);
  if (!d || !d->AllyPlayer()) return ShowControl(&cIds, nullShowIds);
  const Ptr<messages::VTQ_DungeonAllyUserResponse>& member = d->AllyPlayer();
  Ext::SetGeneralSpriteIcon(*table, Portrait, member->Icon(), false, false);
  SetTypedText(*table, NameLabel, member->User_name().Str());
  Ext::SetAlpha(*table, NameLabel, 1);
  if (table->Exist(PrivilegeMark))
    Base::SetVisible(*table, PrivilegeMark, member->IsPrivilegeCard() > 0);
  if (table->Exist(SecondPrivilegeMark))
    Base::SetVisible(*table, SecondPrivilegeMark, member->IsPrivilegeCard() == 2);
  ShowAllyTitles(*table, member->TitleMap(), member->Title_icon1(), member->Title_icon2(),
                 member->Title_icon3());
  isMine = member->User_id() == app::VTUserInfo::GameUserId;
  Ext::SetColor(*table, NameLabel, isMine ? kOwnName : kAllyName);
  if (!isMine) {
    ShowControl(&cIds, otherShowIds);
    Ext::SetButtonState(*table, AllyCollectButton,
                        d->AllyState() == kAllyCollectable ? ui::VTUITriggerState::Normal
                                                           : ui::VTUITriggerState::ShowButDisable);
    // The trailing void() discards whatever SetText gives back, so the statement can return from a
    // void function.
    return Ext::SetText(*table, AllyDescLabel, d->AllyDesc().Str()), void();
  }
  // This must precede the state handling below: it shows the collect control and the countdown
  // together, and the branch or ItemStateShow then hides what does not apply.
  ShowControl(&cIds, mineShowIds);
  // Fields the server did not send become empty text, so nothing of the row's previous entry stays
  // readable.
  Ext::SetText(*table, DungeonNameLabel, d->__isset.dungeon_name ? d->Dungeon_name().Str() : "");
  Ext::SetText(*table, DescLabel, d->__isset.desc ? d->Desc().Str() : "");
  Ext::SetText(*table, TimeDescLabel, d->__isset.time_desc ? d->Time_desc().Str() : "");
  // A caravan whose goods wait shows its collect key whatever time is left on it (a mended rule:
  // a left-over time hid the key until a record without one came).
  const bool collectable = d->__isset.state && d->State() == kOwnCollectable;
  if (d->__isset.times && !collectable) {
    Base::SetVisible(*table, CollectControl, false);
    Base::SetVisible(*table, StateTwoPart, false);
    Base::SetVisible(*table, CountdownLabel, true);
    ShowCountdown(d->Times());
  } else {
    ItemStateShow();
  }
  ShowGoods();
}

// A time of 0 or less clears the label instead of showing zeros.
void DungeonCityTradeItem::ShowCountdown(int32_t times) {
  if (Ref<core::IVTRefData> table = RefData())
    Ext::SetText(*table, CountdownLabel,
                 times < 1 ? "" : app::Utils::GetTimeHHMMSS(times, false, 1, false));
}

void DungeonCityTradeItem::ShowGoods() {
  if (!caravan) return;
  // Once loaded, the control is reused and simply handed the new entry's goods. The checks below
  // concern the first load only.
  if (resourcePrefabControl)
    return resourcePrefabControl->Build(caravan->AwardResource(), &awardItemShow);
  if (!caravan->__isset.awardResource || !caravan->AwardResource()) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(GoodsMount) : nullptr;
  // Init can run again while a load is under way; the flag keeps a second control from being
  // loaded into the same mount.
  if (!mount || loadingGoods) return;
  loadingGoods = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount),
      [self = Ref<DungeonCityTradeItem>(this)](const Ref<ui::ResourcePrefabControl>& goods) {
        if (!self) return;
        // Cleared before the result is checked, so that after a failed load the next Init can try
        // again.
        self->loadingGoods = false;
        if (!goods) return;
        self->resourcePrefabControl = goods;
        goods->StyleItemScale(kGoodsScale);
        goods->StylePivot(ui::Pivot::Center);
        goods->ClickCallBack(Bind(self.Get(), [self = self.Get()](Ref<ui::ItemCellView> cell) {
          if (self->AwardClick) self->AwardClick(cell);
        }));
        // Set before Build, so the first build already reports its cells to AttachFlag.
        goods->AttachCallBack(Bind(self.Get(), &DungeonCityTradeItem::AttachFlag));
        // Uses the row's entry as it is now, not the one that started the load, so a replacement
        // in between shows the right goods.
        if (self->caravan) goods->Build(self->caravan->AwardResource(), &self->awardItemShow);
      });
}

void DungeonCityTradeItem::OnFunction(int code) {
  if (!caravan) return;
  switch (code) {
    case CollectKey: return SendTrade(DungeonCityTradeView::EntryReq, caravan->Dungeon_id());
    case FindAllyKey:
      if (FindAllyCallBack) FindAllyCallBack(Ref<DungeonCityTradeItem>(this));
      return;
    case AllyCollectKey:
      return SendTrade(DungeonCityTradeView::AllyEntryReq, caravan->Dungeon_id(),
                       caravan->AllyPlayer() ? caravan->AllyPlayer()->User_id() : 0);
    case PlayerKey:
      if (caravan->AllyPlayer())
        ui::ViewUtils::OpenPlayerInfoView(caravan->AllyPlayer()->User_id(), true);
      return;
    default: return;
  }
}

// Counts only the own caravan while it is under way. From 2, the first tick shows 1, the second
// reaches 0 and blanks the label, and the third calls ItemStateShow, which swaps the countdown for
// the collect control.
void DungeonCityTradeItem::SecondTick() {
  if (!isMine || !caravan || caravan->State() != kOwnUnderWay) return;
  if (caravan->Times() < 1) return ItemStateShow();
  // The remaining time lives in the entry itself, so ItemStateShow sees the counted-down value
  // without a new answer.
  caravan->SetTimes(caravan->Times() - 1);
  ShowCountdown(caravan->Times());
}

// The own caravan's parts by its state.
void DungeonCityTradeItem::ItemStateShow() {
  Ref<core::IVTRefData> table = RefData();
  // Without a state the parts stay as ShowControl left them, and so they do for a state not listed
  // below.
  if (!table || !caravan || !caravan->__isset.state) return;
  auto show = [&](bool collect, bool stateTwo, bool countdown) {
    Base::SetVisible(*table, CollectControl, collect);
    Base::SetVisible(*table, StateTwoPart, stateTwo);
    Base::SetVisible(*table, CountdownLabel, countdown);
  };
  switch (caravan->State()) {
    case kOwnIdle: return show(false, false, false);
    // Under way splits by time: 5 left shows the countdown, 0 shows the collect control before the
    // server has reported state 3.
    case kOwnUnderWay: return show(caravan->Times() < 1, false, caravan->Times() > 0);
    case kOwnStateTwo: return show(false, true, false);
    case kOwnCollectable: return show(true, false, false);
    default: return;
  }
}

// Only parts listed in ids are touched, and those missing from showIds are hidden. For an ally's
// row, {8, 11, 14} out of cIds hides 3 to 7, 12 and 13.
void DungeonCityTradeItem::ShowControl(const std::vector<int>* ids,
                                       const std::vector<int>& showIds) {
  Ref<core::IVTRefData> table = RefData();
  if (!ids || !table) return;
  for (int id : *ids) {
    if (table->Exist(id))
      Base::SetVisible(*table, id, std::find(showIds.begin(), showIds.end(), id) != showIds.end());
  }
}

void DungeonCityTradeItem::AttachFlag(const std::vector<Ref<ui::ItemCellView>>& cells) {
  // Each build brings new cells, so the flags of the previous build go first.
  ClearAttachObject();
  if (!caravan || !caravan->__isset.indexList) return ColorSet(cells);
  const auto goods = caravan->AwardResource();
  const auto indexes = caravan->IndexList();
  const int count = goods ? goods.Count() : 0;
  for (int index : indexes) {
    // The indexes come from the server and count into the award list; one outside it is skipped.
    if (index < 0 || index >= count) continue;
    Ref<ui::ItemCellView> cell;
    for (const Ref<ui::ItemCellView>& at : cells) {
      // Cells are matched by the goods object they show, not by position, because the control may
      // order or filter them differently from the award list.
      if (at && at->Response() == goods[index]) cell = at;
    }
    if (!cell || !source) continue;
    Ref<engine::SceneObject> flag = Scene().Clone(*source, &GetTransform());
    if (!flag) continue;
    // The flag hangs under the row, not under the cell, so the pair is remembered for DelayInvoke
    // to move it into place.
    itemMapping.emplace_back(Ref<engine::Transform>(&cell->GetTransform()),
                             Ref<engine::Transform>(&flag->GetTransform()));
    attachObjects.push_back(flag);
    if (static_cast<int>(attachObjects.size()) == indexes.Count()) ColorSet(cells);
  }
}

void DungeonCityTradeItem::ColorSet(const std::vector<Ref<ui::ItemCellView>>& cells) {
  if (caravan && caravan->State() == kOwnIdle) {
    for (const Ref<ui::ItemCellView>& cell : cells) {
      if (cell) cell->SetIsGray(true);
    }
  }
  // Placement waits for kFlagDelay because cell positions are read only then; a layout that
  // settles within that time is still followed.
  core::VTTickHelper::Waitfor(Bind(this, &DungeonCityTradeItem::DelayInvoke), kFlagDelay, this);
}

void DungeonCityTradeItem::DelayInvoke() {
  for (const auto& [cell, flag] : itemMapping) {
    // Either side may have been destroyed during the delay. Flags cleared in the meantime are no
    // longer in itemMapping at all.
    if (!cell || !flag) continue;
    flag->SetPosition(cell->Position());
    // Activated after the move, so an inactive clone first appears on its cell.
    flag->Object().SetActive(true);
  }
}

void DungeonCityTradeItem::ClearAttachObject() {
  for (Ref<engine::SceneObject>& flag : attachObjects) {
    if (flag) flag->Scene().DestroyImmediate(flag);
  }
  // Both lists are emptied together, since itemMapping refers to the transforms of the flags just
  // destroyed.
  attachObjects.clear();
  itemMapping.clear();
}

void DungeonCityTradeItem::Describe(engine::ComponentRegistry& registry) {
  // Nothing is described beyond the type itself; the view drives its rows directly in code.
  registry.Register<DungeonCityTradeItem>([](engine::ComponentDescriber<DungeonCityTradeItem>&) {});
}

}  // namespace vt::dungeon_city
