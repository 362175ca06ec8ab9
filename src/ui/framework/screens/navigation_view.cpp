/*
 * Builds a screen's row of tab buttons from a function group and shows one sub-component at a time
 * for the tab chosen. `RequestTabs` loads a button per entry, the last arrival runs `FinishTabs`,
 * and a click then reaches `ShowSubComponent`, which reuses a component it holds or loads it.
 * `components_` finds a component by template id and `componentIds_` finds the id by object
 * address, so both must change together. `UINavigation` is a separate, simpler row that a
 * component fills from the same kind of entries.
 */
#include "ui/framework/screens/navigation_view.h"

#include <algorithm>
#include <charconv>

#include "app/config/game_cache.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "protocol/runtime/record_json.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::ui {
namespace {

// The template id of a tab's sub-component: the `ExtraId` of its entry's first goto command.
std::optional<int> SubComponentId(const Ptr<data::FunctionItem>& entry) {
  // No entry, empty text, unreadable text and an empty list all give no id. `ShowSubComponent`
  // then returns before it hides anything, so the panel on show stays.
  if (!entry || entry->Cmd().Empty()) return std::nullopt;
  auto list = MakePtr<data::VTGotoCmdList>();
  try {
    protocol::RecordJson::Read(entry->Cmd().Str(), *list);
  } catch (const std::exception&) {
    return std::nullopt;  // a tab without a command list does nothing
  }
  if (!list->Items() || list->Items().Count() == 0 || !list->Items()[0]) return std::nullopt;
  return list->Items()[0]->ExtraId();
}

void Place(engine::SceneObject& object, engine::Transform* parent) {
  if (parent != nullptr) core::TransformExtension::Default(object.GetTransform(), parent, true);
}

}  // namespace

List<Ptr<data::FunctionItem>> NavigationView::GetFunctions(int8_t groupId) {
  return state::FunctionManager::Instance()->getFunctions(groupId);
}

void NavigationView::_OnStart() {
  RequestTabs(ConfigureID(), NavigationItemPrefabID());
  Load3DModelBackGround();
  Load3DModel();
  VTSceneViewerNoneResponse::_OnStart();
}

void NavigationView::RequestTabs(int8_t groupId, int prefabId) {
  // A list of its own, since an entry may be removed below and the list `GetFunctions` returned
  // must keep it.
  List<Ptr<data::FunctionItem>> entries = List<Ptr<data::FunctionItem>>::Make();
  for (const auto& entry : GetFunctions(groupId)) entries.Add(entry);
  // The flag works once: it drops the first matching entry from this row and is cleared even when
  // none matched, so the next tabbed screen shows its full row.
  if (app::GameCache::IsFightingPanel) {
    for (int i = 0; i < entries.Count(); ++i) {
      if (entries[i] && entries[i]->Id() == kFightingPanelFunction) {
        entries.RemoveAt(i);
        break;
      }
    }
    app::GameCache::IsFightingPanel = false;
  }
  // An empty row ends here, so `FinishTabs` and the screen's `NavigationItemPostProcess` do not
  // run for it.
  if (entries.Count() == 0) return;
  Ptr<core::IResourceLoader> loader = Service<core::IResourceLoader>();
  if (!loader) return;
  // Set to the full count before the first load, because a loader may answer at once. With three
  // entries it goes 3, 2, 1, 0 and the third arrival finishes the row; counting up per request
  // could finish it after one button.
  outstanding_ = entries.Count();
  for (const auto& entry : entries) {
    core::IResourceLoader::Request request;
    request.id = prefabId;
    request.resType = kUIComponentResType;
    request.parent = Ref<engine::Transform>(ItemParent());
    request.priority = kLoadPriority;
    request.firstPool = true;
    loader->Load(request, Bind(this, [this, entry, groupId](core::PoolUnitResult result) {
                   // A button that fails never arrives: the row is not finished.
                   if (result.error || !result.object) return;
                   Ref<UINavigationItem> item =
                       core::SceneObjectExtension::GetComponentSafe<UINavigationItem>(
                           *result.object, true);
                   item->Data = entry;
                   // The template is shared by every tabbed screen: its buttons choose among
                   // themselves, in the toggle group named by the screen's function group.
                   if (Ref<UIToggle> toggle = result.object->GetComponent<UIToggle>()) {
                     toggle->group = groupId;
                   }
                   item->OnItemClick = Bind(this, [this](Ref<UINavigationItem> clicked) {
                     if (clicked) ShowSubComponent(*clicked);
                   });
                   // Buttons stay hidden until `FinishTabs` has sorted them, so the row does not
                   // appear piece by piece in order of arrival.
                   result.object->SetActive(false);
                   uINavigationItems_.push_back(item);
                   if (--outstanding_ == 0) FinishTabs();
                 }));
  }
}

