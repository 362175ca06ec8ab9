#include "resources/screens/scene_mgr.h"

#include <algorithm>
#include <optional>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/platform/app_platform.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/assets/asset_system.h"
#include "engine/platform/http_client.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/connect_monitor_manager.h"
#include "net/net_mgr.h"
#include "net/request_wrapper.h"
#include "protocol/combat/battle_report.h"
#include "protocol/dungeon/dungeon_city.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/guide/guide_function_scene.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_prefab_manager.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::resources {
namespace {

using core::TransformExtension;

const char* const kLayerNames[SceneMgr::kLayerCount] = {"UI-1", "UI-2", "UI-3", "UI-4",
                                                        "UI-5", "UI-6", "UI-7", "UI-8"};

// Sorts by `less` keeping the order of equal elements; the lists here hold a few screens.
template <class T, class Less>
void StableSort(std::vector<T>& list, Less less) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    for (std::size_t j = i; j > 0 && less(list[j], list[j - 1]); --j)
      std::swap(list[j], list[j - 1]);
  }
}

void Call(const ScreenLoaded& callback, const Ref<IVTSceneViewer>& screen) {
  if (callback) callback(screen);
}

Ref<engine::Transform> TransformOf(const Ref<IVTSceneViewer>& screen) {
  if (!screen) return nullptr;
  Ref<engine::SceneObject> object = screen->GetSceneObject();
  return object ? Ref<engine::Transform>(&object->GetTransform()) : nullptr;
}

// Screens share the interface camera, where panels draw, and are hit, by depth: a window opened
// at depth 0 over a map whose side column has a panel at depth 5 would lie under that column.
// Each layer (a screen's object, bottom up) is lifted by what it takes for its lowest panel to lie
// above every panel of the layers below it, hidden ones included, since they may show while it
// stands over them; a layer already above them keeps its depths as they are. Parts and dialogs
// loaded under a screen later take its lift from where they stand. Returns the ids of the layers
// lifted.
std::vector<int> LiftEachAboveThoseBelow(const std::vector<Ref<engine::SceneObject>>& bottomUp) {
  std::vector<int> lifted;
  std::optional<int> highest;
  for (const Ref<engine::SceneObject>& object : bottomUp) {
    if (!object) continue;
    std::vector<Ref<ui::UIPanel>> panels = object->GetComponentsInChildren<ui::UIPanel>(true);
    std::optional<int> lowest;
    for (const Ref<ui::UIPanel>& panel : panels) {
      if (panel) lowest = std::min(lowest.value_or(panel->depth()), panel->depth());
    }
    if (!lowest) continue;
    const int lift = highest && *highest >= *lowest ? *highest + 1 - *lowest : 0;
    ui::UIPanel::SetStackLift(*object, lift);
    lifted.push_back(object->Id());
    for (const Ref<ui::UIPanel>& panel : panels) {
      if (panel) highest = std::max(highest.value_or(panel->DrawnDepth()), panel->DrawnDepth());
    }
  }
  return lifted;
}

// The veil under a screen that stands over another window: the theme's flat tint, as wide as
// any screen, with a collider. Screens share the interface camera, so a window below the top one
// would take a press that misses the top one's frame (Repair under the agreement); the veil takes
// it, and shows the player which window is in play. It lies in a panel of its own just under the
// screen's lowest, so the stack lifts it above the screens below with the rest of the screen.
constexpr const char* kStackVeilName = "stack_veil";
constexpr int kStackVeilSize = 3840;
constexpr glm::vec4 kStackVeilColor{0x1f / 255.0f, 0x1a / 255.0f, 0x17 / 255.0f, 0x8c / 255.0f};

