#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// The small window of the ally activities (scene 68062) that asks a yes or no on a text, or
// takes one line of text. Its opener shows it with the kind, the text and the callbacks.
class DialogView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68062;
  enum DialogViewType { Normal = 0, Single = 1, Confirm = 2, Input = 3 };
  enum Element { MessageLabel = 3, TextInput = 4, OkButton = 100, CancelButton = 101 };
  enum Key { OkKey = 101, CancelKey = 102, CloseKey = 900 };
  using Action = Callback<void()>;
  using TextAction = Callback<void(const std::string&)>;

  Action onOk;
  Action onCancel;
  TextAction onOkText;
  TextAction onCancelText;

  using VTSceneViewerNoneResponse::Show;
  void Show(DialogViewType kind, const std::string& content, Action ok, Action cancel,
            TextAction okText, TextAction cancelText);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::string InputText();
};

// Opens the window and shows it as `kind` once it is there.
void OpenDialogView(DialogView::DialogViewType kind, const std::string& content,
                    DialogView::Action ok, DialogView::Action cancel = nullptr,
                    DialogView::TextAction okText = nullptr,
                    DialogView::TextAction cancelText = nullptr);

}  // namespace vt::allies
