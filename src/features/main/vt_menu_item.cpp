/*
 * Drives a HUD button from its function entry, with a once-a-second countdown, a hover tip and
 * guide signals. Binding an entry sets showTime and starts the repeat if none is running; each
 * tick writes the label and counts down, and the end of the count sends a notify request for the
 * entry. The event trigger at the bottom finds the menu button on its own object and forwards
 * hover and guide calls to it, after its base class has handled them.
 */
#include "features/main/vt_menu_item.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vt::main {
namespace {

using ui::VTRefDataExtension;
constexpr int32_t kNoticeRequest = 0;

}  // namespace

void VTMenuItem::_OnInit() {
  ui::VTMenuItem::_OnInit();
  const Ptr<data::FunctionItem>& entry = VTThriftData();
  if (!entry || !Trigger()) return;
  Ref<core::IVTRefData> table = RefData();
  // The field must be both present and positive; a present zero takes the branch that blanks the
  // label.
  if (entry->__isset.downTime && entry->DownTime() > 0) {
    showTime = entry->DownTime();
    // A countdown already running goes on from the new time.
    if (!disposable) {
      disposable =
          core::VTTickHelper::Repeat(vt::Bind(this, &VTMenuItem::OnSecond), 0.0f, 1.0f, this);
    }
  } else {
    showTime = 0;
    if (table && table->Exist(CountdownLabel))
      VTRefDataExtension::SetText(*table, CountdownLabel, "");
  }
  // The button may have changed what it shows, so a parent table, if there is one, is asked to lay
  // out its children again.
  if (Ref<ui::UITable> layout = Object().GetComponentInParent<ui::UITable>()) {
    layout->SetRepositionNow(true);
  }
}

void VTMenuItem::UpdateData(int32_t functionId) {
  if (Ptr<data::FunctionItem> entry = state::FunctionManager::Instance()->GetItem(functionId))
    SetVTThriftData(entry);
}

void VTMenuItem::OnSecond() {
  // The label is written before the count drops: from showTime 3 the calls write 3, 2 and 1, and
  // the third leaves 0, which ends the repeat.
  TickTime();
  if (showTime >= 1) return;
  // The countdown ended: the server sends the entry's fresh notice.
  if (disposable) disposable->Dispose();
  // Cleared so that _OnInit can start a new repeat when an entry with a fresh downTime is bound; a
  // leftover handle would make it skip the start.
  disposable = nullptr;
  if (const Ptr<data::FunctionItem>& entry = VTThriftData())
    net::RequestFactory::SendOprationNotifyRequest(kNoticeRequest, entry->Id(), entry->Type());
}

void VTMenuItem::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CountdownLabel)) {
    // Below 86400 seconds the time is a clock, held at zero or more; from there on it is whole
    // days, rounded down, so 86400 gives 1 and 200000 gives 2.
    VTRefDataExtension::SetText(
        *table, CountdownLabel,
        showTime < kOneDay
            ? app::Utils::GetTimeHHMMSS(std::max(showTime, 0), false, 1, false)
            : Format(app::ConstDict::Instance()->Get(kDaysText), showTime / kOneDay));
  }
  // Counts down outside the label check, so a button without a countdown label still reaches its
  // end and sends the request.
  --showTime;
}

void VTMenuItem::OnFunction() {
  ui::VTMenuItem::OnFunction();
  OnHoverLeave();
}

void VTMenuItem::OnHoverJoin() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !VTThriftData() || !table->Exist(HoverTip)) return;
  // The element is made visible even if it carries no tip widget; only the layout and text depend
  // on the widget.
  if (Ref<ui::HoverTipsWidget> tip = table->GetEngineElement<ui::HoverTipsWidget>(HoverTip)) {
    tip->SetLayout(ui::HoverDir::Right);
    tip->SetText(VTThriftData()->Desc().Str());
  }
  core::VTRefDataBaseExtension::SetVisible(*table, HoverTip, true);
}

void VTMenuItem::OnHoverLeave() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(HoverTip)) {
    core::VTRefDataBaseExtension::SetVisible(*table, HoverTip, false);
  }
}

void VTMenuItem::ShowMe() {
  Object().SetActive(true);
  // The fold fades the button itself; its element 1 may carry a fade of its own.
  if (Ref<ui::UIRect> rect = Object().GetComponent<ui::UIRect>()) rect->SetAlpha(1);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(FadedWidget)) VTRefDataExtension::SetAlpha(*table, FadedWidget, 1);
}

void VTMenuItem::IgonreItemOffsetPoint(int mode) {
  Ref<ui::VTUIEventTrigger> trigger = Trigger();
  const Ptr<data::FunctionItem>& entry = VTThriftData();
  if (!trigger || !entry) return;
  const std::string offset = entry->ItemOffset().Str();
  const auto amp = offset.find('&');
  // Passes on only an offset with text on both sides of its first '&': "10&20" goes through, while
  // "10", "&20" and "10&" are dropped. Whether the two sides are numbers is not checked here.
  if (offset.empty() || amp == std::string::npos || amp == 0 || amp + 1 == offset.size()) return;
  trigger->SetItemOffset(offset, mode);
}

void VTMenuItem::HandleGuide(bool isLinkGuide) {
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GUILD_EVENT,
                                              app::MakeInput(isLinkGuide));
}

void VTMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTMenuItem>([](engine::ComponentDescriber<VTMenuItem>& d) {
    d.Method("OnFunction", &VTMenuItem::OnFunction)
        .Method("OnHoverJoin", &VTMenuItem::OnHoverJoin)
        .Method("OnHoverLeave", &VTMenuItem::OnHoverLeave)
        .Method("ShowMe", &VTMenuItem::ShowMe);
  });
  registry.Register<VTMenuEventTrigger>(
      [](engine::ComponentDescriber<VTMenuEventTrigger>& d) { d.Inherit<ui::VTUIEventTrigger>(); });
}

// The guide's hooks of the HUD's buttons. ---------------------------------------------------

Ref<VTMenuItem> VTMenuEventTrigger::MenuItem() {
  // Only a successful lookup is kept; while the object has no menu button, the next call searches
  // again.
  if (!_menuItem) _menuItem = Object().GetComponent<VTMenuItem>();
  return _menuItem;
}

void VTMenuEventTrigger::LinkGuide(const Ptr<protocol::TBase>& item) {
  ui::VTUIEventTrigger::LinkGuide(item);
  if (Ref<VTMenuItem> button = MenuItem()) button->HandleGuide(true);
}

void VTMenuEventTrigger::OnHover(bool isOver) {
  ui::VTUIEventTrigger::OnHover(isOver);
  Ref<VTMenuItem> button = MenuItem();
  if (!button) return;
  if (isOver) {
    button->OnHoverJoin();
  } else {
    button->OnHoverLeave();
  }
}

void VTMenuEventTrigger::HandleGuide() {
  ui::VTUIEventTrigger::HandleGuide();
  if (Ref<VTMenuItem> button = MenuItem()) button->HandleGuide(false);
}

}  // namespace vt::main
