#pragma once

#include "engine/scene/component.h"

namespace vt::app {

// Marks a template whose shaders were fixed up by its tools; it has no effect of its own.
class VTFixShader final : public engine::Component {};

}  // namespace vt::app
