#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/describe/component_description.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/buttons/i_key_owner.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class nTweenGroup;
}

namespace vt::resources {

class DialogManageView;

// The base of every dialog view: plays the dialog's opening and closing animations and closes
// the dialog host when the dialog is closed. A view used outside a host closes nothing. The close
// key of the theme's close button closes the dialog unless the view's handler closes it itself.
class AbstractDialogView : public ui::VTRefComponentView, public ui::IKeyOwner {
 public:
  // Set in the template; either may be absent, and the dialog then opens or closes at once.
  Ref<ui::nTweenGroup> openAnim;
  Ref<ui::nTweenGroup> closeAnim;
  Ref<DialogManageView> ParentViewer;

  const Ptr<VTDialogItem>& Data() const { return data_; }
  // Stores the item and fills the view.
  void SetData(Ptr<VTDialogItem> item);

  virtual void _OnInit();
  virtual void PlayAnimOn();
  virtual void _OnInitAfterAnim() {}
  virtual void OnClose();
  virtual void OnCloseWith(Callback<void()> onFinish);
  void PressKey(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // The queued record as T, or null.
  template <class T>
  Ptr<T> Record() const {
    return data_ ? PtrCast<T>(data_->data) : nullptr;
  }
  void Answer(bool value) const;
  // Closes the host when there is one; then `onFinish`.
  void CloseHost(const Callback<void()>& onFinish);

 private:
  Ptr<VTDialogItem> data_;
  // Counts the closes begun, so that a key's handler can be seen to have closed the dialog.
  int closes_ = 0;
};

// A dialog that every button closes: a tip that shows something and has nothing to ask.
class ClosingDialogView : public AbstractDialogView {
 public:
  void _OnFunction(int keyEvent) override {
    (void)keyEvent;
    OnClose();
  }
};

// What every dialog view's template may set: its two timelines and the close action. A dialog's
// description starts with it, as a screen's with `DescribeScreen`:
//
//   registry.Register<AlmightyDialogView>(DescribeDialog<AlmightyDialogView>);
template <class T>
void DescribeDialog(engine::ComponentDescriber<T>& d) {
  d.Field("openAnim", &T::openAnim)
      .Field("closeAnim", &T::closeAnim)
      .Method("OnClose", &T::OnClose);
}

// The confirmation dialog (component 50002001): a text, an optional check box, confirm and
// cancel; confirming answers the server or runs the record's goto command.
class DialogViewScript final : public AbstractDialogView {
 public:
  enum Element {
    ContentLabel = 1,
    OptionToggle = 2,
    CancelButton = 11,
    ButtonGrid = 20,
    ButtonTable = 21
  };
  enum Key { ConfirmKey = 1, CancelKey = 2, CloseKey = 3 };
  static constexpr const char* kCloseButtonPath = "Offset/BtnBack";
  static constexpr int kHideCloseButton = -123;
  static constexpr int kAnsweredEvent = 999;
  static constexpr int kCancelledEvent = 68047003;

  void _OnInit() override;
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void HideX();
};

// The message dialog (component 50002002): a text and an optional icon; closes itself after a
// second when the record asks.
class MessageViewScript final : public AbstractDialogView {
 public:
  enum Element { MessageLabel = 1, IconSprite = 2 };
  static constexpr float kSelfCloseSeconds = 1.0f;

  void _OnInit() override;
  void _OnFunction(int) override { OnClose(); }
};

// The typed-verification dialog (component 50002004): confirm stays disabled until the player
// has typed the expected text, in any letter case.
class DialogVerifyView final : public AbstractDialogView {
 public:
  enum Element { ExplanationLabel = 1, ConfirmButton = 10, VerifyInput = 12 };
  enum Key { ConfirmKey = 1, CancelKey = 2 };

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  void OnSubmitText();

 private:
  std::string verify_;
};

// The content of a sub-view container.
class ISubViewContainerData {
 public:
  virtual ~ISubViewContainerData() = default;
  virtual void Init(const std::vector<std::any>& datas) = 0;
};

// The sub-view container (component 79993): loads the component named by its first extra value
// under element 1 and hands it the other values.
class SubViewContainerTip final : public AbstractDialogView {
 public:
  enum Element { ContentParent = 1 };
  enum Key { CloseKey = 3 };

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  void OnClose() override;
  const std::vector<std::any>& Datas() const { return datas_; }

 private:
  std::vector<std::any> datas_;
};

}  // namespace vt::resources
