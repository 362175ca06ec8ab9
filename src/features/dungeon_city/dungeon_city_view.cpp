/*
 * Runs a city map screen in one of two modes, a single dungeon or a multi-city map, chosen by a
 * flag in the screen's element table. SetDungeonId starts an entry: it sends the request and puts
 * up the HUD bars, and the answer comes back as a record that _OnInit spreads over the map. Fight
 * answers that arrive while the view is covered wait in the response cache until _OnForceground
 * takes them out. Going into the cache clears the dungeon id and hides the bars; coming back
 * undoes this. What _OnStart registers for a mode, _OnDestroy has to unregister for the same mode.
 */
#include "features/dungeon_city/dungeon_city_view.h"

#include <map>
#include <optional>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/logging/x_logger.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "net/response_cache_mgr.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/sdk/sdk_info.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/render/model_physics.h"

namespace vt::dungeon_city {
namespace {

// The map types the HUD follows (event 1001).
constexpr int32_t kSingleMapType = 10;
constexpr int32_t kMultipleMapType = 1;
constexpr int kBarPriority = 50;
constexpr int kWorldMapScene = world_map::VTConquerView::kSceneId;
const state::PlayerAttribute kAvatarAttributes[] = {
    state::PlayerAttribute::player_image, state::PlayerAttribute::player_mounts_image,
    state::PlayerAttribute::player_signals, state::PlayerAttribute::equipBuffer};

std::string CityName(int32_t dungeonId) {
  return app::ConstDict::Instance()
      ->GetStringDictValue(DungeonCityView::kCityNames, dungeonId)
      .Str();
}

// The bar of `T` anywhere below `mount`, inactive ones included.
template <class T>
Ref<T> FindBar(engine::Transform* mount) {
  return mount ? mount->Object().GetComponentInChildren<T>(true) : nullptr;
}

// Each link of the chain may be absent: the notice scene, its main UI, the element table or the id
// itself. The result is then null, which callers take as "no place for a bar" and load nothing.
engine::Transform* HudElement(int id) {
  Ref<resources::NoticeSceneView> notice = resources::NoticeSceneView::Current();
  Ref<engine::SceneObject> hud = notice ? notice->mainUI() : nullptr;
  Ref<core::IVTRefData> table = hud ? hud->GetComponent<core::IVTRefData>() : nullptr;
  return table && table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
}

// Fills in just the request type and the dungeon id; the other seven arguments go out as zero.
void SendDungeon(int8_t reqType, int32_t dungeonId) {
  net::RequestFactory::Send_VTQ_DungeonRequest(reqType, dungeonId, 0, 0, 0, 0, 0, 0, 0);
}

// The views alive by scene id: each scene has one view at a time.
std::map<int32_t, Ref<DungeonCityView>> openViews;

}  // namespace

void RunGoto(const std::string& command) {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
    screens->Goto(command, nullptr);
}

// Looks up with find, not operator[], so that asking for a scene without a view leaves no empty
// entry in the map.
Ref<DungeonCityView> OpenCityView(int32_t sceneId) {
  auto found = openViews.find(sceneId);
  return found == openViews.end() ? nullptr : found->second;
}

// A table without the flag counts as multi-city, so a screen has to carry the flag, set to true,
// to be treated as a single dungeon.
bool DungeonCityView::isSingleDungeon() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(SingleModeFlag) && table->GetElement<bool>(SingleModeFlag);
}

// Entry point for calls made by method name, where the argument arrives as a generic value.
// Anything but an integer is ignored.
void DungeonCityView::SetDungeonIdByName(const engine::Value& value) {
  if (value.Kind() == engine::ValueKind::Int) SetDungeonId(static_cast<int32_t>(value.AsInt()));
}

