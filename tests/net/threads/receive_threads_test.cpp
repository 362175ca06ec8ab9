// The receive path with the decoder on one thread and the drain on another, as the I/O thread
// and the main thread share them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/net_fixture.h"
#include "peer/peer_codec.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/hints.h"

namespace vt::net {
namespace {

// Eighteen hints numbered in order are packed into one byte stream, which a second thread feeds to
// the net manager in two pieces per pass while the test's own thread dequeues. A lost, doubled or
// reordered hint breaks the numbering.
constexpr int16_t kHint = 75;

std::vector<uint8_t> HintBody(int index) {
  messages::UIHintResponse hint;
  hint.SetShowType(1);
  hint.SetUiID(102);
  hint.SetIndex(index);
  std::string body = protocol::RecordCodec::Serialize(hint);
  return {body.begin(), body.end()};
}

TEST(ReceiveThreadsTest, AStreamCutAtEveryOffsetArrivesOnceInOrderWhileTheMainThreadDrains) {
  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();
  std::vector<uint8_t> stream;
  int next = 0;
  for (int p = 0; p < 6; ++p) {
    std::vector<peer::PeerMessage> entries;
    entries.reserve(3);
    for (int i = 0; i < 3; ++i) entries.push_back({kHint, HintBody(next++)});
    auto packet = peer::PeerCodec::Pack(entries, p % 2 == 1);
    stream.insert(stream.end(), packet.begin(), packet.end());
  }
  const int perPass = next;
  std::atomic<bool> fed{false};
  std::thread receiver([&] {
    // Both ends count: a cut at 0 or at the full size makes one piece empty, so there are size + 1
    // passes.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
      net.AddInData(std::span(stream).first(cut));
      net.AddInData(std::span(stream).subspan(cut));
    }
    fed = true;
  });
  std::vector<int> seen;
  // `fed` is read before the count: once it is true nothing more can be added, so a count of zero
  // then is final.
  while (!fed || net.ResponseCount() > 0) {
    while (auto rw = net.Dequeue()) {
      seen.push_back(rw->As<messages::UIHintResponse>()->Index());
      NetPoolHelper::ReleaseResponse(rw);
    }
  }
  receiver.join();
  ASSERT_EQ(seen.size(), (stream.size() + 1) * static_cast<std::size_t>(perPass));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // With 18 hints a pass, entry 20 is the second pass's index 2.
    ASSERT_EQ(seen[i], static_cast<int>(i % static_cast<std::size_t>(perPass))) << i;
  }
}

}  // namespace
}  // namespace vt::net