void NavigationView::FinishTabs() {
  // The sort below dereferences both the item and its `Data`, so entries lacking either must go
  // first.
  std::erase_if(uINavigationItems_, [](const auto& item) { return !item || !item->Data; });
  // Loads may finish in any order; buttons arriving with ids 30, 10, 20 are laid out as 10, 20,
  // 30.
  std::sort(uINavigationItems_.begin(), uINavigationItems_.end(),
            [](const auto& a, const auto& b) { return a->Data->Id() < b->Data->Id(); });
  if (engine::Transform* parent = ItemParent()) {
    for (const Ref<UINavigationItem>& item : uINavigationItems_) {
      Place(item->Object(), parent);
      item->Object().SetActive(true);
      item->Init();
    }
  }
  // A screen's own step may hide tabs (another clan's point keeps only its first): the row is
  // laid out over what it leaves.
  NavigationItemPostProcess();
  RepositionTabs();
}

// A table is preferred to a grid when the parent has both; with neither, the tabs keep the
// positions they have.
void NavigationView::RepositionTabs() {
  engine::Transform* parent = ItemParent();
  if (parent == nullptr) return;
  if (Ref<UITable> table = parent->Object().GetComponent<UITable>()) {
    table->Reposition();
  } else if (Ref<UIGrid> grid = parent->Object().GetComponent<UIGrid>()) {
    grid->Reposition();
  }
}

void NavigationView::ShowSubComponent(UINavigationItem& item) {
  std::optional<int> key = SubComponentId(item.Data);
  if (!key) return;
  if (engine::Transform* parent = ComponentParent()) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      engine::SceneObject& child = parent->GetChild(i).Object();
      // The tab row may share the parent; only sub-components are hidden.
      if (componentIds_.contains(&child)) core::SceneObjectExtension::Hide(child);
    }
  }
  // Read before this call raises the flag, so it tells whether an earlier component was still
  // loading at the time of the click.
  bool wasLoading = isLoading_;
  auto found = components_.find(*key);
  // A held component is shown at once without a load. An entry whose reference is null falls
  // through to a new load, which overwrites it.
  if (found != components_.end() && found->second) {
    ShowPanel(*found->second);
    return;
  }
  Ptr<core::IResourceLoader> loader = Service<core::IResourceLoader>();
  if (!loader) return;
  // Raised only after the loader is known to exist, since nothing but the load callback lowers it
  // again.
  isLoading_ = true;
  core::IResourceLoader::Request request;
  request.id = *key;
  request.resType = kUIComponentResType;
  request.parent = Ref<engine::Transform>(ComponentParent());
  request.priority = kLoadPriority;
  request.firstPool = true;
  int wanted = *key;
  loader->Load(request, Bind(this, [this, wanted, wasLoading](core::PoolUnitResult result) {
                 // A failed load clears the flag too, so one missing tab does not make every
                 // later one be thrown away.
                 isLoading_ = false;
                 if (result.error || !result.object) return;
                 // The first request wins. If component 7 is asked for while 5 is loading, 7 is
                 // destroyed on arrival and not stored, and 5 is shown; a later click on the tab
                 // of 7 loads it afresh.
                 if (wasLoading) {
                   result.object->SetActive(false);
                   result.object->Scene().DestroyImmediate(result.object);
                   return;
                 }
                 // The id entry allows reuse on the next click; the address entry lets the hiding
                 // loop and `SubComponentIdOf` recognise the object.
                 components_[wanted] = result.object;
                 componentIds_[result.object.Get()] = wanted;
                 Place(*result.object, ComponentParent());
                 ShowPanel(*result.object);
               }));
}

