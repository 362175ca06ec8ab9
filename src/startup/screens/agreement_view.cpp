/*
 * Runs the start-up notices and agreements and decides which screen follows each. The health
 * notice waits out its display time, then either opens the next scene directly or puts the privacy
 * agreement in front and passes that scene's id on to it. Both agreement screens finish in an
 * OnNext that works once, stores the user-agreement preference, closes the screen and then loads
 * the next scene or calls the finish callback. That preference links the screens: the health
 * notice reads it to decide whether the agreement can be skipped. The age tip and the announcement
 * for minors stand outside this chain.
 */
#include "startup/screens/agreement_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/vt_url_encoder.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/http_client.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/server_info.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/update/app_info_ctrl.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
namespace Prefs = core::VTUtility::Prefs;

}  // namespace

void PrivacyAgreementView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // An empty text leaves the label as the template has it, so each of the three texts can be
    // missing on its own.
    auto show = [&](int id, const protocol::String& text) {
      if (!text.Empty()) Ext::SetText(*table, id, text.Str());
    };
    show(TitleLabel, app::VTGameInfo::PrivacyTitle());
    show(ContentLabel, app::VTGameInfo::PrivacyContent());
    show(LinkLabel, app::VTGameInfo::PrivacyLink());
  }
  // The opening animation is cut short, so that the text is readable soon.
  StartCoroutineWaitForSeconds(kStopOpenAnimSeconds, [this] {
    if (openAnim) openAnim->StopImmediate();
  });
  StartupHost()->ShowGame();
}

// Switches an opened page to reading mode. The flag is set before the table check, so key handling
// changes even when there are no buttons to switch.
void PrivacyAgreementView::ShowToRead() {
  forReading_ = true;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Base::SetVisible(*table, AcceptButton, false);
  Base::SetVisible(*table, DeclineButton, false);
  Base::SetVisible(*table, CloseButton, true);
}

void PrivacyAgreementView::_OnFunction(int keyEvent) {
  // Read from the settings, the agreement was answered at sign-in; only its close button leads
  // out, and the base closes the page.
  if (forReading_) return;
  if (keyEvent == AcceptKey) {
    // This value is written out by the Prefs::Save in OnNext, so it has to be set before that
    // call.
    Prefs::SetInt(PP_Standdalone_Privancy, 1);
    return OnNext();
  }
  if (keyEvent == DeclineKey) {
    // Declining writes neither preference; without a registered game control the key does nothing
    // and the page stays open.
    if (auto game = ui::Find<ui::IGameControl>()) game->ForceExitGame();
  }
}

// Back works only in reading mode. While an answer is still due the key is swallowed, so the
// agreement cannot be left without accepting or declining.
void PrivacyAgreementView::_OnProcessBackKey() {
  if (forReading_) OnBack();
}

void PrivacyAgreementView::OnNext() {
  // A second tap while closing must not open the next scene twice.
  if (done_) return;
  done_ = true;
  Prefs::SetInt(app::UserAgreementPrefsKey(), 1);
  Prefs::Save();
  // The scene id and the callback are taken into locals before OnBack, so nothing after the close
  // depends on this screen's members.
  const int next = nextSceneId_;
  Callback<void()> finish = std::move(onFinish);
  OnBack();
  // A scene id of 0 means there is no next scene. Any other id wins over the callback: with an id
  // of 5 and a callback set, scene 5 is loaded and the callback is not called.
  if (next != 0) {
    if (auto screens = ui::Service<ui::IScreenManager>()) screens->LoadAsync(next, nullptr);
  } else if (finish) {
    finish();
  }
}

void PrivacyAgreementView::RequestPermissions() {
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    sdk->RequestUserAuthorizedPermission();
  }
  // The agreement goes on whatever the answer.
  StartCoroutineWaitForSeconds(kVerifySeconds, [this] { VerifyPermissions(); });
}

void PrivacyAgreementView::VerifyPermissions() {
  mRequestedPermissions = true;
  OnNext();
}

