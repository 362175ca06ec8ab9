/*
 * Checks how CrossClanFightCtrl judges formations, limits the number of troops and saves edited
 * formations. The fixture seeds the level tiers and texts, then feeds own troops in through
 * ParseResponse, so the controller's state comes from an answer as in play. Results are read back
 * from three places: the controller's return values, the recorded requests and the warnings held
 * by DialogMgr. The controller and the dialog manager are singletons, so what one step leaves
 * behind is still there for the next step of the same test.
 */
#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "support/feature_test.h"

namespace vt::cross_server {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::TroopsResponse;
using messages::VTQ_LuoyangFightRequest;
using Sites = Map<int32_t, int32_t>;

class CrossClanFightFormationTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightFormationTest() {
    ctrl = CrossClanFightCtrl::Instance();
    // The controller outlives a test, so it is reset both here and in the destructor; otherwise
    // troops and edits would leak into the next test.
    ctrl->OnSingletonReset();
    // Lowest level of a tier to its troop limit: level 45 falls in the tier from 30 and gives 2,
    // while level 0, below the first tier, still gives 1.
    SetI32Dict(22706, {{1, 1}, {30, 2}, {60, 3}});
    SetText(22708, "More troops at level {0}");
    SetText(22709, "No more troops");
    SetText(22710, "{0} lacks generals");
  }
  ~CrossClanFightFormationTest() override { ctrl->OnSingletonReset(); }

  void Own(std::initializer_list<std::pair<int32_t, Sites>> troops) {
    auto answer = messages::VTQ_LuoyangResponse();
    answer.SetRespType(3);
    auto list = List<Ptr<TroopsResponse>>::Make();
    for (const auto& [id, sites] : troops) {
      auto troop = MakePtr<TroopsResponse>();
      troop->SetTroopsId(id);
      troop->SetInstanceId(100 + id);
      troop->SetTroopsName("Troop " + std::to_string(id));
      troop->SetUser_id(app::VTUserInfo::GameUserId);
      // A null map leaves the field unset, which is not the same as sending an empty formation.
      if (sites) troop->SetGeneral_site(sites);
      list.Add(troop);
    }
    answer.SetMyTroopsList(list);
    ctrl->ParseResponse(answer);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      // Dialogs that carry other data fail the cast and are skipped.
      if (auto warning = PtrCast<messages::WarningResponse>(item->data)) {
        texts.push_back(warning->WarningContent().Str());
      }
    }
    return texts;
  }

  Ptr<CrossClanFightCtrl> ctrl;
};

TEST_F(CrossClanFightFormationTest, FormationsAreEmptyOrShortByTheirGenerals) {
  struct Case {
    Sites sites;
    bool empty, less;
  };
  for (const Case& c : {Case{nullptr, true, false}, Case{Sites::Make(), true, false},
                        Case{Sites{{1, 0}, {2, 0}}, true, true},
                        Case{Sites{{1, 101}, {2, 102}, {3, 103}}, false, true},
                        Case{Sites{{1, 101}, {2, 0}, {3, 103}, {4, 104}}, false, true},
                        Case{Sites{{1, 101}, {2, 102}, {3, 103}, {4, 104}}, false, false}}) {
    // Minus one marks the null map in a failure message, apart from the empty map's 0.
    const int n = c.sites ? c.sites.Count() : -1;
    EXPECT_EQ(CrossClanFightCtrl::IsEmptyEmbattle(c.sites), c.empty) << n << " sites";
    EXPECT_EQ(CrossClanFightCtrl::IsLessGeneralEmbattle(c.sites), c.less) << n << " sites";
  }
}

TEST_F(CrossClanFightFormationTest, TheTroopLimitFollowsTheLevelAndARefusalSaysWhy) {
  for (auto [level, limit] : {std::pair{45, 2}, std::pair{60, 3}, std::pair{0, 1}}) {
    ctrl->Clear();
    SetAttribute(PlayerAttribute::playerLevel, level);
    EXPECT_EQ(ctrl->MaxTroops(), limit) << "level " << level;
  }
  // Without an own troop nothing may be added, whatever the limit.
  EXPECT_FALSE(ctrl->IsCanAddEmbattle());
  ctrl->Clear();
  SetAttribute(PlayerAttribute::playerLevel, 45);
  // Two troops reach the limit of 2 at level 45, and the next tier, 60, fills the {0} of the text.
  Own({{1, nullptr}, {2, nullptr}});
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"More troops at level 60"}));
  // With the tier at 60 gone, two troops are the last limit there is, so the refusal switches to
  // the text without a level.
  SetI32Dict(22706, {{1, 1}, {30, 2}});
  ctrl->Clear();
  Own({{1, nullptr}, {2, nullptr}});
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages().back(), "No more troops");
  // Without a text for it, a refusal that no level lifts opens no empty message.
  SetText(22709, "");
  // Earlier warnings are still listed, so only an unchanged count shows that none was added.
  const size_t shown = Messages().size();
  EXPECT_FALSE(ctrl->IsCanAddEmbattleOrShowReason());
  EXPECT_EQ(Messages().size(), shown);
}

TEST_F(CrossClanFightFormationTest, SavingSendsOnlyChangedFormationsAndAsksAboutShortOnes) {
  const Sites full{{1, 101}, {2, 102}, {3, 103}, {4, 104}};
  Own({{1, full.Copy()}, {2, full.Copy()}});
  std::vector<bool> told;
  auto tell = Unbound<void(bool)>([&told](bool ok) { told.push_back(ok); });
  // Nothing changed: nothing is sent and the save went through.
  ctrl->UpdateEmbattle(1, full.Copy());
  ctrl->SaveEmbattle(tell);
  EXPECT_TRUE(Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).empty());
  EXPECT_EQ(told, (std::vector<bool>{true}));

  // Troop 2 emptied goes out as an empty formation, on the siege's own request.
  ctrl->UpdateEmbattle(2, Sites{{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  ctrl->SaveEmbattle(tell);
  auto sent = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 3);
  ASSERT_TRUE(sent[0]->General_site().ContainsKey(2));
  // The four zero sites are dropped: troop 2 keeps its key, but with an empty map under it.
  EXPECT_TRUE(sent[0]->General_site().Get(2).Empty());
  EXPECT_FALSE(sent[0]->General_site().ContainsKey(1));

  // A formation with three generals asks first and sends nothing.
  ctrl->UpdateEmbattle(2, Sites{{1, 101}, {2, 102}, {3, 103}});
  ctrl->SaveEmbattle(tell);
  EXPECT_EQ(Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).size(), 1u);
  // The second true belongs to the emptied formation's save; the pending question has not called
  // tell.
  EXPECT_EQ(told, (std::vector<bool>{true, true}));
  ASSERT_FALSE(resources::DialogMgr::Instance()->Items().empty());
  // Four generals of troop 1 plus three of troop 2's unsaved edit; ids 101 to 103 sit in both and
  // count twice.
  EXPECT_EQ(ctrl->GetBusyGenerals().Count(), 7);
}

}  // namespace
}  // namespace vt::cross_server
