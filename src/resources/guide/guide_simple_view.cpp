/*
 * Fills the step's texts and picture from its data and plays the opening animation; continuing
 * plays the closing animation first and reaches the base class through that animation's callback.
 */
#include "resources/guide/guide_simple_view.h"

#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void GuideSimpleView::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(MessageText) && !data->Message().Empty()) {
    VTRefDataExtension::SetText(*table, MessageText, Encode(data->Message()));
  }
  if (table->Exist(ExtraText) && !data->ExtraMsg().Empty()) {
    VTRefDataExtension::SetText(*table, ExtraText, Encode(data->ExtraMsg()));
  }
  if (table->Exist(Picture) && data->Icon() != 0) {
    // With a picture the opening animation starts from the texture's callback, and the return
    // keeps it from starting a second time.
    VTRefDataExtension::SetTexture(
        *table, Picture, data->Icon(), VTRefDataExtension::kTextureUIImage,
        Bind(this, [this] { PlayStepAnimation(OpenAnimation, nullptr); }), kImagePriority);
    return;
  }
  PlayStepAnimation(OpenAnimation, nullptr);
}

void GuideSimpleView::OnNext() {
  if (mCallNext || closing) return;
  // Set before the animation starts, so further clicks while it closes do nothing.
  closing = true;
  PlayStepAnimation(CloseAnimation, Bind(this, [this] { AbstractGuideScene::OnNext(); }));
}

}  // namespace vt::resources
