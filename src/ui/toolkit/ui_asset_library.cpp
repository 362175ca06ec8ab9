/*
 * Keeps atlases and fonts by name in static maps and fills an atlas's picture when it is first
 * needed. An entry in `sFills` means the picture is still to be filled: `Atlas` takes the entry
 * out and runs it, and `LetPictureGo` puts it back from `sRefills` once the last holder has gone.
 * The atlas functions strip the prefix first, so "art:theme" and "theme" reach the same entry.
 */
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
  // A fill left from an earlier atlas of this name would otherwise run on the new one at the next
  // `Atlas` call.
  sFills.erase(key);
  sRefills.erase(key);
  sAtlases[key] = std::move(atlas);
}

void UIAssetLibrary::SetAtlas(const std::string& name, Ptr<PralAtlas> atlas,
                              std::function<void(PralAtlas&)> fill) {
  std::string key(WithoutPrefix(name));
  sAtlases[key] = std::move(atlas);
  sRefills.erase(key);
  if (fill) {
    sFills[key] = std::move(fill);
  } else {
    sFills.erase(key);
  }
}

void UIAssetLibrary::SetAtlas(const std::string& name, Ptr<PralAtlas> atlas,
                              std::function<void(PralAtlas&)> fill,
                              std::function<void(PralAtlas&)> unfill) {
  // `fill` is copied here because the next line still needs it. This call also erases an earlier
  // refill, so the holder count starts again at 0.
  SetAtlas(name, std::move(atlas), fill);
  if (fill && unfill) sRefills[std::string(WithoutPrefix(name))] = {fill, std::move(unfill), 0};
}

void UIAssetLibrary::HoldPicture(std::string_view name) {
  name = WithoutPrefix(name);
  // Counted only for atlases with an `unfill`. A second hold just raises the count, since `Atlas`
  // then finds no fill waiting.
  if (auto refill = sRefills.find(name); refill != sRefills.end()) ++refill->second.holders;
  Atlas(name);
}

void UIAssetLibrary::LetPictureGo(std::string_view name) {
  name = WithoutPrefix(name);
  auto refill = sRefills.find(name);
  // A surplus call stops here, so the count never drops below 0. With two holders the first call
  // goes 2 to 1 and keeps the picture; the second goes 1 to 0 and drops it.
  if (refill == sRefills.end() || refill->second.holders <= 0) return;
  if (--refill->second.holders > 0) return;
  auto found = sAtlases.find(name);
  // Not filled yet: there is nothing to let go.
  if (found == sAtlases.end() || !found->second || sFills.contains(name)) return;
  refill->second.unfill(*found->second);
  // A copy goes back, so the refill keeps its own `fill` for later rounds.
  sFills[std::string(name)] = refill->second.fill;
}

bool UIAssetLibrary::HoldsPicture(std::string_view name) {
  name = WithoutPrefix(name);
  return sAtlases.contains(name) && !sFills.contains(name);
}

Ptr<PralAtlas> UIAssetLibrary::Atlas(std::string_view name) {
  name = WithoutPrefix(name);
  auto found = sAtlases.find(name);
  if (found == sAtlases.end()) return nullptr;
  Ptr<PralAtlas> atlas = found->second;
  if (auto fill = sFills.find(name); fill != sFills.end()) {
    // Taken out before it runs: a fill that asks for its own atlas does not run again.
    std::function<void(PralAtlas&)> run = std::move(fill->second);
    sFills.erase(fill);
    if (atlas && run) run(*atlas);
  }
  return atlas;
}

bool UIAssetLibrary::FillNextAtlas() {
  if (sFills.empty()) return false;
  // Copied because `Atlas` erases the map entry that owns the key. Each call takes the first name
  // in map order.
  std::string name = sFills.begin()->first;
  Atlas(name);
  return true;
}

std::string UIAssetLibrary::NameOf(const IPralAtlas* atlas) {
  if (atlas == nullptr) return {};
  for (const auto& [name, held] : sAtlases) {
    // Both sides are compared as the interface type, so they point to the same base part of the
    // object.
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

// Holder counts go too: letting go of a hold taken before this does nothing unless the name is set
// and held again.
void UIAssetLibrary::Reset() {
  sAtlases.clear();
  sFills.clear();
  sRefills.clear();
  sFonts.clear();
  sDefaultFont = nullptr;
}

}  // namespace vt::ui
