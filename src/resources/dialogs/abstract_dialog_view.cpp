/*
 * Runs a dialog from the moment its item arrives until its host goes, and fills the four dialogs
 * registered here. SetData stores the item and calls _OnInit, which starts the opening timeline
 * and fills the template's elements. Button keys come in through PressKey and reach the dialog's
 * own _OnFunction. Closing plays the closing timeline, then sends the host back, then runs the
 * callback given for the end. The player's choice leaves as the item's callback, a server request,
 * a goto command or a game event.
 */
#include "resources/dialogs/abstract_dialog_view.h"

#include <algorithm>
#include <cctype>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// What confirming a confirmation does, by its request type.
enum ConfirmRequest : int8_t {
  // Two numbers may mean the same action: 11 and -2 both log in again, 12 and -3 both end the
  // game, 20 and -1 both open a web page. A number not listed here ends in the item's callback.
  AnswerA = 1,
  AnswerB = 2,
  NoAnswer = 3,
  FightReplay = 4,
  AnswerWithTarget = 5,
  Relogin = 11,
  ReloginToo = -2,
  ForgetAccount = 121,
  ExitGame = 12,
  ExitGameToo = -3,
  OpenWeb = 20,
  OpenWebToo = -1,
};

// A timeline that can play to its end: present and with steps. Any other opens or closes at once.
bool Playable(const Ref<ui::nTweenGroup>& timeline) {
  return timeline && !timeline->tweens.empty();
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first, because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The bytes are taken as unsigned char because std::tolower is undefined for negative
           // values other than EOF, which a plain char can hold.
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

// The base. --------------------------------------------------------------------------------

void AbstractDialogView::SetData(Ptr<VTDialogItem> item) {
  // The item is stored before _OnInit, since the overrides read it through Data() and Record().
  data_ = std::move(item);
  _OnInit();
}

void AbstractDialogView::_OnInit() {
  PlayAnimOn();
}

void AbstractDialogView::PlayAnimOn() {
  // Without a playable timeline _OnInitAfterAnim runs inside this call. The dialogs here call
  // PlayAnimOn first, so that is before their labels are filled.
  if (!Playable(openAnim)) return _OnInitAfterAnim();
  openAnim->ResetToBegin();
  openAnim->SetFinish(Bind(this, [this] { _OnInitAfterAnim(); }));
  openAnim->OnStart(true, 1);
}

void AbstractDialogView::OnClose() {
  OnCloseWith(nullptr);
}

// The host goes once the closing timeline has played.
void AbstractDialogView::OnCloseWith(Callback<void()> onFinish) {
  // Counted before the branch below, so PressKey also notices a close that is finished at once.
  ++closes_;
  // On this path the host has been sent back and onFinish has run by the time the call returns.
  if (!Playable(closeAnim)) return CloseHost(onFinish);
  closeAnim->ResetToBegin();
  closeAnim->SetFinish(Bind(this, [this, onFinish] { CloseHost(onFinish); }));
  closeAnim->OnStart(true, 1);
}

void AbstractDialogView::PressKey(int keyEvent) {
  if (keyEvent != ui::kCloseKey) return _OnFunction(keyEvent);
  // The handler may end this view, so self is tested before closes_ is read again. If the handler
  // closes the dialog, closes_ goes from 0 to 1, the comparison with the saved 0 fails and no
  // second close begins. If it ignores the key, both are 0 and the dialog is closed here.
  Ref<AbstractDialogView> self(this);
  const int closes = closes_;
  _OnFunction(keyEvent);
  // A handler that answers the close key itself has begun closing by now.
  if (self && closes == closes_) OnClose();
}

void AbstractDialogView::CloseHost(const Callback<void()>& onFinish) {
  // The host is sent back before onFinish runs. Without a host only onFinish runs.
  if (ParentViewer) ParentViewer->OnBack();
  if (onFinish) onFinish();
}

void AbstractDialogView::Answer(bool value) const {
  // An item without a callback, or a view without an item, drops the answer silently.
  if (data_ && data_->callback) data_->callback(value);
}

void AbstractDialogView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DialogViewScript>([](engine::ComponentDescriber<DialogViewScript>& d) {
    DescribeDialog(d);
    d.Method("HideX", &DialogViewScript::HideX);
  });
  registry.Register<MessageViewScript>(
      [](engine::ComponentDescriber<MessageViewScript>& d) { DescribeDialog(d); });
  registry.Register<DialogVerifyView>([](engine::ComponentDescriber<DialogVerifyView>& d) {
    DescribeDialog(d);
    d.Method("OnSubmitText", &DialogVerifyView::OnSubmitText);
  });
  registry.Register<SubViewContainerTip>(
      [](engine::ComponentDescriber<SubViewContainerTip>& d) { DescribeDialog(d); });
}

