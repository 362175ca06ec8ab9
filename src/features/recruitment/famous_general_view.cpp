/*
 * Runs the ladder screen: it requests the famous generals, builds and scrolls the ladder, shows
 * the stages of a chosen general and sends challenges, claims and sweeps. Answers are taken over
 * in _OnInit, field by field. A press on an item comes back through OpenDetailView or
 * HideDetailView; opening first closes the detail that is out, then scrolls with MoveTo and calls
 * the item's OpenInfo. The move-end methods refit the ladder and its scroll bounds to the changed
 * width. current together with its detailView tells whether a detail is open.
 */
#include "features/recruitment/famous_general_view.h"

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_item.h"
#include "net/request_factory.h"
#include "protocol/family/child_fight.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::recruitment {
namespace {

using ui::VTRefDataExtension;

}  // namespace

void FamousGeneralView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  net::RequestFactory::SendFamousGeneralRequest(LoadRequest, 0, 0, 0, 0);
}

void FamousGeneralView::_OnInit() {
  const Ptr<messages::FamousGeneralResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // An answer may carry just some of the fields, and the others keep their earlier values.
  // maxTimes is read before times because the label prints both.
  if (answer->__isset.max_times) maxTimes = answer->Max_times();
  if (answer->__isset.times) {
    times = answer->Times();
    if (table->Exist(TimesLabel)) {
      VTRefDataExtension::SetTextFormat(
          *table, TimesLabel, app::ConstDict::Instance()->Get(kTimesText), times, maxTimes);
    }
    // OpenInfo copied the count into the detail when it opened, so an open one needs the new value
    // too.
    if (current && current->detailView) current->detailView->times = times;
  }
  if (answer->__isset.dungeon_id) dungeonId = answer->Dungeon_id();
  if (answer->__isset.famousGeneralList && table->Exist(LadderList)) {
    // Each item joins the ladder before it draws, since a locked one names the one before it.
    items.clear();
    Ref<FamousGeneralView> self(this);
    VTRefDataExtension::UpdateListRef<FamousGeneralItem, Ptr<messages::FamousGeneral>>(
        *table, LadderList, ItemTemplate, copies_, answer->FamousGeneralList(),
        [self](FamousGeneralItem& item, const Ptr<messages::FamousGeneral>& record) {
          item.Parent = self;
          // The index is the list's size before this item joins: the first gets 0, the second 1,
          // and GetPreposeItem(1) then finds the first.
          item.Index = static_cast<int>(self->items.size());
          self->items.emplace_back(&item);
          item.SetVTThriftData(record);
        });
    RepositionLadder();
    updateProgress();
  }
  // An answer about a single general updates the first item with its id and does not rebuild the
  // list.
  if (answer->__isset.famousGeneral && answer->FamousGeneral()) {
    const int32_t id = answer->FamousGeneral()->General_id();
    for (const Ref<FamousGeneralItem>& item : items) {
      if (item && item->VTThriftData() && item->VTThriftData()->General_id() == id) {
        item->SetVTThriftData(answer->FamousGeneral());
        break;
      }
    }
  }
}

// Searches from the end, so of two items with the same id the later one is returned; null if none
// matches.
Ref<FamousGeneralItem> FamousGeneralView::LastWithId(int32_t generalId) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (*it && (*it)->VTThriftData() && (*it)->VTThriftData()->General_id() == generalId) {
      return *it;
    }
  }
  return nullptr;
}

Ref<FamousGeneralItem> FamousGeneralView::GetPreposeItem(int index) const {
  // Index 0 has no predecessor. The upper check is on index - 1, so with five items index 5 still
  // gives the last one and index 6 gives null.
  if (index <= 0 || index - 1 >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<size_t>(index - 1)];
}

void FamousGeneralView::updateProgress() {
  // A requested general takes priority, and its detail opens too if a function id is set. If its
  // id is not on the ladder, the scroll stays where it is.
  if (gotoExtraId != 0) {
    if (Ref<FamousGeneralItem> item = LastWithId(gotoExtraId)) MoveTo(item, gotoFunctionId != 0);
    return;
  }
  // Otherwise the ladder moves to the item before the last open one: with items 0 to 2 open, it
  // goes to item 1. If no item is open, nothing moves.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!*it || !(*it)->IsOpen()) continue;
    Ref<FamousGeneralItem> before = GetPreposeItem((*it)->Index);
    return MoveTo(before ? before : *it, false);
  }
}

void FamousGeneralView::MoveTo(Ref<FamousGeneralItem> item, bool openDetailView) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table) return;
  auto arrived = Bind(this, [this, item, openDetailView] {
    if (!openDetailView || !item) return;
    current = item;
    item->OpenInfo(times, dungeonId, gotoFunctionId);
  });
  Ref<ui::UIPanel> panel =
      table->Exist(LadderScroll) ? table->GetEngineElement<ui::UIPanel>(LadderScroll) : nullptr;
  Ref<ui::UIScrollView> view = table->Exist(LadderScroll)
                                   ? table->GetEngineElement<ui::UIScrollView>(LadderScroll)
                                   : nullptr;
  if (!panel || !view) return arrived();
  // The item's place comes to the window's left edge. The scroll view's own pull back within its
  // bounds takes over any spring of its panel while the ladder settles, so the move is made at
  // once, within the bounds the ladder has just been laid out to when no detail is to open.
  const ui::Bounds bounds =
      ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(), &item->GetTransform());
  // The clip region holds its centre and size, so the left edge is x - z / 2. A centre of 100 and
  // a width of 800 give -300, and an item starting at 200 moves by -500.
  const glm::vec4 clip = panel->finalClipRegion();
  const float shift = clip.x - clip.z * 0.5f - bounds.min().x;
  view->ResetBounds();
  view->MoveRelative(glm::vec3(shift, 0, 0));
  // Left out when a detail is about to open, as the ladder has not widened for it yet;
  // OpenMoveEndProcess restricts the view afterwards.
  if (!openDetailView) view->RestrictWithinBounds(true);
  arrived();
}

