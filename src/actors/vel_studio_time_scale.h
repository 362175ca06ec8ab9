#pragma once

namespace vt::actors {

// The battle's clock: the engine runs at the player's playback factor times the momentary scale
// that the playing action items ask for, or stands still while frozen.
class VelStudioTimeScale {
 public:
  // The slowest an action item may make the battle.
  static constexpr float kSlowest = 0.01f;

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

}  // namespace vt::actors
