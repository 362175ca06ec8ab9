/*
 * Drives a child's equipment page and the two windows it opens, one for a worn piece and one for
 * the bag. The page requests the child's slots, and the answer either rebuilds the slot cells or
 * patches those it names. Which mark a cell shows decides what a tap does: open the piece's
 * window, open the bag, or look for a source. Both windows hand their keys back through callbacks,
 * so requests leave through the page, which knows the child. Screens, cells and cost rows load
 * asynchronously, so their callbacks test that the owner still exists and read its newest data.
 */
#include "features/family/equipment/child_equips_panel.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::ChildrenSuitInfo;
using messages::VTQ_WuQiBagResponse;
using messages::VTQ_WuQiDetailResponse;

constexpr int32_t kQualityFrames = 100016;
constexpr int32_t kQualityColours = 100014;
constexpr float kCostScale = 0.8f;

// The sprite's name is the dictionary's number for the trait, written as decimal text. Callers
// pass trait 0 when there is no piece or no detail for it, so that case has a frame too.
std::string FrameSprite(int32_t trait) {
  return std::to_string(app::ConstDict::Instance()->GetI32DictValue(kQualityFrames, trait, 0));
}

// The piece a slot holds; null for an empty slot or one whose piece the answer left out.
const VTQ_WuQiDetailResponse* Piece(const ChildrenSuitInfo& slot) {
  if (slot.Instance_id() == 0 || !slot.ChildrenSuitResource()) return nullptr;
  return slot.ChildrenSuitResource()->WuqiDetail().Get();
}

// The action runs once the screen has loaded, when the caller may be gone. Callers therefore
// capture a Ref to themselves, test it, and cast the viewer before using it. Without a screen
// manager the action is never run.
template <class Action>
void WithScreen(int32_t sceneId, Action action) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(std::move(action)));
}

}  // namespace

// Fills the labels first to last, both included, with one attribute line each. With first 10, last
// 13 and two lines, 10 and 11 get text and 12 and 13 become empty, hidden too if hideRest is set.
// A null detail empties the whole range, and lines beyond the last label are dropped.
void ShowEquipAttributes(core::IVTRefData& table, const VTQ_WuQiDetailResponse* detail, int first,
                         int last, bool hideRest) {
  ui::AttributeCtrl::Lines lines;
  if (detail && detail->AttributeMap1()) {
    lines = ui::AttributeCtrl::AttributeDictToListSupportFloat(
        detail->AttributeMap1(), ui::AttributeCtrl::kLineText, ui::AttributeCtrl::kRatio);
  }
  for (int id = first; id <= last; ++id) {
    // A label the table lacks is skipped together with its line; the later lines keep their own
    // labels and do not move up.
    if (!table.Exist(id)) continue;
    const size_t line = static_cast<size_t>(id - first);
    const bool shown = line < lines.size();
    Ext::SetText(table, id, shown ? lines[line] : std::string());
    // This also shows a label again that an earlier, shorter list had hidden, so a reused cell
    // needs no reset of its own.
    if (hideRest) BaseExt::SetVisible(table, id, shown);
  }
}

// ---- detail window ----

void EquipDetailView::Init(const Ptr<ChildrenSuitInfo>& resp) {
  // Stored before the early return, because the load callbacks below read _slot when they finish
  // and not the entry that started them.
  _slot = resp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  const Ptr<messages::VTQ_ResourceResponse>& r = resp->ChildrenSuitResource();
  const VTQ_WuQiDetailResponse* d = r ? r->WuqiDetail().Get() : nullptr;
  // The item cell is made once and then refilled. While its load runs, _isLoading keeps a further
  // Init from starting a second cell.
  if (_itemData) {
    _itemData->SetData(r);
  } else if (!_isLoading && r) {
    _isLoading = true;
    Ref<EquipDetailView> self(this);
    BaseExt::InstantiatePoolUnit<ui::ItemCellView>(
        *table, ItemMount, ui::ItemCellView::kCellPrefab, Ext::kUIComponentResType,
        Unbound<void(Ref<ui::ItemCellView>)>([self](Ref<ui::ItemCellView> cell) {
          if (!self) return;
          // Cleared before the null test, so that after a failed load the next Init can try again.
          self->_isLoading = false;
          if (!cell) return;
          cell->SetMode(ui::ItemCellView::Mode::Simple);
          self->_itemData = cell;
          // The slot of this moment: a refresh during the load has replaced the first one.
          if (self->_slot) cell->SetData(self->_slot->ChildrenSuitResource());
        }));
  }
  // Level 0 reads "+0" here, whereas the slot cell leaves its label blank below level 1.
  Ext::SetText(*table, LevelLabel, Format("+{0}", resp->Level()));
  if (d) {
    // The name is wrapped in a colour tag looked up by trait: a colour text of ff0000 and the name
    // Ring would give [ff0000]Ring[-], where the last mark ends the colour.
    Ext::SetText(
        *table, NameLabel,
        "[" + app::ConstDict::Instance()->GetStringDictValue(kQualityColours, d->Trait()).Str() +
            "]" + d->Name().Str() + "[-]");
    Ext::SetText(*table, DescLabel, d->Description().Str());
  }
  Ext::SetText(*table, ResourceLabel, r ? r->Resource().Str() : std::string());
  ShowEquipAttributes(*table, d, FirstAttribute, LastAttribute, false);
  BindCosts();
}

