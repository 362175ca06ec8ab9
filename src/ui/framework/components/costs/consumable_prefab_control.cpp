/*
 * Builds a row of cost cells from a pool, binds each to its record and reports whether all costs
 * are met. `Build` first frees the old binders, then gives each cell a free one, adapts its text
 * to the drawn size, sets its tap and adds an extra button where the goods kind calls for it.
 * Later count changes come back through `OnNumberChange`, which moves the exchange button and
 * repeats the check. The extra buttons are kept in one table shared by all controls and keyed by
 * cell, so a reused cell finds the button it already has.
 */
#include "ui/framework/components/costs/consumable_prefab_control.h"

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/buy_item_view.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

constexpr int kUIComponent = VTRefDataExtension::kUIComponentResType;
using Record = Ptr<messages::VTQ_ResourceResponse>;
// The least size, in screen pixels, at which a cell's have/need can still be read.
constexpr float kLeastTextPixels = components::kLeastReadingSize;

// How high the cell's have/need (or another of its counts) is drawn, in screen pixels: its font
// size once its text is laid out (a long figure shrinks to its box), through the scales of the cell
// and of everything above it, against the scale of the topmost root (the screen's).
float CountPixels(ItemCellView& cell, int id = ItemCellView::HaveNeedLabel) {
  Ref<core::IVTRefData> table = cell.RefData();
  Ref<UILabel> label = table && table->Exist(id) ? table->GetEngineElement<UILabel>(id) : nullptr;
  // A missing label, or a root without a positive scale, yields exactly the least size, so the
  // callers take the text as readable and hide nothing.
  if (!label) return kLeastTextPixels;
  const engine::Transform* top = &label->GetTransform();
  while (top->Parent() != nullptr) top = top->Parent();
  // Dividing by the root's scale cancels the scaling of the whole screen. A font size of 20 with a
  // label scale of 0.001 under a root of 0.002 gives 10 pixels.
  const float unit = top->LossyScale().y;
  if (unit <= 0) return kLeastTextPixels;
  label->printedText();  // lays the text out, which settles the size it shrinks to
  return static_cast<float>(label->finalFontSize()) * label->GetTransform().LossyScale().y / unit;
}

}  // namespace

void ConsumablePrefabControl::Build(const Records& records, const std::vector<int>* hiddenParts) {
  if (!records) return DataNullProess();
  // Frees the binders before the cells are filled; the loop below takes the first one not in use,
  // so without this each rebuild would add new binders and leave the old ones listening.
  ClearListenItem();
  // Copied, so the cell callback does not depend on how long the caller's vector lives. An empty
  // list counts the same as none: the hidden parts are then chosen from the record.
  std::vector<int> hidden = hiddenParts ? *hiddenParts : std::vector<int>();
  VTRefDataExtension::UpdateListPoolUnitRef<ItemCellView, Record>(
      *this, CellTable, itemPrefabId, kUIComponent, consumablePrefabs, records,
      [this, hidden](ItemCellView& cell, const Record& record) {
        if (!record) return;
        cell.AddInvisible(hidden.empty() ? ItemCellView::GetItem6CostShowNodes(*record) : hidden);
        cell.SetVisible(ItemCellView::QualityFrame, static_cast<bool>(record->ItemDetail()));
        if (Ref<SpringPosition> spring = cell.Object().GetComponent<SpringPosition>()) {
          cell.Object().Scene().DestroyImmediate(Ref<engine::Component>(spring.Get()));
        }
        cell.SetScale(itemScale);
        ConsumableListenItem* binder = nullptr;
        for (auto& listen : _listens) {
          if (!listen->Using()) {
            binder = listen.get();
            break;
          }
        }
        if (binder == nullptr) {
          // Binders are held by pointer, so growth of the list does not move those already
          // registered with the stores or captured by a cell's tap.
          _listens.push_back(std::make_unique<ConsumableListenItem>());
          binder = _listens.back().get();
        }
        // Has to be set before `Bind`, which reports the first count through it. `Bind` carries it
        // over its own clearing, so it also survives the second binding below.
        binder->NumberChangeCallBack = [self = Ref<ConsumablePrefabControl>(this)](
                                           ItemCellView& changed, bool afterBinding) {
          if (self) self->OnNumberChange(changed, afterBinding);
        };
        binder->Bind(cell, record);
        // A screen that shows its cells too small for the have/need to be read leaves it out
        // (such screens say the counts in texts of their own). A pair too long to read at the
        // cell's size (a lord's 125000 coins against 1200) gives way to the amount asked alone,
        // shorter, so that the cell still says what it costs.
        if (CountPixels(cell) + 0.5f < kLeastTextPixels) {
          // The switch to the required amount happens only with the default hidden parts. When the
          // caller chose the parts, or the required label already shows, the have/need is simply
          // hidden.
          if (hidden.empty() && !cell.IsVisible(ItemCellView::RequiredLabel)) {
            cell.AddInvisible(ItemCellView::NoBackslashNodeIds);
            cell.SetVisible(ItemCellView::QualityFrame, static_cast<bool>(record->ItemDetail()));
            // Fills the cell again after its parts have changed. `Bind` clears first, so the
            // registrations are not doubled, but the owner's `onGetItem` is called a second time
            // for this cell.
            binder->Bind(cell, record);
            if (CountPixels(cell, ItemCellView::RequiredLabel) + 0.5f < kLeastTextPixels) {
              cell.SetVisible(ItemCellView::RequiredLabel, false);
            }
          }
          cell.SetVisible(ItemCellView::HaveNeedLabel, false);
        }
        cell.SetClickEvent(Unbound<void(Ref<ItemCellView>)>(
            [listen = Ref<ConsumableListenItem>(binder)](Ref<ItemCellView> tapped) {
              // The binder may have moved to another cell since this handler was set. A tap counts
              // only while the binder still holds the tapped cell; otherwise it would open the
              // source of a different cost.
              if (listen && tapped && listen->Cell() == tapped) listen->OnFunction(*tapped);
            }));
        ConsumablePrefabControlExtend::AddButton(cell, record, nullptr);
      },
      [this] {
        // The check runs here, once the cells are bound. Reports made during binding carry a false
        // flag and skip it, so the screen does not get an answer from a half-filled row.
        if (checkCallBack) checkCallBack(IsSatisfied());
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, CellTable, false, true);
        }
      },
      false);
}

