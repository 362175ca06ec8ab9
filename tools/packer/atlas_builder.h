#pragma once

#include <string>
#include <vector>

#include "content_errors.h"

namespace vt::packer {

// Packs a folder's pictures into one atlas: each SVG is drawn at its own size, the drawings are
// placed in rows on one picture (PNG) and their rectangles, with the borders that sliced sprites
// keep unstretched, go into a description the widget kit's atlases read (JSON):
//   {"format": "vt-atlas", "version": 1, "texture": "<atlas name>", "width": W, "height": H,
//    "pixelSize": 1, "sprites": [{"name": "button", "x": 0, "y": 0, "width": 96, "height": 56,
//    "borderLeft": 24, "borderBottom": 22, "borderRight": 24, "borderTop": 22,
//    "paddingLeft": 0, ...}]}
// Rectangles are in pixels from the picture's top-left corner; sprites are listed by name.
class AtlasBuilder {
 public:
  struct Sprite {
    std::string name;
    std::string file;   // for faults
    std::string bytes;  // SVG, PNG or JPEG
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
  };
  struct Result {
    std::string png;
    std::string description;
  };

  explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}
  void Add(Sprite sprite) { sprites_.push_back(std::move(sprite)); }
  // The picture and its description; faults (unreadable art, borders wider than the art) go to
  // `errors` and leave the sprite out.
  Result Build(ContentErrors& errors) const;

 private:
  std::string name_;
  std::vector<Sprite> sprites_;
};

}  // namespace vt::packer
