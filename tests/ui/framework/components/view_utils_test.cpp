/*
 * Checks the static helpers of ViewUtils against a small constant table and a few scene objects.
 * The fixture's constructor stores the table before a test body runs, and the helpers look up
 * their patterns, names, cost lists, star bases and cities in it. Some tests compare returned
 * values; others pass sprites, rows or buttons and read back what the helper changed on them. The
 * dungeon test also feeds the shared PlayerMgr, because the helper takes the player's progress
 * from there.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/support/app_test.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "protocol/config/const_dict.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::app {
namespace {

using protocol::String;

class UtilsUiTest : public testing::AppTest {
 protected:
  // The dictionary is completed first and handed to the tables last.
  UtilsUiTest() {
    data::ConstStringDict dict("1");
    dict.SetStrDicts(Map<int32_t, String>{{ui::ViewUtils::kAttributeLineText, "{0} +{1}"}});
    dict.SetStrDDicts(Map<int32_t, Map<int32_t, String>>{
        {ui::ViewUtils::kAttributeNames,
         Map<int32_t, String>{{1, "Might"}, {2, "Wit"}, {3, "Speed"}}}});
    // Costs take two steps: configuration 9 leads to list 500, whose entries are in the string
    // lists below.
    dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
        {ui::ViewUtils::kCostLists, Map<int32_t, int32_t>{{9, 500}}},
        {ui::ViewUtils::kChildStarBases, Map<int32_t, int32_t>{{0, 100}, {1, 200}, {2, 300}}},
        // Dungeons 3 and 6 are multi-player cities.
        {state::PlayerMgr::kMultiDungeons, Map<int32_t, int32_t>{{3, 1}, {6, 1}}}});
    // Holds repeated entries on purpose, along with two kinds that yield no cost record.
    dict.SetStrLDicts(
        Map<int32_t, List<String>>{{500, List<String>{"0|1", "0|1", "1|5", "1|5", "2|9", "3"}}});
    tables->Put("ConstStringDict", dict);
  }
};

TEST_F(UtilsUiTest, CostsKeepOneRecordPerCurrencyAndItemInTheirOrder) {
  // The six entries come down to two. The repeats of 0|1 and 1|5 are dropped, 2|9 and 3 yield
  // nothing, and the first appearance sets the order. 0|1 becomes a currency of type 1 without
  // item detail, 1|5 an item with id 5.
  List<Ptr<messages::VTQ_ResourceResponse>> costs = ui::ViewUtils::GetCostConfig(9);
  ASSERT_EQ(costs.Count(), 2);
  EXPECT_EQ(costs[0]->Type(), 1);
  EXPECT_FALSE(costs[0]->__isset.itemDetail);
  ASSERT_TRUE(costs[1]->ItemDetail());
  EXPECT_EQ(costs[1]->ItemDetail()->ItemId(), 5);
  EXPECT_EQ(ui::ViewUtils::GetCostConfig(10).Count(), 0) << "no list for that configuration";
}

TEST_F(UtilsUiTest, AttributeLinesFromTheirPattern) {
  Map<int8_t, int32_t> attributes{{1, 30}, {2, 12}, {3, 7}};
  EXPECT_EQ(ui::ViewUtils::GetAttribute(attributes), "Might +30") << "only the first entry";
  EXPECT_EQ(ui::ViewUtils::GetAttributes(attributes),
            (std::vector<std::string>{"Might +30", "Wit +12", "Speed +7"}));
  // A null map gives no value at all, whereas an unknown attribute gives an empty name and icon 0.
  EXPECT_EQ(ui::ViewUtils::GetAttribute(Map<int8_t, int32_t>()), std::nullopt);
  EXPECT_EQ(ui::ViewUtils::GetAttributeName(9), "");
  EXPECT_EQ(ui::ViewUtils::GetAttributeIcon(9), 0);
}

TEST_F(UtilsUiTest, ChildStarsLightByLevelWithTheirTiersSprite) {
  std::vector<Ref<ui::UISprite>> stars;
  stars.reserve(5);
  for (int i = 0; i < 5; ++i)
    stars.push_back(Scene().CreateObject("star")->AddComponent<ui::UISprite>());
  // Reads the sprites anew on each call, so it shows the state after the latest fill.
  auto names = [&] {
    std::vector<std::string> shown;
    shown.reserve(stars.size());
    for (const auto& star : stars) shown.push_back(star->spriteName());
    return shown;
  };
  // Each sprite name is the base of the tier plus 50. Level 0 shows all five stars in the first
  // tier, base 100.
  ui::ViewUtils::FillChildStar(0, stars);
  EXPECT_EQ(names(), std::vector<std::string>(5, "150"));
  // Level 5 completes the tier with base 200; it does not yet open the next one.
  ui::ViewUtils::FillChildStar(5, stars);
  EXPECT_EQ(names(), std::vector<std::string>(5, "250"));
  // 7 is 5 + 2, so two stars come from the tier with base 300 and the other three get sprite 0.
  ui::ViewUtils::FillChildStar(7, stars);
  EXPECT_EQ(names(), (std::vector<std::string>{"350", "350", "0", "0", "0"}));
}

TEST_F(UtilsUiTest, AGroupsWaitIsItsLongestStepPerStepGroup) {
  Ref<engine::SceneObject> object = Scene().CreateObject("panel");
  Ref<ui::VTRefData> table = object->AddComponent<ui::VTRefData>();
  Ref<ui::nTweenGroup> group = object->AddComponent<ui::nTweenGroup>();
  // Steps of one group run together and the groups run in turn. The longest are 0.3 in group 0 and
  // 0.5 in group 1, which makes 0.8, and the helper adds 0.1.
  for (auto [id, seconds] : {std::pair{0, 0.2f}, {0, 0.3f}, {1, 0.5f}, {1, 0.1f}}) {
    ui::nTweener step;
    step.groupId = id;
    step.tweener.duration = seconds;
    group->tweens.push_back(step);
  }
  table->SetElement(10, engine::Value(Ref<engine::Component>(group)));
  EXPECT_FLOAT_EQ(ui::ViewUtils::GetnTweenGroupMaxWaitTime(*table, 10), 0.9f);
  // No group is stored under 11, so only the added 0.1 is left.
  EXPECT_FLOAT_EQ(ui::ViewUtils::GetnTweenGroupMaxWaitTime(*table, 11), 0.1f);
}

TEST_F(UtilsUiTest, ListItemsEnterOneAfterAnotherCountingHiddenOnes) {
  std::vector<Ref<engine::Transform>> items;
  for (int i = 0; i < 3; ++i) {
    Ref<engine::SceneObject> item = Scene().CreateObject("row");
    // The middle row is hidden: it gets no tween but still takes up a place in the sequence.
    item->SetActive(i != 1);
    items.push_back(Ref<engine::Transform>(&item->GetTransform()));
  }
  ui::ViewUtils::TweenInScreen(items, true, -400, 0.2f, 0.1f, ui::ViewUtils::TweenInStyle::Alpha);
  EXPECT_FLOAT_EQ(items[0]->Object().GetComponent<ui::TweenAlpha>()->delay, 0);
  EXPECT_FALSE(items[1]->Object().GetComponent<ui::TweenAlpha>());
  // Index 2 times the step of 0.1. Counting only visible rows would give 0.1 here.
  EXPECT_FLOAT_EQ(items[2]->Object().GetComponent<ui::TweenAlpha>()->delay, 0.2f);
}

TEST_F(UtilsUiTest, AMultiDungeonCityLeadsOnlyWhereThePlayerHasBeen) {
  Ref<engine::SceneObject> view = Scene().CreateObject("city");
  Ref<ui::VTRefData> table = view->AddComponent<ui::VTRefData>();
  constexpr int kPrevious = 51;
  constexpr int kNext = 52;
  // Each button is registered in the view's table under its id and carries a trigger, since the
  // helper changes both its visibility and its state.
  for (int id : {kPrevious, kNext}) {
    Ref<engine::SceneObject> button = Scene().CreateObject("button", &view->GetTransform());
    table->AddItem(id, button);
    button->AddComponent<ui::VTUIEventTrigger>();
  }
  auto shown = [&](int id) { return table->GetEngineElementSceneObject(id)->ActiveSelf(); };
  auto state = [&](int id) { return table->GetEngineElement<ui::VTUIEventTrigger>(id)->State(); };
  auto player = state::PlayerMgr::Instance();
  // With cities 3 and 6, the previous button needs a city before the current dungeon, and the next
  // button needs a later city that the progress has reached.
  struct Case {
    int32_t progress, dungeon;
    bool previous, next;
  } cases[] = {
      {5, 1, false, true},  // city 3 is reached; there is nothing before the first dungeon
      {5, 3, true, false},  // the next city (6) lies beyond the progress
      {7, 3, true, true},   // reached
      {9, 6, true, false},  // no city after 6
  };
  for (const Case& c : cases) {
    auto progress = MakePtr<messages::UpdatePlayerAttributeResponse>(
        static_cast<int16_t>(messages::PlayerAttribute::dungeon_id));
    progress->SetAttribute_value(c.progress);
    // The progress has to be in PlayerMgr before the check, which receives only the current
    // dungeon.
    player->Update(progress);
    ui::ViewUtils::CheckPassMultipleDungeonCity(*table, c.dungeon, kPrevious, kNext);
    SCOPED_TRACE(::testing::Message() << "progress " << c.progress << ", dungeon " << c.dungeon);
    EXPECT_EQ(shown(kPrevious), c.previous);
    EXPECT_EQ(shown(kNext), c.next);
    // A next city that cannot be entered leaves its button both hidden and disabled.
    EXPECT_EQ(state(kNext),
              c.next ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
  // A view without the buttons is left alone.
  Ref<ui::VTRefData> bare = Scene().CreateObject("bare")->AddComponent<ui::VTRefData>();
  // The call itself is the test: neither id is in this table, and it has to return without
  // touching a button.
  ui::ViewUtils::CheckPassMultipleDungeonCity(*bare, 3, kPrevious, kNext);
}

}  // namespace
}  // namespace vt::app
