/*
 * Shows the levels of one category effect and lets the player raise the next one. SetData takes
 * the whole list of levels, fills the skill item and the attribute rows, and picks the first level
 * still at state 0 as UpgradeData; the cost row and SendUpgrade both work from that field. An
 * upgrade only sends a request, so the display moves on when SetData is called again. Once the
 * last level is reached and updating is enabled, that same call raises the hint and closes the
 * dialog through OnBack.
 */
#include "features/army/general_pages/vtq_category_upgrade_viewer.h"

#include <string>

#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/config/screen_config.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralCategoryEffectResponse;
using Ext = ui::VTRefDataExtension;
using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;

constexpr float kCostScale = 0.75f;
constexpr uint8_t kHintIndex = 1;

using ui::components::Text;
using ui::components::Visible;

}  // namespace

// A level's bonuses. ------------------------------------------------------------------------------

void CategoryAttrItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Object().SetActive(false);
}

void CategoryAttrItem::SetData(const Map<int8_t, int32_t>& attributes, int8_t state) {
  Object().SetActive(true);
  // Any nonzero state takes the reached sprite, whereas CategorySkillItem gives colour to state 1
  // alone. The sprite is set before the check below, so a level without an attribute map still
  // gets its mark.
  if (IconSprite) IconSprite->SetSpriteName(state != 0 ? kReachedSprite : kOpenSprite);
  if (!AttrLabel || !attributes) return;
  // Each line replaces the one before: the label ends with the last attribute.
  for (const std::string& line : ui::AttributeCtrl::AttributeDictToListSupportFloat(
           attributes, ui::AttributeCtrl::kLineText, ui::AttributeCtrl::kRatio)) {
    AttrLabel->SetText(line);
  }
}

void CategoryAttrItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CategoryAttrItem>([](engine::ComponentDescriber<CategoryAttrItem>& d) {
    d.Field("IconSprite", &CategoryAttrItem::IconSprite)
        .Field("AttrLabel", &CategoryAttrItem::AttrLabel);
  });
}

// A level's skill. --------------------------------------------------------------------------------

void CategorySkillItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Object().SetActive(false);
}

void CategorySkillItem::SetData(const Ptr<messages::VTQ_GeneralSkillResponse>& skill,
                                int8_t state) {
  Object().SetActive(true);
  mSkillData = skill;
  if (!skill) return;
  if (SkillIcon) {
    Ext::SetTexture(SkillIcon, skill->Skill_icon());
    // State 1 shows the icon in colour; any other value greys it.
    ui::VTPralUtils::SetTextureGray(SkillIcon, state != 1);
  }
  if (SkillName) SkillName->SetText(skill->Skill_name().Str());
}

void CategorySkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CategorySkillItem>([](engine::ComponentDescriber<CategorySkillItem>& d) {
    d.Field("SkillIcon", &CategorySkillItem::SkillIcon)
        .Field("SkillName", &CategorySkillItem::SkillName);
  });
}

// The dialog. -------------------------------------------------------------------------------------

std::string VTQCategoryUpgradeViewer::HeldOfNeeded(int32_t held, int32_t needed) {
  // Colour goes on the held part alone, and meeting the need exactly is not short: 3 of 5 gives
  // "[FF1111]3[-]/5", while 5 of 5 gives plain "5/5".
  const std::string need = "/" + std::to_string(needed);
  if (held < needed) return std::string(kShortColour) + std::to_string(held) + "[-]" + need;
  return std::to_string(held) + need;
}

void VTQCategoryUpgradeViewer::_OnStart() {
  VTRefBehaviour::_OnStart();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    Ext::StartAnimation(*table, OpenAnimation);
  }
}

