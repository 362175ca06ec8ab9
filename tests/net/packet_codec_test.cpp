/*
 * Checks the packet format in both directions. Requests sent through the client are encoded by
 * NetMgr and read back with the test peer's codec; packets made by that codec are fed to NetMgr as
 * raw bytes, and the decoded responses are drained from its queue. Incoming messages are mostly
 * hints that differ in their index alone, so a lost, repeated or reordered message shows up in a
 * plain list of numbers. The error tests declare the log lines they expect before they cause them.
 */
#include <gtest/gtest.h>

#include "core/settings/deployment_settings.h"
#include "net/frame_cutter.h"
#include "net/message_source.h"
#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "net/vt_io_utils.h"
#include "peer/peer_codec.h"
#include "peer/scripted_peer.h"
#include "protocol/framework/id_tables.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/hints.h"
#include "support/have.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

using peer::PeerCodec;
using peer::PeerMessage;
using peer::PeerRequest;
using vt::testing::Have;

constexpr int16_t kHint = static_cast<int16_t>(messages::ResponseId::UIHint);

std::vector<uint8_t> HintBody(int index) {
  messages::UIHintResponse hint;
  hint.SetShowType(1);
  hint.SetUiID(102);
  hint.SetIndex(index);
  std::string body = protocol::RecordCodec::Serialize(hint);
  return {body.begin(), body.end()};
}

// Works on queues that hold nothing but hints, since the result of As is used without a check.
std::vector<int> HintIndices(const std::vector<ResponseWrapperPtr>& responses) {
  std::vector<int> out;
  out.reserve(responses.size());
  for (const auto& rw : responses) out.push_back(rw->As<messages::UIHintResponse>()->Index());
  return out;
}

class PacketCodecTest : public ::testing::Test {
 protected:
  testing::FreshTransport transport;
  NetMgr& net = *NetMgr::Instance();

  // Uses a new codec for each call, with the salt set at that moment, so a packet must be passed
  // whole: no bytes carry over to the next call.
  std::vector<PeerRequest> Unpack(const std::vector<uint8_t>& packet) {
    PeerCodec codec(NetSetting::DigestSalt());
    std::vector<PeerRequest> requests;
    codec.Feed(packet, requests);
    return requests;
  }
};

TEST_F(PacketCodecTest, HeartbeatPacketHasItsFixedLayoutAndAValidDigest) {
  net.SetSessionId(0x01020304);
  net.Heartbeat();
  const auto packet = Have(net.encode());
  // The length field counts what follows it: 4 bytes of session id, 1 of request count, 2 of
  // request id, 4 of body length, 1 of body and 32 of digest make 44, and its own 4 bytes bring
  // the packet to 48.
  ASSERT_EQ(packet.size(), 48u);
  EXPECT_EQ(VTIOUtils::byteArray2Int(packet.data()), 44);
  EXPECT_EQ(VTIOUtils::byteArray2Int(packet.data() + 4), 0x01020304);
  EXPECT_EQ(packet[8], 1);
  EXPECT_EQ(VTIOUtils::byteArray2Short(packet.data() + 9), 1);
  EXPECT_EQ(VTIOUtils::byteArray2Int(packet.data() + 11), 1);
  EXPECT_EQ(packet[15], 0);
  auto requests = Unpack(packet);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].digestOk);
  EXPECT_FALSE(net.encode());
}

TEST_F(PacketCodecTest, DigestSaltIsASetting) {
  NetSetting::SetDigestSalt("ABCDEFGH");
  net.Heartbeat();
  const auto packet = Have(net.encode());
  EXPECT_TRUE(PeerCodec("ABCDEFGH").Digest(std::vector<uint8_t>{0}) ==
              std::string(packet.end() - 32, packet.end()));
  // A codec with another salt still reads the request and finds just the digest wrong, so the salt
  // has no part in the framing.
  PeerCodec withDefault(core::DefaultDeployment().digestSalt);
  std::vector<PeerRequest> requests;
  withDefault.Feed(packet, requests);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].digestOk);
}

