#pragma once

#include <vector>

#include "engine/render/image.h"

namespace vt::screenshot {

// One picture of the sheet and the id printed under it.
struct Thumbnail {
  int id = 0;
  engine::Image picture;
};

// Half the size, by averaging each square of four pixels.
engine::Image Halved(const engine::Image& image);

// The thumbnails three to a row, each with its id printed in a band beneath it.
engine::Image ContactSheet(const std::vector<Thumbnail>& thumbnails);

// The tallest sheet that image viewers and editors open without complaint.
inline constexpr int kMostSheetHeight = 16384;

// The thumbnails on as many sheets as keep each at most `mostHeight` pixels high, in order, whole
// rows to a sheet (always one row at least, however tall it is).
std::vector<engine::Image> ContactSheets(const std::vector<Thumbnail>& thumbnails,
                                         int mostHeight = kMostSheetHeight);

}  // namespace vt::screenshot
