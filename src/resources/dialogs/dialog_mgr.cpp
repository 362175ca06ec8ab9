/*
 * Keeps two queues, dialogs sorted by priority and notices in arrival order, and decides when the
 * next entry of each is shown. The Open operations and the dialog branches of Response() build a
 * VTDialogItem and hand it to Append(), which sorts it in and schedules PopStep() through Pop().
 * PopStep() takes the head and loads the host scene for it, follows its goto command or just runs
 * its callback. While a host is loading, isPopping_ blocks further steps until OnDialogLoaded(),
 * OnSceneLoadFailed() or a reset clears it. Hints skip both queues and leave as game events.
 */
#include "resources/dialogs/dialog_mgr.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/serialize/vt_serialize.h"
#include "core/timing/vt_tick_helper.h"
#include "protocol/config/screen_config.h"
#include "protocol/general/general.h"
#include "protocol/item/award.h"
#include "protocol/item/equipment.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::resources {
namespace {

// RespType values that SetData() treats specially; any other value opens the standard award
// dialog.
enum AwardRespType { AwardHints = 1, AwardHintsToo = 2, AwardOwnDialog = 3, AwardHintList = 4 };
constexpr int8_t kResourceTypeGold = 2;
constexpr int8_t kHintShowIconText = 2;
constexpr uint8_t kHintIndex = 1;

// Leaves data, extra, gotoCmd and callback at their defaults for the caller to fill in before the
// item is queued.
Ptr<VTDialogItem> Item(int32_t componentId, int32_t priority) {
  auto item = MakePtr<VTDialogItem>();
  item->componentId = componentId;
  item->priority = priority;
  return item;
}

}  // namespace

// Debug() prints both queues with this, so an item without a record must work too: it shows
// Msg=[null].
std::string VTDialogItem::ToString() const {
  return Format("ComponentId=[{0}] Priority=[{1}] Msg=[{2}]", componentId, priority,
                data ? data->ToLogString() : std::string("null"));
}

// Queue control. ---------------------------------------------------------------------------

void DialogMgr::Register(IDialogMonitor& monitor) {
  // A monitor already in the list is not added again, so one append is reported to it once however
  // often it registered.
  Ref<IDialogMonitor> ref(&monitor);
  if (std::find(monitors_.begin(), monitors_.end(), ref) == monitors_.end()) {
    monitors_.push_back(ref);
  }
}

void DialogMgr::Unregister(IDialogMonitor& monitor) {
  // Unregistering a monitor that is not in the list changes nothing.
  Ref<IDialogMonitor> ref(&monitor);
  auto found = std::find(monitors_.begin(), monitors_.end(), ref);
  if (found != monitors_.end()) monitors_.erase(found);
}

void DialogMgr::Append(const Ptr<VTDialogItem>& item) {
  // A null item is dropped before any monitor hears of it and without scheduling a step.
  if (!item) return;
  // Highest priority first; equal priorities keep their arrival order.
  auto at = std::find_if(items_.begin(), items_.end(),
                         [&](const auto& queued) { return queued->priority < item->priority; });
  // With 84, 60 and 55 queued, a new 60 goes in just before the 55, behind the older 60. If
  // nothing queued is lower, the search ends at end() and the item goes last.
  items_.insert(at, item);
  // The loop walks a copy, so a monitor may register or unregister from inside OnAppendDialog
  // without upsetting it. The latest registered hears first, and the item is already in items_ by
  // then.
  std::vector<Ref<IDialogMonitor>> monitors = monitors_;
  for (auto it = monitors.rbegin(); it != monitors.rend(); ++it) {
    if (*it) (*it)->OnAppendDialog(item);
  }
  Pop();
}

void DialogMgr::AppendNotice(const Ptr<VTDialogItem>& item) {
  if (!item) return;
  // Queuing an item that is still waiting keeps its first place instead of playing it twice; once
  // it has been taken off, it can be queued again.
  if (std::find(notices_.begin(), notices_.end(), item) == notices_.end()) notices_.push_back(item);
  PopNotice();
}

void DialogMgr::PopNotice() {
  if (notices_.empty()) return;
  Ref<NoticeSceneView> overlay = NoticeSceneView::Current();
  // With no overlay, or one still playing, the notice stays queued until a later PopNotice() call
  // finds the overlay idle.
  if (!overlay || overlay->IsPlay()) return;
  // The item is copied out and erased before the overlay gets it, so a PopNotice() reached from
  // inside OpenDialog would see the next notice, not this one again.
  Ptr<VTDialogItem> item = notices_.front();
  notices_.erase(notices_.begin());
  overlay->OpenDialog(item);
}

