/*
 * Drives a page that compares a general now with the same general one star on, and asks the server
 * for that star. SetGeneral stores the record, moves the bag listener to its first cost item and
 * lets SetGeneralId repaint through BindIcons and then SetData or ShowNothing. A press sends the
 * request; the answer arrives in _OnInit and goes through SetData again. Bag updates, the closing
 * of the tip and the cost list's own checks only recount, through updateItemNum. Icons and cost
 * list arrive by callback, so the binding code tolerates their absence and the callbacks bind them
 * on arrival.
 */
#include "features/generals/star_level_up/vt_general_upgrade_star_page_comp.h"

#include <cstdio>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/tips/general_up_star_tip.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/view_utils.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Mode = ui::VTGeneralAbstractItem::Mode;
using messages::VTQ_GeneralAdvanceInfoResponse;

// Items that count as any general's shards, by the general's potential.
constexpr int32_t kLowShards = 997;
constexpr int32_t kMiddleShards = 998;
constexpr int32_t kHighShards = 999;
constexpr int32_t kMiddlePotential = 10;

// Keeps two digits after the point, so 7 becomes "7.00"; snprintf cuts a text longer than 31
// characters instead of overrunning the buffer.
std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Null stands for no record, no list or an empty list alike, and callers take it as there being no
// star to pay for. The first entry is the one counted as the general's shards.
const Ptr<messages::VTQ_ResourceResponse> FirstItem(const VTQ_GeneralAdvanceInfoResponse* advance) {
  if (!advance || !advance->ItemConditionList() || advance->ItemConditionList().Empty()) {
    return nullptr;
  }
  return advance->ItemConditionList()[0];
}

}  // namespace

int32_t VTGeneralUpgradeStarPageComp::ShardsHeld(const messages::VTQ_GeneralResponse& general) {
  Ptr<messages::VTQ_ResourceResponse> first = FirstItem(general.GeneralAdvanceInfoResponse().Get());
  if (!first) return 0;
  auto bag = state::PlayerBagMgr::Instance();
  int32_t have = bag->GetItemNumByK2(first->Resource_id());
  const int32_t potential = state::GeneralMgr::Instance()->GetAttributeI32(
      general.General_id(), static_cast<int32_t>(messages::GeneralAttribute::potential));
  // A lower potential accepts more kinds of item. With 12 own shards and 3, 4 and 5 of the low,
  // middle and high items, potential 9 counts 24, potential 10 counts 21 and potential 11 counts
  // 17.
  if (potential < kMiddlePotential) have += bag->GetItemNumByK2(kLowShards);
  if (potential <= kMiddlePotential) have += bag->GetItemNumByK2(kMiddleShards);
  have += bag->GetItemNumByK2(kHighShards);
  return have;
}

int32_t VTGeneralUpgradeStarPageComp::FirstItemId() const {
  Ptr<messages::VTQ_ResourceResponse> first =
      General ? FirstItem(General->GeneralAdvanceInfoResponse().Get()) : nullptr;
  // 0 means there is nothing to listen to; SetGeneral and _OnDestroy test for it before touching
  // the bag.
  return first ? first->Resource_id() : 0;
}

void VTGeneralUpgradeStarPageComp::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  auto bag = state::PlayerBagMgr::Instance();
  // Unregisters by the remembered id, since the new record may name another item.
  if (listenedItem_ != 0) bag->Unregister(this, listenedItem_);
  General = general;
  listenedItem_ = FirstItemId();
  if (listenedItem_ != 0) bag->Register(this, listenedItem_, true);
  // Comes last, because the repaint it starts reads General.
  SetGeneralId(general->General_id());
}

void VTGeneralUpgradeStarPageComp::SetGeneralId(int32_t value) {
  if (value == _generalId) return;
  _generalId = value;
  if (Ref<core::IVTRefData> table = RefData()) Ext::ResetAnimation(*table, OpenAnimation);
  // -1 marks that no star has been seen yet; otherwise SetData would take the difference between
  // two generals for a star gained.
  cacheStarLevel = -1;
  OldResponse = nullptr;
  BindIcons();
  if (General && General->GeneralAdvanceInfoResponse()) {
    SetData(General->GeneralAdvanceInfoResponse());
  } else {
    ShowNothing();
  }
}

void VTGeneralUpgradeStarPageComp::ShowNothing() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A general without an advance record shows no values, not the previous general's.
  for (int label : {CurrentAttack, CurrentDefense, CurrentSoldiers, CurrentPower, NextAttack,
                    NextDefense, NextSoldiers, NextPower, ShardLabel}) {
    Ext::SetText(*table, label, "");
  }
  Ext::SetSliderValue(*table, ShardBar, 0);
  ShowRecordRows(*table, false);
  BaseExt::SetVisible(*table, NextArrow, false);
  BaseExt::SetVisible(*table, NextColumn, false);
  BaseExt::SetVisible(*table, TopStarMark, false);
  Ext::SetButtonState(*table, StarLevelUpButton, ui::VTUITriggerState::ShowButDisable);
  // An empty list clears the cost cells left from the general before.
  if (control) control->Build(List<Ptr<messages::VTQ_ResourceResponse>>::Make());
}

