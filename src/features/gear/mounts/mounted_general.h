#pragma once

#include <cstdint>

namespace vt::engine {
class Transform;
}

namespace vt::gear {

// A general's general attributes that name his figures.
inline constexpr int32_t kMountImageAttribute = 55;
inline constexpr int32_t kGeneralImageAttribute = 56;

// The figure to draw for a general's roster image: his own when the role table knows it, else
// the common figure.
int32_t GeneralFigureOf(int32_t image);

// Loads the general on the mount `mountImage` under `stage`, both drawn over the page's window.
// No artifact effects are put on them.
void LoadMountedGeneral(int32_t generalId, int32_t mountImage, engine::Transform& stage);

}  // namespace vt::gear
