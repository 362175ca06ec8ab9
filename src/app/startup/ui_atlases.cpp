#include "app/startup/ui_atlases.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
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

constexpr const char* kThemeBundle = "abs/assets_ui_theme.bytes";
constexpr const char* kEmojiBundle = "abs/assets_ui_theme_emoji.bytes";
constexpr const char* kCastBundle = "abs/assets_cast_art.bytes";
constexpr const char* kWorldMapBundle = "abs/assets_features_world_map_art.bytes";

Ptr<ui::PralAtlas> AtlasFrom(engine::RenderModule& module, const std::string& name,
                             const engine::Asset& png, const engine::Asset& sprites) {
  std::string fault;
  engine::Image image = engine::LoadImageBytes(png.Bytes(), name, &fault);
  if (image.Empty()) {
    LogError("atlas {}: {}", name, fault);
    return nullptr;
  }
  auto description = nlohmann::json::parse(sprites.Text(), nullptr, false);
  if (!description.is_object() || !description.contains("sprites")) {
    LogError("atlas {}: not an atlas description", name);
    return nullptr;
  }
  auto atlas = MakePtr<ui::PralAtlas>();
  atlas->material =
      MakePtr<engine::Material>(module.FindShader(ui::ui_shader_names::kTransparentColored), name);
  atlas->material->SetMainTexture(engine::Texture::FromImage(name, image));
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

}  // namespace

void UiAtlases::Load(engine::RenderModule& module, const std::string& builtinFolder) {
  engine::AssetSystem& assets = resources::ABSMgr4::Instance()->Assets();
  for (auto [name, file] : {std::pair{kTheme, kThemeBundle}, std::pair{kEmoji, kEmojiBundle},
                            std::pair{kCast, kCastBundle}, std::pair{kWorldMap, kWorldMapBundle}}) {
    std::filesystem::path path = std::filesystem::path(builtinFolder) / file;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) continue;
    std::string error;
    Ptr<engine::Bundle> bundle = assets.Open(path, &error);
    if (!bundle) {
      LogError("{}", error);
      continue;
    }
    Ptr<engine::Asset> png = bundle->LoadAsset(name);
    Ptr<engine::Asset> sprites = bundle->LoadAsset(std::string(name) + ".atlas");
    if (!png || !sprites) continue;
    if (Ptr<ui::PralAtlas> atlas = AtlasFrom(module, name, *png, *sprites)) {
      ui::UIAssetLibrary::SetAtlas(name, atlas);
    }
  }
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
