/*
 * Tests of the general ranking view, run on a real template without a server. A test opens the
 * view, pushes a hand-made answer in, steps frames where time matters, and then reads back the
 * requests sent, the label texts and which rows show. Categories and Players build the two kinds
 * of answer: the first fills the category tabs, the second the rows of the chosen category. Rows
 * and reward cells are reused between answers, so several tests push a second, smaller answer to
 * prove that nothing of the first stays visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/client_context.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/player/ranking/general_ranking_view.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::GeneralPlayerRanking;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GeneralRankingRequest;
using messages::VTQ_GeneralRankingResponse;
using View = GeneralRankingView;
using Item = GeneralRankingItem;

// Makes one category per entry of seconds, with race types counted from 1 in the order given.
// Categories({3, 0}) gives race type 1 with three seconds left and race type 2 with none, so
// typeItems[k] in a test stands for race type k + 1.
Ptr<VTQ_GeneralRankingResponse> Categories(std::vector<int32_t> seconds) {
  auto answer = MakePtr<VTQ_GeneralRankingResponse>();
  answer->SetRespType(View::Categories);
  auto types = List<Ptr<messages::GeneralRankingType>>::Make();
  for (size_t k = 0; k < seconds.size(); ++k) {
    auto type = MakePtr<messages::GeneralRankingType>();
    type->SetRace_type(static_cast<int32_t>(k + 1));
    type->SetName("Category " + std::to_string(k + 1));
    type->SetSecond(seconds[k]);
    types.Add(type);
  }
  answer->SetRankingTypeList(types);
  return answer;
}

Ptr<messages::VTQ_ResourceResponse> Reward(int32_t id) {
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetType(1);
  reward->SetResource_id(id);
  reward->SetNum(2);
  return reward;
}

// Makes one ranked row per content string, with places from 1 and user ids from 3000.
// Players({"a", "b"}, 2) gives places 1 and 2 for users 3000 and 3001, each with the rewards 1001
// and 1002.
Ptr<VTQ_GeneralRankingResponse> Players(std::vector<std::string> contents, int rewards = 0) {
  auto answer = MakePtr<VTQ_GeneralRankingResponse>();
  answer->SetRespType(View::OneCategory);
  auto rows = List<Ptr<GeneralPlayerRanking>>::Make();
  for (size_t k = 0; k < contents.size(); ++k) {
    auto row = MakePtr<GeneralPlayerRanking>();
    row->SetUserId(static_cast<int32_t>(3000 + k));
    row->SetUserName("Rider " + std::to_string(k + 1));
    row->SetRanking(static_cast<int32_t>(k + 1));
    row->SetContent(contents[k]);
    // Without rewards the resource list stays unset instead of being set to an empty one, so these
    // rows exercise the view's handling of a missing list.
    if (rewards > 0) {
      auto list = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
      for (int r = 0; r < rewards; ++r) list.Add(Reward(1001 + r));
      row->SetResource(list);
    }
    rows.Add(row);
  }
  answer->SetPlayerRankingList(rows);
  return answer;
}

// The time-unit texts of the time left, from the constants as the client has them.
class ConstTexts final : public app::IClientContext {
 public:
  std::string ConstText(int32_t id) override { return app::ConstDict::Instance()->Get(id); }
};

class GeneralRankingViewTest : public vt::testing::FeatureTest {
 protected:
  GeneralRankingViewTest() {
    // The view's description and the packed components have to be in place before Open builds the
    // template.
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    SetText(GeneralRankingTypeItem::kEndedText, "Ended");
    // The seconds left go in place of {0}, which is how three seconds read "3 s" in the countdown
    // test.
    SetText(7006, "{0} s");
    // The context is handed over as a bare address of a member of this fixture, so it has to be
    // withdrawn before the fixture goes.
    app::SetClientContext(&texts);
  }
  ~GeneralRankingViewTest() override {
    // A destructor's body runs before the members are destroyed, so the context is cleared while
    // texts still exists.
    app::SetClientContext(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  ConstTexts texts;
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::GeneralRanking})));
    StepFrames(2);
    return view;
  }
  // Takes the waiting requests and keeps the ranking ones. The queue is emptied by this, so a
  // second call returns just what was asked since the first, and requests of another type are
  // dropped.
  std::vector<Ptr<VTQ_GeneralRankingRequest>> Asked() {
    std::vector<Ptr<VTQ_GeneralRankingRequest>> found;
    for (const net::RequestWrapperPtr& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(RequestId::GeneralRanking))
        found.push_back(PtrCast<VTQ_GeneralRankingRequest>(rw->request));
    }
    return found;
  }
  // A missing label reads "(none)" and not "", so a test that expects an empty text fails when the
  // label itself is not there.
  static std::string Text(core::IVTRefData& table, int id) {
    Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : std::string("(none)");
  }
  // The index is that of the row's slot in the template, not a place in the ranking: once the list
  // has moved, slot 0 may hold any player.
  Ref<Item> RowAt(View& view, int i) {
    return view.RefData()->GetEngineElement<Item>(View::FirstRow + i);
  }
  bool Shown(View& view, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*view.RefData(), id, true);
  }
  // The initialiser runs before the constructor's body although it stands below it, so Install
  // already gets a finished object.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(GeneralRankingViewTest, TheCategoriesComeFirstAndEachChoiceAsksAgainButNotTwice) {
  Ref<View> view = Open();
  auto asked = Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), View::AskCategories);
  EXPECT_EQ(asked[0]->Race_type(), 0);
  // No tap is needed for the next request: the arrival of the categories makes the view choose the
  // first one itself.
  Push(ResponseId::GeneralRanking, Categories({0, 0, 0}));
  asked = Asked();
  ASSERT_EQ(asked.size(), 1u) << "the first category is chosen";
  EXPECT_EQ(asked[0]->ReqType(), View::AskCategory);
  EXPECT_EQ(asked[0]->Race_type(), 1);
  view->typeItems[0]->OnFunction();
  EXPECT_TRUE(Asked().empty()) << "the chosen category again asks nothing";
  // Both choices are made before the requests are read, so asked[0] belongs to race type 3 and
  // asked[1] to the return to race type 1.
  view->typeItems[2]->OnFunction();
  view->typeItems[0]->OnFunction();
  asked = Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->Race_type(), 1) << "rows are never kept per category";
}

TEST_F(GeneralRankingViewTest, ACountdownShowsEachSecondAndEndsWithTheEndText) {
  Ref<View> view = Open();
  Push(ResponseId::GeneralRanking, Categories({3, 0}));
  core::IVTRefData& running = *view->typeItems[0]->RefData();
  EXPECT_EQ(Text(running, GeneralRankingTypeItem::TimeLabel), "3 s");
  // Sixty frames count as one second here. Three seconds show "3 s" at once, "2 s" after 60 frames
  // and the end text after 120, where "1 s" might be expected.
  StepFrames(60);
  EXPECT_EQ(Text(running, GeneralRankingTypeItem::TimeLabel), "2 s");
  StepFrames(60);
  EXPECT_EQ(Text(running, GeneralRankingTypeItem::TimeLabel), "Ended")
      << "the last second is never shown";
  EXPECT_EQ(Text(*view->typeItems[1]->RefData(), GeneralRankingTypeItem::TimeLabel), "Ended");
}

TEST_F(GeneralRankingViewTest, TheContentSplitsAtTheFirstTwoParts) {
  Ref<View> view = Open();
  // The three contents cover more parts than labels, a single part and no text. The first splits
  // at "&" into three parts, of which "extra" is shown in neither label.
  Push(ResponseId::GeneralRanking, Players({"Guan Yu&Power 320000&extra", "Zhang Fei", ""}));
  struct Case {
    int row;
    const char* first;
    const char* second;
  };
  for (const Case& c :
       std::vector<Case>{{0, "Guan Yu", "Power 320000"}, {1, "Zhang Fei", ""}, {2, "", ""}}) {
    core::IVTRefData& row = *RowAt(*view, c.row)->RefData();
    EXPECT_EQ(Text(row, Item::FirstPart), c.first) << c.row;
    EXPECT_EQ(Text(row, Item::SecondPart), c.second) << c.row;
  }
  EXPECT_FALSE(Shown(*view, View::EmptyHint));
  // Three players fill slots 0 to 2, and the other slots up to 6 must be hidden.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(*view, View::FirstRow + i), i < 3) << i;
}

// The list shows whole rows, their reward cells with them: none is cut by its foot, nor peeps
// over it as a sliver.
TEST_F(GeneralRankingViewTest, TheListShowsItsRowsWhole) {
  Ref<View> view = Open();
  // Nine players are more than the six rows expected to fit, so the list is full to its foot when
  // the whole rows are counted.
  Push(ResponseId::GeneralRanking, Players({"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 2));
  StepFrames(5);
  EXPECT_EQ(
      vt::testing::WholeRows(*view->RefData(), View::RowScroll, View::FirstRow, View::LastRow), 6);
}

TEST_F(GeneralRankingViewTest, AnEmptyCategoryShowsTheHintAndNoRows) {
  Ref<View> view = Open();
  // Two rows are shown first, so that the empty answer has something to hide.
  Push(ResponseId::GeneralRanking, Players({"a", "b"}));
  Push(ResponseId::GeneralRanking, Players({}));
  EXPECT_TRUE(Shown(*view, View::EmptyHint));
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(*view, View::FirstRow + i)) << i;
}

TEST_F(GeneralRankingViewTest, RewardCellsAreKeptAndReusedByTheRow) {
  Ref<View> view = Open();
  Push(ResponseId::GeneralRanking, Players({"a"}, 5));
  Ref<Item> row = RowAt(*view, 0);
  ASSERT_EQ(row->itemData6s.size(), 5u);
  for (const Ref<ui::ItemCellView>& cell : row->itemData6s) {
    EXPECT_FLOAT_EQ(cell->Scale(), Item::kCellScale);
  }
  // Kept to compare by identity: the smaller answer must reuse this very cell, not make an equal
  // one.
  const Ref<ui::ItemCellView> first = row->itemData6s[0];
  // Two rewards after five leave cells 0 and 1 active and switch off the rest, while the vector
  // keeps its five entries.
  Push(ResponseId::GeneralRanking, Players({"a"}, 2));
  ASSERT_EQ(row->itemData6s.size(), 5u) << "no cell is made again";
  EXPECT_EQ(row->itemData6s[0], first);
  EXPECT_TRUE(row->itemData6s[1]->Object().ActiveSelf());
  EXPECT_FALSE(row->itemData6s[2]->Object().ActiveSelf());
  Push(ResponseId::GeneralRanking, Players({"a"}, 0));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*row->RefData(), Item::RewardGrid, true));
}

TEST_F(GeneralRankingViewTest, TheFillCallbackReadsTheAnswerBoundNow) {
  Ref<View> view = Open();
  Push(ResponseId::GeneralRanking, Players(std::vector<std::string>(30, "old")));
  // The callback is taken from the list while the 30 old rows are bound, then called after the 10
  // new ones have arrived. A callback that held on to the first answer would write "old".
  Ref<ui::UIWrapContent> wrap = view->RefData()->GetEngineElement<ui::UIWrapContent>(View::RowList);
  Push(ResponseId::GeneralRanking, Players(std::vector<std::string>(10, "new")));
  Ref<Item> row = RowAt(*view, 0);
  // Indices run downwards from 0, so -8 means element 8 of the list, which has place 9.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row->Object()), 0, -8);
  EXPECT_EQ(Text(*row->RefData(), Item::FirstPart), "new");
  EXPECT_EQ(row->Response->Ranking(), 9);
  // Element 20 existed among the 30 old rows but not among the 10 new ones, so the row must keep
  // what it had, place 9.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row->Object()), 0, -20);
  EXPECT_EQ(row->Response->Ranking(), 9) << "past the newer answer's end fills nothing";
}

}  // namespace
}  // namespace vt::player
