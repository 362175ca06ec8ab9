#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"
#include "features/generals/pages/review/vtq_general_skill_review_page.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::generals {
namespace {

using testing::HubRoad;

// These roads play the hub's own records, as the client started by hand shows them.
constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kDragonCharge = 501;
constexpr int32_t kDragonChargeLevel = 10;
constexpr int32_t kZhaoYunLevel = 20;
constexpr int16_t kSkillRequest = 150;
// The hub's tabs of the combined page and the skills page.
constexpr int kGrowthTab = 28;
constexpr int kSkillsTab = 24;
constexpr int kCavalryTab = 12;

Ref<GeneralInformationView> Hub() {
  return resources::SceneMgr::Instance()->Get<GeneralInformationView>(
      GeneralInformationView::kSceneId);
}

Ref<VTGeneralListView> Roster() {
  return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
}

// The HUD's generals key, the cavalry tab and Zhao Yun's card.
void OpenZhaoYun(HubRoad& road) {
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  ASSERT_TRUE(journey.WaitUntil([] { return Roster() && Roster()->ownGeneralList.Get(kZhaoYun); }));
  journey.Step(10);
  journey.Tap(kCavalryTab);
  journey.Step(10);
  Ref<VTGeneralListView::Card> zhaoYun = Roster()->ownGeneralList.Get(kZhaoYun);
  ASSERT_TRUE(zhaoYun->Object().ActiveInHierarchy()) << "Zhao Yun is not among the cavalry";
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&zhaoYun->Object()),
                                        ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));
  journey.Step(10);
}

Ref<GeneralAbilityItem> AbilityCell(int32_t skillId) {
  Ref<GeneralInformationView> hub = Hub();
  auto* combined = hub ? dynamic_cast<GeneralCombinePanel*>(hub->combinePanel.Get()) : nullptr;
  if (!combined || !combined->generalAbilityComponent) return nullptr;
  for (const Ref<GeneralAbilityItem>& cell :
       combined->generalAbilityComponent->generalAbilityItems) {
    if (cell && cell->Response() && cell->Response()->Skill_id() == skillId) return cell;
  }
  return nullptr;
}

// The ability's dialog stands over the general's screen; a held raise ticks the level up to the
// general's level and its release asks for those levels in one request.
TEST(GeneralsGrowthJourney, AHeldAbilityRaiseOverTheGeneralsScreenSendsOneRequest) {
  HubRoad road;
  OpenZhaoYun(road);
  testing::Journey& journey = road.journey;
  journey.Tap(kGrowthTab);
  Ref<GeneralAbilityItem> cell;
  ASSERT_TRUE(
      journey.WaitUntil([&] { return static_cast<bool>(cell = AbilityCell(kDragonCharge)); }));
  journey.Step(10);
  journey.TapPart(Ref<engine::SceneObject>(&cell->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralAbilityUpgradeDialog::kSceneId, 10.0));
  journey.Step(10);
  EXPECT_TRUE(Hub()) << "the dialog closed the general's screen";
  EXPECT_FALSE(journey.TextOf(GeneralAbilityUpgradeDialog::DescLabel).empty());
  auto dialog = resources::SceneMgr::Instance()->Get<GeneralAbilityUpgradeDialog>(
      GeneralAbilityUpgradeDialog::kSceneId);
  ASSERT_TRUE(dialog);
  Ref<engine::SceneObject> button = journey.FindElementIn(
      Ref<engine::SceneObject>(&dialog->Object()), GeneralAbilityUpgradeDialog::UpgradeButton);
  ASSERT_TRUE(button && button->ActiveInHierarchy()) << "the dialog has no raise button";
  const int before = journey.RequestCount(journey.GamePeer(), kSkillRequest);
  journey.HoldObject(button, 2.0);
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kSkillRequest));
  journey.Step(30);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kSkillRequest), before + 1);
  const int32_t shown = dialog->ShownLevel();
  EXPECT_GT(shown, kDragonChargeLevel);
  EXPECT_LE(shown, kZhaoYunLevel) << "raised past the general's level";
  EXPECT_TRUE(road.GamePeerSaw(kSkillRequest, R"({"ReqType": 1, "Skill_id": 501, "Levels": )" +
                                                  std::to_string(shown - kDragonChargeLevel) +
                                                  "}"));
}

