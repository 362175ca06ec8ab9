/*
 * Shows the favour buttons as a screen of their own, leaving the drawing to FillFavourItems and
 * adding what a full bar does. Init stores the record and draws it, UpdateData redraws the same
 * record, and a reply handled in _OnInit floats its attribute texts.
 */
#include "features/family/harem/concubine_up_lv_view.h"

#include "engine/describe/component_registry.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "features/family/harem/concubine_view.h"
#include "resources/screens/scene_mgr.h"

namespace vt::family {

void ConcubineUpLVView::Init(const Ptr<messages::BelleData>& belle) {
  resp = belle;
  // Opening answers no request, so no waiting hold is let go.
  UpdateData(false);
}

void ConcubineUpLVView::UpdateData(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!resp || !table) return;
  FillFavourItems(*table, _items, _progressList, *resp, isUpdate, kHeartSize,
                  Bind(this, &ConcubineUpLVView::OnFull));
}

void ConcubineUpLVView::AttributeBubble(const std::vector<std::string>& texts) {
  if (Ref<core::IVTRefData> table = RefData()) FloatFavourTexts(*table, texts);
}

void ConcubineUpLVView::SetHeartElement(const Ref<engine::SceneObject>& heart) {
  Ref<core::IVTRefData> table = RefData();
  if (table && heart && !table->Exist(ConcubineUpLVPanel::HeartTemplate)) {
    table->SetElement(ConcubineUpLVPanel::HeartTemplate, engine::Value(heart));
  }
}

// A favour answer floats the attributes it raised, as the event's panel does.
void ConcubineUpLVView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_FamilyResponse>& reply = VTThriftData();
  // The list counts only when the reply marks it as set.
  if (!reply || !reply->__isset.attrUpdateList || !reply->AttrUpdateList()) return;
  std::vector<std::string> texts;
  for (const protocol::String& text : reply->AttrUpdateList()) texts.push_back(text.Str());
  AttributeBubble(texts);
}

// A full bar turns into a rank only through her event, which the concubine screen opens.
void ConcubineUpLVView::OnFull() {
  OnBack();
  if (!resources::SceneMgr::HasInstance()) return;
  // If the concubine screen is not there, the form has closed and nothing more happens.
  if (Ref<ConcubineView> concubine =
          resources::SceneMgr::Instance()->Get<ConcubineView>(kConcubineScene)) {
    concubine->OnFunction(ConcubineView::FullBarEventKey);
  }
}

void ConcubineUpLVView::_OnFunction(int keyEvent) {
  // Other keys are ignored; the item buttons handle their own presses.
  if (keyEvent == CloseKey) OnBack();
}

void ConcubineUpLVView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineUpLVView>(ui::DescribeScreen<ConcubineUpLVView>);
}

}  // namespace vt::family
