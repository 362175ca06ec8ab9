/*
 * Fills the item dialog for a bag stack, a shop offer or a piece of equipment, chosen by the type
 * of the response. SetResponse runs OnInit, which binds the cell and the description through
 * DetailForm, ResourceForm or its own equipment branch and then sets the count chooser and the
 * buttons. The chosen count lives in _num; SetNum keeps the input field and the sale value in step
 * with it, and the button actions receive it. The GeneralEquipMaterial overloads add the generals
 * whose weapons need the item; they rewrite marks and the chooser that OnInit sets, so they belong
 * after SetResponse.
 */
#include "ui/framework/components/items/item_viewer.h"

#include <algorithm>
#include <cstdlib>

#include "app/managers/resource_des_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;

// Given to AddInvisible before every SetResponse on the cell in this file, so the parts are
// already marked hidden when the cell binds its record.
const std::vector<int> kCellHidden = {4, 7, 8, 9, 16};
constexpr int kLevelText = 21601;
constexpr int kOwnedText = 7050;
// A sale's worth beside its button, for the count chosen: paid in the coins the top bar counts.
constexpr std::string_view kSaleValueText = "Sells for {0} coins";
constexpr int kEquipmentLevelText = 6173;
constexpr int kHaveNeedText = 1005;
constexpr int kCountLabelHolder = 12;
constexpr int kIconLabelSource = 2;
constexpr int kIconClickArea = 21;

}  // namespace

// Looks on the element itself first and then among its children, so a template may name either the
// cell or a wrapper around it. The result can be null, and callers have to test it.
Ref<ItemCellView> ItemViewer::Cell() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(CellElement);
  if (!part) return nullptr;
  if (Ref<ItemCellView> cell = part->GetComponent<ItemCellView>()) return cell;
  return part->GetComponentInChildren<ItemCellView>(true);
}

// A null value is stored but nothing is redrawn, so the dialog keeps showing the previous item
// while SaleValue already answers 0.
void ItemViewer::SetResponse(Ptr<protocol::TBase> value) {
  response = std::move(value);
  if (response) OnInit();
}

// The type of the response picks one branch. A type that matches none of them leaves the dialog as
// it was, apart from the lack mark, which is cleared first because only the shop overload of
// GeneralEquipMaterial may turn it on again.
void ItemViewer::OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, LackMark, false);
  if (auto bag = PtrCast<messages::VTQ_BagResponse>(response)) {
    DetailForm(bag->ItemDetail());
    // The count belongs to the stack, not to the item detail that DetailForm has just bound, so it
    // is set separately and afterwards.
    if (Ref<ItemCellView> cell = Cell()) cell->SetItemNum(bag->Nums());
    auto detail = bag->ItemDetail();
    bool sell = detail && detail->IsCanSellNpc();
    bool use = detail && detail->IsCanUse();
    // A count is chosen only for a stack of several that can be sold or used; otherwise the
    // chooser goes away rather than offer a "+" and a Max that cannot move.
    if ((sell || use) && bag->Nums() > 1) {
      // Starts at one piece: a sellable stack of 12 gives a chooser from 1 to 12 that stands at 1.
      SetInputNum(1, 1, bag->Nums());
    } else {
      SetInputNum(0, 0, 0);
    }
    Ext::SetButtonState(*table, LeftButton,
                        sell ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
    // Called here as well because SetInputNum(0, 0, 0) returns before SetNum, so a single piece
    // for sale would otherwise get no value shown.
    ShowSaleValue();
    // A stack combines only where the table names a count for it: a general's soul, which is
    // neither used nor combined here, would otherwise offer a use of nothing.
    bool combine = bag->Synthesis_num() >= 1 && bag->Nums() >= bag->Synthesis_num();
    Ext::SetButtonState(
        *table, RightButton,
        use || combine ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  } else if (auto goods = PtrCast<messages::VTQ_ShopInfoResponse>(response)) {
    // Goods that carry an item detail are passed on to DetailForm from there, so both kinds of
    // offer are covered.
    ResourceForm(goods->Resource());
    if (Ref<ItemCellView> cell = Cell(); cell && goods->Resource()) {
      cell->SetItemNum(goods->Resource()->Num());
    }
    if (goods->State() == 1) {
      Ext::SetButtonState(*table, RightButton, VTUITriggerState::ShowButDisable);
    } else if (goods->Resource() && goods->Resource()->Num() >= 2) {
      SetInputNum(1, 1, goods->Resource()->Num());
    }
    // Comes after SetInputNum, which shows the chooser. The range stays set while the chooser is
    // hidden: an offer of 10 leaves the count at 1 within 1 to 10, and the right button's action
    // receives that count.
    BaseExt::SetVisible(*table, CountChooser, false);
  } else if (auto entry = PtrCast<messages::VTQ_WuQiBagResponse>(response)) {
    BaseExt::SetVisible(*table, GeneralGroup, false);
    auto d = entry->Detail();
    if (d) {
      int8_t type = d->Type();
      if (type == 0 || type == 5 || type == 6) {
        BaseExt::SetVisible(*table, TypeMarkHidden, false);
        BaseExt::SetVisible(*table, TypeMarkShown, true);
      }
      BaseExt::SetVisible(*table, CountChooser, false);
    }
    if (Ref<ItemCellView> cell = Cell()) {
      cell->AddInvisible(kCellHidden);
      cell->SetResponse(entry);
      if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
        // The texts follow SetResponse, so that the dialog's own wording is the last written to
        // the cell's labels.
        Ext::SetText(*cellTable, ItemCellView::NameLabel, d ? d->Name().Str() : "");
        ShowWholeName(*cellTable);
        // Blank in the cell, because the dialog shows the description in its own label further
        // down.
        Ext::SetText(*cellTable, ItemCellView::DescLabel, "");
        if (d && d->Type() == 5) {
          BaseExt::SetVisible(*cellTable, ItemCellView::LevelLabel, true);
          // Type 5 shows its level as the constant's text, a colon and the number, so level 3 ends
          // in ":3".
          Ext::SetText(
              *cellTable, ItemCellView::LevelLabel,
              components::SafeFormat("{0}:{1}", Consts().Get(kEquipmentLevelText), d->Level()));
        }
      }
    }
    if (d) DescriptionFromTable(d->IconID(), d->Description().Str());
    // An equipment entry offers neither action here. SetLeftButton and SetRightButton also pass a
    // state for the same buttons, so the later call decides.
    Ext::SetButtonState(*table, LeftButton, VTUITriggerState::ShowButDisable);
    Ext::SetButtonState(*table, RightButton, VTUITriggerState::ShowButDisable);
  }
}

