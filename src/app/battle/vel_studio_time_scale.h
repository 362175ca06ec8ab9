#pragma once

namespace vt::app {

// The battle's one time scale: the speed the player chose times the slow motion of skill effects,
// with a freeze that stops battle time and gives back their product when lifted. It drives the
// engine's own time scale.
class VelStudioTimeScale {
 public:
  static float Factor() { return _factor; }
  static void SetFactor(float value);
  static float Scale() { return _scale; }
  static void SetScale(float value);
  static bool Frozen() { return _frozen; }
  static void SetFrozen(bool frozen);
  // The engine's time scale (1 with no engine attached).
  static float RealScale();
  // Changes the engine's time scale, unless frozen or unchanged.
  static void SetRealScale(float value);
  // Speed and slow motion back to 1, the freeze lifted.
  static void Reset();

 private:
  static inline float _factor = 1;
  static inline float _scale = 1;
  static inline bool _frozen = false;
};

}  // namespace vt::app
