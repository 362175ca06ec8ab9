/*
 * Draws the two kinds of biography row, the story and the step, and sends what their buttons ask
 * for. A row's `Init()` stores the event it is given in `Response`, and its later ticks, presses
 * and updates work from that stored event. Stories count their own time down once a second and
 * report the moment it runs out; steps switch their buttons by state and load a reward list on
 * first need. Both leave through the shared `SlideOut()`, which moves the ends of the row's tween,
 * so a step keeps the authored ends from `_OnAwake()` and restores them at each `Init()`.
 */
#include "features/generals/pages/biography/general_biography_item.h"

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/pages/biography/biography_fight.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

// Serves both row classes: each gives its slide-out the key 100, so the story's constant finds the
// step's group too. Null when the row has no table or no such group.
Ref<ui::nTweenGroup> SlideGroup(core::VTRefBehaviour& item) {
  Ref<core::IVTRefData> table = item.RefData();
  constexpr int kSlideOut = GeneralBiographyItem::SlideOutAnimation;
  return table && table->Exist(kSlideOut) ? table->GetEngineElement<ui::nTweenGroup>(kSlideOut)
                                          : nullptr;
}

// The first two position steps of the slide-out.
std::vector<ui::nTweener*> PositionSteps(ui::nTweenGroup& group) {
  // The pointers lead into the group's own steps, so writing through them changes the tween; they
  // hold only while `tweens` itself is not altered.
  std::vector<ui::nTweener*> steps;
  for (ui::nTweener& step : group.tweens) {
    if (step.nStyle == ui::nTweenStyle::Position && steps.size() < 2) steps.push_back(&step);
  }
  return steps;
}

}  // namespace

// The callback must run even when nothing can move, because the view counts the rows that are
// leaving and waits for the last one.
void SlideOut(core::VTRefBehaviour& item, Callback<void()> onFinish) {
  Ref<ui::nTweenGroup> group = SlideGroup(item);
  Ref<core::IVTRefData> table = item.RefData();
  if (!group || !table) {
    if (onFinish) onFinish();
    return;
  }
  // The authored ends are relative to the row's origin. For a row at (0, -120), a step from (0, 0)
  // to (300, 0) becomes one from (0, -120) to (300, -120). The sum is written into the tween, so a
  // second call adds the position again unless the ends were restored in between.
  const glm::dvec3 at = item.Object().GetTransform().LocalPosition();
  const glm::vec4 offset(static_cast<float>(at.x), static_cast<float>(at.y),
                         static_cast<float>(at.z), 0);
  for (ui::nTweener* step : PositionSteps(*group)) {
    step->tweener.from += offset;
    step->tweener.to += offset;
  }
  Ext::StartAnimation(*table, GeneralBiographyItem::SlideOutAnimation, true, false, onFinish);
  // A group with nothing to play ends at once.
  if (!Ext::IsPlayingAnimation(*table, GeneralBiographyItem::SlideOutAnimation) && onFinish) {
    onFinish();
  }
}

// ---- the story ----

std::string GeneralBiographyItem::CountdownText(int64_t seconds) {
  // Exactly 86400 seconds still counts as a clock without days. 90061 seconds give 90061 / 86400 =
  // 1 day and a remainder of 3661 for the clock.
  if (seconds <= kDay) return app::Utils::GetTimeHHMMSS(static_cast<int32_t>(seconds));
  std::string days = Format(app::ConstDict::Instance()->Get(kDaysText), seconds / kDay);
  // The days' text may be written without a space after it ("{0} d"): the clock stands apart.
  if (!days.empty() && days.back() != ' ') days += ' ';
  return days + app::Utils::GetTimeHHMMSS(static_cast<int32_t>(seconds % kDay));
}