TEST_F(PacketCodecTest, MoreThanTheCountByteHoldsGoOutInSeveralPackets) {
  for (int i = 0; i < 300; ++i) RequestFactory::SendCDTimeRequest(1, i);
  const auto first = Have(net.encode());
  const auto second = Have(net.encode());
  // The request count is a single byte, so one packet announces at most 255; the other 45 of the
  // 300 stay queued for the next encode.
  EXPECT_EQ(Unpack(first).size(), 255u);
  EXPECT_EQ(Unpack(second).size(), 45u);
  EXPECT_FALSE(net.encode());
}

TEST_F(PacketCodecTest, ARequestThatCannotBeWrittenIsDroppedAlone) {
  vt::testing::ExpectLoggedError expected("Encode Error");
  vt::testing::ExpectLoggedError reason("required field");
  RequestFactory::SendCDTimeRequest(1, 7);
  // A required text left null cannot be written.
  net.SendRequest(NetPoolHelper::CreateRequest(99, MakePtr<messages::RequestItem>()));
  RequestFactory::SendCDTimeRequest(1, 8);
  auto requests = Unpack(Have(net.encode()));
  // The peer reads both neighbours from one packet, so the failed request leaves neither stray
  // bytes nor a place in the count.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].id, 28);
  EXPECT_EQ(requests[1].id, 28);
}

TEST_F(PacketCodecTest, AStreamCutAtEveryOffsetGivesEachMessageOnceInOrder) {
  std::vector<uint8_t> stream;
  auto add = [&](std::vector<uint8_t> packet) {
    stream.insert(stream.end(), packet.begin(), packet.end());
  };
  // The entry with id 1 and the empty packet below queue no response, so the four packets, plain
  // and compressed by turns, yield five hints.
  add(PeerCodec::Pack({{kHint, HintBody(1)}, {1, {0}}, {kHint, HintBody(2)}}, false));
  add(PeerCodec::Pack({{kHint, HintBody(3)}}, true));
  add(PeerCodec::Pack({}, false));
  add(PeerCodec::Pack({{kHint, HintBody(4)}, {kHint, HintBody(5)}}, true));
  const std::vector<int> expected = {1, 2, 3, 4, 5};
  // The range includes both ends, where one of the two spans is empty. All rounds share one
  // NetMgr, so bytes left over from one cut would break the next.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    net.AddInData(std::span(stream).first(cut));
    net.AddInData(std::span(stream).subspan(cut));
    ASSERT_EQ(HintIndices(testing::DrainResponses()), expected) << "cut at " << cut;
  }
  for (uint8_t byte : stream) net.AddInData(std::span(&byte, 1));
  EXPECT_EQ(HintIndices(testing::DrainResponses()), expected);
}

TEST_F(PacketCodecTest, InvalidLengthFieldsAreRefused) {
  struct Case {
    int32_t length;
  };
  // The limit itself is refused too, so a valid length lies below it. Six bytes are passed because
  // the four of the length field alone do not yet make the cutter decide.
  for (Case c : {Case{-1}, Case{NetSetting::maxPackageLength}, Case{INT32_MAX}}) {
    FrameCutter cutter;
    uint8_t bytes[6] = {};
    VTIOUtils::int2ByteArray(c.length, bytes);
    cutter.Append(bytes);
    std::span<const uint8_t> packet;
    EXPECT_THROW(cutter.Next(packet, NetSetting::maxPackageLength), FrameError) << c.length;
  }
  // A zero length is cut once one more byte has arrived, and holds no message.
  FrameCutter cutter;
  std::span<const uint8_t> packet;
  cutter.Append(std::vector<uint8_t>{0, 0, 0, 0});
  EXPECT_FALSE(cutter.Next(packet, NetSetting::maxPackageLength));
  cutter.Append(std::vector<uint8_t>{0});
  EXPECT_TRUE(cutter.Next(packet, NetSetting::maxPackageLength));
  // The packet handed out includes its length field, hence 4 bytes for a length of zero.
  EXPECT_EQ(packet.size(), 4u);
}

TEST_F(PacketCodecTest, UnknownIdCostsOnlyItsOwnEntry) {
  vt::testing::ExpectLoggedError noRow("Response Protocol Error Id [9999]");
  vt::testing::ExpectLoggedError dropped("deserialize error type=9999");
  net.AddInData(PeerCodec::Pack({{kHint, HintBody(1)}, {9999, {0}}, {kHint, HintBody(3)}}, false));
  // The body length of the unknown entry lets the reader step over it to the hint behind.
  EXPECT_EQ(HintIndices(testing::DrainResponses()), (std::vector<int>{1, 3}));
}

