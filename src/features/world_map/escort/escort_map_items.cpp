/*
 * Gives the escort map's caravans, their protection badges and the tombs of fallen troops their
 * behaviour. The map hands each caravan or tomb its callbacks first and its record last, because
 * taking in a record already asks for a position and, for a caravan, reports fallen troops. A
 * caravan copies the times out of its record and advances them itself once a second, until a newer
 * record overwrites them or the line's end makes it ask for its removal. Its badge runs a
 * countdown of its own, while a tomb stays where it was placed and reacts to the name and tomb
 * switches. What is registered on start is unregistered on destroy.
 */
#include "features/world_map/escort/escort_map_items.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::world_map {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

constexpr int32_t kOwnerNames = 26013;
constexpr int32_t kProtectText = 26016;
constexpr int32_t kKindColours = 26022;

void ShowPart(core::IVTRefData& table, int element, bool visible) {
  if (table.Exist(element)) BaseExt::SetVisible(table, element, visible);
}

// Plays the element's animation and then `then`; at once when the element has none to play.
void Play(core::IVTRefData& table, int element, Callback<void()> then) {
  // Callers hang state on `then`, such as clearing mPlayingAnim, so it has to run even when the
  // template has no such animation; otherwise a caravan would stay frozen.
  if (table.Exist(element) && table.GetEngineElement<ui::nTweenGroup>(element)) {
    Ext::StartAnimation(table, element, false, true, std::move(then));
  } else if (then) {
    then();
  }
}

}  // namespace

std::string EscortOwnerName(const messages::VTQ_PlayerEscortTroops& caravan) {
  // The name is an argument of the pattern, never a pattern: a typed "{0}" stays as typed.
  const std::string pattern =
      ui::components::Consts().GetStringDictValue(kOwnerNames, caravan.IsType()).Str();
  // A kind without a pattern shows the bare name instead of an empty label.
  if (pattern.empty()) return caravan.User_name().Str();
  return ui::components::SafeFormat(pattern, caravan.User_name().Str());
}

void ColourByKind(core::IVTRefData& table, int element, int32_t kind) {
  if (!table.Exist(element)) return;
  const std::string hex = ui::components::Consts().GetStringDictValue(kKindColours, kind).Str();
  // A kind without a colour entry keeps the colour of the template.
  if (hex.empty()) return;
  Ext::SetColor(table, element, app::ColorDict::GetColor(hex, 1.0f));
}

// The badge. ---------------------------------------------------------------------------------

void EscortProtectCDTimeItem::SetData(const std::string& format, int32_t seconds) {
  // The same call shows and removes the badge: a caravan whose protection has run out passes 0 and
  // lands in Timeout.
  if (seconds < 1) return Timeout();
  mFormat = format;
  mSeconds = seconds;
  Object().SetActive(true);
  // The time is written before the appear animation, so the badge does not come up with the
  // template's text.
  UpdateTime();
  if (Ref<core::IVTRefData> table = RefData()) {
    Play(*table, AppearAnim, Bind(this, &EscortProtectCDTimeItem::StartCounting));
  }
}

void EscortProtectCDTimeItem::StartCounting() {
  // Newer records call SetData again on a running badge, which replays the appear animation and
  // ends here again; the flag keeps it to one registration, so a second is not counted twice.
  if (counting) return;
  counting = true;
  app::SecondUpdater::Register(Bind(this, &EscortProtectCDTimeItem::OnUpdate));
}

void EscortProtectCDTimeItem::StopCounting() {
  if (!counting) return;
  counting = false;
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &EscortProtectCDTimeItem::OnUpdate));
  }
}

void EscortProtectCDTimeItem::UpdateTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TimeLabel)) return;
  Ext::SetText(*table, TimeLabel,
               ui::components::SafeFormat(mFormat, app::Utils::GetTimeHHMMSS(mSeconds)));
}

// Set to 3, the badge shows 2, 1 and 0 on the next three ticks, and the third also closes it.
void EscortProtectCDTimeItem::OnUpdate() {
  if (mSeconds > 0) {
    --mSeconds;
    UpdateTime();
  }
  if (mSeconds <= 0) Timeout();
}

// May run before counting has begun, since StopCounting does nothing then. The object is switched
// off only after the disappear animation, which could not be seen otherwise.
void EscortProtectCDTimeItem::Timeout() {
  mSeconds = 0;
  StopCounting();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Play(*table, DisappearAnim, Bind(this, [this] { Object().SetActive(false); }));
}

