/*
 * Keeps the player's generals as items keyed by general id, answers queries about them and applies
 * the updates that arrive for them. Queries find the item and read its record: first the record's
 * typed fields, then its attribute list. Attribute updates pass through ApplyAttribute, which
 * writes the typed field or hands over to ApplyListAttribute, and listeners are then told the new
 * and old values through CallUpdateAttribute. Some changes also go to DiffAttributeMgr or the
 * event bus. Init or a record update has to create an item before other messages for that general
 * have an effect.
 */
#include "state/general_mgr.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "app/config/const_dict.h"
#include "app/data/player_data.h"
#include "app/events/game_event_manager.h"
#include "core/logging/x_logger.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/skill.h"
#include "protocol/general/soul.h"
#include "protocol/general/star_record.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/resource.h"
#include "state/diff_attribute_mgr.h"
#include "state/embattle_mgr.h"
#include "state/state_services.h"

namespace vt::state {
namespace {

using Attr = messages::GeneralAttribute;
using AttrUpdate = Ptr<UpdateGeneralAttributeResponse>;
using Parent = DiffAttribute::ParentType;

// The record state that means the player has this general; other states mark generals that are
// stored but not owned.
constexpr int32_t kOwned = 0;
// Change ids for level, fighting capacity and star, which have typed fields. They are pushed
// directly and do not go through ChangeId.
constexpr int32_t kLevelChange = 50;
constexpr int32_t kFightingChange = 51;
constexpr int32_t kStarChange = 100;
constexpr int8_t kLevelStoryCondition = 7;

constexpr int32_t A(Attr id) {
  return static_cast<int32_t>(id);
}

// GetAttributeType checks ids against this set, so it must stay in step with the enumeration. An
// id left out, such as 49, is logged and turned into unknow, and a case for it in the update
// switches would not be reached.
const std::unordered_set<int32_t>& KnownAttributes() {
  // The members of the general attribute enumeration, built once for the whole run.
  static const std::unordered_set<int32_t> known = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 16,  17,  18,
      19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34, 35,  36,  37,
      38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  52,  53,  54,  55,  56, 502, 503, 504,
      505, 506, 507, 508, 509, 510, 520, 521, 522, 523, 601, 602, 603, 604, 605, 700};
  return known;
}

// Change ids of the attributes of the attribute list when the constants name none.
int32_t BuiltInChangeId(int32_t t) {
  // The mapping is not an identity: attribute 4 gives change 5 and attribute 5 gives change 4,
  // while 7 and 9 are crossed in the same way. An attribute without a row, such as 8, gives 0,
  // which PushChange takes as nothing to announce.
  static const std::unordered_map<int32_t, int32_t> table = {
      {1, 1},   {2, 2},   {3, 3},   {4, 5},   {5, 4},   {6, 6},   {7, 9},
      {9, 7},   {10, 8},  {11, 13}, {12, 14}, {13, 15}, {14, 55}, {15, 19},
      {16, 20}, {17, 21}, {18, 22}, {19, 23}, {20, 24}, {21, 25}, {46, 43}};
  auto found = table.find(t);
  return found == table.end() ? 0 : found->second;
}

// A configured id wins over the built-in one. Zero counts as not configured, so a zero in the
// constants falls back to the built-in table and does not silence the change.
int32_t ChangeId(int32_t t) {
  const int32_t configured =
      app::ConstDict::Instance()->GetI32DictValue(GeneralMgr::kChangeTexts, t, 0);
  return configured != 0 ? configured : BuiltInChangeId(t);
}

// Drops changes that have no id. Old and new values are not compared here, so an update that
// repeats the stored value is still pushed.
void PushChange(int32_t changeId, int64_t oldVal, int64_t newVal, int32_t generalId) {
  if (changeId == 0) return;
  DiffAttributeMgr::Instance()->Push(Parent::General, changeId, oldVal, newVal, generalId);
}

// The first entry of the list with the attribute id, or null.
AttrUpdate FindEntry(const List<AttrUpdate>& list, int16_t id,
                     bool (*has)(const UpdateGeneralAttributeResponse&)) {
  // With a predicate, an entry that has the id but not the wanted kind of value is passed over and
  // the search goes on. Without one, the first entry of the id is taken whatever it carries.
  if (!list) return nullptr;
  for (const AttrUpdate& entry : list) {
    if (entry && entry->Attribute_id() == id && (has == nullptr || has(*entry))) return entry;
  }
  return nullptr;
}

bool HasI32(const UpdateGeneralAttributeResponse& e) {
  return e.__isset.attribute_value;
}
bool HasI64(const UpdateGeneralAttributeResponse& e) {
  return e.__isset.attribute_value_long;
}
bool HasText(const UpdateGeneralAttributeResponse& e) {
  return e.__isset.attribute_str;
}
bool HasList(const UpdateGeneralAttributeResponse& e) {
  return e.__isset.attribute_list;
}

}  // namespace

void GeneralMgr::OnSingletonInit() {
  // The key is read from the record, so an item must have its data before the base manager asks
  // for its key. Init and Update therefore call SetData before Add.
  onGetKey = [](const Item& item) { return item->Data()->General_id(); };
}

