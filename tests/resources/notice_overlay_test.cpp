#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/screens/resources_services.h"
#include "resources/support/screens_test.h"
#include "support/input_injection.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::resources {
namespace {

// A tip that shows until it is taken away, and the game that hears the back key after it.
class ShownTip final : public ui::IHintService {
 public:
  Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>&) override { return nullptr; }
  Ptr<data::UIHintItem> Parse(std::string_view, uint8_t, int32_t, bool, int8_t, int32_t) override {
    return nullptr;
  }
  Ptr<ui::IHintPosition> Get(int32_t, int32_t, engine::Transform*) override { return nullptr; }
  void Active(ui::IHintParent&, const Ptr<ui::IHintPosition>&,
              const Ptr<data::UIHintItem>&) override {}
  void Reset(int32_t) override {}
  void Unregist(int32_t) override {}
  bool Dismiss(int32_t parentId) override {
    const bool was = shown && parentId == NoticeSceneView::kSceneId;
    shown = shown && !was;
    return was;
  }
  bool shown = true;
};

class BackKeys final : public IGameControl {
 public:
  void ProcessBackKey() override { ++presses; }
  void ExitGame() override {}
  void ForceExitGame() override {}
  void Relogin(bool) override {}
  int presses = 0;
};

class NoticeOverlayTest : public testing::ScreensTest {
 protected:
  void SetUp() override {
    Ref<engine::SceneObject> root = Scene().CreateObject("Notice");
    Ref<engine::SceneObject> camera = Scene().CreateObject("camera", &root->GetTransform());
    camera->AddComponent<engine::Camera>()->SetCullingMask(1u << 8);
    uiCam = camera->AddComponent<ui::UICamera>();
    overlay = root->AddComponent<NoticeSceneView>();
  }
  Ptr<VTDialogItem> Notice() {
    auto item = MakePtr<VTDialogItem>();
    item->componentId = 0;
    item->data = MakePtr<messages::WarningResponse>();
    return item;
  }
  Ref<NoticeSceneView> overlay;
  Ref<ui::UICamera> uiCam;
};

TEST_F(NoticeOverlayTest, NoticesPlayOneAfterTheOther) {
  auto dialogs = DialogMgr::Instance();
  dialogs->AppendNotice(Notice());
  dialogs->AppendNotice(Notice());
  EXPECT_TRUE(overlay->IsPlay());
  EXPECT_EQ(dialogs->Notices().size(), 1u);  // the second waits for the first
  StepFrames(20, 0.1);
  EXPECT_EQ(dialogs->Notices().size(), 1u);  // a short notice shows for three seconds
  StepFrames(15, 0.1);
  EXPECT_TRUE(overlay->IsPlay());
  EXPECT_TRUE(dialogs->Notices().empty());
  StepFrames(40, 0.1);
  EXPECT_FALSE(overlay->IsPlay());
}

TEST_F(NoticeOverlayTest, TheGuidesInputLockGoesByItselfAfterThreeSeconds) {
  app::GameEventManager::Instance()->Dispatch(NoticeSceneView::InputLockEvent,
                                              app::MakeInput(true));
  EXPECT_EQ(uiCam->eventReceiverMask, 0u);
  StepFrames(25, 0.1);
  EXPECT_EQ(uiCam->eventReceiverMask, 0u);
  StepFrames(10, 0.1);
  EXPECT_EQ(uiCam->eventReceiverMask, 1u << 8);
  EXPECT_FALSE(overlay->IsInputLocked());
}

TEST_F(NoticeOverlayTest, EnteringTheGameServerLoadsTheTipAndTheHudAndLoginDropsThem) {
  WriteTemplate(
      VTLOp::GetResId(NoticeSceneView::kNoticeTipComponent, VTLResType::PrefabUIComponent));
  WriteTemplate(VTLOp::GetResId(NoticeSceneView::kMainUIScene, VTLResType::PrefabScene));
  auto events = app::GameEventManager::Instance();
  EXPECT_TRUE(events->Dispatch(NoticeSceneView::EnterGameServerEvent));
  StepUntil([&] { return overlay->NoticeTip() && overlay->mainUI(); });
  EXPECT_FALSE(overlay->mainUI()->ActiveSelf());
  events->Dispatch(NoticeSceneView::MainUIVisibleEvent, app::MakeInput(true));
  EXPECT_TRUE(overlay->mainUI()->ActiveSelf());
  Ref<engine::SceneObject> hud = overlay->mainUI();
  events->Dispatch(NoticeSceneView::EnterGameServerEvent);  // a second entry keeps the first HUD
  StepUntil([&] { return static_cast<bool>(overlay->NoticeTip()); });
  EXPECT_EQ(overlay->mainUI(), hud);
  events->Dispatch(NoticeSceneView::BackToLoginEvent);
  StepFrames(2);
  EXPECT_FALSE(overlay->NoticeTip());
  EXPECT_FALSE(hud);
}

