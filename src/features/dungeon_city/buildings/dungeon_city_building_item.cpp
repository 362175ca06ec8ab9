/*
 * Draws one building of the dungeon city from its server record, counts its output and turns taps
 * into requests or screens. _OnInit redraws everything from the record and compares it with fields
 * kept from the previous record, which is how it notices a beaten guard or a finished
 * construction. Between records, OnUpdate advances the output counter and UpdateInformation
 * redraws what depends on it. UpdateBuildingState derives the state from the countdown and that
 * counter, while a destroyed building stays frozen until a new record arrives. Taps go through
 * OnFunction, which picks one action by priority, and the requests are sent without waiting for an
 * answer here.
 */
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/story/story_mgr.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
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
#include "resources/hints/ui_hint_position.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using Building = DungeonCityBuildingItem;

// The child that takes a player's taps on the building.
constexpr std::string_view kTapPath = "tap";
// Passed to the formation editor as the embattle type when OnOpen sends troops against a plot's
// guard.
constexpr int32_t kPveEmbattle = 1;
// Request codes for SendDungeon. They are sent as they stand, so the numbers belong to the
// protocol and must not be renumbered.
enum DungeonReq : int8_t {
  BuildReq = 7,
  ClearReq = 8,
  CollectReq = 9,
  CooldownOverReq = 12,
  GoldUpgradeReq = 14,
  OpenByFightReq = 15,
  RemoveDisasterReq = 25
};

bool Visible(core::IVTRefData& table, int id) {
  return VTRefDataBaseExtension::GetVisible(table, id, true);
}

// Fills the long request with zeros except for the fields used here. Only the disaster request
// passes a userId; the others leave it at 0.
void SendDungeon(int8_t reqType, int32_t dungeonId, int32_t buildId, int32_t userId = 0) {
  net::RequestFactory::Send_VTQ_DungeonRequest(reqType, dungeonId, 0, 0, 0, buildId, 0, userId, 0);
}

std::string TypeNameOf(int32_t buildType) {
  return app::ConstDict::Instance()->GetStringDictValue(Building::kTypeNames, buildType).Str();
}

}  // namespace

// Life and record. -----------------------------------------------------------------------------

void DungeonCityBuildingItem::_OnAwake() {
  // The base class wakes first, then the item joins the updater whose ticks drive OnUpdate.
  // Registering comes before the table check, so an item without a table is registered too and
  // _OnDestroy can unregister without asking.
  DungeonCityMapItem::_OnAwake();
  app::SecondUpdater::Register(Bind(this, &DungeonCityBuildingItem::OnUpdate));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowElements(*table, {BarbarianMark, DestroyedMark, BarbarianAward}, false);
  // The cell over the building (ready output, a disaster, the tree's flag) stands outside the
  // building's own box: a tap on it is a tap on the building.
  if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(ItemCell))
    cell->SetClickEvent(Bind(this, [this](Ref<ui::ItemCellView>) { OnFunction(); }));
}

void DungeonCityBuildingItem::_OnDestroy() {
  // Must name the same object and method as the registration in _OnAwake, or the updater would go
  // on calling a destroyed item.
  app::SecondUpdater::Unregister(Bind(this, &DungeonCityBuildingItem::OnUpdate));
  // Only an item that signed up in UpdateInformation signs off, and HasInstance is asked first so
  // that teardown does not reach for a manager that is already gone.
  if (registeredAttributes && state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregister(this, PlayerAttribute::icon);
    state::PlayerMgr::Instance()->Unregister(this, PlayerAttribute::userName);
  }
  DungeonCityMapItem::_OnDestroy();
}

// Gives 0 when there is no record, so callers that send the id should check the record themselves.
int32_t DungeonCityBuildingItem::BuildId() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return record ? record->Build_id() : 0;
}

// Falls back to the buildType field when the record is gone, so the label can still be written.
std::string DungeonCityBuildingItem::TypeName() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return TypeNameOf(record ? record->Build_type() : buildType);
}

// Prepares the item for another record. The value -1 means "nothing drawn yet": _OnInit then
// stores the new level and guard quietly instead of playing a finish or unlock animation against
// the previous building's values.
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
    ShowElements(
        *table, {CountdownStartAnim, FinishAnim, SpareNode, OtherSpareNode, UnlockAnim, DangerGrid},
        false);
}

