/*
 * Supplies sample data and opening steps for the satrap, invasion, escort and conquest screens.
 * WorldMapSamples hands out three functions that each choose by what they are given: ScreenRecord
 * builds a protocol record for a scene id, Opening returns a closure that brings a scene up
 * through the client's controllers and screen manager, and Part fills a component shown alone. The
 * records share one numbering of cities, 1 Xuchang, 2 Luoyang, 3 Wancheng, 4 Xiangyang, and the
 * literals in the closures rely on it. Part takes its generals from GeneralMgr, so its pictures
 * hold only what that manager already has.
 */
#include "feature_samples.h"

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "features/world_map/escort/escort_player_view.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_side_views.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/satrap_view.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/output_robber.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general_attribute.h"
#include "protocol/session/player_attribute.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

// The satrap city as a player finds it after appointing Zhuge Liang: a level 3 city with its
// yields, its cost to grow and two generals in its garrison.
namespace vt::screenshot {
namespace {

using messages::WorldMapResponse;

// Serves both as general id and as icon id, so the records that name a satrap show the same
// governor with the same portrait.
constexpr int32_t kSatrap = 190006;

// Fills every field by hand, where Entry starts from SampleEntry. Costs, rewards and yields all go
// through here, and only the amount and the expand text differ between them.
Ptr<messages::VTQ_ResourceResponse> Coins(int32_t num, const char* expand) {
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetType(1);
  coins->SetResource("Coins");
  coins->SetIcon(2001);
  coins->SetNum(num);
  coins->SetExpandStr(expand);
  return coins;
}

// The expand text is set after SampleEntry returns, since that helper is not given it.
Ptr<messages::VTQ_ResourceResponse> Entry(int32_t item, const char* name, int32_t num,
                                          const char* expand) {
  Ptr<messages::VTQ_ResourceResponse> entry = SampleEntry(item, name, num, 0);
  entry->SetExpandStr(expand);
  return entry;
}

// Even a single city travels in a list: the reply holds a WorldMapResponseList with one element.
Ptr<protocol::TBase> SatrapCity() {
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(1);
  city->SetDungeon_name("Xuchang");
  city->SetLevel(3);
  city->SetState(2);
  city->SetGeneral_id(kSatrap);
  city->SetGeneral_icon(kSatrap);
  city->SetIsCanUpgrade(true);
  city->SetNextRelationLevel(30);
  city->SetMax_forces(1200);
  auto outputs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  outputs.Add(Coins(1200, "1:1"));
  outputs.Add(Entry(1005, "Silk", 300, "2:1"));
  city->SetOutputResourceList(outputs);
  auto special = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  special.Add(Entry(1060, "Jade Seal", 3, "10:1"));
  special.Add(Entry(1002, "Bamboo Scroll", 2, "12:0"));
  city->SetSpecialOutputResourceList(special);
  auto cost = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  cost.Add(Coins(6000, ""));
  city->SetNextResourceList(cost);
  auto troops = MakePtr<messages::WorldMapTroops>();
  troops->SetTroopsId(1);
  // Maps the keys 0 and 1 to general ids. OwnCities gives Xuchang the same two, so keep both
  // places alike if the garrison changes.
  auto site = Map<int32_t, int32_t>::Make();
  site.Set(0, 190012);
  site.Set(1, 190009);
  troops->SetGeneral_site(site);
  city->SetWorldMapTroops(troops);
  auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
  // The response type is the view's own constant, so it follows the view if the number there
  // changes. InvasionTarget and OwnCities do the same with theirs.
  reply->SetRespType(world_map::SatrapNewView::OneCity);
  auto cities = List<Ptr<WorldMapResponse>>::Make();
  cities.Add(city);
  reply->SetWorldMapResponseList(cities);
  return reply;
}

// Liu Xuande's land as an invasion target: Luoyang held by another invader under his banner,
// Xiangyang by the player himself (flagged as his), the rest free; two of five invasions made.
Ptr<protocol::TBase> InvasionTarget() {
  // Built once ahead of the loop and given to all six cities, which therefore name the same lord.
  auto owner = MakePtr<messages::WorldMapOwner>();
  owner->SetUser_id(2002);
  owner->SetUserName("Liu Xuande [Shu]");
  owner->SetServerName("Red Cliff (S17)");
  owner->SetIcon(190001);
  owner->SetLevel(41);
  auto cities = List<Ptr<WorldMapResponse>>::Make();
  // Indexed by id - 1, so the loop bound below must not exceed the number of names: an id of 7
  // would read past the end.
  const char* names[] = {"Xuchang", "Luoyang", "Wancheng", "Xiangyang", "Jiangling", "Chengdu"};
  for (int32_t id = 1; id <= 6; ++id) {
    auto city = MakePtr<WorldMapResponse>();
    city->SetDungeon_id(id);
    city->SetDungeon_name(names[id - 1]);
    city->SetLevel(id + 2);
    constexpr int32_t kOtherInvader = 3003;
    // The condition groups as (id == 2 || id == 4) ? 3 : 1, so Luoyang and Xiangyang get state 3
    // and the other four get 1. State 3 goes with an occupying user id, which the next two lines
    // set for just those cities.
    city->SetState(id == 2 || id == 4 ? 3 : 1);
    if (id == 2) city->SetOccupy_user_id(kOtherInvader);
    // Read from VTUserInfo when the record is built, not written as a literal, so the city counts
    // as the player's own whatever id he has been given.
    if (id == 4) city->SetOccupy_user_id(app::VTUserInfo::GameUserId);
    city->SetBanner_icon(680310);
    city->SetWorldMapOwner(owner);
    cities.Add(city);
  }
  auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
  reply->SetRespType(world_map::InvadeView::PeriodOp);
  reply->SetOccupyTime(5400);
  reply->SetTimes(2);
  reply->SetAlltimes(5);
  reply->SetIdleTroopsNum(2);
  reply->SetSlogan("Shu stands firm: turn back");
  reply->SetWorldMapResponseList(cities);
  return reply;
}

// The player's satrap cities: Xuchang governed and garrisoned, Luoyang held by an invader (as the
// world map shows it), Wancheng without a satrap, and Xiangyang not yet his.
Ptr<protocol::TBase> OwnCities() {
  auto cities = List<Ptr<WorldMapResponse>>::Make();
  const char* names[] = {"Xuchang", "Luoyang", "Wancheng", "Xiangyang"};
  // Runs parallel to the names, again by id - 1: 2 is governed, 3 held by an invader, 1 without a
  // satrap and 0 not yet the player's.
  const int8_t states[] = {2, 3, 1, 0};
  for (int32_t id = 1; id <= 4; ++id) {
    auto city = MakePtr<WorldMapResponse>();
    city->SetDungeon_id(id);
    city->SetDungeon_name(names[id - 1]);
    // Levels fall as ids rise: 4, 3, 2, 1 for ids 1 to 4.
    city->SetLevel(4 - id + 1);
    city->SetState(states[id - 1]);
    city->SetIsCanUpgrade(id == 1);
    // Only the governed city carries a satrap and troops. For the others these fields stay as
    // MakePtr left them.
    if (id == 1) {
      city->SetGeneral_id(kSatrap);
      city->SetGeneral_icon(kSatrap);
      city->SetGeneral_name("Zhuge Liang");
      auto troops = MakePtr<messages::WorldMapTroops>();
      auto site = Map<int32_t, int32_t>::Make();
      site.Set(0, 190012);
      site.Set(1, 190009);
      troops->SetGeneral_site(site);
      city->SetWorldMapTroops(troops);
    }
    // A city with state 0 gets no yields and no upgrade cost, so Xiangyang leaves these lists
    // unset.
    if (states[id - 1] != 0) {
      auto outputs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
      // Amounts grow with the id so that the cities can be told apart: Luoyang, id 2, yields 800
      // coins and 60 silk.
      outputs.Add(Coins(400 * id, "1:1"));
      outputs.Add(Entry(1005, "Silk", 30 * id, "2:1"));
      city->SetOutputResourceList(outputs);
      auto special = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
      special.Add(Entry(1060, "Jade Seal", 1, id == 1 ? "10:1" : "10:0"));
      city->SetSpecialOutputResourceList(special);
      auto cost = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
      cost.Add(Coins(6000, ""));
      city->SetNextResourceList(cost);
    }
    cities.Add(city);
  }
  auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
  reply->SetRespType(world_map::WorldView::OwnCities);
  reply->SetWorldMapResponseList(cities);
  return reply;
}

// Xuchang as a satrap city governed by Zhuge Liang, with two yields lit and one that only a
// city without a satrap shows.
Ptr<protocol::TBase> GovernedDungeon() {
  // A different message from the world map's, with its own state numbers: the governed Xuchang has
  // state 1 here but 2 in SatrapCity and OwnCities.
  auto city = MakePtr<messages::VTQ_DungeonResponse>();
  city->SetDungeon_id(1);
  city->SetDungeon_name("Xuchang");
  city->SetUser_name("Liu Xuan");
  city->SetMax_forces(1200);
  city->SetState(1);
  city->SetGeneral_id(kSatrap);
  city->SetGeneral_icon(kSatrap);
  auto outputs = List<Ptr<messages::OutputData>>::Make();
  const char* names[] = {"Silk market", "Iron works", "Refugees"};
  const char* lines[] = {"Silk every hour", "Iron every two hours", "Come while no one governs"};
  for (int k = 0; k < 3; ++k) {
    auto output = MakePtr<messages::OutputData>();
    output->SetName(names[k]);
    // Counts down from 1005, giving icons 1005, 1004 and 1003, one for each yield.
    output->SetIcon(1005 - k);
    output->SetOutput_desc(lines[k]);
    output->SetTitle("Six times a day");
    output->SetSpecial_output_desc("The satrap's city yields this while he governs it.");
    output->SetStr(k == 0 ? "+20% with a level 3 city" : "");
    // State 2 marks the third yield, the one for a city without a satrap; the two lit ones have 1.
    output->SetState(k == 2 ? 2 : 1);
    outputs.Add(output);
  }
  city->SetOutputList(outputs);
  auto reply = MakePtr<messages::VTQ_DungeonAllResponse>();
  reply->SetDungeonResponse(city);
  return reply;
}

// Each scene id gets a newly built record. Null means there is none here for that scene, as for
// the escort screens, which are handled in Opening instead.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == world_map::SatrapView::kSceneId) return GovernedDungeon();
  if (sceneId == world_map::InvadeView::kSceneId) return InvasionTarget();
  if (sceneId == world_map::WorldView::kSceneId) return OwnCities();
  return sceneId == world_map::SatrapNewView::kSceneId ? SatrapCity() : nullptr;
}

// The escort screens open over the escort map as a player opens them: with the map's controller
// started, so that its scenario's answers reach them.
std::function<void()> Opening(int sceneId) {
  using world_map::EscortCtrl;
  // Nothing is opened by this call: each case only returns a closure, and the work happens when
  // the caller runs it.
  switch (sceneId) {
    case world_map::EscortPackView::kSceneId:
    case world_map::EscortTroopsView::kSceneId:
      // The scene id is captured by value because the closure outlives this call; one body can
      // then serve both scenes.
      return [sceneId] {
        EscortCtrl::Instance()->OnEnter();
        if (auto screens = ui::Service<ui::IScreenManager>()) screens->LoadAsync(sceneId, nullptr);
      };
    case world_map::EscortPlayerView::kSceneId:
      // The lord's own caravan, by the id the scenario gives him.
      return [] {
        // The controller is entered first and then asked to show the player, so this path names no
        // scene to load itself.
        EscortCtrl::Instance()->OnEnter();
        EscortCtrl::Instance()->OnShowPlayer(app::VTUserInfo::GameUserId);
      };
    case world_map::EscortReportView::kSceneId:
      return [] {
        EscortCtrl::Instance()->OnEnter();
        EscortCtrl::Instance()->OnFightReport();
      };
    case world_map::OccupyTroopsView::kSceneId:
      // As a won invasion opens it: ten minutes to occupy Wancheng, then the troop list.
      return [] {
        // Without a screen manager service the closure does nothing. With one, the view is set up
        // in the load callback, since there is no view to set before then.
        if (auto screens = ui::Service<ui::IScreenManager>())
          screens->LoadAsync(world_map::OccupyTroopsView::kSceneId,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> s) {
                               // The cast gives null if the loaded viewer is of another kind; the
                               // callback then stops before it sends any request.
                               auto view = RefCast<world_map::OccupyTroopsView>(s);
                               if (!view) return;
                               // Mode, countdown and ids are set before the troop list is
                               // requested, so they are in place whenever the answer comes.
                               view->SetOpenType(world_map::OccupyTroopsView::Occupy);
                               view->SetCountDownTime(600);
                               // Dungeon 3 is Wancheng, and 2002 below is the user id
                               // InvasionTarget gives its owner. These literals must change
                               // together with that record.
                               view->SetCurrentOccupyDungeonId(3);
                               view->SetAttackedId(2002);
                               net::RequestFactory::SendVTQ_WorldMapCommonRequest(
                                   world_map::OccupyTroopsView::TroopListOp);
                             }));
      };
    case world_map::VTConquerView::kSceneId:
      // As a new lord first sees it: Wancheng his current city, Xiangyang the next one.
      return [] {
        // The attribute id is needed twice, inside the message and as the key passed to Update,
        // and both must name dungeon_id.
        auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
        push->SetAttribute_id(static_cast<int16_t>(messages::PlayerAttribute::dungeon_id));
        push->SetAttribute_value(3);
        // The player's state is changed before loading starts, so the screen finds city 3 as the
        // current one from its first read.
        state::PlayerMgr::Instance()->Update(
            static_cast<int32_t>(messages::PlayerAttribute::dungeon_id), push);
        if (auto screens = ui::Service<ui::IScreenManager>())
          screens->LoadAsync(world_map::VTConquerView::kSceneId, nullptr);
      };
    case world_map::InvadeOverView::kSceneId:
      // As the end of a period opens it: five hours to the next one.
      return [] {
        if (auto screens = ui::Service<ui::IScreenManager>())
          screens->LoadAsync(world_map::InvadeOverView::kSceneId,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> s) {
                               if (auto view = RefCast<world_map::InvadeOverView>(s))
                                 view->SetCountDownTime(5 * 3600 + 12 * 60);
                             }));
      };
    case world_map::InvadeRecordView::kSceneId:
      // As the map's Records key opens them, with their own request.
      return [] {
        if (auto screens = ui::Service<ui::IScreenManager>())
          screens->LoadAsync(world_map::InvadeRecordView::kSceneId,
                             Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer>) {
                               // The viewer itself is not used: the callback only delays the
                               // request until the screen has loaded.
                               net::RequestFactory::SendVTQ_WorldMapCommonRequest(
                                   world_map::InvadeView::RecordsOp);
                             }));
      };
    // Becomes an empty std::function, so the caller must test it before calling; invoking an empty
    // one throws std::bad_function_call.
    default: return nullptr;
  }
}

