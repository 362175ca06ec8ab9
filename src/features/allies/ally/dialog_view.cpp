/*
 * Asks a question or takes a line of text, then reports the choice through callbacks.
 * OpenDialogView loads the screen and calls Show when it arrives; Show sets up the parts and keeps
 * the callbacks that fit the kind, and _OnFunction runs them on a key press before closing the
 * window. The four stored callbacks are the state that links one showing to its answer, so Show
 * clears them first.
 */
#include "features/allies/ally/dialog_view.h"

#include <utility>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;

void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

}  // namespace

void DialogView::Show(DialogViewType kind, const std::string& content, Action ok, Action cancel,
                      TextAction okText, TextAction cancelText) {
  Ref<core::IVTRefData> table = RefData();
  // Kinds other than Input and Confirm return here, before any callback or part of the window is
  // touched.
  if (!table || (kind != Input && kind != Confirm)) return;
  // The window may be shown again before it closes: an earlier opener's answers must not run
  // for the new question.
  onOk = nullptr;
  onCancel = nullptr;
  onOkText = nullptr;
  onCancelText = nullptr;
  // Only the text callbacks are kept for Input, and `content`, `ok` and `cancel` go unused.
  // Confirm keeps the plain pair instead, so at most one of each pair is set when a key comes.
  if (kind == Input) {
    Visible(*table, MessageLabel, false);
    Visible(*table, TextInput, true);
    if (table->Exist(TextInput)) ui::VTRefDataExtension::SetInputValue(*table, TextInput, "");
    onOkText = std::move(okText);
    onCancelText = std::move(cancelText);
  } else {
    Visible(*table, TextInput, false);
    // The question may hold another player's name.
    if (table->Exist(MessageLabel)) dungeon_city::SetTypedText(*table, MessageLabel, content);
    Visible(*table, MessageLabel, true);
    onOk = std::move(ok);
    onCancel = std::move(cancel);
  }
  Visible(*table, OkButton, true);
  Visible(*table, CancelButton, true);
}

std::string DialogView::InputText() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TextInput)) return {};
  // A null result is turned into an empty string, so the text callbacks can take a reference in
  // every case.
  const std::string* text = ui::VTRefDataExtension::GetInputValue(*table, TextInput);
  return text ? *text : std::string();
}

// The callbacks run before OnBack, while the input field can still be read. CloseKey falls to the
// default case: the window closes and neither answer is reported.
void DialogView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OkKey:
      if (onOk) onOk();
      if (onOkText) onOkText(InputText());
      break;
    case CancelKey:
      if (onCancel) onCancel();
      if (onCancelText) onCancelText(InputText());
      break;
    default: break;
  }
  OnBack();
}

void DialogView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DialogView>(ui::DescribeScreen<DialogView>);
}

void OpenDialogView(DialogView::DialogViewType kind, const std::string& content,
                    DialogView::Action ok, DialogView::Action cancel, DialogView::TextAction okText,
                    DialogView::TextAction cancelText) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The screen arrives later, so the lambda owns the text and the callbacks. It isn't mutable,
  // which makes its captures const, and Show therefore receives copies. A null or different screen
  // fails the cast and nothing is shown.
  screens->LoadAsync(DialogView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [kind, content, ok = std::move(ok), cancel = std::move(cancel),
                          okText = std::move(okText),
                          cancelText = std::move(cancelText)](Ref<ui::IVTSceneViewer> s) {
                           if (Ref<DialogView> dialog = RefCast<DialogView>(s))
                             dialog->Show(kind, content, ok, cancel, okText, cancelText);
                         }));
}

}  // namespace vt::allies