// Works in two passes. The first call finds no list, starts its load and returns; the load's
// callback stores the list and calls this again, which then builds the rows. Later calls from Init
// go straight to the build.
void EquipDetailView::BindCosts() {
  if (_consumablePrefabControl) {
    if (_slot) _consumablePrefabControl->Build(_slot->ConsumeResource());
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CostMount) : nullptr;
  // A load already under way will bind the newest _slot by itself, so a second one would only add
  // a duplicate list under the mount.
  if (_loadingCost || !mount) return;
  _loadingCost = true;
  Ref<EquipDetailView> self(this);
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(mount),
                                [self](const Ref<ui::ConsumablePrefabControl>& list) {
                                  if (!self) return;
                                  self->_loadingCost = false;
                                  if (!list) return;
                                  self->_consumablePrefabControl = list;
                                  // Read at the window's size, not at the half size of cost rows.
                                  list->StyleItemScale(kCostScale);
                                  // The control is set by now, so this call ends in the first
                                  // branch and cannot start another load.
                                  self->BindCosts();
                                });
}

// Only the close key is handled by the window itself. Other keys go to OnOperation, which the slot
// that opened the window has set.
void EquipDetailView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void EquipDetailView::OnFunction(int keyEvent) {
  if (OnOperation) OnOperation(keyEvent);
}

void EquipDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipDetailView>(ui::DescribeScreen<EquipDetailView>);
}

// ---- bag item ----

void EquipSuiteItem::Init(const Ptr<VTQ_WuQiBagResponse>& item) {
  // Kept even when there is nothing to draw on, since the bag window reads the instance id from it
  // when a key of this cell is pressed.
  Resp = item;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  const VTQ_WuQiDetailResponse* d = item->Detail().Get();
  Ext::SetText(*table, NameLabel, d ? d->Name().Str() : std::string());
  Ext::SetSpriteName(*table, QualityFrame, FrameSprite(d ? d->Trait() : 0));
  if (d) Ext::SetSpriteName(*table, Icon, std::to_string(d->IconID()));
  // Unused labels are emptied but stay visible, unlike those of a slot cell.
  ShowEquipAttributes(*table, d, FirstAttribute, LastAttribute, false);
}

void EquipSuiteItem::OnFunction(int keyEvent) {
  if (OnAction) OnAction(keyEvent, Ref<EquipSuiteItem>(this));
}

void EquipSuiteItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipSuiteItem>();
}

// ---- bag window ----

