/*
 * Keeps the client's picture of idle hunting and carries it between the server and the screens. A
 * reply enters through OnParseResponse, ParseHunting stores its parts in `huntingList` and the
 * per-dungeon `cache`, and events then tell the screens to read again through the queries.
 * Requests leave through Send. Between replies OnUpdate counts times down directly in the cached
 * records, so whoever holds a building from GetBuilds sees the current values. The countdown runs
 * only between OnEnterDungeon and OnExitDungeon.
 */
#include "features/pve/idle/idle_hunting_ctrl.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "core/services/vt_services.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "net/request_factory.h"
#include "protocol/combat/hunting.h"
#include "protocol/general/general_attribute.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::pve {
namespace {

using messages::HuntingBuild;
using messages::HuntingPlayer;

constexpr auto kHuntingResponse = static_cast<int16_t>(messages::ResponseId::Hunting);
// Order keys of a building's players: other players, then the owner, the own player last.
constexpr int kOtherPlayerKey = -100;
constexpr int kOwnerKey = 0;
constexpr int kSelfKey = 100;
// The slot a helper's first team takes in a building where he has none yet.
constexpr int32_t kFirstHelpSlot = 1;

// Some events carry no argument, as Idle_Init_Embattles does, and their listeners then receive a
// null param.
void Raise(int32_t id, Ptr<app::InputEventParam> param = nullptr) {
  app::GameEventManager::Instance()->Dispatch(id, param);
}

int32_t TeamCount(const HuntingPlayer& player) {
  return player.HuntingList() ? player.HuntingList().Count() : 0;
}

// A team without a formation map and a team with an empty one both count as having no generals.
bool HasGenerals(const Ptr<messages::HuntingList>& team) {
  return team && team->General_site() && !team->General_site().Empty();
}

// Adds up the fighting capacity of the placed generals in 64 bits; the sites do not matter, and an
// empty formation gives 0.
int64_t Power(const IdleHuntingCtrl::Formation& generals) {
  int64_t sum = 0;
  auto store = state::GeneralMgr::Instance();
  for (const auto& [site, generalId] : generals) {
    sum += store->GetAttributeI64(
        generalId, static_cast<int32_t>(messages::GeneralAttribute::general_fighting_capacity));
  }
  return sum;
}

}  // namespace

void IdleHuntingCtrl::OnSingletonInit() {
  Listen();
}

// Drops the data but leaves the registrations of Listen in place, so the next reply can fill the
// controller again. Until then SaveEmbattle does nothing, because it needs a team list.
void IdleHuntingCtrl::OnSingletonReset() {
  cache = Map<int32_t, Ptr<IdleDungeonData>>::Make();
  huntingList = nullptr;
}

void IdleHuntingCtrl::OnSingletonRelease() {
  Unlisten();
}

void IdleHuntingCtrl::Listen() {
  // The flag keeps a second call from registering the handlers twice; Unlisten clears it, so the
  // two can alternate.
  if (listening) return;
  listening = true;
  if (auto handlers = core::VTServices::Find<core::IResponseHandlers>())
    handlers->Register(kHuntingResponse, *this);
  app::SecondUpdater::Register(Bind(this, &IdleHuntingCtrl::OnUpdate));
  auto players = state::PlayerMgr::Instance();
  players->Register(this, state::PlayerAttribute::icon, false);
  players->Register(this, state::PlayerAttribute::userName, false);
}

void IdleHuntingCtrl::Unlisten() {
  if (!listening) return;
  listening = false;
  // On release the other singletons may already be gone. The HasInstance checks, here and below,
  // keep the clean-up from reaching for one that no longer exists.
  if (core::VTServices::HasInstance()) {
    if (auto handlers = core::VTServices::Find<core::IResponseHandlers>())
      handlers->Unregister(kHuntingResponse, *this);
  }
  if (app::SecondUpdater::HasInstance())
    app::SecondUpdater::Unregister(Bind(this, &IdleHuntingCtrl::OnUpdate));
  if (state::PlayerMgr::HasInstance()) {
    auto players = state::PlayerMgr::Instance();
    players->Unregister(this, state::PlayerAttribute::icon);
    players->Unregister(this, state::PlayerAttribute::userName);
  }
}

void IdleHuntingCtrl::OnEnterDungeon(int32_t dungeonId) {
  IsEnterDungeon = true;
  // Dungeon 0 stands for the first one: entering 0 stores 1 and asks the server for 1.
  CurrentDungeonId = dungeonId == 0 ? 1 : dungeonId;
  Send(EnterDungeonOp, CurrentDungeonId);
}

