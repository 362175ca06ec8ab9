/*
 * Turns tween progress into typed text, time scale, material grey, UV offset and camera blur, and
 * moves an object round a list of points. Each Begin goes through BeginTo, which starts from the
 * value read at that moment. On an update the factor is clamped and mixed between `from` and `to`,
 * and SetValue applies the result to the target; the blur only stores it, and OnRenderImage passes
 * it to the material later. The loop is no tween itself: it drives a TweenPosition whose finish
 * callback starts the next leg.
 */
#include "app/tweens/value_tweens.h"

#include <algorithm>

#include "base/utf16.h"
#include "core/singletons/engine_host.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::app {
namespace {

float Clamped(float factor) {
  return std::clamp(factor, 0.0f, 1.0f);
}

// The clamp keeps the result between the two ends: from 1 to 0.2, a factor of 0.5 gives 0.6 and a
// factor of 1.1 still gives 0.2.
float Mix(float from, float to, float factor) {
  return from + Clamped(factor) * (to - from);
}

// A tween started from its current value towards `target`; a duration of 0 or less lands at
// once.
template <class T, class V>
Ref<T> BeginTo(engine::SceneObject& go, float duration, V target, float delay, bool disable) {
  Ref<T> tween = ui::UITweener::Begin<T>(go, duration, delay);
  if (!tween) return tween;
  tween->from = tween->value();
  tween->to = target;
  // Nothing is left to play, so the end value is sampled here, without waiting for a frame or for
  // `delay`. `disable` is false for a tween that must stay enabled to keep its effect.
  if (duration <= 0) {
    tween->Sample(1, true);
    if (disable) tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace

// The typing effect. -------------------------------------------------------------------------

float TweenLabel::value() {
  if (!mLabel) mLabel = Object().GetComponent<ui::UILabel>();
  int full = Utf16Length(text);
  // Lengths are in UTF-16 units, as in SetValue: 4 units shown of a 10-unit text give 0.4. An
  // empty `text` gives 0 and avoids the division by zero.
  mValue = mLabel && full > 0 ? static_cast<float>(Utf16Length(mLabel->text())) / full : 0.0f;
  return mValue;
}

void TweenLabel::SetValue(float value) {
  if (!mLabel) mLabel = Object().GetComponent<ui::UILabel>();
  if (!mLabel) return;
  if (value == 0) return mLabel->SetText("");
  // The cast drops the fraction, so a unit appears only once fully reached: 5 units at 0.5 make
  // 2.5 and show 2. A negative value shows none.
  int shown = static_cast<int>(static_cast<float>(Utf16Length(text)) * value);
  mLabel->SetText(Utf16Substring(text, 0, std::max(shown, 0)));
}

void TweenLabel::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(Mix(from, to, factor));
}

Ref<TweenLabel> TweenLabel::Begin(engine::SceneObject& go, float duration, float alpha) {
  return BeginTo<TweenLabel>(go, duration, alpha, 0.0f, true);
}

// The time-scale ramp. -----------------------------------------------------------------------

void TweenTimeScale::Cache() {
  // The scale is read once, before the first change. Later values multiply that stored scale and
  // not the ramped one, so setting 0.5 twice on a scale of 1 gives 0.5, not 0.25.
  if (mCached) return;
  mCached = true;
  if (engine::Engine* engine = core::EngineHost::Get()) {
    mCacheValue = static_cast<float>(engine->GetTime().TimeScale());
  }
}

void TweenTimeScale::SetValue(float value) {
  Cache();
  mValue = value;
  if (engine::Engine* engine = core::EngineHost::Get()) {
    // Negative products are held at 0, which stops time rather than passing on a negative scale.
    engine->GetTime().SetTimeScale(std::max(0.0f, mCacheValue * value));
  }
}

void TweenTimeScale::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(Mix(from, to, factor));
}

void TweenTimeScale::OnFinish() {
  if (engine::Engine* engine = core::EngineHost::Get()) {
    engine->GetTime().SetTimeScale(mCacheValue);
  }
}

Ref<TweenTimeScale> TweenTimeScale::Begin(engine::SceneObject& go, float duration, float alpha) {
  return BeginTo<TweenTimeScale>(go, duration, alpha, 0.0f, true);
}

// The grey fade. -----------------------------------------------------------------------------

float TweenGray::value() {
  if (!mWidget) mWidget = Object().GetComponent<ui::UIWidget>();
  Ptr<engine::Material> material = mWidget ? mWidget->material() : nullptr;
  return material ? material->GetFloat(PropertyName) : 0.0f;
}

void TweenGray::SetValue(float value) {
  if (!mWidget) mWidget = Object().GetComponent<ui::UIWidget>();
  Ptr<engine::Material> material = mWidget ? mWidget->material() : nullptr;
  // An unchanged grey returns early, because the panel rebuild below covers all its draw calls and
  // not just this widget's.
  if (!material || material->GetFloat(PropertyName) == value) return;
  material->SetFloat(PropertyName, value);
  mWidget->MarkAsChanged();
  if (Ref<ui::UIPanel> panel = mWidget->panel) {
    panel->SetDirty();
    panel->RebuildAllDrawCalls();
  }
}

void TweenGray::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(Mix(from, to, factor));
}