// One of the player's generals after a battle, with `hp` of 1000 hit points left.
Ptr<messages::VTQ_GeneralResponse> Fought(const Ptr<messages::VTQ_GeneralResponse>& general,
                                          int64_t hp) {
  // Works on a copy, because the general passed in belongs to the player's own data, and gives the
  // copy a fresh attribute list instead of editing the old one.
  auto fought = MakePtr<messages::VTQ_GeneralResponse>(*general);
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  // Attribute 47 carries the hit points left and 4 the full 1000. The first pair's type is spelled
  // out because the list's element type is deduced from it; the plain {4, 1000} then converts.
  for (auto [id, value] : {std::pair<int, int64_t>{47, hp}, {4, 1000}}) {
    auto attribute = MakePtr<messages::UpdateGeneralAttributeResponse>();
    attribute->SetAttribute_id(static_cast<int16_t>(id));
    attribute->SetAttribute_value_long(value);
    attributes.Add(attribute);
  }
  fought->SetAttributeList(attributes);
  return fought;
}

// Wancheng taken from Liu Bei: three of the attacker's generals standing, the defender's
// beaten, coins and silk won and what the city would yield.
void InvasionWon(world_map::SatrapExpulsionOrInvadeResultPanel& panel) {
  auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
  reply->SetRespType(5);
  reply->SetState(1);
  reply->SetFight_id(1);
  reply->SetFightDesc("Wancheng fell after three charges: its garrison is routed.");
  reply->SetAttankName("Cao Mengde");
  reply->SetDefendName("Liu Xuande [Shu]");
  auto attackers = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  auto defenders = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  // Hit points for the attackers by position: 900, 420 and 1000. The defenders reuse the later
  // entries, scaled down, in the loop below.
  const int64_t left[] = {900, 420, 1000, 0, 160};
  int k = 0;
  for (const auto& general :
       state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General)) {
    // Skipped before k is raised, so a general without data takes no place and leaves no gap on
    // either side.
    if (!general || !general->Data()) continue;
    if (k < 3)
      attackers.Add(Fought(general->Data(), left[k]));
    else if (k < 6)
      defenders.Add(Fought(general->Data(), k == 3 ? 0 : left[k - 2] / 4));
    else
      break;
    ++k;
  }
  reply->SetAttankGeneralList(attackers);
  reply->SetDefendGeneralList(defenders);
  auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  rewards.Add(Coins(5000, ""));
  rewards.Add(Entry(1005, "Silk", 120, ""));
  reply->SetResourceList(rewards);
  auto yields = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  yields.Add(Coins(1200, ""));
  yields.Add(Entry(1060, "Jade Seal", 2, ""));
  reply->SetOccupyOutputResourceList(yields);
  // Called last, once both sides, rewards and yields are in the reply. The panel is filled
  // directly, with no request sent.
  panel.Init(reply, world_map::SatrapExpulsionOrInvadeResultPanel::Invasion);
}

