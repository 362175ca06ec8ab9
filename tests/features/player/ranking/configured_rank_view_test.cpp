/*
 * Tests a ranking screen that its opener configures through hooks for the request, the title, the
 * column headers and an extra column. Hooks are set while the screen is being made, and Top
 * answers then fill the rows, the pinned own row, the reward cells or a worship view placed inside
 * the screen. An answer may be pushed after opening or handed over before the first frame. The
 * fixture counts hook calls, and a holding loader delays the reward cells to test late arrival.
 */
#include <gtest/gtest.h>

#include "app/loader/vt_loader.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/chat/chat_views.h"
#include "features/player/card/other_player_info_view.h"
#include "features/player/ranking/configured_rank_view.h"
#include "features/player/ranking/ranking_view.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::TopPlayerResponse;
using View = ConfiguredRankView;
using Values = Map<protocol::String, protocol::String>;
constexpr int32_t kOwnId = 1001;  // the fixture's signed-in player

// The score falls with the place: 1 gives 999 and 2 gives 998. Without values TopValue stays
// unset, the case in which the extra-value hook must not be called.
Ptr<TopPlayerResponse> Ranked(int32_t place, int32_t userId, bool withValues) {
  auto row = MakePtr<TopPlayerResponse>();
  row->SetTop_id(place);
  row->SetUser_id(userId);
  row->SetUser_name("Angler " + std::to_string(place));
  row->SetContrast(1);
  if (withValues) row->SetTopValue(Values{{"score", std::to_string(1000 - place)}});
  return row;
}

// One ranking alone: no type record, `count` rows, the signed-in player at `ownPlace` (0: not).
Ptr<messages::TopResponse> Single(int count, int ownPlace, bool withValues = true) {
  auto type = MakePtr<messages::TopTypeResponse>();
  type->SetResp(1);
  type->SetType_name("Catch");
  auto rows = List<Ptr<TopPlayerResponse>>::Make();
  // Places count from 1, so an ownPlace of 0 never matches and the player stays out of the list.
  // The other ids are 5000 plus the place, so the first row belongs to user 5001.
  for (int k = 1; k <= count; ++k) {
    rows.Add(Ranked(k, k == ownPlace ? kOwnId : 5000 + k, withValues));
  }
  type->SetTop(rows);
  auto answer = MakePtr<messages::TopResponse>();
  answer->SetRespType(View::OneRanking);
  answer->SetTop({type});
  return answer;
}

// The content's loads, the reward cells' held back until `Release`.
class HeldRewardCells final : public app::IVTL {
 public:
  explicit HeldRewardCells(Ptr<vt::testing::PackedComponents> packed) : packed_(packed) {}
  // Just the award list template is held back; other loads go straight through, so the screen
  // opens as usual while its reward cells are outstanding.
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    if (request.id != ui::ViewUtils::kAwardListTemplate) return packed_->Load(request, onLoaded);
    held_.emplace_back(request, std::move(onLoaded));
  }
  void Release() {
    // The list is moved out before the loop because a forwarded load may call back into Load and
    // add to held_. Walking a local copy keeps the iteration valid, and a new entry waits for the
    // next Release.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [request, onLoaded] : held) packed_->Load(request, onLoaded);
  }
  size_t Held() const { return held_.size(); }

 private:
  Ptr<vt::testing::PackedComponents> packed_;
  std::vector<std::pair<app::VTLRequest, app::VTLLoaded>> held_;
};

Ptr<messages::VTQ_ResourceResponse> Reward(int32_t id) {
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetType(1);
  reward->SetResource_id(id);
  reward->SetNum(1);
  return reward;
}

