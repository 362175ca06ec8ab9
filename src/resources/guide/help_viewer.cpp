/*
 * Opens the help screen by scene id and fills it from the load callback, while its two keys lead
 * to customer service or back. Filling and scrolling are separate: SetData writes the text and
 * sets the button, and each enabling of the screen moves the scroll view to the start.
 */
#include "resources/guide/help_viewer.h"

#include "app/screens/scene_ids.h"
#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::resources {

void HelpViewer::OpenView(std::string_view text, bool isShowButton, std::string_view title) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The views are copied into strings because the callback can run after the caller's buffers are
  // gone.
  screens->LoadAsync(kScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                 [text = std::string(text), title = std::string(title),
                                  isShowButton](Ref<ui::IVTSceneViewer> screen) {
                                   // The cast gives null for an empty reference as well as for a
                                   // screen of another type, so neither is filled.
                                   if (auto* help = dynamic_cast<HelpViewer*>(screen.Get())) {
                                     help->SetData(text, title, isShowButton);
                                   }
                                 }));
}

void HelpViewer::SetData(const std::string& text, const std::string& title, bool isShowButton) {
  (void)title;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(TextLabel)) ui::VTRefDataExtension::SetText(*table, TextLabel, text);
  if (Ref<engine::SceneObject> button = table->GetEngineElementSceneObject(QuestionButton)) {
    // Both cases are set explicitly, so the choice of an earlier call does not linger.
    if (isShowButton) {
      core::SceneObjectExtension::Show(*button);
    } else {
      core::SceneObjectExtension::Hide(*button);
    }
  }
}

void HelpViewer::OnQuestion() {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(app::SceneIds::kCustomerService, nullptr);
  }
}

void HelpViewer::_OnFunction(int keyEvent) {
  if (keyEvent == QuestionKey) OnQuestion();
  if (keyEvent == CloseKey) OnBack();
}

void HelpViewer::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TextLabel)) return;
  engine::Transform* text = table->GetEngineElementTransform(TextLabel);
  engine::Transform* parent = text ? text->Parent() : nullptr;
  if (!parent) return;
  // Each opening starts at the top of the text.
  if (Ref<ui::UIScrollView> scroll = parent->Object().GetComponent<ui::UIScrollView>()) {
    // The spring is stopped first, as one still running could pull the content away from the top
    // again.
    scroll->DisableSpring();
    scroll->SetDragAmount(0, 0, false);
  }
}

}  // namespace vt::resources
