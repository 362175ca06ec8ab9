/*
 * Fills the panels of a channel hall in two steps: Init takes the tab's button when the panel has
 * loaded, and ServerInit takes the halls whenever the server sends them. Rewards are drawn by prop
 * items whose cells load later, so an item may be given a new reward before its cell exists. Tips
 * for most hover types travel through the shared event manager: the item sends itself, and the
 * enabled panel picks a tip widget from its own table. Claims leave through Claim, which adds the
 * tab id held by the privileges hall screen.
 */
#include "features/welfare/halls/lumo_hall_panels.h"

#include <algorithm>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/halls/lumo_player_privileges_hall_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::HoverResource;
using messages::VTQ_LumoHall;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
constexpr int kCellResType = VTRefDataExtension::kUIComponentResType;
constexpr int kLoadPriority = 50;
enum HallState : int8_t { NotYet = 0, Claimable = 1, Claimed = 2 };
constexpr int8_t kClaim = 2;

// A hall not yet earned keeps its button in view but disabled. The default covers Claimed and any
// state unknown here, so an unexpected value hides the button and cannot offer a claim.
VTUITriggerState ClaimState(int8_t hallState) {
  switch (hallState) {
    case NotYet: return VTUITriggerState::ShowButDisable;
    case Claimable: return VTUITriggerState::Normal;
    default: return VTUITriggerState::Hide;
  }
}

void Claim(int32_t hallId) {
  net::RequestFactory::SendVTQ_LumoHallRequest(kClaim, hallId,
                                               LumoPlayerPrivilegesHallView::s_currentId);
}

// The scale is an optional entry of the table; a layout without it shows its rewards at full size.
float ScaleOf(core::IVTRefData& table, int id) {
  return table.Exist(id) ? table.GetElement<float>(id) : 1.0f;
}

}  // namespace

// May be called again at any time. If reward A is followed by B while the cell is still loading,
// only Resp changes: no second cell is asked for, and the one that arrives shows B. A null reward
// starts no load.
void LumoPlayerPropItem::Init(const Ptr<HoverResource>& reward) {
  Resp = reward;
  if (cell_) return Show(*cell_);
  if (loading_ || !reward) return;
  loading_ = true;
  // The item travels along as the callback's context, and the callback gives up if that reference
  // is empty when the cell arrives.
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ref<LumoPlayerPropItem>>(
      *this, CellMount, ui::ItemCellView::kCellPrefab, kCellResType, Ref<LumoPlayerPropItem>(this),
      [](ui::ItemCellView& cell, const Ref<LumoPlayerPropItem>& item) {
        if (!item) return;
        item->loading_ = false;
        item->cell_ = Ref<ui::ItemCellView>(&cell);
        // Drawn by the camera of the screen it shows in, whichever layer the pool handed it on.
        core::SceneObjectExtension::SetLayer(cell.Object(), item->Object().Layer(), true);
        cell.SetMode(ui::ItemCellView::Mode::Package);
        item->KeepHoverAreaOver(cell);
        item->Show(cell);
      });
}

// A cell loaded afresh is lifted above all its panel drew before, the touch area included: the
// area goes back over it, or the pointer would rest on the cell and the tip would never show.
void LumoPlayerPropItem::KeepHoverAreaOver(ui::ItemCellView& cell) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWidget> area =
      table && table->Exist(HoverArea) ? table->GetEngineElement<ui::UIWidget>(HoverArea) : nullptr;
  if (!area) return;
  // Starting from the area's own depth means it is raised but never lowered. With the area at 5
  // and cell parts at 7 and 9, it ends at 10; with parts at 1 and 2, it stays at 5.
  int top = area->depth();
  for (const Ref<ui::UIWidget>& part : cell.Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (part) top = std::max(top, part->depth() + 1);
  }
  area->SetDepth(top);
}

