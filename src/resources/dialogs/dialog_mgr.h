#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/runtime/t_base.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::messages {
class ConfirmmationResponse;
class VTQ_AwardResponse;
class VTQ_GeneralResponse;
}  // namespace vt::messages

namespace vt::data {
class UIHintItem;
}

namespace vt::resources {

// The one place through which the client shows modal dialogs, reward displays and tips. Callers
// queue a `VTDialogItem`; the queue shows the head, one at a time, in the dialog host, and only
// when its priority is strictly above the foreground screen's. Every change schedules a pop step
// at the end of the second frame from now. A second queue holds scrolling notices, which the
// notice overlay plays one after the other.
class DialogMgr final : public core::VTSingleton<DialogMgr> {
 public:
  static constexpr int32_t Priority_Award = 60;
  static constexpr int32_t DialogComponentId_Award = 78010;
  static constexpr int32_t kDialogHostScene = 50002;
  static constexpr int32_t kPoppingPriority = 100;
  static constexpr int kPopFrames = 2;
  static constexpr int32_t kConfirmDialog = 50002001;
  static constexpr int32_t kMessageDialog = 50002002;
  static constexpr int32_t kVerifyDialog = 50002004;
  static constexpr int32_t kSubViewContainer = 79993;
  static constexpr int32_t kNewGeneralDialog = 79997;
  static constexpr int32_t kNewGeneralDialogTen = 79999;
  static constexpr int32_t kNewGeneralDialogAboveTen = 80000;
  static constexpr int32_t kPotentialTen = 10;
  static constexpr int32_t kResonateDialog = 79998;
  static constexpr int32_t kLevelUpDialog = 7120;
  static constexpr int32_t kNewFunctionTip = 68043;
  static constexpr int32_t kAnimationTip = 16000209;
  static constexpr int32_t kItemDialogPriority = 100;
  static constexpr int32_t kHighPriority = 84;
  static constexpr int32_t kLevelUpPriority = 65;
  static constexpr int32_t kNewFunctionPriority = 55;
  static constexpr int kRewardHintsEvent = 1019;
  static constexpr int kWarningCloseWebView = 127;
  static constexpr int kWarningNoticeA = 2;
  static constexpr int kWarningNoticeB = 7;

  // Queue control.
  void Register(IDialogMonitor& monitor);
  void Unregister(IDialogMonitor& monitor);
  void Append(const Ptr<VTDialogItem>& item);
  void AppendNotice(const Ptr<VTDialogItem>& item);
  void PopNotice();
  void SetPriority(int32_t priority);
  void Pop();
  bool HasNextDialog() const { return !items_.empty(); }
  bool Contains(int32_t componentId) const;
  int32_t TopScenePriority() const { return topScenePriority_; }
  bool IsPopping() const { return isPopping_; }
  const std::vector<Ptr<VTDialogItem>>& Items() const { return items_; }
  const std::vector<Ptr<VTDialogItem>>& Notices() const { return notices_; }
  std::string Debug();
  void OnSingletonReset() override;

  // Server messages that end in a dialog, a notice or a hint.
  void Response(const Ptr<protocol::TBase>& record);
  void SetData(const Ptr<messages::VTQ_AwardResponse>& award);
  void SetData(const Ptr<messages::VTQ_GeneralResponse>& response, int32_t componentId,
               const std::string& extraMsg, int8_t visitNumber);

  // Floating hints, shown by the notice overlay.
  void AddHint(const std::string& message, uint8_t index, int32_t spriteIcon, bool waitfor,
               int8_t showType, int32_t prefabId);
  void AddHint(const Ptr<data::UIHintItem>& hint);

