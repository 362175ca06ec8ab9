// The seats of the clan-war points as the scripted server keeps them, played request by request
// over the client's own transport: a fight for a seat is answered for that seat, and a lord holds
// one seat at a time, so the point pages, the fiefs and his office page tell one story.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "net/response_parser.h"
#include "peer/scenario.h"
#include "peer/scripted_peer.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_point_official.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"

namespace vt::clan {
namespace {

namespace fs = std::filesystem;
using messages::ClanPointOfficialPosition;
using messages::VTQ_AwardResponse;
using messages::VTQ_ClanBuildingResponse;
using messages::VTQ_ClanPointOfficialResponse;
using Seat = std::pair<int32_t, int32_t>;  // point, index

constexpr int32_t kPlayer = 1001;
constexpr int16_t kSeatsAnswer = 390;
constexpr int16_t kNotice = 27;
constexpr int16_t kRefusal = 75;
constexpr int16_t kBuildingAnswer = 424;
constexpr int16_t kAward = 308;
constexpr int8_t kPointSeats = 0, kTakeEmpty = 1, kChallenge = 2, kBuyChallenge = 4, kFiefList = 6,
                 kFiefReward = 9;
constexpr int8_t kOfficeBonuses = 6;
constexpr int32_t kHulao = 5, kChengdu = 2, kChangan = 6, kHanzhong = 8, kWancheng = 9;
// The points of the player's country (Shu) and a point of Wei's.
constexpr int32_t kPoints[] = {kHulao, kChengdu, kChangan, kHanzhong, kWancheng};

class SeatAnswersTest : public ::testing::Test {
 protected:
  SeatAnswersTest()
      : peer{peer::Scenario::Load((fs::path(VT_CONTENT_DIR) / "peer" / "camp_viewer.json").string(),
                                  {{"game_port", "1"}})} {}

  // The messages of `ids` that answer the requests sent since the last call, in their order.
  std::vector<Ptr<protocol::TBase>> Answers(std::initializer_list<int16_t> ids) {
    std::vector<Ptr<protocol::TBase>> answers;
    for (int16_t id : ids) {
      net::ResponseCaseRegistry::Instance()->Install(
          id, [&answers](const net::ResponseWrapperPtr& a) { answers.push_back(a->response); });
    }
    while (auto packet = net.encode()) peer.Receive(*packet, 0.0);
    for (auto& block : peer.TakeDue(0.0)) net.AddInData(block);
    net::ResponseParser::Instance()->Tick(0.1f);
    for (int16_t id : ids) net::ResponseCaseRegistry::Instance()->Remove(id);
    return answers;
  }

  // What a fight for seat `index` of `point` held by `holder` (0: empty) brings: the notice or
  // refusal it shows, and the seats it redraws.
  struct Fight {
    std::string said;
    std::vector<Ptr<ClanPointOfficialPosition>> changed;
    std::string challenges;  // the counter as the panel shows it, "used/most"
  };
  Fight FightFor(int8_t reqType, Seat seat, int32_t holder) {
    net::RequestFactory::SendVTQ_ClanPointOfficialRequest(reqType, seat.first, holder, seat.second,
                                                          0);
    Fight fight;
    for (const Ptr<protocol::TBase>& answer : Answers({kNotice, kRefusal, kSeatsAnswer})) {
      if (auto seats = PtrCast<VTQ_ClanPointOfficialResponse>(answer)) {
        fight.challenges =
            std::to_string(seats->FightNum()) + "/" + std::to_string(seats->MaxFightNum());
        if (seats->ClanPointOfficialPositionList()) {
          for (const auto& changed : seats->ClanPointOfficialPositionList()) {
            fight.changed.push_back(changed);
          }
        }
        continue;
      }
      fight.said +=
          nlohmann::json::parse(protocol::RecordJson::GetProperty(*answer, "WarningContent"))
              .get<std::string>();
    }
    return fight;
  }

  static void Collect(const List<Ptr<ClanPointOfficialPosition>>& seats, std::set<Seat>& held) {
    if (!seats) return;
    for (const auto& seat : seats) {
      const auto& holder = seat ? seat->ClanPointOfficialInfo() : nullptr;
      if (holder && holder->UserId() == kPlayer) held.insert({seat->Point_id(), seat->Index()});
    }
  }

