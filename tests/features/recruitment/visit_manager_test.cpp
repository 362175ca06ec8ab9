// The visit store fed through the visit answers as the server sends them: the visit and ward
// lists by general state and potential, and the field-by-field merge of single-entry updates.
#include <gtest/gtest.h>

#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "features/recruitment/recruitment_install.h"
#include "features/recruitment/visit_manager.h"
#include "protocol/general/general.h"
#include "protocol/general/visit.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"

namespace vt::recruitment {
namespace {

using messages::ResponseId;
using messages::VTQ_GeneralVisitAllResponse;
using messages::VTQ_GeneralVisitResponse;
using Store = VisitManager;
using Entry = Ptr<VTQ_GeneralVisitResponse>;

// Two different city ids, sent as an answer's Dungeon_id; the second lets a test move the store
// from one city to another.
constexpr int32_t kCity = 30, kOtherCity = 31;

// Each test pushes a server answer through Answer(), the store turns it into the two list events,
// and the listener keeps what arrived. Records pile up for the length of a test, so index 0
// belongs to the first answer and back() to the latest.
class VisitManagerTest : public vt::testing::FeatureTest {
 protected:
  struct Listener : Trackable {
    std::vector<Store::Record> visits, wards;
    Ptr<app::OutEventParam> OnVisits(const Ptr<app::InputEventParam>& p) {
      visits.push_back(p->GetParam<Store::Record>(0));
      return nullptr;
    }
    Ptr<app::OutEventParam> OnWards(const Ptr<app::InputEventParam>& p) {
      wards.push_back(p->GetParam<Store::Record>(0));
      return nullptr;
    }
  };

  VisitManagerTest() {
    Install(Scene().Registry());
    auto events = app::GameEventManager::Instance();
    events->Register(Store::kVisitListEvent, Bind(&listener, &Listener::OnVisits));
    events->Register(Store::kWardListEvent, Bind(&listener, &Listener::OnWards));
    Store::Instance()->Start();
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // General id, state in the store, potential.
    for (auto [id, state, potential] :
         {std::tuple{1, 0, 5}, std::tuple{2, 0, 12}, std::tuple{3, 1, 7}, std::tuple{4, 1, 9},
          std::tuple{5, 2, 20}}) {
      // The potentials run against the id order within states 0 and 1, so a list left in id order
      // fails the test. General 5 has the highest potential but state 2, which puts him on neither
      // list.
      auto g = MakePtr<messages::VTQ_GeneralResponse>();
      g->SetGeneral_id(id);
      g->SetState(static_cast<int8_t>(state));
      g->SetPotential(potential);
      generals.Add(g);
    }
    state::GeneralMgr::Instance()->Init(generals);
  }
  // The store is reached through a shared instance, so it is shut down after each test. The last
  // test has already destroyed it by then, so Destroy must bear a second call.
  ~VisitManagerTest() override { Store::Instance()->Destroy(); }

  // The icon carries the general's id. Clan 2 and category 40 are fixed so that a later update can
  // be checked for what it leaves alone.
  static Entry Target(int32_t icon, int32_t num) {
    auto e = MakePtr<VTQ_GeneralVisitResponse>();
    e->SetIcon(icon);
    e->SetNum(num);
    e->SetClan(2);
    e->SetCategory_id(40);
    return e;
  }
  // respType 0 is a full state and 1 a single-entry update. A null list or entry leaves that field
  // of the message unset.
  void Answer(int8_t respType, int32_t city, List<Entry> list, const Entry& changed = nullptr) {
    auto m = MakePtr<VTQ_GeneralVisitAllResponse>();
    m->SetRespType(respType);
    m->SetDungeon_id(city);
    m->SetTips("Visit the generals of the city");
    if (list) m->SetVisitList(list);
    if (changed) m->SetVisitResponse(changed);
    Push(ResponseId::GeneralVisitAll, m);
  }
  // Keeps the list's order, so comparing the result checks sorting as well as membership.
  static std::vector<int32_t> Icons(const Store::Record& r) {
    std::vector<int32_t> icons;
    for (const auto& e : r->VisitList()) icons.push_back(e->Icon());
    return icons;
  }

