#pragma once

#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/resource_tables.h"

namespace vt::engine {
class Asset;
class ComponentRegistry;
class Texture;
}  // namespace vt::engine

namespace vt::resources {

// One style of the loading screen, bound to one loading record. Its fade-in and fade-out are
// the animation groups at elements 1000 and 1001; a view without one completes that fade at once.
class LoadingView : public core::VTRefThriftBehaviour<data::LoadingItem> {
 public:
  enum Element { FadeInGroup = 1000, FadeOutGroup = 1001 };
  using Done = Callback<void()>;

  virtual void OnFadeIn(Done onFinish);
  virtual void OnFadeOut(Done onFinish);
  virtual void OnProgress(float progress) { (void)progress; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // Loads picture `imageId` of `resType` into texture element `id`. Picture 0 names none (the
  // empty record of a style that draws no record): nothing is loaded and the element keeps its
  // picture.
  void SetPicture(int id, int32_t imageId, int resType, int priority);
};

// The picture style (CG): element 1 shows the record's image.
class LoadingSimpleView final : public LoadingView {
 public:
  static constexpr int kPictureElement = 1;
  static constexpr int kPriority = 50;
  void _OnInit() override;
};

// The general style: the record's image and the general of its `halfImage`, with the general's
// half-body picture, name and description.
class LoadingGeneralShow final : public LoadingView {
 public:
  enum Element { Picture = 1, HalfImage = 2, Name = 3, Desc = 4 };
  static constexpr int kPriority = 100;
  void _OnInit() override;
};

// The champion style: the record's description cut at every "/", one piece per element 1, 2, ...
class LoadingChampionView final : public LoadingView {
 public:
  void _OnInit() override;
};

// The black style: tips from the constant dictionary, one each second.
class LoadingBlackView final : public LoadingView {
 public:
  static constexpr int kTipElement = 2;
  static constexpr int kTipsKey = 22601;
  static constexpr float kTipSeconds = 1.0f;
  void OnFadeIn(Done onFinish) override;
  void OnFadeOut(Done onFinish) override;
  bool IsShowTips() const { return isShowTips_; }
  int TipIndex() const { return tipIndex_; }

 private:
  bool isShowTips_ = false;
  int tipIndex_ = 0;
};

// The cloud styles: each fade waits five frames after its animation.
class LoadingCloudView final : public LoadingView {
 public:
  static constexpr int kSettleFrames = 5;
  static constexpr float kCloudInSpeed = 1.5f;
  void OnFadeIn(Done onFinish) override;
  void OnFadeOut(Done onFinish) override;

 private:
  void PlayClouds(int group, float speed, Done onFinish);
};

// The shared texture of a picture asset (the picture cache's); null when the asset holds no
// picture.
Ptr<engine::Texture> TextureOf(const Ptr<engine::Asset>& asset);

}  // namespace vt::resources
