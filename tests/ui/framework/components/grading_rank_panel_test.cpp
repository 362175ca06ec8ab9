/*
 * Instantiates a LegendLadderRankPanel from packed content and checks what its two Init forms, one
 * taking LadderRanking rows and one taking TopPlayerResponse rows, leave in the bound labels and
 * sprites. The fixture sets the own user id, the medal dictionary and the texts, then parses the
 * template, binds its references and steps a frame, so a test starts with a live panel. Rows are
 * read back only after the opening frames have passed, since Init does not bind them at once. The
 * other tests cover the countdown that holds the reward button, and the claim and close keys.
 */
#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "component_fixture.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/session/ranking.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

// The ladder's ranking panel as it ships, in both of its forms.
namespace vt::ui::testing {
namespace {

using messages::LadderRanking;
using messages::RequestId;
using messages::TopPlayerResponse;
using messages::VTQ_CrossServiceLadderRequest;
using Panel = LegendLadderRankPanel;
using Row = LegendLadderRankItem;

// A row with this user id counts as the own player's, because SetUp writes the same id to the
// global GameUserId.
constexpr int32_t kMe = 1001;

Ptr<LadderRanking> Ladder(int32_t place, int32_t user, const char* name, int32_t score) {
  auto row = MakePtr<LadderRanking>();
  row->SetRanking_id(place);
  row->SetUser_id(user);
  row->SetPlayerName(name);
  row->SetScore(score);
  return row;
}

// The player's name goes into User_name, while Top_name carries the ranked value, such as "Chapter
// 12"; swapping the two strings would still compile.
Ptr<TopPlayerResponse> Top(int32_t place, int32_t user, const char* name, const char* value) {
  auto row = MakePtr<TopPlayerResponse>();
  row->SetTop_id(place);
  row->SetUser_id(user);
  row->SetUser_name(name);
  row->SetTop_name(value);
  return row;
}

class GradingRankPanelTest : public ComponentTest {
 protected:
  void SetUp() override {
    app::VTUserInfo::GameUserId = kMe;
    // Places 1 to 3 have a medal here. Place 5, used below, has no entry, and its row ends up with
    // the sprite name "0".
    SetI32Dict(RankingRules::kMedalDict, {{1, 4090001}, {2, 4090002}, {3, 4090003}});
    SetText(Panel::kClaimText, "Claim");
    SetText(Panel::kClaimedText, "Claimed");
    SetText(Panel::kCountdownSuffixText, " left");
    SetText(Row::kUnrankedText, "Unranked");
    vt::testing::PackedComponents::Install(components);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder&) {});
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(Panel::kComponentId, vt::testing::kComponentResource),
        "ranking");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the panel
    // without checking it for null.
    ASSERT_TRUE(parsed) << "the ranking panel is not packed";
    engine::TemplateInstance instance =
        parsed->Instantiate(Scene(), &host->Object().GetTransform());
    // The template's references are bound before the tests reach the panel's parts, which they do
    // through RefData().
    VTRefData::Bind(instance);
    instance.root->SetLayer(kUILayer);
    panel = instance.root->GetComponent<Panel>();
    ASSERT_TRUE(panel);
    Step();
  }
  // Install is a static call that was handed this fixture's components, so it is undone before the
  // fixture goes away.
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // A little over one second of frames.
  void Second() { StepFrames(61); }
  // Lets the opening play out.
  void Opened() { StepFrames(30); }
  // A null text becomes an empty string, so an expectation of "" does not tell a missing text from
  // an empty one.
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  // The shown rows' names, top to bottom as bound.
  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    // Null and inactive rows are skipped, so rows left over from a longer ranking do not count as
    // long as they are hidden.
    for (const Ref<Row>& row : panel->rankItems) {
      if (row && row->Object().ActiveSelf()) names.push_back(Text(*row->RefData(), Row::NameLabel));
    }
    return names;
  }
  // The own row is a separate element outside rankItems, so ShownNames does not report it.
  Ref<Row> Own() { return panel->RefData()->GetEngineElement<Row>(Panel::OwnRow); }
  VTUITriggerState ButtonState() {
    return panel->RefData()->GetEngineElement<VTUIEventTrigger>(Panel::RewardButton)->State();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Panel> panel;
};

