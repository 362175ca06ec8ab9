/*
 * Fills the settings screen from the start-up host, the user info, the audio service and a server
 * answer, and turns presses and switch changes into service calls. `setData` shows the stored
 * values first; only then are the change handlers attached, and the sound and music ones lead back
 * through `OnFunction`, which reads the control's present value. The push switches are asked for
 * at start and bound in `_OnInit`, each as an item that reports its own changes. `AudioSetting` is
 * a separate toggle that drives music and sound at once. The element table and the audio service
 * are looked up on each use, and a step that lacks one is skipped.
 */
#include "startup/screens/system_setting_view.h"

#include <cmath>

#include "app/audio/i_audio_ctrl.h"
#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/credential_store.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/login_component.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "startup/startup_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

// Looked up anew on each call instead of being kept; the result can be null, so callers test it
// before use.
Ptr<app::IAudioCtrl> Audio() {
  return app::FindService<app::IAudioCtrl>();
}

}  // namespace

// Needs both the push data and the element table, otherwise the item stays as it was. Only state 1
// shows as on; any other number shows as off.
void SystemSettingPushItem::_OnInit() {
  Ptr<messages::PushResponse> push = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!push || !table) return;
  Ext::SetText(*table, ContentLabel, push->Push_content().Str());
  Ext::SetToggleValue(*table, SwitchToggle, push->State() == 1, false);
}

// The new state is read from the toggle, because the bound push data is not updated here and may
// still hold the old one. The server gets it as 1 or 0 together with the push id.
void SystemSettingPushItem::OnFunction() {
  Ptr<messages::PushResponse> push = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!push || !table) return;
  const bool on = Ext::GetToggleValue(*table, SwitchToggle);
  net::RequestFactory::SendPushRequest(kSwitchPush, nullptr, push->Push_id(), on ? 1 : 0);
}

void SystemSettingView::_OnStart() {
  ui::VTSceneViewer<messages::PushListResponse>::_OnStart();
  setData();
  // The switches and the slider tell this screen of their changes; set after `setData`, so
  // that showing the stored values changes nothing.
  if (Ref<core::IVTRefData> table = RefData()) {
    if (auto sound = table->GetEngineElement<ui::UIToggle>(SoundToggle)) {
      ui::EventDelegate::Set(sound->onChange, Bind(this, &SystemSettingView::OnSound));
    }
    if (auto music = table->GetEngineElement<ui::UIToggle>(MusicToggle)) {
      ui::EventDelegate::Set(music->onChange, Bind(this, &SystemSettingView::OnMusic));
    }
    if (auto volume = table->GetEngineElement<ui::UISlider>(VolumeSlider)) {
      ui::EventDelegate::Set(volume->onChange, Bind(this, &SystemSettingView::OnVolume));
    }
  }
  // The push switches are optional: unless this flag is 1, no request for them goes out from here.
  if (app::ConstDict::Instance()->GetI32(kPushSwitchesFlag) == 1) {
    net::RequestFactory::SendPushRequest(kAskPushes, nullptr, 0, 0);
  }
}

// Without a table nothing is shown; without an audio service only the switches and the slider are
// left as they were, and the rest is still filled in.
void SystemSettingView::setData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ptr<IStartupHost> host = StartupHost();
  Ext::SetText(*table, VersionLabel, host->ClientVersionText());
  Ext::SetText(*table, ServerLabel, app::VTUserInfo::GameServerName);
  Ext::SetText(*table, UserIdLabel, std::to_string(app::VTUserInfo::GameUserId));
  Ext::SetText(*table, PublisherLabel, std::to_string(host->Publisher()));
  if (Ptr<app::IAudioCtrl> audio = Audio()) {
    Ext::SetToggleValue(*table, SoundToggle, audio->GetState(app::VTAudioType::Sound), false);
    Ext::SetToggleValue(*table, MusicToggle, audio->GetState(app::VTAudioType::Music), false);
    Ext::SetSliderValue(*table, VolumeSlider, audio->GetVolume());
  }
  // In this state a fixed set of elements is hidden, the gift code input (10) among them. `Exist`
  // is asked first so that a layout without one of these ids is accepted. The branch only hides:
  // it does not show them again once the state ends.
  if (host->IsVerifyingSoftware()) {
    for (int id : {300, 4, 5, 10, 11}) {
      if (table->Exist(id)) Base::SetVisible(*table, id, false);
    }
  }
  Base::SetVisible(*table, SocialEntry, app::VTGameInfo::EnableSocialPlatform());
}

