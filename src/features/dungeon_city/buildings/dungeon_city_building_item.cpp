#include "features/dungeon_city/buildings/dungeon_city_building_item.h"

#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/hints/ui_hint_position.h"
#include "app/story/story_mgr.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/loader/load_under.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using Building = DungeonCityBuildingItem;

constexpr int32_t kPveEmbattle = 1;
constexpr int kEffectPriority = 50;
constexpr float kGrowthLinger = 1.0f;
enum DungeonReq : int8_t {
  BuildReq = 7,
  ClearReq = 8,
  CollectReq = 9,
  CooldownOverReq = 12,
  GoldUpgradeReq = 14,
  OpenByFightReq = 15,
  RemoveDisasterReq = 25
};
enum BuildFunctionReq : int8_t { TreeCollectReq = 1, TreeStateReq = 2 };
enum BarbarianReq : int8_t { AttackReq = 1, BarbarianAwardReq = 5, DefeatedReq = 7 };

void Show(core::IVTRefData& table, std::initializer_list<int> ids, bool visible) {
  for (int id : ids) VTRefDataBaseExtension::SetVisiable(table, id, visible);
}

bool Visible(core::IVTRefData& table, int id) {
  return VTRefDataBaseExtension::GetVisiable(table, id, true);
}

void SendDungeon(int8_t reqType, int32_t dungeonId, int32_t buildId, int32_t userId = 0) {
  net::RequestFactory::Send_VTQ_DungeonRequest(reqType, dungeonId, 0, 0, 0, buildId, 0, userId, 0);
}

void SendBuildFunction(int8_t reqType, const messages::VTQ_DungeonBuildResponse& record) {
  net::RequestFactory::SendVTQ_BuildFunctionRequest(reqType, record.Dungeon_id(), record.Build_id(),
                                                    record.Build_type());
}

std::string TypeNameOf(int32_t buildType) {
  return app::ConstDict::Instance()->GetStringDictValue(Building::kTypeNames, buildType).Str();
}

}  // namespace

float Ratio(int32_t value, int32_t maximum) {
  return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

// Life and record. -----------------------------------------------------------------------------

void DungeonCityBuildingItem::_OnAwake() {
  DungeonCityMapItem::_OnAwake();
  app::SecondUpdater::Regist(Bind(this, &DungeonCityBuildingItem::OnUpdate));
  if (Ref<core::IVTRefData> table = RefData())
    Show(*table, {BarbarianMark, DestroyedMark, BarbarianAward}, false);
}

void DungeonCityBuildingItem::_OnDestroy() {
  app::SecondUpdater::Unregist(Bind(this, &DungeonCityBuildingItem::OnUpdate));
  if (registeredAttributes && state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregist(this, PlayerAttribute::icon);
    state::PlayerMgr::Instance()->Unregist(this, PlayerAttribute::userName);
  }
  DungeonCityMapItem::_OnDestroy();
}

int32_t DungeonCityBuildingItem::BuildId() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return record ? record->Build_id() : 0;
}

std::string DungeonCityBuildingItem::TypeName() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return TypeNameOf(record ? record->Build_type() : buildType);
}

void DungeonCityBuildingItem::ResetData() {
  dungeonGeneralId = -1;
  userIcon = -1;
  level = -1;
  // A cached item may stand for another building on the next map: its type is taken afresh.
  buildType = -1;
  outputCDTime = 0;
  outputPeriod = 0;
  state = BuildingState::Null;
  if (Ref<core::IVTRefData> table = RefData())
    Show(*table, {CountdownStartAnim, FinishAnim, Spare22, Spare23, UnlockAnim, DangerGrid}, false);
}

Ref<DCBCDItem> DungeonCityBuildingItem::CountdownItem() const {
  Ref<core::IVTRefData> table = const_cast<DungeonCityBuildingItem*>(this)->RefData();
  return table && table->Exist(Countdown) ? table->GetEngineElement<DCBCDItem>(Countdown) : nullptr;
}

bool DungeonCityBuildingItem::CountdownRuns() const {
  Ref<DCBCDItem> countdown = CountdownItem();
  return countdown && countdown->IsCDTime;
}

bool DungeonCityBuildingItem::HasDisaster() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return record && record->BuffList() && !record->BuffList().Empty();
}

void DungeonCityBuildingItem::ReportGuide(int8_t type, int32_t advance) {
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>())
    guide->UpdateGuideCondition(type, BuildId(), static_cast<int8_t>(advance), 0, 0, false, false);
}

