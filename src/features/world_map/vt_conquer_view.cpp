/*
 * Draws the world map and turns taps on its cities into screens, hints or requests. Player
 * attributes decide which city is current, while events with server records decide the marks of
 * occupation, output and garrison. Ids that arrive before _OnStart are only stored, and the start
 * draws them. Progress is drawn before the server's records, because these override the city
 * picture and read the progress to decide on the portrait. What _OnAwake registers, _OnDestroy
 * removes, and the land picture is let go while the map is cached.
 */
#include "features/world_map/vt_conquer_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/managers/dungeon_level_tip_manager.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/world_map/open_ground.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_views.h"
#include "features/world_map/world_map_loads.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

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
constexpr int kOccupationPictures = 22791;
constexpr int kRefreshSeconds = 228000;
constexpr int kConditionsShown = 2;

// Registration in _OnAwake and removal in _OnDestroy both walk this array, so the two cannot drift
// apart. An attribute added here also needs a case in UpdatePlayerAttribute, which ignores those
// it does not know.
constexpr PlayerAttribute kFollowed[] = {
    PlayerAttribute::next_dungeon_id, PlayerAttribute::dungeon_id,
    PlayerAttribute::worldDungeonState, PlayerAttribute::countyResourcesState};

// Occupation states of a city as the map draws them.
enum Occupation : int32_t { Free = 1, Garrisoned = 2, Occupied = 3, Robbed = 4 };

// A floating hint over the screen: the first hint place, shown until its time is up.
void FloatingHint(const std::string& text) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(text, kHintPlace, 0, true, kFloating, 0);
}

// What opens a city, or nothing for a city the table names no condition for: a pattern with
// nothing in it would read as a stray word under the city.
std::string Condition(int32_t city) {
  auto constants = app::ConstDict::Instance();
  const std::string condition = constants->GetStringDictValue(kConditions, city).Str();
  if (condition.empty()) return {};
  const std::string pattern = constants->Get(kConditionText);
  // Without its pattern the condition still says what opens the city.
  return pattern.empty() ? condition : Format(pattern, condition);
}

void ShowParts(core::IVTRefData& parts, std::initializer_list<int> ids, bool visible) {
  for (int id : ids) VTRefDataBaseExtension::SetVisible(parts, id, visible);
}

// The stage of the output marker for `time` against the stage thresholds: the last stage begins
// at the fourth threshold itself, the others just past theirs.
int OutputStage(int32_t time) {
  // With thresholds of, say, 10, 20, 30 and 40, a time of 10 gives stage 1, 11 gives 2, 39 gives 4
  // and 40 gives 5. A missing threshold reads as 0, so without the whole table any positive time
  // gives stage 5.
  auto constants = app::ConstDict::Instance();
  auto threshold = [&](int k) { return constants->GetI32DictValue(kOutputStages, k, 0); };
  if (time <= threshold(1)) return 1;
  if (time <= threshold(2)) return 2;
  if (time <= threshold(3)) return 3;
  if (time < threshold(4)) return 4;
  return 5;
}

}  // namespace

void VTConquerView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  HoldLand(true);
  for (PlayerAttribute attribute : kFollowed)
    state::PlayerMgr::Instance()->Register(this, attribute, true);
  Announce();
  auto events = app::GameEventManager::Instance();
  // Each registration from here on has its counterpart in _OnDestroy. Removal builds the handler
  // anew from the same object and method, so a change to an event or a handler here must be made
  // there as well.
  events->Register(VTConquerCtrl::CitiesEvent, Bind(this, &VTConquerView::OnCities));
  events->Register(VTConquerCtrl::CollectedEvent, Bind(this, &VTConquerView::OnCollected));
  events->Register(SatrapNewView::kExpelledEvent, Bind(this, &VTConquerView::OnExpelled));
  events->Register(app::GameEventConst::UPDATE_SATRAP_REFRESH,
                   Bind(this, &VTConquerView::OnSatrapsChanged));
  events->Register(VTConquerCtrl::OccupationEvent, Bind(this, &VTConquerView::OnOccupation));
  events->Register(VTConquerCtrl::OutputEvent, Bind(this, &VTConquerView::OnOutput));
  events->Register(app::GameEventConst::SCALE_CAMERA_SIZE, Bind(this, &VTConquerView::OnZoom));
  events->Register(SatrapNewView::kGarrisonChangedEvent,
                   Bind(this, &VTConquerView::OnGarrisonChanged));
  events->Register(app::GameEventConst::MAINUI_VISIBLE,
                   Bind(this, &VTConquerView::OnMainUIVisible));
}

