/*
 * Shows the outcome of a weapon star-up: two general cards, attribute rows and an optional skill.
 * Open hands over the message, _OnInit waits a moment and DelayInvoke then fills the screen. The
 * before card comes from the static OldGeneral, which the equipment page fills ahead of its
 * request, and the after card starts loading only once the before card has arrived. Whether left
 * by the back key or destroyed, the view sends the closing event at most once, guarded by raised_.
 */
#include "features/generals/weapons/general_weapon_upgrade_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Mode = ui::VTGeneralAbstractItem::Mode;

}  // namespace

void GeneralWeaponUpgradeView::Open(const Ptr<messages::GeneralStarResponse>& resp, bool dispatch) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !resp) return;
  screens->LoadAsync(kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                   [resp, dispatch](Ref<ui::IVTSceneViewer> opened) {
                                     if (auto view = RefCast<GeneralWeaponUpgradeView>(opened)) {
                                       // Set ahead of the message, so the flag is in place before
                                       // the view receives its data.
                                       view->dispatch = dispatch;
                                       view->SetVTThriftData(resp);
                                     }
                                   }));
}

void GeneralWeaponUpgradeView::_OnInit() {
  VTSceneViewer::_OnInit();
  // Filling starts 0.2 seconds after init rather than at once, so DelayInvoke checks the message
  // and the table for itself.
  core::VTTickHelper::Waitfor(Bind(this, &GeneralWeaponUpgradeView::DelayInvoke), kDelaySeconds,
                              this);
}

void GeneralWeaponUpgradeView::DelayInvoke() {
  const Ptr<messages::GeneralStarResponse>& star = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!star || !table) return;
  // The general before is the one kept for this star-up; one kept for another general is stale
  // and shows nothing here.
  Ptr<messages::VTQ_GeneralResponse> kept = std::exchange(OldGeneral, nullptr);
  if (kept && kept->General_id() == star->General_id()) {
    // The static is empty by now, so before_ keeps the general until the card has loaded and
    // OnBeforeLoaded reads it. With no matching general neither card is loaded, because the after
    // card is started from that callback.
    before_ = kept;
    if (engine::Transform* mount = table->GetEngineElementTransform(BeforeMount)) {
      app::LoadUnder<ui::VTGeneralIconItem>(kIconCard, *mount,
                                            Bind(this, &GeneralWeaponUpgradeView::OnBeforeLoaded));
    }
  }
  for (const Ref<engine::SceneObject>& row : rows_) {
    // Rows of an earlier run are destroyed at once, so that they are gone before the grid is laid
    // out again below.
    if (row) row->Scene().DestroyImmediate(row);
  }
  rows_.clear();
  engine::Transform* grid = table->GetEngineElementTransform(DiffGrid);
  Ref<engine::SceneObject> model = table->GetEngineElementSceneObject(DiffTemplate);
  if (grid && model && star->AttributeMap()) {
    const Map<int8_t, int32_t>& next = star->NextAttributeMap();
    // One row per current attribute; an attribute found only in the next map gets none. With 120
    // now and 150 next the row receives 120 and 150; without a next entry, or without a next map,
    // it receives 120 and 120.
    for (const auto& [attribute, value] : star->AttributeMap()) {
      Ref<engine::SceneObject> row = Object().Scene().Clone(*model, grid);
      // The clone is switched on explicitly, so the template itself can stay inactive.
      row->SetActive(true);
      rows_.push_back(row);
      // An attribute the next star does not list stays as it is.
      const int32_t after = next ? next.Get(attribute, value) : value;
      if (Ref<ui::VTAttributeDiffItem> diff = row->GetComponent<ui::VTAttributeDiffItem>()) {
        diff->SetData(attribute, value, after);
      }
    }
    Ext::Reposition(*table, DiffGrid, true, true, false);
  }
  // The message's set flag decides, not the value of the id. An unset skill hides the node and
  // leaves its icon and text alone.
  const bool skill = star->__isset.skill_id;
  BaseExt::SetVisible(*table, SkillNode, skill);
  if (skill) {
    Ext::SetTexture(*table, SkillIcon, star->Skill_icon(), kTextureUIImage);
    Ext::SetTextFormat(*table, SkillLabel, app::ConstDict::Instance()->Get(kSkillText),
                       star->Skill_name().Str());
  }
  if (table->Exist(Below)) {
    // Only the height changes: y comes from the number stored in the table under the chosen place,
    // 101 with a skill and 100 without. If that entry is missing, the element keeps the height it
    // had.
    glm::dvec3 at = BaseExt::GetPosition(*table, Below, true);
    const int place = skill ? BelowWithSkill : BelowWithoutSkill;
    if (table->Exist(place)) at.y = table->GetElement<double>(place);
    BaseExt::SetPosition(*table, Below, at, true);
  }
}

// First half of a chain: fills the before card, then starts the after card. A card that did not
// load, or missing data, ends the chain here.
void GeneralWeaponUpgradeView::OnBeforeLoaded(Ref<ui::VTGeneralIconItem> icon) {
  const Ptr<messages::GeneralStarResponse>& star = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!icon || !star || !table) return;
  icon->SetMode(Mode::Normal);
  icon->SetGeneral(before_, false);
  icon->Object().GetTransform().SetLocalPosition({0, 0, 0});
  if (engine::Transform* mount = table->GetEngineElementTransform(AfterMount)) {
    app::LoadUnder<ui::VTGeneralIconItem>(kIconCard, *mount,
                                          Bind(this, &GeneralWeaponUpgradeView::OnAfterLoaded));
  }
}

void GeneralWeaponUpgradeView::OnAfterLoaded(Ref<ui::VTGeneralIconItem> icon) {
  const Ptr<messages::GeneralStarResponse>& star = VTThriftData();
  if (!icon || !star) return;
  icon->SetMode(Mode::Normal);
  // The manager is asked when the card has loaded, so this card shows the general as the manager
  // holds him then, in contrast with the kept copy in before_.
  icon->SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(star->General_id()), false);
  icon->Object().GetTransform().SetLocalPosition({0, 0, 0});
}

void GeneralWeaponUpgradeView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

// With dispatch set, the event goes out at the first back step, ahead of the base class's own
// handling; otherwise it waits for _OnDestroy. isTapBack keeps repeated taps from going through
// this again.
void GeneralWeaponUpgradeView::OnBack() {
  if (dispatch && !isTapBack) {
    isTapBack = true;
    RaiseClosed();
  }
  VTSceneViewer::OnBack();
}

void GeneralWeaponUpgradeView::RaiseClosed() {
  // The detail screen ends its upgrading state once per result, whichever way the view goes.
  if (raised_ || !app::GameEventManager::HasInstance()) return;
  // Set before Dispatch, so a handler that closes this view in turn does not cause a second event.
  // The equipment page sends the same event with 1 to freeze; the 2 sent here marks the closed
  // result.
  raised_ = true;
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::General_Frozen,
                                              app::MakeInput(int{kResultClosed}));
}

void GeneralWeaponUpgradeView::_OnDestroy() {
  // Catches a view that goes without OnBack and one opened without dispatch; after an earlier send
  // it does nothing.
  RaiseClosed();
  VTSceneViewer::_OnDestroy();
}

void GeneralWeaponUpgradeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralWeaponUpgradeView>(ui::DescribeScreen<GeneralWeaponUpgradeView>);
}

}  // namespace vt::generals
