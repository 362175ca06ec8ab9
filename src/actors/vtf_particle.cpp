/*
 * Runs a pooled visual effect through its stay on screen. Pretreat records the particle systems
 * and renderers once; reducing, layering, replaying, stopping and measuring walk those records, so
 * it comes first. Apart from that, effects enter a static map by tag when they awake or leave the
 * pool, and leave it when they go back or are destroyed. The extra value is the colour key of a
 * delayed outline, with -1 for none.
 */
#include "actors/vtf_particle.h"

#include <algorithm>
#include <cmath>

#include "actors/i_frame_rate_monitor.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "core/services/vt_services.h"
#include "engine/render/material.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::actors {

// A tag keeps its key after its last effect has left, so the list can be empty as well as null. It
// is the live list itself and changes as effects come and go.
const std::vector<Ref<VTFParticle>>* VTFParticle::GetVTFParticlesByTag(const std::string& tagName) {
  auto found = ExistParticles.find(tagName);
  return found == ExistParticles.end() ? nullptr : &found->second;
}

Ref<VTFAIRole> VTFParticle::Host() const {
  return GetComponentInParent<VTFAIRole>();
}

int VTFParticle::TeamId() const {
  Ref<VTFAIRole> host = Host();
  return host ? host->TeamId() : 0;
}

void VTFParticle::SetLifeTime(float seconds) {
  // Written this way round, the test turns away NaN as well as zero and negative times.
  if (!(seconds > 0)) return;
  Ref<VTFParticle> self(this);
  StartCoroutineWaitForSeconds(seconds, [self] {
    if (self) self->PoolPush();
  });
}

void VTFParticle::SetVisible(bool visible) {
  if (Object().ActiveSelf() != visible) Object().SetActive(visible);
}

void VTFParticle::Pretreat() {
  if (!particles.empty()) return;
  auto systems = Object().GetComponentsInChildren<engine::ParticleSystem>(true);
  auto renderers = Object().GetComponentsInChildren<engine::Renderer>(true);
  for (const auto& system : systems) {
    if (!system) continue;
    auto renderer = system->GetComponent<engine::ParticleSystemRenderer>();
    if (renderer && renderer->Enabled() && !renderer->SharedMaterial() &&
        !renderer->TrailMaterial()) {
      // A system with nothing to draw costs nothing.
      renderer->SetEnabled(false);
      system->DisableAllModules();
    }
    auto& main = system->Main();
    // The cap comes before the maximum is recorded below, so a system made for 500 particles is
    // recorded with 100 and reductions start from there.
    main.maxParticles = std::min(main.maxParticles, kMostParticles);
  }
  for (const auto& system : systems) {
    if (!system) continue;
    auto renderer = system->GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) continue;
    if (renderer->Enabled()) {
      particles.push_back({system, renderer, system->Main().maxParticles, 0});
    }
    // Taken out even when its renderer is disabled, so renders holds just the others and
    // PrepareParticle handles no renderer twice.
    std::erase(renderers, Ref<engine::Renderer>(renderer));
  }
  renders = std::move(renderers);
}

void VTFParticle::Reduce() {
  Ptr<IFrameRateMonitor> monitor = core::VTServices::Find<IFrameRateMonitor>();
  if (!monitor || !monitor->IsLowFPS()) return;
  float ratio = monitor->FPS() / kTargetFrameRate;
  // At 28 frames per second the ratio is 28 / 35 = 0.8 and 100 particles become 80; at 10 it is
  // about 0.29, so the default floor of 0.5 applies and 50 remain.
  float share = ratio;
  if (!(ratio >= MinReducePercent)) share = MinReducePercent;  // NaN too
  if (ratio > 1) share = 1;
  Reduce(share);
}

void VTFParticle::Reduce(float percent) {
  for (const auto& record : particles) {
    if (!record.particle || record.isLock == 1) continue;
    // Counted from the recorded maximum, not the current one, so repeated reductions do not add
    // up. The result is at least 1, also for a share of 0 or NaN.
    double reduced = std::trunc(static_cast<double>(record.maxParticles) * percent);
    int count = std::isfinite(reduced) ? static_cast<int>(std::clamp(reduced, 1.0, 1e9)) : 1;
    record.particle->Main().maxParticles = std::max(1, count);
  }
}

