// The setters of scroll panels, web and shaded textures and the smaller timeline operations.
#include <cmath>

#include "core/web/vt_web_image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/texture_loader.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/shader_handler.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {
namespace {

using Table = core::IVTRefData;

// A shift below this (squared) counts as none.
constexpr float kNoShiftSquared = 0.1f;
// The spring strength of RepositionUIPanel; the other moves take theirs from the caller.
constexpr float kBackToStartStrength = 10;

// A panel that can scroll: it clips and has a scroll view.
Ref<UIScrollView> ScrollOf(const Ref<UIPanel>& panel) {
  // The null test has to come first, since the clipping is read through the panel. A null result
  // tells the callers that there is nothing to scroll, and they leave the panel where it is.
  if (!panel || panel->clipping() == UIPanel::Clipping::None) return nullptr;
  return panel->Object().GetComponent<UIScrollView>();
}

// The search starts at `target` itself, so a target that carries a panel of its own gets that one
// and not the panel around it. A null target gives null.
Ref<UIPanel> PanelAbove(engine::Transform* target) {
  for (engine::Transform* at = target; at != nullptr; at = at->Parent()) {
    if (Ref<UIPanel> panel = at->Object().GetComponent<UIPanel>()) return panel;
  }
  return nullptr;
}

// Halves to the even neighbour, as the kit rounds.
float RoundEven(float value) {
  // In the default rounding mode a tie goes to the even side: 2.5 gives 2 and 3.5 gives 4, where
  // std::round would give 3 and 4.
  return std::nearbyint(value);
}

// Where the panel goes to bring `wanted` (its new local position, axis by axis) into view.
void MoveTo(const Ref<UIPanel>& panel, UIScrollView& scroll, glm::vec3 wanted, bool isSpring,
            const Callback<void()>& onFinish, bool restrictWithinBounds, float strength) {
  engine::Transform& at = panel->GetTransform();
  const glm::vec3 now(at.LocalPosition());
  // An axis the view can't scroll keeps its present coordinate, whatever the caller asked for. In
  // a view that only moves vertically at (5, 0), a wanted (-40, 300) becomes (5, 300).
  if (!scroll.canMoveHorizontally()) wanted.x = now.x;
  if (!scroll.canMoveVertically()) wanted.y = now.y;
  if (isSpring) {
    // The spring takes over from here, so `onFinish` is handed to it and not called before the
    // return. The wrapper tests the callback because callers may pass an empty one.
    SpringPanel::Begin(panel->Object(), wanted, strength, restrictWithinBounds,
                       Unbound<void()>([onFinish] {
                         if (onFinish) onFinish();
                       }));
    return;
  }
  at.SetLocalPosition(glm::dvec3(wanted));
  // The clip offset is the negated position: a panel moved to (0, 300) gets the offset (0, -300).
  // Both have to change together, or the clipped window would travel with the content.
  panel->SetClipOffset({-wanted.x, -wanted.y});
  if (onFinish) onFinish();
}

}  // namespace

Table& VTRefDataExtension::ClearAnimation(Table& data, int id) {
  if (Ref<nTweenGroup> group = data.GetEngineElement<nTweenGroup>(id)) group->Clear();
  return data;
}

Table& VTRefDataExtension::ResetAnimation(Table& data, int id, bool clear) {
  if (Ref<nTweenGroup> group = data.GetEngineElement<nTweenGroup>(id)) {
    group->ResetToBegin();
    if (clear) group->Clear();
  }
  return data;
}

Table& VTRefDataExtension::StopTween(Table& data, int id) {
  if (Ref<UITweener> tween = data.GetEngineElement<UITweener>(id)) tween->SetEnabled(false);
  return data;
}

Table& VTRefDataExtension::SetTextureFromWebImage(Table& data, int id, const std::string& imgUrl) {
  Ref<UITexture> texture = data.GetEngineElement<UITexture>(id);
  if (!texture) return data;
  // The old picture goes before the load begins, so it isn't shown for the new address while
  // waiting. Clearing after the call could wipe a picture that was delivered at once.
  texture->SetMainTexture(nullptr);
  core::VTUtility::WebImage::LoadWebImage(
      imgUrl, Unbound<void(Ptr<core::WebTexture>)>([texture](Ptr<core::WebTexture> picture) {
        // The picture may come after the widget is gone, so the captured reference is tested again
        // here. Without a picture the texture stays empty.
        if (!texture || !picture) return;
        if (auto* drawable = dynamic_cast<UITextureSource*>(picture.Get())) {
          texture->SetMainTexture(drawable->Texture());
        }
      }));
  return data;
}

