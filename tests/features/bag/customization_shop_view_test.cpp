#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/managers/resource_des_manager.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/customization_shop_view.h"
#include "net/request_factory.h"
#include "protocol/item/customized_gift.h"
#include "protocol/item/recharge_gift.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::bag {
namespace {

using messages::CustomizeGiftInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CustomizeGiftRequest;
using messages::VTQ_CustomizeGiftResponse;
using ui::SlotUIItem;
using ui::VTUITriggerState;
using View = CustomizationShopView;
using SlotState = SlotUIItem::SolotUIItemState;

// Reports payment as open and keeps the arguments of Recharge, so that buying a pack leaves a
// record rather than a charge.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  // Entries are amount, goods id, shop id, in the order the calls came.
  std::vector<std::array<int32_t, 3>> asked;
};

// Collects the dialog items the dialog manager announces. A test reads the question from an item's
// data and plays the player's answer by calling its callback.
class Dialogs final : public resources::IDialogMonitor, public Trackable {
 public:
  void OnAppendDialog(const Ptr<resources::VTDialogItem>& item) override { items.push_back(item); }
  std::vector<Ptr<resources::VTDialogItem>> items;
};

// The shop against its scenario: shop 7 with packs 71 (slot 0 chosen, 1 and 2 empty), 72 (both
// slots chosen) and 73 (both empty); every slot-choice request answers all slots' candidates
// (slot 1: Red Gem, Skill Scroll, Recruit Token; slot 2: Coins, Provisions, Skill Scroll), and
// saving pack 71 answers it with Jade, Red Gem and Skill Scroll.
class CustomizationShopViewTest : public vt::testing::FeatureTest {
 protected:
  // Services, components and the scenario are set up before the template opens and the first
  // request goes out, as both depend on them. Fatal assertions cannot be used in a constructor, so
  // the first test checks `shop` itself.
  CustomizationShopViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
    resources::DialogMgr::Instance()->Register(dialogs);
    // The placeholder takes the list of chosen rewards, which lets the save test check the whole
    // question.
    SetText(CustomizationShopSelectPanel::kConfirmText, "Save {0}?");
    UseScenario("customization_shop_view.json");
    shop = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::CustomizeGift})));
    // This opening request is entry 0 of Sent(), so the first request a test causes is entry 1.
    net::RequestFactory::SendVTQ_CustomizeGiftRequest(
        0, 7, 0, Map<int32_t, Ptr<messages::CustomizeGiftInfoAward>>());
    AnswerSent();
    StepFrames(3);
  }
  // The dialog recorder is a member and dies with the fixture, so the manager, a singleton, has to
  // let go of it here. The pay service is replaced by null for the same reason.
  ~CustomizationShopViewTest() override {
    resources::DialogMgr::Instance()->Unregister(dialogs);
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  Ref<CustomizationShopItem> Pack(int i) { return shop->Packs().at(static_cast<size_t>(i)); }
  // The element is used unchecked, so `id` has to name an event trigger in the owner's data.
  static VTUITriggerState ButtonState(core::VTRefBehaviour& owner, int id) {
    return owner.RefData()->GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  // Only active slots are listed, so the length of the result also checks how many slots a pack
  // shows: three for pack 71, two for pack 72.
  std::vector<SlotState> States(const std::vector<Ref<SlotUIItem>>& slots) {
    std::vector<SlotState> states;
    for (const Ref<SlotUIItem>& slot : slots) {
      if (slot && slot->Object().ActiveSelf()) states.push_back(slot->CurrentState());
    }
    return states;
  }
  // Taps a slot of a pack cell, through the camera on its ground, and lets the choices and the
  // panel arrive.
  Ref<CustomizationShopSelectPanel> TapSlot(int pack, int slot) {
    // The touch goes to the slot's child named "tap", not to the slot itself. If the child is
    // missing, the failure is recorded and the rest goes on without a touch, so the caller must
    // still check the returned panel.
    engine::Transform* tap =
        Pack(pack)->Slots().at(static_cast<size_t>(slot))->GetTransform().Find("tap");
    EXPECT_NE(tap, nullptr) << "the slot has no ground to tap";
    if (tap) TapObject(tap->Object());
    AnswerSent();
    StepFrames(4);
    return shop->SelectPanel();
  }
  // The candidate is a position in the list of the slot being chosen, not a reward's identity: 0
  // is Red Gem while slot 1 is chosen, but Coins for slot 2.
  void Choose(CustomizationShopSelectPanel& panel, int candidate) {
    panel.Candidates().at(static_cast<size_t>(candidate))->OnFunction();
    StepFrames(2);
  }
  // Every customization request so far, the constructor's included.
  std::vector<Ptr<VTQ_CustomizeGiftRequest>> Sent() {
    return Requests<VTQ_CustomizeGiftRequest>(RequestId::CustomizeGift);
  }

  Ref<View> shop;
  Ptr<KeptPay> pay = MakePtr<KeptPay>();
  Dialogs dialogs;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Follows pack 71 from two empty slots to a purchase. The order matters: the request counts and
// the panel's state carry over from step to step.
TEST_F(CustomizationShopViewTest, ChoosingEverySlotAndSavingEnablesTheBuyButton) {
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->Packs().size(), 3u);
  EXPECT_EQ(States(Pack(0)->Slots()),
            (std::vector<SlotState>{SlotState::Change, SlotState::Add, SlotState::Add}));
  // Pack 71 still has two empty slots, so it cannot be bought; pack 72, with both slots chosen,
  // can.
  EXPECT_EQ(ButtonState(*Pack(0), CustomizationShopItem::BuyButton),
            VTUITriggerState::ShowButDisable);
  EXPECT_EQ(ButtonState(*Pack(1), CustomizationShopItem::BuyButton), VTUITriggerState::Normal);
  // The price reads as the template words it.
  const std::string* price =
      ui::VTRefDataExtension::GetText(*Pack(2)->RefData(), CustomizationShopItem::PriceLabel);
  ASSERT_TRUE(price);
  EXPECT_EQ(*price, "$12");
  // An empty slot's "+" shows.
  const Ref<SlotUIItem>& empty = Pack(0)->Slots().at(1);
  // Counts the parts that are really visible, by their final alpha, and leaves out the "tap"
  // ground. At least two must remain: the slot's background and the plus.
  const auto parts = empty->Object().GetComponentsInChildren<ui::UIWidget>();
  int drawn = 0;
  for (const Ref<ui::UIWidget>& part : parts) {
    if (part->Object().Name() != "tap" && part->finalAlpha > 0.5f) ++drawn;
  }
  EXPECT_GE(drawn, 2) << "the empty slot's ground and its + are not drawn";

  Ref<CustomizationShopSelectPanel> panel = TapSlot(0, 1);
  ASSERT_TRUE(panel);
  // The opening request and the one this tap caused.
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1]->ReqType(), View::ChoicesRequest);
  EXPECT_EQ(Sent()[1]->Id(), 7);
  EXPECT_EQ(Sent()[1]->ShopId(), 71);
  // Asking for candidates carries no choices; the map is filled only in the save request checked
  // further down.
  EXPECT_FALSE(Sent()[1]->ItemMap());
  // The answer holds the candidates of all slots, yet the panel lists just the three of slot 1.
  ASSERT_EQ(panel->Candidates().size(), 3u);
  EXPECT_EQ(panel->Candidates()[1]->Response()->Resource().Str(), "Skill Scroll");
  // Slot 2 is still empty, so saving is not offered yet.
  EXPECT_EQ(ButtonState(*panel, CustomizationShopSelectPanel::SaveButton),
            VTUITriggerState::ShowButDisable);

  Choose(*panel, 0);  // Red Gem into slot 1
  EXPECT_EQ(States(panel->Slots()),
            (std::vector<SlotState>{SlotState::Change, SlotState::Change, SlotState::Add}));
  EXPECT_EQ(States(Pack(0)->Slots()),
            (std::vector<SlotState>{SlotState::Change, SlotState::Add, SlotState::Add}))
      << "the shown pack waits for the server";

  panel->Slots()[1]->OnFunction();  // the slot being chosen: nothing to ask
  EXPECT_EQ(Sent().size(), 2u);
  // Moving to another slot does ask the server, which makes this the third request.
  panel->Slots()[2]->OnFunction();
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(Sent().size(), 3u);
  // SelectId is the index of the slot being chosen, and the candidates have changed with it.
  EXPECT_EQ(shop->SelectId(), 2);
  EXPECT_EQ(panel->Candidates()[0]->Response()->Resource().Str(), "Coins");
  Choose(*panel, 2);  // Skill Scroll into slot 2
  EXPECT_EQ(ButtonState(*panel, CustomizationShopSelectPanel::SaveButton),
            VTUITriggerState::Normal);

  // The dialog host is not installed here: the test answers the question itself.
  vt::testing::ExpectLoggedError host{"DialogManageView"};
  // Both expectations have to exist before the save below, which is what logs the errors.
  vt::testing::ExpectLoggedError load{"Scene Load Error [50002]"};
  panel->OnFunction(CustomizationShopSelectPanel::SaveKey);
  ASSERT_EQ(dialogs.items.size(), 1u);
  auto question = PtrCast<messages::ConfirmmationResponse>(dialogs.items[0]->data);
  ASSERT_TRUE(question);
  // Each reward reads as name, "x" and count with no separator: Jade 60, Red Gem 2 and Skill
  // Scroll 3 give "Jadex60Red Gemx2Skill Scrollx3" in place of {0}.
  EXPECT_EQ(question->Content().Str(), "Save Jadex60Red Gemx2Skill Scrollx3?")
      << "every chosen slot in order, run together";
  // True stands for yes. The save request is expected after this call, and its answer is what
  // updates the pack in the shop.
  dialogs.items[0]->callback(true);
  AnswerSent();
  StepFrames(12);
  ASSERT_EQ(Sent().size(), 4u);
  EXPECT_EQ(Sent()[3]->ReqType(), View::SaveRequest);
  ASSERT_TRUE(Sent()[3]->ItemMap());
  // One entry per slot, so slot 0 is sent along although its Jade was not changed.
  EXPECT_EQ(Sent()[3]->ItemMap().Count(), 3);
  // The pack's own cell has now taken over the choices, three filled slots, which makes it
  // buyable.
  EXPECT_EQ(ButtonState(*Pack(0), CustomizationShopItem::BuyButton), VTUITriggerState::Normal);
  EXPECT_EQ(States(Pack(0)->Slots()),
            (std::vector<SlotState>{SlotState::Change, SlotState::Change, SlotState::Change}));
  EXPECT_FALSE(panel->Object().ActiveSelf()) << "the panel closes on yes";

  Pack(0)->OnFunction(CustomizationShopItem::BuyKey);
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{6, 9201, 71}))
      << "the pack's shop id names the payment's shop";
}

