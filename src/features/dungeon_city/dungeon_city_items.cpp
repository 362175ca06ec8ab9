/*
 * Draws the items that stand on a city map and turns taps on them into requests, fights, goto
 * commands or dialogs. A general or level entry gets a server record, and its `_OnInit` switches
 * the template's elements on or off by the record's state. Each keeps the state it last drew, so
 * that an animation plays on a change and not on a plain refresh. Taps arrive as key codes in
 * `OnFunction`, which reads the current record again and decides by its state. Function items and
 * positions hold no such state: they run their map entry's command or open the dungeon panel.
 */
#include "features/dungeon_city/dungeon_city_items.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/story/story_mgr.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::dungeon_city {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int32_t kPveEmbattle = 1;
constexpr int kMessagePriority = 60;

void Show(core::IVTRefData& table, std::initializer_list<int> ids, bool visible) {
  for (int id : ids) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

// Null when the template lacks the element, so callers test the result and templates may leave an
// animation out.
Ref<ui::nTweenGroup> Tween(core::IVTRefData& table, int id) {
  return table.Exist(id) ? table.GetEngineElement<ui::nTweenGroup>(id) : nullptr;
}

void SendDungeon(int8_t reqType, int32_t dungeonId, int32_t mapId, int32_t generalId) {
  net::RequestFactory::Send_VTQ_DungeonRequest(reqType, dungeonId, mapId, generalId, 0, 0, 0, 0, 0);
}

// Nothing is sent when the editor opens: the fight request goes out from `onSend`. The three ids
// are captured by value and the callback is unbound, so it does not depend on the map item that
// was tapped.
void OpenFight(int32_t dungeonId, int32_t mapId, int32_t generalId) {
  army::FormationEditorSettings settings;
  settings.embattleType = kPveEmbattle;
  settings.onSend = Unbound<void()>([dungeonId, mapId, generalId] {
    SendDungeon(DungeonCityView::FightReq, dungeonId, mapId, generalId);
  });
  army::OpenFormationEditor(std::move(settings));
}

// The portrait cell at `element`: its portrait and, from `frameDict` under `trait`, its frame.
// A plain picture in the cell's place shows the portrait itself.
Ref<core::IVTRefData> DrawPortraitCell(core::IVTRefData& table, int element, int32_t icon,
                                       int frameDict, int32_t trait) {
  Ref<ui::VTGeneralIconItem> cell = table.GetEngineElement<ui::VTGeneralIconItem>(element);
  Ref<core::IVTRefData> own = cell ? cell->RefData() : nullptr;
  // A null return tells the caller that the element is a plain picture, with no frame or inner
  // elements to go on with.
  if (!own) {
    VTRefDataExtension::SetGeneralSpriteIcon(table, element, icon);
    return nullptr;
  }
  VTRefDataExtension::SetGeneralSpriteIcon(*own, ui::VTGeneralIconItem::Portrait, icon);
  VTRefDataExtension::SetSpriteName(
      *own, ui::VTGeneralIconItem::TraitFrame,
      app::ConstDict::Instance()->GetI32DictValue(frameDict, trait, 0));
  return own;
}

void SetGuideId(engine::SceneObject& object, int32_t functionId) {
  if (Ref<ui::VTUIEventTrigger> trigger = object.GetComponentInChildren<ui::VTUIEventTrigger>())
    trigger->SetGuid(functionId);
}

}  // namespace

// Runs on each `SetMapData`. The `__isset` test tells an entry without a function id from one
// whose id is 0, so such an entry leaves the button's guide id as it was.
template <class T>
void DungeonCityMapItem<T>::OnMapData() {
  if (_mapData && _mapData->__isset.functionId) SetGuideId(this->Object(), _mapData->FunctionId());
}

// The body of `OnMapData` stands in this source file, so it has to be instantiated here for each
// record type that map items use. An item with a new record type needs its own line, or the
// program does not link.
template class DungeonCityMapItem<messages::VTQ_DungeonPathResponse>;
template class DungeonCityMapItem<messages::VTQ_DungeonBuildResponse>;

// The general entry. -------------------------------------------------------------------------

int32_t DungeonCityDungeonItem::DungeonMapId() const {
  return dungeonMapResponse ? dungeonMapResponse->Dungeon_map_id() : 0;
}