// Runs for reused and newly loaded components alike, so `LoadPanelFinish` and `ReadyFinish` are
// called on every showing, not just after a load. The current item is set first, so both steps
// already see the new panel there.
void NavigationView::ShowPanel(engine::SceneObject& panel) {
  currentShowItem_ = Ref<engine::SceneObject>(&panel);
  core::SceneObjectExtension::Show(panel);
  LoadPanelFinish(panel);
  ReadyFinish(panel);
}

void NavigationView::ReadyFinish(engine::SceneObject& subComponent) {
  subComponent.SendMessage("ComponentLoadFinish");
}

void NavigationView::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  // Puts back the toggles that `_OnCachePush` took out. The search keeps a toggle that is still
  // listed from being added twice.
  if (isPushToggleState_) {
    for (const Ref<UINavigationItem>& item : uINavigationItems_) {
      if (!item) continue;
      Ref<UIToggle> toggle = item->Object().GetComponent<UIToggle>();
      auto& live = UIToggle::list();
      if (toggle && std::find(live.begin(), live.end(), toggle) == live.end())
        live.push_back(toggle);
    }
  }
  // Null until a first component has been shown, in which case no message goes out.
  if (currentShowItem_) currentShowItem_->SendMessage("ViewEnable");
}

void NavigationView::_OnCachePush() {
  if (Ptr<INewTagService> tags = Service<INewTagService>()) tags->SetExtraId(0);
  // Sent to each component held, whereas `ViewEnable` goes only to the one on show.
  for (auto& [key, component] : components_) {
    if (component) component->SendMessage("ComponentCachePush");
  }
  // `UIToggle::list()` is shared by all screens, so the tabs of a cached screen are taken out of
  // it. `_OnEable` must test the same flag, or they would not come back.
  if (isPushToggleState_) {
    for (const Ref<UINavigationItem>& item : uINavigationItems_) {
      if (!item) continue;
      Ref<UIToggle> toggle = item->Object().GetComponent<UIToggle>();
      if (toggle) std::erase(UIToggle::list(), toggle);
    }
  }
  VTSceneViewerNoneResponse::_OnCachePush();
}

// The address map must be emptied along with the objects: a later object could be given an old
// address and be taken for a sub-component.
void NavigationView::DestroyComponents() {
  for (auto& [key, component] : components_) {
    if (component) component->Scene().DestroyImmediate(component);
  }
  components_.clear();
  componentIds_.clear();
}

int NavigationView::SubComponentIdOf(const engine::SceneObject& object) const {
  auto found = componentIds_.find(&object);
  // Zero stands for an object this view did not load.
  return found == componentIds_.end() ? 0 : found->second;
}

// Tab buttons. ---------------------------------------------------------------------------------

void UINavigationItem::ApplySecondSprite(core::IVTRefData& table) {
  if (!table.Exist(IconSprite) || !table.Exist(SecondSprite)) return;
  const std::string* name = VTRefDataExtension::GetSpriteName(table, IconSprite);
  if (name == nullptr) return;
  int number = 0;
  auto [end, error] = std::from_chars(name->data(), name->data() + name->size(), number);
  // The whole name must be a number that fits an int. "120" selects sprite 121, while "120a" or
  // "tab" leaves the second sprite as it was.
  if (error != std::errc() || end != name->data() + name->size()) return;
  VTRefDataExtension::SetSpriteName(table, SecondSprite, number + 1);
}

void UINavigationItem::Init() {
  // Bound before `ApplySecondSprite` reads the icon's name, so that a name set by the binding is
  // the one counted from.
  SetVTThriftData(Data);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ApplySecondSprite(*table);
  if (Data && table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, Data->FuncName().Str());
  }
}

