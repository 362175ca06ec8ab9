#include "features/world_map/vt_conquer_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/managers/dungeon_level_tip_manager.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_views.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::WorldMapResponse;
using ui::VTRefDataExtension;

// Configuration of the map.
constexpr int kCitySlots = 20404;
constexpr int kCityNames = 20401;
constexpr int kCityKinds = 20402;
constexpr int kSpecialHints = 20405;
constexpr int kSpecialGotos = 20406;
constexpr int kConditions = 20407;
constexpr int kConditionText = 20409;
constexpr int kOutputStages = 41003;
constexpr int kOutputSprites = 22789;
constexpr int kRefreshSeconds = 228000;
constexpr const char* kConditionFallback = "Unlocked by: {0}";

constexpr PlayerAttribute kFollowed[] = {
    PlayerAttribute::next_dungeon_id, PlayerAttribute::dungeon_id,
    PlayerAttribute::worldDungeonState, PlayerAttribute::countyResourcesState};

// Occupation states of a city as the map draws them.
enum Occupation : int32_t { Free = 1, FreeToo = 2, Occupied = 3, Contested = 4 };

// A floating hint over the screen: the first hint place, shown until its time is up.
void FloatingHint(const std::string& text) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(text, kHintPlace, 0, true, kFloating, 0);
}

std::string Condition(int32_t city) {
  auto constants = app::ConstDict::Instance();
  std::string pattern = constants->Get(kConditionText);
  return Format(pattern.empty() ? kConditionFallback : pattern,
                constants->GetStringDictValue(kConditions, city).Str());
}

}  // namespace

void VTConquerView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  for (PlayerAttribute attribute : kFollowed)
    state::PlayerMgr::Instance()->Regist(this, attribute, true);
  Announce();
  auto events = app::GameEventManager::Instance();
  events->Register(VTConquerCtrl::CitiesEvent, Bind(this, &VTConquerView::OnCities));
  events->Register(VTConquerCtrl::CollectedEvent, Bind(this, &VTConquerView::OnCollected));
  events->Register(VTConquerCtrl::OutputEvent, Bind(this, &VTConquerView::OnOutput));
  events->Register(VTConquerCtrl::OccupationEvent, Bind(this, &VTConquerView::OnOccupation));
}

void VTConquerView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The map's parts are all awake now; the progress that arrived before is drawn at once.
  started_ = true;
  UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
  UpdateDungeonWorld();
  auto constants = app::ConstDict::Instance();
  const float period = static_cast<float>(constants->GetI32(kRefreshSeconds, 0));
  core::VTTickHelper::Repeat(Bind(this,
                                  [this] {
                                    if (Object().ActiveInHierarchy()) {
                                      net::RequestFactory::SendVTQ_WorldMapCommonRequest(Refresh);
                                    }
                                  }),
                             period, period > 0 ? period : kDefaultRefreshSeconds, this);
}

void VTConquerView::_OnDestroy() {
  if (state::PlayerMgr::HasInstance()) {
    for (PlayerAttribute attribute : kFollowed)
      state::PlayerMgr::Instance()->Unregist(this, attribute);
  }
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(VTConquerCtrl::CitiesEvent, Bind(this, &VTConquerView::OnCities));
    events->UnRegister(VTConquerCtrl::CollectedEvent, Bind(this, &VTConquerView::OnCollected));
    events->UnRegister(VTConquerCtrl::OutputEvent, Bind(this, &VTConquerView::OnOutput));
    events->UnRegister(VTConquerCtrl::OccupationEvent, Bind(this, &VTConquerView::OnOccupation));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void VTConquerView::_OnForceground(bool topViewerIsfullScreen) {
  Announce();
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
}

void VTConquerView::Announce() {
  app::GameEventManager::Instance()->Dispatch(
      MapTypeEvent, app::MakeInput(static_cast<int32_t>(VTMapType::World)), nullptr, true);
}

// The number of city slots: the configured count, or the named cities when it is missing.
int VTConquerView::CityCount() {
  auto constants = app::ConstDict::Instance();
  const int32_t slots = constants->GetI32(kCitySlots, 0);
  if (slots > 0) return slots;
  Map<int32_t, protocol::String> names = constants->GetStringDict(kCityNames);
  return names ? names.Count() : 0;
}

Ref<VTConquerItem> VTConquerView::GetConquerItem(int32_t id) {
  if (id < 0) id = currentDungeonId;
  // Cities are numbered from 1 to the slot count, the last one included.
  if (id < 1 || id > CityCount()) return nullptr;
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<VTConquerItem>(FirstCity + id) : nullptr;
}

void VTConquerView::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                          state::AttributeValueType) {
  switch (attributeType) {
    case PlayerAttribute::dungeon_id:
      if (const int32_t* v = std::any_cast<int32_t>(&val)) realDungeonId = *v;
      UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
      UpdateDungeonWorld();
      return;
    case PlayerAttribute::next_dungeon_id:
      if (const int32_t* v = std::any_cast<int32_t>(&val)) nextDungeonId = *v;
      UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
      UpdateDungeonWorld();
      return;
    case PlayerAttribute::worldDungeonState:
      if (const auto* garrisons = std::any_cast<Map<int32_t, int32_t>>(&val);
          garrisons && *garrisons) {
        for (const auto& [city, icon] : *garrisons) {
          if (Ref<VTConquerItem> item = GetConquerItem(city)) item->Garrison(icon);
        }
      }
      return;
    default: return;
  }
}

