/*
 * Checks the recharge frame with its two pages, the shop of offers and the VIP privileges, by
 * pushing server records into the open screen. Full() builds a complete state that chooses the
 * page, Claimed() a small record that only changes gift states, and single tests push progress
 * records of their own. Each helper steps the engine after its push, so the labels, dots and cells
 * read afterwards already reflect the record. Taps end either in a request, in the payment service
 * or in another screen, and the tests look at the one expected as well as at those that must stay
 * untouched.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "core/services/vt_services.h"
#include "features/bag/bag_install.h"
#include "features/bag/recharge/privilege_panel.h"
#include "features/bag/recharge/recharge_frame_view.h"
#include "features/bag/recharge/recharge_shop_panel.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "protocol/item/resource.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using messages::RechargeGift;
using messages::RechargeInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::SpecialInfo;
using messages::VTQ_RechargeVipAllResponse;
using messages::VTQ_RechargeVipRequest;
using messages::VTQ_RechargeVipResponse;
using messages::VTQ_ResourceResponse;
using View = RechargeFrameView;

// The payment of a machine that has none: it keeps what it was asked.
class RefusingPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

List<Ptr<VTQ_ResourceResponse>> Jade(int32_t num) {
  auto reward = MakePtr<VTQ_ResourceResponse>();
  reward->SetType(2);
  reward->SetResource("Jade");
  reward->SetIcon(1003);
  reward->SetNum(num);
  return {reward};
}

// A gift whose only varying part is its state: 0 is still open, 1 is taken.
Ptr<RechargeGift> Gift(int8_t state) {
  auto gift = MakePtr<RechargeGift>();
  gift->SetAward(Jade(10));
  gift->SetOriginalPrice(300);
  gift->SetPrice(120);
  gift->SetState(state);
  return gift;
}

// Levels `from` to `to` in ascending order; the free gifts of `claimed` taken.
PrivilegePanel::InfoMap Levels(int32_t from, int32_t to, const std::set<int32_t>& claimed = {}) {
  auto levels = PrivilegePanel::InfoMap::Make();
  for (int32_t level = from; level <= to; ++level) {
    auto info = MakePtr<SpecialInfo>();
    // The special gift stays open at every level, so differences in the dots and in the page
    // chosen come from the free gift alone.
    info->SetSpecialGift(Gift(0));
    info->SetFreeGift(Gift(claimed.contains(level) ? 1 : 0));
    info->SetSpecialDesc(List<protocol::String>{"Daily sweeps +1", "Market slots +1"});
    levels.Set(level, info);
  }
  return levels;
}

// Name, shown price and icon are the same for every offer; tests that depend on one of them change
// it on the record returned.
Ptr<RechargeInfo> Offer(int32_t id, int32_t price) {
  auto offer = MakePtr<RechargeInfo>();
  offer->SetId(id);
  offer->SetName("Pouch of jade");
  offer->SetPriceDesc("$4.99");
  offer->SetGiveNum(30);
  offer->SetIcon(104801);
  offer->SetPrice(price);
  return offer;
}

class RechargeFrameViewTest : public vt::testing::FeatureTest {
 protected:
  RechargeFrameViewTest() {
    // The component types have to be in the scene's registry before the template is opened,
    // because the template is built from them.
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
    SetRow(Row(View::kSceneId, {ResponseId::RechargeVipAll}));
    // The progress label is made from this pattern, so it must be set for labels such as 420/1000
    // to appear.
    SetText(View::kProgressText, "{0}/{1}");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  }
  ~RechargeFrameViewTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  // Pushes a complete state and lets one step pass. The points are fixed at 420 of 1000, the next
  // level is one above the given level, and both pages are filled whichever of them is opened.
  void Full(int8_t openType, int32_t vipLevel, PrivilegePanel::InfoMap levels,
            List<Ptr<RechargeInfo>> offers = {}) {
    auto record = MakePtr<VTQ_RechargeVipAllResponse>();
    record->SetRespType(View::FullState);
    record->SetVipLevel(vipLevel);
    record->SetNextVipLevel(vipLevel + 1);
    record->SetExp(420);
    record->SetMaxExp(1000);
    record->SetOpenType(openType);
    auto shop = MakePtr<VTQ_RechargeVipResponse>();
    // The default argument is a null list handle; an empty list is put in its place so that the
    // shop page always carries a list.
    shop->SetListInfo(offers ? offers : List<Ptr<RechargeInfo>>::Make());
    auto privileges = MakePtr<VTQ_RechargeVipResponse>();
    privileges->SetSpecialInfoMap(std::move(levels));
    record->SetOpenMap({{View::ShopPage, shop}, {View::PrivilegePage, privileges}});
    Push(ResponseId::RechargeVipAll, record);
    Step();
  }
  // A gift record of the server: the free gift of `level` taken.
  void Claimed(int32_t level, std::optional<int32_t> exp = std::nullopt) {
    auto record = MakePtr<VTQ_RechargeVipAllResponse>();
    record->SetRespType(View::GiftClaimed);
    // Without `exp` both progress fields stay unset, which makes a record that speaks of the gift
    // alone.
    if (exp) {
      record->SetExp(*exp);
      record->SetMaxExp(1000);
    }
    auto info = MakePtr<SpecialInfo>();
    auto gift = MakePtr<RechargeGift>();
    gift->SetState(1);
    info->SetFreeGift(gift);
    auto page = MakePtr<VTQ_RechargeVipResponse>();
    page->SetSpecialInfoMap({{level, info}});
    record->SetOpenMap({{View::PrivilegePage, page}});
    Push(ResponseId::RechargeVipAll, record);
    Step();
  }
  // Looks the panel up through the frame's table on each call and dereferences the element at
  // once, so the view must be open and the element present.
  Ref<PrivilegePanel> Privileges() {
    return view->RefData()
        ->GetEngineElementSceneObject(View::PrivilegePanelElement)
        ->GetComponent<PrivilegePanel>();
  }
  Ref<RechargeShopPanel> Shop() {
    return view->RefData()
        ->GetEngineElementSceneObject(View::ShopPanel)
        ->GetComponent<RechargeShopPanel>();
  }
  // The number on a button's new tag. A missing button, a missing tag and a hidden tag all give 0,
  // so 0 means that no dot is seen, not that a dot exists with nothing on it.
  static int Dot(core::IVTRefData& table, int id) {
    auto button = table.GetEngineElement<ui::VTUIEventTrigger>(id);
    Ref<ui::VTNewTagView> dot = button ? button->GetVTNewTagView() : nullptr;
    return dot && dot->Object().ActiveSelf() ? dot->TagNum() : 0;
  }
  // The element must be in the table: the result of the lookup is dereferenced without a test.
  static bool Shown(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  void TapBuy(RechargeShopItem& cell) { TapPanel(*cell.RefData(), RechargeShopItem::BuyButton); }
  void TapPanel(core::IVTRefData& table, int id) {
    TapObject(*table.GetEngineElementSceneObject(id));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<RefusingPay> pay = MakePtr<RefusingPay>();
  Ref<View> view;
};

TEST_F(RechargeFrameViewTest, AFullStateFillsTheHeaderAndOpensItsTabTitledByTheTab) {
  ASSERT_TRUE(view);
  Full(View::PrivilegePage, 3, Levels(1, 5, {1, 2}));
  EXPECT_EQ(TextOf(View::VipLevelLabel), "3");
  EXPECT_EQ(TextOf(View::NextLevelLabel), "4");
  // What is missing is the maximum less the points held: 1000 - 420 = 580.
  EXPECT_EQ(TextOf(View::MissingExpLabel), "580");
  EXPECT_EQ(TextOf(View::ProgressLabel), "420/1000");
  // The tab's label keeps its spaces.
  EXPECT_EQ(TextOf(View::TitleLabel), "VIP privileges");
  core::IVTRefData& table = *view->RefData();
  EXPECT_TRUE(Shown(table, View::PrivilegePanelElement));
  EXPECT_FALSE(Shown(table, View::ShopPanel));
  // The panel the frame holds as current must be the very object found in its table, not another
  // one of the same type.
  EXPECT_EQ(RefCast<PrivilegePanel>(view->Panel()), Privileges());
  // At level 3 with the gifts of 1 and 2 taken, only that of level 3 can be claimed. Levels 4 and
  // 5 are open as well but not reached, so they add nothing.
  EXPECT_EQ(Dot(table, View::PrivilegeTab), 1);
}

TEST_F(RechargeFrameViewTest, PointsPastTheNextLevelShowNoneMissingAndNoPointsNeededAFullBar) {
  auto record = MakePtr<VTQ_RechargeVipAllResponse>();
  record->SetRespType(View::Progress);
  record->SetExp(1200);
  // With 1200 points against a maximum of 0 the plain difference would be -1200; the label has to
  // stop at 0, and filling the bar must cope with a maximum of zero.
  record->SetMaxExp(0);
  Push(ResponseId::RechargeVipAll, record);
  Step();
  EXPECT_EQ(TextOf(View::MissingExpLabel), "0");
  EXPECT_EQ(TextOf(View::ProgressLabel), "1200/0");
}

TEST_F(RechargeFrameViewTest, ThePrivilegeTabOpensOnTheFirstReachedOpenFreeGiftElseTheNextLevel) {
  struct Case {
    int32_t vip;
    std::set<int32_t> claimed;
    int32_t shown;
    bool nextArrow;
  };
  // At VIP 4 with gifts 1 and 2 taken, page 3 is the first open one. With 1 to 4 taken, the next
  // level, 5, is shown. At VIP 10 there is no level 11 in the map, so the page stays at 10 and the
  // next arrow goes.
  for (const Case& c : std::vector<Case>{{4, {1, 2}, 3, true},
                                         {4, {1, 2, 3, 4}, 5, true},
                                         {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, false}}) {
    Full(View::PrivilegePage, c.vip, Levels(1, 10, c.claimed));
    Ref<PrivilegePanel> panel = Privileges();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->CLv(), c.shown) << "VIP " << c.vip;
    // The panel's level and the level drawn by its page are kept apart, so both are compared.
    EXPECT_EQ(panel->Current()->CurrentShowLv(), c.shown);
    EXPECT_EQ(Shown(*panel->RefData(), PrivilegePanel::NextArrow), c.nextArrow);
  }
  // Level 1 has nothing before it, whatever the map holds below it.
  Full(View::PrivilegePage, 1, Levels(0, 3, {0}));
  // The map starts at level 0 here, so a previous arrow decided by the map alone would still be
  // shown on page 1.
  EXPECT_EQ(Privileges()->CLv(), 1);
  EXPECT_FALSE(Shown(*Privileges()->RefData(), PrivilegePanel::PreviousArrow));
}

TEST_F(RechargeFrameViewTest, AnArrowTurnsOnePageAndIsLockedForHalfASecond) {
  Full(View::PrivilegePage, 3, Levels(1, 6, {1, 2}));
  Ref<PrivilegePanel> panel = Privileges();
  ASSERT_EQ(panel->CLv(), 3);
  Ref<PrivilegeLevelItem> before = panel->Current();
  TapPanel(*panel->RefData(), PrivilegePanel::NextArrow);
  // The second tap comes before any time has passed and must be ignored; if it counted, the panel
  // would stand at 5 and not at 4.
  TapPanel(*panel->RefData(), PrivilegePanel::NextArrow);
  EXPECT_EQ(panel->CLv(), 4);
  // Turning a page brings in a different page object, so references to the page and its table
  // taken before the turn no longer speak of the current one.
  EXPECT_NE(panel->Current(), before);
  EXPECT_EQ(panel->Current()->CurrentShowLv(), 4);
  // The page above the player's level shows no dot for its open free gift.
  EXPECT_EQ(Dot(*panel->Current()->RefData(), PrivilegeLevelItem::FreeButton), 0);
  // Waits past the half second of the lock, so that the next tap counts again.
  Step(0.6);
  TapPanel(*panel->RefData(), PrivilegePanel::PreviousArrow);
  EXPECT_EQ(panel->CLv(), 3);
  EXPECT_EQ(panel->Current()->CurrentShowLv(), 3);
}

TEST_F(RechargeFrameViewTest, ClaimingTheFreeGiftSendsItsLevelAndTheServersRecordGreysItAndTheDot) {
  Full(View::PrivilegePage, 3, Levels(1, 5, {1, 2}));
  Ref<PrivilegeLevelItem> page = Privileges()->Current();
  // The same table is read before and after the server's record, which works because a gift record
  // refreshes the page in place and does not replace it.
  core::IVTRefData& pageTable = *page->RefData();
  EXPECT_EQ(Dot(pageTable, PrivilegeLevelItem::FreeButton), 1);
  TapPanel(pageTable, PrivilegeLevelItem::FreeButton);
  auto sent = Requests<VTQ_RechargeVipRequest>(RequestId::RechargeVip);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), PrivilegeLevelItem::ClaimFreeGift);
  EXPECT_EQ(sent[0]->OpenType(), 0);
  EXPECT_EQ(sent[0]->VipLvl(), 3);
  // Nothing changes before the server's record.
  EXPECT_FALSE(Shown(pageTable, PrivilegeLevelItem::FreeClaimedMark));
  Claimed(3);
  EXPECT_TRUE(Shown(pageTable, PrivilegeLevelItem::FreeClaimedMark));
  // The button stays in view but is disabled, which differs from being hidden.
  EXPECT_EQ(
      pageTable.GetEngineElement<ui::VTUIEventTrigger>(PrivilegeLevelItem::FreeButton)->State(),
      ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Dot(pageTable, PrivilegeLevelItem::FreeButton), 0);
  // Gifts 1, 2 and 3 are now all taken, so no level that is reached has anything left to claim and
  // the tab loses its dot too.
  EXPECT_EQ(Dot(*view->RefData(), View::PrivilegeTab), 0);
  // The gift states alone leave the progress shown; a record carrying progress shows it again.
  const std::string before = TextOf(View::ProgressLabel);
  // Makes sure there is real progress on show; otherwise a record that wiped the label to zeros
  // could pass the comparison that follows.
  EXPECT_NE(before, "0/0");
  Claimed(3);
  EXPECT_EQ(TextOf(View::ProgressLabel), before);
  // The same gift is reported again, now with points: 600 of 1000 leaves 400 missing.
  Claimed(3, 600);
  EXPECT_EQ(TextOf(View::ProgressLabel), "600/1000");
  EXPECT_EQ(TextOf(View::MissingExpLabel), "400");
}

TEST_F(RechargeFrameViewTest, OffersGoFourToARowAndATapPaysForTheOfferOrOpensTheCard) {
  auto offers = List<Ptr<RechargeInfo>>::Make();
  auto card = Offer(30, 500);
  card->SetOneResource(List<Ptr<VTQ_ResourceResponse>>::Make());  // present, though empty
  // Nine plain offers get the ids 11 to 19, and the card goes in ahead of the fifth. It therefore
  // sits at index 4 of ten, with id 30.
  for (int32_t i = 0; i < 9; ++i) {
    if (i == 4) offers.Add(card);
    offers.Add(Offer(11 + i, 499));
  }
  Full(View::ShopPage, 3, Levels(1, 3), offers);
  Ref<RechargeShopPanel> shop = Shop();
  ASSERT_TRUE(shop);
  EXPECT_EQ(TextOf(View::TitleLabel), "Recharge");
  // Ten offers at four to a row need three rows, the last of them holding two.
  EXPECT_EQ(shop->ShelfItemList().size(), 3u);
  ASSERT_EQ(shop->RechargeShopItemList().size(), 10u);
  Step();  // the grid lays its rows out on its next update

  // Index 1 is the offer with id 12, priced 499; the payment is asked with price, id and a shop id
  // of 0.
  TapBuy(*shop->RechargeShopItemList()[1]);
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{499, 12, 0}));

  bool opened = false;
  // Makes the card's scene one that can be opened and notes when that happens.
  Openable(WelfareCardView::kSceneId, [&opened] { opened = true; });
  TapBuy(*shop->RechargeShopItemList()[4]);
  EXPECT_TRUE(opened);
  // Still the one payment from before: a tap on the card opens its screen and charges nothing by
  // itself.
  EXPECT_EQ(pay->asked.size(), 1u);

  // A progress record carrying a changed offer re-fills its cell alone.
  auto record = MakePtr<VTQ_RechargeVipAllResponse>();
  record->SetRespType(View::Progress);
  auto changed = Offer(12, 499);
  changed->SetName("Pouch of jade, bonus spent");
  record->SetRechargeInfo(changed);
  Push(ResponseId::RechargeVipAll, record);
  Step();
  // Compares the record handles and not their contents, so the cell has to hold the very record
  // that came with the progress.
  EXPECT_EQ(shop->RechargeShopItemList()[1]->Response, changed);
  EXPECT_NE(shop->RechargeShopItemList()[0]->Response, changed);
}

TEST_F(RechargeFrameViewTest, TwoShelfRowsStandWholeInThePanelAndEveryNameReadsAtOneSize) {
  // Eight offers fill two rows of four. The longer name at index 4 and the longer price at index 5
  // both fall in the second row, the one nearer to the panel's lower edge.
  auto offers = List<Ptr<RechargeInfo>>::Make();
  for (int32_t i = 0; i < 8; ++i) {
    Ptr<RechargeInfo> offer = Offer(11 + i, 499);
    if (i == 4) offer->SetName("Treasury of jade");
    if (i == 5) offer->SetPriceDesc("$49.99");
    offers.Add(offer);
  }
  Full(View::ShopPage, 3, Levels(1, 3), offers);
  // The grid and the panel need a few updates before cell positions and label sizes are final, and
  // both are measured below.
  StepFrames(3);
  Ref<RechargeShopPanel> shop = Shop();
  ASSERT_TRUE(shop);
  Ref<ui::UIPanel> clip = shop->Object().GetComponentInChildren<ui::UIPanel>();
  ASSERT_TRUE(clip);
  ASSERT_EQ(shop->RechargeShopItemList().size(), 8u);
  // A set keeps each size once, so a single entry at the end means that all eight names are drawn
  // at the same size.
  std::set<int> sizes;
  for (const Ref<RechargeShopItem>& cell : shop->RechargeShopItemList()) {
    core::IVTRefData& table = *cell->RefData();
    Ref<ui::UISprite> buy = table.GetEngineElementSceneObject(RechargeShopItem::BuyButton)
                                ->GetComponent<ui::UISprite>();
    ASSERT_TRUE(buy);
    // The whole button has to lie inside the panel's clipping area; a partly cut one fails.
    EXPECT_TRUE(clip->IsVisibleAll(*buy)) << "the price of offer " << cell->Response->Id();
    Ref<ui::UILabel> name = table.GetEngineElement<ui::UILabel>(RechargeShopItem::NameLabel);
    ASSERT_TRUE(name);
    // Reads the size after the label has fitted its text, not the size it was given, so shrinking
    // to fit shows up here.
    EXPECT_GE(name->finalFontSize(), 14) << name->text();
    sizes.insert(name->finalFontSize());
  }
  EXPECT_EQ(sizes.size(), 1u) << "the treasury's name is drawn smaller than the others";
}

// The jade an offer gives reads as jade, not as a bare figure beside a picture, whole beside the
// picture and clear of the popular mark; an offer that gives none shows no figure.
TEST_F(RechargeFrameViewTest, AnOffersJadeIsNamedBesideItsPicture) {
  Map<int32_t, protocol::String> shipped = vt::testing::ShippedTexts();
  ASSERT_TRUE(shipped.ContainsKey(RechargeShopItem::kJadeAmountText));
  // Uses the shipped wording for the amount, so the width measured below is the width of the text
  // a player gets.
  SetText(RechargeShopItem::kJadeAmountText, shipped.At(RechargeShopItem::kJadeAmountText).Str());
  auto offers = List<Ptr<RechargeInfo>>::Make();
  offers.Add(Offer(11, 499));
  Ptr<RechargeInfo> big = Offer(12, 4999);
  big->SetGiveNum(1000);
  big->SetGiveDesc("Bonus 1000 jade");
  big->SetRecommendDesc("Popular");
  offers.Add(big);
  Ptr<RechargeInfo> card = Offer(13, 499);
  card->SetGiveNum(0);
  offers.Add(card);
  Full(View::ShopPage, 3, Levels(1, 3), offers);
  StepFrames(3);
  Ref<RechargeShopPanel> shop = Shop();
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->RechargeShopItemList().size(), 3u);
  // Corners run from the bottom left clockwise, so 0 and 2 are opposite ones and give the smallest
  // and largest x and y of an upright widget.
  auto box = [](core::IVTRefData& table, int id) {
    const std::array<glm::vec3, 4> corners =
        table.GetEngineElement<ui::UIWidget>(id)->worldCorners();
    return std::pair{glm::vec2(corners[0]), glm::vec2(corners[2])};
  };
  // Two boxes are apart as soon as they are separated along one axis; edges that just touch count
  // as apart.
  auto apart = [](std::pair<glm::vec2, glm::vec2> a, std::pair<glm::vec2, glm::vec2> b) {
    return a.second.x <= b.first.x || b.second.x <= a.first.x || a.second.y <= b.first.y ||
           b.second.y <= a.first.y;
  };
  for (int i = 0; i < 2; ++i) {
    RechargeShopItem& offer = *shop->RechargeShopItemList()[static_cast<size_t>(i)];
    core::IVTRefData& table = *offer.RefData();
    const int32_t jade = i == 0 ? 30 : 1000;
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(table, RechargeShopItem::GiveNumLabel),
              std::to_string(jade) + " jade");
    const auto figure = box(table, RechargeShopItem::GiveNumLabel);
    // The cell's own widget gives its bounds; only the left and right sides matter for the figure,
    // as the height is not checked.
    const std::array<glm::vec3, 4> ground =
        offer.Object().GetComponent<ui::UIWidget>()->worldCorners();
    const std::pair cell{glm::vec2(ground[0]), glm::vec2(ground[2])};
    EXPECT_TRUE(figure.first.x >= cell.first.x && figure.second.x <= cell.second.x)
        << jade << " jade runs past its cell";
    EXPECT_TRUE(apart(figure, box(table, RechargeShopItem::IconSprite))) << jade;
    // Only the second offer was given a recommendation, so only there is a mark that could cover
    // the figure.
    if (i == 1) EXPECT_TRUE(apart(box(table, RechargeShopItem::RecommendLabel), figure));
  }
  // The third offer gives 0, and the label itself must be off, not reading zero jade.
  EXPECT_FALSE(Shown(*shop->RechargeShopItemList()[2]->RefData(), RechargeShopItem::GiveNumLabel));
}

}  // namespace
}  // namespace vt::bag