void PrivacyAgreementView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PrivacyAgreementView>([](engine::ComponentDescriber<PrivacyAgreementView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNext", &PrivacyAgreementView::OnNext);
  });
}

namespace {

// A missing SDK service counts as granted, so accepting then goes straight on instead of asking
// for a permission nobody can give.
bool PermissionsGranted() {
  Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>();
  return !sdk || sdk->HasUserAuthorizedPermission();
}

// The server list's current record comes first; the record in the game info serves when the
// service is missing or has no current one.
Ptr<data::VTURLItem> AddressRecord() {
  if (auto urls = app::FindService<app::IServerUrls>()) {
    if (Ptr<data::VTURLItem> record = urls->Current()) return record;
  }
  return app::VTGameInfo::URL();
}

}  // namespace

void AgreementView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    Base::SetVisible(*table, PermissionNotice, !PermissionsGranted());
  }
  StartCoroutineWaitForSeconds(kFetchDelaySeconds, [this] { OnGetAgreement(); });
}

void AgreementView::OnGetAgreement() {
  Ptr<data::VTURLItem> record = AddressRecord();
  engine::HttpClient* http = app::AppPlatform::Http();
  // Without a record, an agreement entry in it or an HTTP client there is nothing to fetch, so the
  // screen moves on instead of waiting.
  if (!record || !record->AgreementV2() || http == nullptr) return OnNext();
  app::VTURL url;
  url.Url = record->AgreementV2()->Url().Str();
  if (record->AgreementV2()->Address()) {
    url.Address = List<app::VTAddress>::Make();
    for (const auto& address : record->AgreementV2()->Address()) {
      if (address) url.Address.Add({address->Ip().Str(), address->Port()});
    }
  }
  engine::HttpRequest request;
  // One agreement URL can expand to several request URLs, all handed to a single request. A null
  // list leaves the request empty, which the check below turns into moving on.
  if (List<std::string> addresses = app::VTURLEncoder::ParseURL(url)) {
    for (const std::string& address : addresses) request.urls.push_back(address);
  }
  if (request.urls.empty()) return OnNext();
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = Bind(this, [this](const engine::HttpResponse& response) {
    if (!response.ok) return OnNext();
    Ref<core::IVTRefData> table = RefData();
    if (!table) return;
    // The body is shown exactly as received, and the text is set before the reveal animation
    // starts so that the animation uncovers the finished page.
    Ext::SetText(*table, TextLabel, response.body);
    Ext::StartAnimation(*table, RevealGroup);
  });
  http->Send(std::move(request), std::move(callbacks));
}

void AgreementView::_OnFunction(int keyEvent) {
  if (keyEvent == AcceptKey) return PermissionsGranted() ? OnNext() : RequestPermissions();
  if (keyEvent != DeclineKey) return;
  resources::DialogMgr::Instance()->OpenDialog(app::ConstDict::Instance()->Get(kDeclineText),
                                               Bind(this,
                                                    [this](bool yes) {
                                                      if (yes) return RequestPermissions();
                                                      OnNext();
                                                    }),
                                               false);
}

void AgreementView::RequestPermissions() {
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    sdk->RequestUserAuthorizedPermission();
  }
  // The request gives no answer here, so the permission state is read again after this delay.
  StartCoroutineWaitForSeconds(kVerifySeconds, [this] { VerifyPermissions(); });
}

void AgreementView::VerifyPermissions() {
  // Still missing: the screen stays for another try.
  if (PermissionsGranted()) OnNext();
}

void AgreementView::OnNext() {
  if (done_) return;
  done_ = true;
  // The same key as in PrivacyAgreementView::OnNext, so HealthNoticeView recognises an acceptance
  // from either screen; change the two together.
  Prefs::SetInt(app::UserAgreementPrefsKey(), 1);
  Prefs::Save();
  const int next = nextSceneId_;
  Callback<void()> finish = std::move(onFinish);
  OnBack();
  if (next != 0) {
    if (auto screens = ui::Service<ui::IScreenManager>()) screens->LoadAsync(next, nullptr);
  } else if (finish) {
    finish();
  }
}

