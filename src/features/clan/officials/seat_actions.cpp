/*
 * Turns taps on official seats into server requests, going through a formation editor, a player
 * list or the holder card where the action needs one. The helpers open these screens
 * asynchronously and hand them callbacks that carry the seat's point, index and holder until the
 * player confirms or taps. Rank and clan checks are separate functions for the views to call; the
 * actions themselves do not repeat them. Nothing here alters a seat locally.
 */
#include "features/clan/officials/seat_actions.h"

#include "features/army/formation/formation_editor_settings.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/clan/officials/satrap_info_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_point.h"
#include "resources/screens/scene_mgr.h"
#include "state/embattle_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using messages::ClanPointOfficialPosition;
using messages::EmbattleType;
using messages::PlayerAttribute;

int32_t Attribute(PlayerAttribute attribute) {
  return state::PlayerMgr::Instance()->GetAttributeI32(attribute);
}

// `userId` is the seat's holder or the player to appoint; `replaceId` matters to a replacement and
// is 0 otherwise.
void Send(int8_t reqType, int32_t pointId, int32_t userId, int32_t index, int32_t replaceId = 0) {
  net::RequestFactory::SendVTQ_ClanPointOfficialRequest(reqType, pointId, userId, index, replaceId);
}

template <class View, class SetUp>
void OpenScreen(int32_t sceneId, SetUp setUp) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The screen arrives later, so `setUp` is moved into the callback and must own what it captures.
  // It is skipped when the loaded screen is not a `View`.
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                  [setUp = std::move(setUp)](Ref<ui::IVTSceneViewer> screen) {
                                    if (Ref<View> view = RefCast<View>(screen)) setUp(*view);
                                  }));
}

// Gives 0 when the tapped row or its player info is null.
int32_t TappedUser(const Ptr<messages::CabinetMemberInfo>& member) {
  Ptr<messages::CabinetPlayerInfo> player = member ? member->PlayerInfo() : nullptr;
  return player ? player->User_id() : 0;
}

// The clan's player list for `pointId`, each tap handed to `onTap`; the list asks for its players.
void OpenCandidates(int32_t pointId, bool closeList,
                    std::function<void(Ptr<messages::CabinetMemberInfo>)> onTap) {
  OpenScreen<ClanPlayerListView>(
      ClanPlayerListView::kSceneId, [pointId, closeList, onTap](ClanPlayerListView& list) {
        list.SetCloseOnClick(closeList);
        list.SetOnClick(Unbound<void(Ptr<messages::CabinetMemberInfo>)>(onTap));
        // Asked for after the tap handler and the closing rule are set, so the list is ready when
        // its players arrive.
        ClanFightCtrl::SendClanFightRequest(kSeatCandidatesReq, pointId);
      });
}

// A position with general 0 is empty: {1: 0, 2: 0} gives false, {1: 0, 2: 57} gives true. A null
// or empty map gives false.
bool HasGeneral(const Map<int32_t, int32_t>& site) {
  if (!site) return false;
  for (const auto& [position, general] : site) {
    if (general != 0) return true;
  }
  return false;
}

// A null site becomes an empty map, so the defence gets a map for each of its four sites.
Map<int32_t, int32_t> CopyOf(const Map<int32_t, int32_t>& site) {
  return site ? site.Copy() : Map<int32_t, int32_t>::Make();
}

}  // namespace

bool IsChangedSeatsResp(int8_t respType) {
  // These answers carry the same numbers as the requests that change a seat: both battles,
  // appointing, replacing and dismissing.
  switch (respType) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8: return true;
    default: return false;
  }
}

int32_t HolderId(const ClanPointOfficialPosition& seat) {
  const Ptr<messages::ClanPointOfficialInfo>& holder = seat.ClanPointOfficialInfo();
  return holder ? holder->UserId() : 0;
}

bool IsOwnClanPoint(int32_t pointId) {
  Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(pointId);
  // A point the controller does not hold counts as not the player's own.
  return point && point->Clan_id() == Attribute(PlayerAttribute::clan);
}

int32_t CabinetRank() {
  return Attribute(PlayerAttribute::cabinet);
}

bool IsCabinetManager() {
  const int32_t rank = CabinetRank();
  return rank >= 1 && rank <= 3;
}