// ---- queries ----

bool GeneralMgr::IsRecurite(int32_t generalId) const {
  Item item = Get(generalId);
  return item && item->Data() && item->Data()->State() == kOwned;
}

GeneralMgr::Record GeneralMgr::GetGeneralResponse(int32_t generalId) const {
  Item item = Get(generalId);
  return item ? item->Data() : nullptr;
}

// Searches by the id in the record instead of the map key. An id that is not found also gives
// General, so the result does not show whether the general exists.
GeneralType GeneralMgr::GetGeneralType(int32_t generalId) const {
  for (const auto& [key, item] : items) {
    (void)key;
    if (item && item->Data() && item->Data()->General_id() == generalId) {
      return static_cast<GeneralType>(item->Data()->GeneralType());
    }
  }
  return GeneralType::General;
}

// Returns owned generals of one type. The vector is new on each call, but it shares its items with
// the manager, so changing an item changes the stored one.
std::vector<GeneralMgr::Item> GeneralMgr::GetGeneralItems(GeneralType type) const {
  std::vector<Item> out;
  for (const auto& [key, item] : items) {
    (void)key;
    const auto& data = item ? item->Data() : nullptr;
    if (data && data->State() == kOwned && data->GeneralType() == static_cast<int8_t>(type)) {
      out.push_back(item);
    }
  }
  return out;
}

List<GeneralMgr::Record> GeneralMgr::GetGenerals(GeneralType type) const {
  auto out = List<Record>::Make();
  for (const Item& item : GetGeneralItems(type)) out.Add(item->Data());
  return out;
}

// Unlike GetGenerals, this includes generals that are not owned, and it is fixed to the type
// General.
List<GeneralMgr::Record> GeneralMgr::AllGenerals() const {
  auto out = List<Record>::Make();
  for (const auto& [key, item] : items) {
    (void)key;
    const auto& data = item ? item->Data() : nullptr;
    if (data && data->GeneralType() == static_cast<int8_t>(GeneralType::General)) out.Add(data);
  }
  return out;
}

bool GeneralMgr::IsVisible(int32_t generalId) const {
  // No typed field holds visibility; the value comes from the attribute list. A general that is
  // missing or has no such entry reads as 0 and so counts as not visible.
  return GetAttributeI32(generalId, A(Attr::visible)) > 0;
}

bool GeneralMgr::IsVisible(const Record& general) {
  return GetAttributeI32(general, A(Attr::visible)) > 0;
}

std::any GeneralMgr::GetAttribute(int32_t generalId, int32_t t) const {
  Item item = Get(generalId);
  if (!item) return {};
  // Soul progress is kept on the item, not on the record, so it has to be answered before the call
  // that sees only the record.
  if (t == A(Attr::generalSoulProgress)) return item->GeneralSoulProgress();
  return GetAttribute(item->Data(), t);
}

int32_t GeneralMgr::GetAttributeI32(int32_t generalId, int32_t t) const {
  Item item = Get(generalId);
  if (!item) return 0;
  if (t == A(Attr::generalSoulProgress)) return item->GeneralSoulProgress();
  return GetAttributeI32(item->Data(), t);
}

int64_t GeneralMgr::GetAttributeI64(int32_t generalId, int32_t t) const {
  Item item = Get(generalId);
  return item ? GetAttributeI64(item->Data(), t) : 0;
}

List<int32_t> GeneralMgr::GetAttributeI32List(int32_t generalId, int32_t t) const {
  Item item = Get(generalId);
  return item ? GetAttributeI32List(item->Data(), t) : nullptr;
}

protocol::String GeneralMgr::GetAttributeString(int32_t generalId, int32_t t) const {
  Item item = Get(generalId);
  return item ? GetAttributeString(item->Data(), t) : protocol::String();
}

// A typed field takes precedence over a list entry with the same id. Zero is returned for a null
// record and for a missing entry as well as for a real zero, so callers can't tell these apart.
int32_t GeneralMgr::GetAttributeI32(const Record& g, int32_t t) {
  if (!g) return 0;
  switch (static_cast<Attr>(t)) {
    case Attr::potential: return g->Potential();
    case Attr::level: return g->Level();
    case Attr::cell: return g->Cell();
    case Attr::star_lvl: return g->Star_lvl();
    case Attr::state: return g->State();
    case Attr::image: return g->Image();
    case Attr::soldier_image: return g->Soldier_image();
    case Attr::category_id: return g->Category_id();
    case Attr::icon: return g->Icon();
    case Attr::category_lv: return g->Category_level();
    case Attr::medal_level: return g->Medal_level();
    case Attr::specialty_type: return g->Specialty_type();
    case Attr::soldiers_type: return g->Soldiers_type();
    case Attr::dungeon_general_id: return g->Dungeon_general_id();
    case Attr::chartlet_index: return g->Chartlet_index();
    case Attr::sex: return g->Sex();
    case Attr::clan: return g->Clan();
    case Attr::generalId: return g->General_id();
    default: break;
  }
  AttrUpdate entry = FindEntry(g->AttributeList(), static_cast<int16_t>(t), &HasI32);
  return entry ? entry->Attribute_value() : 0;
}

