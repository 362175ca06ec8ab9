// The engine's own shaders. GLSL ES 3.00; every vertex stage shares one header.
#include <string>

#include "engine/render/shader.h"

namespace vt::engine {
namespace {

constexpr const char* kVertexHeader = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_ModelView;
uniform mat4 u_Projection;
uniform mat4 u_ViewToWorld;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_World;
out vec3 v_Object;
)";

constexpr const char* kStandardVertex = R"(
void main() {
  vec4 view = u_ModelView * vec4(a_Position, 1.0);
  v_Object = a_Position;
  v_Color = a_Color;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_World = (u_ViewToWorld * view).xyz;
  gl_Position = u_Projection * view;
}
)";

// Full-screen passes draw a quad given in clip space.
constexpr const char* kPassVertex = R"(
void main() {
  v_Color = a_Color;
  v_UV = a_UV;
  v_World = a_Position;
  v_Object = a_Position;
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

constexpr const char* kFragmentHeader = R"(#version 300 es
precision highp float;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_World;
in vec3 v_Object;
uniform float u_Time;
out vec4 o_Color;
)";

// Soft clipping to the panels around a widget, up to four levels deep. Each level's range maps
// the object's position, turned by the level's angle (sine and cosine in its args' z and w),
// onto -1..1 inside the panel; its args' x and y sharpen the fade at the edge. The fourth
// level's range is named _ClipRange4, as the interface kit names it. A level is compiled in only
// for materials whose args for it are set.
constexpr const char* kClipFunctions = R"(
uniform vec4 _ClipRange0;
uniform vec4 _ClipRange1;
uniform vec4 _ClipRange2;
uniform vec4 _ClipRange4;
uniform vec4 _ClipArgs0;
uniform vec4 _ClipArgs1;
uniform vec4 _ClipArgs2;
uniform vec4 _ClipArgs3;
float ClipFactor(vec4 range, vec4 args) {
  vec2 p = v_Object.xy;
  vec2 turned = vec2(p.x * args.w - p.y * args.z, p.x * args.z + p.y * args.w);
  vec2 clip = turned * range.zw + range.xy;
  vec2 factor = (vec2(1.0) - abs(clip)) * args.xy;
  return clamp(min(factor.x, factor.y), 0.0, 1.0);
}
float PanelClip() {
  float alpha = 1.0;
#ifdef VT_CLIP0
  alpha *= ClipFactor(_ClipRange0, _ClipArgs0);
#endif
#ifdef VT_CLIP1
  alpha *= ClipFactor(_ClipRange1, _ClipArgs1);
#endif
#ifdef VT_CLIP2
  alpha *= ClipFactor(_ClipRange2, _ClipArgs2);
#endif
#ifdef VT_CLIP3
  alpha *= ClipFactor(_ClipRange4, _ClipArgs3);
#endif
  return alpha;
}
)";

// The unlit shaders draw nothing outside _ClipArea (left, bottom, right, top in world space) while
// it is set: a model standing inside a window stays inside that window's clipping.
constexpr const char* kUnlitColorFragment = R"(
uniform vec4 _Color;
uniform vec4 _ClipArea;
void main() {
#ifdef VT_AREA
  if (v_World.x < _ClipArea.x || v_World.y < _ClipArea.y || v_World.x > _ClipArea.z ||
      v_World.y > _ClipArea.w) discard;
#endif
  o_Color = v_Color * _Color;
}
)";

constexpr const char* kUnlitTextureFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipArea;
void main() {
#ifdef VT_AREA
  if (v_World.x < _ClipArea.x || v_World.y < _ClipArea.y || v_World.x > _ClipArea.z ||
      v_World.y > _ClipArea.w) discard;
#endif
  o_Color = texture(_MainTex, v_UV) * v_Color * _Color;
}
)";

// The UI's shader: grey (desaturates by _Gray_Amount), shine (a light band sweeping across while
// _Enable_Shiny is 1) and soft clipping to its panels (see kClipFunctions). Grey, shine and each
// clipping level are variants compiled apart, since a software rasteriser pays for every
// instruction on every pixel, even a mix by 0 or a branch never taken.
constexpr const char* kTransparentColoredFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Gray_Amount;
uniform float _Enable_Shiny;
void main() {
  vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
#ifdef VT_GRAY
  float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = mix(color.rgb, vec3(gray), clamp(_Gray_Amount, 0.0, 1.0));
#endif
#ifdef VT_SHINE
  {
    float band = fract(u_Time * 0.5) * 3.0 - 1.0;
    float d = abs(v_UV.x + v_UV.y * 0.5 - band);
    color.rgb += vec3(0.6) * (1.0 - smoothstep(0.0, 0.12, d)) * color.a;
  }
#endif
  color.a *= PanelClip();
  o_Color = color;
}
)";

