/*
 * Copies one attribute's id and texts into a row, writes them to its labels, and passes a press to
 * the owner's callback.
 */
#include "ui/framework/components/mounts/mount_attribute_item.h"

#include "engine/describe/component_registry.h"
#include "protocol/item/mount_skin.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::ui {

void MountAttributeItem::Init(const Ptr<messages::MountsAddTemaAtt>& attribute) {
  Ref<core::IVTRefData> table = RefData();
  if (!attribute || !table) return;
  addId_ = attribute->Add_id();
  limitDesc_ = attribute->Limit_desc().Str();
  addDesc_ = attribute->Add_desc().Str();
  // The fields are already filled here, so a template may lack either label and the getters still
  // answer.
  if (table->Exist(LimitLabel)) VTRefDataExtension::SetText(*table, LimitLabel, limitDesc_);
  if (table->Exist(AddLabel)) VTRefDataExtension::SetText(*table, AddLabel, addDesc_);
}

// Changes one label only; the id and stored texts remain those of the last Init.
void MountAttributeItem::InitSecond(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(LimitLabel)) VTRefDataExtension::SetText(*table, LimitLabel, text);
}

void MountAttributeItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<MountAttributeItem>(this));
}

void MountAttributeItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void MountAttributeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountAttributeItem>();
}

}  // namespace vt::ui
