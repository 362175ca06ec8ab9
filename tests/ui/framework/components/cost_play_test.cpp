/*
 * These tests drive the cost list, the buy dialog and the resource counters against the lord's
 * stock. A test enters the game first, then builds its views, sends bag or attribute pushes and
 * reads the numbers and colours back from the labels. The fixture puts a cost list and a gold
 * counter on one host screen and collects the verdicts of the list's cost check. The expected
 * figures rest on the stock the lord enters with (480 gold, 15 jade discs, no tokens), so a change
 * to that stock shifts most of the sums below.
 */
#include <gtest/gtest.h>

#include "app/tweens/label_animation.h"
#include "component_fixture.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/singletons/vt_singleton_helper.h"
#include "protocol/config/screen_config.h"
#include "protocol/item/store.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/buy_item_view.h"
#include "ui/framework/components/costs/consumable_item.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::ui::testing {
namespace {

constexpr int kToken = 1024;  // the cast's exchange token (goods type 10)
constexpr int kJade = 1003;   // a jade disc: the lord holds 15
constexpr int kGoldKind = 2;
constexpr int kGold = static_cast<int>(PlayerAttribute::gold);
constexpr int kCopper = static_cast<int>(PlayerAttribute::money);
constexpr int16_t kBuyAnswer = 326;

// A screen of the tests with a cost list and a gold counter, and the buy dialog built as its
// template lays it out.
class CostPlayTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Ties a cost's currency kind to the player attribute it is held against: a Currency of kind 2
    // is compared with gold, one of kind 1 with money.
    SetI32Dict(100018, {{kGoldKind, kGold}, {1, kCopper}});
    OpenScreen<HostView>(kHostScene, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> holder = b.Node(1);
      // A second builder rooted at the holder, so the cell table belongs to the list's own node
      // and not to the host screen.
      vt::testing::ScreenBuilder inner(Scene(), *holder, kUILayer);
      inner.Node(ConsumablePrefabControl::CellTable)->AddComponent<UIGrid>();
      costs = holder->AddComponent<ConsumablePrefabControl>();
      Ref<engine::SceneObject> counterNode = b.Node(2);
      vt::testing::ScreenBuilder counterParts(Scene(), *counterNode, kUILayer);
      counterParts.Label(VTPlayerAttributeItem::ValueLabel);
      counterParts.Label(VTPlayerAttributeItem::DeltaLabel);
      counter = counterNode->AddComponent<VTPlayerAttributeItem>();
      // Set while no lord has entered yet; the counter takes up 480 once EnterGameAsTheLord brings
      // the attributes in.
      counter->attribute = PlayerAttribute::gold;
    });
    // Attached before any Build, so the verdict of the very first Build is caught too.
    costs->AttachCheckCallBack(Unbound<void(bool)>([this](bool met) { checks.push_back(met); }));
  }

  Ref<BuyItemView> OpenBuyDialog() {
    // The scene record lists the buy answer among this screen's responses. The price query and the
    // purchase both go out as a Buy request and differ only in their ReqType.
    auto row = MakePtr<data::ScenePrefabItem>();
    row->SetId(BuyItemView::kSceneId);
    List<int16_t> responses = List<int16_t>::Make();
    responses.Add(kBuyAnswer);
    row->SetResponseTypes(responses);
    return OpenScreen<BuyItemView>(
        BuyItemView::kSceneId,
        [this](vt::testing::ScreenBuilder& b) {
          b.Label(BuyItemView::TitleLabel);
          MakeItemCell(Scene(), &b.Node(BuyItemView::ItemCell)->GetTransform());
          b.Label(BuyItemView::CountLabel);
          b.Label(BuyItemView::NeededLegend);
          b.Label(BuyItemView::AfterBuyingLegend);
          b.Node(BuyItemView::PriceRows)->AddComponent<UIGrid>();
          b.Node(BuyItemView::OwnedRows)->AddComponent<UIGrid>();
          // The pattern for the price rows. Its parts and component are complete before it is
          // switched off, and it stays inactive so that it doesn't show as a row of its own.
          Ref<engine::SceneObject> row = b.Node(BuyItemView::RowTemplate);
          vt::testing::ScreenBuilder rowParts(Scene(), *row, kUILayer);
          rowParts.Sprite(BuyViewCostItem::IconSprite);
          rowParts.Label(BuyViewCostItem::AmountLabel);
          rowParts.Label(BuyViewCostItem::NameLabel);
          rowParts.Node(BuyViewCostItem::FindButton);
          row->AddComponent<BuyViewCostItem>();
          row->SetActive(false);
          // The first number is the id a test hands to Tap, the second the key the dialog acts on:
          // Tap(501) fills the count, Tap(502) buys.
          b.Button(500, BuyItemView::PlusKey, {-300, -250});
          b.Button(501, BuyItemView::FillKey, {-100, -250});
          b.Button(502, BuyItemView::BuyKey, {100, -250});
        },
        row);
  }

  // Against the starting stock the 5 tokens are short (0 held) while the 400 gold is covered (480
  // held), so the token alone decides whether the whole cost is met.
  Resources TokenAndGold() {
    Resources records = Resources::Make();
    records.Add(ItemCost(kToken, 5, "Exchange Token", 10));
    records.Add(Currency(kGoldKind, 400, "Gold", 9));
    return records;
  }

  Ref<ConsumablePrefabControl> costs;
  Ref<VTPlayerAttributeItem> counter;
  // Verdicts of the cost check, oldest first; the last entry is the one that holds now.
  std::vector<bool> checks;
};

