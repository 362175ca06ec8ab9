/*
 * Drives a MarketView built from its packed template against scripted server answers, and checks
 * the requests it sends as well as what it shows. A test opens the view, picks a shop by
 * SetShopType, a menu entry or a goto, and then calls Answer to deliver the replies; until that
 * call a request stays open, which lets a test look at the view in between. The sent requests add
 * up over a test, so Loads and Buys count from its start. The tests of marks and discounts skip
 * the server for their cases and hand edited records straight to one goods entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/bag/market_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "protocol/item/artifice.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/technique_manager.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ShopInfoResponse;
using messages::VTQ_ShopRequest;
using messages::VTQ_ShopResponse;

// The market against its scenario: shop 2 without groups (six goods, two free refreshes of five),
// shop 3 with the quality groups 3, 1 and 2 and a paid refresh, shop 1 (bulk goods) with four.
class MarketViewTest : public vt::testing::FeatureTest {
 protected:
  // The texts and the packed components must be in place before Open builds the view. The item
  // viewer is only registered as openable here: the callback runs when the view asks for that
  // scene, and fills popup, which stays null until then.
  MarketViewTest() {
    MarketView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(MarketView::kFreeCountText, "{0}/{1}");
    SetText(MarketView::kFreeRefreshText, "Refresh free");
    SetText(MarketView::kPaidRefreshText, "Refresh");
    Openable(ui::ItemViewer::kSceneId, [this] {
      popup = RefCast<ui::ItemViewer>(OpenTemplate(
          ui::ItemViewer::kSceneId, vt::testing::PackedTemplate(ui::ItemViewer::kSceneId)));
    });
  }
  // The body of a destructor runs before the members are destroyed, so the components are
  // uninstalled while the object behind them still lives.
  ~MarketViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  // The scenario is chosen before the template is opened, so that requests sent from the start
  // have their answers ready. The result is null if the template carries no MarketView, hence the
  // ASSERT_TRUE around each call.
  Ref<MarketView> Open() {
    UseScenario("market_view.json");
    market = RefCast<MarketView>(
        OpenTemplate(MarketView::kSceneId, vt::testing::PackedTemplate(MarketView::kSceneId),
                     Row(MarketView::kSceneId, {ResponseId::Shop, ResponseId::ShopInfo})));
    return market;
  }
  // Delivers the answers to what was sent, then runs three frames so that the view can lay out
  // what came.
  void Answer() {
    AnswerSent();
    StepFrames(3);
  }
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*market->RefData(), id, true);
  }
  // Counts only requests that load the given shop; purchases and paid refreshes use the same
  // request id and are left out by their ReqType.
  std::vector<Ptr<VTQ_ShopRequest>> Loads(int8_t shopType) {
    std::vector<Ptr<VTQ_ShopRequest>> found;
    for (const auto& r : Requests<VTQ_ShopRequest>(RequestId::Shop)) {
      if (r->ReqType() == MarketView::LoadShop && r->Shop_type() == shopType) found.push_back(r);
    }
    return found;
  }
  // Lists the sites in the order of Items, so comparing with a vector checks the order too.
  // Entries that are switched off are skipped, since the view may keep them after a shop with
  // fewer goods.
  std::vector<int32_t> ShownSites() {
    std::vector<int32_t> sites;
    for (const Ref<MarketItemView>& entry : market->Items()) {
      if (entry && entry->Object().ActiveSelf()) sites.push_back(entry->VTThriftData()->Site());
    }
    return sites;
  }

  // Takes the purchases of single goods in whichever shop, in the order they were sent.
  std::vector<Ptr<VTQ_ShopRequest>> Buys() {
    std::vector<Ptr<VTQ_ShopRequest>> found;
    for (const auto& r : Requests<VTQ_ShopRequest>(RequestId::Shop)) {
      if (r->ReqType() == MarketView::BuyGoods) found.push_back(r);
    }
    return found;
  }

  Ref<MarketView> market;
  Ref<ui::ItemViewer> popup;
  // Built by its initializer before the constructor's body runs, which is what allows the body to
  // install it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Two things could send a second load here: the menu selecting the shop already shown, which must
// not, and the countdown reaching 0, which must.
TEST_F(MarketViewTest, OpensOnItsShopCountsDownAndReloadsAtZero) {
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);  // the menu's selection, a quarter second later
  ASSERT_EQ(market->Menus().size(), 3u);
  EXPECT_EQ(ShownSites().size(), 6u);
  EXPECT_EQ(TextOf(MarketView::FreeRefreshLabel), "2/5");
  EXPECT_EQ(Loads(2).size(), 1u) << "selecting the shop shown sends nothing";
  const int32_t before = market->RefreshTime();
  EXPECT_GE(before, 3724);
  // Ten frames of 0.1 s make one second, so the countdown loses exactly 1.
  StepFrames(10, 0.1);
  EXPECT_EQ(market->RefreshTime(), before - 1);

  // This push names no shop and is taken for the one shown, unlike an answer that names another
  // shop. It sets the countdown to 2, and the three seconds stepped next carry it past 0.
  auto soon = MakePtr<VTQ_ShopResponse>();
  soon->SetRespType(2);
  soon->SetTimes(2);
  Push(ResponseId::Shop, soon);
  StepFrames(30, 0.1);
  EXPECT_EQ(market->RefreshTime(), 0);
  EXPECT_EQ(TextOf(MarketView::CountdownLabel), "");
  // The reload is still unanswered here, so the time stays at 0. The count is 1 + 1 although a
  // further second has passed: reaching 0 asks once, not on every frame.
  EXPECT_EQ(Loads(2).size(), 2u) << "at 0 the shop is asked for again";
}

// The bulk goods' Buy all names what the goods still for sale cost together: a purchase takes
// its goods' price off, and once Buy all has bought the rest the shop costs nothing more.
TEST_F(MarketViewTest, BuyAllCostsOnlyTheGoodsStillForSale) {
  ASSERT_TRUE(Open());
  market->SetShopType(1);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_EQ(ShownSites(), (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_TRUE(market->TotalPriceCell());
  // Each term is the price of one goods: 14 at first, 12 once the first goods' 2 is paid, and 0
  // after Buy all.
  EXPECT_EQ(market->TotalPriceCell()->ItemNum(), 2 + 3 + 4 + 5);
  market->Items()[0]->OnFunction(MarketItemView::BuyKey);
  Answer();
  EXPECT_EQ(market->Items()[0]->VTThriftData()->State(), MarketItemView::kSold);
  EXPECT_EQ(market->TotalPriceCell()->ItemNum(), 3 + 4 + 5) << "the goods bought are paid for";
  market->OnFunction(MarketView::BuyAllKey);
  Answer();
  EXPECT_EQ(market->TotalPriceCell()->ItemNum(), 0) << "nothing is left to buy";
}

// A paid refresh names its price cell; a free one shows the free refreshes left instead.
TEST_F(MarketViewTest, APaidRefreshNamesItsCostAndAFreeOneDoesNot) {
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  // The free shop is checked first on the same view, so the change of shop has to hide a label
  // that was showing and not merely leave it hidden.
  EXPECT_TRUE(Shown(MarketView::FreeRefreshLabel));
  EXPECT_FALSE(Shown(MarketView::RefreshCostCaption));

  market->Menus()[1]->OnFunction();  // the quality shop, whose refresh is paid
  Answer();
  StepFrames(10, 0.05);
  EXPECT_FALSE(Shown(MarketView::FreeRefreshLabel));
  EXPECT_TRUE(Shown(MarketView::RefreshCostMount));
  EXPECT_TRUE(Shown(MarketView::RefreshCostCaption));
}

// A shop left before its answer came keeps the one now asked for; groups show in number order
// and the first fires; a purchase answers for its place only.
TEST_F(MarketViewTest, DropsAnswersOfAShopLeftAndShowsGroupsInOrder) {
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_EQ(market->Menus().size(), 3u);
  const std::vector<int32_t> shopTwo = ShownSites();

  market->Menus()[1]->OnFunction();  // the quality shop
  Answer();
  ASSERT_EQ(Loads(3).size(), 1u);
  const int32_t left = market->RefreshTime();
  auto late = MakePtr<VTQ_ShopResponse>();
  // The record names shop 2 while shop 3 is shown, and that is how the view can tell it is late.
  // Its 99 would replace the countdown if it were taken.
  protocol::RecordJson::Read(R"({"RespType":2,"ShopType":{"Shop_type":2},"Times":99})", *late);
  Push(ResponseId::Shop, late);
  EXPECT_EQ(market->RefreshTime(), left) << "a late answer for shop 2 is dropped";
  ASSERT_EQ(market->Toggles().size(), 3u);
  // The scenario sends the groups as 3, 1, 2; with three toggles, 1 in front and 3 at the end
  // leave 2 for the middle.
  EXPECT_EQ(market->Toggles()[0]->Numeration, 1);
  EXPECT_EQ(market->Toggles()[2]->Numeration, 3);
  EXPECT_EQ(ShownSites(), (std::vector<int32_t>{1, 4})) << "quality 1, by id";
  // The toggles get a few frames to settle, because the alpha of their sprites is read below.
  StepFrames(3, 0.05);
  for (size_t i = 0; i < 3; ++i) {
    Ref<ui::UIToggle> look = market->Toggles()[i]->Object().GetComponent<ui::UIToggle>();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->value(), i == 0) << "the group shown looks chosen, the others not: " << i;
    ASSERT_TRUE(look->activeSprite);
    // The toggles are made alike, so a sprite still belonging to another tab would light the wrong
    // one while every value looked right.
    EXPECT_TRUE(look->activeSprite->Object().GetTransform().IsChildOf(
        market->Toggles()[i]->Object().GetTransform()))
        << "each toggle lights its own tab";
    EXPECT_EQ(look->activeSprite->alpha() > 0.5f, i == 0) << i;
  }

  // Without groups the goods take the group row's place: the clip grows by the row, the grid
  // rises by half of it; back with groups, all stands where the template puts it.
  Ref<ui::UIPanel> goods = market->RefData()->GetEngineElement<ui::UIPanel>(MarketView::GoodsPanel);
  engine::Transform* grid = market->RefData()->GetEngineElementTransform(MarketView::GoodsGrid);
  ASSERT_TRUE(goods && grid);
  // Measured while the groups are shown, as the base for both directions: the shop without groups
  // adds to these figures, and coming back must restore them exactly, with nothing left over from
  // the round trip.
  const float withRows = goods->baseClipRegion().w;
  const double gridY = grid->LocalPosition().y;
  const double holderY = goods->GetTransform().Parent()->LocalPosition().y;
  market->Menus()[0]->OnFunction();
  Answer();
  EXPECT_TRUE(market->Toggles().empty());
  EXPECT_EQ(ShownSites(), shopTwo);
  // A clip grows about its centre. Raising the panel's holder by half the growth therefore keeps
  // the lower edge where it was and gives the whole row to the upper edge.
  EXPECT_FLOAT_EQ(goods->baseClipRegion().w, withRows + MarketView::kGroupRowHeight);
  EXPECT_DOUBLE_EQ(grid->LocalPosition().y, gridY + MarketView::kGroupRowHeight / 2);
  EXPECT_DOUBLE_EQ(goods->GetTransform().Parent()->LocalPosition().y,
                   holderY + MarketView::kGroupRowHeight / 2);
  market->Menus()[1]->OnFunction();
  Answer();
  EXPECT_FLOAT_EQ(goods->baseClipRegion().w, withRows);
  EXPECT_DOUBLE_EQ(grid->LocalPosition().y, gridY);
  market->Menus()[0]->OnFunction();
  Answer();
  // Index 3 holds site 4. Its neighbour at index 2 is checked as well, since the answer to a
  // purchase must change one place and leave all six goods on the shelf.
  market->Items()[3]->OnFunction(MarketItemView::BuyKey);
  Answer();
  ASSERT_EQ(ShownSites().size(), 6u);
  EXPECT_TRUE(market->Items()[3]->VTThriftData()->IsSaleOff()) << "site 4 took the answer";
  EXPECT_FALSE(market->Items()[2]->VTThriftData()->IsSaleOff());
}

// The message is "group&goods" and the extra event carries the shop. Both arrive before any goods
// do, so the view has to hold the target until the answer has built the groups.
TEST_F(MarketViewTest, AGotoOpensItsGroupAndPulsesTheGoodsForAboutTenSeconds) {
  ASSERT_TRUE(Open());
  market->HandleGotoMsg("3&40012");
  market->HandleGotoExtraEvent(3);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_EQ(market->Toggles().size(), 3u);
  ASSERT_TRUE(market->Pulsing()) << "group 3 is shown and its goods 40012 pointed out";
  EXPECT_EQ(market->Pulsing()->VTThriftData()->Resource()->Resource_id(), 40012);
  // The target is used up once its goods are found, so a later answer does not point them out
  // again.
  EXPECT_EQ(market->PointedItem(), -1);
  // With the half second already stepped, this looks at about 8.5 s and the next check at about
  // 11.5 s, one on each side of the ten seconds.
  StepFrames(80, 0.1);
  EXPECT_TRUE(market->Pulsing()) << "still pulsing after eight seconds";
  StepFrames(30, 0.1);
  EXPECT_FALSE(market->Pulsing());
}

// The third part must neither spoil the parsing nor change the target: group 3 and goods 40012 are
// found as with two parts.
TEST_F(MarketViewTest, AGotoMessageOfMorePartsTakesItsFirstTwo) {
  ASSERT_TRUE(Open());
  market->HandleGotoMsg("3&40012&1");
  market->HandleGotoExtraEvent(3);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_TRUE(market->Pulsing());
  EXPECT_EQ(market->Pulsing()->VTThriftData()->Resource()->Resource_id(), 40012);
}

// A shop chosen shows none of the goods of the shop before it while its own answer is on the
// way, and then its own.
TEST_F(MarketViewTest, AShopChosenShowsNoneOfTheLastShopsGoods) {
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_EQ(market->Menus().size(), 3u);
  ASSERT_EQ(ShownSites().size(), 6u);
  market->Menus()[2]->OnFunction();  // bulk goods
  // Only frames pass here, without Answer, so the load of shop 1 is still open when the empty
  // shelf is checked.
  StepFrames(10, 0.05);
  ASSERT_EQ(Loads(1).size(), 1u);
  EXPECT_TRUE(ShownSites().empty()) << "nothing of the general store is left on the shelf";
  Answer();
  EXPECT_EQ(ShownSites(), (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_FALSE(market->Items().empty());
  // Sites repeat between shops, as 1 and 4 do in the quality shop and the bulk goods, so the id is
  // what proves whose goods these are.
  EXPECT_EQ(market->Items()[0]->VTThriftData()->Id(), 30) << "the bulk goods' own";
}

// The goods' picture opens the goods in detail; its right button buys them, its left one only
// closes. The buy button of the entry buys at once.
TEST_F(MarketViewTest, TheGoodsPictureOpensTheGoodsInDetailWhichBuysThem) {
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_FALSE(market->Items().empty());
  Ref<MarketItemView> entry = market->Items()[0];
  const Ptr<VTQ_ShopInfoResponse> goods = entry->VTThriftData();
  Ref<ui::ItemCellView> picture = entry->Object().GetComponentInChildren<ui::ItemCellView>();
  ASSERT_TRUE(picture);
  // The click opens the scene registered in the fixture's constructor. Closing it turns popup
  // false again, and this is how both buttons are seen to close the viewer.
  picture->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(popup) << "the goods in detail";
  EXPECT_EQ(popup->Response(), goods);
  EXPECT_TRUE(Buys().empty());
  popup->_OnFunction(ui::ItemViewer::LeftKey);
  StepFrames(3);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(Buys().empty()) << "closing buys nothing";

  picture->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(popup);
  popup->_OnFunction(ui::ItemViewer::RightKey);
  StepFrames(3);
  // Exactly one purchase was sent, and it must carry the id, site and shop of the entry whose
  // picture was clicked.
  ASSERT_EQ(Buys().size(), 1u);
  EXPECT_EQ(Buys()[0]->Id(), goods->Id());
  EXPECT_EQ(Buys()[0]->Site(), goods->Site());
  EXPECT_EQ(Buys()[0]->Shop_type(), 2);
  EXPECT_FALSE(popup);

  // The entry's own button sends its request within the call: no frame is stepped and no viewer
  // opens before the count rises to 2.
  entry->OnFunction(MarketItemView::BuyKey);
  EXPECT_EQ(Buys().size(), 2u);
}

// Goods that a general's weapon is made of mark whether some general still lacks them; other
// goods mark their rarity.
TEST_F(MarketViewTest, GoodsAGeneralsWeaponNeedsMarkWhetherHeStillLacksThem) {
  constexpr int32_t kIronOre = 40077;
  auto weapon = MakePtr<messages::WeaponDetailResponse>();
  weapon->SetWeaponId(301);
  weapon->SetItemId(kIronOre);
  weapon->SetItemNum(5);
  auto star = MakePtr<messages::GeneralStarResponse>();
  star->SetGeneral_id(190001);
  star->SetRequiredWeapon(List<Ptr<messages::WeaponDetailResponse>>{weapon});
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190001);
  general->SetGeneralStarWeapon(star);
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{general});
  // Both calls use instance 800, so the second is an update of the same stack from 2 to 5 and not
  // a second stack.
  auto hold = [](int32_t count) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    entry->SetInstanceID(800);
    entry->SetItemId(kIronOre);
    entry->SetNums(count);
    bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(bag);
  };

  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_FALSE(market->Items().empty());
  Ref<MarketItemView> entry = market->Items()[0];
  // The edits go to clones, so the records the entry received from the answer stay as they were.
  auto goods = PtrCast<VTQ_ShopInfoResponse>(protocol::Records::Clone(*entry->VTThriftData()));
  auto resource =
      PtrCast<messages::VTQ_ResourceResponse>(protocol::Records::Clone(*goods->Resource()));
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(kIronOre);
  resource->SetItemDetail(detail);
  goods->SetResource(resource);
  // Looks the mark up at each call and counts a missing one as not shown.
  auto rareShown = [&] {
    auto mark = entry->RefData()->GetEngineElementSceneObject(MarketItemView::RareMark);
    return mark && mark->ActiveSelf();
  };

  // The bag is changed before the goods are set, because the mark is read right after the entry
  // takes the record. Rarity is set against the expected result, here and in the next case, so
  // only the weapon's need can explain it.
  hold(2);
  goods->SetIsRarity(false);
  entry->SetVTThriftData(goods);
  EXPECT_TRUE(rareShown()) << "2 of the 5 the weapon needs";
  hold(5);
  goods->SetIsRarity(true);
  entry->SetVTThriftData(goods);
  EXPECT_FALSE(rareShown()) << "he holds all he needs: the goods are not pointed out";
  // The detail belongs to the goods already built, so the change reaches them; setting them again
  // makes the entry work out its mark anew. Rarity is still true from the case before, and now it
  // decides.
  detail->SetItemId(kIronOre + 1);
  entry->SetVTThriftData(goods);
  EXPECT_TRUE(rareShown()) << "goods no weapon needs show their rarity";
  // The manager is reached through a shared Instance, so the general made up here is taken out
  // again.
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>::Make());
}

// A discount above 0 shows its figure through its text; none, or 0, hides the label.
TEST_F(MarketViewTest, ADiscountShowsItsFigure) {
  SetText(MarketItemView::kDiscountText, "{0}% off");
  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_FALSE(market->Items().empty());
  Ref<MarketItemView> entry = market->Items()[0];
  auto goods = PtrCast<VTQ_ShopInfoResponse>(protocol::Records::Clone(*entry->VTThriftData()));
  auto price = MakePtr<messages::VTQ_ResourceResponse>();
  goods->SetConsumeResource(List<Ptr<messages::VTQ_ResourceResponse>>{price});
  struct Case {
    int32_t off;
    int32_t now;
    int8_t state;
    std::string shown;  // empty: hidden
  };
  // One record serves all four cases, so the label has to hide again after showing 30. The figure
  // comes from Discount_show and not from the price: 20 shows as "20% off" beside a price of 100,
  // and -5 hides just like 0.
  for (const Case& c : {Case{20, 100, 0, "20% off"}, Case{30, 70, 1, "30% off"},
                        Case{0, 100, 0, ""}, Case{-5, 100, 0, ""}}) {
    SCOPED_TRACE(::testing::Message() << c.off << "% off " << c.now << " state " << int(c.state));
    goods->SetDiscount_show(c.off);
    goods->SetState(c.state);
    price->SetNum(c.now);
    entry->SetVTThriftData(goods);
    auto label = entry->RefData()->GetEngineElement<ui::UILabel>(MarketItemView::DiscountLabel);
    ASSERT_TRUE(label);
    // A hidden label reads as empty here, so text left over from an earlier case does not matter.
    EXPECT_EQ(label->Object().ActiveSelf() ? label->text() : "", c.shown);
  }
}

// Technique parts are sold as equipment: their corner mark says whether a part of the technique
// tree not yet activated still takes them, whatever their rarity.
TEST_F(MarketViewTest, EquipmentGoodsMarkWhetherATechniquePartStillTakesThem) {
  constexpr int32_t kActivated = 3001;
  constexpr int32_t kWaiting = 3002;
  // Builds a resource with equipment detail and no item detail. Parts and goods are both made this
  // way, so they can match by the detail's id alone.
  auto equipment = [](int32_t id) {
    auto resource = MakePtr<messages::VTQ_ResourceResponse>();
    auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
    detail->SetId(id);
    resource->SetWuqiDetail(detail);
    return resource;
  };
  auto part = [&](int32_t id, int8_t state) {
    auto p = MakePtr<messages::ArtificePart>();
    p->SetResourceResponse(equipment(id));
    p->SetPartState(state);
    return p;
  };
  // One part is activated (state 1) and one still waits (state 0), so the tree holds a match for
  // either outcome.
  auto child = MakePtr<messages::ArtificeChild>();
  child->SetArtificePartList(
      List<Ptr<messages::ArtificePart>>{part(kActivated, 1), part(kWaiting, 0)});
  auto technique = MakePtr<messages::Artifice>();
  technique->SetArtificeChildList(List<Ptr<messages::ArtificeChild>>{child});
  auto techniques = state::TechniqueManager::Instance();
  techniques->Start();
  techniques->LocalCache(List<Ptr<messages::Artifice>>{technique});

  ASSERT_TRUE(Open());
  market->SetShopType(2);
  Answer();
  StepFrames(10, 0.05);
  ASSERT_FALSE(market->Items().empty());
  Ref<MarketItemView> entry = market->Items()[0];
  auto rareShown = [&] {
    auto mark = entry->RefData()->GetEngineElementSceneObject(MarketItemView::RareMark);
    return mark && mark->ActiveSelf();
  };
  struct Case {
    int32_t equipment;
    bool rare;
    bool marked;
  };
  // Rarity is the opposite of the expected mark in each case, so it cannot be what decides. 3002
  // still waits and is marked; 3001 is activated and is not; 9999 belongs to no part and stays
  // unmarked although rare.
  for (const Case& c :
       {Case{kWaiting, false, true}, Case{kActivated, true, false}, Case{9999, true, false}}) {
    // From the second pass on this clones the goods of the case before; the resource and the
    // rarity, on which the cases differ, are both set anew.
    auto goods = PtrCast<VTQ_ShopInfoResponse>(protocol::Records::Clone(*entry->VTThriftData()));
    goods->SetResource(equipment(c.equipment));
    goods->SetIsRarity(c.rare);
    entry->SetVTThriftData(goods);
    EXPECT_EQ(rareShown(), c.marked) << c.equipment;
  }
  techniques->Destroy();
}

}  // namespace
}  // namespace vt::bag
