/*
 * Tests the godhead operation view from outside: what it shows for each way of opening it, which
 * requests its buttons send and what it reports back to its opener. The view is opened either by
 * pushing an ArtifactMake answer, whose kind picks the layout, or by calling OpenGodheadOperation
 * with settings. Answers that arrive while it is open change the view in place, so table-driven
 * tests close it at the end of each round. Results are read from element visibility, label texts,
 * recorded requests, hints and callbacks.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "engine/fonts/font.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/gear/equipment/equip_decompose_view.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "features/gear/godhead/godhead_evaluation_panel.h"
#include "features/gear/godhead/godhead_forge_panel.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/email_view.h"
#include "godhead_fixture.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear {
namespace {

using messages::VTQ_ArtifactMakeResponse;
using messages::VTQ_WuQiBagResponse;
using testing::Artifact;
using testing::Cost;
using testing::kOwnUserId;
using ui::VTUITriggerState;
using View = GodheadOperationView;
using Costs = View::Costs;

// Differs from kOwnUserId, so a request shows whether the owner's id or the player's was used.
constexpr int32_t kOwner = 770123;
// The fixture has no dialog host: the confirmation is queued, and its host's load fails.
constexpr const char* kNoDialogHost = "50002";

// Sets only the kind. Which resource fields must be filled depends on that kind and is left to the
// caller.
Ptr<VTQ_ArtifactMakeResponse> AnswerOf(int8_t kind) {
  auto answer = MakePtr<VTQ_ArtifactMakeResponse>();
  answer->SetRespType(kind);
  return answer;
}

class GodheadOperationViewTest : public testing::GodheadTest {
 protected:
  // Collects the whole button range, so comparing with an expected set catches a button too many
  // as well as one missing.
  std::set<int> ShownButtons() {
    std::set<int> shown;
    for (int id = View::FirstButton; id <= View::LastButton; ++id) {
      if (Visible(id)) shown.insert(id);
    }
    return shown;
  }
  // The view as an opener configures it.
  Ref<View> Open(GodheadOperationSettings settings) {
    // The settings are moved into the call, and the view is read back from the top screen after a
    // few frames. It is empty if the load did not complete.
    OpenGodheadOperation(std::move(settings));
    StepFrames(3);
    return Operation();
  }
  // A recast of the blade into its fifth trait for three recast stones.
  static Ptr<VTQ_ArtifactMakeResponse> RecastAnswer() {
    // The new version keeps instance id 7001, the id of the blade the tests already have open, and
    // differs from it in trait.
    auto recast = AnswerOf(View::RecastAnswer);
    recast->SetIdentifyResource(Artifact(7001, "Azure Dragon Blade", 5));
    recast->SetConsumeResource(Costs({Cost("Recast stone", 3)}));
    return recast;
  }
  // Buttons, target user and callbacks keep their defaults, so a test adds just the settings it is
  // about.
  GodheadOperationSettings Viewing(Ptr<VTQ_WuQiBagResponse> item) {
    GodheadOperationSettings settings;
    settings.firstTitle = "Godhead artifact";
    settings.item = std::move(item);
    return settings;
  }
};

// Every answer that opens the view by itself gets the titles, buttons and states its kind names.
TEST_F(GodheadOperationViewTest, EachOpeningAnswerShowsTheLayoutOfItsKind) {
  // The withResult flag matters only for kind 22. The states list names only the buttons whose
  // state is checked, and an empty secondTitle means that the second title is not compared.
  struct Case {
    const char* name;
    int8_t kind;
    bool withResult;
    int8_t identifyState;
    std::set<int> buttons;
    std::string firstTitle, secondTitle;
    std::vector<std::pair<int, VTUITriggerState>> states;
    bool secondNode;
  };
  const std::vector<Case> cases = {
      {"viewed with its owner", 8, true, 1, {3, 10}, "Godhead artifact", "", {}, false},
      {"a mail's artifact", 9, true, 1, {9}, "Godhead artifact", "", {}, false},
      {"an item shown", 20, true, 1, {10}, "Godhead artifact", "", {}, false},
      {"a bag item with a recast waiting",
       22,
       true,
       1,
       {8, 12, 13},
       "Recast result",
       "The new version",
       {{8, VTUITriggerState::Normal}},
       true},
      {"a bag item not identified, recast waiting",
       22,
       true,
       0,
       {8, 12, 13},
       "Recast result",
       "The new version",
       {{8, VTUITriggerState::GrayButEnable}},
       true},
      {"a bag item",
       22,
       false,
       1,
       {3, 10, 15, 16},
       "Godhead artifact",
       "",
       {{15, VTUITriggerState::Normal}},
       false},
      {"a bag item not identified",
       22,
       false,
       0,
       {3, 10, 15, 16},
       "Godhead artifact",
       "",
       {{15, VTUITriggerState::GrayButEnable}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = AnswerOf(c.kind);
    answer->SetUserId(kOwner);
    answer->SetConsumeResource(Costs({Cost("Recast stone", 3)}));
    // For kind 22 the bag item travels as the original resource, and the identify resource is
    // present only when a recast is waiting. The other kinds here carry their single artifact in
    // the identify resource.
    if (c.kind == 22) {
      answer->SetOrgResource(Artifact(7001, "Azure Dragon Blade", 4, c.identifyState));
      if (c.withResult) answer->SetIdentifyResource(Artifact(7001, "Azure Dragon Blade (new)"));
    } else {
      answer->SetIdentifyResource(Artifact(7001, "Azure Dragon Blade"));
    }
    Answer(answer);
    Ref<View> view = Operation();
    ASSERT_TRUE(view);
    EXPECT_EQ(ShownButtons(), c.buttons);
    EXPECT_EQ(TextOf(View::FirstTitle), c.firstTitle);
    if (!c.secondTitle.empty()) EXPECT_EQ(TextOf(View::SecondTitle), c.secondTitle);
    for (auto [id, state] : c.states) EXPECT_EQ(StateOf(id), state) << id;
    // The second node and the recast node appear together and replace the main node. Showing both
    // layouts at once would be wrong.
    EXPECT_EQ(Visible(View::SecondNode), c.secondNode);
    EXPECT_EQ(Visible(View::RecastNode), c.secondNode);
    EXPECT_EQ(Visible(View::MainNode), !c.secondNode);
    // With a recast waiting, this label still names the present artifact. The result, whose name
    // ends in "(new)", does not take its place.
    EXPECT_EQ(TextOf(View::NameLabel), "Azure Dragon Blade");
    EXPECT_FALSE(Visible(View::PlanLabel));
    if (c.kind == 8) EXPECT_EQ(view->_userId, kOwner);
    // Without closing, the next answer would meet an open view instead of opening its own.
    view->OnBack();
    StepFrames(2);
  }
  // Any other kind opens nothing.
  const size_t loads = openableScreens->loads.size();
  auto identified = AnswerOf(6);
  identified->SetIdentifyResource(Artifact(7001, "Azure Dragon Blade"));
  Answer(identified);
  EXPECT_EQ(openableScreens->loads.size(), loads);
}

// A cost answer's cells (the smaller cost cell, shown at 0.8) put each count in the band under its
// picture, drawn as large as the other cost cells' counts are read, never over the coin.
TEST_F(GodheadOperationViewTest, TheCostCountsReadAtAGlanceUnderTheirPictures) {
  auto answer = AnswerOf(View::ConsumablesAnswer);
  answer->SetConsumeResource(Costs({Cost("Jade", 3), Cost("Coins", 2000)}));
  answer->SetIdentifyResource(Artifact(7001, "Azure Dragon Blade"));
  // The view is opened from settings first, and the cost answer then fills it.
  OpenGodheadOperation(Viewing(Artifact(7001, "Azure Dragon Blade")));
  StepFrames(3);
  Answer(answer);
  StepFrames(3);
  Ref<View> view = Operation();
  ASSERT_TRUE(view);
  int counts = 0;
  for (const auto& list :
       view->Object().GetComponentsInChildren<ui::ConsumablePrefabControl>(false)) {
    for (const Ref<ui::ItemCellView>& cell : list->Cells()) {
      // Empty slots and hidden cells have no count to measure.
      if (!cell || !cell->Object().ActiveInHierarchy()) continue;
      Ref<core::IVTRefData> table = cell->RefData();
      auto icon = table->GetEngineElement<ui::UIWidget>(ui::ItemCellView::IconSprite);
      ASSERT_TRUE(icon);
      // Dividing by the view's own scale turns world sizes back into the screen's units, so the
      // size limit below does not depend on how large the screen is drawn.
      const float unit = view->Object().GetTransform().LossyScale().y;
      // The position is taken as the icon's centre. With a centre at y 100, a height of 80 and a
      // scale of 0.8, the bottom edge lies at 100 - 32 = 68.
      const float iconBottom = static_cast<float>(icon->GetTransform().Position().y) -
                               icon->height() * icon->GetTransform().LossyScale().y / 2;
      // A cell may write its count in one of several labels, so each is tried and the unused ones
      // are skipped.
      for (int id : {ui::ItemCellView::CountLabel, ui::ItemCellView::RequiredLabel,
                     ui::ItemCellView::HaveNeedLabel}) {
        auto label = table->GetEngineElement<ui::UILabel>(id);
        if (!label || !label->Object().ActiveInHierarchy() || label->printedText().empty())
          continue;
        ++counts;
        const float scale = label->GetTransform().LossyScale().y;
        // This is the size as drawn, not as set: font size 24 at scale 0.8 is read as 19.2 and
        // passes, while 22 gives 17.6 and fails.
        EXPECT_GE(label->finalFontSize() * scale / unit, 18.0f) << label->printedText();
        const float top =
            static_cast<float>(label->GetTransform().Position().y) + label->height() * scale / 2;
        // One unit of slack absorbs rounding between the two edges.
        EXPECT_LE(top, iconBottom + 1.0f) << label->printedText() << " lies over its picture";
      }
    }
  }
  // The answer has two costs. Without this check the test would pass if the loops had found no
  // label to measure.
  EXPECT_GE(counts, 2);
}

// The openers' own settings, as each configures the view.
struct EvaluationOpener : GodheadEvaluationPanel {
  using GodheadEvaluationPanel::PreviewSettings;
};
// As in the struct above, the using-declaration makes the base panel's PreviewSettings public, so
// the test can call the real function instead of copying its settings.
struct ForgeOpener : GodheadForgePanel {
  using GodheadForgePanel::PreviewSettings;
};

// Every opener of the view that is not an answer gets the titles, buttons and states its
// settings name.
TEST_F(GodheadOperationViewTest, EachOpenerShowsTheTitlesAndButtonsOfItsSettings) {
  SetText(ForgeOpener::kPlanTitle, "Godhead plan");
  auto object = [this](const char* name) { return Scene().CreateObject(name, nullptr); };
  // The openers are bare components on empty objects. Only their settings functions are called, so
  // their own screens need not be loaded.
  Ref<GeneralGodheadShowPanel> page = object("page")->AddComponent<GeneralGodheadShowPanel>();
  Ref<EvaluationOpener> evaluation = object("evaluation")->AddComponent<EvaluationOpener>();
  Ref<ForgeOpener> forge = object("forge")->AddComponent<ForgeOpener>();
  ASSERT_TRUE(page && evaluation && forge);
  struct Case {
    const char* name;
    std::function<void()> open;
    std::set<int> buttons;
    std::string firstTitle, secondTitle;
    std::vector<std::pair<int, VTUITriggerState>> states;
    bool secondNode;
  };
  // Settings that already carry an item keep it, and the second argument fills in only when they
  // have none. The general's page passes null because its settings bring the item.
  auto openWith = [](GodheadOperationSettings settings, Ptr<VTQ_WuQiBagResponse> item) {
    if (!settings.item) settings.item = std::move(item);
    OpenGodheadOperation(std::move(settings));
  };
  const std::vector<Case> cases = {
      {"the general's page, a recast waiting",
       [&] {
         // The page builds its settings from these two members, and a present _ident is what leads
         // to the recast layout.
         page->_current = Artifact(7001, "Azure Dragon Blade");
         page->_ident = Artifact(7001, "Azure Dragon Blade (new)");
         openWith(page->OperationSettings(), nullptr);
       },
       {8, 12, 13},
       "Recast result",
       "The new version",
       {},
       true},
      {"the general's page, an artifact not identified",
       [&] {
         page->_current = Artifact(7001, "Azure Dragon Blade", 4, 0);
         // The page object is shared between cases, so the result left by the case before must be
         // cleared or the recast layout would show again.
         page->_ident = nullptr;
         openWith(page->OperationSettings(), nullptr);
       },
       // Button 15 comes with its state, as for the bag item's answer.
       {3, 14, 15, 16},
       "Godhead artifact",
       "",
       {{15, VTUITriggerState::GrayButEnable}},
       false},
      {"the evaluation tab's bag, an artifact not identified",
       [&] {
         auto item = Artifact(7001, "Azure Dragon Blade", 4, 0);
         openWith(evaluation->PreviewSettings(item), item);
       },
       {5, 6, 7, 11},
       "Godhead artifact",
       "Details",
       {},
       false},
      {"the evaluation tab's bag, an identified artifact",
       [&] {
         // Apart from button 6, which shows only while the artifact is not identified, this case
         // expects the same layout as the one before.
         auto item = Artifact(7001, "Azure Dragon Blade");
         openWith(evaluation->PreviewSettings(item), item);
       },
       {5, 7, 11},
       "Godhead artifact",
       "Details",
       {},
       false},
      {"the forge tab's bag",
       [&] {
         auto item = Artifact(7001, "Azure Dragon Blade");
         openWith(forge->PreviewSettings(item), item);
       },
       {4, 5, 11},
       "Godhead plan",
       "Details",
       {},
       false},
      {"a decomposition row",
       [&] { equipment::EquipDecomposeView::ShowArtifact(Artifact(7001, "Azure Dragon Blade")); },
       {10},
       "Godhead artifact",
       "",
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening happens here and not while the table is built, so each case sets up its page or item
    // just before its own view loads.
    c.open();
    StepFrames(3);
    Ref<View> view = Operation();
    ASSERT_TRUE(view);
    EXPECT_EQ(ShownButtons(), c.buttons);
    EXPECT_EQ(TextOf(View::FirstTitle), c.firstTitle);
    if (!c.secondTitle.empty()) EXPECT_EQ(TextOf(View::SecondTitle), c.secondTitle);
    for (auto [id, state] : c.states) EXPECT_EQ(StateOf(id), state) << id;
    EXPECT_EQ(Visible(View::SecondNode), c.secondNode);
    EXPECT_EQ(Visible(View::MainNode), !c.secondNode);
    EXPECT_FALSE(Visible(View::PlanLabel));
    EXPECT_EQ(TextOf(View::NameLabel), "Azure Dragon Blade");
    // Closing leaves no view behind whose buttons or texts the next case could read by mistake.
    view->OnBack();
    StepFrames(2);
  }
}

TEST_F(GodheadOperationViewTest, OwnerButtonsAskWithTheShownOwnerAndRecastOnlyAnIdentifiedItem) {
  // First part: the settings name an owner, and both requests must carry that id. The order of the
  // two taps fixes the order of the requests compared below.
  GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
  settings.buttons = {{View::OperateKey, true}, {View::ViewWithOwnerKey, true}};
  settings.targetUserId = kOwner;
  Open(settings);
  Tap(View::OperateKey);
  Tap(View::ViewWithOwnerKey);
  auto asked = Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0]->ReqType(), View::OperateRequest);
  EXPECT_EQ(asked[0]->InstanceId(), 7001);
  EXPECT_EQ(asked[0]->UserId(), kOwner);
  EXPECT_EQ(asked[1]->ReqType(), View::ViewWithOwnerRequest);
  EXPECT_EQ(asked[1]->UserId(), kOwner);
  // The second part opens views with other settings, so this one has to go first.
  Operation()->OnBack();
  StepFrames(2);

  // Without an owner the player's own id goes; an item without a trait or not identified is
  // refused with the hint and nothing is sent.
  struct Case {
    int8_t trait, identifyState;
    bool sent;
  };
  // Only trait 4 with identify state 1 may be recast. The other two cases each break one of the
  // conditions, which shows that either alone is enough for a refusal.
  for (const Case& c : {Case{4, 1, true}, Case{0, 1, false}, Case{4, 0, false}}) {
    const size_t before = Asked().size();
    // Hints pile up like requests, and the comparison below expects exactly one.
    hints.clear();
    GodheadOperationSettings own = Viewing(Artifact(7002, "Jade Seal", c.trait, c.identifyState));
    own.buttons = {{View::RecastKey, true}, {View::OperateKey, true}};
    Open(own);
    Tap(View::RecastKey);
    // The second tap shows that a refused recast leaves the other buttons working. An allowed
    // recast therefore gives two new requests, a refused one just this one.
    Tap(View::OperateKey);
    auto all = Asked();
    // Copies only the requests added in this round, skipping those sent earlier in the test.
    std::vector<Ptr<messages::VTQ_ArtifactMakeRequest>> sent(
        all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(sent.size(), c.sent ? 2u : 1u);
    if (c.sent) {
      EXPECT_EQ(sent[0]->ReqType(), View::RecastRequest);
      // No target user was set, so the view falls back to the player's id from the user info.
      EXPECT_EQ(sent[0]->UserId(), kOwnUserId);
    } else {
      EXPECT_EQ(hints, (std::vector<std::string>{"Only an identified artifact can be recast."}));
    }
    EXPECT_EQ(sent.back()->ReqType(), View::OperateRequest);
    EXPECT_EQ(sent.back()->UserId(), kOwnUserId);
    Operation()->OnBack();
    StepFrames(2);
  }
}

// Every way out tells the opener once, with the item: the back key, the closing buttons, the
// choices after a recast and a confirmed second choice; a declined one changes nothing.
// Giving the artifact away goes through the contacts: the friend picked there is the one it is
// sent to.
TEST_F(GodheadOperationViewTest, AGiftGoesToTheFriendPickedInTheContacts) {
  // The contacts panel belongs to the mail feature, whose views the godhead fixture does not
  // register. They have to be described before the give button is tapped.
  mail::DescribeMailViews(Scene().Registry());
  GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
  settings.buttons = {{View::GiveKey, true}};
  Open(settings);
  Tap(View::GiveKey);
  StepFrames(2);
  // The panel is looked up among the view's children, which shows that the view hosts it instead
  // of opening a screen of its own.
  Ref<mail::EmailContactsPanel> contacts =
      Operation()->Object().GetComponentInChildren<mail::EmailContactsPanel>(true);
  ASSERT_TRUE(contacts);
  ASSERT_TRUE(contacts->OnConfirom);
  auto friendRecord = MakePtr<messages::FriendResponse>();
  friendRecord->SetUser_id(kOwner);
  // The contact is made by hand and passed straight to the panel's callback, which stands for a
  // pick without filling a friend list. Its Response must be set first, since the friend's user id
  // comes from there.
  Ref<mail::ContactsItem> picked =
      Scene().CreateObject("friend")->AddComponent<mail::ContactsItem>();
  picked->Response = friendRecord;
  contacts->OnConfirom(picked);
  ASSERT_FALSE(Asked().empty());
  EXPECT_EQ(Asked().back()->ReqType(), View::GiveRequest);
  EXPECT_EQ(Asked().back()->InstanceId(), 7001);
  EXPECT_EQ(Asked().back()->UserId(), kOwner);
}

TEST_F(GodheadOperationViewTest, EveryCloseTellsTheOpenerOnce) {
  struct Case {
    const char* name;
    int key;  // 0: the back key
    std::vector<int8_t> sent;
    bool confirm;
  };
  const std::vector<Case> cases = {
      {"back key", 0, {}, false},
      {"close button", View::CloseKey, {}, false},
      {"keep old", View::FirstChoiceKey, {View::FirstChoiceRequest}, false},
      {"take new, confirmed", View::SecondChoiceKey, {View::SecondChoiceRequest}, true},
  };
  // Declared ahead of the loop so that it covers the case that queues the confirmation, where the
  // missing host logs this error.
  vt::testing::ExpectLoggedError noHost(kNoDialogHost);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Asked().size();
    // Collects one entry per close call, with 0 for a call that brought no item, so both repeated
    // calls and lost items show up in the comparison.
    std::vector<int32_t> closed;
    GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
    settings.buttons = {{View::FirstChoiceKey, true}, {View::SecondChoiceKey, true}};
    settings.onClose = Unbound<void(View::Item)>(
        [&closed](View::Item item) { closed.push_back(item ? item->Instance_id() : 0); });
    Ref<View> view = Open(settings);
    ASSERT_TRUE(view);
    if (c.key == 0) {
      PressBack();
    } else {
      Tap(c.key);
    }
    // The second choice is not carried out on the tap. It queues a question, and the dialog's
    // callback decides.
    if (c.key == View::SecondChoiceKey) {
      const auto& items = resources::DialogMgr::Instance()->Items();
      ASSERT_FALSE(items.empty());
      // Holding the question here keeps its callback usable for both replies.
      Ptr<resources::VTDialogItem> question = items.back();
      ASSERT_TRUE(question->callback);
      // Declining must neither close the view nor send a request. The same question is then
      // accepted, to show that the refusal left the view intact.
      question->callback(false);
      StepFrames(2);
      EXPECT_TRUE(closed.empty());
      EXPECT_EQ(Asked().size(), before);
      question->callback(true);
    }
    StepFrames(3);
    // Comparing the whole vector is what proves "once": a second call would give two entries of
    // 7001.
    EXPECT_EQ(closed, std::vector<int32_t>{7001});
    std::vector<int8_t> kinds;
    auto all = Asked();
    for (size_t i = before; i < all.size(); ++i) kinds.push_back(all[i]->ReqType());
    EXPECT_EQ(kinds, c.sent);
    // The reference turns false when the view's object is destroyed, so this checks that the view
    // has really closed.
    EXPECT_FALSE(view);
  }
}

TEST_F(GodheadOperationViewTest, EquipWhileGreyShowsTheTipAndOtherwiseEquipsAndCloses) {
  std::vector<int32_t> equipped;
  GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
  settings.buttons = {{View::EquipKey, true}};
  // A button in this state looks grey but still takes taps, which is why the tap below can bring
  // up the tip.
  settings.buttonStates = {{View::EquipKey, VTUITriggerState::GrayButEnable}};
  settings.tip = "Only for the left hand.";
  settings.onEquip = Unbound<void(View::Item)>(
      [&equipped](View::Item item) { equipped.push_back(item->Instance_id()); });
  Ref<View> view = Open(settings);
  Tap(View::EquipKey);
  StepFrames(2);
  EXPECT_EQ(hints, (std::vector<std::string>{"Only for the left hand."}));
  // The grey tap must stop at the tip: no equip call is made and the view stays open for another
  // try.
  EXPECT_TRUE(equipped.empty());
  ASSERT_TRUE(view);

  // Changing the state on the open view is enough. The same settings and callback now lead to the
  // equip call and close the view.
  view->SetButtonState(View::EquipKey, VTUITriggerState::Normal);
  Tap(View::EquipKey);
  StepFrames(2);
  EXPECT_EQ(equipped, std::vector<int32_t>{7001});
  EXPECT_FALSE(view);
}

// The panels hear of the item with the costs and success ratio of the last answer that had them.
TEST_F(GodheadOperationViewTest, PutInHandsThePanelTheItemWithTheLatestCostsAndRatio) {
  std::vector<std::string> heard;
  app::GameEventManager::Instance()->Register(
      GodheadForgePanel::kPutInEvent, Bind(&hintLog, [&heard](const Ptr<app::InputEventParam>& p) {
        auto item = p->GetParam<View::Item>(0);
        auto costs = p->GetParam<Costs>(1);
        // Each event becomes one string of id, number of costs and ratio. A missing item is
        // written as 0 and a missing cost list as -1, so neither can look like a valid result.
        heard.push_back(std::to_string(item ? item->Instance_id() : 0) + " " +
                        std::to_string(costs ? costs.Count() : -1) + " " +
                        p->GetParam<std::string>(2));
        return Ptr<app::OutEventParam>();
      }));
  GodheadOperationSettings settings = Viewing(Artifact(8001, "Plan of the Blade"));
  settings.buttons = {{View::FurnaceKey, true}};
  Ref<View> view = Open(settings);
  auto preview = AnswerOf(View::ConsumablesAnswer);
  preview->SetConsumeResource(Costs({Cost("Iron", 5), Cost("Coins", 900)}));
  preview->SetBuildOddsStr("Success 80%");
  Answer(preview);
  // A later answer without a ratio keeps the one shown.
  auto later = AnswerOf(View::ConsumablesAnswer);
  // This answer replaces the two costs of the first one and does not add to them. Its ratio is
  // left unset on purpose.
  later->SetConsumeResource(Costs({Cost("Iron", 6)}));
  Answer(later);
  EXPECT_TRUE(Visible(View::SecondConsumeRow));
  Tap(View::FurnaceKey);
  StepFrames(2);
  // Reads as artifact 8001, one cost from the later answer and the ratio from the earlier one.
  EXPECT_EQ(heard, std::vector<std::string>{"8001 1 Success 80%"});
  EXPECT_FALSE(view);
}

// A recast answer that reaches the open view switches it to the two versions and opens the
// sliding node; the node takes no second press while it moves, and two presses after open and
// close it again.
TEST_F(GodheadOperationViewTest, RecastAnswerShowsBothVersionsAndTheNodeTogglesOnlyWhenStill) {
  GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
  // These three buttons are there to be replaced: after the recast answer the view must show the
  // recast buttons and none of its own.
  settings.buttons = {
      {View::DetailsKey, true}, {View::FittingKey, true}, {View::CloseButtonKey, true}};
  Ref<View> view = Open(settings);
  Answer(RecastAnswer());
  ASSERT_TRUE(view);
  EXPECT_EQ(ShownButtons(), (std::set<int>{8, 12, 13}));
  EXPECT_EQ(TextOf(View::FirstTitle), "Recast result");
  EXPECT_TRUE(Visible(View::SecondNode));
  EXPECT_TRUE(Visible(View::ConsumeRow));
  // The answer helper has stepped three frames, and the slide must still be running then for the
  // ignored press below to mean anything.
  EXPECT_TRUE(view->isOpening);
  // If this press counted, the node would turn back and the isOpen check after the next frames
  // would fail.
  view->OnFunction(View::DetailsKey);  // ignored: still opening
  // Thirty frames are enough for the slide to finish. A shorter wait would let the next press fall
  // into the movement and be ignored.
  StepFrames(30);
  EXPECT_TRUE(view->isOpen);
  EXPECT_FALSE(view->isOpening);
  // The node is at rest now, so this press closes it, and the same key opens it again further
  // down.
  view->OnFunction(View::DetailsTitleKey);
  StepFrames(30);
  EXPECT_FALSE(view->isOpen);
  EXPECT_FALSE(Visible(View::SecondNode));
  view->OnFunction(View::DetailsTitleKey);
  StepFrames(30);
  EXPECT_TRUE(view->isOpen);
  EXPECT_EQ(TextOf(View::SecondTitle), "Details");
  // Buttons 10 and 11 do nothing of their own.
  view->OnFunction(View::CloseButtonKey);
  view->OnFunction(View::BackButtonKey);
  EXPECT_TRUE(view);
}

// Each version's tags read as one block under its name: the identify state starts where the kind
// tag over it starts, in the present version as in the new one.
TEST_F(GodheadOperationViewTest, EachVersionsIdentifyStateLinesUpWithTheTagsOverIt) {
  // The fixture sets no caption for an identified artifact, and the state labels need text before
  // their starting points mean anything.
  SetText(View::kIdentifiedText, "Identified");
  GodheadOperationSettings settings = Viewing(Artifact(7001, "Azure Dragon Blade"));
  Ref<View> view = Open(settings);
  Answer(RecastAnswer());
  ASSERT_TRUE(view);
  // The new version's labels sit on the sliding node, so they are measured only once it has come
  // to rest.
  StepFrames(30);
  auto fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  // Where a label's printed text starts on the screen.
  auto start = [&](int id) {
    Ref<ui::UILabel> label = view->RefData()->GetEngineElement<ui::UILabel>(id);
    // Far from any real position, so a missing label cannot seem to line up with a present one.
    if (!label) return -1e9f;
    label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    label->printedText();
    const auto& box = label->worldCorners();
    const float printed = label->printedSize().x * label->GetTransform().LossyScale().x;
    // The box's corner 0 gives its left edge and corner 2 its right edge. For text 60 wide in a
    // box from 100 to 200, the start is 100 when left-aligned, 140 when right-aligned and 120 when
    // centred.
    switch (label->alignment()) {
      case ui::UILabel::Alignment::Left: return box[0].x;
      case ui::UILabel::Alignment::Right: return box[2].x - printed;
      default: return (box[0].x + box[2].x - printed) / 2;
    }
  };
  // A screen pixel, in the units of the screen's root.
  const engine::Transform* top = &view->Object().GetTransform();
  while (top->Parent() != nullptr) top = top->Parent();
  // The topmost transform's scale turns one unit of the screen into world units, so the tolerance
  // of two pixels holds at whatever scale the root has.
  const float pixel = top->LossyScale().x;
  EXPECT_NEAR(start(View::IdentifyStateLabel), start(View::ArmsLabel), 2 * pixel);
  EXPECT_NEAR(start(View::RecastStateLabel), start(View::RecastArmsLabel), 2 * pixel);
}

TEST_F(GodheadOperationViewTest, AttributeTextListsEachPieceAndNoneForAnEmptyObtainedList) {
  // The text functions are static and work on a bare detail, so no view is opened.
  messages::VTQ_WuQiDetailResponse detail;
  detail.SetRequiredLevel(40);
  detail.SetNeedStr("Cavalry");
  // The hash sign separates the pieces. The doubled and the trailing one produce empty pieces,
  // which must not turn into blank lines.
  detail.SetAttributeStr("Attack +120##Defence +40#");
  // Captions that were not set come out empty, so the lines begin with a bare colon. The obtained
  // list is unset here and shows "none" on a line of its own, in colour.
  const std::string text = View::AttributeText(detail);
  // Only "none" of the captions is set here.
  EXPECT_EQ(text,
            ":[DCF7FF]40[-]\n:[DCF7FF]Cavalry[-]\nAttack +120\nDefence +40\n:\n[DCF7FF]none[-]");
  // A leading separator is dropped just like a trailing one, and a real entry appears without the
  // colour tags that "none" has.
  detail.SetObtainAttributeStr("#Power +300#");
  EXPECT_EQ(View::AttributeText(detail),
            ":[DCF7FF]40[-]\n:[DCF7FF]Cavalry[-]\nAttack +120\nDefence +40\n:\nPower +300");
  // Here "none" follows the colon on the same line, unlike in the attribute text, while real
  // entries start on the next line.
  EXPECT_EQ(View::SpecialAttributeText(detail), ":[DCF7FF]none[-]");
  detail.SetSpecialAttributeStr("Charge#");
  EXPECT_EQ(View::SpecialAttributeText(detail), ":\nCharge");
  EXPECT_EQ(View::IdentifyStateText(2), "");
}

}  // namespace
}  // namespace vt::gear