void EscortProtectCDTimeItem::_OnDestroy() {
  StopCounting();
  VTRefBehaviour::_OnDestroy();
}

void EscortProtectCDTimeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortProtectCDTimeItem>();
}

// The caravan. -------------------------------------------------------------------------------

int32_t EscortPlayerItem::TroopNum() const {
  // Lets the choice of a talk line follow the current record; a caravan without one counts as
  // having 0 troops.
  return VTThriftData() ? VTThriftData()->TroopsNum() : 0;
}

int32_t EscortPlayerItem::Cost() const {
  return VTThriftData() ? VTThriftData()->Cost() : 0;
}

void EscortPlayerItem::_OnStart() {
  EscortMapTalkItem::_OnStart();
  listening = true;
  app::SecondUpdater::Register(Bind(this, &EscortPlayerItem::OnUpdateTime));
  app::GameEventManager::Instance()->Register(Events::Escort_Update_SwitchPlayerName,
                                              Bind(this, &EscortPlayerItem::OnSwitchPlayerName));
}

void EscortPlayerItem::_OnDestroy() {
  // An item destroyed before it started has registered nothing, so there is nothing to undo.
  if (listening) {
    listening = false;
    if (app::SecondUpdater::HasInstance()) {
      app::SecondUpdater::Unregister(Bind(this, &EscortPlayerItem::OnUpdateTime));
    }
    if (app::GameEventManager::HasInstance()) {
      app::GameEventManager::Instance()->UnRegister(
          Events::Escort_Update_SwitchPlayerName,
          Bind(this, &EscortPlayerItem::OnSwitchPlayerName));
    }
  }
  EscortMapTalkItem::_OnDestroy();
}

glm::dvec3 EscortPlayerItem::PositionAt(int32_t elapsed) const {
  // Without the map's rule the caravan stays where it stands.
  if (!onGetPosition) return GetTransform().LocalPosition();
  return onGetPosition(lineIndex, elapsed, allSurplusTime);
}

// Serves both the first record and later ones, with mInited telling them apart. The order matters:
// the hit check needs the old protection time, and the name needs the new one.
void EscortPlayerItem::_OnInit() {
  const Ptr<messages::VTQ_PlayerEscortTroops>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  lineIndex = record->LineIndex();
  // This value counts up: it is the time already travelled, and the caravan has arrived when it
  // reaches allSurplusTime.
  surplusTime = record->SurplusTime();
  allSurplusTime = record->AllSurplusTime();
  arrived = false;
  // The merged record can still carry a protection time from an earlier message, so the field
  // being set is no proof of a new hit; receivedProtection tells whether the latest message
  // brought it.
  const bool carriesProtection = receivedProtection && record->__isset.protectCDTime;
  // A placed caravan that gains protection was hit: it is pushed back along its line.
  if (mInited && protectCDTime == 0 && carriesProtection && !mPlayingAnim) {
    // Set before the call, because without animations the steps inside can finish at once and
    // clear the flag; set afterwards it would stay true and stop the caravan.
    mPlayingAnim = true;
    PlayBackAnim();
  }
  protectCDTime = record->ProtectCDTime();
  if (protectCDTime > 0) UpdateProtectState(true);
  ShowName();
  ColourByKind(*table, KindWidget, record->IsType());
  // With 3 troops, the sprites 10 to 12 show, 13 and 14 are hidden, and the widget is 3 * 55 + 33
  // = 198 wide. A negative count is treated as 0.
  const int32_t troops = std::max(0, record->TroopsNum());
  for (int k = 0; k < kTroopSprites; ++k) {
    const int element = FirstTroopSprite + k;
    if (!table->Exist(element)) continue;
    Ext::SetSpriteName(*table, element, record->Icon());
    BaseExt::SetVisible(*table, element, k < troops);
  }
  if (table->Exist(TroopWidget)) {
    Ext::SetWidth(*table, TroopWidget, troops * kTroopWidth + kTroopWidthBase);
  }
  // Only the first record places the caravan directly. Later ones take effect with the next tick
  // or through the push back, so the caravan does not jump here.
  if (!mInited) {
    mInited = true;
    GetTransform().SetLocalPosition(PositionAt(surplusTime));
  }
  if (onUpdateTomb && record->EscortTroops()) {
    // Each record reports its fallen troops anew; the map ignores those that already have a tomb.
    for (const Ptr<messages::VTQ_EscortTroops>& troop : record->EscortTroops()) {
      if (troop && troop->IsDie() == 1) onUpdateTomb(record, troop);
    }
  }
}