void ChildEquipBagView::Init(const std::vector<SuitButton>& buttons, int8_t bodyPart) {
  // Must be set before a tab is chosen below, because ButtonClick filters the pieces by it.
  _currentSelectIndex = bodyPart;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ChildEquipBagView> self(this);
  Ext::UpdateListRef<ui::EmptyItem, SuitButton>(
      *this, ButtonParent, ButtonTemplate, suiteButtons, buttons,
      [self](ui::EmptyItem& button, const SuitButton& suit) {
        // Index carries the suit part, by which ButtonClick finds the tab again.
        button.Index = suit.first;
        button.SetButtonText(suit.second);
        if (self) {
          button.SetAction(
              Callback<void(int32_t)>(Bind(self.Get(), &ChildEquipBagView::ButtonClick)));
        }
      },
      nullptr, nullptr, true);
  if (buttons.empty()) return;
  // The first suit that has a piece for this slot, else the first suit.
  const auto items =
      state::EquipBagManager::HasInstance()
          ? state::EquipBagManager::Instance()->GetAllTypeEquipData(ChildEquipsPanel::EQUIP_TYPE)
          : state::EquipBagManager::Entries();
  Ref<ui::EmptyItem> chosen;
  // The order of the tabs decides, not that of the bag. With tabs for suits 3, 7 and 9 and fitting
  // pieces of 9 and 7 in the bag, the tab of 7 is chosen. Tabs and suits share their positions,
  // and the double bound covers lists of different length.
  for (size_t k = 0; k < buttons.size() && k < suiteButtons.size() && !chosen; ++k) {
    for (int i = 0; items && i < items.Count(); ++i) {
      const auto& d = items[i] ? items[i]->Detail() : nullptr;
      if (d && d->SuitPart() == buttons[k].first && d->BodyPart() == _currentSelectIndex) {
        chosen = suiteButtons[k];
        break;
      }
    }
  }
  if (!chosen && !suiteButtons.empty()) chosen = suiteButtons[0];
  if (!chosen) return;
  // Its tab shows chosen as a click would have left it; the key alone changes no toggle.
  if (Ref<ui::UIToggle> toggle = chosen->Object().GetComponent<ui::UIToggle>()) {
    toggle->Set(true, false);
  }
  chosen->OnToggleClick();
}

// Brings the chosen tab into view and lists the suit's pieces that fit the slot the window was
// opened for.
void ChildEquipBagView::ButtonClick(int32_t suitPart) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const Ref<ui::EmptyItem>& button : suiteButtons) {
    if (!button || button->Index != suitPart) continue;
    Ref<ui::EmptyItem> target = button;
    Ref<ChildEquipBagView> self(this);
    // The scroll runs kScrollFrames frames later, at the end of a frame. The window, the tab or
    // the scroll element may be gone by then, so each is tested again.
    core::VTTickHelper::Waitfor(Unbound<void()>([self, target] {
                                  if (!self || !target) return;
                                  Ref<core::IVTRefData> t = self->RefData();
                                  if (!t || !t->Exist(ButtonScroll)) return;
                                  // Just into view: suits that all show stay at the top.
                                  Ext::MovePanelToHotArea(*t, ButtonScroll,
                                                          &target->Object().GetTransform(), true,
                                                          nullptr, true, kScrollStrength, 0.0f);
                                }),
                                kScrollFrames, core::FrameCountType::EndOfFrame, this);
    break;
  }
  // The handler below writes into this local by reference, so it has to run before Dispatch
  // returns. If nobody answers, the list stays empty and the window shows no pieces.
  auto items = List<Ptr<VTQ_WuQiBagResponse>>::Make();
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_EQUIP_ALL_TYPE_SUITE,
      app::MakeInput(static_cast<int32_t>(ChildEquipsPanel::EQUIP_TYPE), suitPart),
      Unbound<void(const Ptr<app::OutEventParam>&)>([&items](const Ptr<app::OutEventParam>& out) {
        if (out) items = out->GetParam<List<Ptr<VTQ_WuQiBagResponse>>>(0);
      }));
  auto fitting = List<Ptr<VTQ_WuQiBagResponse>>::Make();
  for (int i = 0; items && i < items.Count(); ++i) {
    // The event has narrowed the pieces to one suit; this narrows them to one slot. Body parts 1,
    // 2 and 2 with slot 2 leave the last two.
    if (items[i] && items[i]->Detail() && items[i]->Detail()->BodyPart() == _currentSelectIndex) {
      fitting.Add(items[i]);
    }
  }
  Ref<ChildEquipBagView> self(this);
  Ext::UpdateListRef<EquipSuiteItem, Ptr<VTQ_WuQiBagResponse>>(
      *this, ItemParent, ItemTemplate, equipSuiteItems, fitting,
      [self](EquipSuiteItem& cell, const Ptr<VTQ_WuQiBagResponse>& item) {
        if (self) cell.OnAction = Bind(self.Get(), &ChildEquipBagView::OnItemAction);
        cell.Init(item);
      },
      nullptr, nullptr, true);
}

// The key code doubles as the request type. EquipKey also closes the window, while other codes
// leave it open.
void ChildEquipBagView::OnItemAction(int code, Ref<EquipSuiteItem> cell) {
  if (!cell || !cell->Resp) return;
  const int32_t instance = cell->Resp->Instance_id();
  // The callback and the instance id are copied first, because OnBack may end this window and the
  // cell before the request is sent.
  Callback<void(int, int32_t)> request = OnRequest;
  if (code == EquipKey) OnBack();
  if (request) request(code, instance);
}