void ShowStackVeil(engine::SceneObject& screen, bool shown) {
  engine::Transform& root = screen.GetTransform();
  Ref<engine::SceneObject> veil;
  for (int i = 0; i < root.ChildCount() && !veil; ++i) {
    if (root.GetChild(i).Object().Name() == kStackVeilName) veil = &root.GetChild(i).Object();
  }
  if (!shown) {
    if (veil) veil->SetActive(false);
    return;
  }
  if (!veil) {
    veil = ui::PralTools::AddChild(screen, kStackVeilName);
    veil->AddComponent<ui::UIPanel>();
    Ref<engine::SceneObject> tint = ui::PralTools::AddChild(*veil, "tint");
    Ref<ui::UISprite> sprite = tint->AddComponent<ui::UISprite>();
    sprite->SetAtlas(ui::UIAssetLibrary::Atlas("theme"));
    sprite->SetSpriteName("white");
    sprite->SetColor(kStackVeilColor);
    sprite->SetDimensions(kStackVeilSize, kStackVeilSize);
    ui::PralTools::AddWidgetCollider(*tint);
  }
  // Just under the screen's lowest panel as it stands now: a screen's parts load after it opens,
  // and one whose panels all lie above the screens below keeps its depths.
  Ref<ui::UIPanel> own = veil->GetComponent<ui::UIPanel>();
  std::optional<int> lowest;
  for (const Ref<ui::UIPanel>& panel : screen.GetComponentsInChildren<ui::UIPanel>(true)) {
    if (panel && panel != own) lowest = std::min(lowest.value_or(panel->depth()), panel->depth());
  }
  if (own) own->SetDepth(lowest.value_or(0) - 1);
  veil->SetActive(true);
}

// The layers of the stack bottom up: the HUD stands on the topmost full-screen screen (the map
// it serves, the `hudAfter`th), under the windows opened over that one.
std::vector<Ref<engine::SceneObject>> StackLayers(const std::vector<Ref<IVTSceneViewer>>& visible,
                                                  const Ref<engine::SceneObject>& hud,
                                                  std::size_t hudAfter) {
  std::vector<Ref<engine::SceneObject>> layers;
  for (std::size_t i = 0; i <= visible.size(); ++i) {
    if (i == hudAfter && hud) layers.push_back(hud);
    if (i < visible.size() && visible[i]) layers.push_back(visible[i]->GetSceneObject());
  }
  return layers;
}

}  // namespace

void SceneMgr::OnSingletonInit() {
  ui::VTSimpleSignals::Instance()->Add(*this, typeid(ui::VTGCMemLevel));
}

void SceneMgr::OnSingletonRelease() {
  if (ui::VTSimpleSignals::HasInstance()) {
    ui::VTSimpleSignals::Instance()->Remove(*this, typeid(ui::VTGCMemLevel));
  }
  ClearAll();
  loading_.clear();
}

std::vector<std::type_index> SceneMgr::SignalTypes() const {
  return {std::type_index(typeid(ui::VTGCMemLevel))};
}

void SceneMgr::Init(Ref<engine::Transform> root, Ref<engine::Transform> cacheRoot) {
  layers_.clear();
  engine::Scene* scene = core::EngineHost::Scene();
  for (const char* name : kLayerNames) layers_.push_back(scene ? scene->NameToLayer(name) : 0);
  uiRoot_ = std::move(root);
  uiCacheRoot_ = std::move(cacheRoot);
}

Ref<IVTSceneViewer> SceneMgr::Get(int32_t id) const {
  if (const auto* open = scenes_.Find(id)) return *open;
  if (const auto* cached = caches_.Find(id)) return *cached;
  return nullptr;
}

bool SceneMgr::SortByLevel(const Ref<IVTSceneViewer>& a, const Ref<IVTSceneViewer>& b) {
  return LevelOf(a) < LevelOf(b);
}

int SceneMgr::LevelOf(const Ref<IVTSceneViewer>& screen) {
  if (!screen) return 0;
  const Ptr<data::ScenePrefabItem>& row = screen->GetConfigure();
  return row ? row->Level() : 0;
}

bool SceneMgr::FullScreenOf(const Ref<IVTSceneViewer>& screen) {
  if (!screen) return false;
  const Ptr<data::ScenePrefabItem>& row = screen->GetConfigure();
  return row && row->FullScreen();
}

void SceneMgr::UnloadUnusedAssets() {
  if (BundleManager::HasInstance()) BundleManager::Instance()->Assets().UnloadUnusedAssets();
}

// Opening. ---------------------------------------------------------------------------------

