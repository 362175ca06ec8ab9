#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/image_effect.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::engine {
class Material;
class Shader;
}  // namespace vt::engine
namespace vt::ui {
class UILabel;
class UITexture;
class UIWidget;
}  // namespace vt::ui

namespace vt::app {

// The typing effect: shows the first part of `text` on its label, the fraction `value` of it.
class TweenLabel : public ui::UITweener {
 public:
  float from = 1;
  float to = 1;
  std::string text;

  // The share of `text` the label shows now (its length over that of `text`).
  float value();
  void SetValue(float value);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenLabel> Begin(engine::SceneObject& go, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  float mValue = 0;
  Ref<ui::UILabel> mLabel;
};

// A ramp of the engine's time scale, relative to the scale found when it first ran; that scale
// comes back when it finishes.
class TweenTimeScale : public ui::UITweener {
 public:
  float from = 1;
  float to = 1;

  float value() const { return mValue; }
  void SetValue(float value);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenTimeScale> Begin(engine::SceneObject& go, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  void OnFinish() override;

 private:
  void Cache();

  float mValue = 1;
  float mCacheValue = 1;
  bool mCached = false;
};

// A grey fade of its widget's material ("_GrayValue"); the widget's panel is redrawn on every
// change, so it suits few widgets at a time.
class TweenGray : public ui::UITweener {
 public:
  static constexpr const char* PropertyName = "_GrayValue";
  float from = 1;
  float to = 1;

  float value();
  void SetValue(float value);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenGray> Begin(engine::SceneObject& go, float duration, float gray, float delay = 0);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Ref<ui::UIWidget> mWidget;
};

// Scrolls its texture widget's UV rectangle, keeping its width and height.
class TweenUVScroll : public ui::UITweener {
 public:
  glm::vec2 from{0};
  glm::vec2 to{1};

  glm::vec2 value();
  void SetValue(glm::vec2 value);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenUVScroll> Begin(engine::SceneObject& go, float duration, glm::vec2 to,
                                  float delay = 0);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Ref<ui::UITexture> mWidget;
  glm::vec2 v{0};
};

// A full-screen blur of the camera it sits on, its radius, strength and downscale tweened from
// `from` to `to`; drawn at the picture's size over the downscale when that is above 1.
class TweenBlurMovie : public ui::UITweener, public engine::ImageEffectSource {
 public:
  glm::vec3 from{0};
  glm::vec3 to{0};
  Ptr<engine::Shader> SCShader;
  float TimeX = 1;
  glm::vec4 ScreenResolution{0};
  Ptr<engine::Material> SCMaterial;

  // Radius (in pixels of the picture), strength (200 is full) and downscale.
  glm::vec3 value() const { return mValue; }
  void SetValue(glm::vec3 value) { mValue = value; }
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  // Stays enabled also when it lands at once, so that the blur goes on showing.
  static Ref<TweenBlurMovie> Begin(engine::SceneObject& go, float duration, glm::vec3 rff);

  bool OnRenderImage(glm::ivec2 size, float deltaTime, Pass& pass) override;

 protected:
  void Start() override;
  void OnUpdate(float factor, bool isFinished) override;

 private:
  glm::vec3 mValue{150, 200, 1};
};

// Moves its object round `positions`, a leg every `duration` seconds, for as long as it lives.
class TweenLoop : public engine::Component {
 public:
  std::vector<glm::vec3> positions;
  float duration = 0.5f;
  int index = 0;

  void OnNext();

 protected:
  void Start() override { OnNext(); }
};

}  // namespace vt::app
