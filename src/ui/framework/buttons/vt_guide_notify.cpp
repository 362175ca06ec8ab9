/*
 * Keeps a function anchor registered with the guide service from awake to destroy, and again
 * whenever its id changes. An id of 0 means no anchor, so registering and unregistering both skip
 * it. Each registration also schedules a later close check on the top screen. The unlock
 * appearance uses the grid and table above the anchor, found once and kept.
 */
#include "ui/framework/buttons/vt_guide_notify.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/config/const_dict.h"
#include "app/services/app_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::ui {
namespace {

// Frames between a registration and the top screen's close check.
constexpr int kCloseCheckFrames = 5;

}  // namespace

void VTGuideNotify::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  registerToGuide();
}

void VTGuideNotify::_OnDestroy() {
  unregisterFromGuide();
  core::VTRefBehaviour::_OnDestroy();
}

// The check repeats on every enable, so an object that is switched on again is hidden again. With
// no SDK service, or an empty list, the anchor stays as it is.
void VTGuideNotify::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  if (guid_ <= 0) return;
  Ptr<app::ISdkInfo> sdk = app::FindService<app::ISdkInfo>();
  if (!sdk || !sdk->IsVerifyingSoftware()) return;
  List<int32_t> hidden = app::ConstDict::Instance()->GetI32List(kReviewHiddenFunctions);
  if (!hidden || hidden.Count() == 0) return;
  for (int32_t id : hidden) {
    if (id == guid_) {
      core::SceneObjectExtension::Hide(Object());
      return;
    }
  }
}

void VTGuideNotify::registerToGuide() {
  if (guid_ == 0) return;
  if (Ptr<IGuideService> guide = Service<IGuideService>()) guide->Register(*this);
  // The id is copied because the callback may run after this anchor is gone; it must not touch
  // `this`.
  int functionId = guid_;
  // Not bound to the anchor: the top screen checks its buttons even when this one went away.
  core::VTTickHelper::WaitforNoBind(Unbound<void()>([functionId] {
                                      Ptr<IScreenManager> screens = Service<IScreenManager>();
                                      if (!screens) return;
                                      Ref<IVTSceneViewer> top = screens->TopScene();
                                      if (top) top->TriggerCloseCheck(functionId);
                                    }),
                                    kCloseCheckFrames, core::FrameCountType::EndOfFrame);
}

void VTGuideNotify::unregisterFromGuide() {
  if (guid_ == 0) return;
  if (Ptr<IGuideService> guide = Service<IGuideService>()) guide->Unregister(*this);
}

// The old id has to be unregistered while `guid_` still holds it, since the guide reads the id
// from the anchor. Setting 0 only unregisters, and setting the same id does nothing.
void VTGuideNotify::SetGuid(int value) {
  if (value == guid_) return;
  if (guid_ != 0) {
    unregisterFromGuide();
    Ref<core::IVTRefData> table = RefData();
    if (table && table->Exist(3)) {
      if (Ref<engine::SceneObject> dot = table->GetEngineElementSceneObject(3)) {
        core::SceneObjectExtension::Hide(*dot);
      }
    }
  }
  guid_ = value;
  registerToGuide();
}

// An object named "120" gives base 120000, so the first id tried is 120001, then 120002 if that is
// taken.
void VTGuideNotify::CreateFunctionId() {
  if (guid_ != 0) return;
  Ref<IVTSceneViewer> screen = Object().GetComponentInParent<IVTSceneViewer>();
  if (!screen) return;
  std::set<int> used;
  for (const Ref<VTGuideNotify>& anchor : screen->FindTriggers()) {
    if (anchor) used.insert(anchor->Guid());
  }
  Ref<engine::SceneObject> root = screen->GetSceneObject();
  int base = 0;
  if (root) {
    const std::string& name = root->Name();
    // The whole name must be a number: "120_a" parses as 120 but stops early, so the base falls
    // back to 0 and ids start at 1.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), base);
    if (error != std::errc() || end != name.data() + name.size()) base = 0;
  }
  base *= 1000;
  int id = base + 1;
  while (used.contains(id)) ++id;
  SetGuid(id);
}

// Every state but Hide shows the object here; enabling and greying are added by the button's
// override.
void VTGuideNotify::SetState(VTUITriggerState state) {
  mState = state;
  if (state == VTUITriggerState::Hide) {
    core::SceneObjectExtension::Hide(Object());
  } else {
    core::SceneObjectExtension::Show(Object());
  }
}

// The search starts at the parent, so a grid on the anchor's own object is passed over. A miss is
// remembered too, and moving the anchor later does not repeat the search.
Ref<UIGrid> VTGuideNotify::ParentGrid() {
  if (!gridFound_) {
    gridFound_ = true;
    engine::Transform* up = GetTransform().Parent();
    if (up != nullptr) mGrid = up->Object().GetComponentInParent<UIGrid>();
  }
  return mGrid;
}

Ref<UITable> VTGuideNotify::ParentTable() {
  if (!tableFound_) {
    tableFound_ = true;
    engine::Transform* up = GetTransform().Parent();
    if (up != nullptr) mTable = up->Object().GetComponentInParent<UITable>();
  }
  return mTable;
}

void VTGuideNotify::OnActive() {
  // The unlock pop: the anchor's scale tween from its start, the table around it following the
  // growing anchor; without a tween the table lays out again over the next frames.
  Ref<UITable> table = ParentTable();
  if (Ref<TweenScale> tween = Object().GetComponent<TweenScale>()) {
    if (table) {
      tween->OnUpdateScale = Bind(this, [this] {
        if (Ref<UITable> around = ParentTable()) around->SetRepositionNow(true);
      });
    }
    // The start scale is set before playing, so the anchor is not seen at its old scale first.
    GetTransform().SetLocalScale(tween->from);
    tween->PlayForward();
  } else if (table) {
    table->SetForceUpdate(true);
    table->RepositionFrames();
  }
  if (Ref<UIGrid> grid = ParentGrid()) grid->RepositionFrames();
}

}  // namespace vt::ui
