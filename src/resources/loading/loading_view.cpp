/*
 * Implements the loading screen's styles, each filling numbered elements of its view from a
 * loading record and playing a fade in and a fade out. Pictures are requested through the loader
 * and put into their element when they arrive, while texts are set at once. Both fades report
 * through a finish callback, which also runs when the view lacks the animation group, so that a
 * caller waiting on it can go on. The black and cloud styles add rotating tips and a short pause
 * to the shared fades.
 */
#include "resources/loading/loading_view.h"

#include "app/config/const_dict.h"
#include "app/loader/vt_loader.h"
#include "app/managers/general_info_manager.h"
#include "base/format.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/describe/component_registry.h"
#include "engine/render/texture.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {

using ui::VTRefDataExtension;

Ptr<engine::Texture> TextureOf(const Ptr<engine::Asset>& asset) {
  if (!asset || asset->Type() != engine::AssetType::Texture) return nullptr;
  // The picture cache's texture, which every other showing of the picture shares: a texture of
  // the loading screen's own would hold the 3.7 MB of pixels of its picture a second time.
  return engine::PictureCache::Shared().Get(*asset);
}

namespace {

// Plays the view's animation group `id` forward from its start, ignoring the time scale, with
// `onFinish` as its only finish callback; without the group `onFinish` runs at once.
void PlayGroup(core::IVTRefData* table, int id, float speed, const LoadingView::Done& onFinish) {
  Ref<ui::nTweenGroup> group = table ? table->GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!group) {
    if (onFinish) onFinish();
    return;
  }
  group->ResetToBegin();
  // The callback is in place before the start, so a group that ends at once still reports.
  group->SetFinish(onFinish);
  group->OnStart(true, speed);
}

}  // namespace

void LoadingView::OnFadeIn(Done onFinish) {
  PlayGroup(RefData().Get(), FadeInGroup, 1.0f, onFinish);
}

void LoadingView::OnFadeOut(Done onFinish) {
  PlayGroup(RefData().Get(), FadeOutGroup, 1.0f, onFinish);
}

void LoadingView::SetPicture(int id, int32_t imageId, int resType, int priority) {
  if (imageId == 0) return;
  app::VTLoader::LoadAsset(
      imageId, static_cast<app::VTLResType>(resType), app::VTLAssetKind::Texture,
      app::VTLLoaded::FromFunction(CallbackOwner::Of(this),
                                   [this, id](const app::VTLAsset& asset, bool) {
                                     // The table is fetched on arrival, not captured at the
                                     // request. If it is gone, or the asset is no texture, the
                                     // element stays as it was.
                                     Ref<core::IVTRefData> table = RefData();
                                     Ptr<engine::Texture> texture = TextureOf(asset.asset);
                                     if (table && texture) {
                                       VTRefDataExtension::SetTexture(*table, id, texture);
                                     }
                                   }),
      Ref<Trackable>(this), priority);
}

void LoadingSimpleView::_OnInit() {
  if (const Ptr<data::LoadingItem>& record = VTThriftData()) {
    SetPicture(kPictureElement, record->Image(), static_cast<int>(app::VTLResType::TextureUIImage),
               kPriority);
  }
}

void LoadingGeneralShow::_OnInit() {
  const Ptr<data::LoadingItem>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Requested before the general is looked up, so a record without a known general still shows its
  // picture.
  SetPicture(Picture, record->Image(), static_cast<int>(app::VTLResType::TextureUIImage),
             kPriority);
  // The record's HalfImage is a key into the general table, not a picture id; the half-body
  // picture is the general's own Image.
  Ptr<data::GeneralInfoItem> general =
      app::GeneralInfoManager::Instance()->GetItem(record->HalfImage());
  if (!general) return;
  SetPicture(HalfImage, general->Image(), static_cast<int>(app::VTLResType::TextureRoleHalfImage),
             kPriority);
  VTRefDataExtension::SetText(*table, Name, general->GeneralName().Str());
  VTRefDataExtension::SetText(*table, Desc, general->Desc().Str());
}

void LoadingChampionView::_OnInit() {
  const Ptr<data::LoadingItem>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const std::string& desc = record->Desc().Str();
  std::size_t start = 0;
  int element = 1;
  while (true) {
    std::size_t slash = desc.find('/', start);
    // For "a/b" the first pass finds the slash at 1 and puts "a" in element 1. The second finds
    // none, so substr runs to the end and "b" goes to element 2. An empty description still sets
    // element 1, to empty text.
    VTRefDataExtension::SetText(*table, element++, desc.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

void LoadingBlackView::OnFadeIn(Done onFinish) {
  // The fade starts before the tips are looked up, so a missing tip list or table does not hold up
  // onFinish.
  LoadingView::OnFadeIn(std::move(onFinish));
  isShowTips_ = true;
  tipIndex_ = 0;
  List<protocol::String> tips = app::ConstDict::Instance()->GetStringList(kTipsKey);
  Ref<core::IVTRefData> table = RefData();
  if (!tips || tips.Count() == 0 || !table) return;
  VTRefDataExtension::SetText(*table, kTipElement, tips[0].Str());
  // The first tip is already showing, hence a full interval before the first change. The predicate
  // turns true once OnFadeOut clears isShowTips_.
  StartCoroutineRepeatWaitForSeconds(
      kTipSeconds, kTipSeconds,
      [this, tips] {
        // Wraps round: three tips go 0, 1, 2, 0. The count cannot be zero here, as an empty list
        // returned above.
        tipIndex_ = (tipIndex_ + 1) % tips.Count();
        if (Ref<core::IVTRefData> t = RefData()) {
          VTRefDataExtension::SetText(*t, kTipElement, tips[tipIndex_].Str());
        }
      },
      [this] { return !isShowTips_; }, [] {});
}

void LoadingBlackView::OnFadeOut(Done onFinish) {
  LoadingView::OnFadeOut(std::move(onFinish));
  isShowTips_ = false;
}

void LoadingCloudView::OnFadeIn(Done onFinish) {
  PlayClouds(FadeInGroup, kCloudInSpeed, std::move(onFinish));
}

void LoadingCloudView::OnFadeOut(Done onFinish) {
  PlayClouds(FadeOutGroup, 1.0f, std::move(onFinish));
}

// The clouds settle for a few frames after their animation before the screen goes on.
void LoadingCloudView::PlayClouds(int group, float speed, Done onFinish) {
  Ref<core::IVTRefData> table = RefData();
  // Tested here although PlayGroup tests it too: PlayGroup would run the wrapped callback and so
  // add the settle frames to a fade that never played.
  if (!table || !table->GetEngineElement<ui::nTweenGroup>(group)) {
    if (onFinish) onFinish();
    return;
  }
  // onFinish is captured by value in both callbacks because it is needed frames after this call
  // has returned.
  PlayGroup(table.Get(), group, speed,
            Done::FromFunction(CallbackOwner::Of(this), [this, onFinish] {
              StartCoroutineWaitEndOfFrame(
                  [onFinish] {
                    if (onFinish) onFinish();
                  },
                  kSettleFrames);
            }));
}

void LoadingView::Describe(engine::ComponentRegistry& registry) {
  // Each concrete style has its own registration and the base class has none; a new style needs a
  // line here.
  registry.Register<LoadingSimpleView>();
  registry.Register<LoadingGeneralShow>();
  registry.Register<LoadingChampionView>();
  registry.Register<LoadingBlackView>();
  registry.Register<LoadingCloudView>();
}

}  // namespace vt::resources
