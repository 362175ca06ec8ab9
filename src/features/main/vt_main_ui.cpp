#include "features/main/vt_main_ui.h"

#include "features/main/hover_tips_widget.h"

#include <algorithm>
#include <filesystem>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::main {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using Row = Ptr<data::FunctionItem>;
using Handler = app::GameEventManager::Handler;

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
constexpr const char* kNotYetFallback = "Not open yet.";
constexpr long long kScreenBundleBase = 15LL * 100000000000000000LL;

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

}  // namespace

int VTMainUI::SceneOfKey(int key) {
  for (const SceneButton& b : kSceneButtons) {
    if (b.key == key) return b.sceneId;
  }
  return 0;
}

void VTMainUI::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  auto events = app::GameEventManager::Instance();
  // The map type and the function lists are kept by the bus, so they arrive here at once.
  events->Register(MapTypeEvent, Bind(this, &VTMainUI::ChangeReturnIcon));
  events->Register(MenuEvent, Bind(this, &VTMainUI::UpdateOperations));
  events->Register(AddedEvent, Bind(this, &VTMainUI::AddFunctionButton));
  events->Register(RemovedEvent, Bind(this, &VTMainUI::RemoveFunctionButton));
  events->Register(ChangedEvent, Bind(this, &VTMainUI::UpdateFunctionButton));
  events->Register(TraceStateEvent, Bind(this, &VTMainUI::OnTraceState));
  auto functions = state::FunctionManager::Instance();
  for (int8_t type : kTableMenus) CreateButton(type, functions->getFunctions(type));
}

void VTMainUI::_OnStart() {
  VTRefBehaviour::_OnStart();
  // A button of a screen the client does not have is not shown: every button on show opens
  // something. Each button's element id is its key.
  if (Ref<core::IVTRefData> table = RefData()) {
    for (const SceneButton& b : kSceneButtons) {
      if (!IsBuilt(b.sceneId)) VTRefDataBaseExtension::SetVisiable(*table, b.key, false);
    }
  }
  ButtonsDataRequest();
  for (PlayerAttribute attribute : kCounters)
    state::PlayerMgr::Instance()->Regist(this, attribute, true);
}

void VTMainUI::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(MapTypeEvent, Bind(this, &VTMainUI::ChangeReturnIcon));
    events->UnRegister(MenuEvent, Bind(this, &VTMainUI::UpdateOperations));
    events->UnRegister(AddedEvent, Bind(this, &VTMainUI::AddFunctionButton));
    events->UnRegister(RemovedEvent, Bind(this, &VTMainUI::RemoveFunctionButton));
    events->UnRegister(ChangedEvent, Bind(this, &VTMainUI::UpdateFunctionButton));
    events->UnRegister(TraceStateEvent, Bind(this, &VTMainUI::OnTraceState));
  }
  if (noticeRequests_) noticeRequests_->Dispose();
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
      ui::VTRefDataExtension::SetText(*table, FirstCounter + static_cast<int>(i),
                                      std::to_string(*value));
    }
  }
}

Ref<VTMenuItem> VTMainUI::GetFunc(int32_t id) const {
  auto found = funcs.find(id);
  return found == funcs.end() ? nullptr : found->second;
}

// Buttons. ---------------------------------------------------------------------------------

void VTMainUI::CreateButton(int8_t type, const List<Row>& items) {
  if (!items || items.Empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  std::erase_if(list, [](const Ref<VTMenuItem>& b) { return !b; });
  for (const Row& entry : items) {
    if (!entry) continue;
    auto same = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
      return b->FunctionId() == entry->Id();
    });
    if (same != list.end()) {
      (*same)->Bind(entry);
      (*same)->Object().SetActive(true);
      continue;
    }
    const int prefab = entry->PrefabId() != 0 ? entry->PrefabId() : DefaultButtonTemplate;
    if (!table->Exist(prefab)) continue;
    Ref<VTMenuItem> button =
        VTRefDataBaseExtension::Instantiate<VTMenuItem>(*table, type + kTableOffset, prefab);
    if (!button) continue;
    button->Object().SetActive(true);
    button->Bind(entry);
    funcs.try_emplace(entry->Id(), button);
    list.push_back(button);
  }
  // A list from the server leaves out what it no longer offers.
  if (static_cast<int>(list.size()) != items.Count()) {
    for (const Ref<VTMenuItem>& b : list) {
      bool offered = false;
      for (const Row& entry : items) offered = offered || (entry && entry->Id() == b->FunctionId());
      if (!offered) b->Object().SetActive(false);
    }
  }
  Reposition(type);
}

