/*
 * Reads client request packets out of a byte stream and builds the server packets sent back, with
 * all integers big-endian. Feed gathers bytes in a buffer kept between calls, cuts whole packets
 * from it and checks each request against Digest, which depends on the codec's salt. Pack is
 * static and uses neither salt nor buffer; its entries carry no digest, and GzipBytes compresses
 * them when asked.
 */
#include "peer/peer_codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace vt::peer {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

}  // namespace

// Bytes become unpadded decimals with no separator, then the salt: bytes 01 ff with salt "x" hash
// the text "1255x". The MD5 comes back as 32 lower-case hex digits, the width Feed compares.
std::string PeerCodec::Digest(std::span<const uint8_t> payload) const {
  std::string text;
  for (uint8_t b : payload) text += std::to_string(unsigned(b));
  text += salt_;
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), hash, &length, EVP_md5(), nullptr);
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < length; ++i) {
    hex += digits[hash[i] >> 4];
    hex += digits[hash[i] & 15];
  }
  return hex;
}

void PeerCodec::Feed(std::span<const uint8_t> bytes, std::vector<PeerRequest>& out) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  std::size_t at = 0;
  while (buffer_.size() - at >= 4) {
    const int32_t length = int32_t(ReadU32(buffer_.data() + at));
    // The length leaves out its own 4 bytes; 5 is a session id and a count of zero entries.
    if (length < 5 || length > (1 << 25)) throw std::runtime_error("bad request packet length");
    // A partial packet stays in the buffer for the next call.
    if (buffer_.size() - at < std::size_t(length) + 4) break;
    const uint8_t* p = buffer_.data() + at + 4;
    const uint8_t* end = p + length;
    const int32_t session = int32_t(ReadU32(p));
    const int count = p[4];
    p += 5;
    for (int i = 0; i < count; ++i) {
      if (end - p < 6) throw std::runtime_error("short request entry");
      PeerRequest request;
      request.sessionId = session;
      request.id = int16_t((p[0] << 8) | p[1]);
      const int32_t n = int32_t(ReadU32(p + 2));
      p += 6;
      if (n < 0 || end - p < n + 32) throw std::runtime_error("short request payload");
      request.payload.assign(p, p + n);
      p += n;
      // A wrong digest does not throw: the request is still handed on, marked by digestOk.
      request.digestOk =
          Digest(request.payload) == std::string(reinterpret_cast<const char*>(p), 32);
      p += 32;
      out.push_back(std::move(request));
    }
    if (p != end) throw std::runtime_error("request packet longer than its entries");
    at += std::size_t(length) + 4;
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(at));
}

std::vector<uint8_t> GzipBytes(std::span<const uint8_t> data) {
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&stream, uLong(data.size())) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = uInt(data.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

std::vector<uint8_t> PeerCodec::Pack(const std::vector<PeerMessage>& messages, bool gzip) {
  std::vector<uint8_t> area;
  for (const auto& message : messages) {
    area.push_back(uint8_t(uint16_t(message.id) >> 8));
    area.push_back(uint8_t(message.id));
    PutU32(area, uint32_t(message.payload.size()));
    area.insert(area.end(), message.payload.begin(), message.payload.end());
  }
  if (gzip) area = GzipBytes(area);
  std::vector<uint8_t> packet;
  // The 2 are the flag and count bytes, which stay uncompressed: a 10-byte area gives length 12
  // and a 16-byte packet.
  PutU32(packet, uint32_t(area.size() + 2));
  packet.push_back(gzip ? 1 : 0);
  packet.push_back(uint8_t(messages.size()));
  packet.insert(packet.end(), area.begin(), area.end());
  return packet;
}

}  // namespace vt::peer
