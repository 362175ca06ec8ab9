/*
 * Places and fills a tip box through its binding table: SetLayout picks the frame and moves the
 * content to that side's anchor, and FillData picks the text and hands it to SetText. The label
 * belongs to the content's own table, so SetText goes through two tables to reach it.
 */
#include "features/main/hover_tips_widget.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::main {

void HoverTipsWidget::SetLayout(HoverDir dir) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::SetVisiable(*table, LeftFrame, dir == HoverDir::Left);
  core::VTRefDataBaseExtension::SetVisiable(*table, RightFrame, dir == HoverDir::Right);
  Ref<engine::SceneObject> content = table->GetEngineElementSceneObject(Content);
  // A direction other than Left takes the right anchor.
  engine::Transform* anchor =
      table->GetEngineElementTransform(dir == HoverDir::Left ? LeftAnchor : RightAnchor);
  // The content is shared by both sides, so it moves to the chosen anchor instead of existing
  // twice.
  if (content && anchor) core::TransformExtension::Default(content->GetTransform(), anchor, false);
}

Ref<core::IVTRefData> HoverTipsWidget::SetText(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> content = table ? table->GetEngineElementSceneObject(Content) : nullptr;
  Ref<core::IVTRefData> parts = content ? content->GetComponent<core::IVTRefData>() : nullptr;
  if (parts) ui::VTRefDataExtension::SetText(*parts, TextLabel, text);
  return parts;
}

// The item cell and the model of the other tips come with the shared cells; their text shows now.
void HoverTipsWidget::FillData(const Ptr<messages::HoverResource>& tip) {
  if (!tip) return;
  switch (tip->HoverType()) {
    case ModelTip:
    case ItemTip:
    case TextTip: {
      const auto& resource = tip->Resource();
      const auto& detail = resource ? resource->ItemDetail() : nullptr;
      // An item detail wins even if its description is empty; the tip's own text serves only when
      // there is no resource or no detail. Other hover types leave the old text in place.
      SetText(detail ? detail->Description().Str() : tip->Desc().Str());
      return;
    }
  }
}

}  // namespace vt::main
