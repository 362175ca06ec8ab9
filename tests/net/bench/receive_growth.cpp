// receive_growth: the time per byte of receiving a 16 MiB packet over that of a 256 KiB packet,
// both arriving in 1,460-byte pieces.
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

namespace {

// One packet holding a single heartbeat-answer entry with a payload of `size` bytes, which the
// decoder skips after cutting it out.
std::vector<uint8_t> Packet(std::size_t size) {
  std::vector<uint8_t> packet(12 + size, 0);
  vt::net::VTIOUtils::int2ByteArray(static_cast<int32_t>(packet.size() - 4), packet.data());
  packet[5] = 1;
  vt::net::VTIOUtils::short2ByteArray(1, packet.data() + 6);
  vt::net::VTIOUtils::int2ByteArray(static_cast<int32_t>(size), packet.data() + 8);
  return packet;
}

double SecondsPerByte(std::size_t size, int rounds) {
  auto packet = Packet(size);
  auto& net = vt::net::NetMgr::Instance();
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < packet.size(); at += 1460) {
      net.AddInData({packet.data() + at, std::min<std::size_t>(1460, packet.size() - at)});
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds / static_cast<double>(packet.size()));
  }
  return best;
}

}  // namespace

int main() {
  vt::AddLogSink([](vt::LogLevel, std::string_view) {});
  const double small = SecondsPerByte(256 * 1024, 40);
  const double large = SecondsPerByte(16 * 1024 * 1024, 5);
  std::printf("receive_growth %.3f\n", large / small);
  vt::net::NetMgr::ReleaseInstance();
  return 0;
}