TEST_F(PacketCodecTest, IgnoringKeepsTheStreamAligned) {
  auto first = PeerCodec::Pack({{kHint, HintBody(1)}}, false);
  auto second = PeerCodec::Pack({{kHint, HintBody(2)}}, false);
  net.AddInData(std::span(first).first(5));
  net.SetIgnoreReqResp(true);
  // The rest of the first packet is still consumed while its message is dropped. Were these bytes
  // skipped unread, the 5 already held would swallow the start of the second packet.
  net.AddInData(std::span(first).subspan(5));
  RequestFactory::SendCDTimeRequest(1, 1);
  EXPECT_FALSE(net.NeedSend());
  net.SetIgnoreReqResp(false);
  net.AddInData(second);
  EXPECT_EQ(HintIndices(testing::DrainResponses()), (std::vector<int>{2}));
}

struct CountingRecovery : ICorruptDataRecovery {
  int calls = 0;
  void ResendLoginRequest() override { ++calls; }
};

TEST_F(PacketCodecTest, CorruptGzipReloadsOnlyWhileEnteringTheGameServer) {
  vt::testing::ExpectLoggedError decode("2 Decode Error [");
  vt::testing::ExpectLoggedError reason(S_E_Compression);
  auto recovery = MakePtr<CountingRecovery>();
  NetServices::SetCorruptDataRecovery(recovery);
  auto packet = PeerCodec::Pack({{kHint, HintBody(1)}, {kHint, HintBody(2)}}, true);
  // Spares the start and the last 8 bytes, so the packet is still cut and recognised as
  // compressed, and the damage shows when it is unzipped.
  for (std::size_t i = 16; i < packet.size() - 8; ++i) packet[i] ^= 0x5A;
  net.AddInData(packet);
  EXPECT_EQ(recovery->calls, 0);
  // The same bytes are fed again, so this flag alone accounts for the recovery call.
  ConnectionState::IsEnteringGameServer = true;
  net.AddInData(packet);
  EXPECT_EQ(recovery->calls, 1);
  EXPECT_TRUE(testing::DrainResponses().empty());
}

TEST_F(PacketCodecTest, UnzippedOutputIsBoundedByThePacketLimit) {
  vt::testing::ExpectLoggedError decode("2 Decode Error [");
  vt::testing::ExpectLoggedError reason("above the packet limit");
  // Ten 4 MiB entries compress to little but would un-gzip past the 32 MiB limit.
  std::vector<PeerMessage> entries(10, PeerMessage{1, std::vector<uint8_t>(4 << 20, 0)});
  // A valid hint behind the oversized entries: the empty queue shows that nothing of such a packet
  // is delivered.
  entries.push_back({kHint, HintBody(1)});
  auto packet = PeerCodec::Pack(entries, true);
  // The packet as sent is under 1 MiB, so its own length cannot be what gets it refused.
  ASSERT_LT(packet.size(), 1u << 20);
  net.AddInData(packet);
  EXPECT_TRUE(testing::DrainResponses().empty());
}

TEST_F(PacketCodecTest, ResetForgetsPartialBytes) {
  auto packet = PeerCodec::Pack({{kHint, HintBody(1)}}, false);
  // Without the reset these 7 bytes would count as the start of the next packet and shift
  // everything after them.
  net.AddInData(std::span(packet).first(7));
  net.reset();
  net.AddInData(packet);
  EXPECT_EQ(HintIndices(testing::DrainResponses()), (std::vector<int>{1}));
}

TEST_F(PacketCodecTest, CompressedOutsideDataIsQueued) {
  auto body = HintBody(9);
  auto gz = peer::GzipBytes(body);
  bool seen = false;
  // The data is one compressed body with no packet around it, so the id is passed separately. The
  // message goes both to the callback and into the response queue.
  net.UnzipExtendData(kHint, gz, [&](const Ptr<protocol::TBase>&) { seen = true; });
  EXPECT_TRUE(seen);
  EXPECT_EQ(HintIndices(testing::DrainResponses()), (std::vector<int>{9}));
}

}  // namespace
}  // namespace vt::net
