#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ParticleSystem;
class ParticleSystemRenderer;
class Renderer;
class Outline;
}  // namespace vt::engine

namespace vt::actors {

// One recorded particle system of an effect, with the maximum that reductions start from.
struct VTFParticleSystem {
  Ref<engine::ParticleSystem> particle;
  Ref<engine::ParticleSystemRenderer> render;
  int maxParticles = 0;
  // 1: never reduced.
  uint8_t isLock = 0;
};

// A pooled visual effect: it knows its particle systems and renderers, so that it can be put on
// a layer and render queue, replayed, stopped, measured, thinned out at low frame rates, sent
// back to its pool after a life time, and found by its tag.
class VTFAIRole;

class VTFParticle : public core::VTRefPoolBehaviour {
 public:
  // Frame rate the battle aims at; reductions scale by the share of it reached.
  static constexpr float kTargetFrameRate = 35;
  // Most particles any one system of an effect may hold.
  static constexpr int kMostParticles = 100;

  std::vector<VTFParticleSystem> particles;
  std::vector<Ref<engine::Renderer>> renders;
  std::string particleTagName;
  int extraValue = -1;
  Ref<engine::Outline> highlight;
  float MinReducePercent = 0.5f;

  // Live effects registered under the tag, or null.
  static const std::vector<Ref<VTFParticle>>* GetVTFParticlesByTag(const std::string& tagName);

  // Above 0: back to the pool that many seconds later, unless the effect is deactivated first.
  void SetLifeTime(float seconds);
  int ExtraValue() const { return extraValue; }
  // The battle role the effect hangs on (its own object or an ancestor), or null.
  Ref<VTFAIRole> Host() const;
  // That role's side, 0 without one.
  int TeamId() const;
  // Outlines the effect in the colour that the constant dictionary keeps under `value`, 15 frames
  // from now; a negative value switches the outline off.
  void SetExtraValue(int value);
  // The same with the outline found before.
  void CheckHighlight();

  void SetVisible(bool visible);
  // Records the systems and renderers once; systems with nothing to draw are switched off.
  void Pretreat();
  // Thins every unlocked system to the share of the target frame rate reached, when the frame
  // rate is reported low; otherwise an earlier reduction stays.
  void Reduce();
  void Reduce(float percent);
  void PrepareParticle(int layer, int renderQ);
  void Replay();
  void Stop();
  // Seconds of the longest system, start delay included; 0 when none is recorded.
  float GetDuration() const;

  void AddParticleTag();
  void RemoveParticleTag();

  // True from going back to the pool until taken again: an effect there is not sent back twice.
  bool IsInPool() const { return inPool_; }

  void OnPoolPop() override;
  void OnPoolPush() override;

 protected:
  void _OnAwake() override;
  void _OnEable() override { CheckHighlight(); }
  void _OnDestroy() override;

 private:
  bool inPool_ = false;
  static inline std::map<std::string, std::vector<Ref<VTFParticle>>> ExistParticles;
};

}  // namespace vt::actors