void LumoPlayerPropItem::Show(ui::ItemCellView& cell) {
  // Without a reward or its resource the cell is left as it was.
  if (!Resp || !Resp->Resource()) return;
  cell.SetResponse(PtrCast<protocol::TBase>(Resp->Resource()));
  Ref<core::IVTRefData> parts = cell.RefData();
  // A reward with an amount of 0 shows no number. The label is blanked after SetResponse so that
  // this is the last word on it.
  if (Resp->Resource()->Num() == 0 && parts && parts->Exist(ui::ItemCellView::CountLabel)) {
    VTRefDataExtension::SetText(*parts, ui::ItemCellView::CountLabel, "");
  }
}

// A text tip is left to the owner's OnHover and never reaches the event manager. The other types
// are sent with this item as the parameter, from which ShowRewardTip reads the reward, the side
// and the position.
void LumoPlayerPropItem::OnMouseHoverOver() {
  if (!Resp || Resp->HoverType() == NoTip) return;
  if (Resp->HoverType() == TextTip) {
    if (OnHover) OnHover(true);
    return;
  }
  app::GameEventManager::Instance()->Dispatch(HoverOverEvent,
                                              app::MakeInput(Ref<LumoPlayerPropItem>(this)));
}

void LumoPlayerPropItem::OnMouseHoverOut() {
  if (!Resp || Resp->HoverType() == NoTip) return;
  if (Resp->HoverType() == TextTip) {
    if (OnHover) OnHover(false);
    return;
  }
  app::GameEventManager::Instance()->Dispatch(HoverOutEvent);
}

// Sent whatever the hover type, and even without a reward, so a press closes the tips of the panel
// that is listening.
void LumoPlayerPropItem::OnMousePress() {
  app::GameEventManager::Instance()->Dispatch(HoverOutEvent);
}

void ShowRewardTip(const Ref<core::IVTRefData>& table, int tipBase,
                   const Ptr<app::InputEventParam>& param) {
  Ref<LumoPlayerPropItem> item = param ? param->GetParam<Ref<LumoPlayerPropItem>>(0) : nullptr;
  if (!item || !item->Resp || !table) return;
  // The hover type picks the widget: with a base of 300, type 2 opens widget 302. A type whose
  // widget is not in the table shows nothing.
  const int id = tipBase + item->Resp->HoverType();
  Ref<ui::HoverTipsWidget> tip =
      table->Exist(id) ? table->GetEngineElement<ui::HoverTipsWidget>(id) : nullptr;
  if (!tip) return;
  tip->ShowTipsWidget();
  tip->SetLayout(item->Dir);
  tip->FillData(item->Resp);
  tip->SetPosition(item->Object().GetTransform().Position());
}

// Both ends are included, so 301 to 303 covers three widgets. Ids the layout lacks are skipped,
// and a null table ends the loop before its first step.
void HideRewardTips(const Ref<core::IVTRefData>& table, int first, int last) {
  for (int id = first; table && id <= last; ++id) {
    if (!table->Exist(id)) continue;
    if (Ref<ui::HoverTipsWidget> tip = table->GetEngineElement<ui::HoverTipsWidget>(id)) {
      tip->HideTipsWidget();
    }
  }
}

// The hover events reach every listener, so a panel listens only while enabled; otherwise hidden
// panels would answer for rewards that are not theirs. Tips left open from an earlier showing are
// closed at once.
void LumoHallPanelBase::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  auto events = app::GameEventManager::Instance();
  events->Register(HoverOverEvent, Bind(this, &LumoHallPanelBase::OnHoverOver));
  events->Register(HoverOutEvent, Bind(this, &LumoHallPanelBase::OnHoverOut));
  HideTips();
}

void LumoHallPanelBase::_OnDisable() {
  core::VTRefBehaviour::_OnDisable();
  // The event manager may be gone before the panel at shutdown; then there is nothing to leave,
  // and it is not asked for again.
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  // The callback is bound afresh, so it has to name the same object and method as in _OnEable to
  // match the one registered there.
  events->UnRegister(HoverOverEvent, Bind(this, &LumoHallPanelBase::OnHoverOver));
  events->UnRegister(HoverOutEvent, Bind(this, &LumoHallPanelBase::OnHoverOut));
}

