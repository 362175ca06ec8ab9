/*
 * Counts steps while a button is held. A press resets the counters, picks the first stage and may
 * send one step; each update then uses up the start delay, then the tick interval, and sends a
 * step whose size depends on the stage and on the repeats made in it. The release reports the sum
 * of all steps sent.
 */
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"

#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"

namespace vt::ui {
namespace {

// The frame now running, or -1 with no engine (then every update counts).
std::int64_t CurrentFrame() {
  engine::Engine* host = core::EngineHost::Get();
  return host != nullptr ? host->GetTime().FrameCount() : -1;
}

}  // namespace

// The default stage is kept in a member, so the returned reference stays valid after the call.
const std::vector<LongPressCtrlData>& VTUIEventLongPressHandler::Stages() {
  if (!ctrls.empty()) return ctrls;
  // A handler without stages holds one stage of the defaults.
  if (defaultStage_.empty()) defaultStage_.emplace_back();
  return defaultStage_;
}

void VTUIEventLongPressHandler::_OnEable() {
  core::VTMono::_OnEable();
  core::VTTickHelper::Update(Bind(this, &VTUIEventLongPressHandler::OnUpdate), this);
}

void VTUIEventLongPressHandler::_OnDisable() {
  ForceRaiseDispose();
  core::VTMono::_OnDisable();
}

void VTUIEventLongPressHandler::OnHandlePress() {
  _times = 0;
  _duration = 0;
  totalNum = 0;
  _activated = true;
  _startTime = startTime;
  // No stage has index -1, so ChooseStage is sure to load the values of the chosen stage for this
  // press.
  ctrlIndex = -1;
  pressFrame_ = CurrentFrame();
  ChooseStage(0);
  if (sendOnPress) Send(1);
}

// The total is not cleared here; TotalNum still answers with it until the next press.
void VTUIEventLongPressHandler::OnHandleRelease() {
  _activated = false;
  EventDelegate::ExecuteNoCache(releaseEvents, {engine::Value(totalNum)});
}

// The search runs from the last stage back, so stages must be listed by rising time. With times 0,
// 1 and 3, a hold of 2 picks the second. Entering a new stage restarts the repeat count, so growth
// begins again from its `minNum`.
void VTUIEventLongPressHandler::ChooseStage(float holdTime) {
  const std::vector<LongPressCtrlData>& stages = Stages();
  int index = 0;
  if (stages.size() >= 2) {
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
      if (stages[static_cast<size_t>(i)].time < holdTime) {
        index = i;
        break;
      }
    }
  }
  if (index == ctrlIndex) return;
  ctrlIndex = index;
  _times = 0;
  const LongPressCtrlData& stage = stages[static_cast<size_t>(index)];
  addition = stage.addition;
  maxNum = stage.maxNum;
  minNum = stage.minNum;
  tick = stage.tick;
}

void VTUIEventLongPressHandler::OnUpdate(float deltaTime) {
  if (!_activated) return;
  // The press came in the input of this very frame, whose time ran before the finger went down:
  // on a slow frame that time alone would pass the start delay and use a second item on a tap.
  if (pressFrame_ >= 0 && pressFrame_ == CurrentFrame()) return;
  _startTime -= deltaTime;
  if (_startTime > 0) return;
  _duration += deltaTime;
  _tick -= deltaTime;
  if (_tick > 0) return;
  ChooseStage(_duration);
  // The interval is set anew rather than added up, so a slow frame sends one step, not several.
  _tick = tick;
  ++_times;
  // With the default stage the repeats send 1, 2, 3, 4, 5 and then stay at 5. With an addition of
  // 0.5 and no minimum, the first repeat gives 0 and sends nothing, but it still counts, so the
  // second sends 1.
  int n = static_cast<int>(addition * static_cast<float>(_times) + static_cast<float>(minNum));
  if (maxNum >= 1 && n >= maxNum) {
    n = maxNum;
  } else if (n < 1) {
    return;
  }
  Send(n);
}

void VTUIEventLongPressHandler::Send(int n) {
  if (n < 1) return;
  totalNum += n;
  if (longPressMethodName.empty()) {
    EventDelegate::ExecuteNoCache(longPressEvents, {engine::Value(n)});
  } else {
    EventDelegate::ExecuteNoCache(longPressEvents,
                                  {engine::Value(longPressMethodName), engine::Value(n)});
  }
}

void VTUIEventLongPressHandler::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTUIEventLongPressHandler>(
      [](engine::ComponentDescriber<VTUIEventLongPressHandler>& d) {
        d.Field("sendOnPress", &VTUIEventLongPressHandler::sendOnPress)
            .Field("startTime", &VTUIEventLongPressHandler::startTime)
            .Method("OnHandlePress", &VTUIEventLongPressHandler::OnHandlePress)
            .Method("OnHandleRelease", &VTUIEventLongPressHandler::OnHandleRelease);
      });
}

}  // namespace vt::ui