// The general list shown on its own holds the player's first generals.
void Part(const Ref<engine::SceneObject>& part) {
  // The component found on the object decides what is filled. The result panel is looked for
  // first, and the general list is tried only when it is missing.
  if (auto result =
          part ? part->GetComponent<world_map::SatrapExpulsionOrInvadeResultPanel>() : nullptr)
    return InvasionWon(*result);
  Ref<world_map::SatrapNewList> list =
      part ? part->GetComponent<world_map::SatrapNewList>() : nullptr;
  // A null part, a missing list and a missing table all end in a null here, so the one test below
  // covers the three.
  Ref<core::IVTRefData> table = list ? list->RefData() : nullptr;
  if (!table) return;
  int placed = 0;
  for (const auto& general :
       state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General)) {
    // Compares before it increments, so passes 0 to 4 place a card and the sixth one ends the
    // loop.
    if (placed++ == 5) break;
    Ref<world_map::SatrapGeneralItem> card =
        core::VTRefDataBaseExtension::Instantiate<world_map::SatrapGeneralItem>(
            *table, table->GetEngineElementTransform(world_map::SatrapNewList::CardGrid),
            world_map::SatrapNewList::CardTemplate);
    if (!card) return;
    // Turns the new card on explicitly, so that it shows whatever state its template was in.
    card->Object().SetActive(true);
    card->SetVTGeneralItem(general);
  }
  // Runs once after the loop, because the grid can lay out only the cards that are already in it.
  ui::VTRefDataExtension::Reposition(*table, world_map::SatrapNewList::CardGrid);
}

}  // namespace

// The one function here visible outside, as the rest sits in an unnamed namespace. It only stores
// the three functions and calls none, so it needs no client services yet.
FeatureSamples WorldMapSamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
