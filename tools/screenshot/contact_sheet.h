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

}  // namespace vt::screenshot