void VTConquerView::UpdateDungeonMap(int32_t dungeonId) {
  if (!started_ || !RefData()) return;
  auto constants = app::ConstDict::Instance();
  const int n = CityCount();
  if (currentDungeonId == -1) {
    Map<int32_t, protocol::String> names = constants->GetStringDict(kCityNames);
    Map<int32_t, int32_t> kinds = constants->GetI32Dict(kCityKinds);
    for (int k = 1; k <= n; ++k) {
      Ref<VTConquerItem> item = RefData()->GetEngineElement<VTConquerItem>(FirstCity + k);
      if (!item) continue;
      if (names && names.ContainsKey(k)) {
        item->ParentView = Ref<VTConquerView>(this);
        item->Init(k, names.At(k).Str(), static_cast<VTMapType>(kinds ? kinds.Get(k, 0) : 0));
      } else {
        item->Object().SetActive(false);
      }
    }
  }
  currentDungeonId = dungeonId;
  int conditionsShown = 0;
  for (int k = 1; k <= n; ++k) {
    Ref<VTConquerItem> item = GetConquerItem(k);
    if (!item) continue;
    if (k < dungeonId) {
      item->SetState(VTConquerProgress::Unlock);
      item->UpdateUnlockCondition(false, {}, 0);
    } else if (k > dungeonId) {
      item->SetState(VTConquerProgress::Lock);
      const bool shown = conditionsShown < 2;
      item->UpdateUnlockCondition(shown, shown ? Condition(k) : std::string(), conditionsShown + 1);
      if (shown) ++conditionsShown;
    } else {
      item->SetState(VTConquerProgress::Current);
      item->UpdateUnlockCondition(false, {}, 0);
      MoveTo(item->GetFocusRoot());
    }
  }
}

void VTConquerView::UpdateDungeonWorld() {
  if (!started_) return;
  Cities cities = VTConquerCtrl::Instance()->WorldMapResponseList();
  for (const Ptr<WorldMapResponse>& city : cities.Copy()) {
    if (!city) continue;
    Ref<VTConquerItem> item = GetConquerItem(city->Dungeon_id());
    Ref<core::IVTRefData> parts = item ? item->RefData() : nullptr;
    if (!parts) continue;
    VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::BannerSprite, false);
    item->time = city->Time();
    item->stateOccupy = city->State();
    if (city->State() == Free || city->State() == FreeToo) {
      LoadNoOccupiedData(*item);
    } else if (city->State() == Occupied) {
      LoadOccupiedData(*item, *city);
    } else {
      for (int id :
           {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite, VTConquerItem::OutputMarker})
        VTRefDataBaseExtension::SetVisiable(*parts, id, false);
    }
    if (const auto& owner = city->WorldMapOwner()) {
      item->userId = owner->User_id();
      VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::Portrait,
                                          item->State() != VTConquerProgress::Current);
      VTRefDataExtension::SetGeneralSpriteIcon(*parts, VTConquerItem::Portrait,
                                               city->General_icon(), true);
    }
  }
}

void VTConquerView::LoadNoOccupiedData(VTConquerItem& item) {
  Ref<core::IVTRefData> parts = item.RefData();
  if (!parts) return;
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::CityPicture, 1.0f);
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::SmokeAnchor, false);
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::BannerSprite, false);
  if (item.time < 1) {
    VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::OutputMarker, false);
    return;
  }
  auto constants = app::ConstDict::Instance();
  auto threshold = [&](int k) { return constants->GetI32DictValue(kOutputStages, k, 0); };
  int stage = 5;
  if (item.time <= threshold(1)) {
    stage = 1;
  } else if (item.time <= threshold(2)) {
    stage = 2;
  } else if (item.time <= threshold(3)) {
    stage = 3;
  } else if (item.time < threshold(4)) {
    stage = 4;
  }
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::OutputMarker, true);
  VTRefDataExtension::SetSpriteName(*parts, VTConquerItem::OutputMarker,
                                    constants->GetStringDictValue(kOutputSprites, stage).Str());
}

void VTConquerView::LoadOccupiedData(VTConquerItem& item, const WorldMapResponse& city) {
  Ref<core::IVTRefData> parts = item.RefData();
  if (!parts) return;
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::CityPicture, 0.0f);
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::SmokeAnchor, true);
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::OutputMarker, false);
  VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::BannerSprite, true);
  VTRefDataExtension::SetSpriteName(*parts, VTConquerItem::BannerSprite, city.Banner_icon());
}

