/*
 * Tests the icon services as found in the service registry: asset bundles and the widgets that put
 * portraits on sprites. The bundle test writes a real file, loads it and steps frames until the
 * callback has answered, once for a good file and once for a missing one. The atlas tests call the
 * widgets directly and check that each portrait gets a material of its own and that a sprite keeps
 * only its transparency.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/icons/general_icon_services.h"
#include "core/services/vt_services.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "resources/support/resources_test.h"
#include "support/log_expectations.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::resources {
namespace {

using testing::ResourcesTest;

class IconServicesTest : public ResourcesTest {};

TEST_F(IconServicesTest, BundleOfPortraitsArrivesAsDecodedTextures) {
  // Two by two pixels at four bytes each make the 16 bytes.
  engine::Image image{2, 2, std::vector<std::uint8_t>(16, 255)};
  std::string error;
  std::vector<std::uint8_t> png = engine::EncodePng(image, &error);
  ASSERT_TRUE(error.empty()) << error;
  engine::BundleWriter writer;
  writer.Add("10001", engine::AssetType::Texture, std::string(png.begin(), png.end()));
  // An asset that is no picture shows that the bundle still lists it, but with a null texture.
  writer.Add("notes", engine::AssetType::Text, "not a picture");
  WriteFile(AbsFolder() / "portraits.bytes", writer.Build());

  Ptr<app::IAssetBundles> bundles = core::VTServices::Find<app::IAssetBundles>();
  ASSERT_TRUE(bundles);
  std::vector<app::BundleAsset> assets;
  int answers = 0;
  bundles->Load("portraits.bytes", 0,
                Unbound<void(Ptr<app::IBundleTask>)>([&](Ptr<app::IBundleTask> task) {
                  ++answers;
                  // On a null task the list stays empty, and the size check below fails instead of
                  // the callback.
                  if (task) assets = task->LoadAllAssets();
                }));
  StepUntil([&] { return answers == 1; });
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0].name, "10001");
  ASSERT_TRUE(assets[0].texture);
  EXPECT_EQ(assets[0].texture->Width(), 2);
  EXPECT_FALSE(assets[1].texture);

  // Declared before the load so that it is in force when the error is logged.
  vt::testing::ExpectLoggedError missing("missing.bytes");
  // Without this reset the wait below would end at once on the answer of the first load.
  answers = 0;
  bool gotNull = false;
  bundles->Load("missing.bytes", 0,
                Unbound<void(Ptr<app::IBundleTask>)>([&](Ptr<app::IBundleTask> task) {
                  ++answers;
                  gotNull = !task;
                }));
  StepUntil([&] { return answers == 1; });
  EXPECT_TRUE(gotNull);
}

TEST_F(IconServicesTest, EachPortraitAtlasGetsItsOwnMaterial) {
  Ptr<app::IIconWidgets> widgets = core::VTServices::Find<app::IIconWidgets>();
  ASSERT_TRUE(widgets);
  Ref<engine::SceneObject> templateAtlas = Scene().CreateObject("atlas");
  Ref<ui::UIAtlas> atlas = templateAtlas->AddComponent<ui::UIAtlas>();
  // The material starts without a texture, so any texture found on it later would have been
  // written by the call under test.
  auto shared = MakePtr<engine::Material>(nullptr, "portraits");
  atlas->SetSpriteMaterial(shared);
  auto first = engine::Texture::FromImage("first", engine::Image{1, 1, {0, 0, 0, 255}});

  Ref<engine::Component> made = widgets->MakePortraitAtlas(*templateAtlas, first);
  ASSERT_TRUE(made);
  EXPECT_EQ(widgets->AtlasTexture(made), first);
  EXPECT_FALSE(shared->MainTexture()) << "the template's material must stay as it was";

  Ref<engine::SceneObject> holder = Scene().CreateObject("icon");
  Ref<ui::UISprite> sprite = holder->AddComponent<ui::UISprite>();
  widgets->SetSprite(Ref<engine::Component>(sprite.Get()), made, "icon", false);
  // The component handed back is the atlas already on the object passed in: the atlas is kept and
  // only its material is new.
  EXPECT_EQ(sprite->atlas(), static_cast<ui::IPralAtlas*>(atlas.Get()));
  EXPECT_EQ(sprite->spriteName(), "icon");

  // An object without an atlas gives null, not a new atlas.
  Ref<engine::SceneObject> plain = Scene().CreateObject("plain");
  EXPECT_FALSE(widgets->MakePortraitAtlas(*plain, first));
}

// A portrait put where a tinted blank ground stood wears its own colours, as it does in every other
// frame; the ground's transparency stays.
TEST_F(IconServicesTest, APortraitDropsTheTintOfTheGroundItReplaces) {
  Ptr<app::IIconWidgets> widgets = core::VTServices::Find<app::IIconWidgets>();
  ASSERT_TRUE(widgets);
  Ref<engine::SceneObject> templateAtlas = Scene().CreateObject("atlas");
  Ref<ui::UIAtlas> atlas = templateAtlas->AddComponent<ui::UIAtlas>();
  atlas->SetSpriteMaterial(MakePtr<engine::Material>(nullptr, "portraits"));
  Ref<engine::Component> made = widgets->MakePortraitAtlas(
      *templateAtlas, engine::Texture::FromImage("face", engine::Image{1, 1, {0, 0, 0, 255}}));
  ASSERT_TRUE(made);
  Ref<engine::SceneObject> holder = Scene().CreateObject("avatar");
  Ref<ui::UISprite> sprite = holder->AddComponent<ui::UISprite>();
  // The alpha of 0.8 differs from 1, so keeping it can be told apart from resetting the whole
  // colour to white.
  const glm::vec4 ground{0x5a / 255.0f, 0x46 / 255.0f, 0x34 / 255.0f, 0.8f};
  sprite->SetColor(ground);
  widgets->SetSprite(Ref<engine::Component>(sprite.Get()), made, "icon", false);
  EXPECT_EQ(sprite->color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
}

}  // namespace
}  // namespace vt::resources
