/*
 * Checks the life of a skill effect from launch through flight or delay to its strike, its second
 * stage and the release of its record. Launch picks the start and end roles from the stage and the
 * attacker's harms and asks the loader for an effect; HeldLoader keeps the request until Answer
 * supplies an object, and only then does the effect run. Stepping frames or calling
 * DestroySkillObject ends it, and the tests read the outcome from the attacker's strikes, the
 * release count and the live count.
 */
#include "actors/vtf_skill_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/support/fake_role.h"
#include "actors/vtf_particle.h"
#include "app/audio/i_audio_ctrl.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"
#include "support/log_expectations.h"

namespace vt::actors {
namespace {

using engine::Transform;
using fakes::FakeRole;

// The attacker notes a strike by its piece index, so one strike shows up in its list as a single
// 2.
constexpr int kPiece = 2;

// Keeps requests instead of answering them, so a test can look between the launch and the moment
// the effect exists, and can see that nothing was asked for.
class HeldLoader : public core::IResourceLoader {
 public:
  struct Held {
    Request request;
    Callback<void(core::PoolUnitResult)> onLoaded;
  };
  std::vector<Held> held;
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    held.push_back({request, std::move(onLoaded)});
  }
  std::vector<Ref<VTFSkillObject>> Answer(engine::Scene& scene) {
    // The list is moved out first because a callback may start another load, and a push into held
    // during the loop would otherwise invalidate the iteration.
    auto pending = std::move(held);
    held.clear();
    std::vector<Ref<VTFSkillObject>> launched;
    for (auto& item : pending) {
      auto object = scene.CreateObject("effect", item.request.parent.Get());
      item.onLoaded({object, false});
      // The object is created bare; the skill component is looked up after onLoaded because that
      // callback puts it there.
      launched.push_back(object->GetComponent<VTFSkillObject>());
    }
    return launched;
  }
};

// Notes the sounds played at a transform; a sound id below 0 fails, as a broken clip would.
class LaunchSounds final : public app::IAudioCtrl {
 public:
  void LoadAudioClip(int32_t, Callback<void(engine::AudioClipPtr)>, core::IDisposableOnDestroy*,
                     Trackable*) override {}
  void Register(app::VTAudioClient*) override {}
  void Unregister(app::VTAudioClient*) override {}
  void SetVolume(float) override {}
  float GetVolume() override { return 1; }
  void SetState(app::VTAudioType, bool) override {}
  bool GetState(app::VTAudioType) override { return true; }
  bool IsPlaying(int32_t, app::VTAudioType) override { return false; }
  void Play(int32_t, app::VTAudioType, bool, bool) override {}
  void Play(int32_t id, Transform* at, app::VTAudioType type, bool, bool) override {
    if (id < 0) throw std::runtime_error("no clip");
    played.push_back({id, at, type});
  }
  void Pause(bool, app::VTAudioType) override {}
  void Replay(app::VTAudioType) override {}
  void Stop(app::VTAudioType) override {}

  struct Played {
    int32_t id;
    Transform* at;
    app::VTAudioType type;
  };
  std::vector<Played> played;
};

class Releases : public ISkillRecordRelease {
 public:
  int count = 0;
  Ptr<VTFRTSkill> GetRuntimeData(const Ptr<VTFSkill>&, int) override { return nullptr; }
  void ReleaseRuntimeData(const Ptr<VTFRTSkill>&) override { ++count; }
};

class SkillObjectTest : public testing::CoreTest {
 protected:
  SkillObjectTest() {
    auto services = core::VTServices::Instance();
    services->Register<core::IResourceLoader>(loader);
    services->Register<ISkillRecordRelease>(releases);
    attacker = MakeRole(1, glm::dvec3(0));
    target = MakeRole(2, glm::dvec3(0, 0, 10));
    attacker->target = Ref<VTFRoleHost>(&*target);
  }

  Ref<FakeRole> MakeRole(int team, glm::dvec3 at) {
    auto object = Scene().CreateObject("role");
    object->GetTransform().SetPosition(at);
    auto role = object->AddComponent<FakeRole>();
    role->team = team;
    return role;
  }

  void Hits(const std::vector<Ref<FakeRole>>& roles) {
    for (const auto& role : roles) {
      // Entries are added to those already there, so a second call in one test widens the first.
      attacker->harms.emplace_back(Ref<VTFRoleHost>(&*role),
                                   MakePtr<messages::HarmTargetResponse>());
    }
  }

