// The senders fill every field from its own argument, in the message its request id names: one
// sender of each group, with texts, zeros, lists and maps. An unset optional field is left out of
// the JSON form, so a field a sender forgets shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/i_monitor.h"
#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "protocol/runtime/record_json.h"

namespace vt::net {
namespace {

// Turns each request into its id, a space and its JSON form, which is the format of the expected
// strings. It is told of a request during the send itself, so the test reads the list without
// encoding a packet.
struct Recorder : IMonitor {
  std::vector<std::string> seen;
  bool OnMonitorRequest(const RequestWrapperPtr& rw) override {
    seen.push_back(std::to_string(rw->requestType) + " " +
                   protocol::RecordJson::Write(*rw->request));
    return false;
  }
  bool OnMonitorResponse(const ResponseWrapperPtr&) override { return false; }
};

// The send is stored as a function so that it runs inside the loop, after the recorder has been
// cleared.
struct SenderCase {
  const char* name;
  std::function<void()> send;
  const char* expected;
};

TEST(RequestSendersTest, EachSenderSetsItsFieldsInItsOwnMessage) {
  testing::FreshTransport transport;
  auto recorder = MakePtr<Recorder>();
  // Must precede the first send, because the recorder sees just what is sent while it is
  // registered.
  NetMgr::Instance()->Register(recorder);
  // The JSON lists fields in the message's order, not in the order of the sender's arguments. In
  // the cross-server case the second argument, 2, appears as GroupId, behind the four Against and
  // Bet fields. Values within a case mostly differ, so two swapped arguments change the text.
  const std::vector<SenderCase> cases = {
      {"general, a text and a zero",
       [] { RequestFactory::SendNewGeneralRequest(1, 0, 7, "Guan", 2); },
       R"(107 {"ReqType":1,"Id":0,"General_id":7,"Content":"Guan","Page":2})"},
      {"item, a map", [] { RequestFactory::SendBuyRequest(2, 3, {{5, 6}}, 0, 1); },
       R"(54 {"ReqType":2,"Number":3,"ItemMap":{"5":6},"Resource_id":0,"Resource_type":1})"},
      {"activity, a list", [] { RequestFactory::SendVTQ_EntertainRequest(3, {4, 5}); },
       R"(175 {"ReqType":3,"Lock_general_id_list":[4,5]})"},
      {"clan", [] { RequestFactory::SendVTQ_ClanBuildingRequest(1, 2, 3, {9}, 4); },
       R"(257 {"ReqType":1,"Point_id":2,"Build_id":3,"Troop_ids":[9],"Deliver_number":4})"},
      {"combat, a map of lists",
       [] { RequestFactory::SendVTQ_FormationRequset(1, 2, {{3, List<int32_t>{4, 5}}}); },
       R"(204 {"ReqType":1,"Id":2,"GenrealMap":{"3":[4,5]}})"},
      {"cross-server, a map of maps",
       [] { RequestFactory::SendVTQ_KingsFightRequest(1, 2, 3, 4, 5, 6, {{7, {{8, 9}}}}); },
       R"(80 {"ReqType":1,"Against_id":3,"Bet_user_id":4,"Bet_money":5,"Bet_user_server_id":6,"GroupId":2,"GeneralFormation":{"7":{"8":9}}})"},
      {"dungeon", [] { RequestFactory::SendVTQ_WorldMapSingleRequest(4, 68027); },
       R"(87 {"ReqType":4,"Dungeon_id":68027})"},
      {"family", [] { RequestFactory::SendVTQ_ChildrenBanditRequest(1, 2, {3}); },
       R"(233 {"ReqType":1,"Id":2,"Children_ids":[3]})"},
      {"session, a null text stays unset",
       [] { RequestFactory::SendShortMsgRequest(1, 2, 3, true, "Zhang", nullptr, 4, "Hi", 5); },
       R"(49 {"ReqType":1,"MsgID":2,"MsgType":3,"Ok_or_cancel":true,"UserName":"Zhang","Content":null,"List_type":4,"Title":"Hi","User_id":5})"},
  };
  for (const SenderCase& c : cases) {
    // Drops the previous case's line, so that the count below covers one sender.
    recorder->seen.clear();
    c.send();
    // Stops the test on a wrong count, since the next line reads the first element; it also
    // catches a sender that sends twice.
    ASSERT_EQ(recorder->seen.size(), 1u) << c.name;
    EXPECT_EQ(recorder->seen[0], c.expected) << c.name;
  }
  // Takes the recorder off the NetMgr before the local variables are destroyed.
  NetMgr::Instance()->Unregister(recorder);
}

}  // namespace
}  // namespace vt::net
