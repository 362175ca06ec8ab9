#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"

namespace vt::engine {

// Render queues: lower draws first. Opaque geometry, then alpha-tested, then blended, then overlay.
namespace render_queue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace render_queue

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };

// A property value a shader starts with when a material does not set it.
struct ShaderDefault {
  std::string name;
  glm::vec4 value{0};
};

// A part of a shader compiled only for materials that use it: where the material's property
// is not zero, the program is built with `define` set.
struct ShaderVariant {
  std::string property;
  std::string define;
};

// What a shader is made of. The vertex stage gets `a_Position` (location 0), `a_Color` (1) and
// `a_UV` (2), and the uniforms `u_ModelView`, `u_Projection`, `u_ViewToWorld` and `u_Time`;
// material properties arrive as uniforms of their own names (`_MainTex`, `_Color`, ...).
struct ShaderSource {
  std::string vertex;
  std::string fragment;
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  bool cullBack = false;
  int queue = render_queue::kGeometry;
  std::vector<ShaderDefault> defaults;
  std::vector<ShaderVariant> variants;  // at most kMaxShaderVariants
  // The colour drawn is the main texture's sample (white without one) times the vertex colour
  // times `_Color`, and nothing but clipping (panel clipping, off while every `_ClipArgs*` is
  // zero, and the clip area) lowers its alpha: where those three are opaque and the clipping is
  // off, a draw hides what lies beneath it, and the renderer may leave that out.
  bool paintsTextureTimesColor = false;
  // The property that, while a material's value of it is not zero, makes the picture move with
  // `u_Time` alone (a shine sweeping across), so that a frame drawn with it is never still;
  // empty when the shader does not read the time.
  std::string timeProperty;
};

constexpr int kMaxShaderVariants = 6;

// A named program. The renderer compiles it on first use; a shader that fails to compile logs
// the error with its name once and draws nothing.
class Shader {
 public:
  Shader(std::string name, ShaderSource source)
      : name_(std::move(name)), source_(std::move(source)) {}

  const std::string& Name() const { return name_; }
  const ShaderSource& Source() const { return source_; }
  int Queue() const { return source_.queue; }
  BlendMode Blend() const { return source_.blend; }
  // The starting value of a property, or null when the shader gives none.
  const glm::vec4* Default(std::string_view property) const;

 private:
  std::string name_;
  ShaderSource source_;
};

// Shaders by name. The engine fills it with its built-in shaders; content may add more.
class ShaderRegistry {
 public:
  // Adds or replaces the shader of that name.
  Ptr<Shader> Register(std::string name, ShaderSource source);
  // The shader of that name, or null.
  Ptr<Shader> Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<Ptr<Shader>> shaders_;
};

// The engine's own shaders: unlit colour and texture, the UI's transparent-coloured family with
// grey and shine, particles (alpha, additive, additive with area clip), text, sprites, and the
// passes of outline and blur.
void InstallBuiltInShaders(ShaderRegistry& registry);

// Names of the built-in shaders that code asks for.
namespace shader_names {
constexpr std::string_view kUnlitColor = "Unlit/Color";
constexpr std::string_view kUnlitTexture = "Unlit/Texture";
constexpr std::string_view kUnlitTransparent = "Unlit/Transparent";
constexpr std::string_view kTransparentColored = "Unlit/Transparent Colored";
constexpr std::string_view kTransparentColoredGray = "Unlit/Transparent Colored (Gray)";
constexpr std::string_view kSprite = "Sprites/Default";
constexpr std::string_view kParticlesAlpha = "Particles/Alpha Blended";
constexpr std::string_view kParticlesAdditive = "Particles/Additive";
constexpr std::string_view kParticlesAreaClip = "Halvorn/Particles Additive Area Clip";
constexpr std::string_view kText = "GUI/Text Shader";
constexpr std::string_view kOutlineMask = "Hidden/Outline Mask";
constexpr std::string_view kOutlineComposite = "Hidden/Outline Composite";
constexpr std::string_view kBlur = "Hidden/Blur";
constexpr std::string_view kCopy = "Hidden/Copy";
// A soft full-screen blur over a disc, with film grain, for image effects.
constexpr std::string_view kBlurMovie = "Hidden/Blur Movie";
}  // namespace shader_names

// Property names the built-in shaders read.
namespace shader_properties {
constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kMainTexSt = "_MainTex_ST";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kTintColor = "_TintColor";
constexpr std::string_view kGrayAmount = "_Gray_Amount";
constexpr std::string_view kEnableShiny = "_Enable_Shiny";
constexpr std::string_view kArea = "_Area";
// The world area (left, bottom, right, top) outside which the unlit shaders draw nothing; off
// while zero.
constexpr std::string_view kClipArea = "_ClipArea";
// Panel clipping, by nesting level (the drawing panel first, then the clipping panels around it):
// the range names skip 3, as the interface kit names them.
constexpr int kClipLevels = 4;
constexpr std::string_view kClipRanges[kClipLevels] = {"_ClipRange0", "_ClipRange1", "_ClipRange2",
                                                       "_ClipRange4"};
constexpr std::string_view kClipArgs[kClipLevels] = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2",
                                                     "_ClipArgs3"};
constexpr std::string_view kOutlineColor = "_OutlineColor";
constexpr std::string_view kOutlineWidth = "_OutlineWidth";
constexpr std::string_view kBlurDirection = "_BlurDirection";
// The disc blur: radius in pixels of the resolution, strength (0 none, 200 and more full),
// the resolution drawn at (x, y) and a running time for the grain.
constexpr std::string_view kRadius = "_Radius";
constexpr std::string_view kFactor = "_Factor";
constexpr std::string_view kScreenResolution = "_ScreenResolution";
constexpr std::string_view kTimeX = "_TimeX";
}  // namespace shader_properties

}  // namespace vt::engine
