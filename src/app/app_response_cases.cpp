/*
 * Routes twelve kinds of server message to their effect in the client. Each handler is a small
 * function stored in the network's case registry under its response id; when a message arrives it
 * checks the message class, then stores the message in `GameCache`, raises a game event with it,
 * or passes it to the hint view. The handlers keep no state of their own, and what they remember
 * lives in `GameCache`. Removal works from a separate list of ids, which has to agree with the ids
 * installed.
 */
#include "app/app_response_cases.h"

#include <string>

#include "app/config/game_cache.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "base/error.h"
#include "net/response_case_registry.h"
#include "protocol/activity/bonfire.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/clan/clan_point_official.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/item/pay.h"
#include "protocol/message_ids.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/hints.h"
#include "protocol/session/sign_out.h"

namespace vt::app {
namespace {

using messages::ResponseId;
using net::ResponseWrapperPtr;

// `RespType` of the bonfire answer that carries the barbecue's state.
constexpr int8_t kBarbecueStateRespType = 5;
// `RespType` of the bandit answer that opens the bandit camp.
constexpr int8_t kBanditInitRespType = 0;
// `ReqType` of the real-name answer that is kept.
constexpr int8_t kRealNameQueryReqType = 0;

// Must name the same ids as `InstallResponseCases`. An id installed there but left out here would
// keep its handler after `UninstallResponseCases`.
const std::initializer_list<ResponseId> kIds = {ResponseId::UIHint,
                                                ResponseId::UIHintList,
                                                ResponseId::SystemAnnounces,
                                                ResponseId::ActiveDegree,
                                                ResponseId::Pay,
                                                ResponseId::BuildFunction,
                                                ResponseId::GeneralSwap,
                                                ResponseId::BonfireBarbecue,
                                                ResponseId::ClanPointOfficial,
                                                ResponseId::AnnihilateRobber,
                                                ResponseId::PlayerReal,
                                                ResponseId::SignOut};

// The message as its case expects it; another class fails the dispatch of that message.
template <class T>
Ptr<T> Expect(const ResponseWrapperPtr& rw) {
  // `As` gives null when the message is of another class, and the throw then stops the handler
  // before it stores or raises anything. The text carries the numeric response type, so the
  // failing message can be identified.
  Ptr<T> message = rw->As<T>();
  if (!message) {
    throw ArgumentError("unexpected message class for response " +
                        std::to_string(rw->responseType));
  }
  return message;
}

// The registry is keyed by the 16-bit number of the id, and `UninstallResponseCases` uses the same
// cast, so both reach the same entry.
void Install(ResponseId id, net::ResponseCaseRegistry::Case handling) {
  net::ResponseCaseRegistry::Instance()->Install(static_cast<int16_t>(id), std::move(handling));
}

// Listeners read the message back as its own class.
template <class T>
void Raise(int32_t event, const Ptr<T>& message) {
  GameEventManager::Instance()->Dispatch(event, MakeInput(message));
}

// Looks the view up for each message, so a view registered later is picked up without reinstalling
// the handlers. With no view registered the hint is dropped.
void ShowHint(const ResponseWrapperPtr& rw) {
  if (auto view = core::VTServices::Find<IHintView>()) view->AddHint(rw->response);
}

}  // namespace

void InstallResponseCases() {
  Install(ResponseId::UIHint, [](const ResponseWrapperPtr& rw) {
    // Called for its check alone: the result is unused, but a wrong class throws before the hint
    // is shown.
    Expect<messages::UIHintResponse>(rw);
    ShowHint(rw);
  });
  Install(ResponseId::UIHintList, [](const ResponseWrapperPtr& rw) {
    Expect<messages::UIHintListResponse>(rw);
    ShowHint(rw);
  });
  Install(ResponseId::SystemAnnounces, [](const ResponseWrapperPtr& rw) {
    // Each announcement replaces the last. If `Expect` throws, the assignment does not happen and
    // the earlier record stays; the payment and sign-out records behave alike.
    GameCache::AnnResp = Expect<messages::SystemAnnouncesResponse>(rw);
  });
  // The daily activity screen binds the message itself when it is open (its own handler).
  Install(ResponseId::ActiveDegree, [](const ResponseWrapperPtr& rw) {
    Raise(GameEventConst::DAILY_TRACE_DATA, Expect<messages::ActiveDegreeResponse>(rw));
  });
  Install(ResponseId::Pay, [](const ResponseWrapperPtr& rw) {
    GameCache::payResponse = Expect<messages::PayResponse>(rw);
  });
  Install(ResponseId::BuildFunction, [](const ResponseWrapperPtr& rw) {
    Raise(GameEventConst::DUNGEON_CITY_VIEW_BUILD, Expect<messages::VTQ_BuildFunctionResponse>(rw));
  });
  Install(ResponseId::GeneralSwap, [](const ResponseWrapperPtr& rw) {
    auto message = Expect<messages::VTQ_GeneralSwapResponse>(rw);
    // `ChildSwap` is read when the answer arrives, not when the request was sent, and picks
    // exactly one of the two events.
    Raise(GameCache::ChildSwap ? GameEventConst::GENERAL_SWAP_CHILD : GameEventConst::GENERAL_SWAP,
          message);
  });
  Install(ResponseId::BonfireBarbecue, [](const ResponseWrapperPtr& rw) {
    auto message = Expect<messages::VTQ_BonfireBarbecueResponse>(rw);
    // The same response id carries several kinds of answer. A `RespType` of 5 raises the event;
    // one of 4, for example, is accepted and has no effect.
    if (message->RespType() == kBarbecueStateRespType) {
      Raise(GameEventConst::UPDATE_BARBECUE_STATE, message);
    }
  });
  Install(ResponseId::ClanPointOfficial, [](const ResponseWrapperPtr& rw) {
    Raise(GameEventConst::INIT_CLAN_POINT_OFFICIAL_DATA,
          Expect<messages::VTQ_ClanPointOfficialResponse>(rw));
  });
  // Taken only when it is of its class.
  Install(ResponseId::AnnihilateRobber, [](const ResponseWrapperPtr& rw) {
    auto message = rw->As<messages::VTQ_AnnihilateRobberResponse>();
    // The null test has to come first, since `As` was used in place of `Expect` and a message of
    // another class is ignored here without an error.
    if (message && message->RespType() == kBanditInitRespType) {
      Raise(GameEventConst::EXTERMINATEBANDIT_INIT, message);
    }
  });
  Install(ResponseId::PlayerReal, [](const ResponseWrapperPtr& rw) {
    auto message = Expect<messages::VTQ_PlayerRealResponse>(rw);
    // The first matching answer wins: once `VoskRealName` is set, later ones leave it alone until
    // something clears it. An answer with a `ReqType` other than 0 is never stored.
    if (!GameCache::VoskRealName && message->ReqType() == kRealNameQueryReqType) {
      GameCache::VoskRealName = message;
    }
  });
  Install(ResponseId::SignOut, [](const ResponseWrapperPtr& rw) {
    GameCache::SignOutResponse = Expect<messages::VTQ_SignOutResponse>(rw);
  });
}

void UninstallResponseCases() {
  // Without this test, `Instance` would be asked for a registry that does not exist, merely to
  // remove handlers from it.
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  for (ResponseId id : kIds)
    net::ResponseCaseRegistry::Instance()->Remove(static_cast<int16_t>(id));
}

}  // namespace vt::app
