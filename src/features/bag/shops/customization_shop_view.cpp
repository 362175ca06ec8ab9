/*
 * Runs a shop screen whose packs have slots the player fills with candidate rewards before paying.
 * Server answers enter through the screen's init, which builds the pack list, refreshes packs
 * already listed or opens the selection panel. A slot tap copies the pack and requests candidates;
 * the panel edits that shared copy, and its confirmed save makes the screen send the copy back.
 * Pack cells and panel draw their slots through one helper, which needs the slot template stored
 * in the owner's element table first. Purchases go to the pay service, and the list changes when
 * an answer reports the result.
 */
#include "features/bag/shops/customization_shop_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/managers/resource_des_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/shop_fly_out.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::CustomizeGiftInfo;
using messages::CustomizeGiftInfoAward;
using messages::VTQ_CustomizeGiftResponse;
using messages::VTQ_ResourceResponse;
using ui::SlotUIItem;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using SlotState = SlotUIItem::SolotUIItemState;
using SlotEntries = std::vector<std::pair<int32_t, Ptr<CustomizeGiftInfoAward>>>;

// The slots in the map's own order.
SlotEntries InMapOrder(const CustomizeGiftInfo& pack) {
  SlotEntries entries;
  // A pack without a map gives an empty list, so callers can loop over the result without a check
  // of their own.
  if (!pack.ItemMap()) return entries;
  for (const auto& [index, award] : pack.ItemMap()) entries.emplace_back(index, award);
  return entries;
}

// A slot may have no award record, or a record without a resource; both count as empty.
bool Chosen(const Ptr<CustomizeGiftInfoAward>& award) {
  return award && award->Resource();
}

// One empty slot is enough for false: with slot 0 filled and slot 1 empty the loop stops at slot
// 1. A map with no entries gives true.
bool AllChosen(const CustomizeGiftInfo& pack) {
  for (const auto& [index, award] : InMapOrder(pack)) {
    if (!Chosen(award)) return false;
  }
  return true;
}

// Puts an object from the screen into the owner's own element table, so that
// BindCustomizationSlots can look it up there by id. Does nothing when the table or the object is
// null.
void KeepElement(core::VTRefBehaviour& owner, int id, const Ref<engine::SceneObject>& object) {
  if (Ref<core::IVTRefData> table = owner.RefData(); table && object) {
    table->SetElement(id, engine::Value(object));
  }
}

}  // namespace

// Shared by the pack cells and the selection panel. The cells live in the caller's vector, which
// is passed again on each refresh. The owner must have received its SlotTemplate through
// SetEleReference before this runs.
void BindCustomizationSlots(core::VTRefBehaviour& owner, int parentId,
                            std::vector<Ref<SlotUIItem>>& slots, const SlotEntries& entries,
                            std::function<void(int32_t)> onTap) {
  auto list = List<std::pair<int32_t, Ptr<CustomizeGiftInfoAward>>>::Make();
  for (const auto& entry : entries) list.Add(entry);
  VTRefDataExtension::UpdateListRef<SlotUIItem, std::pair<int32_t, Ptr<CustomizeGiftInfoAward>>>(
      owner, parentId, CustomizationShopItem::SlotTemplate, slots, list,
      [onTap](SlotUIItem& slot, const std::pair<int32_t, Ptr<CustomizeGiftInfoAward>>& entry) {
        // The slot carries its map key, not its list position, so a tap reports the right slot
        // even when the entries come unsorted. With entries keyed 2, 0, 1, a tap on the first cell
        // reports 2.
        slot.SetIndex(entry.first);
        slot.SetOnClickItem(Unbound<void(Ref<SlotUIItem>)>([onTap](Ref<SlotUIItem> tapped) {
          if (tapped && onTap) onTap(tapped->Index());
        }));
        // Both branches set the state, because a slot bound earlier may have been filled then and
        // be empty now, or the reverse. UpdateSaveButton later reads this state to decide whether
        // a slot is filled.
        if (Chosen(entry.second)) {
          slot.ShowItem(entry.second->Resource());
          slot.SetState(SlotState::Change);
        } else {
          slot.SetState(SlotState::Add);
        }
      });
  if (Ref<core::IVTRefData> table = owner.RefData()) {
    VTRefDataExtension::Reposition(*table, parentId, true, false);
  }
}

// The screen
// ------------------------------------------------------------------------------------------

