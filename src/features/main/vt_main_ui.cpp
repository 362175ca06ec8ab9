#include "features/main/vt_main_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "app/effects/particle_move_shinny.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "features/main/general_visit_card.h"
#include "features/main/hover_tips_widget.h"
#include "net/request_factory.h"
#include "protocol/config/guide_tables.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/vt_loader.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::main {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using Row = Ptr<data::FunctionItem>;

struct SceneButton {
  int key;
  int sceneId;
};
// The HUD's own buttons and the screens they open.
constexpr SceneButton kSceneButtons[] = {
    {VTMainUI::ChatKey, 60055},     {VTMainUI::MailKey, 68019},     {VTMainUI::WorldMapKey, 68020},
    {VTMainUI::GeneralsKey, 60201}, {VTMainUI::BagKey, 60301},      {VTMainUI::QuestsKey, 60401},
    {VTMainUI::ShopKey, 60501},     {VTMainUI::SettingsKey, 50019},
};
// The counters and the attributes they show.
constexpr PlayerAttribute kCounters[] = {PlayerAttribute::money, PlayerAttribute::gold,
                                         PlayerAttribute::food};
// The counters that play the upper-limit animation when their maximum changes.
constexpr int kLimitCounters[] = {200, 201, 202, 300, 301, 302};
// The tables repositioned once the HUD shows and after a map change.
constexpr int kShownTables[] = {1022, 1025, 1027, 1028};
constexpr int32_t kSpecialIds[] = {VTMainUI::DESTROYDISASTERBUTTONID, VTMainUI::AIDBUILDBUTTONID,
                                   VTMainUI::EXTERMINATEBUTTON};
constexpr const char* kNotYetFallback = "Not open yet.";
constexpr long long kScreenBundleBase = 15LL * 100000000000000000LL;
constexpr float kSpecialSpacing = 100;
// The shine of a new-tag view sits at this element of its binding table.
constexpr int kShineElement = 10;

bool Near(float a, float b) {
  return std::abs(a - b) < 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

// A screen the client has: a row of the screen table, or its template among the bundles.
bool IsBuilt(int sceneId) {
  if (resources::ScenePrefabManager::Instance()->Contains(sceneId)) return true;
  std::error_code error;
  return std::filesystem::exists(
      app::VTLConst::GetABSPath4(std::to_string(kScreenBundleBase + sceneId) + ".bytes"), error);
}

// A floating hint over the screen: the first hint place, shown until its time is up.
void FloatingHint(const std::string& text) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(text, kHintPlace, 0, true, kFloating, 0);
}

Row RowOf(const Ptr<app::InputEventParam>& param) {
  return param ? param->GetParam<Row>(0) : nullptr;
}

// The button on a table's child, or on one of its children.
Ref<VTMenuItem> ButtonOn(engine::Transform& child) {
  if (Ref<VTMenuItem> button = child.Object().GetComponent<VTMenuItem>()) return button;
  return child.Object().GetComponentInChildren<VTMenuItem>(true);
}

// The layout of a table element: a table or a grid.
struct Layout {
  Ref<ui::UITable> table;
  Ref<ui::UIGrid> grid;
  explicit operator bool() const { return table || grid; }
  std::vector<engine::Transform*> Children() {
    return table  ? table->GetChildList()
           : grid ? grid->GetChildList()
                  : std::vector<engine::Transform*>();
  }
  int Columns() const { return table ? table->columns : grid ? grid->maxPerLine : 0; }
  void OnLaidOut(Callback<void()> callback) {
    if (table) table->onReposition = callback;
    if (grid) grid->onReposition = callback;
  }
  void SortByFunction() {
    // Higher function ids lead; a child without a button keeps its place.
    auto byId = Callback<int(engine::Transform&, engine::Transform&)>::FromFunction(
        CallbackOwner{}, [](engine::Transform& a, engine::Transform& b) {
          Ref<VTMenuItem> x = ButtonOn(a);
          Ref<VTMenuItem> y = ButtonOn(b);
          if (!x || !y) return 0;
          return x->FunctionId() > y->FunctionId() ? -1 : x->FunctionId() < y->FunctionId() ? 1 : 0;
        });
    if (table) {
      table->sorting = ui::UITable::Sorting::Custom;
      table->onCustomSort = byId;
    }
    if (grid) {
      grid->sorting = ui::UIGrid::Sorting::Custom;
      grid->onCustomSort = byId;
    }
  }
};

Layout LayoutOf(core::IVTRefData& data, int element) {
  if (!data.Exist(element)) return {};
  return {data.GetEngineElement<ui::UITable>(element), data.GetEngineElement<ui::UIGrid>(element)};
}

void SetAlpha(engine::SceneObject& object, float alpha) {
  if (Ref<ui::UIRect> rect = object.GetComponent<ui::UIRect>()) rect->SetAlpha(alpha);
}

}  // namespace

int VTMainUI::SceneOfKey(int key) {
  for (const SceneButton& b : kSceneButtons) {
    if (b.key == key) return b.sceneId;
  }
  return 0;
}

// Creation. ---------------------------------------------------------------------------------

void VTMainUI::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  callBackDict[RightTopMenu] = Bind(this, &VTMainUI::RightTopButtons);
  if (auto guide = state::FindService<state::IGuideEngine>()) {
    guide->RegistCtrl(Ref<state::ISceneGuideController>(this));
  }
  auto events = app::GameEventManager::Instance();
  events->Register(PlayAnimationEvent, Bind(this, &VTMainUI::OnPlayAnimation));
  events->Register(TraceStateEvent, Bind(this, &VTMainUI::OnTraceState));
  if (auto chat = core::VTServices::Find<IHudChat>()) chat->InitChannelData();
  Create();
}

