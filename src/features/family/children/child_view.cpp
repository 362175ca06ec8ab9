/*
 * Runs the child screen: a left column with the child's card, name and power, and a right page
 * chosen by tabs. ChildView::Init is the common path for an arrow step, a goto message and a
 * finished swap; it stores _current and then binds whichever side is there. Both sides may arrive
 * later and are then bound from _current, so it has to be set before a load starts. Game events
 * carry the end of the left column's animation to the screen and the swap answers to the column.
 */
#include "features/family/children/child_view.h"

#include <optional>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/family/children/child_right_panel.h"
#include "features/generals/swap/general_swap_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/general/skill.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::family {
namespace {

namespace GameEventConst = app::GameEventConst;
using messages::VTQ_GeneralResponse;
using Ext = ui::VTRefDataExtension;

constexpr int kSkillIconType = 33;
constexpr int kSkillIconPriority = 50;
constexpr int8_t kSwapAsk = 0;
// The hint line of the screen for a changed attribute: its first line, no icon, queued.
constexpr uint8_t kHintIndex = 1;
constexpr int8_t kHintShowType = 2;

void SetNewTagExtra(int32_t extraId) {
  if (auto tags = core::VTServices::Find<ui::INewTagService>()) tags->SetExtraId(extraId);
}

}  // namespace

// ---- left column ----

void ChildLeftPanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::GameEventManager::Instance()->Register(GameEventConst::GENERAL_SWAP_CHILD,
                                              Bind(this, &ChildLeftPanel::OnSwapAnswer));
}

void ChildLeftPanel::_OnDestroy() {
  // The column may go in the middle of a swap, and a flag left up would keep later swap answers
  // from going back to the general screens.
  app::GameCache::ChildSwap = false;
  if (Ref<ui::VTGeneralChildImageItem> card = CardItem()) card->UnRegister();
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnAllRegister(GameEventConst::GENERAL_SWAP_CHILD);
  }
  VTRefBehaviour::_OnDestroy();
}

Ref<ui::VTGeneralChildImageItem> ChildLeftPanel::CardItem() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Card)) return nullptr;
  return table->GetEngineElement<ui::VTGeneralChildImageItem>(Card);
}

void ChildLeftPanel::Init(const Ptr<VTQ_GeneralResponse>& child) {
  _current = child;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !child) return;
  if (Ref<ui::VTGeneralChildImageItem> card = CardItem()) {
    card->UnRegister();
    // The column says the child's power once, on its own line under the name.
    card->AddInvisible(true, {ui::VTGeneralAbstractItem::FightLabel});
    card->SetVisible(ui::VTGeneralAbstractItem::FightLabel, false);
    card->SetGeneral(child, true);
    card->OnAttributeChange = Bind(this, &ChildLeftPanel::GeneralAtrrbuteChange);
  }
  if (child->ListResponse() && !child->ListResponse().Empty()) {
    // Only the first entry of the list has a place in this column.
    const auto& innate = child->ListResponse()[0];
    Ext::SetText(*table, SkillDesc, innate->Desc().Str());
    Ext::SetTexture(*table, SkillIcon, innate->Skill_icon(), kSkillIconType, nullptr,
                    kSkillIconPriority);
  }
  Ext::SetText(*table, PowerLabel, std::to_string(child->General_fighting_capacity_long()));
  // Another player's names are shown as typed; a child's own name is the player's choice too.
  Ext::SetText(*table, NameLabel, child->Name().Str());
}

void ChildLeftPanel::GeneralAtrrbuteChange(messages::GeneralAttribute attribute,
                                           state::AttributeValueType type, const std::any& value) {
  (void)type;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (attribute) {
    case messages::GeneralAttribute::name:
      // The pointer form of any_cast gives null on another type instead of throwing, so an
      // unexpected payload leaves the label as it is.
      if (const auto* text = std::any_cast<std::string>(&value)) {
        Ext::SetText(*table, NameLabel, *text);
      }
      return;
    case messages::GeneralAttribute::general_fighting_capacity: {
      int64_t power = 0;
      // The power may arrive in either integer width; another type is ignored rather than shown as
      // 0.
      if (const auto* v = std::any_cast<int64_t>(&value))
        power = *v;
      else if (const auto* v32 = std::any_cast<int32_t>(&value))
        power = *v32;
      else
        return;
      Ext::SetText(*table, PowerLabel, std::to_string(power));
      return;
    }
    default: return;
  }
}

void ChildLeftPanel::OnAnimationFinish() {
  // ChildView registers for this event when it awakes, so the column needs no reference to its
  // screen here.
  app::GameEventManager::Instance()->Dispatch(GameEventConst::CHILD_CARD_PANEL_ANIMATION);
}

