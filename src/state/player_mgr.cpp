/*
 * Keeps the signed-in player's attributes as records found by id and passes their changes on.
 * CallUpdate unpacks a changed record with ValueOf, tells the listeners of that id, then lets
 * React carry the change to account data, guide, story state and SDK. Init drops the listeners of
 * single attributes along with the old records before it seeds, so they have to register after it.
 * The remaining methods read the same records to report the role, assemble the player's model and
 * find dungeons around the current progress. Guide, story, SDK and role loader are looked up at
 * each use and skipped when absent.
 */
#include "state/player_mgr.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/data/player_data.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/tables/thrift_data_manager.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/enter_game.h"
#include "state/diff_attribute_mgr.h"
#include "state/feature_notice_mgr.h"

namespace vt::state {
namespace {

// Guide conditions raised by attributes.
constexpr int32_t kLevelCondition = 1;
constexpr int32_t kVipCondition = 2;
constexpr int32_t kDungeonGeneralCondition = 7;

// Change texts of the fighting capacities.
constexpr int32_t kFightingChange = 54;
constexpr int32_t kTotalFightingChange = 53;
constexpr int32_t kMaxFightingChange = 52;

// Template items that the player's images fill.
constexpr int kMountItem = 0;
constexpr int kImageItem = 1;
constexpr int kSignalItem = 2;

// GetAttributeType checks ids against this set, so a new enumeration member has to be entered here
// as well. An id in a gap, such as 15 to 17, is logged as unknown but still used.
const std::unordered_set<int32_t>& KnownAttributes() {
  // The members of the attribute enumeration, built once for the whole run.
  static const std::unordered_set<int32_t> known = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  18,  21,  22,
      23,  24,  25,  26,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,
      44,  45,  46,  55,  100, 101, 102, 103, 104, 105, 106, 107, 108, 124, 138, 143, 144, 145,
      146, 147, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 163, 164, 165,
      166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183,
      184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 300, 501, 503, 504, 505, 506, 507};
  return known;
}

// Fills only the 32-bit field, so that ValueOf reports the record as I32. The id is narrowed to
// the record's 16 bits, which every id in KnownAttributes fits.
Ptr<UpdatePlayerAttributeResponse> IntRecord(PlayerAttribute type, int32_t value) {
  auto record = MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(type));
  record->SetAttribute_value(value);
  return record;
}

Ptr<UpdatePlayerAttributeResponse> TextRecord(PlayerAttribute type, protocol::String value) {
  auto record = MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(type));
  record->SetAttribute_str(std::move(value));
  return record;
}

// Without a guide engine the condition is dropped, not kept for later.
void Guide(int32_t condition, int32_t value) {
  if (auto guide = FindService<IGuideEngine>()) {
    guide->UpdateGuideCondition(condition, value, 0, 0, 0, false, false);
  }
}

}  // namespace

// The key is the record's own id widened to 32 bits, the same number that Get(type) and
// attributeListeners use.
void PlayerMgr::OnSingletonInit() {
  onGetKey = [](const Record& record) { return static_cast<int32_t>(record->Attribute_id()); };
}

// The first field set wins, so the order of the checks is part of the contract: a record with both
// a 32-bit value of 5 and a 64-bit value is delivered as I32 with 5. Listeners must cast the
// std::any by the returned kind, because a cast to another type fails.
AttributeValueType PlayerMgr::ValueOf(const UpdatePlayerAttributeResponse& record,
                                      std::any& value) {
  const auto& set = record.__isset;
  if (set.attribute_value) {
    value = record.Attribute_value();
    return AttributeValueType::I32;
  }
  if (set.attribute_value_long) {
    value = record.Attribute_value_long();
    return AttributeValueType::I64;
  }
  if (set.attribute_str) {
    value = record.Attribute_str();
    return AttributeValueType::String;
  }
  if (set.attribute_list) {
    value = record.Attribute_list();
    return AttributeValueType::ListI32;
  }
  if (set.attribute_map) {
    value = record.Attribute_map();
    return AttributeValueType::MapI32I32;
  }
  // Drops whatever the caller's std::any held before, so that None never comes with a stale value.
  value.reset();
  return AttributeValueType::None;
}

