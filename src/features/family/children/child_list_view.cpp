/*
 * Fills a scrolling list with one card per child and keeps it in order of strength. Each return to
 * the foreground runs Refresh, whose two flags choose between a staggered first fill, a plain
 * rebind and no work at all. Slots come from UpdateListRef; the card inside a slot is made by
 * BindCard when missing and reused afterwards. A card's attribute change only raises _isNeedSort,
 * so the order on screen changes at the next return to the foreground and not at once.
 */
#include "features/family/children/child_list_view.h"

#include <algorithm>
#include <vector>

#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/centred_grid.h"
#include "features/family/children/children_attribute_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::family {
namespace {

using messages::VTQ_GeneralResponse;
using Ext = ui::VTRefDataExtension;

constexpr int8_t kSummaryRequest = 13;

Ref<ChildCardItem> CardOf(engine::Transform& slot) {
  return slot.Object().GetComponentInChildren<ChildCardItem>(true);
}

}  // namespace

List<Ptr<VTQ_GeneralResponse>> ChildListView::SortedChildren() {
  List<Ptr<VTQ_GeneralResponse>> out = List<Ptr<VTQ_GeneralResponse>>::Make();
  // Callers get an empty list rather than null when there is no general store.
  if (!state::GeneralMgr::HasInstance()) return out;
  std::vector<Ptr<VTQ_GeneralResponse>> children;
  const auto all = state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::Child);
  for (int k = 0; all && k < all.Count(); ++k) {
    // Null entries are dropped here because the sort below dereferences both of its arguments.
    if (all[k]) children.push_back(all[k]);
  }
  // Strictly greater, as std::sort demands: powers 500, 900 and 700 come out as 900, 700, 500, and
  // equal powers in no fixed order.
  std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return a->General_fighting_capacity_long() > b->General_fighting_capacity_long();
  });
  for (const auto& child : children) out.Add(child);
  return out;
}

void ChildListView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
  Refresh();
}

void ChildListView::Refresh() {
  // The first fill leaves _isNeedSort raised, so the second visit still rebinds once; after that a
  // visit does nothing until a card reports a change.
  if (_isInit && !_isNeedSort) return;
  Ref<core::IVTRefData> table = RefData();
  // Neither flag has changed yet, so a visit without a table is simply tried again on the next
  // one.
  if (!table) return;
  const List<Ptr<VTQ_GeneralResponse>> children = SortedChildren();
  int position = 0;
  if (!_isInit) {
    // The first fill: each card enters after its slot's step times its place.
    _isInit = true;
    Ext::UpdateListRef<ui::AnimationGlueItem, Ptr<VTQ_GeneralResponse>>(
        *table, SlotParent, SlotTemplate, animationGlueItems, children,
        [this, &table, &position](ui::AnimationGlueItem& slot,
                                  const Ptr<VTQ_GeneralResponse>& child) {
          Ext::Reposition(*table, SlotParent);
          // position counts the slots as they are filled; the card itself is made later, in
          // InitListItem's delayed step.
          slot.CalculateDelay<Ptr<VTQ_GeneralResponse>>(
              position++, child,
              [this](float delay, engine::Transform& at, const Ptr<VTQ_GeneralResponse>& c) {
                InitListItem(delay, at, c);
              });
        });
    CentreSlots();
    return;
  }
  Ext::UpdateListRef<ui::AnimationGlueItem, Ptr<VTQ_GeneralResponse>>(
      *table, SlotParent, SlotTemplate, animationGlueItems, children,
      [this](ui::AnimationGlueItem& slot, const Ptr<VTQ_GeneralResponse>& child) {
        // No entrance here, but a slot that has no card yet still gets one.
        BindCard(slot.GetTransform(), child, false, true);
      },
      nullptr, nullptr, true);
  if (animationGlueItems.size() < static_cast<std::size_t>(children.Count())) {
    // Slots still missing: bind the cards there are once more, a moment later.
    StartCoroutineWaitForSeconds(kLateBindDelay, [this] {
      Ref<core::IVTRefData> late = RefData();
      if (!late) return;
      // The children are fetched and sorted again, since the store may have changed during the
      // wait; create is false, so a slot without a card is passed over.
      Ext::UpdateListRef<ui::AnimationGlueItem, Ptr<VTQ_GeneralResponse>>(
          *late, SlotParent, SlotTemplate, animationGlueItems, SortedChildren(),
          [this](ui::AnimationGlueItem& slot, const Ptr<VTQ_GeneralResponse>& child) {
            BindCard(slot.GetTransform(), child, false, false);
          },
          nullptr, nullptr, true);
    });
  }
  CentreSlots();
  _isNeedSort = false;
}

// Children who all fit in the view stand in its middle; more than fit start at its left side and
// scroll.
void ChildListView::CentreSlots() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> grid = table ? table->GetEngineElementSceneObject(SlotParent) : nullptr;
  if (!grid) return;
  int shown = 0;
  for (const Ref<ui::AnimationGlueItem>& slot : animationGlueItems) {
    // Only active slots count, because the vector can hold hidden ones too: five slots with two
    // inactive are centred as three.
    if (slot && slot->Object().ActiveSelf()) ++shown;
  }
  CentreGridWhenItFits(*grid, shown, slotsStartX_);
}

void ChildListView::InitListItem(float delay, engine::Transform& slot,
                                 const Ptr<VTQ_GeneralResponse>& child) {
  Ref<engine::Transform> at(&slot);
  StartCoroutineWaitForSeconds(delay, [this, at, child] {
    // The slot may be gone when the wait ends, so it is tested before use.
    if (at) BindCard(*at, child, true, true);
  });
}

void ChildListView::BindCard(engine::Transform& slot, const Ptr<VTQ_GeneralResponse>& child,
                             bool animate, bool create) {
  Ref<ChildCardItem> card = CardOf(slot);
  if (!card) {
    Ref<core::IVTRefData> table = RefData();
    if (!create || !table) return;
    card = core::VTRefDataBaseExtension::Instantiate<ChildCardItem>(*table, &slot, CardTemplate);
    if (!card) return;
    card->Object().SetActive(true);
    childCardItems.push_back(card);
    // Only a newly made card plays its entrance; one found in the slot is just rebound, whatever
    // animate says.
    if (animate) card->StartCardAnimation();
  }
  card->OnAttributeChange = Bind(this, &ChildListView::MarkNeedSort);
  card->Init(child);
}

void ChildListView::_OnFunction(int keyEvent) {
  if (keyEvent != SummaryKey) return;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // Asked for once the summary is there, so that it hears the answer.
  screens->LoadAsync(ChildrenAttributeView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> screen) {
                       // A screen that failed to load sends no request.
                       if (screen)
                         net::RequestFactory::SendVTQ_FamilyRequest(kSummaryRequest, 0, 0);
                     }));
}

void ChildListView::Describe(engine::ComponentRegistry& registry) {
  ChildCardItem::Describe(registry);
  registry.Register<ChildListView>(ui::DescribeScreen<ChildListView>);
}

}  // namespace vt::family
