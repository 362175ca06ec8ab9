/*
 * Routes each biography answer to the story column or the step column and keeps one story chosen.
 * Choosing a story, by tap or by code, goes through the row's select key to `LeftItemClick()`,
 * which asks the server for its steps; these come back as a `Steps` answer. Rows that leave are
 * hidden but stay in their vectors, so searches must check that a row is shown. Each column counts
 * its running slide-outs and closes the gaps only after the last one ends.
 */
#include "features/generals/pages/biography/general_biography_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/pages/biography/general_biography_item.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::BiographiesEvent;
using messages::VTQ_BiographiesEventResponse;

// Looks at the row's own active flag, which `OnStoryGone()` clears when a story has left.
bool Shown(const Ref<GeneralBiographyItem>& item) {
  return item && item->Object().ActiveSelf();
}

}  // namespace

void GeneralBiographyView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_BiographiesEventResponse>& answer = VTThriftData();
  if (!answer) return;
  // The answer's type decides which of its fields are read: the story types use `ParentList`, the
  // step types `SubList`. Unknown types change nothing.
  switch (answer->RespType()) {
    case Stories: return ShowStories(*answer);
    case StoryChanged: return StoryChange(*answer);
    case Steps: return ShowSteps(*answer);
    case StepStates: return UpdateSteps(*answer);
    default: break;
  }
}

void GeneralBiographyView::ShowStories(const VTQ_BiographiesEventResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!answer.ParentList() || answer.ParentList().Empty()) {
    Ext::Reposition(*table, StoryTable, true, true, true);
    return;
  }
  Ext::UpdateListRef<GeneralBiographyItem, Ptr<BiographiesEvent>>(
      *this, StoryTable, StoryTemplate, biographyItems, answer.ParentList(),
      [this](GeneralBiographyItem& item, const Ptr<BiographiesEvent>& event) {
        // The callbacks are set before the choice below, which reaches `LeftItemClick()` only
        // through `OnCallBack`.
        item.OnCallBack = Bind(this, &GeneralBiographyView::LeftItemClick);
        item.OnTickDelete = Bind(this, &GeneralBiographyView::DeleteLeftItem);
        item.Init(event);
      },
      nullptr, nullptr, false);
  // The first open story is chosen, else the first story.
  Ptr<BiographiesEvent> chosen = answer.ParentList()[0];
  // States 0, 1, 1 choose the second story; 0, 2, 0 have no open one and keep the first.
  for (const Ptr<BiographiesEvent>& event : answer.ParentList()) {
    if (event && event->State() == kOpen) {
      chosen = event;
      break;
    }
  }
  if (chosen) {
    // Pressing the row's own key runs the same path as a tap, so `kSelectKey` must stay equal to
    // `GeneralBiographyItem::SelectKey`.
    if (Ref<GeneralBiographyItem> item = StoryOf(chosen->EventId())) item->OnFunction(kSelectKey);
  }
  Ext::Reposition(*table, StoryTable, true, true, true);
}

void GeneralBiographyView::StoryChange(const VTQ_BiographiesEventResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (answer.ParentList()) {
    for (const Ptr<BiographiesEvent>& event : answer.ParentList()) {
      if (!event) continue;
      if (Ref<GeneralBiographyItem> item = StoryOf(event->EventId())) item->Init(event);
    }
  }
  // The event id names a row that is to leave. Shown steps are searched first, and the id is taken
  // as a story's only when no step has it.
  if (!answer.__isset.eventId) return;
  for (const Ref<GeneralBiographyOperationItem>& step : biographyOperationItems) {
    if (!step || !step->Object().ActiveSelf() || !step->Response ||
        step->Response->EventId() != answer.EventId()) {
      continue;
    }
    // Counted before the slide-out starts, since `SlideOut()` may call `OnStepGone()` before it
    // returns.
    ++rightDeleteCount;
    Ref<GeneralBiographyOperationItem> gone = step;
    step->DeleteItem(Bind(this, [this, gone] { OnStepGone(gone); }));
    return;
  }
  DeleteLeftItem(answer.EventId());
}

void GeneralBiographyView::OnStepGone(Ref<GeneralBiographyOperationItem> item) {
  Ref<core::IVTRefData> table = RefData();
  // Hidden first, so that the check for remaining steps below no longer counts this row.
  if (item) item->Object().SetActive(false);
  // With two steps leaving, the first to finish takes the count from 2 to 1 and leaves the layout
  // alone; the second brings it to 0 and closes both gaps.
  if (--rightDeleteCount <= 0) {
    rightDeleteCount = 0;
    if (table) Ext::Reposition(*table, StepTable, true, true, true);
  }
  bool anyShown = false;
  for (const Ref<GeneralBiographyOperationItem>& step : biographyOperationItems) {
    anyShown = anyShown || (step && step->Object().ActiveSelf());
  }
  if (!anyShown && table) {
    Ext::SetText(*table, EmptyLabel, app::ConstDict::Instance()->Get(kNoStepsText));
  }
}

void GeneralBiographyView::ShowSteps(const VTQ_BiographiesEventResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, EmptyLabel, "");
  if (!answer.SubList()) {
    for (const Ref<GeneralBiographyOperationItem>& step : biographyOperationItems) {
      if (step) step->Object().SetActive(false);
    }
    Ext::SetText(*table, EmptyLabel, app::ConstDict::Instance()->Get(kNoStepsText));
    return;
  }
  // The reset and the loop below belong together: the slide-outs counted here lose their
  // callbacks, so none of them can lower the new count later.
  rightDeleteCount = 0;
  for (const Ref<GeneralBiographyOperationItem>& step : biographyOperationItems) {
    if (step) step->StopNTweenAnimation();
  }
  Ext::UpdateListRef<GeneralBiographyOperationItem, Ptr<BiographiesEvent>>(
      *this, StepTable, StepTemplate, biographyOperationItems, answer.SubList(),
      [](GeneralBiographyOperationItem& step, const Ptr<BiographiesEvent>& event) {
        step.Init(event);
      },
      nullptr, nullptr, false);
  Ext::Reposition(*table, StepTable, true, true, true);
  if (table->Exist(StepScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(StepScroll)) {
      scroll->ResetPosition();
    }
  }
}