// RefData is not const, hence the cast. Exist is asked first because not each building has a
// countdown, and callers must expect null.
Ref<DCBCDItem> DungeonCityBuildingItem::CountdownItem() const {
  Ref<core::IVTRefData> table = const_cast<DungeonCityBuildingItem*>(this)->RefData();
  return table && table->Exist(Countdown) ? table->GetEngineElement<DCBCDItem>(Countdown) : nullptr;
}

bool DungeonCityBuildingItem::CountdownRuns() const {
  Ref<DCBCDItem> countdown = CountdownItem();
  return countdown && countdown->IsCDTime;
}

// A disaster is simply a non-empty buff list, so emptying the list on the record is enough to end
// it locally.
bool DungeonCityBuildingItem::HasDisaster() const {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  return record && record->BuffList() && !record->BuffList().Empty();
}

// The advance value is narrowed to eight bits, so it must stay within 127. For kGuideBuilt this
// class reports 1 when a plot is freed, 2 when construction ends and 3 while a countdown runs.
void DungeonCityBuildingItem::ReportGuide(int8_t type, int32_t advance) {
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>())
    guide->UpdateGuideCondition(type, BuildId(), static_cast<int8_t>(advance), 0, 0, false, false);
}

// Can run many times on one item. The order matters: the countdown gets its data before anything
// asks whether it runs, and the level and guard fields are compared with the new record before
// they are overwritten.
void DungeonCityBuildingItem::_OnInit() {
  DungeonCityMapItem::_OnInit();
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  IsSelf = record->Id() == app::VTUserInfo::GameUserId;
  VTRefDataExtension::SetSpriteName(*table, BuildingImage, record->Image(), true);
  VTRefDataExtension::SetText(*table, RequiredLevel,
                              ConstFormat(kRequiredLevelText, record->RequiredLevel()));
  // Taken only after ResetData has put -1 here; a later record for the same item does not change
  // it.
  if (buildType == -1) buildType = record->Build_type();
  if (record->State() == Destroyed) {
    // With this state OnUpdate and UpdateBuildingState do nothing, so the ruin neither counts
    // output nor redraws itself. The early return keeps the rest of the drawing from bringing the
    // hidden parts back.
    state = BuildingState::BeAttacked;
    ShowElements(*table, {Portrait, Countdown, ItemCell, NameLabel, BarbarianMark}, false);
    ShowElements(*table, {DestroyedMark}, IsSelf);
    ShowElements(*table, {BarbarianAward, RequiredLevel, WaitingMark, NeedsLevelMark, ReadyMark},
                 false);
    return;
  }
  ShowElements(*table, {BarbarianMark, DestroyedMark, BarbarianAward}, false);
  // Has to be reset here, since UpdateBuildingState refuses to leave BeAttacked and a repaired
  // building would otherwise stay frozen.
  state = BuildingState::Null;
  ShowElements(*table, {NameLabel}, true);
  if (Ref<engine::BoxCollider> collider = TapCollider()) {
    collider->size = {VTRefDataExtension::GetWidth(*table, BuildingImage),
                      VTRefDataExtension::GetHeight(*table, EmptyImage), 0};
  }
  const int32_t buildingLevel = record->Level();
  const bool mainCity = record->Build_type() == MainCity;
  ShowElements(*table, {EmptyMainCity}, mainCity && buildingLevel == 0 && record->State() == Ready);
  if (IsSelf && (record->Build_type() == Market || record->Build_type() == Barracks))
    ShowElements(*table, {PrivilegeMark}, record->IsPrivilegeCard() == 1);
  if (mainCity) {
    if (IsSelf) {
      if (ParentView) ParentView->SetMainCityLevel(buildingLevel);
      if (engine::Transform* name = table->GetEngineElementTransform(NameLabel);
          name && name->ChildCount() > 0) {
        // Scales the first child of the name label to nothing while the player's own main city is
        // at level 0, and to full size from level 1 on.
        const float scale = buildingLevel < 1 ? 0.0f : 1.0f;
        name->GetChild(0).SetLocalScale({scale, scale, scale});
      }
    }
    ShowElements(*table, {MainPrivilegeMark}, record->IsPrivilegeCard() == 1);
  }
  // Both output fields are taken only when the message carries them; otherwise the locally counted
  // time goes on instead of dropping to a default.
  if (record->__isset.output_period) outputPeriod = record->Output_period();
  if (record->__isset.output_cd_time) outputCDTime = record->Output_cd_time();
  // An unbuilt plot shows the type name alone, since a level below 1 says nothing to the player.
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
    ShowElements(*table, {Portrait}, false);
  }
  if (record->Dungeon_general_id() != 0) {
    // The guard's face replaces whatever portrait was drawn before.
    ShowElements(*table, {Portrait}, false);
    VTRefDataExtension::SetSpriteName(*table, Frame, kGuardFrame);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, record->User_icon(), true);
    ShowElements(*table, {Portrait}, true);
    // Shows as many marks as the danger level, up to three: level 2 turns on the first two and
    // hides the third. The grid is laid out again afterwards because hidden marks leave gaps.
    for (int i = 0; i < 3; ++i) ShowElements(*table, {FirstDanger + i}, i < record->Danger_level());
    VTRefDataExtension::Reposition(*table, DangerGrid);
  } else {
    ShowElements(*table, {DangerGrid}, false);
  }
  // At level 0 the kept guard id decides the drawing: 0 means the plot was already free and only
  // the id is refreshed, -1 means a first drawing, and anything else means a guard stood here last
  // time.
  if (buildingLevel != 0) {
    ShowElements(*table, {GuardedImage, EmptyImage}, false);
    ShowElements(*table, {BuildingImage}, true);
  } else if (dungeonGeneralId == 0) {
    dungeonGeneralId = record->Dungeon_general_id();
  } else if (dungeonGeneralId == -1) {
    dungeonGeneralId = record->Dungeon_general_id();
    // The guard's face is kept because OnUnlockFinish needs it later, when the record no longer
    // describes the guard.
    userIcon = record->User_icon();
    updateZeroLevelState();
  } else {
    // The guard was there before and is gone now, for example a kept id of 12 against 0 in the
    // record: the plot has just been won. The main city skips the unlock animation and is redrawn
    // at once.
    if (record->Dungeon_general_id() == 0) {
      ShowElements(*table, {EmptyImage}, true);
      if (!mainCity) {
        ShowElements(*table, {UnlockAnim}, true);
        VTRefDataExtension::StartAnimation(*table, UnlockAnim, false, false,
                                           Bind(this, &DungeonCityBuildingItem::OnUnlockFinish));
      } else {
        updateZeroLevelState();
        ReportGuide(kGuideBuilt, 1);
      }
    }
    // Storing the new id makes the unlock happen once; the next record with 0 takes the branch for
    // a plot already free.
    dungeonGeneralId = record->Dungeon_general_id();
  }
  ReportGuide(kGuideBuilding, buildingLevel);
  // Asks IsCDTime only after SetData above has given the countdown its new times.
  if (countdown && record->__isset.cd_time && countdown->IsCDTime) {
    ShowElements(*table, {CountdownStartAnim}, true);
    VTRefDataExtension::StartAnimation(*table, CountdownStartAnim, false, true);
  }
  // Compares the kept level with the new one. After -1 it is only stored; if equal, a running
  // countdown is reported to the guide; if it went from 3 to 4 and the countdown is over, the
  // finish animation plays.
  if (record->__isset.level) {
    if (level == -1) {
      level = buildingLevel;
    } else if (level == buildingLevel) {
      ShowElements(*table, {Portrait}, false);
      if (countdown && record->__isset.cd_time && countdown->IsCDTime) ReportGuide(kGuideBuilt, 3);
    } else {
      // Stored before BuildFinish, so another record arriving during the animation counts as
      // unchanged and does not start it again.
      level = buildingLevel;
      if (countdown && record->__isset.cd_time && !countdown->IsCDTime)
        BuildFinish(Bind(this, &DungeonCityBuildingItem::OnBuildFinished));
    }
    ShowElements(*table, {DisasterMark}, false);
    if (buildingLevel > 0) UpdateInformation();
  }
  if (engine::Transform* anchor = table->GetEngineElementTransform(Anchor)) {
    Ref<resources::UIHintPosition> hint =
        anchor->Object().GetComponent<resources::UIHintPosition>();
    // The hint component is added once and reused afterwards, so repeated records do not pile up
    // copies on the anchor.
    if (!hint) hint = anchor->Object().AddComponent<resources::UIHintPosition>();
    hint->faster = true;
    hint->index = record->Build_id();
  }
  // UpdateInformation has already done this for built levels, but a plot at level 0 skips it and
  // still needs its state.
  UpdateBuildingState();
  if (record->Build_type() == PeachTree) {
    ShowElements(*table, {FinishAnim}, true);
    if (engine::Transform* glow = table->GetEngineElementTransform(FinishAnim)) {
      // The finish animation stays active on a tree, but its texture is switched off so that no
      // glow is seen.
      if (Ref<ui::UITexture> texture = glow->Object().GetComponentInChildren<ui::UITexture>(true))
        texture->SetEnabled(false);
    }
    if (record->User_id() == app::VTUserInfo::GameUserId) {
      // The holder is created before AskTreeState, because the reply leads to ShowTreeEffect,
      // which looks it up in the table. The Exist check keeps later records from adding a second
      // one.
      if (!table->Exist(TreeEffectHolder)) {
        if (engine::Transform* anchor = table->GetEngineElementTransform(Anchor)) {
          Ref<engine::SceneObject> holder = Object().Scene().CreateObject("effect", anchor);
          if (holder) table->SetElement(TreeEffectHolder, engine::Value(holder));
        }
      }
      AskTreeState();
    }
  }
  const bool quiet = record->State() == Quiet;
  ShowElements(*table, {NameLabel}, !quiet);
  // EmptyMainCity was set further up for a ready main city at level 0. While it shows, the
  // ordinary marks are hidden; otherwise the same plot would carry the ready mark as well.
  if (quiet || Visible(*table, EmptyMainCity)) {
    ShowElements(*table, {RequiredLevel, WaitingMark, NeedsLevelMark, ReadyMark}, false);
  } else {
    ShowElements(*table, {RequiredLevel, NeedsLevelMark}, record->State() == NeedsLevel);
    ShowElements(*table, {WaitingMark}, record->State() == Waiting);
    ShowElements(*table, {ReadyMark}, record->State() == Ready);
  }
  ShowElements(*table, {EventMark}, record->IsActiveEvent());
}