void IdleHuntingCtrl::OnExitDungeon() {
  // The cache stays, but its countdowns stand still until the next entry or reply.
  IsEnterDungeon = false;
}

void IdleHuntingCtrl::AddUserIndex(int32_t dungeonId, const Map<int32_t, int32_t>& indexs) {
  // Creates the entry when needed, so the slot map may arrive before the dungeon's first
  // buildings.
  MakeEntry(dungeonId)->userIndexes = indexs;
}

// Compares site by site, so {1: 7, 2: 9} and {1: 9, 2: 7} differ although the generals are the
// same. Once the counts match, finding each site of `a` in `b` is enough. A null formation equals
// another null one but not an empty one.
bool IdleHuntingCtrl::IsEqual(const Formation& a, const Formation& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  if (a.Count() != b.Count()) return false;
  for (const auto& [site, generalId] : a) {
    const int32_t* other = b.Find(site);
    if (!other || *other != generalId) return false;
  }
  return true;
}

// Returns the stored team itself, so a change made through the result, as in SaveEmbattle, changes
// the list too.
Ptr<messages::HuntingList> IdleHuntingCtrl::GetHuntingList(int32_t huntingId) const {
  for (const auto& team : huntingList) {
    if (team && team->Hunting_id() == huntingId) return team;
  }
  return nullptr;
}

IdleHuntingCtrl::Formation IdleHuntingCtrl::GetEmbattle(int32_t huntingId) const {
  Ptr<messages::HuntingList> team = GetHuntingList(huntingId);
  return team ? team->General_site() : nullptr;
}

// Null means that no teams are known at all; an empty list means that no other team has generals
// placed. The result holds general ids, not sites.
List<int32_t> IdleHuntingCtrl::GetOtherEmbattles(int32_t huntingId) const {
  if (!huntingList || huntingList.Empty()) return nullptr;
  auto others = List<int32_t>::Make();
  for (const auto& team : huntingList) {
    if (!team || team->Hunting_id() == huntingId || !HasGenerals(team)) continue;
    for (const auto& [site, generalId] : team->General_site()) others.Add(generalId);
  }
  return others;
}

// Looks up without creating, so a query for an unknown dungeon adds nothing to the cache that
// OnUpdate walks. Writers that may come first use MakeEntry.
Ptr<IdleHuntingCtrl::IdleDungeonData> IdleHuntingCtrl::Entry(int32_t dungeonId) const {
  return cache.Get(dungeonId, nullptr);
}

Ptr<IdleHuntingCtrl::IdleDungeonData> IdleHuntingCtrl::MakeEntry(int32_t dungeonId) {
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  if (!entry) {
    entry = MakePtr<IdleDungeonData>();
    cache.Set(dungeonId, entry);
  }
  return entry;
}

IdleHuntingCtrl::Builds IdleHuntingCtrl::GetBuilds(int32_t dungeonId) const {
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  return entry ? entry->builds : nullptr;
}

Ptr<HuntingBuild> IdleHuntingCtrl::GetBuild(int32_t dungeonId, int32_t buildId,
                                            int32_t userId) const {
  // GetBuilds gives null for an unknown dungeon, and the loop relies on a null list having no
  // elements. The owner is compared along with the building id, so the same building under another
  // owner is not returned.
  for (const auto& build : GetBuilds(dungeonId)) {
    if (build && build->Build_id() == buildId && build->User_id() == userId) return build;
  }
  return nullptr;
}

int32_t IdleHuntingCtrl::GetUserIndex(int32_t dungeonId, int32_t userId) const {
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  if (!entry || !entry->userIndexes) return kUnknownUserIndex;
  return entry->userIndexes.Get(userId, kUnknownUserIndex);
}

int8_t IdleHuntingCtrl::IsAward(int32_t dungeonId) const {
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  return entry ? entry->isAward : int8_t{0};
}

// Returns the live record, through which UpdatePlayerAttribute writes the new name or icon.
Ptr<HuntingPlayer> IdleHuntingCtrl::SelfPlayer(const HuntingBuild& build) {
  for (const auto& player : build.PlayerList()) {
    if (player && player->User_id() == app::VTUserInfo::GameUserId) return player;
  }
  return nullptr;
}

bool IdleHuntingCtrl::IsContainSelf(const HuntingBuild& build) {
  return static_cast<bool>(SelfPlayer(build));
}

int32_t IdleHuntingCtrl::GetSelfTeamSum(const HuntingBuild& build) {
  Ptr<HuntingPlayer> self = SelfPlayer(build);
  return self ? TeamCount(*self) : 0;
}