// Works from what the cell's label holds, both text and colour, so the name must have been written
// to the cell before this is called.
void ItemViewer::ShowWholeName(core::IVTRefData& cell) {
  Ref<UILabel> name = cell.GetEngineElement<UILabel>(ItemCellView::NameLabel);
  if (!name) return;
  // The name heads the dialog across its width, where a long one (a server's names run to 130
  // characters) reads whole in a line or two; the cell's own name under its slot gives way.
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(NameHeading)) {
    Ext::SetText(*table, NameHeading, name->text());
    if (Ref<UILabel> heading = table->GetEngineElement<UILabel>(NameHeading)) {
      heading->SetColor(name->color());
    }
    name->Object().SetActive(false);
    return;
  }
  // The cell's name fits a cell in a row of cells; here it stands alone and has room to be read
  // whole.
  name->SetWidth(std::max(name->width(), kNameWidth));
}

// The table row for the icon wins over the text that came with the record. The fallback goes to
// both description labels; a row fills the first one alone.
void ItemViewer::DescriptionFromTable(int32_t icon, const std::string& fallback) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (auto row = app::ResourseDesManager::Instance()->GetItemByIconId(icon)) {
    Ext::SetText(*table, DescLabel, row->Description().Str());
    return;
  }
  Ext::SetText(*table, DescLabel, fallback);
  Ext::SetText(*table, SecondDescLabel, fallback);
}

void ItemViewer::DetailForm(const Ptr<messages::VTQ_ItemDetailResponse>& detail) {
  Ref<ItemCellView> cell = Cell();
  Ref<core::IVTRefData> table = RefData();
  // All three are needed, so a record without its detail leaves the dialog's texts unchanged.
  if (!cell || !table || !detail) return;
  cell->AddInvisible(kCellHidden);
  cell->SetResponse(detail);
  if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
    Ext::SetText(*cellTable, ItemCellView::NameLabel, detail->GoodsName().Str());
    ShowWholeName(*cellTable);
  }
  // The cell's description line carries the level requirement here. A required level of 0 gives an
  // empty string, which clears a line left by an earlier item.
  cell->SetItemDesc(detail->RequiredLevel() >= 1
                        ? components::ConstFormat(kLevelText, detail->RequiredLevel())
                        : std::string());
  cell->SetClickEvent(Unbound<void(Ref<ItemCellView>)>([](Ref<ItemCellView> tapped) {
    // The handler works on the tapped cell alone and captures nothing from the dialog. Cells that
    // are not a general's soul ignore the tap.
    if (!tapped || !tapped->IsGeneralSoul()) return;
    int32_t generalId = tapped->ItemId() + ItemCellView::kSoulGeneralOffset;
    // A soul's item id plus the offset gives its general's id. The view opens only if the manager
    // returns a record for that general.
    if (state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) {
      state::GeneralMgr::OpenGeneralView(generalId);
    }
  }));
  Ext::SetText(*table, DescLabel, detail->Description().Str());
}