// Draws a plot at level 0. A guarded main city shows its building image, any other guarded plot
// shows the guard image over its empty ground, and a free plot shows the ground alone.
void DungeonCityBuildingItem::updateZeroLevelState() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t sprite =
      app::ConstDict::Instance()->GetI32DictValue(kEmptyPlotSprites, record->Build_type(), 0);
  if (record->Dungeon_general_id() != 0) {
    if (record->Build_type() == MainCity) {
      ShowElements(*table, {BuildingImage}, true);
      ShowElements(*table, {GuardedImage, EmptyImage}, false);
      return;
    }
    ShowElements(*table, {GuardedImage}, true);
    ShowElements(*table, {BuildingImage}, false);
    // Type without a ground sprite: the image is hidden rather than drawn with sprite 0.
    if (sprite == 0) return ShowElements(*table, {EmptyImage}, false);
    ShowElements(*table, {EmptyImage}, true);
    const bool faded = record->Build_type() == Farm || record->Build_type() == Mine;
    VTRefDataExtension::SetAlpha(*table, EmptyImage, faded ? 0.5f : 1.0f);
    VTRefDataExtension::SetSpriteName(*table, EmptyImage, sprite, true);
    return;
  }
  ShowElements(*table, {Portrait, GuardedImage, BuildingImage}, false);
  ShowElements(*table, {EmptyImage}, true);
  // Set back to full because the same image may have been left at 0.5 while a farm or mine was
  // guarded.
  VTRefDataExtension::SetAlpha(*table, EmptyImage, 1.0f);
  VTRefDataExtension::SetSpriteName(*table, EmptyImage, sprite, true);
}