// Counts the teams of players whose time is still running, while GetAttackSumPlayerListL counts
// those of all players. With one player at 30 seconds with 2 teams and another at 0 with 1 team,
// this gives 2 and the other gives 3.
int32_t IdleHuntingCtrl::GetAttackSumPlayerList(const HuntingBuild& build) {
  int32_t sum = 0;
  for (const auto& player : build.PlayerList()) {
    if (player && player->Time() > 0) sum += TeamCount(*player);
  }
  return sum;
}

int32_t IdleHuntingCtrl::GetAttackSumPlayerListL(const HuntingBuild& build) {
  int32_t sum = 0;
  for (const auto& player : build.PlayerList()) {
    if (player) sum += TeamCount(*player);
  }
  return sum;
}

// Judged by placed generals, not by entries: players whose teams are all without generals still
// make an empty list.
bool IdleHuntingCtrl::IsEmptyPlayerList(const List<Ptr<HuntingPlayer>>& list) {
  for (const auto& player : list) {
    if (!player) continue;
    for (const auto& team : player->HuntingList()) {
      if (HasGenerals(team)) return false;
    }
  }
  return true;
}

// Walks the buildings until it finds one where the own player has teams. Both outputs describe the
// last own entry looked at, so `isBusy` can be true beside a false result when that entry has no
// teams; read it together with the result, as OnHelp does.
bool IdleHuntingCtrl::IsContainSelfHuntingList(int32_t dungeonId, bool& isBusy,
                                               int32_t& teamSum) const {
  isBusy = false;
  teamSum = 0;
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  if (!entry || !entry->builds) return false;
  for (const auto& build : entry->builds) {
    if (!build || !build->PlayerList()) continue;
    Ptr<HuntingPlayer> self = SelfPlayer(*build);
    if (!self) continue;
    isBusy = self->Time() > 0;
    teamSum = TeamCount(*self);
    if (teamSum > 0) break;
  }
  return teamSum > 0;
}

void IdleHuntingCtrl::SaveEmbattle(int32_t huntingId, const Formation& generals) {
  if (!huntingList || huntingList.Empty()) return;
  // The team gets its own copy, because the caller may go on editing its map. Sharing it would
  // change the stored team unnoticed, and the comparison below would then find no difference to
  // save.
  Formation copy = generals ? generals.Copy() : Formation::Make();
  Ptr<messages::HuntingList> team = GetHuntingList(huntingId);
  // An unchanged formation sends no request and raises no event, so saving repeatedly costs
  // nothing.
  if (!team || IsEqual(team->General_site(), copy)) return;
  team->SetGeneral_site(copy);
  // Power and state are set locally before the event is raised, so listeners show the new figures
  // without waiting for the server's reply.
  team->SetFighting_long(Power(copy));
  team->SetState(copy.Empty() ? 0 : 1);
  Send(SaveEmbattleOp, 0, 0, 0, 0, 0, team->Hunting_id(), copy);
  Raise(app::GameEventConst::Idle_Update_Embattle, app::MakeInput(team->Hunting_id()));
}

void IdleHuntingCtrl::StartHunting(const HuntingBuild& build, int32_t hour) {
  Send(StartHuntingOp, build.Dungeon_id(), 0, build.Build_id(), hour);
}

void IdleHuntingCtrl::OnRevertTeam(const HuntingBuild& build, int32_t huntingId) {
  Send(RevertTeamOp, build.Dungeon_id(), 0, build.Build_id(), 0, build.User_id(), huntingId);
}

void IdleHuntingCtrl::GetAward(const HuntingBuild& build) {
  Send(GetAwardOp, build.Dungeon_id(), 0, build.Build_id(), 0, build.User_id());
}