void SceneMgr::LoadAsync(int32_t id, ScreenLoaded onLoaded, bool isRevert, bool silent) {
  if (id == kPaymentSceneId) {
    Ptr<ui::IPayService> pay = ui::Find<ui::IPayService>();
    if (pay && !pay->IsOpenPay()) return DialogMgr::Instance()->ShowNotOpenTip(kNotOpenTipText);
  }
  if (!silent) {
    if (const Ref<IVTSceneViewer>* open = scenes_.Find(id); open && *open) {
      Ref<IVTSceneViewer> screen = *open;
      screen->Show();
      RemoveSceneByLevel(LevelOf(screen), true, id);
      return Call(onLoaded, screen);
    }
    if (const Ref<IVTSceneViewer>* cached = caches_.Find(id); cached && *cached) {
      Ref<IVTSceneViewer> screen = *cached;
      const Ptr<data::ScenePrefabItem>& row = screen->GetConfigure();
      const int style = row ? row->LoadStyle() : 0;
      if (isRevert || style == 0 || UILoadLevel::IsLoading()) {
        return HandleCache(id, screen, onLoaded, isRevert);
      }
      Ref<SceneMgr> self(this);
      UILoadLevel::Load(nullptr,
                        UILoadLevel::Action::FromFunction(CallbackOwner::Of(this),
                                                          [this, id, screen, onLoaded, isRevert] {
                                                            UnloadUnusedAssets();
                                                            if (screen && caches_.ContainsKey(id)) {
                                                              HandleCache(id, screen, onLoaded,
                                                                          isRevert);
                                                            }
                                                          }),
                        static_cast<UILoadLevel::LoadingStyle>(style), 0.0f);
      return;
    }
  }
  if (auto found = loading_.find(id); found != loading_.end()) {
    if (onLoaded) found->second.callbacks.push_back(std::move(onLoaded));
    return;
  }
  Loading& entry = loading_[id];
  if (onLoaded) entry.callbacks.push_back(std::move(onLoaded));
  Ptr<data::ScenePrefabItem> row = ScenePrefabManager::Instance()->GetItem(id);
  // A silent open is no screen the player waits for: it takes no input lock, which its screen
  // (cached or destroyed at once) would never release.
  if (!silent) {
    entry.locked = true;
    ui::UICamera::SetIsLockBySys(true);
  }
  if (row->LoadStyle() == 0 || UILoadLevel::IsLoading() || silent) {
    return HandleLoad(id, row, silent);
  }
  entry.overlay = true;
  UILoadLevel::Load(nullptr,
                    UILoadLevel::Action::FromFunction(CallbackOwner::Of(this),
                                                      [this, id, row] {
                                                        UnloadUnusedAssets();
                                                        HandleLoad(id, row, false);
                                                      }),
                    static_cast<UILoadLevel::LoadingStyle>(row->LoadStyle()), 0.0f);
}

void SceneMgr::HandleLoad(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent) {
  if (!silent) RemoveSceneByLevel(row->Level(), false, 0);
  ScenePrefabManager::LoadAsync(
      row,
      app::VTLLoaded::FromFunction(CallbackOwner::Of(this),
                                   [this, id, row, silent](const app::VTLAsset& asset, bool error) {
                                     OnTemplateLoaded(id, row, silent, asset.object, error);
                                   }),
      Callback<void()>::FromFunction(CallbackOwner::Of(this), [this, id, row, silent] {
        core::XLogger::LogErrorFormat("Scene Load Error [{0}]", {id});
        ReleaseFailedLoad(id, row, silent);
      }));
}

void SceneMgr::OnTemplateLoaded(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent,
                                const Ref<engine::SceneObject>& object, bool error) {
  if (error || !object) {
    core::XLogger::LogErrorFormat("Scene Load Error [{0}]", {id});
    return ReleaseFailedLoad(id, row, silent);
  }
  TransformExtension::Default(object->GetTransform(), uiRoot_.Get(), true);
  Ref<IVTSceneViewer> screen = object->GetComponent<IVTSceneViewer>();
  if (!screen) {
    core::XLogger::LogErrorFormat("Scene Load Error [{0}]: the template has no screen", {id});
    object->Scene().Destroy(object);
    return ReleaseFailedLoad(id, row, silent);
  }
  screen->SetConfigure(row);
  auto found = loading_.find(id);
  if (found != loading_.end()) {
    for (ScreenLoaded& callback : found->second.callbacks) screen->_SetLoadedEvent(callback);
    loading_.erase(found);
  }
  // A silent open of a screen that is open or cached already keeps the one it has.
  if (Ref<IVTSceneViewer> existing = Get(id); existing && existing != screen) {
    screen->PrepareDestroy();
    return;
  }
  scenes_.Set(id, screen);
  if (silent) return Remove(id, false, false);
  enteringFight_ = false;
  UpdateScenes();
}