void GeneralBiographyItem::Init(const Ptr<messages::BiographiesEvent>& event) {
  // Stored before the null check, so a null event also stops the ticks and the buttons, which
  // return early without a `Response`.
  Response = event;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !event) return;
  Ext::SetTexture(*table, Portrait, event->Icon(), kPortraitTexture);
  Ext::SetText(*table, NameLabel, event->EventName().Str());
  Ext::SetText(*table, ProgressLabel, event->ProgressDesc().Str());
  Ext::SetText(*table, DescLabel, event->EventDesc().Str());
  // Cleared first because `Init()` may run again on the same row: an event without a time must not
  // keep the previous countdown.
  Ext::SetText(*table, CountdownLabel, "");
  if (event->__isset.times) Ext::SetText(*table, CountdownLabel, CountdownText(event->Times()));
  const bool waiting = event->State() == kRewardWaiting;
  if (table->Exist(RewardWaiting)) {
    BaseExt::SetVisible(*table, RewardWaiting, waiting);
    if (waiting) Ext::StartAnimation(*table, RewardWaiting);
  }
}

void GeneralBiographyItem::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  // Stopping below 1 makes the expiry fire once: the tick from 1 to 0 calls `OnTickDelete`, and
  // later ticks return here. An event that arrives with 0 never fires it.
  if (!Response || !Response->__isset.times || Response->Times() < 1 || !table) return;
  Response->SetTimes(Response->Times() - 1);
  Ext::SetText(*table, CountdownLabel, CountdownText(Response->Times()));
  if (Response->Times() == 0 && OnTickDelete) OnTickDelete(Response->EventId());
}

void GeneralBiographyItem::OnFunction(int key) {
  if (!Response) return;
  switch (key) {
    case SelectKey:
      if (OnCallBack) OnCallBack(Ref<GeneralBiographyItem>(this));
      return;
    case RewardKey:
      // A waiting reward is claimed and its mark hidden without waiting for the answer; in other
      // states the same key only shows what the rewards are.
      if (Response->State() == kRewardWaiting) {
        net::RequestFactory::SendVTQ_BiographiesEventRequest(kClaim, Response->EventId());
        if (Ref<core::IVTRefData> table = RefData()) {
          BaseExt::SetVisible(*table, RewardWaiting, false);
        }
        return;
      }
      ui::AwardReview::Review(Response->ResourceList(), std::string());
      return;
    default: break;
  }
}

void GeneralBiographyItem::_OnAwake() {
  app::SecondUpdater::Register(Bind(this, &GeneralBiographyItem::TimeTick));
}

void GeneralBiographyItem::_OnDestroy() {
  // Unregistering has to name the same object and method as `_OnAwake()` did, and is skipped when
  // the updater has no instance.
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &GeneralBiographyItem::TimeTick));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void GeneralBiographyItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralBiographyItem>();
}

// ---- the step ----

void GeneralBiographyOperationItem::_OnAwake() {
  // Must run before the first slide-out, while the tween still holds its authored ends. With fewer
  // than two position steps the unused fields stay zero, and `ResetAnimation()` skips them by the
  // same size checks.
  Ref<ui::nTweenGroup> group = SlideGroup(*this);
  if (!group) return;
  std::vector<ui::nTweener*> steps = PositionSteps(*group);
  if (steps.size() > 0)
    firstSlideFrom = steps[0]->tweener.from, firstSlideTo = steps[0]->tweener.to;
  if (steps.size() > 1)
    secondSlideFrom = steps[1]->tweener.from, secondSlideTo = steps[1]->tweener.to;
}

void GeneralBiographyOperationItem::ResetAnimation() {
  Ref<ui::nTweenGroup> group = SlideGroup(*this);
  if (!group) return;
  std::vector<ui::nTweener*> steps = PositionSteps(*group);
  if (steps.size() > 0)
    steps[0]->tweener.from = firstSlideFrom, steps[0]->tweener.to = firstSlideTo;
  if (steps.size() > 1)
    steps[1]->tweener.from = secondSlideFrom, steps[1]->tweener.to = secondSlideTo;
}