// Chooses among three ways to help. Own teams that are already hunting are sent at once, idle
// teams first need hours from the plan screen, and a player without teams in this dungeon first
// forms one on the formation screen. A monster that refuses help ends it with its reason; a
// building without a monster does not block it.
void IdleHuntingCtrl::OnHelp(const Ptr<HuntingBuild>& build) {
  if (!build) return;
  Ptr<messages::HuntingMonster> monster = build->Monster();
  if (monster && !monster->IsCanHelp()) {
    resources::DialogMgr::Instance()->OpenMessage(monster->Reason().Str(), false,
                                                  resources::DialogMgr::kMessageDialog);
    return;
  }
  bool isBusy = false;
  int32_t teamSum = 0;
  const bool hasTeams = IsContainSelfHuntingList(build->Dungeon_id(), isBusy, teamSum);
  // The ids are taken out here because the callbacks below run after this method has returned.
  // They capture by value, which also keeps the building alive until the screen opens.
  const int32_t dungeonId = build->Dungeon_id();
  const int32_t buildId = build->Build_id();
  const int32_t ownerId = build->User_id();
  if (hasTeams && isBusy) {
    return Send(HelpOp, dungeonId, 0, buildId, 0, ownerId);
  }
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  if (hasTeams) {
    // A player with 3 teams plans with 2, and one with a single team plans with 1.
    const int32_t planTeams = std::min(teamSum, kMaxPlanTeams);
    screens->LoadAsync(IdlePlanView::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([=](Ref<ui::IVTSceneViewer> opened) {
                         auto plan = RefCast<IdlePlanView>(opened);
                         if (!plan) return;
                         // The team count and the callback go in before the building, so they are
                         // in place when the screen takes its data.
                         plan->TeamSum = planTeams;
                         plan->onPlan = Unbound<void(int32_t)>([=](int32_t hours) {
                           Send(HelpOp, dungeonId, 0, buildId, hours, ownerId);
                         });
                         plan->SetVTThriftData(build);
                       }));
    return;
  }
  screens->LoadAsync(IdleEmbattleView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([=](Ref<ui::IVTSceneViewer> opened) {
                       auto embattle = RefCast<IdleEmbattleView>(opened);
                       if (!embattle) return;
                       embattle->Target = build;
                       // No team is chosen yet, so the screen starts from a blank one that carries
                       // only its slot. InitMenus comes after the target and this team are set, as
                       // it builds on them.
                       auto slot = MakePtr<messages::HuntingList>();
                       slot->SetList_index(kFirstHelpSlot);
                       embattle->mCurrent = slot;
                       embattle->InitMenus();
                       embattle->onEmbattle =
                           Unbound<void(int32_t, int32_t)>([=](int32_t huntingId, int32_t hours) {
                             Send(SendTeamOp, dungeonId, kFirstHelpSlot, buildId, hours, ownerId,
                                  huntingId);
                           });
                     }));
}

// Sorts the caller's list in place by ascending key. With owner 5, own player 9 and another player
// 3, the keys are 0, 100 and -100, giving 3, 5, 9. The owner is tested first, so in his own
// building the player gets key 0. std::sort does not keep the order of equal keys, so the other
// players may change places among themselves.
void IdleHuntingCtrl::SortPlayerList(List<Ptr<HuntingPlayer>>& list, const HuntingBuild& build) {
  if (!list) return;
  auto key = [&build](const Ptr<HuntingPlayer>& player) {
    const int32_t userId = player ? player->User_id() : 0;
    if (userId == build.User_id()) return kOwnerKey;
    if (userId == app::VTUserInfo::GameUserId) return kSelfKey;
    return kOtherPlayerKey;
  };
  std::sort(list.Items().begin(), list.Items().end(),
            [&key](const auto& a, const auto& b) { return key(a) < key(b); });
}

void IdleHuntingCtrl::Send(int8_t op, int32_t dungeonId, int32_t listIndex, int32_t buildId,
                           int32_t time, int32_t userId, int32_t huntingId, Formation generalSite) {
  net::RequestFactory::SendVTQ_HuntingRequest(op, dungeonId, listIndex, buildId, time, userId,
                                              huntingId, std::move(generalSite));
}

void IdleHuntingCtrl::OnParseResponse(const core::ResponseWrapper& resp) {
  if (auto reply = PtrCast<messages::VTQ_HuntingResponse>(resp.response)) ParseHunting(*reply);
}

