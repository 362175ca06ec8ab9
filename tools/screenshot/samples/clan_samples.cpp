#include "feature_samples.h"

#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan/city/clan_building_panels.h"
#include "features/clan/city/clan_city_construct_view.h"
#include "features/clan/city/clan_transport_troop_panel.h"
#include "features/clan/officials/clan_fight_rank_list_view.h"
#include "features/clan/officials/clan_prefect_view.h"
#include "features/clan/officials/fief_view.h"
#include "features/clan/officials/point_tab_view.h"
#include "features/clan/officials/satrap_info_view.h"
#include "features/clan/officials/seat_actions.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "features/clan/overview/clan_npc_level_view.h"
#include "features/clan/sponsor/sponsor_mail.h"
#include "features/clan/sponsor/sponsor_opener.h"
#include "features/clan/sponsor/sponsor_tips.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/clan/clan_point_official.h"
#include "protocol/session/mail.h"
#include "protocol/session/ranking.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

// The clans' screens as a player reaches them from the clan-fight map.
namespace vt::screenshot {
namespace {

constexpr int kOverview = 68129;
constexpr int kAlliances = 68078;
constexpr int kOldOverview = 68079;
constexpr int kDonateForces = 6807001;
constexpr int8_t kForcesListReq = 0;
constexpr int8_t kDonateReq = 38;
constexpr int kEvents = 68127;
constexpr int kChronicle = 68128;
constexpr int kStages = 68131;
constexpr int8_t kStagesReq = 3;
constexpr int32_t kWanchengStageMap = 6809001;
constexpr int32_t kWancheng = 9;
constexpr int32_t kYellowTurbans = 4;
// The player's country, Shu, which holds Hulao Pass in the clan war.
constexpr int32_t kShu = 2;
constexpr int8_t kChronicleReq = 8;
constexpr int kHall = 68090;
constexpr int kRoom = 68091;
constexpr int kAwards = 68092;
constexpr int kCopies = 68093;
// The hall's answers that open the others: a room (209 type 11), the rewards (2), the copies (1).
constexpr int8_t kWaitingRoomReq = 11;
constexpr int32_t kWaitingRoom = 501;
constexpr int8_t kAwardsReq = 2;
constexpr int8_t kCopiesReq = 1;
constexpr int kSponsor = 68130;
// A clan city, as the menu of its point on the map opens it, and its buildings asked for.
constexpr int kCity = 68135;
constexpr int32_t kXuchang = 1;
constexpr int8_t kBuildingsReq = 0;
constexpr int kKings = 68081;
constexpr int kLeaders = clan_fight::PointLeaderScene;
constexpr int kLetter = 68133;
constexpr int kPointLeaderCard = 68086;
constexpr int kBaseLeaderCard = 68088;
constexpr int kCapitalLeaderCard = 68089;
constexpr int32_t kWeiYanPortrait = 1203;
// Wei Yan's figure: the fierce general's look on the dapple grey.
constexpr int32_t kCaoRenFigure = 9016;
constexpr int32_t kCaoRenHorse = 9034;
// The sponsorship opens on its first event's tab, a donation.
constexpr int32_t kFirstEventTab = 681302;

// The rebels as the overview keeps them, with the strength and stars their sponsorship shows.
Ptr<messages::ClanFightForces> YellowTurbans() {
  auto forces = MakePtr<messages::ClanFightForces>();
  forces->SetId(kYellowTurbans);
  forces->SetForcesName("Yellow Turbans");
  forces->SetForcesDesc("Rebels of the yellow scarf who rose against a cruel court.");
  forces->SetForcesTargetDesc("Take Ye before the winter and open its granaries.");
  forces->SetState(1);
  forces->SetFlag_icon_id(19081144);
  forces->SetPoint_id(kWancheng);
  forces->SetPoint_num(1);
  forces->SetRelationship_num(40);
  forces->SetTroops_quantity(12000);
  forces->SetStarLvl(2);
  forces->SetStrength(2100);
  forces->SetMax_strength(4000);
  forces->SetStarLvlDesc("Three stars: the rebels march on Ye.");
  forces->SetAttank_point_id_list(List<int32_t>({10}));
  return forces;
}

// The officers of a point: the frame as the point's menu opens it for Hulao Pass, the prefect
// of a point held with rewards, and a holder's card with most of an hour's protection left.
constexpr int kOfficers = 68084;
constexpr int kPrefect = clan::ClanPrefectView::kSceneId;
constexpr int kHolderCard = clan::SatrapInfoView::kSceneId;
constexpr int32_t kHulao = 5;

std::function<void()> OfficialsOpening(int sceneId) {
  // The fiefs, which ask for their list; the camp of Hulao Pass and the player's own point by the
  // gotos that open them.
  if (sceneId == clan::FiefView::kSceneId) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(clan::FiefView::kSceneId);
    };
  }
  if (sceneId == clan::ClanFightRankListView::kSceneId) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(clan::ClanFightRankListView::kSceneId);
    };
  }
  if (sceneId == clan::CampViewer::kSceneId || sceneId == clan::MilitaryViewer::kSceneId) {
    return [sceneId] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->Goto(R"({"Items":[{"Sid":)" + std::to_string(sceneId) +
                                            R"(,"Msg":"5"}]})");
    };
  }
  if (sceneId == kOfficers) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kOfficers, resources::ScreenLoaded::FromFunction({}, [](const auto& screen) {
            if (auto officers = RefCast<clan_fight::IClanStrongholdOfficerView>(screen))
              officers->Init(kHulao);
          }));
    };
  }
  if (sceneId == kPrefect) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kPrefect, resources::ScreenLoaded::FromFunction({}, [](const auto& screen) {
            auto leader = MakePtr<messages::ClanFightPointLeader>();
            leader->SetUserId(2002);
            leader->SetPlayerName("Wei Yan");
            leader->SetHeadIcon(1203);
            auto point = MakePtr<messages::ClanFightPointResponse>();
            point->SetPoint_id(kHulao);
            point->SetPointName("Hulao Pass");
            point->SetDefendLeader(leader);
            point->SetListAward(List<Ptr<messages::VTQ_ResourceResponse>>(
                {SampleEntry(1004, "Grain", 500, 0), SampleEntry(1005, "Iron", 200, 0)}));
            if (auto prefect = RefCast<clan::ClanPrefectView>(screen)) prefect->Init(point);
          }));
    };
  }
  if (sceneId == kHolderCard) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      auto holder = MakePtr<messages::ClanPointOfficialInfo>();
      holder->SetUserId(2002);
      holder->SetName("Wei Yan");
      holder->SetGold(120);
      holder->SetEfficacyNum(5200);
      auto seat = MakePtr<messages::ClanPointOfficialPosition>();
      seat->SetPoint_id(kHulao);
      seat->SetIndex(0);
      seat->SetOfficialName("Prefect");
      seat->SetClanPointOfficialInfo(holder);
      clan::OpenHolderCard(seat, 2700);
    };
  }
  return nullptr;
}