void CopyAttackToDefence() {
  auto embattles = state::EmbattleMgr::Instance();
  // A defence with at least one general in its first site is the player's own choice and is left
  // alone.
  if (auto defence = embattles->Get(EmbattleType::StrongholdOfficerDefence);
      defence && HasGeneral(defence->General_site())) {
    return;
  }
  auto attack = embattles->Get(EmbattleType::StrongholdOfficerAttack);
  if (!attack) return;
  // The local defence is filled first, since the request that follows names just the formation
  // type.
  embattles->UpdateEmbattleTemp(EmbattleType::StrongholdOfficerDefence,
                                CopyOf(attack->General_site()), CopyOf(attack->General_site2()),
                                CopyOf(attack->General_site3()), CopyOf(attack->General_site4()));
  embattles->SendRealEmbattleRequest(EmbattleType::StrongholdOfficerDefence);
}

void OpenOfficeFormationEditor(army::FormationEditorSettings settings) {
  // With no scene manager there are no scenes to return to, and the caller's own onBack is kept;
  // otherwise it is replaced below.
  if (!resources::SceneMgr::HasInstance()) return army::OpenFormationEditor(std::move(settings));
  resources::SceneMgr::Instance()->LogScenes();
  settings.onBack = Unbound<void(bool, bool)>([](bool, bool) {
    // Checked again because the editor may close long after it was opened.
    if (resources::SceneMgr::HasInstance()) resources::SceneMgr::Instance()->RevertScenes();
  });
  army::OpenFormationEditor(std::move(settings));
}

void BattleForSeat(const Ptr<ClanPointOfficialPosition>& seat, int8_t code) {
  if (!seat) return;
  army::FormationEditorSettings settings;
  settings.embattleType = static_cast<int32_t>(EmbattleType::StrongholdOfficerAttack);
  // Read now rather than on confirming, so the request names the seat as it was tapped. An empty
  // seat 4 of point 12 with code 1 sends (1, 12, 0, 4, 0).
  const int32_t pointId = seat->Point_id();
  const int32_t holder = HolderId(*seat);
  const int32_t index = seat->Index();
  settings.onSend = Unbound<void()>([code, pointId, holder, index] {
    Send(code, pointId, holder, index);
    CopyAttackToDefence();
  });
  OpenOfficeFormationEditor(std::move(settings));
}

void AppointToSeat(const Ptr<ClanPointOfficialPosition>& seat, bool closeList) {
  if (!seat) return;
  const int32_t pointId = seat->Point_id();
  const int32_t index = seat->Index();
  OpenCandidates(pointId, closeList, [pointId, index](Ptr<messages::CabinetMemberInfo> member) {
    Send(SeatAppointReq, pointId, TappedUser(member), index);
  });
}

void OpenHolderCard(const Ptr<ClanPointOfficialPosition>& seat, int32_t timeLeft) {
  if (!seat || !seat->ClanPointOfficialInfo()) return;
  OpenScreen<SatrapInfoView>(SatrapInfoView::kSceneId, [seat, timeLeft](SatrapInfoView& card) {
    Ref<SatrapInfoView> self(&card);
    card.OnAction = Unbound<void(int32_t, int32_t)>([seat, self](int32_t code, int32_t holder) {
      const int32_t pointId = seat->Point_id();
      const int32_t index = seat->Index();
      switch (code) {
        case DismissHolderAction:
          Send(SeatDismissReq, pointId, holder, index);
          // The card closes at once, without waiting for the server's answer.
          if (self) self->OnBack();
          return;
        case ReplaceHolderAction:
          // The card closes only once a replacement is tapped; the list stays for the next.
          OpenCandidates(pointId, false,
                         [pointId, index, holder, self](Ptr<messages::CabinetMemberInfo> member) {
                           // The present holder goes as the user and the tapped player as the
                           // replacement, the reverse of appointing, where the tapped player is
                           // the user.
                           Send(SeatReplaceReq, pointId, holder, index, TappedUser(member));
                           if (self) self->OnBack();
                         });
          return;
        default: return;
      }
    });
    card.Init(seat, timeLeft);
  });
}

}  // namespace vt::clan
