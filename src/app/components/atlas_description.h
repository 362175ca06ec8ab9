#pragma once

#include "engine/describe/component_registry.h"
#include "ui/toolkit/core/ui_atlas.h"

namespace vt::app {

// What a template says of an atlas object: the shader of its sprite material, its pixel size and
// its sprites (name, rectangle in pixels of the picture, borders). The picture comes later: the
// portrait atlases each take a portrait of their own as the material's texture.
void DescribeAtlas(engine::ComponentDescriber<ui::UIAtlas>& d);

}  // namespace vt::app