void VTGeneralUpgradeStarPageComp::ShowRecordRows(core::IVTRefData& table, bool shown) {
  // Without a record the captions and the empty bar would stand beside holes.
  for (int row : {ShardRow, PowerRow}) {
    if (table.Exist(row)) BaseExt::SetVisible(table, row, shown);
  }
}

void VTGeneralUpgradeStarPageComp::BindIcons() {
  if (currentIcon) {
    // Lifts the freeze that OnFunction sets with a star request, so it does not carry over to the
    // newly bound general.
    currentIcon->SetFrozen(false);
    currentIcon->SetGeneral(General, true);
  }
  if (nextIcon) nextIcon->SetGeneral(General, false);
  // Icons that exist have been rebound above; loading follows only when one is missing and
  // iconsLoading_ is unset.
  if ((currentIcon && nextIcon) || iconsLoading_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  iconsLoading_ = true;
  for (auto [mount, current] :
       {std::pair{CurrentIconMount, true}, std::pair{NextIconMount, false}}) {
    if (engine::Transform* at = table->GetEngineElementTransform(mount)) {
      app::LoadUnder<ui::VTGeneralIconItem>(
          kIconCard, *at, Bind(this, [this, current](Ref<ui::VTGeneralIconItem> icon) {
            OnIconLoaded(icon, current);
          }));
    }
  }
}

void VTGeneralUpgradeStarPageComp::OnIconLoaded(Ref<ui::VTGeneralIconItem> icon, bool current) {
  iconsLoading_ = false;
  if (!icon) return;
  icon->SetMode(Mode::Normal);
  icon->Object().GetTransform().SetLocalScale(glm::dvec3(kIconScale));
  (current ? currentIcon : nextIcon) = icon;
  // Uses the general shown on arrival, which may differ from the one shown when the load began.
  if (!General) return;
  icon->SetGeneral(General, current);
  Ptr<VTQ_GeneralAdvanceInfoResponse> advance = General->GeneralAdvanceInfoResponse();
  // ShowValues skips this icon if it runs before the load ends, so the next star is set here too;
  // a Next_trait of 0 falls back to the present one.
  if (!current && advance)
    icon->ShowStarLevel(advance->Next_trait() != 0 ? advance->Next_trait() : advance->Trait());
}

void VTGeneralUpgradeStarPageComp::SetData(const Ptr<VTQ_GeneralAdvanceInfoResponse>& advance) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !advance) return;
  // Both a next trait and a cost are needed. A Next_trait of 4 with an empty cost list is treated
  // as the top star: mark shown, next column hidden, button disabled.
  const bool hasNext = advance->Next_trait() != 0 && advance->ItemConditionList() &&
                       !advance->ItemConditionList().Empty();
  ShowRecordRows(*table, true);
  BaseExt::SetVisible(*table, NextArrow, hasNext);
  BaseExt::SetVisible(*table, NextColumn, hasNext);
  BaseExt::SetVisible(*table, TopStarMark, !hasNext);
  Ext::SetButtonState(
      *table, StarLevelUpButton,
      hasNext ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  // With 2 cached and 3 in the record the star has changed; the first record after a change of
  // general finds -1 and skips this.
  if (cacheStarLevel != -1 && cacheStarLevel != advance->Trait()) {
    // The star rose. The answer's own handling queues the one star-up tip; here the page only
    // follows with the new values.
    if (currentIcon) currentIcon->SetFrozen(false);
  }
  // Stored after the comparison above, which needs the earlier value.
  cacheStarLevel = advance->Trait();
  ShowValues(*advance);
  updateItemNum(true);
  Ext::StartAnimation(*table, OpenAnimation);
}

void VTGeneralUpgradeStarPageComp::ShowValues(const VTQ_GeneralAdvanceInfoResponse& advance) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (nextIcon) {
    nextIcon->ShowStarLevel(advance.Next_trait() != 0 ? advance.Next_trait() : advance.Trait());
  }
  // The figures alone: the template names each row beside them.
  Ext::SetText(*table, CurrentAttack, TwoDecimals(advance.PhysicsAttack()));
  Ext::SetText(*table, NextAttack, TwoDecimals(advance.Next_physicsAttack()));
  Ext::SetText(*table, CurrentDefense, TwoDecimals(advance.PhysicsDefense()));
  Ext::SetText(*table, NextDefense, TwoDecimals(advance.Next_physicsDefense()));
  Ext::SetText(*table, CurrentSoldiers, TwoDecimals(advance.AddHp()));
  Ext::SetText(*table, NextSoldiers, TwoDecimals(advance.Next_addHp()));
  Ext::SetText(*table, CurrentPower, std::to_string(advance.Fighting_long()));
  Ext::SetText(*table, NextPower, std::to_string(advance.Next_fighting_long()));
}

