/*
 * Gives the bytes of a packet's message area in order, either straight from the received memory or
 * inflated block by block with zlib. Neither source copies its input, so the memory behind the
 * span must outlive the source. A source only moves forward, and each read starts where the last
 * one ended. GunzipAll inflates a whole buffer in one call with the same window setting and output
 * limit, without a source object.
 */
#include "net/message_source.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace vt::net {
namespace {

// Window bits that make zlib read the gzip wrapper (RFC 1952) around the deflate stream.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

class PlainSource final : public MessageSource {
 public:
  explicit PlainSource(std::span<const uint8_t> area) : area_(area) {}

  void Read(std::size_t count, std::vector<uint8_t>& out) override {
    // Compares with what is left instead of adding to position_, so a huge count cannot wrap
    // round. With 10 bytes in the area and position_ at 4, a count of 7 exceeds the remaining 6
    // and throws before anything is appended.
    if (count > area_.size() - position_) throw Error("unexpected end of the message area");
    out.insert(out.end(), area_.begin() + static_cast<std::ptrdiff_t>(position_),
               area_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
    position_ += count;
  }

  // Leaves the scratch buffer untouched and returns a window into the area, so a plain payload is
  // not copied.
  std::span<const uint8_t> View(std::size_t count, std::vector<uint8_t>&) override {
    if (count > area_.size() - position_) throw Error("unexpected end of the message area");
    auto view = area_.subspan(position_, count);
    position_ += count;
    return view;
  }

 private:
  std::span<const uint8_t> area_;
  std::size_t position_ = 0;
};

class GzipSource final : public MessageSource {
 public:
  GzipSource(std::span<const uint8_t> area, int64_t outputLimit)
      : area_(area), outputLimit_(outputLimit) {
    std::memset(&stream_, 0, sizeof(stream_));
    // 16 + MAX_WBITS: a gzip header and trailer, not a bare zlib stream.
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw Error("inflateInit2 failed");
    // The cast is needed because zlib declares its input pointer non-const by default; inflate
    // only reads through it.
    stream_.next_in = const_cast<Bytef*>(area_.data());
    stream_.avail_in = static_cast<uInt>(area_.size());
  }
  ~GzipSource() override { inflateEnd(&stream_); }

  // Copies from the inflated block and refills it when it is used up, so one read may span several
  // blocks. With full blocks, a first read of 20000 bytes takes 16384 from one and 3616 from the
  // next. If a refill throws, out keeps the bytes appended so far. A count of zero never refills,
  // so an empty payload at the very end of the stream is fine.
  void Read(std::size_t count, std::vector<uint8_t>& out) override {
    while (count > 0) {
      if (position_ == buffer_.size()) Fill();
      std::size_t take = std::min(count, buffer_.size() - position_);
      out.insert(out.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_),
                 buffer_.begin() + static_cast<std::ptrdiff_t>(position_ + take));
      position_ += take;
      count -= take;
    }
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{16} * 1024;

  void Fill() {
    if (ended_) throw Error("unexpected end of the compressed message area");
    // Back to full size, because the previous call shrank the buffer to the bytes it really
    // produced; Read relies on its size as the end of valid data.
    buffer_.resize(kBlock);
    position_ = 0;
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
    int result = inflate(&stream_, Z_NO_FLUSH);
    std::size_t produced = buffer_.size() - stream_.avail_out;
    buffer_.resize(produced);
    produced_ += static_cast<int64_t>(produced);
    // Checked before Read can hand out any byte of this block. The message lacks S_E_Compression,
    // so NetMgr::ApplyRecovery does not take an oversized area for corrupt data.
    if (produced_ > outputLimit_) throw Error("compressed message area above the packet limit");
    if (result == Z_STREAM_END) {
      // The last block may still hold data, so the end is only noted here; the next refill reports
      // it if more is asked for.
      ended_ = true;
    } else if (result != Z_OK && !(result == Z_BUF_ERROR && produced > 0)) {
      throw Error(std::string(S_E_Compression) + ": " + (stream_.msg ? stream_.msg : "zlib"));
    }
    // A refill must deliver at least one byte, or the loop in Read would make no progress.
    if (produced == 0) {
      if (ended_) throw Error("unexpected end of the compressed message area");
      throw Error(std::string(S_E_Compression) + ": truncated stream");
    }
  }

  std::span<const uint8_t> area_;
  int64_t outputLimit_;
  z_stream stream_;
  std::vector<uint8_t> buffer_;
  std::size_t position_ = 0;
  int64_t produced_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<MessageSource> MessageSource::Plain(std::span<const uint8_t> area) {
  return std::make_unique<PlainSource>(area);
}

std::unique_ptr<MessageSource> MessageSource::Gzip(std::span<const uint8_t> area,
                                                   int64_t outputLimit) {
  return std::make_unique<GzipSource>(area, outputLimit);
}

std::vector<uint8_t> GunzipAll(std::span<const uint8_t> data, int64_t outputLimit) {
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw Error("inflateInit2 failed");
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  std::vector<uint8_t> out;
  uint8_t block[1024];
  int result = Z_OK;
  // Runs until zlib reports the end of the stream, so input that stops early, or is empty, ends in
  // the error below and not in a short result.
  while (result != Z_STREAM_END) {
    stream.next_out = block;
    stream.avail_out = sizeof(block);
    result = inflate(&stream, Z_NO_FLUSH);
    std::size_t produced = sizeof(block) - stream.avail_out;
    if (result != Z_OK && result != Z_STREAM_END && !(result == Z_BUF_ERROR && produced > 0)) {
      std::string reason = stream.msg ? stream.msg : "truncated stream";
      inflateEnd(&stream);
      throw Error(std::string(S_E_Compression) + ": " + reason);
    }
    out.insert(out.end(), block, block + produced);
    // Tested after each block of at most 1024 bytes, so the output passes the limit by no more
    // than one block before the error.
    if (static_cast<int64_t>(out.size()) > outputLimit) {
      inflateEnd(&stream);
      throw Error("compressed data above the size limit");
    }
  }
  inflateEnd(&stream);
  return out;
}

}  // namespace vt::net