// A missing record reads as 0, just like a stored 0. Callers that must tell them apart ask Get
// first, as the current-dungeon searches do.
int32_t PlayerMgr::GetAttributeI32(PlayerAttribute type) const {
  Record record = Get(type);
  return record ? record->Attribute_value() : 0;
}

int64_t PlayerMgr::GetAttributeI64(PlayerAttribute type) const {
  Record record = Get(type);
  if (!record) return 0;
  // The 64-bit field is preferred here, unlike in ValueOf; a record with only the 32-bit field is
  // widened, so callers need not know which form was received.
  if (record->__isset.attribute_value_long) return record->Attribute_value_long();
  return record->Attribute_value();
}

protocol::String PlayerMgr::GetAttributeString(PlayerAttribute type) const {
  Record record = Get(type);
  return record ? record->Attribute_str() : protocol::String("");
}

// Null without a record, so callers check the list before walking it.
List<int32_t> PlayerMgr::GetAttributeI32List(PlayerAttribute type) const {
  Record record = Get(type);
  return record ? record->Attribute_list() : nullptr;
}

PlayerAttribute PlayerMgr::GetAttributeType(int32_t id) {
  if (!KnownAttributes().contains(id))
    core::XLogger::LogError(kUnknownAttribute + std::to_string(id));
  return static_cast<PlayerAttribute>(id);
}

// Registering the same listener twice for one attribute keeps a single entry, yet the current
// value is delivered again if asked for. That delivery happens inside this call, so the listener
// must be ready to be called before Register returns.
void PlayerMgr::Register(Listener* listener, PlayerAttribute type, bool getValueNow) {
  if (listener == nullptr) return;
  auto& list = attributeListeners[static_cast<int32_t>(type)];
  Ref<Listener> ref(listener);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
  BaseUpdateManager::Register(listener, false);
  if (!getValueNow) return;
  Record record = Get(type);
  if (!record) return;
  std::any value;
  AttributeValueType kind = ValueOf(*record, value);
  if (kind != AttributeValueType::None) listener->UpdatePlayerAttribute(value, type, kind);
}

// Only the entry under this attribute goes. CallUpdate delivers from attributeListeners alone, so
// the listener still hears the other attributes it registered for.
void PlayerMgr::Unregister(Listener* listener, PlayerAttribute type) {
  auto found = attributeListeners.find(static_cast<int32_t>(type));
  if (found != attributeListeners.end()) {
    auto& list = found->second;
    auto at = std::find(list.begin(), list.end(), Ref<Listener>(listener));
    if (at != list.end()) list.erase(at);
  }
  BaseUpdateManager::Unregister(listener);
}

// The type only labels the call; the key comes from the record's own id through onGetKey, so both
// must name the same attribute.
void PlayerMgr::AddSeed(PlayerAttribute type, const Record& record) {
  (void)type;
  Add(record, true);
}

// Needs a non-null player. The account fields are set before the first seed, because reactions and
// role reports read the user id and role name from VTUserInfo.
void PlayerMgr::Init(const Ptr<messages::VTQ_PlayerResponse>& player) {
  Clear(false);
  app::VTUserInfo::AccountId = player->Account_id();
  app::VTUserInfo::GameUserId = player->User_id();
  app::VTUserInfo::GameRoleName = player->UserName().Str();
  app::VTUserInfo::GameRoleIcon = player->Icon();

  auto constants = app::ConstDict::Instance();
  AddSeed(PlayerAttribute::userName, TextRecord(PlayerAttribute::userName, player->UserName()));
  AddSeed(PlayerAttribute::icon, IntRecord(PlayerAttribute::icon, player->Icon()));
  AddSeed(PlayerAttribute::signal, TextRecord(PlayerAttribute::signal, player->Signal()));
  AddSeed(PlayerAttribute::vipLvl, IntRecord(PlayerAttribute::vipLvl, player->VipLvl()));
  AddSeed(PlayerAttribute::token, IntRecord(PlayerAttribute::token, player->Token()));
  AddSeed(PlayerAttribute::maxToken, IntRecord(PlayerAttribute::maxToken, player->MaxTokenNum()));
  AddSeed(PlayerAttribute::playerLevel,
          IntRecord(PlayerAttribute::playerLevel, player->PlayerLevel()));
  AddSeed(PlayerAttribute::clan, IntRecord(PlayerAttribute::clan, player->Clan()));
  AddSeed(PlayerAttribute::clan_name,
          TextRecord(PlayerAttribute::clan_name,
                     constants->GetStringDictValue(kClanNames, player->Clan())));
  AddSeed(PlayerAttribute::exp, IntRecord(PlayerAttribute::exp, player->Exp()));
  AddSeed(PlayerAttribute::upgrade_exp,
          IntRecord(PlayerAttribute::upgrade_exp, player->ExpNextLevel()));
  // Comes after the fixed seeds, so an attribute present in both places is added from the list
  // last. A null list leaves just the fixed seeds.
  if (List<Record> attributes = player->AttributeList()) {
    AddEntryAttributes(attributes);
  }
  CallUpdateAll();
  // Runs last, when all the seeds have been added.
  FeatureNoticeMgr::Instance()->UpdateData();
}