// Follows one purchase from end to end: the exchange button asks for prices, the fill key picks
// the missing amount, the buy key sends it, and the pushed bag then updates the list without
// another Build.
TEST_F(CostPlayTest, AShortTokenIsBoughtInTheDialogAndTheBagPushMeetsTheCost) {
  // The token is a portrait-exchange item: its icon is a portrait, which tests do not load.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  EXPECT_EQ(LabelText(*counter->RefData(), VTPlayerAttributeItem::ValueLabel), "480");
  costs->Build(TokenAndGold());
  // Comparing the whole vector also shows that one Build gives exactly one verdict. It is false
  // although the gold suffices, because every cost has to be met.
  EXPECT_EQ(checks, (std::vector<bool>{false}));
  Ref<ItemCellView> token = costs->Cells()[0];
  EXPECT_EQ(token->ItemNum(), 0);
  EXPECT_EQ(VTRefDataExtension::GetColor(*token->RefData(), ItemCellView::RequiredLabel),
            glm::vec4(1, 0, 0, 1));
  Ref<engine::SceneObject> exchange = ConsumablePrefabControlExtend::ButtonOf(*token);
  ASSERT_TRUE(exchange) << "a token cost gets the exchange button";
  // The second cell is the gold cost, which gets no exchange button.
  EXPECT_FALSE(ConsumablePrefabControlExtend::ButtonOf(*costs->Cells()[1]));

  // Opened before the tap, so the request read next is the price query which that tap causes.
  Ref<BuyItemView> dialog = OpenBuyDialog();
  TapObject(*exchange);
  auto query = ExpectRequest<messages::BuyRequest>(static_cast<int16_t>(messages::RequestId::Buy));
  ASSERT_TRUE(query);
  EXPECT_EQ(query->ReqType(), BuyItemView::kPriceQuery);
  EXPECT_EQ(query->Resource_id(), kToken);
  // The title and the price rows are read only after this, since they depend on the answer to the
  // price query.
  Heartbeat();
  EXPECT_EQ(TextOf(BuyItemView::TitleLabel), "Buy exchange tokens");
  // One row for each currency the token is sold for. The gold row shows 100 for a single token, in
  // the green used for a price the lord can pay.
  ASSERT_EQ(dialog->PriceItems().size(), 2u);
  EXPECT_EQ(LabelText(*dialog->PriceItems()[0]->RefData(), BuyViewCostItem::AmountLabel),
            "[2A5A24FF]100[-]");

  // The dialog's cell says its counts at its feet, without a have/need between them.
  Ref<ItemCellView> bought = dialog->RefData()
                                 ->GetEngineElementSceneObject(BuyItemView::ItemCell)
                                 ->GetComponentInChildren<ItemCellView>(true);
  ASSERT_TRUE(bought);
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*bought->RefData(),
                                                        ItemCellView::HaveNeedLabel, true));

  // The legend under the cell names the two figures at its feet.
  EXPECT_EQ(TextOf(BuyItemView::NeededLegend), "Needed: 5");
  // The count starts at 1, so the figure is 0 held + 1 bought = 1, still short of the 5 needed.
  EXPECT_EQ(TextOf(BuyItemView::AfterBuyingLegend), "After buying: 1");

  // 5 needed - 0 held gives a count of 5. The gold price becomes 5 x 100 = 500, which is over 480
  // and turns red.
  Tap(501);  // fill: as many as the cost lacks
  EXPECT_EQ(TextOf(BuyItemView::CountLabel), "5");
  EXPECT_EQ(TextOf(BuyItemView::AfterBuyingLegend), "After buying: 5");
  EXPECT_EQ(LabelText(*dialog->PriceItems()[0]->RefData(), BuyViewCostItem::AmountLabel),
            "[9E2B25FF]500[-]")
      << "five purchases cost more gold than the lord's 480";
  // The second currency costs 1500 a token, so five come to 7500. Each row is coloured by its own
  // currency: this one stays green while the gold row is red.
  EXPECT_EQ(LabelText(*dialog->PriceItems()[1]->RefData(), BuyViewCostItem::AmountLabel),
            "[2A5A24FF]7500[-]");
  // Empties the requests sent so far, so that the next BuyRequest found is the purchase and not an
  // earlier query.
  TakeRequests();
  Tap(502);
  auto buy = ExpectRequest<messages::BuyRequest>(static_cast<int16_t>(messages::RequestId::Buy));
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->ReqType(), BuyItemView::kPurchase);
  EXPECT_EQ(buy->Number(), 5);
  // Lets the purchase answer and the bag push take effect. After this the dialog handle tests
  // false and must not be dereferenced.
  Step();
  EXPECT_FALSE(dialog) << "the purchase answer closes the dialog";
  // The same cell handle as before the purchase: the push changed the number in place, from 0 to
  // 5.
  EXPECT_EQ(token->ItemNum(), 5);
  EXPECT_EQ(checks.back(), true) << "the bag push met the token cost, and the gold was enough";
}

