/*
 * Gives the country screens one consistent cast, in which the player is Liu Xuan, user 1001, of
 * clan 2 and seat 1. CountrySamples exposes Opening, which turns a scene id into a deferred load,
 * and Part, which recognises a panel on a scene object and hands it data two frames later. The
 * donation, player list and notice screens are filled in their load callbacks, while the hub is
 * loaded without one. Player attributes go into the PlayerMgr singleton before the load or the
 * wait begins. Treasury serves both paths, so a change to it shows on the donation screen and on
 * the contribution page.
 */
#include <functional>
#include <string_view>

#include "app/utils/utils.h"
#include "core/timing/vt_tick_helper.h"
#include "feature_samples.h"
#include "features/clan/country/country_cabinet_panel.h"
#include "features/clan/country/country_contribute_view.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/country/country_notice.h"
#include "features/clan/country/country_viewer.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "protocol/clan/clan.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_ranking.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/ranking.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"

// The country screens, as a lord of Shu who heads its cabinet finds them.
namespace vt::screenshot {
namespace {

constexpr int kCountryHub = 60800;
constexpr int kPlayerList = 68085;
constexpr int kNotice = 68087;
constexpr int kDonations = 60805;
// In milliseconds: 2 * 60 * 60 * 1000.
constexpr int32_t kTwoHours = 7200000;
// Has to equal the Clan_id of Shu in kCountries and kShuRanking, which spell the 2 out in their
// text.
constexpr int32_t kShu = 2;
// Seats count from 1, so this is the index Cabinet gives to its first title.
constexpr int32_t kHeadSeat = 1;

// Changes a player attribute by building the update message and passing it to PlayerMgr, rather
// than by writing a field. The attribute number is given twice, once in the message, narrowed to
// 16 bits, and once as the key for Update, and both come from the same enum value. The manager is
// a singleton, so the change is not tied to one screen.
void SetAttribute(messages::PlayerAttribute attribute, int32_t value) {
  auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
  push->SetAttribute_id(static_cast<int16_t>(attribute));
  push->SetAttribute_value(value);
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
}

// The candidates for a seat, as the cabinet lists them.
List<Ptr<messages::CabinetMemberInfo>> Candidates() {
  // names, points and powers are parallel arrays of twelve, indexed by k. A new candidate needs an
  // entry in all three, or the loop reads past the end of the shorter ones.
  const char* names[] = {"Ma Chao",  "Zhang Fei", "Huang Zhong", "Wei Yan",
                         "Zhao Yun", "Jiang Wei", "Ma Dai",      "Wang Ping",
                         "Liao Hua", "Guan Xing", "Zhang Bao",   "Fa Zheng"};
  // The points of the clan-war map they stand on, as the server lists them.
  const char* points[] = {"Hulao Pass", "Chengdu", "Hanzhong",   "Hulao Pass",
                          "Chang'an",   "Chengdu", "Hulao Pass", "Hanzhong",
                          "Chang'an",   "Chengdu", "Hanzhong",   "Chengdu"};
  // The powers the server's table of players gives them.
  const int64_t powers[] = {2594000, 2676000, 2553000, 2020000, 2635000, 2102000,
                            318000,  301000,  284000,  267000,  250000,  233000};
  auto list = List<Ptr<messages::CabinetMemberInfo>>::Make();
  int k = 0;
  for (const char* name : names) {
    auto player = MakePtr<messages::CabinetPlayerInfo>();
    player->SetUser_id(2100 + k);
    player->SetUser_name(name);
    player->SetMax_fighting_capacity(powers[k]);
    // Falls from 12000 to 4300 over the twelve candidates, and the day's figure below from 900 to
    // 240. With 60 less per step the day's figure would reach zero at a sixteenth candidate.
    player->SetEfficacyNum(12000 - 700 * k);
    player->SetEfficacyNumToDay(900 - 60 * k);
    player->SetPoint_name(points[k]);
    auto member = MakePtr<messages::CabinetMemberInfo>();
    // Only the cabinet's own seats: Zhang Fei is the Chancellor, Fa Zheng the Minister of Works.
    const std::string_view who(name);
    // Comparing through string_view compares the text; comparing the const char pointers would
    // compare addresses. The ten candidates who match neither name get index 0 and an empty
    // cabinet name, and seat numbers start at 1, so 0 stands for no seat.
    const int8_t seat = who == "Zhang Fei" ? 1 : who == "Fa Zheng" ? 4 : 0;
    member->SetIndex(seat);
    member->SetCabinetName(seat == 1 ? "Chancellor" : seat == 4 ? "Minister of Works" : "");
    // Cycles through 0 to 4, so each trait value occurs at least twice among the twelve.
    member->SetTrait(static_cast<int8_t>(k % 5));
    member->SetPlayerInfo(player);
    list.Add(member);
    ++k;
  }
  return list;
}

// Declared ahead because the donations callback in Opening calls it before its definition further
// down.
Ptr<messages::ClanListResponse> Treasury();

// Maps a scene id to the action that opens it, or to an empty function when the id is not one of
// the four handled here. Nothing is loaded until the caller runs the returned action, so the id is
// captured by value.
std::function<void()> Opening(int sceneId) {
  if (sceneId == kDonations) {
    return [sceneId] {
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            // The screen arrives as its base interface. The cast yields null for another class, or
            // for a null screen, and the fill is then skipped.
            if (auto* view = dynamic_cast<clan::CountryContributeDetailView*>(screen.Get())) {
              view->SetVTThriftData(Treasury());
              // The lines repeat the first three events of Treasury with the same ages of one, two
              // and three hours. The ages are fixed text here, whereas Treasury works its times
              // out from the clock.
              view->FillLog(
                  "1 h ago Ma Chao gave 100 jade to the treasury.\n2 h ago Zhuge Liang gave "
                  "3,000,000 coins.\n3 h ago Zhang Fei took Jiange for Shu.\n");
            }
          }));
    };
  }
  if (sceneId == kPlayerList) {
    return [sceneId] {
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* view = dynamic_cast<clan::ClanPlayerListView*>(screen.Get()))
              view->Init(Candidates());
          }));
    };
  }
  if (sceneId == kNotice) {
    return [sceneId] {
      // Set before the load starts, so the player already heads the cabinet when the notice screen
      // comes up.
      SetAttribute(messages::PlayerAttribute::cabinet, kHeadSeat);
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* view = dynamic_cast<clan::CountryNoticeComponent*>(screen.Get()))
              view->Init("Muster at Hanzhong before the next war; the granaries are open.",
                         kTwoHours);
          }));
    };
  }
  // The last of the four ids is tested in reverse, so all unknown ids leave here with an empty
  // function.
  if (sceneId != kCountryHub) return nullptr;
  return [sceneId] {
    // Clan and seat are both pushed before the load, so that the hub comes up for a lord of Shu
    // who heads the cabinet.
    SetAttribute(messages::PlayerAttribute::clan, kShu);
    SetAttribute(messages::PlayerAttribute::cabinet, kHeadSeat);
    // No callback is passed, so nothing is filled at this point; the country panels get their data
    // through Part.
    resources::SceneMgr::Instance()->LoadAsync(sceneId, nullptr);
  };
}

