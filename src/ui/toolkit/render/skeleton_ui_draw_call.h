#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace vt::ui {

class UIPanel;

// Lets a skeletal animation drawn inside a panel be clipped by that panel and every clipping
// panel above it: before each draw it gives the animation's materials the same clip vectors the
// panel's own draw calls carry.
class SkeletonUIDrawCall : public engine::Component {
 public:
  static constexpr int kMaxClipLevels = 4;
  static constexpr const char* kTiltWarning =
      "Panel can only be clipped properly if X and Y rotation is left at 0";

  Ref<UIPanel> panel;
  Ref<engine::Renderer> mRenderer;
  // The material to clip; without one, every material of the renderer is clipped.
  Ptr<engine::Material> mMaterial;
  Ref<engine::Component> skeleton;

  // Sets the clip vectors of one level: range (centre x, y, half width, half height), softness
  // and angle in degrees. Levels from 4 on are ignored.
  void SetClipping(int level, const glm::vec4& range, const glm::vec2& soft, float angle);

  static const std::array<std::string, kMaxClipLevels>& ClipRange();
  static const std::array<std::string, kMaxClipLevels>& ClipArgs();

 protected:
  void Awake() override;
  void OnBeforeDraw() override;

 private:
  void SetOn(engine::Material& material, int level, const glm::vec4& range, const glm::vec4& args);
};

}  // namespace vt::ui