// Runs when the unlock animation ends, so record and table are fetched again instead of being
// carried over from _OnInit.
void DungeonCityBuildingItem::OnUnlockFinish() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  ShowElements(*table, {UnlockAnim}, false);
  updateZeroLevelState();
  ReportGuide(kGuideBuilt, 1);
  engine::Transform* anchor = table->GetEngineElementTransform(Anchor);
  if (!record->Visit() || !anchor) return;
  // The guard's parting words go out with userIcon, the face stored at the first drawing, and only
  // if the record says Visit.
  app::GameEventManager::Instance()->Dispatch(
      kGuardTalkEvent, app::MakeInput(userIcon, record->GeneralTalk().Str(),
                                      Ref<engine::Transform>(&GetTransform()), anchor->Position()));
}

// Plays the finish animation and then runs callBack, which may be empty. The animation is hidden
// before the call, so the callback finds the building in its normal look.
void DungeonCityBuildingItem::BuildFinish(Callback<void()> callBack) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowElements(*table, {CountdownStartAnim, OtherSpareNode}, false);
  ShowElements(*table, {FinishAnim}, true);
  VTRefDataExtension::StartAnimation(*table, FinishAnim, false, true,
                                     Bind(this, [this, callBack = std::move(callBack)] {
                                       if (Ref<core::IVTRefData> own = RefData())
                                         ShowElements(*own, {FinishAnim}, false);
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
  // Evaluated once and used for both the cell's content and the visibility below, so an ended
  // disaster also takes down its mark and cell.
  const bool disaster = HasDisaster();
  if (disaster && table->Exist(ItemCell)) {
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(ItemCell)) {
      for (const Ptr<messages::VTQ_DungeonBuildBuffResponse>& buff : record->BuffList()) {
        if (buff && buff->Resource()) cell->SetData(buff->Resource());
      }
    }
  }
  ShowElements(*table, {DisasterMark, ItemCell}, disaster);
}

// Fills one of two labels and hides the other, so a change of leadership does not leave two names
// standing. A record without the leader field is treated as an ordinary owner.
void DungeonCityBuildingItem::SetNames(const std::string& name) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Another player's name, shown as typed.
  if (record->__isset.leader) {
    ShowElements(*table, {LeaderName}, record->Leader());
    ShowElements(*table, {OwnerName}, !record->Leader());
    VTRefDataExtension::SetText(*table, record->Leader() ? LeaderName : OwnerName, name);
  } else {
    ShowElements(*table, {OwnerName}, true);
    ShowElements(*table, {LeaderName}, false);
    VTRefDataExtension::SetText(*table, OwnerName, name);
  }
}

