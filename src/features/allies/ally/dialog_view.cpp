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

void DialogView::Show(DialogViewType kind, const std::string& content, Action callBack1,
                      Action callBack2, TextAction callBack3, TextAction callBack4) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || (kind != Input && kind != Confirm)) return;
  // The window may be shown again before it closes: an earlier opener's answers must not run
  // for the new question.
  action1 = nullptr;
  action2 = nullptr;
  action3 = nullptr;
  action4 = nullptr;
  if (kind == Input) {
    Visible(*table, MessageLabel, false);
    Visible(*table, TextInput, true);
    if (table->Exist(TextInput)) ui::VTRefDataExtension::SetInputValue(*table, TextInput, "");
    action3 = std::move(callBack3);
    action4 = std::move(callBack4);
  } else {
    Visible(*table, TextInput, false);
    // The question may hold another player's name.
    if (table->Exist(MessageLabel)) dungeon_city::SetTypedText(*table, MessageLabel, content);
    Visible(*table, MessageLabel, true);
    action1 = std::move(callBack1);
    action2 = std::move(callBack2);
  }
  Visible(*table, OkButton, true);
  Visible(*table, CancelButton, true);
}

std::string DialogView::InputText() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TextInput)) return {};
  const std::string* text = ui::VTRefDataExtension::GetInputValue(*table, TextInput);
  return text ? *text : std::string();
}

void DialogView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OkKey:
      if (action1) action1();
      if (action3) action3(InputText());
      break;
    case CancelKey:
      if (action2) action2();
      if (action4) action4(InputText());
      break;
    default: break;
  }
  OnBack();
}

void DialogView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DialogView>(ui::DescribeScreen<DialogView>);
}

void OpenDialogView(DialogView::DialogViewType kind, const std::string& content,
                    DialogView::Action callBack1, DialogView::Action callBack2,
                    DialogView::TextAction callBack3, DialogView::TextAction callBack4) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(DialogView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [kind, content, callBack1 = std::move(callBack1),
                          callBack2 = std::move(callBack2), callBack3 = std::move(callBack3),
                          callBack4 = std::move(callBack4)](Ref<ui::IVTSceneViewer> s) {
                           if (Ref<DialogView> dialog = RefCast<DialogView>(s))
                             dialog->Show(kind, content, callBack1, callBack2, callBack3,
                                          callBack4);
                         }));
}

}  // namespace vt::allies