// Pack 72 holds Red Gem in slot 0 and Skill Scroll in slot 1; slot 1's candidates are Red Gem,
// Skill Scroll and Recruit Token.
TEST_F(CustomizationShopViewTest, OnlyTheChosenSlotsRewardIsMarkedAndTappingItAgainEmptiesIt) {
  Ref<CustomizationShopSelectPanel> panel = TapSlot(1, 0);
  ASSERT_TRUE(panel);
  // A picture comes lifted over all its panel draws (in a dialog, over the dialog's own parts).
  const auto partsOf = [](const Ref<CustomizationShopSelectItem>& candidate) {
    return candidate->CacheItem()->Object().GetComponentsInChildren<ui::UIWidget>(true);
  };
  for (const Ref<CustomizationShopSelectItem>& candidate : panel->Candidates()) {
    ASSERT_TRUE(candidate->CacheItem());
    // The lift comes before the slot changes, so the depth check below holds only if the tick ends
    // up above the raised parts.
    for (const Ref<ui::UIWidget>& part : partsOf(candidate)) part->SetDepth(part->depth() + 100);
  }
  panel->Slots()[1]->OnFunction();
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(shop->SelectId(), 1);
  // Red Gem is a candidate for both slots. The mark follows the slot being chosen, not whatever
  // the pack holds anywhere.
  EXPECT_FALSE(panel->Candidates()[0]->IsSelect()) << "Red Gem is slot 0's, not this slot's";
  EXPECT_TRUE(panel->Candidates()[1]->IsSelect());
  {
    // Its tick sits on the picture's corner, drawn over the picture, not hidden under it.
    Ref<ui::UIWidget> tick = panel->Candidates()[1]->RefData()->GetEngineElement<ui::UIWidget>(
        CustomizationShopSelectItem::SelectedMark);
    ASSERT_TRUE(tick);
    for (const Ref<ui::UIWidget>& part : partsOf(panel->Candidates()[1])) {
      EXPECT_GT(tick->depth(), part->depth()) << part->Object().Name();
    }
  }
  {
    Ref<core::IVTRefData> words = panel->Candidates()[1]->RefData();
    const std::string text =
        words->GetEngineElement<ui::UILabel>(CustomizationShopSelectItem::DescLabel)->text();
    // The expected words come from the picture's own item when it has a description, and otherwise
    // from the resource table by the reward's icon id.
    std::string desc = panel->Candidates()[1]->CacheItem()->ItemDesc();
    if (desc.empty()) {
      Ptr<data::ResourseDes> des = app::ResourseDesManager::Instance()->GetItemByIconId(
          panel->Candidates()[1]->Response()->Icon());
      ASSERT_TRUE(des);
      desc = des->Description().Str();
    }
    // Without this check, two empty texts would count as a match.
    EXPECT_FALSE(desc.empty());
    EXPECT_EQ(text, desc) << "the words are the reward's description";
  }
  // The marked reward's picture tapped again: the slot empties, as a tap on its words does.
  ASSERT_TRUE(panel->Candidates()[1]->CacheItem());
  panel->Candidates()[1]->CacheItem()->OnFunction();
  EXPECT_FALSE(panel->Candidates()[1]->IsSelect());
  EXPECT_EQ(States(panel->Slots()), (std::vector<SlotState>{SlotState::Change, SlotState::Add}));
  EXPECT_EQ(ButtonState(*panel, CustomizationShopSelectPanel::SaveButton),
            VTUITriggerState::ShowButDisable);
  // Emptying the slot changed the panel's copy only; the pack in the shop keeps both rewards
  // because nothing was saved.
  EXPECT_EQ(States(Pack(1)->Slots()),
            (std::vector<SlotState>{SlotState::Change, SlotState::Change}));
}

