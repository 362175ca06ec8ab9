/*
 * Drives a small JSON skeleton through loading, playback and mesh building. Update on the
 * animation state advances the tracks and calls the listeners, Apply writes the resulting pose
 * into the skeleton, and BuildMesh turns the skeleton into vertices and texture runs. The
 * fixture's listeners append to one log, so a test can check the order of clip events and
 * completions against each other. The last test feeds broken JSON to the loader and checks what
 * the errors say.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/animation/skeleton_data.h"

namespace vt::engine {
namespace {

// A body bone with an arm; "go" swings the arm once and fires "hit", "idle" loops the arm
// colour, "wave" swaps the hand's picture.
constexpr const char* kSkeletonJson = R"({
  "bones": [
    {"name": "body"},
    {"name": "arm", "parent": "body", "x": 10, "y": 0, "rotation": 0}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "torso"},
    {"name": "hand", "bone": "arm", "attachment": "fist", "blend": "additive"}
  ],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "torso", "name": "torso", "texture": "hero", "uv": [0, 0, 0.5, 0.5],
       "width": 20, "height": 40},
      {"slot": "hand", "name": "fist", "texture": "hero", "width": 4, "height": 4},
      {"slot": "hand", "name": "palm", "type": "mesh", "texture": "fx",
       "vertices": [0, 0, 4, 0, 0, 4], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}
    ]}
  ],
  "animations": [
    {"name": "go", "bones": [
       {"bone": "arm", "kind": "rotate", "keys": [{"time": 0, "x": 0}, {"time": 1, "x": 90}]}],
     "events": [{"time": 0.5, "name": "hit", "int": 7}]},
    {"name": "idle", "duration": 0.5, "slots": [
       {"slot": "hand", "kind": "color", "keys": [{"time": 0, "color": [1, 1, 1, 1]}]}],
     "events": [{"time": 0, "name": "loop"}]},
    {"name": "wave", "duration": 1, "bones": [
       {"bone": "arm", "kind": "rotate", "keys": [{"time": 0, "x": -90}]}],
     "slots": [{"slot": "hand", "kind": "attachment", "keys": [{"time": 0, "name": "palm"}]}]}
  ]
})";

// Gives each test a freshly parsed skeleton with its own state and log. The data is declared first
// because the skeleton and the state are both constructed from it, and members are built in the
// order of declaration.
class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest()
      : data(SkeletonData::FromJson(kSkeletonJson, "hero.skel")), skeleton(data), state(data) {
    // Events go into the log by bare name and completions with a "complete " prefix, which keeps
    // the two apart in one list. The track number is not recorded.
    state.onEvent = Unbound<void(int, const ClipEvent&)>(
        [this](int track, const ClipEvent& event) { log.push_back(event.functionName); });
    state.onComplete = Unbound<void(int, const std::string&)>(
        [this](int track, const std::string& name) { log.push_back("complete " + name); });
  }

  // Applies before reading, because Update is not handed the skeleton and so cannot move its
  // bones. Index 1 is the arm, by the order of the bones in the JSON.
  float ArmRotation() {
    state.Apply(skeleton);
    return skeleton.Bones()[1].rotation;
  }

  SkeletonDataPtr data;
  Skeleton skeleton;
  SkeletonAnimationState state;
  std::vector<std::string> log;
};

TEST_F(SkeletonTest, QueuedEntryStartsWhenTheOneBeforeCompletes) {
  auto go = state.SetAnimation(0, "go", false);
  // A delay of 0 means waiting for the entry before it to complete, not starting at once.
  auto wave = state.AddAnimation(0, "wave", true, 0);
  ASSERT_TRUE(go && wave);
  EXPECT_EQ(state.Current(0), go);
  // "go" gives no duration and runs to its last key at 1 s. At 0.6 s the arm is at 0.6 * 90 = 54
  // degrees, and the event at 0.5 has been passed.
  state.Update(0.6f);
  EXPECT_NEAR(ArmRotation(), 54, 1e-3);
  state.Update(0.6f);  // crosses the end of "go": "wave" starts, 0.2 s in
  EXPECT_EQ(state.Current(0), wave);
  EXPECT_TRUE(go->Ended());
  // The time left over from the step carries into the new entry: 0.6 + 0.6 - 1.0 = 0.2.
  EXPECT_NEAR(wave->TrackTime(), 0.2f, 1e-5);
  // No mix time is set for this pair, so the new pose takes over at once without blending.
  EXPECT_NEAR(ArmRotation(), -90, 1e-3);
  EXPECT_EQ(skeleton.Slots()[1].attachment->name, "palm");
  EXPECT_EQ(log, (std::vector<std::string>{"hit", "complete go"}));
}

TEST_F(SkeletonTest, QueueWithDelayAndAfterALoopingEntry) {
  state.SetAnimation(0, "idle", true);
  state.Update(0.7f);  // into the second pass
  // A looping entry never ends by itself, so the queued one waits for the end of the running pass:
  // at 0.7 with passes of 0.5 s, that is 1.0.
  auto go = state.AddAnimation(0, "go", false, 0);
  state.Update(0.2f);
  EXPECT_NE(state.Current(0), go);
  state.Update(0.2f);  // the pass ends at 1.0
  EXPECT_EQ(state.Current(0), go);
  // A positive delay does not wait for completion. After the next step "go" is about 0.4 s in,
  // past the delay but short of its event at 0.5 and its end at 1, so neither appears in the log.
  auto wave = state.AddAnimation(0, "wave", false, 0.25f);
  state.Update(0.3f);
  EXPECT_EQ(state.Current(0), wave);
  // The event on the boundary at 1.0 still fires although "go" takes over there, and within one
  // step it comes before the completion of the pass.
  EXPECT_EQ(log,
            (std::vector<std::string>{"loop", "loop", "complete idle", "loop", "complete idle"}));
}

TEST_F(SkeletonTest, ClearTracksEndsCurrentAndQueuedEntries) {
  auto go = state.SetAnimation(0, "go", false);
  auto wave = state.AddAnimation(0, "wave", false, 0);
  int ended = 0;
  // A listener on the entry itself, separate from those on the state; it must be called once, not
  // again by later updates.
  go->onEnd = Unbound<void()>([&] { ++ended; });
  state.ClearTracks();
  EXPECT_EQ(ended, 1);
  // An entry that was queued and never played counts as ended too.
  EXPECT_TRUE(wave->Ended());
  EXPECT_FALSE(state.Current(0));
  // With its tracks empty the state has nothing to advance, so even a long step logs nothing.
  state.Update(5);
  EXPECT_TRUE(log.empty());
  // The intro's use: clear, then play once.
  auto again = state.SetAnimation(0, "go", false);
  state.Update(2);
  EXPECT_TRUE(again->IsComplete());
  EXPECT_EQ(log, (std::vector<std::string>{"hit", "complete go"}));
  // A finished entry that does not loop stays quiet: a further step repeats neither its event nor
  // its completion.
  state.Update(2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SkeletonTest, MixBlendsTheReplacedEntryOut) {
  // Mix times belong to an ordered pair: setting "go" to "wave" leaves "wave" to "go" at 0, as the
  // last check shows.
  state.SetMix("go", "wave", 0.4f);
  state.SetAnimation(0, "go", false);
  state.Update(1);  // arm at 90
  state.SetAnimation(0, "wave", false);
  // 0.2 of the 0.4 s mix gives each pose half the weight: 90 + 0.5 * (-90 - 90) = 0.
  state.Update(0.2f);  // halfway from 90 to -90 the short way
  EXPECT_NEAR(ArmRotation(), 0, 1e-3);
  // 0.5 s in all exceeds the 0.4 s mix, so nothing of the replaced pose may be left.
  state.Update(0.3f);
  EXPECT_NEAR(ArmRotation(), -90, 1e-3);
  EXPECT_FLOAT_EQ(state.Mix("wave", "go"), 0);
}

TEST_F(SkeletonTest, EventsFireOncePerPassOnLongSteps) {
  state.SetAnimation(0, "idle", true);
  state.Update(1.0f);  // 0, 0.5 and 1.0: three starts, two completed passes
  EXPECT_EQ(log,
            (std::vector<std::string>{"loop", "loop", "loop", "complete idle", "complete idle"}));
  // A listener that replaces the entry stops the rest of the old entry's events.
  log.clear();
  // Replaces the fixture's event listener but not the one for completions, so a stray "complete
  // idle" would still show up in the log. It calls back into the state while Update is running.
  state.onEvent = Unbound<void(int, const ClipEvent&)>([this](int, const ClipEvent& event) {
    log.push_back(event.functionName);
    state.SetAnimation(0, "wave", false);
  });
  // The step covers 1.0 to 3.0, with events due at 1.5, 2.0, 2.5 and 3.0. The first one swaps the
  // entry, so the other three and the completions of "idle" are dropped.
  state.Update(2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"loop"}));
  EXPECT_EQ(state.Current(0)->Name(), "wave");
}

TEST_F(SkeletonTest, MeshFollowsBonesSlotsAndMirroring) {
  SkeletonMesh mesh;
  skeleton.BuildMesh(mesh);
  // Two rectangular pictures of four corners each. The first four vertices are the torso's,
  // starting at (-20 / 2, -40 / 2); the hand follows from index 4.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  ASSERT_EQ(mesh.runs.size(), 2u);  // same texture, but the hand blends additively
  EXPECT_EQ(*mesh.runs[0].texture, "hero");
  EXPECT_EQ(mesh.runs[1].blend, SkeletonBlend::Additive);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, -10);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, -20);
  EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.5f);     // bottom edge at the region's bottom
  // The arm is at 10 and the fist is 4 wide, so its left corner lies at 10 - 2 = 8.
  EXPECT_FLOAT_EQ(mesh.vertices[4].position.x, 8);  // the fist sits on the arm, 10 along
  skeleton.SetScale(-1, 1);
  // A new scale reaches the mesh only after the world transforms are worked out again, so this
  // call belongs between SetScale and BuildMesh.
  skeleton.UpdateWorldTransform();
  skeleton.BuildMesh(mesh);
  EXPECT_FLOAT_EQ(mesh.vertices[4].position.x, -8);
  EXPECT_EQ(mesh.vertices.size(), 8u);  // built again into the same storage
  EXPECT_TRUE(skeleton.SetAttachment("hand", "palm"));
  // An unknown picture returns false and keeps the current one, as the next build shows by still
  // drawing the palm.
  EXPECT_FALSE(skeleton.SetAttachment("hand", "nothing"));
  skeleton.BuildMesh(mesh);
  // Six indices for the torso's two triangles and three for the palm's single one.
  EXPECT_EQ(mesh.indices.size(), 9u);
  ASSERT_EQ(mesh.runs.size(), 2u);
  EXPECT_EQ(*mesh.runs[1].texture, "fx");
}

TEST(SkeletonDataTest, BadFilesNameTheFileAndTheFault) {
  // The fault is a fragment to be found in the message, so the rest of the wording is free to
  // change.
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each text breaks one rule. The parent "b" appears nowhere, yet it is reported like one listed
  // too late, as bones must follow their parents. In the mesh, two numbers make one vertex, so
  // triangle indices 1 and 2 point past it.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"bones": []})", "needs a bone"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "before its parent"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "unknown bone"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "not a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": [{"name": "default", "attachments": [{"slot": "s", "name": "m",
           "type": "mesh", "texture": "t", "vertices": [0, 0], "uvs": [0, 0],
           "triangles": [0, 1, 2]}]}]})",
       "out of range"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": [
           {"bone": "a", "kind": "rotate", "keys": [{"time": 0, "x": 1, "curve": "wavy"}]}]}]})",
       "unknown curve"},
  };
  for (const Case& c : cases) {
    try {
      SkeletonData::FromJson(c.text, "broken.skel");
      // Reached when the loader returns normally. It records a failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ArgumentError& error) {
      std::string message = error.what();
      // Both parts are needed: the file name passed to FromJson tells which file is broken, the
      // fragment tells why.
      EXPECT_NE(message.find("broken.skel"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace vt::engine