Table& VTRefDataExtension::SetTextureShader(Table& data, int id, int shaderIndex) {
  // An index outside the name table leaves the current shader in place. The size is cast to int so
  // that the comparison stays signed.
  if (shaderIndex < 0 || shaderIndex >= static_cast<int>(ShaderHandler::ShaderNames.size())) {
    return data;
  }
  return SetTextureShader(data, id, ShaderHandler::ShaderNames[shaderIndex]);
}

Table& VTRefDataExtension::SetTextureShader(Table& data, int id, std::string_view shaderName) {
  Ref<UITexture> texture = data.GetEngineElement<UITexture>(id);
  if (!texture) return data;
  // A name that yields no shader changes nothing; the texture is never given a null shader here.
  if (Ptr<engine::Shader> shader =
          ShaderHandler::FindShader(texture->Object().Scene(), shaderName)) {
    texture->SetShader(shader);
  }
  return data;
}

Table& VTRefDataExtension::RepositionUIPanel(Table& data, int id, bool isSpring) {
  Ref<UIPanel> panel = data.GetEngineElement<UIPanel>(id);
  if (!panel) return data;
  // The start is where the panel stood before any scrolling: its place with the clip offset
  // taken back, which need not be its parent's origin.
  const glm::vec2 offset = panel->clipOffset();
  engine::Transform& at = panel->GetTransform();
  // Position and offset are both copied before either is written, because the start is their sum.
  // At (0, 330) with the offset (0, -300), the start is (0, 30).
  glm::dvec3 position = at.LocalPosition();
  if (isSpring) {
    const glm::vec3 start(position.x + offset.x, position.y + offset.y, position.z);
    SpringPanel::Begin(panel->Object(), start, kBackToStartStrength, false);
    return data;
  }
  // The content stays where it is on screen while the panel goes back to its start.
  panel->SetClipOffset({0, 0});
  at.SetLocalPosition({position.x + offset.x, position.y + offset.y, position.z});
  return data;
}

Table& VTRefDataExtension::MovePanelTo(Table& data, int id, engine::Transform* target,
                                       bool isSpring, Callback<void()> onFinish,
                                       bool restrictWithinBounds, float strength) {
  // An id without a panel ends the call here. The search upward from `target` belongs to the
  // overload below and is only reached when that one is given a null panel.
  if (Ref<UIPanel> panel = data.GetEngineElement<UIPanel>(id)) {
    MovePanelTo(panel, target, isSpring, std::move(onFinish), restrictWithinBounds, strength);
  }
  return data;
}

void VTRefDataExtension::MovePanelTo(const Ref<UIPanel>& given, engine::Transform* target,
                                     bool isSpring, Callback<void()> onFinish,
                                     bool restrictWithinBounds, float strength) {
  Ref<UIPanel> panel = given ? given : PanelAbove(target);
  Ref<UIScrollView> scroll = ScrollOf(panel);
  // Without a scrollable panel or a target nothing moves and `onFinish` isn't called;
  // MovePanelToHotArea does call it in that case.
  if (!scroll || target == nullptr) return;
  // The target's place in the panel's own space, negated, is the panel position that brings the
  // target to the parent's origin. With an unscaled, unrotated panel, a target at (40, -300) asks
  // for the panel at (-40, 300).
  const glm::vec3 v(panel->GetTransform().InverseTransformPoint(target->Position()));
  MoveTo(panel, *scroll, -v, isSpring, onFinish, restrictWithinBounds, strength);
}

Table& VTRefDataExtension::MovePanelTo(Table& data, int id, const glm::vec3& offset, bool isSpring,
                                       Callback<void()> onFinish, bool restrictWithinBounds,
                                       float strength) {
  Ref<UIPanel> panel = data.GetEngineElement<UIPanel>(id);
  // `offset` is the new local position itself and isn't added to the present one.
  if (Ref<UIScrollView> scroll = ScrollOf(panel)) {
    MoveTo(panel, *scroll, offset, isSpring, onFinish, restrictWithinBounds, strength);
  }
  return data;
}

