/*
 * Hands a skeleton's materials the clip rectangles of the panels around it. Awake fills in
 * references left unset; then, before each draw, OnBeforeDraw walks from the nearest panel to the
 * root and SetClipping packs each clipping panel into two shader vectors. Level 0 is the innermost
 * clipping panel.
 */
#include "ui/toolkit/render/skeleton_ui_draw_call.h"

#include <cmath>

#include "base/log.h"
#include "engine/animation/skeleton_animation.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

constexpr float kHardEdge = 1000;
constexpr float kTiltEpsilon = 0.001f;
constexpr float kNegativeRadians = -0.017453292f;

}  // namespace

const std::array<std::string, SkeletonUIDrawCall::kMaxClipLevels>& SkeletonUIDrawCall::ClipRange() {
  return UIDrawCall::ClipRangeNames();
}

const std::array<std::string, SkeletonUIDrawCall::kMaxClipLevels>& SkeletonUIDrawCall::ClipArgs() {
  return UIDrawCall::ClipArgsNames();
}

void SkeletonUIDrawCall::Awake() {
  if (!skeleton) skeleton = Ref<engine::Component>(GetComponent<engine::SkeletonAnimation>().Get());
  // A material assigned beforehand is kept and the renderer isn't looked up.
  if (!mMaterial) {
    mRenderer = GetComponent<engine::Renderer>();
    if (engine::Renderer* r = mRenderer.Get()) mMaterial = r->GetMaterial();
  }
  if (!panel) panel = Object().GetComponentInParent<UIPanel>();
}

void SkeletonUIDrawCall::SetOn(engine::Material& material, int level, const glm::vec4& range,
                               const glm::vec4& args) {
  material.SetVector(ClipRange()[static_cast<std::size_t>(level)], range);
  material.SetVector(ClipArgs()[static_cast<std::size_t>(level)], args);
}

void SkeletonUIDrawCall::SetClipping(int level, const glm::vec4& cr, const glm::vec2& soft,
                                     float angle) {
  if (level < 0 || level >= kMaxClipLevels) return;
  float r = angle * kNegativeRadians;
  // Maps the rectangle to -1..1: with centre 100 and half width 50, x = 150 becomes 150 * 0.02 - 2
  // = 1.
  glm::vec4 range(-cr.x / cr.z, -cr.y / cr.w, 1 / cr.z, 1 / cr.w);
  // Softness becomes the slope of the edge fade: half width 50 with softness 10 gives 5, so full
  // opacity is reached 10 units inside the edge. Zero softness would divide by zero and takes a
  // very steep slope instead.
  glm::vec4 args(soft.x > 0 ? cr.z / soft.x : kHardEdge, soft.y > 0 ? cr.w / soft.y : kHardEdge,
                 std::sin(r), std::cos(r));
  if (mMaterial) {
    SetOn(*mMaterial, level, range, args);
  } else if (engine::Renderer* renderer = mRenderer.Get()) {
    // A skeleton draws each run of texture with a material of its own: all of them clip.
    for (const Ptr<engine::Material>& m : renderer->GetMaterials()) {
      if (m) SetOn(*m, level, range, args);
    }
  }
}

void SkeletonUIDrawCall::OnBeforeDraw() {
  UIPanel* own = panel.Get();
  if (own == nullptr || (!mMaterial && !mRenderer)) return;
  int level = 0;
  for (UIPanel* p = own; p != nullptr; p = p->parentPanel().Get()) {
    if (!p->hasClipping()) continue;
    // Refreshes the range before it is read on the next line.
    p->UpdateClipRange();
    glm::vec4 cr = p->drawCallClipRange;
    float angle = 0;
    if (p != own) {
      glm::vec3 v =
          glm::vec3(p->GetTransform().InverseTransformPoint(own->GetTransform().Position()));
      glm::vec3 a = own->GetTransform().LocalEulerAngles();
      glm::vec3 b = p->GetTransform().LocalEulerAngles();
      float dx = PralMath::WrapAngle(b.x - a.x);
      float dy = PralMath::WrapAngle(b.y - a.y);
      angle = PralMath::WrapAngle(b.z - a.z);
      // Re-expresses the ancestor's clip centre relative to this skeleton's panel: if that panel
      // sits at x = 30 inside the ancestor, a centre of 0 becomes -30.
      cr.x -= v.x;
      cr.y -= v.y;
      if (std::abs(dx) > kTiltEpsilon || std::abs(dy) > kTiltEpsilon) {
        LogWarning("{} ({})", kTiltWarning, own->Object().Name());
      }
    }
    SetClipping(level, cr, p->clipSoftness(), angle);
    // Panels that don't clip use up no level, so the few available go to the nearest clipping
    // ones.
    ++level;
  }
}

}  // namespace vt::ui