// The guide id is taken from `mapData` once, at start, so the entry must have been given by then.
// Award entries set theirs in `SetAwards`.
void DungeonCityDungeonItem::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !mapData || !table->Exist(EntryButton)) return;
  if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(EntryButton))
    button->SetGuid(mapData->FunctionId());
}

// Draws the record that has just arrived. Either the pass animation starts and the final look
// waits for its end, or the state is drawn at once.
void DungeonCityDungeonItem::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  LType = DungeonGeneral;
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t state = record->State();
  Ref<ui::nTweenGroup> pass = Tween(*table, PassAnimation);
  // A `cacheState` of -1 means that nothing has been drawn yet, so a general already passed when
  // the city opens gets no animation. Going from Current to Passed plays it; Passed followed by
  // Passed does not. On this path `cacheState` keeps its old value until `OnPassAnimationEnd`
  // calls `updateState`.
  if (cacheState != -1 && cacheState != state && state == Passed && table->Exist(PassAnimation)) {
    HasAnimation = true;
    Show(*table, {PassAnimation, TargetMark}, true);
    Show(*table, {EntryButton}, false);
    if (pass) {
      pass->SetFinish(Bind(this, &DungeonCityDungeonItem::OnPassAnimationEnd));
      pass->OnStart(false, 1);
    }
    if (record->IsBoss() && ParentView) ParentView->CheckAwardState();
    const glm::dvec3 at = GetTransform().Position();
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::RRESH_SINGLE_GENERAL_DATA,
                                                app::MakeInput(record->VisitResponse(), at));
    // The element may exist without a tween on it. No finish callback would come then, so the
    // closing step is run directly; without it the entry would keep the look of the animation.
    if (!pass) OnPassAnimationEnd();
    return;
  }
  HasAnimation = false;
  updateState(state);
}

// Reads the record afresh, so the look drawn is that of the newest record and not of the one that
// started the animation. The entry is redrawn before the view checks the dungeon's progress.
void DungeonCityDungeonItem::OnPassAnimationEnd() {
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  if (!record) return;
  updateState(record->State());
  if (ParentView) ParentView->CheckDungeonProgress(false);
  Ref<core::IVTRefData> table = RefData();
  // The label only lends its position to the guard's talk; `updateState` may have just hidden it.
  // A template without the label raises no talk event.
  engine::Transform* name = table ? table->GetEngineElementTransform(NameLabel) : nullptr;
  if (!name) return;
  app::GameEventManager::Instance()->Dispatch(
      DungeonCityBuildingItem::kGuardTalkEvent,
      app::MakeInput(record->BossGeneralIcon(), record->BossGeneralTalk().Str(),
                     Ref<engine::Transform>(&GetTransform()), name->Position(),
                     record->AddVisitNum()));
}

// The state is remembered before the table and record are checked, and it is what `_OnInit`
// compares the next record with. An unknown state is remembered too but changes no element.
void DungeonCityDungeonItem::updateState(int32_t state) {
  cacheState = state;
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  if (!table || !record) return;
  Ref<ui::nTweenGroup> pass = Tween(*table, PassAnimation);
  switch (state) {
    case Locked:
      Show(*table, {TakenCamp}, false);
      Show(*table, {Marker}, true);
      Show(*table, {PassedAllMark, TargetMark, PassAnimation, StateHidden}, false);
      return updateEnemyInfo();
    case Current:
      Show(*table, {TakenCamp}, false);
      Show(*table, {Marker, TargetMark, EntryButton}, true);
      Show(*table, {PassedAllMark, PassAnimation, StateHidden}, false);
      updateEnemyInfo();
      return ClickTipState(false);
    case Passed: {
      ClickTipState(false);
      if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>())
        guide->UpdateGuideCondition(kGuideCondition, record->Dungeon_general_id(), 3, 0, 0, false,
                                    false);
      // Once the whole dungeon is passed its marks speak for it; before that a passed general
      // stays on the road as its taken camp, which a tap sweeps.
      Show(*table, {TakenCamp}, !IsPassAll);
      // A passed general has three looks. With the whole dungeon passed, the boss keeps his entry
      // button, name and passed mark, while the others keep just the mark. Before that, a passed
      // general shows only his taken camp.
      if (IsPassAll && record->IsBoss()) {
        Show(*table, {PassedAllMark, EntryButton}, true);
        Show(*table, {Marker, TargetMark, PassAnimation, StateHidden}, false);
        if (pass) pass->StopImmediate();
        return updateEnemyInfo();
      }
      if (IsPassAll) {
        Show(*table, {PassedAllMark}, true);
        Show(*table,
             {Marker, TargetMark, PassAnimation, EntryButton, NameLabel, BossPortrait, StateHidden},
             false);
        if (pass) pass->StopImmediate();
        return;
      }
      Show(*table,
           {Marker, PassedAllMark, TargetMark, PassAnimation, EntryButton, NameLabel, BossPortrait,
            StateHidden},
           false);
      // Rewound as well as stopped, so that the tween stands at its beginning for a later play.
      if (pass) {
        pass->StopImmediate();
        pass->ResetToBegin();
      }
      return;
    }
    default: return;
  }
}

