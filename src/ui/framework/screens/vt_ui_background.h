#pragma once

#include <string>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/screen_config.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class UIWidget;

// The frame most screens share: a picture or plain coloured background, a title, the close and
// help buttons and the groups of counters, as a pooled component bound to the background record
// of the screen's configuration. The screen base places it into its element 10000.
class VTUIBackground : public core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData> {
 public:
  enum Element {
    TitleLabel = 1,
    Frame = 2,
    CloseButton = 3,
    LeftCloseButton = 5,
    LeftGroup = 20,
    RightGroup = 21,
    BackgroundImage = 30,
    PlainBackground = 31,
    FadedPart = 32,
    OpenAnimation = 50,
    CloseAnimation = 51,
  };
  static constexpr int kBackGuideSuffix = 9999;

  EventDelegateList onBack = EventDelegateList::Make();
  EventDelegateList onHelp = EventDelegateList::Make();

  void SetBackEvent(Callback<void()> callback) { EventDelegate::Set(onBack, std::move(callback)); }
  void SetHelpEvent(Callback<void()> callback) { EventDelegate::Set(onHelp, std::move(callback)); }
  void OnBack() override { EventDelegate::Execute(onBack); }
  void OnHelp() { EventDelegate::Execute(onHelp); }
  // Taps on the background no longer close the window.
  void DisableBackgroundCloseEvent();
  // The open and close animations; `action` runs at once, without waiting for them.
  void PlayAnimOn(Callback<void()> action);
  void PlayAnimOff(Callback<void()> action);
  void SetTitle(const std::string& title);
  void SetBackground(int backgroundImage);
  static void SetRect(UIWidget& w, const data::VTUIRect& data);

  void OnPoolPop() override;
  void OnPoolPush() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void SetCloseButtons(int guide);
};

}  // namespace vt::ui
