/*
 * Drives the page that shows a general with his weapon slots and one shared action button.
 * SetGeneral leads to Init, which deals the slots to the cells; the cells call back into
 * UpdateButtonState as their state or animations change, and that sets allWear and the button.
 * OnFunction reads allWear to choose between wearing and the star-up. For a star-up it announces
 * the freeze through an event, starts the watch and sends the request; PlayUpgradeAnim and
 * ResetGeneralEquip later start the cells' animations, each a little after the one before.
 */
#include "features/generals/weapons/vtq_general_equipment_page.h"

#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/generals/weapons/vtq_general_inventory_item.h"
#include "features/generals/weapons/weapon_star_watch.h"
#include "net/request_factory.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
using State = state::GeneralWeaponItemState;

// Picks one of two motion sets by the parity of the category: 3 gives idle 1001 and win 8001, 2
// gives 1002 and 8002. Comparing with 0 also works for negative odd ids, whose remainder is -1.
bool Odd(const messages::VTQ_GeneralResponse& general) {
  return general.Category_id() % 2 != 0;
}

}  // namespace

// Visits the cells in ascending element order, which the staggered delays rely on. Elements that
// are missing or carry no inventory item are passed over, so a page may have fewer cells than the
// range 10 to 13.
template <class F>
void VTQGeneralEquipmentPage::ForEachCell(F&& f) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int element = FirstCell; element <= LastCell; ++element) {
    if (!table->Exist(element)) continue;
    if (Ref<VTQGeneralInventoryItem> cell =
            table->GetEngineElement<VTQGeneralInventoryItem>(element)) {
      f(*cell, element);
    }
  }
}

void VTQGeneralEquipmentPage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  // The same general id is ignored even if the message is a new one; to redraw the same general,
  // Init has to be called directly.
  if (!general || (General && General->General_id() == general->General_id())) return;
  General = general;
  Init();
}

void VTQGeneralEquipmentPage::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !General) return;
  Ext::ResetAnimation(*table, OpenAnimation);
  Ptr<state::VTGeneralItem> item = state::GeneralMgr::Instance()->Get(General->General_id());
  if (item) {
    const auto& slots = item->Weapons();
    size_t next = 0;
    // The slot index moves on only when a cell was found, so a gap in the elements skips no
    // weapon: with 10, 12 and 13 present, they get slots 0, 1 and 2.
    for (int element = FirstCell; element <= LastCell && next < slots.size(); ++element) {
      Ref<VTQGeneralInventoryItem> cell =
          table->Exist(element) ? table->GetEngineElement<VTQGeneralInventoryItem>(element)
                                : nullptr;
      if (!cell) continue;
      // These steps come before SetItem, which draws the cell and reports to Parent straight away.
      // Unknow makes the cell show a worn weapon as it is instead of playing the wear animation,
      // and StopAnim(false) spares a button update while the slots are still being dealt.
      cell->Parent = Ref<VTQGeneralEquipmentPage>(this);
      cell->cacheState = State::Unknow;
      cell->StopAnim(false);
      cell->SetItem(slots[next++]);
    }
  }
  auto dict = app::ConstDict::Instance();
  Ext::SetSpriteName(*table, CategorySprite,
                     dict->GetI32DictValue(kCategorySprites, General->Category_id(), 0));
  Ext::SetTextFormat(*table, PotentialLabel, dict->Get(kPotentialText), General->Potential());
  // Settles the button after the last cell, since updates during the loop saw only part of the new
  // slots.
  UpdateButtonState();
  if (table->Exist(Model)) {
    if (Ref<ui::VTGeneralRoleCreator> model =
            table->GetEngineElement<ui::VTGeneralRoleCreator>(Model)) {
      // The idle motion is chosen first, so it is already set when the creator receives the
      // general.
      model->SetAnimation(Odd(*General) ? kIdleOdd : kIdleEven);
      model->SetVTThriftData(General);
    }
  }
  Ext::StartAnimation(*table, OpenAnimation);
}

bool VTQGeneralEquipmentPage::AnyCellPlaying() {
  bool busy = false;
  ForEachCell(
      [&](VTQGeneralInventoryItem& cell, int) { busy = busy || cell.IsPlayingAnimation(); });
  return busy;
}

// Weighs the cells together. The star-up needs each visited cell to hold an item in state Wear;
// wearing needs at least one in EnoughNum. Wear, Wear, EnoughNum, LessNum gives allWear false and
// a normal wear button; four times Wear gives true and the highlighted star button. While a cell
// animates, either button is shown but disabled, and the cell's end callback leads back here.
void VTQGeneralEquipmentPage::UpdateButtonState() {
  const bool busy = AnyCellPlaying();
  bool worn = true;
  bool wearable = false;
  ForEachCell([&](VTQGeneralInventoryItem& cell, int) {
    worn = worn && cell.Item() && cell.GetState() == State::Wear;
    wearable = wearable || (cell.Item() && cell.GetState() == State::EnoughNum);
  });
  allWear = worn;
  using T = ui::VTUITriggerState;
  if (allWear) return SetButton(busy ? T::ShowButDisable : T::EnableAndHightLight, true);
  SetButton(wearable && !busy ? T::Normal : T::ShowButDisable, false);
}

