/*
 * Drives single values of components that sit beside the tween: sprite fill, slider, camera size,
 * volume, gradient colours and panel clip size. `UITweener::Sample` calls `OnUpdate` with an eased
 * factor, which is mixed between `from` and `to` and written to the component. The fill, slider,
 * camera and volume tweens look their component up at each use, while the gradient and clip tweens
 * look once and keep the result. Most `Begin` methods go through `BeginTween`, which reads
 * `value()` as the start; the two slider tweens have their own.
 */
#include "ui/toolkit/tween/tween_more_kinds.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {

float TweenFill::value() {
  // Without a sprite this reads 0 and `SetValue` does nothing, so the tween still runs its time
  // and finishes.
  Ref<UIBasicSprite> s = GetComponent<UIBasicSprite>();
  return s ? s->fillAmount() : 0.0f;
}
void TweenFill::SetValue(float v) {
  if (Ref<UIBasicSprite> s = GetComponent<UIBasicSprite>()) s->SetFillAmount(v);
}
void TweenFill::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // Going from 1 to 0, a factor of 0.25 gives a fill of 0.75.
  SetValue(from + (to - from) * factor);
}
Ref<TweenFill> TweenFill::Begin(engine::SceneObject& go, float duration, float fill) {
  return BeginTween<TweenFill>(go, duration, fill);
}

float TweenSlider::value() {
  Ref<UIProgressBar> s = GetComponent<UIProgressBar>();
  return s ? s->value() : 0.0f;
}
void TweenSlider::SetValue(float v) {
  if (Ref<UIProgressBar> s = GetComponent<UIProgressBar>()) s->SetValue(v);
}
void TweenSlider::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from + (to - from) * factor);
}
Ref<TweenSlider> TweenSlider::Begin(UIProgressBar& slider, float duration, float target,
                                    Callback<void()> onFinish) {
  // Written out instead of using `BeginTween` because the start is read from the slider passed in
  // and a listener may be set before the jump below.
  Ref<TweenSlider> tween = UITweener::Begin<TweenSlider>(slider.Object(), duration);
  if (!tween) return tween;
  tween->from = slider.value();
  tween->to = target;
  if (onFinish) tween->SetOnFinished(std::move(onFinish));
  if (duration <= 0) {
    // `Sample` moves the slider but runs no listeners, so `onFinish` is not called for a duration
    // of 0 or less.
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

void NTweenSlider::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  if (Ref<UIProgressBar> s = GetComponent<UIProgressBar>()) {
    // `from` is not read from the slider, so a factor of 0 puts the slider at the configured
    // `from`, wherever it stood before.
    s->SetValue(from * (1 - factor) + to * factor);
  }
}
Ref<NTweenSlider> NTweenSlider::Begin(engine::SceneObject& go, float duration, float value) {
  (void)value;  // the ends stay as configured on the component
  Ref<NTweenSlider> tween = UITweener::Begin<NTweenSlider>(go, duration);
  // The jump goes to the configured `to`, whatever was passed as `value`.
  if (tween && duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

float TweenOrthoSize::value() {
  Ref<engine::Camera> c = GetComponent<engine::Camera>();
  // An object without a camera gives a start of 0, and the writes are then dropped.
  return c ? c->OrthographicSize() : 0.0f;
}
void TweenOrthoSize::SetValue(float v) {
  if (Ref<engine::Camera> c = GetComponent<engine::Camera>()) c->SetOrthographicSize(v);
}
void TweenOrthoSize::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from + (to - from) * factor);
}
Ref<TweenOrthoSize> TweenOrthoSize::Begin(engine::SceneObject& go, float duration, float size) {
  return BeginTween<TweenOrthoSize>(go, duration, size);
}

float TweenVolume::value() {
  Ref<engine::AudioSource> a = GetComponent<engine::AudioSource>();
  return a ? a->Volume() : 0.0f;
}
void TweenVolume::SetValue(float v) {
  if (Ref<engine::AudioSource> a = GetComponent<engine::AudioSource>()) a->SetVolume(v);
}
void TweenVolume::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // The factor may pass 1 when the curve does, and the volume is handed on without a clamp here.
  SetValue(from + (to - from) * factor);
}
Ref<TweenVolume> TweenVolume::Begin(engine::SceneObject& go, float duration, float volume) {
  return BeginTween<TweenVolume>(go, duration, volume);
}

void TweenGradientColor::Cache() {
  // The flag is set before the look-up, so a search that finds nothing is not repeated, and a
  // label or sprite added later goes unnoticed.
  if (mCached) return;
  mCached = true;
  mLabel = GetComponent<UILabel>();
  // The sprite is sought only when there is no label, so at most one of the two is held and the
  // label wins.
  if (!mLabel) mSprite = GetComponent<UIBasicSprite>();
}
glm::vec4 TweenGradientColor::value() {
  Cache();
  if (mLabel) return mTop ? mLabel->gradientTop() : mLabel->gradientBottom();
  if (mSprite) return mTop ? mSprite->gradientTop() : mSprite->gradientBottom();
  return glm::vec4(0, 0, 0, 1);
}
void TweenGradientColor::SetValue(const glm::vec4& v) {
  // `OnUpdate` can get here without `value()` having run, so the look-up is made here too.
  Cache();
  if (mLabel) {
    if (mTop) {
      mLabel->SetGradientTop(v);
    } else {
      mLabel->SetGradientBottom(v);
    }
  } else if (mSprite) {
    if (mTop) {
      mSprite->SetGradientTop(v);
    } else {
      mSprite->SetGradientBottom(v);
    }
  }
}
void TweenGradientColor::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  // Holds the colour between its ends when the curve overshoots: 1.2 counts as 1.
  factor = std::clamp(factor, 0.0f, 1.0f);
  SetValue(from + (to - from) * factor);
}
Ref<TweenGradientTopColor> TweenGradientTopColor::Begin(engine::SceneObject& go, float duration,
                                                        const glm::vec4& color) {
  return BeginTween<TweenGradientTopColor>(go, duration, color);
}
Ref<TweenGradientBottomColor> TweenGradientBottomColor::Begin(engine::SceneObject& go,
                                                              float duration,
                                                              const glm::vec4& color) {
  return BeginTween<TweenGradientBottomColor>(go, duration, color);
}

glm::vec2 TweenPanelClipSize::value() {
  if (!mCached) {
    mCached = true;
    mPanel = GetComponent<UIPanel>();
  }
  // Returns the last size given to `SetValue`, so an object without a panel still has a current
  // value to start from.
  if (!mPanel) return v2;
  const glm::vec4& region = mPanel->baseClipRegion();
  return glm::vec2(region.z, region.w);
}
void TweenPanelClipSize::SetValue(const glm::vec2& v) {
  // Called only so that `mPanel` is looked up; the result is not used.
  value();
  v2 = v;
  if (!mPanel) return;
  glm::vec4 region = mPanel->baseClipRegion();
  // The first two numbers are kept and the last two are the size: (10, 20, 100, 50) set to (200,
  // 80) becomes (10, 20, 200, 80).
  mPanel->SetBaseClipRegion(glm::vec4(region.x, region.y, v.x, v.y));
}
void TweenPanelClipSize::OnUpdate(float factor, bool isFinished) {
  (void)isFinished;
  SetValue(from + (to - from) * factor);
}
Ref<TweenPanelClipSize> TweenPanelClipSize::Begin(engine::SceneObject& go, float duration,
                                                  const glm::vec2& size) {
  return BeginTween<TweenPanelClipSize>(go, duration, size);
}

}  // namespace vt::ui
