/*
 * Fills two read-only ability screens. The first turns the slot items handed to it into a list of
 * preview rows, each showing either the learned ability with its master or an empty or locked
 * notice; its modify key closes the screen and then runs the callback the opener supplied. The
 * second shows a single ability with its icon, text and stars, and its look depends on whether the
 * ability's state is zero. Both read the records they are given and write only to their own
 * widgets.
 */
#include "features/family/abilities/child_all_ability_view.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "protocol/family/child_growth.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::VTQ_GeneralSkillResponse;

constexpr const char* kDarkStar = "0";

}  // namespace

// ---- slot overview ----

void ChildSkillPreviewItem::Init(const Ptr<VTQ_GeneralSkillResponse>& slot) {
  // Index must be set before this runs, because the empty-slot text is formatted from it. A
  // missing table or record leaves the row as it was.
  Ref<core::IVTRefData> table = RefData();
  if (!table || !slot) return;
  // An ability id of 0 means the slot holds nothing; the group's texts and icon are then hidden
  // and left unwritten.
  const bool filled = slot->Skill_id() != 0;
  BaseExt::SetVisible(*table, AbilityGroup, filled);
  if (filled) {
    // Stays empty when the general store does not exist or does not know the id. An ability
    // "Riding" from a master "Ann" reads "Riding(Ann)".
    std::string master;
    if (state::GeneralMgr::HasInstance()) {
      if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(slot->General_id())) {
        master = general->Name().Str();
      }
    }
    // A master the store no longer holds leaves the brackets out rather than showing them empty.
    Ext::SetText(
        *table, NameLabel,
        master.empty() ? slot->Skill_name().Str() : slot->Skill_name().Str() + "(" + master + ")");
    Ext::SetTexture(*table, Icon, slot->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    ChildSkillItem::kIconPriority);
    Ext::SetText(*table, DescLabel, slot->Desc().Str());
    Ext::SetText(*table, TypeLabel, AbilityTypeName(slot->Skill_type()));
  }
  auto consts = app::ConstDict::Instance();
  // The empty notice needs an activated slot, so it and the locked notice never show together. The
  // locked notice ignores whether an ability is present.
  BaseExt::SetVisible(*table, EmptyLabel, !filled && slot->IsActivation());
  BaseExt::SetVisible(*table, LockedLabel, !slot->IsActivation());
  Ext::SetText(*table, EmptyLabel, Format(consts->Get(kEmptyText), Index));
  Ext::SetText(*table, LockedLabel, Format(consts->Get(kLockedText), slot->RequiredLevel()));
}

void ChildSkillPreviewItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildSkillPreviewItem>();
}

void ChildAllAbilityView::Init(const std::vector<Ref<ChildSkillItem>>& slots) {
  std::vector<Ptr<VTQ_GeneralSkillResponse>> records;
  for (const Ref<ChildSkillItem>& slot : slots) {
    if (slot && slot->Resp) records.push_back(slot->Resp);
  }
  // Numbers the rows from 1 after null slots and slots without a record are dropped: with the
  // second of three slots missing, the rows read 1 and 2. The lambda holds this local by
  // reference, so it must not outlive the call.
  int position = 0;
  Ext::UpdateListRef<ChildSkillPreviewItem, Ptr<VTQ_GeneralSkillResponse>>(
      *this, RowParent, RowTemplate, childSkillPreviewItems, records,
      [&position](ChildSkillPreviewItem& row, const Ptr<VTQ_GeneralSkillResponse>& record) {
        row.Index = ++position;
        row.Init(record);
      },
      nullptr, nullptr, true);
}

void ChildAllAbilityView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ChildAllAbilityView::OnFunction(int keyEvent) {
  if (keyEvent != ModifyKey) return;
  // Copied to a local before closing, so the call below does not depend on this view's member
  // after OnBack.
  Callback<void()> modify = OnModify;
  OnBack();
  if (modify) modify();
}

void ChildAllAbilityView::Describe(engine::ComponentRegistry& registry) {
  ChildSkillPreviewItem::Describe(registry);
  registry.Register<ChildAllAbilityView>(ui::DescribeScreen<ChildAllAbilityView>);
}

// ---- ability detail ----

void ChildAbilityDetailView::Init(const Ptr<messages::StudySkill>& ability) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !ability) return;
  Ext::SetText(*table, NameLabel, ability->Skill_name().Str());
  Ext::SetText(*table, DescLabel, ability->Desc().Str());
  const bool notObtained = ability->State() == 0;
  BaseExt::SetVisible(*table, NotObtainedMark, notObtained);
  Ext::SetTexture(*table, Icon, ability->Skill_icon(), Ext::kTextureUIImage, nullptr,
                  ChildSkillItem::kIconPriority);
  Ext::SetTextureGray(*table, Icon, notObtained);
  std::vector<Ref<ui::UISprite>> stars;
  for (int id = FirstStar; id < FirstStar + StarCount; ++id) {
    // An absent star still adds a null entry, so each position in the vector keeps matching its
    // star's number.
    stars.push_back(table->Exist(id) ? table->GetEngineElement<ui::UISprite>(id) : nullptr);
  }
  if (notObtained) return ui::ViewUtils::FillChildStar(ability->StarLvl(), stars);
  for (int id = FirstStar; id < FirstStar + StarCount; ++id) {
    if (table->Exist(id)) Ext::SetSpriteName(*table, id, kDarkStar);
  }
}

void ChildAbilityDetailView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ChildAbilityDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildAbilityDetailView>(ui::DescribeScreen<ChildAbilityDetailView>);
}

}  // namespace vt::family