// Covers the attributes whose fields are 64 bits wide. Reading exp through GetAttributeI32 would
// skip the field and look only in the attribute list, so callers must choose the getter that fits
// the attribute.
int64_t GeneralMgr::GetAttributeI64(const Record& g, int32_t t) {
  if (!g) return 0;
  switch (static_cast<Attr>(t)) {
    case Attr::general_fighting_capacity: return g->General_fighting_capacity_long();
    case Attr::upgradeNeedExp: return g->UpgradeNeedExp();
    case Attr::exp: return g->Exp();
    default: break;
  }
  AttrUpdate entry = FindEntry(g->AttributeList(), static_cast<int16_t>(t), &HasI64);
  return entry ? entry->Attribute_value_long() : 0;
}

protocol::String GeneralMgr::GetAttributeString(const Record& g, int32_t t) {
  if (!g) return nullptr;
  switch (static_cast<Attr>(t)) {
    case Attr::name: return g->Name();
    case Attr::general_intro: return g->General_intro();
    case Attr::category_intro: return g->Category_intro();
    case Attr::specialty: return g->Specialty();
    case Attr::find: return g->Find();
    default: break;
  }
  AttrUpdate entry = FindEntry(g->AttributeList(), static_cast<int16_t>(t), &HasText);
  return entry ? entry->Attribute_str() : protocol::String();
}

List<int32_t> GeneralMgr::GetAttributeI32List(const Record& g, int32_t t) {
  if (!g) return nullptr;
  AttrUpdate entry = FindEntry(g->AttributeList(), static_cast<int16_t>(t), &HasList);
  return entry ? entry->Attribute_list() : nullptr;
}

// The any holds exactly the type that the getter returns, and any_cast does not convert between
// number types. Callers need to know the type of the attribute. An empty any means a null record,
// or an attribute with neither a field nor a filled entry.
std::any GeneralMgr::GetAttribute(const Record& g, int32_t t) {
  if (!g) return {};
  switch (static_cast<Attr>(t)) {
    case Attr::potential: return g->Potential();
    case Attr::name: return g->Name();
    case Attr::level: return g->Level();
    case Attr::exp: return g->Exp();
    case Attr::upgradeNeedExp: return g->UpgradeNeedExp();
    case Attr::cell: return g->Cell();
    case Attr::star_lvl: return g->Star_lvl();
    case Attr::general_intro: return g->General_intro();
    case Attr::category_intro: return g->Category_intro();
    case Attr::general_fighting_capacity: return g->General_fighting_capacity_long();
    case Attr::state: return g->State();
    case Attr::image: return g->Image();
    case Attr::soldier_image: return g->Soldier_image();
    case Attr::category_id: return g->Category_id();
    case Attr::icon: return g->Icon();
    case Attr::category_lv: return g->Category_level();
    case Attr::medal_level: return g->Medal_level();
    case Attr::specialty: return g->Specialty();
    case Attr::specialty_type: return g->Specialty_type();
    case Attr::soldiers_type: return g->Soldiers_type();
    case Attr::find: return g->Find();
    case Attr::dungeon_general_id: return g->Dungeon_general_id();
    case Attr::chartlet_index: return g->Chartlet_index();
    case Attr::weaponOnBody: return g->WeaponOnBody();
    case Attr::sex: return g->Sex();
    case Attr::clan: return g->Clan();
    case Attr::generalId: return g->General_id();
    default: break;
  }
  AttrUpdate entry = FindEntry(g->AttributeList(), static_cast<int16_t>(t), nullptr);
  if (!entry) return {};
  // If an entry has several kinds set, the first in this order is returned. ApplyListAttribute
  // tests the kinds in the same order, so keep the two in step.
  if (entry->__isset.attribute_value) return entry->Attribute_value();
  if (entry->__isset.attribute_str) return entry->Attribute_str();
  if (entry->__isset.attribute_value_long) return entry->Attribute_value_long();
  if (entry->__isset.attribute_list) return entry->Attribute_list();
  return {};
}

// Returns a known id unchanged. An unknown id is logged and becomes unknow, which lets the
// switches of the callers fall to their default branch.
int32_t GeneralMgr::GetAttributeType(int32_t id) {
  if (KnownAttributes().contains(id)) return id;
  core::XLogger::LogErrorFormat(kUnknownAttribute, {id});
  return A(Attr::unknow);
}