// Starts an entry into a dungeon. Zero means "no dungeon" and changes nothing, so callers may pass
// an unset id. A single dungeon is requested on each call; a multi-city one is skipped when the
// same city was asked for a moment ago.
void DungeonCityView::SetDungeonId(int32_t value) {
  if (value == 0) return;
  dungeonId = value;
  state::NewTagMgr::Instance()->SetDungeonId(value);
  allLoadSize = 0;
  backgroundAudioId = 0;
  // The map of this dungeon is already in place, so _OnInit will not load it again and the loading
  // screen can go now.
  if (loadedDungeonId == value) FadeLoadingOut();
  auto events = app::GameEventManager::Instance();
  if (isSingleDungeon()) {
    events->Dispatch(app::GameEventConst::CHANGE_RETURN_ICON, app::MakeInput(kSingleMapType),
                     nullptr, true);
    // The cloud loading is shown on the first entry into a given dungeon. Its id is noted at that
    // point, so a later entry with the same id skips the clouds.
    const bool seen = std::find(__loadedSingleDungeonId.begin(), __loadedSingleDungeonId.end(),
                                value) != __loadedSingleDungeonId.end();
    if (!seen && app::VTGameInfo::EnableCloudLoading()) {
      addCloudLoading = true;
      __loadedSingleDungeonId.push_back(value);
      resources::UILoadLevel::Load(nullptr, nullptr, resources::UILoadLevel::LoadingStyle::Cloud,
                                   0);
    }
    ResetMapPanel();
    LatestSingleDungeonId = value;
    _needLoadDungeonGeneralSize = 1;
    SendDungeon(SingleCityReq, value);
    LoadSingleCityComponent();
    return;
  }
  events->Dispatch(app::GameEventConst::CHANGE_RETURN_ICON, app::MakeInput(kMultipleMapType),
                   nullptr, true);
  // The steady clock does not jump when the system time is changed, so the gap stays a true
  // elapsed time. anyMultiRequest guards the first entry, when there is no earlier request to
  // measure from.
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<float> since = now - LatestMultiDungeonRequestTime;
  if (anyMultiRequest && value == LatestMultiDungeonId && since.count() < kMultiRequestGap) {
    // No request goes out on this path, so no answer will come to finish the entry. The two
    // closing steps are therefore run here by hand.
    onLoadedMap();
    PostprocessingRequest();
    return;
  }
  _needLoadDungeonGeneralSize = 0;
  // Another city's camps and bonfire come with its own records.
  ClearBarbarinData();
  BarbecueClear();
  SendDungeon(MultiCityReq, value);
  LatestMultiDungeonId = value;
  LatestMultiDungeonRequestTime = now;
  anyMultiRequest = true;
  LoadMultipleCityComponent(value);
  if (auto idle = core::VTServices::Find<IIdleHuntingCtrl>()) idle->OnEnterDungeon(value);
}

// Shows the return bar in one of three ways: the bar this view already holds, one found under the
// HUD holder, or a newly loaded one. The first two are ready at once; the third arrives in a
// callback.
void DungeonCityView::LoadSingleCityComponent() {
  engine::Transform* mount = HudElement(kHudCityBarHolder);
  if (!mount) return;
  if (!_returnBar) _returnBar = FindBar<SingleCityBar>(mount);
  if (_returnBar) {
    _returnBar->Object().SetActive(true);
    _returnBar->Init(dungeonId);
    return;
  }
  // Copied because dungeonId may change while the bar loads; the callback works with the id the
  // load was started for.
  const int32_t id = dungeonId;
  app::LoadUnder<SingleCityBar>(
      kReturnBarComponent, *mount,
      Bind(this,
           [this, id](Ref<SingleCityBar> bar) {
             if (!bar) return;
             engine::Transform* at = HudElement(kHudCityBarHolder);
             // The HUD is searched again because another bar may have been put there during the
             // load. The search can also return the bar just loaded, hence the comparison: only a
             // different bar makes the new one a duplicate, which is destroyed at once so that two
             // never stand in the holder.
             Ref<SingleCityBar> found = FindBar<SingleCityBar>(at);
             if (found && found != bar) {
               bar->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&bar->Object()));
               _returnBar = found;
               return;
             }
             _returnBar = bar;
             bar->Init(id);
           }),
      app::VTLResType::PrefabUIComponent, kBarPriority);
}

// The return bar of a single city (the world map's too) has no place on the multi-city map.
// The bar hidden here is remembered, so that closing the map brings it back as it was.
void DungeonCityView::HideReturnBar() {
  Ref<SingleCityBar> back = FindBar<SingleCityBar>(HudElement(kHudCityBarHolder));
  // A bar that is already inactive is not remembered, or restoring would show one that was hidden
  // for another reason. This also makes a second call harmless: the bar hidden by the first is
  // inactive by then, and _hiddenReturnBar keeps it.
  if (!back || !back->Object().ActiveSelf()) return;
  back->Object().SetActive(false);
  _hiddenReturnBar = back;
}

