#pragma once

#include <glm/glm.hpp>

#include "base/ptr.h"

namespace vt::engine {

class Material;

// One full-screen pass over what a camera drew, asked for by a component on the camera's object
// every time the camera is drawn. Components of the tiers above implement it beside their own
// base; the renderer finds them among the camera object's enabled components.
class ImageEffectSource {
 public:
  struct Pass {
    Ptr<Material> material;  // samples the picture as `_MainTex`
    int downscale = 1;       // the pass draws at the picture's size divided by this, then scales up
  };
  virtual ~ImageEffectSource() = default;
  // Fills `pass` for a picture of `size` pixels; false leaves the picture as it is.
  virtual bool OnRenderImage(glm::ivec2 size, float deltaTime, Pass& pass) = 0;
};

}  // namespace vt::engine
