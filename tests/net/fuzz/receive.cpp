// Received bytes, cut where the input says, through the frame cutter, the gzip reader and the
// message decoder.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/log.h"
#include "net/frame_cutter.h"
#include "net/net_mgr.h"
#include "net/protocol_managers.h"

namespace {

std::vector<uint8_t> ReadTable(const char* name) {
  std::ifstream file(std::string(VT_ID_TABLE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Setup() {
  vt::AddLogSink([](vt::LogLevel, std::string_view) {});
  vt::net::ResponseProtocolManager::Instance()->LoadBytes(ReadTable("ResponseItemList.bytes"));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = Setup();
  (void)ready;
  if (size < 1) return 0;
  auto& net = *vt::net::NetMgr::Instance();
  // The first byte chooses the piece size of the receives.
  const std::size_t piece = 1 + data[0] % 64;
  for (std::size_t at = 1; at < size; at += piece) {
    try {
      net.AddInData({data + at, std::min(piece, size - at)});
    } catch (const vt::net::FrameError&) {
      net.ClearInData();  // the connection would close
    }
  }
  while (auto rw = net.Dequeue()) {
  }
  net.ClearInData();
  return 0;
}