class ConfiguredRankViewTest : public vt::testing::FeatureTest {
 protected:
  ConfiguredRankViewTest() {
    static_assert(kOwnId == kPlayer);
    RankingView::Describe(Scene().Registry());
    // Registered for the row tap test, where a tap on another player's row leads to that player's
    // details.
    OtherPlayerInfoView::Describe(Scene().Registry());
    chat::DescribeChatViews(Scene().Registry());  // the card's red envelopes
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
  }
  ~ConfiguredRankViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Opens the screen as escort and fishing do: the hooks set before its first frame.
  Ref<View> Open(ConfiguredRankViewHooks hooks) {
    // The hooks are captured by reference and moved into the screen, so the callback has to run
    // before Open returns.
    Ref<View> view = RefCast<View>(OpenTemplate(
        View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
        Row(View::kSceneId, {ResponseId::Top}), [&hooks](ui::VTSceneViewerCore& screen) {
          dynamic_cast<View&>(screen).SetHooks(std::move(hooks));
        }));
    StepFrames(2);
    return view;
  }
  Ref<View> OpenHandedOver(int rows) {
    Ref<View> view = RefCast<View>(OpenTemplate(
        View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
        Row(View::kSceneId, {ResponseId::Top}), [this, rows](ui::VTSceneViewerCore& screen) {
          // Hooks go in before the record, so rows filled from it at any later point find the
          // extra-value hook in place.
          dynamic_cast<View&>(screen).SetHooks(Hooks());
          screen.OfferRecord(Single(rows, 0));
        }));
    StepFrames(2);
    return view;
  }
  // The lambdas write to the fixture's counters through this, so the hooks must not be called
  // after the fixture is gone.
  ConfiguredRankViewHooks Hooks() {
    ConfiguredRankViewHooks hooks;
    hooks.OnRequest = Unbound<void()>([this] { ++requests; });
    hooks.OnTitle = Unbound<std::string()>([] { return std::string("Fishing"); });
    // Header 3 gets a text and the others an empty one, which covers both the replaced and the
    // kept template header.
    hooks.OnRankTitle = Unbound<std::string(int)>(
        [](int id) { return id == 3 ? std::string("Catch") : std::string(); });
    // Notes the place of each record it is given and writes to element 4 of that row, so a test
    // can tell from either side whether the hook ran.
    hooks.OnSetExtraValue =
        Unbound<void(core::IVTRefData&, const Ptr<TopPlayerResponse>&, const Values&)>(
            [this](core::IVTRefData& row, const Ptr<TopPlayerResponse>& record, const Values&) {
              extraFor.push_back(record->Top_id());
              ui::VTRefDataExtension::SetText(row, 4, "filled");
            });
    return hooks;
  }
  bool Shown(View& view, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*view.RefData(), id, true);
  }
  // The row is an element id in the screen's table and id is one in the row's own table, so the
  // pinned own row can be read in the same way as a list row.
  std::string RowText(View& view, int row, int id) {
    Ref<ConfiguredRankItem> item = view.RefData()->GetEngineElement<ConfiguredRankItem>(row);
    Ref<ui::UILabel> label = item->RefData()->GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : std::string("(none)");
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  int requests = 0;
  std::vector<int32_t> extraFor;
};

TEST_F(ConfiguredRankViewTest,
       TheHooksAskTitleAndHeadBeforeTheFirstFrameAndAnEmptyTextKeepsTheTemplate) {
  Ref<View> view = Open(Hooks());
  // Exactly one request over the whole opening: the two frames that follow must not ask again.
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(TextOf(View::TitleLabel), "Fishing");
  EXPECT_EQ(TextOf(3), "Catch");
  EXPECT_EQ(TextOf(2), "Player") << "an empty header keeps the template's text";
  // No ranking has arrived yet, so the template's rows must be hidden instead of showing their
  // placeholder content.
  for (int id = View::FirstRow; id <= View::LastRow; ++id) EXPECT_FALSE(Shown(*view, id));
}

TEST_F(ConfiguredRankViewTest, UnsetHooksAreSkipped) {
  Ref<View> view = Open(ConfiguredRankViewHooks{});
  EXPECT_EQ(TextOf(View::TitleLabel), "Rankings");
  // These records do carry named values, so the empty column is down to the unset hook and not to
  // missing data.
  Push(ResponseId::Top, Single(3, 0));
  EXPECT_EQ(RowText(*view, View::FirstRow, 4), "") << "no hook, no extra column";
}

