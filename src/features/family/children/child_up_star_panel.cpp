/*
 * Shows a child's star progress, bonuses, abilities and star-up cost, and sends the star-up
 * request. Init binds everything from one advance record and keeps it in Resp; ShowStarLevelUp
 * compares a newer record with that stored one, so it has to run before Init is given the newer
 * record. The cost list is loaded once and afterwards rebuilt, and its callback enables or
 * disables the button. A newly unlocked icon is held grey through Block until Refresh is called on
 * it.
 */
#include "features/family/children/child_up_star_panel.h"

#include "features/family/abilities/child_all_ability_view.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/children/child_right_panel.h"
#include "features/family/children/child_up_star_all_ability_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::StudySkill;
using messages::UpdateGeneralAttributeResponse;
using State = ui::VTUITriggerState;

constexpr int8_t kLocked = 0;
constexpr int8_t kUnlocked = 1;

}  // namespace

// ---- ability icon ----

void ChildUpStarAbilityItem::Init(const Ptr<StudySkill>& skill) {
  Resp = skill;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !skill) return;
  Ext::SetTexture(*table, Icon, skill->Skill_icon(), Ext::kTextureUIImage, nullptr, kIconPriority);
  // A blocked icon waits, grey, for the tip that flies onto it.
  if (!Block) Ext::SetTextureGray(*table, Icon, skill->State() == kLocked);
  // Block holds for one Init only; the next bind sets the grey state again.
  Block = false;
}

bool ChildUpStarAbilityItem::IsGrey() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Icon)) return false;
  Ref<ui::UITexture> icon = table->GetEngineElement<ui::UITexture>(Icon);
  if (!icon || !icon->material()) return false;
  // The grey amount is read back from the material, so this tells what is on screen and not what
  // Resp says: after a blocked Init the two can differ.
  return icon->material()->GetFloat(ui::VTPralUtils::ShaderPropertyGrayAmount) > 0.5f;
}

void ChildUpStarAbilityItem::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  // Once a blocked Init has stored the unlocked skill, this call is what brings the icon's colour
  // back.
  Ext::SetTextureGray(*table, Icon, Resp->State() == kLocked);
}

int32_t ChildUpStarAbilityItem::SkillIcon() const {
  return Resp ? Resp->Skill_icon() : 0;
}

std::string ChildUpStarAbilityItem::SkillName() const {
  return Resp ? Resp->Skill_name().Str() : std::string();
}

glm::dvec3 ChildUpStarAbilityItem::WorldPosition() const {
  return Object().GetTransform().Position();
}

void ChildUpStarAbilityItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  if (!Resp) return;
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  // Held by the callback itself, so the detail screen shows the tapped ability even if the icon is
  // rebound while it loads.
  Ptr<messages::StudySkill> ability = Resp;
  screens->LoadAsync(ChildAbilityDetailView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([ability](Ref<ui::IVTSceneViewer> v) {
                       if (auto detail = RefCast<ChildAbilityDetailView>(v)) detail->Init(ability);
                     }));
}

void ChildUpStarAbilityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildUpStarAbilityItem>();
}

// ---- star-up page ----

void ChildUpStarPanel::ShowStarLevelUp(const Ptr<messages::ChildrenAdvanceInfo>& next) {
  // Works only against the record on display: with none, as after ResetData, or with no rise in
  // level, there is no tip.
  if (!Resp || !next || Resp->StarLvl() >= next->StarLvl()) return;
  // The new level goes first: a rise from 2 to 3 stars passes 3, then 2.
  resources::DialogMgr::Instance()->OpenSubView(
      {kStarLevelUpTip, next->StarLvl(), Resp->StarLvl()});
  if (!next->Special_addStr() || !Resp->Special_addStr()) return;
  Ptr<StudySkill> firstLocked;
  for (const auto& skill : Resp->Special_addStr()) {
    if (skill && skill->State() == kLocked) {
      // Only the first locked ability of the old record is followed; if 7 and 9 were locked and
      // the new record unlocks 7, the icon of 7 flies.
      firstLocked = skill;
      break;
    }
  }
  if (!firstLocked) return;
  bool unlocked = false;
  for (const auto& skill : next->Special_addStr()) {
    // Compared by id, so the two records need not share skill objects.
    if (skill && skill->Skill_id() == firstLocked->Skill_id() && skill->State() == kUnlocked) {
      unlocked = true;
    }
  }
  if (!unlocked) return;
  for (const Ref<ChildUpStarAbilityItem>& item : childUpStarAbilityItems) {
    // Matched by pointer, which works because Init bound the items to the very skills of the
    // stored Resp.
    if (!item || item->Resp != firstLocked) continue;
    // Raised before the coming Init, which would otherwise colour the icon before its tip has
    // flown.
    item->Block = true;
    resources::DialogMgr::Instance()->OpenSubView(
        {kFlyIconTip, Ref<engine::Component>(item.Get())});
    return;
  }
}

void ChildUpStarPanel::FillStars(int first, int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<Ref<ui::UISprite>> stars;
  for (int i = 0; i < kStarCount; ++i) {
    if (table->Exist(first + i)) stars.push_back(table->GetEngineElement<ui::UISprite>(first + i));
  }
  ui::ViewUtils::FillChildStar(level, stars);
}

