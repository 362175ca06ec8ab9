// The dragon soul's feeding panel, opened from the tab over a bag of general souls: which souls
// it lists and in what order, the filter by potential, choosing and the experience preview, the
// confirmation before strong generals' souls go, and what a feeding plays once the souls leave
// the bag.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/dragon_soul_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/dragon_soul.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::VTQ_BagResponse;
using messages::VTQ_LoongSoulRequest;
using messages::VTQ_LoongSoulResponse;
using ui::VTRefDataExtension;
using Panel = DragonSoulSelectPanel;

// A soul item of general `general`: item id general - 90000, `exp` a piece.
Ptr<VTQ_BagResponse> Soul(int32_t instance, int32_t general, int32_t nums, int32_t exp,
                          int8_t goodsType = Panel::kSoulGoodsType) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(general - Panel::kGeneralOffset);
  detail->SetGoodsName("Soul " + std::to_string(general));
  detail->SetIconID(general);
  detail->SetSingleGoodsType(goodsType);
  detail->SetExp(exp);
  auto bag = MakePtr<VTQ_BagResponse>();
  bag->SetInstanceID(instance);
  bag->SetItemId(general - Panel::kGeneralOffset);
  bag->SetNums(nums);
  bag->SetItemDetail(detail);
  return bag;
}