void FamousGeneralView::OpenDetailView(Ref<FamousGeneralItem> item) {
  if (!item) return;
  if (!current || !current->detailView) return MoveTo(item, true);
  Ref<FamousGeneralItem> closing = current;
  // The next stages wait until the old ones have closed and the ladder is laid out again, since
  // MoveTo measures the item's place. If the item asked for is the one just closed, it is scrolled
  // to but not reopened.
  closing->detailView->SetVisible(false, Bind(this, [this, item, closing] {
                                    RepositionLadder();
                                    MoveTo(item, closing != item);
                                  }));
}

void FamousGeneralView::HideDetailView(Ref<FamousGeneralItem> item) {
  if (item && item == current && current->detailView) {
    current->detailView->SetVisible(false, Bind(this, &FamousGeneralView::RepositionLadder));
    return;
  }
  RepositionLadder();
}

void FamousGeneralView::RepositionLadder() {
  Ref<core::IVTRefData> table = RefData();
  // The ladder's columns shrink again once a detail closes.
  if (table && table->Exist(LadderList)) {
    VTRefDataExtension::Reposition(*table, LadderList, false, true, true);
  }
}

void FamousGeneralView::OpenMoveEndProcess() {
  // The opened detail's size is known by now: the ladder makes room for it.
  RepositionLadder();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LadderScroll) || !current || !current->detailView) return;
  engine::Transform& detail = current->detailView->GetTransform();
  if (detail.ChildCount() < 2) return;
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(LadderScroll);
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(LadderScroll);
  if (!panel || !scroll) return;
  // Brings the whole detail into the window, along the ladder only and as far as the bounds
  // allow: its stages and its fight button both, as a part of it alone could leave the button
  // out of reach.
  ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(), &detail);
  glm::vec3 shift =
      VTRefDataExtension::CalculateHotAreaOffset(*panel, bounds.min(), bounds.max(), 0.0f);
  shift.y = 0;
  shift.z = 0;
  if (shift.x == 0) return;
  // The content has just widened by the detail: the bounds the move is kept within are its new
  // ones.
  scroll->ResetBounds();
  scroll->MoveRelative(shift);
  scroll->RestrictWithinBounds(true);
}

// The content has lost the detail's width, so the bounds are measured anew before the view is
// pulled back within them. With the old bounds it could rest on the space the detail left.
void FamousGeneralView::CloseMoveEndProcess() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LadderScroll)) return;
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(LadderScroll)) {
    scroll->ResetBounds();
    scroll->RestrictWithinBounds(false);
  }
}

void FamousGeneralView::OnFunction(int keyEvent) {
  // Until a first answer has arrived there is nothing to refresh, and the key is ignored.
  if (keyEvent == RefreshKey && VTThriftData()) {
    net::RequestFactory::SendFamousGeneralRequest(RefreshRequest, 0, 0, 0, 0);
  }
}

void FamousGeneralView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RefreshKey: return OnFunction(keyEvent);
    default: break;
  }
}

void FamousGeneralView::OnBack() {
  // An open detail closes first; only then does the screen.
  if (current && current->detailView) return HideDetailView(current);
  VTSceneViewer::OnBack();
}

void FamousGeneralView::HandleGotoExtraEvent(int extraId) {
  // Stored as well as acted on: if the ladder is not built yet, nothing is found here and
  // updateProgress uses the id when the list arrives. The function id has to be set beforehand for
  // this move to open the detail.
  gotoExtraId = extraId;
  if (Ref<FamousGeneralItem> item = LastWithId(extraId)) MoveTo(item, gotoFunctionId != 0);
}

void FamousGeneralView::HandleGotoFunction(int functionId) {
  gotoFunctionId = functionId;
}

void FamousGeneralView::SendChallenge(const messages::ChildFamousGeneral& stage) {
  net::RequestFactory::SendFamousGeneralRequest(ChallengeRequest, stage.General_id(),
                                                stage.Parent_general_id(), 0, 0);
}

// A box on a ladder item passes 0 as generalId and its general as parentGeneralId. The final 0 is
// the count, which SendSweep fills in.
void FamousGeneralView::SendClaim(int32_t generalId, int32_t parentGeneralId, int32_t awardId) {
  net::RequestFactory::SendFamousGeneralRequest(ClaimRequest, generalId, parentGeneralId, awardId,
                                                0);
}

void FamousGeneralView::SendSweep(const messages::ChildFamousGeneral& stage, int32_t count) {
  net::RequestFactory::SendFamousGeneralRequest(SweepRequest, stage.General_id(),
                                                stage.Parent_general_id(), 0, count);
}

void FamousGeneralView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FamousGeneralView>([](engine::ComponentDescriber<FamousGeneralView>& d) {
    ui::DescribeScreen(d);
    // The two move-end methods are registered under names, so that they can be called by name when
    // a detail's movement ends.
    d.Method(kOpenMoveEnd, &FamousGeneralView::OpenMoveEndProcess);
    d.Method(kCloseMoveEnd, &FamousGeneralView::CloseMoveEndProcess);
  });
  FamousGeneralItem::Describe(registry);
  FamousGeneralAwardBoxItem::Describe(registry);
  FamousGeneralDetailView::Describe(registry);
  FamousGeneralIEnemytem::Describe(registry);
}

}  // namespace vt::recruitment