// A reply may carry just some of its parts, so each is applied only when its field is set, and
// what is absent keeps its cached value. Each event is raised after its data is stored, because
// listeners read it back from the controller.
void IdleHuntingCtrl::ParseHunting(const messages::VTQ_HuntingResponse& reply) {
  if (reply.__isset.huntingList && reply.HuntingList()) {
    huntingList = reply.HuntingList();
    Raise(app::GameEventConst::Idle_Init_Embattles);
  }
  const int32_t dungeonId = reply.Dungeon_id();
  if (reply.__isset.huntingBuildList && reply.HuntingBuildList() &&
      !reply.HuntingBuildList().Empty()) {
    Builds builds = reply.HuntingBuildList();
    int32_t buildsDungeon = dungeonId;
    // A reply without a dungeon id takes it from its first building. An empty building list does
    // not get here and leaves the old buildings in place.
    if (buildsDungeon == 0 && builds[0]) buildsDungeon = builds[0]->Dungeon_id();
    MakeEntry(buildsDungeon)->builds = builds;
    Raise(app::GameEventConst::Idle_Update_Build, app::MakeInput(buildsDungeon));
  }
  // Looked up after the buildings are stored, so the first reply for a dungeon finds the entry
  // just made for it. Without an entry, the monsters, refresh period and award flag below are not
  // kept.
  Ptr<IdleDungeonData> entry = Entry(dungeonId);
  if (reply.__isset.huntingMonsterList && reply.HuntingMonsterList()) {
    if (entry) {
      for (const auto& monster : reply.HuntingMonsterList()) {
        if (!monster) continue;
        for (const auto& build : entry->builds) {
          if (build && build->Monster() &&
              build->Monster()->Monster_id() == monster->Monster_id()) {
            // Only the monster is exchanged; the building object stays the same for those who hold
            // it.
            build->SetMonster(monster);
            break;
          }
        }
      }
    }
    Raise(app::GameEventConst::Idle_Update_Build, app::MakeInput(dungeonId));
  }
  if (reply.__isset.refresh_cd && reply.Refresh_cd() > 0 && entry) {
    entry->refreshCD = reply.Refresh_cd();
    // The countdown restarts with the new period instead of finishing the old one.
    entry->cdTime = reply.Refresh_cd();
  }
  if (reply.__isset.isAward && entry) {
    entry->isAward = reply.IsAward();
    Raise(app::GameEventConst::Idle_Update_Award, app::MakeInput(dungeonId));
  }
  if (reply.__isset.dropAwardList) {
    // The drop list is not cached and travels only inside the event, so a screen must be listening
    // before the reply comes.
    Raise(app::GameEventConst::Idle_Init_DropAwardList, app::MakeInput(reply.DropAwardList()));
  }
}

void IdleHuntingCtrl::OnUpdate() {
  if (cache.Empty() || !IsEnterDungeon) return;
  // Covers every cached dungeon, not only the current one.
  for (const auto& [dungeonId, entry] : cache) {
    if (!entry) continue;
    if (entry->refreshCD >= 1) {
      // The test sees the value before it is lowered: from 5, five ticks bring it to 0 and the
      // sixth sends the request and starts again at 5. A period below 1 means no periodic refresh.
      if (entry->cdTime-- <= 0) {
        entry->cdTime = entry->refreshCD;
        Send(RefreshOp, dungeonId);
      }
    }
    for (const auto& build : entry->builds) {
      if (!build) continue;
      for (const auto& player : build->PlayerList()) {
        // Times below 1 are left alone, so a countdown stops at 0 and a monster's -1, which
        // IdleMonster shows as a text, is kept.
        if (player && player->__isset.time && player->Time() >= 1)
          player->SetTime(player->Time() - 1);
      }
      Ptr<messages::HuntingMonster> monster = build->Monster();
      if (monster && monster->__isset.time && monster->Time() >= 1)
        monster->SetTime(monster->Time() - 1);
    }
  }
}

// Carries a changed name or icon into the first building of the current dungeon that holds the own
// player, then raises the update event and stops.
void IdleHuntingCtrl::UpdatePlayerAttribute(const std::any& val,
                                            state::PlayerAttribute attributeType,
                                            state::AttributeValueType) {
  if (cache.Empty()) return;
  Builds builds = GetBuilds(CurrentDungeonId);
  for (const auto& build : builds) {
    if (!build) continue;
    Ptr<HuntingPlayer> self = SelfPlayer(*build);
    if (!self) continue;
    if (attributeType == state::PlayerAttribute::userName) {
      // The name may come as either string type. The pointer form of any_cast gives null on a
      // mismatch instead of throwing, so a value of another type changes nothing.
      if (const auto* text = std::any_cast<protocol::String>(&val)) {
        self->SetUserName(*text);
      } else if (const auto* plain = std::any_cast<std::string>(&val)) {
        self->SetUserName(*plain);
      }
    } else if (attributeType == state::PlayerAttribute::icon) {
      if (const auto* icon = std::any_cast<int32_t>(&val)) self->SetIcon(*icon);
    }
    Raise(app::GameEventConst::Idle_Update_Build, app::MakeInput(CurrentDungeonId));
    return;
  }
}

void IdleHuntingService::OnEnterDungeon(int32_t dungeonId) {
  IdleHuntingCtrl::Instance()->OnEnterDungeon(dungeonId);
}

void IdleHuntingService::OnExitDungeon() {
  IdleHuntingCtrl::Instance()->OnExitDungeon();
}

void IdleHuntingService::AddUserIndex(int32_t dungeonId, const Map<int32_t, int32_t>& userIndex) {
  IdleHuntingCtrl::Instance()->AddUserIndex(dungeonId, userIndex);
}

}  // namespace vt::pve
