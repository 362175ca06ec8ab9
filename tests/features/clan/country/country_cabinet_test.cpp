// The cabinet tab of the country hub and the clan player list it opens, played from the shipped
// templates against the cabinet's scenario: the head appoints a candidate to a vacant seat and
// the seat shows him; a deputy acts only on the ministries; a player without a seat writes to
// the highest holder once.
#include <gtest/gtest.h>

#include <utility>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_cabinet_panel.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/config/player_state_tables.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using messages::CabinetMemberInfo;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanCabinetRequest;
using messages::VTQ_ClanCabinetResponse;
using ui::VTRefDataExtension;

constexpr int32_t kShu = 2;
constexpr int32_t kMaChao = 2008;

Ptr<CabinetMemberInfo> Seat(int8_t index, int32_t holder = 0, const char* name = "") {
  auto seat = MakePtr<CabinetMemberInfo>();
  seat->SetIndex(index);
  seat->SetCabinetName("Seat " + std::to_string(index));
  if (holder != 0) {
    auto player = MakePtr<messages::CabinetPlayerInfo>();
    player->SetUser_id(holder);
    player->SetUser_name(name);
    seat->SetPlayerInfo(player);
  }
  return seat;
}

class CountryCabinetTest : public vt::testing::FeatureTest {
 protected:
  CountryCabinetTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(CountryCabinetItem::kVacantText, "Vacant");
    SetText(CountryCabinetItem::kDeputyVacantText, "Deputy wanted");
    SetText(CountryCabinetPanel::kRequestedText, "asked already");
    SetText(CountryCabinetPanel::kMailSubjectText, "A seat");
    SetText(CountryCabinetPanel::kMailBodyText, "I ask to serve as {0}.");
    SetText(CountryCabinetItem::kAppointText, "Appoint");
    SetText(CountryCabinetItem::kAskText, "Ask for it");
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(101366);
    entry->SetType(CountryParentView::kTabMenuType);
    entry->SetFuncName("Cabinet");
    entry->SetCmd(R"({"Items":[{"ExtraId":6080002}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{101366, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(PlayerAttribute::clan, kShu);
    app::GameCache::TheCabinetRequest = false;
    Openable(ClanPlayerListView::kSceneId, [this] {
      OpenTemplate(ClanPlayerListView::kSceneId,
                   vt::testing::PackedTemplate(ClanPlayerListView::kSceneId));
    });
    // The cabinet as its head sees it, once a lord has risen to be its Chancellor.
    UseScenario("country_cabinet_head.json");
    OpenTemplate(CountryParentView::kSceneId,
                 vt::testing::PackedTemplate(CountryParentView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CountryParentView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<CountryCabinetPanel>() : nullptr;
    Answered();
  }
  ~CountryCabinetTest() override {
    vt::testing::PackedComponents::Uninstall();
    app::GameCache::TheCabinetRequest = false;
  }

  void Answered(int frames = 20) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  std::vector<int8_t> Kinds() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_ClanCabinetRequest>(RequestId::ClanCabinet))
      kinds.push_back(r->ReqType());
    return kinds;
  }
  Ptr<VTQ_ClanCabinetRequest> Last() {
    auto all = Requests<VTQ_ClanCabinetRequest>(RequestId::ClanCabinet);
    return all.empty() ? nullptr : all.back();
  }
  std::string Holder(int index) {
    Ref<CountryCabinetItem> item = tab->ItemOf(index);
    const std::string* text =
        item ? VTRefDataExtension::GetText(*item->RefData(), CountryCabinetItem::HolderLabel)
             : nullptr;
    return text ? *text : std::string();
  }
  // The words on a vacant seat's button.
  std::string VacantButton(int index) {
    Ref<CountryCabinetItem> item = tab->ItemOf(index);
    Ref<engine::SceneObject> button =
        item ? item->RefData()->GetEngineElementSceneObject(CountryCabinetItem::VacantButton)
             : nullptr;
    Ref<ui::UILabel> label = button ? button->GetComponentInChildren<ui::UILabel>() : nullptr;
    return label ? label->text() : std::string();
  }
  // The detail of seat `index`, opened by its detail key.
  Ref<engine::SceneObject> OpenDetail(int index) {
    Answered(10);
    if (!tab->countryCabinetDetailPanel) return nullptr;
    tab->ItemOf(index)->OnFunction(CountryCabinetItem::DetailKey);
    Step();
    return Ref<engine::SceneObject>(&tab->countryCabinetDetailPanel->Object());
  }
  void ShowSeats(std::initializer_list<Ptr<CabinetMemberInfo>> seats) {
    auto list = MakePtr<VTQ_ClanCabinetResponse>();
    list->SetRespType(CountryCabinetPanel::FullList);
    list->SetClanId(kShu);
    list->SetMemberInfoList(List<Ptr<CabinetMemberInfo>>(seats));
    Push(messages::ResponseId::ClanCabinet, list);
  }

  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<CountryCabinetPanel> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(CountryCabinetTest, TheHeadAppointsACandidateAndTheSeatShowsHim) {
  ASSERT_TRUE(tab);
  ASSERT_FALSE(Kinds().empty());
  EXPECT_EQ(Kinds().front(), CabinetListReq);
  EXPECT_EQ(tab->permission, 1);
  EXPECT_EQ(Holder(1), "Liu Xuan");
  EXPECT_EQ(Holder(3), "Deputy wanted");
  EXPECT_EQ(Holder(5), "Vacant");
  // The vacant third seat: the head asks for its candidates.
  tab->ItemOf(3)->OnFunction(CountryCabinetItem::OperationKey);
  ASSERT_TRUE(Last());
  EXPECT_EQ(Last()->ReqType(), CandidatesReq);
  EXPECT_EQ(Last()->Index(), 3);
  Answered(10);
  auto list = RefCast<ClanPlayerListView>(TopScreen());
  ASSERT_TRUE(list);
  // By fighting capacity: Zhang Fei leads Ma Chao; a name with brackets shows them.
  ASSERT_EQ(list->datas().Count(), 4);
  auto first = list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow);
  auto second = list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow + 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*VTRefDataExtension::GetText(*first->RefData(), PlayerItem::NameLabel), "Zhang Fei");
  EXPECT_EQ(*VTRefDataExtension::GetText(*second->RefData(), PlayerItem::NameLabel), "Ma Chao");
  second->OnFunction();
  Answered(10);
  EXPECT_FALSE(list);
  ASSERT_TRUE(Last());
  EXPECT_EQ(Last()->ReqType(), AppointReq);
  EXPECT_EQ(Last()->User_id(), kMaChao);
  EXPECT_EQ(Last()->Index(), 3);
  EXPECT_EQ(Holder(3), "Ma Chao");
  EXPECT_EQ(tab->permission, 1);
}

