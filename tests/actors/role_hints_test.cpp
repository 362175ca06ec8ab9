/*
 * Checks how a battle role turns hint numbers into HUD labels, both through the timed queue of
 * AddHint and at once through AddHintNow. The role reaches the Hud through the Directory
 * registered as IRoleDirectory, and the Hud keeps each request together with its callbacks.
 * Creation is reported back immediately, while the end of a label waits for Finish, so a test
 * decides how many labels are alive. VTFAIRole::BloodCount is static and thus shared between
 * tests, which is why the fixture zeroes it before and after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/support/point_table.h"
#include "actors/vtf_ai_role.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

class Label : public engine::Component, public IBloodLabel {
 public:
  int upward = 0;
  void Upward() override { ++upward; }
};

// The HUD's labels: made when the test says, each ended when the test says.
class Hud : public engine::Component, public IFightHud {
 public:
  struct Made {
    int64_t val;
    int valType;
    OnLabel onCreate, onFinish;
    Ref<Label> label;
  };
  std::vector<Made> made;
  void BindReport(const Ptr<messages::RpgFightResponse>&) override {}
  void HideWaitTip() override {}
  void SetLogVisible(bool) override {}
  void AutoUseSkill() override {}
  void CreateRoleUI(const Ref<VTFAIRole>&, const Ref<engine::Camera>&) override {}
  Ref<VTFRoleSkillListener> GetSkillUI(int) override { return nullptr; }
  void CreateBloodUI(const Ref<engine::Transform>&, int64_t val, int valType, const std::string&,
                     const OnLabel& onCreate, const OnLabel& onFinish) override {
    auto label = Scene().CreateObject("label")->AddComponent<Label>();
    // The entry is stored before onCreate runs, so made already counts this label while the
    // callback is at work.
    made.push_back({val, valType, onCreate, onFinish, label});
    if (onCreate) onCreate(Ref<IBloodLabel>(label.Get()));
  }
  void Finish(std::size_t index) {
    if (made[index].onFinish) made[index].onFinish(Ref<IBloodLabel>(made[index].label.Get()));
  }
};

class Directory : public IRoleDirectory {
 public:
  Ref<IFightHud> hud;
  Ref<VTFAIRole> GetRole(int) override { return nullptr; }
  Ref<IFightHud> Hud() override { return hud; }
};

class RoleHintsTest : public testing::CoreTest {
 protected:
  RoleHintsTest() {
    hud = Scene().CreateObject("hud")->AddComponent<Hud>();
    directory->hud = Ref<IFightHud>(hud.Get());
    core::VTServices::Instance()->Register<IRoleDirectory>(directory);
    auto object = Scene().CreateObject("role");
    object->AddComponent<fakes::PointTable>();
    role = object->AddComponent<VTFAIRole>();
    VTFAIRole::BloodCount = 0;
  }
  ~RoleHintsTest() override { VTFAIRole::BloodCount = 0; }

  Ptr<Directory> directory = MakePtr<Directory>();
  Ref<Hud> hud;
  Ref<VTFAIRole> role;
};

TEST_F(RoleHintsTest, QueuedNumbersShowOneAfterAnotherSpacedByTheirDelays) {
  auto at = Ref<engine::Transform>(&role->GetTransform());
  role->AddHint(at, -120, 101, 0.3f, "");
  role->AddHint(at, -80, 101, 0, "");
  role->AddHint(at, 5, 113, 0, "");
  ASSERT_EQ(hud->made.size(), 1u) << "the second waits for the first one's delay";
  EXPECT_EQ(hud->made[0].val, -120);
  StepFrames(12);  // 0.2 s
  EXPECT_EQ(hud->made.size(), 1u);
  // 12 + 9 = 21 frames make 0.35 s at 60 frames a second, just past the 0.3 s delay. The second
  // number has a delay of zero, so the third comes out in the same stretch.
  StepFrames(9);
  ASSERT_EQ(hud->made.size(), 3u) << "then the rest, which wait for nothing";
  EXPECT_EQ(hud->made[1].val, -80);
  EXPECT_EQ(hud->made[2].valType, 113);
  EXPECT_EQ(role->HintCount(), 0u);
}

TEST_F(RoleHintsTest, ImmediateNumbersStackUpAndStopAtTheCap) {
  auto at = Ref<engine::Transform>(&role->GetTransform());
  role->AddHintNow(at, 1, 700, "");
  role->AddHintNow(at, 2, 700, "");
  EXPECT_EQ(hud->made[0].label->upward, 1) << "the older label makes room";
  EXPECT_EQ(VTFAIRole::BloodCount, 2);
  // Ending the older label runs its onFinish, which has to lower the shared count from 2 to 1 and
  // drop the label from the role's own list; otherwise ended labels would go on using up the cap.
  hud->Finish(0);
  EXPECT_EQ(VTFAIRole::BloodCount, 1);
  EXPECT_EQ(role->bloods.size(), 1u);

  // The count is set directly, with no labels behind it: at 201 against 200 the third number is
  // dropped and made stays at 2.
  VTFAIRole::BloodCount = 201;  // above the default cap of 200
  role->AddHintNow(at, 3, 700, "");
  EXPECT_EQ(hud->made.size(), 2u);
}

}  // namespace
}  // namespace vt::actors