// A list that draws its cells too small for the have/need to be read leaves that text out; at
// their own size the cells keep it.
TEST_F(CostPlayTest, CellsDrawnTooSmallLeaveTheirHaveAndNeedOut) {
  // Declared ahead of Build, so the expectation is already in place when the token's icon is first
  // asked for.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  costs->Build(TokenAndGold());
  Ref<ItemCellView> token = costs->Cells()[0];
  ASSERT_TRUE(token->RefData()->Exist(ItemCellView::HaveNeedLabel));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*token->RefData(),
                                                       ItemCellView::HaveNeedLabel, true));
  // Drawn at a fifth of its size, whichever node above the text scales it down.
  costs->GetTransform().SetLocalScale({0.2, 0.2, 1});
  // Builds again under the new scale, then takes the cell from the rebuilt list instead of relying
  // on the handle from the first one.
  costs->Build(TokenAndGold());
  token = costs->Cells()[0];
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*token->RefData(),
                                                        ItemCellView::HaveNeedLabel, true));
}

// One ConsumableItem is bound to jade and then to gold. Each push must reach only the cost shown
// at that moment, and the gold counter of the fixture follows the same attribute push on its own.
TEST_F(CostPlayTest, PushesKeepCostCellsAndCountersCurrentAndARebindDropsTheOldCost) {
  EnterGameAsTheLord();
  Ref<engine::SceneObject> node = Scene().CreateObject("cost item", &costs->GetTransform());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  Ref<ItemCellView> cell =
      MakeItemCell(Scene(), &b.Node(ConsumableItem::CellElement)->GetTransform())
          ->GetComponent<ItemCellView>();
  // The cell is element 1 of the cost item's table.
  node->GetComponent<VTRefData>()->SetElement(ConsumableItem::CellElement,
                                              Ref<engine::Component>(cell.Get()));
  // Added once the table entry points at the cell, so the entry is there whenever the component
  // first looks for it.
  Ref<ConsumableItem> cost = node->AddComponent<ConsumableItem>();
  cost->SetVTThriftData(ItemCost(kJade, 20, "Jade Disc"));
  // 15 held against 20 asked, so the cell counts as short.
  EXPECT_EQ(cell->ItemNum(), 15);
  EXPECT_TRUE(cell->IsLess());
  // A bag push carries the new total and not a gain: the cell goes to 25, not to 15 + 25 = 40.
  PushBag(502, kJade, 25);
  EXPECT_EQ(cell->ItemNum(), 25);
  EXPECT_FALSE(cell->IsLess());

  // Setting other data on the same item has to let go of the jade as well as take up the gold.
  cost->SetVTThriftData(Currency(kGoldKind, 400, "Gold", 9));
  EXPECT_EQ(cell->ItemNum(), 480);
  // If the old binding were still alive, the cell would show 3 here instead of the lord's 480
  // gold.
  PushBag(502, kJade, 3);
  EXPECT_EQ(cell->ItemNum(), 480) << "the jade it showed before is no longer heard";
  // 350 is below the 400 asked, so the cell turns short. The counter shows the difference from its
  // last value, 350 - 480 = -130, in red.
  PushAttribute(PlayerAttribute::gold, 350);
  EXPECT_EQ(cell->ItemNum(), 350);
  EXPECT_TRUE(cell->IsLess());
  EXPECT_EQ(LabelText(*counter->RefData(), VTPlayerAttributeItem::DeltaLabel), "-130");
  EXPECT_EQ(VTRefDataExtension::GetColor(*counter->RefData(), VTPlayerAttributeItem::DeltaLabel),
            glm::vec4(1, 0, 0, 1));
}

