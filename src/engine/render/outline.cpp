/*
 * Holds an outline's switch, colour and renderers, and keeps it listed with its scene's render
 * module while enabled; the blur has only settings to copy.
 */
#include "engine/render/outline.h"

#include "engine/render/render_module.h"
#include "engine/render/renderer.h"

namespace vt::engine {

void Outline::ConstantOn(glm::vec4 color) {
  color_ = color;
  on_ = true;
  RefreshRenderers();
}

void Outline::ConstantOff() {
  on_ = false;
}

void Outline::RefreshRenderers() {
  renderers_ = Object().GetComponentsInChildren<Renderer>(false);
}

void Outline::OnEnable() {
  if (on_) RefreshRenderers();
  if (RenderModule* module = RenderModule::For(Scene())) module->Add(*this);
}

void Outline::OnDisable() {
  if (RenderModule* module = RenderModule::For(Scene())) module->Remove(*this);
}

// The renderer list is left out, since it was gathered under the source's object; RefreshRenderers
// gathers the clone's own.
void Outline::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const Outline&>(source);
  on_ = from.on_;
  color_ = from.color_;
  width_ = from.width_;
}

void BlurEffect::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const BlurEffect&>(source);
  iterations_ = from.iterations_;
  spread_ = from.spread_;
}

}  // namespace vt::engine