// The HUD wakes while its template is still being put together: what needs the binding table
// runs once the table has its parts, at the latest on the first event that needs it.
bool VTMainUI::Create() {
  if (created_) return true;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DefaultButtonTemplate)) return false;
  created_ = true;
  if (Layout bar = LayoutOf(*table, RightTopMenu + kTableOffset)) {
    bar.OnLaidOut(Bind(this, [this] { ButtonsAdjust(RightTopMenu); }));
  }
  if (Layout fold = LayoutOf(*table, FoldOutMenu + kTableOffset)) {
    fold.OnLaidOut(Bind(this, &VTMainUI::FirstRow));
  }
  Init();
  return true;
}

void VTMainUI::Init() {
  CreateButtons();
  CreateTracePanel();
  canCheck = false;
  runTime = 0;
  if (!placement_) {
    placement_ = core::VTTickHelper::Repeat(Bind(this, &VTMainUI::HelpButtonAdjustPosition), 0.1f,
                                            kPlaceSeconds, this);
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisiable(*table, DebugNode,
                                        app::ConstDict::Instance()->GetI32(kShowDebugNode) == 1);
  }
}

void VTMainUI::CreateTracePanel() {
  Ref<engine::SceneObject> holder = Element(TracePanel);
  if (!holder) return;
  Ref<engine::Transform> parent(&holder->GetTransform());
  resources::VTLoader::Load(
      kTracePanelComponent, resources::VTLResType::PrefabUIComponent,
      resources::VTLLoaded::FromFunction(
          CallbackOwner::Of(this), [parent](const resources::VTLAsset& asset, bool error) {
            if (error || !asset.object || !parent) return;
            core::TransformExtension::Default(asset.object->GetTransform(), parent.Get(), true);
          }));
}

void VTMainUI::_OnStart() {
  VTRefBehaviour::_OnStart();
  Create();
  // A button of a screen the client does not have is not shown: every button on show opens
  // something. Each such button's element id is its key.
  if (Ref<core::IVTRefData> table = RefData()) {
    for (const SceneButton& b : kSceneButtons) {
      if (table->Exist(b.key) && !IsBuilt(b.sceneId))
        VTRefDataBaseExtension::SetVisiable(*table, b.key, false);
    }
  }
  checks_ = core::VTTickHelper::Repeat(Bind(this,
                                            [this] {
                                              CreateCompleteVerify();
                                              FinalCheck();
                                            }),
                                       0.0f, kCheckSeconds, this);
  for (int counter : kLimitCounters) ListenUpperLimit(counter, UpperLimitNode);
  Ref<engine::SceneObject> home = Element(MiniChatHome);
  if (auto chat = core::VTServices::Find<IHudChat>();
      chat && home && home->GetTransform().ChildCount() > 0) {
    chat->CreateMiniChat(home,
                         Ref<engine::SceneObject>(&home->GetTransform().GetChild(0).Object()));
  }
  for (PlayerAttribute attribute : kCounters)
    state::PlayerMgr::Instance()->Regist(this, attribute, true);
  ButtonsDataRequest();
  if (auto guide = state::FindService<state::IGuideEngine>())
    CheckFunctionOpen(guide->LastFinishedGuideId());
}

void VTMainUI::_OnDestroy() {
  if (auto guide = state::FindService<state::IGuideEngine>()) {
    guide->UnregistCtrl(Ref<state::ISceneGuideController>(this));
  }
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    for (int id : {int(PlayAnimationEvent), int(TraceStateEvent)}) events->UnAllRegister(id);
  }
  callBackDict.clear();
  if (auto chat = core::VTServices::Find<IHudChat>()) chat->ClearMiniChat();
  if (state::PlayerMgr::HasInstance()) {
    for (PlayerAttribute attribute : kCounters)
      state::PlayerMgr::Instance()->Unregist(this, attribute);
  }
  VTRefBehaviour::_OnDestroy();
}

void VTMainUI::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                     state::AttributeValueType) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t* value = std::any_cast<int32_t>(&val);
  for (std::size_t i = 0; i < std::size(kCounters); ++i) {
    if (kCounters[i] == attributeType && value) {
      VTRefDataExtension::SetText(*table, FirstCounter + static_cast<int>(i),
                                  std::to_string(*value));
    }
  }
}

