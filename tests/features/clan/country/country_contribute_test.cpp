// The contribution tab of the country hub, played from the shipped templates against its
// scenario: nothing drawn before a ranking key, the ranking with the treasury and the log that the
// key asks for, the ranking in ten recycled rows with the player's own row, the log newest first
// and rebuilt when its lines change, and the donations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_contribute_view.h"
#include "features/clan/country/country_parent_view.h"
#include "protocol/clan/clan.h"
#include "protocol/config/player_state_tables.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanListResponse;
using messages::ClanRequest;
using messages::PlayerAttribute;
using messages::RequestId;
using ui::VTRefDataExtension;

class CountryContributeTest : public vt::testing::FeatureTest {
 protected:
  CountryContributeTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(CountryContributeView::kTreasuryText, "Treasury ");
    SetText(CountryContributeView::kContributeText, "Mine ");
    SetText(CountryContributeView::kLogAgoText, "{0}ago");
    SetI32Dict(CountryContributeRankItem::kMedalDict, {{1, 4090001}, {2, 4090002}, {3, 4090003}});
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(101368);
    entry->SetType(CountryParentView::kTabMenuType);
    entry->SetFuncName("Treasury");
    entry->SetCmd(R"({"Items":[{"ExtraId":6080004}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{101368, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(PlayerAttribute::clan, 2);
    UseScenario("country_contribute_view.json");
    OpenTemplate(CountryParentView::kSceneId,
                 vt::testing::PackedTemplate(CountryParentView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CountryParentView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<CountryContributeView>() : nullptr;
  }
  ~CountryContributeTest() override { vt::testing::PackedComponents::Uninstall(); }
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  Ref<CountryContributeRankItem> Row(int k) {
    return tab->RefData()->GetEngineElement<CountryContributeRankItem>(
        CountryContributeView::FirstRow + k);
  }
  Ptr<ClanListResponse> Log(std::initializer_list<std::pair<int64_t, const char*>> lines) {
    auto record = MakePtr<ClanListResponse>();
    record->SetRespType(CountryContributeView::FirstPage);
    auto events = Map<int64_t, protocol::String>::Make();
    for (auto [time, text] : lines) events.Set(time, protocol::String(text));
    record->SetEvent_map(events);
    return record;
  }

  Ref<CountryContributeView> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Shown, the tab asks for nothing and draws nothing, not even a record that arrives; the ranking
// key asks for its ranking, which brings the treasury and the log.
TEST_F(CountryContributeTest, NothingIsDrawnBeforeARankingKeyAsksForItsRanking) {
  ASSERT_TRUE(tab);
  auto& table = *tab->RefData();
  EXPECT_TRUE(Requests<ClanRequest>(RequestId::Clan).empty());
  tab->Object().SendMessage("ComponentLoadFinish");
  EXPECT_TRUE(Requests<ClanRequest>(RequestId::Clan).empty()) << "shown again";
  const std::string treasuryBefore = Text(table, CountryContributeView::TreasuryLabel);
  auto early = Log({{5, "early"}});
  early->SetTreasury_resources(7);
  Push(messages::ResponseId::ClanList, early);
  EXPECT_TRUE(tab->infoLogs.empty());
  EXPECT_EQ(Text(table, CountryContributeView::TreasuryLabel), treasuryBefore);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(table, CountryContributeView::RankList, true));

  tab->OnFunction(CountryContributeView::FirstPageKey);
  auto asked = Requests<ClanRequest>(RequestId::Clan);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.back()->ReqType(), CountryContributeView::FirstPage);
  EXPECT_EQ(asked.back()->Clan_id(), 0);
  // The ranking shown stands chosen among the tabs.
  std::vector<int> chosen;
  for (const Ref<ui::UIToggle>& toggle : tab->Object().GetComponentsInChildren<ui::UIToggle>()) {
    auto key = toggle->Object().GetComponent<ui::VTUIEventTrigger>();
    if (toggle->value() && key) chosen.push_back(key->key);
  }
  EXPECT_EQ(chosen, std::vector<int>{CountryContributeView::FirstPageKey});
  for (int k = 0; k < 5; ++k) AnswerSent();
  // The treasury and the donors' figures read as plain decimals.
  EXPECT_EQ(Text(table, CountryContributeView::TreasuryLabel), "Treasury 48250000");
  // A lord who has just joined has given nothing yet.
  EXPECT_EQ(Text(table, CountryContributeView::ContributeLabel), "Mine 0");
  ASSERT_EQ(tab->cacheList.Count(), 12);
  // Twelve donors in ten rows; the wrap stands for indexes 0 to -11.
  auto wrap = table.GetEngineElement<ui::UIWrapContent>(CountryContributeView::RankList);
  ASSERT_TRUE(wrap);
  EXPECT_EQ(wrap->minIndex, -11);
  for (int k = 0; k < CountryContributeView::kRowCount; ++k) {
    ASSERT_TRUE(Row(k));
    EXPECT_EQ(Row(k)->TopPlayerResponse()->Top_id(), k + 1);
  }
  EXPECT_EQ(Text(*Row(1)->RefData(), CountryContributeRankItem::NameLabel), "Zhang Fei");
  EXPECT_EQ(Text(*Row(0)->RefData(), CountryContributeRankItem::TopNameLabel), "900000");
  // A medal for the first three only.
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*Row(2)->RefData(),
                                                 CountryContributeRankItem::MedalSprite, true));
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*Row(3)->RefData(),
                                                  CountryContributeRankItem::MedalSprite, true));
  // The player's own row and title.
  auto own = table.GetEngineElement<CountryContributeRankItem>(CountryContributeView::OwnRow);
  ASSERT_TRUE(own && own->TopPlayerResponse());
  EXPECT_EQ(own->TopPlayerResponse()->User_id(), kPlayer);
  EXPECT_EQ(own->TopPlayerResponse()->Top_id(), 12) << "a newcomer's place is the last";
  EXPECT_TRUE(own->Object().ActiveSelf());
  // His title stands on his own row; the page's title label waits for his row among the ranking's
  // rows drawn, which the last place leaves below the ten first.
  EXPECT_EQ(Text(*own->RefData(), CountryContributeRankItem::TitleLabel), "Earl");
  // The player's row tells the same story as the page: his contribution, online while he plays,
  // and no cabinet seat, as the cabinet tab shows a lord who has just joined.
  EXPECT_EQ("Mine " + own->TopPlayerResponse()->Top_name().Str(),
            Text(table, CountryContributeView::ContributeLabel));
  EXPECT_EQ(Text(*own->RefData(), CountryContributeRankItem::TopNameLabel), "0");
  EXPECT_EQ(own->TopPlayerResponse()->State(), 1);
  EXPECT_EQ(own->TopPlayerResponse()->Cabinet().Str(), "");
  // Newest first.
  ASSERT_EQ(tab->infoLogs.size(), 4u);
  EXPECT_EQ(tab->infoLogs.front().Content, "Ma Chao gave 100 jade to the treasury.");
  // An answer for the other ranking, not asked for, is dropped.
  auto other = Log({{5, "other"}});
  other->SetRespType(CountryContributeView::SecondPage);
  Push(messages::ResponseId::ClanList, other);
  EXPECT_EQ(tab->infoLogs.size(), 4u);
}