// Handles what has no item detail: equipment and plain currencies. Records with one are handed to
// DetailForm, which does not write the owned count.
void ItemViewer::ResourceForm(const Ptr<messages::VTQ_ResourceResponse>& record) {
  if (!record) return;
  if (record->ItemDetail()) return DetailForm(record->ItemDetail());
  Ref<core::IVTRefData> table = RefData();
  Ref<ItemCellView> cell = Cell();
  if (!table) return;
  BaseExt::SetVisible(*table, GeneralGroup, false);
  auto equipment = record->WuqiDetail();
  if (equipment) {
    if (equipment->Type() == 4 || equipment->Type() == 5) {
      BaseExt::SetVisible(*table, TypeMarkHidden, false);
      BaseExt::SetVisible(*table, TypeMarkShown, true);
    }
    BaseExt::SetVisible(*table, CountChooser, false);
  }
  if (cell) {
    cell->AddInvisible(kCellHidden);
    cell->SetResponse(record);
    if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
      Ext::SetText(*cellTable, ItemCellView::NameLabel, record->Resource().Str());
      if (equipment && equipment->Type() == 5) {
        BaseExt::SetVisible(*cellTable, ItemCellView::LevelLabel, true);
        Ext::SetText(*cellTable, ItemCellView::LevelLabel,
                     components::SafeFormat("{0}:{1}", Consts().Get(kEquipmentLevelText),
                                            equipment->Level()));
      }
    }
  }
  // Filled before the test for the cell, so the description appears even in a template without
  // one.
  DescriptionFromTable(record->Icon(), equipment ? equipment->Description().Str() : "");
  if (!cell) return;
  int64_t owned = 0;
  // Tells "owns none" from "cannot be counted". An owned count of 0 is written as 0, while a
  // currency kind that maps to account_id, or a record with neither id nor kind, leaves the cell's
  // line alone.
  bool write = true;
  if (equipment) {
    owned = ItemCellView::EquipmentCount(equipment->Type(), equipment->Id());
  } else if (record->Resource_id() >= 1) {
    owned = state::PlayerBagMgr::Instance()->GetItemNumByK2(record->Resource_id());
  } else if (record->Type() >= 1) {
    int32_t id = ItemCellView::CurrencyAttribute(record->Type());
    auto attribute = state::PlayerMgr::GetAttributeType(id);
    write = attribute != messages::PlayerAttribute::account_id;
    if (write) owned = state::PlayerMgr::Instance()->GetAttributeI64(attribute);
  } else {
    write = false;
  }
  if (write) cell->SetItemDesc(components::ConstFormat(kOwnedText, owned));
}

// The action is stored even when there is no reference table to draw the button with. It runs from
// _OnFunction on LeftKey, with the count chosen at that moment.
void ItemViewer::SetLeftButton(OnItemAction action, const std::string& text, int spriteId,
                               VTUITriggerState state) {
  leftAction = std::move(action);
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetEventTrigger(*table, LeftButton, state, text, spriteId);
  }
}

void ItemViewer::SetRightButton(OnItemAction action, const std::string& text, int spriteId,
                                VTUITriggerState state) {
  rightAction = std::move(action);
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetEventTrigger(*table, RightButton, state, text, spriteId);
  }
}

// A count below 1 means "no chooser": it is hidden, and the count and range keep their former
// values. Otherwise num should already lie between min and max, because SetNum does not clamp it.
void ItemViewer::SetInputNum(int32_t num, int32_t min, int32_t max) {
  Ref<core::IVTRefData> table = RefData();
  if (num < 1) {
    if (table) BaseExt::SetVisible(*table, CountChooser, false);
    return;
  }
  if (table) BaseExt::SetVisible(*table, CountChooser, true);
  _minNum = min;
  _maxNum = max;
  SetNum(num);
}

