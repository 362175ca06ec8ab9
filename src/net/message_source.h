#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"

namespace vt::net {

// The text by which a corrupt compressed stream is recognised in an error message.
inline constexpr const char* S_E_Compression = "Corrupted data ReadInternal";

// The message area of a server packet, plain or un-gzipped as it is read. Reads throw `Error`
// on short data; a compressed source throws an error whose message contains `S_E_Compression`
// on corrupt data, and never yields more than its output limit.
class MessageSource {
 public:
  virtual ~MessageSource() = default;
  // Appends exactly `count` bytes to `out`.
  virtual void Read(std::size_t count, std::vector<uint8_t>& out) = 0;
  // The next `count` bytes: a view of the area itself when it is plain, else read into
  // `scratch`. Valid until the next read.
  virtual std::span<const uint8_t> View(std::size_t count, std::vector<uint8_t>& scratch) {
    scratch.clear();
    Read(count, scratch);
    return scratch;
  }

  static std::unique_ptr<MessageSource> Plain(std::span<const uint8_t> area);
  static std::unique_ptr<MessageSource> Gzip(std::span<const uint8_t> area, int64_t outputLimit);
};

// Un-gzips a whole buffer; throws as a compressed source does.
std::vector<uint8_t> GunzipAll(std::span<const uint8_t> data, int64_t outputLimit);

}  // namespace vt::net