void UINavigationItem::OnFunction() {
  Ref<VTUIEventTrigger> trigger = Trigger();
  // Only a toggle that is now on counts as a click; the change to off is dropped, so the tab being
  // left does not show its component again.
  if (trigger && trigger->ToggleValue() && OnItemClick) OnItemClick(Ref<UINavigationItem>(this));
}

void UINavigationItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  // Turns the toggle on and then reports the click directly, without the check of the toggle value
  // that `OnFunction` makes. A tab without a trigger or toggle still reports it.
  if (Ref<VTUIEventTrigger> trigger = Trigger()) {
    if (Ref<UIToggle> toggle = trigger->Object().GetComponent<UIToggle>()) toggle->Set(true, false);
  }
  if (OnItemClick) OnItemClick(Ref<UINavigationItem>(this));
}

void UINavigationItem::OnSelectionToggle() {
  if (Ref<VTUIEventTrigger> trigger = Trigger()) trigger->HandleTriggers(true, false, nullptr);
}

void UINavigationLabelItem::Init() {
  UINavigationItem::Init();
  Ref<core::IVTRefData> table = RefData();
  if (table && Data && table->Exist(SecondNameLabel)) {
    VTRefDataExtension::SetText(*table, SecondNameLabel, Data->FuncName().Str());
  }
}

void UINavigationItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<UINavigationItem>([](engine::ComponentDescriber<UINavigationItem>& d) {
    d.Method("OnFunction", &UINavigationItem::OnFunction);
  });
  registry.Register<UINavigationLabelItem>(
      [](engine::ComponentDescriber<UINavigationLabelItem>& d) {
        d.Method("OnFunction", &UINavigationLabelItem::OnFunction);
      });
  registry.Register<UINavigation>();
}

// The row inside a component. ------------------------------------------------------------------

List<Ptr<data::FunctionItem>> UINavigation::GetFunctions(int8_t groupId) {
  return state::FunctionManager::Instance()->getFunctions(groupId);
}

void UINavigation::InitNavigationButton(int8_t groupId, uint8_t activeIndex) {
  // Only the index is compared, not the group. `currentActive_` is stored at the very end, so a
  // call that found no table can be repeated with the same index.
  if (activeIndex == currentActive_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  List<Ptr<data::FunctionItem>> entries = GetFunctions(groupId);
  // Numbers the items from 0 in entry order; these are the numbers `activeIndex` is matched
  // against below.
  int index = 0;
  VTRefDataExtension::UpdateListRef<VTMenuItem, Ptr<data::FunctionItem>>(
      *table, ButtonList, ButtonTemplate, menuItems, entries,
      [&index](VTMenuItem& item, const Ptr<data::FunctionItem>& entry) {
        item.SetVTThriftData(entry);
        item.SetIndex(index++);
        if (Ref<core::IVTRefData> own = item.RefData()) UINavigationItem::ApplySecondSprite(*own);
      });
  VTRefDataExtension::Reposition(*table, ButtonList, false, true);
  for (const Ref<VTMenuItem>& item : menuItems) {
    // An index past the end selects no item, yet it is still recorded as the current one.
    if (!item || item->Index() != activeIndex) continue;
    Ref<core::IVTRefData> own = item->RefData();
    if (own && own->Exist(UINavigationItem::NameLabel)) {
      VTRefDataExtension::SetToggleValue(*own, UINavigationItem::NameLabel, true);
    }
    break;
  }
  currentActive_ = activeIndex;
}

void UINavigation::Offset(const glm::dvec3& position) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ClipPanel)) return;
  Ref<UIPanel> panel = table->GetEngineElement<UIPanel>(ClipPanel);
  if (!panel || panel->clipping() != UIPanel::Clipping::SoftClip) return;
  panel->GetTransform().SetLocalPosition(position);
  // The clip window is shifted by the opposite amount, so the content moves while the visible
  // window stays in place. A position of (30, -10) gives a clip offset of (-30, 10). Setting one
  // without the other would move the window too.
  panel->SetClipOffset({static_cast<float>(-position.x), static_cast<float>(-position.y)});
}

}  // namespace vt::ui
