/*
 * Opens the finder that tells a player where to get an item, a currency or a general's shards. The
 * static openers of FindView send a request and leave the target, if there is one, in GameCache;
 * the answer lists places, which the view groups into one row for each kind. The fixture opens the
 * finder's scene from packed content and keeps the view in `finder`, so a test calls an opener,
 * checks `finder` and then pushes answers. Texts that a cell formats with are set before the
 * opener runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "features/generals/finder/find_item_list_view.h"
#include "features/generals/finder/find_item_view.h"
#include "features/generals/finder/find_view.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "protocol/general/source_finder.h"
#include "protocol/item/item_detail.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_FindAllResponse;
using messages::VTQ_FindRequest;
using messages::VTQ_FindResponse;
using messages::VTQ_ResourceResponse;

// Kind 1 is titled Campaigns and any other kind Shops. The command is built from the name, so
// "Hulao" gives "goto Hulao".
Ptr<VTQ_FindResponse> Source(int16_t kind, const char* name, bool open = true) {
  auto source = MakePtr<VTQ_FindResponse>();
  source->SetType(kind);
  source->SetTitle(kind == 1 ? "Campaigns" : "Shops");
  source->SetFindName(name);
  source->SetFind(std::string("goto ") + name);
  source->SetIsOpen(open);
  return source;
}

class FindViewTest : public vt::testing::FeatureTest {
 protected:
  FindViewTest() {
    Install(Scene().Registry());
    SetText(FindView::kShardsText, "Shards");
    // Runs when an opener asks for the scene, so `finder` is set anew by each opening. The row
    // lists FindAll, the answer that the view is to receive.
    Openable(FindView::kSceneId, [this] {
      finder = RefCast<FindView>(
          OpenTemplate(FindView::kSceneId, vt::testing::PackedTemplate(FindView::kSceneId),
                       Row(FindView::kSceneId, {messages::ResponseId::FindAll})));
    });
  }
  // The screen services that Install put in place would outlive the fixture unless taken out here.
  ~FindViewTest() override { UninstallScreenServices(); }

  std::vector<Ptr<VTQ_FindRequest>> Asked() {
    return Requests<VTQ_FindRequest>(messages::RequestId::Find);
  }
  void Answer(std::initializer_list<Ptr<VTQ_FindResponse>> sources) {
    auto answer = MakePtr<VTQ_FindAllResponse>();
    answer->SetFinds(List<Ptr<VTQ_FindResponse>>(sources));
    Push(messages::ResponseId::FindAll, answer);
    StepFrames(2);
  }
  // Per shown kind: its title and the names of its places shown.
  std::vector<std::vector<std::string>> Shown() {
    std::vector<std::vector<std::string>> kinds;
    for (const Ref<FindItemListView>& row : finder->items) {
      // Rows no longer in use can stay in the list, empty or hidden, and must not count as a shown
      // kind.
      if (!row || !row->Object().ActiveSelf()) continue;
      std::vector<std::string> names;
      // A lone place sits in entry 10, several places in the slots 20 to 23. Reading the slots in
      // rising order keeps the order of the places.
      for (int element : {10, 20, 21, 22, 23}) {
        Ref<engine::SceneObject> entry = row->RefData()->GetEngineElementSceneObject(element);
        if (entry && entry->ActiveSelf()) {
          names.push_back(entry->GetComponent<FindItemView>()->VTThriftData()->FindName().Str());
        }
      }
      kinds.push_back(names);
    }
    return kinds;
  }

  Ref<FindView> finder;
};

TEST_F(FindViewTest, AGeneralTheStoreLacksIsLookedUpByTheItemItsIdStandsFor) {
  // The cell shows the general's portrait, which no test loads.
  vt::testing::ExpectLoggedError portrait("Not found cache generalIcon");
  // The request carries the general's id less 90000, here 16, while the icon keeps the full 90016.
  FindView::OpenFindGeneral(90000 + 16);
  ASSERT_TRUE(finder);
  auto asked = Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->Id(), 16);
  Ptr<VTQ_ResourceResponse> target = app::GameCache::findTarget;
  ASSERT_TRUE(target);
  EXPECT_EQ(target->Icon(), 90016);
  EXPECT_EQ(target->Resource().Str(), "Shards");
  EXPECT_EQ(target->ItemDetail()->SingleGoodsType(), FindView::kShardGoodsType);
}

// The shards of a general not yet recruited carry a name the client ships, so the finder's cell
// is not a bare picture (a duel's missing general opens it so).
TEST(FindViewTexts, TheShardsOfAnUnrecruitedGeneralHaveAShippedName) {
  // The fixture sets this text itself and so could not notice it missing; this test reads the
  // shipped texts instead.
  const Map<int32_t, protocol::String> texts = vt::testing::ShippedTexts();
  ASSERT_TRUE(texts.ContainsKey(FindView::kShardsText));
  EXPECT_FALSE(texts.Get(FindView::kShardsText).Str().empty());
}

TEST_F(FindViewTest, ACurrencyAsksWithoutAnItemAndARecordsExtraNumberIsTheNeed) {
  FindView::OpenFindVirtualMoney(7);
  ASSERT_TRUE(finder);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->ReqType(), 7);
  EXPECT_EQ(Asked()[0]->Id(), 0);
  // The currency's type travels as the request type and the item id stays 0, so there is no item
  // to leave as a target.
  EXPECT_FALSE(app::GameCache::findTarget);

  auto book = MakePtr<VTQ_ResourceResponse>();
  book->SetResource_id(1002);
  book->SetExtra_num(5);
  // The asked count is 0 here, so the record's own extra number, 5, becomes the need.
  finder->SetData(book, 0);
  EXPECT_EQ(finder->RefData()->GetEngineElement<ui::ItemCellView>(FindView::ItemCell)->ItemNumReq(),
            5);
}

// A currency looked up from its counter shows on its cell what the player holds, not the empty
// record's 0; a currency no attribute stands for keeps the record's count.
TEST_F(FindViewTest, ACurrencyCellShowsWhatThePlayerHolds) {
  // Type 1 is in this table and type 7 is not, so 7 leads to no attribute and its cell keeps the
  // record's 0.
  SetI32Dict(100018, {{1, 8}, {2, 9}});
  SetAttribute(messages::PlayerAttribute::money, 125000);
  struct Case {
    int8_t type;
    bool counted;  // the cell shows the 125000 held (compacted as the cells write counts)
  };
  for (const Case& c : {Case{1, true}, Case{7, false}}) {
    FindView::OpenFindVirtualMoney(c.type);
    ASSERT_TRUE(finder);
    Ref<ui::ItemCellView> cell =
        finder->RefData()->GetEngineElement<ui::ItemCellView>(FindView::ItemCell);
    ASSERT_TRUE(cell);
    const std::string text =
        cell->RefData()->GetEngineElement<ui::UILabel>(ui::ItemCellView::CountLabel)->text();
    // The exact text is left open, as 125000 is written in a short form; a count other than 0 is
    // enough.
    EXPECT_EQ(text != "0" && !text.empty(), c.counted) << int{c.type} << ": " << text;
  }
}

// An item asked for in some number shows the count held against it once: the cell's own pair
// and the held count's corner never both write it, for a bag item as for a token that the record
// itself counts (no item id: an event's token, held 3 of the 10 its box asks).
TEST_F(FindViewTest, AnAskedForItemShowsItsHeldOfAskedOnce) {
  // The texts share one pattern, so a pair written by two labels would appear twice in `shown` and
  // fail the comparison.
  SetText(FindView::kHaveNeedText, "{0}/{1}");
  SetText(8004, "{0}/{1}");
  SetText(8005, "{0}/{1}");
  struct Case {
    int32_t itemId;
    int32_t held;
    int32_t extra;
    int32_t asked;
    std::string shown;
  };
  // The bag item gets its need from the opener: 0 held of 20 asked. The token has item id 0 and
  // its own record gives both numbers, 3 held and 10 extra, while the opener asks for 0.
  for (const Case& c : {Case{1002, 0, 0, 20, "0/20"}, Case{0, 3, 10, 0, "3/10"}}) {
    auto item = MakePtr<VTQ_ResourceResponse>();
    item->SetType(c.itemId != 0 ? 1 : 4);
    item->SetResource_id(c.itemId);
    item->SetResource("Rat Token");
    item->SetNum(c.held);
    item->SetExtra_num(c.extra);
    FindView::OpenFindView(item, c.asked);
    ASSERT_TRUE(finder);
    Ref<ui::ItemCellView> cell =
        finder->RefData()->GetEngineElement<ui::ItemCellView>(FindView::ItemCell);
    ASSERT_TRUE(cell);
    std::vector<std::string> shown;
    for (int part : {int{ui::ItemCellView::CountLabel}, int{ui::ItemCellView::RequiredLabel},
                     int{ui::ItemCellView::HaveNeedLabel}}) {
      Ref<engine::SceneObject> label = cell->RefData()->GetEngineElementSceneObject(part);
      if (!label || !label->ActiveSelf()) continue;
      const std::string text = cell->RefData()->GetEngineElement<ui::UILabel>(part)->text();
      if (!text.empty()) shown.push_back(text);
    }
    EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << "item " << c.itemId;
  }
}

TEST_F(FindViewTest, PlacesGoByKindAtMostFourEachAndANewAnswerReplacesTheLast) {
  FindView::OpenFindVirtualMoney(7);
  ASSERT_TRUE(finder);
  // Five places of kind 1 come with a shop in between. The row keeps the first four in the order
  // of the answer and leaves Wancheng out.
  Answer({Source(1, "Hulao"), Source(2, "Store"), Source(1, "Chibi"), Source(1, "Xiangyang"),
          Source(1, "Fan"), Source(1, "Wancheng")});
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Hulao", "Chibi", "Xiangyang", "Fan"},
                                                            {"Store"}}));

  Answer({Source(2, "Market")});
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Market"}}));

  Ref<FindItemListView> kind = finder->items.at(0);
  // A row given back to the pool hides its entries, so that its next use does not begin with old
  // places.
  kind->OnPoolPush();
  for (int part : {int{FindItemListView::SingleEntry}, int{FindItemListView::FirstSlot},
                   FindItemListView::FirstSlot + 3}) {
    EXPECT_FALSE(kind->RefData()->GetEngineElementSceneObject(part)->ActiveSelf()) << part;
  }
}

TEST_F(FindViewTest, AnOpenPlaceGoesThroughTheGotoCommandsAndAClosedOneOnlySaysSo) {
  FindView::OpenFindVirtualMoney(7);
  ASSERT_TRUE(finder);
  Answer({Source(1, "Hulao"), Source(1, "Chibi", false)});
  Ref<FindItemListView> row = finder->items.at(0);
  auto go = [&](int place) {
    Ref<core::IVTRefData> entry = row->RefData()->GetEngineElement<FindItemView>(place)->RefData();
    return entry->GetEngineElement<ui::VTUIEventTrigger>(FindItemView::GoButton)->State();
  };
  EXPECT_EQ(go(20), ui::VTUITriggerState::Normal);
  EXPECT_EQ(go(21), ui::VTUITriggerState::GrayButEnable) << "a closed place looks open";
  // The closed place is pressed first, while no command has been recorded; a command it sent would
  // show up at once.
  row->RefData()->GetEngineElement<FindItemView>(21)->OnFunction();
  EXPECT_TRUE(Screens().GotoTexts().empty());
  row->RefData()->GetEngineElement<FindItemView>(20)->OnFunction();
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"goto Hulao"});
}

}  // namespace
}  // namespace vt::generals
