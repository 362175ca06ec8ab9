/*
 * Runs the common life of a guide screen. Taking the step starts its timer, sound and main UI and
 * then the subclass's Init; a tap, the timer or the subclass later calls OnNext. That either runs
 * the finish callback or has the guide manager work out the next step, close this screen and
 * handle the step, in that order. The timer and a tap may both arrive, and mCallNext lets only the
 * first through.
 */
#include "resources/guide/abstract_guide_scene.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "resources/guide/assistant_view.h"
#include "resources/guide/guide_dialog_scene.h"
#include "resources/guide/guide_feature_view.h"
#include "resources/guide/guide_function_scene.h"
#include "resources/guide/guide_general_view.h"
#include "resources/guide/guide_icon_view.h"
#include "resources/guide/guide_manager.h"
#include "resources/guide/guide_play_store_grade_view.h"
#include "resources/guide/guide_simple_view.h"
#include "resources/guide/help_viewer.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {

void AbstractGuideScene::Set_Data(Ptr<data::GuideItem> item) {
  data = std::move(item);
  if (!data) return;
  // The timer takes seconds, so a delay of 2500 waits 2.5; zero or less starts no timer.
  if (data->__isset.autoCloseDelay && data->AutoCloseDelay() > 0) {
    core::VTTickHelper::Waitfor(Bind(this, [this] { OnNext(); }),
                                static_cast<float>(data->AutoCloseDelay()) / 1000.0f, this);
  }
  if (data->__isset.audioId) PlaySound(data->AudioId());
  if (data->__isset.showMainUI && data->ShowMainUI()) {
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                                app::MakeInput(true));
  }
  // Last, and only with a step present, so Init can read data without a null check.
  Init();
}

void AbstractGuideScene::OnNext() {
  if (mCallNext) return;
  // Set before anything closes or runs, so that a call coming back in from the steps below returns
  // at once.
  mCallNext = true;
  if (onFinish) {
    // A step started with its own continuation: the engine is not told.
    Action finish = onFinish;
    // The callback runs from the local copy, so onFinish is not read again once the screen has
    // been closed.
    OnBack();
    finish();
    return;
  }
  Ptr<GuideManager> guide = GuideManager::Instance();
  // Worked out before the screen closes, so that the screen coming to the front sees whether
  // another step follows.
  guide->CheckNextGuide(data, false);
  OnBack();
  guide->handleGuide(data, false);
}

// Neither reads nor sets mCallNext, so it also works after OnNext and leaves HasEnded as it was.
// Unlike in OnNext, the callback does not replace the manager's part.
void AbstractGuideScene::OnForceNext() {
  if (onFinish) onFinish();
  Ptr<GuideManager> guide = GuideManager::Instance();
  guide->CheckNextGuide(data, false);
  OnBack();
  guide->handleGuide(data, false);
}

void AbstractGuideScene::PlaySound(int32_t audioId) {
  if (Ptr<ui::IAudioCtrl> audio = ui::Service<ui::IAudioCtrl>()) {
    audio->Play(audioId, ui::IAudioCtrl::kSound, false, false);
  }
}

bool AbstractGuideScene::IsShowMainUI() const {
  // The step can only force the main UI on; without its flag the base class decides.
  if (data && data->__isset.showMainUI && data->ShowMainUI()) return true;
  return VTSceneViewerNoneResponse::IsShowMainUI();
}

bool AbstractGuideScene::PlayStepAnimation(int id, Callback<void()> onEnd) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id) || !table->GetEngineElement<ui::nTweenGroup>(id)) {
    // Runs before this method returns, so callers must have their state ready before they call.
    if (onEnd) onEnd();
    return false;
  }
  ui::VTRefDataExtension::StartAnimation(*table, id, true, true, std::move(onEnd));
  return true;
}

std::string AbstractGuideScene::Encode(const protocol::String& text) {
  return GuideManager::Encode(text.View());
}

void AbstractGuideScene::_OnDestroy() {
  if (Ptr<state::IGuideHost> host = state::FindService<state::IGuideHost>())
    host->GuideStateRevise(true);
  VTSceneViewerNoneResponse::_OnDestroy();
}

void AdvancingGuideScene::_OnAwake() {
  AbstractGuideScene::_OnAwake();
  // Unscaled, so that a word over a frozen battle clock still settles.
  core::VTTickHelper::Waitfor(Bind(this, [this] { settled_ = true; }), kSettleSeconds, this, true);
}

void AdvancingGuideScene::_OnFunction(int keyEvent) {
  (void)keyEvent;
  // Early taps are dropped, not kept for later. The auto-close timer calls OnNext directly and is
  // not held back here.
  if (!settled_) return;
  OnNext();
}

namespace {

template <class T>
void DescribeGuideScene(engine::ComponentDescriber<T>& d) {
  ui::DescribeScreen(d);
  d.Method("OnNext", &T::OnNext);
}

}  // namespace

void AbstractGuideScene::Describe(engine::ComponentRegistry& registry) {
  // One name stands for the whole batch: this screen is registered first, so finding it means the
  // others were handled in the same call.
  if (registry.Find("GuideFunctionScene") != nullptr) return;  // described already
  registry.Register<GuideFunctionScene>(DescribeGuideScene<GuideFunctionScene>);
  registry.Register<GuideDialogScene>(DescribeGuideScene<GuideDialogScene>);
  registry.Register<GuideSimpleView>(DescribeGuideScene<GuideSimpleView>);
  registry.Register<GuideIconView>(DescribeGuideScene<GuideIconView>);
  registry.Register<GuideFeatureView>(DescribeGuideScene<GuideFeatureView>);
  registry.Register<GuideGeneralView>(DescribeGuideScene<GuideGeneralView>);
  registry.Register<GuidePlayStoreGradeView>(DescribeGuideScene<GuidePlayStoreGradeView>);
  registry.Register<HelpViewer>([](engine::ComponentDescriber<HelpViewer>& d) {
    ui::DescribeScreen(d);
    d.Method("OnQuestion", &HelpViewer::OnQuestion);
  });
  registry.Register<AssistantView>(ui::DescribeScreen<AssistantView>);
}

}  // namespace vt::resources