// Pushes a purchase answer straight to the shop, without a request, and follows the cells of the
// sold-out packs until they are hidden.
TEST_F(CustomizationShopViewTest, SoldOutPacksFlyOutAndTheGridClosesAfterTheLast) {
  ASSERT_EQ(shop->Packs().size(), 3u);
  auto bought = MakePtr<VTQ_CustomizeGiftResponse>();
  bought->SetRespType(View::BoughtAnswer);
  auto packs = List<Ptr<CustomizeGiftInfo>>::Make();
  // Pairs of pack shop id and purchases left. Both 0 and -1 count as sold out, so packs 71 and 73
  // fly out while 72, with 2 left, stays.
  for (auto [id, left] : {std::pair{71, 0}, std::pair{72, 2}, std::pair{73, -1}}) {
    auto pack = MakePtr<CustomizeGiftInfo>();
    pack->SetShopId(id);
    pack->SetName("Pack");
    pack->SetOverNum(left);
    packs.Add(pack);
  }
  bought->SetCustomizeGiftInfoList(packs);
  // The third pack stands on the second row: its fly-out leaves from there, and afterwards its
  // steps hold the template's offsets again, so that a reused cell does not add them up.
  Ref<ui::nTweenGroup> flyOut = Pack(2)->RefData()->GetEngineElement<ui::nTweenGroup>(100);
  ASSERT_TRUE(flyOut);
  const auto y = static_cast<float>(Pack(2)->GetTransform().LocalPosition().y);
  // The template's vertical offset is 0, so with the cell at 0 the target check below would pass
  // even if the cell's position were never added.
  ASSERT_NE(y, 0.0f);
  Push(ResponseId::CustomizeGift, bought);
  EXPECT_EQ(shop->RunningFlyOuts(), 2);
  EXPECT_FLOAT_EQ(flyOut->tweens.at(1).tweener.to.y, y);
  // Long enough for both fly-outs to finish, which brings the running count back to 0 and the
  // offsets back to 0 and 1200.
  StepFrames(60);
  EXPECT_EQ(shop->RunningFlyOuts(), 0);
  EXPECT_FLOAT_EQ(flyOut->tweens.at(1).tweener.to.y, 0);
  EXPECT_FLOAT_EQ(flyOut->tweens.at(1).tweener.to.x, 1200);
  EXPECT_FALSE(Pack(0)->Object().ActiveSelf());
  EXPECT_TRUE(Pack(1)->Object().ActiveSelf());
  EXPECT_FALSE(Pack(2)->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::bag