// InfoData has to be set before this call, since the effect's name and the completion hint are
// read from it. Calls that come once closing has begun are ignored, so a late answer cannot
// announce completion a second time.
void VTQCategoryUpgradeViewer::SetData(const Levels& levels) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || closing_) return;
  // Dropped before the scan, so that the target of an earlier list cannot be sent again. If the
  // new list has no level at state 0 it stays null, SendUpgrade does nothing and the complete mark
  // replaces the button.
  UpgradeData = nullptr;
  mData = levels;
  if (InfoData) Text(*table, EffectName, InfoData->Category_effect_name().Str());
  if (levels.empty()) return;
  // mSkillData outlives the call, so this flag records whether the present list itself holds a
  // skill; the completion hint names one just in that case.
  bool skillSeen = false;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Ptr<VTQ_GeneralCategoryEffectResponse>& level = levels[i];
    if (!level) continue;
    // List order decides which level is offered: with states 1, 1, 0, 0 the third level becomes
    // the target and the fourth is left alone.
    if (!UpgradeData && level->State() == 0) {
      UpgradeData = level;
      ShowCost(*level);
    }
    if (level->Skill()) {
      mSkillData = level->Skill();
      skillSeen = true;
      if (table->Exist(SkillItem)) {
        if (Ref<CategorySkillItem> item = table->GetEngineElement<CategorySkillItem>(SkillItem)) {
          item->SetData(level->Skill(), level->State());
        }
      }
    } else if (level->AttributeMap()) {
      // The row follows the position in the whole list, so a level with a skill leaves its row
      // unused. Index 0 goes to element 3 and index 9 to element 12; index 10 would be 13, the
      // first cost amount, and the bound below stops it.
      const int id = FirstAttrItem + static_cast<int>(i);
      // The levels beyond the template's rows are in the cost display and the next answers.
      if (id < FirstCostAmount && table->Exist(id)) {
        if (Ref<CategoryAttrItem> item = table->GetEngineElement<CategoryAttrItem>(id)) {
          item->SetData(level->AttributeMap(), level->State());
        }
      }
    }
  }
  Visible(*table, UpgradeButton, UpgradeData != nullptr);
  Visible(*table, CompleteMark, UpgradeData == nullptr);
  // The last level alone decides completion. canUpdate_ starts as false, so showing an effect that
  // is already finished does not close the dialog unless SetCanUpdate(true) was called first.
  const bool complete = levels.back() && levels.back()->State() == 1;
  if (canUpdate_ && complete && InfoData) AnnounceCompletion(skillSeen);
}

// Needs a bound table, which SetData has checked, and UpgradeData already set to this level,
// because BuildCost reads the field and not the argument.
void VTQCategoryUpgradeViewer::ShowCost(const VTQ_GeneralCategoryEffectResponse& level) {
  Ref<core::IVTRefData> table = RefData();
  BuildCost();
  const Costs costs = level.ListResponse();
  // A level with fewer than two costs leaves the amounts it lacks empty.
  const int count = costs ? costs.Count() : 0;
  Text(*table, FirstCostAmount, count > 0 && costs[0] ? std::to_string(costs[0]->Num()) : "");
  if (count < 2 || !costs[1]) return Text(*table, SecondCostCount, "");
  const Ptr<messages::VTQ_ResourceResponse>& second = costs[1];
  // A second cost without item detail counts as none held, so a need of 5 then reads
  // "[FF1111]0[-]/5".
  const int32_t held =
      second->ItemDetail()
          ? state::PlayerBagMgr::Instance()->GetItemNumByK2(second->ItemDetail()->ItemId())
          : 0;
  Text(*table, SecondCostCount, HeldOfNeeded(held, second->Num()));
}

void VTQCategoryUpgradeViewer::BuildCost() {
  // An empty list stands in when there is no target or the target has no costs, so the row is
  // handed a list either way.
  const Costs costs =
      UpgradeData && UpgradeData->ListResponse() ? UpgradeData->ListResponse() : Costs::Make();
  ShowCostRow(*this, &VTQCategoryUpgradeViewer::control, &VTQCategoryUpgradeViewer::loadingCost_,
              CostAnchor, costs,
              [](VTQCategoryUpgradeViewer& viewer, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                // The check callback may run after the dialog is gone, so it tests its reference
                // and fetches the table anew on each call.
                Ref<VTQCategoryUpgradeViewer> self(&viewer);
                loaded.AttachCheckCallBack(Unbound<void(bool)>([self](bool affordable) {
                  if (Ref<core::IVTRefData> t = self ? self->RefData() : nullptr) {
                    Visible(*t, UpgradeMark, affordable);
                  }
                }));
                // Runs again once the control has loaded, so the row takes the costs of whatever
                // UpgradeData is by then, not those of the call that began the load.
                viewer.BuildCost();
              });
}

