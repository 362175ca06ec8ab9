#pragma once

namespace vt::battle {

// The battle's clock: the engine time scale is the player's speed factor times the scale the
// playing action asks for, or 0 while frozen (pause, close-ups, guide holds).
class BattleTime {
 public:
  static float Factor() { return factor_; }
  static float Scale() { return scale_; }
  static bool Frozen() { return frozen_; }
  static void SetFactor(float factor);
  static void SetScale(float scale);
  static void SetFrozen(bool frozen);
  // Factor and scale 1, running.
  static void Reset();

 private:
  static void Apply();

  static inline float factor_ = 1;
  static inline float scale_ = 1;
  static inline bool frozen_ = false;
};

}  // namespace vt::battle