class DragonSoulFeedTest : public vt::testing::FeatureTest {
 protected:
  DragonSoulFeedTest() {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(DragonSoulTabView::kLevelText, "Soul ");
    SetText(DragonSoulTabView::kExpText, "{0}/{1}");
    SetText(DragonSoulAttributes::kLineText, "{0} +{1}");
    SetText(Panel::kExpWord, "Experience");
    SetText(Panel::kPickedHint, "Chosen: ");
    SetText(Panel::kConfirmText, "Feed strong souls?");
    auto lists =
        constants->I32LDicts() ? constants->I32LDicts() : Map<int32_t, List<int32_t>>::Make();
    lists.Set(Panel::kFeedableGenerals, List<int32_t>{190001, 190002, 190003, 190004});
    constants->SetI32LDicts(lists);
    PutConstants();
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // Potentials: 190001 is 12, 190002 is 8, 190003 is 5; 190004 the player lacks.
    for (auto [id, potential] : {std::pair{190001, 12}, {190002, 8}, {190003, 5}}) {
      auto general = MakePtr<messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(id);
      general->SetName("General " + std::to_string(id));
      general->SetPotential(potential);
      generals.Add(general);
    }
    state::GeneralMgr::Instance()->Init(generals);
    Bag({Soul(1, 190003, 2, 10), Soul(2, 190002, 1, 30), Soul(3, 190002, 2, 30),
         Soul(4, 190001, 1, 100), Soul(5, 190009, 4, 10), Soul(6, 190003, 1, 10, 3)});
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015008);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("Dragon soul");
    entry->SetCmd(R"({"Items":[{"ExtraId":68039}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015008, entry}});
    tables->Put("FunctionItemList", functions);
    // The questions stay queued, where the test answers them.
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<DragonSoulTabView>() : nullptr;
    StepFrames(2);
  }
  ~DragonSoulFeedTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Bag(std::initializer_list<Ptr<VTQ_BagResponse>> records) {
    auto list = List<Ptr<VTQ_BagResponse>>::Make();
    for (const auto& r : records) list.Add(r);
    state::PlayerBagMgr::Instance()->Init(list, true);
  }
  void Answer(int8_t respType, int32_t level, int32_t exp, int32_t upgrade) {
    auto answer = MakePtr<VTQ_LoongSoulResponse>();
    answer->SetRespType(respType);
    answer->SetLevel(level);
    answer->SetExp(exp);
    answer->SetUpgrade(upgrade);
    answer->SetAttributeMap(Map<int8_t, int32_t>{{1, 100 * level}});
    answer->SetNextAttributeMap(Map<int8_t, int32_t>{{1, 100 * level + 100}});
    auto traits = List<Ptr<messages::VTQ_LoongSoulTraitResponse>>::Make();
    for (int32_t t : {5, 8, 12}) {
      auto trait = MakePtr<messages::VTQ_LoongSoulTraitResponse>();
      trait->SetTrait(t);
      trait->SetDesc("Potential " + std::to_string(t));
      traits.Add(trait);
    }
    answer->SetTraitList(traits);
    Push(messages::ResponseId::LoongSoul, answer);
    StepFrames(2);
  }
  Ref<Panel> Open() {
    Answer(DragonSoulTabView::Initial, 3, 40, 100);
    tab->OnFunction();
    StepFrames(3);
    return tab->selectPanel;
  }
  // The souls on show: item id and count, in order.
  std::vector<std::pair<int32_t, int64_t>> Shown(Panel& panel) {
    std::vector<std::pair<int32_t, int64_t>> shown;
    for (const auto& cell : panel.itemData6s) {
      if (cell && cell->Object().ActiveSelf()) shown.push_back({Item(*cell), cell->ItemNum()});
    }
    return shown;
  }
  static int32_t Item(ui::ItemCellView& cell) {
    auto detail = cell.GetResponse<messages::VTQ_ItemDetailResponse>();
    return detail ? detail->ItemId() : 0;
  }
  Ref<ui::ItemCellView> Cell(Panel& panel, int32_t general) {
    for (const auto& cell : panel.itemData6s) {
      if (cell && Item(*cell) == general - Panel::kGeneralOffset) return cell;
    }
    return nullptr;
  }
  std::string Text(Panel& panel, int id) {
    const std::string* text = VTRefDataExtension::GetText(*panel.RefData(), id);
    return text ? *text : std::string();
  }
  bool Visible(Panel& panel, int id) {
    return panel.RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  }
  std::vector<std::vector<int32_t>> Fed() {
    std::vector<std::vector<int32_t>> fed;
    for (const auto& r : Requests<VTQ_LoongSoulRequest>(RequestId::LoongSoul)) {
      if (r->ReqType() != DragonSoulTabView::FeedRequest) continue;
      std::vector<int32_t> ids;
      if (r->ListIds()) ids.assign(r->ListIds().begin(), r->ListIds().end());
      fed.push_back(ids);
    }
    return fed;
  }
  void AnswerQuestion(bool yes) {
    const auto& items = resources::DialogMgr::Instance()->Items();
    ASSERT_FALSE(items.empty());
    auto question = PtrCast<messages::ConfirmmationResponse>(items.back()->data);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Content().Str(), "Feed strong souls?");
    ASSERT_TRUE(items.back()->callback);
    items.back()->callback(yes);
    StepFrames(2);
  }

  Ref<DragonSoulTabView> tab;
  // The portraits' atlases are not loaded here; the cells ask for them all the same.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(DragonSoulFeedTest, TheBagsSoulsOfFeedableGeneralsShowOneCellAKindStrongestFirst) {
  ASSERT_TRUE(tab);
  Ref<Panel> panel = Open();
  ASSERT_TRUE(panel);
  // Two stacks of 190002 make one cell of three; the soul of 190009 is not feedable and the
  // record of another goods type no soul. The first opening ticks potentials below 10: the
  // potential-12 soul is there but hidden, as is the one of a general the player lacks.
  EXPECT_EQ(panel->filterPitchList, (std::vector<int32_t>{5, 8}));
  EXPECT_EQ(Shown(*panel), (std::vector<std::pair<int32_t, int64_t>>{{100002, 3}, {100003, 2}}));
  EXPECT_EQ(panel->itemData6s.size(), 3u);
  EXPECT_EQ(Item(*panel->itemData6s[0]), 100001);
  EXPECT_TRUE(Visible(*panel, Panel::AllButton));
  EXPECT_FALSE(Visible(*panel, Panel::CancelButton));
  EXPECT_EQ(Text(*panel, Panel::LevelLabel), "Soul 3");

  // The whole bag again (a relogin): the list is made anew, the counts do not add up.
  Bag({Soul(2, 190002, 1, 30), Soul(3, 190002, 2, 30), Soul(1, 190003, 2, 10)});
  panel->Init(tab->resp);
  StepFrames(2);
  EXPECT_EQ(Shown(*panel), (std::vector<std::pair<int32_t, int64_t>>{{100002, 3}, {100003, 2}}));
  EXPECT_EQ(panel->itemData6s.size(), 2u);
}