// Two costs are followed by one, so the second cell and its binder are left over. The cell stays
// in Cells(), hidden, and must stop following the gold.
TEST_F(CostPlayTest, RebuildingWithFewerCostsLeavesNoBinderListening) {
  // The token is a portrait-exchange item: its icon is a portrait, which tests do not load.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  costs->Build(TokenAndGold());
  Resources one = Resources::Make();
  one.Add(ItemCost(kJade, 10, "Jade Disc"));
  costs->Build(one);
  int bound = 0;
  // Counts the binders in use and not the size of the list, since a binder that is out of use may
  // remain in it.
  for (const auto& listen : costs->Listens()) bound += listen->Using();
  EXPECT_EQ(bound, 1);
  EXPECT_FALSE(costs->Cells()[1]->Object().ActiveSelf());
  // This cell showed the token in the first Build, so a button left from then would still be
  // hanging on it.
  EXPECT_FALSE(ConsumablePrefabControlExtend::ButtonOf(*costs->Cells()[0]))
      << "a cost of another kind takes the exchange button away";
  Ref<ItemCellView> second = costs->Cells()[1];
  int64_t shown = second->ItemNum();
  // 10 gold would fail the old cost of 400. A binder still listening would change the hidden
  // cell's number and turn the verdict false.
  PushAttribute(PlayerAttribute::gold, 10);
  EXPECT_EQ(second->ItemNum(), shown) << "the hidden cell's old gold cost is not heard";
  // Only the jade counts now: 15 held against 10 asked.
  EXPECT_EQ(checks.back(), true);
}