void PlayerMgr::AddEntryAttributes(const List<Record>& attributes) {
  // A 64-bit attribute X may come twice: X with a 32-bit form and a companion under -X with the
  // full value, which X takes as the list readers give it; a companion without its X stands in
  // for it.
  for (const Record& record : attributes) {
    if (!record || record->Attribute_id() >= 0) continue;
    // An entry under -100 belongs to attribute 100.
    const auto id = static_cast<int16_t>(-record->Attribute_id());
    const bool paired = std::any_of(attributes.begin(), attributes.end(),
                                    [id](const Record& r) { return r && r->Attribute_id() == id; });
    // The returned value is ignored; the call is made for its effect on entry X, which has to
    // happen before the second loop adds X.
    if (paired) {
      // The list reader moves the companion's value into the first entry X, where it stays.
      app::PlayerData::GetAttributeValue<int64_t>(attributes, id);
    } else {
      // A new record under the positive id is needed, since the companion's own id would store the
      // value under the negative key, where no reader looks.
      auto alone = MakePtr<messages::UpdatePlayerAttributeResponse>(id);
      alone->SetAttribute_value_long(record->Attribute_value_long());
      Add(alone, true);
    }
  }
  // Negative entries stay out of the store: the first loop has already used their values.
  for (const Record& record : attributes) {
    if (record && record->Attribute_id() >= 0) Add(record, true);
  }
}

// Seeding comes first because the report reads level, VIP level, currencies and names from the
// store.
void PlayerMgr::OnEnterGame(const Ptr<messages::VTQ_EnterGameResponse>& response) {
  Init(response->Player());
  SendLogData(kEnterGameLog);
}

// Attributes not held at this point go into the report as 0 or empty text.
void PlayerMgr::OnLoggedIn(bool hadOldAccount) {
  if (!hadOldAccount) SendLogData(kNewAccountLog);
}

// Looks at the held record before the base class takes the new one, since the change text needs
// both values. A first record has nothing to compare with and raises no text. Total fighting going
// from 1000 to 1200 pushes kTotalFightingChange with 1000 and 1200.
void PlayerMgr::Update(int32_t key, const Record& record) {
  PlayerAttribute type = GetAttributeType(key);
  Record old = Get(key);
  // A nonzero kNoChangeTexts entry for this key suppresses the text; 0 is passed as the fallback
  // for keys without one.
  if (old && old->__isset.attribute_value_long &&
      old->Attribute_value_long() != record->Attribute_value_long() &&
      app::ConstDict::Instance()->GetI32DictValue(kNoChangeTexts, key, 0) == 0) {
    int32_t change = 0;
    if (type == PlayerAttribute::fighting_capacity) change = kFightingChange;
    if (type == PlayerAttribute::total_fighting) change = kTotalFightingChange;
    if (type == PlayerAttribute::max_fighting) change = kMaxFightingChange;
    if (change != 0) {
      DiffAttributeMgr::Instance()->Push(DiffAttribute::ParentType::Player, change,
                                         old->Attribute_value_long(),
                                         record->Attribute_value_long(), 0);
    }
  }
  BaseUpdateManager::Update(key, record, true);
}

// Writes into the stored record itself, so everyone holding that record sees the new value. It
// goes straight to CallUpdate and not through Update, so no change text is raised.
void PlayerMgr::UpdatePlayerAttribute(PlayerAttribute type, int32_t val) {
  Record record = Get(type);
  // Only attributes already held change in place; there is nothing to change otherwise.
  if (!record) return;
  record->SetAttribute_value(val);
  CallUpdate(record, static_cast<int32_t>(type), core::EUpdateType::Update);
}