Ref<engine::SceneObject> VTMainUI::Element(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// Buttons. ---------------------------------------------------------------------------------

Ref<VTMenuItem> VTMainUI::GetFunc(int32_t id) const {
  auto found = funcs.find(id);
  return found == funcs.end() ? nullptr : found->second;
}

const Ref<VTMenuItem>& VTMainUI::SpecialButton(int32_t id) const {
  static const Ref<VTMenuItem> none;
  switch (id) {
    case AIDBUILDBUTTONID: return aidBuildButton;
    case DESTROYDISASTERBUTTONID: return destroyDisasterButton;
    case EXTERMINATEBUTTON: return _exterminateButton;
  }
  return none;
}

void VTMainUI::SetSpecial(int32_t id, const Ref<VTMenuItem>& button) {
  switch (id) {
    case AIDBUILDBUTTONID: aidBuildButton = button; break;
    case DESTROYDISASTERBUTTONID: destroyDisasterButton = button; break;
    case EXTERMINATEBUTTON: _exterminateButton = button; break;
  }
}

void VTMainUI::CreateButtons() {
  for (int8_t type : kTableMenus) ButtonsData(type);
}

void VTMainUI::ButtonsData(int8_t type) {
  CreateButton(type, state::FunctionManager::Instance()->getFunctions(type));
}

void VTMainUI::CreateButton(int8_t type, const List<Row>& items) {
  if (!items || items.Empty() || !items[0]) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int parent = items[0]->Type() + kTableOffset;
  std::vector<Row> entries;
  for (const Row& entry : items) {
    if (entry) entries.push_back(entry);
  }
  if (parent == FoldOutMenu + kTableOffset) {
    std::sort(entries.begin(), entries.end(), [](const Row& a, const Row& b) {
      if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
      return a->Id() > b->Id();
    });
  } else if (Layout layout = LayoutOf(*table, parent)) {
    layout.SortByFunction();
  }
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  for (const Row& entry : entries) {
    auto same = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
      return b && b->FunctionId() == entry->Id();
    });
    if (same != list.end() && *same) {
      (*same)->SetVTThriftData(entry);
      continue;
    }
    const int prefab = entry->PrefabId() != 0 ? entry->PrefabId() : DefaultButtonTemplate;
    if (!table->Exist(prefab)) continue;
    Ref<VTMenuItem> button =
        VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, parent, prefab);
    if (!button) continue;
    button->Object().SetActive(true);
    button->SetVTThriftData(entry);
    const int32_t id = entry->Id();
    if (id == DESTROYDISASTERBUTTONID || id == AIDBUILDBUTTONID || id == EXTERMINATEBUTTON) {
      SetSpecial(id, button);
      if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
        trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                          kSpecialTagTemplate);
    }
    funcs.try_emplace(id, button);
    list.push_back(button);
  }
  // A list from the server leaves out what it no longer offers: when the counts differ, the
  // buttons of functions it does not name are hidden.
  if (list.size() != entries.size()) {
    for (const Ref<VTMenuItem>& b : list) {
      if (!b) continue;
      const bool offered = std::any_of(entries.begin(), entries.end(),
                                       [&](const Row& e) { return e->Id() == b->FunctionId(); });
      if (!offered) b->Object().SetActive(false);
    }
  }
  Reposition(parent, true);
}

void VTMainUI::Reposition(int element, bool now) {
  if (Ref<core::IVTRefData> table = RefData()) {
    if (LayoutOf(*table, element)) VTRefDataExtension::Reposition(*table, element, true, now, true);
  }
}

void VTMainUI::RepositionTables() {
  for (int element : kShownTables) Reposition(element, true);
}

void VTMainUI::AddButton(const Row& entry) {
  if (!entry) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int8_t type = entry->Type();
  const int parent = type + kTableOffset;
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  if (HelpButtonDataOverride(entry)) return;
  const int prefab = entry->PrefabId() != 0 ? entry->PrefabId() : DefaultButtonTemplate;
  if (!table->Exist(prefab)) return;
  Ref<VTMenuItem> button = VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, parent, prefab);
  if (!button) return;
  button->Object().SetActive(true);
  button->SetVTThriftData(entry);
  if (!button) return;
  list.push_back(button);
  const int32_t id = entry->Id();
  if (type == BuildHintMenu && prefab == BuildHintTemplate) {
    multipleBuildHintButton = button;
    RefreshBuildHint();
    if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
      trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                        kBuildHintTagTemplate);
  }
  funcs.try_emplace(id, button);
  if (type != FoldOutMenu) {
    std::erase_if(list, [](const Ref<VTMenuItem>& b) { return !b; });
    std::sort(list.begin(), list.end(), [](const Ref<VTMenuItem>& a, const Ref<VTMenuItem>& b) {
      return a->FunctionId() < b->FunctionId();
    });
    for (std::size_t i = 0; i < list.size(); ++i)
      list[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
  } else if (Ref<engine::SceneObject> toggle = Element(MoreToggle);
             toggle && toggle->ActiveInHierarchy() && !isShowAllButton) {
    // The table is folded: the new button waits, unseen, for the next opening.
    SetAlpha(button->Object(), 0);
  }
  Reposition(parent, false);
  if (type == SpecialMenu) {
    SetSpecial(id, button);
    if (Ref<ui::VTUIEventTrigger> trigger = button->Trigger())
      trigger->OnTagNew(entry->HintNum(), glm::vec2(0), glm::vec2(0), glm::vec2(0),
                        kSpecialTagTemplate);
    ButtonAdjust();
  }
  ButtonsAdjust(type);
}

bool VTMainUI::HelpButtonDataOverride(const Row& entry) {
  if (entry->Type() != SpecialMenu) return false;
  const Ref<VTMenuItem>& special = SpecialButton(entry->Id());
  if (!special) return false;
  special->SetVTThriftData(entry);
  return true;
}

void VTMainUI::ButtonsAdjust(int8_t type) {
  auto list = funcDict.find(type);
  auto callback = callBackDict.find(type);
  if (list == funcDict.end() || list->second.empty() || callback == callBackDict.end()) return;
  if (callback->second) callback->second(type, list->second);
}

