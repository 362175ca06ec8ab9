/*
 * Moves a UI element each frame to the screen point of a followed object, going from the game
 * camera's screen to the UI camera's world and then into the parent's space. `Start` fills in the
 * cameras, and `LateUpdate` does nothing until the target and both cameras exist.
 */
#include "ui/toolkit/controls/ui_follow_target.h"

#include "ui/toolkit/core/pral_tools.h"

namespace vt::ui {

void UIFollowTarget::Start() {
  mTrans = &GetTransform();
  // A target assigned after `Start` gets no game camera from here, so the caller must then set one
  // too.
  if (target && !gameCamera) {
    gameCamera =
        Ref<engine::Camera>(PralTools::FindCameraForLayer(Scene(), target->Object().Layer()));
  }
  if (!uiCamera) {
    uiCamera = Ref<engine::Camera>(PralTools::FindCameraForLayer(Scene(), Object().Layer()));
  }
}

void UIFollowTarget::SetVisible(bool value) {
  if (isSetVisible) return;
  mIsVisible = value ? 1 : 0;
  engine::Transform& t = GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i).Object().SetActive(value);
}

void UIFollowTarget::LateUpdate() {
  engine::Transform* followed = target.Get();
  engine::Camera* game = gameCamera.Get();
  engine::Camera* ui = uiCamera.Get();
  if (followed == nullptr || game == nullptr || ui == nullptr) return;
  glm::dvec3 screen = game->WorldToScreenPoint(followed->Position());
  glm::ivec4 rect = game->PixelRect();
  bool visible = screen.z > 0;
  if (visible && disableIfInvisible) {
    visible = screen.x >= rect.x && screen.y >= rect.y && screen.x <= rect.x + rect.z &&
              screen.y <= rect.y + rect.w;
  }
  // The starting -1 forces a first call whichever way the test falls, so the children's state
  // matches from the first frame.
  if ((mIsVisible == 1) != visible || mIsVisible < 0) SetVisible(visible);
  if (visible) {
    double depth = ui->WorldToScreenPoint(mTrans->Position()).z;
    ispos = ui->ScreenToWorldPoint({screen.x, screen.y, depth});
    glm::dvec3 pos =
        mTrans->Parent() != nullptr ? mTrans->Parent()->InverseTransformPoint(ispos) : ispos;
    // Keeping the local z makes following change only x and y.
    pos.z = mTrans->LocalPosition().z;
    mTrans->SetLocalPosition(pos);
  }
  OnUpdate(visible);
}

}  // namespace vt::ui
