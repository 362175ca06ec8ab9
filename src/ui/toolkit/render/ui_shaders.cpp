#include "ui/toolkit/render/ui_shaders.h"

#include <string>
#include <vector>

#include "engine/render/shader.h"

namespace vt::ui {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_ModelView;
uniform mat4 u_Projection;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Local;
void main() {
  v_Color = a_Color;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Local = a_Position.xy;
  gl_Position = u_Projection * (u_ModelView * vec4(a_Position, 1.0));
}
)";

// Shared by every fragment stage: clipping by up to four panels (a level is off while its
// arguments are zero), a texture mask, grey and shine. Each clipping level, grey and shine are
// variants compiled apart (`VT_CLIP0` to `VT_CLIP3`, `VT_GRAY`, `VT_SHINE`), on while their
// property is set: the software rasteriser pays for every instruction on every pixel, and most
// of the interface is drawn unclipped, in colour and without shine.
constexpr const char* kFragmentHeader = R"(#version 300 es
precision highp float;
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform float u_Time;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Gray_Amount;
uniform float _Enable_Shiny;
uniform vec4 _ClipRange0;
uniform vec4 _ClipRange1;
uniform vec4 _ClipRange2;
uniform vec4 _ClipRange4;
uniform vec4 _ClipArgs0;
uniform vec4 _ClipArgs1;
uniform vec4 _ClipArgs2;
uniform vec4 _ClipArgs3;
uniform sampler2D _ClipTex;
uniform float _ClipTexOn;
out vec4 o_Color;

float ClipFactor(vec4 range, vec4 args) {
  if (args.x == 0.0) return 1.0;
  vec2 p = v_Local * range.zw + range.xy;
  vec2 c = vec2(p.x * args.w - p.y * args.z, p.x * args.z + p.y * args.w);
  vec2 f = (vec2(1.0) - abs(c)) * args.xy;
  return clamp(min(f.x, f.y), 0.0, 1.0);
}

vec4 Finish(vec4 color) {
#ifdef VT_GRAY
  float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = mix(color.rgb, vec3(gray), clamp(_Gray_Amount, 0.0, 1.0));
#endif
#ifdef VT_SHINE
  if (_Enable_Shiny > 0.5) {
    float band = fract(u_Time * 0.5) * 3.0 - 1.0;
    float d = abs(v_UV.x + v_UV.y * 0.5 - band);
    color.rgb += vec3(0.6) * (1.0 - smoothstep(0.0, 0.12, d)) * color.a;
  }
#endif
  float clip = 1.0;
#ifdef VT_CLIP0
  clip *= ClipFactor(_ClipRange0, _ClipArgs0);
  if (_ClipTexOn > 0.5 && _ClipArgs0.x != 0.0) {
    vec2 p = v_Local * _ClipRange0.zw + _ClipRange0.xy;
    clip *= texture(_ClipTex, p * 0.5 + 0.5).a;
  }
#endif
#ifdef VT_CLIP1
  clip *= ClipFactor(_ClipRange1, _ClipArgs1);
#endif
#ifdef VT_CLIP2
  clip *= ClipFactor(_ClipRange2, _ClipArgs2);
#endif
#ifdef VT_CLIP3
  clip *= ClipFactor(_ClipRange4, _ClipArgs3);
#endif
  color.a *= clip;
  return color;
}
)";

constexpr const char* kColoredBody = R"(
void main() { o_Color = Finish(texture(_MainTex, v_UV) * v_Color * _Color); }
)";

// Glyph atlases hold coverage in the red channel. A colour glyph (an emoji) lies two to the
// right in u and shows its own colours, faded with the text.
constexpr const char* kTextBody = R"(
void main() {
  if (v_UV.x > 1.0) {
    vec4 picture = texture(_MainTex, v_UV - vec2(2.0, 0.0));
    o_Color = Finish(vec4(picture.rgb, picture.a * v_Color.a * _Color.a));
    return;
  }
  float coverage = texture(_MainTex, v_UV).r;
  o_Color = Finish(vec4(v_Color.rgb * _Color.rgb, v_Color.a * _Color.a * coverage));
}
)";

engine::ShaderSource Make(const char* body, float grayAmount) {
  engine::ShaderSource source;
  source.vertex = kVertex;
  source.fragment = std::string(kFragmentHeader) + body;
  source.blend = engine::BlendMode::Alpha;
  // The UI draws in queue order and never tests or writes depth.
  source.depthTest = false;
  source.depthWrite = false;
  source.cullBack = false;
  source.queue = engine::render_queue::kTransparent;
  source.defaults = {{"_MainTex_ST", glm::vec4(1, 1, 0, 0)},
                     {"_Color", glm::vec4(1)},
                     {"_Gray_Amount", glm::vec4(grayAmount, 0, 0, 0)},
                     {"_Enable_Shiny", glm::vec4(0)}};
  // Grey and shine change only the colour, so an opaque sprite hides what lies beneath it.
  source.paintsTextureTimesColor = body == kColoredBody;
  // The shine sweeps with the time while it is on.
  source.timeProperty = engine::shader_properties::kEnableShiny;
  namespace p = engine::shader_properties;
  source.variants = {
      {std::string(p::kClipArgs[0]), "VT_CLIP0"}, {std::string(p::kClipArgs[1]), "VT_CLIP1"},
      {std::string(p::kClipArgs[2]), "VT_CLIP2"}, {std::string(p::kClipArgs[3]), "VT_CLIP3"},
      {std::string(p::kGrayAmount), "VT_GRAY"},   {std::string(p::kEnableShiny), "VT_SHINE"}};
  return source;
}

}  // namespace

void InstallUIShaders(engine::ShaderRegistry& registry) {
  namespace n = ui_shader_names;
  const std::string_view colored[][2] = {
      {n::kTransparentColored, n::kTransparentColoredGray},
      {n::kTransparentColoredEtc, n::kTransparentColoredEtcGray},
      {n::kTransparentColoredEtcHalf, n::kTransparentColoredEtcHalfGray},
      {n::kTransparentMaskedEtcHalf, n::kTransparentMaskedEtcHalfGray},
  };
  for (const auto& pair : colored) {
    registry.Register(std::string(pair[0]), Make(kColoredBody, 0));
    registry.Register(std::string(pair[1]), Make(kColoredBody, 1));
  }
  registry.Register(std::string(n::kText), Make(kTextBody, 0));
  registry.Register(std::string(n::kTextGray), Make(kTextBody, 1));
}

}  // namespace vt::ui