  // The seats the point pages show the player in.
  std::set<Seat> SeatsOnThePointPages() {
    std::set<Seat> held;
    for (int32_t point : kPoints) {
      net::RequestFactory::SendVTQ_ClanPointOfficialRequest(kPointSeats, point, 0, 0, 0);
      for (const auto& answer : Answers({kSeatsAnswer})) {
        auto page = PtrCast<VTQ_ClanPointOfficialResponse>(answer);
        if (page && page->ClanPointOfficialPositionAll()) {
          Collect(page->ClanPointOfficialPositionAll()->PositionList(), held);
        }
      }
    }
    return held;
  }

  // The seats the fief list shows the player in.
  std::set<Seat> SeatsInTheFiefs() {
    std::set<Seat> held;
    net::RequestFactory::SendVTQ_ClanPointOfficialRequest(kFiefList, 0, 0, 0, 0);
    for (const auto& answer : Answers({kSeatsAnswer})) {
      auto fiefs = PtrCast<VTQ_ClanPointOfficialResponse>(answer);
      if (!fiefs || !fiefs->PointOfficialPositionList()) continue;
      for (const auto& point : fiefs->PointOfficialPositionList()) {
        if (point) Collect(point->PositionList(), held);
      }
    }
    return held;
  }

  // Each office the office page names, as "title of point".
  std::set<std::string> Offices() {
    std::set<std::string> offices;
    net::RequestFactory::SendVTQ_ClanBuildingRequest(kOfficeBonuses, kHulao, 0, nullptr, 0);
    for (const auto& answer : Answers({kBuildingAnswer})) {
      auto page = PtrCast<VTQ_ClanBuildingResponse>(answer);
      if (!page || !page->OffcieAdd()) continue;
      for (const auto& line : page->OffcieAdd()) {
        offices.insert(line->Officer_name().Str() + " of " + line->Point_name().Str());
      }
    }
    return offices;
  }

  net::testing::FreshTransport transport;
  net::NetMgr& net = *net::NetMgr::Instance();
  peer::ScriptedPeer peer;
};

// The lord fights his way from seat to seat, buying a challenge before each: each fight is
// answered for the seat he fought for, by its title, its point and the holder he beat, counts
// one challenge more, and redraws the seat with him in it; his last seat is empty after, on
// every page.
TEST_F(SeatAnswersTest, EachFightWinsTheSeatFoughtForAndLeavesTheLast) {
  struct Step {
    int8_t reqType;
    Seat seat;
    int32_t holder;
    const char* holderName;  // the one he beats, or none for an empty seat
    const char* office;
  };
  const Step steps[] = {
      {kTakeEmpty, {kHulao, 2}, 0, nullptr, "Marshal of Hulao Pass"},
      {kChallenge, {kChengdu, 0}, 2020, "Jiang Wei", "Prefect of Chengdu"},
      {kChallenge, {kHulao, 1}, 2008, "Ma Chao", "Magistrate of Hulao Pass"},
      {kTakeEmpty, {kChangan, 2}, 0, nullptr, "Marshal of Chang'an"},
      {kChallenge, {kHanzhong, 0}, 2009, "Huang Zhong", "Prefect of Hanzhong"},
      {kChallenge, {kChangan, 0}, 2007, "Zhao Yun", "Prefect of Chang'an"},
      // The prefecture of Chengdu, which he left, is his again for the taking.
      {kTakeEmpty, {kChengdu, 0}, 0, nullptr, "Prefect of Chengdu"},
  };
  int bought = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.office);
    ++bought;
    EXPECT_EQ(FightFor(kBuyChallenge, {0, 0}, 0).challenges,
              std::to_string(1 + bought) + "/" + std::to_string(5 + bought))
        << "a challenge bought raises the most, not the used";
    const Fight fight = FightFor(step.reqType, step.seat, step.holder);
    EXPECT_EQ(fight.challenges, std::to_string(2 + bought) + "/" + std::to_string(5 + bought));
    EXPECT_NE(fight.said.find(std::string("you are now the ") + step.office), std::string::npos)
        << fight.said;
    if (step.holderName) {
      EXPECT_NE(fight.said.find(std::string("You beat ") + step.holderName), std::string::npos)
          << fight.said;
    }
    std::set<Seat> redrawn;
    for (const auto& seat : fight.changed) {
      const auto& holder = seat->ClanPointOfficialInfo();
      if (holder && holder->UserId() == kPlayer) redrawn.insert({seat->Point_id(), seat->Index()});
    }
    EXPECT_EQ(redrawn, std::set<Seat>{step.seat}) << "the seats the fight redraws with him in";
    EXPECT_EQ(SeatsOnThePointPages(), std::set<Seat>{step.seat});
    EXPECT_EQ(SeatsInTheFiefs(), std::set<Seat>{step.seat});
    EXPECT_EQ(Offices(), std::set<std::string>{step.office});
  }
}

