#pragma once

namespace vt::engine {

class ComponentRegistry;

// Registers the drawing components (cameras, mesh, line, particle and text renderers, outline
// and blur) with their authored fields, so that templates can name them.
void InstallRenderComponents(ComponentRegistry& registry);

}  // namespace vt::engine
