#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/support/screens_test.h"
#include "support/input_injection.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::resources {
namespace {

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
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GUILD_EVENT,
                                              app::MakeInput(true));
  EXPECT_EQ(uiCam->eventReceiverMask, 0u);
  StepFrames(25, 0.1);
  EXPECT_EQ(uiCam->eventReceiverMask, 0u);
  StepFrames(10, 0.1);
  EXPECT_EQ(uiCam->eventReceiverMask, 1u << 8);
  EXPECT_FALSE(overlay->IsInputLocked());
}

TEST_F(NoticeOverlayTest, EnteringTheGameServerLoadsTheTipAndTheHudAndLoginDropsThem) {
  WriteTemplate(app::VTLOp::GetResId(NoticeSceneView::kNoticeTipComponent,
                                     app::VTLResType::PrefabUIComponent));
  WriteTemplate(app::VTLOp::GetResId(NoticeSceneView::kMainUIScene, app::VTLResType::PrefabScene));
  auto events = app::GameEventManager::Instance();
  EXPECT_TRUE(events->Dispatch(app::GameEventConst::CREATE_MAINUI));
  StepUntil([&] { return overlay->NoticeTip() && overlay->mainUI(); });
  EXPECT_FALSE(overlay->mainUI()->ActiveSelf());
  events->Dispatch(app::GameEventConst::MAINUI_VISIBLE, app::MakeInput(true));
  EXPECT_TRUE(overlay->mainUI()->ActiveSelf());
  Ref<engine::SceneObject> hud = overlay->mainUI();
  events->Dispatch(app::GameEventConst::CREATE_MAINUI);  // a second entry keeps the first HUD
  StepUntil([&] { return static_cast<bool>(overlay->NoticeTip()); });
  EXPECT_EQ(overlay->mainUI(), hud);
  events->Dispatch(app::GameEventConst::DELETE_MAINUI);
  StepFrames(2);
  EXPECT_FALSE(overlay->NoticeTip());
  EXPECT_FALSE(hud);
}

// The loads are on their way when the player returns to login: what arrives then is dropped.
TEST_F(NoticeOverlayTest, ATipAndHudArrivingAfterTheReturnToLoginAreDropped) {
  WriteTemplate(app::VTLOp::GetResId(NoticeSceneView::kNoticeTipComponent,
                                     app::VTLResType::PrefabUIComponent));
  WriteTemplate(app::VTLOp::GetResId(NoticeSceneView::kMainUIScene, app::VTLResType::PrefabScene));
  auto events = app::GameEventManager::Instance();
  const int children = overlay->GetTransform().ChildCount();
  events->Dispatch(app::GameEventConst::CREATE_MAINUI);
  events->Dispatch(app::GameEventConst::DELETE_MAINUI);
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

}  // namespace
}  // namespace vt::resources
