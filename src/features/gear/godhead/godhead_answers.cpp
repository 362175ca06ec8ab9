/*
 * Turns one server answer into the settings of the operation view, without touching a panel or
 * keeping state. The answer kind picks the branch: three viewing kinds share a small button set,
 * while the bag item kind gets the full view, with a second form when a recast result is pending.
 */
#include "features/gear/godhead/godhead_answers.h"

#include "features/gear/godhead/godhead_operation_view.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/components/component_text.h"

namespace vt::gear::godhead {
namespace {

using Keys = GodheadOperationView::Key;
using ui::VTUITriggerState;
using ui::components::Consts;

constexpr int kOperationTitle = 6232;

bool Identified(const GodheadOperationSettings::Item& item) {
  return item && item->Detail() && item->Detail()->IdentifyState() == 1;
}

}  // namespace

GodheadOperationSettings SettingsForAnswer(const messages::VTQ_ArtifactMakeResponse& answer) {
  GodheadOperationSettings settings;
  const int8_t kind = answer.RespType();
  if (kind == ViewWithOwnerAnswer || kind == MailAwardAnswer || kind == ViewItemAnswer) {
    settings.targetUserId = answer.UserId();
    settings.firstTitle = Consts().Get(kOperationTitle);
    settings.item = answer.IdentifyResource();
    // The flags follow from the kind: 8 shows OperateKey and CloseButtonKey, 9 shows
    // ViewWithOwnerKey alone, and 20 shows CloseButtonKey alone.
    settings.buttons = {
        {Keys::ViewWithOwnerKey, kind == MailAwardAnswer},
        {Keys::OperateKey, kind == ViewWithOwnerAnswer},
        {Keys::CloseButtonKey, kind == ViewWithOwnerAnswer || kind == ViewItemAnswer}};
    return settings;
  }
  if (kind != BagItemAnswer) return settings;
  // Here the item comes from OrgResource; IdentifyResource, which held the item for the viewing
  // kinds, now means the pending recast result.
  settings.item = answer.OrgResource();
  settings.bottomConsume = answer.ConsumeResource();
  // Judged by the original item in both forms below; a null item or one without detail counts as
  // not identified.
  const VTUITriggerState recastState =
      Identified(answer.OrgResource()) ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable;
  if (answer.IdentifyResource()) {
    settings.firstTitle = Consts().Get(GodheadOperationView::kRecastTitle);
    settings.secondTitle = Consts().Get(GodheadOperationView::kRecastNewVersionTitle);
    settings.recastItem = answer.IdentifyResource();
    settings.showSecondNode = true;
    settings.showRecastNode = true;
    settings.showMainNode = false;
    settings.buttons = {{Keys::FirstChoiceKey, true},
                        {Keys::SecondChoiceKey, true},
                        {Keys::DetailsKey, false},
                        {Keys::FittingKey, false}};
    // The same state goes to RecastKey here and to RecastHintKey in the plain form.
    settings.buttonStates = {{Keys::RecastKey, recastState}};
    settings.bottomConsumeParent = GodheadOperationView::ConsumeParent;
    settings.openDetails = true;
  } else {
    settings.firstTitle = Consts().Get(kOperationTitle);
    settings.buttons = {
        {Keys::OperateKey, true}, {Keys::CloseButtonKey, true}, {Keys::DetailsTitleKey, true}};
    settings.buttonStates = {{Keys::RecastHintKey, recastState}};
    settings.bottomConsumeParent = GodheadOperationView::SecondConsumeParent;
  }
  return settings;
}

}  // namespace vt::gear::godhead
