/*
 * Parses a one-object atlas template from JSON, instantiates it in the test scene and then clones
 * the instance. Sprite data must survive both steps, while each copy must draw through a material
 * of its own. The fixture registers the atlas component before any test body runs, since the
 * template refers to it by type name.
 */
#include "app/components/atlas_description.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_template.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/app_test.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::app {
namespace {

// The square portrait atlas as the packer writes it.
constexpr const char* kPortraitAtlas = R"({"kind": "atlas", "id": 1001, "root": {
  "name": "General Icon Square",
  "components": [{"type": "UIAtlas", "fields": {
    "shader": "Unlit/Transparent Colored", "pixelSize": 1,
    "sprites": [{"name": "1001", "x": 0, "y": 0, "width": 128, "height": 128,
                 "borderLeft": 4}]}}]}})";

class AtlasDescriptionTest : public testing::AppTest {
 protected:
  AtlasDescriptionTest() {
    // An entry the registry already holds is left as it is; the name has to match the "type" in
    // kPortraitAtlas.
    if (Scene().Registry().Find("UIAtlas") == nullptr) {
      Scene().Registry().Register<ui::UIAtlas>(&DescribeAtlas);
    }
    module_ = std::make_unique<engine::RenderModule>(Scene());
  }

  std::unique_ptr<engine::RenderModule> module_;
};

TEST_F(AtlasDescriptionTest, ATemplateAtlasAndEachCloneDrawTheirOwnPortrait) {
  std::string error;
  Ptr<engine::SceneTemplate> atlasTemplate =
      engine::SceneTemplate::Parse(kPortraitAtlas, "1700000000000001001.bytes", &error);
  ASSERT_TRUE(atlasTemplate) << error;
  Ref<engine::SceneObject> root = atlasTemplate->Instantiate(Scene()).root;
  Ref<ui::UIAtlas> atlas = root->GetComponent<ui::UIAtlas>();
  ASSERT_TRUE(atlas);
  const ui::UISpriteData* sprite = atlas->GetSprite("1001");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 128);
  EXPECT_EQ(sprite->height, 128);
  EXPECT_EQ(sprite->borderLeft, 4);
  ASSERT_TRUE(atlas->spriteMaterial());
  EXPECT_EQ(atlas->spriteMaterial()->GetShader()->Name(), ui::ui_shader_names::kTransparentColored);

  // The icon loader clones the template once per general and gives each clone its portrait.
  Ref<engine::SceneObject> copy = Scene().Clone(*root);
  Ref<ui::UIAtlas> cloned = copy->GetComponent<ui::UIAtlas>();
  ASSERT_TRUE(cloned);
  ASSERT_NE(cloned->GetSprite("1001"), nullptr);
  EXPECT_EQ(cloned->GetSprite("1001")->width, 128);
  ASSERT_TRUE(cloned->spriteMaterial());
  // This compares pointers, not contents. With a shared material, the texture set below on the
  // clone would show up on the original too.
  EXPECT_NE(cloned->spriteMaterial(), atlas->spriteMaterial());
  // A single opaque black pixel will do, because only the presence of a texture is checked, not
  // what it shows.
  cloned->spriteMaterial()->SetMainTexture(
      engine::Texture::FromImage("portrait", engine::Image{1, 1, {0, 0, 0, 255}}));
  EXPECT_FALSE(atlas->texture()) << "the template keeps no portrait of its own";
}

}  // namespace
}  // namespace vt::app
