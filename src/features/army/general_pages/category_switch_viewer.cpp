/*
 * Fills a two-sided dialog for a general's soldier categories and sends the request that makes one
 * of them active. Answers enter through SetData: one kind stores the pair and draws models, texts,
 * marks and costs from it, the other refreshes marks and amounts and then closes the dialog. The
 * drawing methods index mData unchecked, so they rely on SetData having confirmed two non-null
 * entries first. GeneralData has to be set before that, because the soldier models and the switch
 * request are built from it. Models, the cost display and the skill tip are finished in load
 * callbacks.
 */
#include "features/army/general_pages/category_switch_viewer.h"

#include <string>

#include "actors/vtf_ai_role.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "protocol/item/resource.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/render/model_over_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralCategoryChangeResponse;
using messages::VTQ_GeneralSkillResponse;
using Ext = ui::VTRefDataExtension;
using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;

// Also the exact number of entries SetData demands before it draws, and the bound for skill
// indexes, so the arrays sized or indexed by it must change together with it.
constexpr int kCategories = 2;
constexpr int kSkillsShown = 2;
constexpr float kCostScale = 0.75f;

// Element ids of one side of the dialog. They are listed out because the two sides are not a fixed
// distance apart: the names are 1 and 5, but the costs are 9 and 10.
struct CategoryElements {
  int name, desc, firstSkill, secondSkill, cost, switchGroup, activeMark, freeMark, costAnchor;
};
constexpr CategoryElements kElements[kCategories] = {
    {CategorySwitchViewer::FirstName, CategorySwitchViewer::FirstDesc,
     CategorySwitchViewer::FirstTopSkill, CategorySwitchViewer::FirstBottomSkill,
     CategorySwitchViewer::FirstCost, CategorySwitchViewer::FirstSwitchGroup,
     CategorySwitchViewer::FirstActiveMark, CategorySwitchViewer::FirstFreeMark,
     CategorySwitchViewer::FirstCostAnchor},
    {CategorySwitchViewer::SecondName, CategorySwitchViewer::SecondDesc,
     CategorySwitchViewer::SecondTopSkill, CategorySwitchViewer::SecondBottomSkill,
     CategorySwitchViewer::SecondCost, CategorySwitchViewer::SecondSwitchGroup,
     CategorySwitchViewer::SecondActiveMark, CategorySwitchViewer::SecondFreeMark,
     CategorySwitchViewer::SecondCostAnchor},
};

using ui::components::Text;
using ui::components::Visible;

// The amount of a category's first cost; a category that costs nothing has no record.
int32_t SwitchAmount(const VTQ_GeneralCategoryChangeResponse& category) {
  const Costs costs = category.ItemConditionList();
  // No list, an empty list and a null first entry all give 0, which ShowCost treats as free.
  if (!costs || costs.Count() == 0 || !costs[0]) return 0;
  return costs[0]->Num();
}

}  // namespace

void CategorySwitchViewer::_OnStart() {
  VTRefBehaviour::_OnStart();
  FindParts();
}

// Runs from both _OnStart and SetData, so data may come before the start. Each vector is filled
// only while it is empty, which makes a second call harmless.
void CategorySwitchViewer::FindParts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (SkillIcon.empty()) {
    for (int id = FirstSkillIcon; id <= LastSkillIcon; ++id) {
      // A missing element still takes a null slot, so later icons keep their positions: without id
      // 22, id 23 stays at index 2.
      SkillIcon.push_back(table->Exist(id) ? table->GetEngineElement<ui::UITexture>(id) : nullptr);
    }
  }
  if (SoldierTypeSprite.empty()) {
    for (int id : {FirstTypeSprite, SecondTypeSprite}) {
      SoldierTypeSprite.push_back(table->Exist(id) ? table->GetEngineElement<ui::UISprite>(id)
                                                   : nullptr);
    }
  }
}

void CategorySwitchViewer::SetData(const Categories& data, int8_t respType) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  FindParts();
  switch (respType) {
    case Choices:
      mData = data;
      // Drawn before the pair is checked, since the models depend on GeneralData and not on the
      // categories. A pair of the wrong size is therefore stored with the models requested but no
      // texts, which is why SendSwitch and SkillOf check mData again.
      ShowSoldierModel();
      if (mData.size() != kCategories || !mData[0] || !mData[1]) return;
      ShowCategories();
      // Has to precede ShowCost, which reads the visibility set here to decide whether a cost
      // display is needed.
      ShowActive();
      for (int i = 0; i < kCategories; ++i) ShowCost(i);
      return;
    case Switched:
      // An incomplete pair leaves the old data in place, but the dialog closes either way.
      if (data.size() == kCategories && data[0] && data[1]) {
        mData = data;
        ShowActive();
        for (int i = 0; i < kCategories; ++i) {
          Text(*table, kElements[i].cost, std::to_string(SwitchAmount(*mData[i])));
        }
      }
      return OnBack();
    default: return;
  }
}

