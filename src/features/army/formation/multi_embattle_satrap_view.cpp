/*
 * Adapts the multi-team dialog to satrap troops by overriding the hooks its base calls while
 * building, selecting and adding rows. Both Init forms set the row limit before handing over to
 * the base, which reads it as it binds rows. After a rebuild, RowsRebuilt stores the wanted troop
 * in pendingSelect_ and queues SettleRows, which scrolls a long list to its end and then selects
 * that troop. The add button sits in the row grid until the grid is full, then moves to a parking
 * place.
 */
#include "features/army/formation/multi_embattle_satrap_view.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/config/const_dict.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "features/army/formation/multi_embattle_item.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::army {
namespace {

using Ext = ui::VTRefDataExtension;
using PlayerAttribute = messages::PlayerAttribute;
constexpr int kMessagePriority = 60;
// Describe registers SettleRows under this name, and Invoke and CancelInvoke use the same name, so
// all three must agree.
constexpr const char* kSettleRowsMethod = "SettleRows";

int32_t MaxGenerals() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
}

}  // namespace

void MultiEmbattleSatrapView::Init(Troops dict, int id) {
  // Must come before the base Init, which reads the limit through RowMaxSum while it binds the
  // rows; set afterwards, the rows would keep the constructor's 5.
  MaxEmbattleSum = MaxGenerals();
  // The null locked list means that no troop here has its cells blanked on selection.
  MultiEmbattleView::Init(std::move(dict), id, nullptr);
}

void MultiEmbattleSatrapView::Init(ListTroops dict, int id) {
  MaxEmbattleSum = MaxGenerals();
  MultiEmbattleView::Init(std::move(dict), id);
}

int MultiEmbattleSatrapView::MaxTroops() {
  // Zero stands for "not worked out yet"; a non-zero result is kept and returned from then on.
  if (maxTroops != 0) return maxTroops;
  int32_t level = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel);
  // Sorting by level lets the loop below end on the highest level reached, whatever order the
  // dictionary yields. With {20:3, 1:1, 10:2} and player level 15, it passes 1, then 2, and stays
  // at 2.
  std::map<int32_t, int32_t> byLevel;
  if (Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kTroopLevels)) {
    for (const auto& [needed, troops] : levels) byLevel[needed] = troops;
  }
  // One troop is allowed even when the table is absent or its lowest level is not yet reached.
  maxTroops = 1;
  for (const auto& [needed, troops] : byLevel) {
    if (needed <= level) maxTroops = troops;
  }
  return maxTroops;
}

bool MultiEmbattleSatrapView::MayAddTroop() {
  int n = TroopCount();
  if (n < MaxTroops()) return true;
  // The first level met in the file's order that allows one more troop.
  std::optional<int32_t> nextLevel;
  if (Map<int32_t, int32_t> levels = app::ConstDict::Instance()->GetI32Dict(kTroopLevels)) {
    for (const auto& [needed, troops] : levels) {
      // With two troops and the table {10:2, 20:3}, the message quotes level 20.
      if (troops == n + 1) {
        nextLevel = needed;
        break;
      }
    }
  }
  std::string message = nextLevel ? ui::components::ConstFormat(kNextTroopText, *nextLevel)
                                  : ui::components::Consts().Get(kNoMoreTroopsText);
  resources::DialogMgr::Instance()->OpenMessage(
      message, false, resources::DialogMgr::kMessageDialog, kMessagePriority);
  // OnAddTroop stops on false, before any troop is created.
  return false;
}

// Init also selects the same id when the pool has filled, so selection can arrive both from there
// and from SettleRows.
void MultiEmbattleSatrapView::RowsRebuilt(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(RowScroll)) Ext::RepositionUIPanel(*table, RowScroll, false);
  if (TroopCount() == 0) return;
  pendingSelect_ = id;
  // Drops a settling step still waiting, so that rebuilds in quick succession end in one step with
  // the latest id.
  CancelInvoke(kSettleRowsMethod);
  Invoke(kSettleRowsMethod, kRowSettleSeconds);
}