void ConsumablePrefabControl::Build(const Record& record, const std::vector<int>* hiddenParts) {
  if (!record) return DataNullProess();
  // One record becomes a list of one, so both forms share the same binding, text and button steps.
  Records records = Records::Make();
  records.Add(record);
  Build(records, hiddenParts);
}

void ConsumablePrefabControl::DataNullProess() {
  // Cells are switched off, not destroyed, and `IsSatisfied` passes over inactive ones. The check
  // callback is not called on this path.
  for (const Ref<ItemCellView>& cell : consumablePrefabs) {
    if (cell) cell->Object().SetActive(false);
  }
}

void ConsumablePrefabControl::OnNumberChange(ItemCellView& cell, bool afterBinding) {
  if (onGetItem) onGetItem(Ref<ItemCellView>(&cell));
  // The count text may have a new width, and the exchange button's place is computed from that
  // width.
  ConsumablePrefabControlExtend::ListenPositionChanger(cell);
  if (afterBinding && checkCallBack) checkCallBack(IsSatisfied());
}

bool ConsumablePrefabControl::IsSatisfied() {
  // Starts as true, so a row without active cells counts as satisfied. Inactive cells are skipped
  // because they may still hold an earlier record.
  bool satisfied = true;
  for (const Ref<ItemCellView>& cell : consumablePrefabs) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    // Every active cell is read, so that each short one turns red.
    if (cell->IsLess()) satisfied = false;
  }
  return satisfied;
}

void ConsumablePrefabControl::ClearListenItem() {
  for (auto& listen : _listens) listen->Clear();
}

void ConsumablePrefabControl::AdjustPosition(float x, float y, float z) {
  if (Ref<core::IVTRefData> table = RefData()) {
    core::VTRefDataBaseExtension::SetPosition(*table, CellTable, {x, y, z}, true);
  }
}

namespace {
// Shared lookup for the style setters. Without reference data or a table the change is silently
// dropped and not kept for later.
template <class F>
void WithTable(core::VTRefBehaviour& owner, F&& change) {
  Ref<core::IVTRefData> data = owner.RefData();
  if (!data) return;
  if (Ref<UITable> table = data->GetEngineElement<UITable>(ConsumablePrefabControl::CellTable)) {
    change(*table);
  }
}
}  // namespace

