/*
 * Connects the ally feature to the client: it describes its components to the registry, registers
 * the camps service and installs handlers for the server's replies. Replies take one of three ways
 * from here: to AllyManager, to a screen that is currently open, or out as game events. Replies
 * meant for a closed screen are dropped, since these handlers keep nothing for later.
 * AllyManager's start and stop are handed over as callbacks and are not run during the
 * installation.
 */
#include "features/allies/allies_install.h"

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/business_center_loader_manager.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/allies/ally/ally_manager.h"
#include "features/allies/ally/black_list_view.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/ally/find_player_view.h"
#include "features/allies/camps/barbarian_building.h"
#include "features/allies/camps/barbarian_invade_view.h"
#include "features/allies/camps/barbecue_building.h"
#include "features/allies/camps/barbecue_ingredient_panel.h"
#include "features/allies/camps/barbecue_view.h"
#include "features/allies/camps/exterminate_bandit_building.h"
#include "features/allies/camps/exterminate_bandit_view.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "features/allies/fishing/fish_view.h"
#include "features/allies/hub/activity_hub_view.h"
#include "features/allies/hub/advance_ally_view.h"
#include "features/allies/hub/ally_output_view.h"
#include "features/allies/hub/evaluate_view.h"
#include "net/response_case_registry.h"
#include "protocol/activity/activity_list.h"
#include "protocol/activity/sign_in.h"
#include "protocol/combat/challenge.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/message_ids.h"
#include "protocol/session/friend.h"
#include "protocol/session/push_and_cooldown.h"

