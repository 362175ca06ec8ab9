/*
 * Checks the lookup between layer names and numbers, and the bit masks built from names.
 */
#include "engine/render/render_layers.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace vt::engine {
namespace {

TEST(RenderLayersTest, NamesTheInterfaceLayersAndMakesMasks) {
  RenderLayers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("UI-1"), RenderLayers::kFirstInterfaceLayer);
  EXPECT_EQ(layers.NameToLayer("UI-8"), RenderLayers::kFirstInterfaceLayer + 7);
  EXPECT_EQ(layers.NameToLayer("UI-9"), -1);
  EXPECT_EQ(layers.NameToLayer(""), -1);  // unnamed layers are not found by an empty name
  EXPECT_EQ(layers.LayerToName(RenderLayers::kFirstInterfaceLayer + 1), "UI-2");
  EXPECT_EQ(layers.LayerToName(40), "");
  layers.SetName(20, "Battle");
  // Each known name sets the bit of its layer, and an unknown one adds nothing instead of failing.
  EXPECT_EQ(layers.Mask({"UI-1", "Battle", "nothing"}),
            (1u << RenderLayers::kFirstInterfaceLayer) | (1u << 20));
  // Layer 32 is past the last bit of a 32-bit mask; naming it throws, though reading the name of
  // layer 40 merely gives an empty string.
  EXPECT_THROW(layers.SetName(32, "x"), ArgumentError);
}

}  // namespace
}  // namespace vt::engine