void VTMainUI::Reposition(int8_t type) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<Ref<VTMenuItem>>& list = funcDict[type];
  // Higher function ids lead, as the server's menus are laid out.
  std::sort(list.begin(), list.end(), [](const Ref<VTMenuItem>& a, const Ref<VTMenuItem>& b) {
    return a->FunctionId() > b->FunctionId();
  });
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
  if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(type + kTableOffset))
    grid->Reposition();
}

void VTMainUI::AddButton(const Row& entry) {
  if (!entry) return;
  CreateButton(entry->Type(), List<Row>{entry});
}

Ptr<app::OutEventParam> VTMainUI::UpdateOperations(const Ptr<app::InputEventParam>& param) {
  auto menus = param ? param->GetParam<Map<int8_t, List<Row>>>(0) : nullptr;
  if (!menus) return nullptr;
  for (const auto& [type, items] : menus) CreateButton(type, items);
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::AddFunctionButton(const Ptr<app::InputEventParam>& param) {
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  // One entry more: the buttons already there stay.
  std::vector<Ref<VTMenuItem>>& list = funcDict[entry->Type()];
  auto same = std::find_if(list.begin(), list.end(), [&](const Ref<VTMenuItem>& b) {
    return b && b->FunctionId() == entry->Id();
  });
  if (same != list.end()) {
    (*same)->Bind(entry);
    return nullptr;
  }
  auto all = List<Row>::Make();
  for (const Ref<VTMenuItem>& b : list) {
    if (b && b->Object().ActiveSelf()) all.Add(b->Entry());
  }
  all.Add(entry);
  CreateButton(entry->Type(), all);
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::RemoveFunctionButton(const Ptr<app::InputEventParam>& param) {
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
  Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&button->Object()));
  Reposition(entry->Type());
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::UpdateFunctionButton(const Ptr<app::InputEventParam>& param) {
  Row entry = RowOf(param);
  if (!entry) return nullptr;
  for (const Ref<VTMenuItem>& b : funcDict[entry->Type()]) {
    if (b && b->FunctionId() == entry->Id()) {
      b->Bind(entry);
      break;
    }
  }
  return nullptr;
}

// The big map button leads back from wherever the player is: its entry follows the map.
Ptr<app::OutEventParam> VTMainUI::ChangeReturnIcon(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  mapType = static_cast<VTMapType>(param->GetParam<int32_t>(0));
  int32_t entry = 0;
  switch (mapType) {
    case VTMapType::Multiple: entry = kMultipleCityEntry; break;
    case VTMapType::Single: entry = kSingleDungeonEntry; break;
    case VTMapType::World: entry = kWorldMapEntry; break;
    default: return nullptr;
  }
  Ref<VTMenuItem> big = GetFunc(kBigMapButton);
  Ptr<data::FunctionItem> row = state::FunctionManager::Instance()->GetItem(entry);
  if (big && row) big->Bind(row);
  return nullptr;
}

// The notices of the entries the configuration lists, asked for one after another after start.
void VTMainUI::ButtonsDataRequest() {
  auto constants = app::ConstDict::Instance();
  List<int32_t> ids = constants->GetI32List(kNoticeFunctions);
  if (noticeRequests_) noticeRequests_->Dispose();
  noticeRequests_ = nullptr;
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

// The activities panel slides out while something is left and in once all is done.
Ptr<app::OutEventParam> VTMainUI::OnTraceState(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const bool allDone = param->GetParam<bool>(0);
  const bool refreshed = param->GetParam<bool>(1);
  if ((isMoreBtn && allDone) || (!isMoreBtn && !allDone && refreshed)) ToggleTracePanel();
  return nullptr;
}

void VTMainUI::ToggleTracePanel() {
  isMoreBtn = !isMoreBtn;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisiable(*table, TracePanel, isMoreBtn);
  }
}

// The HUD's own keys. ----------------------------------------------------------------------

void VTMainUI::_OnFunction(int keyEvent) {
  if (keyEvent == TraceKey) return ToggleTracePanel();
  if (keyEvent == GotoKey) {
    if (auto screens = ui::Service<ui::IScreenManager>()) {
      screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
    }
    return;
  }
  if (int scene = SceneOfKey(keyEvent)) return OpenScene(scene);
  state::FunctionManager::Instance()->OnFunction(keyEvent);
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
  registry.Register<VTMenuItem>([](engine::ComponentDescriber<VTMenuItem>& d) {
    d.Method("OnFunction", &VTMenuItem::OnFunction)
        .Method("OnHoverJion", &VTMenuItem::OnHoverJion)
        .Method("OnHoverLeave", &VTMenuItem::OnHoverLeave);
  });
  registry.Register<HoverTipsWidget>();
  registry.Register<VTMainUI>();
}

}  // namespace vt::main