void DungeonCityBuildingItem::_OnInit() {
  DungeonCityMapItem::_OnInit();
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  IsSelf = record->Id() == app::VTUserInfo::GameUserId;
  VTRefDataExtension::SetSpriteName(*table, BuildingImage, record->Image(), true);
  VTRefDataExtension::SetText(*table, RequiredLevel,
                              ConstFormat(kRequiredLevelText, record->RequiredLevel()));
  if (buildType == -1) buildType = record->Build_type();
  if (record->State() == Destroyed) {
    state = BuildingState::BeAttacked;
    Show(*table, {Portrait, Countdown, ItemCell, NameLabel, BarbarianMark}, false);
    Show(*table, {DestroyedMark}, IsSelf);
    Show(*table, {BarbarianAward, RequiredLevel, StateMark42, StateMark43, StateMark44}, false);
    return;
  }
  Show(*table, {BarbarianMark, DestroyedMark, BarbarianAward}, false);
  state = BuildingState::Null;
  Show(*table, {NameLabel}, true);
  if (Ref<engine::BoxCollider> collider = Object().GetComponent<engine::BoxCollider>()) {
    collider->size = {VTRefDataExtension::GetWidth(*table, BuildingImage),
                      VTRefDataExtension::GetHeight(*table, EmptyImage), 0};
  }
  const int32_t buildingLevel = record->Level();
  const bool mainCity = record->Build_type() == MainCity;
  Show(*table, {EmptyMainCity}, mainCity && buildingLevel == 0 && record->State() == Ready);
  if (IsSelf && (record->Build_type() == Market || record->Build_type() == Barracks))
    Show(*table, {PrivilegeMark}, record->IsPrivilegeCard() == 1);
  if (mainCity) {
    if (IsSelf) {
      if (ParentView) ParentView->SetMainCityLevel(buildingLevel);
      if (engine::Transform* name = table->GetEngineElementTransform(NameLabel);
          name && name->ChildCount() > 0) {
        const float scale = buildingLevel < 1 ? 0.0f : 1.0f;
        name->GetChild(0).SetLocalScale({scale, scale, scale});
      }
    }
    Show(*table, {MainPrivilegeMark}, record->IsPrivilegeCard() == 1);
  }
  if (record->__isset.output_period) outputPeriod = record->Output_period();
  if (record->__isset.output_cd_time) outputCDTime = record->Output_cd_time();
  VTRefDataExtension::SetText(
      *table, NameLabel,
      buildingLevel < 1
          ? TypeNameOf(record->Build_type())
          : ConstFormat(kTypeLevelText, TypeNameOf(record->Build_type()), buildingLevel));
  Ref<DCBCDItem> countdown = CountdownItem();
  if (record->__isset.cd_time && countdown) {
    countdown->ParentView = Ref<DungeonCityBuildingItem>(this);
    countdown->isMine = IsSelf;
    countdown->SetData(record->Cd_time(), record->Max_cd_time());
    Show(*table, {Portrait}, false);
  }
  if (record->Dungeon_general_id() != 0) {
    // The guard's face replaces whatever portrait was drawn before.
    Show(*table, {Portrait}, false);
    VTRefDataExtension::SetSpriteName(*table, Frame, kGuardFrame);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, record->User_icon(), true);
    Show(*table, {Portrait}, true);
    for (int i = 0; i < 3; ++i) Show(*table, {FirstDanger + i}, i < record->Danger_level());
    VTRefDataExtension::Reposition(*table, DangerGrid);
  } else {
    Show(*table, {DangerGrid}, false);
  }
  if (buildingLevel != 0) {
    Show(*table, {GuardedImage, EmptyImage}, false);
    Show(*table, {BuildingImage}, true);
  } else if (dungeonGeneralId == 0) {
    dungeonGeneralId = record->Dungeon_general_id();
  } else if (dungeonGeneralId == -1) {
    dungeonGeneralId = record->Dungeon_general_id();
    userIcon = record->User_icon();
    updateZeroLevelState();
  } else {
    if (record->Dungeon_general_id() == 0) {
      Show(*table, {EmptyImage}, true);
      if (!mainCity) {
        Show(*table, {UnlockAnim}, true);
        VTRefDataExtension::StartAnimation(*table, UnlockAnim, false, false,
                                           Bind(this, &DungeonCityBuildingItem::OnUnlockFinish));
      } else {
        updateZeroLevelState();
        ReportGuide(kGuideBuilt, 1);
      }
    }
    dungeonGeneralId = record->Dungeon_general_id();
  }
  ReportGuide(kGuideBuilding, buildingLevel);
  if (countdown && record->__isset.cd_time && countdown->IsCDTime) {
    Show(*table, {CountdownStartAnim}, true);
    VTRefDataExtension::StartAnimation(*table, CountdownStartAnim, false, true);
  }
  if (record->__isset.level) {
    if (level == -1) {
      level = buildingLevel;
    } else if (level == buildingLevel) {
      Show(*table, {Portrait}, false);
      if (countdown && record->__isset.cd_time && countdown->IsCDTime) ReportGuide(kGuideBuilt, 3);
    } else {
      level = buildingLevel;
      if (countdown && record->__isset.cd_time && !countdown->IsCDTime)
        BuildFinish(Bind(this, &DungeonCityBuildingItem::OnBuildFinished));
    }
    Show(*table, {DisasterMark}, false);
    if (buildingLevel > 0) UpdateInfomation();
  }
  if (engine::Transform* anchor = table->GetEngineElementTransform(Anchor)) {
    Ref<app::UIHintPosition> hint = anchor->Object().GetComponent<app::UIHintPosition>();
    if (!hint) hint = anchor->Object().AddComponent<app::UIHintPosition>();
    hint->faster = true;
    hint->index = record->Build_id();
  }
  UpdateBuildingState();
  if (record->Build_type() == PeachTree) {
    Show(*table, {FinishAnim}, true);
    if (engine::Transform* glow = table->GetEngineElementTransform(FinishAnim)) {
      if (Ref<ui::UITexture> texture = glow->Object().GetComponentInChildren<ui::UITexture>(true))
        texture->SetEnabled(false);
    }
    if (record->User_id() == app::VTUserInfo::GameUserId) {
      if (!table->Exist(TreeEffectHolder)) {
        if (engine::Transform* anchor = table->GetEngineElementTransform(Anchor)) {
          Ref<engine::SceneObject> holder = Object().Scene().CreateObject("effect", anchor);
          if (holder) table->SetElement(TreeEffectHolder, engine::Value(holder));
        }
      }
      SendBuildFunction(TreeStateReq, *record);
    }
  }
  const bool quiet = record->State() == Quiet;
  Show(*table, {NameLabel}, !quiet);
  if (quiet || Visible(*table, EmptyMainCity)) {
    Show(*table, {RequiredLevel, StateMark42, StateMark43, StateMark44}, false);
  } else {
    Show(*table, {RequiredLevel, StateMark43}, record->State() == NeedsLevel);
    Show(*table, {StateMark42}, record->State() == Waiting);
    Show(*table, {StateMark44}, record->State() == Ready);
  }
  Show(*table, {EventMark}, record->IsActiveEvent());
}

