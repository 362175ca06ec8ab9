/*
 * Maps layer names to numbers and masks by a linear search of a fixed table.
 */
#include "engine/render/render_layers.h"

#include "base/error.h"

namespace vt::engine {

RenderLayers::RenderLayers() {
  names_[0] = "Default";
  for (int i = 0; i < kInterfaceLayerCount; ++i) {
    // Layer 8 becomes `UI-1` and layer 15 `UI-8`.
    names_[kFirstInterfaceLayer + i] = "UI-" + std::to_string(i + 1);
  }
}

int RenderLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (names_[layer] == name) return layer;
  }
  return -1;
}

std::string_view RenderLayers::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names_[layer];
}

void RenderLayers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    throw ArgumentError(fmt::format("layer {} outside 0..{}", layer, kLayerCount - 1));
  }
  names_[layer] = std::move(name);
}

std::uint32_t RenderLayers::Mask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // A shift by the -1 of an unknown name would be undefined; layers 1 and 3 give binary 1010.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace vt::engine