// A seat he holds, a holder still protected and a point of another country are refused, and
// the seats and the challenges left stay as they were; once the day's challenges are spent,
// every fight is refused.
TEST_F(SeatAnswersTest, AFightTheServerRefusesChangesNoSeat) {
  ASSERT_FALSE(FightFor(kChallenge, {kHulao, 1}, 2008).changed.empty());
  struct Refused {
    Seat seat;
    int32_t holder;
    const char* says;
  };
  for (const Refused& refused : {
           Refused{{kHulao, 1}, kPlayer, "You hold this seat already."},
           Refused{{kHulao, 0}, 2022, "Wei Yan took his seat within the hour"},
           Refused{{kWancheng, 2}, 2012, "Only the seats of your clan's points"},
       }) {
    const Fight fight = FightFor(kChallenge, refused.seat, refused.holder);
    EXPECT_NE(fight.said.find(refused.says), std::string::npos) << fight.said;
    EXPECT_TRUE(fight.changed.empty());
  }
  EXPECT_EQ(SeatsOnThePointPages(), (std::set<Seat>{{kHulao, 1}}));
  EXPECT_EQ(Offices(), std::set<std::string>{"Magistrate of Hulao Pass"});
  // None of them used a challenge: two more are left of the five, and then none.
  EXPECT_EQ(FightFor(kTakeEmpty, {kHulao, 2}, 0).challenges, "4/5");
  EXPECT_EQ(FightFor(kChallenge, {kChengdu, 0}, 2020).challenges, "5/5");
  const Fight spent = FightFor(kChallenge, {kChangan, 0}, 2007);
  EXPECT_NE(spent.said.find("No challenges left today"), std::string::npos) << spent.said;
  EXPECT_EQ(SeatsOnThePointPages(), (std::set<Seat>{{kChengdu, 0}}));
}

// The fief reward is claimed once a day: the claim is answered with the reward dialog's list
// and the purse's new figures, and the reward button greys, on the list opened again too; a
// second claim gives nothing and says why.
TEST_F(SeatAnswersTest, TheFiefRewardIsGivenOnceAndSaysWhatItGave) {
  auto awardState = [this] {
    net::RequestFactory::SendVTQ_ClanPointOfficialRequest(kFiefList, 0, 0, 0, 0);
    for (const auto& answer : Answers({kSeatsAnswer})) {
      if (auto fiefs = PtrCast<VTQ_ClanPointOfficialResponse>(answer)) return fiefs->AwardState();
    }
    return int8_t{-1};
  };
  ASSERT_EQ(awardState(), 1);
  struct Claim {
    std::vector<std::string> given;  // "resource xnum"
    std::string said;
    int8_t awardState = -1;
  };
  auto claim = [this] {
    net::RequestFactory::SendVTQ_ClanPointOfficialRequest(kFiefReward, 0, 0, 0, 0);
    Claim got;
    for (const auto& answer : Answers({kSeatsAnswer, kAward, kNotice})) {
      if (auto award = PtrCast<VTQ_AwardResponse>(answer)) {
        EXPECT_EQ(award->RespType(), 0) << "shown in the reward dialog";
        for (const auto& item : award->ListResponse())
          got.given.push_back(item->Resource().Str() + " x" + std::to_string(item->Num()));
      } else if (auto seats = PtrCast<VTQ_ClanPointOfficialResponse>(answer)) {
        got.awardState = seats->AwardState();
      } else {
        got.said += protocol::RecordJson::GetProperty(*answer, "WarningContent");
      }
    }
    return got;
  };
  const Claim first = claim();
  EXPECT_EQ(first.given, (std::vector<std::string>{"Jade x60", "Coins x6000"}));
  EXPECT_EQ(first.awardState, 2);
  EXPECT_TRUE(first.said.empty()) << first.said;
  EXPECT_EQ(awardState(), 2) << "the list opened again keeps the button grey";
  const Claim second = claim();
  EXPECT_TRUE(second.given.empty());
  EXPECT_EQ(second.awardState, 2);
  EXPECT_NE(second.said.find("taken for today"), std::string::npos) << second.said;
}

}  // namespace
}  // namespace vt::clan
