#include "ui/toolkit/controls/ui_flow_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

// Lengths are whole pixels; less than this is no change.
constexpr float kUnchanged = 0.25f;
// How far the real font's measure of a text may stray from the packer's, in pixels.
constexpr float kMeasureSlack = 3;

bool HasShownChild(engine::Transform& node) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (node.GetChild(i).Object().ActiveSelf()) return true;
  }
  return false;
}

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

bool UIFlowLayout::TakesNoRoom(engine::Transform& child) {
  engine::SceneObject& object = child.Object();
  if (!object.ActiveSelf()) return true;
  if (Ref<UIFlowLayout> flow = object.GetComponent<UIFlowLayout>()) {
    return flow->Enabled() && flow->Shown().empty();
  }
  if (!object.GetComponent<UIWidget>()) {
    // A holder that a screen fills (a card, a portrait's place) or a group: it takes room once
    // something in it does.
    for (int i = 0; i < child.ChildCount(); ++i) {
      if (!TakesNoRoom(child.GetChild(i))) return false;
    }
    return true;
  }
  // A widget with something under it is a frame or a button: it takes its room.
  if (HasShownChild(child)) return false;
  if (Ref<UILabel> label = object.GetComponent<UILabel>()) return Blank(label->text());
  if (Ref<UITexture> texture = object.GetComponent<UITexture>()) return !texture->mainTexture();
  if (Ref<UISprite> sprite = object.GetComponent<UISprite>()) return sprite->spriteName().empty();
  return false;
}

float UIFlowLayout::ExtentOf(engine::Transform& child, float packed) const {
  // A widget says its own size, which its text or the screen may have changed since packing.
  if (Ref<UIWidget> widget = child.Object().GetComponent<UIWidget>()) {
    return static_cast<float>(vertical ? widget->height() : widget->width());
  }
  return packed;
}

std::vector<UIFlowLayout::Member> UIFlowLayout::Shown() {
  std::vector<Member> shown;
  engine::Transform& self = GetTransform();
  int known = std::min(self.ChildCount(), static_cast<int>(extents.size()));
  for (int i = 0; i < known; ++i) {
    float packed = extents[static_cast<std::size_t>(i)];
    if (packed < 0) continue;
    engine::Transform& child = self.GetChild(i);
    if (TakesNoRoom(child)) continue;
    shown.push_back({&child, ExtentOf(child, packed)});
  }
  return shown;
}

void UIFlowLayout::Start() {
  // As packed, every child of the flow was in it, where it stands now. A length that differs
  // from the packed one by a pixel or two at the start is taken as placed: a text measured with
  // the real font may differ from the packer's measure so, which is no reason to move what a
  // player may be about to press. More than that is what the screen wrote before the flow
  // started (a description of three lines where the template had one), and the others make room
  // at once; so does a child hidden or empty at the start give its place up.
  placed_ = extents;
  engine::Transform& self = GetTransform();
  int known = std::min(self.ChildCount(), static_cast<int>(placed_.size()));
  for (int i = 0; i < known; ++i) {
    float& length = placed_[static_cast<std::size_t>(i)];
    if (length < 0) continue;
    const float now = ExtentOf(self.GetChild(i), length);
    if (std::abs(now - length) <= kMeasureSlack) length = now;
  }
  if (fitFrame) {
    frameParts_.assign(static_cast<std::size_t>(known), {0.0, 0});
    for (int i = 0; i < known; ++i) {
      if (extents[static_cast<std::size_t>(i)] >= 0) continue;
      engine::Transform& part = self.GetChild(i);
      Ref<UIWidget> widget = part.Object().GetComponent<UIWidget>();
      frameParts_[static_cast<std::size_t>(i)] = {part.LocalPosition().y,
                                                  widget ? widget->height() : 0};
    }
  }
  // Where each child stands along the flow as packed: the flow moves a child by the change of
  // its place, so that what another part adds to the position (a scroll view moves its own
  // panel, and its clip with it) stays.
  slots_.assign(static_cast<std::size_t>(known), 0.0);
  for (int i = 0; i < known; ++i) {
    const glm::dvec3 at = self.GetChild(i).LocalPosition();
    slots_[static_cast<std::size_t>(i)] = vertical ? at.y : at.x;
  }
  started_ = true;
  Refresh();
}

