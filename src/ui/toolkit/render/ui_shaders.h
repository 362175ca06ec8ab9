#pragma once

#include <array>
#include <string_view>

namespace vt::engine {
class ShaderRegistry;
}

namespace vt::ui {

// Names of the kit's shaders. The coloured family draws sprites and textures; each has a grey
// form that starts desaturated, all shine while "_Enable_Shiny" is 1, and all clip to up to four
// nested panels. The text shader draws glyph atlases, whose coverage is in one channel.
namespace ui_shader_names {
constexpr std::string_view kTransparentColored = "Unlit/Transparent Colored";
constexpr std::string_view kTransparentColoredGray = "Unlit/Transparent Colored (Gray)";
constexpr std::string_view kTransparentColoredEtc = "Unlit/Transparent Colored ETC";
constexpr std::string_view kTransparentColoredEtcGray = "Unlit/Transparent Colored ETC (Gray)";
constexpr std::string_view kTransparentColoredEtcHalf = "Unlit/Transparent Colored ETCHalf";
constexpr std::string_view kTransparentColoredEtcHalfGray =
    "Unlit/Transparent Colored ETCHalf (Gray)";
constexpr std::string_view kTransparentMaskedEtcHalf = "Unlit/Transparent Masked ETCHalf";
constexpr std::string_view kTransparentMaskedEtcHalfGray =
    "Unlit/Transparent Masked ETCHalf (Gray)";
constexpr std::string_view kText = "Unlit/Text";
constexpr std::string_view kTextGray = "Unlit/Text (Gray)";
}  // namespace ui_shader_names

// Texture-mask clipping: the mask texture and the switch that turns it on.
constexpr std::string_view kClipTexProperty = "_ClipTex";
constexpr std::string_view kClipTexOnProperty = "_ClipTexOn";

// Registers the kit's shaders, replacing the engine's plain forms of the same names: the kit's
// clip in the space of the panel's draw call, which the engine's cannot know.
void InstallUIShaders(engine::ShaderRegistry& registry);

}  // namespace vt::ui
