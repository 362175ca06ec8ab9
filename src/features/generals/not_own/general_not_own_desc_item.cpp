#include "features/generals/not_own/general_not_own_desc_item.h"

#include <any>

#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;

}  // namespace

void GeneralNotOwnDescItem::FillData(int32_t iconId, const std::string& type,
                                     const std::string& name, const std::string& desc) {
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
