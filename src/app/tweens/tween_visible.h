#pragma once

#include "base/disposable.h"
#include "base/ptr.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::app {

// Shows or hides its object when it finishes, driven by the tick helper rather than by its
// object's frame, so that it runs while the object is hidden: the way a hidden list item comes
// into view after its delay.
class TweenVisible final : public ui::TweenVisible {
 public:
  float from = 1;
  float to = 1;

  bool Value() const { return value; }
  // Sets what the object becomes at the end and starts the per-frame ticks (ending any earlier
  // ones).
  void SetValue(bool visible);

 protected:
  void Update() override {}
  void OnUpdate(float factor, bool isFinished) override { (void)factor, (void)isFinished; }
  void OnFinish() override;
  void OnDestroy() override;

 private:
  void Tick(float deltaTime);

  Ptr<SerialDisposable> disp;
  bool isDestroying = false;
};

}  // namespace vt::app