void DungeonCityView::RestoreReturnBar() {
  Ref<SingleCityBar> back = _hiddenReturnBar;
  // Forgotten before use, so a second restore does nothing; both _OnCachePush and _OnDestroy call
  // this. The view's own _returnBar is left out, since its visibility is handled separately.
  _hiddenReturnBar = nullptr;
  if (back && back != _returnBar) back->Object().SetActive(true);
}

// Shows the title bar and the actions bar, each in its own holder, so one can appear without the
// other. A bar that was loaded before is reused and given the new city; otherwise it is loaded and
// set up in the callback.
void DungeonCityView::LoadMultipleCityComponent(int32_t id) {
  engine::Transform* titleHolder = HudElement(kHudTitleBarHolder);
  engine::Transform* cityBarHolder = HudElement(kHudCityBarHolder);
  if (!titleHolder && !cityBarHolder) return;
  if (!startup::SDKInfo::IsVerifyingSoftware() && titleHolder) {
    if (_titleBar) {
      _titleBar->Object().SetActive(true);
      _titleBar->Init(id);
    } else {
      app::LoadUnder<MultipleCityTitleBar>(kTitleBarComponent, *titleHolder,
                                           Bind(this,
                                                [this, id](Ref<MultipleCityTitleBar> bar) {
                                                  if (!bar) return;
                                                  _titleBar = bar;
                                                  // Both bars send their key codes to OnFunction, so a
                                                  // button added to either needs a case there.
                                                  bar->FunctionCallBack =
                                                      Bind(this, &DungeonCityView::OnFunction);
                                                  bar->Init(id);
                                                  // Come after the map was put away: shown again
                                                  // when it comes back.
                                                  if (inCache) bar->Object().SetActive(false);
                                                }),
                                           app::VTLResType::PrefabUIComponent, kBarPriority);
    }
  }
  if (!cityBarHolder) return;
  // The return bar and the actions bar share this holder, so the first has to go before the second
  // is shown.
  HideReturnBar();
  if (_actionsBar) {
    _actionsBar->SetDungeonName(CityName(id));
    _actionsBar->Object().SetActive(true);
    return;
  }
  app::LoadUnder<MultipleCityActionsBar>(kActionsBarComponent, *cityBarHolder,
                                         Bind(this,
                                              [this, id](Ref<MultipleCityActionsBar> bar) {
                                                if (!bar) return;
                                                _actionsBar = bar;
                                                bar->FunctionCallBack =
                                                    Bind(this, &DungeonCityView::OnFunction);
                                                bar->SetDungeonName(CityName(id));
                                                if (inCache) bar->Object().SetActive(false);
                                              }),
                                         app::VTLResType::PrefabUIComponent, kBarPriority);
}

// Applies one answer to the map. Each part of the record is optional and is used only when
// present, so the same path serves full answers and partial updates. A record that is put in the
// cache returns before anything is touched.
void DungeonCityView::_OnInit() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (!record) return;
  const int8_t answer = record->RespType();
  if (isSingleDungeon()) {
    // A fight's answer would change the map while another screen covers it. It is kept under this
    // scene's id, and _OnForceground hands it back once the view is in front.
    if (!IsTopViewer() && answer == SingleFight) {
      return net::ResponseCacheMgr::Instance()->Cache(SceneId(), record);
    }
    ++answersApplied;
    // Loads the map only when another dungeon's map is in place. With loadedDungeonId 5 and
    // dungeonId 5 the record just updates the existing map.
    if (record->__isset.mapId && loadedDungeonId != dungeonId) loadDungeonMap(record->MapId());
    if (record->DungeonMapList()) updateDungeons(record->DungeonMapList());
    if (record->DungeonGeneral()) updateDungeonGeneral(record->DungeonGeneral());
    if (record->DungeonMap()) updateDungeons(*record->DungeonMap());
    return;
  }
  if (!IsTopViewer() && answer == MultiFight) {
    return net::ResponseCacheMgr::Instance()->Cache(SceneId(), record);
  }
  ++answersApplied;
  if (record->DungeonMapResponse()) SetResponse(record->DungeonMapResponse());
  if (record->DungeonBuildResponse()) SetResponse(record->DungeonBuildResponse());
  if (record->DungeonResponse()) SetResponse(*record->DungeonResponse());
  updateDungeonLeader();
  UpdateFreeNum();
  CityGoto();
  if (allLoadSize == 0) PostprocessingRequest();
}