// Name and portrait are independent, and a template may lack either. An empty name hides the
// label, and the portrait needs both a general not yet passed and an icon other than 0.
void DungeonCityDungeonItem::updateEnemyInfo() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  if (!table || !record) return;
  auto constants = app::ConstDict::Instance();
  const bool passed = record->State() == Passed;
  if (table->Exist(NameLabel)) {
    const std::string& name = record->Dungeon_general_name().Str();
    VTRefDataBaseExtension::SetVisible(*table, NameLabel, !name.empty());
    if (!name.empty()) {
      VTRefDataExtension::SetTextFormat(
          *table, NameLabel, constants->Get(passed ? kPassedEnemyText : kEnemyText), name);
    }
  }
  if (table->Exist(BossPortrait)) {
    const bool show = !passed && record->BossGeneralIcon() != 0;
    VTRefDataBaseExtension::SetVisible(*table, BossPortrait, show);
    if (show) {
      DrawPortraitCell(*table, BossPortrait, record->BossGeneralIcon(), kBossTrailDict,
                       record->BossGeneralTrail());
    }
  }
}

// Switches just the marker's collider: the marker stays visible but takes no hits while `hasTip`
// is false.
void DungeonCityDungeonItem::ClickTipState(bool hasTip) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> marker = table ? table->GetEngineElementSceneObject(Marker) : nullptr;
  if (!marker) return;
  if (Ref<engine::BoxCollider> box = marker->GetComponent<engine::BoxCollider>())
    box->SetEnabled(hasTip);
}

// Makes the entry an event entry. Portrait and name are redrawn on each answer, while the mark and
// its animations follow only a change of state.
void DungeonCityDungeonItem::SetElite(const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& resp) {
  if (!resp) return;
  eliteResponse = resp;
  LType = Event;
  EliteId = resp->Id();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetGeneralSpriteIcon(*table, ElitePortrait, resp->Image(), true, false);
  VTRefDataExtension::SetText(*table, EliteName, resp->Name().Str());
  const int8_t state = resp->State();
  const bool first = !mInitedElite;
  // The same state again ends here, so a repeated answer does not restart the animation.
  if (!first && state == stateElite) return;
  mInitedElite = true;
  stateElite = state;
  // State 1 uses the opening animation, 2 the passing one, 3 hides the mark, and other values
  // leave the mark alone. If the first answer has state 1, the mark is shown with its tween
  // stopped; when state 2 follows, the passing tween plays once.
  const int anim = state == 1 ? EliteOpenAnim : state == 2 ? ElitePassAnim : 0;
  if (state == 3) return Show(*table, {EliteMark}, false);
  if (anim == 0) return;
  Show(*table, {EliteMark}, true);
  if (Ref<ui::nTweenGroup> tween = Tween(*table, anim)) {
    if (first) {
      tween->StopImmediate();
    } else {
      tween->OnStart(false, 1);
    }
  }
}

