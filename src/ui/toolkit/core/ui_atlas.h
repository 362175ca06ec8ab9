#pragma once

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/core/ipral_atlas.h"

namespace vt::ui {

class UIAtlas;
class PralAtlas;

// An atlas kept on a scene object of a template: a texture packed with named images.
class UIAtlas final : public PralAtlasBase<engine::Component, Ref<UIAtlas>> {};

// The same atlas kept as a stored asset, shared through `Ptr`s.
class PralAtlas final : public PralAtlasBase<Trackable, Ptr<PralAtlas>> {};

// Plain null tests of the atlas interface.
struct PralExtension {
  static bool IsNullEx(const IPralAtlas* atlas) { return atlas == nullptr; }
  static bool IsNotNullEx(const IPralAtlas* atlas) { return atlas != nullptr; }
};

}  // namespace vt::ui
