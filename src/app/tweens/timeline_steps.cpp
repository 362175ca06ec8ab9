#include "app/tweens/timeline_steps.h"

#include <memory>

#include "app/audio/i_audio_ctrl.h"
#include "app/services/app_services.h"
#include "base/numbers.h"

#include "app/tweens/tween_visible.h"
#include "app/tweens/tween_wait_for_signal.h"
#include "app/tweens/value_tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::app {
namespace {

template <class T>
Ref<T> GetOrAdd(engine::SceneObject& target) {
  Ref<T> tween = target.GetComponent<T>();
  return tween ? tween : target.AddComponent<T>();
}

// A step whose tween is `T` on the step's target; `Fill` sets its values for the direction.
template <class T>
class TweenStep : public ui::nTweenStepKind {
 public:
  bool Start(ui::nTweenGroup& group, ui::nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    if (!step.target) return false;
    Ref<T> tween = GetOrAdd<T>(*step.target);
    if (!tween) return false;
    Fill(group, step, *tween, isRevert);
    return ui::nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }

 protected:
  virtual void Fill(ui::nTweenGroup& group, ui::nTweener& step, T& tween, bool isRevert) = 0;
  // For the kinds whose tween a timeline's clear removes (the others keep theirs, with the
  // settings their template gave them).
  static void DeleteTween(ui::nTweener& step) {
    if (!step.target) return;
    if (Ref<T> tween = step.target->GetComponent<T>()) step.target->Scene().Destroy(tween);
  }
};

// From and to as the first component of the step's vectors, the current value first when the
// timeline starts from where things are.
template <class T>
class ScalarStep : public TweenStep<T> {
 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, T& tween, bool isRevert) override {
    const ui::nTweenData& d = step.tweener;
    tween.from = group.fromNow ? tween.value() : (isRevert ? d.to.x : d.from.x);
    tween.to = isRevert ? d.from.x : d.to.x;
  }
};

class LabelStep final : public ScalarStep<TweenLabel> {
 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, TweenLabel& tween, bool isRevert) override {
    tween.text = step.tweener.text;
    ScalarStep<TweenLabel>::Fill(group, step, tween, isRevert);
  }
};

// The grey of a widget's material; its state sets the grey amount at once.
class GrayStep final : public ScalarStep<TweenGray> {
 public:
  void SetState(ui::nTweenGroup& group, ui::nTweener& step, bool isRevert) override {
    (void)group;
    if (!step.target) return;
    Ref<ui::UIWidget> widget = step.target->GetComponent<ui::UIWidget>();
    if (!widget) return;
    // A material of the widget's own, so that the grey never reaches the atlas' other sprites.
    Ptr<engine::Material> material = widget->material();
    material = material ? engine::Material::Copy(*material)
                        : MakePtr<engine::Material>(widget->shader(), "Gray");
    material->SetFloat(ui::VTPralUtils::ShaderPropertyGrayAmount,
                       isRevert ? step.tweener.from.x : step.tweener.to.x);
    widget->SetMaterial(material);
    widget->RemoveFromPanel();
    widget->MarkAsChanged();
  }
};

class UVScrollStep final : public TweenStep<TweenUVScroll> {
 public:
  // The state: the texture's UV rectangle moved to the value, its size kept.
  void SetState(ui::nTweenGroup& group, ui::nTweener& step, bool isRevert) override {
    (void)group;
    if (!step.target) return;
    if (Ref<ui::UITexture> texture = step.target->GetComponent<ui::UITexture>()) {
      const glm::vec4& v = isRevert ? step.tweener.from : step.tweener.to;
      ui::UVRect rect = texture->uvRect();
      rect.x = v.x;
      rect.y = v.y;
      texture->SetUvRect(rect);
    }
  }

 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, TweenUVScroll& tween,
            bool isRevert) override {
    const ui::nTweenData& d = step.tweener;
    glm::vec2 from(d.from), to(d.to);
    tween.from = group.fromNow ? tween.value() : (isRevert ? to : from);
    tween.to = isRevert ? from : to;
  }
};