void DungeonCityBuildingItem::UpdateInformation() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // A visible countdown wins over output and portrait: the building is under construction, so only
  // a disaster may still use the cell.
  if (Visible(*table, Countdown)) {
    ShowElements(*table, {ItemCell}, HasDisaster());
    ShowElements(*table, {Portrait}, false);
    return UpdateBuildingState();
  }
  // Ready output takes the cell before a disaster does, because both share it. DrawDisaster gets
  // its turn once the output has been collected.
  if (IsSelf && IsCanCollect()) {
    ShowElements(*table, {DisasterMark}, false);
    if (record->HourOutputList() && !record->HourOutputList().Empty() && table->Exist(ItemCell)) {
      if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(ItemCell))
        cell->SetData(record->HourOutputList()[0]);
      ShowElements(*table, {ItemCell}, true);
    }
  } else {
    DrawDisaster();
  }
  if (record->Build_type() == MainCity && record->Level() >= 1) {
    VTRefDataExtension::SetSpriteName(*table, Frame, kOwnerFrame);
    ShowElements(*table, {Portrait}, true);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, record->User_icon(), true);
    // This method runs again with each counted tick, so the flag keeps the item from registering
    // repeatedly; _OnDestroy reads the same flag.
    if (record->User_id() == app::VTUserInfo::GameUserId && !registeredAttributes) {
      state::PlayerMgr::Instance()->Register(this, PlayerAttribute::icon, false);
      state::PlayerMgr::Instance()->Register(this, PlayerAttribute::userName, false);
      registeredAttributes = true;
    }
    SetNames(record->User_name().Str());
    return UpdateBuildingState();
  }
  if (IsSelf) {
    ShowElements(*table, {Portrait}, false);
  } else {
    ShowElements(*table, {ItemCell}, HasDisaster());
    ShowElements(*table, {Portrait}, false);
  }
  UpdateBuildingState();
}

// Derives the state in order of priority: destroyed, countdown, ready output, nothing. A building
// with both a running countdown and full output therefore counts as CDTime or CDTimeFree, not
// Collect.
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