Ptr<app::OutEventParam> VTMainUI::UpdateOperations(const Ptr<app::InputEventParam>& param) {
  Create();
  auto menus = param ? param->GetParam<Map<int8_t, List<Row>>>(0) : nullptr;
  if (!menus) return nullptr;
  for (const auto& [type, items] : menus) CreateButton(type, items);
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::AddFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  AddButton(RowOf(param));
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::RemoveFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  funcs.erase(entry->Id());
  std::vector<Ref<VTMenuItem>>& list = funcDict[entry->Type()];
  auto found = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
    return b && b->FunctionId() == entry->Id();
  });
  if (found == list.end()) return nullptr;
  Ref<VTMenuItem> button = *found;
  list.erase(found);
  Row bound = button->VTThriftData() ? button->VTThriftData() : entry;
  // A special button leaves the dungeon city's row for the build hint's table.
  if (bound->Type() == SpecialMenu) bound->SetType(BuildHintMenu);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&button->Object()));
  Reposition(bound->Type() + kTableOffset, false);
  ButtonsAdjust(bound->Type());
  ButtonAdjust();
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::UpdateFunctionButton(const Ptr<app::InputEventParam>& param) {
  Create();
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  for (const Ref<VTMenuItem>& b : funcDict[entry->Type()]) {
    if (b && b->FunctionId() == entry->Id()) {
      b->SetVTThriftData(entry);
      break;
    }
  }
  return nullptr;
}

// The checks every 0.35 s. ------------------------------------------------------------------

// Entries announced while no HUD listened come in now, unless a button has them already.
void VTMainUI::CreateCompleteVerify() {
  List<Row> missing = state::FunctionManager::Instance()->GetMissingData();
  if (!missing) return;
  for (const Row& entry : missing) {
    if (!entry) continue;
    bool held = false;
    for (const auto& [type, list] : funcDict) {
      for (const Ref<VTMenuItem>& b : list) {
        held = held || (b && b->FunctionId() == entry->Id() && b->VTThriftData() &&
                        b->VTThriftData()->Type() == entry->Type());
      }
    }
    if (!held) AddButton(entry);
  }
}

void VTMainUI::FinalCheck() {
  if (mapType == VTMapType::Single && bigButtonRedDot) {
    if (Ref<ui::VTNewTagView> dot = bigButtonRedDot->GetComponentInChildren<ui::VTNewTagView>(true))
      dot->OnTagNew(0);
  }
  if (!MoreButtonIsOpen()) CheckMoreButtonRedDot();
  if (!canCheck) {
    // One frame's time a check: the fold-out check starts after a few checks.
    runTime += static_cast<float>(Scene().GetTime().DeltaTime());
    if (runTime >= dealyTime) canCheck = true;
  }
  if (canCheck) CheckMoreButton(FoldOutMenu);
  ButtonUniquenessCheck();
  DissociateButtonCheck();
}

void VTMainUI::ButtonUniquenessCheck() {
  Ref<core::IVTRefData> table = RefData();
  List<int32_t> elements = app::ConstDict::Instance()->GetI32List(kUniqueTables);
  if (!table || !elements) return;
  for (int32_t element : elements) {
    Ref<engine::SceneObject> holder = Element(element);
    if (!holder) continue;
    std::vector<Ref<VTMenuItem>> shown = holder->GetComponentsInChildren<VTMenuItem>(false);
    if (shown.size() < 2) continue;
    const auto type = static_cast<int8_t>(element - kTableOffset);
    bool hidden = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Each button is also compared with itself from the second on: a function registered
      // twice keeps only its last button.
      for (std::size_t j = 1; j < shown.size(); ++j) {
        if (!shown[i] || !shown[j] || shown[i]->FunctionId() != shown[j]->FunctionId() ||
            shown[i]->MenuType() != shown[j]->MenuType()) {
          continue;
        }
        std::vector<Ref<VTMenuItem>> registered;
        for (const Ref<VTMenuItem>& b : funcDict[type]) {
          if (b && b->FunctionId() == shown[i]->FunctionId() &&
              b->MenuType() == shown[i]->MenuType()) {
            registered.push_back(b);
          }
        }
        if (registered.empty()) {
          hidden = hidden || shown[i]->Object().ActiveSelf();
          shown[i]->Object().SetActive(false);
        } else if (registered.size() > 1) {
          for (std::size_t k = 0; k + 1 < registered.size(); ++k) {
            hidden = hidden || registered[k]->Object().ActiveSelf();
            registered[k]->Object().SetActive(false);
          }
        }
      }
    }
    // A table whose buttons all stay keeps its layout: laying it out again every check would
    // only redraw it.
    if (hidden) Reposition(element, true);
  }
}

void VTMainUI::DissociateButtonCheck() {
  Ref<engine::SceneObject> holder = Element(SpecialMenu + kTableOffset);
  if (!holder) return;
  std::vector<Ref<VTMenuItem>> shown = holder->GetComponentsInChildren<VTMenuItem>(false);
  for (int32_t id : kSpecialIds) {
    std::vector<Ref<VTMenuItem>> copies;
    for (const Ref<VTMenuItem>& b : shown) {
      if (b && b->FunctionId() == id) copies.push_back(b);
    }
    if (!SpecialButton(id) && !copies.empty()) SetSpecial(id, copies.front());
    // The copies go in child order until one is left, which the special field keeps.
    while (copies.size() > 1) {
      Ref<VTMenuItem> extra = copies.front();
      copies.erase(copies.begin());
      std::erase(funcDict[SpecialMenu], extra);
      if (GetFunc(id) == extra) funcs[id] = copies.back();
      Scene().DestroyImmediate(Ref<engine::SceneObject>(&extra->Object()));
    }
    if (!copies.empty()) SetSpecial(id, copies.front());
  }
}

// The fold-out table. -----------------------------------------------------------------------

