/*
 * Sets the attributes of a prestige level beside those of the next one. _OnInit takes the map of
 * levels from the dialog's extra data, finds the current level by looking for kLevelKey, and
 * splits the entries into a map for now and one for next. The union of their attribute keys makes
 * the rows, and valueText renders either side of a row from its own map.
 */
#include "resources/tips/player_prestige_tip.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

constexpr const char* kNoValue = "-";

// Keys 50, 60, 61 and 62 get no row, although they sit in the same map as the attributes.
bool IsAttribute(int8_t key) {
  if (key == PlayerPrestigeTip::kLevelKey) return false;
  return std::find(std::begin(PlayerPrestigeTip::kOtherKeys),
                   std::end(PlayerPrestigeTip::kOtherKeys),
                   key) == std::end(PlayerPrestigeTip::kOtherKeys);
}

}  // namespace

void PlayerPrestigeTip::_OnInit() {
  PlayAnimOn();
  const Levels* levels = Data() ? Data()->Extra<Levels>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!levels || !*levels || !table) return;
  // Stays -1 when no map holds kLevelKey, and the two level texts are then left alone. Otherwise
  // the first map in iteration order that holds the key decides.
  level = -1;
  for (const auto& [prestige, attributes] : *levels) {
    if (attributes && attributes.ContainsKey(kLevelKey)) {
      level = attributes.Get(kLevelKey);
      break;
    }
  }
  auto constants = app::ConstDict::Instance();
  if (level >= 0) {
    const std::string pattern = constants->Get(kLevelText);
    if (table->Exist(LevelLabel))
      VTRefDataExtension::SetText(*table, LevelLabel, Format(pattern, level));
    if (table->Exist(NextLevelLabel)) {
      VTRefDataExtension::SetText(*table, NextLevelLabel, Format(pattern, level + 1));
    }
  }
  if (!table->Exist(AttributeRows)) return;
  Ptr<IAttributeNames> names = core::VTServices::Find<IAttributeNames>();
  const std::string rowPattern = constants->Get(kRowText);
  // One row an attribute, the current level's first and then those only the next level brings,
  // each with its value now beside its value next: a level may list its attributes in another
  // order, or bring one the other lacks, which shows "-" on the side that lacks it.
  Map<int8_t, int32_t> now;
  Map<int8_t, int32_t> next;
  for (const auto& [prestige, attributes] : *levels) {
    if (!attributes) continue;
    // With {3: {50: 3, 1: 100}, 4: {1: 120, 2: 5}} level is 3, so entry 3 becomes now and entry 4
    // becomes next. The rows are attribute 1 with 100 and 120, then attribute 2 with "-" and 5.
    if (prestige == level) {
      if (!now) now = attributes;
    } else if (!next) {
      next = attributes;
    }
  }
  auto keys = List<int32_t>::Make();
  for (const Map<int8_t, int32_t>& attributes : {now, next}) {
    if (!attributes) continue;
    for (const auto& [key, value] : attributes) {
      if (IsAttribute(key) && !keys.Contains(key)) keys.Add(key);
    }
  }
  auto valueText = [&](const Map<int8_t, int32_t>& attributes, int8_t key) -> std::string {
    if (!attributes || !attributes.ContainsKey(key)) return kNoValue;
    // to_string promotes the int8_t to int, so without the name service the text carries the
    // attribute's number and not a character.
    return Format(rowPattern, names ? names->AttributeName(key) : std::to_string(key),
                  attributes.Get(key));
  };
  VTRefDataExtension::UpdateListRef<ui::VTRefData, int32_t>(
      *table, AttributeRows, RowTemplate, attributeItems, keys,
      [&](ui::VTRefData& row, const int32_t& key) {
        const auto attribute = static_cast<int8_t>(key);
        if (row.Exist(CurrentValue)) {
          VTRefDataExtension::SetText(row, CurrentValue, valueText(now, attribute));
        }
        if (row.Exist(NextValue)) {
          VTRefDataExtension::SetText(row, NextValue, valueText(next, attribute));
        }
      });
}

}  // namespace vt::resources
