/*
 * Runs the evaluation, forge, recycle and equip tabs of the godhead screen and checks what they
 * show and which requests they send. A test loads a tab under its own stage and, where it needs
 * items to tap, first builds the shared bag list. It then taps cells or raises a put-in event,
 * steps frames and plays the server's part with ready-made answers. Tapping a bag cell usually
 * leads through an operation view whose buttons hand the item to the tab, while the recycle tab
 * takes it directly. Most checks need frames stepped first, because loading, layout and the work
 * before a request take several frames.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_evaluation_panel.h"
#include "features/gear/godhead/godhead_forge_panel.h"
#include "features/gear/godhead/godhead_recycle_panel.h"
#include "features/gear/godhead/godhead_show_panel.h"
#include "godhead_fixture.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_empty_state.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::ArtifactBuildInfo;
using messages::VTQ_ArtifactMakeResponse;
using testing::Artifact;
using testing::Cost;
using testing::kOwnUserId;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using Item = GodheadBagPanel::Item;
using Items = List<Item>;

constexpr int32_t kGodheadType = 101;
// Must agree in several places for items to be listed and chosen: the menu entry with key 1, the
// "1" in the soldiers list set by Bagged, and the soldiers id set by Group.
constexpr int32_t kCavalry = 1;

// An identifyState of 0 makes an unidentified artifact and 1 an identified one. The operation view
// and the evaluation tab pick their buttons by it.
Item Bagged(int32_t id, int8_t identifyState = 1) {
  Item item = Artifact(id, "Artifact " + std::to_string(id), 4, identifyState);
  item->Detail()->SetNeedSoldiersIdList("1");
  return item;
}

// An expMax of 0 stands for a level without a maximum, whose bar shows full.
Ptr<ArtifactBuildInfo> Build(const std::string& name, int32_t exp, int32_t expMax) {
  auto info = MakePtr<ArtifactBuildInfo>();
  info->SetName(name);
  info->SetExp(exp);
  info->SetExpMax(expMax);
  info->SetLevelDesc(name + " level");
  return info;
}

// Carries only its kind. Tests add the payload they need, and some send it bare to check how a
// panel handles an answer with nothing in it.
Ptr<VTQ_ArtifactMakeResponse> Answered(int8_t kind) {
  auto answer = MakePtr<VTQ_ArtifactMakeResponse>();
  answer->SetRespType(kind);
  return answer;
}

// The godhead screen's tabs, each loaded from its packed component beside the shared bag list,
// which lists the store's artifacts of one kind for the cavalry.
class GodheadTabsTest : public testing::GodheadTest {
 protected:
  // The texts are set before any panel exists, so a panel finds them as it loads. The level text
  // becomes the front of the evaluation title, as in "Identification level(Cavalry):".
  GodheadTabsTest() {
    SetStringDict(GodheadBagPanel::kMenuDict, Map<int32_t, protocol::String>({{1, "Cavalry"}}));
    SetText(GodheadEvaluationPanel::kLevelText, "Identification level");
  }
  // Runs before the base fixture is torn down, so the panels go while the scene is still there. A
  // root may already be empty, hence the check.
  ~GodheadTabsTest() override {
    for (Ref<engine::SceneObject>& root : roots) {
      if (root) Scene().DestroyImmediate(root);
    }
  }
  // Every call makes its own stage, so two tabs can live side by side in one test. The callback
  // writes to a local by reference, which is sound because the frames that deliver it are stepped
  // before returning. If nothing arrives within those two frames the result is empty, so callers
  // assert it first.
  template <class T>
  Ref<T> Load(int32_t componentId) {
    Ref<engine::SceneObject> root = Scene().CreateObject("stage");
    roots.push_back(root);
    Ref<T> found;
    app::LoadUnder<T>(componentId, root->GetTransform(),
                      Unbound<void(Ref<T>)>([&found](Ref<T> made) { found = made; }));
    StepFrames(2);
    return found;
  }
  // The bag list of `items`, as the godhead screen shows it for a tab.
  void Bag(const Items& items, int32_t type = kGodheadType) {
    // The store is filled before the list loads, and kind and key are chosen once the panel is
    // there. The frames after that let the list build its cells; CellOf depends on them.
    state::EquipBagManager::Instance()->Start();
    state::EquipBagManager::Instance()->Init(items);
    bag = Load<GodheadBagPanel>(GodheadBagPanel::kComponentId);
    GodheadBagPanel::SetCurrentType(type);
    GodheadBagPanel::SetCurrentKey(kCavalry);
    StepFrames(3);
  }
  // Searches the bag list's static collection of cells, passing over empty cells and cells that
  // hold no item. Returns null when the id is not listed, so it should be asserted before the
  // first tap on a given item.
  Ref<ui::ItemCellView> CellOf(int32_t instanceId) {
    for (const Ref<ui::ItemCellView>& cell : GodheadBagPanel::GetItemCellViews()) {
      Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
      if (item && item->Instance_id() == instanceId) return cell;
    }
    return nullptr;
  }
  template <class P>
  static bool Shown(P& panel, int id) {
    return VTRefDataBaseExtension::GetVisible(*panel.RefData(), id, true);
  }
  // A button that is not bound under the id gives Null, so a comparison with Normal or
  // ShowButDisable fails with a readable message instead of crashing.
  template <class P>
  static VTUITriggerState ButtonOf(P& panel, int id) {
    Ref<ui::VTUIEventTrigger> button =
        panel.RefData()->template GetEngineElement<ui::VTUIEventTrigger>(id);
    return button ? button->State() : VTUITriggerState::Null;
  }
  // The fallback words keep a label that is not bound apart from one that is bound but blank,
  // which the equip tab's test expects as "".
  template <class P>
  static std::string TextIn(P& panel, int id) {
    const std::string* text = VTRefDataExtension::GetText(*panel.RefData(), id);
    return text ? *text : "no text";
  }
  // Picks the recorded requests of one kind in the order they were sent. The count covers earlier
  // steps of the test too, so a later check for "nothing more sent" compares with the earlier
  // total, not with zero.
  std::vector<Ptr<messages::VTQ_ArtifactMakeRequest>> AskedOf(int8_t reqType) {
    std::vector<Ptr<messages::VTQ_ArtifactMakeRequest>> found;
    for (const auto& request : Asked()) {
      if (request->ReqType() == reqType) found.push_back(request);
    }
    return found;
  }

  std::vector<Ref<engine::SceneObject>> roots;
  Ref<GodheadBagPanel> bag;
};

TEST(GodheadFurnaceBarTest, ALevelWithoutAMaximumShowsFull) {
  // 120 of 400 is 0.3. A maximum of zero or below is never divided by and gives a full bar,
  // whatever the experience.
  EXPECT_FLOAT_EQ(GodheadFurnacePanel::BarValue(120, 400), 0.3f);
  EXPECT_FLOAT_EQ(GodheadFurnacePanel::BarValue(5, 0), 1.0f);
  EXPECT_FLOAT_EQ(GodheadFurnacePanel::BarValue(0, -3), 1.0f);
}

// The levels of the arms kinds: the first one present shows; a later build replaces only a
// level the panel holds, and one of another name is shown without being kept.
TEST_F(GodheadTabsTest, EvaluationShowsTheFirstLevelPresentAndKeepsOnlyKnownOnes) {
  Ref<GodheadEvaluationPanel> panel =
      Load<GodheadEvaluationPanel>(GodheadEvaluationPanel::kComponentId);
  ASSERT_TRUE(panel);
  panel->ComponentLoadFinish();
  ASSERT_EQ(AskedOf(GodheadEvaluationPanel::LoadRequest).size(), 1u);
  auto load = Answered(GodheadEvaluationPanel::LoadAnswer);
  load->SetDesc("How identification works");
  // Infantry has a name but no level, so the panel must pass over it and show Cavalry.
  load->SetArtifactBuildInfoMap(Map<protocol::String, Ptr<ArtifactBuildInfo>>(
      {{"Infantry", nullptr}, {"Cavalry", Build("Cavalry", 120, 400)}}));
  Answer(load);
  // The bar is read only after thirty frames and within a tolerance, so it may approach 120 / 400
  // = 0.3 gradually.
  StepFrames(30);
  EXPECT_EQ(TextIn(*panel, GodheadEvaluationPanel::TitleLabel), "Identification level(Cavalry):");
  EXPECT_NEAR(VTRefDataExtension::GetSliderValue(*panel->RefData(), GodheadEvaluationPanel::ExpBar),
              0.3f, 1e-3);
  EXPECT_EQ(panel->_helpTxt, "How identification works");

  auto identified = Answered(GodheadEvaluationPanel::IdentifiedAnswer);
  // The name matches a held level, so this build replaces it: the bar goes from 0.3 to full and
  // the stored maximum becomes 0.
  identified->SetArtifactBuildInfo(Build("Cavalry", 400, 0));
  Answer(identified);
  StepFrames(30);
  EXPECT_FLOAT_EQ(
      VTRefDataExtension::GetSliderValue(*panel->RefData(), GodheadEvaluationPanel::ExpBar), 1.0f);
  EXPECT_EQ(panel->_artifactInfo.Get("Cavalry")->ExpMax(), 0);
  // The same answer is sent again with a name the panel does not hold. The title follows it, yet
  // the map must not grow.
  identified->SetArtifactBuildInfo(Build("Archers", 1, 10));
  Answer(identified);
  EXPECT_EQ(TextIn(*panel, GodheadEvaluationPanel::TitleLabel), "Identification level(Archers):");
  EXPECT_FALSE(panel->_artifactInfo.ContainsKey("Archers"));
}

// The road of one identification: a bag tap opens the operation view with its preview request,
// the view's put-in fills the slot with the buttons the item's state asks for, the button plays
// the work and then sends; the answer's artifact opens in the view and the slot empties.
TEST_F(GodheadTabsTest, EvaluationPutsTheTappedArtifactInAndIdentifiesItAfterTheWork) {
  // One artifact of each state, so the same slot can be seen offering identify first and recast
  // afterwards.
  Bag(Items({Bagged(7202, 0), Bagged(7203, 1)}));
  Ref<GodheadEvaluationPanel> panel =
      Load<GodheadEvaluationPanel>(GodheadEvaluationPanel::kComponentId);
  ASSERT_TRUE(panel && CellOf(7202));
  // With the slot empty, identify is the button on show, but greyed, and recast is hidden.
  EXPECT_EQ(ButtonOf(*panel, GodheadEvaluationPanel::IdentifyButton),
            VTUITriggerState::ShowButDisable);
  EXPECT_FALSE(Shown(*panel, GodheadEvaluationPanel::RecastButton));

  CellOf(7202)->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(Operation());
  auto preview = AskedOf(GodheadEvaluationPanel::PreviewRequest);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0]->InstanceId(), 7202);
  EXPECT_EQ(preview[0]->UserId(), kOwnUserId);
  EXPECT_TRUE(Visible(View::GiveKey)) << "an unidentified artifact can be given away";
  EXPECT_TRUE(Visible(View::FittingKey));
  // The costs and odds must reach the operation view before the put-in tap, because the view
  // passes them on to the tab. That is how "Success: 85%" ends up in the tab's ratio label below.
  auto costs = Answered(View::ForIdentifyAnswer);
  costs->SetConsumeResource(List<Ptr<messages::VTQ_ResourceResponse>>({Cost("Ore", 3)}));
  costs->SetBuildOddsStr("Success: 85%");
  Answer(costs);
  Tap(View::FittingKey);
  StepFrames(3);
  ASSERT_TRUE(panel->PlanRecord());
  EXPECT_EQ(panel->PlanRecord()->Instance_id(), 7202);
  EXPECT_EQ(TextIn(*panel, GodheadEvaluationPanel::RatioLabel), "Success: 85%");
  EXPECT_EQ(ButtonOf(*panel, GodheadEvaluationPanel::IdentifyButton), VTUITriggerState::Normal);
  EXPECT_FALSE(Shown(*panel, GodheadEvaluationPanel::RecastButton));
  ASSERT_TRUE(panel->_consumable);

  // An identified artifact put in next shows recast in place of identify.
  GodheadOperationView::Item identified = Bagged(7203, 1);
  // Raises the event directly, without the view. Its input is the item, its costs and the odds
  // text, in that order. The slot still holds 7202, so this also checks that a new item replaces
  // the earlier one.
  app::GameEventManager::Instance()->Dispatch(
      GodheadEvaluationPanel::kPutInEvent,
      app::MakeInput(identified, List<Ptr<messages::VTQ_ResourceResponse>>(), std::string("90%")));
  StepFrames(2);
  EXPECT_TRUE(Shown(*panel, GodheadEvaluationPanel::RecastButton));
  EXPECT_FALSE(Shown(*panel, GodheadEvaluationPanel::IdentifyButton));
  EXPECT_EQ(panel->PlanRecord(), identified);

  // The tap locks the bag list and greys the button at once, while the request waits for the work
  // to finish. Both are checked before any frame is stepped.
  panel->OnFunction(GodheadEvaluationPanel::RecastKey);
  EXPECT_TRUE(GodheadBagPanel::IsOpertaing());
  EXPECT_EQ(ButtonOf(*panel, GodheadEvaluationPanel::RecastButton),
            VTUITriggerState::ShowButDisable);
  EXPECT_TRUE(AskedOf(GodheadEvaluationPanel::RecastRequest).empty()) << "sent before the work";
  // Long enough for the work to end; by then the request has gone out once and the bag list is
  // unlocked again.
  StepFrames(90);
  auto recast = AskedOf(GodheadEvaluationPanel::RecastRequest);
  ASSERT_EQ(recast.size(), 1u);
  EXPECT_EQ(recast[0]->InstanceId(), 7203);
  EXPECT_EQ(recast[0]->UserId(), kOwnUserId);
  EXPECT_FALSE(GodheadBagPanel::IsOpertaing());

  // The recast result opens beside the old version; the slot empties once the view shows both.
  auto result = Answered(GodheadEvaluationPanel::RecastAnswer);
  result->SetIdentifyResource(Artifact(7203, "Artifact 7203, recast"));
  Answer(result);
  StepFrames(3);
  ASSERT_TRUE(Operation());
  // The view keeps the very item that was put in as the old version, compared by identity and not
  // by id, since the result carries the same id 7203.
  EXPECT_EQ(Operation()->_itemData, identified);
  EXPECT_TRUE(Visible(View::FirstChoiceKey));
  EXPECT_TRUE(Visible(View::SecondChoiceKey));
  EXPECT_FALSE(panel->PlanRecord());
}

// A plan put into the forge lays its three costs out side by side inside the tab, a column each.
TEST_F(GodheadTabsTest, TheForgesCostsStandSideBySideInsideTheTab) {
  // The tab's well and a cost cell's slot, as their templates lay them out.
  constexpr double kTabWidth = 540;
  constexpr double kCellWidth = 96;
  Ref<GodheadForgePanel> panel = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  ASSERT_TRUE(panel);
  // The costs travel in the put-in event itself, so no bag list or operation view is needed here.
  app::GameEventManager::Instance()->Dispatch(
      GodheadForgePanel::kPutInEvent,
      app::MakeInput(Bagged(7301, 0),
                     List<Ptr<messages::VTQ_ResourceResponse>>(
                         {Cost("Ore", 3), Cost("Coins", 2000), Cost("Jade", 5)}),
                     std::string("70%")));
  StepFrames(4);
  ASSERT_TRUE(panel->_consumable);
  // Positions and scales are taken in world space, so the widths are scaled before they are
  // compared. At a scale of 1 the tab reaches 270 to each side and a cell 48, so a cell's centre
  // may lie at most 222 from the tab's.
  const double centre = panel->GetTransform().Position().x;
  const double half = kTabWidth * panel->GetTransform().LossyScale().x / 2;
  std::vector<double> xs;
  for (const Ref<ui::ItemCellView>& cell : panel->_consumable->Cells()) {
    // Cells that are switched off take no part in the layout. Skipping them makes the count of
    // three below mean three visible costs.
    if (!cell || !cell->Object().ActiveInHierarchy()) continue;
    const double x = cell->GetTransform().Position().x;
    const double cellHalf = kCellWidth * cell->GetTransform().LossyScale().x / 2;
    EXPECT_GE(x - cellHalf, centre - half) << "a cost cell sticks out of the tab on the left";
    EXPECT_LE(x + cellHalf, centre + half) << "a cost cell sticks out of the tab on the right";
    xs.push_back(x);
  }
  ASSERT_EQ(xs.size(), 3u);
  // Strictly rising positions rule out cells stacked on one spot and show that the columns follow
  // the order of the cells.
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_LT(xs[1], xs[2]);
}

// The forge's "Cost:" words stand beside costs only: an empty slot, or an item that costs
// nothing, shows no dangling "Cost:" with nothing after it.
TEST_F(GodheadTabsTest, TheCostWordsShowOnlyWhileThereAreCosts) {
  Ref<GodheadForgePanel> panel = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  ASSERT_TRUE(panel);
  // The mount holds only the cost cells. Its parent is the row that also carries the words, so the
  // parent's active flag tells whether "Cost:" can be seen.
  engine::Transform* mount =
      panel->RefData()->GetEngineElementTransform(GodheadForgePanel::CostMount);
  ASSERT_TRUE(mount && mount->Parent());
  auto rowShown = [mount] { return mount->Parent()->Object().ActiveSelf(); };
  EXPECT_FALSE(rowShown()) << "the slot is empty";

  auto putIn = [](int32_t id, const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
    app::GameEventManager::Instance()->Dispatch(
        GodheadForgePanel::kPutInEvent, app::MakeInput(Bagged(id, 0), costs, std::string("70%")));
  };
  putIn(7301, List<Ptr<messages::VTQ_ResourceResponse>>({Cost("Ore", 3)}));
  StepFrames(4);
  EXPECT_TRUE(rowShown());
  // Put in over the first plan without emptying the slot, so the row must be hidden by the new
  // plan's empty cost list and not by the slot being cleared.
  putIn(7302, List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  StepFrames(4);
  EXPECT_FALSE(rowShown()) << "this plan costs nothing";
}

// The empty furnace says where a plan comes from, and stops once a plan lies in it.
TEST_F(GodheadTabsTest, TheEmptyFurnaceSaysWhereAPlanComesFrom) {
  Ref<GodheadForgePanel> panel = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  ASSERT_TRUE(panel);
  // The empty-state component sits on the parent of the place where plans are put, so it is
  // reached from there.
  engine::Transform* plans =
      panel->RefData()->GetEngineElementTransform(GodheadForgePanel::PlanParent);
  ASSERT_TRUE(plans && plans->Parent());
  Ref<ui::UIEmptyState> furnace = plans->Parent()->Object().GetComponent<ui::UIEmptyState>();
  ASSERT_TRUE(furnace && furnace->label) << "the furnace has no words for its empty state";
  Ref<ui::UILabel> words = furnace->label->GetComponent<ui::UILabel>();
  ASSERT_TRUE(words);
  // Looks only for the word "plan", so the sentence can be reworded as long as it still names what
  // is needed.
  EXPECT_NE(words->text().find("plan"), std::string::npos) << words->text();
  EXPECT_TRUE(furnace->label->ActiveSelf());
  app::GameEventManager::Instance()->Dispatch(
      GodheadForgePanel::kPutInEvent,
      app::MakeInput(Bagged(7301, 0), List<Ptr<messages::VTQ_ResourceResponse>>({Cost("Ore", 3)}),
                     std::string("70%")));
  StepFrames(4);
  // Asserted first, so that the hidden words below are tied to a plan really lying in the furnace.
  ASSERT_TRUE(panel->PlanRecord());
  EXPECT_FALSE(furnace->label->ActiveSelf());
}

// Leaving the operation view without putting the item in keeps the row worked on before.
TEST_F(GodheadTabsTest, ForgeKeepsTheEarlierRowWhenAnotherItemIsOnlyLookedAt) {
  Items items;
  items = Items::Make();
  for (int32_t id = 7301; id <= 7306; ++id) items.Add(Bagged(id, 0));
  Bag(items);
  Ref<GodheadForgePanel> panel = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  ASSERT_TRUE(panel && CellOf(7301) && CellOf(7306));
  CellOf(7301)->OnFunction();
  StepFrames(3);
  // The furnace button in the view puts the plan in, and from then on the first row is the one
  // worked on.
  Tap(View::FurnaceKey);
  StepFrames(3);
  // Kept to compare with later: the panel's row moves when another item is tapped and must come
  // back to this one.
  Ref<GodheadBagItem> firstRow = panel->_bagItem;
  ASSERT_TRUE(firstRow);
  // The mark is an element of the bag row itself, found by offset, not one of the forge panel.
  EXPECT_TRUE(Shown(*firstRow, GodheadBagItem::kMarkOffset + 1)) << "the plan is marked";
  auto preview = AskedOf(GodheadForgePanel::PreviewRequest);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0]->UserId(), kOwnUserId);

  // The second row's plan is looked at and the view closed.
  CellOf(7306)->OnFunction();
  StepFrames(3);
  // The tap alone already moves the panel to the second row. Closing the view without putting the
  // item in has to undo that, or the marks and the plan would belong to different rows.
  EXPECT_NE(panel->_bagItem, firstRow);
  Operation()->OnBack();
  StepFrames(3);
  EXPECT_EQ(panel->_bagItem, firstRow);

  // Nothing was put in since 7301, so the request must name that plan and not 7306, which was only
  // looked at.
  panel->OnFunction(GodheadForgePanel::ForgeKey);
  StepFrames(90);
  auto forge = AskedOf(GodheadForgePanel::ForgeRequest);
  ASSERT_EQ(forge.size(), 1u);
  EXPECT_EQ(forge[0]->InstanceId(), 7301);
  EXPECT_EQ(forge[0]->UserId(), 0) << "the forge names no user";

  // Without an artifact the furnace keeps its plan; with one the view shows it, and closing the
  // view empties the furnace and leaves the artifact beside it.
  Answer(Answered(GodheadForgePanel::ForgedAnswer));
  EXPECT_TRUE(panel->PlanRecord());
  auto forged = Answered(GodheadForgePanel::ForgedAnswer);
  // Its id differs from the plan's 7301, so the check on the view proves that it shows the made
  // artifact and not the plan.
  forged->SetIdentifyResource(Artifact(7401, "Qilin Spear"));
  Answer(forged);
  StepFrames(3);
  ASSERT_TRUE(Operation());
  EXPECT_EQ(Operation()->_itemData->Instance_id(), 7401);
  EXPECT_TRUE(Visible(View::CloseButtonKey));
  EXPECT_TRUE(panel->PlanRecord()) << "the furnace keeps the plan while the artifact is shown";
  Operation()->OnBack();
  StepFrames(5);
  // Only closing the view takes the plan out, and with the slot empty the forge button is greyed
  // again.
  EXPECT_FALSE(panel->PlanRecord());
  EXPECT_EQ(ButtonOf(*panel, GodheadForgePanel::ForgeButton), VTUITriggerState::ShowButDisable);
}

// A panel closed while its work plays sends nothing later.
TEST_F(GodheadTabsTest, AForgeClosedMidFurnaceSendsNothing) {
  Ref<GodheadForgePanel> panel = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  ASSERT_TRUE(panel);
  app::GameEventManager::Instance()->Dispatch(
      GodheadForgePanel::kPutInEvent,
      app::MakeInput(Bagged(7301, 0), List<Ptr<messages::VTQ_ResourceResponse>>(),
                     std::string("70%")));
  StepFrames(3);
  panel->OnFunction(GodheadForgePanel::ForgeKey);
  // Destroyed straight after the tap, with no frame between, so the work has begun and the request
  // is still waiting.
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&panel->Object()));
  // The same wait after which a living panel has sent its forge request in the test above, so
  // silence here means that the pending send went with the panel.
  StepFrames(90);
  EXPECT_TRUE(AskedOf(GodheadForgePanel::ForgeRequest).empty());
  // The other tab's put-in handler stays: only the closed panel's went.
  Ref<GodheadEvaluationPanel> evaluation =
      Load<GodheadEvaluationPanel>(GodheadEvaluationPanel::kComponentId);
  Ref<GodheadForgePanel> second = Load<GodheadForgePanel>(GodheadForgePanel::kComponentId);
  // Closing this forge removes its own put-in handler. The evaluation tab was loaded before it and
  // must still hear its event.
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&second->Object()));
  app::GameEventManager::Instance()->Dispatch(
      GodheadEvaluationPanel::kPutInEvent,
      app::MakeInput(Bagged(7202, 0), List<Ptr<messages::VTQ_ResourceResponse>>(),
                     std::string("90%")));
  StepFrames(3);
  EXPECT_TRUE(evaluation->PlanRecord());
}

// Slots fill in bag order up to five, a tap on a slot frees just that one, and one tap of the
// recycle button sends one request, after the effects; a panel closed in the wait sends none.
TEST_F(GodheadTabsTest, RecycleFillsFreeSlotsAndSendsOnceForOneTap) {
  Items items = Items::Make();
  for (int32_t id = 8001; id <= 8007; ++id) {
    Item item = Bagged(id);
    // The level falls as the id rises: 8001 gets 99 and 8007 gets 93. The fill button follows the
    // resulting order, so the expected lists below depend on it.
    item->Detail()->SetRequiredLevel(100 - id % 100);  // listed 8001 first
    items.Add(item);
  }
  Bag(items);
  Ref<GodheadRecyclePanel> panel = Load<GodheadRecyclePanel>(GodheadRecyclePanel::kComponentId);
  ASSERT_TRUE(panel);
  EXPECT_EQ(ButtonOf(*panel, GodheadRecyclePanel::RecycleButton), VTUITriggerState::ShowButDisable);
  // The third tap repeats an artifact that already lies in a slot and must add nothing.
  for (int32_t id : {8003, 8005, 8003}) CellOf(id)->OnFunction();
  StepFrames(3);
  EXPECT_EQ(panel->_cycleList, (std::vector<int32_t>{8003, 8005}));
  EXPECT_EQ(ButtonOf(*panel, GodheadRecyclePanel::RecycleButton), VTUITriggerState::Normal);
  // Fill keeps 8003 and 8005 where they are and goes through the bag from its top, skipping those
  // two: 8001, 8002 and 8004 take the three free slots.
  panel->OnFunction(GodheadRecyclePanel::FillKey);
  StepFrames(3);
  EXPECT_EQ(panel->_cycleList, (std::vector<int32_t>{8003, 8005, 8001, 8002, 8004}));
  CellOf(8006)->OnFunction();
  EXPECT_EQ(panel->_cycleList.size(), 5u) << "a sixth artifact is refused";

  // Taking out the second slot's artifact frees that slot for the next one.
  Ref<ui::ItemCellView> second =
      panel->RefData()
          ->GetEngineElementSceneObject(GodheadRecyclePanel::FirstSlot + 1)
          ->GetComponentInChildren<ui::ItemCellView>();
  ASSERT_TRUE(second);
  // The slot held 8005. The list closes up to four ids while the second slot stays empty, so from
  // here a position in the list no longer tells the slot.
  second->OnFunction();
  EXPECT_EQ(panel->_cycleList, (std::vector<int32_t>{8003, 8001, 8002, 8004}));
  CellOf(8007)->OnFunction();
  StepFrames(3);
  Ref<ui::ItemCellView> refilled =
      panel->RefData()
          ->GetEngineElementSceneObject(GodheadRecyclePanel::FirstSlot + 1)
          ->GetComponentInChildren<ui::ItemCellView>();
  ASSERT_TRUE(refilled);
  // The next artifact must land in the gap at the second slot, not after the last filled one.
  EXPECT_EQ(refilled->GetResponse<messages::VTQ_WuQiBagResponse>()->Instance_id(), 8007);

  // Two taps with no frame between. The first greys the button and starts the effects, and the
  // second must not start another round.
  panel->OnFunction(GodheadRecyclePanel::RecycleKey);
  panel->OnFunction(GodheadRecyclePanel::RecycleKey);
  EXPECT_EQ(ButtonOf(*panel, GodheadRecyclePanel::RecycleButton), VTUITriggerState::ShowButDisable);
  StepFrames(60);
  auto sent = AskedOf(GodheadRecyclePanel::RecycleRequest);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->InstanceIdList().Count(), 5);
  // The answer empties the list, which is what lets 8001 be chosen again below.
  Answer(Answered(GodheadRecyclePanel::RecycledAnswer));
  EXPECT_TRUE(panel->_cycleList.empty());

  CellOf(8001)->OnFunction();
  StepFrames(3);
  panel->OnFunction(GodheadRecyclePanel::RecycleKey);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&panel->Object()));
  StepFrames(60);
  // Still the one request from before: the second round was waiting when its panel was destroyed.
  EXPECT_EQ(AskedOf(GodheadRecyclePanel::RecycleRequest).size(), 1u);
}

// The five slots stand side by side, as the tab's words promise, when it opens and after a
// recycling: clearing puts each slot back in its own place, not all on one.
TEST_F(GodheadTabsTest, TheFiveRecycleSlotsStandSideBySide) {
  Bag(Items::Make());
  Ref<GodheadRecyclePanel> panel = Load<GodheadRecyclePanel>(GodheadRecyclePanel::kComponentId);
  ASSERT_TRUE(panel);
  // The first pass checks the slots as loaded, the second after an answer has cleared them.
  for (bool recycled : {false, true}) {
    if (recycled) Answer(Answered(GodheadRecyclePanel::RecycledAnswer));
    StepFrames(2);
    // A set drops equal values, so two slots at the same x would bring the count below five.
    std::set<double> places;
    for (int i = 0; i < 5; ++i) {
      places.insert(panel->RefData()
                        ->GetEngineElementTransform(GodheadRecyclePanel::FirstSlot + i)
                        ->Position()
                        .x);
    }
    EXPECT_EQ(places.size(), 5u) << (recycled ? "after a recycling" : "as the tab opens");
  }
}

// The map gives the name of what is worn on part 1, which the group's menu entry shows, as in
// "Worn Guan Yu".
Ptr<messages::GeneralArtifactGroup> Group(int32_t id, const std::string& name) {
  auto group = MakePtr<messages::GeneralArtifactGroup>();
  group->SetGroupId(id);
  group->SetGroupName(name);
  group->SetSoldiersId(kCavalry);
  group->SetArtifactMap(Map<int8_t, protocol::String>({{1, "Worn " + name}}));
  return group;
}

// The equip tab: the first group is chosen by itself, answers for another group are ignored, a
// part with nothing worn shows the empty mark, and an artifact tapped in the bag is equipped on
// the group's general and part.
TEST_F(GodheadTabsTest, ShowPanelBeforeAnyGroupNamesNoArtifactAndGreysItsButtons) {
  Ref<GodheadShowPanel> panel = Load<GodheadShowPanel>(GodheadShowPanel::kComponentId);
  ASSERT_TRUE(panel);
  panel->ComponentLoadFinish();
  // The answer carries no groups, so nothing can be chosen and the panel has to settle in its
  // empty state.
  Answer(Answered(GodheadShowPanel::GroupsAnswer));
  StepFrames(3);
  EXPECT_TRUE(Shown(*panel, GodheadShowPanel::EmptyMark));
  EXPECT_FALSE(Shown(*panel, GodheadShowPanel::ItemName));
  // The name is blank as well as hidden, so no leftover text can appear when the label is shown
  // again.
  EXPECT_EQ(TextIn(*panel, GodheadShowPanel::ItemName), "");
  EXPECT_EQ(ButtonOf(*panel, GodheadShowPanel::TakeOffButton), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(ButtonOf(*panel, GodheadShowPanel::OpenButton), VTUITriggerState::ShowButDisable);
}

TEST_F(GodheadTabsTest, ShowPanelChoosesTheFirstGroupAndEquipsOnItsPart) {
  // Set before the panel loads. The panel then opens on part 1, the part the fan below is worn on.
  SetI32(GodheadShowPanel::kDefaultPartConst, 1);
  Bag(Items({Bagged(7201)}));
  Ref<GodheadShowPanel> panel = Load<GodheadShowPanel>(GodheadShowPanel::kComponentId);
  ASSERT_TRUE(panel);
  panel->ComponentLoadFinish();
  ASSERT_EQ(AskedOf(GodheadShowPanel::GroupsRequest).size(), 1u);
  auto groups = List<Ptr<messages::GeneralArtifactGroup>>(
      {Group(190002, "Guan Yu"), Group(GodheadShowPanel::kNoGeneralGroup, "Spare")});
  auto menu = Answered(GodheadShowPanel::GroupsAnswer);
  menu->SetArtifactGroupList(groups);
  Answer(menu);
  StepFrames(3);
  // No menu entry was tapped: the request for 190002 comes from the panel choosing the first group
  // by itself.
  auto chosen = AskedOf(GodheadShowPanel::GroupRequest);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0]->General_id(), 190002);
  EXPECT_TRUE(Shown(*panel, GodheadShowPanel::ModelStage));
  ASSERT_FALSE(panel->menuItems.empty());
  EXPECT_EQ(TextIn(*panel->menuItems[0], GodheadShowMenuItem::PartLabel), "Worn Guan Yu");

  auto worn = Artifact(7100, "Vermilion Bird Fan");
  // The index is the part the artifact is worn on. It matches the default part, so the fan's name
  // shows without a tap.
  worn->SetIndex(1);
  auto info = MakePtr<messages::GeneralArtifactInfo>();
  info->SetName("Guan Yu");
  info->SetArtifactInfoList(Items({worn}));
  auto state = Answered(GodheadShowPanel::GroupAnswer);
  state->SetGeneralArtifactInfo(info);
  // The info already names Guan Yu, but the group list names 190009. The answer must be dropped,
  // so the group list decides and not the name. Sent again with the right groups, the same answer
  // is taken.
  state->SetArtifactGroupList(List<Ptr<messages::GeneralArtifactGroup>>({Group(190009, "Other")}));
  Answer(state);
  EXPECT_FALSE(panel->currentequipDatas) << "an answer for another group is ignored";
  state->SetArtifactGroupList(groups);
  Answer(state);
  StepFrames(3);
  EXPECT_EQ(TextIn(*panel, GodheadShowPanel::GroupName), "Guan Yu");
  EXPECT_EQ(panel->currentSelectPart, 1);
  EXPECT_EQ(TextIn(*panel, GodheadShowPanel::ItemName), "Vermilion Bird Fan");
  EXPECT_EQ(ButtonOf(*panel, GodheadShowPanel::TakeOffButton), VTUITriggerState::Normal);

  // Selects part 2, where nothing is worn. The equip request further down has to carry this part.
  panel->OnFunction(GodheadShowPanel::FirstPartKey + 2);
  EXPECT_TRUE(Shown(*panel, GodheadShowPanel::EmptyMark));
  EXPECT_FALSE(Shown(*panel, GodheadShowPanel::ItemName));
  EXPECT_EQ(ButtonOf(*panel, GodheadShowPanel::TakeOffButton), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(ButtonOf(*panel, GodheadShowPanel::OpenButton), VTUITriggerState::ShowButDisable);
  panel->OnFunction(GodheadShowPanel::OpenKey);
  StepFrames(3);
  EXPECT_FALSE(Operation()) << "nothing worn there opens nothing";

  StepFrames(3);
  ASSERT_TRUE(CellOf(7201));
  CellOf(7201)->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(Operation());
  for (int button : {View::IdentifyGotoKey, View::EquipKey, View::OperateKey}) {
    EXPECT_TRUE(Visible(button)) << button;
  }
  // One tap in the bag asks for the item's details once.
  EXPECT_EQ(AskedOf(GodheadShowPanel::BagItemRequest).size(), 1u);
  Tap(View::EquipKey);
  StepFrames(3);
  auto equip = AskedOf(GodheadShowPanel::EquipRequest);
  ASSERT_EQ(equip.size(), 1u);
  EXPECT_EQ(equip[0]->General_id(), 190002);
  EXPECT_EQ(equip[0]->InstanceId(), 7201);
  EXPECT_EQ(equip[0]->UserId(), kOwnUserId);
  // The part selected by the tap above, not the default part 1 the panel opened with.
  EXPECT_EQ(equip[0]->BodyPart(), 2);

  // The group without a general shows no model.
  panel->menuItems[1]->OnToggleClick();
  StepFrames(2);
  EXPECT_FALSE(Shown(*panel, GodheadShowPanel::ModelStage));
}

}  // namespace
}  // namespace vt::gear
