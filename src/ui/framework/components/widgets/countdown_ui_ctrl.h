#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/session/growth_advice.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

// A one-second countdown with its time text, progress bar, icon and tip.
class CountdownUICtrl : public VTRefComponentView {
 public:
  enum Element { IconSprite = 1, ProgressBar = 2, TimeLabel = 3, ProgressWidget = 4, TipLabel = 5 };
  static constexpr const char* kTimerName = "TickTime";

  void SetTickTime(int32_t countdown, float maxCountDown);
  void TickTimeCallBack(Callback<void(int32_t)> callBack) { OnTickTime = std::move(callBack); }
  void EndTickCallBack(Callback<void()> callBack) { OnEndTime = std::move(callBack); }
  void TickTime();
  void SetTimeText(int32_t time);
  void SetProgressColor(const glm::vec4& color);
  void SetProgressColor(const std::string& color);
  void SetIcon(int32_t iconId);
  void SetTipText(const std::string& tip);
  int32_t RemainingTime() const { return remainingTime; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  int32_t remainingTime = 0;
  float maxCountDown = 0;
  Callback<void()> OnEndTime;
  Callback<void(int32_t)> OnTickTime;
};

// An icon bubble with a background and animations started and stopped by element id.
class BubbleUICtrl : public VTRefComponentView {
 public:
  void SetIcon(int32_t icon);
  void SetIconBg(int32_t iconBg);
  void EnableAnimation(int animID);
  void DisableAnimation(int animID);
  static void Describe(engine::ComponentRegistry& registry);
};

// A clickable cell with up to four click actions and a link to its own button.
class EmptyItem : public core::VTRefBehaviour {
 public:
  void SetAction(Callback<void()> action) { clickAction = std::move(action); }
  void SetAction(Callback<void(int32_t)> action) { clickWithIndex = std::move(action); }
  void SetAction(Callback<void(Ref<EmptyItem>)> action) { clickWithItem = std::move(action); }
  void SetLongAction(Callback<void(int64_t)> action) { clickWithLongIndex = std::move(action); }
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void OnToggleClick();
  void SetTriggerFunctionID(int id);
  void SetButtonText(const std::string& btnName);
  void SetButtonSprite(int32_t sId);
  void ResetToggleTween(bool state);
  int32_t Index = 0;
  int64_t LongIndex = 0;
  static void Describe(engine::ComponentRegistry& registry);

 private:
  Callback<void()> clickAction;
  Callback<void(int32_t)> clickWithIndex;
  Callback<void(Ref<EmptyItem>)> clickWithItem;
  Callback<void(int64_t)> clickWithLongIndex;
};

// An action cell: icon, a two-part text ("head.main") and a switch for its collider.
class ActionItem : public core::VTRefBehaviour {
 public:
  enum Element { IconSprite = 1, MainLabel = 2, Collider = 3, HeadLabel = 4 };
  void SetSprite(const std::string& sid);
  void SetSprite(int32_t sid) { SetSprite(std::to_string(sid)); }
  void SetText(const std::string& content);
  void RespondState(bool isEnable);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  Callback<void(Ref<ActionItem>)> OnItemClick;
  static void Describe(engine::ComponentRegistry& registry);
};

// A cell of one update notice that runs the notice's goto command when tapped.
class ActionGotoItem : public core::VTRefBehaviour {
 public:
  enum Element { IconTexture = 1, DescLabel = 2 };
  void Init(const Ptr<messages::VTQ_playerUpdateNotify>& d);
  const Ptr<messages::VTQ_playerUpdateNotify>& Response() const { return response; }
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  Callback<void(Ref<ActionGotoItem>)> OnClickItem;
  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_playerUpdateNotify> response;
};

// The start delay of one step of a staggered entry animation.
class AnimationGlueItem : public core::VTRefBehaviour {
 public:
  enum Element { DelayPerStep = 1 };
  template <class T>
  void CalculateDelay(int count, const T& data,
                      const std::function<void(float, engine::Transform&, const T&)>& onCallBack) {
    if (onCallBack) onCallBack(DelayPerStep_() * static_cast<float>(count), GetTransform(), data);
  }
  static void Describe(engine::ComponentRegistry& registry);

 private:
  float DelayPerStep_();
};

// A sprite cell that can load UI particle effects under itself.
class SpriteItem : public core::VTRefBehaviour {
 public:
  enum Element { SpriteElement = 1 };
  static constexpr int kUIParticle = 19;
  void Init(const std::string& imgId);
  void Init(int32_t imgId) { Init(std::to_string(imgId)); }
  void EffectLoad(int effectId, Callback<void(Ref<engine::SceneObject>)> loadFinish);
  void EffectClear();
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui
