// The country hub and its overview tab, played from the shipped templates against the hub's
// scenario: the own country first with its officers and notice, the other countries by flag and
// arrow, the reign's renaming by the head of the cabinet only, and the group panel's pick.
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_group_view.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_notice.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/country/country_viewer.h"
#include "protocol/clan/clan.h"
#include "protocol/config/player_state_tables.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_close_button.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanRequest;
using messages::PlayerAttribute;
using messages::RequestId;
using ui::VTRefDataExtension;

constexpr int32_t kShu = 2;

class CountryOverviewTest : public vt::testing::FeatureTest {
 protected:
  CountryOverviewTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(CountryViewer::kNameText, "Kingdom of {0}");
    SetText(CountryViewer::kVacantText, "Vacant");
    SetText(CountryViewer::kNotHeadText, "not the head");
    SetText(CountryViewer::kOtherCountryText, "another country");
    SetText(CountryViewer::kTimesText, "{0}/{1}");
    SetStringDict(kCountryNameDict, {{1, "Wei"}, {2, "Shu"}, {3, "Wu"}});
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(101365);
    entry->SetType(CountryParentView::kTabMenuType);
    entry->SetFuncName("Overview");
    entry->SetCmd(R"({"Items":[{"ExtraId":6080001}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{101365, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(PlayerAttribute::clan, kShu);
    UseScenario("country_parent_view.json");
    OpenTemplate(CountryParentView::kSceneId,
                 vt::testing::PackedTemplate(CountryParentView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CountryParentView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<CountryViewer>() : nullptr;
    if (tab)
      loadingBeforeAnswer = Shown(CountryViewer::LoadingLabel) && !Shown(CountryViewer::Content);
    Answered();
    // The page shows half a second after its country is drawn.
    StepFrames(40);
  }
  ~CountryOverviewTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Answered(int frames = 30) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  template <class T>
  std::string Text(T& owner, int id) {
    const std::string* text = VTRefDataExtension::GetText(*owner.RefData(), id);
    return text ? *text : std::string();
  }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*tab->RefData(), id, true); }
  std::string Office(int slot) {
    auto figure =
        tab->RefData()->GetEngineElement<CountryPlayer>(CountryViewer::FirstOffice + slot);
    return figure ? Text(*figure, CountryPlayer::NameLabel) : "";
  }
  Ptr<ClanRequest> LastClanRequest() {
    auto all = Requests<ClanRequest>(RequestId::Clan);
    return all.empty() ? nullptr : all.back();
  }

  // The ranking's portraits: the tests load no icon atlas.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<CountryViewer> tab;
  bool loadingBeforeAnswer = false;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The arrows wrap each at their own end: before the first country the last, after the last the
// first; from no country drawn yet (-1) the previous one is the last and the next one is 0,
// which no list holds, so nothing is drawn.
TEST(CountryStepTest, EachArrowWrapsAtItsOwnEnd) {
  struct Case {
    int32_t from, step, to;
  };
  for (const Case& c : {Case{1, -1, 3}, Case{3, 1, 1}, Case{2, 1, 3}, Case{2, -1, 1},
                        Case{-1, -1, 3}, Case{-1, 1, 0}}) {
    EXPECT_EQ(StepCountry(c.from, c.step), c.to) << c.from << " by " << c.step;
  }
}

TEST_F(CountryOverviewTest, TheOwnCountryShowsWithItsOfficersAndNotice) {
  ASSERT_TRUE(tab);
  auto asked = Requests<ClanRequest>(RequestId::Clan);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front()->ReqType(), CountryListReq);
  EXPECT_EQ(asked.front()->Clan_id(), kShu);
  EXPECT_EQ(tab->currentShowClan, kShu);
  EXPECT_EQ(Text(*tab, CountryViewer::ReignTitleLabel), "Zhangwu");
  // Names are shown as typed, brackets and all.
  // The player, who has just joined Shu, holds none of its offices.
  EXPECT_EQ(Office(0), "Guan Yu");
  EXPECT_EQ(Office(1), "Zhang Fei");
  EXPECT_EQ(Office(2), "Zhuge Liang");
  EXPECT_TRUE(Shown(CountryViewer::OwnCountryPart));
  EXPECT_TRUE(Shown(CountryViewer::NoticeScroll));
  EXPECT_FALSE(Shown(CountryViewer::RenameMark)) << "a seatless lord is offered no renaming";
  // The office-challenge area stands in the name's place for the own country.
  EXPECT_TRUE(Shown(CountryViewer::RankingArea));
  EXPECT_FALSE(Shown(CountryViewer::NameLabel));
  EXPECT_EQ(Text(*tab, CountryViewer::RankingTimesLabel), "1/3");
  EXPECT_TRUE(Shown(CountryViewer::Content));
}

