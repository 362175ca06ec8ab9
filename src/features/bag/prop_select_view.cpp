/*
 * Shows the choices an opened package offers, lets the player pick one along with a count, and
 * sends that pick back as a request. The answer the screen holds steers _OnInit, which either
 * fills the list of choices or goes back. Each choice reports its tap through OnSelect to
 * SelectPropItem, which keeps the current pick. The count lives in calculateCount, and both the
 * keys and typed text change it through SetCount. Plus, maximum and typed counts work only once
 * the stack's instance id is set, since the bound is read from the player's bag.
 */
#include "features/bag/prop_select_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_OpenPackageResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

constexpr int kCellHiddenPart = 1;

}  // namespace

// The count ---------------------------------------------------------------------------------------

void PropSelectView::_OnStart() {
  VTSceneViewer::_OnStart();
  UseCount(calculateCount);
  FouceReset();
}

// The stack is forgotten when the screen closes, not while a full screen covers it: back on
// top, its plus and maximum keys still know the stack.
void PropSelectView::_OnDestroy() {
  // From here StackNum gives 0, and OnChange and the plus and maximum keys do nothing until an
  // instance id is set again.
  itemInstanceId.reset();
  itemIndex.reset();
  VTSceneViewer::_OnDestroy();
}

// Asks the bag manager on every call instead of keeping a copy, so the upper bound follows the
// stack as it shrinks or grows. Without an instance id the answer is 0.
int32_t PropSelectView::StackNum() const {
  if (!itemInstanceId) return 0;
  return state::PlayerBagMgr::Instance()->GetItemNumByK1(*itemInstanceId);
}

// Writing the field tells its change handler again; the same text is not written twice.
void PropSelectView::UseCount(int32_t useCount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NumberInput)) return;
  const std::string text = std::to_string(useCount);
  const std::string* shown = VTRefDataExtension::GetInputValue(*table, NumberInput);
  // The flag ends the loop a write would start: OnChange returns while it is set, and so would a
  // nested call of this method.
  if (writing || (shown != nullptr && *shown == text)) return;
  writing = true;
  VTRefDataExtension::SetInputValue(*table, NumberInput, text);
  writing = false;
}

// The input keeps a default text apart from its value, so UseCount alone would leave the old
// default behind.
void PropSelectView::FouceReset() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NumberInput)) return;
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(NumberInput)) {
    input->SetDefaultText(std::to_string(calculateCount));
  }
}

// Checks no range itself, so the caller must pass a bounded value. The count is stored first
// because FouceReset reads the member, not the parameter.
void PropSelectView::SetCount(int32_t count) {
  calculateCount = count;
  UseCount(calculateCount);
  FouceReset();
}

void PropSelectView::OnChange() {
  if (!itemInstanceId || writing) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NumberInput)) return;
  const std::string* text = VTRefDataExtension::GetInputValue(*table, NumberInput);
  // An emptied field is left alone so that the player can clear it and type a new number. Until
  // then calculateCount keeps its last value, and confirming sends that one.
  if (text == nullptr || text->empty()) return;
  std::optional<int32_t> typed = TryParseInt32(*text);
  // Text that is no number leaves the count as it was.
  if (!typed) return UseCount(calculateCount);
  // With a stack of 99, typing 250 gives 99, and UseCount then rewrites the field because "250"
  // differs from "99". Typing 0 or -3 gives 1.
  SetCount(*typed < 1 ? 1 : std::min(*typed, StackNum()));
}

// Choices -----------------------------------------------------------------------------------------