// The starting height already covers the first row, so only the rows after it add to it. The cell
// height is rounded before the multiplication, so each row adds the same whole number: from 100,
// with cells 40.5 high and 3 rows, 40.5 becomes 40 and the result is 100 + 40 * 2 = 180. Zero rows
// or one give the starting height back.
int SystemSettingView::GrownHeight(int initHeight, float cellHeight, int rows) {
  if (rows <= 1) return initHeight;
  return initHeight + static_cast<int>(std::nearbyint(cellHeight)) * (rows - 1);
}

void SystemSettingView::_OnInit() {
  Ptr<messages::PushListResponse> pushes = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!pushes || !table) return;
  // The list is an optional field, so `__isset` is asked before it is read. A field that was not
  // sent counts as an empty list, which hides the whole area and binds nothing.
  List<Ptr<messages::PushResponse>> switches =
      pushes->__isset.checkResponselist ? pushes->CheckResponselist() : nullptr;
  const int n = switches ? switches.Count() : 0;
  Base::SetVisible(*table, PushArea, n > 0);
  if (n == 0) return;
  _initHeight = Ext::GetHeight(*table, PushBackground);
  // Two switches share a row and an odd last one takes a row of its own: 5 switches give (5 + 1) /
  // 2 = 3 rows.
  const int rows = (n + 1) / 2;
  // Without a widget on the template this stays 0, and the background then keeps its height
  // whatever the number of rows.
  float cellHeight = 0;
  if (Ref<ui::UIWidget> cell = table->GetEngineElement<ui::UIWidget>(PushTemplate)) {
    cellHeight = static_cast<float>(cell->height());
  }
  if (rows > 1) Ext::SetHeight(*table, PushBackground, GrownHeight(_initHeight, cellHeight, rows));
  Ext::UpdateListRef<SystemSettingPushItem, Ptr<messages::PushResponse>>(
      *table, PushGrid, PushTemplate, items_, switches,
      [](SystemSettingPushItem& item, const Ptr<messages::PushResponse>& push) {
        item.SetVTThriftData(push);
      },
      // The grid lays its copies out once they are all bound.
      nullptr, nullptr, true);
}

void SystemSettingView::OnVolume() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ptr<app::IAudioCtrl> audio = Audio()) {
    audio->SetVolume(Ext::GetSliderValue(*table, VolumeSlider));
  }
}

