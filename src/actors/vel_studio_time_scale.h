#pragma once

namespace vt::actors {

// What the battle clock holds.
struct BattleClockState {
  float factor = 1;
  float scale = 1;
  bool frozen = false;
  // The engine run the state belongs to: a new engine starts with a running clock.
  int run = 0;
};

// The battle's clock: the engine runs at the player's playback factor times the momentary scale
// that the playing action items ask for, or stands still while frozen.
class VelStudioTimeScale {
 public:
  // The slowest an action item may make the battle.
  static constexpr float kSlowest = 0.01f;

  static float Factor() { return Current().factor; }
  static float Scale() { return Current().scale; }
  static bool Frozen() { return Current().frozen; }
  static void SetFactor(float factor);
  static void SetScale(float scale);
  static void SetFrozen(bool frozen);
  // Factor and scale 1, running.
  static void Reset();

 private:
  using State = BattleClockState;
  static State& Current();
  static void Apply();

  static inline State state_;
};

}  // namespace vt::actors
