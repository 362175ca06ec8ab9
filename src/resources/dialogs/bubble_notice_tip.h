#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class WarningResponse;
}

namespace vt::ui {
class nTweenGroup;
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::resources {

// The server's notices as a speech bubble (game event 1005): the bubble opens on the first,
// each later one slides in from below as the one before leaves upwards, and the bubble closes
// when none is left. Two labels take turns; the bubble grows with the lines of its text.
class BubbleNoticeTip : public ui::VTRefComponentView {
 public:
  enum Element { OpenAnimation = 1, CloseAnimation = 2, FirstLine = 3, SecondLine = 4, Bubble = 5 };
  static constexpr float kWaitSeconds = 0.25f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kLineStep = 20;
  // Where the labels stand: parked, shown, entering from below, leaving upwards.
  static constexpr glm::vec3 kParkedPlace{-300, -12, 0};
  static constexpr glm::vec3 kShownPlace{13, -12, 0};
  static constexpr glm::vec3 kEnteringPlace{13, -45, 0};
  static constexpr glm::vec3 kLeavingPlace{13, 25, 0};

  void Add(const Ptr<messages::WarningResponse>& notice);
  void StartBubbleAnimation();
  // Steps the bubble's own timelines may call: the opening line comes into view; both lines go
  // back out of sight, one still entering or leaving emptied.
  void BubbleAnimationMessage();
  void BubbleAnimationPark();
  int Waiting() const { return static_cast<int>(bubbleList.size()); }
  bool Closing() const { return colseingBubble; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnNotice(const Ptr<app::InputEventParam>& param);
  // The routine of the shown label `a` and the next one `b`.
  void BubbleAnimationMultiply(const Ref<ui::UILabel>& a, const Ref<ui::UILabel>& b);
  void Slide(const Ref<ui::UILabel>& a, const Ref<ui::UILabel>& b);
  void FitBubble(const ui::UILabel& label);
  void Close();
  static bool At(const ui::UILabel& label, const glm::vec3& position);
  static void MoveTo(const Ref<ui::UILabel>& label, const glm::vec3& position, float seconds,
                     Callback<void()> onEnd = nullptr);

  std::deque<Ptr<messages::WarningResponse>> bubbleList;
  Ref<ui::nTweenGroup> bubbleAnimationOpen;
  Ref<ui::nTweenGroup> bubbleAnimationClose;
  // The label the bubble opens with, and the one that takes the next notice; they then take turns.
  Ref<ui::UILabel> openingLine;
  Ref<ui::UILabel> alternateLine;
  Ref<ui::UISprite> bubbleBackGround;
  int lineHeight = 0;
  int spriteHeight = 0;
  bool colseingBubble = false;
};

}  // namespace vt::resources