// Whichever candidate the head picks, the scripted peer answers and the seat shows him.
TEST_F(CountryCabinetTest, EveryOfferedCandidateCanBeAppointed) {
  ASSERT_TRUE(tab);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    tab->ItemOf(3)->OnFunction(CountryCabinetItem::OperationKey);
    Answered(10);
    auto list = RefCast<ClanPlayerListView>(TopScreen());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->datas().Count(), 4);
    const std::string name = list->datas()[row]->PlayerInfo()->User_name().Str();
    auto item = list->RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow + row);
    ASSERT_TRUE(item);
    item->OnFunction();
    Answered(10);
    ASSERT_TRUE(Last());
    EXPECT_EQ(Last()->ReqType(), AppointReq);
    EXPECT_EQ(Holder(3), name);
  }
}

// The head lets the holders of lower seats go from the seat's detail; the seat stands vacant.
TEST_F(CountryCabinetTest, TheHeadDismissesAHolderFromTheDetailAndTheSeatStandsVacant) {
  ASSERT_TRUE(tab);
  Answered(10);
  ASSERT_TRUE(tab->countryCabinetDetailPanel);
  for (auto [index, vacant] : {std::pair{2, "Deputy wanted"}, {4, "Vacant"}}) {
    SCOPED_TRACE(index);
    ASSERT_NE(Holder(index), vacant);
    tab->ItemOf(index)->OnFunction(CountryCabinetItem::DetailKey);
    Step();
    // A tap through the camera, as a player's: the detail's own ground must not take it.
    Ref<core::IVTRefData> detail = tab->countryCabinetDetailPanel->RefData();
    ASSERT_TRUE(detail);
    TapObject(*detail->GetEngineElementSceneObject(CountryCabinetDetailPanel::DismissButton));
    ASSERT_TRUE(Last());
    EXPECT_EQ(Last()->ReqType(), DismissReq);
    EXPECT_EQ(Last()->Index(), index);
    Answered(10);
    EXPECT_EQ(Holder(index), vacant);
    // The detail closes with the dismissal, over the seat it leaves vacant.
    EXPECT_FALSE(tab->countryCabinetDetailPanel->Object().ActiveSelf());
  }
  EXPECT_EQ(tab->permission, 1);
}

TEST_F(CountryCabinetTest, TheDetailsCloseButtonClosesOnlyTheDetail) {
  ASSERT_TRUE(tab);
  Answered(10);
  ASSERT_TRUE(tab->countryCabinetDetailPanel);
  tab->ItemOf(2)->OnFunction(CountryCabinetItem::DetailKey);
  Step();
  Ref<engine::SceneObject> detail(&tab->countryCabinetDetailPanel->Object());
  Ref<ui::UICloseButton> close = detail->GetComponentInChildren<ui::UICloseButton>(false);
  ASSERT_TRUE(close);
  TapObject(close->Object());
  StepFrames(16);
  EXPECT_FALSE(detail->ActiveSelf());
  EXPECT_TRUE(tab->Object().ActiveInHierarchy()) << "the country screen stays open";
}