void VTConquerView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The map's parts are all awake now; the progress that arrived before is drawn at once.
  started_ = true;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> map =
      table && table->Exist(MapPanel) ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  Ref<ui::UIScrollView> scroll = map ? map->GetComponent<ui::UIScrollView>() : nullptr;
  if (scroll) scroll->onDragStarted = Bind(this, &VTConquerView::OnDragStarted);
  // The Invade button goes with the HUD's buttons: a map drawn without a HUD has none.
  Ref<resources::NoticeSceneView> notice = resources::NoticeSceneView::Current();
  Ref<engine::SceneObject> hud = notice ? notice->mainUI() : nullptr;
  if (table)
    VTRefDataBaseExtension::SetVisible(*table, InvadeButton, hud && hud->ActiveInHierarchy());
  // Draws from the ids stored so far. Calls made before started_ was set returned without drawing,
  // so this is also the run that sets up the cities.
  updateDungeonProgress();
  // The start asks for the bar only if none is there and no load has begun, which keeps it from
  // requesting a second one.
  if (!_cityReturnBar && !_isLoading) LoadSingleCityComponent(realDungeonId);
  auto constants = app::ConstDict::Instance();
  // A missing setting reads as 0. The first time given to Repeat is then 0 as well, while the
  // second falls back on kDefaultRefreshSeconds.
  const float period = static_cast<float>(constants->GetI32(kRefreshSeconds, 0));
  core::VTTickHelper::Repeat(Bind(this,
                                  [this] {
                                    // While the map's object is inactive, for instance hidden
                                    // under another screen, no request goes out. The callback does
                                    // not end the repeat, so requests resume once the map is
                                    // active again.
                                    if (Object().ActiveInHierarchy()) {
                                      net::RequestFactory::SendVTQ_WorldMapCommonRequest(Refresh);
                                    }
                                  }),
                             period, period > 0 ? period : kDefaultRefreshSeconds, this);
}

void VTConquerView::_OnDestroy() {
  // The managers may be gone already when the scene is torn down, so each is asked for only if it
  // still exists.
  if (state::PlayerMgr::HasInstance()) {
    for (PlayerAttribute attribute : kFollowed)
      state::PlayerMgr::Instance()->Unregister(this, attribute);
  }
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(VTConquerCtrl::CitiesEvent, Bind(this, &VTConquerView::OnCities));
    events->UnRegister(VTConquerCtrl::CollectedEvent, Bind(this, &VTConquerView::OnCollected));
    events->UnRegister(SatrapNewView::kExpelledEvent, Bind(this, &VTConquerView::OnExpelled));
    events->UnRegister(app::GameEventConst::UPDATE_SATRAP_REFRESH,
                       Bind(this, &VTConquerView::OnSatrapsChanged));
    events->UnRegister(VTConquerCtrl::OccupationEvent, Bind(this, &VTConquerView::OnOccupation));
    events->UnRegister(VTConquerCtrl::OutputEvent, Bind(this, &VTConquerView::OnOutput));
    events->UnRegister(app::GameEventConst::SCALE_CAMERA_SIZE, Bind(this, &VTConquerView::OnZoom));
    events->UnRegister(SatrapNewView::kGarrisonChangedEvent,
                       Bind(this, &VTConquerView::OnGarrisonChanged));
    events->UnRegister(app::GameEventConst::MAINUI_VISIBLE,
                       Bind(this, &VTConquerView::OnMainUIVisible));
  }
  // Has no effect if _OnCachePush has already let the picture go.
  HoldLand(false);
  VTSceneViewerNoneResponse::_OnDestroy();
}

void VTConquerView::HoldLand(bool hold) {
  // Repeated calls with the same value are ignored, so this view holds the picture at most once.
  // Awake, cache push, cache pop and destroy thus give hold, release, hold, release, and a destroy
  // straight after a cache push does not release twice.
  if (hold == holdsLand_) return;
  holdsLand_ = hold;
  if (hold) return ui::UIAssetLibrary::HoldPicture(kLandAtlas);
  ui::UIAssetLibrary::LetPictureGo(kLandAtlas);
}

void VTConquerView::_OnForceground(bool topViewerIsfullScreen) {
  Announce();
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
  // The allied cities' map hides the HUD's bar that leads to it; back here it leads there again.
  if (_cityReturnBar) _cityReturnBar->SetActive(true);
  // A single city closed over the map (not cached under it) leaves the HUD showing its visit
  // card in place of the day's activities: back here the HUD gives the activities back, as it
  // does when the map comes back from the cache.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::RRESH_HIDE_GENERAL_DATA,
                                              nullptr);
  // Back on top of everything: screens cached only for the way back from here can go.
  if (resources::SceneMgr::HasInstance()) resources::SceneMgr::Instance()->ReduceScenes();
}

void VTConquerView::_OnCachePush() {
  VTSceneViewerNoneResponse::_OnCachePush();
  if (_cityReturnBar) _cityReturnBar->SetActive(false);
  // The cached map does not need its land picture; _OnCachePopPre takes hold of it again before
  // the panels are drawn.
  HoldLand(false);
}

// Before the map's panels are drawn again: its land is back first.
void VTConquerView::_OnCachePopPre() {
  VTSceneViewerNoneResponse::_OnCachePopPre();
  HoldLand(true);
}

