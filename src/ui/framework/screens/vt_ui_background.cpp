#include "ui/framework/screens/vt_ui_background.h"

#include "app/config/vt_device_info.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {

using Base = core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

void VTUIBackground::_OnInit() {
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::_OnInit();
  const Ptr<data::VTUIBackgroundData>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  SetBackground(record->BackgroundImage());
  SetTitle(record->Title().Str());
  SetCloseButtons(record->SceneId() * 10000 + kBackGuideSuffix);
  if (record->__isset.frameworkInfo && record->FrameworkInfo()) {
    Base::SetVisiableX(*table, Frame, true);
    if (table->Exist(Frame)) {
      if (Ref<UIWidget> frame = table->GetEngineElement<UIWidget>(Frame)) {
        SetRect(*frame, *record->FrameworkInfo());
      }
    }
  } else {
    Base::SetVisiableX(*table, Frame, false);
  }
  // The counters of the two groups are the currency counters' own component; until it exists
  // the groups only show or hide with their records.
  Base::SetVisiableX(*table, LeftGroup, record->__isset.leftAttributes);
  Base::SetVisiableX(*table, RightGroup, record->__isset.rightAttributes);
}

void VTUIBackground::SetCloseButtons(int guide) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (app::VTDeviceInfo::IsSupportWindowBackButton()) {
    Base::SetVisiableX(*table, CloseButton, false);
    Base::SetVisiableX(*table, LeftCloseButton, false);
    return;
  }
  bool left = app::VTDeviceInfo::IsSupportLeftBackButton();
  int shown = left ? LeftCloseButton : CloseButton;
  Base::SetVisiableX(*table, left ? CloseButton : LeftCloseButton, false);
  Base::SetVisiableX(*table, shown, true);
  if (table->Exist(shown)) {
    if (Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(shown)) {
      button->SetGuid(guide);
    }
  }
}

void VTUIBackground::SetTitle(const std::string& title) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TitleLabel)) return;
  Base::SetVisiableX(*table, TitleLabel, !title.empty());
  if (!title.empty()) Ext::SetText(*table, TitleLabel, title);
}

void VTUIBackground::SetBackground(int backgroundImage) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  bool image = backgroundImage != 0;
  Base::SetVisiableX(*table, PlainBackground, !image);
  Base::SetVisiableX(*table, BackgroundImage, image);
  int coloured = image ? BackgroundImage : PlainBackground;
  const Ptr<data::VTUIBackgroundData>& record = VTThriftData();
  if (record && record->__isset.backgroundColor && table->Exist(coloured)) {
    Ext::SetColor(*table, coloured,
                  PralText::ParseColor(ToUtf16(record->BackgroundColor().Str()), 0));
  }
}

void VTUIBackground::SetRect(UIWidget& w, const data::VTUIRect& data) {
  engine::Transform& t = w.GetTransform();
  if (data.__isset.x || data.__isset.y || data.__isset.z) {
    glm::dvec3 p = t.LocalPosition();
    if (data.__isset.x) p.x = data.X() / 1000.0;
    if (data.__isset.y) p.y = data.Y() / 1000.0;
    if (data.__isset.z) p.z = data.Z() / 1000.0;
    t.SetLocalPosition(p);
  }
  if (data.__isset.w) w.SetWidth(data.W());
  if (data.__isset.h) w.SetHeight(data.H());
  if (data.__isset.s) {
    glm::vec3 scale = t.LocalScale();
    float factor = static_cast<float>(data.S()) / 1000.0f;
    t.SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
  }
}

void VTUIBackground::DisableBackgroundCloseEvent() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {BackgroundImage, PlainBackground}) {
    if (!table->Exist(id)) continue;
    if (Ref<engine::Collider> collider = table->GetEngineElement<engine::Collider>(id)) {
      collider->SetEnabled(false);
    }
  }
}

void VTUIBackground::PlayAnimOn(Callback<void()> action) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OpenAnimation)) {
    Ext::StartAnimation(*table, OpenAnimation, true, true, Unbound<void()>([] {}));
  }
  if (action) action();
}

void VTUIBackground::PlayAnimOff(Callback<void()> action) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CloseAnimation)) {
    Ext::StartAnimation(*table, CloseAnimation, true, true, Bind(this, [this] {
      Ref<core::IVTRefData> own = RefData();
      if (own && own->Exist(FadedPart)) Ext::SetAlpha(*own, FadedPart, 1);
    }));
  }
  if (action) action();
}

void VTUIBackground::OnPoolPop() {
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::OnPoolPop();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(FadedPart)) Ext::SetAlpha(*table, FadedPart, 1);
}

void VTUIBackground::OnPoolPush() {
  SetCloseButtons(0);
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::OnPoolPush();
}

void VTUIBackground::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTUIBackground>([](engine::ComponentDescriber<VTUIBackground>& d) {
    d.Method("OnBack", &VTUIBackground::OnBack).Method("OnHelp", &VTUIBackground::OnHelp);
  });
}

}  // namespace vt::ui