void DialogMgr::SetPriority(int32_t priority) {
  // Lowering the value can let a waiting head through, hence the step scheduled right after. This
  // also replaces the raised value that OpenInHost() leaves behind.
  topScenePriority_ = priority;
  Pop();
}

void DialogMgr::Pop() {
  // The step looks at the queue and the priority as they stand when it runs, not when it was
  // scheduled. Items appended in the same frame are therefore sorted before the first is taken,
  // and the last SetPriority() counts. Calls are not merged; a step that finds nothing to do
  // simply returns.
  core::VTTickHelper::WaitforNoBind(
      core::VTTickHelper::Action::FromFunction(CallbackOwner::Of(this), [this] { PopStep(); }),
      kPopFrames, core::FrameCountType::EndOfFrame);
}

void DialogMgr::PopStep() {
  // One step takes at most one item, and none while a host is loading, so two dialogs cannot be
  // sent to the host at once.
  if (items_.empty() || isPopping_) return;
  Ptr<VTDialogItem> head = items_.front();
  // With the foreground at 60, an award at 60 waits but a level-up at 65 passes. The head has the
  // highest priority in the queue, so when it must wait, everything behind it must too.
  if (head->priority <= topScenePriority_) return;
  items_.erase(items_.begin());
  // Component 0 means there is no window to show: the item only carries a goto command or a
  // callback. For a window, the callback is not run here; it travels with the item to the host.
  if (head->componentId != 0) return OpenInHost(head);
  if (head->gotoCmd.empty()) {
    // With neither window nor goto command there is nothing to ask, so the callback hears true at
    // once.
    if (head->callback) head->callback(true);
    return;
  }
  // The lambda holds its own copy of the callback, so it depends neither on the item nor on this
  // queue while the jump is under way.
  Callback<void(bool)> callback = head->callback;
  SceneMgr::Instance()->Goto(head->gotoCmd, Callback<void()>::FromFunction({}, [callback] {
                               if (callback) callback(true);
                             }));
}

void DialogMgr::OpenInHost(const Ptr<VTDialogItem>& item) {
  // The item has already left items_, so poppingItem_ is what lets Contains() still find it during
  // the load.
  poppingItem_ = item;
  isPopping_ = true;
  // The old value is saved before it is overwritten, because OnSceneLoadFailed() needs it to undo
  // the raise. At 100, no dialog of priority 100 or less can follow until SetPriority() brings the
  // value down.
  priorityBeforePop_ = topScenePriority_;
  topScenePriority_ = kPoppingPriority;
  SceneMgr::Instance()->LoadAsync(
      kDialogHostScene,
      ScreenLoaded::FromFunction(CallbackOwner::Of(this), [this, item](Ref<IVTSceneViewer> host) {
        // A scene of another class cannot take the item. It is reported as a failed load of the
        // host scene, the id that OnSceneLoadFailed() checks for, so the queue is released the
        // same way.
        Ref<DialogManageView> view = RefCast<DialogManageView>(host);
        if (!view) {
          core::XLogger::LogErrorFormat("Dialog host [{0}] is no dialog host", {kDialogHostScene});
          return OnSceneLoadFailed(kDialogHostScene);
        }
        // The lambda around this call holds the item, which keeps it alive through the load even
        // if a reset clears poppingItem_ meanwhile.
        view->OpenDialog(item, Callback<void()>::FromFunction(CallbackOwner::Of(this),
                                                              [this] { OnDialogLoaded(); }));
      }));
}

void DialogMgr::OnDialogLoaded() {
  // Only the load is over, not the dialog: topScenePriority_ is left alone, so the next item still
  // waits for the foreground priority to drop below its own.
  poppingItem_ = nullptr;
  isPopping_ = false;
}

// The host never came: the queue must not wait for it for ever, and the priority it raised for
// the window goes back to the foreground screen's, so that later dialogs get their turn.
void DialogMgr::OnSceneLoadFailed(int32_t sceneId) {
  // Failures of other scenes do not concern the queue, and a second report for the same load finds
  // isPopping_ already false. Without this check, such a report would put back an outdated
  // priority.
  if (sceneId != kDialogHostScene || !isPopping_) return;
  // The item whose host failed is dropped rather than queued again; the step scheduled below goes
  // on with the next one.
  OnDialogLoaded();
  topScenePriority_ = priorityBeforePop_;
  Pop();
}