void VTConquerView::_OnCachePop() {
  VTSceneViewerNoneResponse::_OnCachePop();
  if (_cityReturnBar) _cityReturnBar->SetActive(true);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::RRESH_HIDE_GENERAL_DATA,
                                              nullptr);
}

void VTConquerView::Announce() {
  // The kind travels as a plain integer, 999 for World, so a listener has to read the first
  // parameter as int32_t and not as the enum.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::CHANGE_RETURN_ICON,
      app::MakeInput(static_cast<int32_t>(VTMapType::World)), nullptr, true);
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
  // Any negative id stands for the current city. While currentDungeonId is still -1, before the
  // cities are set up, the range check below turns the request away and the caller gets null.
  if (id < 0) id = currentDungeonId;
  // Cities are numbered from 1 to the slot count, the last one included.
  if (id < 1 || id > CityCount()) return nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(FirstCity + id)) return nullptr;
  return table->GetEngineElement<VTConquerItem>(FirstCity + id);
}

// Unlike GetConquerItem, this does not take a negative id for the current city: the id goes
// straight into the table key. Each missing link on the way to the picture gives null, so a caller
// must expect no texture.
Ptr<engine::Texture> VTConquerView::GetConquerItemTexture(int32_t id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(FirstCity + id)) return nullptr;
  Ref<engine::SceneObject> city = table->GetEngineElementSceneObject(FirstCity + id);
  Ref<core::IVTRefData> parts = city ? city->GetComponent<core::IVTRefData>() : nullptr;
  Ref<ui::UITexture> picture =
      parts && parts->Exist(VTConquerItem::CityPicture)
          ? parts->GetEngineElement<ui::UITexture>(VTConquerItem::CityPicture)
          : nullptr;
  return picture ? picture->mainTexture() : nullptr;
}

void VTConquerView::RepositionFightTag(engine::Transform* anchor) {
  Ref<core::IVTRefData> table = RefData();
  // A single tag serves the whole map. The city that becomes current calls this from SetState with
  // its own anchor, and the tag is moved there. Without an anchor it stays where it was.
  if (!anchor || !table || !table->Exist(FightTag)) return;
  Ref<ui::nTweenGroup> tag = table->GetEngineElement<ui::nTweenGroup>(FightTag);
  if (!tag) return;
  core::TransformExtension::Default(tag->GetTransform(), anchor, true);
  // Hidden until a city is current.
  tag->Object().SetActive(true);
  tag->OnStart(false, 1.0f);
}

void VTConquerView::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                          state::AttributeValueType) {
  switch (attributeType) {
    case PlayerAttribute::dungeon_id:
      // A value of another type leaves the stored id as it was, but the map is still drawn again.
      if (const int32_t* v = std::any_cast<int32_t>(&val)) realDungeonId = *v;
      // The next dungeon wins over the real one whenever it is set. With next 7 and real 6 the map
      // is drawn around city 7; with next 0 it is drawn around city 6.
      UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
      UpdateDungeonWorld();
      // Before the start the start itself places the component.
      if (started_) LoadSingleCityComponent(realDungeonId);
      return;
    case PlayerAttribute::next_dungeon_id:
      if (const int32_t* v = std::any_cast<int32_t>(&val)) nextDungeonId = *v;
      UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
      UpdateDungeonWorld();
      return;
    case PlayerAttribute::worldDungeonState:
      // Applied at once, without waiting for the start as the progress does. Only the cities named
      // in the value change: one that is absent keeps its marks, and one with 0 loses its
      // portrait.
      if (const auto* garrisons = std::any_cast<Map<int32_t, int32_t>>(&val);
          garrisons && *garrisons) {
        for (const auto& [city, icon] : *garrisons) {
          if (Ref<VTConquerItem> item = GetConquerItem(city)) item->Garrison(icon);
        }
      }
      return;
    case PlayerAttribute::countyResourcesState:
      // A notice of 0 or less switches off a notification already made, 2 shows its urgent icon
      // and any other positive number the common one.
      if (const auto* notices = std::any_cast<Map<int32_t, int32_t>>(&val); notices && *notices) {
        for (const auto& [city, notice] : *notices) {
          if (Ref<VTConquerItem> item = GetConquerItem(city)) item->AttachNotify(notice);
        }
      }
      return;
    default: return;
  }
}

void VTConquerView::updateDungeonProgress() {
  UpdateDungeonMap(nextDungeonId >= 1 ? nextDungeonId : realDungeonId);
  UpdateDungeonWorld();
}

