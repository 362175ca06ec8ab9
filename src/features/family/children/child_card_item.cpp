/*
 * Shows one child on a card and keeps its portrait and power figure in step with that child. Init
 * stores the child in Resp; the first call starts the portrait's load, and once the portrait is
 * there, later calls only rebind it. The load's callback reads Resp instead of a captured child,
 * so what is bound when the load ends is what appears. Power is written at binding and again when
 * the portrait reports a change. Portrait taps go through OnClick, which also reads Resp.
 */
#include "features/family/children/child_card_item.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/children/child_view.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::family {
namespace {

using messages::VTQ_GeneralResponse;
using Ext = ui::VTRefDataExtension;

}  // namespace

// A null child clears Resp and stops there: the portrait and the power label keep what they
// showed, while OnClick does nothing until a child is bound again.
void ChildCardItem::Init(const Ptr<VTQ_GeneralResponse>& child) {
  Resp = child;
  if (!child) return;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CardButton)) {
    if (auto anchor = table->GetEngineElement<ui::VTGuideNotify>(CardButton)) {
      // The guide's id follows the child, so it is set anew on each binding: general id 25 gives
      // 400025.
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
  // One load serves any number of rebinds. The newer child already sits in Resp, and its power is
  // written when the load ends, not here.
  if (_isLoading) return;
  engine::Transform* mount = table ? table->GetEngineElementTransform(PortraitMount) : nullptr;
  if (!mount) return;
  // Set before the load starts, so that a callback run from inside LoadUnder would still leave the
  // flag false at the end.
  _isLoading = true;
  ShowPower(child->General_fighting_capacity_long());
  app::LoadUnder<ui::VTGeneralChildImageItem>(kPortraitComponent, *mount,
                                              Bind(this, &ChildCardItem::OnPortraitLoaded));
}

void ChildCardItem::OnPortraitLoaded(Ref<ui::VTGeneralChildImageItem> card) {
  // Cleared before the null check, so after a failed load the next Init can try again.
  _isLoading = false;
  if (!card) return;
  childImageItem = card;
  // The card says its child's power once, on its own line under the portrait.
  card->AddInvisible(false, {ui::VTGeneralAbstractItem::FightLabel});
  card->SetVisible(ui::VTGeneralAbstractItem::FightLabel, false);
  // The child of this moment: a rebind during the load has replaced the first one.
  card->SetGeneral(Resp, true);
  card->OnAttributeChange = Bind(this, &ChildCardItem::GeneralAttributeChange);
  card->SetClickEvent(Bind(this, &ChildCardItem::OnPortraitClick));
  if (Resp) ShowPower(Resp->General_fighting_capacity_long());
  // A portrait that comes in the frame its card was made may lie under the card's own ground;
  // once the card's parts have all joined the panel, it goes above them.
  core::VTTickHelper::Waitfor(Bind(this, [this] { LiftPortrait(); }), 0.0f, this);
}

// Moves the whole portrait by one offset, which keeps the order among its own parts. With the
// card's widgets reaching depth 12 and the portrait's spanning 3 to 7, the lift is 12 + 1 - 3 = 10
// and the portrait ends at 13 to 17.
void ChildCardItem::LiftPortrait() {
  Ref<ui::VTGeneralChildImageItem> portrait = childImageItem;
  if (!portrait) return;
  const engine::Transform& portraitRoot = portrait->Object().GetTransform();
  // The portrait hangs below the card, so a search from the card finds the portrait's widgets too.
  // This test, which counts the portrait's root as its own, keeps them out of the card's maximum.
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
  // An untouched start value means that one side has no widgets. A portrait already wholly above
  // the card stays put, so a repeated run adds nothing; equal depths still count as too low and
  // give a lift of 1.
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
  // any_cast matches the exact type and never widens, so a 32-bit value needs its own attempt. A
  // value of another type leaves the label alone and notifies nobody.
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
  // The portrait is unregistered before the base class tears down.
  if (childImageItem) childImageItem->UnRegister();
  VTRefBehaviour::_OnDestroy();
}

void ChildCardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildCardItem>([](engine::ComponentDescriber<ChildCardItem>& d) {
    d.Method("OnClick", &ChildCardItem::OnClick);
    d.Method("StartCardAnimation", &ChildCardItem::StartCardAnimation);
  });
}

}  // namespace vt::family