  static Ptr<VTFSkillData> Stage(VTFTargetType from, VTFTargetType to) {
    auto data = MakePtr<VTFSkillData>();
    data->LanuchType = from;
    data->TargetType = to;
    data->ParticlePrefabId = 7001;
    return data;
  }

  Ptr<VTFRTSkill> Skill(Ptr<VTFSkillData> current, Ptr<VTFSkillData> next = nullptr) {
    auto skill = MakePtr<VTFRTSkill>();
    skill->Data = MakePtr<VTFSkill>();
    skill->Data->Current = std::move(current);
    skill->Data->Next = std::move(next);
    skill->PieceIndex = kPiece;
    return skill;
  }

  // Launch alone just leaves requests with the loader; answering them here makes the effects live
  // on return, one for each request.
  std::vector<Ref<VTFSkillObject>> Launch(const Ptr<VTFRTSkill>& skill) {
    VTFSkillObject::Launch(Ref<VTFRoleHost>(&*attacker), skill);
    return loader->Answer(Scene());
  }

  Ptr<HeldLoader> loader = MakePtr<HeldLoader>();
  Ptr<Releases> releases = MakePtr<Releases>();
  Ref<FakeRole> attacker;
  Ref<FakeRole> target;
};

TEST_F(SkillObjectTest, OneLaunchPointFansOutAndSeveralOfBothGiveNothing) {
  auto a = MakeRole(1, glm::dvec3(1, 0, 0));
  auto b = MakeRole(2, glm::dvec3(2, 0, 0));
  auto c = MakeRole(2, glm::dvec3(3, 0, 0));
  auto untargeted = MakeRole(2, glm::dvec3(4, 0, 0));
  Hits({a, b, c, target, untargeted});
  attacker->harms.back().second->SetTarget(false);

  // a is on the attacker's side and untargeted was marked as no target, which leaves b, c and
  // target: three effects from one launch point.
  auto fan = Launch(Skill(Stage(VTFTargetType::Attacker, VTFTargetType::TeamTarget)));
  EXPECT_EQ(fan.size(), 3u);
  EXPECT_EQ(VTFSkillObject::LiveCount(), 3);

  Hits({MakeRole(1, glm::dvec3(5, 0, 0))});
  // Two of the attacker's side to three of the other: no effect at all.
  EXPECT_TRUE(Launch(Skill(Stage(VTFTargetType::TeamAttacker, VTFTargetType::TeamTarget))).empty());
}

TEST_F(SkillObjectTest, AValidStageStrikesAtItsDelayAndEndsAtItsDuration) {
  auto data = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  data->IsValid = true;
  data->ValidDelay = 300;
  data->Duration = 1000;
  auto objects = Launch(Skill(data));
  ASSERT_EQ(objects.size(), 1u);
  // Stage times are in milliseconds: at 0.2 seconds the delay of 300 is not over, at 0.4 it is,
  // and by 1.2 the duration of 1000 has ended the effect. That end adds no second strike.
  StepFrames(2, 0.1);
  EXPECT_TRUE(attacker->strikes.empty());
  StepFrames(2, 0.1);
  EXPECT_EQ(attacker->strikes, (std::vector<int>{kPiece}));
  StepFrames(8, 0.1);
  EXPECT_EQ(attacker->strikes.size(), 1u);
  EXPECT_FALSE(objects[0]);
  EXPECT_EQ(releases->count, 1);
  EXPECT_EQ(VTFSkillObject::LiveCount(), 0);
}

TEST_F(SkillObjectTest, AValidStageEndedEarlyStrikesAtItsEnd) {
  auto data = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  data->IsValid = true;
  data->ValidDelay = 5000;
  auto objects = Launch(Skill(data));
  // The delay of five seconds has not passed, but the end makes up for the strike, so a hit is not
  // lost when an effect is cut short.
  objects[0]->DestroySkillObject();
  EXPECT_EQ(attacker->strikes, (std::vector<int>{kPiece}));
}

TEST_F(SkillObjectTest, AnInvalidStageStartsTheSecondStageOnceAndTheRecordIsReleasedOnce) {
  auto first = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  auto second = Stage(VTFTargetType::Target, VTFTargetType::Target);
  second->IsValid = true;
  auto skill = Skill(first, second);
  auto objects = Launch(skill);
  objects[0]->DestroySkillObject();
  // NextTag marks the second stage as started. That stage still uses the record, so it is not
  // released until the second effect ends.
  EXPECT_TRUE(skill->NextTag);
  EXPECT_EQ(releases->count, 0);
  auto stage2 = loader->Answer(Scene());
  ASSERT_EQ(stage2.size(), 1u);
  stage2[0]->DestroySkillObject();
  EXPECT_EQ(attacker->strikes, (std::vector<int>{kPiece}));
  EXPECT_EQ(releases->count, 1);
  EXPECT_TRUE(loader->held.empty());
}

TEST_F(SkillObjectTest, FlightsEndOnArrivalOrWhenTheirTimeRunsOut) {
  auto homing = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  homing->FlySpeed = 5000;
  homing->MoveType = 2;
  auto objects = Launch(Skill(homing));
  EXPECT_NEAR(objects[0]->FlyDuration(), 3.0f, 1e-4);  // 10 units at 5 a second, times 1.5
  StepFrames(30, 0.1);
  EXPECT_FALSE(objects[0]);

  // A straight flight aimed at a target that then moves away misses, and ends on time.
  auto straight = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  straight->FlySpeed = 10000;
  straight->MoveType = 1;
  objects = Launch(Skill(straight));
  // 10 units at 10 a second: the straight flight gets no factor of 1.5, so it is over between the
  // 0.9 and 1.1 seconds stepped below.
  EXPECT_NEAR(objects[0]->FlyDuration(), 1.0f, 1e-4);
  target->GetTransform().SetPosition(glm::dvec3(50, 0, 0));
  StepFrames(9, 0.1);
  EXPECT_TRUE(objects[0]);
  StepFrames(2, 0.1);
  EXPECT_FALSE(objects[0]);
}

TEST_F(SkillObjectTest, AStageWithASoundPlaysItAtTheEffectAndABrokenSoundStopsNothing) {
  auto sounds = MakePtr<LaunchSounds>();
  core::VTServices::Instance()->Register<app::IAudioCtrl>(sounds);
  auto data = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  data->AudioId = 3301;
  auto objects = Launch(Skill(data));
  ASSERT_EQ(sounds->played.size(), 1u);
  EXPECT_EQ(sounds->played[0].id, 3301);
  EXPECT_EQ(sounds->played[0].at, &objects[0]->GetTransform());
  EXPECT_EQ(sounds->played[0].type, app::VTAudioType::Sound);

  // Play throws for this id, and the launch must go on all the same. The live count is 2 because
  // the first effect was never ended.
  data->AudioId = -1;
  objects = Launch(Skill(data));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_TRUE(objects[0]);
  EXPECT_EQ(VTFSkillObject::LiveCount(), 2);
}

TEST_F(SkillObjectTest, ClearingByTimeEndsOnlyTheOldObjects) {
  auto data = Stage(VTFTargetType::Attacker, VTFTargetType::Target);
  auto old = Launch(Skill(data));
  StepFrames(20, 0.1);
  auto young = Launch(Skill(data));
  // By the end of these steps the old effect has lived 9 seconds and the young one 7, so a limit
  // of 8 falls between them. The stage sets no duration that would end either earlier.
  StepFrames(70, 0.1);
  VTFSkillObject::ClearByTime(8);
  EXPECT_TRUE(old[0]->Destroyed());
  EXPECT_FALSE(young[0]->Destroyed());
}

TEST_F(SkillObjectTest, AMissingSkillRecordIsLoggedAndNothingIsLaunched) {
  auto skill = MakePtr<VTFRTSkill>();
  {
    ::vt::testing::ExpectLoggedError error("no skill data");
    VTFSkillObject::Launch(Ref<VTFRoleHost>(&*attacker), skill);
  }
  EXPECT_TRUE(loader->held.empty());
  // A complete record without a target is the second way to launch nothing; it lies outside the
  // block, so the logged error is expected of the first launch alone.
  attacker->target = nullptr;
  VTFSkillObject::Launch(Ref<VTFRoleHost>(&*attacker),
                         Skill(Stage(VTFTargetType::Attacker, VTFTargetType::Target)));
  EXPECT_TRUE(loader->held.empty());
}

}  // namespace
}  // namespace vt::actors
