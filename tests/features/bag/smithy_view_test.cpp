/*
 * Drives the smithy view through a real open, a scripted answer and stepped frames, then checks
 * what it shows, what it sends and what it stores. The fixture puts texts, preferences and a bag
 * of jade in place first, and Open loads the stock that the tests start from. After that a test
 * taps or calls the view, lets AnswerSent deliver the reply, and steps frames before it looks at
 * the result. Requests are counted from the sent log, so timing tests can tell one refresh from
 * two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/bag/shops/smithy_view.h"
#include "net/request_factory.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ShopRequest;
using View = SmithyView;
// The shared cells' text for a resource the player lacks.
constexpr int kShortText = 50030;

// The smithy as the bag opens it, against its scenario: six items of qualities 1 and 2 first,
// then a stock of quality 3 at most, then one with a purple (4). A refresh costs a Jade Disc.
class SmithyViewTest : public vt::testing::FeatureTest {
 protected:
  // Runs before any view exists, so the view finds its description, packed components, texts and
  // preferences when Open builds it. The 15 jade let refreshes be paid for unless a test calls
  // HoldJade again.
  SmithyViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kFoundText, "Found it.");
    SetText(View::kQualityText, "Refresh until {0}");
    prefs = std::make_unique<engine::FilePreferences>(DataFolder() / "prefs.json");
    core::EngineHost::AttachPreferences(prefs.get());
    HoldJade(15);
  }
  // The host was given a bare pointer to prefs, so it is detached here, before the member that
  // owns the preferences is destroyed.
  ~SmithyViewTest() override {
    core::EngineHost::AttachPreferences(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  // A count of zero or less hands over an empty list, so the player has no jade entry at all
  // rather than an entry of zero.
  void HoldJade(int32_t count) {
    auto jade = MakePtr<messages::VTQ_BagResponse>();
    jade->SetInstanceID(502);
    jade->SetItemId(1003);
    jade->SetNums(count);
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    if (count > 0) list.Add(jade);
    state::PlayerBagMgr::Instance()->Init(list, true);
  }
  // The scenario is chosen before the request goes out, since AnswerSent replies from it. The
  // result is empty if the cast fails, so callers assert on it. It can be called again after
  // OnBack, and smithy then points to the new view.
  Ref<View> Open() {
    UseScenario("smithy_view.json");
    smithy = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                        Row(View::kSceneId, {ResponseId::Shop})));
    net::RequestFactory::SendVTQ_ShopRequest(View::LoadShop, View::kShopType, 0, 0);
    AnswerSent();
    StepFrames(3);
    return smithy;
  }
  // Loading, buying and refreshing share one request id, so the request type is what separates a
  // refresh from the LoadShop that Open sends.
  std::vector<Ptr<VTQ_ShopRequest>> Refreshes() {
    std::vector<Ptr<VTQ_ShopRequest>> found;
    for (const auto& r : Requests<VTQ_ShopRequest>(RequestId::Shop)) {
      if (r->ReqType() == View::RefreshShop) found.push_back(r);
    }
    return found;
  }
  // A missing button reads as Null, which fails the comparison in the test instead of
  // dereferencing nothing.
  ui::VTUITriggerState State(core::IVTRefData& table, int id) {
    auto button = table.GetEngineElement<ui::VTUIEventTrigger>(id);
    return button ? button->State() : ui::VTUITriggerState::Null;
  }
  // Needs a live view: call it after Open and before OnBack.
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*smithy->RefData(), id, true);
  }

  // Does not keep the view alive: it tests false once the view has closed.
  Ref<View> smithy;
  std::unique_ptr<engine::FilePreferences> prefs;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(SmithyViewTest, BuyingShowsTheItemBought) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(smithy->ShopItems().size(), 6u);
  Ref<SmithyItem> first = smithy->ShopItems()[0];
  EXPECT_EQ(State(*first->RefData(), SmithyItem::BuyButton), ui::VTUITriggerState::Normal);
  TapObject(*first->RefData()->GetEngineElementSceneObject(SmithyItem::BuyButton));
  AnswerSent();
  StepFrames(2);
  // The list also holds the load request from Open, so the purchase is looked for at the back.
  auto buys = Requests<VTQ_ShopRequest>(RequestId::Shop);
  ASSERT_FALSE(buys.empty());
  EXPECT_EQ(buys.back()->ReqType(), View::BuyGoods);
  EXPECT_EQ(buys.back()->Id(), 3001);
  EXPECT_EQ(buys.back()->Site(), 1);
  // The row is fetched again instead of using first, so the check holds even if the answer rebuilt
  // the rows.
  EXPECT_EQ(State(*smithy->ShopItems()[0]->RefData(), SmithyItem::BuyButton),
            ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(TextOf(View::ExpLabel), "340/500");
}

// Goods that come without a price give their price cell back rather than keep it hidden.
TEST_F(SmithyViewTest, GoodsWithoutAPriceGiveTheirPriceCellBack) {
  ASSERT_TRUE(Open());
  Ref<SmithyItem> first = smithy->ShopItems()[0];
  engine::Transform* mount = first->RefData()->GetEngineElementTransform(SmithyItem::PriceMount);
  ASSERT_TRUE(mount);
  auto cells = [mount] {
    return mount->Object().GetComponentsInChildren<ui::ItemCellView>(true).size();
  };
  ASSERT_EQ(cells(), 1u);
  // The same item and place as the row already shows, but with no price set, so the row is filled
  // a second time and must drop its one cell.
  auto free = MakePtr<messages::VTQ_ShopInfoResponse>();
  free->SetId(3001);
  free->SetSite(1);
  first->Init(free);
  StepFrames(2);
  EXPECT_EQ(cells(), 0u);
}

// The experience sits on the bar's dark red fill and dark back: its text is drawn light, with no
// dark outline, which at this size swallows the glyphs.
TEST_F(SmithyViewTest, TheExperienceIsReadableOnItsBar) {
  ASSERT_TRUE(Open());
  auto label = smithy->RefData()->GetEngineElement<ui::UILabel>(View::ExpLabel);
  ASSERT_TRUE(label);
  const glm::vec4& ink = label->color();
  // Weighted brightness of the colour: white gives 1.0, while pure red gives only 0.21 and would
  // fail.
  EXPECT_GT(0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b, 0.7f);
  EXPECT_EQ(label->effectStyle(), ui::UILabel::Effect::None);
}

TEST_F(SmithyViewTest, TheTargetQualityMovesWithinItsListAndIsKept) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(smithy->Qualities(), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(smithy->CurTrait(), 2);
  auto* table = smithy->RefData().Get();
  EXPECT_EQ(State(*table, View::PreviousButton), ui::VTUITriggerState::ShowButDisable);
  // Called directly, past the disabled button, so the method itself must stop at the start of the
  // list.
  smithy->OnChangeTrait(View::PreviousQuality);
  EXPECT_EQ(smithy->CurTrait(), 2);
  // Three steps go from 2 to 5; the other two must change nothing.
  for (int i = 0; i < 5; ++i) smithy->OnChangeTrait(View::NextQuality);
  EXPECT_EQ(smithy->CurTrait(), 5);
  EXPECT_EQ(State(*table, View::NextButton), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(State(*table, View::PreviousButton), ui::VTUITriggerState::Normal);
  EXPECT_EQ(core::EngineHost::Preferences()->GetInt(View::kTraitPref, -1), 5);

  // A stored quality the list no longer offers falls back to the last one, saved.
  smithy->OnBack();
  StepFrames(2);
  // Written while the view is closed, so the next Open is what reads the 9.
  core::EngineHost::Preferences()->SetInt(View::kTraitPref, 9);
  ASSERT_TRUE(Open());
  EXPECT_EQ(smithy->CurTrait(), 5);
  EXPECT_EQ(core::EngineHost::Preferences()->GetInt(View::kTraitPref, -1), 5);
}

TEST_F(SmithyViewTest, AutomaticRefreshOnePerPauseUntilTheStockHoldsTheTarget) {
  ASSERT_TRUE(Open());
  // Two steps from 2 make the target 4. The first refresh brings quality 3 at most and must not
  // end the run; the second brings the purple and must.
  smithy->OnChangeTrait(View::NextQuality);
  smithy->OnChangeTrait(View::NextQuality);
  ASSERT_EQ(smithy->CurTrait(), 4);
  smithy->OnAutoRefresh();
  ASSERT_TRUE(smithy->IsAuto());
  EXPECT_FALSE(Shown(View::StartButton));
  EXPECT_TRUE(Shown(View::StopButton));
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(Refreshes().size(), 1u);
  EXPECT_EQ(State(*smithy->ShopItems()[0]->RefData(), SmithyItem::BuyButton),
            ui::VTUITriggerState::ShowButDisable)
      << "no buying while the refresh runs";
  // 20 frames of 0.05 s are 1.0 s, still inside the pause; the 12 that follow bring it to 1.6 s,
  // just past it.
  StepFrames(20, 0.05);
  EXPECT_EQ(Refreshes().size(), 1u) << "one refresh per pause of 1.5 s";
  StepFrames(12, 0.05);
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(Refreshes().size(), 2u);
  EXPECT_FALSE(smithy->IsAuto()) << "the purple is in stock";
  EXPECT_EQ(hints, std::vector<std::string>{"Found it."});
  EXPECT_TRUE(Shown(View::StartButton));
  EXPECT_EQ(State(*smithy->ShopItems()[0]->RefData(), SmithyItem::BuyButton),
            ui::VTUITriggerState::Normal);
  // Two more seconds, longer than a pause, show that the finished run sends nothing more.
  StepFrames(40, 0.05);
  EXPECT_EQ(Refreshes().size(), 2u);
}

TEST_F(SmithyViewTest, LeavingDuringThePauseSendsNoFurtherRefresh) {
  ASSERT_TRUE(Open());
  smithy->OnChangeTrait(View::NextQuality);
  smithy->OnChangeTrait(View::NextQuality);
  // With the target at 4 the first answer does not satisfy the run, so a second refresh is really
  // pending when the view closes 0.25 s into the pause.
  smithy->OnAutoRefresh();
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(Refreshes().size(), 1u);
  StepFrames(5, 0.05);
  smithy->OnBack();
  StepFrames(60, 0.05);
  EXPECT_FALSE(smithy);
  EXPECT_EQ(Refreshes().size(), 1u);
}

TEST_F(SmithyViewTest, WithoutTheRefreshCostTheAutomaticRefreshDoesNotStart) {
  SetText(kShortText, "Not enough {0}.");
  // Replaces the fixture's 15 before the view opens.
  HoldJade(0);
  ASSERT_TRUE(Open());
  smithy->OnAutoRefresh();
  EXPECT_FALSE(smithy->IsAuto());
  EXPECT_TRUE(Refreshes().empty());
  EXPECT_EQ(hints, std::vector<std::string>{"Not enough Jade Disc."});
}

TEST_F(SmithyViewTest, ALevelWithoutNextExperienceIsNeverDividedBy) {
  ASSERT_TRUE(Open());
  auto stock = MakePtr<messages::VTQ_ShopResponse>();
  stock->SetRespType(View::kShopType);
  stock->SetBlacksmith_exp(0);
  stock->SetBlacksmith_max(0);
  // Pushed without a request, as the scenario's own stock has a next level of 500. With 0 of 0 the
  // bar is expected full.
  Push(ResponseId::Shop, stock);
  StepFrames(20);
  EXPECT_EQ(TextOf(View::ExpLabel), "0/0");
  EXPECT_FLOAT_EQ(ui::VTRefDataExtension::GetSliderValue(*smithy->RefData(), View::ExpSlider),
                  1.0f);
}

// A second answer with a countdown restarts the one countdown instead of adding a second, and
// a countdown that reaches its end stops.
TEST_F(SmithyViewTest, EachAnswerRestartsTheOneCountdownAndItsEndStopsIt) {
  ASSERT_TRUE(Open());
  net::RequestFactory::SendVTQ_ShopRequest(View::LoadShop, View::kShopType, 0, 0);
  AnswerSent();  // the stock again, 3600 s left
  // Enough for two ticks of one countdown; a second one running beside it would take off more than
  // 2.
  StepFrames(61);
  EXPECT_EQ(smithy->TimeLeft(), 3600 - 2) << "one tick at once, one a second later";
  auto ending = MakePtr<messages::VTQ_ShopResponse>();
  ending->SetRespType(View::kShopType);
  // From 1, the immediate tick gives 0 and the next gives -1, where the countdown stops; the 200
  // frames leave room for further ticks to show.
  ending->SetTimes(1);
  Push(ResponseId::Shop, ending);
  StepFrames(200);
  EXPECT_FALSE(smithy->CountingDown());
  EXPECT_EQ(smithy->TimeLeft(), -1) << "no tick after the end";
}

}  // namespace
}  // namespace vt::bag
