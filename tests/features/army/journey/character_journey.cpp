#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/army/character/character_view.h"
#include "features/army/character/nobility_view.h"
#include "features/army/character/war_drum_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

// The character screen as a player reaches it: the HUD's army button, a promotion, a badge worn,
// the war drum refused at the till and, once the server grants it, raised by a level.
namespace vt::army {
namespace {

using testing::HubRoad;

constexpr int32_t kArmyFunction = 101002;
// The name under an item cell.
constexpr int kSalaryName = 1;
constexpr const char* kRefusal = "Payment is not available on this platform.";

// Whether some label in view reads `text`.
bool Shows(HubRoad& road, const std::string& text) {
  for (const Ref<engine::SceneObject>& root :
       road.journey.Client().GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<ui::UILabel>& label : root->GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->Object().ActiveInHierarchy() &&
          label->text().find(text) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

// A picture of the window into the folder VTQ_JOURNEY_PICTURES names, when it names one.
void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

TEST(CharacterJourney, PromoteWearABadgeAndRaiseTheWarDrum) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kArmyFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(CharacterView::kSceneId));
  auto screen = RefCast<CharacterView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(screen);
  Ref<NobilityTabView> nobility;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    nobility = page ? page->GetComponent<NobilityTabView>() : nullptr;
    return nobility && nobility->resp;
  }));
  Ref<engine::SceneObject> tab(&nobility->Object());
  EXPECT_EQ(journey.TextIn(tab, NobilityTabView::CurrentName), "Commandant");
  // The salary's names stand inside their rank's well, clear of its lower edge.
  ASSERT_FALSE(nobility->currentSalarys.empty());
  for (const Ref<ui::ItemCellView>& cell : nobility->currentSalarys) {
    // The inset holding the salary box, and its ground, the inset's first part.
    engine::Transform* well = cell->GetTransform().Parent()->Parent()->Parent();
    Ref<ui::UIWidget> ground = well->GetChild(0).Object().GetComponent<ui::UIWidget>();
    Ref<ui::UIWidget> name = cell->RefData()->GetEngineElement<ui::UIWidget>(kSalaryName);
    ASSERT_TRUE(ground && name);
    const ui::Bounds bounds =
        ui::PralMath::CalculateRelativeWidgetBounds(well, &name->GetTransform());
    EXPECT_GE(bounds.min().y, -ground->height() * 0.5f + 4) << "a name on the well's edge";
  }

  // Promoted: the bar fills the old rank, then starts on the new one.
  auto bar = [&] {
    return ui::VTRefDataExtension::GetSliderValue(*nobility->RefData(), NobilityTabView::ExpBar);
  };
  journey.TapIn(tab, 101);
  float highest = 0;
  ASSERT_TRUE(journey.WaitUntil([&] {
    highest = std::max(highest, bar());
    return journey.TextIn(tab, NobilityTabView::CurrentName) == "Viscount" && highest > 0.99f &&
           bar() < 0.1f;
  }));
  EXPECT_NEAR(bar(), 0.08f, 0.001f);  // 30 of 400, to two decimals

  // A badge worn: the list comes, the cell asks and the list leaves.
  journey.TapIn(tab, NobilityTabView::BadgesKey);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return nobility->nobilityListPanel && nobility->nobilityListPanel->signetItems.size() == 4;
  }));
  Ref<NobilityListPanel> panel = nobility->nobilityListPanel;
  journey.Step(30);
  Picture(journey, "character_badges.png");
  journey.TapIn(Ref<engine::SceneObject>(&panel->signetItems[1]->Object()), SignetItem::WearKey);
  ASSERT_TRUE(journey.WaitUntil([&] { return !panel->Object().ActiveSelf(); }));

  // The war drum: refused at the till, then granted by the server and raised a level.
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[1]->Object()));
  Ref<WarDrumTabView> drum;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    drum = page ? page->GetComponent<WarDrumTabView>() : nullptr;
    return drum && drum->VTThriftData();
  }));
  Ref<engine::SceneObject> offer = testing::Journey::FindElementIn(
      Ref<engine::SceneObject>(&drum->Object()), WarDrumTabView::OfferPanel);
  ASSERT_TRUE(offer && offer->ActiveInHierarchy());
  journey.TapIn(offer, 5);
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, kRefusal); }));
  // The refusal is read and let go; nothing changed.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return !Shows(road, kRefusal); }));
  EXPECT_TRUE(offer->ActiveInHierarchy());
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[0]->Object()));
  journey.Step(10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[1]->Object()));
  Ref<WarDrumActivationPanel> raised;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> shown = testing::Journey::FindElementIn(
        Ref<engine::SceneObject>(&drum->Object()), WarDrumTabView::DrumPanel);
    raised = shown && shown->ActiveInHierarchy() ? shown->GetComponent<WarDrumActivationPanel>()
                                                 : nullptr;
    return raised && raised->current && raised->current->Level() == 3;
  }));
  journey.Step(30);
  Picture(journey, "character_war_drum.png");
  journey.TapIn(Ref<engine::SceneObject>(&raised->Object()), 6);
  ASSERT_TRUE(journey.WaitUntil([&] { return raised->current && raised->current->Level() == 4; }));
}

}  // namespace
}  // namespace vt::army
