#pragma once

#include "app/config/vt_device_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::ui {

namespace detail {

// The part shown in the windowed layout (50001) or in the normal one (50002), chosen when the
// panel is created; a template may have neither.
inline void ApplyLayoutVariant(core::IVTRefDataMono& owner) {
  constexpr int kWindowedPart = 50001;
  constexpr int kNormalPart = 50002;
  Ref<core::IVTRefData> table = owner.RefData();
  if (!table) return;
  bool windowed = app::VTDeviceInfo::IsSupportWindowBackButton();
  if (table->Exist(kWindowedPart)) {
    core::VTRefDataBaseExtension::SetVisibleX(*table, kWindowedPart, windowed);
  }
  if (table->Exist(kNormalPart)) {
    core::VTRefDataBaseExtension::SetVisibleX(*table, kNormalPart, !windowed);
  }
}

template <class Base>
class ComponentView : public Base {
 public:
  // The screen the panel sits in: the nearest screen on its object or above, or null.
  Ref<IVTSceneViewer> ParentScene() const {
    return this->Object().template GetComponentInParent<IVTSceneViewer>();
  }

 protected:
  void _OnAwake() override {
    Base::_OnAwake();
    ApplyLayoutVariant(*this);
  }
};

}  // namespace detail

// A part of a screen that is a template of its own (a page, a panel, a tip window) and binds no
// record.
class VTRefComponentView : public detail::ComponentView<core::VTRefBehaviour> {};

// The same, bound to one record of type `T`.
template <class T>
class VTRefThriftComponentView : public detail::ComponentView<core::VTRefThriftBehaviour<T>> {};

}  // namespace vt::ui