void DungeonCityBuildingItem::updateZeroLevelState() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t sprite =
      app::ConstDict::Instance()->GetI32DictValue(kEmptyPlotSprites, record->Build_type(), 0);
  if (record->Dungeon_general_id() != 0) {
    if (record->Build_type() == MainCity) {
      Show(*table, {BuildingImage}, true);
      Show(*table, {GuardedImage, EmptyImage}, false);
      return;
    }
    Show(*table, {GuardedImage}, true);
    Show(*table, {BuildingImage}, false);
    if (sprite == 0) return Show(*table, {EmptyImage}, false);
    Show(*table, {EmptyImage}, true);
    const bool faded = record->Build_type() == Farm || record->Build_type() == Mine;
    VTRefDataExtension::SetAlpha(*table, EmptyImage, faded ? 0.5f : 1.0f);
    VTRefDataExtension::SetSpriteName(*table, EmptyImage, sprite, true);
    return;
  }
  Show(*table, {Portrait, GuardedImage, BuildingImage}, false);
  Show(*table, {EmptyImage}, true);
  VTRefDataExtension::SetAlpha(*table, EmptyImage, 1.0f);
  VTRefDataExtension::SetSpriteName(*table, EmptyImage, sprite, true);
}

void DungeonCityBuildingItem::OnUnlockFinish() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  Show(*table, {UnlockAnim}, false);
  updateZeroLevelState();
  ReportGuide(kGuideBuilt, 1);
  engine::Transform* anchor = table->GetEngineElementTransform(Anchor);
  if (!record->Visit() || !anchor) return;
  app::GameEventManager::Instance()->Dispatch(
      kGuardTalkEvent, app::MakeInput(userIcon, record->GeneralTalk().Str(),
                                      Ref<engine::SceneObject>(&Object()), anchor->Position()));
}

void DungeonCityBuildingItem::BuildFinish(Callback<void()> callBack) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Show(*table, {CountdownStartAnim, Spare23}, false);
  Show(*table, {FinishAnim}, true);
  VTRefDataExtension::StartAnimation(*table, FinishAnim, false, true,
                                     Bind(this, [this, callBack = std::move(callBack)] {
                                       if (Ref<core::IVTRefData> own = RefData())
                                         Show(*own, {FinishAnim}, false);
                                       if (callBack) callBack();
                                     }));
}