// Serves the buttons as well as the switches, since `OnSound` and `OnMusic` come here with their
// keys. An unknown key does nothing. Without a table even the keys that need no element, such as
// logout, are ignored.
void SystemSettingView::OnFunction(int keyCode) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ptr<IStartupHost> host = StartupHost();
  switch (keyCode) {
    case LogoutKey: {
      // An SDK with its own logout takes over completely: the relogin and the clearing of stored
      // sign-in data below are then skipped.
      if (host->EnableLogout()) return host->SdkLogout();
      if (auto life = FindStartupService<ILifeCycle>()) life->Relogin(true);
      if (host->IsRILKPublisher()) {
        // Where the SDK's sign-in keeps them: the token protected, the rest in the preferences.
        if (engine::CredentialStore* store = app::AppPlatform::Credentials()) {
          store->Remove(VTGameSdkCallbackHandler::kRilkTokenCredential);
        }
        // The preferences are cleared even if there is no credential store, and `Save` comes after
        // both deletions so that one write covers them.
        core::VTUtility::Prefs::DeleteKey(FastGameScript::RILK_OpenId);
        core::VTUtility::Prefs::DeleteKey(FastGameScript::RILK_TokenTime);
        core::VTUtility::Prefs::Save();
      }
      return;
    }
    // Three ways, by what is available: without an address the game's own agreement page, with an
    // address but no in-app web support or no screen manager the platform's web page service,
    // otherwise the in-app web scene. With neither an address nor a screen manager, the player
    // gets only a hint.
    case AgreementKey: {
      std::string url = host->AgreementUrl();
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      // A deployment without an agreement address shows the agreement the player accepted at
      // sign-in, to be read.
      if (url.empty()) {
        if (!screens) return Tell(kNoAgreementText);
        // The page takes the settings' place; it is told what it is for once it opens.
        screens->LoadAsync(
            PrivacyAgreementView::kSceneId,
            Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> opened) {
              // The cast gives null if the load ended without a screen or with one of another
              // kind. The callback captures nothing, so it does not depend on the settings screen
              // still being there.
              if (auto page = RefCast<PrivacyAgreementView>(opened)) page->ShowToRead();
            }));
        return;
      }
      if (!InAppWebHelper::IsSupport() || !screens) {
        if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(url);
        return;
      }
      // `url` is captured by copy, because the callback can run after this method has returned and
      // its local string is gone.
      screens->LoadAsync(kWebScene, Bind(this, [url](Ref<ui::IVTSceneViewer> opened) {
                           auto web = RefCast<InAppWebScene>(opened);
                           if (!web) return;
                           auto& texts = *app::ConstDict::Instance();
                           InAppWebData options;
                           options.enableBackKey = -1;
                           options.enableLoading = 1;
                           options.loading =
                               texts.GetStringDictValue(kLoadingTextsDict, kLoadingTextKey).Str();
                           web->Load(url, texts.Get(kAgreementTitleText), &options);
                         }));
      return;
    }
    case GiftCodeKey: {
      // A null result and an empty text are treated alike: a hint, and no request. Otherwise the
      // code is sent exactly as typed, without trimming.
      const std::string* code = Ext::GetInputValue(*table, GiftCodeInput);
      if (!code || code->empty()) return Tell(kNoGiftCodeText);
      net::RequestFactory::sendActivationCodesRequest(0, *code);
      return;
    }
    // The toggle's present value is stored, not the opposite of the stored state, so a repeated
    // call just sets the same state again.
    case SoundKey:
      if (Ptr<app::IAudioCtrl> audio = Audio()) {
        audio->SetState(app::VTAudioType::Sound, Ext::GetToggleValue(*table, SoundToggle));
      }
      return;
    case MusicKey:
      if (Ptr<app::IAudioCtrl> audio = Audio()) {
        audio->SetState(app::VTAudioType::Music, Ext::GetToggleValue(*table, MusicToggle));
      }
      return;
    // Repair begins only on a yes. The host is fetched inside the callback, so nothing has to be
    // kept alive until the player answers.
    case RepairKey:
      resources::DialogMgr::Instance()->OpenDialog(app::ConstDict::Instance()->Get(kRepairText),
                                                   Unbound<void(bool)>([](bool yes) {
                                                     if (yes) StartupHost()->RevertGame();
                                                   }),
                                                   false);
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

void SystemSettingView::Tell(int textId) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(textId), kHintPlace, 0,
                                            true, kFloating, 0);
}

// A toggle assigned beforehand wins; otherwise the one on the same object is taken, and without
// either the component stays idle. The start value comes from music alone, and it is shown before
// the handler is attached so that displaying it cannot reach `OnActivate`.
void AudioSetting::_OnStart() {
  if (!toggle) toggle = Object().GetComponent<ui::UIToggle>();
  if (!toggle) return;
  if (Ptr<app::IAudioCtrl> audio = Audio()) {
    toggle->Set(audio->GetState(app::VTAudioType::Music), false);
  }
  ui::EventDelegate::Set(toggle->onChange, Bind(this, [this] { OnActivate(); }));
}

// Writes one value to both kinds, so after a change music and sound agree, whatever they were
// before.
void AudioSetting::OnActivate() {
  Ptr<app::IAudioCtrl> audio = Audio();
  if (!toggle || !audio) return;
  const bool on = toggle->value();
  audio->SetState(app::VTAudioType::Music, on);
  audio->SetState(app::VTAudioType::Sound, on);
}

// The quoted names are given separately from the member pointers, so renaming a C++ member does
// not change the name it is registered under.
void SystemSettingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AudioSetting>([](engine::ComponentDescriber<AudioSetting>& d) {
    d.Field("toggle", &AudioSetting::toggle).Method("OnActivate", &AudioSetting::OnActivate);
  });
  registry.Register<SystemSettingPushItem>(
      [](engine::ComponentDescriber<SystemSettingPushItem>& d) {
        d.Method("OnFunction", &SystemSettingPushItem::OnFunction);
      });
  registry.Register<SystemSettingView>([](engine::ComponentDescriber<SystemSettingView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnVolume", &SystemSettingView::OnVolume)
        .Method("OnSound", &SystemSettingView::OnSound)
        .Method("OnMusic", &SystemSettingView::OnMusic);
  });
}

}  // namespace vt::startup
