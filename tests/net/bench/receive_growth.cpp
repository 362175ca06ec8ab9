// receive_growth: the time per byte of receiving a 16 MiB packet over that of a 256 KiB packet,
// both arriving in 1,460-byte pieces and decoded. As from a socket, every piece is handed over
// from the same small receive buffer. receive_growth_skipped: the same for packets whose one
// entry is skipped after cutting, so that only gathering the bytes counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/log.h"
#include "net/net_mgr.h"
#include "net/net_setting.h"
#include "net/protocol_managers.h"
#include "net/vt_io_utils.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/player_attribute.h"

namespace vt::net {
void PrintHubSaleFigure();  // hub_sale.cpp
}

namespace {

std::vector<uint8_t> ReadTable(const char* name) {
  std::ifstream file(std::string(VT_ID_TABLE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

constexpr std::size_t kPiece = 1460;
constexpr std::size_t kSampleBytes = 16 * 1024 * 1024;

// One packet of about `size` bytes holding a single entry: a player attribute update whose
// integer list fills the packet, decoded like any message; or, with `skipped`, a heartbeat
// answer of that size, which the decoder cuts out and skips.
std::vector<uint8_t> Packet(std::size_t size, bool skipped) {
  std::string body;
  int16_t id = 1;
  if (skipped) {
    body.assign(size, '\0');
  } else {
    id = static_cast<int16_t>(vt::messages::ResponseId::UpdatePlayerAttribute);
    vt::messages::UpdatePlayerAttributeResponse update;
    update.SetAttribute_id(7);
    auto values = vt::List<int32_t>::Make();
    for (std::size_t i = 0; i < size / 4; ++i) values.Add(static_cast<int32_t>(i * 2654435761u));
    update.SetAttribute_list(values);
    body = vt::protocol::RecordCodec::Serialize(update);
  }
  std::vector<uint8_t> packet(12);
  vt::net::VTIOUtils::int2ByteArray(static_cast<int32_t>(8 + body.size()), packet.data());
  packet[5] = 1;
  vt::net::VTIOUtils::short2ByteArray(id, packet.data() + 6);
  vt::net::VTIOUtils::int2ByteArray(static_cast<int32_t>(body.size()), packet.data() + 8);
  packet.insert(packet.end(), body.begin(), body.end());
  return packet;
}

// The best of several samples, each receiving 16 MiB in packets of `size` bytes, so that both
// sizes are timed over the same amount of data.
double SecondsPerByte(std::size_t size, int samples, bool skipped) {
  const auto packet = Packet(size, skipped);
  const std::size_t perSample = std::max<std::size_t>(1, kSampleBytes / size);
  auto& net = *vt::net::NetMgr::Instance();
  std::vector<uint8_t> receiveBuffer(16 * 1024);
  double best = 1e9;
  for (int r = 0; r < samples; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (std::size_t p = 0; p < perSample; ++p) {
      for (std::size_t at = 0; at < packet.size(); at += kPiece) {
        const std::size_t n = std::min(kPiece, packet.size() - at);
        std::copy_n(packet.data() + at, n, receiveBuffer.data());
        net.AddInData({receiveBuffer.data(), n});
      }
      while (auto rw = net.Dequeue()) vt::net::NetPoolHelper::ReleaseResponse(rw);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds / static_cast<double>(packet.size() * perSample));
  }
  return best;
}

}  // namespace

int main() {
  vt::AddLogSink([](vt::LogLevel, std::string_view) {});
  vt::net::ResponseProtocolManager::Instance()->LoadBytes(ReadTable("ResponseItemList.bytes"));
  for (bool skipped : {false, true}) {
    const double small = SecondsPerByte(256 * 1024, 9, skipped);
    const double large = SecondsPerByte(16 * 1024 * 1024 - 64, 9, skipped);
    std::printf("%s %.3f\n", skipped ? "receive_growth_skipped" : "receive_growth", large / small);
    std::fprintf(stderr, "ns per byte: %.4f (256 KiB) %.4f (16 MiB)\n", small * 1e9, large * 1e9);
  }
  vt::net::NetMgr::ReleaseInstance();
  vt::net::ResponseProtocolManager::ReleaseInstance();
  vt::net::PrintHubSaleFigure();
  return 0;
}
