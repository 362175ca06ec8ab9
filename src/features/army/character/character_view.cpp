/*
 * Runs the tab row of the character screen, the model and backdrop its tabs share, and the
 * window's cost counters. A goto may name a tab before or after the row is built; both paths end
 * in OpenWantedTab, which uses up wantedTab_. The model loads asynchronously, so _model stays null
 * until its callback has run and the methods that use it test for that. Signals are heard from
 * _OnStart to _OnDestroy, and a low-memory signal drops the loaded tabs while the screen is
 * cached.
 */
#include "features/army/character/character_view.h"

#include <exception>
#include <utility>

#include "app/loader/load_under.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::army {
namespace {

// Out of every camera's sight: where a tab puts the model it does not want shown.
constexpr glm::dvec3 kHiddenModelPosition{9999, 9999, 9999};
// Invoke and CancelInvoke find the method by this name, so Describe must register it under the
// same constant.
constexpr const char* kRepositionTabsMethod = "RepositionTabs";

// The component a tab's entry loads: the extra id of its first goto command; 0 for none.
int TabComponentOf(const Ptr<data::FunctionItem>& entry) {
  // Each failure on the way (no entry, no command, unreadable JSON, an empty list) gives 0, which
  // OpenWantedTab never takes as a match. Only the first command counts: if the list holds extra
  // ids 42 and 43, the tab answers to 42.
  if (!entry || entry->Cmd().Empty()) return 0;
  auto list = MakePtr<data::VTGotoCmdList>();
  try {
    protocol::RecordJson::Read(entry->Cmd().Str(), *list);
  } catch (const std::exception&) {
    return 0;
  }
  if (!list->Items() || list->Items().Count() == 0 || !list->Items()[0]) return 0;
  return list->Items()[0]->ExtraId();
}

}  // namespace

// Null when the table or the element is missing, so callers test the result before using it.
engine::Transform* CharacterView::Element(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
}

engine::Transform* CharacterView::ItemParent() {
  return Element(TabParent);
}
engine::Transform* CharacterView::ComponentParent() {
  return Element(TabComponentParent);
}

void CharacterView::Load3DModelBackGround() {
  engine::Transform* mount = Element(BackdropParent);
  if (!mount) return;
  app::LoadUnder<engine::SceneObject>(kBackdropComponent, *mount,
                                      Unbound<void(Ref<engine::SceneObject>)>([](auto) {}),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void CharacterView::Load3DModel() {
  app::LoadUnder<engine::SceneObject>(kModelComponent, cachedTransform(),
                                      Bind(this,
                                           [this](Ref<engine::SceneObject> model) {
                                             // A failed load leaves _model null;
                                             // CharacterModelActive then switches the backdrop
                                             // alone.
                                             if (!model) return;
                                             _model = model;
                                             core::SceneObjectExtension::SetLayer(
                                                 *model, Object().Layer(), true);
                                           }),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void CharacterView::CharacterModelActive(bool isActive) {
  // Without the lord the hill fort would stand in an empty frame: the frame goes with him, and
  // the page beside it closes up into the middle of the window.
  if (engine::Transform* backdrop = Element(BackdropParent)) {
    backdrop->Object().SetActive(isActive);
  }
  if (!_model) return;
  // The model is drawn by the screen's own camera: shown, it stands where it was placed.
  if (isActive) return _model->GetTransform().SetLocalPosition(glm::dvec3(0));
  // This is a world position, while showing sets a local one: the hidden model is far away
  // wherever its parent stands, and a shown one is back at exactly local zero, the value
  // IsModelShown compares with.
  _model->GetTransform().SetPosition(kHiddenModelPosition);
}

bool CharacterView::IsBackdropShown() {
  engine::Transform* backdrop = Element(BackdropParent);
  return backdrop && backdrop->Object().ActiveSelf();
}

bool CharacterView::IsModelShown() const {
  return _model && _model->GetTransform().LocalPosition() == glm::dvec3(0);
}

void CharacterView::NavigationItemPostProcess() {
  OpenWantedTab();
}

void CharacterView::HandleGotoExtraEvent(int extraId) {
  RecordSubComponent(extraId);
  // Kept in a field because the row may not be built yet; NavigationItemPostProcess then opens the
  // tab later.
  wantedTab_ = extraId;
  // A screen back from the cache has its tabs already.
  if (!NavigationItems().empty()) OpenWantedTab();
}

void CharacterView::OpenWantedTab() {
  const auto& items = NavigationItems();
  // Leaves before wantedTab_ is cleared, so a request made too early survives until there are
  // tabs.
  if (items.empty()) return;
  // Taken and cleared in one step, so that a later call does not jump back to a tab asked for
  // earlier. If no entry matches, the code falls through to the first tab, and only when no tab is
  // open.
  const int wanted = std::exchange(wantedTab_, 0);
  for (const Ref<ui::UINavigationItem>& item : items) {
    if (item && wanted != 0 && TabComponentOf(item->Data) == wanted) return item->_OnFunction(0);
  }
  // The first tab opens with the screen.
  if (!items.front() || currentShowItem()) return;
  items.front()->_OnFunction(0);
}

// A cost with item detail counts as a bag item, one without as a player attribute. RemoveCost
// chooses by the same test, so a tab should hand back the cost as it added it.
void CharacterView::AddCost(const Ptr<messages::VTQ_ResourceResponse>& cost) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !cost) return;
  background->AddRightAttribute(cost->ItemDetail()
                                    ? ui::VTUIBackground::AttributeType::BagItem
                                    : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                cost);
}

void CharacterView::RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& cost) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !cost) return;
  background->RemoveRightAttribute(cost->ItemDetail()
                                       ? ui::VTUIBackground::AttributeType::BagItem
                                       : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                   cost);
}

