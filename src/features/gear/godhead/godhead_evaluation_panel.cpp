/*
 * Handles identifying and recasting on top of the furnace panel, which owns the slot, the costs
 * and the sending of requests. The overrides supply the ids, preview buttons and cost styling, and
 * pick which of the two action buttons suits the artifact put in. Answers arrive in _OnInit, which
 * branches on the response type: a load answer fills _helpTxt and _artifactInfo, while identified
 * and recast answers update the level and open the operation view. OnPutIn looks up the level in
 * _artifactInfo by arms name, so it has nothing to show until the load answer has come.
 */
#include "features/gear/godhead/godhead_evaluation_panel.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_forge_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/evaluation_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::ArtifactBuildInfo;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::Consts;
using View = GodheadOperationView;

std::string Text(int id) {
  return Consts().Get(id);
}

}  // namespace

// The values are positional and the base reads its ids and request codes through them.
// IdentifyButton is the action button that Clear disables; the recast button is hidden by ClearOwn
// instead. The final true makes Operate send the player's id, where the forge sends 0.
const GodheadFurnacePanel::Slots& GodheadEvaluationPanel::Ids() const {
  static constexpr Slots kSlots{kPutInEvent,    PlanParent,      CostMount,
                                RatioLabel,     IdentifyButton,  LoadRequest,
                                PreviewRequest, IdentifyRequest, true};
  return kSlots;
}

// Clear returns at once if there is no binding table yet; the base clears again in _OnStart.
void GodheadEvaluationPanel::_OnAwake() {
  GodheadFurnacePanel::_OnAwake();
  Clear();
}

void GodheadEvaluationPanel::FillEvaluationInfo(const Ptr<ArtifactBuildInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  VTRefDataExtension::SetText(*table, TitleLabel,
                              Text(kLevelText) + "(" + info->Name().Str() + "):");
  VTRefDataExtension::SetText(*table, LevelLabel, info->LevelDesc().Str());
  ShowBar(ExpBar, info->Exp(), info->ExpMax());
}

void GodheadEvaluationPanel::ShowIdentifyButton(bool show) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, IdentifyButton, show);
}

void GodheadEvaluationPanel::ShowRecastButton(bool show) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, RecastButton, show);
}

GodheadOperationSettings GodheadEvaluationPanel::PreviewSettings(const Item& item) {
  GodheadOperationSettings settings;
  settings.firstTitle = Text(kArtifactTitle);
  settings.secondTitle = Text(kDetailsTitle);
  // Only state 0 offers the give button; a record without detail counts as not unidentified and
  // goes without it.
  const bool unidentified = item->Detail() && item->Detail()->IdentifyState() == 0;
  settings.buttons = {{View::BackButtonKey, true},
                      {View::GiveKey, unidentified},
                      {View::FittingKey, true},
                      {View::DetailsKey, true}};
  return settings;
}

// The base calls this before it stores the record, so PlanRecord() may still be null or name the
// previous artifact here: work from `item`.
void GodheadEvaluationPanel::OnPutIn(const Item& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item->Detail()) return;
  if (_artifactInfo) {
    const protocol::String arms = item->Detail()->ArmsName();
    // An arms kind without an entry leaves the level shown before in place.
    if (_artifactInfo.ContainsKey(arms)) FillEvaluationInfo(_artifactInfo.Get(arms));
  }
  // Only state 1 leads to recasting. Exactly one of the two buttons is shown, and setting it to
  // Normal undoes the disabling left by Clear or by an earlier Operate.
  const bool identified = item->Detail()->IdentifyState() == 1;
  ShowIdentifyButton(!identified);
  ShowRecastButton(identified);
  VTRefDataExtension::SetButtonState(*table, identified ? RecastButton : IdentifyButton,
                                     VTUITriggerState::Normal);
}

// Runs once, when the cost control has loaded and before its first Build; later builds reuse the
// styled control.
void GodheadEvaluationPanel::StyleCosts(ui::ConsumablePrefabControl& list) {
  // Large enough that the counts read, as on the forge.
  list.SetPrefabItemId(GodheadForgePanel::kCostCellPrefab);
  list.StyleItemScale(GodheadForgePanel::kCostCellScale);
  list.StyleColumns(kCostColumns);
}

// Called from within Clear after the action button was disabled, so an empty slot shows a disabled
// identify button and no recast button.
void GodheadEvaluationPanel::ClearOwn() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowIdentifyButton(true);
  ShowRecastButton(false);
  VTRefDataExtension::SetAlpha(*table, FadePart, 0.0f);
}

