// The equipment bag screen: its decomposition of the kind its opener chooses, its chips, and the
// gem combination's estimate, played from the shipped template against a bag.
#include <gtest/gtest.h>

#include "features/gear/equipment/equip_bag_view.h"
#include "features/gear/equipment/equip_decompose_view.h"
#include "features/gear/equipment/equip_gem_combine_view.h"
#include "features/gear/equipment/equipment_install.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "state/equip_bag_manager.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::gear::equipment {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WuQiAllResponse;
using messages::VTQ_WuQiBagResponse;
using messages::VTQ_WuQiDetailResponse;
using messages::VTQ_WuQiRequest;

// Builds one bag entry whose instance id, record id and detail id are all the same number, so a
// test can name a piece by one value throughout. The money is 100 times the trait, which the
// artifact totals rest on: trait 2 gives 200, trait 3 gives 300.
Ptr<VTQ_WuQiBagResponse> Entry(int32_t instance, int8_t type, int8_t trait, int32_t level,
                               int32_t num = 1, int32_t synthesis = 0) {
  auto detail = MakePtr<VTQ_WuQiDetailResponse>();
  detail->SetId(instance);
  detail->SetName("Item " + std::to_string(instance));
  detail->SetType(type);
  detail->SetBodyPart(1);
  detail->SetTrait(trait);
  detail->SetLevel(level);
  detail->SetSynthesis_num(synthesis);
  detail->SetSynthesis_money(100 * trait);
  auto entry = MakePtr<VTQ_WuQiBagResponse>();
  entry->SetInstance_id(instance);
  entry->SetWuqi_id(instance);
  entry->SetNum(num);
  entry->SetDetail(detail);
  return entry;
}

class EquipBagTest : public vt::testing::FeatureTest {
 protected:
  // gtest builds a new fixture for each test, so this body runs every time and each test starts
  // from the same full bag, whatever an earlier test picked or deleted.
  EquipBagTest() {
    resources::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The total label's expected texts, such as "Gives 200", are this string with the sum put in
    // place of {0}.
    SetText(7094, "Gives {0}");
    state::EquipBagManager::Instance()->Start();
    // Seven pieces (grades 4, 0, 3, 1, 2, 1 and 3; the last two of level 3), two artifacts and
    // two chips, one of which can compose.
    auto bag = MakePtr<VTQ_WuQiAllResponse>();
    // Type 7 goes here with a whole bag list. The tests below push type 3 with a list of deleted
    // ids and type 4 with a single entry.
    bag->SetRespType(7);
    bag->SetBagList(List<Ptr<VTQ_WuQiBagResponse>>{
        Entry(1, 0, 4, 1), Entry(2, 0, 0, 1), Entry(3, 0, 3, 2), Entry(4, 0, 1, 1),
        Entry(5, 0, 2, 1), Entry(6, 0, 1, 3), Entry(7, 0, 3, 3), Entry(21, 101, 2, 1),
        Entry(22, 101, 3, 1), Entry(31, 1, 3, 1, 12, 10), Entry(32, 1, 1, 1, 4, 10)});
    Push(ResponseId::WuQiAll, bag);
  }
  // The body of a destructor runs before the members are destroyed, so components is still alive
  // while it is uninstalled.
  ~EquipBagTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Opens the screen and leaves view and page set for the other helpers, which must not be called
  // before it. The kind is set before the frames are stepped, and the page is fetched after them.
  // A failed ASSERT_TRUE returns from Open only, not from the test that called it.
  void Open(int32_t kind) {
    OpenTemplate(IEquipBagView::kSceneId, vt::testing::PackedTemplate(IEquipBagView::kSceneId));
    view = RefCast<EquipBagView>(TopScreen());
    ASSERT_TRUE(view);
    view->SetDecomposeType(kind);
    StepFrames(3);
    page = view->RefData()->GetEngineElement<EquipDecomposeView>(EquipBagView::DecomposePage);
    ASSERT_TRUE(page);
  }
  // Gives the ids in the order of the page's cells, so a test can check sorting as well as
  // membership. Empty and inactive cells are left out, which is how a kind with no entries comes
  // to count 0.
  std::vector<int32_t> Listed() {
    std::vector<int32_t> ids;
    for (const auto& cell : page->equipProduct) {
      if (cell && cell->Object().ActiveSelf())
        ids.push_back(cell->_WuQiBagResponse()->Instance_id());
    }
    return ids;
  }
  // Finds a cell by its entry, whether or not the cell is active, and gives a null reference when
  // no cell holds that id. Most callers use the result at once, so the id has to be in the list;
  // the deletion check relies on the null.
  Ref<EquipDecomposeItem> CellOf(int32_t id) {
    for (const auto& cell : page->equipProduct) {
      if (cell && cell->_WuQiBagResponse()->Instance_id() == id) return cell;
    }
    return nullptr;
  }
  // Keeps the order of picking, not the order of the list on screen.
  std::vector<int32_t> Picked() { return {page->decomposeList.begin(), page->decomposeList.end()}; }
  // Looks the id up in the view's table. Elements of the decomposition page, such as its total
  // label, are in the page's own table and need their own lookup.
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*view->RefData(), id, true);
  }

  Ref<EquipBagView> view;
  Ref<EquipDecomposeView> page;
  // Default member initializers run after the base class is built and before the constructor's
  // body, so Scene() can be used here and the object is ready when the body installs it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(EquipBagTest, TheOpenersKindIsListedAndTheDecompositionTabFollowsIt) {
  struct Case {
    int32_t kind;
    bool tabShown;
    size_t listed;
  };
  // Type 0 matches the seven pieces and type 101 the two artifacts. No entry has type 5, so that
  // case expects an empty list as well as a hidden tab.
  for (const Case& c : {Case{0, true, 7}, Case{101, true, 2}, Case{5, false, 0}}) {
    Open(c.kind);
    EXPECT_EQ(Shown(EquipBagView::DecomposeTab), c.tabShown) << c.kind;
    EXPECT_EQ(Listed().size(), c.listed) << c.kind;
    // The screen is closed and given frames to go before the next round, because Open takes
    // whichever screen is on top.
    view->OnClose();
    StepFrames(3);
  }
}

