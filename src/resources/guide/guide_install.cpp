/*
 * Connects the guide, story, help, new-tag and player managers to the interfaces that the state
 * and view layers call, so those layers need not know the managers. The adapters hold no data:
 * each call looks up the current singleton and forwards to it, converting argument types on the
 * way. Install registers the adapters as services, apart from the timeline one, which goes to the
 * tween step kinds. InstallComponents is separate because it works on a component registry and not
 * on the services.
 */
#include "resources/guide/guide_install.h"

#include "resources/guide/abstract_guide_scene.h"

#include "app/story/story_mgr.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "protocol/session/player_attribute.h"
#include "resources/guide/guide_manager.h"
#include "resources/guide/help_viewer.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::resources {
namespace {

// Each service speaks to the engine of the moment: the engine is a singleton made again after a
// full restart, the services stay registered.
Ptr<GuideManager> Engine() {
  // Looked up on each call and not kept in a member, which would go on pointing at the engine from
  // before a restart.
  return GuideManager::Instance();
}

// What the player stores and the start-up ask of the guide.
class GuideEngineService final : public state::IGuideEngine {
 public:
  bool UpdateGuideCondition(int32_t conditionType, int32_t value, int32_t advanceValue,
                            int32_t operationType, int32_t otherAdvanceValue, bool once,
                            bool onlyNext) override {
    // The interface passes 32-bit numbers, the engine takes 8-bit ones for type, advance value and
    // operation. A type or advance value from -128 to 127 arrives unchanged; a larger one such as
    // 300 would be cut to its low byte, 44. The condition value itself keeps its full width.
    return Engine()->UpdateGuideCondition(
        static_cast<int8_t>(conditionType), value, static_cast<int8_t>(advanceValue),
        static_cast<uint8_t>(operationType), otherAdvanceValue, once, onlyNext);
  }
  void UpdateFunctionState(int32_t functionId, int8_t state) override {
    // The int8_t argument selects the overload that records the state as the server's, so it
    // outlasts a later initFunctionState. Passing the enum instead would select the one that drops
    // the server's record.
    Engine()->updateFunctionState(functionId, state);
  }
  Ref<state::INewTagTarget> FindGuideTarget(int32_t functionId) override {
    // Null both when no target is registered under the id and when the registered one does not
    // implement INewTagTarget.
    return RefCast<state::INewTagTarget>(Engine()->FindFunction(functionId));
  }
  int32_t LastFinishedGuideId() override { return Engine()->LatestGuidId(); }
  void SetLatestGuidId(int32_t guideId) override { Engine()->SetLatestGuidId(guideId); }
  void ActiveGuide(int32_t guideId, Callback<void()> onFinish) override {
    Engine()->ActiveGuide(guideId, onFinish);
  }
  void HandleGuide(const Ptr<data::GuideItem>& item, bool checkNext) override {
    Engine()->handleGuide(item, checkNext);
  }
  // Takes only the id, and the engine then looks up the row and always checks for a following
  // step; the overload above leaves that check to the caller.
  void HandleGuide(int32_t guideId) override { Engine()->handleGuide(guideId); }
  void CheckNextGuide(const Ptr<data::GuideItem>& item, bool callUpdate) override {
    Engine()->CheckNextGuide(item, callUpdate);
  }
  bool IsHasNextGuide() override { return Engine()->IsHasNextGuide(); }
  Ptr<data::GuideItem> GetGuideItem(int32_t guideId) override {
    return Engine()->GetGuideItem(guideId);
  }
  void RegisterCtrl(const Ref<state::ISceneGuideController>& ctrl) override {
    Engine()->RegisterCtrl(ctrl);
  }
  void UnregisterCtrl(const Ref<state::ISceneGuideController>& ctrl) override {
    Engine()->UnregisterCtrl(ctrl);
  }
  void InitFunctionState(int32_t guideId) override { Engine()->initFunctionState(guideId); }
  Ptr<data::GuideIdRectifyItem> FindRectify() override {
    // The corrections have a manager of their own, which reads the guide progress from the engine.
    return GuideIdRectifyManager::Instance()->Find();
  }
  // Static in the engine, so encoding a text does not ask for an instance.
  std::string Encode(const std::string& message) override { return GuideManager::Encode(message); }
  bool IsGuideScene(int32_t sceneId) override { return Engine()->IsGuideScene(sceneId); }
};

// What the view framework's anchors and screens ask of the guide.
class GuideService final : public ui::IGuideService {
 public:
  void Register(ui::IGuide& anchor) override { Engine()->Register(anchor); }
  void Unregister(ui::IGuide& anchor) override {
    // Anchors can leave after the engine has gone during a restart; asking for the instance then
    // could make a new one only to remove an entry from it.
    if (GuideManager::HasInstance()) Engine()->Unregister(anchor);
  }
  Ref<ui::IGuide> FindFunction(int32_t functionId) override {
    return Engine()->FindFunction(functionId);
  }
  bool IsHasNextGuide() override { return Engine()->IsHasNextGuide(); }
  void UpdateGuideCondition(int8_t conditionType, int32_t conditionValue, int8_t advanceValue,
                            uint8_t guideOpType, int32_t otherAdvanceValue, bool isOnce,
                            bool isOnlyCheckNext) override {
    Engine()->UpdateGuideCondition(conditionType, conditionValue, advanceValue, guideOpType,
                                   otherAdvanceValue, isOnce, isOnlyCheckNext);
  }
};

// The timeline steps of the guide-condition kind.
class TimelineGuide final : public ui::ITimelineGuide {
 public:
  void UpdateGuideCondition(int conditionType, int value, bool once) override {
    // A timeline step has no advance value to report, so 0 is sent. A condition type that compares
    // it therefore matches only rows that accept 0. The last argument is false, which means a
    // completed row is really started and not merely looked for.
    Engine()->UpdateGuideCondition(static_cast<int8_t>(conditionType), value, 0, 0, 0, once, false);
  }
};

// The story triggers the buttons and screens report to.
class StoryService final : public ui::IStoryService {
 public:
  void UpdateCondition(int32_t conditionType, int32_t conditionValue, int32_t advanceVal) override {
    // Type and advance value are narrowed to 8 bits as for the guide, while the condition value
    // passes in full.
    app::StoryMgr::Instance()->UpdateCondition(static_cast<int8_t>(conditionType), conditionValue,
                                               static_cast<int8_t>(advanceVal));
  }
  void SetTopSceneId(int32_t sceneId) override {
    app::StoryMgr::Instance()->SetTopSceneId(sceneId);
  }
};

// The new-tag marks as the buttons and tabs of the view framework clear them.
class NewTagService final : public ui::INewTagService {
 public:
  void OnHandle(int32_t functionId) override { state::NewTagMgr::Instance()->OnHandle(functionId); }
  void SetExtraId(int32_t extraId) override { state::NewTagMgr::Instance()->SetExtraId(extraId); }
};

// What the loading screen and the notice overlay read of the player.
class PlayerFacts final : public ui::IPlayerFacts {
 public:
  int32_t Attribute(int32_t id) override {
    return state::PlayerMgr::Instance()->GetAttributeI32(
        static_cast<messages::PlayerAttribute>(id));
  }
  std::string AttributeString(int32_t id) override {
    return state::PlayerMgr::Instance()
        ->GetAttributeString(static_cast<messages::PlayerAttribute>(id))
        .Str();
  }
  int32_t LatestGuidId() override {
    // Asks the registered service and not Engine(), so an engine installed in its place answers
    // here too. With none registered the progress reads as 0.
    Ptr<state::IGuideEngine> guide = state::FindService<state::IGuideEngine>();
    return guide ? guide->LastFinishedGuideId() : 0;
  }
  bool IsGuideScene(int32_t sceneId) override {
    Ptr<state::IGuideEngine> guide = state::FindService<state::IGuideEngine>();
    // Without a guide engine no scene counts as a guide scene.
    return guide && guide->IsGuideScene(sceneId);
  }
};

// The help screen every screen's help button opens.
class HelpService final : public ui::IHelpService {
 public:
  void OpenView(std::string_view text, bool isShowButton, std::string_view title) override {
    HelpViewer::OpenView(text, isShowButton, title);
  }
};

// The goto commands that start a story or a guide step.
class StoryGuideStarter final : public ui::IStoryGuideStarter {
 public:
  void ActiveStory(int32_t storyId) override {
    // A goto command has nothing to run afterwards, hence the null finish callback here and in
    // ActiveGuide.
    app::StoryMgr::Instance()->ActiveStory(storyId, nullptr);
  }
  void ActiveGuide(int32_t guideId) override { Engine()->ActiveGuide(guideId, nullptr); }
};

}  // namespace