void ChildEquipBagView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ChildEquipBagView::Describe(engine::ComponentRegistry& registry) {
  EquipSuiteItem::Describe(registry);
  registry.Register<ChildEquipBagView>(ui::DescribeScreen<ChildEquipBagView>);
}

// ---- slot ----

void ChildEquipsSlotItem::Init(const Ptr<ChildrenSuitInfo>& entry) {
  // Each answer replaces the entry here; taps, bag checks and an open detail window all read it
  // from Resp.
  Resp = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  Ext::SetText(*table, LevelLabel,
               entry->Level() < 1 ? std::string() : Format("+{0}", entry->Level()));
  // Cells are reused between answers, and OnFunction picks its action by which of these three is
  // active. A mark left over from the previous entry would open the wrong window.
  BaseExt::SetVisible(*table, Icon, false);
  BaseExt::SetVisible(*table, CanEquipMark, false);
  BaseExt::SetVisible(*table, NoneMark, false);
  ShowEquipAttributes(*table, nullptr, FirstAttribute, LastAttribute, true);
  // An instance id of 0 means an empty slot: it gets the frame of trait 0, and the bag decides
  // which of the two marks it shows.
  if (entry->Instance_id() == 0) {
    Ext::SetSpriteName(*table, QualityFrame, FrameSprite(0));
    return CheckHaveEquip();
  }
  const VTQ_WuQiDetailResponse* d = Piece(*entry);
  // A piece the answer left out shows the slot as taken, without a picture to open.
  Ext::SetSpriteName(*table, QualityFrame, FrameSprite(d ? d->Trait() : 0));
  // None of the three marks is active after this return, so a tap on the slot does nothing.
  if (!d) return;
  Ext::SetSpriteName(*table, Icon, std::to_string(d->IconID()));
  BaseExt::SetVisible(*table, Icon, true);
  ShowEquipAttributes(*table, d, FirstAttribute, LastAttribute, true);
}

// Shows one of two marks on an empty slot, depending on whether the bag has a piece for it. A
// taken slot returns early, so a caller need not check that first.
void ChildEquipsSlotItem::CheckHaveEquip() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp || Resp->Instance_id() != 0) return;
  // Stays false when no handler answers, which then shows NoneMark. As with the bag's list, the
  // handler must write it before Dispatch returns.
  bool has = false;
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::HAVE_PART_EQUIP,
      app::MakeInput(static_cast<int32_t>(Resp->Index()),
                     static_cast<int32_t>(ChildEquipsPanel::EQUIP_TYPE)),
      Unbound<void(const Ptr<app::OutEventParam>&)>([&has](const Ptr<app::OutEventParam>& out) {
        if (out) has = out->GetParam<bool>(0);
      }));
  BaseExt::SetVisible(*table, CanEquipMark, has);
  BaseExt::SetVisible(*table, NoneMark, !has);
}

void ChildEquipsSlotItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  // An element the table lacks counts as not shown, so its branch is passed over.
  auto shown = [&](int id) {
    Ref<engine::SceneObject> node =
        table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
    return node && node->ActiveSelf();
  };
  if (shown(Icon)) {
    Ref<ChildEquipsSlotItem> self(this);
    WithScreen(EquipDetailView::kSceneId, [self](Ref<ui::IVTSceneViewer> viewer) {
      auto detail = RefCast<EquipDetailView>(viewer);
      if (!self || !detail) return;
      // Remembered so that an upgrade can refresh the window and taking the piece off can close
      // it.
      self->_detail = detail;
      detail->OnOperation = Bind(self.Get(), &ChildEquipsSlotItem::OnDetailOperation);
      // Resp is read when the screen has loaded, so an answer that came in meanwhile is already
      // shown.
      detail->Init(self->Resp);
    });
    return;
  }
  // The page opens the bag, since it holds the suit tabs and the child that the request needs.
  if (shown(CanEquipMark)) {
    if (OnPrepareEquip) OnPrepareEquip(Ref<ChildEquipsSlotItem>(this));
    return;
  }
  if (shown(NoneMark)) {
    if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
      finder->OpenFindView(Resp->SuitFind(), 0);
    }
  }
}