// The cabinet of Shu: the player heads it, two seats more are held, the rest wait.
Ptr<messages::VTQ_ClanCabinetResponse> Cabinet() {
  const char* titles[] = {"Chancellor",          "Grand Marshal",       "Grand Tutor",
                          "Minister of Works",   "Minister of Rites",   "Minister of War",
                          "Minister of Revenue", "Minister of Justice", "Minister of Personnel"};
  const char* holders[] = {"Liu Xuan", "Zhuge Liang", nullptr, "Fa Zheng", nullptr,
                           nullptr,    nullptr,       nullptr, nullptr};
  // Each holder's own portrait: the player's face, Zhuge Liang's named one, a commander's face.
  const int32_t icons[] = {190001, 190006, 0, 5, 0, 0, 0, 0, 0};
  auto seats = List<Ptr<messages::CabinetMemberInfo>>::Make();
  for (int k = 0; k < 9; ++k) {
    auto seat = MakePtr<messages::CabinetMemberInfo>();
    // Seats are numbered from 1, so k = 0 gives the index equal to kHeadSeat and k = 3, Fa Zheng's
    // seat, gives 4, the index he also has in Candidates.
    seat->SetIndex(static_cast<int8_t>(k + 1));
    seat->SetCabinetName(titles[k]);
    // The bonus falls from 12% at the first seat to 4% at the ninth, and the award below from 1000
    // jade to 200.
    seat->SetForcesAddition("Troops +" + std::to_string(12 - k) + "%");
    seat->SetCabinetAward(std::to_string((10 - k) * 100) + " jade a day");
    seat->SetOpenDesc("Opens to lords of level 30 and above.");
    // The sixth seat, Minister of War, is the one given state 2; the other eight have 0, whether
    // held or empty.
    seat->SetState(static_cast<int8_t>(k == 5 ? 2 : 0));
    // An empty seat gets no player info at all, rather than a blank one, so code that reads the
    // seats must allow for its absence.
    if (holders[k]) {
      auto player = MakePtr<messages::CabinetPlayerInfo>();
      // The first holder is the player, who has id 1001 in Election and Treasury as well. The
      // others are numbered by seat: Zhuge Liang 2001, Fa Zheng 2003.
      player->SetUser_id(k == 0 ? 1001 : 2000 + k);
      player->SetUser_name(holders[k]);
      player->SetIcon(icons[k]);
      player->SetEfficacyNum(18200 - 1500 * k);
      seat->SetPlayerInfo(player);
    }
    seats.Add(seat);
  }
  auto record = MakePtr<messages::VTQ_ClanCabinetResponse>();
  // Marks the answer as the full list, in keeping with the nine seats it carries.
  record->SetRespType(clan::CountryCabinetPanel::FullList);
  record->SetClanId(kShu);
  record->SetMyCabinetDesc("You head the cabinet of Shu: appoint the holders of every other seat.");
  record->SetState(1);
  record->SetMemberInfoList(seats);
  return record;
}