// The argument's type picks the overload: an int64_t sets the 64-bit field, which GetAttributeI64
// reads first.
void PlayerMgr::UpdatePlayerAttribute(PlayerAttribute type, int64_t val) {
  Record record = Get(type);
  if (!record) return;
  record->SetAttribute_value_long(val);
  CallUpdate(record, static_cast<int32_t>(type), core::EUpdateType::Update);
}

// Listeners hear the value before React runs, so a clan listener is told before the clan name is
// updated. React also runs when nobody listens or the record holds no value.
void PlayerMgr::CallUpdate(const Record& record, int32_t key, core::EUpdateType type) {
  (void)type;  // a removal is heard like a change, with the removed value
  PlayerAttribute attribute = GetAttributeType(key);
  auto found = attributeListeners.find(static_cast<int32_t>(attribute));
  if (found != attributeListeners.end()) {
    std::any value;
    AttributeValueType kind = ValueOf(*record, value);
    if (kind != AttributeValueType::None) {
      // A copy: a listener registering another for the same attribute does not disturb the walk.
      std::vector<Ref<Listener>> walk = found->second;
      for (const auto& listener : walk) {
        if (listener) listener->UpdatePlayerAttribute(value, attribute, kind);
      }
    }
  }
  React(attribute, *record);
}

// Here v is the 32-bit field of the record passed in, while the SDK calls and the role report read
// the store, so the store must already hold the change.
void PlayerMgr::React(PlayerAttribute type, const UpdatePlayerAttributeResponse& record) {
  const int32_t v = record.Attribute_value();
  switch (type) {
    case PlayerAttribute::playerLevel: {
      Guide(kLevelCondition, v);
      app::VTUserInfo::SetMaxPlayerLevel(v);
      if (auto story = FindService<IStoryState>()) story->SetPlayerLevel(v);
      SendLogData(kLevelLog);
      if (auto sdk = FindService<ISdkBridge>())
        sdk->SetLevel(GetAttributeI32(PlayerAttribute::playerLevel));
      return;
    }
    case PlayerAttribute::vipLvl:
      Guide(kVipCondition, v);
      if (auto sdk = FindService<ISdkBridge>())
        sdk->SetVipLevel(GetAttributeI32(PlayerAttribute::vipLvl));
      return;
    case PlayerAttribute::clan:
      // The clan name is derived from the clan id and must follow it. This leads to an update of
      // clan_name, which has no case here, so the chain ends there.
      Update(static_cast<int32_t>(PlayerAttribute::clan_name),
             TextRecord(PlayerAttribute::clan_name,
                        app::ConstDict::Instance()->GetStringDictValue(kClanNames, v)));
      return;
    case PlayerAttribute::dungeon_map_id: app::VTUserInfo::SetMaxDungeonMapId(v); return;
    case PlayerAttribute::dungeon_general_id:
      Guide(kDungeonGeneralCondition, v);
      if (auto story = FindService<IStoryState>()) story->SetDungeonId(v);
      return;
    case PlayerAttribute::icon: app::VTUserInfo::GameRoleIcon = v; return;
    case PlayerAttribute::userName:
      app::VTUserInfo::GameRoleName = record.Attribute_str().Str();
      if (auto sdk = FindService<ISdkBridge>()) {
        // User id 42 with the role name Rook gives "42#Rook".
        sdk->SetPlayerName(std::to_string(app::VTUserInfo::GameUserId) + "#" +
                           app::VTUserInfo::GameRoleName);
      }
      return;
    case PlayerAttribute::story_id:
      if (auto story = FindService<IStoryState>()) story->SetLatestId(v);
      return;
    default: return;
  }
}

// The listeners go first, so a callback made while the base class clears finds no attribute
// listener.
void PlayerMgr::Clear(bool callback) {
  attributeListeners.clear();
  BaseUpdateManager::Clear(callback);
}