void VTQCategoryUpgradeViewer::AnnounceCompletion(bool skillSeen) {
  auto hint = MakePtr<data::UIHintItem>();
  hint->SetIndex(kHintIndex);
  hint->SetPrefabId(kHintTemplate);
  const std::string done =
      ui::components::ConstFormat(kCompleteText, InfoData->Category_effect_name().Str());
  if (skillSeen && mSkillData) {
    hint->SetMessage(done +
                     ui::components::ConstFormat(kSkillGainedText, mSkillData->Skill_name().Str()));
    hint->SetShowType(kSkillHintShow);
    hint->SetIcon(mSkillData->Skill_icon());
  } else {
    hint->SetMessage(done);
    hint->SetShowType(kPlainHintShow);
  }
  // OnBack may hand the dialog over for destruction, so everything taken from InfoData and
  // mSkillData is already in the hint; AddHint needs only the local.
  OnBack();
  resources::DialogMgr::Instance()->AddHint(hint);
}

void VTQCategoryUpgradeViewer::SendUpgrade() {
  if (!UpgradeData || !InfoData || !GeneralData) return;
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(kRaiseRequest, GeneralData->General_id(),
                                                      InfoData->Category_id(),
                                                      UpgradeData->Category_effect_id());
}

void VTQCategoryUpgradeViewer::ShowSkillTip() {
  Ref<core::IVTRefData> table = RefData();
  if (!mSkillData || !table) return;
  // The tip is loaded once and reused afterwards; loadingTip_ keeps further clicks from starting a
  // second load meanwhile.
  if (skillTip) {
    skillTip->Object().SetActive(true);
    return skillTip->SetSkillData(mSkillData);
  }
  if (loadingTip_ || !table->Exist(TipParent)) return;
  loadingTip_ = true;
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId, *table->GetEngineElementTransform(TipParent),
      Bind(this, [this](Ref<resources::OfficialMiniSkillTip> tip) {
        // Cleared even when the load yields nothing, so a later click can try again. The skill is
        // read from the field now, so one set by a newer list is what the tip shows.
        loadingTip_ = false;
        skillTip = tip;
        if (tip && mSkillData) tip->SetSkillData(mSkillData);
      }));
}

// The page hears of the closing at once; the dialog goes when its closing animation ends.
void VTQCategoryUpgradeViewer::OnBack() {
  if (closing_) return;
  // Set before anything else, so a second back key or click returns at once and OnClose runs a
  // single time.
  closing_ = true;
  // Copied out, so the call at the end does not read a member of a dialog whose object is already
  // given up for destruction.
  Callback<void()> onClose = OnClose;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> self(&Object());
  if (table && table->Exist(CloseAnimation)) {
    // The object may go some other way while the animation plays, hence the test on self when it
    // ends.
    Ext::StartAnimation(*table, CloseAnimation, false, false, Unbound<void()>([self] {
      if (self) self->Scene().DestroyImmediate(self);
    }));
  } else {
    Object().Scene().Destroy(self);
  }
  if (onClose) onClose();
}

void VTQCategoryUpgradeViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return SendUpgrade();
    case SkillTipKey: return ShowSkillTip();
    case BackKey: return OnBack();
    default: return;
  }
}

void VTQCategoryUpgradeViewer::Describe(engine::ComponentRegistry& registry) {
  // Its close button and the back key close the dialog alone, not the general's screen around it.
  registry.Register<VTQCategoryUpgradeViewer>(
      [](engine::ComponentDescriber<VTQCategoryUpgradeViewer>& d) {
        d.Method("OnBack", &VTQCategoryUpgradeViewer::OnBack);
      });
  // The dialog's two item types are registered along with it, so one call covers all three
  // components.
  CategoryAttrItem::Describe(registry);
  CategorySkillItem::Describe(registry);
}

}  // namespace vt::army
