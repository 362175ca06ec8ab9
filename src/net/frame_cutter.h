#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "base/error.h"

namespace vt::net {

// A server length field that no valid packet has: negative, or a packet above the largest
// valid size. The connection carrying it is closed.
class FrameError : public Error {
 public:
  using Error::Error;
};

// Cuts whole server packets out of received byte chunks. Each received block is copied once into
// a chunk and once more into its packet; the running total keeps a receive that completes no
// packet constant in time however large the packet being gathered.
class FrameCutter {
 public:
  // Appends a received block.
  void Append(std::span<const uint8_t> bytes);
  // The next whole packet (length field included), or false when more bytes are needed. Throws
  // `FrameError` for an invalid length field, leaving the buffer untouched.
  bool Next(std::vector<uint8_t>& packet, int32_t maxPackageLength);
  void Clear();
  int64_t Buffered() const { return total_; }
  int ChunkCount() const { return static_cast<int>(chunks_.size()); }

 private:
  void CopyFront(uint8_t* out, std::size_t count) const;
  void DropFront(std::size_t count);

  std::deque<std::vector<uint8_t>> chunks_;
  std::size_t frontOffset_ = 0;  // bytes of the first chunk already taken
  int64_t total_ = 0;
};

}  // namespace vt::net