Ref<TweenGray> TweenGray::Begin(engine::SceneObject& go, float duration, float gray, float delay) {
  return BeginTo<TweenGray>(go, duration, gray, delay, true);
}

// The UV scroll. -----------------------------------------------------------------------------

glm::vec2 TweenUVScroll::value() {
  if (!mWidget) mWidget = Object().GetComponent<ui::UITexture>();
  // Without a texture widget the last offset read is returned, at first (0, 0).
  if (mWidget) v = glm::vec2(mWidget->uvRect().x, mWidget->uvRect().y);
  return v;
}

void TweenUVScroll::SetValue(glm::vec2 value) {
  if (!mWidget) mWidget = Object().GetComponent<ui::UITexture>();
  if (!mWidget) return;
  ui::UVRect rect = mWidget->uvRect();
  rect.x = value.x;
  rect.y = value.y;
  mWidget->SetUvRect(rect);
}

void TweenUVScroll::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  float f = Clamped(factor);
  SetValue(from + f * (to - from));
}

Ref<TweenUVScroll> TweenUVScroll::Begin(engine::SceneObject& go, float duration, glm::vec2 to,
                                        float delay) {
  return BeginTo<TweenUVScroll>(go, duration, to, delay, true);
}

// The loop round points. ---------------------------------------------------------------------

void TweenLoop::OnNext() {
  if (positions.empty()) return;
  // A negative index counts as 0 and one past the end wraps. With 3 points, index 2 moves from the
  // third point to the first and leaves index 0.
  std::size_t at = static_cast<std::size_t>(std::max(index, 0)) % positions.size();
  std::size_t next = (at + 1) % positions.size();
  Ref<ui::TweenPosition> tween = Object().GetComponent<ui::TweenPosition>();
  if (!tween) tween = Object().AddComponent<ui::TweenPosition>();
  tween->ResetToBeginning();
  tween->worldSpace = false;
  tween->from = positions[at];
  tween->to = positions[next];
  tween->duration = duration;
  // Clears the previous leg's callbacks, so that one finish starts one leg; other finish callbacks
  // on this TweenPosition go as well.
  tween->RemoveAllOnFinished();
  tween->AddOnFinished(Bind(this, &TweenLoop::OnNext), true);
  tween->PlayForward();
  index = static_cast<int>(next);
}

}  // namespace vt::app

namespace vt::app {
namespace {
// Restarts the grain's clock now and then, so that it keeps its precision.
constexpr float kTimeXWrap = 100;
}  // namespace

// The full-screen blur. ----------------------------------------------------------------------

void TweenBlurMovie::Start() {
  ui::UITweener::Start();
  // With no render module the shader stays unset, and OnRenderImage then declines to draw.
  if (engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    SCShader = module->FindShader(engine::shader_names::kBlurMovie);
  }
}

void TweenBlurMovie::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  float f = Clamped(factor);
  mValue = from + f * (to - from);
}

bool TweenBlurMovie::OnRenderImage(glm::ivec2 size, float deltaTime, Pass& pass) {
  // Without its shader the picture is left as it is.
  if (!SCShader) return false;
  TimeX += deltaTime;
  if (TimeX > kTimeXWrap) TimeX = 0;
  // Made on the first drawn frame and reused, with its values written anew each time.
  if (!SCMaterial) SCMaterial = MakePtr<engine::Material>(SCShader, "Blur movie");
  // The downscale as a whole number, at least 1.
  int d = std::max(static_cast<int>(mValue.z), 1);
  // Whole-number division: 1920 by 1080 at a downscale of 2 gives 960 by 540. The radius is
  // divided by the same number, so 150 becomes 75 and covers the same part of the smaller picture.
  ScreenResolution = glm::vec4(size.x / d, size.y / d, 0, 0);
  namespace p = engine::shader_properties;
  SCMaterial->SetFloat(p::kTimeX, TimeX);
  SCMaterial->SetFloat(p::kRadius, mValue.x / static_cast<float>(d));
  SCMaterial->SetFloat(p::kFactor, mValue.y);
  SCMaterial->SetVector(p::kScreenResolution, ScreenResolution);
  pass.material = SCMaterial;
  pass.downscale = d;
  return true;
}

Ref<TweenBlurMovie> TweenBlurMovie::Begin(engine::SceneObject& go, float duration, glm::vec3 rff) {
  return BeginTo<TweenBlurMovie>(go, duration, rff, 0.0f, false);
}

}  // namespace vt::app