// With a period of 3600, a counter of 3599 is not ready and 3600 is. The first test keeps
// buildings without output, whose period is 0, from being ready from the start.
bool DungeonCityBuildingItem::IsCanCollect() const {
  return outputPeriod >= 1 && outputCDTime >= outputPeriod;
}

// Adds one per updater tick, so counter and period must use the same unit as the ticks. Counting
// goes on past the period; the output simply stays ready until it is collected.
void DungeonCityBuildingItem::OnUpdate() {
  if (state == BuildingState::BeAttacked || outputPeriod <= 0) return;
  ++outputCDTime;
  UpdateInformation();
}

void DungeonCityBuildingItem::ClearCollectCDTime() {
  // A counter still short of its period is kept, so collecting elsewhere does not cost this
  // building its progress. The tree is left out because it is harvested through its own requests.
  if (buildType == PeachTree || outputCDTime < outputPeriod) return;
  outputCDTime = 0;
  UpdateInformation();
}

// Returns null when the prefab has no tap child or the child has no box collider, so both callers
// check the result.
Ref<engine::BoxCollider> DungeonCityBuildingItem::TapCollider() {
  engine::Transform* tap = Object().GetTransform().Find(kTapPath);
  return tap != nullptr ? tap->Object().GetComponent<engine::BoxCollider>() : nullptr;
}

// Turns only the tap area on or off; the building's look and its counting are not touched.
void DungeonCityBuildingItem::SetEnable(bool enabled) {
  if (Ref<engine::BoxCollider> collider = TapCollider()) collider->SetEnabled(enabled);
}

// Called for the attributes registered in UpdateInformation. The pointer form of any_cast gives
// null on another type instead of throwing, so an unexpected value is ignored.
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
  // Only the three raid marks need their own handling; any other key counts as a tap on the
  // building.
  switch (keyEvent) {
    case BarbarianKey:
    case DestroyedKey:
    case BarbarianAwardKey: return OnBarbarianKey(keyEvent);
    default: return OnFunction();
  }
}

// Each tap leads to at most one action, and the order of the checks is the priority: server event,
// tree, countdown, output, disaster, then the menu or the upgrade screen.
void DungeonCityBuildingItem::OnFunction() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // The server's command runs only within the scene manager's own limits.
  if (record->IsActiveEvent() && !record->GotoCmd().Empty())
    return RunGoto(record->GotoCmd().Str());
  if (record->Build_type() == PeachTree) {
    if (!IsSelf) return;
    // The cell is visible on a tree when ShowFlag found unharvested experience, so it doubles as
    // the sign that there is something to collect.
    if (Visible(*table, ItemCell)) return CollectTreeOutput();
    return OpenBuildingView(DungeonCityBuildingView::kInfoScene);
  }
  bool goOn = false;
  if (IsSelf) {
    if (CountdownRuns()) return OnClearCDTime(true);
    if (IsCanCollect()) return OnCollect();
    goOn = true;
  } else {
    goOn = record->Build_type() == MainCity;
  }
  // Stands before the goOn check, so a visitor can also clear a disaster on a building that offers
  // no menu.
  if (HasDisaster()) return OnDestroyDisaster();
  if (!goOn) return;
  if (!IsSelf) return OnActiveMenu();
  // When the story takes the tap, the upgrade screen stays closed.
  if (app::StoryMgr::Instance()->UpdateCondition(kStoryBuilding, record->Build_id(), 1)) return;
  OpenBuildingView(DungeonCityBuildingView::kUpgradeScene);
}

// The scene loads later, so the callback holds a reference to this item and checks it again before
// use. The record goes in last, so whatever the view does on receiving it can already read the
// flags and the city name.
void DungeonCityBuildingItem::OpenBuildingView(int32_t sceneId) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  Ref<DungeonCityBuildingItem> item(this);
  screens->LoadAsync(
      sceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([item, sceneId](Ref<ui::IVTSceneViewer> opened) {
        auto view = RefCast<DungeonCityBuildingView>(opened);
        if (!view || !item) return;
        view->SetIsSelf(item->IsSelf);
        if (item->ParentView) {
          view->SetMainCityLevel(item->ParentView->MainCityLevel());
          view->SetDungeonName(item->ParentView->DungeonName());
        }
        view->SetIsUpgrade(sceneId == DungeonCityBuildingView::kUpgradeScene);
        view->BuildingItem = item;
        view->SetVTThriftData(item->VTThriftData());
      }));
}