bool DialogMgr::Contains(int32_t componentId) const {
  // Covers the gap between leaving the queue and having a view. A dialog already loaded no longer
  // counts, and notices are not searched.
  if (isPopping_ && poppingItem_ && poppingItem_->componentId == componentId) return true;
  return std::any_of(items_.begin(), items_.end(),
                     [&](const auto& item) { return item->componentId == componentId; });
}

// A return to login also ends a window load under way: its host goes with every screen, so
// waiting for it would hold back every later dialog.
void DialogMgr::OnSingletonReset() {
  // Registered monitors are kept, so they go on hearing of dialogs appended after the reset.
  items_.clear();
  notices_.clear();
  // With the flag down, a late OnSceneLoadFailed() for the abandoned host returns early, unless
  // another load has begun by then.
  isPopping_ = false;
  poppingItem_ = nullptr;
}

std::string DialogMgr::Debug() {
  // Items are listed head first. One whose host is loading is in neither list, since PopStep() has
  // already taken it off.
  std::string text = Format("TopScenePriority=[{0}]", topScenePriority_) + "\n\n";
  text += "-----------------------Dialogs-----------------------------\n";
  for (const auto& item : items_) text += Format("-->DialogItem=[{0}]", item->ToString()) + "\n";
  text += "-----------------------Notices-----------------------------\n";
  for (const auto& item : notices_) text += Format("-->NoticeItem=[{0}]", item->ToString()) + "\n";
  core::XLogger::LogError(text);
  return text;
}

// Server messages. -------------------------------------------------------------------------

void DialogMgr::Response(const Ptr<protocol::TBase>& record) {
  // The casts are tried in turn and the first class that fits handles the record; a record of any
  // other class is ignored.
  if (!record) return;
  if (auto confirm = PtrCast<messages::ConfirmmationResponse>(record)) {
    // A prefab id that is set wins even when it is 0. In that case PopStep() opens no window and
    // goes straight to the goto command copied below.
    auto item = Item(confirm->__isset.prefabid ? confirm->Prefabid() : kConfirmDialog,
                     VTDialogItem::kDefaultPriority);
    item->data = confirm;
    item->gotoCmd = confirm->GotoCmd().Str();
    return Append(item);
  }
  if (auto warning = PtrCast<messages::WarningResponse>(record)) {
    if (warning->Type() == kWarningCloseWebView) {
      if (auto views = ui::Find<ui::IWebViews>()) views->CloseAll();
      return;
    }
    // Starts with component 0 because a notice needs none: the overlay plays it without the dialog
    // host. Other warnings get the message dialog further down.
    auto item = Item(0, VTDialogItem::kDefaultPriority);
    item->data = warning;
    if (warning->Type() == kWarningNoticeA || warning->Type() == kWarningNoticeB) {
      return AppendNotice(item);
    }
    item->componentId = kMessageDialog;
    return Append(item);
  }
  if (auto award = PtrCast<messages::VTQ_AwardResponse>(record)) return SetData(award);
  if (auto general = PtrCast<messages::VTQ_GeneralResponse>(record)) {
    return SetData(general, kNewGeneralDialog, std::string(), 0);
  }
  if (auto resonate = PtrCast<messages::VTQ_WuQiResonateResponse>(record)) {
    return OpenComponent(kResonateDialog, kHighPriority, resonate);
  }
  if (auto upgrade = PtrCast<messages::PlayerUpgradeHintListResponse>(record)) {
    // One upgrade record can queue up to three windows. At priorities 65, 60 and 55 they come up
    // as level-up, award, new function, if the award is shown as a dialog.
    OpenComponent(kLevelUpDialog, kLevelUpPriority, upgrade);
    if (upgrade->__isset.awardResourceList) {
      auto award = MakePtr<messages::VTQ_AwardResponse>();
      award->SetListResponse(upgrade->AwardResourceList());
      SetData(award);
    }
    // The tip gets the whole upgrade record, not just the id, and is left out when the id is
    // empty.
    if (!upgrade->Ui_id().Empty()) OpenComponent(kNewFunctionTip, kNewFunctionPriority, upgrade);
  }
}