void MultiEmbattleSatrapView::SettleRows() {
  // Copied because the scroll's callback runs later, when pendingSelect_ may already hold another
  // id.
  const int id = pendingSelect_;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<MultiEmbattleItem> last;
  int lastIndex = -1;
  for (int k = 0; k < static_cast<int>(Rows().size()); ++k) {
    if (Rows()[k] && Rows()[k]->Object().ActiveSelf()) {
      last = Rows()[k];
      lastIndex = k;
    }
  }
  Ref<ui::UIScrollView> view =
      table->Exist(RowScroll) ? table->GetEngineElement<ui::UIScrollView>(RowScroll) : nullptr;
  if (view) view->UpdateScrollbars(true);
  // Only a row list that can scroll ends its scroll; any other selects at once.
  const bool scrolls = view && table->GetEngineElement<ui::UIPanel>(RowScroll);
  // lastIndex counts from 0: seven active rows give 6 and scroll first, six give 5 and select at
  // once.
  if (last && lastIndex >= MAX_BUTTON_LIMIT && scrolls) {
    Ref<MultiEmbattleSatrapView> self(this);
    Ext::MovePanelTo(*table, RowScroll, &last->GetTransform(), true, Unbound<void()>([self, id] {
      if (self) self->Select(id);
    }),
                     true, kRowScrollStrength);
    // The callback selects when the scroll ends, so falling through would select too early.
    return;
  }
  Select(id);
}

// The cast is needed because Rows() is not const; the rows are only read here.
int MultiEmbattleSatrapView::VisibleRows() const {
  auto& rows = const_cast<MultiEmbattleSatrapView*>(this)->Rows();
  return static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [](const auto& row) { return row && row->Object().ActiveSelf(); }));
}

// Runs at the start of a selection and brings the chosen row into view, but leaves a list of six
// or fewer rows where it is.
void MultiEmbattleSatrapView::RowSelected(const Ref<MultiEmbattleItem>& row) {
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table || !table->Exist(RowScroll) || VisibleRows() <= MAX_BUTTON_LIMIT) return;
  Ext::MovePanelTo(*table, RowScroll, &row->GetTransform(), true, nullptr, true,
                   kRowScrollStrength);
}

void MultiEmbattleSatrapView::PlaceAddTroopButton() {
  AdjustAddMoreButtonPosition();
}

void MultiEmbattleSatrapView::AdjustAddMoreButtonPosition() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> button =
      table->Exist(AddTroopFirst) ? table->GetEngineElementSceneObject(AddTroopFirst) : nullptr;
  if (!button) return;
  if (VisibleRows() < MAX_BUTTON_LIMIT) {
    // The button ends the row grid while it has room.
    button->GetTransform().SetParent(table->GetEngineElementTransform(RowGrid), false);
    // Rows may have been added behind the button, so it is moved to the end before the grid is
    // laid out. With five rows it takes the sixth place; with six it is parked instead.
    button->GetTransform().SetAsLastSibling();
    Ext::Reposition(*table, RowGrid, true, true);
  } else if (engine::Transform* parking = table->GetEngineElementTransform(ButtonParking)) {
    core::TransformExtension::Default(button->GetTransform(), parking, true);
  }
  button->SetActive(false);
  // Leaves the button active even if it was hidden before.
  button->SetActive(true);
}

void MultiEmbattleSatrapView::_OnCachePush() {
  MultiEmbattleView::_OnCachePush();
  for (const Ref<MultiEmbattleItem>& row : Rows()) {
    if (row) row->Object().Scene().Destroy(Ref<engine::SceneObject>(&row->Object()));
  }
  // The entries refer to objects just destroyed; an empty list makes the next Init build new rows.
  Rows().clear();
}

void MultiEmbattleSatrapView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiEmbattleSatrapView>(
      [](engine::ComponentDescriber<MultiEmbattleSatrapView>& d) {
        ui::DescribeScreen(d);
        d.Method(kSettleRowsMethod, &MultiEmbattleSatrapView::SettleRows);
      });
}

}  // namespace vt::army
