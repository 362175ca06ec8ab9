#pragma once

#include <map>
#include <memory>

#include "base/ptr.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

// What one kind of timeline step does: start (forward or backward; true when it took the group's
// completion hand-off), jump to its start or end state, and take part in pause, reset and delete.
class nTweenStepKind {
 public:
  virtual ~nTweenStepKind() = default;
  virtual bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) = 0;
  virtual void SetState(nTweenGroup& group, nTweener& step, bool isRevert) {
    (void)group, (void)step, (void)isRevert;
  }
  virtual void Pause(nTweenGroup& group, nTweener& step) { (void)group, (void)step; }
  virtual void Reset(nTweenGroup& group, nTweener& step) { (void)group, (void)step; }
  virtual void Delete(nTweenGroup& group, nTweener& step) { (void)group, (void)step; }
};

// The audio that sound steps play; the client's audio controller fills it in.
class ITimelineAudio {
 public:
  static constexpr int kExtraType = 3;  // the audio type of timeline sounds
  virtual ~ITimelineAudio() = default;
  virtual bool IsPlaying(int id, int type) = 0;
  virtual void Play(int id, int type, bool loop) = 0;
  virtual void Stop(int type) = 0;
};

// The guide, which condition steps report to; the guide fills it in.
class ITimelineGuide {
 public:
  static constexpr int kTimelineConditionType = 50;
  virtual ~ITimelineGuide() = default;
  virtual void UpdateGuideCondition(int conditionType, int value, bool once) = 0;
};

// The registry of step kinds. The kit's own kinds are there from the first look-up; the client
// registers the kinds that load roles, templates and effects, focus screens or move on paths. A
// step of a kind nobody registered does nothing and never hands on.
class nTweenStepKinds {
 public:
  // The loader priority of a template a step loads.
  static constexpr int kPrefabLoadPriority = 50;

  static void Register(nTweenStyle style, std::unique_ptr<nTweenStepKind> kind);
  static nTweenStepKind* Find(nTweenStyle style);
  static void SetAudio(Ptr<ITimelineAudio> audio) { sAudio = std::move(audio); }
  static void SetGuide(Ptr<ITimelineGuide> guide) { sGuide = std::move(guide); }
  static const Ptr<ITimelineAudio>& Audio() { return sAudio; }
  static const Ptr<ITimelineGuide>& Guide() { return sGuide; }
  // Forgets every registration (a client made again, a test).
  static void Reset();

  // The common start of tween kinds: timing from the step, played from the beginning, finishing
  // into the hand-off when the step holds it.
  static bool StartTween(nTweenGroup& group, nTweener& step, UITweener* tween, bool isRevert);
  // Hands on at once when the step may and no earlier step took it.
  static bool HandOffNow(nTweenGroup& group, nTweener& step, bool taken, bool isRevert);

 private:
  static void InstallBuiltIn();
  static inline std::map<int, std::unique_ptr<nTweenStepKind>>* sKinds = nullptr;
  static inline Ptr<ITimelineAudio> sAudio;
  static inline Ptr<ITimelineGuide> sGuide;
};

// A tween that only waits: the Delay step.
class TweenDelay : public UITweener {
 protected:
  void OnUpdate(float factor, bool isFinished) override { (void)factor, (void)isFinished; }
};

// Shows or hides its object when it ends: the Visible step.
class TweenVisible : public UITweener {
 public:
  bool value = true;
  bool updateTable = false;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Runs a list of messages when it ends: the SendMessage step.
class TweenSendMessage : public UITweener {
 public:
  EventDelegateList messages;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace vt::ui