// Works from the store and VTUserInfo as they are at the moment of the call, so both must be up to
// date before it.
void PlayerMgr::SendLogData(int logType) {
  auto sdk = FindService<ISdkBridge>();
  if (!sdk) return;
  std::string createTime = GetAttributeString(PlayerAttribute::roleCreateTime).Str();
  // Without a stored creation time the current time in milliseconds stands in, so this field is
  // never sent empty.
  if (createTime.empty()) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    createTime = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  const auto level = std::to_string(GetAttributeI32(PlayerAttribute::playerLevel));
  // Keys and values pair up by position, 13 of each; an entry added, removed or moved in one list
  // needs the same change in the other.
  const std::vector<std::string> keys = {
      "logType", "userId", "roleName",  "playerLevel", "serverId", "serverName", "vipLevel",
      "money",   "gold",   "partyName", "userName",    "password", "roleCTime"};
  // The account password never goes into a report.
  const std::vector<ISdkBridge::Value> values = {
      logType,
      app::VTUserInfo::GameUserId,
      app::VTUserInfo::GameRoleName,
      level,
      std::to_string(app::VTUserInfo::GameServerId),
      app::VTUserInfo::GameServerName,
      std::to_string(GetAttributeI32(PlayerAttribute::vipLvl)),
      std::to_string(GetAttributeI64(PlayerAttribute::money)),
      std::to_string(GetAttributeI32(PlayerAttribute::gold)),
      GetAttributeString(PlayerAttribute::legion_name).Str(),
      app::VTUserInfo::UserName(),
      std::string(),
      createTime};
  sdk->EnterUI(kRoleReportPage, keys, values);
  sdk->SetLevel(GetAttributeI32(PlayerAttribute::playerLevel));
  sdk->SetPlayerName(std::to_string(app::VTUserInfo::GameUserId) + app::VTUserInfo::GameRoleName);
  sdk->SetGameServer(app::VTUserInfo::GameServerId);
  // Level and new-account reports stop here; the job configuration is handled on entering the game
  // only.
  if (logType != kEnterGameLog) return;
  std::optional<std::string> job = sdk->JobConfig();
  // A job level below 1 applies the configuration at any VIP level. With a job level of 3, VIP 2
  // applies it and VIP 3 does not.
  if (job && (sdk->JobLevel() < 1 || GetAttributeI32(PlayerAttribute::vipLvl) < sdk->JobLevel())) {
    sdk->SetJobConfig(*job);
  }
}

// Returns a new template on each call, so callers may fill it without touching the cached table. A
// table that failed to load is tried again on the next call; until then the result has an empty,
// non-null item list.
Ptr<data::VTFRoleGenerateTemplete> PlayerMgr::CreateNewGenerateData() {
  if (!roleTemplate) {
    roleTemplate = core::LoadTable<data::VTFRoleGenerateTemplete>(kRoleTemplateTable);
  }
  auto made = MakePtr<data::VTFRoleGenerateTemplete>();
  auto items = List<Ptr<data::VTFModelItem>>::Make();
  if (roleTemplate && roleTemplate->Items()) {
    for (const auto& item : roleTemplate->Items()) {
      // A null table item still gets an entry, so positions stay aligned with the table. Only the
      // child position is carried over.
      auto copy = MakePtr<data::VTFModelItem>(0);
      if (item && item->__isset.childPosId) copy->SetChildPosId(item->ChildPosId());
      items.Add(copy);
    }
  }
  made->SetItems(items);
  return made;
}

// The same cached object is returned each time, with its image ids refreshed from the store, so a
// later call also changes what earlier callers hold.
Ptr<data::VTFRoleGenerateTemplete> PlayerMgr::GetGenerateData() {
  if (!playerTemplate) playerTemplate = CreateNewGenerateData();
  List<Ptr<data::VTFModelItem>> items = playerTemplate->Items();
  // A template shorter than the three images fills what it has.
  const std::pair<int, PlayerAttribute> images[] = {
      {kMountItem, PlayerAttribute::player_mounts_image},
      {kImageItem, PlayerAttribute::player_image},
      {kSignalItem, PlayerAttribute::player_signals}};
  for (const auto& [index, attribute] : images) {
    // With two items, positions 0 and 1 are filled and the signal at 2 is skipped. An attribute
    // not held sets the id to 0.
    if (items && index < items.Count()) items[index]->SetId(GetAttributeI32(attribute));
  }
  return playerTemplate;
}

