#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {

void UIAssetLibrary::SetAtlas(const std::string& name, Ptr<PralAtlas> atlas) {
  std::string_view key = name;
  if (key.starts_with(kArtPrefix)) key.remove_prefix(kArtPrefix.size());
  sAtlases[std::string(key)] = std::move(atlas);
}

Ptr<PralAtlas> UIAssetLibrary::Atlas(std::string_view name) {
  if (name.starts_with(kArtPrefix)) name.remove_prefix(kArtPrefix.size());
  auto found = sAtlases.find(name);
  return found == sAtlases.end() ? nullptr : found->second;
}

std::string UIAssetLibrary::NameOf(const IPralAtlas* atlas) {
  if (atlas == nullptr) return {};
  for (const auto& [name, held] : sAtlases) {
    if (held && static_cast<const IPralAtlas*>(held.Get()) == atlas) {
      return std::string(kArtPrefix) + name;
    }
  }
  return {};
}

void UIAssetLibrary::SetFont(const std::string& family, Ptr<engine::Font> font) {
  sFonts[family] = std::move(font);
}

Ptr<engine::Font> UIAssetLibrary::Font(std::string_view family) {
  auto found = sFonts.find(family);
  return found == sFonts.end() ? sDefaultFont : found->second;
}

std::string UIAssetLibrary::NameOf(const engine::Font* font) {
  if (font == nullptr) return {};
  for (const auto& [family, held] : sFonts) {
    if (held.Get() == font) return family;
  }
  return {};
}

void UIAssetLibrary::Reset() {
  sAtlases.clear();
  sFonts.clear();
  sDefaultFont = nullptr;
}

}  // namespace vt::ui
