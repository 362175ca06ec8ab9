/*
 * Runs three dialogs from their key events. The detail dialog takes a record and callbacks in
 * Display, opens a count panel through OpenSub, and hands the chosen style and count to a callback
 * that fires once; for bag pieces ResDetailBagItemHelper supplies the callback that turns them
 * into a server request. The salvage dialog keeps its selection as pairs of cell and marker, while
 * the running value lives only in the total label, which ActionResult parses and rewrites. The use
 * dialog reads its record back from the cell that Init filled.
 */
#include "ui/framework/components/items/equipment_dialogs.h"

#include <cstdlib>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;

constexpr int kQualityTags = 100014;
constexpr int kQualityFrames = 100016;
constexpr int kSellText = 6025;
constexpr int kComposeText = 6026;
// The first id goes to the owned caption and the second to the needed caption. FillSub indexes
// this array and kSellTexts alike, so both must keep the same order.
constexpr int kComposeTexts[] = {6027, 6028};
constexpr int kSellTexts[] = {6029, 6030};
const std::vector<int> kRecycleHidden = {1, 12, 4, 5, 7, 8, 9, 11, 16};

}  // namespace

// Equipment detail. -------------------------------------------------------------------------

void ResDetail::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  // Display looks up its two button labels here by style, so this has to run first. A new style
  // needs an entry, because the map's index operator inserts a blank label for a missing key
  // instead of failing.
  buttonText = {{ResDetailEventType::None, ""},
                {ResDetailEventType::Vend, Consts().Get(kSellText)},
                {ResDetailEventType::Compose, Consts().Get(kComposeText)}};
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisible(*table, SubPanel, false);
}

void ResDetail::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  // Each enabling counts as unopened again: the next OpenSub plays FirstOpenAnimation instead of
  // SwitchAnimation, and both panels start from the origin.
  isOpen = false;
  if (Ref<core::IVTRefData> table = RefData()) {
    BaseExt::SetPosition(*table, MainPanel, {0, 0, 0}, true);
    BaseExt::SetPosition(*table, SubPanel, {0, 0, 0}, true);
  }
}

void ResDetail::Display(const Ptr<protocol::TBase>& item, Callback<void()> leftCallBack,
                        Callback<void()> rightCallBack, SubCallback subLeftCallBack,
                        SubCallback subRightCallBack, ResDetailEventType left,
                        ResDetailEventType right) {
  // The cast gives null for a record of another type. The item fields are then left alone, only
  // the button labels are written, and FillSub returns early.
  current = PtrCast<messages::VTQ_WuQiBagResponse>(item);
  LeftCallBack = std::move(leftCallBack);
  RightCallBack = std::move(rightCallBack);
  SubLeftCallBack = std::move(subLeftCallBack);
  SubRightCallBack = std::move(subRightCallBack);
  leftStyleSubView = left;
  rightStyleSubView = right;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (current && current->Detail()) {
    auto d = current->Detail();
    Ext::SetText(
        *table, NameLabel,
        "[" + Consts().GetStringDictValue(kQualityTags, d->Trait()).Str() + "]" + d->Name().Str());
    Ext::SetSpriteName(*table, IconSprite, d->IconID());
    Ext::SetSpriteName(*table, FrameSprite,
                       Consts().GetI32DictValue(kQualityFrames, d->Trait(), 0));
    Ext::SetText(*table, OwnedLabel, std::to_string(current->Num()));
    Ext::SetText(*table, DescLabel, d->Description().Str());
    Ext::SetSpriteName(*table, SecondIcon, d->IconId2());
  }
  Ext::SetText(*table, LeftLabel, buttonText[left]);
  Ext::SetText(*table, RightLabel, buttonText[right]);
}

// The callback comes in by reference to the member itself, so that it can be cleared here after
// its one use. Later presses of the same button still open the panel.
void ResDetail::OpenSub(ResDetailEventType style, Callback<void()>& callBack) {
  currentStyle = style;
  Ref<core::IVTRefData> table = RefData();
  if (table) BaseExt::SetVisible(*table, SubPanel, true);
  // With neither sub-view callback set there is no count to hand on, so the panel gets no
  // animation and no figures; the main callback below still runs.
  if ((SubLeftCallBack || SubRightCallBack) && table) {
    Ext::StartAnimation(*table, isOpen ? SwitchAnimation : FirstOpenAnimation, true, false);
    isOpen = true;
    FillSub();
  }
  if (callBack) {
    // The member is emptied before the call, not after, so a callback that calls Display again
    // keeps the new callbacks it installs.
    Callback<void()> once = std::move(callBack);
    callBack = nullptr;
    once();
  }
}

