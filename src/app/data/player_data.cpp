/*
 * Merges the 32-bit and 64-bit forms of general and player attributes and reads single values out
 * of the result. A negative attribute id or key marks the 64-bit form of the attribute with the
 * matching positive number, and the merges fold it into the positive one. PrepareAttributes does
 * this for one id in a list, after which ConvertAttributeValue finds the 64-bit value. The merges
 * keep working containers in static fields, so they must not run on two threads at once.
 */
#include "app/data/player_data.h"

#include <algorithm>
#include <limits>

#include "protocol/general/general_attribute.h"
#include "protocol/session/player_attribute.h"

namespace vt::app {
namespace {

constexpr std::size_t kCombineCapacity = 50;
constexpr std::size_t kUpTypeCapacity = 25;
constexpr std::size_t kDeleteCapacity = 8;
constexpr int kMergedListCapacity = 10;

using Entries = std::vector<std::pair<int8_t, int64_t>>;

Entries::iterator FindKey(Entries& entries, int8_t key) {
  return std::find_if(entries.begin(), entries.end(),
                      [key](const auto& entry) { return entry.first == key; });
}

void Store(Entries& entries, int8_t key, int64_t value) {
  auto found = FindKey(entries, key);
  if (found != entries.end()) {
    found->second = value;
  } else {
    entries.emplace_back(key, value);
  }
}

bool FitsIn32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

// For id 5, a record -5 holding 3000000000 gives its 64-bit value to the first record with id 5.
// The -5 record stays in the list, and nothing changes if either is absent.
template <class R>
void MoveLongForm(const List<Ptr<R>>& attributes, int32_t attributeId) {
  if (!attributes) return;
  Ptr<R> negative;
  for (const Ptr<R>& record : attributes) {
    if (record && record->Attribute_id() == -attributeId) {
      negative = record;
      break;
    }
  }
  if (!negative) return;
  for (const Ptr<R>& record : attributes) {
    if (record && record->Attribute_id() == attributeId) {
      record->SetAttribute_value_long(negative->Attribute_value_long());
      record->SetAttribute_value(0);
      // The flag must end up down: CommonValue tests the 32-bit field first and would return the 0
      // otherwise.
      record->__isset.attribute_value = false;
      return;
    }
  }
}

template <class R>
Ptr<R> FirstOf(const List<Ptr<R>>& attributes, int32_t attributeId) {
  if (!attributes) return nullptr;
  for (const Ptr<R>& record : attributes) {
    if (record && record->Attribute_id() == attributeId) return record;
  }
  return nullptr;
}

// The first set value in the order 32-bit, 64-bit, text, list.
template <class R>
std::any CommonValue(const R& record) {
  // The any holds the type of the field that was chosen, so a caller has to check the type before
  // casting. A null text or list is passed over, and an empty any means no value.
  if (record.__isset.attribute_value) return record.Attribute_value();
  if (record.__isset.attribute_value_long) return record.Attribute_value_long();
  if (record.__isset.attribute_str && !record.Attribute_str().IsNull()) {
    return record.Attribute_str().Str();
  }
  if (record.__isset.attribute_list && record.Attribute_list()) return record.Attribute_list();
  return {};
}

}  // namespace

// With old {3: 10, 4: 7} and new {-3: 5000000000, 6: 1}, key 3 takes the new value and goes out in
// 64-bit form, while 4 and 6 go out in 32-bit form. onCall must not call this overload again,
// because the loop is still walking the shared s_combineDict.
void PlayerData::GeneralI32ToI64(int32_t generalId, const Map<int8_t, int32_t>& oldDict,
                                 const Map<int8_t, int64_t>& newDict, const OnMerged& onCall) {
  s_combineDict.clear();
  s_upTypeList.clear();
  s_deleteList.clear();
  s_combineDict.reserve(kCombineCapacity);
  s_upTypeList.reserve(kUpTypeCapacity);
  s_deleteList.reserve(kDeleteCapacity);
  if (oldDict) {
    for (const auto& [key, value] : oldDict) Store(s_combineDict, key, value);
  }
  if (newDict) {
    for (const auto& [d, value] : newDict) {
      if (d < 0) s_deleteList.push_back(d);
      const auto n = static_cast<int8_t>(d < 0 ? -d : d);
      // A key that is already present is marked as upgraded even if its new value is small. A
      // negative key without a counterpart is stored under itself and erased after the loop.
      if (FindKey(s_combineDict, n) != s_combineDict.end()) {
        s_upTypeList.push_back(n);
        Store(s_combineDict, n, value);
      } else {
        Store(s_combineDict, d, value);
      }
    }
    for (int8_t key : s_deleteList) {
      auto found = FindKey(s_combineDict, key);
      if (found != s_combineDict.end()) s_combineDict.erase(found);
    }
  }
  for (const auto& [key, value] : s_combineDict) {
    auto record = MakePtr<messages::UpdateGeneralAttributeResponse>();
    record->SetAttribute_id(key);
    record->SetGeneral_id(generalId);
    bool upgraded = std::find(s_upTypeList.begin(), s_upTypeList.end(), key) != s_upTypeList.end();
    if (upgraded || !FitsIn32(value)) {
      record->SetAttribute_value_long(value);
    } else {
      record->SetAttribute_value(static_cast<int32_t>(value));
    }
    if (onCall) onCall(generalId, record);
  }
}

// combineDict must not be the same variable as newDict: it is given a fresh map before newDict is
// read.
void PlayerData::GeneralI32ToI64(const Map<int8_t, int32_t>& oldDict,
                                 const Map<int8_t, int64_t>& newDict,
                                 Map<int8_t, int64_t>& combineDict) {
  s_deleteList.clear();
  combineDict = Map<int8_t, int64_t>::Make();
  if (oldDict) {
    for (const auto& [key, value] : oldDict) combineDict.Set(key, value);
  }
  if (!newDict) return;
  for (const auto& [d, value] : newDict) {
    if (d < 0) s_deleteList.push_back(d);
    const auto n = static_cast<int8_t>(d < 0 ? -d : d);
    combineDict.Set(combineDict.ContainsKey(n) ? n : d, value);
  }
  for (int8_t key : s_deleteList) combineDict.Remove(key);
}

// Groups by general, then flattens. For one general, ids 5, -5, 5 leave one record 5 with the
// value of -5: the second is folded in and the third dropped as a duplicate. The server's records
// are changed in place and shared with the result.
List<PlayerData::GeneralAttribute> PlayerData::GeneralI32ToI64(
    const List<GeneralAttribute>& serverDatas) {
  if (!_tempDict) _tempDict = Map<int32_t, List<GeneralAttribute>>::Make();
  _tempDict.Clear();
  Map<int32_t, List<GeneralAttribute>>& grouped = _tempDict;
  if (serverDatas) {
    for (const GeneralAttribute& r : serverDatas) {
      if (!r) continue;
      const int32_t g = r->General_id();
      List<GeneralAttribute>* list = grouped.Find(g);
      if (list == nullptr) {
        // The first record of a general has nothing to fold into, so a negative id is turned
        // positive and the record kept.
        if (r->Attribute_id() < 0) r->SetAttribute_id(static_cast<int16_t>(-r->Attribute_id()));
        grouped.Set(g, List<GeneralAttribute>{r});
        continue;
      }
      if (r->Attribute_id() < 0) {
        const int16_t positive = static_cast<int16_t>(-r->Attribute_id());
        for (const GeneralAttribute& kept : *list) {
          if (kept->Attribute_id() == positive) {
            kept->SetAttribute_value_long(r->Attribute_value_long());
            kept->SetAttribute_value(0);
            kept->__isset.attribute_value = false;
            break;
          }
        }
        continue;
      }
      bool seen = false;
      for (const GeneralAttribute& kept : *list)
        seen = seen || kept->Attribute_id() == r->Attribute_id();
      if (!seen) list->Add(r);
    }
  }
  auto merged = List<GeneralAttribute>::Make();
  merged.Reserve(kMergedListCapacity);
  for (const auto& [general, list] : grouped) {
    for (const GeneralAttribute& record : list) merged.Add(record);
  }
  return merged;
}

// Changes the records in place and returns the same list, null included.
List<PlayerData::PlayerAttribute> PlayerData::PrepareAttributes(
    const List<PlayerAttribute>& attributes, int32_t attributeId) {
  MoveLongForm(attributes, attributeId);
  return attributes;
}

List<PlayerData::GeneralAttribute> PlayerData::PrepareAttributes(
    const List<GeneralAttribute>& attributes, int32_t attributeId) {
  MoveLongForm(attributes, attributeId);
  return attributes;
}

std::any PlayerData::ConvertAttributeValue(const List<PlayerAttribute>& attributes,
                                           int32_t attributeId) {
  PlayerAttribute record = FirstOf(attributes, attributeId);
  if (!record) return {};
  std::any value = CommonValue(*record);
  // The map is tried last and only for players; the overload for generals does without it.
  if (!value.has_value() && record->__isset.attribute_map && record->Attribute_map()) {
    return record->Attribute_map();
  }
  return value;
}

std::any PlayerData::ConvertAttributeValue(const List<GeneralAttribute>& attributes,
                                           int32_t attributeId) {
  GeneralAttribute record = FirstOf(attributes, attributeId);
  return record ? CommonValue(*record) : std::any();
}

}  // namespace vt::app