// A template that never loads, or loads without a screen, must not freeze the game: the wait,
// the input lock and the loading screen raised for it go.
void SceneMgr::ReleaseFailedLoad(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent) {
  auto found = loading_.find(id);
  if (found == loading_.end()) return;
  const bool overlay = found->second.overlay || (row && row->LoadStyle() != 0 && !silent);
  loading_.erase(found);
  const bool othersWaiting = std::any_of(loading_.begin(), loading_.end(),
                                         [](const auto& entry) { return entry.second.locked; });
  if (!othersWaiting) ui::UICamera::SetIsLockBySys(false);
  if (overlay && UILoadLevel::IsLoading()) UILoadLevel::FadeOut(nullptr, true);
  DialogMgr::Instance()->OnSceneLoadFailed(id);
}

void SceneMgr::HandleCache(int32_t id, const Ref<IVTSceneViewer>& screen,
                           const ScreenLoaded& onLoaded, bool isRevert) {
  RemoveSceneByLevel(LevelOf(screen), false, 0);
  screen->_OnCachePopPre();
  if (Ref<engine::Transform> transform = TransformOf(screen)) {
    TransformExtension::Default(*transform, uiRoot_.Get(), false);
  }
  caches_.Remove(id);
  scenes_.Set(id, screen);
  enteringFight_ = false;
  screen->SetVisible(true);
  screen->Show();
  if (isRevert) screen->_OnRevert();
  screen->_OnCachePop();
  if (!isRevert) UpdateScenes();
  Call(onLoaded, screen);
}

// Closing. ---------------------------------------------------------------------------------

void SceneMgr::Remove(int32_t id, bool, bool callUpdate) {
  if (const Ref<IVTSceneViewer>* open = scenes_.Find(id)) {
    Ref<IVTSceneViewer> screen = *open;
    scenes_.Remove(id);
    const Ptr<data::ScenePrefabItem>& row = screen ? screen->GetConfigure() : nullptr;
    if (screen && row && row->CacheInMemory() != 0) {
      Cache(id, screen);
    } else if (screen) {
      screen->PrepareDestroy();
    }
  }
  if (callUpdate) UpdateScenes();
}

void SceneMgr::Cache(int32_t id, const Ref<IVTSceneViewer>& screen) {
  screen->_OnCachePush();
  if (Ref<engine::Transform> transform = TransformOf(screen)) {
    TransformExtension::Default(*transform, uiCacheRoot_.Get(), false);
  }
  screen->SetVisible(false);
  caches_.Set(id, screen);
}

void SceneMgr::RemoveSceneByLevel(int level, bool callUpdate, int32_t exceptId) {
  if (scenes_.Empty()) return;
  std::vector<int32_t> ids;
  for (const auto& [id, screen] : scenes_) {
    if (id == DialogMgr::kDialogHostScene || id == resources::GuideFunctionScene::kScene) continue;
    if (exceptId != 0 && id == exceptId) continue;
    if (LevelOf(screen) >= level) ids.push_back(id);
  }
  for (int32_t id : ids) Remove(id, false, false);
  if (!ids.empty() && callUpdate) UpdateScenes();
}

void SceneMgr::ClearAllScene(int32_t exceptId, bool callUpdate) {
  if (scenes_.Empty()) return;
  std::vector<int32_t> ids;
  for (const auto& [id, screen] : scenes_) {
    if (id == DialogMgr::kDialogHostScene || (exceptId != 0 && id == exceptId)) continue;
    ids.push_back(id);
  }
  for (int32_t id : ids) Remove(id, false, false);
  if (!ids.empty() && callUpdate) UpdateScenes();
}

void SceneMgr::ClearAll() {
  for (const Ref<IVTSceneViewer>& screen : scenes_.Values()) {
    if (screen) screen->PrepareDestroy();
  }
  scenes_.Clear();
  logSceneIds_.clear();
  for (const Ref<IVTSceneViewer>& screen : caches_.Values()) {
    if (screen) screen->PrepareDestroy();
  }
  caches_.Clear();
  topScene_ = nullptr;
  topSceneId_ = 0;
  enteringFight_ = false;
}

