/*
 * Keeps the function entries sent by the server, announces them as menu rows and runs the action
 * behind a function id. A list response can deliver a full list, an addition, a removal or a
 * change; translate turns the entries concerned into the rows that the events carry. AnnounceMenu
 * sends the whole menu, the other events a single row. An added row whose dispatch gives no result
 * waits in operationsCache until GetMissingData collects it. For a tap, OnFunction prefers the
 * row's command and falls back to the built-in actions and scenes of OnFunctionSp.
 */
#include "state/function_manager.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/services/app_services.h"
#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"
#include "net/request_factory.h"
#include "state/player_mgr.h"
#include "state/state_services.h"

namespace vt::state {
namespace {

using Notice = messages::OprationNotifyResponse;

enum RespType : int8_t { kFullList = 0, kAddOne = 1, kRemove = 2, kChange = 3 };

// Built-in actions by function id.
enum Action : int32_t {
  kWorldMapCity = 110,
  kMultipleCity = 111,
  kWorldMap = 112,
  kGotoBuyGold = 90002,
  kBuyFirst = 90008,
  kBuySecond = 90009,
  kNotOpen = 90011,
  kClan = 100007,
};

// Scenes and constants the built-in actions use.
constexpr int32_t kNotOpenText = 50001;
constexpr int32_t kBuyGoldCommand = 21903;
constexpr int32_t kClanCommand = 20706;
constexpr int32_t kMultipleCityOfDungeon = 20408;
constexpr int32_t kHiddenUnderReview = 500009;
constexpr int32_t kCurrencySources = 100050;

// Resource types of the currency finders.
constexpr int32_t kMoneySource = 1;
constexpr int32_t kFoodSource = 7;
constexpr int32_t kMilitarySource = 14;

Ptr<IStateScreens> Screens() {
  return FindService<IStateScreens>();
}

// Gives 0 while there is no engine, so Throttled still has a time to compare.
float EngineTime() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().ScaledTime()) : 0.0f;
}

void RunCommand(const std::string& command) {
  if (auto screens = Screens()) screens->RunGotoCmd(command);
}

}  // namespace

FunctionManager::Row FunctionManager::translate(const Notice& entry) {
  auto row = MakePtr<data::FunctionItem>();
  row->SetId(entry.Id());
  row->SetType(entry.Type());
  const auto& set = entry.__isset;
  // For the fields from here to the parent id, zero or empty counts as not given and the row's
  // field is left untouched. OnFunction depends on this when it asks whether a row has a command.
  if (entry.Icon() != 0) row->SetIcon(entry.Icon());
  if (!entry.Cmd().Empty()) row->SetCmd(entry.Cmd());
  if (!entry.FuncName().Empty()) row->SetFuncName(entry.FuncName());
  if (entry.Guid() != 0) row->SetGuid(entry.Guid());
  if (entry.PrefabId() != 0) row->SetPrefabId(entry.PrefabId());
  if (entry.ParentId() != 0) row->SetParentId(entry.ParentId());
  // From here on the sender's set flags decide, so a value of 0 that was really sent, such as a
  // hint number, still reaches the row.
  if (set.iconType) row->SetIconType(entry.IconType());
  if (set.iconSize) row->SetIconSize(entry.IconSize());
  if (set.iconBgImage) row->SetIconBgImage(entry.IconBgImage());
  if (set.iconBgImageSize) row->SetIconBgImageSize(entry.IconBgImageSize());
  if (set.textImage) row->SetTextImage(entry.TextImage());
  if (set.downTime) row->SetDownTime(entry.DownTime());
  if (set.itemOffset) row->SetItemOffset(entry.ItemOffset());
  if (set.item_childOffset) row->SetItem_childOffset(entry.Item_childOffset());
  if (set.funcNameColor) row->SetFuncNameColor(entry.FuncNameColor());
  if (set.isNew) row->SetIsNew(entry.IsNew());
  if (set.priority) row->SetPriority(entry.Priority());
  if (set.hintNum) row->SetHintNum(entry.HintNum());
  if (set.desc) row->SetDesc(entry.Desc());
  if (set.webIconUrl) row->SetWebIconUrl(entry.WebIconUrl());
  return row;
}