void ConsumablePrefabControl::StyleColumns(int columns) {
  WithTable(*this, [columns](UITable& t) { t.columns = columns; });
}
void ConsumablePrefabControl::StylePivot(Pivot pivot) {
  WithTable(*this, [pivot](UITable& t) { t.pivot = pivot; });
}
void ConsumablePrefabControl::StyleCellAlignment(Pivot pivot) {
  WithTable(*this, [pivot](UITable& t) { t.cellAlignment = pivot; });
}
void ConsumablePrefabControl::StyleItemPadding(float x, float y, float) {
  WithTable(*this, [x, y](UITable& t) { t.padding = {x, y}; });
}

void ConsumablePrefabControl::_OnDestroy() {
  // The binders must leave the stores before the control goes, since their callbacks lead back
  // into it.
  ClearListenItem();
  VTRefBehaviour::_OnDestroy();
}

void ConsumablePrefabControl::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConsumablePrefabControl>();
}

// Extra buttons. -----------------------------------------------------------------------------

Ref<engine::SceneObject> ConsumablePrefabControlExtend::ButtonOf(const ItemCellView& cell) {
  for (auto& entry : bindButtonDict) {
    if (entry.cell.Get() == &cell) return entry.button;
  }
  return nullptr;
}

void ConsumablePrefabControlExtend::AddButton(ItemCellView& cell, const Record& record,
                                              Callback<void()> action) {
  // Entries whose cell or button has been destroyed go first, so the shared table does not grow
  // with dead pairs and the lookups below meet live ones.
  std::erase_if(bindButtonDict, [](const auto& entry) { return !entry.cell || !entry.button; });
  int goods = record && record->ItemDetail() ? record->ItemDetail()->SingleGoodsType() : -1;
  if (goods == kExchangeGoods) return CreateExchangeButton(cell, record, std::move(action));
  if (goods == kPlusGoods) return CreatePlusButton(cell, record, std::move(action));
  // A cell reused for a record of another goods kind, or without item details, loses the button
  // from its earlier use. The -1 above stands for missing details.
  RemoveButton(cell);
}

void ConsumablePrefabControlExtend::CreateExchangeButton(ItemCellView& cell, const Record& record,
                                                         Callback<void()> action) {
  Create(cell, record, std::move(action), false);
}

void ConsumablePrefabControlExtend::CreatePlusButton(ItemCellView& cell, const Record& record,
                                                     Callback<void()> action) {
  Create(cell, record, std::move(action), true);
}

void ConsumablePrefabControlExtend::Create(ItemCellView& cell, const Record& record,
                                           Callback<void()> action, bool plus) {
  Ref<ItemCellView> owner(&cell);
  auto click = [owner, record, plus] {
    if (plus) return OnPlus(owner);
    OnExchange(owner, record);
  };
  auto setClick = [click](engine::SceneObject& button) {
    Ref<VTUIEventTrigger> trigger = button.GetComponent<VTUIEventTrigger>();
    if (!trigger) return;
    VTUIEventTrigger::EventTrigger entry;
    entry.parent = trigger;
    entry.type = VTUIEventTrigger::EventType::OnClick;
    entry.delegates.Add(MakePtr<EventDelegate>(Unbound<void()>(click)));
    // The whole trigger list is replaced, not extended. A reused button would otherwise still run
    // the click for its previous record as well as the new one.
    trigger->triggers = {entry};
    trigger->key = 0;
  };
  // An existing button is only placed again and given the new click; `action` runs only when a new
  // button has been made.
  if (Ref<engine::SceneObject> button = ButtonOf(cell)) {
    Place(cell, *button, plus);
    setClick(*button);
    return;
  }
  Ref<core::IVTRefData> table = cell.RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::Transform>(
      *table, &cell.GetTransform(), plus ? kPlusButton : kExchangeButton, kUIComponent,
      Unbound<void(Ref<engine::Transform>)>(
          [owner, plus, setClick, action](Ref<engine::Transform> made) {
            if (!made) return;
            // The cell may be gone, or may have gained a button from another request, by the time
            // this one is delivered. The surplus object is destroyed, which keeps the table at one
            // button per cell.
            if (!owner || ButtonOf(*owner)) {
              made->Object().Scene().Destroy(Ref<engine::SceneObject>(&made->Object()));
              return;
            }
            core::TransformExtension::Default(*made, &owner->GetTransform(), true);
            Place(*owner, made->Object(), plus);
            setClick(made->Object());
            bindButtonDict.push_back({owner, Ref<engine::SceneObject>(&made->Object()), plus});
            if (action) action();
          }));
}