void SceneMgr::ReduceScenes() {
  if (caches_.Empty()) return;
  std::vector<int32_t> ids;
  for (const auto& [id, screen] : caches_) {
    const Ptr<data::ScenePrefabItem>& row = screen ? screen->GetConfigure() : nullptr;
    if (!row || row->CacheInMemory() <= 1) ids.push_back(id);
  }
  for (int32_t id : ids) {
    if (Ref<IVTSceneViewer> screen = caches_.Get(id)) screen->PrepareDestroy();
    caches_.Remove(id);
  }
}

void SceneMgr::OnHandleSignal(const std::any& arg) {
  const auto* level = std::any_cast<ui::VTGCMemLevel>(&arg);
  if (level == nullptr || caches_.Empty()) return;
  if (*level != ui::VTGCMemLevel::GC && *level != ui::VTGCMemLevel::GC_High) return;
  for (const Ref<IVTSceneViewer>& screen : caches_.Values()) {
    if (screen) screen->PrepareDestroy();
  }
  caches_.Clear();
}

// The stack. -------------------------------------------------------------------------------

void SceneMgr::UpdateScenes() {
  mUpdateScenes_ = true;
  core::VTTickHelper::Shot(
      core::VTTickHelper::Action::FromFunction(CallbackOwner::Of(this), [this] {
        if (!mUpdateScenes_) return;
        mUpdateScenes_ = false;
        Evaluate();
      }));
}

void SceneMgr::Evaluate() {
  // Screens destroyed behind the manager's back (their objects went with a scene clear) leave.
  std::vector<int32_t> gone;
  for (const auto& [id, screen] : scenes_) {
    if (!screen) gone.push_back(id);
  }
  for (int32_t id : gone) scenes_.Remove(id);
  if (scenes_.Empty()) {
    topScene_ = nullptr;
    topSceneId_ = 0;
  }
  std::vector<Ref<IVTSceneViewer>> visible;
  for (const Ref<IVTSceneViewer>& screen : scenes_.Values()) {
    if (screen->IsShow()) visible.push_back(screen);
  }
  bool reveal = visible.empty();
  if (visible.size() == 1) {
    List<int32_t> ids = app::ConstDict::Instance()->GetI32List(kRevealSceneListKey);
    reveal = ids && ids.Contains(visible.front()->SceneId());
  }
  if (reveal) {
    std::vector<Ref<IVTSceneViewer>> all = scenes_.Values();
    StableSort(all, SortByLevel);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      (*it)->Show();
      if (std::find(visible.begin(), visible.end(), *it) == visible.end()) visible.push_back(*it);
      if (FullScreenOf(*it)) break;
    }
    if (visible.empty() && !enteringFight_) RevertScenes();
  }
  if (visible.empty()) {
    topScene_ = nullptr;
    topSceneId_ = 0;
    return;
  }
  // Equal levels keep the order in which the screens opened.
  StableSort(visible, SortByLevel);
  Ref<IVTSceneViewer> top = visible.back();
  const Ptr<data::ScenePrefabItem>& topRow = top->GetConfigure();
  const bool topFull = topRow && topRow->FullScreen();
  const int32_t topId = topRow ? topRow->Id() : top->SceneId();
  // Eight render layers: a ninth screen and those below it are covered by the eight above.
  if (visible.size() > layers_.size() && !layers_.empty()) {
    const std::size_t extra = visible.size() - layers_.size();
    core::XLogger::LogWarningFormat("More than {0} screens visible; the lowest are hidden",
                                    {static_cast<int>(layers_.size())});
    for (std::size_t i = 0; i < extra; ++i) visible[i]->_OnBackground(true, topId);
    visible.erase(visible.begin(), visible.begin() + static_cast<std::ptrdiff_t>(extra));
  }
  for (std::size_t i = 0; i < visible.size() && i < layers_.size(); ++i) {
    visible[i]->SetLayer(layers_[i], static_cast<int>(i));
  }
  std::size_t hudAfter = 0;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (FullScreenOf(visible[i])) hudAfter = i + 1;
  }
  Ref<NoticeSceneView> notice = NoticeSceneView::Current();
  // A layer no longer on the stack (closed, cached or destroyed) lets go of its lift: screens come
  // and go all session, and each new one has an id of its own.
  for (std::size_t i = 0; i + 1 < visible.size(); ++i) {
    if (Ref<engine::SceneObject> below = visible[i]->GetSceneObject()) ShowStackVeil(*below, false);
  }
  if (Ref<engine::SceneObject> topObject = top->GetSceneObject()) {
    ShowStackVeil(*topObject,
                  !topFull && visible.size() > 1 && !FullScreenOf(visible[visible.size() - 2]));
  }
  std::vector<int> lifted =
      LiftEachAboveThoseBelow(StackLayers(visible, notice ? notice->mainUI() : nullptr, hudAfter));
  for (int id : liftedLayers_) {
    if (std::find(lifted.begin(), lifted.end(), id) == lifted.end())
      ui::UIPanel::ClearStackLift(id);
  }
  liftedLayers_ = std::move(lifted);
  topScene_ = top;
  top->_OnForceground(topFull);
  // The main UI shows when the top screen asks for it and no screen it stands over, down to the
  // first full-screen one, hides it: a player card over the chat window leaves it off.
  bool mainUI = !UILoadLevel::IsLoading();
  for (auto it = visible.rbegin(); it != visible.rend() && mainUI; ++it) {
    mainUI = (*it)->IsShowMainUI();
    if (FullScreenOf(*it)) break;
  }
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                              app::MakeInput(mainUI));
  if (visible.size() > 1) {
    bool covered = topFull;
    for (int j = static_cast<int>(visible.size()) - 2; j >= 0; --j) {
      visible[static_cast<std::size_t>(j)]->_OnBackground(covered, topId);
      if (!covered) covered = FullScreenOf(visible[static_cast<std::size_t>(j)]);
    }
  }
  topSceneId_ = topId;
}

