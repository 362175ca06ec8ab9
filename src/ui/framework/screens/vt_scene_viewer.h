#pragma once

#include <cstdint>
#include <typeindex>
#include <vector>

#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/describe/component_description.h"
#include "protocol/config/bind_records.h"
#include "protocol/config/screen_config.h"
#include "ui/framework/buttons/i_key_owner.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

class UIWidget;
class UIPanel;
class VTUIBackground;
class UINavigation;
class nTweenGroup;

// What every screen shares, apart from the message type it shows: the configuration row and its
// response ids, the common background at element 10000, the back buttons and window layout, the
// camera's layer, order and input focus, foreground and background, the screen cache, the
// screen-shown guide report, music, goto commands and floating hints. Screens derive from
// `VTSceneViewer<T>`; this part lives in one source file.
class VTSceneViewerCore : public core::VTBaseRefBehaviour,
                          public IVTSceneViewer,
                          public IHintParent,
                          public ITimelinePoolRegistry,
                          public ITimelineScreen,
                          public IKeyOwner {
 public:
  static constexpr int kBackgroundElement = 10000;
  static constexpr int kDefaultBackgroundPrefab = 3001;
  static constexpr int kBackButtonGuideSuffix = 9999;
  static constexpr int kScreenShownGuideCondition = 6;
  static constexpr float kGuideReportDelaySeconds = 0.5f;
  static constexpr int kGotoFrames = 3;
  static constexpr float kGotoFunctionPollSeconds = 0.5f;
  static constexpr int kUIComponentResType = 16;
  // The click kinds a goto command uses to press a button.
  static const std::vector<VTUIEventTrigger::EventType>& eventTypes();

  // Set in the template; the code only reads them.
  Ref<nTweenGroup> openAnim;
  Ref<nTweenGroup> closeAnim;
  Ref<VTUIEventTrigger> rightBackButton;
  Ref<VTUIEventTrigger> leftBackButton;
  Ref<VTUIEventTrigger> windowBackButton;
  Ref<UIWidget> windowsWidget;
  glm::ivec2 windowSize{0, 0};
  float windowsDimensionsScale = 0.8f;
  Ref<UIPanel> clipPanel;
  Ref<UIWidget> windowsScaleWidget;
  float windowsScale = 1.0f;

  // IVTSceneViewer.
  int SceneId() const override;
  bool IsFullScreen() const override;
  void SetConfigure(Ptr<data::ScenePrefabItem> data) final;
  const Ptr<data::ScenePrefabItem>& GetConfigure() const final { return Configure; }
  void Show() final;
  void Hide() final;
  bool IsShow() const final;
  bool IsHide() const final { return !IsShow(); }
  bool IsShowMainUI() const override;
  Ref<UICamera> GetUICam() final { return _UICamera(); }
  engine::Camera* GetCam() final;
  void PrepareDestroy() override;
  void OnBack() override;
  void OnHelp() override;
  void _SetLoadedEvent(SceneLoadedCallback callback) override;
  void _OnLoadedScene() override;
  void _OnProcessBackKey() override {}
  void SetLayer(int layer, int level) override;
  void _SetFocus(bool focus) override;
  void SetVisible(bool visible) override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override;
  void _OnCachePopPre() override {}
  void _OnCachePop() override;
  void _OnRevert() override {}
  void _OnCachePush() override;
  void _OnCallFadeOut() override;
  void Goto(Ptr<data::VTGotoCmdList> data, int index, bool immediately,
            Callback<void()> onFinish) override;
  Ref<engine::SceneObject> GetSceneObject() override { return Ref<engine::SceneObject>(&Object()); }
  engine::Transform* GetTransform(int id) override {
    (void)id;
    return &cachedTransform();
  }
  void AddHint(const Ptr<messages::UIHintResponse>& resp) final;
  void AddHint(std::string_view message, uint8_t index, int32_t spriteIcon, bool waitfor,
               int8_t showType, int32_t prefabId);
  void TriggerCloseCheck(int functionId) override { (void)functionId; }
  void OnFocus(Ref<engine::SceneObject> uObj, Callback<void()> onFinish, float duration) override;
  void RegisterPoolHost(IPoolHost& poolHost) final;
  // Timelines under the screen that loaded roles hand them back when the screen unloads.
  void RegisterPoolHost(const Ref<nTweenGroup>& host) final;
  // The timeline steps that act through the screen: a focus on one of its objects, its camera.
  void FocusTimelineTarget(Ref<engine::SceneObject> target, Callback<void()> done,
                           float duration) final {
    OnFocus(std::move(target), std::move(done), duration);
  }
  Ref<UICamera> TimelineCamera() final { return GetUICam(); }
  void ___preprocess() final {}
  std::vector<Ref<VTGuideNotify>> FindTriggers() final;
  void OnEndHintAnim() override;
  // Hands every key to `_OnFunction`; the close key then closes the screen as its back key
  // would, unless the handler has begun closing it already.
  void PressKey(int keyEvent) override;

  // Other members.
  Ref<UICamera> _UICamera();
  engine::Camera* _Camera() { return GetCam(); }
  const Callback<void()>& OnCloseCallback() const { return onCloseCallback_; }
  void SetOnCloseCallback(Callback<void()> callback) { onCloseCallback_ = std::move(callback); }
  std::vector<Ptr<data::UIHintItem>>& Hints();
  void ClearHint();
  bool IsTopViewer() const { return isTopViewer_; }
  bool IsInCache() const { return isInCache_; }
  bool LoadFormCache() const { return loadFormCache_; }
  Ref<VTUIBackground> BackgroundComp() const { return backgroundComp_; }
  // The record types the screen binds, first slot first (the sweep makes messages of them).
  virtual std::vector<const protocol::RecordDescriptor*> RecordTypes() const = 0;
  // Offers a record to the screen's slots as a response of one of its ids would be.
  virtual bool OfferRecord(const Ptr<protocol::TBase>& record) = 0;

  // Screens override these.
  virtual void OnUnload();
  // Closes the screen for good, whatever its row's cache level; the row keeps the level, so the
  // manager still caches the screen when it clears the screens itself (for a battle).
  void UnloadWithoutCaching();
  virtual void OnClose() { OnBack(); }
  virtual void _OnHandleCachePop();
  virtual void _playAudio();
  virtual void _playAudio(int audioId);
  virtual void _updateGuideCondition(bool isCancel);
  virtual void registerResponseHandler();
  virtual void unregisterResponseHandler();
  virtual void InitConfigure();
  virtual void OnLoadedBackgroundComp(VTUIBackground& background) { (void)background; }
  // A loaded component of the configuration carries a tab row.
  virtual void UINavigationComponent(UINavigation& navigation) { (void)navigation; }
  // Clears the input lock the screen manager sets while it loads a screen.
  virtual void _UnlockCamera();
  virtual void HandleGotoCmdDelay(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data,
                                  int index, bool immediately, Callback<void()> onFinish);
  virtual void HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data, int index,
                             Callback<void()> onFinish);
  virtual void HandleGotoExtraEvent(int extraId) { (void)extraId; }
  virtual void HandleGotoFunction(int functionId);
  virtual void HandleGotoMsg(const std::string& msg) { (void)msg; }
  virtual void ActiveHint();
  virtual void ShowHint(const Ptr<IHintPosition>& pos, const Ptr<data::UIHintItem>& item);
  virtual void OnFinishHint() {}
  virtual void PlayAnimOn(Callback<void()> callback);
  virtual void PlayAnimOff(Callback<void()> callback);
  virtual void OnCallLoaded();

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  // The message-type part registers and unregisters the response ids.
  virtual void RegisterResponseId(int16_t id) = 0;
  virtual void UnregisterResponseId(int16_t id) = 0;

  Ptr<data::ScenePrefabItem> Configure;
  bool isDestroying = false;

 private:
  // Raises the screen's panels above every panel made before them, as a new screen's are.
  void BringToFront();
  void ApplyBackButtons();
  void ApplyWindowLayout();
  void LoadComponents();
  void AddOutlineEffect();
  void PressFunction(int functionId);

  Ref<VTUIBackground> backgroundComp_;
  bool loadFormCache_ = false;
  bool isTopViewer_ = false;
  bool isInCache_ = false;
  Ref<UICamera> mUICamera_;
  std::vector<Ref<IPoolHost>> poolHostList_;
  std::vector<Ref<nTweenGroup>> timelineHosts_;
  Callback<void()> onCloseCallback_;
  bool updatedGuideCondition_ = false;
  bool cancelUpdateGuideCondition_ = false;
  std::vector<Ptr<data::UIHintItem>> hints_;
  bool hintsMade_ = false;
  std::vector<SceneLoadedCallback> onLoadedSceneEvent_;
  // Counts the back actions begun, so that a key's handler can be seen to have closed.
  int backActions_ = 0;
};

