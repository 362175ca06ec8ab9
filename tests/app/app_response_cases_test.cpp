/*
 * Checks what becomes of a server response after it arrives: some are kept in GameCache, some go
 * to a view, and others are sent on as game events. Deliver runs the registered case for an id at
 * once, so its effect can be checked on the next line. The cases write to static records, which is
 * why the fixture clears them on both sides of a test.
 */
#include <gtest/gtest.h>

#include "app/app_response_cases.h"
#include "app/config/game_cache.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/activity/bonfire.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/message_ids.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/hints.h"
#include "protocol/session/sign_out.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

using messages::ResponseId;

class ResponseCasesTest : public testing::AppTest, public Trackable {
 protected:
  ResponseCasesTest() {
    GameCache::Clear();
    InstallResponseCases();
  }
  ~ResponseCasesTest() override {
    UninstallResponseCases();
    GameCache::Clear();
    GameCache::ChildSwap = false;  // not among what a return to the login screen clears
  }

  void Deliver(ResponseId id, Ptr<protocol::TBase> message) {
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(static_cast<int16_t>(id), std::move(message)));
  }

  // Records each dispatch of `event` with the message it carried.
  template <class T>
  void Listen(int event, std::vector<Ptr<T>>& seen) {
    // seen is captured by reference, so the caller's vector has to outlive every dispatch of the
    // event.
    GameEventManager::Instance()->Register(
        event, Bind(this, [&seen](const Ptr<InputEventParam>& param) -> Ptr<OutEventParam> {
          // The parameter is asked for as the message's own class and not as the base class, so
          // the case must have packed it in that form.
          seen.push_back(param->GetParam<Ptr<T>>(0));
          return nullptr;
        }));
  }

  struct Hints final : IHintView {
    void AddHint(const Ptr<protocol::TBase>& hint) override { shown.push_back(hint); }
    std::vector<Ptr<protocol::TBase>> shown;
  };
};

TEST_F(ResponseCasesTest, RecordsAreKeptAndHintsShown) {
  auto hints = MakePtr<Hints>();
  // The hint case reaches the view through this registration, so it has to precede the delivery.
  core::VTServices::Instance()->Register<IHintView>(hints);
  auto hint = MakePtr<messages::UIHintResponse>();
  Deliver(ResponseId::UIHint, hint);
  ASSERT_EQ(hints->shown.size(), 1u);
  EXPECT_EQ(hints->shown[0], Ptr<protocol::TBase>(hint));

  auto signOut = MakePtr<messages::VTQ_SignOutResponse>();
  Deliver(ResponseId::SignOut, signOut);
  EXPECT_EQ(GameCache::SignOutResponse, signOut);

  // Only the first real-name answer of the query operation is kept.
  auto first = MakePtr<messages::VTQ_PlayerRealResponse>();
  first->SetReqType(0);
  auto other = MakePtr<messages::VTQ_PlayerRealResponse>();
  other->SetReqType(1);
  // Request type 1 is delivered first to show that it is dropped and not merely replaced later.
  Deliver(ResponseId::PlayerReal, other);
  EXPECT_FALSE(GameCache::VoskRealName);
  Deliver(ResponseId::PlayerReal, first);
  Deliver(ResponseId::PlayerReal, MakePtr<messages::VTQ_PlayerRealResponse>());
  EXPECT_EQ(GameCache::VoskRealName, first);
}

TEST_F(ResponseCasesTest, EventsCarryTheMessageAsItsOwnClass) {
  std::vector<Ptr<messages::VTQ_GeneralSwapResponse>> swaps;
  std::vector<Ptr<messages::VTQ_GeneralSwapResponse>> childSwaps;
  std::vector<Ptr<messages::VTQ_BonfireBarbecueResponse>> barbecues;
  Listen(GameEventConst::GENERAL_SWAP, swaps);
  Listen(GameEventConst::GENERAL_SWAP_CHILD, childSwaps);
  Listen(GameEventConst::UPDATE_BARBECUE_STATE, barbecues);

  auto swap = MakePtr<messages::VTQ_GeneralSwapResponse>();
  Deliver(ResponseId::GeneralSwap, swap);
  // The flag alone chooses the event: the same message goes to GENERAL_SWAP while it is false and
  // to GENERAL_SWAP_CHILD while it is true, never to both.
  GameCache::ChildSwap = true;
  Deliver(ResponseId::GeneralSwap, swap);
  EXPECT_EQ(swaps, std::vector{swap});
  EXPECT_EQ(childSwaps, std::vector{swap});
  EXPECT_TRUE(GameCache::ChildSwap) << "the flag is left as it was";

  auto state = MakePtr<messages::VTQ_BonfireBarbecueResponse>();
  state->SetRespType(5);
  auto other = MakePtr<messages::VTQ_BonfireBarbecueResponse>();
  other->SetRespType(1);
  // Type 1 is ignored and type 5 is passed on, so the list ends with state alone.
  Deliver(ResponseId::BonfireBarbecue, other);
  Deliver(ResponseId::BonfireBarbecue, state);
  EXPECT_EQ(barbecues, std::vector{state});
}

TEST_F(ResponseCasesTest, AMessageOfAnotherClassFailsItsDispatch) {
  // The class is checked before the record is stored, so the failed message leaves SignOutResponse
  // null.
  EXPECT_THROW(Deliver(ResponseId::SignOut, MakePtr<messages::UIHintResponse>()), ArgumentError);
  EXPECT_FALSE(GameCache::SignOutResponse);
  // The bandit case takes only its own class, and ignores others quietly.
  EXPECT_NO_THROW(Deliver(ResponseId::AnnihilateRobber, MakePtr<messages::UIHintResponse>()));
}

}  // namespace
}  // namespace vt::app
