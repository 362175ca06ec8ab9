/*
 * Chains timelines by id at two levels and walks a flip-book through its texture. A sequence
 * starts the timelines of its first id together and goes on to the next id when the first of them
 * ends; an animation plays whole sequences by id, showing their objects in turn. Both tests call
 * OnStart themselves, then advance frames and read the flags and counts that changed. The
 * flip-book test calls updateUV directly, so its cells do not depend on frame timing.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/tween/n_tween_sequence.h"

namespace vt::ui {
namespace {

class SequenceTest : public vt::testing::EngineTest {
 protected:
  // A timeline of one Delay step of `seconds` on its own object.
  Ref<nTweenGroup> Timeline(int sequenceId, float seconds, engine::SceneObject* parent = nullptr) {
    // With a parent, the timeline's object is hidden and shown together with its sequence, which
    // the animation test relies on.
    Ref<engine::SceneObject> o =
        Scene().CreateObject("timeline", parent ? &parent->GetTransform() : nullptr);
    Ref<nTweenGroup> g = o->AddComponent<nTweenGroup>();
    g->sequenceId = sequenceId;
    nTweener step;
    step.nStyle = nTweenStyle::Delay;
    step.target = o;
    step.tweener.duration = seconds;
    g->tweens.push_back(step);
    return g;
  }
  int finished = 0;
};

TEST_F(SequenceTest, TimelinesOfOneIdStartTogetherAndTheFirstHandsOn) {
  Ref<nTweenSequence> sequence = Scene().CreateObject("seq")->AddComponent<nTweenSequence>();
  Ref<nTweenGroup> a = Timeline(5, 0.2f);
  Ref<nTweenGroup> b = Timeline(5, 1.0f);
  Ref<nTweenGroup> c = Timeline(7, 0.2f);
  sequence->groups = {a, b, c};
  EventDelegate::Add(sequence->onFinished, Bind(&*sequence, [this] { ++finished; }));
  sequence->OnStart();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FALSE(c->isPlaying());
  StepFrames(15, 0.02);  // 0.3 s: the first 5 ended and started the 7
  EXPECT_TRUE(c->isPlaying());
  // c started at about 0.2 s and lasts 0.2 s, so it is done by 0.6 s while b, at 1.0 s, still
  // runs: the sequence finishes without waiting for b.
  StepFrames(15, 0.02);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(sequence->mFinished);
}

TEST_F(SequenceTest, AnimationShowsEachSequenceWhilePlaying) {
  Ref<nTweenAnimation> animation = Scene().CreateObject("anim")->AddComponent<nTweenAnimation>();
  std::vector<int> reported;
  animation->onCallbackSequenceId = Bind(&*animation, [&](int id) { reported.push_back(id); });
  std::vector<Ref<nTweenSequence>> sequences;
  // Ids run 2 then 1, against the list order, so sequences[1] has to play first.
  for (int id : {2, 1}) {
    Ref<engine::SceneObject> o = Scene().CreateObject("sequence");
    Ref<nTweenSequence> s = o->AddComponent<nTweenSequence>();
    s->id = id;
    s->groups = {Timeline(0, 0.1f, o.Get())};
    o->SetActive(false);
    sequences.push_back(s);
  }
  animation->groups = sequences;
  EventDelegate::Add(animation->onFinished, Bind(&*animation, [this] { ++finished; }));
  animation->OnStart();
  EXPECT_TRUE(sequences[1]->Object().ActiveSelf());
  EXPECT_FALSE(sequences[0]->Object().ActiveSelf());
  StepFrames(10, 0.02);
  EXPECT_FALSE(sequences[1]->Object().ActiveSelf());
  EXPECT_TRUE(sequences[0]->Object().ActiveSelf());
  StepFrames(10, 0.02);
  EXPECT_FALSE(sequences[0]->Object().ActiveSelf());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

TEST_F(SequenceTest, FlipBookStepsRowByRowFromTheTop) {
  Ref<engine::SceneObject> o = Scene().CreateObject("sheet");
  Ref<UITexture> texture = o->AddComponent<UITexture>();
  Ref<UIUVAnimation> flip = o->AddComponent<UIUVAnimation>();
  flip->texture = texture;
  flip->uvWidth = 0.25f;
  flip->uvHeight = 0.5f;
  flip->duration = 0.05f;
  Step(0.01);  // starts: 4 x 2 cells, visible
  std::vector<glm::vec2> cells;
  // Cell 0 at u 0, v 0.5 is already showing, so the first call gives column 1 and the eighth wraps
  // back to cell 0.
  for (int i = 0; i < 8; ++i) {
    flip->updateUV();
    cells.emplace_back(texture->uvRect().x, texture->uvRect().y);
  }
  EXPECT_EQ(cells, (std::vector<glm::vec2>{{0.25f, 0.5f},
                                           {0.5f, 0.5f},
                                           {0.75f, 0.5f},
                                           {0, 0},
                                           {0.25f, 0},
                                           {0.5f, 0},
                                           {0.75f, 0},
                                           {0, 0.5f}}));

  flip->playtype = UIUVAnimation::PlayType::Once;
  flip->ResetUIUV(0);
  int shown = 0;
  // Calls 1 to 7 show cells 1 to 7, and the eighth ends the play and hides the texture; the limit
  // of 20 stops the loop if play never ends.
  while (flip->isPlaying && shown < 20) {
    flip->updateUV();
    if (flip->isPlaying) ++shown;
  }
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(texture->alpha(), 0);
}

}  // namespace
}  // namespace vt::ui
