/*
 * Drives the general's level-up dialog through its own handlers, with no taps, and checks its
 * counters, its effects and the book requests it sends. The fixture first fills the experience
 * tables, the texts and the player's level; Open then puts a bag and a general into their managers
 * before it creates the dialog from its packed template. A test selects a book, presses for a
 * number of steps and releases, and the release is what sends the request.
 */
#include <gtest/gtest.h>

#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/levelup/general_upgrade_dialog.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "protocol/item/bag.h"
#include "protocol/item/weapon.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/records.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using messages::VTQ_PlayerBagRequest;

// The same number is the item's id in the bag, the key in both book tables and the index of the
// book's row among the dialog's elements.
constexpr int32_t kScroll = 1002;

class GeneralUpgradeDialogTest : public vt::testing::FeatureTest {
 protected:
  GeneralUpgradeDialogTest() {
    Install(Scene().Registry());
    SetI32Dict(VTQExpBookItem::kBookExp, Map<int32_t, int32_t>{{kScroll, 250}});
    SetStringDict(VTQExpBookItem::kBookRecords,
                  Map<int32_t, protocol::String>{
                      {kScroll, protocol::String(R"({"Resource_id": 1002, "ItemDetail": )"
                                                 R"({"ItemId": 1002, "IconID": 1002}})")}});
    // Level 10 needs 300 and level 11 needs 400, so a general with no experience at level 10
    // reaches level 12, the player's level set below, after 700.
    auto needs = Map<int32_t, Map<int32_t, int64_t>>::Make();
    needs.Set(VTQGeneralUpgradePage::kExpNeeds, Map<int32_t, int64_t>{{10, 300}, {11, 400}});
    constants->SetI64DDicts(needs);
    SetText(GeneralUpgradeDialog::kPlayerLevelReachedText, "Not above your level.");
    SetAttribute(messages::PlayerAttribute::playerLevel, 12);
  }
  ~GeneralUpgradeDialogTest() override { UninstallScreenServices(); }

  // The dialog is handed a copy of the general made before `storedExp` reached the store.
  Ref<GeneralUpgradeDialog> Open(int32_t level, int32_t books, int64_t storedExp = 0) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    // Differs from the item id, so a test can tell which of the two a request carries in
    // Instance_id.
    entry->SetInstanceID(700);
    entry->SetItemId(kScroll);
    entry->SetNums(books);
    bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(bag);
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(190001);
    general->SetLevel(static_cast<int16_t>(level));
    // Cloned before SetExp, so the copy lacks the stored experience, and its need of 999 matches
    // no row of the table. A bar drawn from the copy would thus read differently from one drawn
    // from the store.
    auto handed = PtrCast<VTQ_GeneralResponse>(protocol::Records::Clone(*general));
    handed->SetUpgradeNeedExp(999);
    general->SetExp(storedExp);
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{general});
    auto dialog = RefCast<GeneralUpgradeDialog>(
        OpenTemplate(GeneralUpgradeDialog::kSceneId,
                     vt::testing::PackedTemplate(GeneralUpgradeDialog::kSceneId)));
    // A dialog that did not open is returned as null, and each test stops on that with
    // ASSERT_TRUE.
    if (dialog) dialog->OfferRecord(handed);
    StepFrames(2);
    return dialog;
  }
  // Reading does not empty the list, so an unchanged count after a second release means that
  // nothing new was sent.
  std::vector<Ptr<VTQ_PlayerBagRequest>> BookRequests() {
    return Requests<VTQ_PlayerBagRequest>(messages::RequestId::PlayerBag);
  }
};