// The election of Shu while the lords vote, the player among the candidates.
Ptr<messages::ClanVoteListResponse> Election() {
  struct Candidate {
    int32_t id;
    const char* name;
    int32_t votes;
    const char* manifesto;
    int32_t body;
    int32_t mount;
  } candidates[] = {
      {2002, "Guan Yu", 12, "The blade keeps the passes.", 9011, 9033},
      {1001, "Liu Xuan", 9, "Grain for every granary.", 9014, 9031},
      {2003, "Zhang Fei", 6, "Wine on the eve, victory at dawn.", 9016, 9032},
      {2004, "Zhuge Liang", 3, "Plant mulberry, train soldiers.", 9012, 9031},
  };
  auto list = List<Ptr<messages::ClanOfficerResponse>>::Make();
  for (const Candidate& c : candidates) {
    auto officer = MakePtr<messages::ClanOfficerResponse>();
    officer->SetUser_id(c.id);
    officer->SetUser_name(c.name);
    // The id 2002 decides both this title and the originator flag further down, so giving Guan Yu
    // another id means changing both tests.
    officer->SetOfficer_name(c.id == 2002 ? "Former king" : "Candidate");
    officer->SetVote_num(c.votes);
    // Derived from the votes at 450 each, so the two columns rank alike: 12 votes give 5400 and 3
    // give 1350.
    officer->SetVote_contribute(c.votes * 450);
    officer->SetManifesto(c.manifesto);
    officer->SetImage(c.body);
    officer->SetMounts_image(c.mount);
    officer->SetIsOriginator(static_cast<int8_t>(c.id == 2002 ? 1 : 0));
    list.Add(officer);
  }
  auto record = MakePtr<messages::ClanVoteListResponse>();
  record->SetOfficerList(list);
  record->SetIsVote(true);
  record->SetKingTimeText("Guan Yu reigns until the 3rd of next month.");
  record->SetVoteTimeText("Voting runs until Sunday at 20:00.");
  record->SetVoteConsume("A vote costs 100 coins.");
  record->SetState(clan::CountryElectionViewer::Voting);
  return record;
}