  // Queueing operations.
  void OpenConfirmmationDialog(const Ptr<messages::ConfirmmationResponse>& response,
                               Callback<void(bool)> onAciton);
  void OpenDialog(const std::string& message, Callback<void(bool)> callback, bool isNoCancel,
                  int32_t componentId = kConfirmDialog, int32_t priority = 60,
                  bool isChecked = false);
  void OpenVerifyDialog(const std::string& content, const std::string& verify,
                        Callback<void(bool)> onAciton);
  void OpenMessage(const std::string& message, bool autoClose, int32_t componentId = kMessageDialog,
                   int32_t priority = 60);
  void OpenMessage(int32_t textId, bool autoClose, int32_t componentId = kMessageDialog,
                   int32_t priority = 60);
  void ShowNotOpenTip(int32_t textId);
  void OpenAnimationTip(const std::string& content);
  void SetItemData(const Ptr<protocol::TBase>& response, int32_t componentId,
                   const std::string& extraMsg);
  void OpenSubView(std::vector<std::any> datas);
  void OpenSubActionView(Callback<void(bool)> action, std::vector<std::any> datas);
  void AcquireChild(const Ptr<messages::VTQ_GeneralResponse>& resp);
  void OpenGeneralUpStarTip(const Ptr<protocol::TBase>& oldResp,
                            const Ptr<protocol::TBase>& newResp);
  void OpenGeneralAwakenTip(const Ptr<protocol::TBase>& oldResp,
                            const Ptr<protocol::TBase>& newResp,
                            std::map<std::string, std::string> oldAttribute,
                            std::map<std::string, std::string> newAttribute);
  void OpenGeneralSkillReview(const Ptr<protocol::TBase>& skill, int32_t generalId,
                              const std::string& gotoCmd);
  void SetDataExtend(const Ptr<protocol::TBase>& extraData, Callback<void(bool)> action);
  void OpenCrossFightEndTip(Callback<void(bool)> action);
  void OpenAppUpdateDialog(int32_t state, const Ptr<protocol::TBase>& info,
                           Callback<void(bool)> callback, int32_t componentId, int32_t priority);
  void OpenCharacterUpgradeTip(const Ptr<protocol::TBase>& response);
  // Prestige level -> (entry key -> value), as the prestige record carries it.
  using PrestigeLevels = Map<int32_t, Map<int8_t, int32_t>>;
  void OpenPrestigeTip(const std::map<int32_t, std::map<int8_t, int32_t>>& playerPrestigeMap);
  void OpenPrestigeTip(const PrestigeLevels& playerPrestigeMap);
  void OpenAlmightyDialog(const Ptr<protocol::TBase>& resp);
  void OpenGetNewMountDialog(const Ptr<protocol::TBase>& mountsResponse);
  void OpenGetNewConcubineDialog(const Ptr<protocol::TBase>& belleData);
  void ConcubineUpLvDialog(const Ptr<protocol::TBase>& belleData);
  void MobilePermissionDialog(int32_t cId, Callback<void(bool)> onAction);
  void ApplicationAgreementDialog(int32_t cId, Callback<void(bool)> onAction);
  // A queued item of the component, with the record and extra values, at the priority.
  void OpenComponent(int32_t componentId, int32_t priority, Ptr<protocol::TBase> data = nullptr,
                     std::vector<std::any> extra = {}, Callback<void(bool)> callback = nullptr);

  // The host tells the queue that the dialog's view exists (or never will); the screen manager
  // tells it that the host itself failed to load.
  void OnDialogLoaded();
  void OnSceneLoadFailed(int32_t sceneId);

 private:
  void PopStep();
  void OpenInHost(const Ptr<VTDialogItem>& item);

  std::vector<Ptr<VTDialogItem>> items_;
  std::vector<Ptr<VTDialogItem>> notices_;
  int32_t topScenePriority_ = 0;
  std::vector<Ref<IDialogMonitor>> monitors_;
  bool isPopping_ = false;
  Ptr<VTDialogItem> poppingItem_;
  int32_t priorityBeforePop_ = 0;
};

// Serves the view framework's dialog-queue interface.
class DialogQueueService final : public ui::IDialogQueue {
 public:
  void SetPriority(int32_t priority) override { DialogMgr::Instance()->SetPriority(priority); }
  void AddHint(const std::string& message, uint8_t index, int32_t spriteIcon, bool waitfor,
               int8_t showType, int32_t prefabId) override {
    DialogMgr::Instance()->AddHint(message, index, spriteIcon, waitfor, showType, prefabId);
  }
  void OpenGeneralSkillReview(const Ptr<protocol::TBase>& skill, int32_t generalId,
                              const std::string& gotoCmd) override {
    DialogMgr::Instance()->OpenGeneralSkillReview(skill, generalId, gotoCmd);
  }
};

}  // namespace vt::resources

// The singleton's code is compiled once, in dialog_mgr.cpp, rather than in every source that
// calls it.
extern template class vt::core::VTSingleton<vt::resources::DialogMgr>;
