/*
 * Lists a child's star abilities, one row each, from the advance record handed to the view's Init.
 * The view updates the list and each row then fills its own stars, icon and text, with the
 * ability's State deciding between the locked and the unlocked look. A message is shown when there
 * are no rows.
 */
#include "features/family/children/child_up_star_all_ability_view.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/family/child_growth.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::StudySkill;

constexpr int8_t kLocked = 0;
constexpr glm::vec4 kUnlockedColour{1, 1, 1, 1};
// A light red, so that a locked ability's words still read on the row's ink.
constexpr glm::vec4 kLockedColour{1, 0.47f, 0.42f, 1};

}  // namespace

void ChildUpStarAllAbilityItem::Init(const Ptr<StudySkill>& skill) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !skill) return;
  std::vector<Ref<ui::UISprite>> stars;
  for (int id = FirstStar; id < FirstStar + StarCount; ++id) {
    // A star missing from the template keeps its place as null, so the rest stay at their own
    // index: without element 3, element 4 is still stars[3].
    stars.push_back(table->Exist(id) ? table->GetEngineElement<ui::UISprite>(id) : nullptr);
  }
  ui::ViewUtils::FillChildStar(skill->StarLvl(), stars);
  // Any state other than 0 counts as unlocked here.
  const bool locked = skill->State() == kLocked;
  if (table->Exist(Icon)) {
    Ext::SetTexture(*table, Icon, skill->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    kIconPriority);
    Ext::SetTextureGray(*table, Icon, locked);
  }
  if (table->Exist(TextLabel)) {
    Ext::SetText(*table, TextLabel, skill->Skill_name().Str() + ":" + skill->Desc().Str());
    Ext::SetColor(*table, TextLabel, locked ? kLockedColour : kUnlockedColour);
  }
}

void ChildUpStarAllAbilityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildUpStarAllAbilityItem>();
}

void ChildUpStarAllAbilityView::Init(const Ptr<messages::ChildrenAdvanceInfo>& advance) {
  // No record is treated like a record with no abilities.
  List<Ptr<StudySkill>> skills =
      advance ? advance->Special_addStr() : List<Ptr<StudySkill>>::Make();
  Ext::UpdateListRef<ChildUpStarAllAbilityItem, Ptr<StudySkill>>(
      *this, RowParent, RowTemplate, childUpStarAllAbilityItems, skills,
      [](ChildUpStarAllAbilityItem& row, const Ptr<StudySkill>& skill) { row.Init(skill); },
      nullptr, nullptr, true);
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(EmptyLabel)) {
    // The record's own list can be null as well as empty, and both show the message.
    BaseExt::SetVisible(*table, EmptyLabel, !skills || skills.Empty());
  }
}

void ChildUpStarAllAbilityView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ChildUpStarAllAbilityView::Describe(engine::ComponentRegistry& registry) {
  ChildUpStarAllAbilityItem::Describe(registry);
  registry.Register<ChildUpStarAllAbilityView>(ui::DescribeScreen<ChildUpStarAllAbilityView>);
}

}  // namespace vt::family