void VTQGeneralEquipmentPage::SetButton(ui::VTUITriggerState state, bool starLevelUp) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ActionButton)) return;
  Ext::SetButtonState(*table, ActionButton, state);
  Ext::SetButtonText(
      *table, ActionButton,
      app::ConstDict::Instance()->Get(starLevelUp ? kStarLevelUpText : kWearAllText));
  Ext::SetButtonSprite(*table, ActionButton,
                       std::to_string(starLevelUp ? kStarLevelUpSprite : kWearAllSprite));
}

void VTQGeneralEquipmentPage::_OnFunction(int keyEvent) {
  if (keyEvent == ActionButton) OnFunction();
}

void VTQGeneralEquipmentPage::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  // The press is refused during cell animations, whatever state the button shows.
  if (!table || !General || AnyCellPlaying()) return;
  // Disabled at once so that a second tap does not repeat the request. UpdateButtonState gives the
  // button back, called by a cell or through the callback passed to the watch.
  Ext::SetButtonState(*table, ActionButton, ui::VTUITriggerState::ShowButDisable);
  int8_t type = kWearAll;
  if (allWear) {
    const int32_t id = General->General_id();
    if (auto now = state::GeneralMgr::Instance()->GetGeneralResponse(id)) {
      // A deep copy, because the before card must keep the old values even if the manager's
      // message changes once the star has risen. Snapshot, freeze and watch precede the request,
      // so they are in place before an answer can come.
      GeneralWeaponUpgradeView::OldGeneral = app::Utils::DeepCopyByBin(now);
    }
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::General_Frozen,
                                                app::MakeInput(kFreeze));
    WeaponStarWatch::Start(*this, id, Bind(this, &VTQGeneralEquipmentPage::UpdateButtonState));
    type = kStarLevelUp;
  }
  net::RequestFactory::SendPlayerWeaponRequest(type, General->General_id(), 0, 0, 0, 0);
  playWinMotion();
}

// Starts right after the request, without waiting for the answer. The model, its role and its
// actor are each checked, so a page whose model is not there yet plays nothing.
void VTQGeneralEquipmentPage::playWinMotion() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !General || !table->Exist(Model)) return;
  Ref<ui::VTGeneralRoleCreator> model = table->GetEngineElement<ui::VTGeneralRoleCreator>(Model);
  Ref<engine::SceneObject> role = model ? model->General() : nullptr;
  Ref<actors::VTFAIRole> actor = role ? role->GetComponent<actors::VTFAIRole>() : nullptr;
  if (!actor) return;
  const bool odd = Odd(*General);
  auto event = actors::VTFActionEvent::Create();
  const int idle = odd ? kIdleOdd : kIdleEven;
  // When the win motion stops, the actor returns to the idle of the same parity. The lambda
  // captures the number alone, so it does not depend on the page still being there.
  actors::VTFActionEventExtension::AddStopMotionEvent(
      event, [idle](const Ref<actors::VTFAIRole>& host, const std::vector<std::any>&) {
        if (host) host->Idle(idle);
      });
  actor->PlayMotion(odd ? kWinOdd : kWinEven, event, false, 1);
}

// Two passes: the first finds the last cell present, the second starts each cell and gives
// onFinish to that one alone. With four cells the delays are 0, 0.02, 0.04 and 0.06 seconds. Zero
// can stand for no cell because the elements begin at 10.
void VTQGeneralEquipmentPage::PlayUpgradeAnim(Callback<void()> onFinish) {
  LockButton();
  float delay = 0;
  int last = 0;
  ForEachCell([&](VTQGeneralInventoryItem&, int element) { last = element; });
  if (last == 0) {
    // No cell to play: the result view opens at once.
    if (onFinish) onFinish();
    return;
  }
  // The last cell present ends the sequence, so a page without cell 13 still opens the result.
  ForEachCell([&](VTQGeneralInventoryItem& cell, int element) {
    cell.PlayUpgradeAnim(delay, element == last ? onFinish : Callback<void()>());
    delay += kCellStagger;
  });
}

void VTQGeneralEquipmentPage::LockButton() {
  if (Ref<core::IVTRefData> table = RefData()) {
    if (table->Exist(ActionButton)) {
      Ext::SetButtonState(*table, ActionButton, ui::VTUITriggerState::ShowButDisable);
    }
  }
}

Ptr<app::OutEventParam> VTQGeneralEquipmentPage::ResetGeneralEquip(
    const Ptr<app::InputEventParam>&) {
  // The handler stays registered while the page is hidden, so a hidden page drops the event here.
  if (!Object().ActiveInHierarchy()) return nullptr;
  LockButton();
  float delay = 0;
  ForEachCell([&](VTQGeneralInventoryItem& cell, int) {
    // No finish callback is needed: each cell reports to the page at its end, and
    // UpdateButtonState then replaces the lock.
    cell.PlayResetAnim(delay, nullptr);
    delay += kCellStagger;
  });
  return nullptr;
}

void VTQGeneralEquipmentPage::_OnStart() {
  app::GameEventManager::Instance()->Register(
      GeneralInformationView::kStarResultDoneEvent,
      Bind(this, &VTQGeneralEquipmentPage::ResetGeneralEquip), true);
  registered_ = true;
}

void VTQGeneralEquipmentPage::_OnDestroy() {
  // Only this page's handler goes: the combined page's slot row hears the same event.
  if (registered_ && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        GeneralInformationView::kStarResultDoneEvent,
        Bind(this, &VTQGeneralEquipmentPage::ResetGeneralEquip));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void VTQGeneralEquipmentPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralEquipmentPage>();
}

}  // namespace vt::generals
