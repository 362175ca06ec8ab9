#include "net/frame_cutter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "net/vt_io_utils.h"

namespace vt::net {
namespace {

constexpr int kLengthBytes = 4;
// A packet is cut only once more than its length field is buffered.
constexpr int kLeastBuffered = 5;

}  // namespace

void FrameCutter::Append(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  chunks_.emplace_back(bytes.begin(), bytes.end());
  total_ += static_cast<int64_t>(bytes.size());
}

void FrameCutter::CopyFront(uint8_t* out, std::size_t count) const {
  std::size_t offset = frontOffset_;
  for (const auto& chunk : chunks_) {
    std::size_t take = std::min(count, chunk.size() - offset);
    std::memcpy(out, chunk.data() + offset, take);
    out += take;
    count -= take;
    offset = 0;
    if (count == 0) return;
  }
}

void FrameCutter::DropFront(std::size_t count) {
  while (count > 0) {
    std::size_t left = chunks_.front().size() - frontOffset_;
    if (count < left) {
      frontOffset_ += count;
      break;
    }
    count -= left;
    chunks_.pop_front();
    frontOffset_ = 0;
  }
}

bool FrameCutter::Next(std::vector<uint8_t>& packet, int32_t maxPackageLength) {
  if (total_ < kLeastBuffered) return false;
  uint8_t lengthField[kLengthBytes];
  CopyFront(lengthField, kLengthBytes);
  const int64_t length = VTIOUtils::byteArray2Int(lengthField);
  const int64_t size = length + kLengthBytes;
  if (length < 0 || size > maxPackageLength) {
    throw FrameError("invalid packet length " + std::to_string(length));
  }
  if (total_ < size) return false;
  packet.resize(static_cast<std::size_t>(size));
  CopyFront(packet.data(), packet.size());
  DropFront(packet.size());
  total_ -= size;
  return true;
}

void FrameCutter::Clear() {
  chunks_.clear();
  frontOffset_ = 0;
  total_ = 0;
}

}  // namespace vt::net