glm::vec3 VTRefDataExtension::CalculateHotAreaOffset(UIPanel& panel, const glm::vec3& min,
                                                     const glm::vec3& max, float border) {
  const glm::vec4 clip = panel.finalClipRegion();
  const glm::vec2 size(clip.z, clip.w);
  const glm::vec2 lo = glm::vec2(clip.x, clip.y) - size * 0.5f + size * border;
  const glm::vec2 hi = glm::vec2(clip.x, clip.y) + size * 0.5f - size * border;
  const glm::vec2 shift = PralMath::ConstrainRect(glm::vec2(min), glm::vec2(max), lo, hi);
  return {shift.x, shift.y, 0};
}

namespace {

// The shift that brings `target` into the panel's hot area.
glm::vec3 HotAreaShift(UIPanel& panel, engine::Transform* target, float border) {
  // The bounds are measured relative to the panel, so that they can be compared with its clip
  // region.
  Bounds bounds = PralMath::CalculateRelativeWidgetBounds(&panel.GetTransform(), target);
  return VTRefDataExtension::CalculateHotAreaOffset(panel, bounds.min(), bounds.max(), border);
}

float LengthSquared(const glm::vec3& v) {
  return glm::dot(v, v);
}

}  // namespace

bool VTRefDataExtension::IsInHotArea(Table& data, int id, engine::Transform* target, float border) {
  Ref<UIPanel> panel = data.GetEngineElement<UIPanel>(id);
  if (!panel || target == nullptr) return false;
  // The same threshold decides in MovePanelToHotArea whether to move, so the two agree on the
  // shift. A shift of 0.3 on one axis squares to 0.09 and counts as inside; 0.4 gives 0.16 and
  // doesn't.
  return LengthSquared(HotAreaShift(*panel, target, border)) <= kNoShiftSquared;
}

Table& VTRefDataExtension::MovePanelToHotArea(Table& data, int id, engine::Transform* target,
                                              bool isSpring, Callback<void()> onFinish,
                                              bool restrictWithinBounds, float strength,
                                              float border) {
  Ref<UIPanel> panel = data.GetEngineElement<UIPanel>(id);
  if (!panel) {
    // A missing panel still reports the finish, so a caller that waits for it goes on.
    if (onFinish) onFinish();
    return data;
  }
  MovePanelToHotArea(panel, target, isSpring, std::move(onFinish), restrictWithinBounds, strength,
                     border);
  return data;
}

// `onFinish` is reported on every path: by the spring when one is begun, otherwise by the last
// line, even if nothing had to move.
void VTRefDataExtension::MovePanelToHotArea(const Ref<UIPanel>& given, engine::Transform* target,
                                            bool isSpring, Callback<void()> onFinish,
                                            bool restrictWithinBounds, float strength,
                                            float border) {
  Ref<UIPanel> panel = given ? given : PanelAbove(target);
  Ref<UIScrollView> scroll = ScrollOf(panel);
  // A view whose content fits it shows the target already; moved, it would leave a band that a
  // view that takes no drag when it fits could never be dragged out of.
  if (scroll && target != nullptr && scroll->shouldMove()) {
    const glm::vec3 shift = HotAreaShift(*panel, target, border);
    if (LengthSquared(shift) > kNoShiftSquared) {
      if (isSpring) {
        const glm::vec3 now(panel->GetTransform().LocalPosition());
        // The shift is relative, while MoveTo wants a position, so it is added to the present one.
        // Rounding ends the spring on whole units: 10 plus 32.5 gives 42. Depth is kept.
        glm::vec3 wanted(RoundEven(now.x + shift.x), RoundEven(now.y + shift.y), now.z);
        MoveTo(panel, *scroll, wanted, true, onFinish, restrictWithinBounds, strength);
        // The spring now owns the callback; falling through would report the finish before the
        // panel arrives.
        return;
      }
      scroll->MoveRelative(shift);
      if (restrictWithinBounds) scroll->RestrictWithinBounds(true);
    }
  }
  if (onFinish) onFinish();
}

}  // namespace vt::ui
