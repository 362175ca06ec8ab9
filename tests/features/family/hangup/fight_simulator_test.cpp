#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/components/fight_playback.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "support/feature_test.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::family {
namespace {

using Fighter = ChildHookFightSimulateRole;

// Bodies that stand where they are put, count their releases, and strike at once.
struct Ledger {
  std::map<int, int> releases;
  int made = 0;
};

class StandingBody final : public IHookBody {
 public:
  StandingBody(std::shared_ptr<Ledger> ledger, int id, Ref<engine::SceneObject> object)
      : ledger_(std::move(ledger)), id_(id), object_(std::move(object)) {}
  engine::Transform* Transform() override { return &object_->GetTransform(); }
  glm::dvec3 Position() override { return object_->GetTransform().Position(); }
  void Idle() override {}
  void MoveTo(const glm::dvec3& to, float, float, std::function<void()> onEnd) override {
    object_->GetTransform().SetPosition(to);
    if (onEnd) onEnd();
  }
  void LookAt(const glm::dvec3&) override {}
  void Attack(int32_t, IHookBody&, std::function<void()> onHit,
              std::function<void()> onEnd) override {
    if (onHit) onHit();
    if (onEnd) onEnd();
  }
  void Die() override {}
  void Release() override { ++ledger_->releases[id_]; }

 private:
  std::shared_ptr<Ledger> ledger_;
  int id_;
  Ref<engine::SceneObject> object_;
};

class StandingBodies final : public IHookBodySource {
 public:
  StandingBodies(engine::Scene& scene, std::shared_ptr<Ledger> ledger)
      : scene_(scene), ledger_(std::move(ledger)) {}
  void Load(int32_t, engine::Transform* parent, OnLoaded onLoaded) override {
    Ref<engine::SceneObject> object = scene_.CreateObject("body");
    if (parent) object->GetTransform().SetParent(parent, false);
    onLoaded(std::make_unique<StandingBody>(ledger_, ledger_->made++, object));
  }

 private:
  engine::Scene& scene_;
  std::shared_ptr<Ledger> ledger_;
};

// Two placeholder children against waves of four bandits a group, close enough to be reached.
class FightSimulatorTest : public vt::testing::FeatureTest {
 protected:
  FightSimulatorTest() {
    Install(Scene().Registry());
    object = Scene().CreateObject("fight");
    object->AddComponent<ui::VTRefData>();
    simulator = object->AddComponent<ChildHookFightSimulator>();
    simulator->SetBodySource(std::make_shared<StandingBodies>(Scene(), ledger));
    simulator->childrenCount = 2;
    simulator->multiHurtRate = 100;
    simulator->stopDistance = 2;
    SimulateFormationSetting children;
    children.count = 2;
    children.formationType = 4;
    children.secondParameter = 2;
    SimulateFormationSetting bandits;
    bandits.roleType = SimulateFormationSetting::Enemy;
    bandits.count = 4;
    bandits.formationType = 3;
    bandits.secondParameter = 2;
    bandits.gridDistance = 500;
    bandits.modelId = 9002;
    simulator->formations = {children, bandits};
  }
  // Frames of 0.1 s, since one frame never runs longer than the clock's limit.
  void StepFor(double seconds) {
    for (double run = 0; run < seconds; run += 0.1) Step(0.1);
  }
  int Dead() const {
    int dead = 0;
    for (const auto& role : simulator->roles) dead += role->mState == Fighter::State::Dead;
    return dead;
  }