// Without a role loader, onLoaded is never called, so callers must not wait on it unconditionally.
void PlayerMgr::LoadPlayer(const Ref<engine::SceneObject>& root,
                           const IRoleLoader::OnLoaded& onLoaded) {
  auto loader = FindService<IRoleLoader>();
  if (!loader) return;
  loader->Load(GetGenerateData(), root, onLoaded);
}

void PlayerMgr::LoadPlayerNoMount(const Ref<engine::SceneObject>& root,
                                  const IRoleLoader::OnLoaded& onLoaded) {
  auto loader = FindService<IRoleLoader>();
  if (!loader) return;
  // The role is loaded without a parent and placed under root here, since loading may end after
  // root has gone. onLoaded is told even when the role is null, so it has to check.
  IRoleLoader::OnLoaded place = Bind(this, [root, onLoaded](const Ref<engine::SceneObject>& role) {
    if (role && root) {
      core::TransformExtension::Default(role->GetTransform(), &root->GetTransform(), true);
    }
    if (onLoaded) onLoaded(role);
  });
  loader->Load(GetAttributeI32(PlayerAttribute::player_image), nullptr, place);
}

// Without an equipBuffer record the role is left as it is.
void PlayerMgr::UpdateBuffer(const Ref<engine::SceneObject>& role) {
  Record buffs = Get(PlayerAttribute::equipBuffer);
  if (!buffs) return;
  if (auto loader = FindService<IRoleLoader>())
    loader->HandleBuffer(role, buffs->Attribute_list(), 0);
}

// Only an entry of exactly 1 means multi; a dungeon without an entry counts as single.
bool PlayerMgr::IsMulti(int32_t dungeonId) {
  return app::ConstDict::Instance()->GetI32DictValue(kMultiDungeons, dungeonId, 0) == 1;
}

int32_t PlayerMgr::Progress() const {
  return GetAttributeI32(PlayerAttribute::dungeon_id);
}

// Searches downwards from the progress, the progress itself included, to the lowest id, 1. With
// progress 7 and dungeons 3 and 6 multi, this gives 6 and GetCurrentSingleDungeonId gives 7; -1
// means none was found.
int32_t PlayerMgr::GetCurrentMultiDungeonId() const {
  if (!Get(PlayerAttribute::dungeon_id)) return -1;
  for (int32_t id = Progress(); id >= 1; --id) {
    if (IsMulti(id)) return id;
  }
  return -1;
}

int32_t PlayerMgr::GetCurrentSingleDungeonId() const {
  if (!Get(PlayerAttribute::dungeon_id)) return -1;
  for (int32_t id = Progress(); id >= 1; --id) {
    if (!IsMulti(id)) return id;
  }
  return -1;
}

// Starts just below dungeonId and does not look at the progress, so the result can lie beyond it
// if dungeonId does. With 3 and 6 multi, 6 gives 3 and 3 gives -1.
int32_t PlayerMgr::GetPrevMultiDungeonId(int32_t dungeonId) const {
  for (int32_t id = dungeonId - 1; id >= 1; --id) {
    if (IsMulti(id)) return id;
  }
  return -1;
}

int32_t PlayerMgr::GetPrevSingleDungeonId(int32_t dungeonId) const {
  for (int32_t id = dungeonId - 1; id >= 1; --id) {
    if (!IsMulti(id)) return id;
  }
  return -1;
}

// Progress is the upper limit, so a dungeon not yet reached is never returned. With progress 7 and
// dungeons 3 and 6 multi, 3 gives 6 and 6 gives -1. Without a progress record the limit is 0, and
// any id from 0 up gives -1.
int32_t PlayerMgr::GetNextMultiDungeonId(int32_t dungeonId) const {
  for (int32_t id = dungeonId + 1; id <= Progress(); ++id) {
    if (IsMulti(id)) return id;
  }
  return -1;
}

int32_t PlayerMgr::GetNextSingleDungeonId(int32_t dungeonId) const {
  for (int32_t id = dungeonId + 1; id <= Progress(); ++id) {
    if (!IsMulti(id)) return id;
  }
  return -1;
}

}  // namespace vt::state

// These definitions answer the extern template declarations at the end of the header and must
// match them; without them, sources relying on those declarations can fail to link.
template class vt::core::VTSingleton<vt::state::PlayerMgr>;
template class vt::core::BaseUpdateManager<vt::messages::UpdatePlayerAttributeResponse, int32_t,
                                           vt::state::PlayerMgr>;