void EscortPlayerItem::ShowName() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_PlayerEscortTroops>& record = VTThriftData();
  if (!table || !record || !table->Exist(NameLabel)) return;
  Ext::SetText(*table, NameLabel, EscortOwnerName(*record));
  // Protection hides the name whatever the switch says, so this has to run again when protection
  // starts and when it ends.
  BaseExt::SetVisible(*table, NameLabel,
                      EscortCtrl::Instance()->IsShowPlayerName() && protectCDTime < 1);
}

// Element 51 is used only when the template has element 50 as well; otherwise the badge hangs on
// the caravan's own node. The choice is made once and kept.
Ref<engine::Transform> EscortPlayerItem::ProtectParent() {
  if (!protectParent) {
    Ref<core::IVTRefData> table = RefData();
    engine::Transform* anchor = table && table->Exist(TalkAnchor) && table->Exist(BadgeAnchor)
                                    ? table->GetEngineElementTransform(BadgeAnchor)
                                    : &GetTransform();
    protectParent = Ref<engine::Transform>(anchor);
  }
  return protectParent;
}

// The flag only decides whether a badge may be created; whether it shows or goes follows from
// protectCDTime, which must be up to date before the call. The badge is made on the first
// protection and reused after that.
void EscortPlayerItem::UpdateProtectState(bool isProtect) {
  const std::string format = ui::components::Consts().Get(kProtectText);
  if (isProtect && !protectCDItem && Parent) {
    if (Ref<core::IVTRefData> map = Parent->RefData();
        map && map->Exist(EscortMapView::BadgeTemplate)) {
      Ref<engine::SceneObject> prefab =
          map->GetEngineElementSceneObject(EscortMapView::BadgeTemplate);
      if (Ref<engine::Transform> anchor = ProtectParent(); anchor && prefab) {
        protectCDItem = BaseExt::Instantiate<EscortProtectCDTimeItem>(anchor.Get(), prefab.Get());
      }
    }
  }
  if (protectCDItem) protectCDItem->SetData(format, protectCDTime);
  ShowName();
}

Ptr<app::OutEventParam> EscortPlayerItem::OnSwitchPlayerName(const Ptr<app::InputEventParam>&) {
  // Reads the switch from the controller, not from the event, so the controller has to store the
  // new value before it raises the event.
  ShowName();
  return nullptr;
}

void EscortPlayerItem::OnUpdateTime() {
  if (protectCDTime > 0) {
    --protectCDTime;
    // The badge begins counting only after its appear animation and can lag behind; this ends it
    // together with the caravan's own count.
    if (protectCDTime == 0) UpdateProtectState(false);
  }
  if (arrived || surplusTime >= allSurplusTime) return;
  ++surplusTime;
  if (surplusTime >= allSurplusTime) {
    // Set before the callback, because the map destroys this item inside it. Nothing of the item
    // may be touched afterwards, hence the return.
    arrived = true;
    if (onRemove) onRemove(Ref<EscortPlayerItem>(this));
    return;
  }
  // Travel time runs on during the push back, but the position belongs to the animation until that
  // ends.
  if (!mPlayingAnim) GetTransform().SetLocalPosition(PositionAt(surplusTime));
}

// Runs the hit animation, the protect animation, the move and the return animation in turn. Every
// way out has to clear mPlayingAnim, or the tick would no longer move the caravan.
void EscortPlayerItem::PlayBackAnim() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) {
    mPlayingAnim = false;
    return;
  }
  moveFrom = GetTransform().LocalPosition();
  // With a total of 100, a caravan standing at 60 whose new record says 50 slides from 60% back to
  // 50% of its line.
  moveTo = PositionAt(VTThriftData() ? VTThriftData()->SurplusTime() : surplusTime);
  moveDuration = onGetAnimDuration ? onGetAnimDuration() : EscortMapView::kDefaultBackAnimSeconds;
  Play(*table, HitAnim, Bind(this, [this] {
    Ref<core::IVTRefData> parts = RefData();
    if (parts && VTThriftData() && VTThriftData()->ProtectCDTime() > 0) {
      Play(*parts, ProtectAnim, Bind(this, &EscortPlayerItem::StartBackMove));
    } else {
      mPlayingAnim = false;
    }
  }));
}

