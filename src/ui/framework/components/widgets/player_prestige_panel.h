#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// The prestige bar any template may carry: level, the level's shown value, the points against
// the points needed, and a level-up button that levels up on a tap and keeps levelling up while
// it is held, as long as the points suffice and each answer brings a new level.
class PlayerPrestigePanel : public core::VTRefBehaviour {
 public:
  enum Element {
    LevelLabel = 1,
    ValueLabel = 2,
    PointsSlider = 3,
    PointsLabel = 4,
    LevelUpButton = 5
  };
  enum Key { OpenTipKey = 1, LevelUpKey = 2 };
  static constexpr int32_t kLongPressMaxText = 352;
  static constexpr int32_t kLongPressIntervalText = 353;
  static constexpr int32_t kPointsText = 1005;
  static constexpr float kSliderSeconds = 0.5f;

  // A press of the level-up button with its key.
  void OnFunction(int32_t key);
  void OnLevelUpPress() { OnFunction(LevelUpKey); }
  void OnFunctionRelease();
  void OnClickEdge(int32_t key);
  void _OnFunction(int keyEvent) override;

  float LongPressingMaxTime() const { return longPressingMaxTime; }
  float LongPressingIntervalMaxTime() const { return longPressingIntervalMaxTime; }
  bool IsLongPress() const { return isLongPress; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void Update() override;

 private:
  Ptr<app::OutEventParam> OnPrestigeState(const Ptr<app::InputEventParam>& param);
  // One level-up as a press asks for it: remembers the level shown, then asks the store.
  void PressLevelUp();
  void RaiseLevelUp(int32_t key);
  double Now() const;

  int32_t cExp = 0;
  int32_t mExp = 0;
  int32_t level = 0;
  int32_t shownLevel = 0;
  bool changeLv = false;
  float longPressingTime = 0;
  float longPressingMaxTime = 0;
  float longPressingIntervalTime = 0;
  float longPressingIntervalMaxTime = 0;
  bool isOnce = false;
  bool isPress = false;
  bool isLongPress = false;
  double pressTime = 0;
  float longPressTime = 0.25f;
  int32_t code = 0;
};

}  // namespace vt::ui