// The back key closes a seat's open detail first and the country screen only after it.
TEST_F(CountryCabinetTest, TheBackKeyClosesTheOpenDetailBeforeTheScreen) {
  ASSERT_TRUE(tab);
  Ref<engine::SceneObject> detail = OpenDetail(2);
  ASSERT_TRUE(detail && detail->ActiveSelf());
  Ref<CountryParentView> screen = RefCast<CountryParentView>(TopScreen());
  ASSERT_TRUE(screen);
  screen->_OnProcessBackKey();
  StepFrames(16);
  EXPECT_FALSE(detail->ActiveSelf());
  ASSERT_TRUE(screen) << "the country screen stays open";
  screen->_OnProcessBackKey();
  StepFrames(16);
  EXPECT_FALSE(screen);
}

// Seat 1 acts on seats 2 and above, seats 2 and 3 on seats 4 and above.
TEST_F(CountryCabinetTest, TheDeputiesActOnlyOnTheMinistries) {
  ASSERT_TRUE(tab);
  struct Case {
    int32_t permission;
    int8_t seat;
    bool asks;
  } cases[] = {{1, 2, true}, {1, 1, false}, {2, 3, false}, {3, 2, false},
               {2, 4, true}, {3, 9, true},  {2, 1, false}};
  for (const Case& c : cases) {
    tab->permission = c.permission;
    const size_t before = Kinds().size();
    tab->CheckPermission(Seat(c.seat));
    EXPECT_EQ(Kinds().size() - before, c.asks ? 1u : 0u)
        << "seat " << c.permission << " on seat " << int(c.seat);
  }
  // Another country's seats are closed to the own cabinet, from the seat and from its detail.
  tab->permission = 1;
  tab->currentShowClan = 3;
  const size_t before = Kinds().size();
  tab->CheckPermission(Seat(5));
  EXPECT_EQ(Kinds().size(), before);
  EXPECT_FALSE(tab->MayActOn(5));
}

// A seatless player writes to the highest holder of seats 1 to 3; after one letter a hint.
TEST_F(CountryCabinetTest, ASeatlessPlayerWritesToTheHighestHolderOnce) {
  ASSERT_TRUE(tab);
  std::vector<int> opened;
  Openable(app::SceneIds::kWriteMail, [&] { opened.push_back(app::SceneIds::kWriteMail); });
  tab->permission = CountryCabinetPanel::kNoSeat;
  // Nobody holds seats 1 to 3: nothing to write to.
  ShowSeats({Seat(1), Seat(2), Seat(3), Seat(5)});
  tab->permission = CountryCabinetPanel::kNoSeat;
  tab->CheckPermission(Seat(5));
  EXPECT_TRUE(opened.empty());
  ShowSeats({Seat(1), Seat(2, 2004, "Zhuge Liang"), Seat(3), Seat(5)});
  tab->CheckPermission(Seat(5));
  EXPECT_EQ(opened.size(), 1u);
  app::GameCache::TheCabinetRequest = true;
  tab->CheckPermission(Seat(5));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(hints, std::vector<std::string>{"asked already"});
}

// A vacant seat's button says what a tap on it does: the holder who may fill it appoints, a lord
// without that right (seatless, or a deputy before a deputy's seat) asks for it, and a head
// dismissed asks from then on.
TEST_F(CountryCabinetTest, AVacantSeatsButtonSaysWhetherItAppointsOrAsks) {
  ASSERT_TRUE(tab);
  struct Case {
    int32_t permission;
    int8_t seat;
    const char* words;
  };
  for (const Case& c :
       {Case{1, 5, "Appoint"}, Case{1, 3, "Appoint"}, Case{2, 5, "Appoint"},
        Case{2, 3, "Ask for it"}, Case{CountryCabinetPanel::kNoSeat, 5, "Ask for it"},
        Case{CountryCabinetPanel::kNoSeat, 2, "Ask for it"}}) {
    tab->permission = c.permission;
    ShowSeats({Seat(1, 2004, "Zhuge Liang"), Seat(2), Seat(3), Seat(5)});
    EXPECT_EQ(VacantButton(c.seat), c.words)
        << "seat " << c.permission << " on seat " << int(c.seat);
  }
  tab->permission = 1;
  ShowSeats({Seat(1, app::VTUserInfo::GameUserId, "Me"), Seat(5)});
  ASSERT_EQ(VacantButton(5), "Appoint");
  auto dismissed = MakePtr<VTQ_ClanCabinetResponse>();
  dismissed->SetRespType(CountryCabinetPanel::Dismissed);
  dismissed->SetMemberInfoList(List<Ptr<CabinetMemberInfo>>{Seat(1)});
  Push(messages::ResponseId::ClanCabinet, dismissed);
  EXPECT_EQ(VacantButton(5), "Ask for it");
}

// A dismissed player's old seat gives no more appointments.
TEST_F(CountryCabinetTest, ADismissedHeadAppointsNoMore) {
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->permission, 1);
  auto dismissed = MakePtr<VTQ_ClanCabinetResponse>();
  dismissed->SetRespType(CountryCabinetPanel::Dismissed);
  dismissed->SetMemberInfoList(List<Ptr<CabinetMemberInfo>>{Seat(1)});
  Push(messages::ResponseId::ClanCabinet, dismissed);
  EXPECT_EQ(tab->permission, CountryCabinetPanel::kNoSeat);
  EXPECT_EQ(Holder(1), "Vacant");
}

}  // namespace
}  // namespace vt::clan