void SceneMgr::LogScenes() {
  std::vector<Ptr<data::ScenePrefabItem>> rows;
  for (const Ref<IVTSceneViewer>& screen : scenes_.Values()) {
    const Ptr<data::ScenePrefabItem>& row = screen ? screen->GetConfigure() : nullptr;
    if (row && row->LogType() == kLogTypeRemembered) rows.push_back(row);
  }
  if (!rows.empty()) logSceneIds_ = std::move(rows);
}

void SceneMgr::RevertScenes() {
  if (logSceneIds_.empty()) return;
  StableSort(logSceneIds_, [](const auto& a, const auto& b) { return a->Level() < b->Level(); });
  RevertNext();
}

void SceneMgr::RevertNext() {
  if (logSceneIds_.empty()) return UpdateScenes();
  Ptr<data::ScenePrefabItem> row = logSceneIds_.front();
  logSceneIds_.erase(logSceneIds_.begin());
  LoadAsync(row->Id(),
            ScreenLoaded::FromFunction(CallbackOwner::Of(this),
                                       [this](Ref<IVTSceneViewer>) { RevertNext(); }),
            true, false);
}

// The fight scene and fight logs. ----------------------------------------------------------

void SceneMgr::LoadFightScene(int32_t sceneId) {
  UILoadLevel::Action open =
      UILoadLevel::Action::FromFunction(CallbackOwner::Of(this), [this, sceneId] {
        LogScenes();
        // A stack update still due from the screens cleared here (a loading screen's fade-out
        // that ends now) would find none shown and bring the remembered ones back under the
        // battle, to be cleared again by its own screens: none would be left for its end.
        enteringFight_ = true;
        ClearAllScene(0, false);
        UnloadUnusedAssets();
        app::VTLRequest request;
        request.id = sceneId;
        request.resType = app::VTLResType::PrefabScene;
        request.onFailed = Callback<void()>::FromFunction(CallbackOwner::Of(this), [this] {
          enteringFight_ = false;
          UpdateScenes();
        });
        app::VTLoader::Load(
            request, app::VTLLoaded::FromFunction(
                         CallbackOwner::Of(this), [this](const app::VTLAsset& asset, bool error) {
                           if (error || !asset.object) {
                             enteringFight_ = false;
                             return UpdateScenes();
                           }
                           asset.object->GetTransform().SetLocalPosition(
                               glm::dvec3(kFightScenePosition, 0.0, kFightScenePosition));
                         }));
        if (!app::VTLoader::Loader()) enteringFight_ = false;
      });
  // Without the loading screen (not up yet) the battle opens at once rather than never.
  if (!UILoadLevel::IsValid()) return open();
  UILoadLevel::Load(nullptr, std::move(open), UILoadLevel::LoadingStyle::None, kFightSceneProgress);
}

