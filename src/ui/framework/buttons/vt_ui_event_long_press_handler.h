#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/components/vt_base_mono.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One stage of a long press: from `time` seconds of holding on, steps grow by `addition` per
// repeat from `minNum`, capped at `maxNum` (no cap below 1), every `tick` seconds.
struct LongPressCtrlData {
  float time = 0;
  int maxNum = 5;
  int minNum = 0;
  float addition = 1;
  float tick = 0.1f;
};

// Turns holding a button into counted steps: one at the press, then, after a start delay counted
// from the frame after the press, repeated sends whose size grows with every repeat up to a cap,
// in stages by hold time. Each send hands the step to `longPressEvents`; the release hands the
// total to `releaseEvents`.
class VTUIEventLongPressHandler : public core::VTMono {
 public:
  std::string longPressMethodName;
  EventDelegateList longPressEvents = EventDelegateList::Make();
  EventDelegateList releaseEvents = EventDelegateList::Make();
  bool sendOnPress = true;
  float startTime = 0.1f;
  float tick = 0.1f;
  std::vector<LongPressCtrlData> ctrls;

  void OnHandlePress();
  void OnHandleRelease();
  void Stop() { OnHandleRelease(); }
  void OnUpdate(float deltaTime);
  int TotalNum() const { return totalNum; }
  bool Activated() const { return _activated; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void ChooseStage(float holdTime);
  void Send(int n);
  const std::vector<LongPressCtrlData>& Stages();

  int ctrlIndex = -1;
  int maxNum = 0;
  int minNum = 0;
  int totalNum = 0;
  float addition = 1;
  bool _activated = false;
  float _startTime = 0;
  float _tick = 0;
  int _times = 0;
  float _duration = 0;
  // The frame in which the hold began; its update is not held time.
  std::int64_t pressFrame_ = -1;
  std::vector<LongPressCtrlData> defaultStage_;
};

}  // namespace vt::ui