// Makes the entry an award entry. Awards are matched to elements by key: plain ones take
// `FirstAward` and upwards in list order, a general's soul takes `SoulAward`. Plain awards are
// only shown or hidden here, and their pictures are not set.
void DungeonCityDungeonItem::SetAwards(const List<Ptr<messages::VTQ_ResourceResponse>>& awards) {
  LType = Award;
  HasAward = awards && !awards.Empty();
  GeneralSoulId = 0;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<int> keys;
  int next = FirstAward;
  Ptr<messages::VTQ_ResourceResponse> soul;
  for (const Ptr<messages::VTQ_ResourceResponse>& award : awards) {
    if (!award) continue;
    // A soul does not advance `next`. Of three awards with a soul in the middle, the first gets
    // `FirstAward` and the third `FirstAward` + 1. With several souls, the last one decides the
    // portrait and `GeneralSoulId`.
    if (award->ItemDetail() && award->ItemDetail()->SingleGoodsType() == kSoulGoodsType) {
      keys.push_back(SoulAward);
      GeneralSoulId = award->Resource_id() + kSoulGeneralOffset;
      soul = award;
    } else {
      keys.push_back(next++);
    }
  }
  // Goes through the whole table and not just the award keys, so elements left on by a longer
  // earlier list are switched off too, as is the tip.
  for (const auto& [id, element] : table->GetElements<engine::SceneObject>()) {
    const bool keyed = std::find(keys.begin(), keys.end(), id) != keys.end();
    if (element) element->SetActive(keyed);
  }
  if (soul && table->Exist(SoulAward)) {
    // The item detail cannot be null here, because `soul` is set only for an award that has one.
    const int32_t trait = soul->ItemDetail()->Trait();
    if (Ref<core::IVTRefData> cell =
            DrawPortraitCell(*table, SoulAward, soul->Icon(), kSoulTrailDict, trait)) {
      // `DrawPortraitCell` has already set the sprite icon. The half-length picture is added only
      // where the cell's portrait is a texture element.
      if (cell->GetEngineElement<ui::UITexture>(ui::VTGeneralIconItem::Portrait)) {
        VTRefDataExtension::SetTexture(*cell, ui::VTGeneralIconItem::Portrait, soul->Icon(),
                                       static_cast<int>(app::VTLResType::TextureRoleHalfImage));
      }
    }
    if (table->Exist(AwardTint)) {
      VTRefDataExtension::SetColor(*table, AwardTint,
                                   app::ColorDict::GetColor(kTraitColours, trait, 1.0f));
    }
  }
  if (mapData) SetGuideId(Object(), mapData->FunctionId());
}

void DungeonCityDungeonItem::hideAllAwards() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const auto& [id, element] : table->GetElements<engine::SceneObject>()) {
    if (element) element->SetActive(false);
  }
}

// The tip needs a visible first award, so none appears once `hideAllAwards` has switched the
// awards off.
void DungeonCityDungeonItem::ShowTip(bool isShow) {
  if (LType != Award) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool show = isShow && VTRefDataBaseExtension::GetVisible(*table, FirstAward, true);
  VTRefDataBaseExtension::SetVisible(*table, AwardTip, show);
  // Starting the timeline shows its node, so a hidden tip's stays where it is.
  if (Ref<ui::nTweenGroup> tween = show ? Tween(*table, AwardTip) : nullptr) {
    tween->ResetToBegin();
    tween->OnStart(true, 1);
  }
}

bool DungeonCityDungeonItem::TipIsExist() {
  Ref<core::IVTRefData> table = RefData();
  return table && VTRefDataBaseExtension::GetVisible(*table, AwardTip, true);
}

// True means that a story takes over the tap, and callers then open no fight and ask for no sweep.
// The condition is put to the story manager anew at each tap.
bool DungeonCityDungeonItem::StartsStory() const {
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  return record && app::StoryMgr::Instance()->UpdateCondition(kStoryCondition,
                                                              record->Dungeon_general_id(), 1);
}