void DungeonCityView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewer::_OnForceground(topViewerIsfullScreen);
  if (needCheckDungeonProgress) CheckDungeonProgress(false);
  auto cache = net::ResponseCacheMgr::Instance();
  // Takes out the waiting records one after another until the cache has none left for this scene.
  while (Ptr<messages::VTQ_DungeonAllResponse> waiting =
             cache->TryGet<messages::VTQ_DungeonAllResponse>(SceneId())) {
    // Set before the record is handed over, so the code that applies it can already read the flag.
    // It is rewritten for each record, so the last one decides the value that stays.
    isRevertFromFight = waiting->RespType() == MultiFight;
    SetVTThriftData(waiting);
  }
  if (!isSingleDungeon()) {
    // The world map brought back under the city after a fight shows its bar again.
    HideReturnBar();
    resources::SceneMgr::Instance()->ReduceScenes();
  }
  // Another city view writes its own id to the same manager when it is entered, so this view's id
  // is put back on coming to the front.
  state::NewTagMgr::Instance()->SetDungeonId(dungeonId);
}

void DungeonCityView::OnFunction(int keyCode) {
  auto player = state::PlayerMgr::Instance();
  switch (keyCode) {
    // MoveToNeighbour ignores ids below 1, so the button does nothing when the player manager has
    // no next city to give.
    case NextCityKey: return MoveToNeighbour(player->GetNextMultiDungeonId(dungeonId));
    case PrevCityKey: {
      // The first of the allied cities has none before it: its back button leads to the world
      // map, as the close button does.
      const int32_t prev = player->GetPrevMultiDungeonId(dungeonId);
      if (prev < 1) return OnBack();
      return MoveToNeighbour(prev);
    }
    case CityInfoKey: {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      // The callback is unbound and may run after this view is gone, so it takes the id by value
      // and uses nothing of the view.
      const int32_t id = dungeonId;
      screens->LoadAsync(DungeonCityInfoView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([id](Ref<ui::IVTSceneViewer> view) {
                           auto info = RefCast<DungeonCityInfoView>(view);
                           if (!info) return;
                           net::RequestFactory::SendVTQ_DungeonInfoRequest(0, id);
                           info->ShowTitle(id);
                         }));
      return;
    }
    case FirstGotoKey: return RunGotoText(kGotoTexts[0]);
    case SecondGotoKey: return RunGotoText(kGotoTexts[1]);
    case ThirdGotoKey: return RunGotoText(kGotoTexts[2]);
    case FreeActionsKey: return SendDungeon(FreeActionsReq, dungeonId);
    default: return;
  }
}

void DungeonCityView::MoveToNeighbour(int32_t id) {
  if (id < 1) return;
  if (SceneId() == kMultipleScene) ClearTrades();
  SetDungeonId(id);
}

// The goto texts come from the configuration: the scene manager's goto keeps them to its limits.
void DungeonCityView::RunGotoText(int key) {
  std::string command = app::ConstDict::Instance()->Get(key);
  const std::string id = std::to_string(dungeonId);
  // Replaces each "{0}", three characters long, with the dungeon id. The search goes on behind the
  // inserted digits: with id 12, "a{0}b{0}" becomes "a12b{0}" and then "a12b12".
  for (std::size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size())) {
    command.replace(at, 3, id);
  }
  RunGoto(command);
}

void DungeonCityView::_OnStart() {
  // Keyed by scene, so a view started later for the same scene replaces this entry. _OnDestroy
  // allows for that.
  openViews[SceneId()] = Ref<DungeonCityView>(this);
  VTSceneViewer::_OnStart();
  if (isSingleDungeon()) {
    for (state::PlayerAttribute attribute : kAvatarAttributes)
      state::PlayerMgr::Instance()->Register(this, attribute, false);
    return;
  }
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::THE_FIRST_TIME_ALIGNMENT,
                   Bind(this, &DungeonCityView::OnFirstAlly));
  events->Register(app::GameEventConst::DUNGEON_CITY_VIEW_BUILD,
                   Bind(this, &DungeonCityView::DungeonCityViewBuildData));
  RegisterAllyEvents();
  // The press toggle and the second tick belong to one scene, not to the multi-city mode as a
  // whole. _OnDestroy repeats this condition, and the two must stay alike.
  if (SceneId() == kMultipleScene) {
    events->Register(ui::ModelPhysics::kModelPressEvent,
                     Bind(this, &DungeonCityView::OnCityToggle));
    app::SecondUpdater::Register(Bind(this, &DungeonCityView::SecondTick));
  }
  events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE, Bind(this, &DungeonCityView::JoinAlly));
  events->Register(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                   Bind(this, &DungeonCityView::LeaveAlly));
  StartHorseMarks();
  RaiseCityShown();
}