// The confirmation dialog. -----------------------------------------------------------------

void DialogViewScript::_OnInit() {
  // Started before the checks below, so a dialog with no table or no matching record still opens.
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  Ptr<messages::ConfirmmationResponse> record = Record<messages::ConfirmmationResponse>();
  if (!table || !record) return;
  // Ischecked decides whether the box is offered at all; an offered box starts switched off.
  VTRefDataBaseExtension::SetVisibleX(*table, OptionToggle, record->Ischecked());
  VTRefDataBaseExtension::SetVisibleX(*table, CancelButton, !record->IsNoCancel());
  VTRefDataExtension::SetText(*table, ContentLabel, record->Content().Str());
  if (record->Ischecked()) VTRefDataExtension::SetToggleValue(*table, OptionToggle, false, true);
  // The button layouts are redone only after the cancel button's visibility is settled, otherwise
  // they would be arranged for the previous set of buttons.
  if (table->Exist(ButtonGrid)) VTRefDataExtension::Reposition(*table, ButtonGrid, true, true);
  if (table->Exist(ButtonTable)) VTRefDataExtension::Reposition(*table, ButtonTable, false, true);
  // Here the prefab field is a signal: the value -123 hides the close button.
  if (record->__isset.prefabid && record->Prefabid() == kHideCloseButton) HideX();
}

void DialogViewScript::HideX() {
  if (engine::Transform* button = GetTransform().Find(kCloseButtonPath)) {
    core::SceneObjectExtension::Hide(button->Object());
  }
}

void DialogViewScript::OnFunction(int keyCode) {
  // Key 3 closes without an answer, a request or an event.
  if (keyCode == CloseKey) return OnClose();
  if (keyCode != ConfirmKey && keyCode != CancelKey) return;
  Ptr<messages::ConfirmmationResponse> record = Record<messages::ConfirmmationResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (keyCode == CancelKey) {
    // A goto command replaces the answer: the item's callback is not called when one is present,
    // for cancel as for confirm.
    if (!record || record->GotoCmdCancel().Empty()) {
      Answer(false);
    } else {
      SceneMgr::Instance()->Goto(record->GotoCmdCancel().Str());
    }
    app::GameEventManager::Instance()->Dispatch(kCancelledEvent);
  } else if (record && !record->GotoCmd().Empty()) {
    SceneMgr::Instance()->Goto(record->GotoCmd().Str());
  } else if (record) {
    // The option is true only if the record offers the box, the template has it and the player
    // switched it on.
    const bool option = record->Ischecked() && table && table->Exist(OptionToggle) &&
                        VTRefDataExtension::GetToggleValue(*table, OptionToggle);
    // Only the default case calls the item's callback. Types 1 and 2 send 0 as the last argument
    // where type 5 sends the record's UiID, and type 3 merely closes.
    switch (record->RequestType()) {
      case AnswerA:
      case AnswerB: net::RequestFactory::sendConfirmmationRequest(record->Type(), option, 0); break;
      case NoAnswer: break;
      case FightReplay: net::RequestFactory::SendFightReplayRequest(record->UiID(), 0); break;
      case AnswerWithTarget:
        net::RequestFactory::sendConfirmmationRequest(record->Type(), option, record->UiID());
        break;
      case Relogin:
      case ReloginToo:
        if (auto game = ui::Find<ui::IGameControl>()) game->Relogin(false);
        break;
      case ForgetAccount:
        // The stored login is cleared before the new login begins.
        app::VTUserInfo::ClearUserNamePasswordInheritanceCode();
        if (auto game = ui::Find<ui::IGameControl>()) game->Relogin(false);
        break;
      case ExitGame:
      case ExitGameToo:
        if (auto game = ui::Find<ui::IGameControl>()) game->ForceExitGame();
        break;
      case OpenWeb:
      case OpenWebToo: {
        // The address starts at the first web scheme in the text; a text without one opens
        // nothing.
        const std::string& content = record->Content().Str();
        // A scheme that is not found gives npos, the largest size_t, so min picks the one that is
        // present: npos and 4 give 4. Everything from there to the end of the text is passed on.
        std::size_t at = std::min(content.find("http://"), content.find("https://"));
        if (at != std::string::npos) {
          if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(content.substr(at));
        }
        break;
      }
      default: Answer(true); break;
    }
  } else {
    Answer(true);
  }
  // Carries true for confirm and false for cancel, and goes out before closing starts. Cancel has
  // already sent its own event by now.
  app::GameEventManager::Instance()->Dispatch(kAnsweredEvent,
                                              app::MakeInput(keyCode == ConfirmKey));
  OnClose();
}