// A tap is judged by the key and then by the record's state. Keys other than the three named ones
// count as a tap on an award and do nothing on other kinds of entry.
void DungeonCityDungeonItem::OnFunction(int keyEvent) {
  const Ptr<messages::VTQ_DungeonGeneralResponse>& record = VTThriftData();
  const int32_t dungeon = dungeonMapResponse ? dungeonMapResponse->Dungeon_id() : 0;
  const int32_t map = DungeonMapId();
  auto dialogs = resources::DialogMgr::Instance();
  switch (keyEvent) {
    case FightKey:
      if (!record) return;
      if (record->State() == Locked)
        return dialogs->OpenMessage(kLockedText, false, resources::DialogMgr::kMessageDialog,
                                    kMessagePriority);
      if (record->State() == Current) {
        // The story is asked first; when one starts, this tap opens no formation editor.
        if (StartsStory()) return;
        return dungeon_city::OpenFight(dungeon, map, record->Dungeon_general_id());
      }
      if (record->State() == Passed && !StartsStory())
        SendDungeon(DungeonCityView::SweepOfferReq, dungeon, map, 0);
      return;
    case EliteKey:
      // A goto from the server runs only within the scene manager's own limits.
      if (eliteResponse && !eliteResponse->CmdGoTo().Empty() && eliteResponse->State() >= 1)
        RunGoto(eliteResponse->CmdGoTo().Str());
      return;
    case TipKey:
      if (ParentView && ParentView->HasAwardTip() && LType == DungeonGeneral)
        dialogs->AddHint(app::ConstDict::Instance()->Get(kTakeAwardFirstText), 0, 0, true, 2, 0);
      return;
    default:
      if (LType != Award) return;
      if (ParentView && ParentView->IsCanGetAward(*this)) {
        if (!HasAward) return;  // taken already: a second tap asks for nothing (mended)
        HasAward = false;
        hideAllAwards();
        // The view learns that the last award is being taken before the request goes out, so it
        // knows this by the time the answer comes.
        if (IsLast) ParentView->SetIsGetLastAward(true);
        return SendDungeon(DungeonCityView::TakeAwardReq, dungeon, map, 0);
      }
      // An award that cannot be taken yet still answers the tap: a soul whose general the manager
      // knows opens that general's view, and the rest show the locked message.
      if (GeneralSoulId != 0 && state::GeneralMgr::Instance()->IsGeneral(GeneralSoulId))
        return state::GeneralMgr::OpenGeneralView(GeneralSoulId);
      dialogs->OpenMessage(kLockedText, false, resources::DialogMgr::kMessageDialog,
                           kMessagePriority);
  }
}

void DungeonCityDungeonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityDungeonItem>(
      [](engine::ComponentDescriber<DungeonCityDungeonItem>&) {});
}

// The level entry. ---------------------------------------------------------------------------

void DungeonCityLevelItem::_OnAwake() {
  DungeonCityMapItem::_OnAwake();
  // Level changes reach this item through `UpdatePlayerAttribute` from here on. `_OnDestroy` must
  // undo the registration with the same attribute, or the manager would keep calling a destroyed
  // item.
  state::PlayerMgr::Instance()->Register(this, state::PlayerAttribute::playerLevel, true);
}

void DungeonCityLevelItem::_OnDestroy() {
  // The manager may be gone before the city's objects at shutdown, so it is asked for only while
  // it exists.
  if (state::PlayerMgr::HasInstance())
    state::PlayerMgr::Instance()->Unregister(this, state::PlayerAttribute::playerLevel);
  DungeonCityMapItem::_OnDestroy();
}

void DungeonCityLevelItem::_OnInit() {
  DungeonCityMapItem::_OnInit();
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  auto constants = app::ConstDict::Instance();
  const std::string target =
      constants->GetStringDictValue(DungeonCityView::kCityNames, record->Skip_dungeon_id()).Str();
  const int8_t state = record->State();
  // States 0 and 1 look alike apart from the label text and the required level. State 2 keeps only
  // the unconquered mark, with an animation on arrival, and state 3 shows the road. Other values
  // blank the label and leave the marks as they are.
  switch (state) {
    case 0:
    case 1:
      Show(*table, {Road}, false);
      VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, record->Icon(), true, false);
      Show(*table, {Portrait, LockedMark, OpenMark, UnconqueredMark}, true);
      break;
    case 2:
      Show(*table, {Portrait, Road, LockedMark, OpenMark}, false);
      Show(*table, {UnconqueredMark}, true);
      // `_state` still holds the state of the previous drawing, so a refresh that stays at 2 does
      // not replay the animation.
      if (state != _state) {
        Show(*table, {PassAnimation}, true);
        if (Ref<ui::nTweenGroup> tween = Tween(*table, PassAnimation)) {
          tween->SetFinish(Bind(this, [this] {
            if (Ref<core::IVTRefData> t = RefData()) Show(*t, {PassAnimation}, false);
          }));
          tween->ResetToBegin();
          tween->OnStart(true, 1);
        }
      }
      break;
    case 3:
      Show(*table, {Portrait, LockedMark, OpenMark, UnconqueredMark}, false);
      Show(*table, {Road}, true);
      break;
    default: VTRefDataExtension::SetText(*table, StateLabel, "");
  }
  if (state >= 0 && state <= 3) {
    VTRefDataExtension::SetTextFormat(
        *table, StateLabel, constants->GetStringDictValue(kStateTexts, state).Str(), target);
  }
  ShowRequiredLevel(
      state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::playerLevel));
  // Stored last, because the comparison for state 2 above needs the old value.
  _state = state;
}

