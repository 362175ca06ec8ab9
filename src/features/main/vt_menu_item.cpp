#include "features/main/vt_menu_item.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "net/request_factory.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::main {
namespace {

using ui::VTRefDataExtension;
constexpr int kNoticeRequest = 0;

std::string Clock(int32_t seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

void VTMenuItem::Bind(Ptr<data::FunctionItem> entry) {
  entry_ = std::move(entry);
  Init();
}

void VTMenuItem::Init() {
  Ref<ui::VTUIEventTrigger> trigger = GetComponent<ui::VTUIEventTrigger>();
  Ref<core::IVTRefData> table = RefData();
  if (!entry_ || !trigger) return;
  if (table) VTRefDataExtension::SetText(*table, NameLabel, entry_->FuncName().Str());
  trigger->OnTagNew(entry_->HintNum());
  if (entry_->__isset.downTime && entry_->DownTime() > 0) {
    showTime = entry_->DownTime();
    if (!disposable) {
      OnSecond();
      if (showTime >= 1) {
        disposable =
            core::VTTickHelper::Repeat(vt::Bind(this, &VTMenuItem::OnSecond), 1.0f, 1.0f, this);
      }
    }
  } else {
    showTime = 0;
    if (table) VTRefDataExtension::SetText(*table, CountdownLabel, "");
  }
  if (table) {
    VTRefDataExtension::SetText(*table, NewMarkLabel,
                                entry_->__isset.isNew ? entry_->IsNew().Str() : std::string());
  }
}

void VTMenuItem::OnSecond() {
  TickTime();
  if (showTime >= 1) return;
  // The countdown ended: the server sends the entry's fresh notice.
  if (disposable) disposable->Dispose();
  disposable = nullptr;
  if (entry_)
    net::RequestFactory::SendOprationNotifyRequest(kNoticeRequest, entry_->Id(), entry_->Type());
}

void VTMenuItem::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    VTRefDataExtension::SetText(
        *table, CountdownLabel,
        showTime < kOneDay
            ? Clock(std::max(showTime, 0))
            : Format(app::ConstDict::Instance()->Get(kDaysText), showTime / kOneDay));
  }
  --showTime;
}

void VTMenuItem::OnFunction() {
  if (entry_) state::FunctionManager::Instance()->OnFunction(entry_);
}

}  // namespace vt::main
