// The country's offices and their challenge, played on the hub's overview from the shipped
// templates and the hub's scenario: the ranking's rows (the own row left out of a long list, the
// titles), the vacant office and the challenge of oneself and of another place.
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_parent_view.h"
#include "features/clan/country/country_viewer.h"
#include "protocol/clan/clan.h"
#include "protocol/clan/clan_ranking.h"
#include "protocol/combat/formation.h"
#include "protocol/config/player_state_tables.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using messages::ClanRankingListResponse;
using messages::ClanRankingResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;

// Used as the player's country, the ranking's Clan_id and the one expected in the challenge, so
// the pushed rankings are those of the own country.
constexpr int32_t kShu = 2;

// Opens the whole hub and takes the offices from its current tab, so the rows and figures are
// tested where the hub creates them. Rankings are then pushed by the tests themselves, which gives
// exact control over length and own place.
class CountryOfficesTest : public vt::testing::FeatureTest {
 protected:
  CountryOfficesTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    // Paired with Uninstall in the destructor, so the packed components do not outlast the test.
    // The member is already built here, since its default initializer runs before this body.
    vt::testing::PackedComponents::Install(components);
    SetText(CountryPlayer::kVacantCardText, "vacant office");
    // The hub's tab comes from this table: a single entry of the tab menu's type, whose map key
    // equals its own id.
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(101365);
    entry->SetType(CountryParentView::kTabMenuType);
    entry->SetFuncName("Overview");
    entry->SetCmd(R"({"Items":[{"ExtraId":6080001}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{101365, entry}});
    tables->Put("FunctionItemList", functions);
    SetAttribute(PlayerAttribute::clan, kShu);
    // The editor is set only when something opens the formation scene, so a null editor later
    // means that no challenge got that far.
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    UseScenario("country_parent_view.json");
    OpenTemplate(CountryParentView::kSceneId,
                 vt::testing::PackedTemplate(CountryParentView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CountryParentView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    // Stays null if the hub or its page did not come up. A fatal assertion cannot be used in a
    // constructor, so each test checks the tab first.
    tab = page ? page->GetComponent<CountryViewer>() : nullptr;
    // Repeated because an answer can lead the screen to ask again; one pass would cover only what
    // had been sent by then.
    for (int k = 0; k < 30; ++k) AnswerSent();
  }
  ~CountryOfficesTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Builds places 1 to entries in rising order. With withPlayer, place 2 belongs to the player and
  // the others get ids from 3000 up, such as 3003 for place 3. The three title icons differ, so a
  // sprite's name tells which one it came from.
  static Ptr<ClanRankingListResponse> Ranking(int entries, bool withPlayer) {
    auto ranking = MakePtr<ClanRankingListResponse>();
    ranking->SetClan_id(kShu);
    auto list = List<Ptr<ClanRankingResponse>>::Make();
    for (int k = 1; k <= entries; ++k) {
      auto row = MakePtr<ClanRankingResponse>();
      row->SetClan_ranking_id(k);
      row->SetUserId(withPlayer && k == 2 ? kPlayer : 3000 + k);
      row->SetPlayerName("Player " + std::to_string(k));
      row->SetTitle_icon1(11);
      row->SetTitle_icon2(22);
      row->SetTitle_icon3(33);
      list.Add(row);
    }
    ranking->SetListRanking(list);
    return ranking;
  }
  // Reads the places in the order of the rows and skips empty or inactive ones, so a row hidden by
  // a later ranking does not count.
  std::vector<int32_t> Places() {
    std::vector<int32_t> places;
    for (const auto& row : tab->rankPlayers)
      if (row && row->Object().ActiveSelf())
        places.push_back(row->VTThriftData()->Clan_ranking_id());
    return places;
  }

  // The ranking's portraits: the tests load no icon atlas.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ref<CountryViewer> tab;
  Ref<army::VTQBattleArrayPanel> editor;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Rows run from the last place to the first. Five entries all show, the own place 2 among them;
// with six the own row is dropped and five remain: 6, 5, 4, 3, 1.
TEST_F(CountryOfficesTest, ALongRankingLeavesOutTheOwnRowAndTheTitlesPair) {
  ASSERT_TRUE(tab);
  Push(ResponseId::ClanRankingList, Ranking(5, true));
  EXPECT_EQ(Places(), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  Push(ResponseId::ClanRankingList, Ranking(6, true));
  EXPECT_EQ(Places(), (std::vector<int32_t>{6, 5, 4, 3, 1}));
  core::IVTRefData& row = *tab->rankPlayers[0]->RefData();
  auto sprite = [&row](int id) {
    const std::string* name = ui::VTRefDataExtension::GetSpriteName(row, id);
    return name ? *name : std::string();
  };
  // The second icon fills 401 and 403, the third fills 402 and 404. The first icon, 11, is
  // expected in none of these. Each row carries the same icons, so any row would serve.
  EXPECT_EQ(sprite(401), "22");
  EXPECT_EQ(sprite(403), "22");
  EXPECT_EQ(sprite(402), "33");
  EXPECT_EQ(sprite(404), "33");
}

TEST_F(CountryOfficesTest, AChallengeOfAnotherPlaceFightsForItAndOfOneselfIsRefused) {
  ASSERT_TRUE(tab);
  // Three entries show as 3, 2, 1, so index 0 is place 3 and index 1 is place 2. A change in the
  // row order would make the two taps below hit other places.
  Push(ResponseId::ClanRankingList, Ranking(3, true));
  // Place 2 is the player's own.
  tab->rankPlayers[1]->OnFunction();
  StepFrames(2);
  EXPECT_FALSE(editor);
  tab->rankPlayers[0]->OnFunction();
  StepFrames(2);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(messages::EmbattleType::ClanRank));
  // Tapping the row only opens the editor; the challenge is looked for after its send. The last
  // request is read, as the list can hold earlier ones of the same kind.
  editor->onSend();
  auto sent = Requests<messages::ClanRankingRequest>(RequestId::ClanRanking);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), OfficeChallengeReq);
  EXPECT_EQ(sent.back()->Clan_id(), kShu);
  EXPECT_EQ(sent.back()->Clan_ranking_id(), 3);
}

TEST_F(CountryOfficesTest, AVacantOfficeGivesAHintForItsCard) {
  ASSERT_TRUE(tab);
  auto figure = tab->RefData()->GetEngineElement<CountryPlayer>(CountryViewer::FirstOffice);
  ASSERT_TRUE(figure);
  // A null entry makes the office vacant, whatever the scenario had put there. The card key then
  // gives the hint, and the challenge button must be hidden.
  figure->Init(kShu, nullptr);
  figure->OnFunction(CountryPlayer::PlayerCardKey);
  EXPECT_EQ(hints, (std::vector<std::string>{"vacant office"}));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*figure->RefData(),
                                                        CountryPlayer::ChallengeButton, true));
}

}  // namespace
}  // namespace vt::clan