void DungeonCityView::RaiseCityShown() {
  core::VTTickHelper::Waitfor(Bind(this,
                                   [] {
                                     app::GameEventManager::Instance()->Dispatch(
                                         app::GameEventConst::RRESH_HIDE_GENERAL_DATA);
                                   }),
                              kCityShownDelay, this);
}

// Treats a model press as a tap on the second goto button, but only when the event's first
// parameter is true.
Ptr<app::OutEventParam> DungeonCityView::OnCityToggle(const Ptr<app::InputEventParam>& param) {
  if (param && param->GetParam<bool>(0)) OnFunction(SecondGotoKey);
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityView::OnFirstAlly(const Ptr<app::InputEventParam>&) {
  TheFirstTimeAlignment();
  return nullptr;
}

void DungeonCityView::OnCallLoaded() {
  if (dungeonId != 0 && dungeonId == loadedDungeonId) return VTSceneViewer::OnCallLoaded();
  _OnLoadedScene();
}

void DungeonCityView::_OnEable() {
  VTSceneViewer::_OnEable();
  for (const auto& [owner, run] : createHorseDit) {
    if (run && run->Ani && run->Ani->HasState("run")) run->Ani->Play("run");
  }
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             // Fallback for a view that was enabled without being told its dungeon: after the
             // delay it enters the latest one of its mode. An id set in the meantime wins, and a
             // latest id of 0 is ignored by SetDungeonId.
             if (dungeonId != 0) return;
             SetDungeonId(isSingleDungeon() ? LatestSingleDungeonId : LatestMultiDungeonId);
           }),
      kFallbackDelay, this);
}

void DungeonCityView::_OnCachePush() {
  VTSceneViewer::_OnCachePush();
  // Bars still loading read this flag in their callbacks and stay hidden if they arrive while the
  // view is away.
  inCache = true;
  ClearBarbarinData();
  if (SceneId() == kMultipleScene) ClearTrades();
  dungeonId = 0;
  isRevertFromFight = false;
  isTheFirstTime = false;
  if (auto idle = core::VTServices::Find<IIdleHuntingCtrl>()) idle->OnExitDungeon();
  if (_titleBar) _titleBar->Object().SetActive(false);
  if (_actionsBar) _actionsBar->Object().SetActive(false);
  if (_returnBar) _returnBar->Object().SetActive(false);
  RestoreReturnBar();
}

void DungeonCityView::_OnRevert() {
  VTSceneViewer::_OnRevert();
  // _OnCachePush set the id to 0; the map that is still loaded tells which dungeon to return to.
  dungeonId = loadedDungeonId;
}

void DungeonCityView::_OnCachePop() {
  // Only a dungeon whose map is here fades the loading screen; another waits for its map.
  if (dungeonId != 0 && dungeonId == loadedDungeonId) {
    VTSceneViewer::_OnCachePop();
  } else {
    _OnHandleCachePop();
  }
  inCache = false;
  if (dungeonId != 0) SendDungeon(MultiCityReq, dungeonId);
  if (!isSingleDungeon()) {
    if (_titleBar) _titleBar->Object().SetActive(true);
    if (_actionsBar) _actionsBar->Object().SetActive(true);
    HideReturnBar();
    RaiseCityShown();
  } else if (_returnBar) {
    _returnBar->Object().SetActive(true);
  }
}

