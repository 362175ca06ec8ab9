/*
 * Handles forging on top of the furnace panel, which owns the slot, the costs and the sending of
 * requests. The overrides supply ids, preview buttons and cost styling, and enable the forge
 * button once a plan is in. Answers arrive in _OnInit: a load answer gives the help text and
 * level, and a forged answer updates the level and opens the result in the operation view. Closing
 * that view leads to OnForgedShown, which empties the slot and plays the result's animation.
 */
#include "features/gear/godhead/godhead_forge_panel.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "protocol/item/equipment.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::Consts;
using View = GodheadOperationView;

// The cost cells' spacing across when the template names none: the table pads each side of a
// cell (96 wide before its scale) by it, so 7 makes a column 110 wide, as the operation view's.
constexpr double kDefaultCostSpacing = 7.0;

std::string Text(int id) {
  return Consts().Get(id);
}

}  // namespace

const GodheadFurnacePanel::Slots& GodheadForgePanel::Ids() const {
  // Positional values read by the base. ForgeButton is the action button that Clear disables, and
  // the final false makes Operate send 0 as the user id.
  static constexpr Slots kSlots{kPutInEvent, PlanParent,     CostMount,    RatioLabel, ForgeButton,
                                LoadRequest, PreviewRequest, ForgeRequest, false};
  return kSlots;
}

GodheadOperationSettings GodheadForgePanel::PreviewSettings(const Item& item) {
  (void)item;
  GodheadOperationSettings settings;
  settings.firstTitle = Text(kPlanTitle);
  settings.secondTitle = Text(kDetailsTitle);
  settings.buttons = {
      {View::FurnaceKey, true}, {View::DetailsKey, true}, {View::BackButtonKey, true}};
  return settings;
}

// Undoes the disabling done by Clear or by the last Operate; the plan itself is stored by the base
// after this returns.
void GodheadForgePanel::OnPutIn(const Item& item) {
  (void)item;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(*table, ForgeButton, VTUITriggerState::Normal);
}

void GodheadForgePanel::StyleCosts(ui::ConsumablePrefabControl& list) {
  Ref<core::IVTRefData> table = RefData();
  double spacing = table ? table->GetElement<double>(CostSpacing) : 0.0;
  // A missing table, zero or a negative spacing falls back to 7; a positive value such as 10 is
  // used as given.
  if (spacing <= 0) spacing = kDefaultCostSpacing;
  list.SetPrefabItemId(kCostCellPrefab);
  list.StyleItemScale(kCostCellScale);
  list.StyleItemPadding(static_cast<float>(spacing), 0, 0);
  list.StyleColumns(kCostColumns);
}

void GodheadForgePanel::ClearOwn() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CostMount) : nullptr;
  // A missing table also gives a null mount, so this one check covers the table used below.
  if (!mount) return;
  // Full alpha, zero position and unit scale undo whatever an animation left on the mount, so the
  // next plan's costs start from the same place.
  VTRefDataExtension::SetAlpha(*table, CostMount, 1.0f);
  mount->SetLocalPosition(glm::dvec3(0));
  mount->SetLocalScale(glm::vec3(1));
}

void GodheadForgePanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ForgeKey: return Operate(ForgeButton, ForgeRequest);
    case HelpKey: return OpenHelp(_helpText);
    default: break;
  }
}

// Serves both the load and the forged answer; without build info the level on show stays.
void GodheadForgePanel::ShowLevel(const messages::VTQ_ArtifactMakeResponse& answer) {
  Ptr<messages::ArtifactBuildInfo> info = answer.ArtifactBuildInfo();
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  VTRefDataExtension::SetText(*table, LevelLabel, info->LevelDesc().Str());
  ShowBar(ExpBar, info->Exp(), info->ExpMax());
}

void GodheadForgePanel::_OnInit() {
  GodheadFurnacePanel::_OnInit();
  Ptr<messages::VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case LoadAnswer: _helpText = answer->Desc().Str(); return ShowLevel(*answer);
    case ForgedAnswer: {
      ShowLevel(*answer);
      // Without a result no view opens and the plan stays in the slot, but the level and the bag
      // list are still updated.
      if (Item result = answer->IdentifyResource()) {
        GodheadOperationSettings settings;
        settings.firstTitle = Text(kArtifactTitle);
        settings.buttons = {{View::CloseButtonKey, true}};
        settings.item = result;
        settings.onClose = Bind(this, [this, result](Item) { OnForgedShown(result); });
        OpenGodheadOperation(std::move(settings));
      }
      return GodheadBagPanel::RefreshDisplay();
    }
    default: break;
  }
}

// The furnace keeps the plan until the forged artifact has been looked at; then it empties and
// the artifact shows coming out of it for a moment.
void GodheadForgePanel::OnForgedShown(const Item& result) {
  // Clear waits in the callback until the new cell has loaded, so the plan does not vanish before
  // its result can appear. Clear leaves newItem_ alone, so the cell just placed survives it.
  PlaceNewItem(result, Bind(this, [this](Ref<ui::ItemCellView>) {
                 Clear();
                 Ref<core::IVTRefData> table = RefData();
                 if (!table) return;
                 auto giveBack = Bind(this, [this] { ReturnNewItem(); });
                 // Without the animation nothing triggers giveBack: the cell stays on show until
                 // the next PlaceNewItem returns it to the pool.
                 if (!table->GetEngineElement<ui::nTweenGroup>(PlacedAnimation)) return;
                 VTRefDataExtension::StartAnimation(*table, PlacedAnimation, true, true, giveBack);
               }));
}

// Exposes the inherited ComponentLoadFinish by name; it sends the load request that brings the
// help text and level.
void GodheadForgePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadForgePanel>([](engine::ComponentDescriber<GodheadForgePanel>& d) {
    d.Method("ComponentLoadFinish", &GodheadForgePanel::ComponentLoadFinish);
  });
}

}  // namespace vt::gear
