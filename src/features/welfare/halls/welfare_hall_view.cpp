/*
 * Runs the hall as a chain of server answers and presses. The button tree creates the outer
 * buttons; pressing one fills the inner row and presses a page there, which requests that page's
 * gifts. The page answer fills gift items taken from a per-template cache, and a later answer with
 * changed gifts rebinds the matching items in place. The selected outer and inner ids are kept
 * between these steps, because a claim request needs them as well as the gift's id.
 */
#include "features/welfare/halls/welfare_hall_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/halls/welfare_hall_gift_item.h"
#include "features/welfare/halls/welfare_hall_item.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_TableButton;
using messages::VTQ_TableGift;
using ui::VTRefDataExtension;
constexpr int32_t kNoGift = 0;
constexpr int32_t kTypeId = 0;

// A page starts at its first gift, wherever the list of the page before was scrolled to.
void ShowFromTheTop(core::IVTRefData& table, int parent) {
  Ref<engine::SceneObject> grid = table.GetEngineElementSceneObject(parent);
  if (!grid) return;
  // The scroll view is looked for among the grid's parents; a grid without one is left where it
  // is.
  if (Ref<ui::UIScrollView> scroll = grid->GetComponentInParent<ui::UIScrollView>()) {
    scroll->ResetPosition();
  }
}

}  // namespace

void WelfareHallView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_2DimensionTableResponse>& answer = VTThriftData();
  if (!answer || !RefData()) return;
  switch (answer->RespType()) {
    case ButtonTree: return ShowButtonTree(*answer);
    case PageGifts: return ShowPage(*answer);
    case ChangedGifts: return UpdateGifts(*answer);
    default: break;
  }
}

void WelfareHallView::ShowButtonTree(const messages::VTQ_2DimensionTableResponse& answer) {
  if (!answer.__isset.buttons_map || !answer.Buttons_map()) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<WelfareHallItem> chosen;
  for (const auto& [outer, inners] : answer.Buttons_map()) {
    if (!outer) continue;
    Ref<WelfareHallItem> item =
        VTRefDataBaseExtension::Instantiate<WelfareHallItem>(*table, OuterGrid, OuterTemplate);
    // Every button uses the same grid and template, so after one failure the rest are not tried.
    if (!item) break;
    item->Children = inners;
    item->OnClickThis = Bind(this, &WelfareHallView::OnSelectOuterButton);
    item->SetVTThriftData(outer);
    outerButtons_.push_back(item);
    if (outer->Id() == answer.Outer_id()) chosen = item;
  }
  VTRefDataExtension::Reposition(*table, OuterGrid);
  if (!chosen) return;
  // Only the chosen button is given a page. With Outer_id 3 and Inside_id 12, pressing button 3
  // looks for page 12, while the others pass their default 0 and normally end on their first page.
  // The delayed press below starts the chain that leads to the first page request.
  chosen->SelectId = answer.Inside_id();
  core::VTTickHelper::Waitfor(Bind(chosen.Get(), &WelfareHallItem::OnHandleTrigger),
                              kSelectAfterFrames, core::FrameCountType::EndOfFrame, this);
}

void WelfareHallView::OnSelectOuterButton(Ref<WelfareHallItem> outer, int insideId) {
  if (!outer || !outer->VTThriftData()) return;
  const int outerId = outer->VTThriftData()->Id();
  VTRefDataExtension::UpdateListRef<WelfareHallItem, Ptr<VTQ_TableButton>>(
      *this, InnerGrid, InnerTemplate, _welfareHallItems, outer->Children,
      [this, outerId](WelfareHallItem& inner, const Ptr<VTQ_TableButton>& button) {
        // The inner button remembers its outer button's id, which its press hands to
        // OnSelectInsideButton as outerId.
        inner.SelectId = outerId;
        inner.OnClickThis = Bind(this, &WelfareHallView::OnSelectInsideButton);
        inner.SetVTThriftData(button);
      },
      [this, insideId] {
        Ref<WelfareHallItem> first;
        for (const Ref<WelfareHallItem>& inner : _welfareHallItems) {
          // An inactive button may still hold a page of an earlier category, so it must neither
          // match insideId nor become the fallback.
          if (!inner || !inner->Object().ActiveSelf() || !inner->VTThriftData()) continue;
          if (!first) first = inner;
          if (inner->VTThriftData()->Id() == insideId) return inner->OnHandleTrigger();
        }
        if (!first) return;
        first->Object().SetActive(true);
        first->OnHandleTrigger();
      },
      nullptr, true);
}

void WelfareHallView::OnSelectInsideButton(Ref<WelfareHallItem> inner, int outerId) {
  if (!inner || !inner->VTThriftData()) return;
  // Stored before sending, since OnClickGetAward later reads both ids to say which page a claimed
  // gift belongs to.
  currentSelectOuterId = outerId;
  currentSelectInsideId = inner->VTThriftData()->Id();
  net::RequestFactory::SendVTQ_2DimensionTableRequest(SelectPage, currentSelectOuterId,
                                                      currentSelectInsideId, kNoGift, kTypeId);
}