void ChildLeftPanel::OnFunction(int keyEvent) {
  if (!_current) return;
  switch (keyEvent) {
    case NewChildKey: return resources::DialogMgr::Instance()->AcquireChild(_current);
    case SwapKey:
      // Raised before the request goes out, so it already stands when the answer comes.
      app::GameCache::ChildSwap = true;
      // A copy, so the swap view opens with the child as it was at the tap, even if the shown
      // record changes before the answer.
      swapGeneral = app::Utils::DeepCopyByBin(_current);
      net::RequestFactory::SendVTQ_GeneralSwapRequest(kSwapAsk, _current->General_id(), 0);
      return;
    default: break;
  }
}

Ptr<app::OutEventParam> ChildLeftPanel::OnSwapAnswer(const Ptr<app::InputEventParam>& arg) {
  auto answer = arg ? arg->GetParam<Ptr<messages::VTQ_GeneralSwapResponse>>(0) : nullptr;
  if (!answer) return nullptr;
  switch (answer->RespType()) {
    case SwapOpen: {
      // An opening answer without a pending ask is ignored; clearing swapGeneral below makes one
      // ask open at most one view.
      if (!swapGeneral) return nullptr;
      generals::GeneralSwapSettings settings;
      settings.general = swapGeneral;
      settings.resource = answer->Resource();
      settings.sceneId = generals::GeneralSwapView::kChildSceneId;
      generals::GeneralSwapView::Open(std::move(settings));
      swapGeneral = nullptr;
      return nullptr;
    }
    case SwapCandidates:
      generals::GeneralSwapView::ShowCandidates(answer->GeneralSwapInfoList());
      return nullptr;
    case SwapDone: {
      // The swap is over either way: later swap answers go back to the general screens.
      app::GameCache::ChildSwap = false;
      const Ptr<VTQ_GeneralResponse>& swapped = answer->GeneralResponse();
      if (!swapped) return nullptr;
      resources::DialogMgr::Instance()->SetData(swapped, kNewGeneralDialog, std::string(), 0);
      // The whole screen follows the new child, so the right page never shows the one given away.
      if (Ref<ChildView> screen = Object().GetComponentInParent<ChildView>()) {
        screen->Init(swapped);
      } else {
        // A column that stands outside a child screen rebinds only itself.
        Init(swapped);
      }
      return nullptr;
    }
    default: return nullptr;
  }
}

void ChildLeftPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildLeftPanel>([](engine::ComponentDescriber<ChildLeftPanel>& d) {
    d.Method("OnAnimationFinish", &ChildLeftPanel::OnAnimationFinish);
  });
}

// ---- screen ----

void ChildView::_OnAwake() {
  NavigationView::_OnAwake();
  state::DiffAttributeMgr::Instance()->Register(this);
  app::GameEventManager::Instance()->Register(GameEventConst::CHILD_CARD_PANEL_ANIMATION,
                                              Bind(this, &ChildView::OnLeftPanelAnimated));
}

void ChildView::_OnDestroy() {
  // Zero withdraws the child id that Init had set.
  SetNewTagExtra(0);
  if (state::DiffAttributeMgr::HasInstance()) state::DiffAttributeMgr::Instance()->Unregister(this);
  if (app::GameEventManager::HasInstance()) {
    // Names this screen's own handler, which is why the same target and method are bound again.
    app::GameEventManager::Instance()->UnRegister(GameEventConst::CHILD_CARD_PANEL_ANIMATION,
                                                  Bind(this, &ChildView::OnLeftPanelAnimated));
  }
  NavigationView::_OnDestroy();
}

void ChildView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  NavigationView::OnLoadedBackgroundComp(background);
  background.DisableBackgroundCloseEvent();
}

engine::Transform* ChildView::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* at = table ? table->GetEngineElementTransform(TabParent) : nullptr;
  // A template without its own tab holder falls back to the base class's place.
  return at ? at : NavigationView::ItemParent();
}

engine::Transform* ChildView::ComponentParent() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* at = table ? table->GetEngineElementTransform(PanelParent) : nullptr;
  return at ? at : NavigationView::ComponentParent();
}

std::string ChildView::GotoText(int32_t childId) {
  std::string text = app::ConstDict::Instance()->Get(kGotoText);
  const std::string id = std::to_string(childId);
  // The search resumes past the inserted id, so replaced text is not scanned again: with id 42,
  // "go {0}/{0}" becomes "go 42/{0}", the search goes on at index 5 and finds the second mark at
  // 6.
  for (std::size_t at = text.find("{0}"); at != std::string::npos;
       at = text.find("{0}", at + id.size())) {
    // 3 is the length of the mark {0}.
    text.replace(at, 3, id);
  }
  return text;
}