// Type and id together identify an entry, so one id may occur under two types. The entries are
// read without a null check, which is why both Update methods keep null entries out of the list.
int FunctionManager::IndexOf(int8_t type, int32_t id) const {
  for (int i = 0; i < operations.Count(); ++i) {
    if (operations[i]->Type() == type && operations[i]->Id() == id) return i;
  }
  return -1;
}

void FunctionManager::Update(const Ptr<messages::OprationNotifyListResponse>& response) {
  auto events = app::GameEventManager::Instance();
  const Entry& single = response->OprationNotifyResponse();
  switch (response->RespType()) {
    case kFullList: {
      auto list = response->OprationNotifyList();
      if (!list) return;
      // Read once before the loop: a list that meets an empty store goes in whole, without a
      // search for each entry. Later lists only add pairs not held yet; they neither change nor
      // remove held entries.
      const bool empty = operations.Empty();
      for (const Entry& entry : list) {
        if (!entry) continue;
        if (empty || IndexOf(entry->Type(), entry->Id()) < 0) operations.Add(entry);
      }
      return AnnounceMenu();
    }
    case kAddOne: {
      // An entry with id 0 or one already held is dropped without an event.
      if (!single || single->Id() == 0 || IndexOf(single->Type(), single->Id()) >= 0) return;
      operations.Add(single);
      Row row = translate(*single);
      if (!events->Dispatch(kAddedEvent, app::MakeInput(row))) operationsCache.Add(row);
      return;
    }
    case kRemove: {
      if (!single) return;
      // A message with a type but no id stands for all entries of that type. Type 3 with id 12
      // removes one entry, while type 3 alone takes the path below and removes each entry of type
      // 3.
      if (single->__isset.id || !single->__isset.type) {
        const int at = IndexOf(single->Type(), single->Id());
        if (at >= 0) operations.RemoveAt(at);
        // The event goes out even if the entry was not held.
        events->Dispatch(kRemovedEvent, app::MakeInput(translate(*single)));
        return;
      }
      // The matches are collected first, so handlers that run during the dispatches cannot upset
      // the loop over the held list. The entries leave that list only after their events have been
      // raised.
      std::vector<Entry> ofType;
      for (const Entry& entry : operations) {
        if (entry->Type() == single->Type()) ofType.push_back(entry);
      }
      for (const Entry& entry : ofType) {
        events->Dispatch(kRemovedEvent, app::MakeInput(translate(*entry)));
      }
      for (const Entry& entry : ofType) operations.Remove(entry);
      return;
    }
    case kChange: {
      if (!single) return;
      const int at = IndexOf(single->Type(), single->Id());
      if (at >= 0) {
        // The held object is overwritten in place and keeps its position. Fields that the message
        // leaves out are written too, with the value the message object has for them.
        Notice& stored = *operations[at];
        const Notice& in = *single;
        stored.SetId(in.Id());
        stored.SetType(in.Type());
        stored.SetIcon(in.Icon());
        stored.SetCmd(in.Cmd());
        stored.SetGuid(in.Guid());
        stored.SetFuncName(in.FuncName());
        stored.SetPrefabId(in.PrefabId());
        stored.SetParentId(in.ParentId());
        stored.SetPriority(in.Priority());
        stored.SetIconType(in.IconType());
        stored.SetIconSize(in.IconSize());
        stored.SetIconBgImage(in.IconBgImage());
        stored.SetIconBgImageSize(in.IconBgImageSize());
        stored.SetTextImage(in.TextImage());
        stored.SetDownTime(in.DownTime());
        stored.SetItemOffset(in.ItemOffset());
        stored.SetItem_childOffset(in.Item_childOffset());
        stored.SetFuncNameColor(in.FuncNameColor());
        stored.SetIsNew(in.IsNew());
        stored.SetHintNum(in.HintNum());
        stored.SetDesc(in.Desc());
      }
      // The row is built from the message, not from the held entry, and is announced even if
      // nothing was held. A change for an unknown entry does not add it.
      events->Dispatch(kChangedEvent, app::MakeInput(translate(*single)));
      return;
    }
    default: return;
  }
}