TEST_F(DragonSoulFeedTest, ChoosingPreviewsEveryPieceAndTheFilterUnchoosesWhatItHides) {
  ASSERT_TRUE(tab);
  Ref<Panel> panel = Open();
  ASSERT_TRUE(panel);
  Cell(*panel, 190002)->OnFunction();
  EXPECT_EQ(panel->selectIDs, (std::vector<int32_t>{100002}));
  EXPECT_EQ(Text(*panel, Panel::PreviewLabel), "Experience +90");
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), "Chosen: Soul 190002");
  const size_t hintsBefore = hints.size();
  // Choosing all takes the shown one left, without a hint each.
  panel->OnFunction(Panel::AllKey);
  EXPECT_EQ(panel->selectIDs, (std::vector<int32_t>{100002, 100003}));
  EXPECT_EQ(hints.size(), hintsBefore);
  EXPECT_EQ(Text(*panel, Panel::PreviewLabel), "Experience +110");
  EXPECT_TRUE(Visible(*panel, Panel::CancelButton));
  EXPECT_FALSE(Visible(*panel, Panel::AllButton));

  // The filter: untick 8 and tick 12 on its rows, then close it.
  panel->OnFunction(Panel::FilterKey);
  StepFrames(2);
  Ref<SelectFilterView> filter = panel->filterView;
  ASSERT_TRUE(filter);
  ASSERT_EQ(filter->filterItems.size(), 3u);
  EXPECT_FALSE(filter->filterItems[2]->IsVisible());
  EXPECT_TRUE(filter->filterItems[1]->IsVisible());
  TapObject(filter->filterItems[1]->Object());
  TapObject(filter->filterItems[2]->Object());
  EXPECT_EQ(panel->filterPitchList, (std::vector<int32_t>{5, 12}));
  filter->OnFunction();
  StepFrames(2);
  // The hidden 190002 is no longer chosen, and its experience leaves the preview.
  EXPECT_EQ(Shown(*panel), (std::vector<std::pair<int32_t, int64_t>>{{100001, 1}, {100003, 2}}));
  EXPECT_EQ(panel->selectIDs, (std::vector<int32_t>{100003}));
  EXPECT_EQ(Text(*panel, Panel::PreviewLabel), "Experience +20");
  EXPECT_TRUE(Visible(*panel, Panel::AllButton));

  // With nothing ticked nothing shows, and choosing all chooses nothing more.
  panel->OnFunction(Panel::CancelKey);
  panel->filterPitchList.clear();
  panel->PitchList();
  EXPECT_TRUE(Shown(*panel).empty());
  panel->OnFunction(Panel::AllKey);
  EXPECT_TRUE(panel->selectIDs.empty());
  EXPECT_FALSE(Visible(*panel, Panel::PreviewLabel));
}

