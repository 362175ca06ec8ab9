#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Registers the widget kit's components with the fields templates set and the methods they
// bind, so that templates build screens from them and the content packer checks templates
// against them. Atlases and fonts are named in templates and found in `UIAssetLibrary`.
void InstallToolkitComponents(engine::ComponentRegistry& registry);

}  // namespace vt::ui