  std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
  Ref<engine::SceneObject> object;
  Ref<ChildHookFightSimulator> simulator;
};

// The screen closes while killed bandits wait to leave: every body goes back to its pool once,
// and the waits that would have released them again run no more. The fight counts as one in
// play from its start until the screen goes.
TEST_F(FightSimulatorTest, ClosingWhileBanditsDieReturnsEachRoleOnce) {
  const int before = core::FightPlayback::Playing();
  simulator->StartSimulate();
  EXPECT_EQ(core::FightPlayback::Playing(), before + 1);
  ASSERT_EQ(simulator->roles.size(), 2u + 3u * 4u);
  for (int k = 0; k < 10 && Dead() == 0; ++k) Step(0.2);
  ASSERT_GT(Dead(), 0);
  const int made = ledger->made;
  const double simulator_dispear = simulator->dispearDuration;
  Scene().Destroy(object);
  Step(0.1);
  ASSERT_FALSE(simulator);
  EXPECT_EQ(core::FightPlayback::Playing(), before);
  StepFor(simulator_dispear + 1.0);
  ASSERT_EQ(static_cast<int>(ledger->releases.size()), made);
  for (const auto& [id, count] : ledger->releases) EXPECT_EQ(count, 1) << "body " << id;
}

// The bandits of one blow fall in one frame, or in frames close together: each number waits
// until a step after the one before it, so they rise one above the other; a number long after
// the last shows at once.
TEST_F(FightSimulatorTest, NumbersCloseTogetherRiseOneAfterAnother) {
  constexpr double step = ChildHookFightSimulator::kNumberStagger;
  constexpr double frame = 1.0 / 60;
  const struct {
    double now;
    double delay;
  } numbers[] = {{7, 0},
                 {7, step},
                 {7, 2 * step},
                 {7 + frame, 3 * step - frame},
                 {7 + 4 * step, 0},
                 {10, 0},
                 {10 + frame, step - frame}};
  for (const auto& number : numbers) {
    EXPECT_NEAR(simulator->NumberDelay(number.now), number.delay, 1e-4) << number.now;
  }
}

// A dead bandit leaves after its death has played, once, and nobody keeps aiming at it.
TEST_F(FightSimulatorTest, TheDeadLeaveOnceAfterTheirDeath) {
  simulator->maxEnemyCount = 0;
  simulator->StartSimulate();
  for (int k = 0; k < 10 && Dead() == 0; ++k) Step(0.2);
  const int dead = Dead();
  ASSERT_GT(dead, 0);
  StepFor(simulator->dispearDuration + 0.5);
  EXPECT_GE(static_cast<int>(ledger->releases.size()), dead);
  for (const auto& [id, count] : ledger->releases) EXPECT_EQ(count, 1) << "body " << id;
  for (const auto& role : simulator->roles) EXPECT_TRUE(role->Role != nullptr);
}

// Waves come only while fewer bandits than the limit stand, dying ones counted.
TEST_F(FightSimulatorTest, WavesStopAtTheBanditLimit) {
  simulator->maxEnemyCount = 12;
  simulator->multiHurtRate = 0;
  simulator->StartSimulate();
  simulator->WaveCheck();
  EXPECT_EQ(simulator->BanditCount(), 12);
  simulator->maxEnemyCount = 13;
  simulator->WaveCheck();
  EXPECT_EQ(simulator->BanditCount(), 24);
}

// The child formation of the children's number wherever it stands, else the nearest count.
TEST_F(FightSimulatorTest, ChoosesTheChildFormationByCount) {
  SimulateFormationSetting one;
  one.count = 1;
  SimulateFormationSetting four;
  four.count = 4;
  SimulateFormationSetting two;
  two.count = 2;
  struct Case {
    std::vector<SimulateFormationSetting> entries;
    int children;
    int expected;
  };
  for (const Case& c : {Case{{one, four, two}, 2, 2}, Case{{one, four}, 2, 1},
                        Case{{four, one}, 3, 4}, Case{{one, four}, 0, 1}}) {
    simulator->formations = c.entries;
    simulator->realChildCount = c.children;
    ASSERT_NE(simulator->ChildFormation(), nullptr);
    EXPECT_EQ(simulator->ChildFormation()->count, c.expected) << "children " << c.children;
  }
}

TEST(FormationText, ReadsEntriesAndRefusesOtherText) {
  std::vector<SimulateFormationSetting> read;
  ASSERT_TRUE(ParseFormations(
      R"([{"roleType":1,"formationType":3,"gridDistance":1200,"count":4,"modelId":9002,"skillId":7}])",
      read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].roleType, 1);
  EXPECT_EQ(read[0].gridDistance, 1200);
  EXPECT_EQ(read[0].skillId, 7);
  for (const char* bad : {"", "{}", "[{\"count\":}]", "[{\"count\":2}", "[1]"}) {
    std::vector<SimulateFormationSetting> kept = read;
    EXPECT_FALSE(ParseFormations(bad, kept)) << bad;
    EXPECT_EQ(kept.size(), 1u);
  }
}

}  // namespace
}  // namespace vt::family
