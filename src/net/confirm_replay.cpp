/*
 * Handles the server's confirmation answer: the installed case hands the message to the
 * confirmation screen, the cost figures are plain arithmetic on the two gold balances, and a
 * confirmed request is rebuilt from its bytes and sent through the network manager.
 */
#include "net/confirm_replay.h"

#include <algorithm>
#include <exception>

#include "net/net_log.h"
#include "net/net_mgr.h"
#include "net/net_services.h"
#include "net/protocol_managers.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/confirmation.h"

namespace vt::net {

void ConfirmReplay::Install() {
  ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::Confirm), [](const ResponseWrapperPtr& rw) {
        auto message = rw->As<messages::VTQ_ConfirmResponse>();
        if (!message) {
          throw ArgumentError("unexpected message class for response " +
                              std::to_string(rw->responseType));
        }
        if (auto screen = NetServices::ConfirmationScreen()) screen->Open(message);
      });
}

// With gold 30, bought 50 and need 40, the total falls from 80 to 40, `goldAfter` is 0 and the 10
// still owed lowers bought gold to 40.
ConfirmationCost ConfirmationCost::Of(int64_t gold, int64_t bought, int64_t need) {
  ConfirmationCost cost;
  cost.total = gold + bought;
  cost.totalAfter = gold + bought - need;
  // Bought gold covers only what gold cannot.
  cost.boughtAfter = bought + std::min<int64_t>(gold - need, 0);
  cost.goldAfter = std::max<int64_t>(gold - need, 0);
  return cost;
}

bool ConfirmReplay::Send(int16_t requestType, std::span<const uint8_t> request) {
  Ptr<protocol::TBase> message = RequestProtocolManager::Instance()->InstanceProtocol(requestType);
  if (!message) return false;
  try {
    // Decoding fills the message in place, so a failure must return before `SendRequest`, or a
    // half-read request would go out.
    protocol::RecordCodec::Deserialize(request, *message);
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    return false;
  }
  NetMgr::Instance()->SendRequest(NetPoolHelper::CreateRequest(requestType, message));
  return true;
}

}  // namespace vt::net