TEST_F(EquipBagTest, FiveSlotsLowestQualityFirstAndTheLevelFilter) {
  Open(0);
  // By grade this reads 0, 1, 1, 2, 3, 3, 4. Within the equal grades, 4 comes before 6 and 3
  // before 7, which is the order of both their levels and their ids.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{2, 4, 6, 5, 3, 7, 1}));
  // OnFunction on a cell toggles its pick. These three picks leave two of the five slots free.
  CellOf(1)->OnFunction();
  CellOf(3)->OnFunction();
  CellOf(5)->OnFunction();
  // One-key adds two more, lowest first, skipping level 3 and above (6 and 7).
  page->OnFunction(EquipDecomposeView::OneKeyKey);
  // The two free slots go to 2 (grade 0) and 4 (grade 1), the first two in the list, and they are
  // appended after the picks made by hand.
  EXPECT_EQ(Picked(), (std::vector<int32_t>{1, 3, 5, 2, 4}));
  // A sixth stays unpicked; unpicking one frees its slot for it.
  CellOf(6)->OnFunction();
  EXPECT_FALSE(CellOf(6)->IsPicked());
  CellOf(3)->OnFunction();
  CellOf(6)->OnFunction();
  EXPECT_TRUE(CellOf(6)->IsPicked());
  // The pick list closes up over 3 and appends 6 at its end, while the slots stay where they are:
  // 3 was picked second, so 6 lands in the second slot, FirstSlot + 1.
  EXPECT_EQ(Picked(), (std::vector<int32_t>{1, 5, 2, 4, 6}));
  // The slots hold the picked entries in the order they came free.
  EXPECT_EQ(page->RefData()
                ->GetEngineElement<EquipDecomposeIndexItem>(EquipDecomposeView::FirstSlot + 1)
                ->wuQiBagResponse()
                ->Instance_id(),
            6);
}

