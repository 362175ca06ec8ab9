/*
 * Tests condition values and handles position maps, which run from position to general id. SiteOf
 * picks a page out of a record as it stands; StorePage builds on it and on CopySite to pass fresh
 * maps to the shared EmbattleMgr. PropertyValue reads an attribute from an opener's list, or gives
 * nothing.
 */
#include "features/army/formation/formation_rules.h"

#include <array>

#include "core/logging/x_logger.h"
#include "state/embattle_mgr.h"

namespace vt::army {
namespace {

constexpr int32_t kGeneralIdKey = 522;
// The sign tells the side of a single bound and the size whether the bound itself passes: against
// 10, AtMost accepts 10 while Below stops at 9.
enum OpType : int16_t {
  AtMost = -2,
  Below = -1,
  OneOf = 0,
  Above = 1,
  AtLeast = 2,
  NoneOf = 3,
  Within = 4,
  Outside = 5
};

bool Holds(const List<int32_t>& values, int32_t value) {
  return values && values.Contains(value);
}

int NeededValues(int16_t opType) {
  switch (opType) {
    case AtMost:
    case Below:
    case Above:
    case AtLeast: return 1;
    case Within:
    case Outside: return 2;
    default: return 0;
  }
}

}  // namespace

bool IsConditionMet(const data::EmbattleConditionItem& condition, int32_t value) {
  const List<int32_t>& values = condition.Values();
  int count = values ? values.Count() : 0;
  int16_t op = condition.OpType();
  // Guards the indexing below, a null list counting as zero values: Within given only {5} has 1 of
  // 2 and passes. List comparisons need none, so an empty OneOf refuses every value and an empty
  // NoneOf refuses none.
  if (count < NeededValues(op)) {
    core::XLogger::LogWarningFormat("formation condition {0} of key {1} has {2} values",
                                    {op, condition.Key(), count});
    return true;
  }
  switch (op) {
    case AtMost: return value <= values[0];
    case Below: return value < values[0];
    case OneOf: return Holds(values, value);
    case Above: return value > values[0];
    case AtLeast: return value >= values[0];
    case NoneOf: return !Holds(values, value);
    case Within: return values[0] <= value && value <= values[1];
    // Both ends belong to Within and to Outside: with 10 and 20, 10 passes either, 15 only Within
    // and 25 only Outside.
    case Outside: return value <= values[0] || value >= values[1];
    default: return true;
  }
}

Ptr<data::EmbattleConditionItemList> ForbidGenerals(const List<int32_t>& generalIds,
                                                    const std::string& warning) {
  auto condition = MakePtr<data::EmbattleConditionItem>();
  condition->SetKey(kGeneralIdKey);
  condition->SetOpType(NoneOf);
  condition->SetValues(generalIds ? generalIds : List<int32_t>::Make());
  condition->SetDesc(warning);
  auto list = MakePtr<data::EmbattleConditionItemList>();
  auto items = List<Ptr<data::EmbattleConditionItem>>::Make();
  items.Add(condition);
  list->SetItems(items);
  return list;
}

std::optional<int32_t> PropertyValue(
    const List<Ptr<messages::UpdateGeneralPropertyResponse>>& properties, int32_t generalId,
    int32_t attribute) {
  if (!properties) return std::nullopt;
  for (const auto& entry : properties) {
    if (!entry || entry->General_id() != generalId) continue;
    const Map<int8_t, int32_t>& attributes = entry->AttributeMap();
    if (!attributes) return std::nullopt;
    auto key = static_cast<int8_t>(attribute);
    if (!attributes.ContainsKey(key)) return std::nullopt;
    return attributes.Get(key);
  }
  return std::nullopt;
}

Site SiteOf(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record, int32_t page) {
  if (!record) return nullptr;
  switch (page) {
    case 1: return record->General_site2();
    case 2: return record->General_site3();
    case 3: return record->General_site4();
    default: return record->General_site();
  }
}

Site CopySite(const Site& site) {
  Site copy = Site::Make();
  if (site) {
    for (const auto& [position, generalId] : site) copy.Set(position, generalId);
  }
  return copy;
}

// Compares ids by value once the counts match: {1: 7, 2: 9} against {4: 9, 5: 7} is unchanged. An
// absent `stored` counts as changed; `now` must not be null.
bool GeneralSetChanged(const Site& stored, const Site& now) {
  if (!stored || stored.Count() != now.Count()) return true;
  for (const auto& [position, generalId] : now) {
    bool found = false;
    for (const auto& [at, held] : stored) found = found || held == generalId;
    if (!found) return true;
  }
  return false;
}

void StorePage(messages::EmbattleType kind,
               const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record, int32_t page,
               const Site& site) {
  std::array<Site, 4> pages;
  for (int32_t i = 0; i < 4; ++i) {
    // A page the record lacks stays null instead of becoming an empty map.
    if (Site held = SiteOf(record, i)) pages[i] = CopySite(held);
  }
  // Written after the loop so that the new map replaces the held one; a page outside 1 to 3 lands
  // in 0, as SiteOf reads it.
  pages[page >= 1 && page <= 3 ? page : 0] = CopySite(site);
  state::EmbattleMgr::Instance()->UpdateEmbattleTemp(kind, pages[0], pages[1], pages[2], pages[3]);
}

}  // namespace vt::army
