#include <gtest/gtest.h>

#include <stdexcept>

#include "net/net_fixture.h"
#include "peer/scripted_peer.h"
#include "protocol/item/store.h"
#include "protocol/message_ids.h"
#include "protocol/session/mail.h"
#include "protocol/session/player_detail.h"
#include "protocol/session/ranking.h"

namespace vt::net {
namespace {

using messages::ResponseId;

// Ids that no server document fixes are chosen once in the id table; the client's decoder and
// the scripted peer read the same table, so both sides agree on them.
TEST(ChosenIdsTest, TheClientAndThePeerReadTheSameChosenIds) {
  testing::FreshTransport transport;
  auto responses = ResponseProtocolManager::Instance();
  EXPECT_TRUE(PtrCast<messages::ShortMsgListResponse>(
      responses->InstanceProtocol(static_cast<int16_t>(ResponseId::ShortMsgList))));
  EXPECT_TRUE(PtrCast<messages::VTQ_BuyResponse>(
      responses->InstanceProtocol(static_cast<int16_t>(ResponseId::Buy))));
  EXPECT_TRUE(PtrCast<messages::QueryPlayerDetailResponse>(
      responses->InstanceProtocol(static_cast<int16_t>(ResponseId::QueryPlayerDetail))));
  EXPECT_TRUE(PtrCast<messages::TopResponse>(
      responses->InstanceProtocol(static_cast<int16_t>(ResponseId::Top))));

  peer::ScriptedPeer peer(peer::Scenario::Parse(R"({"rules": []})"));
  EXPECT_FALSE(
      peer.Encode({static_cast<int16_t>(ResponseId::QueryPlayerDetail), "", R"({"User_id": 7})"})
          .empty());
  constexpr int16_t kUnusedId = 999;
  EXPECT_THROW(peer.Encode({kUnusedId, "", "{}"}), std::runtime_error);
}

}  // namespace
}  // namespace vt::net