// Until the server's countries arrive the page says it is loading; once one is drawn the
// loading lines of the page and of the hub are gone.
TEST_F(CountryOverviewTest, TheHubReadsAsLoadingUntilTheCountryIsDrawn) {
  ASSERT_TRUE(tab);
  EXPECT_TRUE(loadingBeforeAnswer);
  EXPECT_FALSE(Shown(CountryViewer::LoadingLabel));
  auto screen = RefCast<CountryParentView>(TopScreen());
  ASSERT_TRUE(screen);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*screen->RefData(),
                                                  CountryParentView::LoadingLabel, true));
  // A country switch hides the page briefly but does not claim to load again.
  tab->OnFunction(CountryViewer::NextCountryKey);
  EXPECT_FALSE(Shown(CountryViewer::LoadingLabel));
}

TEST_F(CountryOverviewTest, FlagsAndArrowsShowTheOtherCountries) {
  ASSERT_TRUE(tab);
  tab->OnFunction(1);
  StepFrames(20);
  EXPECT_EQ(tab->currentShowClan, 1);
  EXPECT_EQ(Text(*tab, CountryViewer::NameLabel), "Kingdom of Wei");
  EXPECT_TRUE(Shown(CountryViewer::NameLabel));
  EXPECT_FALSE(Shown(CountryViewer::OwnCountryPart));
  EXPECT_FALSE(Shown(CountryViewer::NoticeScroll));
  EXPECT_EQ(Office(1), "Sima Yi");
  EXPECT_EQ(Office(2), "Vacant");
  // Before Wei comes Wu, after Wu Wei again.
  tab->OnFunction(CountryViewer::PrevCountryKey);
  StepFrames(20);
  EXPECT_EQ(tab->currentShowClan, 3);
  tab->OnFunction(CountryViewer::NextCountryKey);
  StepFrames(20);
  EXPECT_EQ(tab->currentShowClan, 1);
  EXPECT_EQ(tab->currentClanId, 1);
}

// A country the list does not hold shows the list's first one.
TEST_F(CountryOverviewTest, AFlagOfACountryNotListedShowsTheFirstListed) {
  ASSERT_TRUE(tab);
  auto list = MakePtr<messages::ClanListResponse>();
  list->SetRespType(0);
  auto wu = MakePtr<messages::ClanResponse>();
  wu->SetClan_id(3);
  auto wei = MakePtr<messages::ClanResponse>();
  wei->SetClan_id(1);
  list->SetClanList({wu, wei});
  Push(messages::ResponseId::ClanList, list);
  StepFrames(2);
  tab->OnFunction(kShu);
  StepFrames(20);
  EXPECT_EQ(tab->currentClanId, 3);
  EXPECT_EQ(tab->currentShowClan, 3);
  EXPECT_EQ(Text(*tab, CountryViewer::NameLabel), "Kingdom of Wu");
}

// A notice that arrives while another country is shown waits for the own country's turn.
TEST_F(CountryOverviewTest, ANewNoticeWaitsForTheOwnCountry) {
  ASSERT_TRUE(tab);
  tab->OnFunction(3);
  StepFrames(20);
  auto update = MakePtr<messages::ClanListResponse>();
  update->SetRespType(3);
  update->SetNotice("Burn the bridges at Changban");
  Push(messages::ResponseId::ClanList, update);
  EXPECT_FALSE(Shown(CountryViewer::NoticeScroll));
  EXPECT_EQ(tab->GetSelfClanNotice(), "Burn the bridges at Changban");
  tab->OnFunction(kShu);
  StepFrames(20);
  EXPECT_TRUE(Shown(CountryViewer::NoticeScroll));
  auto label = tab->RefData()->GetEngineElement<core::VTRefBehaviour>(CountryViewer::NoticeScroll);
  ASSERT_TRUE(label);
  EXPECT_EQ(Text(*label, 1), "Burn the bridges at Changban");
}

TEST_F(CountryOverviewTest, OnlyTheHeadRenamesTheOwnReign) {
  ASSERT_TRUE(tab);
  tab->OnFunction(CountryViewer::RenameKey);
  EXPECT_FALSE(Shown(CountryViewer::RenamePanel));
  SetAttribute(PlayerAttribute::cabinet, 1);
  tab->OnFunction(1);
  StepFrames(20);
  tab->OnFunction(CountryViewer::RenameKey);
  EXPECT_FALSE(Shown(CountryViewer::RenamePanel));
  EXPECT_EQ(hints, (std::vector<std::string>{"not the head", "another country"}));
  tab->OnFunction(kShu);
  StepFrames(20);
  tab->OnFunction(CountryViewer::RenameKey);
  ASSERT_TRUE(Shown(CountryViewer::RenamePanel));
  const std::string* input =
      VTRefDataExtension::GetInputValue(*tab->RefData(), CountryViewer::TitleInput);
  ASSERT_TRUE(input);
  EXPECT_EQ(*input, "Zhangwu");
  VTRefDataExtension::SetInputValue(*tab->RefData(), CountryViewer::TitleInput, "Jianxing");
  tab->OnFunction(CountryViewer::RenameConfirmKey);
  EXPECT_FALSE(Shown(CountryViewer::RenamePanel));
  ASSERT_TRUE(LastClanRequest());
  EXPECT_EQ(LastClanRequest()->ReqType(), ReignTitleReq);
  EXPECT_EQ(LastClanRequest()->Clan_id(), 0);
  EXPECT_EQ(LastClanRequest()->Reign_title(), "Jianxing");
  // The server proclaims the new reign, which takes the title's place.
  Answered();
  EXPECT_EQ(Text(*tab, CountryViewer::ReignTitleLabel), "Jianxing");
}