// Sprites (2D skeletons) clip to the panels around them as the interface does.
constexpr const char* kSpriteFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
  vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
  color.a *= PanelClip();
  o_Color = color;
}
)";

constexpr const char* kParticleFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main() { o_Color = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV); }
)";

// _Area holds left, bottom, right, top in world space; outside it nothing is drawn.
constexpr const char* kParticleAreaClipFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _Area;
void main() {
  bool inside = v_World.x >= _Area.x && v_World.y >= _Area.y &&
                v_World.x <= _Area.z && v_World.y <= _Area.w;
  o_Color = inside ? 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV) : vec4(0.0);
}
)";

// Glyph atlases hold coverage in the red channel. A colour glyph (an emoji) lies two to the
// right in u and shows its own colours, faded with the text.
constexpr const char* kTextFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
  if (v_UV.x > 1.0) {
    vec4 picture = texture(_MainTex, v_UV - vec2(2.0, 0.0));
    o_Color = vec4(picture.rgb, picture.a * v_Color.a * _Color.a);
    return;
  }
  float coverage = texture(_MainTex, v_UV).r;
  o_Color = vec4(v_Color.rgb * _Color.rgb, v_Color.a * _Color.a * coverage);
}
)";

constexpr const char* kOutlineMaskFragment = R"(
void main() { o_Color = vec4(1.0); }
)";

// Where the mask is empty but some texel within _OutlineWidth pixels is set, draws the colour.
constexpr const char* kOutlineCompositeFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
  float inside = texture(_MainTex, v_UV).r;
  float near = 0.0;
  for (int i = 0; i < 16; ++i) {
    float angle = float(i) * 0.39269908;
    vec2 offset = vec2(cos(angle), sin(angle)) * _OutlineWidth * texel;
    near = max(near, texture(_MainTex, v_UV + offset).r);
    near = max(near, texture(_MainTex, v_UV + offset * 0.5).r);
  }
  float edge = near * (1.0 - inside);
  o_Color = vec4(_OutlineColor.rgb, _OutlineColor.a * edge);
}
)";

// One direction of a separable 9-tap Gaussian blur; _BlurDirection is in texels.
constexpr const char* kBlurFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _BlurDirection;
void main() {
  vec2 step = _BlurDirection.xy / vec2(textureSize(_MainTex, 0));
  vec4 sum = texture(_MainTex, v_UV) * 0.2270270270;
  sum += (texture(_MainTex, v_UV + step * 1.3846153846) +
          texture(_MainTex, v_UV - step * 1.3846153846)) * 0.3162162162;
  sum += (texture(_MainTex, v_UV + step * 3.2307692308) +
          texture(_MainTex, v_UV - step * 3.2307692308)) * 0.0702702703;
  o_Color = sum;
}
)";

// A disc of taps on a golden-angle spiral, turned per pixel and per frame so that few taps give
// grain rather than rings; the blurred picture is mixed in by _Factor / 200.
constexpr const char* kBlurMovieFragment = R"(
uniform sampler2D _MainTex;
uniform float _Radius;
uniform float _Factor;
uniform float _TimeX;
uniform vec4 _ScreenResolution;
const int kTaps = 32;
void main() {
  vec4 original = texture(_MainTex, v_UV);
  vec2 resolution = max(_ScreenResolution.xy, vec2(1.0));
  float turn = fract(sin(dot(gl_FragCoord.xy + _TimeX, vec2(12.9898, 78.233))) * 43758.5453);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kTaps; ++i) {
    float r = sqrt((float(i) + 0.5) / float(kTaps)) * max(_Radius, 0.0);
    float a = float(i) * 2.39996323 + turn * 6.28318531;
    sum += texture(_MainTex, v_UV + vec2(cos(a), sin(a)) * r / resolution);
  }
  o_Color = mix(original, sum / float(kTaps), clamp(_Factor / 200.0, 0.0, 1.0));
}
)";

constexpr const char* kCopyFragment = R"(
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color; }
)";

const glm::vec4 kWhite{1};
const glm::vec4 kHalfGray{0.5f, 0.5f, 0.5f, 0.5f};
const glm::vec4 kIdentityTiling{1, 1, 0, 0};

ShaderSource Make(const char* vertexBody, const char* fragmentBody, BlendMode blend, int queue,
                  std::vector<ShaderDefault> defaults = {}) {
  ShaderSource source;
  source.vertex = std::string(kVertexHeader) + vertexBody;
  source.fragment = std::string(kFragmentHeader) + fragmentBody;
  source.blend = blend;
  source.queue = queue;
  bool blended = blend != BlendMode::Opaque;
  source.depthWrite = !blended;
  source.paintsTextureTimesColor = fragmentBody == kUnlitColorFragment ||
                                   fragmentBody == kUnlitTextureFragment ||
                                   fragmentBody == kTransparentColoredFragment;
  defaults.push_back({"_MainTex_ST", kIdentityTiling});
  defaults.push_back({"_Color", kWhite});
  source.defaults = std::move(defaults);
  return source;
}