// Builds a separate record from an attribute list without touching the stored generals. The result
// is not null even for a null list; it then carries just the id. Attributes the list doesn't
// mention keep the defaults of a new record.
GeneralMgr::Record GeneralMgr::Translate(int32_t generalId, const List<AttrUpdate>& list) {
  auto g = MakePtr<VTQ_GeneralResponse>();
  g->SetGeneral_id(generalId);
  if (!list) return g;
  for (const AttrUpdate& u : list) {
    if (!u) continue;
    // The three kinds of value are read up front, whichever one is set, and each case uses the one
    // that matches its field.
    const int32_t v = u->Attribute_value();
    const int64_t l = u->Attribute_value_long();
    const auto& s = u->Attribute_str();
    switch (static_cast<Attr>(GetAttributeType(u->Attribute_id()))) {
      case Attr::potential: g->SetPotential(v); break;
      case Attr::trait: g->SetTrait(v); break;
      case Attr::level: g->SetLevel(static_cast<int16_t>(v)); break;
      case Attr::exp: g->SetExp(l); break;
      case Attr::upgradeNeedExp: g->SetUpgradeNeedExp(l); break;
      case Attr::cell: g->SetCell(v); break;
      case Attr::star_lvl: g->SetStar_lvl(v); break;
      case Attr::general_intro: g->SetGeneral_intro(s); break;
      case Attr::category_intro: g->SetCategory_intro(s); break;
      case Attr::general_fighting_capacity: g->SetGeneral_fighting_capacity_long(l); break;
      case Attr::state: g->SetState(v); break;
      case Attr::image: g->SetImage(v); break;
      case Attr::soldier_image: g->SetSoldier_image(v); break;
      case Attr::category_id: g->SetCategory_id(v); break;
      case Attr::icon: g->SetIcon(v); break;
      case Attr::category_lv: g->SetCategory_level(v); break;
      case Attr::medal_level: g->SetMedal_level(v); break;
      case Attr::specialty: g->SetSpecialty(s); break;
      case Attr::specialty_type: g->SetSpecialty_type(static_cast<int8_t>(v)); break;
      case Attr::soldiers_type: g->SetSoldiers_type(static_cast<int8_t>(v)); break;
      case Attr::find: g->SetFind(s); break;
      case Attr::dungeon_general_id: g->SetDungeon_general_id(v); break;
      case Attr::sex: g->SetSex(static_cast<int8_t>(v)); break;
      case Attr::clan: g->SetClan(static_cast<int8_t>(v)); break;
      default: break;
    }
  }
  return g;
}

// Negative puts a first, positive puts b first, and 0 means equal. Both records must be non-null.
// With compareCell, a general in the PVE formation comes before one outside it whatever their
// strength: one inside with capacity 100 precedes one outside with 900. Without it, the one with
// 900 comes first.
int GeneralMgr::Sort(const Record& a, const Record& b, bool compareCell) {
  if (compareCell) {
    auto formations = EmbattleMgr::Instance();
    const bool inA = formations->IsInEmbatle(EmbattleType::PVE, a->General_id());
    const bool inB = formations->IsInEmbatle(EmbattleType::PVE, b->General_id());
    if (inA != inB) return inA ? -1 : 1;
  }
  // Compares instead of subtracting, because the difference of two 64-bit capacities might not fit
  // the int result. Each later key counts only when the ones before it are equal.
  auto higherFirst = [](int64_t x, int64_t y) { return x > y ? -1 : (x < y ? 1 : 0); };
  if (int c = higherFirst(a->General_fighting_capacity_long(), b->General_fighting_capacity_long()))
    return c;
  if (int c = higherFirst(a->Potential(), b->Potential())) return c;
  if (int c = higherFirst(a->Trait(), b->Trait())) return c;
  return higherFirst(a->Level(), b->Level());
}

void GeneralMgr::OpenGeneralView(int32_t generalId) {
  auto store = Instance();
  Item item = store->Get(generalId);
  if (!item || !item->Data()) return;
  auto screens = FindOwner<IGeneralScreens>("The general views");
  if (!screens) return;
  // A general that is not owned gets its own view, without the sorted list of owned generals to go
  // with it.
  if (item->Data()->State() != kOwned) return screens->OpenGeneralNotOwn(item->Data());
  List<Record> generals = store->GetGenerals();
  // GetGenerals made this list for the call, so sorting it does not disturb the manager. Testing
  // for less than 0 makes equal generals compare false in both directions, which std::sort
  // requires.
  std::sort(generals.Items().begin(), generals.Items().end(),
            [](const Record& a, const Record& b) { return Sort(a, b, true) < 0; });
  screens->OpenGeneralInformation(generals, item->Data(), true);
}

// Each call makes a new template with two separate model items, both placed at kRoleChildPos, so
// changing one result does not affect another.
Ptr<data::VTFRoleGenerateTemplete> GeneralMgr::CreateNewGenerateData() {
  constexpr int kModels = 2;
  auto made = MakePtr<data::VTFRoleGenerateTemplete>();
  auto list = List<Ptr<data::VTFModelItem>>::Make();
  for (int i = 0; i < kModels; ++i) {
    auto model = MakePtr<data::VTFModelItem>(0);
    model->SetChildPosId(kRoleChildPos);
    list.Add(model);
  }
  made->SetItems(list);
  return made;
}

// ---- changes ----

void GeneralMgr::Init(const List<Record>& list) {
  // An empty list returns before CallUpdateAll, so it neither clears the stored generals nor
  // announces anything.
  if (!list || list.Empty()) return;
  for (const Record& record : list) {
    if (!record) continue;
    // The conversion runs before the check for a known id, so the record passed in gets its new
    // attribute list even if it is then skipped.
    record->SetAttributeList(app::PlayerData::GeneralI32ToI64(record->AttributeList()));
    // The first record of an id wins. A duplicate in the list, or a general stored earlier, leaves
    // the existing item as it is; Update is the way to replace its record.
    if (Get(record->General_id())) continue;
    auto item = MakePtr<VTGeneralItem>();
    item->SetData(record);
    item->InitListener();
    // Passes false where Update passes true, because the whole batch is announced once after the
    // loop by CallUpdateAll.
    Add(record->General_id(), item, false);
  }
  CallUpdateAll();
}

void GeneralMgr::Update(const Record& record) {
  Item item = Get(record->General_id());
  if (!item) {
    item = MakePtr<VTGeneralItem>();
    item->SetData(record);
    item->InitListener();
    Add(record->General_id(), item, true);
    return;
  }
  // The existing item stays and just its record is exchanged, so code that holds the item sees the
  // new data. References to the old record no longer follow the general.
  item->SetData(record);
  BaseUpdateManager::Update(item);
}

// Marks the first slot that holds this weapon id as worn. The state is kept both on the weapon's
// data and on the slot, and the two are set together so that they agree. A slot without data is
// passed over, and a weapon that matches no slot changes nothing.
void GeneralMgr::WeaponWorn(const Item& general, const Ptr<messages::WeaponBagResponse>& weapon) {
  if (!weapon || !weapon->Detail()) return;
  for (const auto& slot : general->Weapons()) {
    if (slot->Data() && slot->Data()->WeaponId() == weapon->Detail()->WeaponId()) {
      slot->Data()->SetState(2);
      slot->SetState(GeneralWeaponItemState::Wear);
      return;
    }
  }
}

void GeneralMgr::Update(const Ptr<messages::WeaponBagResponse>& weapon) {
  if (Item general = Get(weapon->GeneralID())) WeaponWorn(general, weapon);
}

void GeneralMgr::Update(const Ptr<messages::PlayerGeneralWeaponBagResponse>& message) {
  Item general = Get(message->General_id());
  if (!general || !message->PlayerBag()) return;
  // The general comes from the message, not from each weapon. Slots whose weapon isn't in the bag
  // keep the state they had.
  for (const auto& weapon : message->PlayerBag()) WeaponWorn(general, weapon);
}

void GeneralMgr::Update(const Ptr<messages::GeneralStarResponse>& star) {
  Item general = Get(star->General_id());
  if (!general || !general->Data()) return;
  auto required = star->RequiredWeapon();
  if (!required) return;
  for (int i = 0; i < required.Count(); ++i) {
    // Guards the slot index below. The throw comes during the loop, after the slots before it have
    // been given their new weapons.
    if (i >= VTGeneralItem::kWeaponSlots) {
      throw OutOfRangeError("more required weapons than weapon slots");
    }
    // Position decides the slot: the first required weapon goes to slot 0, the second to slot 1.
    // The state returns to Unknow because the old one described the weapon held before. With fewer
    // weapons than slots, the remaining slots are left alone.
    const auto& slot = general->Weapons()[static_cast<std::size_t>(i)];
    slot->SetData(required[i]);
    slot->SetState(GeneralWeaponItemState::Unknow);
  }
  auto stored = general->Data()->GeneralStarWeapon();
  // The record's own star data is refreshed in place, but only when both lists have the same
  // length, so each index can be written. The slot and the list are given the same weapon objects.
  if (stored && stored->RequiredWeapon() && stored->RequiredWeapon().Count() == required.Count()) {
    auto list = stored->RequiredWeapon();
    for (int i = 0; i < required.Count(); ++i) list[i] = required[i];
  }
}

namespace {

// Puts `skill` in place of the list's entry of the same skill id; a list without one is left.
template <class Skill>
void ReplaceSkill(List<Ptr<Skill>> list, const Ptr<Skill>& skill) {
  // The list is passed by value but is a handle to shared elements, so writing an element here
  // changes the record's own list. The skill must be non-null, and a skill that isn't in the list
  // is not added.
  if (!list) return;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i] && list[i]->Skill_id() == skill->Skill_id()) {
      list[i] = skill;
      return;
    }
  }
}

}  // namespace

// Replaces the whole soul part of the record. This and the three updates that follow do not call
// the listeners or dispatch an event themselves.
void GeneralMgr::Update(const Ptr<messages::VTQ_GeneralSoulResponse>& soul) {
  if (Record g = GetGeneralResponse(soul->General_id())) g->SetGeneralSoulResponse(soul);
}

void GeneralMgr::Update(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& advance) {
  if (Record g = GetGeneralResponse(advance->General_id()))
    g->SetGeneralAdvanceInfoResponse(advance);
}

void GeneralMgr::Update(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill) {
  Record g = GetGeneralResponse(skill->General_id());
  // A soul skill has a place only inside the soul response, so one that arrives before the
  // general's soul response is dropped.
  if (!g || !g->GeneralSoulResponse()) return;
  ReplaceSkill(g->GeneralSoulResponse()->SkillList(), skill);
}

void GeneralMgr::Update(const Ptr<messages::VTQ_GeneralSkillResponse>& skill) {
  Record g = GetGeneralResponse(skill->General_id());
  if (!g) return;
  ReplaceSkill(g->ListResponse(), skill);
}