void PropSelectView::_OnInit() {
  const Ptr<VTQ_OpenPackageResponse>& answer = VTThriftData();
  if (!answer) return;
  // An answer of any type other than these two leaves the list as it stands.
  if (answer->RespType() == OpenedAnswer) return OnBack();
  if (answer->RespType() != ChoicesAnswer) return;
  VTRefDataExtension::UpdateListRef<PropSelectItem, Ptr<VTQ_ResourceResponse>>(
      *this, ChoiceGrid, ChoiceTemplate, items, answer->AwardResourceList(),
      [this](PropSelectItem& item, const Ptr<VTQ_ResourceResponse>& resource) {
        // The item keeps this handler for later taps, so it holds a Ref to the screen and tests it
        // at each call instead of relying on the captured this.
        Ref<PropSelectView> self(this);
        item.OnSelect = [self](Ref<PropSelectItem> chosen) {
          if (self) self->SelectPropItem(std::move(chosen));
        };
        item.Init(resource);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, ChoiceGrid);
        }
      });
}

// A second tap on the same choice takes the pick back. Tapping A, then B, hides A's mark and moves
// the frame to B; tapping B again sends the frame to FrameHolder and leaves nothing selected.
void PropSelectView::SelectPropItem(Ref<PropSelectItem> item) {
  if (!item) return;
  if (currentSelect && currentSelect->IsFigure()) currentSelect->ShowMark(false);
  Ref<core::IVTRefData> table = RefData();
  // Must be worked out before currentSelect is overwritten below, as both the frame's target and
  // the new pick depend on it.
  const bool deselect = item == currentSelect;
  if (table && table->Exist(SelectionFrame)) {
    engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame);
    engine::Transform* target = nullptr;
    if (!deselect) {
      Ref<core::IVTRefData> choice = item->RefData();
      target = choice && choice->Exist(PropSelectItem::FrameAnchor)
                   ? choice->GetEngineElementTransform(PropSelectItem::FrameAnchor)
                   : nullptr;
    } else if (table->Exist(FrameHolder)) {
      target = table->GetEngineElementTransform(FrameHolder);
    }
    // When the choice has no anchor, or the screen no holder, the frame stays where it was but the
    // pick still changes.
    if (frame != nullptr && target != nullptr)
      core::TransformExtension::Default(*frame, target, true);
  }
  currentSelect = deselect ? nullptr : item;
  if (item->IsFigure()) item->ShowMark(static_cast<bool>(currentSelect));
}

// Keys
// ---------------------------------------------------------------------------------------------

void PropSelectView::_OnFunction(int keyEvent) {
  // Handled ahead of OnFunction, which ignores keys until an answer is there, so the screen can be
  // closed while it waits.
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void PropSelectView::OnFunction(int code) {
  // Nothing acts before the choices have come.
  if (!VTThriftData()) return;
  switch (code) {
    case MinusKey:
      // Stops at 1: a count of 2 becomes 1, and 1 stays. No stack is needed for this, unlike the
      // two keys below.
      if (calculateCount >= 2) SetCount(calculateCount - 1);
      return;
    case PlusKey:
      if (itemInstanceId && calculateCount < StackNum()) SetCount(calculateCount + 1);
      return;
    case MaxKey:
      if (itemInstanceId) SetCount(StackNum());
      return;
    case ConfirmKey: {
      if (!currentSelect || !currentSelect->Response()) {
        return resources::DialogMgr::Instance()->OpenMessage(
            kNothingChosenText, true, resources::DialogMgr::kMessageDialog, kDialogPriority);
      }
      const Ptr<VTQ_ResourceResponse>& choice = currentSelect->Response();
      // Sends the package's item id from the answer and the picked resource's id and type; a
      // missing index goes out as 0. The screen stays open here, and _OnInit goes back when it
      // finds an OpenedAnswer.
      net::RequestFactory::SendVTQ_OpenPackageRequest(kOpenRequest, choice->Resource_id(),
                                                      calculateCount, VTThriftData()->OrginItemId(),
                                                      itemIndex.value_or(0), choice->Type());
      return;
    }
    default: return;
  }
}

// One choice
// ---------------------------------------------------------------------------------------

bool PropSelectItem::IsFigure() const {
  // The set flag decides, not the value, so a record whose footMarkId is set to 0 is still a
  // figure.
  return response && response->__isset.footMarkId;
}

void PropSelectItem::ShowMark(bool shown) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SelectedMark)) {
    VTRefDataBaseExtension::SetVisible(*table, SelectedMark, shown);
  }
}

