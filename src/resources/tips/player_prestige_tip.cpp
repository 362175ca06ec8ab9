#include "resources/tips/player_prestige_tip.h"

#include <algorithm>
#include <set>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

constexpr const char* kNoValue = "-";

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
  // A row starts with a dash on both sides the first time a level binds it in this showing: an
  // attribute that only the next level has shows "-" now, rather than the words the row was made
  // from, and keeps its value under the next level's.
  std::set<const ui::VTRefData*> bound;
  for (const auto& [prestige, attributes] : *levels) {
    if (!attributes) continue;
    auto texts = List<std::string>::Make();
    for (const auto& [key, value] : attributes) {
      if (!IsAttribute(key)) continue;
      texts.Add(Format(rowPattern, names ? names->AttributeName(key) : std::to_string(key), value));
    }
    const bool current = prestige == level;
    // Every level binds the same rows: the last one bound decides how many stay shown.
    if (!current && texts.Empty()) continue;
    const int slot = current ? CurrentValue : NextValue;
    VTRefDataExtension::UpdateListRef<ui::VTRefData, std::string>(
        *table, AttributeRows, RowTemplate, attributeItems, texts,
        [slot, &bound](ui::VTRefData& row, const std::string& text) {
          if (bound.insert(&row).second) {
            for (int part : {CurrentValue, NextValue}) {
              if (row.Exist(part)) VTRefDataExtension::SetText(row, part, kNoValue);
            }
          }
          if (row.Exist(slot)) VTRefDataExtension::SetText(row, slot, text);
        });
  }
}

}  // namespace vt::resources