int VTMainUI::AlwaysShown() {
  Ref<core::IVTRefData> table = RefData();
  std::optional<int> authored;
  if (table && table->Exist(AlwaysShownCount)) {
    table->VTRefSet<int>(AlwaysShownCount, [&](const int& v) { authored = v; });
  }
  return authored ? *authored : app::ConstDict::Instance()->GetI32(kAlwaysShown);
}

void VTMainUI::CheckMoreButton(int8_t type) {
  if (isButtonAnimationing) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> toggle = Element(MoreToggle);
  if (!table || !toggle) return;
  const int element = type + kTableOffset;
  Layout layout = LayoutOf(*table, element);
  if (!layout) return;
  std::vector<engine::Transform*> children = layout.Children();
  const bool needed = static_cast<int>(children.size()) > AlwaysShown();
  toggle->SetActive(needed);
  VTRefDataExtension::SetAlpha(*table, MoreLabel, needed ? 1.0f : 0.0f);
  SetMoreButtonDirection(needed && isShowAllButton);
  if (!needed) return;
  const int last = layout.Columns() - 1;
  if (last < 0 || last >= static_cast<int>(children.size())) return;
  float gap = kDefaultGap;
  table->VTRefSet<float>(MoreGap, [&](const float& v) { gap = v; });
  engine::Transform* holder = toggle->GetTransform().Parent();
  engine::Transform* tableTransform = table->GetEngineElementTransform(element);
  if (!holder || !tableTransform) return;
  const glm::dvec3 child = children[static_cast<std::size_t>(last)]->LocalPosition();
  const double x = child.x + gap;
  if (!Near(static_cast<float>(holder->LocalPosition().x), static_cast<float>(x))) {
    holder->SetLocalPosition({x, child.y + tableTransform->LocalPosition().y, 0});
  }
  if (!holder->Object().ActiveSelf()) holder->Object().SetActive(true);
}

void VTMainUI::SetMoreButtonDirection(bool open) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> toggle = Element(MoreToggle);
  if (!table || !toggle) return;
  // The turn about the vertical axis; the other axes keep what the template gave them.
  if (!toggleAngles_) toggleAngles_ = toggle->GetTransform().LocalEulerAngles();
  glm::vec3 angles = *toggleAngles_;
  angles.y = open ? 0.0f : 180.0f;
  toggle->GetTransform().SetLocalEulerAngles(angles);
  VTRefDataExtension::SetConstText(*table, MoreLabel, open ? kOpenText : kClosedText);
}

// Which way the toggle faces: its turn about the vertical axis, 0 open and 180 closed.
float VTMainUI::ToggleFacing() {
  Ref<engine::SceneObject> toggle = Element(MoreToggle);
  if (!toggle || !toggle->ActiveInHierarchy()) return 0;
  const glm::vec3 forward = toggle->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
  return forward.z;
}

bool VTMainUI::MoreButtonIsOpen() {
  return ToggleFacing() > 0.999f;
}

bool VTMainUI::MoreButtonClose() {
  return ToggleFacing() < -0.999f;
}

// After each layout of the fold-out table its first row shows, whatever the fold.
void VTMainUI::FirstRow() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Layout layout = LayoutOf(*table, FoldOutMenu + kTableOffset);
  std::vector<engine::Transform*> children = layout.Children();
  firstCol.assign(
      children.begin(),
      children.begin() + std::min<std::ptrdiff_t>(std::max(0, layout.Columns()),
                                                  static_cast<std::ptrdiff_t>(children.size())));
  for (engine::Transform* child : firstCol) {
    if (Ref<VTMenuItem> button = child->Object().GetComponent<VTMenuItem>()) button->ShowMe();
  }
}

const std::vector<engine::Transform*>& VTMainUI::GetMoreButtons() {
  buttons.clear();
  Ref<engine::SceneObject> holder = Element(FoldOutMenu + kTableOffset);
  if (!holder) return buttons;
  engine::Transform& t = holder->GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::Transform* child = &t.GetChild(i);
    if (std::find(firstCol.begin(), firstCol.end(), child) == firstCol.end())
      buttons.push_back(child);
  }
  return buttons;
}

void VTMainUI::MoreButtonRedDot(bool show) {
  Ref<engine::SceneObject> toggle = Element(MoreToggle);
  if (!toggle) return;
  if (Ref<ui::VTUIEventTrigger> trigger = toggle->GetComponent<ui::VTUIEventTrigger>())
    trigger->OnTagNew(show ? 1 : 0);
}

// A folded button's red dot shows on the toggle instead; its shine is switched off.
void VTMainUI::CheckMoreButtonRedDot() {
  Ref<engine::SceneObject> toggle = Element(MoreToggle);
  if (!toggle || !toggle->ActiveInHierarchy()) return;
  bool any = false;
  for (engine::Transform* button : GetMoreButtons()) {
    for (const Ref<ui::VTNewTagView>& view :
         button->Object().GetComponentsInChildren<ui::VTNewTagView>(true)) {
      any = any || (view && view->Object().ActiveInHierarchy() && view->TagNum() > 0);
    }
    ShineParticles(button->Object(), false);
  }
  MoreButtonRedDot(any);
}