// Every change of the count goes through here, so the field, _num and the sale value agree.
// Keeping the value within the range is left to the callers.
void ItemViewer::SetNum(int32_t value) {
  _num = value;
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetInputValue(*table, CountInput, std::to_string(value));
  }
  ShowSaleValue();
}

int64_t ItemViewer::SaleValue() const {
  auto bag = PtrCast<messages::VTQ_BagResponse>(response);
  if (!bag || !bag->ItemDetail() || !bag->ItemDetail()->IsCanSellNpc()) return 0;
  // A stack that sells has a chooser; without one there is a single piece to sell.
  const int32_t count = std::max(_num, 1);
  // Widened before the multiplication, so the product is worked out in 64 bits: a price of 100000
  // for 30000 pieces is 3000000000, more than 32 bits can hold.
  return static_cast<int64_t>(bag->ItemDetail()->Price()) * count;
}

void ItemViewer::ShowSaleValue() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SaleValueLabel)) return;
  const int64_t value = SaleValue();
  // Anything but a sellable stack has a value of 0 and hides the label, so the worth of a previous
  // item does not linger.
  BaseExt::SetVisible(*table, SaleValueLabel, value > 0);
  if (value > 0) {
    Ext::SetText(*table, SaleValueLabel, components::SafeFormat(kSaleValueText, value));
  }
}

// Takes over what was typed in the field. Text that is no count is ignored and _num stays; an
// empty field counts as that too, so the player can clear it and type anew.
void ItemViewer::InputNum() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string* text = Ext::GetInputValue(*table, CountInput);
  if (text == nullptr || text->empty()) return;
  char* end = nullptr;
  long value = std::strtol(text->c_str(), &end, 10);
  // The first test rejects trailing characters such as "12a", the others keep the conversion to 32
  // bits below from cutting a larger number short.
  if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return;  // not a count
  int32_t v = static_cast<int32_t>(value);
  // With a range of 1 to 20, "0" becomes 1 and "35" becomes 20. SetNum writes the corrected number
  // back into the field.
  SetNum(v < _minNum ? _minNum : std::min(v, _maxNum));
}

// Both action keys pass on the current count and do nothing while no action is set. Keys not
// handled here go to the base class.
void ItemViewer::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RightKey:
      if (rightAction) rightAction(_num);
      return;
    case LeftKey:
      if (leftAction) leftAction(_num);
      return;
    // Stops at the ends: with a range of 1 to 5, plus at 5 stays at 5 and minus at 1 stays at 1.
    case PlusKey: return SetNum(_num >= _maxNum ? _maxNum : _num + 1);
    case MinusKey: return SetNum(_num <= _minNum ? _minNum : _num - 1);
    case MaxKey: return SetNum(_maxNum);
    default: break;
  }
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
}

// Builds one entry for each owned general who has a weapon that costs this item. Generals without
// weapon data are passed over, and without a list of generals the result is empty.
std::vector<ItemViewer::WeaponCostItem> ItemViewer::GetRelevanceData(int32_t itemId) {
  std::vector<WeaponCostItem> entries;
  auto generals = state::GeneralMgr::Instance();
  auto bag = state::PlayerBagMgr::Instance();
  List<Ptr<messages::VTQ_GeneralResponse>> owned = generals->GetGenerals();
  if (!owned) return entries;
  for (const auto& general : owned) {
    if (!general) continue;
    auto item = generals->Get(general->General_id());
    if (!item || item->Weapons().empty()) continue;
    for (const auto& slot : item->Weapons()) {
      if (!slot || !slot->Data() || slot->Data()->ItemId() != itemId) continue;
      // Each entry carries the full bag count, not a share of it: with 8 held and two generals
      // needing 5 and 10, the entries read 8 of 5 and 8 of 10. The break keeps a general with
      // several matching slots to one entry, the first.
      entries.push_back({item, bag->GetItemNumByK2(itemId), slot->Data()->ItemNum()});
      break;
    }
  }
  return entries;
}

