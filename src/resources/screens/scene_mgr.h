#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/screen_config.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::engine {
class Transform;
}

namespace vt::resources {

using ui::IVTSceneViewer;
using ScreenLoaded = Callback<void(Ref<IVTSceneViewer>)>;

// Owns every screen from the moment its template has loaded until it is destroyed: opens
// screens by scene id, keeps the open ones as a stack ordered by their configured level, gives
// each visible screen one of eight render layers, tells the top one that it is in front and the
// others that they are behind, hides what lies under a full-screen screen, and keeps closed
// screens in a cache when their row asks for it. Also swaps every screen for the fight scene and
// back, plays a stored fight log, and runs goto commands.
class SceneMgr final : public core::VTSingleton<SceneMgr>, public ui::ISignalReceiver {
 public:
  static constexpr int kPaymentSceneId = 67021;
  static constexpr int kNotOpenTipText = 50001;
  static constexpr int kRevealSceneListKey = 341;
  static constexpr int kLayerCount = 8;
  static constexpr int kLogTypeRemembered = 2;
  static constexpr double kFightScenePosition = 40000.0;
  static constexpr float kFightSceneProgress = 0.85f;
  static constexpr int16_t kFightLogRequestId = 158;
  static constexpr int8_t kFightLogRequestType = 2;
  static constexpr int16_t kFightResponseId = 231;
  static constexpr int64_t kMaxFightLogBytes = 8 << 20;
  // The kind a stored battle report is played as: a replay.
  static constexpr int8_t kStoredFightRespType = 5;
  enum BackKeyState {
    kBackKeyClose = 0,
    kBackKeyCloseToo = 1,
    kBackKeyIgnore = 2,
    kBackKeyOwnHook = 4
  };

  // The DES key of enciphered goto texts: the deployment setting `goto_key`.
  static std::string GotoEncryKey();

  void Init(Ref<engine::Transform> root, Ref<engine::Transform> cacheRoot);
  void LoadAsync(int32_t id, ScreenLoaded onLoaded = nullptr, bool isRevert = false,
                 bool silent = false);
  void Remove(int32_t id, bool force = false, bool callUpdate = true);
  void Cache(int32_t id, const Ref<IVTSceneViewer>& screen);
  void RemoveSceneByLevel(int level, bool callUpdate, int32_t exceptId = 0);
  void ClearAllScene(int32_t exceptId, bool callUpdate);
  void ClearAll();
  Ref<IVTSceneViewer> Get(int32_t id) const;
  template <class T>
  Ref<T> Get(int32_t id) const {
    return RefCast<T>(Get(id));
  }
  bool Contain(int32_t id) const { return scenes_.ContainsKey(id); }
  bool IsCached(int32_t id) const { return caches_.ContainsKey(id); }
  bool IsLoading(int32_t id) const { return loading_.contains(id); }
  const Ref<IVTSceneViewer>& TopScene() const { return topScene_; }
  int32_t TopSceneId() const { return topSceneId_; }
  void UpdateScenes();
  void ReduceScenes();
  void LogScenes();
  void RevertScenes();
  void LoadFightScene(int32_t sceneId);
  void LoadFightLog(const std::string& url);
  // Every open, then cached, screen of exactly this type closes through its own back action.
  void ForceCloseView(const std::type_info& winType);
  void LostFocus();
  void ResetFocus();
  // The device back key for the top screen, as its row's back-key state says: close it (0, 1),
  // ignore the key (2), the screen's own hook (4), or leave the game (any other value).
  void ProcessBackKey();

  // Goto commands.
  void Goto(const std::string& msg, Callback<void()> onFinish = nullptr);
  void GotoWithEncry(const std::string& msg, Callback<void()> onFinish = nullptr) {
    Goto(msg, std::move(onFinish));
  }
  void Goto(const Ptr<data::VTGotoCmdList>& data, Callback<void()> onFinish);
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index, Callback<void()> onFinish);
  // The list a goto text stands for: JSON, else the same enciphered and written in hexadecimal.
  static Ptr<data::VTGotoCmdList> ParseGoto(const std::string& msg);

  const std::vector<int>& Layers() const { return layers_; }
  const std::vector<Ptr<data::ScenePrefabItem>>& LogSceneIds() const { return logSceneIds_; }
  int OpenCount() const { return scenes_.Count(); }
  int CacheCount() const { return caches_.Count(); }
  std::vector<int32_t> OpenIds() const { return scenes_.Keys(); }

  void OnHandleSignal(const std::any& arg) override;
  std::vector<std::type_index> SignalTypes() const override;
  void OnSingletonInit() override;
  void OnSingletonRelease() override;

 private:
  using Screens = Map<int32_t, Ref<IVTSceneViewer>>;

  void HandleLoad(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent);
  void OnTemplateLoaded(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent,
                        const Ref<engine::SceneObject>& object, bool error);
  void ReleaseFailedLoad(int32_t id, const Ptr<data::ScenePrefabItem>& row, bool silent);
  void HandleCache(int32_t id, const Ref<IVTSceneViewer>& screen, const ScreenLoaded& onLoaded,
                   bool isRevert);
  void Evaluate();
  void RevertNext();
  static int LevelOf(const Ref<IVTSceneViewer>& screen);
  // Lower levels first; a screen without a row counts as level 0.
  static bool SortByLevel(const Ref<IVTSceneViewer>& a, const Ref<IVTSceneViewer>& b);
  static bool FullScreenOf(const Ref<IVTSceneViewer>& screen);
  static void UnloadUnusedAssets();

  Ref<engine::Transform> uiRoot_;
  Ref<engine::Transform> uiCacheRoot_;
  std::vector<int> layers_;
  // The ids of the layers the last stacking lifted (`ui::UIPanel::SetStackLift`).
  std::vector<int> liftedLayers_;
  Screens scenes_ = Screens::Make();
  Screens caches_ = Screens::Make();
  std::vector<Ptr<data::ScenePrefabItem>> logSceneIds_;
  int32_t topSceneId_ = 0;
  Ref<IVTSceneViewer> topScene_;
  // Loads in progress: the callbacks waiting for each, and whether a player waits on it.
  struct Loading {
    std::vector<ScreenLoaded> callbacks;
    bool locked = false;
    bool overlay = false;
  };
  std::map<int32_t, Loading> loading_;
  bool mUpdateScenes_ = false;
  // From the battle's clearing of the screens until its first screen opens (or its scene fails):
  // a stack found empty then is no stack left by the battle, and brings nothing back.
  bool enteringFight_ = false;
};

// Serves the view framework's screen-manager interface from `SceneMgr`.
class ScreenManagerService final : public ui::IScreenManager {
 public:
  void Remove(int32_t sceneId, bool force, bool callUpdate) override;
  void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                  Callback<void()> onFinish) override;
  void Goto(std::string_view text, Callback<void()> onFinish) override;
  void LoadAsync(int32_t sceneId, Callback<void(Ref<IVTSceneViewer>)> onLoaded) override;
  Ref<IVTSceneViewer> TopScene() override;
};

}  // namespace vt::resources

// The singleton's code is compiled once, in scene_mgr.cpp, rather than in every source that
// calls it.
extern template class vt::core::VTSingleton<vt::resources::SceneMgr>;