void FunctionManager::Update(const Entry& entry) {
  if (!entry) return;
  bool replaced = false;
  for (int i = 0; i < operations.Count(); ++i) {
    // Only the id is compared here, not the type, and the first match is replaced as a whole
    // object.
    if (operations[i]->Id() == entry->Id()) {
      operations[i] = entry;
      replaced = true;
      break;
    }
  }
  if (!replaced) operations.Add(entry);
  AnnounceMenu();
}

void FunctionManager::AnnounceMenu() {
  // A copy is sorted, so the held list keeps its own order. Lower priority values come first, and
  // equal ones have no fixed order.
  std::vector<Entry> sorted(operations.Items().begin(), operations.Items().end());
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry& a, const Entry& b) { return a->Priority() < b->Priority(); });
  auto menu = Map<int8_t, List<Row>>::Make();
  // Since the entries come sorted, each type's list ends up in priority order. Type 1 with
  // priorities 5 and 2 and type 2 with priority 1 give the lists 2, 5 and 1.
  for (const Entry& entry : sorted) {
    if (!menu.ContainsKey(entry->Type())) menu.Set(entry->Type(), List<Row>::Make());
    menu.At(entry->Type()).Add(translate(*entry));
  }
  app::GameEventManager::Instance()->Dispatch(kMenuEvent, app::MakeInput(menu), nullptr, true);
}

List<FunctionManager::Row> FunctionManager::GetMissingData() {
  if (operationsCache.Empty()) return nullptr;
  List<Row> missing = operationsCache;
  // A new list takes the cache's place, so each waiting row is handed out once. The next call
  // returns null unless another row has been cached.
  operationsCache = List<Row>::Make();
  return missing;
}

List<FunctionManager::Row> FunctionManager::getFunctions(int8_t type) {
  auto out = List<Row>::Make();
  const Dict& rows = _Dict();
  if (!rows) return out;
  // Stays null unless the SDK reports a verifying build; only then are rows dropped by their guid.
  List<int32_t> hidden;
  auto sdk = app::FindService<app::ISdkInfo>();
  if (sdk && sdk->IsVerifyingSoftware()) {
    hidden = app::ConstDict::Instance()->GetI32List(kHiddenUnderReview);
  }
  for (const auto& [id, row] : rows) {
    (void)id;
    if (!row || row->Type() != type) continue;
    if (hidden && !hidden.Empty() && hidden.Contains(row->Guid())) continue;
    out.Add(row);
  }
  return out;
}

bool FunctionManager::OnFunction(int32_t functionId) {
  Row row = GetItem(functionId);
  // An id without a table row can still name a built-in action or a scene.
  return row ? OnFunction(row) : OnFunctionSp(functionId);
}

bool FunctionManager::OnFunction(const Row& entry) {
  if (entry->__isset.cmd && !entry->Cmd().Empty()) {
    RunCommand(entry->Cmd().Str());
    return true;
  }
  return OnFunctionSp(entry->Id());
}

bool FunctionManager::Throttled() {
  const float now = EngineTime();
  // A refused tap does not move _tapTime, so steady tapping gets through again once the interval
  // since the last accepted tap is over. The three map actions share this time, so a tap on one
  // also holds back the others.
  if (now - _tapTime < TAP_INTERVAL) return true;
  _tapTime = now;
  return false;
}

