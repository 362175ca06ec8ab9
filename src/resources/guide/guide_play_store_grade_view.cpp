/*
 * Runs the rating invitation as a guide step: it skips itself when the flag is stored or reviews
 * are disabled, and otherwise moves on after a key event, whichever key it was.
 */
#include "resources/guide/guide_play_store_grade_view.h"

#include "app/config/vt_game_info.h"
#include "core/extensions/scene_extensions.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"

namespace vt::resources {

void GuidePlayStoreGradeView::Init() {
  namespace Prefs = core::VTUtility::Prefs;
  if (Prefs::GetBoolean(kReviewedKey) || !app::VTGameInfo::EnablePlayStoreReview()) {
    return OnNext();
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    if (Ref<engine::SceneObject> invitation = table->GetEngineElementSceneObject(Invitation)) {
      core::SceneObjectExtension::Show(*invitation);
    }
  }
}

void GuidePlayStoreGradeView::_OnFunction(int keyEvent) {
  AbstractGuideScene::_OnFunction(keyEvent);
  if (keyEvent == RateKey) {
    // The flag is stored before the service is looked up, so the invitation counts as taken even
    // when no IStoreReview is registered.
    core::VTUtility::Prefs::SetBoolean(kReviewedKey, true);
    if (Ptr<IStoreReview> store = core::VTServices::Find<IStoreReview>()) {
      store->GoPlayStoreReview();
    }
  }
  // Any other answer ends the step without remembering: the invitation comes again next time.
  OnNext();
}

}  // namespace vt::resources