// The loads are on their way when the player returns to login: what arrives then is dropped.
TEST_F(NoticeOverlayTest, ATipAndHudArrivingAfterTheReturnToLoginAreDropped) {
  WriteTemplate(
      VTLOp::GetResId(NoticeSceneView::kNoticeTipComponent, VTLResType::PrefabUIComponent));
  WriteTemplate(VTLOp::GetResId(NoticeSceneView::kMainUIScene, VTLResType::PrefabScene));
  auto events = app::GameEventManager::Instance();
  const int children = overlay->GetTransform().ChildCount();
  events->Dispatch(NoticeSceneView::EnterGameServerEvent);
  events->Dispatch(NoticeSceneView::BackToLoginEvent);
  StepFrames(30);
  EXPECT_FALSE(overlay->NoticeTip());
  EXPECT_FALSE(overlay->mainUI());
  EXPECT_EQ(overlay->GetTransform().ChildCount(), children);
}

TEST_F(NoticeOverlayTest, ATapShowsTheTouchMarkFrameByFrameAndALongPressNothing) {
  engine::InputSystem inputs(GetEngine());
  ui::UICamera::SetInput(&inputs.GetInput());
  vt::testing::InputInjection player(inputs, [this] { Step(); });
  Ref<engine::SceneObject> mark = Scene().CreateObject("mark", &overlay->Object().GetTransform());
  overlay->texTouchFlag = mark->AddComponent<ui::UITexture>();
  engine::Image pixel;
  pixel.width = pixel.height = 1;
  pixel.rgba = {255, 255, 255, 255};
  for (int i = 0; i < 3; ++i)
    overlay->textures.push_back(engine::Texture::FromImage("frame", pixel));
  auto shows = [&](int frame) {
    return overlay->texTouchFlag->mainTexture() == overlay->textures[frame];
  };
  player.Tap(200, 150);  // the release's frame shows the first picture
  EXPECT_TRUE(shows(0)) << "the first frame where the player tapped";
  EXPECT_EQ(overlay->texTouchFlag->alpha(), 1);
  Step();
  EXPECT_TRUE(shows(1));
  Step();
  EXPECT_TRUE(shows(2));
  EXPECT_EQ(overlay->texTouchFlag->alpha(), 0) << "the frame of the last picture ends it";
  overlay->texTouchFlag->SetMainTexture(nullptr);

  player.Press(200, 150);
  StepFrames(30);  // half a second
  player.Release(200, 150);
  Step();
  EXPECT_FALSE(overlay->texTouchFlag->mainTexture()) << "a long press is no tap";
  ui::UICamera::SetInput(nullptr);
}

// The back key takes a tip away first and leaves the screen under it; the next press is the
// screen's.
TEST_F(NoticeOverlayTest, TheBackKeyTakesATipAwayBeforeTheScreen) {
  auto tip = MakePtr<ShownTip>();
  auto game = MakePtr<BackKeys>();
  core::VTServices::Instance()->Regist<ui::IHintService>(tip);
  core::VTServices::Instance()->Regist<IGameControl>(game);
  engine::InputSystem inputs(GetEngine());
  ui::UICamera::SetInput(&inputs.GetInput());
  vt::testing::InputInjection player(inputs, [this] { Step(); });
  player.Key(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(tip->shown);
  EXPECT_EQ(game->presses, 0) << "the tip took the key";
  player.Key(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(game->presses, 1);
  ui::UICamera::SetInput(nullptr);
  core::VTServices::Instance()->Regist<IGameControl>(nullptr);
  core::VTServices::Instance()->Regist<ui::IHintService>(nullptr);
}

}  // namespace
}  // namespace vt::resources
