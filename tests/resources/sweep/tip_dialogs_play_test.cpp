/*
 * Plays dialogs and feedback texts from the built-in bundles and checks what a player would see
 * and send. A dialog test queues its record with DialogMgr, sets the priority to 0 and steps
 * frames until the host scene holds a dialog view; only then does it cast that view and look at
 * its parts. Content that loads inside the view gets a wait of its own. Taps go through the base
 * fixture's camera and injected input, while missing_ gathers the part ids reported as absent from
 * a template. The feedback test goes round the queue and host and drives a control placed directly
 * under the interface root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "protocol/dungeon/supremacy.h"
#include "protocol/general/almighty.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/support/request_recorder.h"
#include "resources/sweep/packed_dialog_test.h"
#include "resources/tips/almighty_dialog_view.h"
#include "resources/tips/child_star_level_up_dialog.h"
#include "resources/tips/get_new_child_dialog.h"
#include "resources/tips/item_description_tip.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

// The exchange, item and child-star dialogs and the floating feedback texts played from the
// packed content, as the client shows them: through the dialog queue and host, their buttons
// tapped through the interface camera.
namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

// Builds a resource record together with its item detail. The one id serves as item id, resource
// id and both icon ids, so a test can recognise a cell by a single number, and the name is
// likewise given to both records.
Ptr<messages::VTQ_ResourceResponse> Item(int32_t id, const char* name, int32_t num, int32_t extra,
                                         const char* expand = "") {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(id);
  detail->SetIconID(id);
  detail->SetGoodsName(name);
  detail->SetDescription("A sample of the cast.");
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetResource(name);
  entry->SetIcon(id);
  entry->SetResource_id(id);
  entry->SetNum(num);
  entry->SetExtra_num(extra);
  // The field is left unset for the default argument, so only a caller that passes a text produces
  // a record with an expand string.
  if (*expand != '\0') entry->SetExpandStr(expand);
  entry->SetItemDetail(detail);
  return entry;
}

class TipDialogsPlayTest : public PackedDialogTest {
 protected:
  // The button of `view` that hands `key` to it, tapped as a finger would.
  void TapKey(engine::SceneObject& view, int key) {
    // The first button that matches the key and is active in the hierarchy is tapped and ends the
    // search, so a hidden button with the same key is passed over.
    for (const Ref<ui::VTUIEventTrigger>& button :
         view.GetComponentsInChildren<ui::VTUIEventTrigger>()) {
      if (button && button->key == key && button->Object().ActiveInHierarchy()) {
        // TapThroughCamera is expected to return an empty string; any other text fails the check
        // and is printed with it. The two frames after it let the interface take in the tap before
        // the caller goes on.
        EXPECT_EQ(testing::TapThroughCamera(*player_, *camera_, button->Object()), "");
        StepFrames(2);
        return;
      }
    }
    // This failure does not stop the test, so a caller that then waits for the tap's effect still
    // goes into that wait.
    ADD_FAILURE() << "no button of key " << key;
  }
  // True only while the host exists and holds a view. It is false both before a dialog opens and
  // after it closes, so the tests wait on it in either direction. Unlike Show, it does not ask
  // whether the queue is still popping.
  bool HostShown() {
    auto host = Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene);
    return host && host->DialogView();
  }
  // Being a member of the derived class, the recorder is made after the base constructor has
  // installed the components and read the bundles, and before the test body runs. Each test has
  // its own fixture and so its own recorder.
  Ptr<testing::RequestRecorder> requests = testing::RecordRequests();
};

// The offer lists two resources, Iron and Jade, and one resource to use, the Seal, which gives the
// 2 + 1 = 3 cells awaited below. Tapping the exchange button must then record exactly one Almighty
// request and let the dialog close.
TEST_F(TipDialogsPlayTest, TheExchangeShowsWhatItNeedsAndUsesAndItsButtonSendsIt) {
  auto offer = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
  offer->SetName("Zhao Yun's seal");
  offer->SetImage_id(153);
  offer->SetGeneral_id(4012);
  offer->SetUseType(1);
  offer->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{Item(1001, "Iron", 2, 5),
                                                                   Item(1003, "Jade", 6, 4)});
  offer->SetUseResourceList(
      List<Ptr<messages::VTQ_ResourceResponse>>{Item(1007, "Seal", 1, 0, "Seal")});
  DialogMgr::Instance()->OpenAlmightyDialog(offer);
  DialogMgr::Instance()->SetPriority(0);
  StepUntil([&] { return HostShown(); });
  Ref<AlmightyDialogView> view = RefCast<AlmightyDialogView>(
      Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView());
  ASSERT_TRUE(view);
  // The cells are awaited apart from the view, since a shown host does not prove that they are
  // filled in yet. The sub-panel is looked at only after this.
  StepUntil([&] { return view->Cells().size() == 3; });
  ASSERT_TRUE(view->SubPanel());
  EXPECT_EQ(&view->SubPanel()->Object(), view->RefData()->GetEngineElementSceneObject(21).Get())
      << "the panel for two entries";
  EXPECT_TRUE(view->SubPanel()->Object().ActiveInHierarchy());
  // Comparing with an empty vector, rather than asking whether it is empty, makes a failure print
  // the ids of the parts that were not found.
  EXPECT_EQ(missing_, std::vector<int>{}) << "the template has every part the dialog asks for";

  TapKey(view->Object(), AlmightyDialogView::ExchangeKey);
  // This has to be an assertion that ends the test, because the next line reads the first element.
  ASSERT_EQ(requests->requests.size(), 1u);
  EXPECT_EQ(requests->requests[0]->requestType,
            static_cast<int16_t>(messages::RequestId::Almighty));
  StepUntil([&] { return !HostShown(); });
}

// Three records are handed to the same tip, yet one control with one cell must remain, showing
// whichever record came last.
TEST_F(TipDialogsPlayTest, TheSupremacyAwardShowsACostInItsListLoadedOnce) {
  auto award = MakePtr<messages::VTQ_WorldDungeonPVPAwardResponse>();
  award->SetRanking(2);
  award->SetUser_name("Cao Cao");
  DialogMgr::Instance()->SetDataExtend(award, nullptr);
  DialogMgr::Instance()->SetPriority(0);
  StepUntil([&] { return HostShown(); });
  Ref<RewardAniTip> tip =
      RefCast<RewardAniTip>(Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView());
  ASSERT_TRUE(tip);
  // No frame is stepped between these two calls, so the second record arrives before the test has
  // given the first any frame to load in. The cell must then show 1003 and not 1001.
  tip->ResourcesItem(Item(1001, "Iron", 2, 5));
  tip->ResourcesItem(Item(1003, "Jade", 1, 1));
  // The control is tested before its cells because it can still be null while the wait runs.
  StepUntil([&] { return tip->Control() && tip->Control()->Cells().size() == 1; });
  EXPECT_FLOAT_EQ(tip->Control()->ItemScale(), RewardAniTip::kCostScale);
  EXPECT_EQ(tip->Control()->Cells()[0]->ItemId(), 1003) << "the latest record";
  // The control exists by now, so this call covers the other case: the record changes from 1003 to
  // 1005 in the cell already there, and the count below shows that no second control was added.
  tip->ResourcesItem(Item(1005, "Silk", 3, 3));
  StepFrames(3);
  EXPECT_EQ(tip->Control()->Cells()[0]->ItemId(), 1005);
  EXPECT_EQ(tip->Object().GetComponentsInChildren<ui::ConsumablePrefabControl>().size(), 1u);
}

TEST_F(TipDialogsPlayTest, TheItemDialogDescribesItsItemAndClosesWithItsPanel) {
  DialogMgr::Instance()->SetItemData(Item(1007, "Rice Pouch", 3, 0), ItemDescriptionTip::kComponent,
                                     "");
  DialogMgr::Instance()->SetPriority(0);
  StepUntil([&] { return HostShown(); });
  Ref<ItemDescriptionTip> tip = RefCast<ItemDescriptionTip>(
      Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView());
  ASSERT_TRUE(tip);
  // The description panel is awaited separately from the dialog, and its name label after that,
  // because a panel that exists may not have its text yet.
  StepUntil([&] { return static_cast<bool>(tip->Panel()); });
  Ref<core::IVTRefData> panel = tip->Panel()->RefData();
  StepUntil([&] {
    return *VTRefDataExtension::GetText(*panel, ui::ItemDescription::NameLabel) == "Rice Pouch";
  });
  // The panel's own plate is the one dark ground of the dialog, and it sits in the body, lower
  // than the dialog's middle, which the title shares.
  int plates = 0;
  // Plates are counted by sprite name over the whole dialog, so a second ground drawn by the
  // dialog itself would bring the count to 2.
  for (const Ref<ui::UISprite>& sprite : tip->Object().GetComponentsInChildren<ui::UISprite>()) {
    if (sprite->spriteName() == "tooltip") ++plates;
  }
  EXPECT_EQ(plates, 1);
  // World positions are compared because the panel and the dialog have different parents; a
  // smaller y is lower on the screen.
  EXPECT_LT(tip->Panel()->GetTransform().Position().y, tip->GetTransform().Position().y);
  TapKey(tip->Object(), ItemDescriptionTip::CloseKey);
  StepUntil([&] { return !HostShown(); });
  EXPECT_EQ(missing_, std::vector<int>{});
}

// A row holds five stars, so level 6 is one full row and one star more: star 1 must carry a sprite
// other than "0", while stars 2 to 5 show "0" with an alpha of 0.
TEST_F(TipDialogsPlayTest, AChildsStarRiseLightsTheNewLevelInTheSubViewContainer) {
  DialogMgr::Instance()->OpenSubView(
      {int32_t{ChildStarLevelUpDialog::kContent}, int32_t{6}, int32_t{5}});
  DialogMgr::Instance()->SetPriority(0);
  StepUntil([&] { return HostShown(); });
  Ref<ChildStarLevelUpDialog> stars;
  // The container can be up before its content, so the host is fetched again at each step and
  // searched for the child-star view. The reference found in the last step is the one used
  // afterwards.
  StepUntil([&] {
    auto host = Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene);
    stars = host ? host->Object().GetComponentInChildren<ChildStarLevelUpDialog>() : nullptr;
    return static_cast<bool>(stars);
  });
  // This is checked as soon as the content is found, since the animation has to be caught while it
  // plays. The 30 frames that follow let the stars settle before they are read.
  EXPECT_TRUE(VTRefDataExtension::IsPlayingAnimation(*stars->RefData(), 100)) << "a full row glows";
  StepFrames(30);
  // Level 6 lights the first star of the next tier; the others are out.
  EXPECT_NE(*VTRefDataExtension::GetSpriteName(*stars->RefData(), 1), "0");
  for (int star = 2; star <= 5; ++star) {
    EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*stars->RefData(), star), "0") << star;
    EXPECT_EQ(VTRefDataExtension::GetAlpha(*stars->RefData(), star), 0) << star;
  }
  EXPECT_EQ(missing_, std::vector<int>{});
}

// The naming item under a new child's name: which item, its name, and the one held against the
// one a name costs as a single pair, not three loose figures.
TEST_F(TipDialogsPlayTest, ANewChildsTipNamesTheNamingItemAndCountsItAgainstItsCost) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(1063);
  detail->SetGoodsName("Renaming Seal");
  auto seal = MakePtr<messages::VTQ_BagResponse>();
  seal->SetInstanceID(523);
  seal->SetItemId(1063);
  seal->SetNums(1);
  seal->SetItemDetail(detail);
  // The bag is filled before the child is announced, so that the tip finds the naming item when it
  // looks up how many are held.
  state::PlayerBagMgr::Instance()->Init(List<Ptr<messages::VTQ_BagResponse>>{seal}, true);
  auto child = MakePtr<messages::VTQ_GeneralResponse>();
  child->SetGeneral_id(600001);
  child->SetName("Liu Xin");
  child->SetGeneralType(1);
  DialogMgr::Instance()->AcquireChild(child);
  DialogMgr::Instance()->SetPriority(0);
  StepUntil([&] { return HostShown(); });
  Ref<GetNewChildDialog> tip = RefCast<GetNewChildDialog>(
      Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView());
  ASSERT_TRUE(tip);
  StepFrames(2);
  Ref<ui::ItemCellView> cell =
      tip->RefData()->GetEngineElement<ui::ItemCellView>(GetNewChildDialog::NamingItem);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->ItemId(), 1063);
  // The item detail above sets no icon id, so 1093 cannot have come from the bag record; it also
  // differs from the item id, 1063.
  EXPECT_EQ(cell->ItemIcon(), 1093);
  core::IVTRefData& parts = *cell->RefData();
  // Gives an empty string for a label that is absent, hidden or blank. The checks on the count and
  // required labels below therefore pass in each of those cases, which is enough to show that no
  // loose figure is seen.
  auto shown = [&](int part) {
    Ref<ui::UILabel> label = parts.GetEngineElement<ui::UILabel>(part);
    return label && label->Object().ActiveInHierarchy() ? label->text() : std::string();
  };
  EXPECT_EQ(shown(ui::ItemCellView::NameLabel), "Renaming Seal");
  EXPECT_EQ(cell->ItemName(), "Renaming Seal") << "for the item's description";
  // The 1 held comes from the bag record's count, and the 1 required on the next line is the cost
  // of a name.
  EXPECT_EQ(cell->ItemNum(), 1);
  EXPECT_EQ(cell->ItemNumReq(), 1);
  Ref<ui::UILabel> pair = parts.GetEngineElement<ui::UILabel>(ui::ItemCellView::HaveNeedLabel);
  ASSERT_TRUE(pair);
  EXPECT_TRUE(pair->Object().ActiveInHierarchy());
  EXPECT_EQ(shown(ui::ItemCellView::CountLabel), "");
  EXPECT_EQ(shown(ui::ItemCellView::RequiredLabel), "");
  EXPECT_EQ(missing_, std::vector<int>{});
}

// The container's own Close, and the theme's close key, which its view leaves to the dialog base.
TEST_F(TipDialogsPlayTest, TheSubViewContainerClosesByItsCloseButtonAndByTheCloseKey) {
  // Both ways of closing run in one fixture, so the second round also shows that the container
  // opens again after it has been closed.
  for (bool themeKey : {false, true}) {
    DialogMgr::Instance()->OpenSubView(
        {int32_t{ChildStarLevelUpDialog::kContent}, int32_t{6}, int32_t{5}});
    DialogMgr::Instance()->SetPriority(0);
    StepUntil([&] { return HostShown(); });
    Ref<AbstractDialogView> view =
        Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView();
    ASSERT_TRUE(RefCast<SubViewContainerTip>(view));
    if (themeKey) {
      // The key is handed straight to the view, without a tap, so this round does not depend on
      // any button carrying it.
      view->PressKey(ui::kCloseKey);
    } else {
      TapKey(view->Object(), SubViewContainerTip::CloseKey);
    }
    // Each round ends only when the host is empty; otherwise the next round's wait for a shown
    // host could be met by the old view.
    StepUntil([&] { return !HostShown(); });
  }
  EXPECT_EQ(missing_, std::vector<int>{});
}

// Played as soon as the bubble template is read, and with the interval between two texts passing
// while it is still being read (a loaded machine): the second text waits until the first bubble
// has risen clear, and each bubble that has played is free once, however its steps end.
TEST_F(TipDialogsPlayTest, FeedbackTextsRiseFromTheirBubbleTemplateAndTheBubblesAreUsedAgain) {
  // The first round steps one long frame of 0.3 s straight after the texts are queued, and the
  // second an ordinary one. Only that first step differs; the later waits are the same for both.
  for (double firstFrame : {0.3, kFrameSeconds}) {
    SCOPED_TRACE(::testing::Message() << "a first frame of " << firstFrame << " s");
    Ref<engine::SceneObject> place = Scene().CreateObject("place", &uiRoot->GetTransform());
    place->AddComponent<ui::UIPanel>();
    Ref<ui::FeedbackInformationControl> feedback =
        place->AddComponent<ui::FeedbackInformationControl>();
    feedback->AddInfo(std::vector<std::string>{"Charm +2", "Speed +5"}, &place->GetTransform(), "");
    Step(firstFrame);
    std::set<std::string> shown;
    bool overlapped = false;
    // Runs at each step of the waits below and gathers what it sees, because a bubble's text and
    // its movement have to be noticed while they last and cannot be read from the end state.
    auto look = [&] {
      std::vector<Ref<ui::nTweenGroup>> rising;
      for (const auto& bubble : place->GetComponentsInChildren<ui::nTweenGroup>(true)) {
        if (bubble && bubble->isPlaying()) rising.push_back(bubble);
      }
      // Two bubbles rising together at one place stand at least a bubble's height apart.
      if (rising.size() == 2 && std::abs(rising[0]->GetTransform().LocalPosition().y -
                                         rising[1]->GetTransform().LocalPosition().y) < 1) {
        // The flag is never cleared within a round, so a single step with both bubbles less than 1
        // unit apart, say at 0 and 0.5, is enough to fail it.
        overlapped = true;
      }
      for (const auto& label : place->GetComponentsInChildren<ui::UILabel>(true)) {
        if (label) shown.insert(label->text());
      }
    };
    StepUntil([&] {
      look();
      // The wait ends when both texts have been seen, the control is idle and both bubbles are
      // back. It asks for at least two free bubbles, not exactly two, so that one freed twice ends
      // the wait and is reported by the equality check below.
      return shown.size() >= 2 && !feedback->Running() &&
             place->GetComponentsInChildren<ui::nTweenGroup>(true).size() == 2 &&
             feedback->FreeBubbles() >= 2;
    });
    // A few more frames give a late second release time to show: the free count would then be 3
    // with only two bubbles made.
    StepFrames(5);
    EXPECT_TRUE(shown.contains("Charm +2"));
    EXPECT_TRUE(shown.contains("Speed +5"));
    EXPECT_FALSE(overlapped) << "the second bubble rose over the first";
    EXPECT_EQ(feedback->FreeBubbles(), 2) << "a bubble is free once";
    Ref<ui::nTweenGroup> bubble = place->GetComponentInChildren<ui::nTweenGroup>(true);
    ASSERT_TRUE(bubble);
    EXPECT_NEAR(bubble->GetTransform().LocalPosition().y, 80, 1e-3) << "it rose";
    const std::size_t made = place->GetComponentsInChildren<ui::nTweenGroup>(true).size();

    // The next text waits until the bubble started last has risen clear, then takes a bubble
    // that has played rather than a new one.
    feedback->AddInfo(std::string("Wit +1"), &place->GetTransform(), "[FFD57C]");
    // The colour code passed to AddInfo stands in front of the text in the label, so the awaited
    // string has to include it.
    StepUntil([&] {
      look();
      return shown.contains("[FFD57C]Wit +1");
    });
    // The wait above ended with two bubbles, so a third here would mean that the new text had been
    // given one of its own.
    EXPECT_EQ(place->GetComponentsInChildren<ui::nTweenGroup>(true).size(), made)
        << "a bubble that has played is used again";
    // The control goes with its bubbles, so the next round starts from an empty pool.
    Scene().DestroyImmediate(place);
  }
}

}  // namespace
}  // namespace vt::resources
