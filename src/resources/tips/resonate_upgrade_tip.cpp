/*
 * Compares a weapon resonance's attributes at the level reached with those of the next level, in
 * two columns. _OnInit reads the record, stands in for an attribute map that is missing, and
 * passes both through Lines, which builds the texts, and Fill, which binds them to rows. The
 * columns share one row template but keep their rows in separate vectors.
 */
#include "resources/tips/resonate_upgrade_tip.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "protocol/item/equipment.h"
#include "resources/tips/player_prestige_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
// The row template's text element.
constexpr int kRowText = 1;

}  // namespace

std::vector<std::string> ResonateUpgradeTip::Lines(int32_t level,
                                                   const Map<int8_t, int32_t>& attributes,
                                                   const std::string& colour) {
  auto constants = app::ConstDict::Instance();
  Ptr<IAttributeNames> names = core::VTServices::Find<IAttributeNames>();
  std::vector<std::string> lines;
  // The title is an ordinary row, so a column has one row more than it has attributes: two
  // attributes give three lines.
  lines.push_back(colour + Format(constants->Get(kLevelText), level));
  const std::string pattern = constants->Get(kAttributeText);
  for (const auto& [id, value] : attributes) {
    // The colour code is repeated on every line, because each line lands in a row of its own.
    lines.push_back(colour + Format(pattern, names ? names->AttributeName(id) : std::to_string(id),
                                    ui::AttributeCtrl::AmountText(value)));
  }
  return lines;
}

void ResonateUpgradeTip::Fill(int parent, const std::vector<std::string>& lines,
                              std::vector<Ref<ui::VTRefData>>& rows) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(parent)) return;
  VTRefDataExtension::UpdateListRef<ui::VTRefData, std::string>(
      *table, parent, RowTemplate, rows, List<std::string>(lines),
      [](ui::VTRefData& row, const std::string& line) {
        if (row.Exist(kRowText)) VTRefDataExtension::SetText(row, kRowText, line);
      });
  VTRefDataExtension::Reposition(*table, parent, true, true);
}

void ResonateUpgradeTip::_OnInit() {
  PlayAnimOn();
  auto resonance = Record<messages::VTQ_WuQiResonateResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!resonance || !table) return;
  const int type = resonance->Resonate_type();
  // Types 0 to 3 pick a name, type 2 for instance the text 6088; other values blank the label
  // instead of reading past the array.
  const bool named = type >= 0 && type < static_cast<int>(std::size(kNames));
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel,
                                named ? app::ConstDict::Instance()->Get(kNames[type]) : "");
  }
  Map<int8_t, int32_t> now = resonance->AttributeMap();
  Map<int8_t, int32_t> next = resonance->NextAttributeMap();
  // A first activation compares from zero; the top level shows the same values twice.
  if (!now && next) {
    // Next values of {3: 15} give the zero map {3: 0}, so both columns list the same attributes.
    now = Map<int8_t, int32_t>::Make();
    for (const auto& [id, value] : next) now.Set(id, 0);
  }
  if (now) Fill(CurrentRows, Lines(resonance->Level(), now, kCurrentColour), currentRows);
  // If both maps are missing, next stays unset as well and neither column is filled.
  if (!next && now) next = now;
  if (next) Fill(NextRows, Lines(resonance->NextLevel(), next, kNextColour), nextRows);
}

}  // namespace vt::resources
