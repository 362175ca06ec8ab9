/*
 * Checks a bandit camp's marks and countdown through the camps service, as the map would use it.
 * The fixture builds a bare object with the marks and time label, the service turns it into a
 * camp, and time moves by stepping frames, sixty to a second.
 */
#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/camps/exterminate_bandit_building.h"
#include "features/dungeon_city/dungeon_city.h"
#include "support/feature_test.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using Camp = ExterminateBanditBuilding;

// The bandit camp as the multi-city map reaches it: through the ally activities' camps.
class BanditCampTest : public vt::testing::FeatureTest {
 protected:
  // Install must come before the service lookup, which finds what it registered. Both marks start
  // hidden, so the fight mark can only be showing because ShowFightIcon(1) switched it on.
  BanditCampTest() {
    Install(Scene().Registry());
    object = Scene().CreateObject("bandit_camp");
    object->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *object, kUILayer);
    parts.Sprite(Camp::FightMark)->Object().SetActive(false);
    parts.Sprite(Camp::AwardMark)->Object().SetActive(false);
    parts.Label(Camp::TimeLabel);
    camps = core::VTServices::Find<dungeon_city::IAllyCamps>();
  }
  std::string Time() {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*object->GetComponent<core::IVTRefData>(), Camp::TimeLabel);
    return text ? *text : "";
  }
  bool Shows(int id) {
    return object->GetComponent<core::IVTRefData>()->GetEngineElementSceneObject(id)->ActiveSelf();
  }

  Ref<engine::SceneObject> object;
  Ptr<dungeon_city::IAllyCamps> camps;
};

TEST_F(BanditCampTest, TheCountdownShowsZeroThenEndsAndHidesTheCamp) {
  ASSERT_TRUE(camps);
  Ptr<dungeon_city::IExterminateBanditBuilding> camp = camps->ExterminateBanditBuilding(*object);
  ASSERT_TRUE(camp);
  int ended = 0;
  camp->SetTickEnd(Unbound<void()>([&ended] { ++ended; }));
  camp->ShowFightIcon(1);
  camp->ShowAwardIcon(0);
  EXPECT_TRUE(Shows(Camp::FightMark));
  EXPECT_FALSE(Shows(Camp::AwardMark));
  // The count starts at "00:00:03" and loses one per 60 frames. After 180 frames it reads
  // "00:00:00", and in that same tick the end callback runs once and the object is switched off.
  camp->SetTickTime(3);
  Step();
  EXPECT_EQ(Time(), "00:00:03");
  // A countdown of 0 leaves the running one alone.
  camp->SetTickTime(0);
  for (const char* shown : {"00:00:02", "00:00:01"}) {
    StepFrames(60);
    EXPECT_EQ(Time(), shown);
  }
  EXPECT_EQ(ended, 0);
  StepFrames(60);
  EXPECT_EQ(Time(), "00:00:00");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(object->ActiveSelf());
  // The same object keeps its one marker.
  camps->ExterminateBanditBuilding(*object);
  EXPECT_EQ(object->GetComponents<Camp>().size(), 1u);
}

}  // namespace
}  // namespace vt::allies
