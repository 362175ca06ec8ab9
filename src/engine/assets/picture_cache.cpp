/*
 * Keeps decoded textures in a list ordered by last use, with a map from key to list position for
 * lookup. Get checks under the lock, decodes with the lock released, then locks again to store the
 * result, so two threads can decode the same picture at once. Storing, SetBudget and Drop trim
 * through FitLocked, which takes entries from the tail.
 */
#include "engine/assets/picture_cache.h"

#include <utility>

#include <fmt/format.h>

#include "engine/assets/asset.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace vt::engine {
namespace {

// FNV-1a over the bytes: two pictures of one name and size that differ anywhere differ here.
std::uint64_t HashOf(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::size_t PixelBytes(const Texture& texture) {
  return static_cast<std::size_t>(texture.Width()) * texture.Height() * texture.BytesPerPixel();
}

}  // namespace

PictureCache& PictureCache::Shared() {
  static PictureCache cache;
  return cache;
}

Ptr<Texture> PictureCache::Get(const Asset& asset, std::string* error) {
  return Get(asset.Bytes(), asset.Name(), error);
}

Ptr<Texture> PictureCache::Get(std::span<const std::uint8_t> bytes, std::string_view name,
                               std::string* error) {
  std::string key = fmt::format("{}\n{}\n{:016x}", name, bytes.size(), HashOf(bytes));
  {
    std::lock_guard lock(mutex_);
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
      // Splicing relinks the node without moving it, so the iterator held in byKey_ stays valid.
      entries_.splice(entries_.begin(), entries_, found->second);
      ++hits_;
      return found->second->texture;
    }
  }
  std::string fault;
  Image image = LoadImageBytes(bytes, name, &fault);
  if (image.Empty()) {
    if (error != nullptr) *error = fault.empty() ? fmt::format("{}: no picture", name) : fault;
    return nullptr;
  }
  Ptr<Texture> texture = Texture::FromImage(std::string(name), std::move(image));
  std::lock_guard lock(mutex_);
  ++decodes_;
  const std::size_t size = PixelBytes(*texture);
  // A picture of exactly the budget's size is still kept: 4096 x 4096 at 4 bytes is 67108864, the
  // default budget. If another thread stored the key meanwhile, this caller keeps its own texture.
  if (size > budget_ || byKey_.contains(key)) return texture;
  entries_.push_front({key, texture, size});
  byKey_.emplace(std::move(key), entries_.begin());
  bytes_ += size;
  // The new entry is at the front and fits the budget alone, so trimming from the back never
  // reaches it.
  FitLocked(budget_);
  return texture;
}

std::size_t PictureCache::Budget() const {
  std::lock_guard lock(mutex_);
  return budget_;
}

void PictureCache::SetBudget(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  budget_ = bytes;
  FitLocked(budget_);
}

void PictureCache::Drop() {
  std::lock_guard lock(mutex_);
  FitLocked(0);
}

// The caller must already hold mutex_. The map entry is erased before the list node because its
// key is read from that node.
void PictureCache::FitLocked(std::size_t budget) {
  while (bytes_ > budget && !entries_.empty()) {
    bytes_ -= entries_.back().bytes;
    byKey_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

std::size_t PictureCache::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t PictureCache::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::int64_t PictureCache::Hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

std::int64_t PictureCache::Decodes() const {
  std::lock_guard lock(mutex_);
  return decodes_;
}

}  // namespace vt::engine