void VTMainUI::ShineParticles(engine::SceneObject& button, bool on) {
  for (const Ref<ui::VTNewTagView>& view : button.GetComponentsInChildren<ui::VTNewTagView>(true)) {
    if (!view) continue;
    Ref<core::IVTRefData> parts = view->RefData();
    Ref<engine::SceneObject> home = parts && parts->Exist(kShineElement)
                                        ? parts->GetEngineElementSceneObject(kShineElement)
                                        : Ref<engine::SceneObject>(&view->Object());
    if (!home) continue;
    for (const Ref<app::ParticleMoveShinny>& shine :
         home->GetComponentsInChildren<app::ParticleMoveShinny>(true)) {
      if (!shine) continue;
      for (const Ref<actors::VTFParticle>& particle :
           shine->Object().GetComponentsInChildren<actors::VTFParticle>(true)) {
        if (particle) particle->SetVisiable(on);
      }
    }
  }
}

void VTMainUI::ReadFoldTimings() {
  if (t1) return;
  std::optional<float>* timings[] = {&t1, &t2, &t3, &t4, &t5, &t6};
  auto constants = app::ConstDict::Instance();
  for (int i = 0; i < 6; ++i) {
    const std::string text = constants->GetStringDictValue(kFoldTimings, i).Str();
    *timings[i] = text.empty() ? 0.0f : std::strtof(text.c_str(), nullptr);
  }
}

void VTMainUI::ToggleMore() {
  if (isButtonAnimationing) return;
  const bool open = MoreButtonIsOpen();
  isShowAllButton = !open;
  SetMoreButtonDirection(isShowAllButton);
  std::vector<engine::Transform*> list = GetMoreButtons();
  Ref<core::IVTRefData> table = RefData();
  const int columns = table ? LayoutOf(*table, FoldOutMenu + kTableOffset).Columns() : 0;
  // Those that stay on show beyond the first row do not fold.
  const int keep = std::clamp(AlwaysShown() - columns, 0, static_cast<int>(list.size()));
  list.erase(list.begin(), list.begin() + keep);
  if (open) std::reverse(list.begin(), list.end());
  ReadFoldTimings();
  FoldAnimation(std::move(list), 0, open);
  MoreButtonRedDot(false);
  if (!open) Reposition(FoldOutMenu + kTableOffset, true);
}

// One button after the other: a first fade, then the shine, then a second fade.
void VTMainUI::FoldAnimation(std::vector<engine::Transform*> list, int index, bool closing) {
  if (index >= static_cast<int>(list.size())) {
    isButtonAnimationing = false;
    return;
  }
  isButtonAnimationing = true;
  Ref<engine::SceneObject> button(&list[static_cast<std::size_t>(index)]->Object());
  Ref<ui::TweenAlpha> fade =
      ui::TweenAlpha::Begin(*button, t1.value_or(0), closing ? t2.value_or(0) : t3.value_or(1));
  if (!fade) {
    isButtonAnimationing = false;
    return;
  }
  fade->SetOnFinished(Bind(this, [this, list, index, closing, button] {
    // The next steps start outside the fade's own finish, which they change.
    core::VTTickHelper::Waitfor(Bind(this, [this, list, index, closing,
                                            button] { SecondFade(list, index, closing, button); }),
                                0.0f, this);
  }));
}

void VTMainUI::SecondFade(const std::vector<engine::Transform*>& list, int index, bool closing,
                          const Ref<engine::SceneObject>& button) {
  // A button that went meanwhile ends the chain, so no animation is left marked as running.
  if (!button) {
    isButtonAnimationing = false;
    return;
  }
  ShineParticles(*button, !closing);
  if (Ref<ui::TweenAlpha> second = ui::TweenAlpha::Begin(
          *button, t4.value_or(0), closing ? t5.value_or(0) : t6.value_or(1))) {
    second->RemoveAllOnFinished();
  }
  FoldAnimation(list, index + 1, closing);
}

// Special buttons and the map type. ---------------------------------------------------------

Ptr<app::OutEventParam> VTMainUI::ChangeReturnIcon(const Ptr<app::InputEventParam>& param) {
  Create();
  if (!param) return nullptr;
  mapType = static_cast<VTMapType>(param->GetParam<int32_t>(0));
  int32_t entry = 0;
  switch (mapType) {
    case VTMapType::Multiple: entry = kMultipleCityEntry; break;
    case VTMapType::Single: entry = kSingleDungeonEntry; break;
    case VTMapType::World: entry = kWorldMapEntry; break;
    // No map screen sends another type: the big button keeps what it shows.
    default: break;
  }
  RefreshBuildHint();
  ButtonAdjust();
  if (Ref<VTMenuItem> big = GetFunc(kBigMapButton)) {
    if (!bigButtonRedDot) bigButtonRedDot = Ref<engine::SceneObject>(&big->Object());
    if (entry != 0) big->UpdateData(entry);
  }
  RepositionTables();
  return nullptr;
}

void VTMainUI::RefreshBuildHint() {
  if (multipleBuildHintButton) {
    multipleBuildHintButton->Object().SetActive(mapType == VTMapType::World ||
                                                mapType == VTMapType::Single);
  }
}

void VTMainUI::ButtonAdjust() {
  for (int32_t id : kSpecialIds) HelpButtonAdjust(SpecialButton(id));
}