TEST_F(ConfiguredRankViewTest, ASingleRankingFillsTheRowsWithoutTypeButtons) {
  Ref<View> view = Open(Hooks());
  Push(ResponseId::Top, Single(3, 0));
  // Three records for seven rows: offsets 0 to 2 are shown and 3 to 6 are hidden.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(*view, View::FirstRow + i), i < 3) << i;
  EXPECT_FALSE(Shown(*view, View::EmptyHint));
  EXPECT_TRUE(view->typeItems.empty());
  EXPECT_EQ(RowText(*view, View::FirstRow + 1, ConfiguredRankItem::NameLabel), "Angler 2");
  EXPECT_EQ(RowText(*view, View::FirstRow + 1, 4), "filled");
  EXPECT_FALSE(Shown(*view, View::OwnRow)) << "the signed-in player is not ranked";
}

// The opener hands its answer over as the screen loads, before the screen's first frame.
TEST_F(ConfiguredRankViewTest, ARankingHandedOverBeforeTheFirstFrameKeepsItsRows) {
  // The two frames run after the record was offered, so the screen's first-frame setup must not
  // hide the rows again or bring up the empty hint.
  Ref<View> view = OpenHandedOver(3);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(*view, View::FirstRow + i), i < 3) << i;
  EXPECT_FALSE(Shown(*view, View::EmptyHint));
}

TEST_F(ConfiguredRankViewTest, ARankingWithoutRowsSaysNobodyIsRanked) {
  Ref<View> view = OpenHandedOver(0);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(*view, View::FirstRow + i)) << i;
  EXPECT_TRUE(Shown(*view, View::EmptyHint));
}

TEST_F(ConfiguredRankViewTest, TheOwnRowIsPinnedWhileTheListStartsAtTheTop) {
  Ref<View> view = Open(Hooks());
  // The own place 40 lies far below the rows in view. The pinned row shows it while the first row
  // still reads 1, so the list has not scrolled to the player.
  Push(ResponseId::Top, Single(60, 40));
  ASSERT_TRUE(Shown(*view, View::OwnRow));
  EXPECT_EQ(RowText(*view, View::OwnRow, ConfiguredRankItem::RankLabel), "40");
  EXPECT_EQ(RowText(*view, View::FirstRow, ConfiguredRankItem::RankLabel), "1");
  // The first answer has already logged places through the hook; clearing them leaves just the
  // calls made for the second one.
  extraFor.clear();
  Push(ResponseId::Top, Single(2, 0, false));
  EXPECT_TRUE(extraFor.empty()) << "a row without named values is not handed to the hook";
  EXPECT_FALSE(Shown(*view, View::OwnRow));
}

// The list above the pinned own row shows whole rows, the reward cells of the first places with
// them: each row lies wholly inside the list's view, soft edges and all, or wholly past its foot;
// none is cut above the own row.
TEST_F(ConfiguredRankViewTest, TheListShowsItsRowsWholeAboveTheOwnRow) {
  Ref<View> view = Open(Hooks());
  Ptr<messages::TopResponse> answer = Single(60, 40);
  // The outer Top holds the ranking types and the inner one the players. Places 1 to 3 get rewards
  // 1001 to 1003, so rows with and without cells are laid out together.
  for (int k = 0; k < 3; ++k) answer->Top()[0]->Top()[k]->SetResourceList({Reward(1001 + k)});
  Push(ResponseId::Top, answer);
  StepFrames(5);
  // Five rows fit whole above the pinned row; the other row elements have to lie past the foot of
  // the view.
  EXPECT_EQ(vt::testing::WholeRows(*view->RefData(), 200, View::FirstRow, View::LastRow), 5);
}