void DialogMgr::SetData(const Ptr<messages::VTQ_AwardResponse>& award) {
  if (!award) return;
  const auto& list = award->ListResponse();
  // Gold is reported before the switch, so it reaches the monitor whichever way the award is then
  // displayed, or even if it is not displayed.
  if (auto monitor = ui::Find<ui::ISdkMonitor>(); monitor && monitor->IsEnable() && list) {
    for (const auto& entry : list) {
      if (entry && entry->Type() == kResourceTypeGold) monitor->OnReward(entry);
    }
  }
  switch (award->RespType()) {
    case AwardHints:
    case AwardHintsToo: {
      if (!list) return;
      for (const auto& entry : list) {
        if (!entry) continue;
        auto hint = MakePtr<data::UIHintItem>();
        // An entry with resource text "Gem" and number 5 reads "Gem x5".
        hint->SetMessage(entry->Resource().Str() + " x" + std::to_string(entry->Num()));
        hint->SetIndex(kHintIndex);
        hint->SetShowType(kHintShowIconText);
        hint->SetWaitfor(true);
        hint->SetIcon(entry->Icon());
        hint->SetPrefabId(award->Prefabid());
        hint->SetExtraData(
            core::VTUtility::Serialize::JSON::ToJson(static_cast<const protocol::TBase&>(*entry)));
        AddHint(hint);
      }
      return;
    }
    case AwardOwnDialog: return OpenComponent(award->Prefabid(), Priority_Award, award);
    case AwardHintList:
      // The list goes out as one event instead of one hint per entry, and nothing is queued.
      app::GameEventManager::Instance()->Dispatch(kRewardHintsEvent, app::MakeInput(list));
      return;
    default: return OpenComponent(DialogComponentId_Award, Priority_Award, award);
  }
}

void DialogMgr::SetData(const Ptr<messages::VTQ_GeneralResponse>& response, int32_t componentId,
                        const std::string& extraMsg, int8_t visitNumber) {
  if (!response) return;
  // The default component id doubles as a request to choose by potential: 9 keeps 79997, 10 gives
  // 79999 and 11 gives 80000. Any other id passed in is used as it is.
  if (componentId == kNewGeneralDialog) {
    const int32_t potential = response->Potential();
    componentId = potential < kPotentialTen    ? kNewGeneralDialog
                  : potential == kPotentialTen ? kNewGeneralDialogTen
                                               : kNewGeneralDialogAboveTen;
  }
  // std::any gives a value back only as the exact type stored, so the reader must ask for
  // std::string first and int8_t second, not int.
  OpenComponent(componentId, kHighPriority, response, {extraMsg, visitNumber});
}

// Hints. -----------------------------------------------------------------------------------

void DialogMgr::AddHint(const std::string& message, uint8_t index, int32_t spriteIcon, bool waitfor,
                        int8_t showType, int32_t prefabId) {
  auto hint = MakePtr<data::UIHintItem>();
  hint->SetMessage(message);
  hint->SetIndex(index);
  hint->SetShowType(showType);
  hint->SetWaitfor(waitfor);
  hint->SetPrefabId(prefabId);
  // Icon 0 stands for no icon and leaves the field unset on the hint.
  if (spriteIcon != 0) hint->SetIcon(spriteIcon);
  AddHint(hint);
}

void DialogMgr::AddHint(const Ptr<data::UIHintItem>& hint) {
  // Sent at once, without regard to priorities or to a dialog that is loading.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::ADD_HINT, app::MakeInput(hint));
}

// Queueing operations. ---------------------------------------------------------------------

void DialogMgr::OpenComponent(int32_t componentId, int32_t priority, Ptr<protocol::TBase> data,
                              std::vector<std::any> extra, Callback<void(bool)> callback) {
  // Dialogs opened from here carry no goto command, so one with component 0 would show no window
  // and just run its callback with true.
  auto item = Item(componentId, priority);
  item->data = std::move(data);
  item->extra = std::move(extra);
  item->callback = std::move(callback);
  Append(item);
}

void DialogMgr::OpenConfirmmationDialog(const Ptr<messages::ConfirmmationResponse>& response,
                                        Callback<void(bool)> onAciton) {
  // The item's own gotoCmd stays empty and the record's prefab id is not consulted, unlike in
  // Response(). The dialog can still read the goto command from the record.
  OpenComponent(kConfirmDialog, VTDialogItem::kDefaultPriority, response, {}, std::move(onAciton));
}

