/*
 * Describes the drawing components to a ComponentRegistry under the names that templates use. A
 * describer passed to Register pairs a name with a getter and setter, or with a method to call.
 * The strings are what templates refer to, so renaming one breaks those that use it, while a C++
 * accessor can change its name if the pointer here follows. Kinds of Renderer inherit its
 * description instead of repeating it.
 */
#include "engine/render/render_components.h"

#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/text_label.h"

namespace vt::engine {

void InstallRenderComponents(ComponentRegistry& registry) {
  // Camera takes nothing from Renderer. RenderModule sorts cameras by `depth`, lowest first, and
  // its MainCamera picks one with `main` set.
  registry.Register<Camera>([](ComponentDescriber<Camera>& d) {
    d.Property("depth", &Camera::Depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("clearFlags", &Camera::ClearFlags, &Camera::SetClearFlags)
        .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property("rect", &Camera::Rect, &Camera::SetRect)
        .Property("main", &Camera::IsMain, &Camera::SetMain);
  });
  // What is described here reaches the components below through Inherit, so a property common to
  // renderers belongs here and not in each of them.
  registry.Register<Renderer>([](ComponentDescriber<Renderer>& d) {
    d.Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);
  });
  registry.Register<MeshFilter>();
  registry.Register<MeshRenderer>(
      [](ComponentDescriber<MeshRenderer>& d) { d.Inherit<Renderer>(); });
  registry.Register<LineRenderer>([](ComponentDescriber<LineRenderer>& d) {
    d.Inherit<Renderer>()
        .Property("useWorldSpace", &LineRenderer::UseWorldSpace, &LineRenderer::SetUseWorldSpace)
        .Property("loop", &LineRenderer::Loop, &LineRenderer::SetLoop);
  });
  // Only starting and clearing are described; the emission, shape and over-lifetime settings are
  // reached from C++ through the module accessors.
  registry.Register<ParticleSystem>([](ComponentDescriber<ParticleSystem>& d) {
    d.Method("Play", &ParticleSystem::Play).Method("Clear", &ParticleSystem::Clear);
  });
  registry.Register<ParticleSystemRenderer>(
      [](ComponentDescriber<ParticleSystemRenderer>& d) { d.Inherit<Renderer>(); });
  // Some names differ from the accessor behind them: `fontStyle` is Style in C++.
  registry.Register<TextLabel>([](ComponentDescriber<TextLabel>& d) {
    d.Inherit<Renderer>()
        .Property("text", &TextLabel::Text, &TextLabel::SetText)
        .Property("fontSize", &TextLabel::FontSize, &TextLabel::SetFontSize)
        .Property("fontStyle", &TextLabel::Style, &TextLabel::SetStyle)
        .Property("characterSize", &TextLabel::CharacterSize, &TextLabel::SetCharacterSize)
        .Property("anchor", &TextLabel::Anchor, &TextLabel::SetAnchor)
        .Property("alignment", &TextLabel::Alignment, &TextLabel::SetAlignment)
        .Property("color", &TextLabel::Color, &TextLabel::SetColor)
        .Property("lineSpacing", &TextLabel::LineSpacing, &TextLabel::SetLineSpacing);
  });
  registry.Register<SkeletonRenderer>(
      [](ComponentDescriber<SkeletonRenderer>& d) { d.Inherit<Renderer>(); });
  // ConstantOn, which needs a colour, is left to C++ callers; what is described is the width and
  // switching off.
  registry.Register<Outline>([](ComponentDescriber<Outline>& d) {
    d.Property("width", &Outline::Width, &Outline::SetWidth)
        .Method("ConstantOff", &Outline::ConstantOff);
  });
  registry.Register<BlurEffect>([](ComponentDescriber<BlurEffect>& d) {
    d.Property("iterations", &BlurEffect::Iterations, &BlurEffect::SetIterations)
        .Property("spread", &BlurEffect::Spread, &BlurEffect::SetSpread);
  });
}

}  // namespace vt::engine
