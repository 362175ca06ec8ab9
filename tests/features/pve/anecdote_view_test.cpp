#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "protocol/combat/customs_pass.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::pve {
namespace {

using messages::ChimenInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ChimenRequest;
using messages::VTQ_ChimenResponse;
using messages::VTQ_MedalRequest;
using messages::VTQ_MedalResponse;
using Item = AnecdoteItem;

template <class Reply>
Ptr<Reply> Read(const std::string& json) {
  auto reply = MakePtr<Reply>();
  protocol::RecordJson::Read(json, *reply);
  return reply;
}

// Four chapters: one passed with its elite pass under way, one fully passed, the open one and a
// locked one.
constexpr const char* kChapters =
    R"({"RespType": 0, "SweepNum": 4, "DropResourceMap": {"1": 1010, "3": 1002},
        "ChimenInfoList": [
          {"ChimenId": 11, "Elite_id": 511, "Name": "Peach Garden", "State": 2, "Elite_progress": 3, "Elite_max_progress": 5, "UnlockDesc": ""},
          {"ChimenId": 12, "Elite_id": 512, "Name": "Yellow Turbans", "State": 2, "Elite_progress": 5, "Elite_max_progress": 5, "UnlockDesc": ""},
          {"ChimenId": 13, "Elite_id": 513, "Name": "Hulao Gate", "State": 1, "UnlockDesc": ""},
          {"ChimenId": 14, "Elite_id": 514, "Name": "Xuzhou", "State": 0, "UnlockDesc": "Pass Hulao Gate first"}]})";