void DialogMgr::OpenDialog(const std::string& message, Callback<void(bool)> callback,
                           bool isNoCancel, int32_t componentId, int32_t priority, bool isChecked) {
  // The text is wrapped in the record a server confirmation uses, so both kinds can be shown by
  // the same component.
  auto confirm = MakePtr<messages::ConfirmmationResponse>();
  confirm->SetContent(message);
  confirm->SetIschecked(isChecked);
  confirm->SetIsNoCancel(isNoCancel);
  OpenComponent(componentId, priority, confirm, {}, std::move(callback));
}

void DialogMgr::OpenVerifyDialog(const std::string& content, const std::string& verify,
                                 Callback<void(bool)> onAciton) {
  // There is no record here: the dialog finds the content first and the text to verify second
  // among the extra values.
  OpenComponent(kVerifyDialog, VTDialogItem::kDefaultPriority, nullptr, {content, verify},
                std::move(onAciton));
}

void DialogMgr::OpenMessage(const std::string& message, bool autoClose, int32_t componentId,
                            int32_t priority) {
  // This record goes straight to OpenComponent(), so it always becomes a dialog and is not sorted
  // into notices by its type.
  auto warning = MakePtr<messages::WarningResponse>();
  warning->SetWarningContent(message);
  warning->SetSelf_closing(autoClose);
  OpenComponent(componentId, priority, warning);
}

void DialogMgr::OpenMessage(int32_t textId, bool autoClose, int32_t componentId, int32_t priority) {
  std::string text = app::ConstDict::Instance()->Get(textId);
  // An id without text shows nothing rather than an empty box.
  if (text.empty()) return;
  OpenMessage(text, autoClose, componentId, priority);
}

void DialogMgr::ShowNotOpenTip(int32_t textId) {
  OpenMessage(textId, true, kMessageDialog, VTDialogItem::kDefaultPriority);
}

void DialogMgr::OpenAnimationTip(const std::string& content) {
  OpenComponent(kAnimationTip, kHighPriority, nullptr, {content});
}

void DialogMgr::SetItemData(const Ptr<protocol::TBase>& response, int32_t componentId,
                            const std::string& extraMsg) {
  // Priority 100 puts it ahead of the other fixed priorities used here, yet it equals
  // kPoppingPriority, so it still waits behind a window being opened.
  OpenComponent(componentId, kItemDialogPriority, response, {extraMsg});
}

void DialogMgr::OpenSubView(std::vector<std::any> datas) {
  // The container is the same for every sub view. Callers such as OpenCrossFightEndTip() put the
  // id of the inner component first in the values.
  OpenComponent(kSubViewContainer, VTDialogItem::kDefaultPriority, nullptr, std::move(datas));
}

void DialogMgr::OpenSubActionView(Callback<void(bool)> action, std::vector<std::any> datas) {
  OpenComponent(kSubViewContainer, VTDialogItem::kDefaultPriority, nullptr, std::move(datas),
                std::move(action));
}

namespace {

// Components of the tips and dialogs that the queue's own operations open.
enum TipComponent : int32_t {
  ChildTip = 60910,
  UpStarTip = 63002,
  AwakenTip = 63006,
  SkillReview = 78012,
  SupremacyAward = 78011,
  CrossFightEnd = 68210,
  CharacterUpgrade = 79991,
  PrestigeTip = 68044,
  AlmightyDialog = 69075,
  NewMountDialog = 79990,
  NewConcubineDialog = 80003,
  ConcubineUpLevel = 80004,
};

}  // namespace

void DialogMgr::AcquireChild(const Ptr<messages::VTQ_GeneralResponse>& resp) {
  OpenComponent(ChildTip, VTDialogItem::kDefaultPriority, resp);
}

void DialogMgr::OpenGeneralUpStarTip(const Ptr<protocol::TBase>& oldResp,
                                     const Ptr<protocol::TBase>& newResp) {
  // Old comes before new, and both are stored as Ptr<TBase>, so the reader must take them out as
  // that type and cast afterwards.
  OpenComponent(UpStarTip, VTDialogItem::kDefaultPriority, nullptr, {oldResp, newResp});
}