// An upgrade leaves the window open, to be refreshed when the answer plays the update animation.
// Taking off closes it at once, without waiting for the answer.
void ChildEquipsSlotItem::OnDetailOperation(int key) {
  switch (key) {
    case EquipDetailView::UpgradeKey:
      if (OnRequest) OnRequest(ChildEquipsPanel::UpgradeReq, Ref<ChildEquipsSlotItem>(this));
      return;
    case EquipDetailView::TakeOffKey: {
      if (OnRequest) OnRequest(ChildEquipsPanel::TakeOffReq, Ref<ChildEquipsSlotItem>(this));
      if (_detail) _detail->OnBack();
      return;
    }
    default: break;
  }
}

void ChildEquipsSlotItem::PlayEquipAnimation() {
  if (Ref<core::IVTRefData> table = RefData())
    Ext::StartAnimation(*table, EquipAnimation, true, true);
}

// Expects Init to have run with the new entry, because the open window is refilled from Resp.
// _detail still points to the window after it has closed, hence the test for a destroyed one.
void ChildEquipsSlotItem::PlayUpdateAnimation() {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::StartAnimation(*table, UpgradeAnimation, true, true);
  }
  // Only the window this slot opened follows it: an answer naming several slots leaves another
  // slot's window on its own piece.
  if (_detail && !_detail->IsDestroyed()) _detail->Init(Resp);
}

void ChildEquipsSlotItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildEquipsSlotItem>();
}

// ---- page ----

void ChildEquipsPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kSuitAnswer);
  // The bag's event keeps the marks of empty slots current between answers. _OnDestroy removes the
  // same binding, so the two must be changed together.
  app::GameEventManager::Instance()->Register(state::EquipBagManager::kCharacterEquipEvent,
                                              Bind(this, &ChildEquipsPanel::RefreshEquipUI));
}

void ChildEquipsPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kSuitAnswer);
  // The event manager may already be gone when the page is destroyed, so it is tested before use.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(state::EquipBagManager::kCharacterEquipEvent,
                                                  Bind(this, &ChildEquipsPanel::RefreshEquipUI));
  }
  VTRefThriftBehaviour::_OnDestroy();
}

// Sends nothing until a child is set. An instance id of 0 is passed by requests that name no
// single piece, such as loading or upgrading all.
void ChildEquipsPanel::Send(int8_t reqType, int32_t instanceId) {
  if (!_current) return;
  net::RequestFactory::SendVTQ_ChildrenSuitRequest(reqType, _current->General_id(), instanceId);
}

// Only asks for the data; the slots are filled in _OnInit when the answer arrives. A null child
// sends no request.
void ChildEquipsPanel::Init(const Ptr<messages::VTQ_GeneralResponse>& child) {
  _current = child;
  Send(LoadReq, 0);
}

// Each part of the answer is optional, and a part that is not set leaves its share of the page as
// it was.
void ChildEquipsPanel::_OnInit() {
  const Ptr<messages::VTQ_ChildrenSuitResponse>& answer = VTThriftData();
  if (!answer) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (answer->__isset.suitButton) {
    // Kept in the page because PrepareEquip hands these tabs to the bag window on each opening,
    // which may be long after the answer that brought them.
    buttons.clear();
    for (const auto& [part, name] : answer->SuitButton()) buttons.emplace_back(part, name.Str());
  }
  if (answer->__isset.childrenSuitInfoList) {
    const auto& slots = answer->ChildrenSuitInfoList();
    // A full answer makes the list of cells anew from its slots. Any other type only patches: one
    // naming the indexes 2 and 4 changes those two cells and leaves the rest alone.
    if (answer->RespType() == FullAnswer) {
      Ref<ChildEquipsPanel> self(this);
      Ext::UpdateListRef<ChildEquipsSlotItem, Ptr<ChildrenSuitInfo>>(
          *table, SlotParent, SlotTemplate, childEquipsSlotItems, slots,
          [self](ChildEquipsSlotItem& cell, const Ptr<ChildrenSuitInfo>& entry) {
            if (self) {
              // The callbacks are set here alone; a patching answer reuses the cells and relies on
              // them still being there.
              cell.OnRequest = Bind(self.Get(), &ChildEquipsPanel::SlotRequest);
              cell.OnPrepareEquip = Bind(self.Get(), &ChildEquipsPanel::PrepareEquip);
            }
            cell.Init(entry);
          },
          nullptr, nullptr, true);
    } else {
      for (int i = 0; slots && i < slots.Count(); ++i) {
        if (!slots[i]) continue;
        for (const Ref<ChildEquipsSlotItem>& cell : childEquipsSlotItems) {
          if (!cell || !cell->Resp || cell->Resp->Index() != slots[i]->Index()) continue;
          // Has to come before the animation, since PlayUpdateAnimation passes the cell's current
          // entry on to the open window.
          cell->Init(slots[i]);
          // Types 1 and 5 play the equip animation, 3 and 6 the update one. Any other type that
          // gets here refreshes the cell without an animation.
          switch (answer->RespType()) {
            case 1:
            case 5: cell->PlayEquipAnimation(); break;
            case 3:
            case 6: cell->PlayUpdateAnimation(); break;
            default: break;
          }
          // Leaves the loop over the cells, as one cell stands for each index, and goes on with
          // the next slot of the answer.
          break;
        }
      }
    }
  }
  if (answer->__isset.attrList) {
    const auto& rows = answer->AttrList();
    // A list that is set but null counts as empty: the mark appears, and the empty list passed
    // below clears the old rows.
    BaseExt::SetVisible(*table, NoBonusMark, !rows || rows.Empty());
    Ext::UpdateListRef<ui::VTRefData, Ptr<messages::ChildrenSuitAttributesAll>>(
        *table, BonusParent, BonusTemplate, labels,
        rows ? rows : List<Ptr<messages::ChildrenSuitAttributesAll>>::Make(),
        [](ui::VTRefData& row, const Ptr<messages::ChildrenSuitAttributesAll>& line) {
          if (!line) return;
          Ext::SetText(row, 1, line->Title().Str());
          Ext::SetText(row, 2, line->Desc().Str());
        });
    // The rows' table lays them out again at once, for texts of another length.
    Ext::Reposition(*table, BonusParent, false, true, true);
  }
}

