/*
 * Turns a press on a clan into a question and, after a yes, into a request. Act reads the current
 * relation from ClanFightCtrl and picks a text with its request type; Confirm opens the dialog,
 * and its callback calls SendClanFight. Nothing here writes to the controller, so its state stays
 * as it was after a request goes out.
 */
#include "features/clan/overview/alliance_rules.h"

#include "app/config/const_dict.h"
#include "base/callback.h"
#include "base/format.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"

namespace vt::clan::alliance {
namespace {

constexpr int32_t kDialogPriority = 60;

}  // namespace

void SendClanFight(int8_t reqType, int32_t clanId, int32_t donateForcesNum) {
  net::RequestFactory::SendVTQ_ClanFightRequest(reqType, 0, 0, nullptr, nullptr, 0, clanId, 0,
                                                donateForcesNum, 0);
}

namespace {

std::string DictText(int dict, int key, int32_t clanId) {
  return Format(app::ConstDict::Instance()->GetStringDictValue(dict, key).Str(), ClanName(clanId));
}

void Confirm(int key, int32_t nameClan, int8_t reqType, int32_t clanId) {
  // The callback captures the request type and clan by value and is bound to no object, so the
  // answer may come after the calling screen is gone.
  resources::DialogMgr::Instance()->OpenDialog(
      DictText(kConfirmDict, key, nameClan), Unbound<void(bool)>([reqType, clanId](bool yes) {
        if (yes) SendClanFight(reqType, clanId);
      }),
      false, resources::DialogMgr::kConfirmDialog, kDialogPriority);
}

}  // namespace

bool IsPlayerClan(int32_t clanId) {
  return clanId >= 1 && clanId <= 3;
}

std::string ClanName(int32_t clanId) {
  return app::ConstDict::Instance()->GetStringDictValue(kClanNamesDict, clanId).Str();
}

int32_t OwnClan() {
  const int32_t clan =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
  // An attribute outside 1 to 3, such as 5, becomes 0, which callers test as "no clan".
  return IsPlayerClan(clan) ? clan : 0;
}

void Act(int32_t target, bool relationShown) {
  Ptr<clan_fight::ClanFightCtrl> ctrl = clan_fight::ClanFightCtrl::Instance();
  const int32_t ally = ctrl->AllianceClanId;
  if (relationShown) {
    if (ctrl->AllianceState == AllianceInForce) {
      return Confirm(EndAllianceText, ally, EndAllianceReq, ally);
    }
    return Confirm(WithdrawText, target, WithdrawReq, target);
  }
  if (ally != 0) {
    // AllianceState itself is the key of the refusal text, so 1 and 2 give different messages
    // naming the ally.
    return resources::DialogMgr::Instance()->OpenMessage(
        DictText(kRefusalDict, ctrl->AllianceState, ally), true,
        resources::DialogMgr::kMessageDialog, kDialogPriority);
  }
  Confirm(ProposeText, target, ProposeReq, target);
}

}  // namespace vt::clan::alliance
