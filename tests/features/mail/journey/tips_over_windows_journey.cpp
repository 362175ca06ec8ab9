#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/scene/scene_object.h"
#include "features/mail/email_view.h"
#include "features/support/hub_road.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/hints/ui_hint_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_widget.h"

// Tips over the windows, in the whole client: where they rise, and the back key, which takes
// away the topmost thing only.
namespace vt::mail {
namespace {

using testing::HubRoad;

// What the HUD's Welfare button runs.
constexpr const char* kWelfareGoto =
    R"({"Items":[{"Sid":60720,"Request":"{\"RequestType\":252,\"Request\":\"{\\\"ReqType\\\":0}\"}"}]})";
constexpr int kWelfareHall = 60720;

// The floating hint shown over the screens, in the overlay's slot the screens' tips take; null
// while none shows.
Ref<resources::UIHintView> ShownTip() {
  Ref<resources::UIHintPosition> slot = resources::UIHintPosition::Get(
      resources::NoticeSceneView::kSceneId, resources::NoticeSceneView::kHintIndex);
  if (!slot) return nullptr;
  for (const Ref<resources::UIHintView>& hint : slot->hints) {
    if (hint && hint->Object().ActiveInHierarchy()) return hint;
  }
  return nullptr;
}
bool TipShown() {
  return static_cast<bool>(ShownTip());
}

// The top and bottom of a widget on the screen (world units, y up).
std::pair<float, float> Span(const Ref<ui::UIWidget>& widget) {
  const std::array<glm::vec3, 4>& corners = widget->worldCorners();
  return {corners[1].y, corners[0].y};
}

// Opens the mail screen from the HUD.
bool OpenMail(HubRoad& road) {
  if (!road.EnterTheWorldMap()) return false;
  road.journey.TapObject(road.HudFunction(HubRoad::kMailFunction));
  if (!road.journey.WaitUntilScreen(EmailView::kSceneId)) return false;
  road.journey.Step(10);
  return true;
}

// A claim's notice rises over the window's body and ends below its title and its tabs: those of
// the welfare hall, whose pages have a second row of tabs under the first.
TEST(TipsOverWindowsJourney, ANoticeRisesClearOfTheWindowsTabsAndTitle) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  resources::SceneMgr::Instance()->Goto(kWelfareGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(kWelfareHall, 20.0));
  journey.Step(30);
  Ref<engine::SceneObject> hall = resources::SceneMgr::Instance()->TopScene()->GetSceneObject();
  ASSERT_TRUE(hall);
  std::optional<float> tabsBottom;
  for (const Ref<ui::UIToggle>& tab : hall->GetComponentsInChildren<ui::UIToggle>()) {
    Ref<ui::UIWidget> widget = tab ? tab->Object().GetComponent<ui::UIWidget>() : nullptr;
    if (!widget || !tab->Object().ActiveInHierarchy()) continue;
    tabsBottom = std::min(tabsBottom.value_or(Span(widget).second), Span(widget).second);
  }
  ASSERT_TRUE(tabsBottom) << "the hall shows no tabs";

  resources::DialogMgr::Instance()->AddHint("Daily gift claimed: 2,000 coins.", 1, 0, true, 2, 0);
  ASSERT_TRUE(journey.WaitUntil(TipShown));
  Ref<ui::UIWidget> plate =
      ShownTip()->RefData()->GetEngineElement<ui::UIWidget>(resources::UIHintView::MessagePlate);
  ASSERT_TRUE(plate);
  float highest = Span(plate).first;
  while (TipShown()) {
    journey.Step();
    if (plate && plate->Object().ActiveInHierarchy()) {
      highest = std::max(highest, Span(plate).first);
    }
  }
  EXPECT_LT(highest, *tabsBottom) << "the notice rises over the hall's tabs";
}

// A tip up over a window (a help button's words, a claim's notice) goes at the first press of the
// back key and the window stays; the next press closes the window.
TEST(TipsOverWindowsJourney, TheBackKeyTakesATipAwayBeforeTheWindowUnderIt) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(OpenMail(road)) << road.TopScene();

  resources::DialogMgr::Instance()->AddHint("Mails are kept for thirty days.", 1, 0, true, 2, 0);
  ASSERT_TRUE(journey.WaitUntil(TipShown));
  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntil([] { return !TipShown(); }, 0.5)) << "the tip stays";
  journey.Step(10);
  EXPECT_EQ(journey.TopSceneId(), EmailView::kSceneId) << "the mail screen closed under the tip";

  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() != EmailView::kSceneId; }));
}

}  // namespace
}  // namespace vt::mail