// Shows or hides the target at the end, ticking while the target is hidden.
class VisibleStep final : public TweenStep<TweenVisible> {
 public:
  void Delete(ui::nTweenGroup& group, ui::nTweener& step) override {
    (void)group;
    DeleteTween(step);
  }

 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, TweenVisible& tween,
            bool isRevert) override {
    (void)group;
    const ui::nTweenData& d = step.tweener;
    tween.from = 0;
    tween.to = 1;
    tween.delay = d.delay;
    tween.updateTable = d.to.y == 1;
    tween.SetValue(isRevert ? d.to.x == 0 : d.to.x == 1);
  }
};

// The camera blur: from and to are the first three values of the step's vectors.
class BlurStep final : public TweenStep<TweenBlurMovie> {
 public:
  // The state: a fresh, disabled blur holding the values.
  void SetState(ui::nTweenGroup& group, ui::nTweener& step, bool isRevert) override {
    (void)group;
    if (!step.target) return;
    engine::SceneObject& target = *step.target;
    if (Ref<TweenBlurMovie> old = target.GetComponent<TweenBlurMovie>()) {
      target.Scene().DestroyImmediate(old);
    }
    Ref<TweenBlurMovie> fresh = target.AddComponent<TweenBlurMovie>();
    fresh->SetValue(glm::vec3(isRevert ? step.tweener.from : step.tweener.to));
    fresh->SetEnabled(false);
  }
  void Pause(ui::nTweenGroup& group, ui::nTweener& step) override {
    (void)group;
    if (!step.target) return;
    if (Ref<TweenBlurMovie> tween = step.target->GetComponent<TweenBlurMovie>()) {
      tween->SetEnabled(false);
    }
  }
  void Reset(ui::nTweenGroup& group, ui::nTweener& step) override {
    (void)group;
    if (!step.target) return;
    if (Ref<TweenBlurMovie> tween = step.target->GetComponent<TweenBlurMovie>()) {
      tween->ResetToBeginning();
      tween->SetEnabled(false);
    }
  }
  void Delete(ui::nTweenGroup& group, ui::nTweener& step) override {
    (void)group;
    DeleteTween(step);
  }

 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, TweenBlurMovie& tween,
            bool isRevert) override {
    (void)group;
    glm::vec3 from(step.tweener.from), to(step.tweener.to);
    tween.from = isRevert ? to : from;
    tween.to = isRevert ? from : to;
  }
};

template <class T>
class SignalStep final : public TweenStep<T> {
 protected:
  void Fill(ui::nTweenGroup& group, ui::nTweener& step, T& tween, bool isRevert) override {
    (void)group, (void)isRevert;
    tween.signal = SaturateToInt32(step.tweener.from.x);
  }
};

// The sounds of timeline steps, played by the client's audio service when there is one.
class TimelineAudio final : public ui::ITimelineAudio {
 public:
  bool IsPlaying(int id, int type) override {
    Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>();
    return audio && audio->IsPlaying(id, static_cast<VTAudioType>(type));
  }
  void Play(int id, int type, bool loop) override {
    if (Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>()) {
      audio->Play(id, static_cast<VTAudioType>(type), loop, false);
    }
  }
  void Stop(int type) override {
    if (Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>()) {
      audio->Stop(static_cast<VTAudioType>(type));
    }
  }
};

}  // namespace

void InstallTimelineSteps() {
  using ui::nTweenStepKinds;
  using ui::nTweenStyle;
  if (!nTweenStepKinds::Audio()) nTweenStepKinds::SetAudio(MakePtr<TimelineAudio>());
  nTweenStepKinds::Register(nTweenStyle::Label, std::make_unique<LabelStep>());
  nTweenStepKinds::Register(nTweenStyle::Visible, std::make_unique<VisibleStep>());
  nTweenStepKinds::Register(nTweenStyle::TimeScale, std::make_unique<ScalarStep<TweenTimeScale>>());
  nTweenStepKinds::Register(nTweenStyle::Gray, std::make_unique<GrayStep>());
  nTweenStepKinds::Register(nTweenStyle::UVScroll, std::make_unique<UVScrollStep>());
  nTweenStepKinds::Register(nTweenStyle::Blur, std::make_unique<BlurStep>());
  nTweenStepKinds::Register(nTweenStyle::WaitFor,
                            std::make_unique<SignalStep<TweenWaitForSignal>>());
  nTweenStepKinds::Register(nTweenStyle::SendSignal,
                            std::make_unique<SignalStep<TweenSendSignal>>());
}

}  // namespace vt::app