void DungeonCityBuildingItem::OnBuildFinished() {
  ReportGuide(kGuideBuilt, 2);
  app::StoryMgr::Instance()->UpdateCondition(kStoryBuilding, BuildId(), 2);
}

// Output and owner. ----------------------------------------------------------------------------

void DungeonCityBuildingItem::DrawDisaster() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const bool disaster = HasDisaster();
  if (disaster && table->Exist(ItemCell)) {
    if (Ref<ui::ItemData6> cell = table->GetEngineElement<ui::ItemData6>(ItemCell)) {
      for (const Ptr<messages::VTQ_DungeonBuildBuffResponse>& buff : record->BuffList()) {
        if (buff && buff->Resource()) cell->SetData(buff->Resource());
      }
    }
  }
  Show(*table, {DisasterMark, ItemCell}, disaster);
}

void DungeonCityBuildingItem::SetNames(const std::string& name) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Another player's name, shown as typed.
  if (record->__isset.leader) {
    Show(*table, {LeaderName}, record->Leader());
    Show(*table, {OwnerName}, !record->Leader());
    VTRefDataExtension::SetText(*table, record->Leader() ? LeaderName : OwnerName, name);
  } else {
    Show(*table, {OwnerName}, true);
    Show(*table, {LeaderName}, false);
    VTRefDataExtension::SetText(*table, OwnerName, name);
  }
}

void DungeonCityBuildingItem::UpdateInfomation() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (Visible(*table, Countdown)) {
    Show(*table, {ItemCell}, HasDisaster());
    Show(*table, {Portrait}, false);
    return UpdateBuildingState();
  }
  if (IsSelf && IsCanCollect()) {
    Show(*table, {DisasterMark}, false);
    if (record->HourOutputList() && !record->HourOutputList().Empty() && table->Exist(ItemCell)) {
      if (Ref<ui::ItemData6> cell = table->GetEngineElement<ui::ItemData6>(ItemCell))
        cell->SetData(record->HourOutputList()[0]);
      Show(*table, {ItemCell}, true);
    }
  } else {
    DrawDisaster();
  }
  if (record->Build_type() == MainCity && record->Level() >= 1) {
    VTRefDataExtension::SetSpriteName(*table, Frame, kOwnerFrame);
    Show(*table, {Portrait}, true);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, record->User_icon(), true);
    if (record->User_id() == app::VTUserInfo::GameUserId && !registeredAttributes) {
      state::PlayerMgr::Instance()->Regist(this, PlayerAttribute::icon, false);
      state::PlayerMgr::Instance()->Regist(this, PlayerAttribute::userName, false);
      registeredAttributes = true;
    }
    SetNames(record->User_name().Str());
    return UpdateBuildingState();
  }
  if (IsSelf) {
    Show(*table, {Portrait}, false);
  } else {
    Show(*table, {ItemCell}, HasDisaster());
    Show(*table, {Portrait}, false);
  }
  UpdateBuildingState();
}

void DungeonCityBuildingItem::UpdateBuildingState() {
  if (state == BuildingState::BeAttacked) return;
  Ref<DCBCDItem> countdown = CountdownItem();
  if (countdown && countdown->IsCDTime) {
    state = countdown->IsFreeClear ? BuildingState::CDTimeFree : BuildingState::CDTime;
  } else if (IsCanCollect()) {
    state = BuildingState::Collect;
  } else {
    state = BuildingState::Null;
  }
}

bool DungeonCityBuildingItem::IsCanCollect() const {
  return outputPeriod >= 1 && outputCDTime >= outputPeriod;
}

void DungeonCityBuildingItem::OnUpdate() {
  if (state == BuildingState::BeAttacked || outputPeriod <= 0) return;
  ++outputCDTime;
  UpdateInfomation();
}

void DungeonCityBuildingItem::ClearCollectCDTime() {
  if (buildType == PeachTree || outputCDTime < outputPeriod) return;
  outputCDTime = 0;
  UpdateInfomation();
}

void DungeonCityBuildingItem::SetEnable(bool enabled) {
  if (Ref<engine::BoxCollider> collider = Object().GetComponent<engine::BoxCollider>())
    collider->SetEnabled(enabled);
}