TEST_F(GradingRankPanelTest, TheLadderRowsBindAfterTheOpeningWithTheOwnRowApart) {
  auto rows = List<Ptr<LadderRanking>>::Make();
  rows.Add(Ladder(1, 7, "[ff0000]Cao Cao[-]", 9800));
  rows.Add(Ladder(2, kMe, "Liu Bei", 9100));
  rows.Add(Ladder(5, 9, "Sun Quan", 400));
  panel->Init(rows);
  EXPECT_TRUE(ShownNames().empty()) << "nothing is bound while the panel comes in";
  Opened();
  // In this form the own player stays in the list at place 2 and is shown in the own row as well.
  // In the TopPlayerResponse form below, the own entry with place 0 is left out of the list.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"[ff0000]Cao Cao[-]", "Liu Bei", "Sun Quan"}));
  Ref<Row> first = panel->rankItems[0];
  // With encoding off, "[ff0000]" inside a player's name is drawn literally instead of colouring
  // the text.
  EXPECT_FALSE(first->RefData()->GetEngineElement<UILabel>(Row::NameLabel)->supportEncoding())
      << "a name shows as typed";
  EXPECT_EQ(Text(*first->RefData(), Row::ScoreLabel), "9800");
  EXPECT_EQ(first->RefData()->GetEngineElement<UISprite>(Row::MedalSprite)->spriteName(),
            "4090001");
  EXPECT_EQ(
      panel->rankItems[2]->RefData()->GetEngineElement<UISprite>(Row::MedalSprite)->spriteName(),
      "0");
  ASSERT_TRUE(Own()->Object().ActiveSelf());
  EXPECT_EQ(Text(*Own()->RefData(), Row::NameLabel), "Liu Bei");
  EXPECT_EQ(Text(*Own()->RefData(), Row::PlaceLabel), "2");
  EXPECT_EQ(Own()->RefData()->GetEngineElement<UILabel>(Row::NameLabel)->color(),
            glm::vec4(0, 1, 0, 1));

  // A ranking without the own row leaves the own row as it was; none hides everything.
  auto others = List<Ptr<LadderRanking>>::Make();
  others.Add(Ladder(1, 7, "Cao Cao", 9900));
  panel->Init(others);
  Opened();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"Cao Cao"});
  EXPECT_EQ(Text(*Own()->RefData(), Row::NameLabel), "Liu Bei");
  EXPECT_TRUE(Own()->Object().ActiveSelf());
  panel->Init(List<Ptr<LadderRanking>>());
  Opened();
  EXPECT_TRUE(ShownNames().empty());
  EXPECT_FALSE(Own()->Object().ActiveSelf());
}

TEST_F(GradingRankPanelTest, AnUnrankedOwnPlayerRowShowsApartAndTheCallersListStaysWhole) {
  auto rows = List<Ptr<TopPlayerResponse>>::Make();
  rows.Add(Top(1, 7, "Cao Cao", "Chapter 12"));
  rows.Add(Top(0, kMe, "Liu Bei", "Chapter 3"));
  rows.Add(Top(2, 9, "Sun Quan", "Chapter 9"));
  // Shown twice from one list, as a screen that keeps its last answer does.
  for (int round = 0; round < 2; ++round) {
    panel->Init(rows);
    Opened();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Cao Cao", "Sun Quan"})) << round;
    EXPECT_EQ(Text(*Own()->RefData(), Row::NameLabel), "Liu Bei") << round;
    // The own row must hold the caller's own entry, at index 1, although that entry is not among
    // the listed rows.
    EXPECT_EQ(Own()->PlayerResponse, rows[1]) << round;
    // If Init erased the own entry from the caller's list, the count would drop to 2 and the
    // second round would have no own player to show.
    EXPECT_EQ(rows.Count(), 3) << round;
  }
  // Another ranking without the own player clears the own row.
  auto others = List<Ptr<TopPlayerResponse>>::Make();
  others.Add(Top(1, 7, "Cao Cao", "Chapter 12"));
  panel->Init(others);
  Opened();
  // The ladder form keeps the previous own row when a non-empty ranking lacks the player; this
  // form blanks its name instead.
  EXPECT_EQ(Text(*Own()->RefData(), Row::NameLabel), "");
}

TEST_F(GradingRankPanelTest, TheCountdownRunsDownToZeroThenFreesTheButton) {
  panel->SetTime(0, 1);
  EXPECT_EQ(ButtonState(), VTUITriggerState::Normal);
  EXPECT_FALSE(panel->IsInvoking(Panel::kTickMethod)) << "no time left, no countdown";

  // The first tick runs inside SetTime, so the label reads 2 seconds before a frame has been
  // stepped.
  panel->SetTime(2, 2);
  EXPECT_EQ(ButtonState(), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Text(*panel->RefData(), Panel::CountdownLabel), "00:00:02 left") << "first tick";
  // If this call restarted the countdown, its immediate tick would use up the 1, and the label
  // would already read 00:00:00 after the next second.
  panel->SetTime(1, 2);
  EXPECT_EQ(panel->time, 1) << "a running countdown only takes the new time";
  Second();
  EXPECT_EQ(Text(*panel->RefData(), Panel::CountdownLabel), "00:00:01 left");
  Second();
  EXPECT_EQ(Text(*panel->RefData(), Panel::CountdownLabel), "00:00:00 left");
  // Zero is still a displayed tick with the button held. Only the tick after it clears the label,
  // frees the button and stops the repeating call.
  EXPECT_EQ(ButtonState(), VTUITriggerState::ShowButDisable);
  Second();
  EXPECT_EQ(Text(*panel->RefData(), Panel::CountdownLabel), "");
  EXPECT_EQ(ButtonState(), VTUITriggerState::Normal);
  EXPECT_FALSE(panel->IsInvoking(Panel::kTickMethod));
}

TEST_F(GradingRankPanelTest, TheClaimAsksForTheLaddersPageAndTheCloseButtonHidesThePanel) {
  // The claim has no argument for the ladder, so the type set on the panel has to reach the
  // request's LadderType.
  panel->ladderType = 2;
  panel->_OnFunction(Panel::ClaimKey);
  ASSERT_EQ(SentRequests().size(), 1u);
  auto claim = PtrCast<VTQ_CrossServiceLadderRequest>(SentRequests()[0]->request);
  ASSERT_TRUE(claim);
  EXPECT_EQ(SentRequests()[0]->requestType, static_cast<int16_t>(RequestId::CrossServiceLadder));
  EXPECT_EQ(claim->ReqType(), 7);
  EXPECT_EQ(claim->LadderType(), 2);
  panel->_OnFunction(Panel::CloseKey);
  // The panel is checked 30 frames after the key, so a close that takes some frames to finish also
  // passes.
  StepFrames(30);
  EXPECT_FALSE(panel->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::ui::testing