void GeneralBiographyOperationItem::StopNTweenAnimation() {
  Ref<ui::nTweenGroup> group = SlideGroup(*this);
  if (!group) return;
  // The finish callbacks are dropped before the stop, so an interrupted slide-out cannot report to
  // the view, which has already set its count of leaving steps back to zero.
  group->onFinished = ui::EventDelegateList::Make();
  group->StopImmediate();
  group->Clear();
}

void GeneralBiographyOperationItem::Init(const Ptr<messages::BiographiesEvent>& event) {
  Response = event;
  // `Response` is already this event here, so `UpdateData()` only sets the buttons and copies no
  // state.
  UpdateData(event);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !event) return;
  Ext::SetText(*table, NameLabel, event->EventName().Str());
  // A running slide-out is stopped before `ResetAnimation()` rewrites the ends it is playing
  // between.
  if (table->Exist(SlideOutAnimation) && Ext::IsPlayingAnimation(*table, SlideOutAnimation)) {
    Ext::StopAnimation(*table, SlideOutAnimation);
  }
  BuildRewards();
  ResetAnimation();
}

void GeneralBiographyOperationItem::BuildRewards() {
  if (!Response) return;
  // The first call loads the list control and later calls refill it. Once loaded, the callback
  // comes back here and reads `Response` afresh, so an event set during the load is the one shown.
  // `loadingRewards_` prevents a second load meanwhile; a failed load clears it, and the next
  // `Init()` tries again.
  if (control) return control->Build(Response->ResourceList());
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount || loadingRewards_) return;
  loadingRewards_ = true;
  Ref<GeneralBiographyOperationItem> self(this);
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount),
                            [self](const Ref<ui::ResourcePrefabControl>& list) {
                              if (!self) return;
                              self->loadingRewards_ = false;
                              self->control = list;
                              if (!list) return;
                              list->StyleItemScale(kRewardScale);
                              self->BuildRewards();
                            });
}

void GeneralBiographyOperationItem::UpdateData(const Ptr<messages::BiographiesEvent>& event) {
  Ref<core::IVTRefData> table = RefData();
  if (!event || !table) return;
  // An update from another event object passes on its state alone; the name, rewards and formation
  // rules stay those given to `Init()`.
  if (Response && Response != event) Response->SetState(event->State());
  const int8_t state = event->State();
  // State 0 shows the fight button disabled, 1 shows it enabled, 2 replaces it with the reward
  // button, and anything above 2 shows neither.
  BaseExt::SetVisible(*table, RewardButton, state == kWon);
  Ext::SetButtonState(
      *table, FightButton,
      state == kOpen ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  BaseExt::SetVisible(*table, FightButton, state < kWon);
}

void GeneralBiographyOperationItem::OnFunction(int key) {
  if (!Response) return;
  // Copied so that the fight is sent for the step that was pressed, even if the row holds another
  // event by the time the formation is set.
  const int32_t eventId = Response->EventId();
  switch (key) {
    case RewardKey:
      net::RequestFactory::SendVTQ_BiographiesEventRequest(kClaim, eventId);
      if (Ref<core::IVTRefData> table = RefData()) {
        BaseExt::SetVisible(*table, RewardButton, false);
      }
      return;
    case FightKey: {
      Ptr<IBiographyFightOpener> opener = core::VTServices::Find<IBiographyFightOpener>();
      if (!opener) return;
      BiographyFight fight;
      fight.conditions = Response->Prohibit_json().Str();
      // Nothing is sent on the press itself: the request waits until the editor calls `onFight`.
      fight.onFight = Bind(this, [eventId] {
        net::RequestFactory::SendVTQ_BiographiesEventRequest(kFight, eventId);
      });
      opener->OpenFight(fight);
      return;
    }
    default: break;
  }
}

void GeneralBiographyOperationItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralBiographyOperationItem>();
}

}  // namespace vt::generals