TEST_F(EquipBagTest, PreciousPiecesAskFirstAndTheRequestCarriesWhatShowsPicked) {
  Open(0);
  auto lists = Map<int32_t, List<int32_t>>::Make();
  // Only piece 1 has grade 4, so whether the page asks depends on that one piece being picked.
  lists.Set(EquipDecomposeView::kConfirmTraits, List<int32_t>{4});
  constants->SetI32LDicts(lists);
  PutConstants();
  CellOf(2)->OnFunction();
  CellOf(1)->OnFunction();  // grade 4: asked about
  auto decomposes = [&] {
    int n = 0;
    for (const auto& r : Requests<VTQ_WuQiRequest>(RequestId::WuQi)) n += r->ReqType() == 3;
    return n;
  };
  // Taken as a baseline, so that dialogs already queued do not upset the count; the press must add
  // exactly one and send no request.
  const size_t queued = resources::DialogMgr::Instance()->Items().size();
  page->OnFunction(EquipDecomposeView::DecomposeKey);
  EXPECT_EQ(decomposes(), 0);
  EXPECT_EQ(resources::DialogMgr::Instance()->Items().size(), queued + 1);
  CellOf(1)->OnFunction();  // unpicked: nothing precious left
  page->OnFunction(EquipDecomposeView::DecomposeKey);
  // The bag's load at the start names no pieces: it writes no list, not an empty one.
  for (const auto& r : Requests<VTQ_WuQiRequest>(RequestId::WuQi)) {
    if (r->ReqType() != EquipDecomposeView::kDecomposeOperation) {
      EXPECT_TRUE(r->Decompose_list().IsNull()) << int(r->ReqType());
    }
  }
  // The kind is asserted before the list is read, so that a later request of another kind cannot
  // be taken for the decomposition.
  auto sent = Requests<VTQ_WuQiRequest>(RequestId::WuQi).back();
  ASSERT_EQ(sent->ReqType(), EquipDecomposeView::kDecomposeOperation);
  EXPECT_EQ(std::vector<int32_t>(sent->Decompose_list().begin(), sent->Decompose_list().end()),
            (std::vector<int32_t>{2}));
  // The server takes one of two picked; after the delay nothing shows picked and nothing is
  // left to send.
  CellOf(4)->OnFunction();
  // At this point 2 and 4 are both picked, and the answer deletes only 2.
  auto gone = MakePtr<VTQ_WuQiAllResponse>();
  gone->SetRespType(3);
  gone->SetDeleteList(List<int32_t>{2});
  Push(ResponseId::WuQiAll, gone);
  // Checked before any frame is stepped: the deleted entry's cell is gone as soon as the answer
  // has been handled.
  EXPECT_FALSE(CellOf(2));
  // The half second covers the page's delay, and one more frame follows before the picks are read.
  // Piece 4 loses its pick too, though it is still in the bag.
  Step(0.5);
  Step();
  EXPECT_TRUE(Picked().empty());
  EXPECT_FALSE(CellOf(4)->IsPicked());
}

TEST_F(EquipBagTest, ArtifactsAddUpWhatTheyGive) {
  Open(101);
  // GetText gives a pointer that may be null; an empty string stands in for it, so a missing text
  // fails the comparison instead of being dereferenced.
  auto total = [&] {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*page->RefData(), EquipDecomposeView::TotalLabel);
    return text ? *text : std::string();
  };
  auto shown = [&] {
    return core::VTRefDataBaseExtension::GetVisible(*page->RefData(),
                                                    EquipDecomposeView::TotalLabel, true);
  };
  CellOf(21)->OnFunction();
  EXPECT_TRUE(shown());
  EXPECT_EQ(total(), "Gives 200");
  CellOf(22)->OnFunction();
  // 200 for artifact 21 (trait 2) plus 300 for artifact 22 (trait 3).
  EXPECT_EQ(total(), "Gives 500");
  CellOf(21)->OnFunction();
  CellOf(22)->OnFunction();
  EXPECT_FALSE(shown());
  // Unpicking takes each amount off again, so the running sum must come back to exactly 0 and not
  // merely be hidden.
  EXPECT_EQ(page->aquireds, 0);
}

TEST_F(EquipBagTest, TheChipTabsMarkFollowsTheRedDots) {
  Open(0);
  auto tab = view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(EquipBagView::ChipTab);
  ASSERT_TRUE(tab);
  // Chip 32 holds 4 of 10, so chip 31 alone can raise the mark.
  state::EquipBagManager::Instance()->RedDotCheckPrompt();  // chip 31 holds 12 of 10
  ASSERT_TRUE(tab->GetVTNewTagView());
  EXPECT_TRUE(tab->GetVTNewTagView()->Object().ActiveSelf());
  // The event carries a map from chip id to whether it is marked. With 31 set to false no chip is
  // marked, and the tab's mark must go out at the dispatch, with no frame stepped.
  auto none = Map<int32_t, bool>::Make();
  none.Set(31, false);
  app::GameEventManager::Instance()->Dispatch(6802311, app::MakeInput(none));
  EXPECT_FALSE(tab->GetVTNewTagView()->Object().ActiveSelf());
}