TEST_F(GeneralUpgradeDialogTest, APressRisesUpToThePlayersLevelAndAsksOnceForTheBooksUsed) {
  // The icon card shows the portrait, which no test loads.
  vt::testing::AllowLoggedErrors portraits;
  Ref<GeneralUpgradeDialog> dialog = Open(10, 5);
  ASSERT_TRUE(dialog);
  dialog->OnSelectItem(kScroll);
  dialog->OnHandleLongPress(3);  // 750: level 11 with 450, level 12 with 50
  EXPECT_EQ(dialog->curLv, 12);
  EXPECT_EQ(dialog->curExp, 50);
  // Five books less the three used: the count falls during the press, before any request.
  EXPECT_EQ(dialog->bookCountDict.Get(kScroll), 2);
  dialog->OnHandleLongPress(1);  // nothing beyond the player's level
  EXPECT_EQ(hints, std::vector<std::string>{"Not above your level."});
  // Four steps were pressed but the last was refused, so the request has to carry the 3 books used
  // and not the 4 passed here.
  dialog->OnHandleRelease(4);
  auto sent = BookRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), GeneralUpgradeDialog::kUseBooks);
  EXPECT_EQ(sent[0]->Instance_id(), kScroll);
  EXPECT_EQ(sent[0]->Num(), 3);
  dialog->OnHandleRelease(4);
  EXPECT_EQ(BookRequests().size(), 1u);
}

TEST_F(GeneralUpgradeDialogTest, AStepAndTheLevelUpButtonBurstOverTheIconAFewAtATime) {
  vt::testing::AllowLoggedErrors portraits;
  // Builds a bare object under the given parent as the effect, so that bursts can be counted
  // without its asset.
  loader->recipes[VTQGeneralUpgradePage::kLevelUpEffect] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> burst = Scene().CreateObject("burst");
    burst->GetTransform().SetParent(parent, false);
    return burst;
  };
  Ref<GeneralUpgradeDialog> dialog = Open(10, 20);
  ASSERT_TRUE(dialog);
  dialog->OnSelectItem(kScroll);
  // At 1 each, the bag of 20 books gives at most 20 of the 300 that level 10 needs.
  dialog->itemExp = 1;  // many steps, all short of the next level
  dialog->OnHandleLongPress(1);
  dialog->_OnFunction(GeneralUpgradeDialog::LevelUpKey);
  StepFrames(2);
  // One burst comes from the press and one from the button's key.
  EXPECT_EQ(dialog->particles.size(), 2u);
  for (int step = 0; step < 12; ++step) dialog->OnHandleLongPress(1);
  // Twelve more steps raise the number of live bursts only to the cap.
  EXPECT_EQ(dialog->particles.size(), size_t{GeneralUpgradeDialog::kMostEffects});
  StepFrames(40);
  // Passing frames alone empty the list; no release or closing is involved.
  EXPECT_TRUE(dialog->particles.empty());
}

// The bar starts where the level page's does: the store's experience against the table's need,
// not the older figures of the record the dialog was opened with.
TEST_F(GeneralUpgradeDialogTest, TheBarStartsFromTheStoresExperienceAndTheTablesNeed) {
  vt::testing::AllowLoggedErrors portraits;
  Ref<GeneralUpgradeDialog> dialog = Open(10, 5, 120);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(
      dialog->RefData()->GetEngineElement<ui::UILabel>(GeneralUpgradeDialog::ExpLabel)->text(),
      "120/300");
}

TEST_F(GeneralUpgradeDialogTest, ABookKindWithNoneLeftGreysItsButtonAsTheLevelPageDoes) {
  vt::testing::AllowLoggedErrors portraits;
  for (const int32_t books : {0, 1}) {
    Ref<GeneralUpgradeDialog> dialog = Open(10, books);
    ASSERT_TRUE(dialog);
    auto button = [&] {
      return dialog->RefData()
          ->GetEngineElement<core::IVTRefData>(kScroll)
          ->GetEngineElement<ui::VTUIEventTrigger>(GeneralUpgradeDialog::BookHold);
    };
    ASSERT_TRUE(button());
    EXPECT_EQ(button()->State(),
              books > 0 ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::GrayButEnable)
        << books << " books";
    if (books == 0) continue;
    dialog->OnSelectItem(kScroll);
    dialog->OnHandleLongPress(1);
    // The button greys within the press itself, before any release.
    EXPECT_EQ(button()->State(), ui::VTUITriggerState::GrayButEnable) << "the last book is used";
    dialog->OnBack();
    StepFrames(1);
  }
}

}  // namespace
}  // namespace vt::generals
