#include "app/startup/ui_atlases.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/callback.h"
#include "base/log.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/assets/picture_cache.h"
#include "engine/assets/resource_path.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "resources/loader/abs_mgr4.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/render/ui_shaders.h"
#include "ui/toolkit/text/atlas_symbols.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::app {
namespace {

// Written by the content packer: every atlas of the content, by name, with its bundle.
constexpr const char* kAtlasListBundle = "abs/atlases.bytes";
constexpr const char* kAtlasListName = "atlases";
// The pictures no screen asked for yet are decoded after this, one every so often.
constexpr float kWarmUpDelaySeconds = 0.5f;
constexpr float kWarmUpEverySeconds = 0.05f;

// The atlas names and bundle files of the list; empty when the content has none.
std::vector<std::pair<std::string, std::string>> AtlasList(engine::AssetSystem& assets,
                                                           const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::string>> atlases;
  std::filesystem::path path = folder / kAtlasListBundle;
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return atlases;
  std::string error;
  Ptr<engine::Bundle> bundle = assets.Open(path, &error);
  Ptr<engine::Asset> text = bundle ? bundle->LoadAsset(kAtlasListName) : nullptr;
  auto list = text ? nlohmann::json::parse(text->Text(), nullptr, false) : nlohmann::json();
  if (!list.is_object()) {
    LogError("the atlas list {} is unreadable {}", path.string(), error);
    return atlases;
  }
  for (const auto& [name, file] : list.items()) {
    if (file.is_string()) atlases.emplace_back(name, file.get<std::string>());
  }
  return atlases;
}

// The atlas's sprites and material; its picture comes later (`FillPicture`).
Ptr<ui::PralAtlas> AtlasFrom(engine::RenderModule& module, const std::string& name,
                             const engine::Asset& sprites) {
  auto description = nlohmann::json::parse(sprites.Text(), nullptr, false);
  if (!description.is_object() || !description.contains("sprites")) {
    LogError("atlas {}: not an atlas description", name);
    return nullptr;
  }
  auto atlas = MakePtr<ui::PralAtlas>();
  atlas->material =
      MakePtr<engine::Material>(module.FindShader(ui::ui_shader_names::kTransparentColored), name);
  atlas->mPixelSize = description.value("pixelSize", 1.0f);
  for (const auto& s : description["sprites"]) {
    ui::UISpriteData data;
    data.name = s.value("name", "");
    data.SetRect(s.value("x", 0), s.value("y", 0), s.value("width", 0), s.value("height", 0));
    data.SetBorder(s.value("borderLeft", 0), s.value("borderBottom", 0), s.value("borderRight", 0),
                   s.value("borderTop", 0));
    data.paddingLeft = s.value("paddingLeft", 0);
    data.paddingBottom = s.value("paddingBottom", 0);
    data.paddingRight = s.value("paddingRight", 0);
    data.paddingTop = s.value("paddingTop", 0);
    atlas->mSprites.push_back(data);
  }
  atlas->MarkSpriteListAsChanged();
  return atlas;
}

void FillPicture(ui::PralAtlas& atlas, const std::string& name, const engine::Asset& png) {
  std::string fault;
  Ptr<engine::Texture> picture = engine::PictureCache::Shared().Get(png.Bytes(), name, &fault);
  if (!picture) return LogError("atlas {}: {}", name, fault);
  if (atlas.material) atlas.material->SetMainTexture(picture);
}

}  // namespace

void UiAtlases::Load(engine::RenderModule& module, const std::string& builtinFolder) {
  engine::AssetSystem& assets = resources::ABSMgr4::Instance()->Assets();
  std::filesystem::path folder(builtinFolder);
  for (const auto& [name, file] : AtlasList(assets, folder)) {
    // A bundle name that would leave the bundle folder is not opened.
    std::optional<std::filesystem::path> path = engine::ContainedPath(folder / "abs", file);
    if (!path) {
      LogError("atlas {}: bundle {} is outside the bundle folder", name, file);
      continue;
    }
    std::string error;
    Ptr<engine::Bundle> bundle = assets.Open(*path, &error);
    if (!bundle) {
      LogError("{}", error);
      continue;
    }
    Ptr<engine::Asset> png = bundle->LoadAsset(name);
    Ptr<engine::Asset> sprites = bundle->LoadAsset(name + ".atlas");
    if (!png || !sprites) {
      LogError("atlas {}: bundle {} lacks its picture or sprite list", name, file);
      continue;
    }
    // Each picture is decoded when a screen first asks for its atlas, or in the background
    // below: decoding the content's fifty pictures at once made the start wait a second for
    // pictures that the login screen does not show. The atlases themselves are made here, in
    // the list's order, which their widgets of one depth keep.
    if (Ptr<ui::PralAtlas> atlas = AtlasFrom(module, name, *sprites)) {
      ui::UIAssetLibrary::SetAtlas(
          name, atlas, [name = name, png](ui::PralAtlas& made) { FillPicture(made, name, *png); });
    }
  }
  // The pictures nobody asked for are decoded one at a time once the first screen stands, so
  // that the screens opened later do not wait for them.
  core::VTTickHelper::Repeat(
      Unbound<void()>([] { ui::UIAssetLibrary::FillNextAtlas(); }), kWarmUpDelaySeconds,
      kWarmUpEverySeconds, Unbound<bool()>([] { return !ui::UIAssetLibrary::HasAtlasesToFill(); }),
      nullptr, nullptr);
  if (Ptr<ui::PralAtlas> emoji = ui::UIAssetLibrary::Atlas(kEmoji)) {
    ui::EmojiProviderImpl::Instance().SetAtlas(
        MakePtr<ui::AtlasSymbols>(Ref<ui::IPralAtlas>(emoji.Get())));
  }
  // The provider forgets its atlas when it is told to load again: without a loader the emoji
  // would be gone from the first preload on.
  ui::EmojiProviderImpl::SetLoader(MakePtr<BuiltinEmojiAtlasLoader>());
}

void BuiltinEmojiAtlasLoader::LoadEmojiAtlas(Done done) {
  Ptr<ui::PralAtlas> emoji = ui::UIAssetLibrary::Atlas(UiAtlases::kEmoji);
  Ptr<ui::ISymbolAtlas> symbols;
  if (emoji) symbols = MakePtr<ui::AtlasSymbols>(Ref<ui::IPralAtlas>(emoji.Get()));
  if (done) done(nullptr, symbols, !symbols);
}

}  // namespace vt::app