void ChildUpStarPanel::Init(const Ptr<messages::VTQ_GeneralResponse>& child,
                            const Ptr<messages::ChildrenAdvanceInfo>& advance) {
  _current = child;
  Resp = advance;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !advance) return;
  // The record marks the last star by giving the same level twice: 5 and 5 is full, 3 and 4 is
  // not.
  _isFull = advance->StarLvl() == advance->NextStarLvl();
  const auto rows =
      advance->AttrList() ? advance->AttrList() : List<Ptr<UpdateGeneralAttributeResponse>>::Make();
  const auto nextRows = advance->NextAttrList();
  int position = 0;
  Ext::UpdateListRef<ui::AttributeLabelItem, Ptr<UpdateGeneralAttributeResponse>>(
      *table, AttributeParent, AttributeTemplate, attributeLabelItems, rows,
      [&position, nextRows](ui::AttributeLabelItem& row,
                            const Ptr<UpdateGeneralAttributeResponse>& entry) {
        // Counted before the null check, so an empty entry still uses up its place and later rows
        // stay paired with the right next value.
        const int at = position++;
        if (!entry) return;
        row.SetName(ui::ViewUtils::GetAttributeName(static_cast<int8_t>(entry->Attribute_id())) +
                    ":");
        const std::string now = AttributeValueText(*entry);
        // An empty value stays empty instead of showing a lone plus sign.
        row.SetValue100(now.empty() ? now : "+" + now);
        std::string next;
        // The next list may be absent, shorter or have gaps; such a row shows no next value.
        if (nextRows && at < nextRows.Count() && nextRows[at]) {
          next = AttributeValueText(*nextRows[at]);
        }
        row.SetValue101(next.empty() ? next : "+" + next);
      },
      nullptr, nullptr, true);
  FillStars(FirstStar, advance->StarLvl());
  FillStars(FirstNextStar, advance->NextStarLvl());
  const auto abilities =
      advance->Special_addStr() ? advance->Special_addStr() : List<Ptr<StudySkill>>::Make();
  Ext::UpdateListRef<ChildUpStarAbilityItem, Ptr<StudySkill>>(
      *table, AbilityParent, AbilityTemplate, childUpStarAbilityItems, abilities,
      [](ChildUpStarAbilityItem& item, const Ptr<StudySkill>& skill) { item.Init(skill); }, nullptr,
      nullptr, true);
  // Three cases: a loaded list is rebuilt, a load under way is left to build from Resp when it
  // ends, and otherwise the load starts here if the template has a place for it.
  if (prefabControl) {
    prefabControl->Build(advance->ItemConditionList());
  } else if (!_isLoading && table->Exist(CostMount)) {
    _isLoading = true;
    Ref<ChildUpStarPanel> self(this);
    ui::ViewUtils::LoadConsumable(
        Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
        [self](const Ref<ui::ConsumablePrefabControl>& list) {
          if (!self) return;
          self->_isLoading = false;
          if (!list) return;
          self->prefabControl = list;
          list->StylePivot(ui::Pivot::Right);
          // The shared list's half-size cells make the count unreadable.
          list->StyleItemScale(kCostScale);
          // Attached ahead of Build, so a check reported while building already finds its
          // receiver.
          list->AttachCheckCallBack(Bind(self.Get(), &ChildUpStarPanel::OnCostChecked));
          // The record of this moment: another answer may have come while the list loaded.
          if (self->Resp) list->Build(self->Resp->ItemConditionList());
        });
  }
  ShowFull();
}

void ChildUpStarPanel::ShowFull() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, StarLevelUpButton, !_isFull);
  BaseExt::SetVisible(*table, CostMount, !_isFull);
  BaseExt::SetVisible(*table, FullMark, _isFull);
}

void ChildUpStarPanel::OnCostChecked(bool covered) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetButtonState(*table, StarLevelUpButton, covered ? State::Normal : State::ShowButDisable);
  // Runs after the button state so that a full child keeps the button hidden, whatever the cost
  // check said.
  ShowFull();
}

void ChildUpStarPanel::OnFunction(int keyEvent) {
  if (!Resp || !_current) return;
  switch (keyEvent) {
    case StarLevelUpKey:
      return net::RequestFactory::SendVTQ_ChildrenRequest(StarLevelUpReq, _current->General_id(), 0,
                                                          0, protocol::String(), nullptr);
    case OverviewKey:
      // The record is captured at the tap, so the overview shows that one even if Resp changes
      // during the load.
      return resources::SceneMgr::Instance()->LoadAsync(
          ChildUpStarAllAbilityView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([record = Resp](Ref<ui::IVTSceneViewer> screen) {
            if (auto view = RefCast<ChildUpStarAllAbilityView>(screen)) {
              view->Init(record);
            }
          }));
    default: break;
  }
}

void ChildUpStarPanel::Describe(engine::ComponentRegistry& registry) {
  ChildUpStarAbilityItem::Describe(registry);
  registry.Register<ChildUpStarPanel>();
}

}  // namespace vt::family