  Listener listener;
};

TEST_F(VisitManagerTest, AFullStateSplitsOwnedAndKnownGeneralsByPotential) {
  // General 2 (potential 12) comes before 1 (5), and 4 (9) before 3 (7). Target 5 is dropped for
  // his state, and 99 because no such general was loaded.
  Answer(0, kCity,
         {Target(1, 3), Target(3, 3), Target(5, 3), Target(2, 3), Target(4, 3), Target(99, 3)});
  ASSERT_EQ(listener.visits.size(), 1u);
  ASSERT_EQ(listener.wards.size(), 1u);
  EXPECT_EQ(Icons(listener.visits[0]), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Icons(listener.wards[0]), (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(listener.visits[0]->Tips(), "Visit the generals of the city");

  // A full state without targets still carries its texts.
  Answer(0, kCity, nullptr);
  EXPECT_TRUE(Icons(listener.visits.back()).empty());
  EXPECT_EQ(listener.wards.back()->Tips(), "Visit the generals of the city");
}

TEST_F(VisitManagerTest, UpdatesMergeFieldByFieldIntoTheHeldEntriesOfTheirCityOnly) {
  Answer(0, kCity, {Target(1, 3), Target(3, 3)});
  // Taken before the update, so the checks below show that the store writes into this same object
  // instead of replacing it.
  Entry held = listener.visits[0]->VisitList()[0];

  auto change = MakePtr<VTQ_GeneralVisitResponse>();
  change->SetIcon(1);
  change->SetNum(2);
  change->SetClan(3);
  Answer(1, kCity, nullptr, change);
  EXPECT_EQ(held->Num(), 2) << "the tab's own entry changes";
  // The update says clan 3, yet the held entry keeps 2: clan is not merged. Category 40 stays as
  // well, the update having set none.
  EXPECT_EQ(held->Clan(), 2);
  EXPECT_EQ(held->Category_id(), 40);
  ASSERT_EQ(listener.visits.size(), 2u);
  EXPECT_EQ(listener.visits[1]->RespType(), 1) << "the whole held state, read as an update";
  EXPECT_EQ(listener.visits[1]->VisitResponse(), held);
  // A full state is split into two lists, but an update hands both events the same record.
  EXPECT_EQ(listener.wards[1], listener.visits[1]);

  // An unknown target is appended and becomes the changed entry.
  Answer(1, kCity, nullptr, Target(4, 1));
  // The held list is neither split nor sorted by potential here, or 4 (9) would stand before 3
  // (7).
  EXPECT_EQ(Icons(listener.visits.back()), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(listener.visits.back()->VisitResponse()->Icon(), 4);

  // A new city replaces the old one; updates of the old city are dropped.
  Answer(0, kOtherCity, {Target(2, 1)});
  // Counted after the new city's own event, so only the old city's update could raise it.
  const std::size_t seen = listener.visits.size();
  Answer(1, kCity, nullptr, change);
  EXPECT_EQ(listener.visits.size(), seen);
  EXPECT_FALSE(Store::Instance()->VisitAllResponses().ContainsKey(kCity));
}

TEST_F(VisitManagerTest, TheTabsQueriesAskTheServerForTheirCity) {
  for (int query : {app::GameEventConst::VISIT_DATA, app::GameEventConst::WARD_DATA}) {
    app::GameEventManager::Instance()->Dispatch(query, app::MakeInput(kCity));
  }
  auto sent = Requests<messages::VTQ_GeneralVisitRequest>(messages::RequestId::GeneralVisit);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->ReqType(), 0);
  EXPECT_EQ(sent[0]->Dungeon_id(), kCity);

  // Once the store is destroyed (back at login) nothing answers, and the tabs' ten-times
  // choices are cleared.
  VisitTabView::WardToggleState = true;
  WardTabView::WardToggleState = true;
  // Both choices were set to true just before, so finding them false afterwards shows that Destroy
  // cleared them.
  Store::Instance()->Destroy();
  EXPECT_FALSE(VisitTabView::WardToggleState);
  EXPECT_FALSE(WardTabView::WardToggleState);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::VISIT_DATA,
                                              app::MakeInput(kCity));
  // The count still includes the two requests from above; a third would mean the destroyed store
  // had answered.
  EXPECT_EQ(Requests<messages::VTQ_GeneralVisitRequest>(messages::RequestId::GeneralVisit).size(),
            2u);
}

}  // namespace
}  // namespace vt::recruitment
