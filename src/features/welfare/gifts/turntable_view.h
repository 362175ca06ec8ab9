#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/turntable.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::welfare {

// One slot of the lucky wheel: its index and rate (0: none).
class TurntableItem : public core::VTRefBehaviour {
 public:
  enum Element { RateLabel = 3, NoRatePart = 4 };
  int Idx = 0;
  int Rate = 0;

  void Init(int index, int rate);
};

// The lucky wheel: numbered slots round a pointer, one every 45 degrees; the server decides each
// spin and the pointer turns to it in two stages.
class TurntableView : public ui::VTSceneViewer<messages::TurntableResponse> {
 public:
  static constexpr int kSceneId = 60737;
  enum Element {
    DescLabel = 1,
    SpinsLabel = 2,
    ResultLabel = 3,
    SlotTemplate = 10,
    FirstSlotPlace = 20,
    Pointer = 50,
    Highlight = 51,
    RatePart = 100,
    SpinButton = 101,
    HighlightRest = 997,
    CloseButton = 900
  };
  enum Key { GotoKey = 1, SpinKey = 2 };
  enum RespType : int8_t { FullState = 0, SpinResult = 1 };
  static constexpr int8_t kSpin = 1;
  static constexpr float kSlotDegrees = -45.0f;
  static constexpr float kTurnSeconds = 0.3f;
  static constexpr int kSpinsFormat = 1005;
  static constexpr int kSpinsPrefix = 6134;
  static constexpr int kNoRateText = 6135;
  static constexpr int kRateFormat = 7053;
  static constexpr int kConfirmFormat = 7054;
  static constexpr int kGotoCommand = 21903;

  // The pointer's angle for slot `index`: slot 1 at 0, each next one 45 degrees further round.
  static float SlotAngle(int index) { return static_cast<float>(index - 1) * kSlotDegrees; }

  Ref<TurntableItem> SetState();
  void PointAnimation(engine::SceneObject& pointer, float x, float y, float z, int turns,
                      float duration, Callback<void()> onFinish);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  const std::vector<Ref<TurntableItem>>& Items() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void Build(const messages::TurntableResponse& reply);
  void ShowResult(const messages::TurntableResponse& reply);
  void SecondStage();
  void OnTurned();
  void Spin();
  void OnSpinAnswered(bool yes);
  Ref<TurntableItem> SlotOf(int index) const;
  Ref<engine::SceneObject> PointerObject();
  void Rest(engine::Transform& highlight, engine::Transform* place);

  std::map<int, int> indexs;
  std::vector<Ref<TurntableItem>> items;
  // The turn on its way: its target, the turns left and what follows it.
  glm::vec3 target_{0};
  int turnsLeft_ = 0;
  Callback<void()> afterTurn_;
};

}  // namespace vt::welfare