void SceneMgr::LoadFightLog(const std::string& url) {
  // Only web addresses are fetched; anything else is data that must not pick a file or scheme.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    core::XLogger::LogErrorFormat("Fight log address refused [{0}]", {url});
    return;
  }
  auto request = MakePtr<messages::VTQ_DungeonRequest>();
  request->SetReqType(kFightLogRequestType);
  auto wrapper = MakePtr<net::RequestWrapper>();
  wrapper->requestType = kFightLogRequestId;
  wrapper->request = request;
  if (net::ConnectMonitorManager::HasInstance()) {
    net::ConnectMonitorManager::Instance()->OnMonitorRequest(wrapper);
  }
  engine::HttpClient* http = app::AppPlatform::Http();
  if (http == nullptr) return;
  engine::HttpRequest get;
  get.urls = {url};
  get.maxBodyBytes = kMaxFightLogBytes;
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = Callback<void(const engine::HttpResponse&)>::FromFunction(
      CallbackOwner::Of(this), [](const engine::HttpResponse& response) {
        if (!response.ok || response.body.empty()) return;
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(response.body.data()),
                                       response.body.size());
        // A stored battle plays as a replay: it asks the server for nothing at its end.
        net::NetMgr::Instance()->UnzipExtendData(
            kFightResponseId, bytes, [](const Ptr<protocol::TBase>& message) {
              if (auto report = PtrCast<messages::RpgFightResponse>(message)) {
                report->SetRespType(kStoredFightRespType);
              }
            });
      });
  http->Send(std::move(get), std::move(callbacks));
}

void SceneMgr::ForceCloseView(const std::type_info& winType) {
  auto matches = [&](const Ref<IVTSceneViewer>& screen) {
    IVTSceneViewer* target = screen.Get();
    return target != nullptr && typeid(*target) == winType;
  };
  for (const Ref<IVTSceneViewer>& screen : scenes_.Values()) {
    if (matches(screen)) screen->OnBack();
  }
  for (const Ref<IVTSceneViewer>& screen : caches_.Values()) {
    if (matches(screen)) screen->OnBack();
  }
}

void SceneMgr::LostFocus() {
  for (const Ref<IVTSceneViewer>& screen : scenes_.Values()) {
    if (screen && screen->IsShow()) screen->_SetFocus(false);
  }
}

void SceneMgr::ResetFocus() {
  if (!topScene_ || !scenes_.ContainsKey(topSceneId_)) return;
  topScene_->_OnForceground(FullScreenOf(topScene_));
}

void SceneMgr::ProcessBackKey() {
  if (!topScene_) return;
  const Ptr<data::ScenePrefabItem>& row = topScene_->GetConfigure();
  const int state = row ? row->BackKeyState() : 0;
  switch (state) {
    case kBackKeyClose:
    case kBackKeyCloseToo:
      // A window shown inside the screen closes before the screen does.
      if (Ref<engine::SceneObject> root = topScene_->GetSceneObject();
          root && ui::UICloseButton::PressInnermost(*root)) {
        return;
      }
      return topScene_->OnBack();
    case kBackKeyIgnore: return;
    case kBackKeyOwnHook: return topScene_->_OnProcessBackKey();
    default:
      if (auto game = ui::Find<ui::IGameControl>()) game->ExitGame();
  }
}

// The framework's view. --------------------------------------------------------------------

void ScreenManagerService::Remove(int32_t sceneId, bool force, bool callUpdate) {
  SceneMgr::Instance()->Remove(sceneId, force, callUpdate);
}

void ScreenManagerService::HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                                      Callback<void()> onFinish) {
  SceneMgr::Instance()->HandleGoto(data, index, std::move(onFinish));
}

void ScreenManagerService::Goto(std::string_view text, Callback<void()> onFinish) {
  SceneMgr::Instance()->Goto(std::string(text), std::move(onFinish));
}

void ScreenManagerService::LoadAsync(int32_t sceneId,
                                     Callback<void(Ref<IVTSceneViewer>)> onLoaded) {
  SceneMgr::Instance()->LoadAsync(sceneId, std::move(onLoaded));
}

Ref<IVTSceneViewer> ScreenManagerService::TopScene() {
  return SceneMgr::Instance()->TopScene();
}

}  // namespace vt::resources

template class vt::core::VTSingleton<vt::resources::SceneMgr>;