void ItemViewer::GeneralEquipMaterial(const Ptr<messages::VTQ_BagResponse>& bag) {
  Ref<core::IVTRefData> table = RefData();
  if (!bag || !table) return;
  std::vector<WeaponCostItem> list = GetRelevanceData(bag->ItemId());
  // The generals' group and the chooser exclude each other: the chooser can show only when no
  // general needs the item.
  BaseExt::SetVisible(*table, GeneralGroup, !list.empty());
  // The chooser comes back only for a stack that can be sold or used, as the binding sets it up:
  // shown otherwise (a general's soul), it offered a "1" while the count held was 0.
  auto detail = bag->ItemDetail();
  bool countable = detail && (detail->IsCanSellNpc() || detail->IsCanUse());
  BaseExt::SetVisible(*table, CountChooser, list.empty() && bag->Nums() > 1 && countable);
  if (list.empty()) return;
  GeneralEquipMaterial(list);
  // With the chooser hidden the whole stack becomes the count, so 12 held makes the button actions
  // and the sale value work with 12.
  SetNum(bag->Nums());
}

void ItemViewer::GeneralEquipMaterial(const Ptr<messages::VTQ_ShopInfoResponse>& goods) {
  Ref<core::IVTRefData> table = RefData();
  if (!goods || !table || !goods->Resource() || !goods->Resource()->ItemDetail()) return;
  std::vector<WeaponCostItem> list = GetRelevanceData(goods->Resource()->ItemDetail()->ItemId());
  bool lacking = false;
  // One general short of the need is enough: 8 held against needs of 5 and 10 shows the mark. An
  // empty list leaves it hidden.
  for (const auto& entry : list) lacking = lacking || entry.HaveNumber < entry.Number;
  BaseExt::SetVisible(*table, LackMark, lacking);
  BaseExt::SetVisible(*table, GeneralGroup, !list.empty());
  if (!list.empty()) GeneralEquipMaterial(list);
}

void ItemViewer::GeneralEquipMaterial(const std::vector<WeaponCostItem>& list) {
  auto records = List<WeaponCostItem>::Make();
  for (const auto& entry : list) records.Add(entry);
  // The icons are pooled and bound again for other entries as the list is used, so the callback
  // must cope with an icon that already has its count label.
  VTRefDataExtension::UpdateWrapListPoolUnitRef<VTGeneralIconItem, WeaponCostItem>(
      *this, GeneralList, kIconCard, VTRefDataExtension::kUIComponentResType, kPooledIcons,
      cFGeneralIconItems, records, [this](VTGeneralIconItem& icon, const WeaponCostItem& entry) {
        Ref<core::IVTRefData> iconTable = icon.RefData();
        if (!iconTable) return;
        engine::Transform* holder = iconTable->GetEngineElementTransform(kCountLabelHolder);
        // The label is cloned only into an empty holder, so binding the same icon again reuses the
        // first clone instead of stacking a second on it.
        if (holder != nullptr && holder->ChildCount() == 0) {
          Ref<UILabel> label = core::VTRefDataBaseExtension::Instantiate<UILabel>(
              *iconTable, kCountLabelHolder, kIconLabelSource);
          if (label) {
            label->SetColor(components::kWhite);
            label->SetTextProperty("");
            // Kept so that ClearLabels can destroy what was added to the pooled icons.
            labels.push_back(label);
          }
        }
        if (entry.VTGeneralItem && entry.VTGeneralItem->Data()) {
          icon.SetGeneral(entry.VTGeneralItem->Data(), false);
        }
        if (holder != nullptr && holder->ChildCount() > 0) {
          // Looked up again from the holder, which serves a fresh clone and one from an earlier
          // binding alike.
          if (Ref<UILabel> label = holder->GetChild(0).Object().GetComponent<UILabel>()) {
            label->SetTextProperty(
                components::ConstFormat(kHaveNeedText, entry.HaveNumber, entry.Number));
          }
        }
        BaseExt::SetVisible(*iconTable, kIconClickArea, true);
      });
}

// Each reference is tested because a label may already have gone with its icon. Emptying the list
// makes a second call harmless.
void ItemViewer::ClearLabels() {
  for (const Ref<UILabel>& label : labels) {
    if (label) label->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&label->Object()));
  }
  labels.clear();
}

void ItemViewer::_OnDestroy() {
  // Runs before the base teardown, while the dialog still has its icons, so the clones are taken
  // off them first.
  ClearLabels();
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ItemViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemViewer>([](engine::ComponentDescriber<ItemViewer>& d) {
    DescribeScreen<ItemViewer>(d);
    // InputNum takes no argument and reads the field itself, so it can be called by name when the
    // typed count changes.
    d.Method("InputNum", &ItemViewer::InputNum);
  });
}

}  // namespace vt::ui
