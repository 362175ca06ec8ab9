#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

class nTweenGroup;

// The kinds of timeline step; the values are those stored in templates and are not contiguous.
enum class nTweenStyle : int {
  Position = 0,
  Scale = 1,
  Rotation = 2,
  Alpha = 3,
  Color = 4,
  Slider = 5,
  CameraOrthoSize = 6,
  Volume = 7,
  Blur = 8,
  Label = 9,
  Visible = 10,
  RoleLoad = 11,
  RoleMotion = 12,
  PrefabLoad = 13,
  ClearChild = 14,
  Delay = 15,
  CameraDepth = 16,
  TimeScale = 17,
  Width = 20,
  Height = 21,
  Destroy = 22,
  WaitFor = 23,
  PanelClipSize = 24,
  Gray = 30,
  Fill = 31,
  UVScroll = 32,
  Focus = 33,
  SendSignal = 34,
  LockCamera = 35,
  GuideCondition = 40,
  PlayerLoad = 50,
  PlayAudio = 60,
  StopAudio = 61,
  PlayAudioEx = 62,
  SendMessage = 70,
  ReplayParticle = 71,
  LineMove = 72,
  Shiny = 73,
  WidgetDepth = 74,
  AnimCtrl = 75,
};

// A step's data: the tween's timing and the kind's two 4-vectors and text. Ints are kept in the
// float fields and read by truncation toward zero.
struct nTweenData {
  UITweener::Method method = UITweener::Method::Linear;
  UITweener::Style style = UITweener::Style::Once;
  engine::Curve animationCurve = UITweener::DefaultCurve();
  bool ignoreTimeScale = false;
  float delay = 0;
  float duration = 1;
  bool steeperCurves = false;
  EventDelegateList onFinished = EventDelegateList::Make();
  glm::vec4 from{0};
  glm::vec4 to{0};
  std::string text;

  // "<from=...,to=...,method=...,style=...,duration=...>" for logs.
  std::string ToString() const;
};

// One step of a timeline: its group, its own id, its target, its kind and its data.
struct nTweener {
  int groupId = 0;
  int selfId = 0;
  Ref<engine::SceneObject> target;
  nTweenStyle nStyle = nTweenStyle::Position;
  bool callback = true;  // may hold the group's completion hand-off
  nTweenData tweener;
};

// A role a step loaded, which the timeline hands back to its pool.
class ITimelineRole {
 public:
  virtual ~ITimelineRole() = default;
  virtual void PoolPush() = 0;
};

// The screen that encloses a timeline, which hands the timeline's roles back when it unloads.
class ITimelinePoolRegistry {
 public:
  virtual ~ITimelinePoolRegistry() = default;
  virtual void RegisterPoolHost(const Ref<nTweenGroup>& host) = 0;
};

class UICamera;

// The screen that encloses a step's target, for the steps that act through it: it focuses one of
// its objects, and its interface camera is the one a camera step falls back on.
class ITimelineScreen {
 public:
  virtual ~ITimelineScreen() = default;
  virtual void FocusTimelineTarget(Ref<engine::SceneObject> target, Callback<void()> done,
                                   float duration) = 0;
  virtual Ref<UICamera> TimelineCamera() = 0;
};

// The UI animation timeline of screens, dialogs and hints: steps played group by group in
// ascending group id, forward or backward. A group ends when the step holding its completion
// hand-off reports back; after the last group the play mode finishes, loops or stays. Timelines
// with a sequence id are found through a registry.
class nTweenGroup : public engine::Component {
 public:
  enum class PlayMode { Once = 0, Loop = 1, PingPong = 2 };

  std::vector<nTweener> tweens;
  // The names of the steps' targets as a template gives them, one per step (empty: none). A
  // step without a target takes the nearest object of its name: in the timeline's own tree
  // first, then in each parent's, so that a copy of a template finds the copy's objects.
  std::vector<std::string> authoredTargets;
  int sequenceId = 0;
  bool isAuto = false;
  bool isDebug = false;
  PlayMode mMode = PlayMode::Once;
  bool mStarted = false;
  bool mFinished = false;
  int groupId = 0;
  bool fromNow = false;
  bool _IgnoreTimeScale = false;
  float _Speed = 1;
  EventDelegateList onFinished = EventDelegateList::Make();
  std::vector<Ref<engine::Component>> _roles;
  std::vector<Ref<engine::SceneObject>> _instObjs;

  bool isPlaying() const { return mStarted && !mFinished; }

  // Registry.
  static bool StartAnimation(int sequenceId, bool ignoreTimeScale, bool reset,
                             Callback<void()> callback);
  static bool StartAnimation(const Ref<nTweenGroup>& item, bool ignoreTimeScale, bool reset,
                             Callback<void()> callback);
  static bool Exist(int sequenceId);
  static Ref<nTweenGroup> Get(int sequenceId);

  virtual void OnStart(bool ignoreTimeScale, float speed);
  void OnRevert();
  void OnActive() { OnStart(true, 1); }
  void SetFinish(Callback<void()> callback);
  void StopImmediate();
  void ResetToBegin();
  void Pause();
  void ResetNTweens();
  void Clear();
  // Multiplies every step's delay and duration, in the data, so it adds up over calls.
  void SetTimeScale(float value);
  void SetRoleModelId(int modelId);
  nTweener* GetTweener(int gid, nTweenStyle style);
  nTweener* GetTweener(nTweenStyle style);
  nTweener* GetTweener(int selfId);
  std::vector<nTweener*> GetTweeners(int gid, nTweenStyle style);
  // Makes the position steps of the step groups `groupIds` play from `origin`: their authored
  // points are taken as offsets from it. For a list row that flies off from wherever it stands;
  // the authored points are kept at the first call, so that a reused row never drifts.
  void PlaceFrom(const glm::vec3& origin, std::initializer_list<int> groupIds);

  virtual void OnRegisterToPoolCtrl();
  virtual void PoolPush();
  // A role a step loaded, placed and owned by the timeline from now on.
  void AddRole(const Ref<engine::Component>& role);

  // Used by the step kinds and the sequencing.
  virtual bool startTween(int index, bool isCalled, bool isRevert);
  virtual void onNext();
  virtual void onRevert();
  void callback();
  void empty() {}
  static bool IsValid(const nTweener& step);
  int firstGroupId() const;
  int nextGroupId() const;
  int lastGroupId() const;
  int prevGroupId() const;
  virtual void startTweenImmediate(int index, bool isRevert);
  void startTweenImmediate(nTweener& step, bool isRevert);
  void pauseTween(nTweener& step);
  void resetTween(nTweener& step);
  void deleteTween(nTweener& step);
  // The hand-off of a pass in the given direction.
  Callback<void()> HandOff(bool isRevert);
  // Finds the targets of `authoredTargets` that are still missing; those not there yet stay so.
  void ResolveAuthoredTargets();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Pass(int gid, bool isRevert, bool readCurrent);
  void ReleaseRoles();
  void DestroyInstances();

  static inline std::map<int, Ref<nTweenGroup>> groups;
  EventDelegateList mTemp;
  bool _registered = false;
  bool mAutoChecked = false;
  int mPassDepth = 0;
  bool mLoopPending = false;
  // The authored from and to of every step, kept by `PlaceFrom`.
  std::vector<std::pair<glm::vec4, glm::vec4>> mAuthoredPoints;
};

}  // namespace vt::ui