void ChildView::NavigationItemPostProcess() {
  const auto& items = NavigationItems();
  // Opens the first tab, but only when no page is showing, so a choice already made is kept.
  if (items.empty() || !items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

IChildRightPanel* ChildView::RightPanel() const {
  // The page is held as a plain component, so the interface is reached by a cast across types on
  // each use; the result is null while there is no page.
  return _currentRightPanel ? dynamic_cast<IChildRightPanel*>(_currentRightPanel.Get()) : nullptr;
}

void ChildView::Init(const Ptr<VTQ_GeneralResponse>& child) {
  if (!child) return;
  SetIsPushToggleState(false);
  _current = child;
  SetNewTagExtra(child->General_id());
  // The right page is bound here only if it has arrived; otherwise LoadPanelFinish binds it from
  // _current.
  if (IChildRightPanel* panel = RightPanel()) panel->Init(child);
  if (_childLeftPanel) return _childLeftPanel->Init(child);
  // The running load ends in OnLeftPanelLoaded, which reads _current, so this child is not lost.
  if (_leftPanelLoading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(LeftPanelMount) : nullptr;
  if (!mount) return;
  _leftPanelLoading = true;
  app::LoadUnder<ChildLeftPanel>(ChildLeftPanel::kComponentId, *mount,
                                 Bind(this, &ChildView::OnLeftPanelLoaded));
}

void ChildView::OnLeftPanelLoaded(Ref<ChildLeftPanel> panel) {
  // Cleared on failure too, so the next Init can start another load.
  _leftPanelLoading = false;
  if (!panel) return;
  _childLeftPanel = panel;
  // The child of this moment: an arrow step during the load has moved on.
  panel->Init(_current);
}

void ChildView::LoadPanelFinish(engine::SceneObject& currentPanel) {
  // Forgotten first, so a new page without the interface does not leave calls going to the
  // previous one.
  _currentRightPanel = nullptr;
  for (const Ref<engine::Component>& component : currentPanel.GetComponents<engine::Component>()) {
    if (component && dynamic_cast<IChildRightPanel*>(component.Get())) {
      _currentRightPanel = component;
      break;
    }
  }
  IChildRightPanel* panel = RightPanel();
  if (!panel) return;
  // The page gets its child before its animation starts, so it does not move in unfilled.
  if (_current) panel->Init(_current);
  if (_needPlayAnimation) {
    _needPlayAnimation = false;
    panel->PlayAnimation();
  }
}

Ptr<app::OutEventParam> ChildView::OnLeftPanelAnimated(const Ptr<app::InputEventParam>& arg) {
  (void)arg;
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::StartAnimation(*table, EntryAnimation, true);
  }
  // The right page has not arrived, so its animation is owed and LoadPanelFinish plays it.
  if (!RightPanel()) _needPlayAnimation = true;
  return nullptr;
}

void ChildView::HandleGotoMsg(const std::string& msg) {
  // Anything but a whole decimal id leaves the screen as it is.
  const std::optional<int32_t> id = TryParseInt32(msg);
  if (!id) return;
  // An id for which the store gives no record changes nothing.
  if (Ptr<VTQ_GeneralResponse> child = state::GeneralMgr::Instance()->GetGeneralResponse(*id)) {
    Init(child);
  }
}

void ChildView::Step(int by) {
  // The arrows do nothing until a right page and a child are both there.
  if (!RightPanel() || !_current) return;
  SetNewTagExtra(0);
  List<Ptr<VTQ_GeneralResponse>> children =
      state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::Child);
  const int count = children ? children.Count() : 0;
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == _current) at = i;
  }
  if (at < 0) {
    // The store replaces a child's record on a full update: the same child by id still counts.
    for (int i = 0; i < count; ++i) {
      if (children[i] && children[i]->General_id() == _current->General_id()) at = i;
    }
  }
  // Past this point the child was found, so count is at least 1 and the modulo below cannot divide
  // by zero.
  if (at < 0) return;
  // Adding count keeps the sum from going negative, so steps wrap at both ends: with 3 children,
  // back from 0 gives (0 - 1 + 3) % 3 = 2, and on from 2 gives (2 + 1 + 3) % 3 = 0. An only child
  // is bound again to itself. The order is the store's own, not the list screen's order by power.
  Init(children[(at + by + count) % count]);
}

void ChildView::UpdateDiffAttribute(const Ptr<state::DiffAttribute>& change) {
  // A change to another general is dropped; only the shown child's become hints.
  if (!change || !_current || change->generalId != _current->General_id()) return;
  AddHint(change->GetText(), kHintIndex, 0, true, kHintShowType, 0);
}

void ChildView::_OnFunction(int keyEvent) {
  // The base class sees each key first, the arrows included.
  NavigationView::_OnFunction(keyEvent);
  switch (keyEvent) {
    case PreviousKey: return Step(-1);
    case NextKey: return Step(1);
    default: break;
  }
}

void ChildView::Describe(engine::ComponentRegistry& registry) {
  ChildLeftPanel::Describe(registry);
  registry.Register<ChildView>(ui::DescribeScreen<ChildView>);
}

}  // namespace vt::family