void PropSelectItem::Init(const Ptr<VTQ_ResourceResponse>& resource) {
  // Stored before anything else because IsFigure and both load callbacks read the member to learn
  // what the item shows now.
  response = resource;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resource) return;
  if (!IsFigure()) {
    VTRefDataExtension::SetText(*table, NameLabel, resource->Resource().Str());
    if (table->Exist(FigureMount)) VTRefDataBaseExtension::SetVisible(*table, FigureMount, false);
    // A cell made for an earlier record is given the new one, so an item never owns two cells.
    if (cell) {
      cell->SetData(resource);
      return;
    }
    if (cellLoading || !table->Exist(CellMount)) return;
    // Raised before the request, so a callback that ran at once would still leave it false. While
    // it is up, another Init starts no second load.
    cellLoading = true;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this](Ref<ui::ItemCellView> made) {
          // Cleared even when no cell was made, so that a later Init can try again.
          cellLoading = false;
          if (!made) return;
          cell = made;
          made->SetMode(ui::ItemCellView::Mode::Normal);
          made->SetVisible(kCellHiddenPart, false, true);
          made->SetScale(1);
          made->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
          // Uses the member, not the record that started the load: if Init came with A and then
          // with B while loading, the cell shows B.
          made->SetData(response);
        }));
    return;
  }
  ShowMark(false);
  if (cell) cell->Object().SetActive(false);
  if (table->Exist(FigureMount)) {
    VTRefDataBaseExtension::SetVisible(*table, FigureMount, true);
    Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(FigureMount);
    // The old figure goes before the new load starts, and the pointer is cleared because the
    // callback below takes a figure only while none is held.
    if (figure) figure->Scene().Destroy(figure);
    figure = nullptr;
    if (mount) {
      const Ptr<messages::VTQ_ResourceResponse> shown = resource;
      app::LoadObjectUnder(resource->Icon(), app::VTLResType::Prefab2DBoneAnimation,
                           mount->GetTransform(), kFigurePriority,
                           Bind(this, [this, shown](Ref<engine::SceneObject> made) {
                             // A choice bound to another record meanwhile keeps only its own
                             // figure.
                             if (!made) return;
                             // The second test covers one record bound twice in a row: both loads
                             // pass the first test, the earlier one fills figure, and the later
                             // one destroys its own object.
                             if (response != shown || figure) return made->Scene().Destroy(made);
                             figure = made;
                           }));
    }
  }
  // The figure's name: the first footmark key of the figure, looked up in the name dictionary.
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  Map<int32_t, int32_t> footmarks = dict->GetI32Dict(kFootmarkDict);
  if (!footmarks) return;
  // The search runs from value to key: with an entry 7 -> 3, a FootMarkId of 3 looks up name 7.
  for (const auto& [key, footmark] : footmarks) {
    if (footmark != resource->FootMarkId()) continue;
    VTRefDataExtension::SetText(*table, NameLabel,
                                dict->GetStringDictValue(kFigureNameDict, key).Str());
    return;
  }
}

// The event number is ignored, so whatever key arrives counts as a tap. Before Init has stored a
// record, or without a handler, nothing happens.
void PropSelectItem::_OnFunction(int) {
  if (response && OnSelect) OnSelect(Ref<PropSelectItem>(this));
}

void PropSelectView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PropSelectView>([](engine::ComponentDescriber<PropSelectView>& d) {
    ui::DescribeScreen<PropSelectView>(d);
    d.Method("OnChange", &PropSelectView::OnChange);
  });
  registry.Register<PropSelectItem>([](engine::ComponentDescriber<PropSelectItem>& d) {
    d.Method("OnTap", &PropSelectItem::OnTap);
  });
}

}  // namespace vt::bag