Ref<CharacterView> CharacterView::HostOf(const engine::SceneObject& tab) {
  return tab.GetComponentInParent<CharacterView>();
}

void CharacterView::_OnStart() {
  NavigationView::_OnStart();
  ui::VTSimpleSignals::Instance()->Add(*this, typeid(ui::VTGCMemLevel));
}

void CharacterView::_OnDestroy() {
  // Asks for the instance first, since the signal hub may already be gone when the screen is torn
  // down.
  if (ui::VTSimpleSignals::HasInstance()) {
    ui::VTSimpleSignals::Instance()->Remove(*this, typeid(ui::VTGCMemLevel));
  }
  NavigationView::_OnDestroy();
}

void CharacterView::_OnForceground(bool topViewerIsfullScreen) {
  NavigationView::_OnForceground(topViewerIsfullScreen);
  RepositionTabs();
  // The row settles again once the tabs' own layout has run.
  CancelInvoke(kRepositionTabsMethod);
  // The pending call was cancelled just before, so coming to the front twice within two seconds
  // leaves one delayed pass, counted from the later time.
  Invoke(kRepositionTabsMethod, kTabRowSettleSeconds);
}

void CharacterView::RepositionTabs() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TabParent)) {
    ui::VTRefDataExtension::Reposition(*table, TabParent, false, true, true);
  }
}

void CharacterView::_OnCachePop() {
  NavigationView::_OnCachePop();
  // Back at the top of its pages, as a newly opened screen would be.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ScrollPanel)) {
    ui::VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel, false);
  }
}

void CharacterView::ReadyFinish(engine::SceneObject& subComponent) {
  // Shown before the base class handles the loaded tab: a tab that hides the model during that
  // call keeps it hidden.
  CharacterModelActive(true);
  NavigationView::ReadyFinish(subComponent);
}

void CharacterView::OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish,
                            float duration) {
  constexpr float kFocusStrength = 12.0f;
  constexpr float kFocusBorder = 1.0f;
  constexpr float kBoundedFocus = 0.1f;
  Ref<core::IVTRefData> table = RefData();
  if (!target || !table || !table->Exist(ScrollPanel)) {
    // With nothing to scroll, the callback still runs at once, so a caller waiting for the focus
    // to finish is not left hanging.
    if (onFinish) onFinish();
    return;
  }
  // The duration only chooses a flag and is not passed on as a time: 0.05 gives false, 0.3 gives
  // true.
  ui::VTRefDataExtension::MovePanelToHotArea(*table, ScrollPanel, &target->GetTransform(), true,
                                             std::move(onFinish), duration > kBoundedFocus,
                                             kFocusStrength, kFocusBorder);
}

void CharacterView::OnHandleSignal(const std::any& arg) {
  const auto* level = std::any_cast<ui::VTGCMemLevel>(&arg);
  // The cast gives null for a signal of another type. A screen in use keeps its tabs even when
  // memory is low.
  if (!level || *level != ui::VTGCMemLevel::GC_Low || !IsInCache()) return;
  DestroyComponents();
}

void CharacterView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CharacterView>([](engine::ComponentDescriber<CharacterView>& d) {
    ui::DescribeScreen<CharacterView>(d);
    d.Method(kRepositionTabsMethod, &CharacterView::RepositionTabs);
  });
}

}  // namespace vt::army