void DungeonCityBuildingItem::UpdatePlayerAttribute(const std::any& val,
                                                    state::PlayerAttribute attributeType,
                                                    state::AttributeValueType) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || record->User_id() != app::VTUserInfo::GameUserId ||
      record->Build_type() != MainCity) {
    return;
  }
  if (attributeType == PlayerAttribute::userName) {
    if (const auto* name = std::any_cast<std::string>(&val)) SetNames(*name);
  } else if (attributeType == PlayerAttribute::icon) {
    const auto* icon = std::any_cast<int32_t>(&val);
    if (icon && *icon != record->User_icon())
      VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, *icon, true);
  }
}

// Taps and menu. -------------------------------------------------------------------------------

void DungeonCityBuildingItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case BarbarianKey:
    case DestroyedKey:
    case BarbarianAwardKey: return OnFunction1(keyEvent);
    default: return OnFunction();
  }
}

void DungeonCityBuildingItem::OnFunction() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // The server's command runs only within the scene manager's own limits.
  if (record->IsActiveEvent() && !record->GotoCmd().Empty())
    return RunGoto(record->GotoCmd().Str());
  if (record->Build_type() == PeachTree) {
    if (!IsSelf) return;
    if (Visible(*table, ItemCell)) return SendBuildFunction(TreeCollectReq, *record);
    return OpenBuildingView(kInfoScene);
  }
  bool goOn = false;
  if (IsSelf) {
    if (CountdownRuns()) return OnClearCDTime(true);
    if (IsCanCollect()) return OnCollect();
    goOn = true;
  } else {
    goOn = record->Build_type() == MainCity;
  }
  if (HasDisaster()) return OnDestroyDisaster();
  if (!goOn) return;
  if (!IsSelf) return OnActiveMenu();
  if (app::StoryMgr::Instance()->UpdateCondition(kStoryBuilding, record->Build_id(), 1)) return;
  OpenBuildingView(kUpgradeScene);
}

void DungeonCityBuildingItem::OpenBuildingView(int32_t sceneId) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  Ref<DungeonCityBuildingItem> item(this);
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                  [item, sceneId](Ref<ui::IVTSceneViewer> opened) {
                                    auto view = RefCast<DungeonCityBuildingView>(opened);
                                    if (!view || !item) return;
                                    view->SetIsSelf(item->IsSelf);
                                    if (item->ParentView) {
                                      view->SetMainCityLevel(item->ParentView->MainCityLevel());
                                      view->SetDungeonName(item->ParentView->DungeonName());
                                    }
                                    view->SetIsUpgrade(sceneId == kUpgradeScene);
                                    view->BuildingItem = item;
                                    view->SetVTThriftData(item->VTThriftData());
                                  }));
}

void DungeonCityBuildingItem::OnActiveMenu() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (ParentView) ParentView->HideMenus();
  if (record->State() != Ready) {
    Show(*table, {Portrait}, false);
    if (record->Build_type() != MainCity) Show(*table, {DangerGrid}, false);
  } else {
    Show(*table, {Portrait, DangerGrid}, record->__isset.dungeon_general_id);
  }
  Show(*table, {Menu}, true);
  std::vector<int> events;
  if (record->Level() != 0 && IsSelf) {
    events = {InfoEvent, UpgradeEvent};
    if (CountdownRuns()) events.push_back(ClearEvent);
  } else if (record->Level() != 0) {
    events = {PlayerEvent, MailEvent};
  } else if (record->Dungeon_general_id() != 0) {
    events = {OpenEvent};
  } else {
    events = {BuildEvent};
  }
  for (int i = 0; i < kMenuEntries; ++i) {
    const bool used = i < static_cast<int>(events.size());
    Show(*table, {FirstMenuEntry + i}, used);
    if (!used) continue;
    if (Ref<DCBMenuItem> entry = table->GetEngineElement<DCBMenuItem>(FirstMenuEntry + i)) {
      entry->ParentView = Ref<DungeonCityBuildingItem>(this);
      entry->SetEventType(events[static_cast<size_t>(i)]);
    }
  }
  VTRefDataExtension::Reposition(*table, MenuGrid);
}

void DungeonCityBuildingItem::HideMenu() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Show(*table, {Menu, DangerGrid}, false);
  const bool builtMainCity = record && record->Build_type() == MainCity && record->Level() >= 1;
  Show(*table, {Portrait}, builtMainCity && !CountdownRuns());
}

void DungeonCityBuildingItem::OnHandleMenu(int eventType) {
  HideMenu();
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  switch (eventType) {
    case InfoEvent: return OpenBuildingView(kInfoScene);
    case UpgradeEvent: return OpenBuildingView(kUpgradeScene);
    case ClearEvent: return OnClearCDTime(true);
    case OpenEvent: return OnOpen();
    case BuildEvent: return OnUpgrade(false);
    case MailEvent:
      if (record) app::Utils::OpenWriteEmaliView(record->User_name().Str(), record->User_id());
      return;
    case PlayerEvent:
      if (record) app::Utils::OpenPlayerInfoView(record->User_id());
      return;
    default: return;
  }
}

