#include "net/frame_cutter.h"

#include <cstring>
#include <string>

#include "net/vt_io_utils.h"

namespace vt::net {
namespace {

constexpr std::size_t kLengthBytes = 4;
// A packet is cut only once more than its length field is buffered.
constexpr std::size_t kLeastBuffered = 5;
// A buffer above this size is given back when the connection's bytes are forgotten.
constexpr std::size_t kKeptCapacity = std::size_t{1024} * 1024;

}  // namespace

int64_t FrameCutter::getPackageLength(const uint8_t* lengthField) {
  return int64_t{VTIOUtils::byteArray2Int(lengthField)} + static_cast<int64_t>(kLengthBytes);
}

void FrameCutter::Compact() {
  if (start_ == 0) return;
  const std::size_t left = buffer_.size() - start_;
  std::memmove(buffer_.data(), buffer_.data() + start_, left);
  buffer_.resize(left);
  start_ = 0;
}

void FrameCutter::Append(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  // Handed-out bytes are dropped before the buffer would have to grow.
  if (start_ > 0 && buffer_.size() + bytes.size() > buffer_.capacity()) Compact();
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

bool FrameCutter::Next(std::span<const uint8_t>& packet, int32_t maxPackageLength) {
  const std::size_t buffered = buffer_.size() - start_;
  if (buffered < kLeastBuffered) {
    if (buffered == 0) {
      // Everything handed out: start again at the front, keeping the room for the next packet.
      buffer_.clear();
      start_ = 0;
    }
    return false;
  }
  const int64_t size = getPackageLength(buffer_.data() + start_);
  if (size < static_cast<int64_t>(kLengthBytes) || size > maxPackageLength) {
    throw FrameError("invalid packet length " +
                     std::to_string(size - static_cast<int64_t>(kLengthBytes)));
  }
  if (static_cast<int64_t>(buffered) < size) {
    // Room for the whole packet at once, so that it never grows by doubling.
    if (start_ > 0) Compact();
    if (buffer_.capacity() < static_cast<std::size_t>(size)) {
      buffer_.reserve(static_cast<std::size_t>(size));
    }
    return false;
  }
  packet = std::span<const uint8_t>(buffer_.data() + start_, static_cast<std::size_t>(size));
  start_ += static_cast<std::size_t>(size);
  return true;
}

void FrameCutter::Clear() {
  if (buffer_.capacity() > kKeptCapacity) {
    std::vector<uint8_t>().swap(buffer_);
  } else {
    buffer_.clear();
  }
  start_ = 0;
}

}  // namespace vt::net