void ConsumablePrefabControlExtend::RemoveButton(ItemCellView& cell) {
  for (auto it = bindButtonDict.begin(); it != bindButtonDict.end(); ++it) {
    if (it->cell.Get() != &cell) continue;
    // The reference is copied out before the erase, which invalidates the iterator. Returning
    // straight after also keeps the loop from stepping an invalid one.
    Ref<engine::SceneObject> button = it->button;
    bindButtonDict.erase(it);
    if (button) button->Scene().DestroyImmediate(button);
    return;
  }
}

void ConsumablePrefabControlExtend::ListenPositionChanger(ItemCellView& cell) {
  // Only the exchange button follows the count text.
  for (auto& entry : bindButtonDict) {
    if (entry.cell.Get() == &cell && !entry.plus && entry.button) Place(cell, *entry.button, false);
  }
}

void ConsumablePrefabControlExtend::Place(ItemCellView& cell, engine::SceneObject& button,
                                          bool plus) {
  Ref<core::IVTRefData> table = cell.RefData();
  if (!table) return;
  Ref<UILabel> label = table->GetEngineElement<UILabel>(ItemCellView::HaveNeedLabel);
  if (!label) return;
  double lx = label->GetTransform().LocalPosition().x;
  engine::Transform* parent = label->GetTransform().Parent();
  double sx = parent != nullptr ? parent->LocalScale().x : 1.0;
  double w = label->width();
  double x = 0;
  if (!plus) {
    // The exchange button's offset grows with the label's width: with lx 10, scale 1 and width 40,
    // x is 10 + (10 + 40) = 60.
    x = lx + sx * (lx + w);
  } else {
    // The plus button sits right of the count text, inside the cell where there is room.
    Ref<core::IVTRefData> own = button.GetComponent<core::IVTRefData>();
    Ref<UILabel> text = own ? own->GetEngineElement<UILabel>(kPlusLabel) : nullptr;
    if (text) {
      // The plus button's own label gets the count's text without its symbols, so the width read
      // next is that of the current figure. Without such a label the width counts as 0.
      text->SetTextProperty(PralText::StripSymbols(label->text()));
    }
    double p = text ? text->width() : 0;
    double a = lx * sx + p;
    // Past the room left of the label's offset, that offset is taken off again. With lx 20, scale
    // 1 and w 100, a text of 30 gives a = 50, which stays; a text of 90 gives a = 110, above 80,
    // so c = 90.
    double c = a > w - lx ? a - lx : a;
    if (c - w > 0) {
      // Still wider than the label: the overhang is added to w - lx, but the scaled offset
      // replaces it when lx is smaller. With lx 10, scale 1, w 40 and a text of 60, c is 60, the
      // overhang is 20, and x becomes 30 + 10 = 40.
      c = (w - lx) + (lx < c - w ? lx * sx : c - w);
    } else if (c < p) {
      // Keeps the button from landing on the text when lx is negative: lx -10, scale 1, w 40 and a
      // text of 30 give 20, raised to 30.
      c = p;
    }
    x = c;
  }
  button.GetTransform().SetLocalPosition({x, 0, 0});
}

void ConsumablePrefabControlExtend::OnExchange(Ref<ItemCellView> cell, const Record& record) {
  auto screens = core::VTServices::Find<IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(BuyItemView::kSceneId,
                     Unbound<void(Ref<IVTSceneViewer>)>([cell, record](Ref<IVTSceneViewer> view) {
                       auto* buy = dynamic_cast<BuyItemView*>(view.Get());
                       // The cell is tested only once the screen has loaded, as it may have been
                       // destroyed meanwhile. The record is the one captured when the click was
                       // set.
                       if (buy != nullptr && cell) buy->InitData(*cell, record);
                     }));
}

void ConsumablePrefabControlExtend::OnPlus(Ref<ItemCellView> cell) {
  if (!cell) return;
  // Unlike the exchange click, this reads the record from the cell at the moment of the tap, so it
  // follows whatever the cell shows then.
  auto record = cell->GetResponse<messages::VTQ_ResourceResponse>();
  if (!record) return;
  if (auto finder = FindComponentService<IItemSourceFinder>()) finder->OpenFindView(record, 0);
}

// Removes the extra buttons of all controls, since the table is shared, and not just those of one
// row.
void ConsumablePrefabControlExtend::Clear() {
  for (auto& entry : bindButtonDict) {
    if (entry.button) entry.button->Scene().DestroyImmediate(entry.button);
  }
  bindButtonDict.clear();
}

}  // namespace vt::ui