void DungeonCityBuildingItem::OnOpen() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  const int32_t dungeon = record->Dungeon_id();
  const int32_t build = record->Build_id();
  army::FormationEditorSettings settings;
  settings.embattleType = kPveEmbattle;
  settings.onSend =
      Unbound<void()>([dungeon, build] { SendDungeon(OpenByFightReq, dungeon, build); });
  army::OpenFormationEditor(std::move(settings));
}

void DungeonCityBuildingItem::OnUpgrade(bool isGold) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (record) SendDungeon(isGold ? GoldUpgradeReq : BuildReq, record->Dungeon_id(), BuildId());
}

void DungeonCityBuildingItem::OnClearCDTime(bool cost) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  // Only the owner's own client reports a finished countdown: the others only watch it.
  if (!cost && !IsSelf) return;
  SendDungeon(cost ? ClearReq : CooldownOverReq, record->Dungeon_id(), BuildId());
}

void DungeonCityBuildingItem::OnCollect() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  if (ParentView) ParentView->ClearCollectCDTime();
  SendDungeon(CollectReq, record->Dungeon_id(), 0);
}

void DungeonCityBuildingItem::OnDestroyDisaster() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  SendDungeon(RemoveDisasterReq, record->Dungeon_id(), BuildId(), record->User_id());
  record->SetBuffList(List<Ptr<messages::VTQ_DungeonBuildBuffResponse>>::Make());
}

// Barbarians. ----------------------------------------------------------------------------------

void DungeonCityBuildingItem::DisplayBararianWarfare(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData()) Show(*table, {BarbarianMark}, isDisplay);
}

void DungeonCityBuildingItem::DisplayBuildingDestroy(bool isDestroy) {
  if (Ref<core::IVTRefData> table = RefData()) Show(*table, {DestroyedMark}, isDestroy && IsSelf);
}

void DungeonCityBuildingItem::DisplayBararianAward(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData()) Show(*table, {BarbarianAward}, isDisplay && IsSelf);
}

void DungeonCityBuildingItem::DisplayBuildingName(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData()) Show(*table, {NameLabel}, isDisplay);
}

void DungeonCityBuildingItem::ShowBuildingBreakImg() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSpriteName(
      *table, BuildingImage,
      app::ConstDict::Instance()->GetI32DictValue(kBrokenSprites, buildType, 0), true);
}

void DungeonCityBuildingItem::BararianProcess(int32_t instanceId) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (record) record->SetBuffList(List<Ptr<messages::VTQ_DungeonBuildBuffResponse>>::Make());
  ClearCollectCDTime();
  bararianInstanceId = instanceId;
  Show(*table, {BarbarianMark}, true);
  if (bararianEffect) return bararianEffect->SetActive(true);
  engine::Transform* mount = table->GetEngineElementTransform(BarbarianMark);
  if (!mount) return;
  resources::LoadObjectUnder(
      kBarbarianDisplay, resources::VTLResType::PrefabUIComponent, *mount, kEffectPriority,
      Bind(this, [this](Ref<engine::SceneObject> loaded) { bararianEffect = loaded; }));
}

void DungeonCityBuildingItem::UpdateBararianStateData(int32_t fightState, int32_t hp,
                                                      int32_t maxHp) {
  Ref<core::IVTRefData> display =
      bararianEffect ? bararianEffect->GetComponent<core::IVTRefData>() : nullptr;
  if (!display) return;
  if (!bararianEffect->ActiveSelf()) bararianEffect->SetActive(true);
  constexpr int kHpSlider = 1;
  constexpr int kFightMark = 2;
  constexpr int32_t kFighting = 1;
  constexpr int32_t kLosing = 2;
  VTRefDataExtension::SetSliderValue(*display, kHpSlider, Ratio(hp, maxHp));
  if (fightState == kLosing) Show(*display, {kHpSlider, kFightMark}, true);
  if (fightState == kFighting && hp != maxHp) Show(*display, {kHpSlider}, true);
}

