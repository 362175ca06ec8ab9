/*
 * Draws one weapon slot in two forms, a full cell with animations and a mini icon, both fed by a
 * weapon item they register with as listeners. In the full cell, SetItem and UpdateGeneralWeapon
 * end in _OnInit, which has the pooled item cell loaded, then either plays the wear animation or
 * shows the state directly, depending on cacheState. IsPlayingAnimation tells the page when its
 * button must wait. The star-up and reset animations are started by the page with a delay and
 * report back to it at their end.
 */
#include "features/generals/weapons/vtq_general_inventory_item.h"

#include <memory>
#include <utility>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "net/request_factory.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using State = state::GeneralWeaponItemState;

// Half brightness at full alpha, the tint for a weapon that is not worn.
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// The old item is released before it is replaced, as afterwards there is no reference left to
// unregister from. With a null value the cell listens to nothing and keeps its look, because
// _OnInit returns early.
void VTQGeneralInventoryItem::SetItem(const Ptr<state::VTGeneralWeaponItem>& value) {
  if (item) item->Unregister(this);
  item = value;
  if (item) item->Register(this, false);
  _OnInit();
}

// A group counts only while it is both visible and playing, so one that StopAnim has hidden does
// not hold the page's button. The tap animation is not among the groups and leaves the button
// usable.
bool VTQGeneralInventoryItem::IsPlayingAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return false;
  for (int group : {WearAnimation, StarLevelUpAnimation, ResetAnimation}) {
    if (table->Exist(group) && BaseExt::GetVisible(*table, group, true) &&
        Ext::IsPlayingAnimation(*table, group)) {
      return true;
    }
  }
  return false;
}

void VTQGeneralInventoryItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  if (!itemCell) {
    // The slot's state does not wait for the item cell: the page's button follows it at once.
    if (!loadingCell_) {
      loadingCell_ = true;
      BaseExt::InstantiatePoolUnit<ui::ItemCellView>(
          *table, CellMount, kItemCell, kUIComponent,
          Bind(this, &VTQGeneralInventoryItem::OnCellLoaded));
    }
    updateState();
    ShowStatus();
    return;
  }
  itemCell->SetData(item->Data());
  // A cell that already showed a known state and is worn now plays the wear animation, and the
  // page's button follows when it ends. With Unknow, which the page sets before dealing the slots,
  // a worn weapon appears without it.
  if (cacheState != State::Unknow && item->State() == State::Wear) {
    Ext::StopAnimation(*table, StarLevelUpAnimation);
    Ext::StopAnimation(*table, ResetAnimation);
    BaseExt::SetVisible(*table, WearAnimation, true);
    Ext::StartAnimation(*table, WearAnimation, true, true,
                        Bind(this, &VTQGeneralInventoryItem::UpdateParent));
    ShowStatus();
    return;
  }
  updateState();
  ShowStatus();
}

void VTQGeneralInventoryItem::OnCellLoaded(Ref<ui::ItemCellView> cell) {
  // Cleared before the null check, so that after a failed load the next _OnInit can ask again.
  loadingCell_ = false;
  if (!cell) return;
  cell->SetMode(ui::ItemCellView::Mode::Package);
  cell->AddInvisible(false, {kCountPart});
  cell->SetScale(kCellScale);
  // The item cell covers this one: its tap is this cell's.
  cell->SetClickEvent(Bind(this, [this](Ref<ui::ItemCellView>) { OnFunction(); }));
  itemCell = cell;
  // The loaded cell is kept even without an item; a later SetItem finds it ready and fills it.
  if (!item) return;
  cell->SetData(item->Data());
  updateState();
  ShowStatus();
}

// Turns the item's state into two marks: LessNum and LimitLevel show a text, EnoughNum shows the
// can-wear mark and Wear shows neither. A state not listed leaves the marks as they were.
void VTQGeneralInventoryItem::ShowStatus() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  auto dict = app::ConstDict::Instance();
  // Besides the two marks, this hides the attribute text and stops the tap animation, so that
  // neither is left over from an earlier tap when the state changes.
  auto parts = [&](float status, float mark) {
    Ext::SetAlpha(*table, StatusText, status);
    Ext::SetAlpha(*table, CanWearMark, mark);
    Ext::SetAlpha(*table, AttributeText, 0);
    Ext::StopAnimation(*table, TapAnimation, true);
  };
  // A star with fewer weapons than cells leaves the rest empty: without this they kept the
  // template's sample weapon, its mark and its "needs level" text.
  const bool holdsWeapon = item->Data() != nullptr;
  if (itemCell) itemCell->Object().SetActive(holdsWeapon);
  if (!holdsWeapon) {
    parts(0, 0);
    return;
  }
  switch (item->State()) {
    case State::LessNum:
      parts(1, 0);
      Ext::SetText(*table, StatusText, dict->Get(kMaterialShortText));
      break;
    case State::EnoughNum: parts(0, 1); break;
    case State::LimitLevel:
      parts(1, 0);
      Ext::SetTextFormat(*table, StatusText, dict->Get(kLevelTooLowText),
                         item->Data() ? item->Data()->RequiredLevel() : 0);
      break;
    case State::Wear: parts(0, 0); break;
    default: break;
  }
  const Ptr<messages::WeaponDetailResponse>& weapon = item->Data();
  // The line is filled in after its alpha was set to 0, so the text is ready but not seen yet.
  if (weapon && weapon->AttributeMap() && !weapon->AttributeMap().Empty()) {
    if (auto line = ui::ViewUtils::GetAttribute(weapon->AttributeMap(), kAttributeText)) {
      Ext::SetText(*table, AttributeText, *line);
    }
  }
}

