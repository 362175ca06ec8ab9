#include "startup/boot/ui_atlases.h"

#include <malloc.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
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
#include "engine/platform/background_workers.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/packed_pixels.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "resources/loader/bundle_manager.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/render/ui_shaders.h"
#include "ui/toolkit/text/atlas_symbols.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::startup {
namespace {

// Written by the content packer: every atlas of the content, by name, with its bundle.
constexpr const char* kAtlasListBundle = "abs/atlases.bytes";
constexpr const char* kAtlasListName = "atlases";
// The pictures no screen asked for yet are decoded ahead from this on, on a thread of their own.
constexpr float kWarmUpDelaySeconds = 0.5f;

// An atlas's picture: its PNG, and once the background has decoded it ahead of the screens its
// pixels packed, which the first screen that asks for the atlas unpacks. Kept packed, the
// content's fifty pictures hold a few megabytes rather than the 135 MB they decode to (104 of
// it the maps' lands, which only their own map shows), and a land unpacks several times faster
// than its PNG decodes, so a map opens without waiting for the decoder.
struct AtlasPicture {
  std::string name;
  Ptr<engine::Asset> png;
  std::mutex mutex;
  bool asked = false;                                  // a screen asked for it; under `mutex`
  std::shared_ptr<const engine::PackedPixels> packed;  // under `mutex`
  // The packed pixels a filled picture was unpacked from, which unpack again after it is let go.
  std::shared_ptr<const engine::PackedPixels> kept;
};

// The thread that decodes and packs the pictures ahead; the latest start's.
std::unique_ptr<engine::BackgroundWorkers>& Packer() {
  static std::unique_ptr<engine::BackgroundWorkers> packer;
  return packer;
}

// On the packer's thread: the picture decoded and packed, unless a screen asked for it first.
void PackAhead(AtlasPicture& picture) {
  {
    std::lock_guard lock(picture.mutex);
    if (picture.asked) return;
  }
  std::string fault;
  engine::Image image = engine::LoadImageBytes(picture.png->Bytes(), picture.name, &fault);
  // A picture that does not decode is left to the screen that asks for it, which logs it.
  if (image.Empty()) return;
  auto packed = std::make_shared<const engine::PackedPixels>(engine::PackedPixels::Pack(image));
  image = engine::Image();
  if (packed->Empty()) return;
  std::lock_guard lock(picture.mutex);
  if (!picture.asked) picture.packed = std::move(packed);
}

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

// The picture unpacked when the background packed it, else decoded from its PNG. An unpacked
// one lets its pixels go once the renderer has them, and unpacks again should it need them.
void FillPicture(ui::PralAtlas& atlas, AtlasPicture& source) {
  std::shared_ptr<const engine::PackedPixels> packed;
  {
    std::lock_guard lock(source.mutex);
    source.asked = true;
    packed = std::move(source.packed);
  }
  Ptr<engine::Texture> picture;
  if (engine::Image image = packed ? packed->Unpack() : engine::Image(); !image.Empty()) {
    picture = engine::Texture::FromImage(source.name, std::move(image));
    source.kept = packed;
    picture->KeepPackedOnceUploaded(std::move(packed));
  } else {
    std::string fault;
    picture = engine::PictureCache::Shared().Get(source.png->Bytes(), source.name, &fault);
    if (!picture) return LogError("atlas {}: {}", source.name, fault);
  }
  if (atlas.material) atlas.material->SetMainTexture(picture);
}

// The picture dropped, and with it, once its last draw has gone, the renderer's copy; it comes
// back from its packed pixels (or its PNG) when the atlas is filled again.
void UnfillPicture(ui::PralAtlas& atlas, AtlasPicture& source) {
  if (atlas.material) atlas.material->SetMainTexture(nullptr);
  std::lock_guard lock(source.mutex);
  if (source.kept) source.packed = std::move(source.kept);
}

}  // namespace

void UiAtlases::Load(engine::RenderModule& module, const std::string& builtinFolder) {
  engine::AssetSystem& assets = resources::BundleManager::Instance()->Assets();
  std::filesystem::path folder(builtinFolder);
  std::vector<std::shared_ptr<AtlasPicture>> pictures;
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
      auto picture = std::make_shared<AtlasPicture>();
      picture->name = name;
      picture->png = png;
      pictures.push_back(picture);
      ui::UIAssetLibrary::SetAtlas(
          name, atlas, [picture](ui::PralAtlas& made) { FillPicture(made, *picture); },
          [picture](ui::PralAtlas& made) { UnfillPicture(made, *picture); });
    }
  }
  // The pictures nobody asked for are decoded and packed one at a time, on a thread of their
  // own, once the first screen stands, so that the screens opened later do not wait for their
  // PNGs. The decoder's large buffers are handed back to the system at the end.
  Packer() = std::make_unique<engine::BackgroundWorkers>(1);
  auto posted = std::make_shared<bool>(false);
  core::VTTickHelper::Repeat(Unbound<void()>([pictures = std::move(pictures), posted] {
                               if (*posted || !Packer()) return;
                               *posted = true;
                               for (const auto& picture : pictures) {
                                 Packer()->Post([picture] { PackAhead(*picture); });
                               }
                               Packer()->Post([] { malloc_trim(0); });
                             }),
                             kWarmUpDelaySeconds, kWarmUpDelaySeconds,
                             Unbound<bool()>([posted] { return *posted; }), nullptr, nullptr);
  if (Ptr<ui::PralAtlas> emoji = ui::UIAssetLibrary::Atlas(kEmoji)) {
    ui::EmojiProviderImpl::Instance().SetAtlas(
        MakePtr<ui::AtlasSymbols>(Ref<ui::IPralAtlas>(emoji.Get())));
  }
  // The provider forgets its atlas when it is told to load again: without a loader the emoji
  // would be gone from the first preload on.
  ui::EmojiProviderImpl::SetLoader(MakePtr<BuiltinEmojiAtlasLoader>());
}

void UiAtlases::WaitUntilPacked() {
  if (!Packer()) return;
  std::promise<void> packed;
  std::future<void> done = packed.get_future();
  Packer()->Post([&packed] { packed.set_value(); });
  done.wait();
}

void BuiltinEmojiAtlasLoader::LoadEmojiAtlas(Done done) {
  Ptr<ui::PralAtlas> emoji = ui::UIAssetLibrary::Atlas(UiAtlases::kEmoji);
  Ptr<ui::ISymbolAtlas> symbols;
  if (emoji) symbols = MakePtr<ui::AtlasSymbols>(Ref<ui::IPralAtlas>(emoji.Get()));
  if (done) done(nullptr, symbols, !symbols);
}

}  // namespace vt::startup