Ptr<app::OutEventParam> LumoHallPanelBase::OnHoverOver(const Ptr<app::InputEventParam>& param) {
  ShowRewardTip(RefData(), TipBase, param);
  return nullptr;
}

Ptr<app::OutEventParam> LumoHallPanelBase::OnHoverOut(const Ptr<app::InputEventParam>&) {
  HideTips();
  return nullptr;
}

void LumoHallPanelBase::HideTips() {
  HideRewardTips(RefData(), FirstTip, LastTip);
}

// The caller owns `items` and passes the same list each time, so cells made for one answer can
// serve the next. Scale and side are set on every binding, whatever the item held before.
void LumoHallPanelBase::BindRewards(core::IVTRefData& table, int parent, int prototype,
                                    std::vector<Ref<LumoPlayerPropItem>>& items,
                                    const VTQ_LumoHall& hall, float scale) {
  VTRefDataExtension::UpdateListRef<LumoPlayerPropItem, Ptr<HoverResource>>(
      table, parent, prototype, items, hall.HoverList(),
      [scale](LumoPlayerPropItem& item, const Ptr<HoverResource>& reward) {
        item.Dir = ui::HoverDir::Right;
        item.Init(reward);
        item.Object().GetTransform().SetLocalScale({scale, scale, scale});
      },
      nullptr, nullptr, true);
}

// `panel` must be set first, since the rewards are bound through it; without it the row still gets
// its name, mark and button.
void LumoPlayerPrivilegesHall_6701402_Item::Init(const Ptr<VTQ_LumoHall>& hall) {
  Resp = hall;
  Ref<core::IVTRefData> table = RefData();
  if (!hall || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, hall->HallName().Str());
  if (panel)
    panel->BindRewards(*table, RewardGrid, PropTemplate, props, *hall,
                       ScaleOf(*table, RewardScale));
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, hall->HallState() == Claimed);
  // Mark and button follow the same state: at 1 the button is live and the mark hidden, at 2 the
  // mark shows and the button is gone.
  VTRefDataExtension::SetEventTrigger(*table, ClaimButton, ClaimState(hall->HallState()));
}

void LumoPlayerPrivilegesHall_6701402_Item::_OnFunction(int keyEvent) {
  if (keyEvent == ClaimKey && Resp) Claim(Resp->HallID());
}

void LumoPlayerPrivilegesHall_6701402_Panel::Init(const Ptr<messages::VTQ_LumoHallbutton>& button) {
  Ref<core::IVTRefData> table = RefData();
  if (!button || !table || !table->Exist(ButtonIcon)) return;
  VTRefDataExtension::SetTexture(*table, ButtonIcon, button->Icon());
}

// An empty or missing list leaves the rows as they stand.
void LumoPlayerPrivilegesHall_6701402_Panel::ServerInit(const List<Ptr<VTQ_LumoHall>>& halls) {
  Ref<core::IVTRefData> table = RefData();
  if (!halls || halls.Empty() || !table) return;
  Ref<engine::SceneObject> prop =
      table->Exist(PropTemplate) ? table->GetEngineElementSceneObject(PropTemplate) : nullptr;
  VTRefDataExtension::UpdateListRef<LumoPlayerPrivilegesHall_6701402_Item, Ptr<VTQ_LumoHall>>(
      *table, RowGrid, RowTemplate, rows_, halls,
      [this, prop](LumoPlayerPrivilegesHall_6701402_Item& row, const Ptr<VTQ_LumoHall>& hall) {
        // Every row makes its rewards from the panel's one prop item.
        if (Ref<core::IVTRefData> parts = row.RefData(); parts && prop) {
          parts->SetElement(LumoPlayerPrivilegesHall_6701402_Item::PropTemplate, prop);
        }
        // Set before Init, which uses it to bind the rewards.
        row.panel = this;
        row.Init(hall);
      },
      [this] {
        Ref<core::IVTRefData> table = RefData();
        // Runs after the rows are bound and stops at the first that can be claimed: with states 2,
        // 0, 1, 1 the view moves to the third row. Inactive rows are passed over, as they are not
        // part of the list on show.
        for (const auto& row : rows_) {
          if (!row || !row->Object().ActiveSelf() || !row->Resp) continue;
          if (row->Resp->HallState() != Claimable) continue;
          if (table->Exist(Scroll)) {
            VTRefDataExtension::MovePanelTo(*table, Scroll, &row->Object().GetTransform(), true);
          }
          return;
        }
      },
      nullptr, true);
}

