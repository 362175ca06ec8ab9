#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/item_chest_view.h"
#include "net/request_factory.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/bag.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/components_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TreasureChestRequest;
using View = ItemChestView;

constexpr int32_t kChest = 3001;
constexpr int32_t kToken = 2002;  // 10 a chest
constexpr int32_t kKey = 2001;    // 2 a chest

class Finder final : public ui::IItemSourceFinder {
 public:
  void OpenFindView(const Ptr<VTQ_ResourceResponse>& record, int32_t required) override {
    opened.push_back(record ? record->Resource_id() : 0);
    requiredNums.push_back(required);
  }
  std::vector<int32_t> opened;
  std::vector<int32_t> requiredNums;
};

// The chest screen as its opener shows it, against its scenario: a grand prize after 50
// openings, 48 made; a chest costs 10 tokens and 2 keys.
class ItemChestViewTest : public vt::testing::FeatureTest {
 protected:
  ItemChestViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Regist<ui::IItemSourceFinder>(finder);
    SetText(View::kPrizeText, "Open {0} more to win {1}");
    SetText(View::kOpenText, "Open {0}");
  }
  ~ItemChestViewTest() override {
    core::VTServices::Instance()->Regist<ui::IItemSourceFinder>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  static void Hold(int32_t chests, int32_t tokens, int32_t keys) {
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    int32_t instance = 700;
    for (auto [item, num] : {std::pair{kChest, chests}, {kToken, tokens}, {kKey, keys}}) {
      if (num == 0) continue;
      auto stack = MakePtr<messages::VTQ_BagResponse>();
      stack->SetInstanceID(++instance);
      stack->SetItemId(item);
      stack->SetNums(num);
      stack->SetIndex(instance);
      list.Add(stack);
    }
    state::PlayerBagMgr::Instance()->Init(list, true);
  }
  Ref<View> Open() {
    UseScenario("item_chest_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::TreasureChest})));
    net::RequestFactory::SendVTQ_TreasureChestRequest(0, kChest, 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  std::string ButtonText(int id) {
    Ref<engine::SceneObject> button = view->RefData()->GetEngineElementSceneObject(id);
    Ref<ui::UILabel> label = button ? button->GetComponentInChildren<ui::UILabel>() : nullptr;
    return label ? label->text() : "";
  }
  std::vector<Ptr<VTQ_TreasureChestRequest>> Openings() {
    std::vector<Ptr<VTQ_TreasureChestRequest>> found;
    for (const auto& r : Requests<VTQ_TreasureChestRequest>(RequestId::TreasureChest)) {
      if (r->ReqType() == View::kOpenRequest) found.push_back(r);
    }
    return found;
  }

  Ref<View> view;
  Ptr<Finder> finder = MakePtr<Finder>();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ItemChestViewTest, ChestDataShowsRewardsProgressAndTheCostOfTheChosenNumber) {
  Hold(4, 70, 14);
  ASSERT_TRUE(Open());
  EXPECT_EQ(view->Rewards().size(), 5u);
  EXPECT_EQ(view->ItemId(), kChest);
  EXPECT_EQ(view->Images(), (std::vector<int32_t>{104626, 104627}));
  EXPECT_EQ(view->needNum, 2);
  EXPECT_EQ(TextOf(View::PrizeLine), "Open 2 more to win Dragon Blade");
  EXPECT_EQ(TextOf(View::ChestCountLabel), "4");
  EXPECT_EQ(ButtonText(View::OpenButton), "Open 1");
  EXPECT_EQ(ButtonText(View::OpenMoreButton), "Open 10");

  // Affordable 7, four in the bag: the most is 4, plus stops there, minus stops at 1.
  view->OnFunction(View::MaxKey);
  EXPECT_EQ(view->PrepareNum(), 4);
  EXPECT_EQ(TextOf(View::UseNumLabel), "4");
  ASSERT_EQ(view->ShownCosts().Count(), 2);
  EXPECT_EQ(view->ShownCosts()[0]->Num(), 40);
  EXPECT_EQ(view->ShownCosts()[1]->Num(), 8);
  view->OnFunction(View::PlusKey);
  EXPECT_EQ(view->PrepareNum(), 4);
  for (int i = 0; i < 5; ++i) view->OnFunction(View::MinusKey);
  EXPECT_EQ(view->PrepareNum(), 1);
  EXPECT_EQ(view->ShownCosts()[0]->Num(), 10) << "the cost of one chest is kept as it came";
}

// The smallest share over the costs, named by the cost that sets it; 0 at the first cost that
// allows none.
TEST_F(ItemChestViewTest, AffordableChestsAndTheLimitingCost) {
  struct Case {
    int32_t tokens, keys;
    int64_t affordable;
    int32_t limiting;
  };
  for (const Case& c : {Case{35, 9, 3, kToken}, Case{35, 5, 2, kKey}, Case{35, 0, 0, kKey},
                        Case{0, 9, 0, kToken}}) {
    Hold(4, c.tokens, c.keys);
    if (!view) ASSERT_TRUE(Open());
    Ptr<VTQ_ResourceResponse> limiting;
    EXPECT_EQ(view->GetUseNum(limiting), c.affordable) << c.tokens << "/" << c.keys;
    ASSERT_TRUE(limiting);
    EXPECT_EQ(limiting->Resource_id(), c.limiting) << c.tokens << "/" << c.keys;
  }
}

// Opening sends the button's count whatever is held; too few of a cost opens the finder for the
// cost that limits the count, and the answer moves the progress on.
TEST_F(ItemChestViewTest, OpeningSendsTheCountAndFindsTheLimitingCost) {
  Hold(4, 30, 40);  // tokens allow 3, keys 20
  ASSERT_TRUE(Open());
  view->OnFunction(View::OpenKey);
  ASSERT_EQ(Openings().size(), 1u);
  EXPECT_EQ(Openings()[0]->Good_id(), kChest);
  EXPECT_EQ(Openings()[0]->Num(), 1);
  EXPECT_TRUE(finder->opened.empty()) << "one chest is affordable";

  view->OnFunction(View::OpenMoreKey);
  ASSERT_EQ(Openings().size(), 2u);
  EXPECT_EQ(Openings()[1]->Num(), 10);
  EXPECT_EQ(finder->opened, (std::vector<int32_t>{kToken}))
      << "the tokens limit the count, though the keys were looked at last";
  EXPECT_EQ(finder->requiredNums, (std::vector<int32_t>{0}));

  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(view->needNum, 50) << "the grand prize was won: the count starts again";
  EXPECT_EQ(view->PrepareNum(), 1);
  EXPECT_EQ(view->Rewards().size(), 5u) << "an answer without a chest list keeps the rewards";
  EXPECT_EQ(TextOf(View::PrizeLine), "Open 50 more to win Dragon Blade");
}

}  // namespace
}  // namespace vt::bag