namespace vt::allies {
namespace {

using messages::ResponseId;

constexpr std::string_view kShare = "allies";
constexpr int kFriendQueryAnswer = 11;

int16_t Id(ResponseId id) {
  return static_cast<int16_t>(id);
}

// A friend query's answer while the player list is open turns the list into a friend picker.
void OnFriendQuery(const net::ResponseWrapperPtr& rw) {
  // Null if the reply is of another type. The screen is then not even looked up, and both a wrong
  // type and a closed list end at the same return.
  Ptr<messages::MyFriendsResponse> lists = rw->As<messages::MyFriendsResponse>();
  Ref<FindPlayerListView> list = lists ? FindPlayerListView::Current() : nullptr;
  if (!list) return;
  list->ShowBusy(false);
  // A missing friend list is replaced by an empty one, so the screen receives a list to show in
  // either case.
  list->SetFrends(lists->QueryFriendList() ? lists->QueryFriendList()
                                           : List<Ptr<messages::FriendResponse>>::Make());
}

// The older hub's replies go to it only while it is open; closed, they are not its business.
template <class Message, void (ActivityHubView::*Set)(Ptr<Message>)>
void ToOpenHub(const net::ResponseWrapperPtr& rw) {
  // The setter is a template argument, which makes each use a plain function with nothing
  // captured, fit to be passed as a handler. A ListActivity reply, for instance, is cast to
  // ListActivityResponse and ends in SetXianshiResponse.
  Ptr<Message> reply = rw->As<Message>();
  Ref<ActivityHubView> hub = reply ? ActivityHubView::Current() : nullptr;
  if (hub) ((*hub).*Set)(reply);
}

void InstallHubCases(net::ResponseCaseRegistry& cases) {
  // The hub's four cases name no answer types, and ToOpenHub does not look at the type either: the
  // hub's setter gets the reply whole.
  cases.Install(Id(ResponseId::ListActivity), kShare, std::vector<int>{},
                ToOpenHub<messages::ListActivityResponse, &ActivityHubView::SetXianshiResponse>);
  cases.Install(Id(ResponseId::TimingStrengthList), kShare, std::vector<int>{},
                ToOpenHub<messages::TimingStrengthListResponse, &ActivityHubView::SetTiliResponse>);
  cases.Install(Id(ResponseId::MonthQianDao), kShare, std::vector<int>{},
                ToOpenHub<messages::MonthQianDaoResponse, &ActivityHubView::SetMonthResponse>);
  cases.Install(
      Id(ResponseId::ChallengeAll), kShare, std::vector<int>{},
      ToOpenHub<messages::ChallengeAllResponse, &ActivityHubView::SetChallengeAllResponse>);
}

// The barbarians' replies that reach the camp and the invasion screen as events: the camp
// hidden once its award is collected (4), the allies who may help (5). An attack's progress (20)
// is raised by the dungeon city together with the defence it carries, in that order.
enum BarbarianAnswer : int8_t { CampAwardCollected = 4, AlliesToAsk = 5 };

void OnBarbarians(const net::ResponseWrapperPtr& rw) {
  Ptr<messages::VTQ_ClanFightBarbariansResponse> reply =
      rw->As<messages::VTQ_ClanFightBarbariansResponse>();
  if (!reply) return;
  auto events = app::GameEventManager::Instance();
  // The types handled here must match those named where this handler is installed, so a new one
  // has to be added in both places.
  switch (reply->RespType()) {
    case CampAwardCollected:
      events->Dispatch(app::GameEventConst::COLLECTED_BARBARIAN_AWARD);
      return;
    case AlliesToAsk:
      // Without a list of allies no event is raised, so listeners can count on getting one as the
      // first parameter.
      if (reply->DungeonAllyUserList())
        events->Dispatch(app::GameEventConst::THANK_BARBARIAN_ALLYFREND,
                         app::MakeInput(reply->DungeonAllyUserList()));
      return;
    default: return;
  }
}

void InstallResponseCases() {
  auto cases = net::ResponseCaseRegistry::Instance();
  // The reply is passed on uncast, because ProcessNetData does its own cast and branches on the
  // answer type. The manager is looked up when a reply arrives, not captured now.
  cases->Install(Id(ResponseId::DungeonAllyAll), kShare, std::vector<int>{},
                 [](const net::ResponseWrapperPtr& rw) {
                   AllyManager::Instance()->ProcessNetData(rw->response);
                 });
  // OnFriendQuery does not check the answer type itself; it relies on being installed for this one
  // answer.
  cases->Install(Id(ResponseId::MyFriends), kShare, {kFriendQueryAnswer}, OnFriendQuery);
  InstallHubCases(*cases);
  cases->Install(Id(ResponseId::ClanFightBarbarians), kShare, {CampAwardCollected, AlliesToAsk},
                 OnBarbarians);
  app::BusinessCenterLoaderManager::RegisterManager(
      AllyManager::kManagerName, [] { AllyManager::Instance()->Start(); },
      [] {
        // Checked first, so that stopping does not call up a manager just to destroy it.
        if (AllyManager::HasInstance()) AllyManager::Instance()->Destroy();
      });
}

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  DialogView::Describe(registry);
  FindPlayerView::Describe(registry);
  FindPlayerListView::Describe(registry);
  BlackListView::Describe(registry);
  AllyOutputView::Describe(registry);
  AllyView::Describe(registry);
  AllyResponseView::Describe(registry);
  AdvanceAllyView::Describe(registry);
  FishView::Describe(registry);
  AlliedForcesCrusadeView::Describe(registry);
  ActivityHubView::Describe(registry);
  ExterminateBanditBuilding::Describe(registry);
  BarbecueBuilding::Describe(registry);
  BarbecueView::Describe(registry);
  MyBarbecueIngredientPanel::Describe(registry);
  BarbecueIngredientPanel::Describe(registry);
  ExterminateBanditView::Describe(registry);
  BarbecueAllyItem::Describe(registry);
  BarbarianBuilding::Describe(registry);
  BarbarianInvadeView::Describe(registry);
  // Registered under the interface, so users of the service depend on IAllyCamps and not on the
  // class behind it.
  core::VTServices::Instance()->Register<dungeon_city::IAllyCamps>(MakePtr<AllyCamps>());
  EvaluateView::Describe(registry);
  // The handlers reach for screens and the manager when a reply comes in, so installing them needs
  // none of these to exist yet.
  InstallResponseCases();
}

}  // namespace vt::allies