void DialogMgr::OpenGeneralAwakenTip(const Ptr<protocol::TBase>& oldResp,
                                     const Ptr<protocol::TBase>& newResp,
                                     std::map<std::string, std::string> oldAttribute,
                                     std::map<std::string, std::string> newAttribute) {
  OpenComponent(AwakenTip, VTDialogItem::kDefaultPriority, nullptr,
                {oldResp, newResp, std::move(oldAttribute), std::move(newAttribute)});
}

void DialogMgr::OpenGeneralSkillReview(const Ptr<protocol::TBase>& skill, int32_t generalId,
                                       const std::string& gotoCmd) {
  // The skill is the item's record; the general's id (int32_t) and the goto command (std::string)
  // follow as extra values in that order.
  OpenComponent(SkillReview, VTDialogItem::kDefaultPriority, skill, {generalId, gotoCmd});
}

void DialogMgr::SetDataExtend(const Ptr<protocol::TBase>& extraData, Callback<void(bool)> action) {
  OpenComponent(SupremacyAward, VTDialogItem::kDefaultPriority, extraData, {}, std::move(action));
}

void DialogMgr::OpenCrossFightEndTip(Callback<void(bool)> action) {
  // Without the cast, std::any would hold a TipComponent, and a reader asking for int32_t would
  // not get it.
  OpenSubActionView(std::move(action), {static_cast<int32_t>(CrossFightEnd)});
}

void DialogMgr::OpenAppUpdateDialog(int32_t state, const Ptr<protocol::TBase>& info,
                                    Callback<void(bool)> callback, int32_t componentId,
                                    int32_t priority) {
  OpenComponent(componentId, priority, info, {state}, std::move(callback));
}

void DialogMgr::OpenCharacterUpgradeTip(const Ptr<protocol::TBase>& response) {
  OpenComponent(CharacterUpgrade, kHighPriority, response);
}

void DialogMgr::OpenPrestigeTip(
    const std::map<int32_t, std::map<int8_t, int32_t>>& playerPrestigeMap) {
  // Copies level by level: {3: {1: 20}} becomes a level 3 holding 1 -> 20. A level without entries
  // is kept, with an empty inner map.
  PrestigeLevels levels = PrestigeLevels::Make();
  for (const auto& [level, entries] : playerPrestigeMap) {
    auto values = Map<int8_t, int32_t>::Make();
    for (const auto& [key, value] : entries) values.Set(key, value);
    levels.Set(level, values);
  }
  OpenPrestigeTip(levels);
}

// The tip reads the levels in the record's own map type; any other type would leave it empty.
void DialogMgr::OpenPrestigeTip(const PrestigeLevels& playerPrestigeMap) {
  OpenComponent(PrestigeTip, kHighPriority, nullptr, {playerPrestigeMap});
}

void DialogMgr::OpenAlmightyDialog(const Ptr<protocol::TBase>& resp) {
  OpenComponent(AlmightyDialog, VTDialogItem::kDefaultPriority, resp);
}

void DialogMgr::OpenGetNewMountDialog(const Ptr<protocol::TBase>& mountsResponse) {
  OpenComponent(NewMountDialog, VTDialogItem::kDefaultPriority, mountsResponse);
}

void DialogMgr::OpenGetNewConcubineDialog(const Ptr<protocol::TBase>& belleData) {
  OpenComponent(NewConcubineDialog, VTDialogItem::kDefaultPriority, belleData);
}

void DialogMgr::ConcubineUpLvDialog(const Ptr<protocol::TBase>& belleData) {
  OpenComponent(ConcubineUpLevel, VTDialogItem::kDefaultPriority, belleData);
}

void DialogMgr::MobilePermissionDialog(int32_t cId, Callback<void(bool)> onAction) {
  // The caller picks the component; the dialog gets neither a record nor extra values, only the
  // callback to answer through.
  OpenComponent(cId, VTDialogItem::kDefaultPriority, nullptr, {}, std::move(onAction));
}

void DialogMgr::ApplicationAgreementDialog(int32_t cId, Callback<void(bool)> onAction) {
  OpenComponent(cId, VTDialogItem::kDefaultPriority, nullptr, {}, std::move(onAction));
}

}  // namespace vt::resources

// The header declares this instantiation extern, so without this definition the sources that use
// the singleton would not link.
template class vt::core::VTSingleton<vt::resources::DialogMgr>;
