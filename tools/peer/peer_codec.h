#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vt::peer {

// One request as the peer reads it from a client packet.
struct PeerRequest {
  int32_t sessionId = 0;
  int16_t id = 0;
  std::vector<uint8_t> payload;
  bool digestOk = false;
};

// One message the peer sends.
struct PeerMessage {
  int16_t id = 0;
  std::vector<uint8_t> payload;
};

// The peer's own reading of request packets and writing of server packets.
class PeerCodec {
 public:
  explicit PeerCodec(std::string salt) : salt_(std::move(salt)) {}

  // Appends received bytes; whole packets are read into `out`. Throws std::runtime_error for a
  // packet that breaks the format.
  void Feed(std::span<const uint8_t> bytes, std::vector<PeerRequest>& out);
  void Clear() { buffer_.clear(); }

  // A server packet: length, gzip flag, count and the entries (gzipped when asked).
  static std::vector<uint8_t> Pack(const std::vector<PeerMessage>& messages, bool gzip);
  std::string Digest(std::span<const uint8_t> payload) const;

 private:
  std::string salt_;
  std::vector<uint8_t> buffer_;
};

std::vector<uint8_t> GzipBytes(std::span<const uint8_t> data);

}  // namespace vt::peer
