#include "features/family/children/child_list_view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/centred_grid.h"
#include "features/family/children/child_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/loader/load_under.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using messages::VTQ_GeneralResponse;
using Ext = ui::VTRefDataExtension;

constexpr int8_t kSummaryRequest = 13;

Ref<ChildCardItem> CardOf(engine::Transform& slot) {
  return slot.Object().GetComponentInChildren<ChildCardItem>(true);
}

}  // namespace

// ---- card ----

void ChildCardItem::Init(const Ptr<VTQ_GeneralResponse>& child) {
  Resp = child;
  if (!child) return;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CardButton)) {
    if (auto anchor = table->GetEngineElement<ui::VTGuideNotify>(CardButton)) {
      anchor->SetGuid(child->General_id() + kGuideIdBase);
    }
  }
  if (childImageItem) {
    childImageItem->UnRegister();
    childImageItem->SetGeneral(child, true);
    ShowPower(child->General_fighting_capacity_long());
    childImageItem->OnAttributeChange = Bind(this, &ChildCardItem::GeneralAttributeChange);
    return;
  }
  if (_isLoading) return;
  engine::Transform* mount = table ? table->GetEngineElementTransform(PortraitMount) : nullptr;
  if (!mount) return;
  _isLoading = true;
  ShowPower(child->General_fighting_capacity_long());
  resources::LoadUnder<ui::VTGeneralChildImageItem>(kPortraitComponent, *mount,
                                                    Bind(this, &ChildCardItem::OnPortraitLoaded));
}

void ChildCardItem::OnPortraitLoaded(Ref<ui::VTGeneralChildImageItem> card) {
  _isLoading = false;
  if (!card) return;
  childImageItem = card;
  // The child of this moment: a rebind during the load has replaced the first one.
  card->SetGeneral(Resp, true);
  card->OnAttributeChange = Bind(this, &ChildCardItem::GeneralAttributeChange);
  card->SetClickEvent(Bind(this, &ChildCardItem::OnPortraitClick));
  if (Resp) ShowPower(Resp->General_fighting_capacity_long());
  // A portrait that comes in the frame its card was made may lie under the card's own ground;
  // once the card's parts have all joined the panel, it goes above them.
  core::VTTickHelper::Waitfor(Bind(this, [this] { LiftPortrait(); }), 0.0f, this);
}

void ChildCardItem::LiftPortrait() {
  Ref<ui::VTGeneralChildImageItem> portrait = childImageItem;
  if (!portrait) return;
  const engine::Transform& portraitRoot = portrait->Object().GetTransform();
  auto underPortrait = [&portraitRoot](const engine::Transform& at) {
    for (const engine::Transform* t = &at; t != nullptr; t = t->Parent()) {
      if (t == &portraitRoot) return true;
    }
    return false;
  };
  int highestCard = INT_MIN;
  for (const Ref<ui::UIWidget>& widget : Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (widget && !underPortrait(widget->GetTransform())) {
      highestCard = std::max(highestCard, widget->depth());
    }
  }
  const std::vector<Ref<ui::UIWidget>> parts =
      portrait->Object().GetComponentsInChildren<ui::UIWidget>(true);
  int lowestPart = INT_MAX;
  for (const Ref<ui::UIWidget>& widget : parts) {
    if (widget) lowestPart = std::min(lowestPart, widget->depth());
  }
  if (highestCard == INT_MIN || lowestPart == INT_MAX || lowestPart > highestCard) return;
  const int lift = highestCard + 1 - lowestPart;
  for (const Ref<ui::UIWidget>& widget : parts) {
    if (widget) widget->SetDepth(widget->depth() + lift);
  }
}

void ChildCardItem::GeneralAttributeChange(messages::GeneralAttribute attribute,
                                           state::AttributeValueType type, const std::any& value) {
  (void)type;
  if (attribute != messages::GeneralAttribute::general_fighting_capacity) return;
  if (const auto* v = std::any_cast<int64_t>(&value))
    ShowPower(*v);
  else if (const auto* v32 = std::any_cast<int32_t>(&value))
    ShowPower(*v32);
  else
    return;
  if (OnAttributeChange) OnAttributeChange();
}