void DungeonCityBuildingItem::OnActiveMenu() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Must come before Menu is shown, since closing the menus afterwards could take this one down
  // too.
  if (ParentView) ParentView->HideMenus();
  if (record->State() != Ready) {
    ShowElements(*table, {Portrait}, false);
    if (record->Build_type() != MainCity) ShowElements(*table, {DangerGrid}, false);
  } else {
    ShowElements(*table, {Portrait, DangerGrid}, record->__isset.dungeon_general_id);
  }
  ShowElements(*table, {Menu}, true);
  // Picks the entries by level and owner. At most three are used: an own building under countdown
  // gets info, upgrade and clear; another player's gets the player and mail entries.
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
  // Walks all entries, not only the used ones, so leftovers from a longer menu disappear. With two
  // events, entries 0 and 1 show and the rest are hidden.
  for (int i = 0; i < kMenuEntries; ++i) {
    const bool used = i < static_cast<int>(events.size());
    ShowElements(*table, {FirstMenuEntry + i}, used);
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
  const bool builtMainCity = record && record->Build_type() == MainCity && record->Level() >= 1;
  // A plot still guarded keeps its guard's face and danger marks, as its drawing put them up:
  // closing another building's menu must not take them away.
  if (record && record->Level() == 0 && record->Dungeon_general_id() != 0) {
    ShowElements(*table, {Menu}, false);
    return;
  }
  ShowElements(*table, {Menu, DangerGrid}, false);
  // Only a built main city gets its owner's portrait back, and not while a countdown runs, in line
  // with what UpdateInformation draws.
  ShowElements(*table, {Portrait}, builtMainCity && !CountdownRuns());
}

// The menu closes first whatever was chosen, even for an unknown event or a missing record.
void DungeonCityBuildingItem::OnHandleMenu(int eventType) {
  HideMenu();
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  switch (eventType) {
    case InfoEvent: return OpenBuildingView(DungeonCityBuildingView::kInfoScene);
    case UpgradeEvent: return OpenBuildingView(DungeonCityBuildingView::kUpgradeScene);
    case ClearEvent: return OnClearCDTime(true);
    case OpenEvent: return OnOpen();
    case BuildEvent: return OnUpgrade(false);
    case MailEvent:
      if (record) ui::ViewUtils::OpenWriteEmailView(record->User_name().Str(), record->User_id());
      return;
    case PlayerEvent:
      if (record) ui::ViewUtils::OpenPlayerInfoView(record->User_id());
      return;
    default: return;
  }
}

// The ids are copied into the callback because the fight request leaves only when the player sends
// the formation, by which time this item may be gone.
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

// Level 0 and later levels use the same request; the flag only chooses between the gold code and
// the plain build code.
void DungeonCityBuildingItem::OnUpgrade(bool isGold) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (record) SendDungeon(isGold ? GoldUpgradeReq : BuildReq, record->Dungeon_id(), BuildId());
}

// With cost true the player asks for the remaining time to be cleared; with false the client
// reports that the countdown has run out by itself.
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
  // Counters are cleared before the request leaves, so a second tap finds nothing ready and does
  // not collect again. The request carries building id 0 because it names no single building.
  if (ParentView) ParentView->ClearCollectCDTime();
  SendDungeon(CollectReq, record->Dungeon_id(), 0);
}

void DungeonCityBuildingItem::OnDestroyDisaster() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  SendDungeon(RemoveDisasterReq, record->Dungeon_id(), BuildId(), record->User_id());
  // The list is emptied without waiting for the reply, so HasDisaster turns false and a second tap
  // does not send the request again. The mark itself goes with the next redraw.
  record->SetBuffList(List<Ptr<messages::VTQ_DungeonBuildBuffResponse>>::Make());
}

// Makes OnFunction callable by name and registers the building's helper components along with it,
// so one call covers the whole group.
void DungeonCityBuildingItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityBuildingItem>(
      [](engine::ComponentDescriber<DungeonCityBuildingItem>& d) {
        d.Method("OnFunction", &DungeonCityBuildingItem::OnFunction);
      });
  DCBCDItem::Describe(registry);
  DCBMenuItem::Describe(registry);
  DungeonCityBuildingBufferItem::Describe(registry);
}

}  // namespace vt::dungeon_city
