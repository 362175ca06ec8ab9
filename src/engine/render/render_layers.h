#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace vt::engine {

// Names of the 32 layers, for content and code that speak of "UI-1" rather than of a number.
// The engine names layer 0 "Default" and the interface layers "UI-1" to "UI-8"; content may
// name the others. One table per render module.
class RenderLayers {
 public:
  static constexpr int kFirstInterfaceLayer = 8;
  static constexpr int kInterfaceLayerCount = 8;

  RenderLayers();

  // The layer of that name, or -1.
  int NameToLayer(std::string_view name) const;
  // The name of a layer, empty for an unnamed one or one outside 0..31.
  std::string_view LayerToName(int layer) const;
  // Throws ArgumentError outside 0..31.
  void SetName(int layer, std::string name);
  // A culling mask of the named layers; unknown names add nothing.
  std::uint32_t Mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace vt::engine