// Works out the limit, the starting count and the price of one for the current style, then redraws
// the panel. Owning 7 with 3 needed, composing allows 7 / 3 = 2 and starts at 1; selling allows
// all 7 and also starts at 1. Owning 2 with 3 needed, composing gives limit, count and cost 0.
void ResDetail::FillSub() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current || !current->Detail()) return;
  auto d = current->Detail();
  int32_t num = current->Num();
  int32_t need = d->Synthesis_num();
  if (currentStyle == ResDetailEventType::Compose) {
    // A piece that needs 0 for composing gets limit 0, which also avoids the division by zero.
    maxLimit = need == 0 ? 0 : num / need;
    bool enough = num >= need;
    volatileNumber = enough ? 1 : 0;
    costOrAcquire = enough ? d->Synthesis_money() : 0;
  } else if (currentStyle == ResDetailEventType::Vend) {
    maxLimit = num;
    volatileNumber = num > 0 ? 1 : 0;
    costOrAcquire = num >= 1 ? d->Price() : 0;
  }
  Ext::SetSpriteName(*table, SubIcon, d->IconID());
  Ext::SetSpriteName(*table, SubSecondIcon, d->IconId2());
  Ext::SetSpriteName(*table, SubFrame, Consts().GetI32DictValue(kQualityFrames, d->Trait(), 0));
  Ext::SetText(*table, SubOwned, std::to_string(num));
  // The colour compares against the compose requirement, so it matters only for composing; selling
  // hides both counts just below.
  Ext::SetColor(*table, SubOwned, num < need ? components::kRed : components::kGreen);
  Ext::SetText(*table, SubNeed, std::to_string(need));
  bool vend = currentStyle == ResDetailEventType::Vend;
  BaseExt::SetVisible(*table, SubOwned, !vend);
  BaseExt::SetVisible(*table, SubNeed, !vend);
  const int* texts = vend ? kSellTexts : kComposeTexts;
  Ext::SetText(*table, SubOwnedCaption, Consts().Get(texts[0]));
  Ext::SetText(*table, SubNeedCaption, Consts().Get(texts[1]));
  Ext::SetText(*table, ChosenLabel, std::to_string(volatileNumber));
  // Both styles start with a count of 1 or 0, and the price is 0 in the latter case, so the price
  // of one is already the total. Later changes go through ShowCount, which multiplies.
  Ext::SetText(*table, TotalLabel, std::to_string(costOrAcquire));
}

void ResDetail::ShowCount() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, ChosenLabel, std::to_string(volatileNumber));
  // In 64 bits: a large count of a dear piece must not wrap into a small total.
  Ext::SetText(*table, TotalLabel, std::to_string(Total()));
}

void ResDetail::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case LeftKey: return OpenSub(leftStyleSubView, LeftCallBack);
    case RightKey: return OpenSub(rightStyleSubView, RightCallBack);
    case SubLeftKey:
    case SubRightKey: {
      // The callback is taken out before it runs, so one confirmation cannot be reported twice. A
      // side without a callback simply closes the dialog.
      SubCallback& chosen = keyEvent == SubLeftKey ? SubLeftCallBack : SubRightCallBack;
      SubCallback once = std::move(chosen);
      chosen = nullptr;
      if (once) once(currentStyle, volatileNumber);
      return OnBack();
    }
    case MinusKey:
      // Minus stops at 1 and leaves 0 as it is, while Plus stops at maxLimit. With a limit of 2,
      // pressing Plus twice from 1 ends at 2.
      if (volatileNumber >= 2) --volatileNumber;
      return ShowCount();
    case PlusKey:
      if (volatileNumber < maxLimit) ++volatileNumber;
      return ShowCount();
    case MaxKey: volatileNumber = maxLimit; return ShowCount();
    default: break;
  }
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
}