void LumoOneHallPanel::Init(const Ptr<messages::VTQ_LumoHallbutton>& button) {
  Ref<core::IVTRefData> table = RefData();
  if (!button || !table) return;
  VTRefDataExtension::SetText(*table, DescLabel, button->Desc().Str());
  // The hall's state is not known until ServerInit, so neither the mark nor the button is shown
  // before then.
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, false);
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, false);
  // The same figure is kept and not loaded again. As loadedFigure_ starts at 0, an icon of 0 loads
  // nothing on a new panel.
  if (loadedFigure_ == button->Icon()) return;
  if (go) Scene().DestroyImmediate(go);
  go = nullptr;
  loadedFigure_ = button->Icon();
  engine::Transform* mount =
      table->Exist(FigureMount) ? table->GetEngineElementTransform(FigureMount) : nullptr;
  if (!mount) return;
  app::LoadObjectUnder(loadedFigure_, app::VTLResType::Prefab2DBoneAnimation, *mount, kLoadPriority,
                       Bind(this, [this](Ref<engine::SceneObject> figure) { go = figure; }));
}

void LumoOneHallPanel::ServerInit(const List<Ptr<VTQ_LumoHall>>& halls) {
  Ref<core::IVTRefData> table = RefData();
  // This kind of panel draws the first hall of the list and ignores the others.
  if (!halls || halls.Empty() || !halls[0] || !table) return;
  const VTQ_LumoHall& hall = *halls[0];
  id = hall.HallID();
  BindRewards(*table, RewardGrid, PropTemplate, props_, hall, ScaleOf(*table, RewardScale));
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, hall.HallState() == Claimed);
  // Made visible before its state is applied: in the other order, the button that a claimed hall
  // hides would come back.
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, true);
  VTRefDataExtension::SetEventTrigger(*table, ClaimButton, ClaimState(hall.HallState()));
}

// Any key claims. The id comes from ServerInit, the same call that brings the button into view.
void LumoOneHallPanel::_OnFunction(int) {
  Claim(id);
}

void DescribeLumoHallPanels(engine::ComponentRegistry& registry) {
  registry.Register<LumoPlayerPropItem>([](engine::ComponentDescriber<LumoPlayerPropItem>& d) {
    // The handlers are registered under text names, so renaming a method does not change its text
    // here; the names must stay as their callers know them.
    d.Method("OnMouseHoverOver", &LumoPlayerPropItem::OnMouseHoverOver)
        .Method("OnMouseHoverOut", &LumoPlayerPropItem::OnMouseHoverOut)
        .Method("OnMousePress", &LumoPlayerPropItem::OnMousePress);
  });
  registry.Register<LumoPlayerPrivilegesHall_6701402_Item>();
  registry.Register<LumoPlayerPrivilegesHall_6701402_Panel>();
  // These three differ in type alone and take all their behaviour from LumoOneHallPanel, which is
  // not registered itself.
  registry.Register<LumoPlayerPrivilegesHall_6701403_Panel>();
  registry.Register<LumoPlayerPrivilegesHall_6701404_Panel>();
  registry.Register<LumoPlayerPrivilegesHall_6701405_Panel>();
}

}  // namespace vt::welfare