void VTMainUI::HelpButtonAdjust(const Ref<VTMenuItem>& button) {
  if (!button || !button->VTThriftData()) return;
  Ref<engine::SceneObject> holder = Element(button->VTThriftData()->Type() + kTableOffset);
  if (!holder) return;
  if (mapType == VTMapType::Multiple) {
    auto city = core::VTServices::Find<IMultipleCityAnchor>();
    Ref<engine::SceneObject> anchor = city ? city->SpecialButtonAnchor(*holder) : nullptr;
    if (anchor && anchor->GetTransform().Parent())
      button->GetTransform().SetParent(anchor->GetTransform().Parent(), false);
    return;
  }
  Ref<ui::UITable> table = holder->GetComponentInChildren<ui::UITable>(true);
  Ref<ui::UIGrid> grid = table ? nullptr : holder->GetComponentInChildren<ui::UIGrid>(true);
  engine::Transform* layout = table  ? &table->GetTransform()
                              : grid ? &grid->GetTransform()
                                     : nullptr;
  if (!layout) return;
  core::TransformExtension::Default(button->GetTransform(), layout, false);
  button->GetTransform().SetAsFirstSibling();
  if (table) table->Reposition();
  if (grid) grid->Reposition();
}

// On the multi-city map the special buttons line up left of the city's anchor.
void VTMainUI::HelpButtonAdjustPosition() {
  if (mapType != VTMapType::Multiple) return;
  Ref<engine::SceneObject> holder = Element(MultipleCityHolder);
  auto city = core::VTServices::Find<IMultipleCityAnchor>();
  Ref<engine::SceneObject> anchor = holder && city ? city->SpecialButtonAnchor(*holder) : nullptr;
  engine::Transform* row = anchor ? anchor->GetTransform().Parent() : nullptr;
  if (!row) return;
  for (int32_t id : kSpecialIds) {
    const Ref<VTMenuItem>& button = SpecialButton(id);
    if (button && button->GetTransform().Parent() != row)
      button->GetTransform().SetParent(row, false);
  }
  const glm::dvec3 at = anchor->GetTransform().LocalPosition();
  const int shift = anchor->ActiveInHierarchy() ? 1 : 0;
  int i = 0;
  for (const Ref<VTMenuItem>& button : row->Object().GetComponentsInChildren<VTMenuItem>(false)) {
    button->GetTransform().SetLocalPosition({at.x - kSpecialSpacing * (i + shift), at.y, 0});
    ++i;
  }
}

// The right-top bar: with the both-offsets function on it, each button takes both coordinates
// of its offset; otherwise only the height.
void VTMainUI::RightTopButtons(int8_t, const std::vector<Ref<VTMenuItem>>& list) {
  const bool both = std::any_of(list.begin(), list.end(), [](const Ref<VTMenuItem>& b) {
    return b && b->Object().ActiveInHierarchy() && b->FunctionId() == kBothOffsetsButton;
  });
  for (const Ref<VTMenuItem>& button : list) {
    if (button) button->IgonreItemOffsetPoint(both ? -1 : 1);
  }
}

// Counters. ---------------------------------------------------------------------------------

void VTMainUI::ListenUpperLimit(int counterElement, int nodeElement) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(counterElement) || !table->Exist(UpperLimitTemplate)) return;
  Ref<ui::VTPlayerAttributeItem> counter =
      table->GetEngineElement<ui::VTPlayerAttributeItem>(counterElement);
  Ref<core::IVTRefData> parts = counter ? counter->RefData() : nullptr;
  engine::Transform* node =
      parts && parts->Exist(nodeElement) ? parts->GetEngineElementTransform(nodeElement) : nullptr;
  if (!node) return;
  counter->OnChange = Bind(this, &VTMainUI::ValueChange);
  if (Ref<engine::SceneObject> earlier = mapping[counterElement]) Scene().DestroyImmediate(earlier);
  Ref<engine::SceneObject> animation =
      VTRefDataBaseExtension::Instantiate(*table, node, UpperLimitTemplate);
  if (animation) animation->SetActive(true);
  mapping[counterElement] = animation;
}

void VTMainUI::ValueChange(Ref<ui::VTPlayerAttributeItem> counter) {
  for (const auto& [element, animation] : mapping) {
    if (!animation || !counter || animation->GetTransform().Parent() == nullptr) continue;
    if (!animation->GetTransform().IsChildOf(counter->GetTransform())) continue;
    if (Ref<ui::nTweenGroup> group = animation->GetComponent<ui::nTweenGroup>()) {
      group->ResetToBegin();
      group->OnStart(true, 1);
    }
  }
}

// Notice requests after start. --------------------------------------------------------------

void VTMainUI::ButtonsDataRequest() {
  DealyInvoke();
}

// The entries the configuration lists ask for their notices, one after another.
void VTMainUI::DealyInvoke() {
  if (noticeRequests_) noticeRequests_->Dispose();
  noticeRequests_ = nullptr;
  auto constants = app::ConstDict::Instance();
  List<int32_t> ids = constants->GetI32List(kNoticeFunctions);
  if (!ids || ids.Empty()) return;
  const float delay = static_cast<float>(constants->GetI32DictValue(kNoticeTiming, 1, 0));
  const int32_t halves = constants->GetI32DictValue(kNoticeTiming, 2, 0);
  const float interval = halves >= 1 ? 0.5f * static_cast<float>(halves) : 0.5f;
  auto next = std::make_shared<int>(0);
  noticeRequests_ = core::VTTickHelper::Repeat(
      Bind(this,
           [this, ids, next] {
             if (*next >= ids.Count()) {
               if (noticeRequests_) noticeRequests_->Dispose();
               return;
             }
             net::RequestFactory::SendOprationNotifyRequest(kAskNotice, ids[(*next)++], 0);
           }),
      delay, interval, this);
}

// Guide progress. ---------------------------------------------------------------------------

void VTMainUI::activeGuide(const Ptr<data::GuideItem>& item, Callback<void()>) {
  if (item) CheckFunctionOpen(item->GuideId());
}

