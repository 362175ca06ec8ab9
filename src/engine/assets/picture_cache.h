#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/ptr.h"

namespace vt::engine {

class Asset;
class Texture;

// Textures decoded from the pictures of bundles (atlases, portraits, icons, backgrounds), kept
// for the next screen that shows the same picture, so that opening it decodes no PNG again. A
// picture is known by its name and its bytes, so a bundle read again, or another bundle holding
// the same file, finds it, and an updated picture is decoded anew. The textures kept hold at
// most the budget's bytes of pixels; the one used longest ago goes first, and a picture larger
// than the budget is not kept. Whoever shows a texture holds it still when it leaves here.
// Textures handed out are shared: nobody changes their pixels. Safe from any thread.
class PictureCache {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{64} << 20;

  // The one the client's loaders share.
  static PictureCache& Shared();

  // The texture of a picture asset; null, and `error` naming the asset, when its bytes are not
  // a picture.
  Ptr<Texture> Get(const Asset& asset, std::string* error = nullptr);
  Ptr<Texture> Get(std::span<const std::uint8_t> bytes, std::string_view name,
                   std::string* error = nullptr);

  std::size_t Budget() const;
  // Drops the textures used longest ago until the rest fit.
  void SetBudget(std::size_t bytes);
  // Drops every texture kept: memory runs short.
  void Drop();

  // The bytes of pixels and the pictures kept now; pictures found kept, and decoded.
  std::size_t Bytes() const;
  std::size_t Count() const;
  std::int64_t Hits() const;
  std::int64_t Decodes() const;

 private:
  struct Entry {
    std::string key;
    Ptr<Texture> texture;
    std::size_t bytes;
  };
  void FitLocked(std::size_t budget);

  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // the one used last first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  std::size_t budget_ = kDefaultBudgetBytes;
  std::size_t bytes_ = 0;
  std::int64_t hits_ = 0;
  std::int64_t decodes_ = 0;
};

}  // namespace vt::engine
