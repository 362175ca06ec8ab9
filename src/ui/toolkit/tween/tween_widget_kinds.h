#pragma once

#include <string>

#include <glm/glm.hpp>

#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/tween_table_refresh.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

// The alpha and colour an object shows: its kit rect's (alpha) or widget's (colour), else the
// colour of its renderer's material (`property` when given, else the main colour), else, for
// colours, its camera's background. An object with none of these reads as opaque white.
float ObjectAlpha(engine::SceneObject& go, const std::string& property = {});
void SetObjectAlpha(engine::SceneObject& go, float alpha, const std::string& property = {});
glm::vec4 ObjectColor(engine::SceneObject& go);
void SetObjectColor(engine::SceneObject& go, const glm::vec4& color);

// Fades the object's rect (a widget or a panel), else its renderer's material; an object with
// neither reads as opaque.
class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;
  bool autoCleanup = false;
  std::string colorProperty;

  float value();
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

  static Ref<TweenAlpha> Begin(engine::SceneObject& go, float duration, float alpha,
                               float delay = 0);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  Ref<UIRect> Rect();
  Ref<UIRect> mRect;
  bool mCached = false;
};

// Colours the object's widget, else its renderer's material or its camera's background.
class TweenColor : public UITweener {
 public:
  glm::vec4 from{1};
  glm::vec4 to{1};

  glm::vec4 value();
  void SetValue(const glm::vec4& v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  static Ref<TweenColor> Begin(engine::SceneObject& go, float duration, const glm::vec4& color);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Resizes the object's widget along one side; `fromTarget` and `toTarget` give the ends from
// other widgets when set.
class TweenWidgetSide : public UITweener {
 public:
  int from = 100;
  int to = 100;
  Ref<UIWidget> fromTarget;
  Ref<UIWidget> toTarget;
  // The layout table above measures its cells again and lays them out after each step.
  bool updateTable = false;

  int value();
  void SetValue(int v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  explicit TweenWidgetSide(bool width) : mWidth(width) {}
  void OnUpdate(float factor, bool isFinished) override;
  int SideOf(const UIWidget& widget) const { return mWidth ? widget.width() : widget.height(); }

 private:
  bool mWidth;
  TweenTableRefresh mTableRefresh;
};

class TweenWidth : public TweenWidgetSide {
 public:
  TweenWidth() : TweenWidgetSide(true) {}
  static Ref<TweenWidth> Begin(UIWidget& widget, float duration, int width);
};

class TweenHeight : public TweenWidgetSide {
 public:
  TweenHeight() : TweenWidgetSide(false) {}
  static Ref<TweenHeight> Begin(UIWidget& widget, float duration, int height);
};

}  // namespace vt::ui
