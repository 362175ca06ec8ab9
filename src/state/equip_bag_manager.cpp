/*
 * Keeps the equipment bag as one list and answers event-bus queries with lists filtered from it.
 * Start binds the handlers and requests the bag; Init takes the answer, and Add, Remove,
 * AdornEquip and UnsnatchEquip apply later changes, finding records by instance id. Init and Add
 * share Merge, which decides whether a record is added, replaced or removed and raises the
 * matching event. The query handlers build on Filter, whose result is a new list, so sorting it
 * leaves the bag's order alone. A null bag means none has arrived yet, which is not the same as an
 * empty one.
 */
#include "state/equip_bag_manager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"

namespace vt::state {
namespace {

using Entry = EquipBagManager::Entry;

// Destroy unregisters through this table, so it must name each id that Start registers. A query
// added only in Start would keep its handler after Destroy.
constexpr int kQueryIds[] = {app::GameEventConst::OPEN_EQUIP_BAG,
                             app::GameEventConst::OPEN_SELECT_EQUIP,
                             app::GameEventConst::OPEN_SELECT_GEM,
                             app::GameEventConst::OPEN_COMPSE_GEM,
                             app::GameEventConst::HAVE_PART_EQUIP,
                             app::GameEventConst::HAVE_PART_ADVANCE_EQUIP,
                             app::GameEventConst::GET_EQUIP_ITEM_NUMBER,
                             app::GameEventConst::GET_EQUIP_ALL_TYPE_PART,
                             app::GameEventConst::GET_GODHEAD_WEAPON_ALL_TYPE_KEY,
                             app::GameEventConst::GET_EQUIP_ALL_TYPE_SUITE};

void Raise(int id, Ptr<app::InputEventParam> param) {
  app::GameEventManager::Instance()->Dispatch(id, param);
}

// A null record or one without a detail belongs to no type. Filters and sorts that come after this
// test can therefore read Detail() without checking it again.
bool IsOfType(const Entry& entry, int32_t type) {
  return entry && entry->Detail() && entry->Detail()->Type() == type;
}

bool IsOfTypeAndPart(const Entry& entry, int32_t type, int32_t bodyPart) {
  return IsOfType(entry, type) && entry->Detail()->BodyPart() == bodyPart;
}

// Whether the ";"-separated soldier-kind list names `key`; pieces that are not numbers name none.
bool NamesSoldierKind(std::string_view list, int32_t key) {
  while (!list.empty()) {
    // For "3;12" and key 12, the first pass reads "3" and drops two characters, and the second
    // finds no separator, takes the rest and matches. On the last piece cut is npos, which ends
    // the loop.
    std::size_t cut = list.find(';');
    std::string_view piece = list.substr(0, cut);
    int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check refuses a piece such as "12a", from which from_chars would read 12 and report
    // no error. An empty piece fails with an error code instead.
    if (error == std::errc() && end == piece.data() + piece.size() && value == key) return true;
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return false;
}

}  // namespace

void EquipBagManager::Start() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::OPEN_EQUIP_BAG, Bind(this, &EquipBagManager::OpenEquipBag));
  events->Register(app::GameEventConst::OPEN_SELECT_EQUIP,
                   Bind(this, &EquipBagManager::OpenSelectEquip));
  events->Register(app::GameEventConst::OPEN_SELECT_GEM,
                   Bind(this, &EquipBagManager::OpenSelectGem));
  events->Register(app::GameEventConst::OPEN_COMPSE_GEM,
                   Bind(this, &EquipBagManager::OpenCompseGem));
  events->Register(app::GameEventConst::HAVE_PART_EQUIP,
                   Bind(this, &EquipBagManager::HavePartEquip));
  events->Register(app::GameEventConst::HAVE_PART_ADVANCE_EQUIP,
                   Bind(this, &EquipBagManager::HavePartAdvanceEquip));
  events->Register(app::GameEventConst::GET_EQUIP_ITEM_NUMBER,
                   Bind(this, &EquipBagManager::GetEquipItemNumber));
  events->Register(app::GameEventConst::GET_EQUIP_ALL_TYPE_PART,
                   Bind(this, &EquipBagManager::GetEquipAllTypePart));
  events->Register(app::GameEventConst::GET_GODHEAD_WEAPON_ALL_TYPE_KEY,
                   Bind(this, &EquipBagManager::GetGodheadWeaponAllTypeKey));
  events->Register(app::GameEventConst::GET_EQUIP_ALL_TYPE_SUITE,
                   Bind(this, &EquipBagManager::GetEquipAllTypeSuite));
  // Until the answer arrives no bag is held, and the queries bound above work with empty lists.
  net::RequestFactory::Send_WuQi_Request(kLoadBagRequest, 0, 0, List<int32_t>(), 0, 0);
}