TEST_F(CostPlayTest, AReturnToTheLoginScreenLeavesNothingOfTheLordInAnyStore) {
  // The token is a portrait-exchange item: its icon is a portrait, which tests do not load.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  costs->Build(TokenAndGold());
  // Both stores must hold something first, or finding them empty after the reset would prove
  // nothing.
  ASSERT_GT(state::PlayerBagMgr::Instance()->Size(), 0);
  ASSERT_GT(state::GeneralMgr::Instance()->Size(), 0);
  // The stores are asked for again through Instance() after the reset; no pointer from before it
  // is kept.
  core::VTSingletonHelper::SingletonReset();
  EXPECT_EQ(state::PlayerMgr::Instance()->Size(), 0);
  EXPECT_EQ(state::PlayerBagMgr::Instance()->Size(), 0);
  EXPECT_EQ(state::GeneralMgr::Instance()->Size(), 0);
  EXPECT_EQ(state::EmbattleMgr::Instance()->Size(), 0);
  // An item that is no longer held counts as 0, where the lord had 15 before.
  EXPECT_EQ(state::PlayerBagMgr::Instance()->GetItemNumByK2(kJade), 0);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// Stands in for the window that shows where an item can be found, and keeps each call as a pair of
// resource id and required amount.
struct FinderLog final : IItemSourceFinder {
  void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>& record, int32_t required) override {
    // A null record is logged as id 0, so such a call still appears in the list.
    opened.emplace_back(record ? record->Resource_id() : 0, required);
  }
  std::vector<std::pair<int32_t, int32_t>> opened;
};

