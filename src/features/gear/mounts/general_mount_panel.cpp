/*
 * Shows the mount of one general in one of three states: locked with its unlock cost, no mount, or
 * a mount with level, experience, attributes and model. SetGeneral requests the data, and _OnInit
 * reads the bound answer and picks the state. Afterwards game events keep the view current:
 * mountId decides which changed records concern this panel, while MountsSkinId and currentLevel
 * hold what is displayed and are passed on to the screens OnFunction opens. ShowMountData writes
 * texts and bars only; LoadModel is a separate step, taken when the mount itself may have changed.
 */
#include "features/gear/mounts/general_mount_panel.h"

#include <string>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/gear/mounts/mount_training_view.h"
#include "features/gear/mounts/mounted_general.h"
#include "net/request_factory.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/general.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_MountsSkinResponse;
using ui::VTRefDataExtension;
using ui::components::Consts;
using ui::components::SafeFormat;

constexpr float kCostScale = 0.8f;

}  // namespace

// The response handler and four event handlers registered here are matched one for one in
// _OnDestroy; a handler added here needs its counterpart there.
void GeneralMountPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kMountsResponse);
  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                   Bind(this, &GeneralMountPanel::OnChanged));
  events->Register(army::MountListDataPanel::kRiddenEvent,
                   Bind(this, &GeneralMountPanel::OnRidden));
  events->Register(army::MountListDataPanel::kTakenOffEvent,
                   Bind(this, &GeneralMountPanel::OnTakenOff));
  events->Register(app::GameEventConst::REFRESH_GENERAL__MOUNT_SWAP_DATA,
                   Bind(this, &GeneralMountPanel::OnSwapped));
}

void GeneralMountPanel::_OnDestroy() {
  // At shutdown the event manager may already be gone, so it is asked for only if it still exists.
  // The response handler is unregistered in either case.
  if (app::GameEventManager::HasInstance()) {
    Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       Bind(this, &GeneralMountPanel::OnChanged));
    events->UnRegister(army::MountListDataPanel::kRiddenEvent,
                       Bind(this, &GeneralMountPanel::OnRidden));
    events->UnRegister(army::MountListDataPanel::kTakenOffEvent,
                       Bind(this, &GeneralMountPanel::OnTakenOff));
    events->UnRegister(app::GameEventConst::REFRESH_GENERAL__MOUNT_SWAP_DATA,
                       Bind(this, &GeneralMountPanel::OnSwapped));
  }
  _OnUnregisterResponseHandler(kMountsResponse);
  VTRefThriftComponentView::_OnDestroy();
}

// Gives 0 while no general has been set.
int32_t GeneralMountPanel::GeneralId() const {
  return _generalResponse ? _generalResponse->General_id() : 0;
}

// The general is stored before the request goes out, because handling the answer needs GeneralId
// for the model and the figure. A null general keeps the current one.
void GeneralMountPanel::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  _generalResponse = general;
  net::RequestFactory::SendVTQ_PlayerMountsRequest(LoadRequest, general->General_id());
}

// Answers other than load and unlock change nothing here.
void GeneralMountPanel::_OnInit() {
  VTRefThriftComponentView::_OnInit();
  Ptr<messages::VTQ_PlayerMountsResponse> answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case LoadAnswer:
      // State 0 means locked, so an answer that never set the field has to be told apart from one
      // that carries 0. Without this test a missing state could be shown as locked.
      if (!answer->__isset.state) return;
      if (answer->State() == 0) return ShowLocked(*answer);
      if (Ptr<VTQ_MountsSkinResponse> skin = answer->MountsSkinResponse()) {
        // Set before drawing, so that later change and swap events can be matched against this
        // mount.
        mountId = skin->Mounts_skin_id();
        ShowMountData(skin);
        return LoadModel(skin);
      }
      return ShowNoMount();
    case UnlockAnswer:
      if (answer->__isset.mountsSkinResponse && answer->MountsSkinResponse()) {
        return ShowMountData(answer->MountsSkinResponse());
      }
      return ShowNoMount();
    default: break;
  }
}

// Hides the other two states, then shows the unlock cost. The cells are loaded on first use and
// reused through costs afterwards.
void GeneralMountPanel::ShowLocked(const messages::VTQ_PlayerMountsResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, Body, false);
  VTRefDataBaseExtension::SetVisible(*table, LockedPart, true);
  VTRefDataBaseExtension::SetVisible(*table, NoMountPart, false);
  if (!answer.UnblockResource()) return;
  // Build takes a list, so the single unlock resource is wrapped in a list of one.
  const auto cost = List<Ptr<messages::VTQ_ResourceResponse>>({answer.UnblockResource()});
  if (costs) return costs->Build(cost);
  // One load at a time: a second locked answer arriving during the load returns here, and the
  // callback builds the cost that is current by then.
  if (costsLoading_ || !table->Exist(CostMount)) return;
  costsLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<GeneralMountPanel>(this)](const Ref<ui::ConsumablePrefabControl>& made) {
        // The panel may have been destroyed during the load.
        if (!self) return;
        // Cleared even when no cells were made, so a later locked answer can start another load.
        self->costsLoading_ = false;
        if (!made) return;
        self->costs = made;
        made->StyleItemScale(kCostScale);
        made->StylePivot(ui::Pivot::TopRight);
        // The cost of the record bound now, which may be a later answer than the one that
        // asked for the cells.
        Ptr<messages::VTQ_PlayerMountsResponse> now = self->VTThriftData();
        auto list = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
        if (now && now->UnblockResource()) list.Add(now->UnblockResource());
        made->Build(list);
      });
}

