/*
 * Binds one activity quest to a row: texts, state marks, awards, remaining time and action button.
 * Init stores the quest in Response before anything else, and the award callback, the per-second
 * tick and the button handler all read it from there. Button keys end in RunAction, which
 * navigates, claims or starts a purchase. The fly-out tween's end points are captured on awake so
 * that they can be put back after a change.
 */
#include "ui/framework/components/activity/operation_concrete_activity_item.h"

#include <string>

#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {
namespace {

using core::VTRefDataBaseExtension;

// Elements the table lacks are skipped, so a template may leave out a mark or the button.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

}  // namespace

void OperationConcreteActivityItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  if (nTweener* step = FlyOutStep()) {
    from = step->tweener.from;
    to = step->tweener.to;
  }
}

Ref<nTweenGroup> OperationConcreteActivityItem::Timeline() const {
  return Object().GetComponent<nTweenGroup>();
}

// Takes the first Position tween of the fly-out group, or null without a timeline or such a tween;
// callers must test for null.
nTweener* OperationConcreteActivityItem::FlyOutStep() {
  Ref<nTweenGroup> timeline = Timeline();
  if (!timeline) return nullptr;
  std::vector<nTweener*> steps = timeline->GetTweeners(kFlyOutGroup, nTweenStyle::Position);
  return steps.empty() ? nullptr : steps.front();
}

// Uses only its arguments, not the row's fields. A quest that is neither InProgress nor Claimable
// shows neither mark.
void OperationConcreteActivityItem::ShowQuest(core::IVTRefData& table,
                                              const messages::ActivityQuestMsgResponse& quest,
                                              int descElement) {
  VTRefDataExtension::SetText(table, descElement, quest.QuestDesc().Str());
  VTRefDataExtension::SetText(table, ProgressLabel, quest.QuestTargetProgressDesc().Str());
  Visible(table, InProgressMark, quest.QuestState() == InProgress);
  Visible(table, ClaimableMark, quest.QuestState() == Claimable);
}

void OperationConcreteActivityItem::Init(const Ptr<messages::ActivityQuestMsgResponse>& entry) {
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  // Response is already replaced here, so a null entry makes OnFunction do nothing and a running
  // tick cancel itself.
  if (!table || !entry) return;
  ShowQuest(*table, *entry, DescLabel);
  const auto& awards = entry->ResourceList();
  if (ctrl) {
    ctrl->Build(awards, nullptr);
  } else if (table->Exist(AwardMount) && !awardsLoading) {
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), awardsLoading,
        [self = Ref<OperationConcreteActivityItem>(this)](const Ref<ResourcePrefabControl>& cells) {
          // The row may be gone when the load ends, so this comes before any member is touched.
          if (!self) return;
          // Cleared even when no cells came, so a later Init can try again.
          self->awardsLoading = false;
          if (!cells) return;
          self->ctrl = cells;
          cells->StyleItemScale(kAwardScale);
          // Reads Response, not the entry that began the load: if Init ran again meanwhile, the
          // newer quest's awards are built.
          if (self->Response) cells->Build(self->Response->ResourceList(), nullptr);
        });
  }
  if (!entry->RequiredTime().Str().empty()) {
    // A time that is no whole number counts as none left.
    showTime = TryParseInt64(entry->RequiredTime().Str()).value_or(0);
    if (showTime > 0) {
      // Without this, a second Init would leave two repeating ticks and the time would drop twice
      // as fast.
      CancelInvoke(kTickMethod);
      InvokeRepeating(kTickMethod, 0, 1);
    }
  }
  const bool needsAction = entry->QuestState() == NeedsAction;
  Visible(*table, ActionButton, needsAction);
  if (needsAction && table->Exist(ActionButton)) {
    VTRefDataExtension::SetButtonText(*table, ActionButton, entry->ButtonText().Str());
  }
}

// The row shows no countdown: it keeps the quest's remaining time current for the next row or
// hub row that shows the same quest.
void OperationConcreteActivityItem::TimeTick() {
  if (!Response) return CancelInvoke(kTickMethod);
  if (showTime < 0) {
    CancelInvoke(kTickMethod);
    Response->SetRequiredTime(protocol::String("0"));
    return;
  }
  // Stored before the decrement: from 3, the ticks write "3", "2", "1", "0", and the fifth finds
  // -1 and cancels.
  Response->SetRequiredTime(protocol::String(std::to_string(showTime)));
  --showTime;
}

void OperationConcreteActivityItem::RunAction(const messages::ActivityQuestMsgResponse& quest,
                                              int keyEvent) {
  switch (keyEvent) {
    case GoKey:
      if (Ptr<IScreenManager> screens = Service<IScreenManager>()) {
        screens->Goto(quest.Find().Str(), nullptr);
      }
      return;
    case ClaimKey:
      // Only sends the request; the marks stay as they are until ShowQuest runs again.
      return net::RequestFactory::SendActivityQuestRequest(kClaimOperation, quest.QuestID(), 0);
    case RechargeKey: {
      const std::string data = quest.RechargeData().Str();
      const size_t colon = data.find(':');
      if (colon == std::string::npos) return;
      std::string goods = data.substr(colon + 1);
      // With "30:12:x", the amount is 30 and the goods id 12. Without a second colon, find gives
      // npos and the whole rest is kept.
      goods = goods.substr(0, goods.find(':'));
      const std::optional<int32_t> amount = TryParseInt32(data.substr(0, colon));
      const std::optional<int32_t> goodsId = TryParseInt32(goods);
      // A price or goods id that is no whole number buys nothing.
      if (!amount || !goodsId) return;
      if (auto pay = core::VTServices::Find<ui::IPayService>()) {
        pay->Recharge(*amount, *goodsId, 0);
      }
      return;
    }
    default: return;
  }
}

void OperationConcreteActivityItem::OnFunction(int keyEvent) {
  if (Response) RunAction(*Response, keyEvent);
}

void OperationConcreteActivityItem::ResetAnimation() {
  if (nTweener* step = FlyOutStep()) {
    step->tweener.from = from;
    step->tweener.to = to;
  }
}

// Drops the timeline's finish handler, then calls `after` at once with the time to wait: duration
// 0.3 and delay 0.2 give 0.6. Without a fly-out step `after` is not called.
void OperationConcreteActivityItem::StopAnimation(std::function<void(float)> after) {
  Ref<nTweenGroup> timeline = Timeline();
  if (timeline) timeline->SetFinish(nullptr);
  nTweener* step = FlyOutStep();
  if (after && step) after(step->tweener.duration + step->tweener.delay + 0.1f);
}

void OperationConcreteActivityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OperationConcreteActivityItem>(
      [](engine::ComponentDescriber<OperationConcreteActivityItem>& d) {
        // Init schedules the tick by this name, so the method must be registered under the same
        // constant.
        d.Method(kTickMethod, &OperationConcreteActivityItem::TimeTick);
      });
}

}  // namespace vt::ui