void VTConquerView::UpdateDungeonMap(int32_t dungeonId) {
  // Until the start the call changes nothing, not even currentDungeonId, so the setup of the
  // cities below is still due when _OnStart draws.
  if (!started_ || !RefData()) return;
  auto constants = app::ConstDict::Instance();
  int n = CityCount();
  float speed = kMoveSpeed;
  // A currentDungeonId of -1 means the cities have not been set up yet. This block gives each
  // named slot its parent, name and kind and hides the others. It runs before the states are
  // drawn, as those need the kind.
  if (currentDungeonId == -1) {
    Map<int32_t, protocol::String> names = constants->GetStringDict(kCityNames);
    Map<int32_t, int32_t> kinds = constants->GetI32Dict(kCityKinds);
    for (int k = 1; k <= n; ++k) {
      Ref<VTConquerItem> item = GetConquerItem(k);
      if (!item) continue;
      if (names && names.ContainsKey(k)) {
        // Has to be set before the loop that draws the states: SetState moves the fight tag
        // through ParentView and skips it when there is none.
        item->ParentView = Ref<VTConquerView>(this);
        item->Init(k, names.At(k).Str(), static_cast<VTMapType>(kinds ? kinds.Get(k, 0) : 0));
      } else {
        item->Object().SetActive(false);
      }
    }
    // From here on only the named cities take part.
    n = names ? names.Count() : 0;
    speed = kFirstMoveSpeed;
  }
  // Ends the setup phase and makes GetConquerItem(-1) return this city from now on.
  currentDungeonId = dungeonId;
  int conditionsShown = 0;
  // With dungeonId 5, cities 1 to 4 are unlocked, 5 is current and the rest are locked. Of the
  // locked ones, 6 and 7 may show what opens them, in colours 1 and 2, and from 8 on there is no
  // text.
  for (int k = 1; k <= n; ++k) {
    Ref<VTConquerItem> item = GetConquerItem(k);
    if (!item) continue;
    if (k < dungeonId) {
      item->SetState(VTConquerProgress::Unlock);
      item->UpdateUnlockCondition(false, {}, 0);
    } else if (k > dungeonId) {
      item->SetState(VTConquerProgress::Lock);
      const bool next = conditionsShown < kConditionsShown;
      const std::string condition = next ? Condition(k) : "";
      item->UpdateUnlockCondition(!condition.empty(), condition, conditionsShown + 1);
      // Counted even when the city has no condition text, so such a city uses up one of the two
      // places and the text does not move on to a city further away.
      if (next) ++conditionsShown;
    } else {
      item->SetState(VTConquerProgress::Current);
      item->UpdateUnlockCondition(false, {}, 0);
      MoveTo(item->GetFocusRoot(), true, nullptr, speed);
    }
  }
}

void VTConquerView::UpdateDungeonWorld() {
  if (!started_) return;
  Cities cities = VTConquerCtrl::Instance()->WorldMapResponseList();
  if (!cities) return;
  // The loop runs over a copy, so a change to the controller's list while the cities are drawn
  // does not disturb it.
  for (const Ptr<WorldMapResponse>& city : cities.Copy()) {
    if (!city) continue;
    Ref<VTConquerItem> item = GetConquerItem(city->Dungeon_id());
    Ref<core::IVTRefData> parts = item ? item->RefData() : nullptr;
    if (!parts) continue;
    VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::BannerSprite, false);
    // Time is stored before the drawing below, because LoadNoOccupiedData takes the output marker
    // from the item and not from the record. A tap reads both values later to decide whether there
    // is something to collect.
    item->time = city->Time();
    item->stateOccupy = city->State();
    if (city->State() == Free || city->State() == Garrisoned) {
      LoadNoOccupiedData(*item);
    } else if (city->State() == Occupied) {
      LoadOccupiedData(*item, *city);
    } else {
      // Robbed and unknown states lose smoke, banner and output marker, but keep the city and
      // occupation pictures as they were drawn last.
      ShowParts(
          *parts,
          {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite, VTConquerItem::OutputMarker},
          false);
    }
    const auto& owner = city->WorldMapOwner();
    // A record without an owner ends here, so the city's portrait, frame and empty mark stay as
    // they are.
    if (!owner) continue;
    item->userId = owner->User_id();
    // A city whose record names no general shows no face: an occupier's face stays no longer
    // than the answer that tells of his going.
    VTRefDataBaseExtension::SetVisible(
        *parts, VTConquerItem::Portrait,
        item->State() != VTConquerProgress::Current && city->General_icon() >= 1);
    VTRefDataExtension::SetGeneralSpriteIcon(*parts, VTConquerItem::Portrait, city->General_icon(),
                                             true);
    VTRefDataExtension::SetSpriteName(*parts, VTConquerItem::PortraitFrame,
                                      city->State() == Robbed ? kRobbedFrameSprite : kFrameSprite);
    // The empty mark is off by default. It comes back only for a city that names a general and
    // carries a troop record whose list of sites is missing or empty; without a troop record it
    // stays off.
    VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::EmptyGarrison, false);
    if (city->General_icon() >= 1 && city->WorldMapTroops()) {
      const auto& sites = city->WorldMapTroops()->General_site();
      VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::EmptyGarrison,
                                         !sites || sites.Empty());
    }
  }
}