// Draws the record without touching the model, so OnChanged and OnSwapped can refresh level and
// experience while the figure on the stage stays as it is.
void GeneralMountPanel::ShowMountData(const Ptr<VTQ_MountsSkinResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, Body, true);
  VTRefDataBaseExtension::SetVisible(*table, LockedPart, false);
  VTRefDataBaseExtension::SetVisible(*table, NoMountPart, false);
  // From here to the loop the elements that ShowNoMount switches the other way are restored; an
  // element added to one of the two methods has to be handled in the other.
  VTRefDataBaseExtension::SetVisible(*table, RiddenPart, true);
  VTRefDataBaseExtension::SetVisible(*table, GeneralSurface, false);
  for (int id : {NameLabel, LevelLabel, MountPart, ExpBar, AttributePart}) {
    VTRefDataBaseExtension::SetVisible(*table, id, true);
  }
  // Kept for OnFunction, which passes the level to the training screen and the skin id to both
  // screens.
  currentLevel = record->Tame_animals_level();
  MountsSkinId = record->Mounts_skin_id();
  VTRefDataExtension::SetText(*table, NameLabel, record->Name().Str());
  VTRefDataExtension::SetText(*table, LevelLabel,
                              SafeFormat(Consts().Get(kTameText), currentLevel));
  VTRefDataExtension::SetText(
      *table, ExpLabel,
      std::to_string(record->Level_exp()) + "/" + std::to_string(record->Max_exp()));
  // Experience 30 of 120 fills the bar to 0.25; the casts keep the division from being cut to 0. A
  // maximum of 0 would divide by zero, so the bar is shown full instead.
  VTRefDataExtension::SetSliderValue(
      *table, ExpBar,
      record->Max_exp() > 0
          ? static_cast<float>(record->Level_exp()) / static_cast<float>(record->Max_exp())
          : 1.0f);
  VTRefDataExtension::SetText(*table, TameLabel,
                              SafeFormat(Consts().Get(kTameText2), currentLevel));
  VTRefDataExtension::SetButtonState(*table, LibraryButton, ui::VTUITriggerState::Normal);
  if (!record->MountsAddTemaAtts()) return;
  VTRefDataExtension::UpdateListRef<ui::MountAttributeItem, Ptr<messages::MountsAddTemaAtt>>(
      *this, AttributeList, AttributeTemplate, items, record->MountsAddTemaAtts(),
      [](ui::MountAttributeItem& row, const Ptr<messages::MountsAddTemaAtt>& attribute) {
        row.Init(attribute);
      },
      [self = Ref<GeneralMountPanel>(this)] {
        // The panel may be gone when the rows are ready, so it is tested before its table is used.
        if (Ref<core::IVTRefData> t = self ? self->RefData() : nullptr) {
          VTRefDataExtension::Reposition(*t, AttributeList, true, true);
        }
      });
}

// Puts the general with his mount on the stage. The old figure is removed first, so a reload never
// stands beside it, and a record with image 0 leaves the stage empty.
void GeneralMountPanel::LoadModel(const Ptr<VTQ_MountsSkinResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* stage = table ? table->GetEngineElementTransform(ModelStage) : nullptr;
  if (!stage) return;
  core::TransformExtension::ClearChildren(*stage);
  if (!record || record->Image() == 0) return;
  LoadMountedGeneral(GeneralId(), record->Image(), *stage);
}

// Used when the general has no mount and after one is taken off: mount details are hidden, and the
// general's own figure is shown on GeneralSurface.
void GeneralMountPanel::ShowNoMount() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, Body, true);
  VTRefDataBaseExtension::SetVisible(*table, LockedPart, false);
  VTRefDataBaseExtension::SetVisible(*table, NoMountPart, true);
  for (int id : {NameLabel, LevelLabel, MountPart, ExpBar, AttributePart, RiddenPart}) {
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
  VTRefDataBaseExtension::SetVisible(*table, GeneralSurface, true);
  // With the id at 0, LibraryKey does nothing and the mount list opens with no current mount.
  // currentLevel may keep its old value, since it is used only together with a valid id.
  MountsSkinId = 0;
  VTRefDataExtension::SetText(*table, NoMountLevel, SafeFormat(Consts().Get(kTameText), 0));
  VTRefDataExtension::SetButtonState(*table, LibraryButton, ui::VTUITriggerState::ShowButDisable);
  if (engine::Transform* empty = table->GetEngineElementTransform(EmptyStage)) {
    core::TransformExtension::ClearChildren(*empty);
  }
  // The figure is chosen from the general's image attribute in the roster, not from the mount
  // answer.
  const int32_t image =
      state::GeneralMgr::Instance()->GetAttributeI32(GeneralId(), kGeneralImageAttribute);
  Ref<ui::RoleSurface> surface = table->GetEngineElement<ui::RoleSurface>(GeneralSurface);
  // A general the roster does not know has no figure to show; one it knows stands as his own
  // figure, or as the common one when his image names none.
  const bool known = state::GeneralMgr::Instance()->Get(GeneralId()) != nullptr;
  if (surface && known) surface->LoadRole(GeneralFigureOf(image), nullptr);
}

