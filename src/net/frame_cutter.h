#pragma once

#include <cstdint>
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

// Cuts whole server packets out of the received bytes. Every received byte is copied once, into
// one contiguous buffer; a packet is handed out as a view of it. Once a packet's length is
// known its room is reserved whole, so gathering a large packet costs the same per byte as a
// small one. The room stays for the connection's next packets; `Clear` (a new connection, a
// reset) gives a large buffer back.
class FrameCutter {
 public:
  // Appends a received block.
  void Append(std::span<const uint8_t> bytes);
  // The next whole packet (length field included), valid until the next call on the cutter, or
  // false when more bytes are needed. Throws `FrameError` for an invalid length field, leaving
  // the buffer untouched.
  bool Next(std::span<const uint8_t>& packet, int32_t maxPackageLength);
  void Clear();
  // The size of the packet whose 4-byte length field starts at `lengthField`, the field
  // included.
  static int64_t getPackageLength(const uint8_t* lengthField);
  int64_t Buffered() const { return static_cast<int64_t>(buffer_.size() - start_); }

 private:
  void Compact();

  std::vector<uint8_t> buffer_;
  std::size_t start_ = 0;  // bytes at the front already handed out
};

}  // namespace vt::net