// Records the state as seen, which lets the next _OnInit tell a change to Wear from a first
// showing, then tints the icon and updates the page. Before the item cell has loaded the tint is
// skipped; OnCellLoaded calls this again to catch up.
void VTQGeneralInventoryItem::updateState() {
  if (!item) return;
  cacheState = item->State();
  if (itemCell) {
    // The cell's icon is tinted rather than given the grey material, which would draw it under
    // the cell's ground.
    if (Ref<core::IVTRefData> parts = itemCell->RefData()) {
      Ext::SetColor(*parts, ui::ItemCellView::IconSprite,
                    cacheState == State::Wear ? glm::vec4(1) : kGrey);
    }
  }
  UpdateParent();
}

// The page sets Parent while dealing the slots; a cell without one reports to nobody.
void VTQGeneralInventoryItem::UpdateParent() {
  if (Parent) Parent->UpdateButtonState();
}

void VTQGeneralInventoryItem::_OnFunction(int keyEvent) {
  (void)keyEvent;  // the cell has one button
  OnFunction();
}

// The state decides what a tap does. Short material or a low level opens the info view, with a
// null callback so that it sends the request itself; EnoughNum sends the wear request right here;
// Wear plays the tap animation unless it is still running.
void VTQGeneralInventoryItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  switch (item->State()) {
    case State::LessNum:
    case State::LimitLevel:
      GeneralWeaponInfoView::Open(
          item->Data(), state::GeneralMgr::Instance()->GetGeneralResponse(item->GeneralId()),
          nullptr);
      return;
    case State::EnoughNum:
      if (IsPlayingAnimation() || !item->Data()) return;
      UpdateParent();
      // Nothing is marked as worn here; the cell redraws when UpdateGeneralWeapon is called for
      // this weapon.
      net::RequestFactory::SendPlayerWeaponRequest(kWearOne, item->GeneralId(), 0, 0,
                                                   item->WeaponId(), 0);
      return;
    case State::Wear:
      if (Ext::IsPlayingAnimation(*table, TapAnimation)) return;
      Ext::StartAnimation(*table, TapAnimation, false, false,
                          Bind(this, &VTQGeneralInventoryItem::UpdateParent));
      return;
    default: return;
  }
}

// Takes only a value for the same general and the same weapon. _OnInit reads the state from the
// new item, so the other arguments are not needed.
void VTQGeneralInventoryItem::UpdateGeneralWeapon(const Ptr<state::VTGeneralWeaponItem>& val,
                                                  State state, int32_t generalId,
                                                  state::AttributeValueType attributeValueType) {
  (void)state;
  (void)generalId;
  (void)attributeValueType;
  if (!item || !val || val->GeneralId() != item->GeneralId() ||
      val->WeaponId() != item->WeaponId()) {
    return;
  }
  item = val;
  _OnInit();
}

// The wait is what staggers the cells; onFinish travels along in the lambda until StartUpgrade
// uses it.
void VTQGeneralInventoryItem::PlayUpgradeAnim(float delay, Callback<void()> onFinish) {
  core::VTTickHelper::Waitfor(Bind(this, [this, onFinish] { StartUpgrade(onFinish); }), delay,
                              this);
}

void VTQGeneralInventoryItem::StartUpgrade(Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  // Without a table there is nothing to play, but onFinish still runs, because the result view
  // depends on it.
  if (!table) {
    if (onFinish) onFinish();
    return;
  }
  // The flying cell takes over the item cell's response, so the animation shows this slot's
  // weapon.
  if (table->Exist(FlyingCell) && itemCell) {
    if (Ref<ui::ItemCellView> flying = table->GetEngineElement<ui::ItemCellView>(FlyingCell)) {
      flying->SetResponse(itemCell->Response());
    }
  }
  Ext::StopAnimation(*table, WearAnimation);
  Ext::StopAnimation(*table, ResetAnimation);
  BaseExt::SetVisible(*table, FlyingCell, true);
  // Made visible before it starts, because StopAnim hides the group and IsPlayingAnimation counts
  // only visible ones.
  BaseExt::SetVisible(*table, StarLevelUpAnimation, true);
  // The end comes once: from the group, or at once when it has nothing to play, so that the
  // result view opens either way.
  auto ended = std::make_shared<bool>(false);
  // Both the animation's callback and the direct call below can reach this. The exchange returns
  // the old flag: the first call gets false and goes on, a second gets true and stops. The flag
  // sits behind a shared pointer so that copies of the lambda see the same one.
  auto done = Bind(this, [this, onFinish, ended] {
    if (std::exchange(*ended, true)) return;
    if (onFinish) onFinish();
    UpdateParent();
  });
  Ext::StartAnimation(*table, StarLevelUpAnimation, true, true, done);
  if (!Ext::IsPlayingAnimation(*table, StarLevelUpAnimation)) done();
}