void CustomizationShopView::_OnInit() {
  const Ptr<VTQ_CustomizeGiftResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // The full answer builds the list; the other kinds act on what is already on screen. Saved and
  // bought answers differ just in whether a pack with nothing left is removed. An unknown kind
  // changes nothing.
  switch (shop->RespType()) {
    case FullAnswer:
      if (shop->__isset.image && table->Exist(Banner)) {
        VTRefDataExtension::SetTexture(*table, Banner, shop->Image());
      }
      // Kept because Send puts this id into every request, while the later answers are not read
      // for it.
      _id = shop->Id();
      if (shop->__isset.customizeGiftInfoList && shop->CustomizeGiftInfoList()) {
        ShowPacks(shop->CustomizeGiftInfoList());
      }
      return;
    case ChoicesAnswer: return ShowChoices(shop->ItemAllMap());
    case SavedAnswer: return RefreshPacks(shop->CustomizeGiftInfoList(), false);
    case BoughtAnswer: return RefreshPacks(shop->CustomizeGiftInfoList(), true);
    default: break;
  }
}

void CustomizationShopView::ShowPacks(const List<Ptr<CustomizeGiftInfo>>& packs) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> slotTemplate = table->GetEngineElementSceneObject(SlotTemplate);
  Ref<CustomizationShopView> self(this);
  VTRefDataExtension::UpdateListRef<CustomizationShopItem, Ptr<CustomizeGiftInfo>>(
      *table, PackGrid, PackTemplate, customizationShopItems, packs,
      [self, slotTemplate](CustomizationShopItem& cell, const Ptr<CustomizeGiftInfo>& pack) {
        // The template has to be in the cell before Init, since Init clones the slots from it.
        cell.SetEleReference(slotTemplate);
        cell.OnClickItem = [self](int32_t index, const Ptr<CustomizeGiftInfo>& tapped) {
          if (self) self->OnClickItem(index, tapped);
        };
        cell.Init(pack);
      });
  VTRefDataExtension::Reposition(*table, PackGrid);
}

// Updates cells that already exist, matched by shop id; a pack with no matching cell is skipped,
// not added. The packs missing from the answer keep what they show.
void CustomizationShopView::RefreshPacks(const List<Ptr<CustomizeGiftInfo>>& packs,
                                         bool removeSoldOut) {
  if (!packs) return;
  for (const Ptr<CustomizeGiftInfo>& pack : packs) {
    if (!pack) continue;
    for (const Ref<CustomizationShopItem>& cell : customizationShopItems) {
      if (!cell || !cell->Resp() || cell->Resp()->ShopId() != pack->ShopId()) continue;
      cell->Init(pack);
      // After a purchase, a pack with OverNum 0 is first redrawn and then flown out, while one
      // with OverNum 2 is just redrawn. After a save, even a pack at 0 stays in the list.
      if (!removeSoldOut || pack->OverNum() > 0) continue;
      // Counted before the animation starts, so that an end callback running at once finds its own
      // fly-out in the count.
      ++pCount;
      cell->PlayRemoveAnimation(Bind(this, &CustomizationShopView::FlyOutEnded));
    }
  }
}

// The grid closes its gaps once, after the last pack of the purchase has flown out.
void CustomizationShopView::FlyOutEnded() {
  // With two packs flying out pCount is 2: the first end takes it to 1 and returns, the second
  // takes it to 0 and moves the grid. The count holds only if each started fly-out calls back
  // exactly once.
  if (--pCount != 0) return;
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, PackGrid);
}

