/*
 * Shows one ability slot from its record and answers taps on it. Init stores the record and
 * derives everything visible from two tests, filled and open, which PlayTween and OnFunction ask
 * again later from the same record.
 */
#include "features/family/abilities/child_skill_item.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/skill.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

constexpr uint8_t kHintPlace = 2;
constexpr int8_t kHintFloating = 2;

}  // namespace

bool ChildSkillItem::IsOpen() const {
  return Resp && Resp->IsActivation();
}

bool ChildSkillItem::IsFilled() const {
  return Resp && Resp->Skill_id() != 0;
}

void ChildSkillItem::Init(const Ptr<messages::VTQ_GeneralSkillResponse>& record) {
  // Stored before the early return, so IsOpen and IsFilled answer for the new record even when
  // there is nothing to draw on.
  Resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  const bool filled = IsFilled();
  const bool open = IsOpen();
  // The two tests are independent: a filled slot that is not activated shows its icon and neither
  // mark, while an empty one shows exactly one mark.
  const bool locked = !filled && !open;
  BaseExt::SetVisible(*table, Icon, filled);
  if (filled) {
    Ext::SetTexture(*table, Icon, record->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    kIconPriority);
  }
  BaseExt::SetVisible(*table, OpenMark, open && !filled);
  BaseExt::SetVisible(*table, LockMark, locked);
  // A locked slot hides its type name unless the type is 0.
  BaseExt::SetVisible(*table, TypeName, !locked || record->Skill_type() == 0);
  Ext::SetText(
      *table, TypeName,
      app::ConstDict::Instance()->GetStringDictValue(kTypeNames, record->Skill_type()).Str());
  // Not every layout has this label, so it is looked up first.
  if (table->Exist(OpenTip)) Ext::SetText(*table, OpenTip, record->SkillOpenTips().Str());
}

void ChildSkillItem::PlayTween() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !IsFilled() || !table->Exist(ScaleTween)) return;
  Ext::StartTween(*table, ScaleTween, true, true);
}

void ChildSkillItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  if (!Resp) return;
  // A slot that is not activated gives the level hint even if it holds an ability.
  if (IsOpen()) {
    if (OnClickSkillItem) OnClickSkillItem(Ref<ChildSkillItem>(this));
    return;
  }
  resources::DialogMgr::Instance()->AddHint(
      Format(app::ConstDict::Instance()->Get(kLockedText), Resp->RequiredLevel()), kHintPlace, 0,
      true, kHintFloating, 0);
}

void ChildSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildSkillItem>();
}

}  // namespace vt::family