void CategorySwitchViewer::ShowCategories() {
  Ref<core::IVTRefData> table = RefData();
  for (int i = 0; i < kCategories; ++i) {
    const VTQ_GeneralCategoryChangeResponse& category = *mData[i];
    const CategoryElements& at = kElements[i];
    Text(*table, at.name, category.Category_name().Str());
    Text(*table, at.desc, category.Desc().Str());
    const List<Ptr<VTQ_GeneralSkillResponse>> skills = category.SkillList();
    for (int s = 0; s < kSkillsShown; ++s) {
      Ptr<VTQ_GeneralSkillResponse> skill =
          skills && s < skills.Count() ? skills[s] : Ptr<VTQ_GeneralSkillResponse>();
      // A category with fewer than two skills gets an empty name here, and the icon in that place
      // is left as it was.
      Text(*table, s == 0 ? at.firstSkill : at.secondSkill, skill ? skill->Skill_name().Str() : "");
      // Icons lie in one flat row, two per category: category 1, skill 0 gives 1 * 2 + 0 = 2, the
      // element with id 23.
      const size_t icon = static_cast<size_t>(i) * kSkillsShown + static_cast<size_t>(s);
      if (skill && icon < SkillIcon.size() && SkillIcon[icon]) {
        Ext::SetTexture(SkillIcon[icon], skill->Skill_icon());
        ui::VTPralUtils::SetTextureGray(SkillIcon[icon], !skill->IsActivation());
      }
    }
    if (static_cast<size_t>(i) < SoldierTypeSprite.size() && SoldierTypeSprite[i]) {
      SoldierTypeSprite[i]->SetSpriteName(std::to_string(category.Icon()));
    }
  }
}

void CategorySwitchViewer::ShowActive() {
  Ref<core::IVTRefData> table = RefData();
  for (int i = 0; i < kCategories; ++i) {
    // Any non-zero state counts as active. The switch group and the active mark exclude each
    // other, so an active category offers no switch.
    const bool active = mData[i]->State() != 0;
    Visible(*table, kElements[i].switchGroup, !active);
    Visible(*table, kElements[i].activeMark, active);
  }
}

void CategorySwitchViewer::ShowCost(int category) {
  Ref<core::IVTRefData> table = RefData();
  const CategoryElements& at = kElements[category];
  const int32_t amount = SwitchAmount(*mData[category]);
  Visible(*table, at.freeMark, amount == 0);
  // A free category keeps its cost text untouched and asks for no cost display.
  if (amount == 0) return;
  Text(*table, at.cost, std::to_string(amount));
  if (VTRefDataBaseExtension::GetVisible(*table, at.switchGroup, true)) BuildCost(category);
}

// One cost display serves both categories: made under the anchor of the first that needs it.
void CategorySwitchViewer::BuildCost(int category) {
  // Set before the load starts, because the callback reads this field and not a captured index. It
  // thus builds the costs of the category asked for last, out of the mData current at that moment.
  costCategory_ = category;
  ShowCostRow(*this, &CategorySwitchViewer::control, &CategorySwitchViewer::loadingCost_,
              kElements[category].costAnchor, mData[category]->ItemConditionList(),
              [](CategorySwitchViewer& viewer, ui::ConsumablePrefabControl& loaded) {
                if (viewer.costCategory_ < 0) return;
                loaded.StyleItemScale(kCostScale);
                const Costs wanted = viewer.mData[viewer.costCategory_]->ItemConditionList();
                loaded.Build(wanted ? wanted : Costs::Make());
              });
}

void CategorySwitchViewer::ShowSoldierModel() {
  Ref<core::IVTRefData> table = RefData();
  auto loader = state::FindService<state::IRoleLoader>();
  if (!loader || !GeneralData) return;
  // Both sides load the same role, for example 11003 for soldier type 3; OnModelLoaded then makes
  // them differ by category.
  const int32_t role = GeneralData->Soldiers_type() + kSoldierRoleBase;
  for (int i = 0; i < kCategories; ++i) {
    const int anchor = i == 0 ? FirstModelAnchor : SecondModelAnchor;
    if (!table->Exist(anchor)) continue;
    loader->Load(role, table->GetEngineElementSceneObject(anchor),
                 Bind(this, [this, i](const Ref<engine::SceneObject>& loaded) {
                   OnModelLoaded(i, loaded);
                 }));
  }
}

