/*
 * Shows queued notices one after another in a bubble, using two labels that swap roles. A notice
 * stays at the front of bubbleList until its entrance has finished, so a queue that is not empty
 * means a run is under way and Add need only append. The opening timeline's end starts a cycle of
 * waiting, sliding and swapping, which goes on until the queue is empty and Close runs. A notice
 * that arrives during closing cancels it and joins the cycle again.
 */
#include "resources/dialogs/bubble_notice_tip.h"

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/session/hints.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::resources {
namespace {

// Compared with a squared distance, so places count as equal when less than 0.00001 units apart.
constexpr float kSamePlaceSquared = 1e-10f;
constexpr float kEnterSeconds = 0.3f;
constexpr float kParkSeconds = 0.2f;

std::string TextOf(const Ptr<messages::WarningResponse>& notice) {
  return notice ? notice->WarningContent().Str() : std::string();
}

}  // namespace

void BubbleNoticeTip::_OnAwake() {
  VTRefComponentView::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    auto take = [&table]<class T>(int id, Ref<T>& into) {
      // An element the template lacks leaves its Ref null, which is why the steps below test each
      // one.
      if (table->Exist(id)) into = table->GetEngineElement<T>(id);
    };
    take(OpenAnimation, bubbleAnimationOpen);
    take(CloseAnimation, bubbleAnimationClose);
    take(FirstLine, openingLine);
    take(SecondLine, alternateLine);
    take(Bubble, bubbleBackGround);
  }
  // Both heights are measured before any notice is shown and serve as the base for FitBubble, so
  // the template's first line must be exactly one text line high at this point.
  if (openingLine) lineHeight = openingLine->height();
  if (bubbleBackGround) spriteHeight = bubbleBackGround->height();
  for (const Ref<ui::UILabel>& label : {openingLine, alternateLine}) {
    if (label) label->GetTransform().SetLocalPosition(glm::dvec3(kParkedPlace));
  }
  app::GameEventManager::Instance()->Register(app::GameEventConst::NOTICE_BUBBLE,
                                              Bind(this, &BubbleNoticeTip::OnNotice));
}

void BubbleNoticeTip::_OnDestroy() {
  // The manager is used only while it still exists.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnAllRegister(app::GameEventConst::NOTICE_BUBBLE);
  }
  VTRefComponentView::_OnDestroy();
}

Ptr<app::OutEventParam> BubbleNoticeTip::OnNotice(const Ptr<app::InputEventParam>& param) {
  if (param) Add(param->GetParam<Ptr<messages::WarningResponse>>(0));
  return nullptr;
}

void BubbleNoticeTip::Add(const Ptr<messages::WarningResponse>& notice) {
  if (!notice) return;
  // The run under way will reach this notice by itself; starting another would move the labels
  // twice.
  if (!bubbleList.empty()) {
    bubbleList.push_back(notice);
    return;
  }
  if (colseingBubble) {
    colseingBubble = false;
    if (bubbleAnimationClose) bubbleAnimationClose->Clear();
    bubbleList.push_back(notice);
    // The label standing at the shown place is the one that must leave, and either may be there,
    // depending on how many notices came before.
    const bool firstShown = openingLine && At(*openingLine, kShownPlace);
    return firstShown ? BubbleAnimationMultiply(openingLine, alternateLine)
                      : BubbleAnimationMultiply(alternateLine, openingLine);
  }
  bubbleList.push_back(notice);
  StartBubbleAnimation();
}

void BubbleNoticeTip::StartBubbleAnimation() {
  if (!bubbleAnimationOpen || !openingLine || bubbleList.empty()) return;
  // The text is set before FitBubble, which reads the height the label has with it.
  openingLine->SetText(TextOf(bubbleList.front()));
  FitBubble(*openingLine);
  // The close animation of the bubble before is undone first, so the new one shows.
  if (bubbleAnimationClose) bubbleAnimationClose->ResetToBegin();
  bubbleAnimationOpen->SetFinish(Bind(this, [this] {
    // The notice leaves the queue only now, so those added during the opening are appended and not
    // opened anew.
    if (!bubbleList.empty()) bubbleList.pop_front();
    BubbleAnimationMultiply(openingLine, alternateLine);
  }));
  bubbleAnimationOpen->ResetToBegin();
  bubbleAnimationOpen->OnStart(false, 1);
  // The opening brings the first line into view (the template's timeline may also ask for it).
  BubbleAnimationMessage();
}

