/*
 * Connects the resource code to the rest of the program in two separate steps. Install sets the
 * loader and registers service objects by interface, so the framework, view and network code can
 * reach pools, screens, dialogs and the overlay without naming the classes behind them. The small
 * adapters here hold no state: they translate arguments and results and forward to the pool
 * manager, the loader front, the clone helper or the tween signals. InstallComponents fills an
 * engine registry with component types and the names of their fields and methods.
 */
#include "resources/resources_install.h"

#include "app/tweens/tween_wait_for_signal.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/net_services.h"
#include "resources/audio/vt_audio_ctrl.h"
#include "resources/confirm/jap_views.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/bubble_notice_tip.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/dialog_response_cases.h"
#include "resources/dialogs/notice_dialogs.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/dialogs/save_failure_notice.h"
#include "resources/dialogs/support_window.h"
#include "resources/hints/hint_service.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/hints/ui_hint_view.h"
#include "resources/loader/icon_services.h"
#include "resources/loader/object_instantiate_helper.h"
#include "resources/loader/template_elements.h"
#include "resources/loader/vt_labs_loader.h"
#include "resources/loader/vt_pool.h"
#include "resources/loading/connect_retry_viewer.h"
#include "resources/loading/loading_view.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/state_screens.h"
#include "resources/story/story_host.h"
#include "resources/tips/dungeon_general_tips.h"
#include "resources/tips/tips_install.h"

namespace vt::resources {
namespace {

class PoolRegistry final : public core::IPoolRegistry {
 public:
  Ptr<core::IVTPool> GetPool(int64_t resId) override { return PoolMgr::GetPool(resId); }
};

// Loads by id through the loader front, so it depends on the loader that Install sets. The request
// is copied field by field; a new request field has no effect until it is copied here too.
class ResourceLoader final : public core::IResourceLoader {
 public:
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    app::VTLRequest load;
    load.id = request.id;
    // The number is carried over unchanged, so callers must use the numbering of app::VTLResType.
    load.resType = static_cast<app::VTLResType>(request.resType);
    load.parent = request.parent;
    load.priority = request.priority;
    load.firstPool = request.firstPool;
    load.isWorldSpace = request.worldSpace;
    app::VTLoader::Load(
        load, app::VTLLoaded::FromFunction({}, [onLoaded](const app::VTLAsset& asset, bool error) {
          // The object and the error flag are passed on together, even after a failure, so
          // receivers must check the flag before they use the object.
          onLoaded(core::PoolUnitResult{asset.object, error});
        }));
  }
};

// The timelines' wait-for-signal steps, which the dialogs release.
class TimelineSignals final : public ITimelineSignals {
 public:
  void Dispatch(int signal, bool oneShot) override {
    app::TweenWaitForSignal::Dispatch(signal, oneShot);
  }
};

// Clones start at the origin with no rotation (glm takes w first, so 1, 0, 0, 0 is the identity)
// and with a null parent; the caller places them in its callback. The unnamed int argument is
// ignored.
class InstantiateQueue final : public core::IInstantiateQueue {
 public:
  void Instantiate(const engine::SceneObject& prefab, int, bool worldSpace,
                   Callback<void(core::PoolUnitResult)> onInst) override {
    ObjectInstantiateAsyncHelper::Instance()->Instantiate(
        Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(&prefab)),
        InstantiateDone::FromFunction({},
                                      [onInst](Ref<engine::SceneObject> clone, bool error) {
                                        onInst(core::PoolUnitResult{clone, error});
                                      }),
        glm::dvec3(0.0), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, worldSpace);
  }
};

}  // namespace

void Install() {
  // ResourceLoader and SceneMgr both load through this front. SceneMgr::LoadFightScene checks for
  // a loader and drops its entering-fight state at once when there is none.
  app::VTLoader::SetLoader(MakePtr<VTLABSLoader>());
  Ptr<core::VTServices> services = core::VTServices::Instance();
  services->Register<core::IPoolRegistry>(MakePtr<PoolRegistry>());
  services->Register<core::IResourceLoader>(MakePtr<ResourceLoader>());
  services->Register<core::IInstantiateQueue>(MakePtr<InstantiateQueue>());
  services->Register<ui::IScreenManager>(MakePtr<ScreenManagerService>());
  services->Register<ui::IDialogQueue>(MakePtr<DialogQueueService>());
  services->Register<core::ISaveNotice>(MakePtr<SaveFailureNotice>());
  // One object fills three roles. It only forwards to the static entry points of UILoadLevel, so
  // it can be registered before any overlay is on screen.
  auto overlay = MakePtr<LoadingOverlayService>();
  services->Register<ui::ILoadingOverlay>(overlay);
  net::NetServices::SetWaitOverlay(overlay);
  net::NetServices::SetReloginPrompt(overlay);
  // The app and ui interfaces share the name IAudioCtrl but are distinct types, so these are two
  // registrations. This one shares the existing singleton instead of making a new object.
  services->Register<app::IAudioCtrl>(Ptr<app::IAudioCtrl>(VTAudioCtrl::Instance()));
  services->Register<ui::IAudioCtrl>(MakePtr<ScreenAudioService>());
  InstallIconServices();
  resources::InstallHintService();
  InstallStateScreens();
  InstallDialogResponseCases();
  InstallConfirmationScreen();
  InstallStoryHost();
  services->Register<ITimelineSignals>(MakePtr<TimelineSignals>());
}

void InstallComponents(engine::ComponentRegistry& registry) {
  // One name stands for the whole list: once it is registered, a repeated call skips everything
  // below, so new registrations belong after this check.
  if (registry.Find("DialogManageView") != nullptr) return;  // installed already
  registry.Register<TemplateElements>();
  registry.Register<PoolUnit>();
  registry.Register<SupportWindow>();
  registry.Register<resources::UIHintPosition>(
      [](engine::ComponentDescriber<resources::UIHintPosition>& d) {
        d.Field("index", &UIHintPosition::index)
            .Field("faster", &UIHintPosition::faster)
            .Field("fastDelay", &UIHintPosition::fastDelay)
            .Field("parentId", &UIHintPosition::parentId)
            .Field("posRect", &UIHintPosition::posRect);
      });
  registry.Register<resources::UIHintView>();
  registry.Register<UILoadLevel>();
  DialogManageView::Describe(registry);
  AbstractDialogView::Describe(registry);
  NoticeSceneView::Describe(registry);
  LoadingView::Describe(registry);
  ConnectRetryViewer::Describe(registry);
  InstallTipComponents(registry);
  DescribeConfirmViews(registry);
  BubbleNoticeTip::Describe(registry);
  registry.Register<AnimationTip>(DescribeDialog<AnimationTip>);
  registry.Register<FeatureNoticeView>(DescribeDialog<FeatureNoticeView>);
  // Extends the shared dialog description with a method of its own, whereas the two types above
  // use that description alone.
  registry.Register<NewFuncTipView>([](engine::ComponentDescriber<NewFuncTipView>& d) {
    DescribeDialog(d);
    d.Method("OnFunction", &NewFuncTipView::OnFunction);
  });
  // Only the method is described here; the shared dialog description is not applied to this type.
  registry.Register<IconFlyPosTip>([](engine::ComponentDescriber<IconFlyPosTip>& d) {
    d.Method("OnFunction", &IconFlyPosTip::OnFunction);
  });
}

}  // namespace vt::resources