// The panel is loaded on the first choices answer and kept afterwards; closing it merely
// deactivates it, so later answers take the short path through the existing object.
void CustomizationShopView::ShowChoices(const CustomizationCandidates& candidates) {
  if (_selectPanel) {
    _selectPanel->Object().SetActive(true);
    _selectPanel->OnShown();
    return InitPanel(candidates);
  }
  // An answer that arrives while the panel is loading must not start a second load, which would
  // leave two panels under the mount.
  if (_loading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  // Set before the call, because a load that finished at once would clear the flag inside the
  // callback; setting it afterwards would leave it true and block further loads.
  _loading = true;
  app::LoadUnder<CustomizationShopSelectPanel>(
      CustomizationShopSelectPanel::kComponentId, *mount,
      Bind(this, [this, candidates](Ref<CustomizationShopSelectPanel> panel) {
        // Cleared before the null check, so that a failed load can be tried again with the next
        // choices answer.
        _loading = false;
        if (!panel) return;
        _selectPanel = panel;
        Ref<core::IVTRefData> screen = RefData();
        // Must come before InitPanel below, which draws the panel's slots from this template.
        if (screen) panel->SetEleReference(screen->GetEngineElementSceneObject(SlotTemplate));
        Ref<CustomizationShopView> self(this);
        panel->OnClickItem = [self](int32_t index, const Ptr<CustomizeGiftInfo>& pack) {
          if (self) self->OnClickPanelItem(index, pack);
        };
        panel->OnSave = [self] {
          if (self) self->OnSave();
        };
        panel->OnShown();
        InitPanel(candidates);
      }));
}

// Reads the slot and the pack copy from the fields at the time of the call, so a panel that took
// time to load gets the current ones.
void CustomizationShopView::InitPanel(const CustomizationCandidates& candidates) {
  if (_selectPanel) _selectPanel->Init(_selectId, currentSelect, candidates);
}

// The panel edits a copy: the shown pack changes only by the server's answer to the save.
void CustomizationShopView::OnClickItem(int32_t index, const Ptr<CustomizeGiftInfo>& pack) {
  if (!pack) return;
  _selectId = index;
  // A fresh copy for each tap on a pack's slot, so edits left unsaved in the panel are dropped
  // here.
  currentSelect = app::Utils::DeepCopyByBin(pack);
  Send(ChoicesRequest, pack, false);
}

// Moves to another slot of the same pack. Unlike OnClickItem it keeps currentSelect, so rewards
// already picked for other slots stay. A tap on the slot being chosen sends nothing.
void CustomizationShopView::OnClickPanelItem(int32_t index, const Ptr<CustomizeGiftInfo>& pack) {
  if (index == _selectId || !pack) return;
  _selectId = index;
  Send(ChoicesRequest, pack, false);
}

void CustomizationShopView::OnSave() {
  // The panel fills the same object that currentSelect points to, so its edits are already in the
  // map sent here.
  if (currentSelect && currentSelect->ItemMap()) Send(SaveRequest, currentSelect, true);
}

// The pack must not be null; the callers check it. A choices request sends an empty slot map and
// does not name the tapped slot: the answer's candidates are keyed by slot, and FillItemList picks
// the right list.
void CustomizationShopView::Send(int8_t reqType, const Ptr<CustomizeGiftInfo>& pack,
                                 bool withSlots) {
  net::RequestFactory::SendVTQ_CustomizeGiftRequest(
      reqType, _id, pack->ShopId(),
      withSlots ? pack->ItemMap() : Map<int32_t, Ptr<CustomizeGiftInfoAward>>());
}

void CustomizationShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void CustomizationShopView::Describe(engine::ComponentRegistry& registry) {
  // The cell and panel types are registered together with the screen, because it creates them
  // while running.
  registry.Register<CustomizationShopView>(ui::DescribeScreen<CustomizationShopView>);
  CustomizationShopItem::Describe(registry);
  CustomizationShopSelectPanel::Describe(registry);
  CustomizationShopSelectItem::Describe(registry);
}

// A pack
// ------------------------------------------------------------------------------------------

void CustomizationShopItem::SetEleReference(const Ref<engine::SceneObject>& slotTemplate) {
  KeepElement(*this, SlotTemplate, slotTemplate);
}

void CustomizationShopItem::Init(const Ptr<CustomizeGiftInfo>& pack) {
  // Stored before the checks below, so that Resp and the buy key use the newest pack even if
  // nothing can be drawn.
  resp = pack;
  Ref<core::IVTRefData> table = RefData();
  if (!pack || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, pack->Name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, pack->Desc().Str());
  // The price shows only as the template words it: the record names no currency.
  if (table->Exist(PriceLabel) && table->Exist(PriceFormat)) {
    // The price is passed as text for {0}: a template text of "Pay {0}" and a price of 30 read
    // "Pay 30".
    VTRefDataExtension::SetText(
        *table, PriceLabel,
        ui::components::SafeFormat(table->GetElement<std::string>(PriceFormat),
                                   std::to_string(pack->Price())));
  }
  if (!pack->ItemMap()) return;
  // This is decided from the pack's data. With two slots and one filled the button is shown
  // disabled; a saved answer that fills the second runs Init again and enables it.
  VTRefDataExtension::SetButtonState(
      *table, BuyButton,
      AllChosen(*pack) ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  Ref<CustomizationShopItem> self(this);
  // The pack is read from resp at the time of the tap, so the handler passes on whatever pack the
  // cell holds then.
  BindCustomizationSlots(*this, SlotList, slotUIItems, InMapOrder(*pack), [self](int32_t index) {
    if (self && self->OnClickItem) self->OnClickItem(index, self->resp);
  });
}

void CustomizationShopItem::OnFunction(int keyEvent) {
  if (keyEvent != BuyKey || !resp) return;
  // Without a pay service the key does nothing. The cell itself does not change here; a bought
  // answer reaches it through RefreshPacks.
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    pay->Recharge(resp->Price(), resp->GoodsId(), resp->ShopId());
  }
}

void CustomizationShopItem::PlayRemoveAnimation(std::function<void()> onEnd) {
  // The screen passes FlyOutEnded as onEnd and counts on it to close the gaps in the grid.
  PlayShopFlyOut(*this, FlyOut, std::move(onEnd));
}

void CustomizationShopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CustomizationShopItem>(
      [](engine::ComponentDescriber<CustomizationShopItem>&) {});
}

