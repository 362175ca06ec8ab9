#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "features/bag/item_chest_view.h"
#include "net/request_factory.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/bag.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/components_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TreasureChestRequest;
using View = ItemChestView;
using Drops = ItemChestEvents;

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
    core::VTServices::Instance()->Register<ui::IItemSourceFinder>(finder);
    SetText(View::kPrizeText, "Open {0} more to win {1}");
    SetText(View::kOpenText, "Open {0}");
  }
  ~ItemChestViewTest() override {
    core::VTServices::Instance()->Register<ui::IItemSourceFinder>(nullptr);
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

// Open 1 is the row's primary button, red and first; Most and Open 10 beside it are secondary.
TEST_F(ItemChestViewTest, TheOpeningRowsButtonsWearThePrimaryAndSecondaryStyles) {
  Hold(4, 70, 14);
  ASSERT_TRUE(Open());
  std::map<std::string, std::string> looks;
  for (const Ref<ui::UILabel>& label : view->Object().GetComponentsInChildren<ui::UILabel>()) {
    const std::string& text = label->text();
    if (text != "Most" && text != "Open 1" && text != "Open 10") continue;
    engine::Transform* button = label->GetTransform().Parent();
    Ref<ui::UISprite> ground = button ? button->Object().GetComponent<ui::UISprite>() : nullptr;
    looks[text] = ground ? ground->spriteName() : "<none>";
  }
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks["Open 1"], "button");
  EXPECT_EQ(looks["Most"], "button_gold");
  EXPECT_EQ(looks["Open 10"], "button_gold");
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

// What the drop layer does, frame by frame: when each reward left the chest and where it landed.
struct Flight {
  Ptr<VTQ_ResourceResponse> reward;
  double leftAt = 0;
  Ref<ChestDropItem> item;
};

class ChestDropTest : public ItemChestViewTest {
 protected:
  static Ptr<VTQ_ResourceResponse> Reward(int32_t id, const char* name, int32_t num) {
    auto r = MakePtr<VTQ_ResourceResponse>();
    r->SetType(1);
    r->SetResource_id(id);
    r->SetResource(name);
    r->SetNum(num);
    r->SetIcon(1001);
    r->SetTrait(3);
    return r;
  }
  void Opened(const std::vector<Ptr<VTQ_ResourceResponse>>& rewards) {
    auto answer = MakePtr<messages::VTQ_TreasureChestResponse>();
    answer->SetRespType(View::OpenedAnswer);
    answer->SetRichAllNum(50);
    answer->SetRichNum(0);
    answer->SetRichState(kPrize);
    auto list = List<Ptr<VTQ_ResourceResponse>>::Make();
    for (const auto& r : rewards) list.Add(r);
    answer->SetOpenChestResponseList(list);
    Push(ResponseId::TreasureChest, answer);
  }
  // Steps frames for `seconds`, noting each reward as it leaves the waiting list.
  void Watch(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) {
      Step();
      now += kFrameSeconds;
      for (const Ref<ChestDropItem>& item : drops->MadeItems()) {
        if (!item || !item->IsMoving() || item->PointIndex() > 1) continue;
        bool known = false;
        for (const Flight& f : flights) known |= f.item == item && f.reward == item->Reward();
        if (!known) flights.push_back({item->Reward(), now, item});
      }
    }
  }
  bool LandedOn(const Flight& f, int line) {
    const std::vector<glm::vec3> points = drops->CurvePoints(line);
    if (points.empty() || f.item->IsMoving()) return false;
    return glm::distance(glm::vec3(f.item->GetTransform().Position()), points.back()) < 0.01f;
  }
  std::string ChestState() {
    Ref<engine::Animator> chest =
        drops->RefData()->GetEngineElement<engine::Animator>(Drops::ChestAnimator);
    return chest && chest->IsPlaying() ? std::string(chest->CurrentState().name) : "";
  }
  bool Shown(core::IVTRefData& table, int id) {
    Ref<engine::SceneObject> o = table.GetEngineElementSceneObject(id);
    return o && o->ActiveInHierarchy();
  }

  static constexpr int32_t kPrize = 5001;
  Ref<Drops> drops;
  std::vector<Flight> flights;
  double now = 0;
};