void VTGeneralUpgradeStarPageComp::updateItemNum(bool rebuildList) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !General) return;
  Ptr<VTQ_GeneralAdvanceInfoResponse> advance = General->GeneralAdvanceInfoResponse();
  Ptr<messages::VTQ_ResourceResponse> first = FirstItem(advance.Get());
  if (!first) return;
  const int32_t need = first->Num();
  const int32_t have = ShardsHeld(*General);
  Ext::SetTextFormat(*table, ShardLabel, app::ConstDict::Instance()->Get(kHaveNeedText), have,
                     need);
  // A star that needs no shards shows a full bar.
  Ext::SetSliderValue(*table, ShardBar,
                      need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
  // Only callers with a new record or a newly loaded list ask for a rebuild. The list's own check
  // callback passes false, as building there would have the list rebuild itself on its own report.
  if (rebuildList && control && advance->ItemConditionList()) {
    control->Build(advance->ItemConditionList());
  }
}

void VTGeneralUpgradeStarPageComp::_OnInit() {
  const Ptr<messages::VTQ_GeneralAdvanceAllResponse>& answer = VTThriftData();
  // Only the shown general's star-up concerns this page.
  if (!answer || !answer->GeneralAdvance() ||
      answer->GeneralAdvance()->General_id() != _generalId) {
    return;
  }
  SetData(answer->GeneralAdvance());
}

void VTGeneralUpgradeStarPageComp::OnFunction(int keyCode) {
  if (!General) return;
  Ptr<VTQ_GeneralAdvanceInfoResponse> advance = General->GeneralAdvanceInfoResponse();
  Ptr<messages::VTQ_ResourceResponse> first = FirstItem(advance.Get());
  // Without a cost item neither key acts, so a record that lists no cost sends no star request.
  if (!first) return;
  switch (keyCode) {
    case StarLevelUpKey:
      OldResponse = advance;
      // Stays frozen until SetData sees a different star or BindIcons binds a general.
      if (currentIcon) currentIcon->SetFrozen(true);
      net::RequestFactory::SendGeneralStarRequest(kStarLevelUp, _generalId, 0);
      return;
    case FindShardsKey:
      // The lookup may find no service, and the key then does nothing.
      if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
        finder->OpenFindView(first, first->Num());
      }
      return;
    default: break;
  }
}

void VTGeneralUpgradeStarPageComp::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                                    const Ptr<messages::VTQ_BagResponse>& item) {
  (void)itemNum;
  (void)item;
  if (itemId == FirstItemId()) updateItemNum(false);
}

Ptr<app::OutEventParam> VTGeneralUpgradeStarPageComp::OnTipClosed(
    const Ptr<app::InputEventParam>& param) {
  (void)param;
  updateItemNum(false);
  return nullptr;
}

void VTGeneralUpgradeStarPageComp::_OnStart() {
  core::VTRefThriftBehaviour<messages::VTQ_GeneralAdvanceAllResponse>::_OnStart();
  _OnRegisterResponseHandler(kAdvanceAnswer);
  app::GameEventManager::Instance()->Register(
      resources::GeneralUpStarTip::kClosedEvent,
      Bind(this, &VTGeneralUpgradeStarPageComp::OnTipClosed));
  // The mount check below can end the method early, so both registrations stand above it.
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CostMount) : nullptr;
  if (!mount) return;
  listLoading_ = true;
  Ref<VTGeneralUpgradeStarPageComp> keeper(this);
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(mount), [keeper](const Ref<ui::ConsumablePrefabControl>& list) {
        if (!keeper) return;
        keeper->listLoading_ = false;
        keeper->control = list;
        if (list) {
          list->StyleItemScale(kCostCellScale);
          list->AttachCheckCallBack(
              Bind(keeper.Get(), [keeper](bool) { keeper->updateItemNum(false); }));
        }
        // A record bound before the list arrived found control empty and built nothing; this
        // builds its costs now, and does nothing if no general is set.
        keeper->updateItemNum(true);
      });
}

void VTGeneralUpgradeStarPageComp::_OnDestroy() {
  _OnUnregisterResponseHandler(kAdvanceAnswer);
  // Only this page's handler goes: the combined page and the tip hear the same event.
  if (app::GameEventManager::HasInstance()) {
    // Has to name the same object and method as the Bind in _OnStart to match that registration.
    app::GameEventManager::Instance()->UnRegister(
        resources::GeneralUpStarTip::kClosedEvent,
        Bind(this, &VTGeneralUpgradeStarPageComp::OnTipClosed));
  }
  // Ends the listening that SetGeneral began, if any; the bag manager may already be gone at
  // shutdown, hence HasInstance.
  if (listenedItem_ != 0 && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem_);
  }
  core::VTRefThriftBehaviour<messages::VTQ_GeneralAdvanceAllResponse>::_OnDestroy();
}

void VTGeneralUpgradeStarPageComp::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralUpgradeStarPageComp>();
}

}  // namespace vt::generals