// The second ranking key asks for the second ranking, and only its answer is drawn from then on.
TEST_F(CountryContributeTest, TheSecondRankingKeyTakesOnlyTheSecondRanking) {
  ASSERT_TRUE(tab);
  tab->OnFunction(CountryContributeView::SecondPageKey);
  auto asked = Requests<ClanRequest>(RequestId::Clan);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.back()->ReqType(), CountryContributeView::SecondPage);
  EXPECT_EQ(tab->currentPage, CountryContributeView::SecondPage);
  auto logged = [&](const std::string& line) {
    return std::any_of(tab->infoLogs.begin(), tab->infoLogs.end(),
                       [&](const auto& entry) { return entry.Content == line; });
  };
  Push(messages::ResponseId::ClanList, Log({{5, "first"}}));
  EXPECT_FALSE(logged("first"));
  auto second = Log({{5, "second"}});
  second->SetRespType(CountryContributeView::SecondPage);
  Push(messages::ResponseId::ClanList, second);
  EXPECT_TRUE(logged("second"));
}

// A log of as many lines as before but new ones is shown anew.
TEST_F(CountryContributeTest, TheLogFollowsItsLines) {
  ASSERT_TRUE(tab);
  tab->currentPage = CountryContributeView::FirstPage;
  tab->SetVTThriftData(Log({{1000, "a"}, {3000, "c"}, {2000, "b"}}));
  ASSERT_EQ(tab->infoLogs.size(), 3u);
  EXPECT_EQ(tab->infoLogs[0].Content, "c");
  EXPECT_EQ(tab->infoLogs[2].Content, "a");
  tab->SetVTThriftData(Log({{4000, "d"}, {3000, "c"}, {2000, "b"}}));
  ASSERT_EQ(tab->infoLogs.size(), 3u);
  EXPECT_EQ(tab->infoLogs[0].Content, "d");
  EXPECT_NE(tab->stringBuilder.find("d\n"), std::string::npos);
  EXPECT_EQ(tab->stringBuilder.find("a\n"), std::string::npos);
}

TEST_F(CountryContributeTest, TheDonationsSendTheirAmounts) {
  auto detail = RefCast<CountryContributeDetailView>(
      OpenTemplate(CountryContributeDetailView::kSceneId,
                   vt::testing::PackedTemplate(CountryContributeDetailView::kSceneId)));
  ASSERT_TRUE(detail);
  struct Case {
    int key;
    int32_t money;
    int32_t gold;
    int8_t type;
  } cases[] = {{CountryContributeDetailView::MoneyKey, 3000000, 0, 1},
               {CountryContributeDetailView::GoldKey, 0, 100, 2},
               {CountryContributeDetailView::MoreGoldKey, 0, 1000, 2}};
  for (const Case& c : cases) {
    detail->OnFunction(c.key);
    auto sent = Requests<ClanRequest>(RequestId::Clan);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->ReqType(), CountryContributeDetailView::kDonateReq);
    EXPECT_EQ(sent.back()->Clan_id(), 2);
    EXPECT_EQ(sent.back()->Donate_money(), c.money);
    EXPECT_EQ(sent.back()->Donate_gold(), c.gold);
    EXPECT_EQ(sent.back()->Donate_type(), c.type);
  }
}

}  // namespace
}  // namespace vt::clan