void GeneralBiographyView::UpdateSteps(const VTQ_BiographiesEventResponse& answer) {
  if (!answer.SubList()) return;
  for (const Ptr<BiographiesEvent>& event : answer.SubList()) {
    if (!event) continue;
    for (const Ref<GeneralBiographyOperationItem>& step : biographyOperationItems) {
      // Matched by event id, and only the state and buttons change, so the column keeps its rows,
      // order and scroll position.
      if (step && step->Response && step->Response->EventId() == event->EventId()) {
        step->UpdateData(event);
      }
    }
  }
}

void GeneralBiographyView::LeftItemClick(Ref<GeneralBiographyItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Response || !table) return;
  const BiographiesEvent& event = *item->Response;
  // Remembered so that `DeleteLeftItem()` and `OnStoryGone()` can tell whether the chosen story is
  // the one leaving.
  selected_ = event.EventId();
  Ext::SetText(*table, PassLabel, event.EventPassName().Str());
  // What the story refuses follows the rules text: the troop kind and its comma, then the clan.
  std::string rules = app::ConstDict::Instance()->Get(kRulesText);
  if (event.__isset.not_soldiers_type) rules += event.Not_soldiers_type().Str() + ",";
  if (event.__isset.not_clan) rules += event.Not_clan().Str();
  Ext::SetText(*table, RuleLabel, rules);
  net::RequestFactory::SendVTQ_BiographiesEventRequest(kAskSteps, event.EventId());
  if (engine::Transform* mark = table->GetEngineElementTransform(SelectionMark)) {
    // The marker becomes a child of the row at its origin, so it follows the row when the column
    // is laid out again or the row slides.
    mark->SetParent(&item->Object().GetTransform(), false);
    mark->SetLocalPosition(glm::dvec3(0));
    mark->Object().SetActive(true);
  }
}

Ref<GeneralBiographyItem> GeneralBiographyView::StoryOf(int32_t eventId) {
  for (const Ref<GeneralBiographyItem>& item : biographyItems) {
    // Hidden rows keep their old `Response`, so without the check a story that has left could
    // still be found by its id.
    if (Shown(item) && item->Response && item->Response->EventId() == eventId) return item;
  }
  return nullptr;
}

void GeneralBiographyView::DeleteLeftItem(int32_t eventId) {
  Ref<GeneralBiographyItem> item = StoryOf(eventId);
  if (!item) return;
  // Raised before the slide-out, which may finish within the call. Whether the story was chosen is
  // noted now, because `selected_` can change while the row is moving.
  ++leftDeleteCount;
  const bool wasSelected = eventId == selected_;
  item->DeleteItem(Bind(this, [this, item, wasSelected] { OnStoryGone(item, wasSelected); }));
}

void GeneralBiographyView::OnStoryGone(Ref<GeneralBiographyItem> item, bool wasSelected) {
  Ref<core::IVTRefData> table = RefData();
  // The selection marker rides on the chosen story; it stays with the screen.
  if (table && item) {
    if (engine::Transform* mark = table->GetEngineElementTransform(SelectionMark)) {
      // Only a marker still on this row is taken back; if the player has chosen another story
      // meanwhile, it stays there. Left on the row, it would be hidden along with it.
      if (mark->Parent() == &item->Object().GetTransform()) {
        mark->SetParent(&Object().GetTransform(), false);
        mark->Object().SetActive(false);
      }
    }
  }
  if (item) item->Object().SetActive(false);
  // The steps below run once, for the last story to finish. If the chosen one finished earlier,
  // `wasSelected` is false here, but `StoryOf(selected_)` no longer finds it and the choice still
  // moves.
  if (--leftDeleteCount > 0) return;
  leftDeleteCount = 0;
  if (table) Ext::Reposition(*table, StoryTable, true, true, true);
  auto gone = std::find(biographyItems.begin(), biographyItems.end(), item);
  if (gone == biographyItems.end()) return;
  bool anyShown = false;
  for (const Ref<GeneralBiographyItem>& other : biographyItems) anyShown = anyShown || Shown(other);
  if (!anyShown) return OnBack();
  // Only the chosen story's leaving moves the choice: another's keeps what the player chose.
  if (!wasSelected && StoryOf(selected_)) return;
  // The nearest shown story after the gap is taken, else the nearest before it: when B leaves A,
  // B, C the choice goes to C, and when C leaves it goes to B.
  Ref<GeneralBiographyItem> next;
  for (auto it = gone + 1; it != biographyItems.end() && !next; ++it) {
    if (Shown(*it)) next = *it;
  }
  for (auto it = gone; it != biographyItems.begin() && !next;) {
    --it;
    if (Shown(*it)) next = *it;
  }
  if (next) next->OnFunction(kSelectKey);
}

void GeneralBiographyView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void GeneralBiographyView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralBiographyView>(ui::DescribeScreen<GeneralBiographyView>);
  // The rows are registered together with the screen, so registering the view covers all three
  // components.
  GeneralBiographyItem::Describe(registry);
  GeneralBiographyOperationItem::Describe(registry);
}

}  // namespace vt::generals
