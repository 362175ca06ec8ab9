#pragma once

#include <string>

#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// A one-line text in a clipping panel: a text that fits stands still in the middle, a wider one
// runs from right to left as a marquee, over and over. Element 1 is the label, 2 the panel.
class LabelScrollView : public core::VTRefBehaviour {
 public:
  enum Element { Label = 1, ClipPanel = 2 };
  static constexpr float kSpeed = 40.0f;
  // How far past the panel's middle a run goes before it starts again.
  static constexpr float kRunOver = 150.0f;

  std::string value();
  void SetValue(const std::string& text);
  void BeginScroll(float endDistance);
  // Where the running text stands now: its distance travelled.
  float Travelled() const { return travelled_; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  engine::Routine Run(float endDistance);
  engine::RoutineHandle run_;
  float travelled_ = 0;
};

}  // namespace vt::ui