void GeneralMountPanel::OnFunction(int keyEvent) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  switch (keyEvent) {
    case ListKey: {
      if (!screens) return;
      // Copied out of the panel because the callback runs once the screen has loaded, and by then
      // the panel may show another mount or no longer exist.
      const int32_t generalId = GeneralId();
      const int32_t current = MountsSkinId;
      screens->LoadAsync(army::MountListDataPanel::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>(
                             [generalId, current](Ref<ui::IVTSceneViewer> viewer) {
                               auto list = RefCast<army::MountListDataPanel>(viewer);
                               if (!list) return;
                               list->SetGeneralId(generalId);
                               list->SetOpenType(kListOpenType);
                               list->CurrentMountId = current;
                               // All of the player's mounts: the list names no
                               // general.
                               net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(ListRequest);
                             }));
      return;
    }
    case UnlockKey:
      // Only the request is sent; the view changes when _OnInit receives the answer.
      return net::RequestFactory::SendVTQ_PlayerMountsRequest(UnlockRequest, GeneralId());
    case LibraryKey: {
      // The library belongs to a particular mount, so without one the key is ignored. The button
      // is also shown disabled in that state.
      if (!screens || MountsSkinId <= 0) return;
      const int32_t mount = MountsSkinId;
      const int32_t level = currentLevel;
      // The training screen shows the library alone; its answer reaches the open screen.
      screens->LoadAsync(
          app::SceneIds::kMountTraining,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([mount, level](Ref<ui::IVTSceneViewer> viewer) {
            auto view = RefCast<MountTrainingView>(viewer);
            if (!view) return;
            view->Type = kTrainingType;
            view->AttributeLevel = level;
            net::RequestFactory::SendVTQ_PlayerMountsAttributeRequest(LibraryRequest, mount);
          }));
      return;
    }
    default: break;
  }
}

// Redraws when the changed record is the mount shown here. With mountId 7, a record with id 9 is
// ignored, and with mountId 0 every record is.
Ptr<app::OutEventParam> GeneralMountPanel::OnChanged(const Ptr<app::InputEventParam>& param) {
  Ptr<VTQ_MountsSkinResponse> skin =
      param ? param->GetParam<Ptr<VTQ_MountsSkinResponse>>(0) : nullptr;
  if (skin && mountId > 0 && skin->Mounts_skin_id() == mountId) ShowMountData(skin);
  return nullptr;
}

// Takes on the new mount whatever was shown before, so there is no comparison with mountId. The
// model is reloaded too, since the mount is a different one.
Ptr<app::OutEventParam> GeneralMountPanel::OnRidden(const Ptr<app::InputEventParam>& param) {
  Ptr<VTQ_MountsSkinResponse> skin =
      param ? param->GetParam<Ptr<VTQ_MountsSkinResponse>>(0) : nullptr;
  if (!skin) return nullptr;
  mountId = skin->Mounts_skin_id();
  ShowMountData(skin);
  LoadModel(skin);
  return nullptr;
}

Ptr<app::OutEventParam> GeneralMountPanel::OnTakenOff(const Ptr<app::InputEventParam>& param) {
  (void)param;
  // At 0 the id makes OnChanged and OnSwapped ignore records until a mount is ridden or a load
  // answer brings one.
  mountId = 0;
  ShowNoMount();
  return nullptr;
}

// The event carries a list of records. The one with this panel's mount id is redrawn and the
// search ends there; if none matches, the view stays as it is.
Ptr<app::OutEventParam> GeneralMountPanel::OnSwapped(const Ptr<app::InputEventParam>& param) {
  auto skins = param ? param->GetParam<List<Ptr<VTQ_MountsSkinResponse>>>(0) : nullptr;
  if (!skins || mountId <= 0) return nullptr;
  for (const Ptr<VTQ_MountsSkinResponse>& skin : skins) {
    if (skin && skin->Mounts_skin_id() == mountId) {
      ShowMountData(skin);
      break;
    }
  }
  return nullptr;
}

void GeneralMountPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralMountPanel>();
}

}  // namespace vt::gear
