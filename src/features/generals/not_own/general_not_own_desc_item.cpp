/*
 * Splits a general's description text into records and shows one such record as a row that opens a
 * tip when clicked.
 */
#include "features/generals/not_own/general_not_own_desc_item.h"

#include <any>

#include "base/text.h"
#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;

constexpr char kLineBreak = '\n';
constexpr char kPartBreak = '#';

}  // namespace

std::vector<DescData> ParseDescLines(const std::string& text, size_t parts) {
  std::vector<DescData> lines;
  if (text.empty()) return lines;
  for (const std::string& line : SplitAt(text, kLineBreak)) {
    std::vector<std::string> p = SplitAt(line, kPartBreak);
    // Lines with too few or too many parts are dropped whole, so the indexes below stay in range.
    if (p.size() != parts) continue;
    DescData d;
    switch (parts) {
      // The text's order differs from the struct's: "7#1#Name#Text" gives IconId 7, DescText
      // "Text", TypeText "1" and NameText "Name".
      case 4: d = {p[0], p[3], p[1], p[2]}; break;
      case 3: d = {p[0], p[2], std::string(), p[1]}; break;
      case 2: d = {p[0], p[1], std::string(), std::string()}; break;
      // Continues the loop over the lines, so an unsupported count of parts yields an empty
      // result.
      default: continue;
    }
    lines.push_back(std::move(d));
  }
  return lines;
}

void GeneralNotOwnDescItem::FillData(int32_t iconId, const std::string& type,
                                     const std::string& name, const std::string& desc) {
  // Stored before the table is tested, since a click reads these fields and not the labels.
  icon = iconId;
  typeText = type;
  nameText = name;
  descText = desc;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetTexture(*table, IconTexture, icon, kTextureUIImage);
  Ext::SetText(*table, TypeLabel, typeText);
  Ext::SetText(*table, NameLabel, nameText);
  Ext::SetText(*table, DescLabel, descText);
}

void GeneralNotOwnDescItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  resources::DialogMgr::Instance()->OpenSubView(
      {std::any(kSkillTip), std::any(nameText), std::any(descText), std::any(icon)});
}

void GeneralNotOwnDescItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralNotOwnDescItem>();
}

}  // namespace vt::generals