void DungeonCityView::_OnDestroy() {
  if (isSingleDungeon()) {
    // The check keeps teardown from asking for a player manager that no longer exists.
    if (state::PlayerMgr::HasInstance()) {
      for (state::PlayerAttribute attribute : kAvatarAttributes)
        state::PlayerMgr::Instance()->Unregister(this, attribute);
    }
  } else {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::THE_FIRST_TIME_ALIGNMENT,
                       Bind(this, &DungeonCityView::OnFirstAlly));
    events->UnRegister(app::GameEventConst::DUNGEON_CITY_VIEW_BUILD,
                       Bind(this, &DungeonCityView::DungeonCityViewBuildData));
    UnregisterAllyEvents();
    if (SceneId() == kMultipleScene) {
      // Only this view's own handler: other listeners of the toggle stay (a mended rule).
      events->UnRegister(ui::ModelPhysics::kModelPressEvent,
                         Bind(this, &DungeonCityView::OnCityToggle));
      app::SecondUpdater::Unregister(Bind(this, &DungeonCityView::SecondTick));
      ClearTrades();
    }
    events->UnRegister(app::GameEventConst::JOIN_ALLY_RESPONSE,
                       Bind(this, &DungeonCityView::JoinAlly));
    events->UnRegister(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                       Bind(this, &DungeonCityView::LeaveAlly));
  }
  RestoreReturnBar();
  // With the latest ids at 0, a new view sends a fresh request rather than taking the short path
  // in SetDungeonId, since an id that gets that far is never 0.
  LatestSingleDungeonId = 0;
  LatestMultiDungeonId = 0;
  // Erases the entry only if it is still this view's; a newer view of the same scene may have
  // taken it over.
  if (OpenCityView(SceneId()).Get() == this) openViews.erase(SceneId());
  VTSceneViewer::_OnDestroy();
}

int32_t DungeonCityView::GetBackgroundAudioId() const {
  const Ptr<data::ScenePrefabItem>& configure = GetConfigure();
  if (!configure || !configure->AudioIds()) return 0;
  return app::Utils::GetRand(configure->AudioIds());
}

// One track per entry: the choice is kept until the next entry clears it.
void DungeonCityView::_playAudio() {
  if (IsApplicationQuitting()) return;
  // Zero stands for "not chosen yet". A scene without audio ids also yields 0, so it is looked up
  // again on each call.
  if (backgroundAudioId == 0) backgroundAudioId = GetBackgroundAudioId();
  VTSceneViewer::_playAudio(backgroundAudioId);
}

bool DungeonCityView::IsShowMainUI() const {
  return VTSceneViewer::IsShowMainUI() && !isZoomIn;
}

// Counts tickTime down once a second; -1 means idle. With tickTime 2, two ticks bring it to 1 and
// 0, and the third runs the trade collection and goes idle.
void DungeonCityView::SecondTick() {
  if (tickTime == -1) return;
  if (tickTime > 0) {
    --tickTime;
    return;
  }
  TradeCollection(true);
  tickTime = -1;
}

// Turns a goto argument into a dungeon id. For a single dungeon, a positive number is the id
// itself, 0 the current dungeon and -1 the one before it; lower values are ignored. On a
// multi-city map, anything below 1 means the current city.
void DungeonCityView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewer::HandleGotoExtraEvent(extraId);
  auto player = state::PlayerMgr::Instance();
  int32_t id = extraId;
  if (isSingleDungeon()) {
    if (extraId < -1) return;
    if (extraId == 0) id = player->GetCurrentSingleDungeonId();
    if (extraId == -1) {
      const int32_t current = player->GetCurrentSingleDungeonId();
      // Without a current dungeon there is no previous one either; the 0 leads to the error below
      // instead of a lookup with an invalid id.
      id = current < 1 ? 0 : player->GetPrevSingleDungeonId(current);
    }
    if (id < 1) return core::XLogger::LogError("Find Single DungeonId Error");
  } else {
    if (extraId < 1) id = player->GetCurrentMultiDungeonId();
    if (id < 1) return core::XLogger::LogError("Find Multi DungeonId Error");
  }
  SetDungeonId(id);
}

void DungeonCityView::HandleGotoFunction(int functionId) {
  if (FocusAndPress(functionId)) return;
  // The button may not exist yet (its piece still loading): look again every half second.
  StartCoroutineRepeatWaitForSeconds(
      kGotoFunctionPollSeconds, kGotoFunctionPollSeconds, [] {},
      [functionId] {
        Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>();
        return guide && static_cast<bool>(guide->FindFunction(functionId));
      },
      [this, functionId] { FocusAndPress(functionId); });
}

// Returns whether the target was found, not whether it was pressed. A target that is no button
// still gives true, so HandleGotoFunction does not start polling for something that already
// exists. The press itself follows when the focus move has finished.
bool DungeonCityView::FocusAndPress(int functionId) {
  Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>();
  Ref<ui::IGuide> target = guide ? guide->FindFunction(functionId) : nullptr;
  if (!target) return false;
  Ref<ui::VTUIEventTrigger> button = RefCast<ui::VTUIEventTrigger>(target);
  if (!button) return true;
  button->Focus(Bind(this, [button] {
    if (button) button->HandleTriggers(true, false, &eventTypes());
  }));
  return true;
}