// The base of every screen: a UI template whose root carries it, showing one message type `T`
// (`data::VTTBase` for screens that show none). Messages of the configuration's response ids
// bind to it when they are of type `T`.
template <class T>
class VTSceneViewer : public core::detail::ThriftBound<T, VTSceneViewerCore, false> {
 public:
  std::vector<const protocol::RecordDescriptor*> RecordTypes() const override {
    return {&T::StaticDescriptor()};
  }
  bool OfferRecord(const Ptr<protocol::TBase>& record) override {
    return this->_OnProcessTBase(record);
  }

 protected:
  void RegisterResponseId(int16_t id) override { this->_OnRegisterResponseHandler(id); }
  void UnregisterResponseId(int16_t id) override { this->_OnUnregisterResponseHandler(id); }
};

// The template fields every screen has, for a screen's description:
//   registry.Register<DiceMarchView>(DescribeScreen<DiceMarchView>);
template <class T>
void DescribeScreen(engine::ComponentDescriber<T>& d) {
  d.Field("openAnim", &T::openAnim)
      .Field("closeAnim", &T::closeAnim)
      .Field("rightBackButton", &T::rightBackButton)
      .Field("leftBackButton", &T::leftBackButton)
      .Field("windowBackButton", &T::windowBackButton)
      .Field("windowsWidget", &T::windowsWidget)
      .Field("clipPanel", &T::clipPanel)
      .Field("windowsScaleWidget", &T::windowsScaleWidget)
      .Field("windowSize", &T::windowSize)
      .Field("windowsDimensionsScale", &T::windowsDimensionsScale)
      .Field("windowsScale", &T::windowsScale)
      .Method("OnBack", &T::OnBack)
      .Method("OnHelp", &T::OnHelp);
}

// A screen that shows no message of its own.
class VTSceneViewerNoneResponse : public VTSceneViewer<data::VTTBase> {};

}  // namespace vt::ui
