#include "features/pve/sweep/suppress_results_tip.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Drop = Ptr<messages::VTQ_ResourceResponse>;
// How far each scrolling step moves the list, in world space.
constexpr glm::vec3 kScrollStep{0.0f, 0.1f, 0.0f};
constexpr float kSpringStrength = 6.0f;

}  // namespace

// A drop cell. -----------------------------------------------------------------------------------

// A drop is shown with its name and count: it is no cost, so no needed count or held-against-
// needed pair lies over the count.
void SuppressResultInventoryItem::SetData(const Drop& drop) {
  if (UpMark) UpMark->SetActive(false);
  if (!item) return;
  item->AddInvisible(true, {ui::ItemCellView::RequiredLabel, ui::ItemCellView::HaveNeedLabel,
                            ui::ItemCellView::HaveNeedBar});
  item->SetData(drop);
  // A cell just reset leaves its name to its screen.
  if (Ref<core::IVTRefData> parts = item->RefData()) {
    VTRefDataExtension::SetText(*parts, ui::ItemCellView::NameLabel, item->ItemName());
  }
}

void SuppressResultInventoryItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SuppressResultInventoryItem>(
      [](engine::ComponentDescriber<SuppressResultInventoryItem>& d) {
        d.Field("UpMark", &SuppressResultInventoryItem::UpMark)
            .Field("item", &SuppressResultInventoryItem::item);
      });
}

// A row. -----------------------------------------------------------------------------------------

void SuppressResultItem::SetData(const SuppressResultsTip::Result& result, int32_t number) {
  if (Title) {
    Title->SetText(Format(app::ConstDict::Instance()->Get(kTitleFormat), number));
  }
  if (!result || !ItemTable || !ItemObj) return;
  int drops = 0;
  if (result->OutputList()) {
    for (const Drop& drop : result->OutputList()) {
      auto cell = VTRefDataBaseExtension::Instantiate<SuppressResultInventoryItem>(
          &ItemTable->GetTransform(), ItemObj.Get());
      if (!cell) continue;
      cell->Object().SetActive(true);
      cell->SetData(drop);
      ++drops;
    }
  }
  if (_background && ItemTable->columns > 0 && drops > 0) {
    const int lines =
        Divide(drops, ItemTable->columns) + (Modulo(drops, ItemTable->columns) ? 1 : 0);
    _background->SetHeight(_background->height() + itemHeight * (lines - 1));
  }
  ItemTable->SetRepositionNow(true);
  ItemTable->Reposition();
}

void SuppressResultItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SuppressResultItem>([](engine::ComponentDescriber<SuppressResultItem>& d) {
    d.Field("ItemTable", &SuppressResultItem::ItemTable)
        .Field("Title", &SuppressResultItem::Title)
        .Field("ItemObj", &SuppressResultItem::ItemObj)
        .Field("_background", &SuppressResultItem::_background)
        .Field("itemHeight", &SuppressResultItem::itemHeight);
  });
}

// The results. -----------------------------------------------------------------------------------

void SuppressResultsTip::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, TargetReached, false);
}

void SuppressResultsTip::_OnInit() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (record) SetData(record->DungeonGeneralClearResultList());
}

void SuppressResultsTip::SetData(const List<Result>& results) {
  if (results) {
    for (const Result& result : results) {
      datas.push_back(result);
      shownResults.push_back(result);
    }
  }
  // Rows already on their way go on by themselves: a second walk would show each row twice.
  if (!step) NextRow();
}

void SuppressResultsTip::NextRow() {
  step = nullptr;
  if (isForceStop) return;
  if (datas.empty()) {
    AddClosingRow(true);
    return TargetTest();
  }
  Result result = datas.front();
  datas.pop_front();
  Ref<SuppressResultItem> row = AddRow(result);
  Ref<engine::SceneObject> object = row ? Ref<engine::SceneObject>(&row->Object()) : nullptr;
  ScrollUntilShown(object, false, Bind(this, &SuppressResultsTip::NextRow));
}

Ref<SuppressResultItem> SuppressResultsTip::AddRow(const Result& result) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  ++index;
  Ref<SuppressResultItem> row =
      VTRefDataBaseExtension::Instantiate<SuppressResultItem>(*table, RowGrid, RowTemplate);
  if (!row) return nullptr;
  row->Object().SetActive(true);
  row->SetData(result, index);
  rows.push_back(row);
  VTRefDataExtension::Reposition(*table, RowGrid, true, true);
  return row;
}

bool SuppressResultsTip::WhollyShown(const Ref<engine::SceneObject>& row) const {
  Ref<core::IVTRefData> table = const_cast<SuppressResultsTip*>(this)->RefData();
  Ref<ui::UIScrollView> scroll =
      table ? table->GetEngineElement<ui::UIScrollView>(RowScroll) : nullptr;
  Ref<ui::UIWidget> widget = row ? row->GetComponent<ui::UIWidget>() : nullptr;
  if (!scroll || !scroll->panel() || !widget) return true;
  return scroll->panel()->IsVisibleAll(*widget);
}