void DungeonCityBuildingItem::OnFunction1(int code) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  const int32_t dungeon = record ? record->Dungeon_id() : 0;
  const int32_t position = BuildPosId;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  switch (code) {
    case BarbarianKey:
      net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(AttackReq, dungeon,
                                                              bararianInstanceId, nullptr, 0, 0);
      return;
    case DestroyedKey:
      net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(DefeatedReq, dungeon, 0, nullptr,
                                                              position, 0);
      if (screens) {
        screens->LoadAsync(kBarbarianScene,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                             if (view)
                               view->GetSceneObject()->SendMessage("ShowStoryDialog",
                                                                   kBarbarianStoryText);
                           }));
      }
      return;
    case BarbarianAwardKey:
      if (screens) {
        screens->LoadAsync(kBarbarianScene,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [dungeon, position](Ref<ui::IVTSceneViewer> view) {
                                 if (!view) return;
                                 net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(
                                     BarbarianAwardReq, dungeon, 0, nullptr, position, 0);
                                 view->GetSceneObject()->SendMessage("ShowAllyDialog",
                                                                     kBarbarianAllyText);
                               }));
      }
      return;
    default: return;
  }
}

// The peach tree. ------------------------------------------------------------------------------

void DungeonCityBuildingItem::ShowFlag(const Ptr<messages::VTQ_BuildFunctionResponse>& bfr) {
  Ref<core::IVTRefData> table = RefData();
  if (!bfr || !table || bfr->Build_type() != PeachTree) return;
  Show(*table, {ItemCell}, bfr->Not_peach_exp() > 0);
  if (engine::Transform* cell = table->GetEngineElementTransform(ItemCell)) {
    constexpr int kCellIcon = 2;
    if (Ref<core::IVTRefData> own = cell->Object().GetComponent<core::IVTRefData>())
      VTRefDataExtension::SetSpriteName(*own, kCellIcon, kTreeFlag);
  }
  ShowTreeEffect(bfr->ShakeNum());
}

void DungeonCityBuildingItem::ShowTreeEffect(int32_t shakeNum) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t effect = shakeNum >= 1 ? kTreeEffect : kBareTreeEffect;
  if (effect == treeEffectId) return;
  treeEffectId = effect;
  engine::Transform* holder = table->GetEngineElementTransform(TreeEffectHolder);
  if (!holder) return;
  while (holder->ChildCount() > 0) {
    Ref<engine::SceneObject> child(&holder->GetChild(0).Object());
    child->Scene().DestroyImmediate(child);
  }
  resources::LoadObjectUnder(effect, resources::VTLResType::PrefabUIParticle, *holder,
                             kEffectPriority, nullptr);
}

void DungeonCityBuildingItem::AddExp(const Ptr<messages::VTQ_BuildFunctionResponse>& buildResp) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!buildResp || !record || !table || buildResp->Build_type() != PeachTree) return;
  Show(*table, {ItemCell}, buildResp->Not_peach_exp() > 0);
  if (upItem) {
    upItem->Additional(record, buildResp);
    record->SetLevel(buildResp->Level());
    return;
  }
  engine::Transform* anchor = table->GetEngineElementTransform(Anchor);
  if (!anchor) {
    record->SetLevel(buildResp->Level());
    return;
  }
  resources::LoadObjectUnder(kGrowthDisplay, resources::VTLResType::PrefabUIComponent, *anchor,
                             kEffectPriority,
                             Bind(this, [this, buildResp](Ref<engine::SceneObject> loaded) {
                               OnGrowthLoaded(buildResp, loaded);
                             }));
}

void DungeonCityBuildingItem::OnGrowthLoaded(Ptr<messages::VTQ_BuildFunctionResponse> reply,
                                             Ref<engine::SceneObject> object) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  if (object) upItem = object->GetComponent<DungeonCityBuildUpgradItem>();
  if (upItem) {
    upItem->Init(kTreeFlag, record, reply, Bind(this, &DungeonCityBuildingItem::CollectCallBack),
                 Bind(this, &DungeonCityBuildingItem::UpgradCallback));
  }
  record->SetLevel(reply->Level());
  level = reply->Level();
}

void DungeonCityBuildingItem::UpgradCallback(int32_t imgId) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  record->SetImage(imgId);
  VTRefDataExtension::SetSpriteName(*table, BuildingImage, imgId);
  VTRefDataExtension::StartAnimation(*table, FinishAnim, true, true);
}

void DungeonCityBuildingItem::CollectCallBack() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  VTRefDataExtension::SetText(
      *table, NameLabel,
      ConstFormat(kTypeLevelText, TypeNameOf(record->Build_type()), record->Level()));
  if (upItem) {
    Ref<engine::SceneObject> display(&upItem->Object());
    core::VTTickHelper::Waitfor(Bind(this,
                                     [display] {
                                       if (display) display->Scene().Destroy(display);
                                     }),
                                kGrowthLinger, this);
  }
  upItem = nullptr;
}

void DungeonCityBuildingItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildingItem>(
      [](engine::ComponentDescriber<DungeonCityBuildingItem>& d) {
        d.Method("OnFunction", &DungeonCityBuildingItem::OnFunction);
      });
  DCBCDItem::Describe(registry);
  DCBMenuItem::Describe(registry);
  DungeonCityBuildingBufferItem::Describe(registry);
}

// The countdown. -------------------------------------------------------------------------------

void DCBCDItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::SecondUpdater::Regist(Bind(this, &DCBCDItem::OnUpdate));
}

void DCBCDItem::_OnDestroy() {
  app::SecondUpdater::Unregist(Bind(this, &DCBCDItem::OnUpdate));
  VTRefBehaviour::_OnDestroy();
}

void DCBCDItem::SetData(int32_t cdTime, int32_t maxCDTime) {
  Ref<core::IVTRefData> table = RefData();
  if (table) Show(*table, {Back, Progress, TimeLabel, FreeMark, FreeLabel}, isMine);
  this->cdTime = cdTime;
  this->maxCDTime = maxCDTime;
  clearCDTime = state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::build_clear_cd);
  Object().SetActive(cdTime > 0);
  IsCDTime = cdTime > 0;
  IsFreeClear = cdTime < clearCDTime;
  if (IsCDTime && table) {
    if (cdTime < clearCDTime) {
      Show(*table, {FreeMark, FreeLabel}, isMine);
    } else {
      changeFree = false;
      Show(*table, {FreeMark, FreeLabel}, false);
    }
  }
  if (IsCDTime) DrawTime();
  if (ParentView) ParentView->UpdateBuildingState();
}

void DCBCDItem::OnUpdate() {
  if (cdTime <= 0) return;
  --cdTime;
  Redraw();
}

void DCBCDItem::Redraw() {
  Ref<core::IVTRefData> table = RefData();
  if (cdTime <= 0) {
    if (!Object().ActiveSelf()) Object().SetActive(true);
    IsCDTime = false;
    if (ParentView) {
      ParentView->OnClearCDTime(false);
      ParentView->UpdateBuildingState();
    }
    return;
  }
  if (!table) return;
  DrawTime();
  if (cdTime <= clearCDTime && !changeFree) {
    changeFree = true;
    IsFreeClear = true;
    Show(*table, {FreeMark, FreeLabel}, isMine);
    if (ParentView) ParentView->UpdateBuildingState();
  }
}

void DCBCDItem::DrawTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSliderValue(*table, Progress, Ratio(maxCDTime - cdTime, maxCDTime));
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(cdTime, false, 1));
  auto player = state::PlayerMgr::Instance();
  if (isMine && player->GetAttributeI32(PlayerAttribute::playerPrivilege) > 0) {
    const int32_t clears = player->GetAttributeI32(PlayerAttribute::privilegeBuildNum);
    VTRefDataExtension::SetText(*table, PrivilegeLabel, ConstFormat(kPrivilegeText, clears));
    Show(*table, {PrivilegeMark}, clears >= 1 && cdTime > clearCDTime);
  }
}

void DCBCDItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DCBCDItem>([](engine::ComponentDescriber<DCBCDItem>&) {});
}

// A menu entry. --------------------------------------------------------------------------------

void DCBMenuItem::SetEventType(int32_t value) {
  eventType = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto constants = app::ConstDict::Instance();
  VTRefDataExtension::SetSpriteName(*table, Icon, constants->GetI32DictValue(kIcons, value, 0));
  VTRefDataExtension::SetText(*table, Label, constants->GetStringDictValue(kLabels, value).Str());
  const Ptr<data::VTMapItem>& entry = ParentView ? ParentView->MapData() : nullptr;
  if (Ref<ui::VTUIEventTrigger> button = Object().GetComponentInChildren<ui::VTUIEventTrigger>())
    button->SetGuid((entry ? entry->FunctionId() : 0) * 10 + value);
}

void DCBMenuItem::_OnFunction(int) {
  OnFunction();
}

void DCBMenuItem::OnFunction() {
  if (ParentView) ParentView->OnHandleMenu(eventType);
}

void DCBMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DCBMenuItem>([](engine::ComponentDescriber<DCBMenuItem>& d) {
    d.Method("OnFunction", &DCBMenuItem::OnFunction);
  });
}

void DungeonCityBuildingBufferItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildingBufferItem>(
      [](engine::ComponentDescriber<DungeonCityBuildingBufferItem>&) {});
}

}  // namespace vt::dungeon_city
