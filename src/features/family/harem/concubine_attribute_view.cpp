/*
 * Shows the text lines of a family reply as a column of labels. `_OnInit` takes the list out of
 * the reply and gives it to `Init`, which makes rows from a template and keeps them in `lines_`. A
 * later `Init` reuses those rows, so the screen can be filled again with a longer or shorter list.
 */
#include "features/family/harem/concubine_attribute_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {

void ConcubineAttributeView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  background.DisableBackgroundCloseEvent();
}

void ConcubineAttributeView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_FamilyResponse>& reply = VTThriftData();
  if (!reply || reply->RespType() != AttributesReply || !reply->__isset.attrUpdateList) return;
  Init(reply->AttrUpdateList());
}

void ConcubineAttributeView::Init(const List<protocol::String>& lines) {
  Ref<core::IVTRefData> table = RefData();
  if (!lines || !table || !table->Exist(LineList) || !table->Exist(LineTemplate)) return;
  engine::Transform* parent = table->GetEngineElementTransform(LineList);
  const size_t count = static_cast<size_t>(lines.Count());
  // The loop covers the longer of lines and rows. With 5 rows made and 3 lines, rows 3 and 4 are
  // hidden; with 3 rows and 5 lines, two more are made.
  for (size_t k = 0; k < std::max(count, lines_.size()); ++k) {
    if (k >= lines_.size()) {
      Ref<engine::SceneObject> made =
          core::VTRefDataBaseExtension::Instantiate(*table, parent, LineTemplate);
      // Stopping here keeps `lines_` free of gaps, so that index k stays the row of line k.
      if (!made) break;
      lines_.push_back(made);
    }
    if (!lines_[k]) continue;
    lines_[k]->SetActive(k < count);
    if (k >= count) continue;
    if (Ref<ui::UILabel> label = lines_[k]->GetComponent<ui::UILabel>()) {
      label->SetText(lines[static_cast<int>(k)].Str());
    }
  }
  ui::VTRefDataExtension::Reposition(*table, LineList);
}

void ConcubineAttributeView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ConcubineAttributeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineAttributeView>(ui::DescribeScreen<ConcubineAttributeView>);
}

}  // namespace vt::family
