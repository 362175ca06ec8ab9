#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

std::string_view WithoutPrefix(std::string_view name) {
  if (name.starts_with(UIAssetLibrary::kArtPrefix)) {
    name.remove_prefix(UIAssetLibrary::kArtPrefix.size());
  }
  return name;
}

}  // namespace

void UIAssetLibrary::SetAtlas(const std::string& name, Ptr<PralAtlas> atlas) {
  std::string key(WithoutPrefix(name));
  if (auto source = sSources.find(key); source != sSources.end()) sSources.erase(source);
  sAtlases[key] = std::move(atlas);
}

void UIAssetLibrary::SetAtlasSource(const std::string& name,
                                    std::function<Ptr<PralAtlas>()> source) {
  std::string key(WithoutPrefix(name));
  sAtlases.erase(key);
  sSources[key] = std::move(source);
}

Ptr<PralAtlas> UIAssetLibrary::Atlas(std::string_view name) {
  name = WithoutPrefix(name);
  if (auto found = sAtlases.find(name); found != sAtlases.end()) return found->second;
  auto source = sSources.find(name);
  if (source == sSources.end()) return nullptr;
  // Taken out before it runs: a source that asks for its own name does not run again.
  std::function<Ptr<PralAtlas>()> make = std::move(source->second);
  std::string key = source->first;
  sSources.erase(source);
  Ptr<PralAtlas> made = make ? make() : nullptr;
  if (made) sAtlases[key] = made;
  return made;
}

bool UIAssetLibrary::MakeNextAtlas() {
  if (sSources.empty()) return false;
  std::string name = sSources.begin()->first;
  Atlas(name);
  return true;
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
  sSources.clear();
  sFonts.clear();
  sDefaultFont = nullptr;
}

}  // namespace vt::ui