class AnecdoteViewTest : public vt::testing::FeatureTest {
 protected:
  AnecdoteViewTest() {
    AnecdoteItem::Describe(Scene().Registry());
    AnecdoteView::Describe(Scene().Registry());
    AnecdoteSeniorListView::Describe(Scene().Registry());
    GrottoChallengeView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kFormationEditorScene, [] {});
    SetText(AnecdoteItem::kFinishedText, "Chapter complete");
    SetText(AnecdoteSeniorListView::kUnrankedText, "Unranked");
    SetText(AnecdoteView::kCountText, "Sweeps left");
  }
  ~AnecdoteViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<AnecdoteView> OpenOneList() {
    auto view = RefCast<AnecdoteView>(
        OpenTemplate(AnecdoteView::kSceneId, vt::testing::PackedTemplate(AnecdoteView::kSceneId),
                     Row(AnecdoteView::kSceneId, {ResponseId::Chimen})));
    StepFrames(2);
    return view;
  }
  Ref<AnecdoteSeniorListView> OpenMedals() {
    auto view = RefCast<AnecdoteSeniorListView>(
        OpenTemplate(AnecdoteSeniorListView::kSceneId,
                     vt::testing::PackedTemplate(AnecdoteSeniorListView::kSceneId),
                     Row(AnecdoteSeniorListView::kSceneId, {ResponseId::Medal})));
    StepFrames(2);
    return view;
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : "";
  }
  static Ref<Item> Card(const std::vector<Ref<Item>>& cards, int32_t id) {
    for (const auto& card : cards) {
      if (card && card->Response && card->Response->ChimenId() == id) return card;
    }
    return nullptr;
  }
  struct Sent {
    int reqType, chimenId, id, type;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> Medals() {
    std::vector<Sent> sent;
    for (const auto& r : Requests<VTQ_MedalRequest>(RequestId::Medal))
      sent.push_back({r->ReqType(), r->ChimenId(), r->Id(), r->Type()});
    return sent;
  }
  std::vector<Sent> Chimens() {
    std::vector<Sent> sent;
    for (const auto& r : Requests<VTQ_ChimenRequest>(RequestId::Chimen))
      sent.push_back({r->ReqType(), r->ChimenId(), r->Id(), 0});
    return sent;
  }
  int Loads(int sceneId) {
    const auto& loads = openableScreens->loads;
    return static_cast<int>(std::count(loads.begin(), loads.end(), sceneId));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The cards by their chapter's state: the elite part with its progress while it runs, the
// finished text once it is done, the open mark, the locked button with its hint; the count and
// the drops beside them.
TEST_F(AnecdoteViewTest, TheCardsShowTheirChaptersByState) {
  auto view = OpenOneList();
  ASSERT_TRUE(view);
  Push(ResponseId::Chimen, Read<VTQ_ChimenResponse>(kChapters));
  StepFrames(3);
  ASSERT_EQ(view->items.size(), 4u);
  EXPECT_EQ(Text(*view->RefData(), AnecdoteView::CountLabel), "Sweeps left:4");
  EXPECT_EQ(view->dropItems.size(), 2u);
  struct Case {
    int32_t id;
    bool passed, elite, finished, open, unlockHint, button;
  };
  for (const Case& c : {Case{11, true, true, false, false, false, false},
                        Case{12, true, false, true, false, false, false},
                        Case{13, false, false, false, true, false, true},
                        Case{14, false, false, false, false, true, true}}) {
    auto table = Card(view->items, c.id)->RefData();
    EXPECT_EQ(Shown(*table, Item::PassedPart), c.passed) << c.id;
    EXPECT_EQ(Shown(*table, Item::ElitePart), c.elite) << c.id;
    EXPECT_EQ(Shown(*table, Item::EliteLabel), c.elite) << c.id;
    EXPECT_EQ(Shown(*table, Item::FinishedLabel), c.finished) << c.id;
    EXPECT_EQ(Shown(*table, Item::OpenMark), c.open) << c.id;
    EXPECT_EQ(Shown(*table, Item::UnlockLabel), c.unlockHint) << c.id;
    EXPECT_EQ(Shown(*table, Item::MainButton), c.button) << c.id;
  }
  EXPECT_EQ(Text(*Card(view->items, 11)->RefData(), Item::EliteLabel), "3/5");
  EXPECT_EQ(Text(*Card(view->items, 12)->RefData(), Item::FinishedLabel), "Chapter complete");
  EXPECT_FALSE(Card(view->items, 13)->IsPass());
  EXPECT_TRUE(Card(view->items, 12)->IsPass());
}

// A completed chapter ("-1") shows only its finished text whatever its state, its marks kept; a
// chapter without a state shows its texts and keeps the button as it was.
TEST_F(AnecdoteViewTest, ACompletedChapterHidesItsButtonAndAStatelessOneKeepsIt) {
  auto view = OpenOneList();
  Push(ResponseId::Chimen, Read<VTQ_ChimenResponse>(kChapters));
  StepFrames(3);
  Ref<Item> card = Card(view->items, 13);
  auto table = card->RefData();
  auto done =
      Read<ChimenInfo>(R"({"ChimenId": 13, "Name": "Hulao Gate", "State": 1, "UnlockDesc": "-1"})");
  card->Init(done);
  EXPECT_FALSE(Shown(*table, Item::MainButton));
  EXPECT_FALSE(Shown(*table, Item::UnlockLabel));
  EXPECT_TRUE(Shown(*table, Item::FinishedLabel));
  EXPECT_TRUE(Shown(*table, Item::OpenMark)) << "the state's mark stays";

  Ref<Item> locked = Card(view->items, 14);
  locked->Init(Read<ChimenInfo>(R"({"ChimenId": 14, "Name": "Xuzhou, retaken"})"));
  EXPECT_EQ(Text(*locked->RefData(), Item::NameLabel), "Xuzhou, retaken");
  EXPECT_TRUE(Shown(*locked->RefData(), Item::MainButton));
}

// Code 212: entering always opens the passes and asks for them by the chapter or its elite pass
// once they have loaded; a later fight result redraws the cards and a result meant for the other
// screen (66) changes nothing.
TEST_F(AnecdoteViewTest, OneListCardsOpenThePassesAndTakeFightResults) {
  auto view = OpenOneList();
  Push(ResponseId::Chimen, Read<VTQ_ChimenResponse>(kChapters));
  StepFrames(3);
  Card(view->items, 14)->OnFunction(Item::EnterKey);
  Card(view->items, 11)->OnFunction(Item::EliteKey);
  EXPECT_EQ(Loads(6811101), 2);
  Card(view->items, 11)->OnFunction(Item::SweepKey);
  EXPECT_EQ(Chimens(), (std::vector<Sent>{{SweepReq, 11, 0, 0}}));

  for (int resp : {66, 4}) {
    auto result = Read<VTQ_ChimenResponse>(
        R"({"ChimenInfoList": [{"ChimenId": 13, "State": 2, "Elite_progress": 0, "Elite_max_progress": 5}]})");
    result->SetRespType(static_cast<int8_t>(resp));
    Push(ResponseId::Chimen, result);
    StepFrames(2);
    EXPECT_EQ(Card(view->items, 13)->IsPass(), resp == 4) << resp;
  }
}

// Code 230 by state: a waiting reward claims with no chapter on the card's keys and with its
// chapter on the reward key; a direct fight opens the formation editor; a senior entry switches
// the screen and asks for the senior list; an open one asks for its passes with its type.
TEST_F(AnecdoteViewTest, MedalCardsActByTheirState) {
  auto view = OpenMedals();
  ASSERT_TRUE(view);
  Push(ResponseId::Medal, Read<VTQ_MedalResponse>(
                              R"({"RespType": 0, "ChimenInfoList": [
                 {"ChimenId": 21, "State": 5, "UnlockDesc": ""},
                 {"ChimenId": 22, "State": 4, "UnlockDesc": ""},
                 {"ChimenId": 23, "State": 3, "UnlockDesc": ""},
                 {"ChimenId": 24, "State": 1, "UnlockDesc": ""}]})"));
  StepFrames(3);
  ASSERT_EQ(view->items.size(), 4u);
  EXPECT_TRUE(Shown(*Card(view->items, 21)->RefData(), Item::RewardMark));
  EXPECT_FALSE(Shown(*Card(view->items, 21)->RefData(), Item::MainButton));
  Card(view->items, 21)->OnFunction(Item::EnterKey);
  Card(view->items, 21)->OnFunction(Item::EliteKey);
  Card(view->items, 21)->OnFunction(Item::ClaimKey);
  EXPECT_EQ(Medals(),
            (std::vector<Sent>{{ClaimReq, 0, 0, 0}, {ClaimReq, 0, 0, 0}, {ClaimReq, 21, 0, 0}}));

  Card(view->items, 22)->OnFunction(Item::EnterKey);
  StepFrames(2);
  EXPECT_EQ(Loads(army::kFormationEditorScene), 1);

  Card(view->items, 23)->OnFunction(Item::EnterKey);
  EXPECT_EQ(view->currentType, AnecdoteType::AnecdoteSenior);
  EXPECT_TRUE(Shown(*view->RefData(), AnecdoteSeniorListView::SeniorPanel));
  EXPECT_FALSE(Shown(*view->RefData(), AnecdoteSeniorListView::NormalPanel));
  EXPECT_EQ(Medals().back(), (Sent{ChaptersReq, 0, 0, 1}));

  Card(view->items, 24)->OnFunction(Item::EnterKey);
  EXPECT_EQ(Loads(6811201), 1);
}

// The senior list fills its own cards; a fight result adds a card it lacks to the list shown,
// while a claim result only redraws cards of the normal list. Back to the normal list asks again.
TEST_F(AnecdoteViewTest, SeniorResultsReachTheirOwnList) {
  auto view = OpenMedals();
  Push(ResponseId::Medal,
       Read<VTQ_MedalResponse>(
           R"({"RespType": 0, "ChimenInfoList": [{"ChimenId": 31, "State": 1}]})"));
  StepFrames(3);
  view->HandleGotoExtraEvent(1);
  Push(ResponseId::Medal,
       Read<VTQ_MedalResponse>(R"({"RespType": 0, "ChimenCheckpointDesc": "Senior rules",
           "ChimenInfoList": [{"ChimenId": 41, "State": 1}]})"));
  StepFrames(3);
  EXPECT_EQ(view->seniorItems.size(), 1u);
  EXPECT_EQ(view->helpTxt, "Senior rules");
  EXPECT_EQ(Card(view->seniorItems, 41)->CurrentType, AnecdoteType::AnecdoteSenior);

  Push(ResponseId::Medal,
       Read<VTQ_MedalResponse>(
           R"({"RespType": 4, "ChimenInfoList": [{"ChimenId": 42, "State": 1}]})"));
  StepFrames(2);
  EXPECT_TRUE(Card(view->seniorItems, 42));
  EXPECT_FALSE(Card(view->items, 42));

  Push(ResponseId::Medal,
       Read<VTQ_MedalResponse>(R"({"RespType": 5, "ChimenInfoList": [{"ChimenId": 31, "State": 2},
           {"ChimenId": 41, "State": 2}, {"ChimenId": 43, "State": 1}]})"));
  StepFrames(2);
  EXPECT_TRUE(Card(view->items, 31)->IsPass());
  EXPECT_FALSE(Card(view->seniorItems, 41)->IsPass());
  EXPECT_FALSE(Card(view->seniorItems, 43) || Card(view->items, 43));

  const size_t before = Medals().size();
  Tap(AnecdoteSeniorListView::BackButton);
  EXPECT_EQ(view->currentType, AnecdoteType::AnecdoteNomal);
  ASSERT_EQ(Medals().size(), before + 1);
  EXPECT_EQ(Medals().back(), (Sent{ChaptersReq, 0, 0, 0}));
}