void AgreementView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AgreementView>([](engine::ComponentDescriber<AgreementView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNext", &AgreementView::OnNext);
  });
}

void HealthNoticeView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  StartupHost()->ShowGame();
  StartCoroutineWaitForSeconds(displaySeconds, [this] { CheckPermissions(); });
}

void HealthNoticeView::CheckPermissions() {
  // A set OnNextAction replaces the whole decision below: no permission check, no agreement and no
  // scene load from here.
  if (OnNextAction) return OnNextAction();
  Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>();
  const bool granted = !sdk || sdk->HasUserAuthorizedPermission();
  // Both conditions must hold to skip the agreement: a stored acceptance with the permission
  // missing still leads to it, and so does a granted permission with a stored 0.
  if (granted && Prefs::GetInt(app::UserAgreementPrefsKey()) != 0) return OnNext();
  AppInfoCtrl::Instance()->OnGetAppInfo(Bind(this, [this](bool ok, Ptr<data::VTAPPInfo>) {
    // If the app info cannot be obtained, the start goes on to the next scene without showing the
    // agreement.
    if (!ok) return OnNext();
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    const int next = nextSceneId;
    screens->LoadAsync(PrivacyAgreementView::kSceneId,
                       Bind(this, [this, next](Ref<ui::IVTSceneViewer> opened) {
                         if (auto agreement = RefCast<PrivacyAgreementView>(opened)) {
                           // The id is handed over once the agreement has loaded and before this
                           // notice closes, so that the agreement's OnNext opens the scene this
                           // notice would have opened.
                           agreement->SetNextSceneId(next);
                         }
                         OnBack();
                       }));
  }));
}

void HealthNoticeView::OnNext() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The notice closes only from the load callback, so it stays up while the next scene is loading.
  screens->LoadAsync(nextSceneId, Bind(this, [this](Ref<ui::IVTSceneViewer>) { OnBack(); }));
}

void HealthNoticeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<HealthNoticeView>([](engine::ComponentDescriber<HealthNoticeView>& d) {
    ui::DescribeScreen(d);
    d.Field("nextSceneId", &HealthNoticeView::nextSceneId)
        .Field("displaySeconds", &HealthNoticeView::displaySeconds);
  });
}

void AgeTipView::_OnFunction(int keyEvent) {
  if (keyEvent == ShowKey) Object().SetActive(true);
  if (keyEvent == HideKey) Object().SetActive(false);
}

void AgeTipView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AgeTipView>();
}

// Looks up the publisher's own text, then the shared one under key 0, and returns an empty string
// if neither exists. With only {0: "A&B"} configured, publisher 7 gets "A" and "B" on two lines.
std::string ImmaturityAnnounceView::TextFor(int32_t publisher) {
  auto& dict = *app::ConstDict::Instance();
  Map<int32_t, protocol::String> texts = dict.GetStringDict(kTextsDict);
  std::string text;
  if (texts && texts.ContainsKey(publisher)) {
    text = texts.At(publisher).Str();
  } else if (texts && texts.ContainsKey(0)) {
    text = texts.At(0).Str();
  }
  for (char& c : text) {
    // The configured texts use '&' as their line break, so a literal '&' cannot be shown.
    if (c == '&') c = '\n';
  }
  return text;
}

void ImmaturityAnnounceView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  // Without a text of the configuration the template's stays.
  std::string text = TextFor(StartupHost()->Publisher());
  if (Ref<core::IVTRefData> table = RefData(); table && !text.empty()) {
    Ext::SetText(*table, TextLabel, text);
  }
}

// Whatever key event arrives closes the page; the code is not looked at.
void ImmaturityAnnounceView::_OnFunction(int) {
  OnBack();
}

void ImmaturityAnnounceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ImmaturityAnnounceView>(
      [](engine::ComponentDescriber<ImmaturityAnnounceView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