void VTQGeneralInventoryItem::PlayResetAnim(float delay, Callback<void()> onFinish) {
  core::VTTickHelper::Waitfor(Bind(this, [this, onFinish] { StartReset(onFinish); }), delay, this);
}

// Counterpart of StartUpgrade with the same once-only end. The flying cell that StartUpgrade made
// visible stays until this animation is over and is hidden then.
void VTQGeneralInventoryItem::StartReset(Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::StopAnimation(*table, WearAnimation);
  Ext::StopAnimation(*table, StarLevelUpAnimation);
  BaseExt::SetVisible(*table, ResetAnimation, true);
  auto ended = std::make_shared<bool>(false);
  auto done = Bind(this, [this, onFinish, ended] {
    if (std::exchange(*ended, true)) return;
    // The table is fetched again because the end can come well after the start.
    if (Ref<core::IVTRefData> parts = RefData()) {
      BaseExt::SetVisible(*parts, FlyingCell, false);
    }
    if (onFinish) onFinish();
    UpdateParent();
  });
  Ext::StartAnimation(*table, ResetAnimation, true, true, done);
  if (!Ext::IsPlayingAnimation(*table, ResetAnimation)) done();
}

// Stops the three groups and hides them, which also makes IsPlayingAnimation false, then shows the
// icon again. A caller that updates the button itself, as the page's Init does, passes false.
void VTQGeneralInventoryItem::StopAnim(bool updateButtonState) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int group : {WearAnimation, StarLevelUpAnimation, ResetAnimation}) {
    if (!table->Exist(group)) continue;
    Ext::StopAnimation(*table, group, false, true);
    BaseExt::SetVisible(*table, group, false);
  }
  ShowIcon();
  if (updateButtonState) UpdateParent();
}

// Forgetting the state makes the next _OnInit show the slot directly, without the wear animation.
void VTQGeneralInventoryItem::ResetState(bool updateButtonState) {
  cacheState = State::Unknow;
  StopAnim(updateButtonState);
}

void VTQGeneralInventoryItem::ShowIcon() {
  if (itemCell) itemCell->SetVisible(kIconPart, true);
}

void VTQGeneralInventoryItem::_OnDestroy() {
  // The item can outlive the cell, so it must not keep it as a listener.
  if (item) item->Unregister(this);
  core::VTRefBehaviour::_OnDestroy();
}

void VTQGeneralInventoryItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralInventoryItem>();
}

// The mini form has no item cell, no animation and no link to the page: a new item and each update
// go straight to Show.
void VTQGeneralInventoryMiniItem::SetItem(const Ptr<state::VTGeneralWeaponItem>& value) {
  if (item) item->Unregister(this);
  item = value;
  if (item) item->Register(this, false);
  Show();
}

// LessNum and LimitLevel look alike, grey without the mark; EnoughNum is grey with it; Wear is in
// colour without it. An empty slot returns early and changes nothing on screen.
void VTQGeneralInventoryMiniItem::Show() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item || !item->Data()) return;
  Ext::SetSpriteName(*table, IconSprite, item->Data()->IconID());
  switch (item->State()) {
    case State::LessNum:
    case State::LimitLevel:
      Ext::SetAlpha(*table, CanWearMark, 0);
      Ext::SetSpriteGray(*table, IconSprite, true);
      break;
    case State::EnoughNum:
      Ext::SetAlpha(*table, CanWearMark, 1);
      Ext::SetSpriteGray(*table, IconSprite, true);
      break;
    case State::Wear:
      Ext::SetAlpha(*table, CanWearMark, 0);
      Ext::SetSpriteGray(*table, IconSprite, false);
      break;
    default: break;
  }
}

void VTQGeneralInventoryMiniItem::UpdateGeneralWeapon(
    const Ptr<state::VTGeneralWeaponItem>& val, state::GeneralWeaponItemState state,
    int32_t generalId, state::AttributeValueType attributeValueType) {
  (void)state;
  (void)generalId;
  (void)attributeValueType;
  item = val;
  Show();
}

void VTQGeneralInventoryMiniItem::_OnDestroy() {
  if (item) item->Unregister(this);
  core::VTRefBehaviour::_OnDestroy();
}

void VTQGeneralInventoryMiniItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralInventoryMiniItem>();
}

}  // namespace vt::generals
