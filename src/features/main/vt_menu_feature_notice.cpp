/*
 * Keeps a HUD strip in step with one notice record. On waking it subscribes to the notice event,
 * to two player attributes and to the guide engine. Attribute changes and guide steps only ask the
 * notice manager to update its data; the event then brings a record back, which is bound here and
 * drawn by _OnInit. A tap hands that same bound record to a dialog. The registered_ flag ties the
 * teardown to a setup that really took place.
 */
#include "features/main/vt_menu_feature_notice.h"

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/feature_notice_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::main {
namespace {

using messages::PlayerAttribute;
// Walked both to register and to unregister, so an attribute added here is covered at both ends.
constexpr PlayerAttribute kWatched[] = {PlayerAttribute::dungeon_general_id,
                                        PlayerAttribute::playerLevel};

}  // namespace

void VTMenuFeatureNotice::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  // With an invalid manager the strip is hidden and nothing is subscribed; registered_ stays
  // false, so _OnDestroy skips the unregistering too.
  if (!state::FeatureNoticeMgr::Instance()->IsValid()) {
    if (Ref<core::IVTRefData> table = RefData())
      core::VTRefDataBaseExtension::SetVisible(*table, Strip, false);
    return;
  }
  registered_ = true;
  app::GameEventManager::Instance()->Register(state::FeatureNoticeMgr::kNoticeEvent,
                                              Bind(this, &VTMenuFeatureNotice::updateFeatureNotice),
                                              true);
  for (PlayerAttribute attribute : kWatched)
    state::PlayerMgr::Instance()->Register(this, attribute, true);
  if (auto guide = state::FindService<state::IGuideEngine>())
    guide->RegisterCtrl(Ref<state::ISceneGuideController>(this));
}

void VTMenuFeatureNotice::_OnDestroy() {
  if (registered_) {
    // Instance() is reached only after HasInstance() has confirmed the singleton, so teardown also
    // works when the manager has gone first.
    if (state::PlayerMgr::HasInstance()) {
      for (PlayerAttribute attribute : kWatched)
        state::PlayerMgr::Instance()->Unregister(this, attribute);
    }
    if (auto guide = state::FindService<state::IGuideEngine>())
      guide->UnregisterCtrl(Ref<state::ISceneGuideController>(this));
    if (app::GameEventManager::HasInstance()) {
      app::GameEventManager::Instance()->UnRegister(
          state::FeatureNoticeMgr::kNoticeEvent,
          Bind(this, &VTMenuFeatureNotice::updateFeatureNotice));
    }
  }
  VTRefThriftBehaviour::_OnDestroy();
}

void VTMenuFeatureNotice::UpdatePlayerAttribute(const std::any&, PlayerAttribute,
                                                state::AttributeValueType) {
  // The changed value itself is ignored: the manager works out its data anew whichever watched
  // attribute moved.
  state::FeatureNoticeMgr::Instance()->UpdateData();
}

void VTMenuFeatureNotice::handleGuide(int32_t) {
  state::FeatureNoticeMgr::Instance()->UpdateData();
}

Ptr<app::OutEventParam> VTMenuFeatureNotice::updateFeatureNotice(
    const Ptr<app::InputEventParam>& param) {
  // A null param or an empty first slot keeps the record already bound, yet the updated event
  // below is still sent.
  if (auto notice = param ? param->GetParam<Ptr<data::FeatureNoticeItem>>(0) : nullptr) {
    SetVTThriftData(notice);
  }
  app::GameEventManager::Instance()->Dispatch(kNoticeUpdatedEvent);
  return nullptr;
}

void VTMenuFeatureNotice::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<data::FeatureNoticeItem>& notice = VTThriftData();
  if (!notice) {
    core::VTRefDataBaseExtension::SetVisible(*table, Strip, false);
    return;
  }
  ui::VTRefDataExtension::SetText(*table, ShortLabel, notice->ShortDesc().Str());
  // The strip shows once its icon is there.
  ui::VTRefDataExtension::SetTexture(
      *table, IconTexture, notice->Icon(), notice->ResType(), Bind(this, [this] {
        // The table is fetched again because the texture can arrive after _OnInit has returned,
        // when the earlier table may no longer be there.
        if (Ref<core::IVTRefData> parts = RefData())
          core::VTRefDataBaseExtension::SetVisible(*parts, Strip, true);
      }));
}

void VTMenuFeatureNotice::OnFunction() {
  const Ptr<data::FeatureNoticeItem>& notice = VTThriftData();
  if (!notice) return;
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = kNoticeDialog;
  item->data = notice;
  resources::DialogMgr::Instance()->Append(item);
}

void VTMenuFeatureNotice::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTMenuFeatureNotice>([](engine::ComponentDescriber<VTMenuFeatureNotice>& d) {
    d.Method("OnFunction", &VTMenuFeatureNotice::OnFunction);
  });
}

}  // namespace vt::main
