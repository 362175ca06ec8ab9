/*
 * Logs in through HubRoad, opens the child list and taps its first card, then goes back and opens
 * the bonus summary. Each step waits on a condition before using what that condition provides,
 * because screens and server answers arrive over later frames. The id of the strongest child, read
 * from the sorted data before the list opens, ties the list's order to the child screen that the
 * tap brings up.
 */
#include <gtest/gtest.h>

#include "features/family/children/child_list_view.h"
#include "features/family/children/child_view.h"
#include "features/family/children/children_attribute_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/text/ui_label.h"

// The child list as a player reaches it: its cards come strongest first, a card opens its child's
// screen, and the family's bonuses show the lines the server sends.
namespace vt::family {
namespace {

using testing::HubRoad;

constexpr int16_t kFamilyRequest = 231;
// The tap area of the portrait card.
constexpr int kCardClick = 21;

TEST(ChildListJourney, ACardOpensItsChildAndTheBonusesShowTheServersLines) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([] { return !ChildListView::SortedChildren().Empty(); }));
  // Read from SortedChildren and not from the card, so the comparison below also proves the order
  // of the cards. Index 0 is valid because the wait above ended on a non-empty list.
  const int32_t strongest = ChildListView::SortedChildren()[0]->General_id();

  resources::SceneMgr::Instance()->LoadAsync(ChildListView::kSceneId);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildListView::kSceneId));
  auto list = RefCast<ChildListView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(list);
  // The portrait is checked apart from the card because the tap below dereferences childImageItem.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return !list->childCardItems.empty() && list->childCardItems[0]->childImageItem; }));
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&list->childCardItems[0]->childImageItem->Object()),
                kCardClick);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildView::kSceneId));
  auto child = RefCast<ChildView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(journey.WaitUntil([&] { return child->_current != nullptr; }));
  EXPECT_EQ(child->_current->General_id(), strongest);

  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(ChildListView::kSceneId));
  journey.Step(20);
  journey.Tap(ChildListView::SummaryButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildrenAttributeView::kSceneId));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kFamilyRequest, R"({"ReqType": 13})"); }));
  auto summary = RefCast<ChildrenAttributeView>(resources::SceneMgr::Instance()->TopScene());
  // Reading rows[0] relies on this wait, and a timeout ends the test before the index is used.
  ASSERT_TRUE(journey.WaitUntil([&] { return summary->rows.size() == 3u; }));
  EXPECT_EQ(summary->rows[0]->text(), "Concubines: Attack +120, Defence +80");
}

}  // namespace
}  // namespace vt::family
