#pragma once

#include <glm/glm.hpp>

#include "base/callback.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

class UIBasicSprite;
class UILabel;
class UIPanel;
class UIProgressBar;

// Fills a basic sprite (radial and bar fills).
class TweenFill : public UITweener {
 public:
  float from = 1;
  float to = 1;
  float value();
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenFill> Begin(engine::SceneObject& go, float duration, float fill);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Moves a slider or progress bar; its `Begin` can take the one finish listener.
class TweenSlider : public UITweener {
 public:
  float from = 0;
  float to = 1;
  bool updateTable = false;
  float value();
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenSlider> Begin(UIProgressBar& slider, float duration, float value,
                                Callback<void()> onFinish = {});

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Moves the slider on its own object between its configured ends; `Begin` leaves them alone.
class NTweenSlider : public UITweener {
 public:
  float from = 0;
  float to = 1;
  static Ref<NTweenSlider> Begin(engine::SceneObject& go, float duration, float value);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Changes a camera's orthographic size.
class TweenOrthoSize : public UITweener {
 public:
  float from = 1;
  float to = 1;
  float value();
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenOrthoSize> Begin(engine::SceneObject& go, float duration, float size);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Changes an audio source's volume.
class TweenVolume : public UITweener {
 public:
  float from = 0;
  float to = 1;
  float value();
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenVolume> Begin(engine::SceneObject& go, float duration, float volume);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Moves the top or bottom gradient colour of the object's label, else of its sprite; an object
// with neither reads as opaque black and takes nothing.
class TweenGradientColor : public UITweener {
 public:
  glm::vec4 from{1};
  glm::vec4 to{1};
  glm::vec4 value();
  void SetValue(const glm::vec4& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  explicit TweenGradientColor(bool top) : mTop(top) {}
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void Cache();
  bool mTop;
  bool mCached = false;
  Ref<UILabel> mLabel;
  Ref<UIBasicSprite> mSprite;
};

class TweenGradientTopColor : public TweenGradientColor {
 public:
  TweenGradientTopColor() : TweenGradientColor(true) {}
  static Ref<TweenGradientTopColor> Begin(engine::SceneObject& go, float duration,
                                          const glm::vec4& color);
};

class TweenGradientBottomColor : public TweenGradientColor {
 public:
  TweenGradientBottomColor() : TweenGradientColor(false) {}
  static Ref<TweenGradientBottomColor> Begin(engine::SceneObject& go, float duration,
                                             const glm::vec4& color);
};

// Resizes a panel's clip region about its centre; without a panel the size is only remembered.
class TweenPanelClipSize : public UITweener {
 public:
  glm::vec2 from{0};
  glm::vec2 to{0};
  glm::vec2 v2{0};
  glm::vec2 value();
  void SetValue(const glm::vec2& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static Ref<TweenPanelClipSize> Begin(engine::SceneObject& go, float duration,
                                       const glm::vec2& size);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Ref<UIPanel> mPanel;
  bool mCached = false;
};

}  // namespace vt::ui