// The selection panel
// ------------------------------------------------------------------------------------------

void CustomizationShopSelectPanel::OnShown() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Over the screen's scrolled packs, loaded before it; a dialog opened later still comes above.
  ui::UIPanel::BringToFront(Object().GetComponentsInChildren<ui::UIPanel>(true));
  if (table->Exist(OpenAnimation)) VTRefDataExtension::StartAnimation(*table, OpenAnimation, true);
  // Disabled even when the pack comes with its slots filled: the state is next worked out in
  // UpdateSaveButton, after a candidate is tapped.
  VTRefDataExtension::SetButtonState(*table, SaveButton, VTUITriggerState::ShowButDisable);
}

void CustomizationShopSelectPanel::SetEleReference(const Ref<engine::SceneObject>& slotTemplate) {
  KeepElement(*this, SlotTemplate, slotTemplate);
}

void CustomizationShopSelectPanel::Init(int32_t index, const Ptr<CustomizeGiftInfo>& pack,
                                        const CustomizationCandidates& candidates) {
  // Both fields are set before the lists are filled, since MarkChosen reads them to find the
  // chosen reward.
  currentOperationData = pack;
  selectIndex = index;
  FillTopData(index, pack);
  FillItemList(index, candidates);
}

void CustomizationShopSelectPanel::FillTopData(int32_t index, const Ptr<CustomizeGiftInfo>& pack) {
  Ref<core::IVTRefData> table = RefData();
  if (!pack || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, pack->Name().Str());
  if (!pack->ItemMap()) return;
  SlotEntries sorted = InMapOrder(*pack);
  // The map promises no order here, and the frame below needs position and slot key to match.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Ref<CustomizationShopSelectPanel> self(this);
  BindCustomizationSlots(*this, SlotList, slotUIItems, sorted, [self](int32_t tapped) {
    if (self && self->OnClickItem) self->OnClickItem(tapped, self->currentOperationData);
  });
  // The frame goes by list position: slot keys run from 0 without gaps.
  Ref<engine::SceneObject> frame = table->GetEngineElementSceneObject(SelectFrame);
  // The index must fit both the entries and the cells. With slots 0, 1 and 2, index 2 puts the
  // frame on the third cell, while index 3 or a negative one leaves the frame as it was.
  if (index >= 0 && index < static_cast<int32_t>(sorted.size()) &&
      index < static_cast<int32_t>(slotUIItems.size()) && frame && slotUIItems[index]) {
    core::TransformExtension::Default(frame->GetTransform(),
                                      &slotUIItems[index]->Object().GetTransform(), true);
    frame->SetActive(true);
  }
}

void CustomizationShopSelectPanel::FillItemList(int32_t index,
                                                const CustomizationCandidates& candidates) {
  const List<Ptr<VTQ_ResourceResponse>>* rewards = candidates ? candidates.Find(index) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!rewards || !table) return;
  Ref<CustomizationShopSelectPanel> self(this);
  VTRefDataExtension::UpdateListRef<CustomizationShopSelectItem, Ptr<VTQ_ResourceResponse>>(
      *table, CandidateGrid, CandidateTemplate, shopSelectItems, *rewards,
      [self](CustomizationShopSelectItem& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        cell.OnClickItem = [self](bool selected, Ref<CustomizationShopSelectItem> tapped) {
          if (self) self->OnClickCandidate(selected, std::move(tapped));
        };
        // A reused cell may still carry the mark of an earlier slot's choice, so marks are cleared
        // here and set again by MarkChosen after the list is complete.
        cell.SetSelectItem(false);
        cell.Init(reward);
      });
  MarkChosen();
  VTRefDataExtension::Reposition(*table, CandidateGrid);
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(CandidatePanel)) {
    scroll->ResetPosition();
  }
}