void ResDetail::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ResDetail>(DescribeScreen<ResDetail>);
}

void ResDetailBagItemHelper::Send(const Ptr<messages::VTQ_WuQiBagResponse>& resp,
                                  ResDetailEventType style, int32_t count) {
  if (!resp) return;
  int8_t reqType = style == ResDetailEventType::Compose ? kCompose
                   : style == ResDetailEventType::Vend  ? kSell
                                                        : int8_t{0};
  // Zero marks a style with no request of its own, such as None, and nothing is sent for it.
  if (reqType == 0) return;
  net::RequestFactory::Send_WuQi_Request(reqType, resp->Instance_id(), resp->Wuqi_id(),
                                         List<int32_t>(), count, 0);
}

void ResDetailBagItemHelper::Display(const Ptr<messages::VTQ_WuQiBagResponse>& resp) {
  auto screens = core::VTServices::Find<IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      ResDetail::kSceneId, Unbound<void(Ref<IVTSceneViewer>)>([resp](Ref<IVTSceneViewer> view) {
        auto* detail = dynamic_cast<ResDetail*>(view.Get());
        if (detail == nullptr) return;
        // The main callbacks are null, so the two buttons only open the count panel. The left sub
        // callback is null too: SubLeftKey just closes, and SubRightKey sends the request for
        // whichever style was opened. The lambdas hold the record until then.
        detail->Display(
            resp, nullptr, nullptr, nullptr,
            Unbound<void(ResDetailEventType, int32_t)>(
                [resp](ResDetailEventType style, int32_t count) { Send(resp, style, count); }),
            ResDetailEventType::Vend, ResDetailEventType::Compose);
      }));
}

// Salvage. ----------------------------------------------------------------------------------

void RecycleView::SetTitle(const std::string& title) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, TitleLabel, title);
}
void RecycleView::SetButtonText(ButtonDir dir, const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetButtonText(*table, static_cast<int>(dir), text);
  }
}
void RecycleView::SetDownTipsAndImage(const std::string& tips, int32_t imgId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, TipLabel, tips);
  Ext::SetSpriteName(*table, TipSprite, imgId);
}
// This writes the same label that ActionResult reads as its running total, so text that is not a
// plain number stops the total from being updated.
void RecycleView::SetDynamicText(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, TotalLabel, text);
}

void RecycleView::InitData(const List<Ptr<messages::VTQ_WuQiBagResponse>>& items) {
  VTRefDataExtension::UpdateListPoolUnitRef<ItemCellView, Ptr<messages::VTQ_WuQiBagResponse>>(
      *this, CellList, ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType, uItems,
      items, [this](ItemCellView& cell, const Ptr<messages::VTQ_WuQiBagResponse>& record) {
        cell.AddInvisible(kRecycleHidden);
        cell.SetResponse(record);
        cell.SetClickEvent(Bind(this, &RecycleView::Toggle));
      });
}

// Compares cell identity, not records, so two cells showing equal pieces are selected
// independently.
bool RecycleView::IsSelected(const ItemCellView& cell) const {
  for (const auto& [selected, marker] : selectMapping) {
    if (selected.Get() == &cell) return true;
  }
  return false;
}

void RecycleView::Toggle(Ref<ItemCellView> cell) {
  if (!cell) return;
  for (auto it = selectMapping.begin(); it != selectMapping.end(); ++it) {
    if (it->first != cell) continue;
    if (it->second) it->second->Scene().DestroyImmediate(it->second);
    // The erase invalidates the iterator, so the method returns at once instead of continuing the
    // loop.
    selectMapping.erase(it);
    return ActionResult(2, cell->Response());
  }
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> marker;
  if (table) {
    if (Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(MarkerTemplate)) {
      marker = core::TransformExtension::InstantiateChild(cell->GetTransform(), *source);
      if (marker) marker->SetActive(true);
    }
  }
  // The cell is selected even when no marker could be made; the marker is only the visible sign,
  // and code that destroys one checks for null.
  selectMapping.emplace_back(cell, marker);
  ActionResult(1, cell->Response());
}