void VTConquerView::ForEachCity(
    const Ptr<app::InputEventParam>& param,
    const std::function<void(VTConquerItem&, const WorldMapResponse&)>& f) {
  Cities cities = param ? param->GetParam<Cities>(0) : nullptr;
  if (!cities) return;
  for (const Ptr<WorldMapResponse>& city : cities.Copy()) {
    if (!city) continue;
    if (Ref<VTConquerItem> item = GetConquerItem(city->Dungeon_id())) f(*item, *city);
  }
}

Ptr<app::OutEventParam> VTConquerView::OnCities(const Ptr<app::InputEventParam>&) {
  UpdateDungeonWorld();
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnCollected(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [](VTConquerItem& item, const WorldMapResponse&) {
    item.time = 0;
    if (Ref<core::IVTRefData> parts = item.RefData())
      VTRefDataBaseExtension::SetVisiable(*parts, VTConquerItem::OutputMarker, false);
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnOutput(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [this](VTConquerItem& item, const WorldMapResponse& city) {
    item.time = city.Time();
    LoadNoOccupiedData(item);
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnOccupation(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [this](VTConquerItem& item, const WorldMapResponse& city) {
    item.stateOccupy = city.State();
    if (city.State() == Occupied) {
      LoadOccupiedData(item, city);
    } else {
      LoadNoOccupiedData(item);
    }
  });
  return nullptr;
}

void VTConquerView::MoveTo(engine::SceneObject& target) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map = table ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  Ref<ui::UIScrollView> scroll = map ? map->GetComponent<ui::UIScrollView>() : nullptr;
  if (!scroll) return;
  glm::dvec3 at = map->GetTransform().InverseTransformPoint(target.GetTransform().Position());
  glm::dvec3 now = map->GetTransform().LocalPosition();
  glm::vec3 delta(-(at.x + now.x), -(at.y + now.y), 0);
  if (!scroll->canMoveHorizontally()) delta.x = 0;
  if (!scroll->canMoveVertically()) delta.y = 0;
  scroll->MoveRelative(delta);
  scroll->RestrictWithinBounds(true);
}

void VTConquerView::Hint(const std::string& text) {
  FloatingHint(text);
}

void VTConquerView::OnGoToDungeon(int32_t dungeonId) {
  if (Ref<VTConquerItem> item = GetConquerItem(dungeonId)) OnFunction(*item);
}

void VTConquerView::OnFunction(VTConquerItem& item) {
  auto constants = app::ConstDict::Instance();
  auto screens = ui::Service<ui::IScreenManager>();
  auto open = [&](int scene) {
    if (screens) screens->LoadAsync(scene, nullptr);
  };
  if (item.cfMapType == VTMapType::Special) {
    std::string hint = constants->GetStringDictValue(kSpecialHints, item.id).Str();
    if (hint.empty()) {
      if (screens)
        screens->Goto(constants->GetStringDictValue(kSpecialGotos, item.id).Str(), nullptr);
    } else {
      Hint(hint);
    }
    return;
  }
  const VTConquerProgress progress = item.State();
  if (progress != VTConquerProgress::Unlock && progress != VTConquerProgress::Current) {
    return Hint(Condition(item.id));
  }
  if (nextDungeonId >= 1 && nextDungeonId == item.id) {
    // The next city opens its tip; a city without one opens nothing.
    Ptr<data::DungeonLevelTipItem> tip =
        app::DungeonLevelTipManager::Instance()->GetItem(nextDungeonId);
    if (tip && screens) {
      screens->LoadAsync(
          UnlockScene, Unbound<void(Ref<ui::IVTSceneViewer>)>([tip](Ref<ui::IVTSceneViewer> view) {
            if (auto unlock = RefCast<VTConquerUnlockView>(view)) unlock->SetVTThriftData(tip);
          }));
    }
    return;
  }
  if (item.cfMapType == VTMapType::Multiple) return open(MultipleCityScene);
  if (item.time >= 1 && item.stateOccupy >= 1 && item.stateOccupy != Occupied &&
      item.stateOccupy != Contested) {
    return net::RequestFactory::SendVTQ_WorldMapCommonRequest(Collect);
  }
  const int32_t city = item.id;
  if (progress == VTConquerProgress::Unlock) {
    if (screens) {
      screens->LoadAsync(SatrapScene,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([city](Ref<ui::IVTSceneViewer>) {
                           net::RequestFactory::SendVTQ_WorldMapSingleRequest(SingleCity, city);
                         }));
    }
    return;
  }
  open(DungeonCityScene);
}

void VTConquerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTConquerItem>([](engine::ComponentDescriber<VTConquerItem>& d) {
    d.Method("OnFunction", &VTConquerItem::OnFunction);
  });
  registry.Register<VTConquerView>(ui::DescribeScreen<VTConquerView>);
  registry.Register<VTConquerUnlockView>(ui::DescribeScreen<VTConquerUnlockView>);
  registry.Register<VTConquerCapatureView>(ui::DescribeScreen<VTConquerCapatureView>);
}

}  // namespace vt::world_map