// The own ranking row: an unranked player shows the unranked text and leaves the list; a ranked
// one shows the place and stays; an empty ranking only clears the own row. Every row shows its
// score beside its name.
TEST_F(AnecdoteViewTest, TheOwnRankingRow) {
  auto view = OpenMedals();
  auto own = view->RefData()->GetEngineElement<ui::VTRefData>(AnecdoteSeniorListView::OwnRank);
  ASSERT_TRUE(own);
  struct Case {
    int32_t rank;
    const char* text;
    size_t rows;
  };
  for (const Case& c : {Case{0, "Unranked", 1}, Case{3, "3", 2}}) {
    auto reply = Read<VTQ_MedalResponse>(
        R"({"RespType": 0, "Top": [{"Top_id": 1, "User_id": 2002, "User_name": "Cao Ren",
             "Top_name": "42"}, {"Top_id": 0, "User_id": 1001, "User_name": "Liu Xuan",
             "Top_name": "8"}]})");
    reply->Top()[1]->SetTop_id(c.rank);
    Push(ResponseId::Medal, reply);
    StepFrames(2);
    EXPECT_EQ(Text(*own, AnecdoteSeniorListView::OwnRankLabel), c.text);
    EXPECT_EQ(Text(*own, AnecdoteSeniorListView::OwnName), "Liu Xuan");
    EXPECT_EQ(Text(*own, AnecdoteSeniorListView::OwnScore), "8");
    ASSERT_FALSE(view->rankList.empty());
    EXPECT_EQ(Text(*view->rankList[0]->RefData(), GrottoChallengeItem::ScoreLabel), "42");
    size_t shown = 0;
    for (const auto& row : view->rankList) shown += row && row->Object().ActiveSelf();
    EXPECT_EQ(shown, c.rows) << c.rank;
    if (c.rows != 2) continue;
    // Each row of the list shows its own place on its medal, and no other number.
    const std::vector<std::string> places{"1", std::to_string(c.rank)};
    ASSERT_GE(view->rankList.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
      core::IVTRefData& row = *view->rankList[i]->RefData();
      EXPECT_EQ(Text(row, GrottoChallengeItem::ProgressLabel), places[i]) << i;
      if (row.Exist(GrottoChallengeItem::RankLabel)) {
        EXPECT_EQ(Text(row, GrottoChallengeItem::RankLabel), places[i]) << i;
      }
    }
  }
  Push(ResponseId::Medal, Read<VTQ_MedalResponse>(R"({"RespType": 0, "Top": []})"));
  StepFrames(2);
  EXPECT_EQ(Text(*own, AnecdoteSeniorListView::OwnName), "");
  EXPECT_EQ(Text(*own, AnecdoteSeniorListView::OwnScore), "");
  EXPECT_EQ(view->rankList.size(), 2u) << "the list keeps its rows";
}

}  // namespace
}  // namespace vt::pve