void VTFParticle::PrepareParticle(int layer, int renderQ) {
  Object().SetLayer(layer);
  auto prepare = [&](engine::Renderer* renderer, engine::SceneObject& object) {
    object.SetLayer(layer);
    if (renderer != nullptr) {
      if (Ptr<engine::Material> material = renderer->GetMaterial())
        material->SetRenderQueue(renderQ);
    }
  };
  for (const auto& record : particles) {
    if (!record.particle) continue;
    prepare(record.render.Get(), record.particle->Object());
  }
  for (const auto& renderer : renders) {
    if (renderer) prepare(renderer.Get(), renderer->Object());
  }
}

void VTFParticle::Replay() {
  for (const auto& record : particles) {
    if (!record.particle) continue;
    if (record.particle->IsPlaying()) record.particle->Stop();
    record.particle->Play();
  }
}

void VTFParticle::Stop() {
  for (const auto& record : particles) {
    if (record.particle && record.particle->IsPlaying()) record.particle->Stop();
  }
}

float VTFParticle::GetDuration() const {
  float longest = 0;
  for (const auto& record : particles) {
    if (!record.particle) continue;
    const auto& main = record.particle->Main();
    // A delay of 0.5 and a duration of 2 give 2.5; particles that outlive the emission are not
    // counted.
    longest = std::max(longest, main.startDelay + main.duration);
  }
  return longest;
}

namespace {

// The outline colours by colour key, as eight hexadecimal digits RRGGBBAA.
constexpr int kOutlineColours = 10407;
constexpr int kOutlineDelayFrames = 15;

}  // namespace

void VTFParticle::SetExtraValue(int value) {
  extraValue = value;
  if (!highlight) highlight = GetComponent<engine::Outline>();
  CheckHighlight();
}

void VTFParticle::CheckHighlight() {
  if (!highlight) return;
  highlight->ConstantOff();
  if (extraValue < 0) return;
  Ref<VTFParticle> self(this);
  int key = extraValue;
  StartCoroutineWaitEndOfFrame(
      [self, key] {
        // The value may have changed during the wait, for instance to -1 in OnPoolPush; only a
        // callback whose key is still current may colour the outline.
        if (!self || !self->highlight || self->extraValue != key) return;
        std::string text;
        if (app::ConstDict::HasInstance()) {
          text = app::ConstDict::Instance()->GetStringDictValue(kOutlineColours, key).Str();
        }
        // A missing or short colour text outlines nothing rather than reading past its end.
        if (text.size() < 8) return;
        std::u16string wide(text.begin(), text.end());
        self->highlight->ConstantOn(ui::PralText::ParseColor32(wide, 0));
      },
      kOutlineDelayFrames);
}

void VTFParticle::AddParticleTag() {
  if (particleTagName.empty()) return;
  auto& list = ExistParticles[particleTagName];
  Ref<VTFParticle> self(this);
  // _OnAwake and OnPoolPop can both run for one effect, so a second entry is kept out.
  if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

// Looks under the present particleTagName, so the name must not change while the effect is
// registered, or its entry stays in the old list.
void VTFParticle::RemoveParticleTag() {
  if (particleTagName.empty()) return;
  auto found = ExistParticles.find(particleTagName);
  if (found == ExistParticles.end()) return;
  auto& list = found->second;
  // Entries of effects already gone go too.
  std::erase_if(list,
                [this](const Ref<VTFParticle>& entry) { return !entry || entry.Get() == this; });
}

void VTFParticle::OnPoolPop() {
  inPool_ = false;
  AddParticleTag();
}

void VTFParticle::OnPoolPush() {
  inPool_ = true;
  RemoveParticleTag();
  extraValue = -1;
}

void VTFParticle::_OnAwake() {
  AddParticleTag();
}

void VTFParticle::_OnDestroy() {
  RemoveParticleTag();
  extraValue = -1;
  VTRefPoolBehaviour::_OnDestroy();
}

}  // namespace vt::actors