void DungeonCityView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewer::HandleGotoMsg(msg);
  // Text that is not a number leaves gotoLevelId as it was.
  if (const std::optional<int32_t> level = TryParseInt32(msg)) gotoLevelId = *level;
}

void DungeonCityView::OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish,
                              float duration) {
  constexpr float kShortFocus = 0.1f;
  constexpr float kFocusStrength = 24;
  // Up to 0.1 seconds a single camera move is enough; anything longer follows the target frame by
  // frame, which also suits a target that moves.
  if (duration <= kShortFocus)
    return MoveTo(target, true, std::move(onFinish), true, kFocusStrength);
  FocusFollow(std::move(target), std::move(onFinish), duration);
}

void DungeonCityView::FocusFollow(Ref<engine::SceneObject> target, Callback<void()> onFinish,
                                  float duration) {
  constexpr float kFollowStrength = 12;
  // Shared, so that the elapsed time is one value even if the callback is copied.
  auto spent = std::make_shared<float>(0.0f);
  // Only one follow runs at a time. Starting another drops the earlier one without calling its
  // onFinish.
  if (followFocus) followFocus->Dispose();
  followFocus = core::VTTickHelper::LateUpdate(
      Bind(this,
           [this, target, onFinish, duration, spent](float deltaTime) {
             if (*spent >= duration) return;
             MoveTo(target, true, nullptr, true, kFollowStrength);
             *spent += deltaTime;
             // The time is checked after the move, so the last frame still moves the camera. With
             // a duration of 0.5 and frames of 0.2, the total reaches 0.2, 0.4 and 0.6, and the
             // third frame ends the follow.
             if (*spent < duration) return;
             // Disposed before onFinish runs: if onFinish starts a new follow, disposing
             // afterwards would stop that one instead.
             if (followFocus) followFocus->Dispose();
             if (onFinish) onFinish();
           }),
      this);
}

void DungeonCityView::SetIsGetLastAward(bool value) {
  _isGetLastAward = value;
  if (value) resources::DialogMgr::Instance()->Register(*this);
}

// Waits for the award dialog and lets other dialogs pass while staying registered. Once it comes,
// the view unregisters and queues a follow-up entry that leaves the single dungeon for the world
// map and passes it the finished dungeon.
void DungeonCityView::OnAppendDialog(const Ptr<resources::VTDialogItem>& item) {
  if (!item || item->componentId != resources::DialogMgr::DialogComponentId_Award) return;
  resources::DialogMgr::Instance()->Unregister(*this);
  _isGetLastAward = false;
  // Taken by value because the steps below remove this scene; their callbacks are unbound and must
  // not reach back into the view.
  const int32_t finished = loadedDungeonId;
  // The follow-up is appended from a separate callback, not from within the manager's own append
  // notification.
  core::VTTickHelper::Shot(Unbound<void()>([finished] {
    auto next = MakePtr<resources::VTDialogItem>();
    next->priority = resources::DialogMgr::Priority_Award - 1;
    next->callback = Unbound<void(bool)>([finished](bool) {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->Remove(kSingleScene, false, true);
      screens->LoadAsync(
          kWorldMapScene,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([finished](Ref<ui::IVTSceneViewer> view) {
            if (auto map = RefCast<world_map::VTConquerView>(view))
              map->CaptureSingleConquer(finished);
          }));
    });
    resources::DialogMgr::Instance()->Append(next);
  }));
}

void DungeonCityView::FadeLoadingOut() {
  _OnCallFadeOut();
}

void DungeonCityView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCityView>([](engine::ComponentDescriber<DungeonCityView>& d) {
    ui::DescribeScreen(d);
    // These methods are called by their registered names, so the strings must match what callers
    // use; the C++ names behind them can change freely.
    d.Method(kDungeonIdMethod, &DungeonCityView::SetDungeonIdByName)
        .Method(kBakingTimer, &DungeonCityView::TickTime)
        .Method("UpdateHookGame", &DungeonCityView::UpdateHookGame)
        .Method(kEndMoveHorseMethod, &DungeonCityView::OnEndMoveHorse);
  });
}

}  // namespace vt::dungeon_city
