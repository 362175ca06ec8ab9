#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

// Plays timelines one after another in ascending sequence id; timelines of one id start
// together, and the first of them hands on to the next id.
class nTweenSequence : public engine::Component {
 public:
  std::vector<Ref<nTweenGroup>> groups;
  int sequenceId = 0;
  int id = 0;
  EventDelegateList onFinished = EventDelegateList::Make();
  bool isBeginSelf = false;
  bool mFinished = false;

  virtual void OnStart();
  virtual void onNext();
  void callback();
  int firstSequenceId() const;
  int nextSequenceId() const;

 protected:
  void Update() override;

 private:
  void StartCurrent();
  EventDelegateList mTemp;
  bool mBegun = false;
};

// Plays sequences one after another by their `id`, showing each while it plays, and reports
// every sequence it starts.
class nTweenAnimation : public engine::Component {
 public:
  std::vector<Ref<nTweenSequence>> groups;
  int sequenceId = 0;
  EventDelegateList onFinished = EventDelegateList::Make();
  Callback<void(int sequenceId)> onCallbackSequenceId;
  bool isBeginSelf = false;

  virtual void OnStart();
  virtual void onNext();
  void setVisible();
  void callback();
  int firstSequenceId() const;
  int nextSequenceId() const;

 protected:
  void Update() override;

 private:
  void StartCurrent();
  EventDelegateList mTemp;
  bool mBegun = false;
};

// A flip-book: steps a texture widget's UV rectangle through the cells of a sprite sheet, row by
// row from the top left.
class UIUVAnimation : public engine::Component {
 public:
  enum class PlayType { Loop = 0, Once = 1 };

  Ref<UITexture> texture;
  float uvWidth = 1;
  float uvHeight = 1;
  float duration = 0.1f;
  PlayType playtype = PlayType::Loop;
  bool isPlaying = true;
  float time = 0;
  int uvSizeX = 1;
  int uvSizeY = 1;
  int uvSize = 1;
  int uvIndex = 0;
  Ref<UITexture> tex2D;

  void ResetUIUV(float delay);
  void resetHandle();
  void updateUV();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace vt::ui