// The message dialog. ----------------------------------------------------------------------

void MessageViewScript::_OnInit() {
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  Ptr<messages::WarningResponse> record = Record<messages::WarningResponse>();
  if (!table || !record) return;
  const bool hasIcon = record->__isset.icon;
  VTRefDataBaseExtension::SetVisibleX(*table, IconSprite, hasIcon);
  VTRefDataExtension::SetText(*table, MessageLabel, record->WarningContent().Str());
  if (hasIcon) VTRefDataExtension::SetSpriteName(*table, IconSprite, record->Icon().Str(), false);
  if (record->Self_closing()) {
    // The second counts from the filling of the dialog, not from the end of its opening timeline.
    StartCoroutineWaitForSeconds(kSelfCloseSeconds, [this] { OnClose(); });
  }
}

// The verification dialog. -----------------------------------------------------------------

void DialogVerifyView::_OnInit() {
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  const Ptr<VTDialogItem>& item = Data();
  if (!table || !item) return;
  if (const auto* text = item->Extra<std::string>(0)) {
    VTRefDataExtension::SetText(*table, ExplanationLabel, *text);
  }
  const auto* expected = item->Extra<std::string>(1);
  // Without an expected text verify_ is empty, and confirm then stays disabled, since OnSubmitText
  // accepts no empty input.
  verify_ = expected ? *expected : std::string();
  VTRefDataExtension::SetButtonState(*table, ConfirmButton, ui::VTUITriggerState::ShowButDisable);
}

void DialogVerifyView::OnSubmitText() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string* typed = VTRefDataExtension::GetInputValue(*table, VerifyInput);
  // Judged afresh on each call, so editing a matching text disables confirm again. For an expected
  // "Delete", "DELETE" matches and "Delet" does not.
  const bool matches = typed && !typed->empty() && EqualsIgnoringCase(*typed, verify_);
  VTRefDataExtension::SetButtonState(
      *table, ConfirmButton,
      matches ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void DialogVerifyView::_OnFunction(int keyEvent) {
  // Any key closes, but only 1 and 2 give an answer. The answer does not wait for the closing
  // timeline, unlike that of SubViewContainerTip.
  OnClose();
  if (keyEvent == CancelKey) Answer(false);
  if (keyEvent == ConfirmKey) Answer(true);
}

// The sub-view container. ------------------------------------------------------------------

void SubViewContainerTip::_OnInit() {
  AbstractDialogView::_OnInit();
  const Ptr<VTDialogItem>& item = Data();
  if (!item || item->extra.empty()) return;
  const int32_t* content = item->Extra<int32_t>(0);
  if (content == nullptr) return;
  // The first value is the component to load and the rest is its data: {500, a, b} leaves {a, b}.
  // With the id alone datas_ is empty.
  datas_.assign(item->extra.begin() + 1, item->extra.end());
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(ContentParent) : nullptr;
  // The load may finish later, so the callback holds a Ref to the parent instead of the bare
  // pointer.
  Ref<engine::Transform> parentRef(parent);
  app::VTLoader::Load(
      *content, app::VTLResType::PrefabUIComponent,
      app::VTLLoaded::FromFunction(
          CallbackOwner::Of(this), [this, parentRef](const app::VTLAsset& asset, bool error) {
            // A failed load leaves the container open without content; the close key still works.
            if (error || !asset.object) return;
            core::TransformExtension::Default(asset.object->GetTransform(), parentRef.Get(), true);
            auto data = asset.object->GetComponent<ISubViewContainerData>();
            // Content that does not implement ISubViewContainerData is shown but receives no
            // values.
            if (data) data->Init(datas_);
          }));
}

void SubViewContainerTip::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void SubViewContainerTip::OnClose() {
  // Without a host nothing happens here, not even the closing timeline that the base would play.
  if (!ParentViewer) return;
  // The answer is given after the timeline has played and the host was sent back, and it is always
  // true.
  OnCloseWith(Bind(this, [this] { Answer(true); }));
}

}  // namespace vt::resources