void UIFlowLayout::FitFrame(float shrink) {
  engine::Transform& self = GetTransform();
  int known = std::min(self.ChildCount(), static_cast<int>(frameParts_.size()));
  for (int i = 0; i < known; ++i) {
    if (extents[static_cast<std::size_t>(i)] >= 0) continue;
    auto [packedY, packedHeight] = frameParts_[static_cast<std::size_t>(i)];
    engine::Transform& part = self.GetChild(i);
    Ref<UIWidget> widget = part.Object().GetComponent<UIWidget>();
    // A part as tall as the window (its frame) shrinks with it; one nearer the top or the bottom
    // edge than the centre keeps its distance from that edge.
    if (widget && std::abs(static_cast<float>(packedHeight) - size.y) < 1) {
      widget->SetHeight(static_cast<int>(std::lround(size.y - shrink)));
      continue;
    }
    glm::dvec3 position = part.LocalPosition();
    if (packedY > 0.5) {
      position.y = packedY - shrink / 2;
    } else if (packedY < -0.5) {
      position.y = packedY + shrink / 2;
    } else {
      continue;
    }
    part.SetLocalPosition(position);
  }
}

void UIFlowLayout::LateUpdate() {
  if (started_) Refresh();
}

void UIFlowLayout::Refresh() {
  // Nothing moves from under a press: a button that moved between its press and its release
  // would lose the click. The flow closes up once the press is over.
  auto frame = static_cast<int64_t>(Scene().GetTime().FrameCount());
  // (A frame past this one is another scene's, gone.)
  int64_t held = UICamera::pressHeldFrame();
  if (held >= frame - 1 && held <= frame) return;
  std::vector<Member> shown = Shown();
  // What the flow shows now, by child index, to compare with what it showed when last placed.
  std::vector<float> now(extents.size(), -1);
  engine::Transform& self = GetTransform();
  // A screen may have taken children away since packing.
  int known = std::min(self.ChildCount(), static_cast<int>(now.size()));
  for (const Member& member : shown) {
    for (int i = 0; i < known; ++i) {
      if (&self.GetChild(i) == member.transform) now[static_cast<std::size_t>(i)] = member.extent;
    }
  }
  bool same = now.size() == placed_.size() &&
              std::equal(now.begin(), now.end(), placed_.begin(),
                         [](float a, float b) { return std::abs(a - b) < kUnchanged; });
  if (same) return;
  placed_ = now;
  if (shown.empty()) return;

  float innerWidth = size.x - padding.x - padding.z;
  float innerHeight = size.y - padding.y - padding.w;
  float innerMain = vertical ? innerHeight : innerWidth;
  float used = spacing * static_cast<float>(shown.size() - 1);
  for (const Member& member : shown) used += member.extent;
  if (fitFrame && vertical) {
    // The window closes up to what it shows, never below its least height nor above its own.
    float least = std::max(used, minHeight - padding.y - padding.w);
    float shrink = std::max(0.0f, innerMain - least);
    FitFrame(shrink);
    innerHeight -= shrink;
    innerMain = innerHeight;
  }
  float left = innerMain - used;
  float start = 0;
  float gap = spacing;
  if (left > 0) {
    switch (justify) {
      case Justify::Start: break;
      case Justify::Center: start = left / 2; break;
      case Justify::End: start = left; break;
      case Justify::Between:
        if (shown.size() > 1) {
          gap += left / static_cast<float>(shown.size() - 1);
        } else {
          start = left / 2;
        }
        break;
    }
  }
  // The inner box's centre, from the node's centre (y up); rows run right, columns down.
  float centreX = (padding.x - padding.z) / 2;
  float centreY = (padding.w - padding.y) / 2;
  float cursor = start;
  for (const Member& member : shown) {
    float middle = cursor + member.extent / 2;
    const double slot =
        vertical ? centreY + innerHeight / 2 - middle : centreX - innerWidth / 2 + middle;
    glm::dvec3 position = member.transform->LocalPosition();
    double& was = SlotOf(*member.transform, vertical ? position.y : position.x);
    (vertical ? position.y : position.x) += slot - was;
    was = slot;
    member.transform->SetLocalPosition(position);
    cursor += member.extent + gap;
  }
}

double& UIFlowLayout::SlotOf(engine::Transform& child, double standing) {
  engine::Transform& self = GetTransform();
  const int known = std::min(self.ChildCount(), static_cast<int>(slots_.size()));
  for (int i = 0; i < known; ++i) {
    if (&self.GetChild(i) == &child) return slots_[static_cast<std::size_t>(i)];
  }
  // A child the flow did not know at its start is placed where it stands.
  spareSlot_ = standing;
  return spareSlot_;
}

}  // namespace vt::ui
