#pragma once

#include <random>
#include <string>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::ui {

class UISprite;

// Plays the sprites of an atlas whose names start with a prefix as a flip-book on the sprite
// of its object, looping or once, with an optional random pause before each restart.
class UISpriteAnimation : public engine::Component {
 public:
  static constexpr int kDefaultFps = 30;
  // A restart is put off when a random number ends in a digit below this (3 in 10).
  static constexpr int kRandomPauseDigits = 3;
  static constexpr int kRandomDigitBase = 10;

  int frameIndex = 0;
  bool immediately = false;
  EventDelegateList onFinished = EventDelegateList::Make();

  int framesPerSecond() const { return mFPS; }
  void SetFramesPerSecond(int fps) { mFPS = fps; }
  const std::string& namePrefix() const { return mPrefix; }
  void SetNamePrefix(const std::string& prefix);
  bool loop() const { return mLoop; }
  void SetLoop(bool value) { mLoop = value; }
  bool snap() const { return mSnap; }
  void SetSnap(bool value) { mSnap = value; }
  bool randDelay() const { return mRandDelay; }
  void SetRandDelay(bool value) { mRandDelay = value; }
  bool isPlaying() const { return mActive; }
  int frames() const { return static_cast<int>(mSpriteNames.size()); }

  void Play() { mActive = true; }
  void Pause() { mActive = false; }
  void ResetToBeginning();
  void RebuildSpriteList();
  // One step of the flip-book by `deltaTime` seconds.
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  int mFPS = kDefaultFps;
  std::string mPrefix;
  bool mLoop = true;
  bool mSnap = true;
  bool mRandDelay = false;
  Ref<UISprite> mSprite;
  float mDelta = 0;
  bool mActive = true;
  std::vector<std::string> mSpriteNames;
  std::mt19937 rand{std::random_device{}()};
};

}  // namespace vt::ui
