/*
 * Shows one soul skill of a general: its icon, its level or the condition that unlocks it, and
 * marks for a possible unlock or upgrade. SetData decides the upgrade mark from levels alone,
 * while Init also checks that the costs are owned and can show the unlock hint. Both store the
 * skill in mData before calling ShowIcon and ShowLock, which read it without a check of their own.
 */
#include "ui/framework/components/generals/spirit_skill_item.h"

#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/soul.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

// Elements a template leaves out are skipped, so the same code serves layouts with fewer parts.
void Show(core::IVTRefData& table, int id, bool shown) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, shown);
}

bool IsTokenCost(const Ptr<messages::VTQ_ResourceResponse>& cost) {
  return cost && cost->ItemDetail() &&
         cost->ItemDetail()->SingleGoodsType() == SpiritSkillItem::kTokenGoods;
}

}  // namespace

void SpiritSkillItem::SetIndex(int32_t value) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SkillIcon)) return;
  if (Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(SkillIcon)) {
    button->SetGuid(kGuideBase + value);
  }
}

// Needs mData and the element table to be present; SetData and Init return early when either is
// missing.
void SpiritSkillItem::ShowIcon(bool locked) {
  Ref<core::IVTRefData> table = RefData();
  Ext::SetTexture(*table, SkillIcon, mData->Image_id());
  Ext::SetTextureGray(*table, SkillIcon, locked);
}

void SpiritSkillItem::SetData(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill,
                              const Ptr<messages::VTQ_GeneralSoulResponse>& soul) {
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  mData = skill;
  // Without a soul the level counts as 0, so a skill that unlocks at level 1 shows as locked.
  const int32_t soulLevel = soul ? soul->Soul_level() : 0;
  const bool locked = soulLevel < skill->UnlockLevel();
  ShowIcon(locked);
  Ext::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  ShowLock(*table, locked);
  // The comparison is strict: with a required level of 5, a soul at level 5 shows no mark and one
  // at level 6 does.
  Show(*table, UpgradeMark, !locked && skill->RequiredLevel() < soulLevel);
  TagState(locked, skill->SkillType() == kAllKind);
}

void SpiritSkillItem::ShowLock(core::IVTRefData& table, bool locked) {
  std::string condition;
  try {
    condition = Format(app::ConstDict::Instance()->Get(kUnlockText), mData->UnlockLevel());
  } catch (const FormatError&) {
    // If the configured text can't be formatted with the level, it is shown as it stands rather
    // than letting the exception escape.
    condition = app::ConstDict::Instance()->Get(kUnlockText);
  }
  Ext::SetText(table, ConditionLabel, condition);
  Show(table, ConditionLabel, locked);
  Show(table, LevelLabel, !locked);
  Show(table, LevelRow, !locked);
}

void SpiritSkillItem::Init(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill,
                           const Ptr<messages::VTQ_GeneralSoulResponse>& soul) {
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !soul || !table) return;
  mData = skill;
  // Both marks are cleared first because each branch below sets only its own; otherwise a reused
  // item could keep the other one.
  Show(*table, UnlockHint, false);
  Show(*table, UpgradeMark, false);
  const bool locked = soul->Soul_level() < skill->UnlockLevel();
  ShowIcon(locked);
  // A locked skill has no level to show: it tells the soul level that opens it.
  ShowLock(*table, locked);
  if (locked) {
    TagState(true, skill->SkillType() == kAllKind);
    // The hint appears only when the very next soul level opens the skill: for unlock level 5 the
    // soul must stand at 4 and its next level must be payable.
    Show(*table, UnlockHint,
         UnlockableNow(*soul) && soul->Soul_level() + 1 == skill->UnlockLevel());
    return;
  }
  Ext::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  TagState(false, skill->SkillType() == kAllKind);
  const auto& costs = skill->ItemConditionList();
  // A skill with no cost list, or an empty one, never counts as owned, so it gets no upgrade mark.
  const bool owned = costs && !costs.Empty() && ItemCellView::CheckSelfResources(costs);
  Show(*table, UpgradeMark, owned && skill->RequiredLevel() < soul->Soul_level());
}

// Whether the soul's next level can be paid now: its costs are owned, where a token cost counts
// the universal tokens too.
bool SpiritSkillItem::UnlockableNow(const messages::VTQ_GeneralSoulResponse& soul) {
  const auto& costs = soul.ItemConditionList();
  if (!costs) return false;
  bool hasToken = false;
  for (const auto& cost : costs) hasToken = hasToken || IsTokenCost(cost);
  // A soul level without any token cost gives no hint, even if its other costs are owned.
  if (!hasToken) return false;
  Ptr<messages::VTQ_ResourceResponse> missing;
  if (ItemCellView::CheckSelfResources(costs, [&missing](const std::string&, const auto& record) {
        // Keeps the first record the check reports and ignores later ones.
        if (!missing) missing = record;
      })) {
    return true;
  }
  // Substitutes exist here only for tokens, so another kind of missing cost ends the test. A null
  // record fails it too, which protects the access below.
  if (!IsTokenCost(missing)) return false;
  const int64_t owned = ConsumableListenItem::CountWithSubstitutes(missing->ItemDetail()->ItemId(),
                                                                   kTokenGoods, nullptr, nullptr);
  // For a cost of 50, a combined count of 50 is enough and 49 is not.
  return owned >= missing->Num();
}

void SpiritSkillItem::TagState(bool locked, bool all) {
  // Set before the table check, so the lock state is right even when nothing can be drawn.
  IsLock = locked;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, AllTagText, all ? app::ConstDict::Instance()->Get(kAllTagText) : "");
  // The picture is made transparent through its alpha instead of being hidden, and a reused item
  // is reset either way.
  if (table->Exist(AllTagPicture)) Ext::SetAlpha(*table, AllTagPicture, all ? 1.0f : 0.0f);
}

void SpiritSkillItem::_OnFunction(int keyEvent) {
  if (keyEvent == IconKey && OnClickCallBack) OnClickCallBack(Ref<SpiritSkillItem>(this));
}

void SpiritSkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SpiritSkillItem>();
}

}  // namespace vt::ui