// Option 1 adds the stack's value to the shown total and any other option subtracts it. With 120
// shown, selecting 3 pieces priced 50 gives 270, and deselecting them returns to 120. The product
// is taken in 64 bits so a large stack does not overflow.
void RecycleView::ActionResult(int option, const Ptr<protocol::TBase>& data) {
  auto entry = PtrCast<messages::VTQ_WuQiBagResponse>(data);
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !entry->Detail() || !table) return;
  int64_t value = static_cast<int64_t>(entry->Num()) * entry->Detail()->Price();
  const std::string* text = Ext::GetText(*table, TotalLabel);
  std::string shown = text ? *text : "";
  int64_t total = 0;
  if (!shown.empty()) {
    char* end = nullptr;
    total = std::strtoll(shown.c_str(), &end, 10);
    if (end == shown.c_str() || *end != '\0') return;  // not a number: the total stays
  } else if (option != 1) {
    return;
  }
  total = option == 1 ? total + value : total - value;
  Ext::SetText(*table, TotalLabel, std::to_string(total));
}

void RecycleView::_OnFunction(int keyEvent) {
  if (keyEvent == static_cast<int>(ButtonDir::Left)) {
    int32_t threshold = Consts().GetI32(kQualityThreshold, 0);
    // Loops over a copy, so a press handler that changes uItems cannot invalidate the iteration.
    // Selected cells are skipped because Toggle would deselect them. The comparison is strict:
    // with a threshold of 3, qualities 1 and 2 are taken and 3 is not.
    for (const Ref<ItemCellView>& cell : std::vector<Ref<ItemCellView>>(uItems)) {
      if (!cell || IsSelected(*cell)) continue;
      auto entry = cell->GetResponse<messages::VTQ_WuQiBagResponse>();
      if (entry && entry->Detail() && entry->Detail()->Trait() < threshold) cell->OnFunction();
    }
    return;
  }
  if (keyEvent == static_cast<int>(ButtonDir::Right)) {
    List<int32_t> ids = List<int32_t>::Make();
    for (const auto& [cell, marker] : selectMapping) {
      if (!cell) continue;
      if (auto entry = cell->GetResponse<messages::VTQ_WuQiBagResponse>()) {
        ids.Add(entry->Instance_id());
      }
    }
    // An empty selection sends nothing. The selection and its markers stay after sending, until
    // Clear or Reset removes them.
    if (ids.Count() > 0) net::RequestFactory::SendVTQ_ArtificeRequest(kSalvage, 0, 0, 0, ids);
    return;
  }
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
}

// Drops the markers and the selection but leaves the total label alone; Reset also sets that to
// zero.
void RecycleView::Clear() {
  for (auto& [cell, marker] : selectMapping) {
    if (marker) marker->Scene().DestroyImmediate(marker);
  }
  selectMapping.clear();
}

void RecycleView::Reset() {
  // Markers are children of the cells, so they must go before the cells return to the pool, or
  // they would travel along with them.
  Clear();
  for (const Ref<ItemCellView>& cell : uItems) {
    if (cell) cell->PoolPush();
  }
  uItems.clear();
  SetDynamicText("0");
}

void RecycleView::_OnDestroy() {
  Clear();
  VTSceneViewerNoneResponse::_OnDestroy();
}

void RecycleView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RecycleView>(DescribeScreen<RecycleView>);
}

// Use item. ---------------------------------------------------------------------------------

void UseItemView::Init(const Ptr<messages::VTQ_ResourceResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(CellElement);
  if (!part) return;
  Ref<ItemCellView> cell = part->GetComponent<ItemCellView>();
  if (!cell) cell = part->GetComponentInChildren<ItemCellView>(true);
  if (cell) cell->SetResponse(data);
}

void UseItemView::_OnFunction(int keyEvent) {
  (void)keyEvent;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> part = table ? table->GetEngineElementSceneObject(CellElement) : nullptr;
  Ref<ItemCellView> cell = part ? part->GetComponentInChildren<ItemCellView>(true) : nullptr;
  auto record = cell ? cell->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
  // Any key counts as use: the id is reported if the cell holds a resource record, and the dialog
  // closes either way.
  if (record && OnUseCallBack) OnUseCallBack(record->Resource_id());
  OnBack();
}

void UseItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<UseItemView>(DescribeScreen<UseItemView>);
}

}  // namespace vt::ui