// A chosen soul's mark draws over the portrait and its frame, whose atlas would otherwise cover
// half of it.
TEST_F(DragonSoulFeedTest, AChosenSoulsMarkDrawsOverItsPortraitAndFrame) {
  ASSERT_TRUE(tab);
  Ref<Panel> panel = Open();
  ASSERT_TRUE(panel);
  Ref<ui::ItemCellView> cell = Cell(*panel, 190002);
  ASSERT_TRUE(cell);
  cell->OnFunction();
  Ref<core::IVTRefData> parts = cell->RefData();
  ASSERT_TRUE(parts->GetEngineElementSceneObject(Panel::kCellPicked)->ActiveSelf());
  auto depth = [&parts](int id) { return parts->GetEngineElement<ui::UISprite>(id)->depth(); };
  EXPECT_GT(depth(Panel::kCellPicked), depth(ui::ItemCellView::QualityFrame));
  EXPECT_GT(depth(Panel::kCellPicked), depth(ui::ItemCellView::IconSprite));
}

TEST_F(DragonSoulFeedTest, AStrongGeneralsSoulIsFedOnlyOnceConfirmed) {
  ASSERT_TRUE(tab);
  Ref<Panel> panel = Open();
  ASSERT_TRUE(panel);
  // Nothing chosen: the request goes out with an empty list.
  panel->OnFunction(Panel::FeedKey);
  EXPECT_EQ(Fed(), (std::vector<std::vector<int32_t>>{{}}));

  panel->filterPitchList = {5, 8, 12};
  panel->PitchList();
  panel->OnFunction(Panel::AllKey);
  panel->OnFunction(Panel::FeedKey);
  EXPECT_EQ(Fed().size(), 1u);
  AnswerQuestion(false);
  EXPECT_EQ(Fed().size(), 1u);
  EXPECT_EQ(panel->selectIDs, (std::vector<int32_t>{100001, 100002, 100003}));
  panel->OnFunction(Panel::FeedKey);
  AnswerQuestion(true);
  ASSERT_EQ(Fed().size(), 2u);
  EXPECT_EQ(Fed()[1], (std::vector<int32_t>{100001, 100002, 100003}));
  EXPECT_TRUE(panel->selectIDs.empty());
}

TEST_F(DragonSoulFeedTest, FedSoulsLeaveTheBagAndTheSoulCountsUpThroughEveryLevelGained) {
  ASSERT_TRUE(tab);
  Ref<Panel> panel = Open();
  ASSERT_TRUE(panel);
  panel->OnFunction(Panel::AllKey);
  panel->OnFunction(Panel::FeedKey);
  ASSERT_EQ(Fed().size(), 1u);
  // Three levels up: the tab hands the answer to the open panel, then the souls go.
  Answer(DragonSoulTabView::Fed, 6, 20, 200);
  EXPECT_EQ(panel->resp, tab->resp);
  auto gone = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  gone->SetIndex(0);
  gone->SetInstance_id(1);
  gone->SetNums(0);
  state::PlayerBagMgr::Instance()->Update(gone);
  StepFrames(1);
  EXPECT_FALSE(Cell(*panel, 190003));
  EXPECT_EQ(panel->itemData6s.size(), 2u);
  // Three fills of 0.15 s, then "+3" and the count-ups.
  StepFrames(12);
  EXPECT_TRUE(panel->isInvokeing);
  StepFrames(24);
  EXPECT_EQ(Text(*panel, Panel::LevelUpLabel), "+3");
  EXPECT_FALSE(panel->isInvokeing);
  StepFrames(180);
  EXPECT_EQ(Text(*panel, Panel::LevelLabel), "Soul 6");
  EXPECT_EQ(Text(*panel, Panel::ExpLabel), "20/200");
  EXPECT_EQ(panel->soulLevel, 6);
  EXPECT_FALSE(Visible(*panel, Panel::PreviewLabel));
  // A second soul gone without a level gained only finishes.
  auto next = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  next->SetIndex(0);
  next->SetInstance_id(4);
  next->SetNums(0);
  state::PlayerBagMgr::Instance()->Update(next);
  StepFrames(60);
  EXPECT_EQ(Text(*panel, Panel::LevelLabel), "Soul 6");
  EXPECT_EQ(panel->soulLevel, 6);
}

}  // namespace
}  // namespace vt::army
