#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_install.h"
#include "app/paths/vt_l_const.h"
#include "engine/input/input_install.h"
#include "engine/render/render_components.h"
#include "features/battle/battle_install.h"
#include "main/installs.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "resources/audio/vt_audio_ctrl.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/vt_pool.h"
#include "resources/support/screens_test.h"
#include "startup/screens/startup_screens_install.h"
#include "startup/startup_install.h"
#include "support/input_injection.h"
#include "support/record_maker.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::resources {

// The dialogs of the packed content, shown as the client shows them: the real dialog queue and
// host over the built-in bundles, every component the client installs, and a player's taps
// through the interface camera's ray cast.
class PackedDialogTest : public testing::ScreensTest {
 protected:
  PackedDialogTest() {
    engine::InstallRenderComponents(GetEngine().Registry());
    engine::InstallInput(GetEngine().Registry());
    ui::InstallToolkitComponents(GetEngine().Registry());
    // The content's other components (the login pages are components of the content too).
    startup::InstallScreens(GetEngine().Registry());
    BuildCamera();
    // The start-up's dialogs live with the start-up; the battle's and the features' parts may
    // sit in a dialog too.
    startup::StartupInstall::InstallComponents(GetEngine().Registry());
    app::RegisterComponents(GetEngine().Registry());
    battle::DescribeComponents(GetEngine().Registry());
    main::InstallFeatures(GetEngine().Registry());
    // The shared services' parts (the floating hint) are components of the content as well.
    if (GetEngine().Registry().Find("UIHintView") == nullptr) {
      app::RegisterComponents(GetEngine().Registry());
    }
    app::VTLConst::SetStreamingAssetsPath(VT_BUILTIN_DIR);
    bool read = false;
    BundleManager::Instance()->Init([&] { read = true; });
    StepUntil([&] { return read; });
    ui::VTRefData::SetMissListener(
        [this](const ui::VTRefData&, int id) { missing_.push_back(id); });
  }
  ~PackedDialogTest() override {
    ui::VTRefData::SetMissListener(nullptr);
    ui::UICamera::SetInput(nullptr);
    ui::UICamera::ResetStatics();
    ui::PralTools::ResetCameraCache();
  }

  // The interface root scaled for 1280 x 720, its camera over every layer the screens take, and
  // a player's input, so that buttons are pressed by taps through the camera's ray cast.
  void BuildCamera() {
    ui::UICamera::ResetStatics();
    ui::PralTools::ResetCameraCache();
    Ref<ui::UIRoot> root = uiRoot->AddComponent<ui::UIRoot>();
    root->scalingStyle = ui::UIRoot::Scaling::Constrained;
    root->fitWidth = true;
    root->fitHeight = true;
    root->UpdateScale();
    uiRoot->AddComponent<ui::UIPanel>();
    Ref<engine::SceneObject> cameraObject = Scene().CreateObject("Camera", &uiRoot->GetTransform());
    camera_ = cameraObject->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(1);
    camera_->SetNearClipPlane(-10);
    camera_->SetFarClipPlane(10);
    camera_->SetCullingMask(engine::Camera::kAllLayers);
    camera_->SetDepth(1);
    cameraObject->AddComponent<ui::UICamera>();
    input_ = std::make_unique<engine::InputSystem>(GetEngine());
    ui::UICamera::SetInput(&input_->GetInput());
    player_ = std::make_unique<testing::InputInjection>(*input_, [this] { Step(); });
  }

  bool IsDialog(int component) {
    Ref<engine::SceneObject> made;
    bool done = false;
    app::VTLoader::Load(component, app::VTLResType::PrefabUIComponent,
                        app::VTLLoaded::FromFunction({}, [&](const app::VTLAsset& asset, bool) {
                          made = asset.object;
                          done = true;
                        }));
    StepUntil([&] { return done; });
    bool dialog = made && made->GetComponent<AbstractDialogView>();
    if (made) Scene().DestroyImmediate(made);
    return dialog;
  }
  Ref<AbstractDialogView> Show(const Ptr<VTDialogItem>& item) {
    DialogMgr::Instance()->SetPriority(0);
    DialogMgr::Instance()->Append(item);
    StepUntil([&] {
      auto host = Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene);
      return host && host->DialogView() && !DialogMgr::Instance()->IsPopping();
    });
    return Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView();
  }
  // Everything closed and every pool and cache emptied.
  void Empty() {
    Mgr().ClearAll();
    DialogMgr::Instance()->OnSingletonReset();
    PoolMgr::Release();
    VTAudioCtrl::Instance()->ReleasePlayers();
    StepFrames(3);
  }
  std::vector<int> missing_;
  Ref<engine::Camera> camera_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<testing::InputInjection> player_;
};

}  // namespace vt::resources
