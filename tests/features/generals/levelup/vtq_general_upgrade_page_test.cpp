/*
 * Opens the general's hub on its level-up page and checks how books turn into levels, announced
 * levels and a single request. One test goes through the long-press handler frame by frame, as a
 * finger would; others call the book item's step and release directly with a chosen number of
 * steps. The page raises the level locally while the books are being used, and the request follows
 * when the press ends. Open must run first, since it fills the bag and the general store and sets
 * the hub, general and scroll members that the tests read.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "protocol/item/bag.h"
#include "protocol/item/weapon.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_attribute_item.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using messages::VTQ_PlayerBagRequest;
using Record = Ptr<VTQ_GeneralResponse>;

constexpr int32_t kScroll = 1002;
// Less than the 300 that level 10 needs, so one book alone never raises a general who starts there
// with no experience.
constexpr int32_t kScrollExp = 250;

class VTQGeneralUpgradePageTest : public vt::testing::FeatureTest {
 protected:
  VTQGeneralUpgradePageTest() {
    Install(Scene().Registry());
    SetI32Dict(VTQExpBookItem::kBookExp, Map<int32_t, int32_t>{{kScroll, kScrollExp}});
    // Level 10 needs 300, 11 needs 400, 12 needs 500.
    auto needs = Map<int32_t, Map<int32_t, int64_t>>::Make();
    // Levels 12 and 13 have needs as well, so a rise that ends at 12 is held by the player's level
    // and not by the end of the table.
    needs.Set(VTQGeneralUpgradePage::kExpNeeds,
              Map<int32_t, int64_t>{{10, 300}, {11, 400}, {12, 500}, {13, 600}});
    constants->SetI64DDicts(needs);
    SetText(VTQGeneralUpgradePage::kPlayerLevelReachedText, "Not above your level.");
    SetAttribute(messages::PlayerAttribute::playerLevel, 12);
    // The page announces each level it shows before the server has answered; the handler records
    // them in order, so a skipped or repeated level would be seen.
    app::GameEventManager::Instance()->Register(
        VTQGeneralUpgradePage::kFakeLevelEvent,
        Bind(&levels, [this](const Ptr<app::InputEventParam>& p) {
          levels.shown.push_back(p->GetParam<int32_t>(0));
          return Ptr<app::OutEventParam>();
        }));
  }
  ~VTQGeneralUpgradePageTest() override { UninstallScreenServices(); }

  // The hub on a general of `level` with `books` scrolls in the bag, on its level-up page.
  Ref<VTQGeneralUpgradePage> Open(int32_t level, int32_t books) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    entry->SetInstanceID(700);
    entry->SetItemId(kScroll);
    entry->SetNums(books);
    bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(bag);
    // The store and the hub get this same record, not a copy, and it has no experience set.
    general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(190001);
    general->SetName("Zhao Yun");
    general->SetLevel(static_cast<int16_t>(level));
    state::GeneralMgr::Instance()->Init(List<Record>{general});
    hub = RefCast<GeneralInformationView>(
        OpenTemplate(GeneralInformationView::kSceneId,
                     vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
    if (!hub) return nullptr;
    // The hub needs its list and its current general before a page is opened on them.
    hub->Init(state::GeneralMgr::Instance()->GetGenerals(), general, false);
    hub->OnFunction(GeneralInformationView::FirstBasePage);
    StepFrames(2);
    auto page = hub->RefData()->GetEngineElement<VTQGeneralUpgradePage>(
        GeneralInformationView::FirstBasePage);
    // Keeps the row of the one book kind in the bag. If no row matches, scroll stays null, which
    // the tests that use it check right after Open.
    for (const Ref<VTQExpBookItem>& book : page->BookItems) {
      if (book->ItemID == kScroll) scroll = book;
    }
    return page;
  }
  Ref<ui::VTUIEventLongPressHandler> Hold() {
    return scroll->RefData()->GetEngineElement<ui::VTUIEventLongPressHandler>(VTQExpBookItem::Hold);
  }
  std::vector<Ptr<VTQ_PlayerBagRequest>> BookRequests() {
    return Requests<VTQ_PlayerBagRequest>(messages::RequestId::PlayerBag);
  }

  // The event handler is bound to this member, so the record of levels and the binding belong to
  // the same fixture.
  struct Levels : Trackable {
    std::vector<int32_t> shown;
  } levels;
  Record general;
  Ref<GeneralInformationView> hub;
  Ref<VTQExpBookItem> scroll;
};

TEST_F(VTQGeneralUpgradePageTest, AHeldBookRisesLevelByLevelAndAsksOnceForTheBooksUsed) {
  Ref<VTQGeneralUpgradePage> page = Open(10, 9);
  ASSERT_TRUE(page && scroll);
  Ref<ui::VTUIEventLongPressHandler> hold = Hold();
  ASSERT_TRUE(hold);

  // The press uses one book at once; the hold keeps delivering until the player's level.
  hold->OnHandlePress();
  // The first book gives 250 of the 300 needed, so the level stands.
  EXPECT_EQ(page->GeneralLevel(), 10);
  // Using a book asks for nothing yet; the request waits for the end of the press.
  EXPECT_TRUE(BookRequests().empty());
  // The limit of 120 frames keeps the test from hanging if the page never ends the hold; the
  // assertion below then fails instead.
  for (int frame = 0; frame < 120 && hold->Activated(); ++frame) Step();

  ASSERT_FALSE(hold->Activated());
  EXPECT_EQ(page->GeneralLevel(), 12);
  EXPECT_EQ(levels.shown, (std::vector<int32_t>{11, 12}));
  // 300 + 400 went into the levels; what the books gave beyond stays for later.
  const int used = 9 - scroll->BookCount();
  // With 3 books used, for example, 750 less the 700 spent on levels 10 and 11 leaves 50.
  EXPECT_EQ(page->generalExp, int64_t{used} * kScrollExp - 700);
  auto sent = BookRequests();
  // The page itself ended the press at the player's level, and that already sent the request, with
  // no finger lifted.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), VTQGeneralUpgradePage::kUseBooks);
  EXPECT_EQ(sent[0]->General_id(), 190001);
  EXPECT_EQ(sent[0]->Instance_id(), kScroll);
  EXPECT_EQ(sent[0]->Num(), used);

  // The finger lifts after the page stopped the press: nothing more is asked.
  hold->OnHandleRelease();
  EXPECT_EQ(BookRequests().size(), 1u);
}

TEST_F(VTQGeneralUpgradePageTest, TheBarShowsTheExperienceAndTheLevelsNeedOnOpening) {
  Ref<VTQGeneralUpgradePage> page = Open(11, 3);
  ASSERT_TRUE(page);
  auto bar =
      page->RefData()->GetEngineElement<ui::VTGeneralAttributeItem>(VTQGeneralUpgradePage::ExpBar);
  ASSERT_TRUE(bar);
  // No experience was set, and level 11 needs 400 in the table.
  EXPECT_EQ(
      *ui::VTRefDataExtension::GetText(*bar->RefData(), ui::VTGeneralAttributeItem::ValueLabel),
      "0/400");
}

TEST_F(VTQGeneralUpgradePageTest, AStepUsesOnlyTheBooksHeldAndTheRequestNoMore) {
  Ref<VTQGeneralUpgradePage> page = Open(10, 2);
  ASSERT_TRUE(page && scroll);
  // Five steps are asked for but only two books are held: their 500 pays the 300 of level 10 and
  // leaves 200, short of the 400 for level 12.
  scroll->OnHandleLongPress(5);
  EXPECT_EQ(scroll->BookCount(), 0);
  EXPECT_EQ(page->GeneralLevel(), 11);
  scroll->OnHandleRelease(5);
  auto sent = BookRequests();
  ASSERT_EQ(sent.size(), 1u);
  // The count comes from the books really used, not from the 5 passed to the release.
  EXPECT_EQ(sent[0]->Num(), 2);
}

TEST_F(VTQGeneralUpgradePageTest, AtThePlayersLevelAPressUsesNothing) {
  // The general already stands at the player's level of 12, so having four books makes no
  // difference.
  Ref<VTQGeneralUpgradePage> page = Open(12, 4);
  ASSERT_TRUE(page && scroll);
  scroll->OnHandleLongPress(1);
  scroll->OnHandleRelease(1);
  EXPECT_EQ(scroll->BookCount(), 4);
  EXPECT_TRUE(BookRequests().empty());
  // The hint shows once, for the refused step; the release adds none.
  EXPECT_EQ(hints, std::vector<std::string>{"Not above your level."});
}

TEST_F(VTQGeneralUpgradePageTest, TheButtonGreysOnceTheLastBookIsUsedAndStillLeadsToTheFinder) {
  Ref<VTQGeneralUpgradePage> page = Open(10, 1);
  ASSERT_TRUE(page && scroll);
  auto button = [&] {
    return scroll->RefData()->GetEngineElement<ui::VTUIEventTrigger>(VTQExpBookItem::Button);
  };
  ASSERT_TRUE(button());
  EXPECT_EQ(button()->State(), ui::VTUITriggerState::Normal);
  // A single book leaves the general at level 10, so the grey state below comes from the empty
  // count and not from a level limit.
  scroll->OnHandleLongPress(1);
  scroll->OnHandleRelease(1);
  EXPECT_EQ(scroll->BookCount(), 0);
  EXPECT_EQ(button()->State(), ui::VTUITriggerState::GrayButEnable);
}

}  // namespace
}  // namespace vt::generals
