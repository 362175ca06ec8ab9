#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/config/guide_tables.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::resources {

// The base of the screens that show a guide step: the start-up manager opens one by the step's
// scene, hands it the finish callback and then the step; the screen shows the step, waits for the
// player or a timer and ends the step, at most once.
class AbstractGuideScene : public ui::VTSceneViewerNoneResponse {
 public:
  using Action = Callback<void()>;

  // Given before the step; with one, ending the screen runs it instead of finishing the step.
  Action onFinish;
  void SetOnFinish(Action action) { onFinish = std::move(action); }

  const Ptr<data::GuideItem>& _Data() const { return data; }
  // Keeps the step and starts the screen.
  void Set_Data(Ptr<data::GuideItem> item);

  // Ends the step, at most once: with a finish callback the screen closes and runs it (the step
  // is neither saved nor followed); without, the engine finishes the step.
  virtual void OnNext();
  // Ends the step whatever happened before: the callback when there is one, then the engine.
  void OnForceNext();
  void PlaySound(int32_t audioId);
  bool IsShowMainUI() const override;
  bool HasEnded() const { return mCallNext; }

  // The screens of the guide that templates name.
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  virtual void Init() = 0;
  void _OnDestroy() override;
  // Plays the template's animation at element `id` (ignoring the time scale, from its start) and
  // calls `onEnd` when it ends; without such an animation `onEnd` runs at once. False then.
  bool PlayStepAnimation(int id, Callback<void()> onEnd);
  // The step's text with the player's name.
  static std::string Encode(const protocol::String& text);

  Ptr<data::GuideItem> data;
  bool mCallNext = false;
};

// A guide screen that every button ends: the step goes on with any tap, once the screen has
// been up for a moment. A tap in its first moment was aimed at what stood there before it (the
// pointer whose 8 s press opened this word as the player clicked it) and is not taken, so the
// word is never ended unseen.
class AdvancingGuideScene : public AbstractGuideScene {
 public:
  static constexpr float kSettleSeconds = 0.6f;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;

 private:
  bool settled_ = false;
};

}  // namespace vt::resources