void EquipBagManager::Destroy() {
  responses = nullptr;
  redDotDict.Clear();
  // On shutdown the event manager may already be gone, and then there is nothing to unregister
  // from.
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  for (int id : kQueryIds) events->UnAllRegister(id);
}

int EquipBagManager::IndexOf(int32_t instanceId) const {
  if (!responses) return -1;
  for (int i = 0; i < responses.Count(); ++i) {
    // The first list is taken as it comes and may contain null records, so they are skipped here.
    if (responses[i] && responses[i]->Instance_id() == instanceId) return i;
  }
  return -1;
}

// Callers make sure that a bag is held before they come here. Each record ends in one outcome:
// replaced, removed or added.
void EquipBagManager::Merge(const Entry& entry) {
  if (!entry) return;
  int held = IndexOf(entry->Instance_id());
  if (held >= 0) {
    responses.RemoveAt(held);
    // For a held item, a count of 3 puts the new record at the end of the list, not in its old
    // place, while a count of 0 leaves the item out. The removal event carries the incoming
    // record, not the one that was held.
    if (entry->Num() >= 1) {
      responses.Add(entry);
      Raise(kEntryReplacedEvent, app::MakeInput(entry));
    } else {
      Raise(kEntryRemovedEvent, app::MakeInput(entry));
    }
    return;
  }
  // A record the bag does not hold joins it whatever its count: the first load keeps such
  // records too, and a piece of equipment may come without a count of its own.
  responses.Add(entry);
  Raise(kEntryAddedEvent, app::MakeInput(entry));
  Raise(kCharacterEquipEvent, app::MakeInput(entry, CharacterEquipOperation::Add));
}

void EquipBagManager::Init(const Entries& list) {
  if (!responses) {
    // The first list raises no added events for its records; only the red-dot announcement
    // follows. If the list is null, the bag stays null and that announcement is skipped too.
    responses = list;
  } else if (list) {
    for (const Entry& entry : list) Merge(entry);
  }
  RedDotCheckPrompt();
}

void EquipBagManager::Add(const Entry& entry) {
  if (!responses) {
    // An entry that arrives before any list starts the bag without an added event. From then on
    // Init merges its list instead of taking it over.
    responses = Entries::Make();
    if (entry) responses.Add(entry);
  } else {
    Merge(entry);
  }
  RedDotCheckPrompt();
}

void EquipBagManager::Remove(const List<int32_t>& instanceIds) {
  if (!instanceIds || !responses) return;
  for (int32_t id : instanceIds) {
    int held = IndexOf(id);
    // Ids that the bag does not hold are passed over without an event.
    if (held < 0) continue;
    // The record is kept before RemoveAt because the event has to carry it.
    Entry removed = responses[held];
    responses.RemoveAt(held);
    Raise(kEntryRemovedEvent, app::MakeInput(removed));
  }
}

void EquipBagManager::AdornEquip(const Entry& entry) {
  if (!entry) return;
  int held = IndexOf(entry->Instance_id());
  if (held >= 0) responses.RemoveAt(held);
}