void GodheadEvaluationPanel::OnFunction(int keyEvent) {
  // Nothing acts before the panel's data have come.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case LevelsKey:
      return resources::DialogMgr::Instance()->OpenSubView(
          {resources::EvaluationTip::kContent, _artifactInfo});
    // Neither operation checks the slot here, as Operate ignores a press while no artifact is in
    // it.
    case IdentifyKey: return Operate(IdentifyButton, IdentifyRequest);
    case RecastKey: return Operate(RecastButton, RecastRequest);
    case HelpKey: return OpenHelp(_helpTxt);
    default: break;
  }
}

// Storing the new progress lets a later put-in of the same arms kind show it without another load.
void GodheadEvaluationPanel::ShowBuild(const Ptr<ArtifactBuildInfo>& info) {
  if (!info) return;
  FillEvaluationInfo(info);
  // Only a level the panel already holds is replaced; another one is shown, not stored.
  if (_artifactInfo && _artifactInfo.ContainsKey(info->Name()))
    _artifactInfo.Set(info->Name(), info);
}

void GodheadEvaluationPanel::_OnInit() {
  GodheadFurnacePanel::_OnInit();
  Ptr<messages::VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case LoadAnswer:
      _helpTxt = answer->Desc().Str();
      _artifactInfo = answer->ArtifactBuildInfoMap();
      if (_artifactInfo) {
        // Until an artifact is put in, the first entry that is not null stands as the level on
        // show.
        for (const auto& [name, info] : _artifactInfo) {
          if (!info) continue;
          FillEvaluationInfo(info);
          break;
        }
      }
      return;
    // An identified or choice answer goes on to refresh the bag list. A recast answer returns
    // without doing so, since the player still has to choose between the two versions.
    case IdentifiedAnswer: OnIdentified(*answer); break;
    case RecastAnswer: return OnRecast(*answer);
    case ChoiceAnswer: break;
    default: return;
  }
  GodheadBagPanel::RefreshDisplay();
}

void GodheadEvaluationPanel::OnIdentified(const messages::VTQ_ArtifactMakeResponse& answer) {
  ShowBuild(answer.ArtifactBuildInfo());
  if (Item result = answer.IdentifyResource()) {
    GodheadOperationSettings settings;
    settings.firstTitle = Text(kArtifactTitle);
    settings.buttons = {{View::CloseButtonKey, true}};
    settings.item = result;
    // The result is captured by value because Clear empties the slot below while the view may
    // still be open; the new cell is placed only when the view closes.
    settings.onClose = Bind(this, [this, result](Item) { PlaceNewItem(result); });
    OpenGodheadOperation(std::move(settings));
  }
  Clear();
}

void GodheadEvaluationPanel::OnRecast(const messages::VTQ_ArtifactMakeResponse& answer) {
  ShowBuild(answer.ArtifactBuildInfo());
  Item result = answer.IdentifyResource();
  // Taken before Clear drops the panel's record, as the view needs the old version beside the new
  // one. With either of them missing the view does not open and the slot stays as it is.
  Item old = PlanRecord();
  if (!result || !old) return;
  GodheadOperationSettings settings;
  settings.firstTitle = Text(kRecastTitle);
  settings.secondTitle = Text(kRecastNewVersionTitle);
  settings.item = old;
  settings.recastItem = result;
  settings.showSecondNode = true;
  settings.showRecastNode = true;
  settings.showMainNode = false;
  settings.buttons = {{View::FirstChoiceKey, true},
                      {View::SecondChoiceKey, true},
                      {View::RecastKey, true},
                      {View::DetailsKey, false},
                      {View::FittingKey, false}};
  settings.openDetails = true;
  settings.bottomConsume = answer.ConsumeResource();
  settings.bottomConsumeParent = View::ConsumeParent;
  // The slot keeps the old version until the view shows both.
  settings.onShown = Bind(this, [this] { Clear(); });
  OpenGodheadOperation(std::move(settings));
}

// Exposes the inherited ComponentLoadFinish by name; it sends this tab's load request, so the
// level and help text depend on it being called.
void GodheadEvaluationPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadEvaluationPanel>(
      [](engine::ComponentDescriber<GodheadEvaluationPanel>& d) {
        d.Method("ComponentLoadFinish", &GodheadEvaluationPanel::ComponentLoadFinish);
      });
}

}  // namespace vt::gear