// The notice panel: the king edits and sends it as typed; anyone else only reads it.
TEST_F(CountryOverviewTest, OnlyTheKingEditsTheNotice) {
  ASSERT_TRUE(tab);
  auto panel =
      tab->RefData()->GetEngineElement<CountryAnnouncementViewer>(CountryViewer::AnnouncementPanel);
  ASSERT_TRUE(panel);
  tab->OnFunction(CountryViewer::AnnouncementKey);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  auto submit = panel->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      CountryAnnouncementViewer::SubmitButton);
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->State(), ui::VTUITriggerState::ShowButDisable);
  // Its close button takes a tap through the camera and closes the notice only.
  Step();
  Ref<ui::UICloseButton> close = panel->Object().GetComponentInChildren<ui::UICloseButton>(false);
  ASSERT_TRUE(close);
  TapObject(close->Object());
  StepFrames(10);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  EXPECT_TRUE(tab->Object().ActiveInHierarchy());
  auto kingOfShu = MakePtr<messages::ClanListResponse>(*tab->VTThriftData());
  kingOfShu->SetKingUserId(kPlayer);
  kingOfShu->SetNotice("Muster at Hanzhong");
  tab->SetVTThriftData(kingOfShu);
  tab->OnFunction(CountryViewer::AnnouncementKey);
  EXPECT_EQ(submit->State(), ui::VTUITriggerState::Normal);
  EXPECT_EQ(panel->value(), "Muster at Hanzhong");
  panel->SetValue(" Muster at dawn ");
  panel->OnSubmit();
  ASSERT_TRUE(LastClanRequest());
  EXPECT_EQ(LastClanRequest()->ReqType(), PostNoticeReq);
  EXPECT_EQ(LastClanRequest()->Notice(), " Muster at dawn ");
}

// The back key closes the overview's open panel, the notice or the group list, one at a time,
// and the hub itself only once none is open.
TEST_F(CountryOverviewTest, TheBackKeyClosesTheOpenPanelBeforeTheHub) {
  ASSERT_TRUE(tab);
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CountryParentView> hub = RefCast<CountryParentView>(TopScreen());
  ASSERT_TRUE(hub);
  auto notice =
      tab->RefData()->GetEngineElement<CountryAnnouncementViewer>(CountryViewer::AnnouncementPanel);
  auto group = tab->RefData()->GetEngineElement<CountryGroupView>(CountryViewer::GroupPanel);
  ASSERT_TRUE(notice && group);
  tab->OnFunction(CountryViewer::AnnouncementKey);
  ASSERT_TRUE(notice->Object().ActiveSelf());
  hub->_OnProcessBackKey();
  StepFrames(10);
  EXPECT_FALSE(notice->Object().ActiveSelf());
  tab->OnFunction(CountryViewer::GroupKey);
  Answered(10);
  ASSERT_TRUE(group->Object().ActiveSelf());
  hub->_OnProcessBackKey();
  StepFrames(10);
  EXPECT_FALSE(group->Object().ActiveSelf());
  ASSERT_TRUE(hub) << "the hub stays while a panel closes";
  hub->_OnProcessBackKey();
  StepFrames(10);
  EXPECT_FALSE(hub);
}

TEST_F(CountryOverviewTest, AGroupPickNamesTheMember) {
  ASSERT_TRUE(tab);
  // The test loads no portrait atlas.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  tab->OnFunction(CountryViewer::GroupKey);
  Answered(10);
  auto group = tab->RefData()->GetEngineElement<CountryGroupView>(CountryViewer::GroupPanel);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->items.size(), 2u);
  ASSERT_TRUE(group->items[1]);
  EXPECT_EQ(Text(*group->items[1], CountryGroupPlayerItem::NameLabel), "Huang Zhong");
  group->items[1]->OnFunction();
  StepFrames(20);
  auto pick = LastClanRequest();
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->ReqType(), 4);
  EXPECT_EQ(pick->Clan_id(), kShu);
  EXPECT_EQ(pick->User_name(), "Huang Zhong");
  EXPECT_EQ(pick->Donate_money(), 2009);
  EXPECT_FALSE(group->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::clan