// Each category's soldier shows the node of its own look and stands in its own idle.
void CategorySwitchViewer::OnModelLoaded(int category, const Ref<engine::SceneObject>& role) {
  if (!role) return;
  core::SceneObjectExtension::SetLayer(*role, Object().Layer(), true);
  // Without it the dialog's own panels would draw over the figure.
  if (!role->GetComponent<ui::ModelOverPanel>()) role->AddComponent<ui::ModelOverPanel>();
  models_.push_back(role);
  // Starts as the whole role and narrows to the category's own node if that exists, so a role
  // without such nodes is still drawn.
  Ref<engine::SceneObject> shown = role;
  if (Ref<core::IVTRefData> nodes = role->GetComponent<core::IVTRefData>()) {
    for (int n = 0; n < static_cast<int>(soldierNodes.size()); ++n) {
      if (!nodes->Exist(soldierNodes[n])) continue;
      // Category 0 shows node 31001 and hides 31002; category 1 does the reverse.
      VTRefDataBaseExtension::SetVisible(*nodes, soldierNodes[n], n == category);
      if (n == category) shown = nodes->GetEngineElementSceneObject(soldierNodes[n]);
    }
  }
  if (shown) {
    for (const Ref<engine::Renderer>& renderer :
         shown->GetComponentsInChildren<engine::Renderer>(true)) {
      if (!renderer) continue;
      renderer->SetEnabled(true);
      renderer->SetSortingOrder(kModelSortingOrder);
    }
  }
  if (Ref<actors::VTFAIRole> actor = role->GetComponent<actors::VTFAIRole>()) {
    // Gives motion 1001 for the first category and 1002 for the second.
    actor->Idle(kFirstIdleMotion + category);
  }
}

void CategorySwitchViewer::OnSwitchCategory1() {
  SendSwitch(0);
}

void CategorySwitchViewer::OnSwitchCategory2() {
  SendSwitch(1);
}

// Changes nothing on screen itself: the marks move only when a Switched answer reaches SetData.
void CategorySwitchViewer::SendSwitch(int category) {
  if (!GeneralData || mData.size() != kCategories || !mData[category]) return;
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(kSwitchRequest, GeneralData->General_id(),
                                                      mData[category]->Category_id(), 0);
}

// Turns a button's index, counted from 1, into a category and a place in its skill list. Index 3
// gives category (3 - 1) / 2 = 1 and place (3 - 1) % 2 = 0, the second category's first skill. An
// index outside 1 to 4, absent data or a short list gives null.
Ptr<VTQ_GeneralSkillResponse> CategorySwitchViewer::SkillOf(int index) const {
  if (index < 1 || index > kCategories * kSkillsShown) return nullptr;
  const size_t category = static_cast<size_t>((index - 1) / kSkillsShown);
  if (category >= mData.size() || !mData[category]) return nullptr;
  const List<Ptr<VTQ_GeneralSkillResponse>> skills = mData[category]->SkillList();
  const int at = (index - 1) % kSkillsShown;
  return skills && at < skills.Count() ? skills[at] : nullptr;
}

void CategorySwitchViewer::OnShowSkill(int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TipParent)) return;
  // A tip for every tap; one for a skill that is not there shows nothing.
  Ptr<VTQ_GeneralSkillResponse> skill = SkillOf(index);
  // The callback holds its own pointer to the skill and uses nothing of the viewer, so the tip
  // shows the skill that was tapped even if mData is replaced during the load.
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId, *table->GetEngineElementTransform(TipParent),
      Unbound<void(Ref<resources::OfficialMiniSkillTip>)>(
          [skill](Ref<resources::OfficialMiniSkillTip> tip) {
            if (tip && skill) tip->SetSkillData(skill);
          }));
}

void CategorySwitchViewer::OnBack() {
  // Copied to a local first, because the member belongs to the object being destroyed; the opener
  // is called after the destruction has been requested.
  Callback<void()> onClose = OnClose;
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  if (onClose) onClose();
}

void CategorySwitchViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SwitchFirstKey: return OnSwitchCategory1();
    case SwitchSecondKey: return OnSwitchCategory2();
    case BackKey: return OnBack();
    default:
      // Keys 111 to 114 become skill indexes 1 to 4; 110 itself is only the base and falls through
      // to nothing.
      if (keyEvent > ShowSkillKey && keyEvent <= ShowSkillKey + kCategories * kSkillsShown) {
        return OnShowSkill(keyEvent - ShowSkillKey);
      }
      return;
  }
}

void CategorySwitchViewer::Describe(engine::ComponentRegistry& registry) {
  // Its close button and the back key close the dialog alone, not the general's screen around it.
  registry.Register<CategorySwitchViewer>([](engine::ComponentDescriber<CategorySwitchViewer>& d) {
    d.Method("OnBack", &CategorySwitchViewer::OnBack);
  });
}

}  // namespace vt::army