void GuideInstall::Install() {
  // Each only unless another is installed already (a test's stand-in).
  Ptr<core::VTServices> services = core::VTServices::Instance();
  // Checked interface by interface, so replacing one service still leaves the others to be
  // installed, and a repeated call keeps the adapters already there.
  if (!services->GetService<state::IGuideEngine>()) {
    services->Register<state::IGuideEngine>(MakePtr<GuideEngineService>());
  }
  if (!services->GetService<ui::IGuideService>()) {
    services->Register<ui::IGuideService>(MakePtr<GuideService>());
  }
  if (!services->GetService<ui::IStoryService>()) {
    services->Register<ui::IStoryService>(MakePtr<StoryService>());
  }
  if (!services->GetService<ui::IHelpService>()) {
    services->Register<ui::IHelpService>(MakePtr<HelpService>());
  }
  if (!services->GetService<ui::IStoryGuideStarter>()) {
    services->Register<ui::IStoryGuideStarter>(MakePtr<StoryGuideStarter>());
  }
  // These two are registered without looking for an earlier one.
  services->Register<ui::INewTagService>(MakePtr<NewTagService>());
  services->Register<ui::IPlayerFacts>(MakePtr<PlayerFacts>());
  // The timeline adapter is held by the tween step kinds and not by the services, so its check
  // asks there.
  if (!ui::nTweenStepKinds::Guide()) ui::nTweenStepKinds::SetGuide(MakePtr<TimelineGuide>());
}

void GuideInstall::InstallComponents(engine::ComponentRegistry& registry) {
  AbstractGuideScene::Describe(registry);
}

}  // namespace vt::resources