// Draws a city in its owner's hands. The marker depends on item.time, so a caller with a newer
// time has to store it first. Below 1 there is no output and the marker is hidden.
void VTConquerView::LoadNoOccupiedData(VTConquerItem& item) {
  Ref<core::IVTRefData> parts = item.RefData();
  if (!parts) return;
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::CityPicture, 1.0f);
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::OccupationPicture, 0.0f);
  ShowParts(*parts, {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite}, false);
  if (item.time < 1) {
    VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::OutputMarker, false);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::OutputMarker, true);
  VTRefDataExtension::SetSpriteName(
      *parts, VTConquerItem::OutputMarker,
      app::ConstDict::Instance()->GetStringDictValue(kOutputSprites, OutputStage(item.time)).Str());
}

void VTConquerView::LoadOccupiedData(VTConquerItem& item, const WorldMapResponse& city) {
  Ref<core::IVTRefData> parts = item.RefData();
  if (!parts) return;
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::CityPicture, 0.0f);
  VTRefDataExtension::SetAlpha(*parts, VTConquerItem::OccupationPicture, 1.0f);
  const int32_t picture =
      app::ConstDict::Instance()->GetI32DictValue(kOccupationPictures, city.Dungeon_id(), 0);
  // An id of 0 means that the table has no picture for this city, and the texture already in place
  // is kept.
  if (picture != 0 && parts->Exist(VTConquerItem::OccupationPicture)) {
    VTRefDataExtension::SetTexture(*parts, VTConquerItem::OccupationPicture, picture, kUIImage,
                                   nullptr, VTConquerItem::kLoadPriority);
  }
  ShowParts(*parts, {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite}, true);
  VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::OutputMarker, false);
  // Every drawing of an occupied city comes through here, including those after a full list, so
  // the old smoke is destroyed first. Otherwise each refresh would add another one under the same
  // anchor.
  if (item.wolfSmokeObj) item.wolfSmokeObj->Scene().Destroy(item.wolfSmokeObj);
  item.wolfSmokeObj = nullptr;
  if (engine::Transform* anchor = parts->GetEngineElementTransform(VTConquerItem::SmokeAnchor)) {
    // The load may finish after the city has gone, so the callback tests this reference before
    // using it.
    Ref<VTConquerItem> owner(&item);
    app::LoadObjectUnder(kSmokeParticle, static_cast<app::VTLResType>(kParticle), *anchor,
                         VTConquerItem::kLoadPriority,
                         Bind(&item, [owner](Ref<engine::SceneObject> smoke) {
                           if (!smoke || !owner) return;
                           // A later drawing has placed smoke of its own meanwhile.
                           if (owner->wolfSmokeObj)
                             owner->wolfSmokeObj->Scene().Destroy(owner->wolfSmokeObj);
                           owner->wolfSmokeObj = smoke;
                         }));
  }
  VTRefDataExtension::SetSpriteName(*parts, VTConquerItem::BannerSprite, city.Banner_icon());
}

void VTConquerView::ForEachCity(
    const Ptr<app::InputEventParam>& param,
    const std::function<void(VTConquerItem&, const WorldMapResponse&)>& f) {
  // The event has to carry the list as its first parameter; anything else means no cities. Null
  // records and records whose id matches no slot are skipped, so the handlers passed in get valid
  // references and need no checks of their own.
  Cities cities = param ? param->GetParam<Cities>(0) : nullptr;
  if (!cities) return;
  for (const Ptr<WorldMapResponse>& city : cities.Copy()) {
    if (!city) continue;
    if (Ref<VTConquerItem> item = GetConquerItem(city->Dungeon_id())) f(*item, *city);
  }
}