TEST_F(ConfiguredRankViewTest, ARowTapOpensThatPlayersCardButNotOnesOwn) {
  // Links must really be followed here, because the test looks for the request that the opened
  // card sends.
  openableScreens->realGotos = true;
  Ref<View> view = Open(Hooks());
  // The {0} in the link takes the tapped player's id, so the first row leads to user 5001.
  SetText(21902, R"({"items":[{"sid":64009,"extraId":{0}}]})");
  // The player holds place 2, so the second row is the own one. It is tapped first, while no
  // detail request exists that could hide a wrong one.
  Push(ResponseId::Top, Single(3, 2));
  Tap(View::FirstRow + 1);
  StepFrames(3);
  EXPECT_TRUE(Requests<messages::QueryPlayerDetailRequest>(RequestId::QueryPlayerDetail).empty())
      << "the own row opens nothing";
  Tap(View::FirstRow);
  StepFrames(3);
  auto asked = Requests<messages::QueryPlayerDetailRequest>(RequestId::QueryPlayerDetail);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->User_id(), 5001);
}

TEST_F(ConfiguredRankViewTest, CellsArrivingLateShowTheRewardsOfTheRecordBoundLast) {
  auto held = MakePtr<HeldRewardCells>(packed);
  // The loader is swapped before the screen opens, so the row's very first request for cells is
  // already caught.
  app::VTLoader::SetLoader(held);
  Ref<View> view = Open(Hooks());
  Ptr<messages::TopResponse> first = Single(1, 0);
  first->Top()[0]->Top()[0]->SetResourceList({Reward(1001)});
  Push(ResponseId::Top, first);
  Ptr<messages::TopResponse> second = Single(1, 0);
  second->Top()[0]->Top()[0]->SetResourceList({Reward(1002), Reward(1003)});
  // The same row is bound to a second record while its cells are still on the way. A second load
  // here would leave it with two sets of cells.
  Push(ResponseId::Top, second);
  EXPECT_EQ(held->Held(), 1u) << "the row asks for its cells once";
  // The cells arrive after both bindings and must read the row's present record: 1002 and 1003. A
  // callback that kept the record from the time of its request would show 1001.
  held->Release();
  StepFrames(2);
  Ref<ConfiguredRankItem> row =
      view->RefData()->GetEngineElement<ConfiguredRankItem>(View::FirstRow);
  ASSERT_TRUE(row->control);
  std::vector<int32_t> shown;
  for (const Ref<ui::ItemCellView>& cell : row->control->Cells()) {
    auto reward = cell ? cell->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
    // Inactive cells are skipped, since a cell may still hold a reward without being shown.
    if (reward && cell->Object().ActiveSelf()) shown.push_back(reward->Resource_id());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1002, 1003}));
}

TEST_F(ConfiguredRankViewTest, TheWorshipViewIsPlacedInsideClosesThereAndComesBack) {
  Ref<View> view = Open(Hooks());
  auto answer = MakePtr<messages::TopResponse>();
  answer->SetRespType(View::TypesAndWorship);
  auto leader = MakePtr<messages::TopWorshipResponse>();
  leader->SetState(0);
  leader->SetName("Zhuge Liang");
  answer->SetTopWorshipList({leader});
  Push(ResponseId::Top, answer);
  ASSERT_TRUE(view->worshipView);
  EXPECT_EQ(view->worshipView->wItems.size(), 1u);
  EXPECT_TRUE(openableScreens->loads.empty()) << "no screen of its own";
  // Going back deactivates the worship view and keeps the object, so the same reference can be
  // checked again after the next answer.
  view->worshipView->OnBack();
  EXPECT_FALSE(view->worshipView->Object().ActiveSelf());
  EXPECT_TRUE(view->Object().ActiveSelf()) << "the ranking stays";
  // The same answer a second time must wake the view and refill its items; adding to them would
  // give two.
  Push(ResponseId::Top, answer);
  EXPECT_TRUE(view->worshipView->Object().ActiveSelf());
  EXPECT_EQ(view->worshipView->wItems.size(), 1u);
}

}  // namespace
}  // namespace vt::player