void GeneralMgr::Update(const Ptr<messages::VTQ_GrowthLineResponse>& growth) {
  Item item = Get(growth->General_id());
  if (!item) return;
  constexpr int8_t kWholeList = 1;
  // A whole-list response replaces the stored lines as they arrived, without sorting. Other
  // request types are merged into the stored lines.
  if (growth->ReqType() == kWholeList) {
    item->SetSkillReviewData(growth->GrowthLineList());
  } else {
    auto review = item->SkillReviewData();
    // With no stored list there is nothing to merge into. This returns before the dispatch, so no
    // event follows.
    if (!review) return;
    auto merge = [&review](const Ptr<messages::GrowthLineResponse>& line) {
      if (!line) return;
      for (int i = 0; i < review.Count(); ++i) {
        if (review[i] && review[i]->GrowthLineId() == line->GrowthLineId()) {
          review[i] = line;
          return;
        }
      }
      review.Add(line);
    };
    auto byId = [](const Ptr<messages::GrowthLineResponse>& a,
                   const Ptr<messages::GrowthLineResponse>& b) {
      // A null line counts as id 0, so the comparison does not dereference it.
      return (a ? a->GrowthLineId() : 0) < (b ? b->GrowthLineId() : 0);
    };
    if (auto lines = growth->GrowthLineList()) {
      for (const auto& line : lines) merge(line);
      std::sort(review.Items().begin(), review.Items().end(), byId);
    }
    if (growth->GrowthLineResponse()) {
      merge(growth->GrowthLineResponse());
      std::sort(review.Items().begin(), review.Items().end(), byId);
    }
  }
  // The event carries the general's complete list after the merge, not just the lines that
  // changed.
  app::GameEventManager::Instance()->Dispatch(
      kGrowthLinesEvent, app::MakeInput(growth->General_id(), item->SkillReviewData()));
}

void GeneralMgr::UpdateAttribute(const Ptr<UpdateGeneralAttributeResponse>& update) {
  // With false, an attribute that lives in the attribute list is dropped while that list is still
  // null or empty. Typed fields are written either way.
  ApplyAttribute(update, false);
}