// The instance id is read at the moment of the key press, so the request names the piece the slot
// holds then.
void ChildEquipsPanel::SlotRequest(int reqType, Ref<ChildEquipsSlotItem> slot) {
  if (!slot || !slot->Resp) return;
  Send(static_cast<int8_t>(reqType), slot->Resp->Instance_id());
}

void ChildEquipsPanel::PrepareEquip(Ref<ChildEquipsSlotItem> slot) {
  if (!slot || !slot->Resp) return;
  Ref<ChildEquipsPanel> self(this);
  // Copied before the load, so the bag opens for the slot that was tapped even if an answer
  // replaces its entry meanwhile. A slot's index is the same number as the body part of the pieces
  // that fit it.
  const int8_t bodyPart = slot->Resp->Index();
  WithScreen(ChildEquipBagView::kSceneId, [self, bodyPart](Ref<ui::IVTSceneViewer> viewer) {
    auto bag = RefCast<ChildEquipBagView>(viewer);
    if (!self || !bag) return;
    // The bag knows only a request type and an instance id; Send adds the child. The page may be
    // gone before the window, so it is tested on each request.
    bag->OnRequest = Unbound<void(int, int32_t)>([self](int reqType, int32_t instance) {
      if (self) self->Send(static_cast<int8_t>(reqType), instance);
    });
    bag->Init(self->buttons, bodyPart);
  });
}

// Rechecks only the slots whose index equals the changed piece's body part: a piece for part 3
// leaves the marks of the others alone. The null result means there is nothing to report to the
// sender.
Ptr<app::OutEventParam> ChildEquipsPanel::RefreshEquipUI(const Ptr<app::InputEventParam>& arg) {
  auto item = arg ? arg->GetParam<Ptr<VTQ_WuQiBagResponse>>(0) : nullptr;
  if (!item || !item->Detail()) return nullptr;
  for (const Ref<ChildEquipsSlotItem>& cell : childEquipsSlotItems) {
    if (cell && cell->Resp && cell->Resp->Index() == item->Detail()->BodyPart()) {
      cell->CheckHaveEquip();
    }
  }
  return nullptr;
}

// The three bulk keys send instance id 0, because they concern the child's whole set and not one
// piece.
void ChildEquipsPanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case EquipBestKey: return Send(5, 0);
    case TakeOffAllKey: return Send(4, 0);
    case UpgradeAllKey: return Send(3, 0);
    case GotoKey:
      if (auto screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
      }
      return;
    default: break;
  }
}

void ChildEquipsPanel::Describe(engine::ComponentRegistry& registry) {
  ChildEquipsSlotItem::Describe(registry);
  registry.Register<ChildEquipsPanel>();
}

}  // namespace vt::family