// A row outside the clip area is brought in a step at a time; the walk goes on once it is in.
void SuppressResultsTip::ScrollUntilShown(Ref<engine::SceneObject> row, bool toEnd,
                                          Callback<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIScrollView> scroll =
      table ? table->GetEngineElement<ui::UIScrollView>(RowScroll) : nullptr;
  auto shown = [this, row, toEnd, scroll] {
    if (isForceStop) return true;
    if (toEnd && scroll) scroll->SetDragAmount(1.0f, 1.0f, false);
    return WhollyShown(row);
  };
  if (shown() && !toEnd) {
    step = core::VTTickHelper::Waitfor(std::move(then), interval, this);
    return;
  }
  if (toEnd && shown()) return;
  step =
      core::VTTickHelper::Repeat(Bind(this,
                                      [this, scroll] {
                                        if (!isForceStop && scroll)
                                          scroll->MoveAbsolute(kScrollStep);
                                      }),
                                 interval, repeatDuration, Bind(this, [shown] { return shown(); }),
                                 this, Bind(this, [this, then] {
                                   step = nullptr;
                                   if (!isForceStop && then) then();
                                 }));
}

void SuppressResultsTip::AddClosingRow(bool scrolling) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  closingRow = VTRefDataBaseExtension::Instantiate(
      *table, table->GetEngineElementTransform(RowGrid), TotalTemplate);
  if (!closingRow) return;
  closingRow->SetActive(true);
  FillTotals();
  VTRefDataExtension::Reposition(*table, RowGrid, true, true);
  if (scrolling) ScrollUntilShown(closingRow, true, nullptr);
}

std::vector<Drop> SuppressResultsTip::Totals(const std::vector<Result>& results) {
  std::vector<Drop> totals;
  for (const Result& result : results) {
    if (!result || !result->OutputList()) continue;
    for (const Drop& drop : result->OutputList()) {
      if (!drop) continue;
      Drop* same = nullptr;
      for (Drop& total : totals) {
        if (total->Resource() == drop->Resource()) same = &total;
      }
      if (same) {
        (*same)->SetNum((*same)->Num() + drop->Num());
      } else {
        // A copy, so that the rows keep the counts they were given.
        totals.push_back(app::Utils::DeepCopyByBin(drop));
      }
    }
  }
  return totals;
}

void SuppressResultsTip::FillTotals() {
  Ref<core::IVTRefData> rowTable =
      closingRow ? closingRow->GetComponent<core::IVTRefData>() : nullptr;
  if (!rowTable || !rowTable->Exist(kTotalGrid)) return;
  const std::vector<Drop> totals = Totals(shownResults);
  Ref<engine::Transform> grid(rowTable->GetEngineElementTransform(kTotalGrid));
  for (const Drop& total : totals) {
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *rowTable, grid.Get(), kTotalCell, VTRefDataExtension::kUIComponentResType,
        Bind(this, [grid, total, rowTable](Ref<ui::ItemCellView> cell) {
          if (!cell) return;
          cell->SetMode(ui::ItemCellView::Mode::Normal);
          cell->SetData(total);
          if (rowTable) VTRefDataExtension::Reposition(*rowTable, kTotalGrid, true, true);
        }));
  }
}

void SuppressResultsTip::TargetTest() {
  Ptr<messages::VTQ_ResourceResponse> target = app::GameCache::findTarget;
  Ref<core::IVTRefData> table = RefData();
  if (!target || !table) return;
  target->SetNum(state::PlayerBagMgr::Instance()->GetItemNumByK2(target->Resource_id()));
  if (target->Num() >= target->Extra_num())
    VTRefDataBaseExtension::SetVisible(*table, TargetReached, true);
}

void SuppressResultsTip::OnClickScreen() {
  ForceStopAnim();
}

void SuppressResultsTip::ForceStopAnim() {
  if (datas.empty()) return OnBack();
  isForceStop = true;
  step = nullptr;
  Ref<core::IVTRefData> table = RefData();
  while (!datas.empty()) {
    Result result = datas.front();
    datas.pop_front();
    AddRow(result);
  }
  AddClosingRow(false);
  if (!table) return;
  VTRefDataExtension::Reposition(*table, RowGrid, true, true);
  if (closingRow && !WhollyShown(closingRow)) {
    Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll);
    if (scroll && scroll->panel()) {
      VTRefDataExtension::MovePanelTo(Ref<ui::UIPanel>(scroll->panel()),
                                      &closingRow->GetTransform(), true, nullptr, true,
                                      kSpringStrength);
    }
  }
}

void SuppressResultsTip::Describe(engine::ComponentRegistry& registry) {
  SuppressResultInventoryItem::Describe(registry);
  SuppressResultItem::Describe(registry);
  registry.Register<SuppressResultsTip>([](engine::ComponentDescriber<SuppressResultsTip>& d) {
    ui::DescribeScreen(d);
    d.Method("OnClickScreen", &SuppressResultsTip::OnClickScreen);
  });
}

}  // namespace vt::pve