// Rewards leave the chest one at a time, 0.25 s apart, once the chest's animation lets them out:
// ordinary ones along curves 1 to 5 in turn and round again, the first grand-prize match along
// 101 (a second of the same id is ordinary). The grand prize's landing shows its panel; 1.2 s
// after the last reward left with none waiting the chest goes idle.
TEST_F(ChestDropTest, RewardsFlyOneAfterAnotherAlongTheCurvesInTurnTheGrandPrizeAlongItsOwn) {
  Hold(4, 70, 14);
  ASSERT_TRUE(Open());
  drops = view->DropEvents();
  ASSERT_TRUE(drops);
  EXPECT_EQ(ChestDropItem::Depth(), 800) << "a woken drop layer starts at its base depth";
  const std::vector<Ptr<VTQ_ResourceResponse>> rewards = {
      Reward(1001, "Gold Ingots", 500), Reward(kPrize, "Dragon Blade", 1),
      Reward(1010, "Iron Ore", 20),     Reward(1003, "Jade", 5),
      Reward(1009, "Rice Cake", 10),    Reward(1004, "Silk", 3),
      Reward(kPrize, "Dragon Blade", 1)};
  Opened(rewards);
  EXPECT_TRUE(drops->IsPlaying());
  EXPECT_EQ(ChestState(), Drops::kPlayState);
  EXPECT_EQ(drops->WaitingCount(), 7u) << "nothing flies before the chest's animation says so";
  EXPECT_FLOAT_EQ(drops->IntervalItemTime(), 0.25f);
  EXPECT_FLOAT_EQ(drops->WaitCloseTime(), 1.2f);

  Watch(0.2);
  EXPECT_TRUE(flights.empty());
  Watch(2.9);
  ASSERT_EQ(flights.size(), rewards.size());
  const std::vector<int> lines = {1, Drops::GrandPrizeCurve, 2, 3, 4, 5, 1};
  for (size_t i = 0; i < flights.size(); ++i) {
    EXPECT_EQ(flights[i].reward, rewards[i]) << "in the answer's order";
    EXPECT_TRUE(LandedOn(flights[i], lines[i])) << "reward " << i << " on curve " << lines[i];
    if (i > 0) {
      EXPECT_NEAR(flights[i].leftAt - flights[i - 1].leftAt, 0.25, 1.5 * kFrameSeconds) << i;
    }
  }
  EXPECT_EQ(rewards[1]->Extra_num(), kPrize);
  EXPECT_EQ(rewards[6]->Extra_num(), 0) << "only the first match is the grand prize";
  EXPECT_EQ(ChestDropItem::Depth(), 800 + 4 * 7) << "four depths for each flown reward";

  ASSERT_TRUE(Shown(*drops->RefData(), Drops::JackpotPanel));
  Ref<core::IVTRefData> panel =
      drops->RefData()->GetEngineElement<core::IVTRefData>(Drops::JackpotTable);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Shown(*panel, Drops::JackpotMark));
  Ref<engine::SceneObject> name = panel->GetEngineElementSceneObject(Drops::JackpotName);
  EXPECT_EQ(name->GetComponent<ui::UILabel>()->text(), "Dragon Blade");

  // The last left at about 0.3 + 6 x 0.25 = 1.8 s; one interval later none waits, and the chest
  // closes 1.2 s after that.
  const double lastLeft = flights.back().leftAt;
  Watch(lastLeft + 1.35 - now);
  EXPECT_TRUE(drops->IsPlaying());
  EXPECT_TRUE(Shown(*drops->RefData(), Drops::FlyingLayer));
  Watch(0.2);
  EXPECT_FALSE(drops->IsPlaying());
  EXPECT_EQ(ChestState(), Drops::kIdleState);
  EXPECT_FALSE(Shown(*drops->RefData(), Drops::FlyingLayer));
  EXPECT_EQ(drops->StartLine(), 1);

  drops->_OnFunction(Drops::CloseJackpotKey);
  EXPECT_FALSE(Shown(*drops->RefData(), Drops::JackpotPanel));
}

// Rewards that come while rewards fly, or in the closing wait, fly in the same run without the
// chest playing again; landed items fade out and are used again, never destroyed.
TEST_F(ChestDropTest, LaterRewardsJoinTheRunAndLandedItemsAreReused) {
  Hold(4, 70, 14);
  ASSERT_TRUE(Open());
  drops = view->DropEvents();
  ASSERT_TRUE(drops);
  Opened({Reward(1001, "Gold Ingots", 500), Reward(1010, "Iron Ore", 20)});
  Watch(0.4);
  Opened({Reward(1003, "Jade", 5)});
  EXPECT_EQ(drops->WaitingCount(), 2u);
  Watch(1.2);
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_TRUE(LandedOn(flights[2], 3)) << "the run's third curve";
  EXPECT_TRUE(drops->IsPlaying());

  // Within the closing wait: the next answer flies on, along the run's next curve.
  const size_t made = drops->MadeItems().size();
  Opened({Reward(1009, "Rice Cake", 10)});
  Watch(1.5);
  ASSERT_EQ(flights.size(), 4u);
  EXPECT_TRUE(LandedOn(flights[3], 4));
  EXPECT_TRUE(drops->IsPlaying());
  EXPECT_LE(drops->MadeItems().size(), made + 1);

  Watch(3.0);
  ASSERT_FALSE(drops->IsPlaying());
  EXPECT_EQ(drops->IdleItems().size(), drops->MadeItems().size()) << "every item came back";
  const size_t before = drops->MadeItems().size();
  Opened({Reward(1001, "Gold Ingots", 500)});
  Watch(1.0);
  EXPECT_EQ(drops->MadeItems().size(), before) << "an idle item flies again";
  ASSERT_EQ(flights.size(), 5u);
  EXPECT_TRUE(LandedOn(flights[4], 1)) << "a new run starts at curve 1";
}

}  // namespace
}  // namespace vt::bag