// The greatest donors of Shu and the country's last news. The player, who has just joined, has
// given nothing yet and stands last.
Ptr<messages::ClanListResponse> Treasury() {
  const char* names[] = {"Zhuge Liang", "Zhang Fei", "Ma Chao",   "Huang Zhong",
                         "Zhao Yun",    "Wei Yan",   "Jiang Wei", "Liu Xuan"};
  const char* titles[] = {"Duke", "General", "Marquis", "Earl"};
  // Index of Liu Xuan in names. It has to follow him if the list grows, because it decides which
  // row gets the player's id, title and zero contribution.
  constexpr int kPlayerRow = 7;
  auto top = List<Ptr<messages::TopPlayerResponse>>::Make();
  int k = 0;
  for (const char* name : names) {
    const bool player = k == kPlayerRow;
    auto row = MakePtr<messages::TopPlayerResponse>();
    row->SetTop_id(k + 1);
    // Despite its name this field carries the amount given, as text. The first donor has 900000,
    // the second 848000 - 52000 = 796000, the seventh 536000, and the player "0".
    row->SetTop_name(player ? "0" : std::to_string(k == 0 ? 900000 : 848000 - 52000 * k));
    row->SetUser_id(player ? 1001 : 2100 + k);
    row->SetUser_name(name);
    // The four titles repeat down the list, so the fifth donor is a Duke again. The player's title
    // is set apart from the cycle.
    row->SetGuanzhi(player ? "Earl" : titles[k % 4]);
    // The player is online, and the first donor holds the seat the cabinet shows him in.
    row->SetState(static_cast<int8_t>(k % 3 == 0 || player ? 1 : 0));
    row->SetCabinet(k == 0 ? "Grand Marshal" : "");
    top.Add(row);
    ++k;
  }
  auto type = MakePtr<messages::TopTypeResponse>();
  type->SetResp(clan::CountryContributeView::FirstPage);
  type->SetType_name("Donors");
  type->SetType_value("Contribution");
  type->SetTop(top);
  auto events = Map<int64_t, protocol::String>::Make();
  // Scaled by 1000 so that the event keys are in milliseconds, like the hour subtracted from them
  // below.
  const int64_t now = app::Utils::GetUnixTime() * 1000;
  const char* news[] = {"Ma Chao gave 100 jade to the treasury.",
                        "Zhuge Liang gave 3,000,000 coins.", "Zhang Fei took Jiange for Shu.",
                        "The granaries of Chengdu were opened."};
  // The time is the map's key, so two events at one moment would collide. Stepping back one hour
  // per entry gives four distinct keys, from one to four hours ago, whatever the clock says.
  for (int i = 0; i < 4; ++i) events.Set(now - 3600000LL * (i + 1), protocol::String(news[i]));
  auto record = MakePtr<messages::ClanListResponse>();
  record->SetRespType(clan::CountryContributeView::FirstPage);
  record->SetTreasury_resources(48250000);
  // Agrees with the "0" in the player's row above.
  record->SetContribute(0);
  record->SetEvent_map(events);
  record->SetTopTypeResponse(type);
  return record;
}

// The three countries as the country hub's first answer gives them: their reign titles, the
// holders of their offices and Shu's notice.
constexpr const char* kCountries =
    R"({"RespType": 0, )"
    R"("VoteMsg": "The election of the chancellor opens at dawn: every lord of Shu has one vote.", )"
    R"("Reign_title": "Zhangwu", "KingUserId": 2002, "ClanList": [{"Clan_id": 1, )"
    R"("Clan_name": "Wei", "Reign_title": "Huangchu", "Reign_title_update": false, )"
    R"("OfficerList": [{"ReqType": 0, "User_id": 3101, "User_name": "Cao Pi", )"
    R"("Officer_name": "King", "Sex": 1, "Clan_ranking_id": 1, "ChallengeNum": 2, )"
    R"("Image": 9013, "Mounts_image": 9032}, {"ReqType": 0, "User_id": 3102, )"
    R"("User_name": "Sima Yi", "Officer_name": "Chancellor", "Sex": 1, "Clan_ranking_id": 2, )"
    R"("Image": 9012, "Mounts_image": 9032}]}, {"Clan_id": 2, "Clan_name": "Shu", )"
    R"("Reign_title": "Zhangwu", "Reign_title_update": true, )"
    R"("Notice": "Muster at Hanzhong before the next war; the granaries are open to every lord.", )"
    R"("OfficerList": [{"ReqType": 0, "User_id": 2002, "User_name": "Guan Yu", )"
    R"("Officer_name": "King", "Sex": 1, "Clan_ranking_id": 1, "ChallengeNum": 3, )"
    R"("Image": 9011, "Mounts_image": 9033}, {"ReqType": 0, "User_id": 2003, )"
    R"("User_name": "Zhang Fei", "Officer_name": "Chancellor", "Sex": 1, )"
    R"("Clan_ranking_id": 2, "Image": 9016, "Mounts_image": 9032}, {"ReqType": 0, )"
    R"("User_id": 2004, "User_name": "Zhuge Liang", "Officer_name": "Marshal", "Sex": 1, )"
    R"("Clan_ranking_id": 3, "Image": 9012, "Mounts_image": 9031}]}, {"Clan_id": 3, )"
    R"("Clan_name": "Wu", "Reign_title": "Huangwu", "Reign_title_update": false, )"
    R"("OfficerList": [{"ReqType": 0, "User_id": 3301, "User_name": "Sun Quan", )"
    R"("Officer_name": "King", "Sex": 1, "Clan_ranking_id": 1, "Image": 9017, )"
    R"("Mounts_image": 9034}]}]})";