// A shader that clips to its panels: the clip functions go before the body, and each level is a
// variant of its own.
ShaderSource Clipped(ShaderSource source, const char* fragmentBody) {
  source.fragment = std::string(kFragmentHeader) + kClipFunctions + fragmentBody;
  const char* levels[][2] = {{"_ClipArgs0", "VT_CLIP0"},
                             {"_ClipArgs1", "VT_CLIP1"},
                             {"_ClipArgs2", "VT_CLIP2"},
                             {"_ClipArgs3", "VT_CLIP3"}};
  for (const auto& level : levels) source.variants.push_back({level[0], level[1]});
  return source;
}

// The clip to a world area is a variant of its own, compiled in while `_ClipArea` is set.
ShaderSource AreaClipped(ShaderSource source) {
  source.variants.push_back({std::string(shader_properties::kClipArea), "VT_AREA"});
  return source;
}

ShaderSource Pass(const char* fragmentBody, BlendMode blend) {
  ShaderSource source = Make(kPassVertex, fragmentBody, blend, render_queue::kOverlay);
  source.depthTest = false;
  source.depthWrite = false;
  return source;
}

}  // namespace

void InstallBuiltInShaders(ShaderRegistry& registry) {
  using enum BlendMode;
  namespace q = render_queue;
  registry.Register(std::string(shader_names::kUnlitColor),
                    AreaClipped(Make(kStandardVertex, kUnlitColorFragment, Opaque, q::kGeometry)));
  registry.Register(
      std::string(shader_names::kUnlitTexture),
      AreaClipped(Make(kStandardVertex, kUnlitTextureFragment, Opaque, q::kGeometry)));
  registry.Register(
      std::string(shader_names::kUnlitTransparent),
      AreaClipped(Make(kStandardVertex, kUnlitTextureFragment, Alpha, q::kTransparent)));
  registry.Register(
      std::string(shader_names::kSprite),
      Clipped(Make(kStandardVertex, kSpriteFragment, Alpha, q::kTransparent), kSpriteFragment));

  // The UI family: the compressed-texture variants draw the same way here, and each "(Gray)"
  // variant starts grey.
  const char* uiNames[] = {"Unlit/Transparent Colored", "Unlit/Transparent Colored ETC",
                           "Unlit/Transparent Colored ETCHalf", "Unlit/Transparent Masked ETCHalf"};
  for (const char* name : uiNames) {
    for (float gray : {0.0f, 1.0f}) {
      ShaderSource source = Make(kStandardVertex, kTransparentColoredFragment, Alpha,
                                 q::kTransparent, {{"_Gray_Amount", glm::vec4(gray)}});
      source.variants = {{"_Enable_Shiny", "VT_SHINE"}, {"_Gray_Amount", "VT_GRAY"}};
      source.timeProperty = shader_properties::kEnableShiny;
      source = Clipped(std::move(source), kTransparentColoredFragment);
      registry.Register(gray == 0 ? std::string(name) : std::string(name) + " (Gray)", source);
    }
  }

  registry.Register(std::string(shader_names::kParticlesAlpha),
                    Make(kStandardVertex, kParticleFragment, Alpha, q::kTransparent,
                         {{"_TintColor", kHalfGray}}));
  registry.Register(std::string(shader_names::kParticlesAdditive),
                    Make(kStandardVertex, kParticleFragment, Additive, q::kTransparent,
                         {{"_TintColor", kHalfGray}}));
  registry.Register(std::string(shader_names::kParticlesAreaClip),
                    Make(kStandardVertex, kParticleAreaClipFragment, Additive, q::kTransparent,
                         {{"_TintColor", kHalfGray}}));
  registry.Register(std::string(shader_names::kText),
                    Make(kStandardVertex, kTextFragment, Alpha, q::kTransparent));

  ShaderSource mask = Make(kStandardVertex, kOutlineMaskFragment, Opaque, q::kGeometry);
  mask.depthTest = false;
  mask.depthWrite = false;
  registry.Register(std::string(shader_names::kOutlineMask), std::move(mask));
  registry.Register(std::string(shader_names::kOutlineComposite),
                    Pass(kOutlineCompositeFragment, Alpha));
  registry.Register(std::string(shader_names::kBlur), Pass(kBlurFragment, Opaque));
  registry.Register(std::string(shader_names::kCopy), Pass(kCopyFragment, Opaque));
  registry.Register(std::string(shader_names::kBlurMovie), Pass(kBlurMovieFragment, Opaque));
}

}  // namespace vt::engine