std::function<void()> Opening(int sceneId) {
  if (auto officials = OfficialsOpening(sceneId)) return officials;
  // The map's clan button: the war entered, the overview opened and its forces asked for.
  if (sceneId == kOverview || sceneId == kAlliances || sceneId == kOldOverview) {
    return [sceneId] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId, resources::ScreenLoaded::FromFunction({}, [](const auto&) {
            net::RequestFactory::SendVTQ_ClanFightNewRequest(kForcesListReq, 0, 0, 0, false);
          }));
    };
  }
  // The map's chronicle button: the screen, then its record asked for.
  if (sceneId == kChronicle) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kChronicle, resources::ScreenLoaded::FromFunction({}, [](const auto&) {
            net::RequestFactory::SendVTQ_ClanFightNewRequest(kChronicleReq, 0, 0, 0, false);
          }));
    };
  }
  if (sceneId == kEvents) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(kEvents);
    };
  }
  // A forces point's stages, as its point on the map opens them.
  if (sceneId == kStages) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kStages, resources::ScreenLoaded::FromFunction({}, [](const auto& screen) {
            auto point = MakePtr<messages::ClanFightPointResponse>();
            point->SetPoint_id(kWancheng);
            point->SetPointName("Wancheng");
            point->SetClan_id(kYellowTurbans);
            if (auto stages = RefCast<clan_fight::IClanNpcLevelView>(screen)) stages->Init(point);
            net::RequestFactory::SendVTQ_ClanFightNewRequest(kStagesReq, 0, 0, kYellowTurbans,
                                                             false);
          }));
    };
  }
  // The map's donation button: the server's answer opens the screen.
  if (sceneId == kDonateForces) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan_fight::ClanFightCtrl::SendClanFightRequest(kDonateReq);
    };
  }
  // The hall as the map's dungeon point opens it; the others from the hall's buttons.
  if (sceneId == kHall || sceneId == kRoom || sceneId == kAwards || sceneId == kCopies) {
    return [sceneId] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kHall, resources::ScreenLoaded::FromFunction({}, [sceneId](const auto&) {
            if (sceneId == kRoom) {
              net::RequestFactory::SendVTQ_ClanFightCopyRequest(kWaitingRoomReq, kWaitingRoom, 0, 0,
                                                                nullptr);
            } else if (sceneId != kHall) {
              net::RequestFactory::SendVTQ_ClanFightCopyRequest(
                  sceneId == kAwards ? kAwardsReq : kCopiesReq, 0, 0, 0, nullptr);
            }
          }));
    };
  }
  // The overview's forces cell: the sponsorship of that forces.
  if (sceneId == kSponsor) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      clan::OpenSponsorScreen(YellowTurbans(), kFirstEventTab);
    };
  }
  // A point leader's card, as the map opens it for the player's own point (and its base, and a
  // row of the leaders list): Hulao Pass, held by Shu, led by Wei Yan.
  if (sceneId == kPointLeaderCard || sceneId == kBaseLeaderCard || sceneId == kCapitalLeaderCard) {
    return [sceneId] {
      Ptr<clan_fight::ClanFightCtrl> ctrl = clan_fight::ClanFightCtrl::Instance();
      ctrl->OnEnter();
      auto point = MakePtr<messages::ClanFightPointResponse>();
      point->SetPoint_id(kHulao);
      point->SetPointName("Hulao Pass");
      point->SetClan_id(kShu);
      ctrl->UpdatePointResponse(point);
      auto leader = MakePtr<messages::ClanFightPointLeader>();
      leader->SetPointId(kHulao);
      leader->SetUserId(1002);
      leader->SetPlayerName("Wei Yan");
      leader->SetHeadIcon(kWeiYanPortrait);
      leader->SetEfficacyNum(4200);
      leader->SetGold(120);
      leader->SetImage(kCaoRenFigure);
      leader->SetMounts_image(kCaoRenHorse);
      if (sceneId == kPointLeaderCard)
        return clan_fight::ClanFightCtrl::OpenPointLeaderView(leader);
      if (sceneId == kBaseLeaderCard) return clan_fight::ClanFightCtrl::OpenClanLeaderView(leader);
      clan_fight::ClanFightCtrl::OpenCapitalLeaderView(leader);
    };
  }
  // The map's kings button and the leaders list: each screen asks for its own data.
  if (sceneId == kKings || sceneId == kLeaders) {
    return [sceneId] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(sceneId);
    };
  }
  if (sceneId == kCity) {
    return [] {
      clan_fight::ClanFightCtrl::Instance()->OnEnter();
      resources::SceneMgr::Instance()->LoadAsync(
          kCity, resources::ScreenLoaded::FromFunction({}, [](const auto& screen) {
            if (auto city = RefCast<clan_fight::IClanCityConstructView>(screen)) {
              city->SetPointId(kXuchang);
              city->SetPointName("Xuchang");
            }
            net::RequestFactory::SendVTQ_ClanBuildingRequest(kBuildingsReq, kXuchang, 0, nullptr,
                                                             0);
          }));
    };
  }
  return nullptr;
}