void VTMainUI::CheckFunctionOpen(int32_t guideId) {
  GuideTable(kGuide24Marks, Table24Background, Guided24Menu + kTableOffset, kTable24X, Table24Y,
             guideId);
  GuideTable(kGuide23Marks, Table23Background, Guided23Menu + kTableOffset, kTable23X, Table23Y,
             guideId);
}

// The guided tables move and their backgrounds widen by how many marks the guide has passed.
void VTMainUI::GuideTable(int marksKey, int background, int tableElement, int xMap, int yElement,
                          int32_t guideId) {
  auto constants = app::ConstDict::Instance();
  List<int32_t> marks = constants->GetI32List(marksKey);
  Ref<core::IVTRefData> table = RefData();
  if (!marks || !table) return;
  const auto passed = static_cast<int32_t>(
      std::count_if(marks.begin(), marks.end(), [&](int32_t mark) { return mark <= guideId; }));
  if (table->Exist(background)) {
    VTRefDataExtension::SetWidth(*table, background,
                                 constants->GetI32DictValue(kBackgroundWidths, passed, 0));
  }
  engine::Transform* moved =
      table->Exist(tableElement) ? table->GetEngineElementTransform(tableElement) : nullptr;
  if (!moved) return;
  double y = moved->LocalPosition().y;
  table->VTRefSet<int>(yElement, [&](const int& v) { y = v; });
  moved->SetLocalPosition({constants->GetI32DictValue(xMap, passed, 0), y, 0});
}

// The side panel, show and hide. ------------------------------------------------------------

void VTMainUI::ToggleTracePanel() {
  if (isBtnAnimationing) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int animation = isMoreBtn ? PanelOutAnimation : PanelInAnimation;
  isMoreBtn = !isMoreBtn;
  if (!table->Exist(animation)) {
    VTRefDataBaseExtension::SetVisiable(*table, TracePanel, isMoreBtn);
    return;
  }
  isBtnAnimationing = true;
  VTRefDataExtension::StartAnimation(*table, animation, true, true,
                                     Bind(this, [this] { isBtnAnimationing = false; }));
}

Ptr<app::OutEventParam> VTMainUI::OnTraceState(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const bool allDone = param->GetParam<bool>(0);
  const bool refreshed = param->GetParam<bool>(1);
  if ((isMoreBtn && allDone) || (!isMoreBtn && !allDone && refreshed)) ToggleTracePanel();
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::OnPlayAnimation(const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (!param || !table) return nullptr;
  const int element = param->GetParam<int32_t>(0);
  if (table->Exist(element)) VTRefDataExtension::StartAnimation(*table, element, true, true);
  return nullptr;
}

void VTMainUI::Active(bool isActive) {
  Create();
  if (isActive == isShowUI) return;
  isShowUI = isActive;
  Ref<core::IVTRefData> table = RefData();
  if (isActive) core::SceneObjectExtension::SetActiveSafe(Object(), true);
  const int animation = isActive ? ShowAnimation : HideAnimation;
  if (!table || !table->Exist(animation)) return SetActiveImpl(isActive);
  VTRefDataExtension::StartAnimation(*table, animation, true, false, Bind(this, [this, isActive] {
    // A later call turned the HUD round meanwhile.
    if (isShowUI == isActive) SetActiveImpl(isActive);
  }));
}

void VTMainUI::SetActiveImpl(bool active) {
  if (!active) {
    core::SceneObjectExtension::SetActiveSafe(Object(), false);
    return;
  }
  // The guide's pointer stays above the HUD.
  if (resources::SceneMgr::HasInstance()) {
    if (Ref<ui::IVTSceneViewer> pointer =
            resources::SceneMgr::Instance()->Get(kGuideFunctionScene)) {
      if (engine::Camera* camera = pointer->GetCam()) camera->SetDepth(kGuideFunctionDepth);
    }
  }
  RepositionTables();
}

// The HUD's own keys. ----------------------------------------------------------------------

void VTMainUI::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case MoreKey: return ToggleMore();
    case TraceKey: return ToggleTracePanel();
    case GotoKey:
      if (auto screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
      }
      return;
  }
  if (int scene = SceneOfKey(keyEvent)) return OpenScene(scene);
  state::FunctionManager::Instance()->OnFunction(keyEvent);
}

void VTMainUI::OnOpenAssistant() {
  OpenScene(kAssistantScene);
}

void VTMainUI::OnClickHeroCard() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(VisitCard)) return;
  if (Ref<GeneralVisitCard> card = table->GetEngineElement<GeneralVisitCard>(VisitCard))
    card->OnClickHeroCard();
}

void VTMainUI::OpenScene(int sceneId) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (screens && IsBuilt(sceneId)) {
    screens->LoadAsync(sceneId, nullptr);
    return;
  }
  // The client has no such screen yet: say so rather than ignore the tap.
  std::string text = app::ConstDict::Instance()->Get(kNotYetText);
  FloatingHint(text.empty() ? kNotYetFallback : text);
}

void VTMainUI::Describe(engine::ComponentRegistry& registry) {
  VTMenuItem::Describe(registry);
  registry.Register<HoverTipsWidget>();
  registry.Register<VTMainUI>([](engine::ComponentDescriber<VTMainUI>& d) {
    d.Method("ButtonsDataRequest", &VTMainUI::ButtonsDataRequest)
        .Method("OnOpenAssistant", &VTMainUI::OnOpenAssistant)
        .Method("OnClickHeroCard", &VTMainUI::OnClickHeroCard);
  });
}

}  // namespace vt::main