TEST_F(CostPlayTest, TappingAShortCostLooksForMoreUnlessItsIconIsListedAsUntappable) {
  auto finder = MakePtr<FinderLog>();
  // The finder is reached through the service registry, so it has to be registered before a cell
  // is tapped.
  core::VTServices::Instance()->Register<IItemSourceFinder>(finder);
  // The ids whose cells do not react to a tap; the rice pouch below is one of them.
  SetI32List(100019, {1007});
  EnterGameAsTheLord();
  Resources records = Resources::Make();
  records.Add(ItemCost(kJade, 40, "Jade Disc"));
  records.Add(ItemCost(1007, 2, "Rice Pouch"));
  costs->Build(records);
  costs->Cells()[0]->OnFunction();
  costs->Cells()[1]->OnFunction();
  // The finder gets the whole amount asked, 40, and not the 25 still missing. The rice pouch adds
  // no entry, although its cell was tapped too.
  EXPECT_EQ(finder->opened, (std::vector<std::pair<int32_t, int32_t>>{{kJade, 40}}));
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// The first half follows an item counter with a delta label, the second an attribute counter whose
// maximum is itself an attribute and can change by a push.
TEST_F(CostPlayTest, CountersShowChangesButNotTheFirstValueAndAMaximumOfZeroChangesNothing) {
  EnterGameAsTheLord();
  Ref<engine::SceneObject> node = Scene().CreateObject("bag counter", &costs->GetTransform());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Label(VTPlayerBagItem::CountLabel);
  b.Label(VTPlayerBagItem::DeltaLabel);
  Ref<VTPlayerBagItem> jade = node->AddComponent<VTPlayerBagItem>();
  jade->Init(ItemCost(kJade, 1, "Jade Disc"));
  EXPECT_EQ(LabelText(*jade->RefData(), VTPlayerBagItem::CountLabel), "15");
  EXPECT_EQ(LabelText(*jade->RefData(), VTPlayerBagItem::DeltaLabel), "") << "no first delta";
  PushBag(501, 1002, 9);  // another item
  EXPECT_EQ(jade->CurNumber(), 15);
  // 12 - 15 = -3. The item's name stands in front of the difference, and a loss is drawn red.
  PushBag(502, kJade, 12);
  EXPECT_EQ(LabelText(*jade->RefData(), VTPlayerBagItem::DeltaLabel), "Jade Disc-3");
  EXPECT_EQ(VTRefDataExtension::GetColor(*jade->RefData(), VTPlayerBagItem::DeltaLabel),
            glm::vec4(1, 0, 0, 1));

  Ref<engine::SceneObject> capped = Scene().CreateObject("capped", &costs->GetTransform());
  vt::testing::ScreenBuilder c(Scene(), *capped, kUILayer);
  c.Label(VTPlayerAttributeItem::ValueLabel);
  Ref<VTPlayerAttributeItem> food = capped->AddComponent<VTPlayerAttributeItem>();
  int changes = 0;
  // Hooked up before SetConfigure, so a change reported while the counter is being configured
  // would be counted as well.
  food->OnChange = Unbound<void(Ref<VTPlayerAttributeItem>)>([&](auto) { ++changes; });
  auto config = MakePtr<data::VTPlayerAttribute>();
  config->SetAttributeId(static_cast<int>(PlayerAttribute::gold));
  // The maximum comes from a second attribute, here 60, so the text has two coloured parts: the
  // value and "/" with the maximum.
  config->SetMaxAttributeId(static_cast<int>(PlayerAttribute::book));
  food->SetConfigure(config);
  EXPECT_EQ(LabelText(*food->RefData(), VTPlayerAttributeItem::ValueLabel),
            "[ff7843ff]480[-][E1D19BFF]/60[-]")
      << "more than the maximum shows orange";
  PushAttribute(PlayerAttribute::book, 0);
  EXPECT_EQ(LabelText(*food->RefData(), VTPlayerAttributeItem::ValueLabel),
            "[ff7843ff]480[-][E1D19BFF]/60[-]")
      << "a maximum of 0 leaves the text";
  EXPECT_EQ(changes, 1);
  // Replacing a maximum of 0 reports no change, so the count stays at 1. The next push replaces
  // 900 by 1000 and does report one.
  PushAttribute(PlayerAttribute::book, 900);
  EXPECT_EQ(changes, 1) << "the maximum before was 0";
  PushAttribute(PlayerAttribute::book, 1000);
  EXPECT_EQ(changes, 2);
  // 480 is now below the maximum, so the value drops the orange and takes the same colour as the
  // maximum.
  EXPECT_EQ(LabelText(*food->RefData(), VTPlayerAttributeItem::ValueLabel),
            "[E1D19BFF]480[-][E1D19BFF]/1000[-]");
}

TEST_F(CostPlayTest, ACounterWithoutADeltaRollsItsNumberFromTheOldValueToTheNew) {
  EnterGameAsTheLord();
  Ref<engine::SceneObject> node = Scene().CreateObject("rolling", &costs->GetTransform());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  Ref<UILabel> number = b.Label(VTPlayerAttributeItem::RollingNumber, "0");
  // As a template makes it: the style is set before the component wakes.
  number->Object().SetActive(false);
  Ref<app::LabelAnimation> rolling = number->Object().AddComponent<app::LabelAnimation>();
  rolling->mStyle = app::LabelAnimation::Style::NumStep;
  // Sets how long the roll runs: one step later it is still under way, while 12 steps are enough
  // for it to end.
  rolling->MaxFrame = 10;
  number->Object().SetActive(true);
  Ref<VTPlayerAttributeItem> copper = node->AddComponent<VTPlayerAttributeItem>();
  copper->attribute = PlayerAttribute::money;
  Step();
  auto shown = [&] { return LabelText(*copper->RefData(), VTPlayerAttributeItem::RollingNumber); };
  // Read from the counter instead of written as a literal. It must be above 0, or a roll from 0
  // would show nothing.
  const int64_t start = copper->CurVal();
  ASSERT_GT(start, 0) << "the lord's copper";
  StepFrames(12);
  EXPECT_EQ(shown(), std::to_string(start)) << "the first value rolls up from 0";

  // A gap of 100 leaves room for a number strictly between both ends after a single step.
  PushAttribute(PlayerAttribute::money, start + 100);
  Step();
  const int64_t midway = std::stoll(shown());
  EXPECT_GT(midway, start);
  EXPECT_LT(midway, start + 100) << "on its way";
  StepFrames(12);
  EXPECT_EQ(shown(), std::to_string(start + 100));
}

TEST_F(CostPlayTest, AWindowsCountersFollowItsRecordAndTheCostsAScreenAdds) {
  EnterGameAsTheLord();
  // The background looks currencies up under its own key. It needs this entry to see that a cost
  // of kind 2 is the gold it already shows.
  SetI32Dict(VTUIBackground::kCurrencyAttributes, {{kGoldKind, kGold}, {1, kCopper}});
  Ref<engine::SceneObject> node = Scene().CreateObject("background", &costs->GetTransform());
  node->AddComponent<VTRefData>();
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Node(VTUIBackground::LeftGroup)->AddComponent<UIGrid>();
  b.Node(VTUIBackground::RightGroup)->AddComponent<UIGrid>();
  // The three counter patterns: attribute counters for the left and right groups, and a bag
  // counter for items.
  for (int id :
       {VTUIBackground::LeftCounter, VTUIBackground::RightCounter, VTUIBackground::BagCounter}) {
    Ref<engine::SceneObject> counter = b.Node(id);
    counter->AddComponent<VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *counter, kUILayer);
    parts.Label(VTPlayerAttributeItem::ValueLabel);
    if (id == VTUIBackground::BagCounter) {
      counter->AddComponent<VTPlayerBagItem>();
    } else {
      counter->AddComponent<VTPlayerAttributeItem>();
    }
  }
  Ref<VTUIBackground> background = node->AddComponent<VTUIBackground>();
  auto record = MakePtr<data::VTUIBackgroundData>();
  auto attribute = [](PlayerAttribute id) {
    auto config = MakePtr<data::VTPlayerAttribute>();
    config->SetAttributeId(static_cast<int>(id));
    return config;
  };
  record->SetRightAttributes(List<Ptr<data::VTPlayerAttribute>>{attribute(PlayerAttribute::gold),
                                                                attribute(PlayerAttribute::money)});
  background->SetVTThriftData(record);
  ASSERT_EQ(background->RightAttributes().size(), 2u);
  // Also used on the bag counter below, so it relies on VTPlayerBagItem writing its count to the
  // element that ValueLabel names.
  auto shown = [](const Ref<core::VTRefBehaviour>& counter) {
    return LabelText(*counter->RefData(), VTPlayerAttributeItem::ValueLabel);
  };
  EXPECT_EQ(shown(background->RightAttributes()[0]), "480") << "the lord's gold";
  // The record sets only right attributes, so the left group has no counters.
  EXPECT_TRUE(background->LeftAttributes().empty());

  // A cost of gold: the gold counter is there already.
  background->AddRightAttribute(VTUIBackground::AttributeType::PlayerAttribute,
                                Currency(kGoldKind, 50, "Gold", 9));
  EXPECT_EQ(background->RightAttributes().size(), 2u);
  // An item: a counter of its own, in front.
  Ptr<Resource> jade = ItemCost(kJade, 1, "Jade Disc");
  background->AddRightAttribute(VTUIBackground::AttributeType::BagItem, jade);
  ASSERT_EQ(background->RightAttributes().size(), 3u);
  Ref<engine::SceneObject> jadeCounter = background->GetRightAttributeItem(jade);
  ASSERT_TRUE(jadeCounter);
  // The display order and the list order differ: the new counter is the first child on screen but
  // the last entry, index 2, in RightAttributes().
  EXPECT_EQ(jadeCounter->GetTransform().SiblingIndex(), 0);
  EXPECT_EQ(shown(background->RightAttributes()[2]), "15");
  PushBag(502, kJade, 12);
  EXPECT_EQ(shown(background->RightAttributes()[2]), "12") << "it follows the bag";

  background->RemoveRightAttribute(VTUIBackground::AttributeType::BagItem,
                                   ItemCost(kJade, 1, "Jade Disc"));
  EXPECT_EQ(background->RightAttributes().size(), 3u) << "only that very record's counter goes";
  // Removal goes by the record object and not by its contents, so a caller has to keep the pointer
  // it passed to AddRightAttribute.
  background->RemoveRightAttribute(VTUIBackground::AttributeType::BagItem, jade);
  EXPECT_EQ(background->RightAttributes().size(), 2u);
  // The counter's object is gone as soon as the call returns, with no frame stepped in between.
  EXPECT_FALSE(jadeCounter);
  // Going back to the pool clears the counters from the record too, not just those a screen added.
  background->OnPoolPush();
  EXPECT_TRUE(background->RightAttributes().empty());
}

}  // namespace
}  // namespace vt::ui::testing