// The answer about a building's deliveries.
Ptr<messages::VTQ_ClanBuildingResponse> Deliveries() {
  auto answer = MakePtr<messages::VTQ_ClanBuildingResponse>();
  answer->SetRespType(1);
  answer->SetDeliverCost(50);
  answer->SetDeliverTime(600);
  answer->SetCostDepletion("grain");
  return answer;
}

// Two of the player's troops, one ready and one destroyed, each with a general placed.
void OwnTroops() {
  Ptr<clan_fight::ClanFightCtrl> ctrl = clan_fight::ClanFightCtrl::Instance();
  const std::pair<const char*, int8_t> troops[] = {{"Fifth troop", 5}, {"Sixth troop", 2}};
  int32_t id = 41;
  for (const auto& [name, state] : troops) {
    auto troop = MakePtr<messages::ClanFightTroopsResponse>();
    troop->SetTroopsId(id);
    troop->SetTroopsName(name);
    troop->SetState(state);
    troop->SetIcon(190001);
    troop->SetTatolFighting(5200 - 100 * id);
    troop->SetForces(1000);
    troop->SetGeneral_site(Map<int32_t, int32_t>({{0, 190001}, {1, 0}, {2, -1}, {3, -1}}));
    ctrl->UpdateTroop(troop);
    ++id;
  }
}