void WelfareHallView::ShowPage(const messages::VTQ_2DimensionTableResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (answer.__isset.goto_text && table->Exist(GotoTextLabel)) {
    VTRefDataExtension::SetText(*table, GotoTextLabel, answer.Goto_text().Str());
  }
  // An unset command keeps the earlier one; one that is set but empty replaces it, and the goto
  // key then does nothing.
  if (answer.__isset.goto_cmd) _gotoCmd = answer.Goto_cmd().Str();
  if (_welfareHallGiftItems) {
    for (const Ref<WelfareHallGiftItem>& item : *_welfareHallGiftItems) {
      if (item) item->Hide();
    }
    // Cleared before the checks below, so a page that returns early shows no gifts and UpdateGifts
    // ignores changes until another page is drawn. The hidden items stay in _cacheDict for reuse.
    _welfareHallGiftItems = nullptr;
  }
  const List<Ptr<VTQ_TableGift>>& gifts = answer.InitAndUpdate_list();
  if (!gifts || gifts.Empty() || !gifts[0]) return;
  // The first gift decides the layout and the template of the whole page.
  const VTQ_TableGift& first = *gifts[0];
  VTRefDataBaseExtension::SetVisible(*table, ListLayout, first.Gift_layout() == ListOfGifts);
  VTRefDataBaseExtension::SetVisible(*table, CardLayout, first.Gift_layout() == CardsOfGifts);
  int parent = 0;
  // The grid follows from the layout that is now visible: Gift_layout 1 leads to ListGrid (160)
  // and 2 to CardGrid (161). With neither visible there is nowhere to put the gifts.
  if (VTRefDataBaseExtension::GetVisible(*table, ListLayout, true)) {
    parent = ListGrid;
  } else if (VTRefDataBaseExtension::GetVisible(*table, CardLayout, true)) {
    parent = CardGrid;
  } else {
    return;
  }
  const int templateId = first.Gift_prefabId();
  if (!table->Exist(templateId)) return;
  // The first use of a template creates an empty list here. The pointer stays valid while other
  // templates are added, because std::map does not move its elements; a container that does would
  // leave it dangling.
  _welfareHallGiftItems = &_cacheDict[templateId];
  Ref<ui::ItemCellView> cell = table->Exist(CellTemplate)
                                   ? table->GetEngineElement<ui::ItemCellView>(CellTemplate)
                                   : nullptr;
  VTRefDataExtension::UpdateListRef<WelfareHallGiftItem, Ptr<VTQ_TableGift>>(
      *this, parent, templateId, *_welfareHallGiftItems, gifts,
      [this, cell](WelfareHallGiftItem& item, const Ptr<VTQ_TableGift>& gift) {
        item.OnClickGetAward = Bind(this, &WelfareHallView::OnClickGetAward);
        // Must come before SetVTThriftData, which draws the gift and needs the cell template by
        // then.
        item.SetSourceItem(cell);
        item.SetVTThriftData(gift);
      },
      [table, parent] { ShowFromTheTop(*table, parent); }, nullptr, true);
}

void WelfareHallView::UpdateGifts(const messages::VTQ_2DimensionTableResponse& answer) {
  const List<Ptr<VTQ_TableGift>>& gifts = answer.InitAndUpdate_list();
  if (!gifts || !_welfareHallGiftItems) return;
  for (const Ptr<VTQ_TableGift>& gift : gifts) {
    if (!gift) continue;
    for (const Ref<WelfareHallGiftItem>& item : *_welfareHallGiftItems) {
      // Hidden items keep their old gifts, so only active ones may match. A changed gift that is
      // not on the page is dropped; no item is added or removed here.
      if (!item || !item->Object().ActiveSelf() || !item->VTThriftData()) continue;
      if (item->VTThriftData()->Id() != gift->Id()) continue;
      // Set before the bind, because _OnInit reads it there: the existing reward cells stay while
      // the title, picture and marks are refreshed.
      item->IsUpdate = true;
      item->SetVTThriftData(gift);
      break;
    }
  }
}

void WelfareHallView::OnClickGetAward(Ref<WelfareHallGiftItem> item) {
  if (!item || !item->VTThriftData()) return;
  // Only sends the claim. The item keeps its present look until an answer binds the gift again
  // with its new state.
  net::RequestFactory::SendVTQ_2DimensionTableRequest(
      ClaimGift, currentSelectOuterId, currentSelectInsideId, item->VTThriftData()->Id(), kTypeId);
}

void WelfareHallView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewer::HandleGotoMsg(msg);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(MessageLabel)) VTRefDataExtension::SetText(*table, MessageLabel, msg);
}

void WelfareHallView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  if (keyEvent != GotoKey || _gotoCmd.empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(_gotoCmd, nullptr);
}

void WelfareHallView::Describe(engine::ComponentRegistry& registry) {
  // The two item types are registered along with the hall that creates them, so one call covers
  // all three.
  WelfareHallItem::Describe(registry);
  WelfareHallGiftItem::Describe(registry);
  registry.Register<WelfareHallView>(ui::DescribeScreen<WelfareHallView>);
}

}  // namespace vt::welfare
