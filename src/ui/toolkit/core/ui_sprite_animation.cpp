/*
 * Steps a sprite through a sorted list of atlas names by collecting frame time and renaming the
 * sprite. The list is a snapshot taken at start or on a prefix change, so RebuildSpriteList must
 * run again after the sprite's atlas changes.
 */
#include "ui/toolkit/core/ui_sprite_animation.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {
namespace {

// Frame times above this are taken as this, so a stalled frame does not skip a whole loop.
constexpr float kMaxFrameSeconds = 1;

}  // namespace

void UISpriteAnimation::Start() {
  RebuildSpriteList();
}

void UISpriteAnimation::SetNamePrefix(const std::string& prefix) {
  if (mPrefix == prefix) return;
  mPrefix = prefix;
  RebuildSpriteList();
  // A step of zero time shows the current frame of the new list at once.
  if (immediately) Step(0);
}

void UISpriteAnimation::RebuildSpriteList() {
  if (!mSprite) mSprite = GetComponent<UISprite>();
  mSpriteNames.clear();
  UISprite* sprite = mSprite.Get();
  IPralAtlas* atlas = sprite != nullptr ? sprite->atlas() : nullptr;
  if (atlas == nullptr) return;
  for (const UISpriteData& s : atlas->spriteList()) {
    if (mPrefix.empty() || s.name.rfind(mPrefix, 0) == 0) mSpriteNames.push_back(s.name);
  }
  // Order is by character, so "run10" comes before "run2" unless numbers are padded with zeros.
  std::sort(mSpriteNames.begin(), mSpriteNames.end());
}

void UISpriteAnimation::ResetToBeginning() {
  mActive = true;
  frameIndex = 0;
  mDelta = 0;
  UISprite* sprite = mSprite.Get();
  if (sprite != nullptr && !mSpriteNames.empty()) {
    sprite->SetSpriteName(mSpriteNames.front());
    if (mSnap) sprite->MakePixelPerfect();
  }
}

void UISpriteAnimation::Update() {
  Step(static_cast<float>(Scene().GetTime().UnscaledDeltaTime()));
}

void UISpriteAnimation::Step(float deltaTime) {
  if (!mActive || mSpriteNames.size() < 2 || mFPS <= 0) return;
  mDelta += std::min(deltaTime, kMaxFrameSeconds);
  float period = 1.0f / mFPS;
  // At 10 frames a second, 0.25 seconds moves two frames on and carries about 0.05 over.
  while (mDelta > period) {
    mDelta = period > 0 ? mDelta - period : 0;
    ++frameIndex;
  }
  if (frameIndex >= static_cast<int>(mSpriteNames.size())) {
    if (mRandDelay && static_cast<int>(rand() % kRandomDigitBase) < kRandomPauseDigits) {
      // A pause: the restart is tried again next frame. The last frame stays on show.
      return;
    }
    frameIndex = 0;
    // Set before the callbacks run, so that one calling Play or ResetToBeginning has the last
    // word.
    mActive = mLoop;
    EventDelegate::Execute(onFinished);
  }
  if (!mActive) return;
  if (UISprite* sprite = mSprite.Get()) {
    sprite->SetSpriteName(mSpriteNames[static_cast<std::size_t>(frameIndex)]);
    if (mSnap) sprite->MakePixelPerfect();
  }
}

}  // namespace vt::ui