void EscortPlayerItem::StartBackMove() {
  moving = true;
  moveElapsed = 0;
}

void EscortPlayerItem::Update() {
  if (!moving) return;
  moveElapsed += static_cast<float>(Scene().GetTime().DeltaTime());
  // A duration of 0 gives 1, so the move ends on its first frame; with a duration of 2 seconds,
  // half a second covers a quarter of the way.
  const float t = moveDuration > 0 ? std::clamp(moveElapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
  if (t < 1.0f) {
    GetTransform().SetLocalPosition(moveFrom + (moveTo - moveFrom) * static_cast<double>(t));
    return;
  }
  GetTransform().SetLocalPosition(moveTo);
  moving = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table) {
    mPlayingAnim = false;
    return;
  }
  Play(*table, ReturnAnim, Bind(this, [this] { mPlayingAnim = false; }));
}

void EscortPlayerItem::_OnFunction(int) {
  if (VTThriftData()) EscortCtrl::Instance()->OnShowPlayer(VTThriftData()->User_id());
}

void EscortPlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortPlayerItem>();
}

// The tomb. ----------------------------------------------------------------------------------

void EscortTombItem::_OnStart() {
  EscortMapTalkItem::_OnStart();
  listening = true;
  auto events = app::GameEventManager::Instance();
  events->Register(Events::Escort_Update_SwitchPlayerName,
                   Bind(this, &EscortTombItem::OnSwitchPlayerName));
  events->Register(Events::Escort_Update_SwitchTomb, Bind(this, &EscortTombItem::OnSwitchVisible));
}

void EscortTombItem::_OnDestroy() {
  // The flag keeps a tomb that never started from unregistering handlers it did not register.
  if (listening && app::GameEventManager::HasInstance()) {
    listening = false;
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::Escort_Update_SwitchPlayerName,
                       Bind(this, &EscortTombItem::OnSwitchPlayerName));
    events->UnRegister(Events::Escort_Update_SwitchTomb,
                       Bind(this, &EscortTombItem::OnSwitchVisible));
  }
  EscortMapTalkItem::_OnDestroy();
}

void EscortTombItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_EscortTroops>& troop = VTThriftData();
  // Player has to be set before the troop's record is handed over, or the tomb stays unplaced and
  // unnamed.
  if (!table || !troop || !Player) return;
  if (onGetPosition) {
    // The troop's own time is measured against the caravan's total: a troop that fell at 30 of 120
    // seconds lies a quarter of the way along the line.
    GetTransform().SetLocalPosition(
        onGetPosition(Player->LineIndex(), troop->SurplusTime(), Player->AllSurplusTime()));
  }
  if (table->Exist(NameLabel)) Ext::SetText(*table, NameLabel, EscortOwnerName(*Player));
  ColourByKind(*table, KindWidget, Player->IsType());
  // The starting values come from the controller, since a tomb can be made long after the last
  // switch event; later changes arrive with the events.
  namesOn = EscortCtrl::Instance()->IsShowPlayerName();
  tombsOn = EscortCtrl::Instance()->IsShowTomb();
  ShowParts();
}

void EscortTombItem::ShowParts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowPart(*table, NameLabel, namesOn && tombsOn);
  ShowPart(*table, TombMark, tombsOn);
}

Ptr<app::OutEventParam> EscortTombItem::OnSwitchPlayerName(const Ptr<app::InputEventParam>& param) {
  // An event without a value leaves the tomb as it is.
  if (!param) return nullptr;
  namesOn = param->GetParam<bool>(0);
  ShowParts();
  return nullptr;
}

Ptr<app::OutEventParam> EscortTombItem::OnSwitchVisible(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  tombsOn = param->GetParam<bool>(0);
  ShowParts();
  return nullptr;
}

void EscortTombItem::_OnFunction(int) {
  if (!Player || !VTThriftData()) return;
  // The troop id goes along because one owner can have several tombs on the map.
  SendEscort(EscortReq::TombDetails, Player->User_id(), VTThriftData()->Id());
}

void EscortTombItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EscortTombItem>();
}

}  // namespace vt::world_map