// Called for a new record and for a new player level, so the label is right whichever changes
// first. In state 0 with a required level of 30, it shows at level 29 and is hidden at 30. In the
// other states it is always hidden.
void DungeonCityLevelItem::ShowRequiredLevel(int32_t playerLevel) {
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const bool needed = record->State() == 0 && playerLevel < record->RequiredPlayerLevel();
  VTRefDataBaseExtension::SetVisible(*table, RequiredLevelLabel, needed);
  if (needed) {
    VTRefDataExtension::SetTextFormat(*table, RequiredLevelLabel,
                                      app::ConstDict::Instance()->Get(kRequiredLevelText),
                                      record->RequiredPlayerLevel());
  }
}

void DungeonCityLevelItem::UpdatePlayerAttribute(const std::any& value,
                                                 state::PlayerAttribute attribute,
                                                 state::AttributeValueType valueType) {
  (void)valueType;
  if (attribute != state::PlayerAttribute::playerLevel) return;
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  if (!record || record->State() != 0) return;
  // The pointer form of `any_cast` gives null for another type instead of throwing. The level then
  // counts as 0, so a positive requirement is shown.
  const int32_t* level = std::any_cast<int32_t>(&value);
  ShowRequiredLevel(level ? *level : 0);
}

void DungeonCityLevelItem::OpenFight() {
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  if (record) {
    // The qualified name is needed: a plain `OpenFight` would find this member function and not
    // the free one.
    dungeon_city::OpenFight(record->Dungeon_id(), record->Dungeon_map_id(),
                            record->Dungeon_general_id());
  }
}

void DungeonCityLevelItem::OnFunction(int keyCode) {
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  if (!record) return;
  switch (keyCode) {
    case FightKey:
      // Tapping the entry fights in state 1 and asks to travel to the dungeon it leads to in state
      // 2. The menu's fight key also opens the fight in state 0, and in state 3 goes to the
      // conquest map.
      if (record->State() == 1) return OpenFight();
      if (record->State() == 2)
        SendDungeon(DungeonCityView::GoToDungeonReq, record->Skip_dungeon_id(), 0, 0);
      return;
    case NotOpenKey:
      setMenuVisible(false);
      return resources::DialogMgr::Instance()->ShowNotOpenTip(kNotOpenText);
    case MenuFightKey:
      if (record->State() == 0 || record->State() == 1) OpenFight();
      if (record->State() == 3) gotoConquer(false);
      return setMenuVisible(false);
    case CloseMenuKey: return setMenuVisible(false);
    default: return;
  }
}

void DungeonCityLevelItem::setMenuVisible(bool visible) {
  // Only an opening calls on the view, and before this menu is shown, so that other menus are
  // closed first. A closing call does not go back to the view.
  if (visible && ParentView) ParentView->HideMenus();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, Menu, visible);
  VTRefDataBaseExtension::SetVisible(*table, StateLabel, !visible);
}

void DungeonCityLevelItem::gotoConquer(bool byAnim) {
  (void)byAnim;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->Remove(kMultipleCityScene, true, true);
  Ptr<messages::VTQ_DungeonPathResponse> path = VTThriftData();
  // The city scene has already been told to go, so the callback holds the record itself and is not
  // bound to this item.
  screens->LoadAsync(world_map::VTConquerView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([path](Ref<ui::IVTSceneViewer> view) {
                       if (auto map = RefCast<world_map::VTConquerView>(view))
                         map->CaptureDungeonLevel(path);
                     }));
}