Ptr<app::OutEventParam> VTConquerView::OnCities(const Ptr<app::InputEventParam>&) {
  // The event's list is not read. ParseResponse stores the list in the controller before it
  // dispatches, so the drawing finds the same cities there.
  UpdateDungeonWorld();
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnCollected(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [](VTConquerItem& item, const WorldMapResponse&) {
    // Resetting the time also changes the next tap: OnFunction collects only from 1 up, so the
    // city now opens its screen instead of sending another request.
    item.time = 0;
    if (Ref<core::IVTRefData> parts = item.RefData())
      VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::OutputMarker, false);
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnOutput(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [this](VTConquerItem& item, const WorldMapResponse& city) {
    // Stored first, since LoadNoOccupiedData picks the marker's stage from it. That call also
    // removes smoke, banner and occupation picture, so an output reply draws the city as
    // unoccupied.
    item.time = city.Time();
    LoadNoOccupiedData(item);
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnOccupation(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [this](VTConquerItem& item, const WorldMapResponse& city) {
    // Kept for OnFunction, which refuses to collect from a city that is occupied or robbed.
    item.stateOccupy = city.State();
    if (city.State() == Occupied) {
      LoadOccupiedData(item, city);
    } else {
      // The time of this reply is not taken over, so the marker that returns here shows the output
      // the item knew before.
      LoadNoOccupiedData(item);
    }
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnExpelled(const Ptr<app::InputEventParam>& param) {
  auto city = param ? param->GetParam<Ptr<WorldMapResponse>>(0) : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!city || !table || !table->Exist(ExpelledTag)) return nullptr;
  // The tag needs only a place to stand, so the slot's transform is taken from the table directly.
  // If the city has no slot, the tag neither moves nor plays.
  engine::Transform* at = table->Exist(FirstCity + city->Dungeon_id())
                              ? table->GetEngineElementTransform(FirstCity + city->Dungeon_id())
                              : nullptr;
  Ref<ui::nTweenGroup> tag = table->GetEngineElement<ui::nTweenGroup>(ExpelledTag);
  if (!at || !tag) return nullptr;
  core::TransformExtension::Default(tag->GetTransform(), at, true);
  tag->OnStart(false, 1.0f);
  return nullptr;
}

// A satrap city's data changed: its marks follow its output and garrison.
Ptr<app::OutEventParam> VTConquerView::OnSatrapsChanged(const Ptr<app::InputEventParam>& param) {
  ForEachCity(param, [](VTConquerItem& item, const WorldMapResponse& city) {
    Ref<core::IVTRefData> parts = item.RefData();
    if (!parts) return;
    if (city.Time() == 0) {
      ShowParts(
          *parts,
          {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite, VTConquerItem::OutputMarker},
          false);
    }
    // Without a troop record, a city that names a general counts as having an empty garrison. With
    // one, the list of sites alone decides, whatever the icon says.
    bool empty = city.General_icon() >= 1;
    if (const auto& troops = city.WorldMapTroops()) {
      empty = !troops->General_site() || troops->General_site().Empty();
    }
    VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::EmptyGarrison, empty);
  });
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnGarrisonChanged(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto city = param->GetParam<Ptr<WorldMapResponse>>(0);
  auto generals = param->GetParam<List<Ptr<messages::VTQ_GeneralResponse>>>(1);
  // Both parameters are needed: a missing list of generals leaves the mark alone, while a list
  // that is there but empty shows it.
  if (!city || !generals) return nullptr;
  Ref<VTConquerItem> item = GetConquerItem(city->Dungeon_id());
  Ref<core::IVTRefData> parts = item ? item->RefData() : nullptr;
  if (parts)
    VTRefDataBaseExtension::SetVisible(*parts, VTConquerItem::EmptyGarrison, generals.Empty());
  return nullptr;
}

Ptr<app::OutEventParam> VTConquerView::OnZoom(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const float size = param->GetParam<float>(0);
  Ref<ui::UICamera> camera = GetUICam();
  if (camera) ui::TweenOrthoSize::Begin(camera->Object(), kZoomSeconds, size);
  return nullptr;
}

void VTConquerView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewerNoneResponse::HandleGotoExtraEvent(extraId);
  // The extra id is a city number, and a negative one leads to the current city. An id without a
  // slot moves nothing.
  Ref<VTConquerItem> item = GetConquerItem(extraId);
  if (!item) return;
  Ref<VTConquerItem> city = item;
  // The map is sent to the city first, and the callback then does what a tap on it would do, with
  // the same rules for locked cities and output.
  MoveTo(item->GetFocusRoot(), true,
         Bind(this,
              [this, city] {
                if (city) OnFunction(*city);
              }),
         kMoveSpeed);
}

void VTConquerView::LoadSingleCityComponent(int32_t dungeonId) {
  Ref<resources::NoticeSceneView> notice = resources::NoticeSceneView::Current();
  Ref<engine::SceneObject> hud = notice ? notice->mainUI() : nullptr;
  // Without a HUD there is nowhere to put the bar. A later change of dungeon_id calls this again
  // and gets another chance.
  if (!hud) return;
  Ref<core::IVTRefData> table = hud->GetComponent<core::IVTRefData>();
  engine::Transform* mount = table && table->Exist(kCityReturnMount)
                                 ? table->GetEngineElementTransform(kCityReturnMount)
                                 : nullptr;
  // A bar already standing under the HUD's mount is taken over, which avoids loading a second one
  // beside it.
  if (!_cityReturnBar && mount) _cityReturnBar = FindCityReturn(*mount);
  if (_cityReturnBar) {
    _cityReturnBar->SetActive(true);
    return InitCityReturn(dungeonId);
  }
  if (!mount) return;
  // Set before the load begins; _OnStart reads it to avoid asking for the bar again.
  _isLoading = true;
  app::LoadObjectUnder(kCityReturnComponent, app::VTLResType::PrefabUIComponent, *mount,
                       VTConquerItem::kLoadPriority,
                       Bind(this, [this, dungeonId](Ref<engine::SceneObject> made) {
                         if (!made) return;
                         _cityReturnBar = made;
                         InitCityReturn(dungeonId);
                       }));
}

// The city-return component anywhere below the HUD's mount, found by its type's name.
Ref<engine::SceneObject> VTConquerView::FindCityReturn(engine::Transform& mount) {
  // Searches depth first and returns the first match: a child's own components come before
  // anything below it, and its whole subtree before the next child. The mount itself is not
  // examined.
  for (int i = 0; i < mount.ChildCount(); ++i) {
    engine::SceneObject& child = mount.GetChild(i).Object();
    for (int c = 0; c < child.ComponentCount(); ++c) {
      if (child.GetComponentAt(c).TypeName() == kCityReturnType)
        return Ref<engine::SceneObject>(&child);
    }
    if (Ref<engine::SceneObject> deeper = FindCityReturn(child.GetTransform())) return deeper;
  }
  return nullptr;
}

void VTConquerView::InitCityReturn(int32_t dungeonId) {
  if (_cityReturnBar) _cityReturnBar->SendMessage(kCityReturnInit, dungeonId);
}

void VTConquerView::CaptureDungeonLevel(const Ptr<messages::VTQ_DungeonPathResponse>&) {
  // The reply's content is not used; its arrival only ends the loading overlay, if one is up.
  Ptr<ui::ILoadingOverlay> loading = ui::Service<ui::ILoadingOverlay>();
  if (loading && loading->IsLoading()) loading->FadeOut(nullptr, true);
}

void VTConquerView::CaptureSingleConquer(int32_t id) {
  Ptr<ui::ILoadingOverlay> loading = ui::Service<ui::ILoadingOverlay>();
  if (loading && loading->IsLoading()) loading->FadeOut(nullptr, true);
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(VTConquerCapatureView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([id](Ref<ui::IVTSceneViewer> view) {
                       // The id is captured by value because the screen arrives after this method
                       // has returned. A viewer of another type, or none, is left alone.
                       if (auto capture = RefCast<VTConquerCapatureView>(view)) {
                         capture->SetDungeonId(id);
                       }
                     }));
}

namespace {
// How near the map must stand to where its own aim took it to count as not dragged since: the
// spring's last steps and the land's soft edge leave it a few units off.
constexpr float kStillThere = 8.0f;
}  // namespace

// The Invade button stands among the HUD's buttons and hides with them: a screen over the map
// that keeps the HUD away leaves no live map button beside it.

Ptr<app::OutEventParam> VTConquerView::OnMainUIVisible(const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (!param || !table) return nullptr;
  const bool shown = param->GetParam<bool>(0);
  // Only a HUD that is there to show: a map drawn without one has no Invade button either.
  Ref<resources::NoticeSceneView> notice = resources::NoticeSceneView::Current();
  VTRefDataBaseExtension::SetVisible(*table, InvadeButton, shown && notice && notice->mainUI());
  // The HUD came over a map that the map itself brought to a city before any HUD was drawn (the
  // opening view): the current city goes to the middle of the ground the HUD leaves open. A map
  // the player has dragged or a tap has glided meanwhile stays where it is.
  Ref<engine::SceneObject> map =
      table->Exist(MapPanel) ? table->GetEngineElementSceneObject(MapPanel) : nullptr;
  Ref<VTConquerItem> current = GetConquerItem(-1);
  Ref<ui::SpringPanel> gliding = map ? map->GetComponent<ui::SpringPanel>() : nullptr;
  const bool ours = gliding && gliding->Enabled();
  // The map moves only if it is still on its own way or near its goal. Standing 3 and 4 units off
  // on two axes it is 5 away, under the limit of 8, and is centred again; 10 units off it stays,
  // unless the spring is still running.
  if (shown && map && current && aimedAt_ &&
      (ours ||
       glm::distance(glm::vec3(map->GetTransform().LocalPosition()), *aimedAt_) < kStillThere)) {
    MoveTo(current->GetFocusRoot(), true, nullptr, kMoveSpeed);
  }
  return nullptr;
}

// The invasion map over the world map, where another player's cities are raided.
void VTConquerView::_OnFunction(int keyEvent) {
  if (keyEvent != InvadeKey) return;
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
    screens->LoadAsync(InvadeView::kSceneId, nullptr);
}

void VTConquerView::OpenDungeonCity(int scene, int32_t dungeonId) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      scene, Unbound<void(Ref<ui::IVTSceneViewer>)>([dungeonId](Ref<ui::IVTSceneViewer> view) {
        // The id is delivered by message name once the screen exists, so one method serves both
        // city scenes without knowing their types. If the load yields no viewer, the id is
        // dropped.
        Ref<engine::SceneObject> object = view ? view->GetSceneObject() : nullptr;
        if (object) object->SendMessage(kDungeonIdMethod, dungeonId);
      }));
}

void VTConquerView::GoToDungeonByName(const engine::Value& dungeonId) {
  // Called by name with a loosely typed value, so anything but an integer is ignored.
  if (dungeonId.Kind() == engine::ValueKind::Int) {
    OnGoToDungeon(static_cast<int32_t>(dungeonId.AsInt()));
  }
}

void VTConquerView::OnGoToDungeon(int32_t dungeonId) {
  // Works like a tap on the city. A negative id means the current city, while 0 or a number beyond
  // the slots does nothing.
  if (Ref<VTConquerItem> item = GetConquerItem(dungeonId)) OnFunction(*item);
}

// The order of the branches decides what a tap does. Take ordinary single cities with next dungeon
// 7: city 6 is unlocked and collects its output or opens the satrap screen, 7 opens its tip, and 8
// is locked and only shows its condition.
void VTConquerView::OnFunction(VTConquerItem& item) {
  // Comes before every branch, so the map also glides for a locked city or one that only shows a
  // hint.
  GlideIntoOpenGround(item);
  auto constants = app::ConstDict::Instance();
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  const VTConquerProgress progress = item.State();
  const int32_t city = item.id;
  if (item.cfMapType == VTMapType::Special) {
    // Special cities are handled before progress is looked at, so they answer even while locked. A
    // configured hint takes precedence over the configured destination.
    std::string hint = constants->GetStringDictValue(kSpecialHints, city).Str();
    if (!hint.empty()) {
      FloatingHint(hint);
    } else if (screens) {
      screens->Goto(constants->GetStringDictValue(kSpecialGotos, city).Str(), nullptr);
    }
  } else if (progress != VTConquerProgress::Unlock && progress != VTConquerProgress::Current) {
    if (std::string condition = Condition(city); !condition.empty()) FloatingHint(condition);
  } else if (nextDungeonId >= 1 && nextDungeonId == city) {
    // The next city opens its tip; a city without one opens nothing.
    Ptr<data::DungeonLevelTipItem> tip =
        app::DungeonLevelTipManager::Instance()->GetItem(nextDungeonId);
    // Without a tip nothing opens, yet the holder below is still cleared.
    if (tip && screens) {
      screens->LoadAsync(
          VTConquerUnlockView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([tip](Ref<ui::IVTSceneViewer> view) {
            if (auto unlock = RefCast<VTConquerUnlockView>(view)) unlock->SetVTThriftData(tip);
          }));
    }
  } else if (item.cfMapType == VTMapType::Multiple) {
    OpenDungeonCity(app::SceneIds::kMultipleCity, city);
  } else if (item.time >= 1 && item.stateOccupy >= 1 && item.stateOccupy != Occupied &&
             item.stateOccupy != Robbed) {
    // Collecting is all a tap does while there is output.
    return net::RequestFactory::SendVTQ_WorldMapCommonRequest(Collect);
  } else if (progress == VTConquerProgress::Unlock) {
    if (screens) {
      // The city's data is requested from the load callback, so the request goes out only after
      // the satrap screen has been loaded.
      screens->LoadAsync(SatrapNewView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([city](Ref<ui::IVTSceneViewer>) {
                           net::RequestFactory::SendVTQ_WorldMapSingleRequest(SingleCity, city);
                         }));
    }
  } else {
    // What remains is a current city that is neither Special nor Multiple, is not the next dungeon
    // and has no output to collect.
    OpenDungeonCity(app::SceneIds::kDungeonCity, city);
  }
  // Whatever the tap left under the holder (a pointer, a note) has served.
  Ref<core::IVTRefData> parts = item.RefData();
  Ref<engine::SceneObject> holder =
      parts && parts->Exist(VTConquerItem::TapHolder)
          ? parts->GetEngineElementSceneObject(VTConquerItem::TapHolder)
          : nullptr;
  // Only the first child is removed, and only while the holder is active. The child count is
  // tested first because GetChild(0) needs a child to exist.
  if (holder && holder->ActiveInHierarchy() && holder->GetTransform().ChildCount() > 0) {
    holder->Scene().Destroy(Ref<engine::SceneObject>(&holder->GetTransform().GetChild(0).Object()));
  }
}

void VTConquerView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTConquerItem>([](engine::ComponentDescriber<VTConquerItem>& d) {
    d.Method("OnFunction", &VTConquerItem::OnFunction);
  });
  registry.Register<VTConquerNotify>([](engine::ComponentDescriber<VTConquerNotify>& d) {
    // Each setter passes the other value along unchanged, since SetSprites writes and publishes
    // both. Setting one property therefore keeps the other, in whichever order they are applied.
    d.Property(
         "sprite", [](const VTConquerNotify& n) { return n.sprite; },
         [](VTConquerNotify& n, int32_t v) { n.SetSprites(v, n.urgentSprite); })
        .Property(
            "urgentSprite", [](const VTConquerNotify& n) { return n.urgentSprite; },
            [](VTConquerNotify& n, int32_t v) { n.SetSprites(n.sprite, v); });
  });
  registry.Register<VTConquerView>([](engine::ComponentDescriber<VTConquerView>& d) {
    ui::DescribeScreen(d);
    // The HUD's big button reaches the map by this name.
    d.Method("OnGoToDungeon", &VTConquerView::GoToDungeonByName);
  });
  registry.Register<VTConquerUnlockView>(ui::DescribeScreen<VTConquerUnlockView>);
  registry.Register<VTConquerCapatureView>(ui::DescribeScreen<VTConquerCapatureView>);
}

}  // namespace vt::world_map