// Each typed case reads the old value, stores the new one and only then notifies, so a listener
// that reads the general back finds the new value. Trait, level and category level return early
// when nothing changes; the other typed cases notify even for an equal value.
void GeneralMgr::ApplyAttribute(const AttrUpdate& update, bool appendToEmpty) {
  Item item = Get(update->General_id());
  if (!item || !item->Data()) return;
  VTQ_GeneralResponse& g = *item->Data();
  const int32_t id = update->General_id();
  // An unknown id becomes unknow and goes to the default branch. There the entry is still stored
  // under the id that was sent, while listeners are given unknow as the attribute type.
  const int32_t t = GetAttributeType(update->Attribute_id());
  const int32_t v = update->Attribute_value();
  const int64_t l = update->Attribute_value_long();
  auto notify = [&](const std::any& val, const std::any& old, AttributeValueType kind) {
    CallUpdateAttribute(val, old, id, t, kind);
  };
  switch (static_cast<Attr>(t)) {
    case Attr::potential: {
      const int32_t old = g.Potential();
      g.SetPotential(v);
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::trait: {
      const int32_t old = g.Trait();
      if (old == v) return;
      g.SetTrait(v);
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::name: {
      protocol::String old = g.Name();
      g.SetName(update->Attribute_str());
      return notify(update->Attribute_str(), old, AttributeValueType::String);
    }
    case Attr::level: {
      const int16_t old = g.Level();
      // Narrowed before the comparison, so the test is made against the value that would actually
      // be stored.
      const auto level = static_cast<int16_t>(v);
      if (old == level) return;
      g.SetLevel(level);
      // The weapon slots keep a copy of the general's level. They are brought up to date before
      // anyone is notified, so that a listener doesn't see a new general level beside old slot
      // levels.
      for (const auto& slot : item->Weapons()) slot->SetGeneralLevel(level);
      PushChange(kLevelChange, old, level, id);
      // The any holds an int16_t here, as the I16 kind says; an any_cast to int32_t would fail.
      notify(level, old, AttributeValueType::I16);
      // Level and experience changes share this event, and it carries no argument, so a receiver
      // has to read the current values itself.
      app::GameEventManager::Instance()->Dispatch(kLevelOrExpEvent);
      // The story service is optional; without it the level change is complete at this point.
      if (auto story = FindService<IStoryState>()) {
        story->UpdateCondition(kLevelStoryCondition, id, static_cast<int8_t>(level & 0xFF));
      }
      return;
    }
    case Attr::exp: {
      const int64_t old = g.Exp();
      g.SetExp(l);
      notify(l, old, AttributeValueType::I64);
      app::GameEventManager::Instance()->Dispatch(kLevelOrExpEvent);
      return;
    }
    case Attr::upgradeNeedExp: {
      const int64_t old = g.UpgradeNeedExp();
      g.SetUpgradeNeedExp(l);
      return notify(l, old, AttributeValueType::I64);
    }
    case Attr::cell: {
      const int32_t old = g.Cell();
      g.SetCell(v);
      return notify(v, old, AttributeValueType::I8);
    }
    case Attr::star_lvl: {
      const int32_t old = g.Star_lvl();
      g.SetStar_lvl(v);
      PushChange(kStarChange, old, v, id);
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::general_intro:
    case Attr::category_intro: {
      const bool intro = t == A(Attr::general_intro);
      protocol::String old = intro ? g.General_intro() : g.Category_intro();
      if (intro) {
        g.SetGeneral_intro(update->Attribute_str());
      } else {
        g.SetCategory_intro(update->Attribute_str());
      }
      return notify(update->Attribute_str(), old, AttributeValueType::String);
    }
    case Attr::general_fighting_capacity: {
      const int64_t old = g.General_fighting_capacity_long();
      g.SetGeneral_fighting_capacity_long(l);
      PushChange(kFightingChange, old, l, id);
      return notify(l, old, AttributeValueType::I64);
    }
    case Attr::state: {
      const int32_t old = g.State();
      g.SetState(v);
      // When a general becomes owned and has its item resource, the item's listeners are set up
      // after the state is stored and before the change is announced.
      if (v == kOwned && g.ItemResource()) item->InitListener();
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::image:
    case Attr::soldier_image:
    case Attr::category_id:
    case Attr::icon:
    case Attr::awaken_lvl:
    case Attr::medal_level:
    case Attr::dungeon_general_id:
    case Attr::chartlet_index: {
      using Getter = int32_t (VTQ_GeneralResponse::*)() const;
      using Setter = void (VTQ_GeneralResponse::*)(int32_t);
      // Getter and setter of each int32_t field that shares this code, built on first use. Every
      // case label above needs a row, because the at() below throws for a missing key. A field of
      // another width can't be added, since the member pointer types must match exactly.
      static const std::unordered_map<int32_t, std::pair<Getter, Setter>> fields = {
          {A(Attr::image), {&VTQ_GeneralResponse::Image, &VTQ_GeneralResponse::SetImage}},
          {A(Attr::soldier_image),
           {&VTQ_GeneralResponse::Soldier_image, &VTQ_GeneralResponse::SetSoldier_image}},
          {A(Attr::category_id),
           {&VTQ_GeneralResponse::Category_id, &VTQ_GeneralResponse::SetCategory_id}},
          {A(Attr::icon), {&VTQ_GeneralResponse::Icon, &VTQ_GeneralResponse::SetIcon}},
          {A(Attr::awaken_lvl),
           {&VTQ_GeneralResponse::Awaken_lvl, &VTQ_GeneralResponse::SetAwaken_lvl}},
          {A(Attr::medal_level),
           {&VTQ_GeneralResponse::Medal_level, &VTQ_GeneralResponse::SetMedal_level}},
          {A(Attr::dungeon_general_id),
           {&VTQ_GeneralResponse::Dungeon_general_id, &VTQ_GeneralResponse::SetDungeon_general_id}},
          {A(Attr::chartlet_index),
           {&VTQ_GeneralResponse::Chartlet_index, &VTQ_GeneralResponse::SetChartlet_index}}};
      const auto& [get, set] = fields.at(t);
      const int32_t old = (g.*get)();
      (g.*set)(v);
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::category_lv: {
      const int32_t old = g.Category_level();
      if (old == v) return;
      g.SetCategory_level(v);
      return notify(v, old, AttributeValueType::I32);
    }
    case Attr::specialty:
    case Attr::find: {
      const bool specialty = t == A(Attr::specialty);
      protocol::String old = specialty ? g.Specialty() : g.Find();
      if (specialty) {
        g.SetSpecialty(update->Attribute_str());
      } else {
        g.SetFind(update->Attribute_str());
      }
      return notify(update->Attribute_str(), old, AttributeValueType::String);
    }
    case Attr::specialty_type:
    case Attr::soldiers_type: {
      const bool specialty = t == A(Attr::specialty_type);
      const int8_t old = specialty ? g.Specialty_type() : g.Soldiers_type();
      // Narrowed once so that the field and the listeners get the same value; the any holds an
      // int8_t, matching the I8 kind.
      const auto value = static_cast<int8_t>(v);
      if (specialty) {
        g.SetSpecialty_type(value);
      } else {
        g.SetSoldiers_type(value);
      }
      return notify(value, old, AttributeValueType::I8);
    }
    // Attributes without a case above live in the record's attribute list.
    default: return ApplyListAttribute(g, update, t, appendToEmpty);
  }
}

void GeneralMgr::ApplyListAttribute(VTQ_GeneralResponse& g, const AttrUpdate& update, int32_t t,
                                    bool appendToEmpty) {
  auto list = g.AttributeList();
  // An empty list is treated like a missing one. When appending is allowed, the new list is
  // attached to the record first, so the entry added further down through the local handle reaches
  // the record too.
  if (!list || list.Empty()) {
    if (!appendToEmpty) return;
    list = List<AttrUpdate>::Make();
    g.SetAttributeList(list);
  }
  const int32_t id = update->General_id();
  const auto& set = update->__isset;
  AttrUpdate entry = FindEntry(list, update->Attribute_id(), nullptr);
  if (!entry) {
    // The update object itself becomes the stored entry, so changing it afterwards would change
    // the record.
    list.Add(update);
    // A first value is reported to listeners with a zero or empty old value, but no change is
    // pushed, as there was no earlier value to differ from.
    if (set.attribute_value) {
      CallUpdateAttribute(update->Attribute_value(), int32_t{0}, id, t, AttributeValueType::I32);
    } else if (set.attribute_str) {
      CallUpdateAttribute(update->Attribute_str(), protocol::String(""), id, t,
                          AttributeValueType::String);
    } else if (set.attribute_value_long) {
      CallUpdateAttribute(update->Attribute_value_long(), int32_t{0}, id, t,
                          AttributeValueType::I64);
    } else if (set.attribute_list) {
      CallUpdateAttribute(update->Attribute_list(), List<int32_t>(), id, t,
                          AttributeValueType::ListI32);
    }
    return;
  }
  // The stored entry can be this very object, since a first update is kept as the entry. Old and
  // new would then be the same, so there is nothing to report.
  if (entry == update) return;
  // Only the first kind that is set gets applied: an update with both a 32-bit and a 64-bit value
  // stores the 32-bit one.
  if (set.attribute_value) {
    const int32_t old = entry->Attribute_value();
    entry->SetAttribute_value(update->Attribute_value());
    // For example, when attribute 4 goes from 100 to 130 and the constants name no id for it,
    // change 5 is pushed with 100 and 130. Text and list values have no numeric difference and
    // push nothing.
    PushChange(ChangeId(t), old, update->Attribute_value(), g.General_id());
    CallUpdateAttribute(update->Attribute_value(), old, id, t, AttributeValueType::I32);
  } else if (set.attribute_str) {
    protocol::String old = entry->Attribute_str();
    entry->SetAttribute_str(update->Attribute_str());
    CallUpdateAttribute(update->Attribute_str(), old, id, t, AttributeValueType::String);
  } else if (set.attribute_value_long) {
    const int64_t old = entry->Attribute_value_long();
    entry->SetAttribute_value_long(update->Attribute_value_long());
    PushChange(ChangeId(t), old, update->Attribute_value_long(), g.General_id());
    CallUpdateAttribute(update->Attribute_value_long(), old, id, t, AttributeValueType::I64);
  } else if (set.attribute_list) {
    // Keeps a handle to the old list before the entry is given the new one, so listeners receive
    // both.
    List<int32_t> old = entry->Attribute_list();
    entry->SetAttribute_list(update->Attribute_list());
    CallUpdateAttribute(update->Attribute_list(), old, id, t, AttributeValueType::ListI32);
  }
}

void GeneralMgr::UpdateAttribute(const Ptr<messages::UpdateGeneralPropertyResponse>& update) {
  Item item = Get(update->General_id());
  if (!item || !item->Data()) return;
  VTQ_GeneralResponse& g = *item->Data();
  const int32_t id = update->General_id();
  // The field is optional. Without this test, a message that omits the experience would overwrite
  // the stored value with a default.
  if (update->__isset.exp) {
    const int64_t old = g.Exp();
    g.SetExp(update->Exp());
    CallUpdateAttribute(update->Exp(), old, id, A(Attr::exp), AttributeValueType::I64);
  }
  if (update->__isset.upgradeNeedExp) {
    const int64_t old = g.UpgradeNeedExp();
    g.SetUpgradeNeedExp(update->UpgradeNeedExp());
    CallUpdateAttribute(update->UpgradeNeedExp(), old, id, A(Attr::upgradeNeedExp),
                        AttributeValueType::I64);
  }
  // The merge reuses scratch space, so its records are applied once it is done.
  std::vector<AttrUpdate> merged;
  app::PlayerData::GeneralI32ToI64(
      id, update->AttributeMap(), update->AttributeMap_long(),
      Bind(this, [&merged](int32_t, const AttrUpdate& record) { merged.push_back(record); }));
  // ApplyAttribute looks the general up again for each record, so if a listener removes the
  // general partway, the remaining records do nothing.
  for (const AttrUpdate& record : merged) ApplyAttribute(record, false);
}

void GeneralMgr::CallUpdateAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                                     int32_t attributeType, AttributeValueType attributeValueType) {
  // The count is taken once and the walk goes from last to first, so a listener may remove itself
  // during its call without making the loop skip one that is still waiting.
  int count = static_cast<int>(listeners.size());
  for (int i = count - 1; i >= 0; --i) {
    // A callback may remove several listeners. With three registered, if the call at index 2
    // leaves just one, index 1 is out of range and skipped, and index 0 is still called.
    if (i >= static_cast<int>(listeners.size())) continue;
    auto listener = RefCast<IGeneralUpdateListener>(listeners[static_cast<std::size_t>(i)]);
    // The cast gives null for an object that does not implement the general listener interface,
    // and such an entry is passed over.
    if (listener)
      listener->UpdateGeneralAttribute(val, oldVal, key, attributeType, attributeValueType);
  }
}

}  // namespace vt::state

// Explicit instantiations: the template members for these types are generated in this source file.
// The program may contain just one such definition for each, so they belong here and not in a
// header.
template class vt::core::VTSingleton<vt::state::GeneralMgr>;
template class vt::core::BaseUpdateManager<vt::state::VTGeneralItem, int32_t,
                                           vt::state::GeneralMgr>;