// False means that the tap was throttled or that the id leads nowhere. A built-in action returns
// true even if the screens service is missing and nothing opens.
bool FunctionManager::OnFunctionSp(int32_t functionId) {
  auto screens = Screens();
  auto constants = app::ConstDict::Instance();
  switch (functionId) {
    case kWorldMapCity: {
      if (Throttled()) return false;
      if (screens && screens->IsSceneOpen(app::SceneIds::kWorldMap)) {
        auto player = PlayerMgr::Instance();
        const int32_t next = player->GetAttributeI32(PlayerAttribute::next_dungeon_id);
        // The next dungeon is preferred; a value of 0 or less falls back to the current one.
        screens->WorldMapGoToDungeon(
            next > 0 ? next : player->GetAttributeI32(PlayerAttribute::dungeon_id));
      }
      return true;
    }
    case kMultipleCity: {
      if (Throttled()) return false;
      if (auto city = FindOwner<IDungeonCityScreens>("The multiple-city view")) {
        // The single-dungeon view is closed first because closing it yields the dungeon id needed
        // for the lookup below.
        const int32_t dungeon = city->CloseSingleDungeonCity();
        // Without an open single-dungeon view there is no dungeon to go from.
        if (dungeon >= 0) {
          city->OpenMultipleCity(constants->GetI32DictValue(kMultipleCityOfDungeon, dungeon, 1));
        }
      }
      return true;
    }
    case kWorldMap:
      if (Throttled()) return false;
      if (screens) screens->OpenScene(app::SceneIds::kWorldMap);
      return true;
    case kGotoBuyGold: {
      const std::string command = constants->Get(kBuyGoldCommand);
      if (!command.empty()) RunCommand(command);
      return true;
    }
    case kBuyFirst: net::RequestFactory::SendBuyRequest(0, 0, nullptr, 0, 0); return true;
    case kBuySecond: net::RequestFactory::SendBuyRequest(1, 0, nullptr, 0, 0); return true;
    case kNotOpen:
      if (screens) screens->ShowTip(kNotOpenText);
      return true;
    case kClan:
      // A clan value of 0 leads to the country entrance; any other value runs the configured
      // command.
      if (PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::clan) == 0) {
        if (screens) screens->OpenScene(app::SceneIds::kCountryEntrance);
      } else {
        RunCommand(constants->Get(kClanCommand));
      }
      return true;
    default:
      // An id that is not built in is tried as a scene id. Without a configuration for that scene,
      // the player gets the same tip as for kNotOpen.
      if (screens && screens->HasSceneConfig(functionId)) {
        screens->OpenScene(functionId);
        return true;
      }
      if (screens) screens->ShowTip(kNotOpenText);
      return false;
  }
}

void FunctionManager::OnAddVirtualMoney(int32_t attribute) {
  int32_t source = 0;
  switch (static_cast<PlayerAttribute>(attribute)) {
    case PlayerAttribute::money: source = kMoneySource; break;
    case PlayerAttribute::gold:
    // Both kinds of gold skip the finder and run the buy-gold action.
    case PlayerAttribute::buy_gold: OnFunctionSp(kGotoBuyGold); return;
    case PlayerAttribute::food: source = kFoodSource; break;
    case PlayerAttribute::military: source = kMilitarySource; break;
    default:
      source = app::ConstDict::Instance()->GetI32DictValue(kCurrencySources, attribute, 0);
      break;
  }
  // Source 0 means that the attribute has no known source, so no finder opens. Food, for example,
  // arrives here as 7 and opens the finder for that.
  if (source == 0) return;
  if (auto finder = FindOwner<ICurrencyFinder>("The currency finder")) {
    finder->OpenFindVirtualMoney(source);
  }
}

void FunctionManager::Unload() {
  // With the held entries gone, the next full list is again taken whole.
  operations.Clear();
  operationsCache.Clear();
  DefaultThriftDictDataManager::Unload();
}

}  // namespace vt::state