void BubbleNoticeTip::FitBubble(const ui::UILabel& label) {
  if (!bubbleBackGround) return;
  // Whole lines only, and a zero lineHeight does not divide. With lineHeight 22, spriteHeight 50
  // and a label 66 high there are 3 lines, giving 50 + 60 - 20 = 90; a single line keeps 50.
  const int lines = lineHeight != 0 ? label.height() / lineHeight : 0;
  bubbleBackGround->SetHeight(spriteHeight + kLineStep * lines - kLineStep);
}

void BubbleNoticeTip::BubbleAnimationMultiply(const Ref<ui::UILabel>& a,
                                              const Ref<ui::UILabel>& b) {
  if (bubbleList.empty()) return Close();
  core::VTTickHelper::Waitfor(Bind(this, [this, a, b] { Slide(a, b); }), kWaitSeconds, this);
}

void BubbleNoticeTip::Slide(const Ref<ui::UILabel>& a, const Ref<ui::UILabel>& b) {
  // Checked again because this runs after the wait.
  if (bubbleList.empty() || !a || !b) return Close();
  b->SetText(TextOf(bubbleList.front()));
  FitBubble(*b);
  // The next label jumps below the bubble first, so its move to the shown place rises from -45 to
  // -12 while the other goes from -12 to 25.
  b->GetTransform().SetLocalPosition(glm::dvec3(kEnteringPlace));
  MoveTo(b, kShownPlace, kSlideSeconds);
  // Only the leaving label's move carries the callback that continues the cycle; both moves take
  // the same time.
  MoveTo(a, kLeavingPlace, kSlideSeconds, Bind(this, [this, a, b] {
           if (a) a->GetTransform().SetLocalPosition(glm::dvec3(kEnteringPlace));
           if (bubbleList.empty()) return;
           bubbleList.pop_front();
           // The labels swap roles: with three notices the opening line shows the first, the
           // alternate line the second and the opening line the third.
           BubbleAnimationMultiply(b, a);
         }));
}

void BubbleNoticeTip::Close() {
  if (!bubbleAnimationClose) return;
  // Set on each close, and it does the clean-up only when the timeline has played to its end.
  bubbleAnimationClose->SetFinish(Bind(this, [this] {
    for (const Ref<ui::UILabel>& label : {openingLine, alternateLine}) {
      if (label) label->SetText("");
    }
    colseingBubble = false;
    // The empty lines go back out of sight for the next bubble.
    BubbleAnimationPark();
  }));
  bubbleAnimationClose->ResetToBegin();
  bubbleAnimationClose->OnStart(false, 1);
  colseingBubble = true;
}

void BubbleNoticeTip::BubbleAnimationMessage() {
  MoveTo(openingLine, kShownPlace, kEnterSeconds);
}

void BubbleNoticeTip::BubbleAnimationPark() {
  for (const Ref<ui::UILabel>& label : {openingLine, alternateLine}) {
    if (!label) continue;
    // A line on its way in or out is emptied at once, so its text is not seen crossing to the
    // parked place.
    if (At(*label, kEnteringPlace) || At(*label, kLeavingPlace)) label->SetText("");
    if (!At(*label, kParkedPlace)) MoveTo(label, kParkedPlace, kParkSeconds);
  }
}

bool BubbleNoticeTip::At(const ui::UILabel& label, const glm::vec3& position) {
  glm::vec3 d = glm::vec3(label.GetTransform().LocalPosition()) - position;
  return glm::dot(d, d) < kSamePlaceSquared;
}

void BubbleNoticeTip::MoveTo(const Ref<ui::UILabel>& label, const glm::vec3& position,
                             float seconds, Callback<void()> onEnd) {
  if (!label) return;
  Ref<ui::TweenPosition> move = ui::TweenPosition::Begin(label->Object(), seconds, position);
  if (!move) {
    // Without a tween the end is reported at once, so the cycle goes on instead of stopping with
    // notices queued.
    if (onEnd) onEnd();
    return;
  }
  move->SetOnFinished(std::move(onEnd));
}

void BubbleNoticeTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BubbleNoticeTip>([](engine::ComponentDescriber<BubbleNoticeTip>& d) {
    d.Method("BubbleAnimationMessage", &BubbleNoticeTip::BubbleAnimationMessage)
        .Method("BubbleAnimationPark", &BubbleNoticeTip::BubbleAnimationPark);
  });
}

}  // namespace vt::resources