void CityPart(const Ref<engine::SceneObject>& part) {
  if (auto transport = part->GetComponent<clan::ClanTransportTroopPanel>()) {
    OwnTroops();
    transport->Init(Deliveries(), "Granary", 6813521, "Xuchang");
  }
  // The count of deliveries, as the troops panel opens it for its two troops.
  if (auto count = part->GetComponent<clan::ClanTransportTroopInputPanel>()) {
    OwnTroops();
    count->Init(2, Deliveries(), 2);
    // The troops panel fills the soldiers and the time for the count: two deliveries of the two
    // troops' 1000 soldiers each, ten minutes a delivery.
    if (Ref<core::IVTRefData> table = count->RefData()) {
      ui::VTRefDataExtension::SetText(*table, clan::ClanTransportTroopInputPanel::ForcesLabel,
                                      "4000");
      ui::VTRefDataExtension::SetText(*table, clan::ClanTransportTroopInputPanel::TimeLabel,
                                      "00:20:00");
    }
  }
  // A building's detail as a tap on the city's granary opens it: the building's own record,
  // borne by a cell of the city's list.
  if (auto detail = part->GetComponent<clan::ClanBuildingDetailPanel>()) {
    auto granary = MakePtr<messages::ClanBuilding>();
    granary->SetBuild_id(1);
    granary->SetName("Granary");
    granary->SetCost(320);
    granary->SetAll_cost(1000);
    granary->SetState(0);
    granary->SetIcon(6813521);
    granary->SetLevel(3);
    granary->SetFrequency(3);
    granary->SetAllFrequency(10);
    granary->SetDesc(
        List<protocol::String>({protocol::String("[b]What it gives[/b]"),
                                protocol::String("Stores grain for the clan's troops."),
                                protocol::String("Each level feeds 500 more soldiers."),
                                protocol::String("Level 4 opens the second storehouse.")}));
    Ref<engine::SceneObject> cell = part->Scene().CreateObject("granary", &part->GetTransform());
    Ref<clan::ClanBuildingItem> item = cell->AddComponent<clan::ClanBuildingItem>();
    item->SetVTThriftData(granary);
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
    detail->Init(item);
    TellOfPart(*granary);
  }
  if (auto ranking = part->GetComponent<clan::ClanBuildingRankListPanel>()) {
    auto tops = List<Ptr<messages::TopPlayerResponse>>::Make();
    const char* names[] = {"Wei Yan", "Jiang Wei", "Liao Hua", "Guan Xing", "Ma Dai"};
    int32_t rank = 1;
    for (const char* name : names) {
      auto row = MakePtr<messages::TopPlayerResponse>();
      row->SetTop_id(rank);
      row->SetTop_name(std::to_string(2000 - 150 * rank));
      row->SetUser_id(2000 + rank);
      row->SetUser_name(name);
      tops.Add(row);
      ++rank;
    }
    ranking->Init(tops);
  }
}

void Part(const Ref<engine::SceneObject>& part) {
  CityPart(part);
  if (auto fiefs = part->GetComponent<clan::FiefListPanel>()) {
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
    fiefs->ComponentLoadFinish(engine::Value(kHulao));
  }
  if (auto office = part->GetComponent<clan::PositionPanel>()) {
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
    office->ComponentLoadFinish(engine::Value(kHulao));
  }
  if (auto officers = part->GetComponent<clan::StrongholdOfficerPanel>()) {
    clan_fight::ClanFightCtrl::Instance()->OnEnter();
    officers->Init(kHulao);
  }
  // The stage map on its own: the picture of Wancheng's garrison that its screen names (the
  // stages are the screen's own cells, which it lays over the map).
  if (auto stages = part->GetComponent<clan::ClanNpcLevelController>()) {
    messages::VTQ_ClanFightNewResponse answer;
    answer.SetImage_id(kWanchengStageMap);
    stages->Init(answer);
  }
  if (auto tip = part->GetComponent<clan::SponsorTip>()) {
    auto forces = YellowTurbans();
    forces->SetStarLvl(3);
    tip->Init({forces});
  }
  if (auto tip = part->GetComponent<clan::RelationshipTip>()) {
    tip->Init({std::string("Yellow Turbans and the people of Wei"),
               std::vector<std::string>{"Relationship 40: they trade with your clan.",
                                        "Relationship 60: they send scouts to your points.",
                                        "Relationship 90: they fight beside your clan."}});
  }
}

// A forces' letter, as a player opens it from the sponsorship's strip of letters: the first.
PartOnPage OnPage(int sceneId) {
  if (sceneId != kLetter) return {};
  PartOnPage shown;
  shown.page = kSponsor;
  shown.open = [](const Ref<engine::SceneObject>& sponsorship) {
    Ref<clan::SponsorMail> letters =
        sponsorship ? sponsorship->GetComponentInChildren<clan::SponsorMail>() : nullptr;
    if (!letters) return true;
    if (!letters->shortMsgs || letters->shortMsgs.Empty() || !letters->shortMsgs[0]) return false;
    letters->OnClickMail(letters->shortMsgs[0]->MsgID());
    return true;
  };
  return shown;
}

}  // namespace

FeatureSamples ClanSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  samples.onPage = OnPage;
  return samples;
}

}  // namespace vt::screenshot