void ChildCardItem::ShowPower(int64_t power) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, PowerLabel, std::to_string(power));
  }
}

void ChildCardItem::StartCardAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(EntryAnimation)) {
    Ext::StartAnimation(*table, EntryAnimation, true, true, nullptr, 1.0f);
  }
}

void ChildCardItem::OnPortraitClick(Ref<ui::VTGeneralAbstractItem> card) {
  (void)card;
  OnClick();
}

void ChildCardItem::OnClick() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!Resp || !screens) return;
  screens->Goto(ChildView::GotoText(Resp->General_id()), nullptr);
}

void ChildCardItem::_OnDestroy() {
  if (childImageItem) childImageItem->UnRegister();
  VTRefBehaviour::_OnDestroy();
}

void ChildCardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildCardItem>([](engine::ComponentDescriber<ChildCardItem>& d) {
    d.Method("OnClick", &ChildCardItem::OnClick);
    d.Method("StartCardAnimation", &ChildCardItem::StartCardAnimation);
  });
}

// ---- list ----

List<Ptr<VTQ_GeneralResponse>> ChildListView::SortedChildren() {
  List<Ptr<VTQ_GeneralResponse>> out = List<Ptr<VTQ_GeneralResponse>>::Make();
  if (!state::GeneralMgr::HasInstance()) return out;
  std::vector<Ptr<VTQ_GeneralResponse>> children;
  const auto all = state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::Child);
  for (int k = 0; all && k < all.Count(); ++k) {
    if (all[k]) children.push_back(all[k]);
  }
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
  if (_isInit && !_isNeedSort) return;
  Ref<core::IVTRefData> table = RefData();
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
        BindCard(slot.GetTransform(), child, false, true);
      },
      nullptr, nullptr, true);
  if (animationGlueItems.size() < static_cast<std::size_t>(children.Count())) {
    // Slots still missing: bind the cards there are once more, a moment later.
    StartCoroutineWaitForSeconds(kLateBindDelay, [this] {
      Ref<core::IVTRefData> late = RefData();
      if (!late) return;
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
    if (slot && slot->Object().ActiveSelf()) ++shown;
  }
  CentreGridWhenItFits(*grid, shown, slotsStartX_);
}

void ChildListView::InitListItem(float delay, engine::Transform& slot,
                                 const Ptr<VTQ_GeneralResponse>& child) {
  Ref<engine::Transform> at(&slot);
  StartCoroutineWaitForSeconds(delay, [this, at, child] {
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
                       if (screen)
                         net::RequestFactory::SendVTQ_FamilyRequest(kSummaryRequest, 0, 0);
                     }));
}

void ChildListView::Describe(engine::ComponentRegistry& registry) {
  ChildCardItem::Describe(registry);
  registry.Register<ChildListView>(ui::DescribeScreen<ChildListView>);
}

// ---- family bonuses ----

void ChildrenAttributeView::_OnInit() {
  const Ptr<messages::VTQ_FamilyResponse>& resp = VTThriftData();
  if (!resp || resp->RespType() != kAttributeType || !resp->__isset.attrUpdateList) return;
  std::vector<std::string> texts;
  for (int k = 0; k < resp->AttrUpdateList().Count(); ++k) {
    texts.push_back(resp->AttrUpdateList()[k].Str());
  }
  Init(texts);
}

void ChildrenAttributeView::Init(const std::vector<std::string>& texts) {
  // A later answer's lines take the places of the earlier ones; surplus lines are hidden.
  Ext::UpdateListRef<ui::UILabel, std::string>(
      *this, RowParent, RowTemplate, rows, texts,
      [](ui::UILabel& label, const std::string& text) { label.SetText(text); }, nullptr, nullptr,
      true);
}

void ChildrenAttributeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildrenAttributeView>(ui::DescribeScreen<ChildrenAttributeView>);
}

}  // namespace vt::family
