#pragma once

#include <string>

namespace vt::engine {
class RenderModule;
}

namespace vt::app {

// The widget kit's shared atlases from the built-in bundles: the theme's sprites and the emoji,
// each a picture with its sprite list as the content packer writes them. The client's start
// loads them once the bundle manifest is read.
class UiAtlases {
 public:
  static constexpr const char* kTheme = "theme";
  static constexpr const char* kEmoji = "emoji";

  // Loads both into the kit's asset library; a missing or broken one is logged and skipped.
  static void Load(engine::RenderModule& module, const std::string& builtinFolder);
};

}  // namespace vt::app