void DungeonCityLevelItem::OnFocusAnim() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> effect =
      table ? table->GetEngineElementSceneObject(FocusEffect) : nullptr;
  if (!effect) return;
  effect->SetActive(true);
  const Ptr<messages::VTQ_DungeonPathResponse>& record = VTThriftData();
  engine::Transform* under = &GetTransform();
  // In state 2 the portrait is hidden and the unconquered mark stands in the entry's place, so the
  // effect is hung on that mark. Otherwise it goes under the item's own transform.
  if (record && record->State() == 2 && table->Exist(UnconqueredMark))
    under = table->GetEngineElementTransform(UnconqueredMark);
  if (under) effect->GetTransform().SetParent(under, false);
  core::VTTickHelper::Waitfor(Bind(this,
                                   [effect] {
                                     // The wait is longer than one frame, so the effect is tested
                                     // again before it is hidden.
                                     if (effect) effect->SetActive(false);
                                   }),
                              kFocusTime, this);
}

void DungeonCityLevelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityLevelItem>([](engine::ComponentDescriber<DungeonCityLevelItem>&) {});
}

// Function items and positions. --------------------------------------------------------------

int32_t DungeonCityFunctionItem::FunctionType() const {
  // The last two decimal digits of the function id give the type: 1203 gives 3. The -1 cannot be
  // mistaken for the type of a valid, non-negative id.
  return _mapData ? _mapData->FunctionId() % 100 : -1;
}

void DungeonCityFunctionItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

// With an animation the command runs from its finish callback, which is set before the start;
// without one it runs at once. Another tap during the animation rewinds it.
void DungeonCityFunctionItem::OnFunction() {
  if (!anim) return handleEvent();
  anim->SetFinish(Bind(this, &DungeonCityFunctionItem::handleEvent));
  anim->ResetToBegin();
  anim->OnStart(true, 1);
}

// A command of the map's data runs only within the scene manager's own limits.
void DungeonCityFunctionItem::handleEvent() {
  if (_mapData && !_mapData->GotoCmd().Empty()) RunGoto(_mapData->GotoCmd().Str());
}

void DungeonCityPosition::Describe(engine::ComponentRegistry& registry) {
  // Templates find the members by these strings, so a renamed C++ member has to keep its string.
  registry.Register<DungeonCityPosition>([](engine::ComponentDescriber<DungeonCityPosition>& d) {
    d.Field("functionId", &DungeonCityPosition::functionId)
        .Field("gotoCmd", &DungeonCityPosition::gotoCmd)
        .Field("guid", &DungeonCityPosition::guid);
  });
}

void DungeonCitySpPosition::OnFunction() {
  if (BuildPosId < kFirstPanelPosition || BuildPosId > kLastPanelPosition || !ParentView) return;
  // The reference is captured in place of `this`, so the load callback needs only the view and
  // tests it again when the panel has opened.
  Ref<DungeonCityView> view = ParentView;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(VTQDungeonPanel::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([view](Ref<ui::IVTSceneViewer> panel) {
                       if (!panel || !view) return;
                       // Sent only once the panel has loaded, because the answer is handed to the
                       // dungeon panel only while it is open. An earlier request could be answered
                       // before there is a panel to take it.
                       SendDungeon(DungeonCityView::SingleCityReq, view->DungeonId(), 0, 0);
                       // The receiver is found by the text "SetTitle", so renaming that method
                       // means changing the string here too.
                       panel->GetSceneObject()->SendMessage("SetTitle", view->DungeonName());
                     }));
}

void DungeonCitySpPosition::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCitySpPosition>(
      [](engine::ComponentDescriber<DungeonCitySpPosition>& d) {
        d.Field("ParentView", &DungeonCitySpPosition::ParentView)
            .Field("BuildPosId", &DungeonCitySpPosition::BuildPosId)
            .Method("OnFunction", &DungeonCitySpPosition::OnFunction);
      });
}

// A free function, since the item's class declares no `Describe` of its own. The installer
// declares it by hand and not through a header, so a changed signature must be changed there as
// well.
void DungeonCityFunctionItemDescribe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityFunctionItem>(
      [](engine::ComponentDescriber<DungeonCityFunctionItem>& d) {
        d.Field("anim", &DungeonCityFunctionItem::anim)
            .Method("OnFunction", &DungeonCityFunctionItem::OnFunction);
      });
}

}  // namespace vt::dungeon_city