// A candidate is marked when the slot being chosen holds a reward of its name. Marking by any
// filled slot would mark another slot's reward here, and tapping it would empty this slot.
void CustomizationShopSelectPanel::MarkChosen() {
  // Find gives a pointer to the map's entry, so there are two things to check: whether the slot
  // exists, and whether it holds a reward.
  const Ptr<CustomizeGiftInfoAward>* award = currentOperationData && currentOperationData->ItemMap()
                                                 ? currentOperationData->ItemMap().Find(selectIndex)
                                                 : nullptr;
  if (!award || !Chosen(*award)) return;
  const std::string name = (*award)->Resource()->Resource().Str();
  for (const Ref<CustomizationShopSelectItem>& cell : shopSelectItems) {
    // Hidden cells are passed over, as they may still hold a reward from an earlier list. Names
    // are compared because the candidate and the slot's reward can be separate objects.
    if (cell && cell->Object().ActiveSelf() && cell->Response() &&
        cell->Response()->Resource().Str() == name) {
      cell->SetSelectItem(true);
    }
  }
}

// Writes the tap into the pack copy, then redraws from it. If the slot holds A, tapping B replaces
// A and moves the mark; tapping B again arrives with selected false, empties the slot and disables
// saving.
void CustomizationShopSelectPanel::OnClickCandidate(bool selected,
                                                    Ref<CustomizationShopSelectItem> cell) {
  if (!cell || !currentOperationData) return;
  if (currentOperationData->ItemMap()) {
    // This points into the map itself, so a missing award record can be created in place and
    // becomes part of what is saved.
    if (Ptr<CustomizeGiftInfoAward>* award = currentOperationData->ItemMap().Find(selectIndex)) {
      if (!*award) *award = MakePtr<CustomizeGiftInfoAward>();
      if (selected) {
        (*award)->SetResource(cell->Response());
      } else {
        (*award)->SetResource(nullptr);
        (*award)->__isset.resource = false;
      }
    }
  }
  // One slot takes one reward, so every mark goes first. Setting the tapped cell's mark before
  // this loop would lose it again.
  for (const Ref<CustomizationShopSelectItem>& other : shopSelectItems) {
    if (other) other->SetSelectItem(false);
  }
  cell->SetSelectItem(selected);
  // The slots must be redrawn before the save button is updated, because UpdateSaveButton reads
  // the state of the slot cells and not the pack.
  FillTopData(selectIndex, currentOperationData);
  UpdateSaveButton();
}

void CustomizationShopSelectPanel::UpdateSaveButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  bool all = true;
  for (const Ref<SlotUIItem>& slot : slotUIItems) {
    // Hidden cells are left out, so a spare cell from a pack with more slots cannot keep the
    // button disabled.
    if (slot && slot->Object().ActiveSelf() && slot->CurrentState() != SlotState::Change) {
      all = false;
    }
  }
  VTRefDataExtension::SetButtonState(
      *table, SaveButton, all ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

std::string CustomizationShopSelectPanel::ChosenText(const CustomizeGiftInfo& pack) {
  std::string text;
  for (const auto& [index, award] : InMapOrder(pack)) {
    if (!Chosen(award)) continue;
    // Entries are joined without a separator: two of A and one of B give "Ax2Bx1".
    text += award->Resource()->Resource().Str() + "x" + std::to_string(award->Resource()->Num());
  }
  return text;
}

void CustomizationShopSelectPanel::OnFunction(int keyEvent) {
  if (keyEvent != SaveKey || !currentOperationData || !currentOperationData->ItemMap()) return;
  std::string question = ChosenText(*currentOperationData);
  // If the configured text does not fit the argument, question keeps the bare list of rewards and
  // the dialog still opens.
  try {
    question = Format(app::ConstDict::Instance()->Get(kConfirmText), question);
  } catch (const FormatError&) {
  }
  resources::DialogMgr::Instance()->OpenDialog(question,
                                               Bind(this,
                                                    [this](bool yes) {
                                                      // Declining leaves the panel open with its edits, so
                                                      // the player can go on choosing.
                                                      if (!yes) return;
                                                      // Closing first does not lose the choices: the panel
                                                      // object stays alive, and the save reads the pack
                                                      // copy held by the screen.
                                                      OnClose();
                                                      if (OnSave) OnSave();
                                                    }),
                                               false);
}

void CustomizationShopSelectPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  // Shared by both ways of closing: handed to the closing animation where the template has one,
  // otherwise run at once. The panel is deactivated and not destroyed, which lets ShowChoices use
  // it again.
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, true, true, hide);
    return;
  }
  hide();
}

void CustomizationShopSelectPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CustomizationShopSelectPanel>(
      [](engine::ComponentDescriber<CustomizationShopSelectPanel>& d) {
        // Bound under a name so the method can be called by that name, in addition to the direct
        // call after a confirmed save.
        d.Method(kCloseMethod, &CustomizationShopSelectPanel::OnClose);
      });
}

// A candidate
// ------------------------------------------------------------------------------------------

void CustomizationShopSelectItem::Init(const Ptr<VTQ_ResourceResponse>& reward) {
  // Stored first, because the load callback and ShowDescription both take the reward from this
  // field.
  response = reward;
  if (_cacheItem) {
    _cacheItem->SetItemDesc("");
    _cacheItem->SetData(reward);
    return ShowDescription();
  }
  // The words appear without waiting for the picture; they are written again once the item cell is
  // there, as its own description takes precedence.
  ShowDescription();
  // Init can run again before the item cell arrives. The running load is enough, since its
  // callback will show the newest reward.
  if (loading) return;
  loading = true;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, ItemMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      reward, [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>&) {
        loading = false;
        cell.SetMode(ui::ItemCellView::Mode::Package);
        // Uses the field and not the reward the load began with: if A was asked for and B was set
        // meanwhile, the cell shows B.
        cell.SetData(response);
        // The reward's picture picks it as its words do.
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [self = Ref<CustomizationShopSelectItem>(this)](Ref<ui::ItemCellView>) {
              if (self) self->OnFunction();
            }));
        _cacheItem = Ref<ui::ItemCellView>(&cell);
        ShowDescription();
        // The mark could not be raised while there was no picture to compare with, so this makes
        // up for SetSelectItem calls made during the load.
        PutMarkOverPicture();
      });
}

// The cell's own description, else the item table's for the reward's icon.
void CustomizationShopSelectItem::ShowDescription() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  std::string desc = _cacheItem ? _cacheItem->ItemDesc() : std::string();
  if (desc.empty()) {
    if (Ptr<data::ResourseDes> des =
            app::ResourseDesManager::Instance()->GetItemByIconId(response->Icon())) {
      desc = des->Description().Str();
    }
  }
  // Written even when no description was found, so a reused cell does not keep the previous
  // reward's words.
  VTRefDataExtension::SetText(*table, DescLabel, desc);
}

void CustomizationShopSelectItem::SetSelectItem(bool selected) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SelectedMark)) {
    VTRefDataBaseExtension::SetVisible(*table, SelectedMark, selected);
  }
  PutMarkOverPicture();
}

// The tick sits on the picture's corner: the picture comes lifted over all its panel draws, so
// the tick is drawn above the picture's parts, wherever they were lifted to.
void CustomizationShopSelectItem::PutMarkOverPicture() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SelectedMark) || !_cacheItem) return;
  Ref<ui::UIWidget> mark = table->GetEngineElement<ui::UIWidget>(SelectedMark);
  if (!mark) return;
  // Starting one below the mark leaves its depth alone when it is already on top. A mark at 5 over
  // parts at 3 and 4 stays at 5; with a part at 9 it moves to 10, and with a part also at 5 it
  // moves to 6.
  int highest = mark->depth() - 1;
  for (const Ref<ui::UIWidget>& part :
       _cacheItem->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (part) highest = std::max(highest, part->depth());
  }
  if (highest >= mark->depth()) mark->SetDepth(highest + 1);
}

// The mark's active state is the sole record of the selection; there is no separate flag. A
// template without a mark always reads as not selected.
bool CustomizationShopSelectItem::IsSelect() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> mark = table && table->Exist(SelectedMark)
                                      ? table->GetEngineElementSceneObject(SelectedMark)
                                      : nullptr;
  return mark && mark->ActiveSelf();
}

void CustomizationShopSelectItem::OnFunction() {
  // Passes the wished state, the opposite of the current one, and leaves the mark alone: the panel
  // clears the other cells and then sets this one.
  if (OnClickItem) OnClickItem(!IsSelect(), Ref<CustomizationShopSelectItem>(this));
}

void CustomizationShopSelectItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CustomizationShopSelectItem>(
      [](engine::ComponentDescriber<CustomizationShopSelectItem>& d) {
        d.Method("OnFunction", &CustomizationShopSelectItem::OnFunction);
      });
}

}  // namespace vt::bag