// A weapon-bag record may name a common item's picture, which lives in the items' atlas and not
// in the equipment's; the cell finds it there, and goes back when its entry names a piece again.
TEST_F(EquipBagTest, ACommonItemsPictureComesFromTheItemsAtlas) {
  // Makes an atlas with a single sprite, so a name looked up in the wrong atlas finds nothing. The
  // sprite list is filled directly, so the atlas is told of the change afterwards.
  auto atlasOf = [](const std::string& sprite) {
    auto atlas = MakePtr<ui::PralAtlas>();
    ui::UISpriteData data;
    data.name = sprite;
    data.SetRect(0, 0, 8, 8);
    atlas->mSprites.push_back(data);
    atlas->MarkSpriteListAsChanged();
    return atlas;
  };
  auto equipment = atlasOf("68023113");
  auto items = atlasOf("1006");
  ui::UIAssetLibrary::SetAtlas(GearQualityCell::kEquipmentAtlas, equipment);
  ui::UIAssetLibrary::SetAtlas(GearQualityCell::kItemAtlas, items);
  // Sends a single entry under an id the bag already holds, giving that piece the icon under test.
  // It is called before Open, so the list is first filled with these icons.
  auto named = [&](int32_t instance, int32_t icon) {
    auto entry = Entry(instance, 0, 1, 1);
    entry->Detail()->SetIconID(icon);
    auto answer = MakePtr<VTQ_WuQiAllResponse>();
    answer->SetRespType(4);
    answer->SetBagResponse(entry);
    Push(ResponseId::WuQiAll, answer);
  };
  named(2, 1006);
  named(4, 68023113);
  Open(0);
  // Looks the cell up on each call, since filling the list again may put an entry in another cell.
  auto icon = [&](int32_t instance) {
    return CellOf(instance)->RefData()->GetEngineElement<ui::UISprite>(
        EquipDecomposeItem::IconSprite);
  };
  ASSERT_TRUE(icon(2) && icon(4));
  EXPECT_EQ(icon(2)->atlas(), items.Get());
  EXPECT_EQ(icon(2)->spriteName(), "1006");
  // The atlas and the name can each be right while the pair is not; this checks that the name is
  // found in the atlas set on the sprite.
  EXPECT_TRUE(icon(2)->GetAtlasSprite());
  EXPECT_EQ(icon(4)->atlas(), equipment.Get());
  EXPECT_TRUE(icon(4)->GetAtlasSprite());
  // The list filled again: the cell that showed the item now shows a piece.
  auto piece = Entry(2, 0, 1, 1);
  piece->Detail()->SetIconID(68023113);
  page->Init(List<Ptr<VTQ_WuQiBagResponse>>{piece}, 0);
  ASSERT_TRUE(icon(2));
  EXPECT_EQ(icon(2)->atlas(), equipment.Get());
  EXPECT_TRUE(icon(2)->GetAtlasSprite());
  // The atlases were set through static calls and would otherwise stay in place for the tests that
  // follow.
  ui::UIAssetLibrary::Reset();
}

TEST(GemCombineEstimateTest, WholeGroupsOfThreeThatTheMoneyReaches) {
  struct Case {
    int32_t num, price;
    int64_t money, count, cost;
  };
  // The price is for one group of three. Seven pieces make two groups: 1000 pays for both (6
  // pieces, 200), 150 for one (3 pieces, 100). A price of 0 must not be divided by, and all 9
  // pieces count. In the last case the money reaches 99,999,999 groups, one fewer than the pieces
  // would make.
  for (const Case& c : {Case{7, 100, 1000, 6, 200}, Case{7, 100, 150, 3, 100},
                        Case{9, 100, 0, 0, 0}, Case{2, 100, 1000, 0, 0}, Case{9, 0, 0, 9, 0},
                        // Sums past single precision stay exact.
                        Case{300000000, 1000, 99999999999, 299999997, 99999999000}}) {
    // Neither output can rightly be -1, so one that Estimate leaves unwritten shows up as a
    // failure, even where 0 is expected.
    int64_t count = -1, cost = -1;
    EquipGemCombineView::Estimate(c.num, c.price, c.money, count, cost);
    EXPECT_EQ(count, c.count) << c.num << " at " << c.price << " with " << c.money;
    EXPECT_EQ(cost, c.cost) << c.num << " at " << c.price << " with " << c.money;
  }
}

TEST_F(EquipBagTest, EveryTabShowsOneLineInTheSamePlaceSoTheWindowKeepsItsHeight) {
  Open(0);
  Ref<core::IVTRefData> table = view->RefData();
  engine::Transform* shared = table->GetEngineElementTransform(EquipBagView::SharedPart);
  engine::Transform* own = table->GetEngineElementTransform(EquipBagView::DecomposeHint);
  ASSERT_TRUE(shared && own);
  // Sharing a parent puts both lines in the same part of the layout, so one can take the other's
  // place.
  EXPECT_EQ(shared->Parent(), own->Parent());
  struct Case {
    int tab;
    bool sharedShown;
  };
  // The order of the tabs has the shared line shown, hidden and shown again, so the change is
  // checked in both directions.
  for (const Case& c : {Case{EquipBagView::ChipTab, true}, Case{EquipBagView::DecomposeTab, false},
                        Case{EquipBagView::ProductTab, true}}) {
    ui::VTRefDataExtension::SetToggleValue(*table, c.tab, true);
    StepFrames(2);
    EXPECT_EQ(Shown(EquipBagView::SharedPart), c.sharedShown) << c.tab;
    // The hint must be the exact opposite of the shared line: both together would add a line, and
    // neither would leave a gap.
    EXPECT_EQ(Shown(EquipBagView::DecomposeHint), !c.sharedShown) << c.tab;
  }
}

}  // namespace
}  // namespace vt::gear::equipment