// A growth line's Go on the skills page opens the page where its skills are raised, on the same
// general's screen.
TEST(GeneralsGrowthJourney, TheSkillsPagesGoLeadsToTheGrowthPage) {
  HubRoad road;
  OpenZhaoYun(road);
  testing::Journey& journey = road.journey;
  journey.Tap(kSkillsTab);
  Ref<VTQGeneralSkillReviewPage> review;
  ASSERT_TRUE(journey.WaitUntil([&] {
    review = RefCast<VTQGeneralSkillReviewPage>(Hub()->generalSkillReview());
    return review && !review->items.empty() && review->items[0];
  }));
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&review->items[0]->Object()),
                VTQGeneralSkillReviewSkillGroup::GotoButton);
  ASSERT_TRUE(journey.WaitUntil([] { return Hub() && Hub()->currentPage == Hub()->combinePanel; }))
      << "the Go button did not open the growth page";
  EXPECT_EQ(journey.TopSceneId(), GeneralInformationView::kSceneId);
  EXPECT_EQ(Hub()->currentGeneral->General_id(), kZhaoYun);
}

// The skills page tells each general's own skills: stepping with ">" from Zhao Yun to the next
// generals, it lists the general's own skills and none that another general of the roster owns.
TEST(GeneralsGrowthJourney, TheSkillsPageListsEachGeneralsOwnSkills) {
  HubRoad road;
  OpenZhaoYun(road);
  testing::Journey& journey = road.journey;
  journey.Tap(kSkillsTab);
  // Whose skill each name is, by the roster's records.
  std::map<std::string, int32_t> owner;
  for (int32_t id = kZhaoYun; id <= kZhaoYun + 12; ++id) {
    auto record = state::GeneralMgr::Instance()->GetGeneralResponse(id);
    if (!record || !record->ListResponse()) continue;
    for (const auto& skill : record->ListResponse()) {
      if (skill && !skill->Skill_name().Str().empty()) owner[skill->Skill_name().Str()] = id;
    }
  }
  std::set<int32_t> seen;
  for (int step = 0; step < 3; ++step) {
    const int32_t shown = Hub()->currentGeneral->General_id();
    SCOPED_TRACE(shown);
    ASSERT_TRUE(seen.insert(shown).second) << "the next general is one already shown";
    Ref<VTQGeneralSkillReviewPage> review;
    ASSERT_TRUE(journey.WaitUntil([&] {
      review = RefCast<VTQGeneralSkillReviewPage>(Hub()->generalSkillReview());
      return review && !review->items.empty() && review->items[0] &&
             review->items[0]->GeneralId == shown && review->items[0]->VTThriftData() &&
             review->items[0]->VTThriftData()->General_id() == shown;
    })) << "the skills page shows no lines of the general";
    int own = 0;
    for (const Ref<VTQGeneralSkillReviewSkillGroup>& group : review->items) {
      if (!group || !group->Object().ActiveSelf() || !group->VTThriftData()) continue;
      for (const auto& skill : group->VTThriftData()->GeneralSkillResponseList()) {
        auto found = owner.find(skill->Skill_name().Str());
        if (found == owner.end()) continue;
        EXPECT_EQ(found->second, shown) << skill->Skill_name().Str() << " is another general's";
        own += found->second == shown ? 1 : 0;
      }
    }
    EXPECT_GT(own, 0) << "none of the general's own skills is listed";
    Hub()->_OnFunction(GeneralInformationView::NextKey);
    ASSERT_TRUE(journey.WaitUntil([&] { return Hub()->currentGeneral->General_id() != shown; }));
    journey.Step(10);
  }
}

// The swap, match, biography, mount list and smithy screens open from the general's screen and
// stand over it: it is still open under each of them and on top again once the back key has
// closed them.
TEST(GeneralsGrowthJourney, TheScreensOfTheGeneralsPagesOpenOverTheGeneralsScreen) {
  constexpr int32_t kSwapView = 60017;
  constexpr int32_t kMatchView = 16000216;
  constexpr int32_t kBiographyView = 60235;
  constexpr int32_t kMountList = 1600021501;
  constexpr int32_t kSmithy = 1600021202;
  HubRoad road;
  OpenZhaoYun(road);
  testing::Journey& journey = road.journey;
  for (const int32_t over : {kSwapView, kMatchView, kBiographyView, kMountList, kSmithy}) {
    SCOPED_TRACE(over);
    resources::SceneMgr::Instance()->LoadAsync(over);
    ASSERT_TRUE(journey.WaitUntilScreen(over, 10.0));
    journey.Step(10);
    EXPECT_TRUE(Hub()) << "the screen closed the general's screen";
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntil([&] { return !resources::SceneMgr::Instance()->Contain(over); }));
    journey.Step(5);
    ASSERT_TRUE(Hub());
    EXPECT_EQ(journey.TopSceneId(), GeneralInformationView::kSceneId);
  }
}

}  // namespace
}  // namespace vt::generals