void EquipBagManager::UnsnatchEquip(const Entry& entry) {
  if (!entry) return;
  if (!responses) responses = Entries::Make();
  int held = IndexOf(entry->Instance_id());
  // If the bag already holds the item, its record is swapped silently. Only an item that is new to
  // the bag raises the character event.
  if (held >= 0) {
    responses.RemoveAt(held);
    responses.Add(entry);
    return;
  }
  responses.Add(entry);
  Raise(kCharacterEquipEvent, app::MakeInput(entry, CharacterEquipOperation::Add));
}

void EquipBagManager::RedDotCheckPrompt() {
  if (!responses) return;
  // The table is rebuilt from nothing, so chips that have left the bag lose their entry.
  redDotDict.Clear();
  for (const Entry& entry : responses) {
    if (!IsOfType(entry, Chip)) continue;
    // A chip that needs 10 pieces gets true with 12 held and false with 9. It stays in the table
    // either way.
    redDotDict.Set(entry->Instance_id(), entry->Num() >= entry->Detail()->Synthesis_num());
  }
  Raise(kRedDotEvent, app::MakeInput(redDotDict));
}

template <class Keep>
EquipBagManager::Entries EquipBagManager::Filter(Keep keep) const {
  Entries found = Entries::Make();
  if (!responses) return found;
  for (const Entry& entry : responses) {
    // The null check comes first, so the predicates may dereference their argument.
    if (entry && keep(entry)) found.Add(entry);
  }
  return found;
}

EquipBagManager::Entries EquipBagManager::GetAllTypeEquipData(int32_t type) const {
  // Filter would answer an empty list here, so the missing bag has to be told apart beforehand.
  if (!responses) return nullptr;
  return Filter([type](const Entry& e) { return IsOfType(e, type); });
}

EquipBagManager::Answer EquipBagManager::OpenEquipBag(const Param& param) {
  // Without parameters the tab is None, and the answer carries a null list together with the
  // red-dot table. The type in the second parameter matters only for the Decompose tab.
  auto tab = param ? param->GetParam<ToggleItem>(0) : ToggleItem::None;
  int32_t type = param ? param->GetParam<int32_t>(1) : 0;
  Entries list;
  switch (tab) {
    case ToggleItem::Chip:
      list = Filter([](const Entry& e) { return IsOfType(e, Chip); });
      // The bag's chip tab draws its dots from the table as it stands.
      Raise(kRedDotEvent, app::MakeInput(redDotDict));
      break;
    case ToggleItem::Product:
      list = Filter([](const Entry& e) { return IsOfType(e, Equipment); });
      break;
    case ToggleItem::Decompose:
      list = Filter([type](const Entry& e) { return IsOfType(e, type); });
      break;
    case ToggleItem::None: break;
  }
  return app::MakeOutput(tab, list, redDotDict);
}

EquipBagManager::Answer EquipBagManager::OpenSelectEquip(const Param& param) {
  int32_t bodyPart = param ? param->GetParam<int32_t>(0) : 0;
  Entry worn = param ? param->GetParam<Entry>(1) : nullptr;
  Entries list =
      Filter([bodyPart](const Entry& e) { return IsOfTypeAndPart(e, Equipment, bodyPart); });
  // Highest trait first; entries with equal traits come in no fixed order. The filter above has
  // already dropped entries without a detail.
  std::sort(list.Items().begin(), list.Items().end(), [](const Entry& a, const Entry& b) {
    return a->Detail()->Trait() > b->Detail()->Trait();
  });
  // Counts the candidates that beat the worn piece. With traits 5, 4, 4 and 2 and a worn trait of
  // 4 the answer is 1; with nothing worn, or a worn record without a detail, all 4 count.
  int32_t better = list.Count();
  if (worn && worn->Detail()) {
    const int8_t wornTrait = worn->Detail()->Trait();
    better =
        static_cast<int32_t>(std::count_if(list.begin(), list.end(), [wornTrait](const Entry& e) {
          return e->Detail()->Trait() > wornTrait;
        }));
  }
  return app::MakeOutput(list, better);
}