// Shu's challenge ranking as the overview asks for it beside the countries: the lord in
// seventh place with one of three challenges used, below Huang Zhong and Ma Chao with the powers
// their cards show.
constexpr const char* kShuRanking =
    R"({"Clan_id": 2, "Award_msg": "Office holders are paid 300 jade at midnight.", )"
    R"("Times": 1, "Max_times": 3, "Clan_ranking_id": 7, "ListRanking": [)"
    R"({"Clan_ranking_id": 6, "PlayerName": "Huang Zhong", "UserId": 2009, )"
    R"("FightNum_long": 2553000, "Icon": 190005}, )"
    R"({"Clan_ranking_id": 5, "PlayerName": "Ma Chao", "UserId": 2008, )"
    R"("FightNum_long": 2594000, "Icon": 190004}]})";

// Fills whichever country panel sits on the object. The checks do not exclude one another, so
// several panels on one object are all served. Each fill waits two frames and runs at the end of
// the frame, since a panel given data before it has started would have no elements to show it in.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  // The parts bind their elements once they have started: the samples follow a frame later.
  if (Ref<clan::CountryCabinetPanel> cabinet = part->GetComponent<clan::CountryCabinetPanel>()) {
    // Pushed at once and not inside the delayed call, so the clan is known while the panel starts.
    SetAttribute(messages::PlayerAttribute::clan, kShu);
    core::VTTickHelper::Waitfor(Unbound<void()>([cabinet] {
                                  // The panel may be destroyed during the two frames of waiting,
                                  // so the captured reference is tested again before use. The
                                  // other delayed fills do the same.
                                  if (cabinet) cabinet->SetVTThriftData(Cabinet());
                                }),
                                2, core::FrameCountType::EndOfFrame);
  }
  // The overview page, as the hub hands it the countries' answer: the lord's own Shu on show.
  if (Ref<clan::CountryViewer> overview = part->GetComponent<clan::CountryViewer>()) {
    SetAttribute(messages::PlayerAttribute::clan, kShu);
    core::VTTickHelper::Waitfor(Unbound<void()>([overview] {
                                  if (!overview) return;
                                  auto countries = MakePtr<messages::ClanListResponse>();
                                  // The record is read from JSON text, so the keys in kCountries
                                  // must match the names the record's reader expects. The raw
                                  // string pieces there are joined by the compiler into one text,
                                  // which leaves the commas between pieces to be kept by hand.
                                  protocol::RecordJson::Read(kCountries, *countries);
                                  overview->SetVTThriftData(countries);
                                  auto ranking = MakePtr<messages::ClanRankingListResponse>();
                                  protocol::RecordJson::Read(kShuRanking, *ranking);
                                  // Follows the countries within the same callback, so no frame
                                  // passes with one set and the other not.
                                  overview->SetVTThriftData2(ranking);
                                }),
                                2, core::FrameCountType::EndOfFrame);
  }
  if (Ref<clan::CountryElectionViewer> election =
          part->GetComponent<clan::CountryElectionViewer>()) {
    core::VTTickHelper::Waitfor(Unbound<void()>([election] {
                                  if (election) election->SetVTThriftData(Election());
                                }),
                                2, core::FrameCountType::EndOfFrame);
  }
  if (Ref<clan::CountryContributeView> treasury =
          part->GetComponent<clan::CountryContributeView>()) {
    core::VTTickHelper::Waitfor(Unbound<void()>([treasury] {
                                  if (!treasury) return;
                                  // Set before the data is handed over, and to the same FirstPage
                                  // that Treasury puts in its answer, so page and answer agree.
                                  treasury->currentPage = clan::CountryContributeView::FirstPage;
                                  treasury->SetVTThriftData(Treasury());
                                }),
                                2, core::FrameCountType::EndOfFrame);
  }
  if (Ref<clan::CountryCabinetDetailPanel> detail =
          part->GetComponent<clan::CountryCabinetDetailPanel>()) {
    core::VTTickHelper::Waitfor(Unbound<void()>([detail] {
                                  if (!detail) return;
                                  // Permission is granted before Init, so the panel already has it
                                  // when it receives the seat.
                                  detail->SetPermission(true);
                                  // Entry 1 is the second seat, Grand Marshal, held by Zhuge
                                  // Liang. It is a held seat other than the player's own; entry 2
                                  // would be an empty one, without player info.
                                  detail->Init(Cabinet()->MemberInfoList()[1]);
                                }),
                                2, core::FrameCountType::EndOfFrame);
  }
}

}  // namespace

FeatureSamples CountrySamples() {
  FeatureSamples samples;
  // Opening and Part are plain functions without captured state, so the returned struct can be
  // copied and kept freely.
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