EquipBagManager::Answer EquipBagManager::OpenSelectGem(const Param& param) {
  int32_t bodyPart = param ? param->GetParam<int32_t>(0) : 0;
  Entries list = Filter([bodyPart](const Entry& e) { return IsOfTypeAndPart(e, Gem, bodyPart); });
  // Highest level first, with no fixed order among gems of one level.
  std::sort(list.Items().begin(), list.Items().end(), [](const Entry& a, const Entry& b) {
    return a->Detail()->Level() > b->Detail()->Level();
  });
  return app::MakeOutput(list);
}

EquipBagManager::Answer EquipBagManager::OpenCompseGem(const Param&) {
  return app::MakeOutput(Filter([](const Entry& e) { return IsOfType(e, Gem); }));
}

EquipBagManager::Answer EquipBagManager::HavePartEquip(const Param& param) {
  // The body part comes before the type here, the reverse of GetEquipAllTypePart. Whoever raises
  // the query must keep to that order.
  int32_t bodyPart = param ? param->GetParam<int32_t>(0) : 0;
  int32_t type = param ? param->GetParam<int32_t>(1) : 0;
  return app::MakeOutput(
      Filter([&](const Entry& e) { return IsOfTypeAndPart(e, type, bodyPart); }).Count() > 0);
}

EquipBagManager::Answer EquipBagManager::HavePartAdvanceEquip(const Param& param) {
  int8_t trait = param ? param->GetParam<int8_t>(0) : int8_t{0};
  int32_t bodyPart = param ? param->GetParam<int32_t>(1) : 0;
  int32_t type = param ? param->GetParam<int32_t>(2) : 0;
  return app::MakeOutput(Filter([&](const Entry& e) {
                           // The comparison is strict, so a piece of the same trait does not count
                           // as an advance.
                           return IsOfTypeAndPart(e, type, bodyPart) &&
                                  e->Detail()->Trait() > trait;
                         }).Count() > 0);
}

EquipBagManager::Answer EquipBagManager::GetEquipItemNumber(const Param& param) {
  int8_t type = param ? param->GetParam<int8_t>(0) : int8_t{0};
  int32_t itemId = param ? param->GetParam<int32_t>(1) : 0;
  Entries list =
      Filter([&](const Entry& e) { return IsOfType(e, type) && e->Detail()->Id() == itemId; });
  // Answers with the first matching record in bag order, not with a number, and with a null record
  // when nothing matches.
  return app::MakeOutput(list.Empty() ? Entry() : list[0]);
}

EquipBagManager::Answer EquipBagManager::GetEquipAllTypePart(const Param& param) {
  int32_t type = param ? param->GetParam<int32_t>(0) : 0;
  int32_t bodyPart = param ? param->GetParam<int32_t>(1) : 0;
  return app::MakeOutput(
      Filter([&](const Entry& e) { return IsOfTypeAndPart(e, type, bodyPart); }));
}

EquipBagManager::Answer EquipBagManager::GetGodheadWeaponAllTypeKey(const Param& param) {
  int32_t type = param ? param->GetParam<int32_t>(0) : 0;
  int32_t key = param ? param->GetParam<int32_t>(1) : 0;
  return app::MakeOutput(Filter([&](const Entry& e) {
    if (!IsOfType(e, type)) return false;
    // This key is tested before the soldier list is read, so entries with an empty list match as
    // well. For another key, one piece of the list must equal it.
    if (key == kAnySoldierKind) return true;
    return NamesSoldierKind(e->Detail()->NeedSoldiersIdList().Str(), key);
  }));
}

EquipBagManager::Answer EquipBagManager::GetEquipAllTypeSuite(const Param& param) {
  // Raised without parameters, the query asks for type 0, which is Equipment, and suite 0.
  int32_t type = param ? param->GetParam<int32_t>(0) : 0;
  int32_t suite = param ? param->GetParam<int32_t>(1) : 0;
  return app::MakeOutput(Filter(
      [&](const Entry& e) { return IsOfType(e, type) && e->Detail()->SuitPart() == suite; }));
}

}  // namespace vt::state
