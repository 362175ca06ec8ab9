/*
 * Brings up the login screen and moves the player from its background to one page at a time, then
 * to the chosen game server. After the start step has dressed the scene, control runs through
 * AfterBackground, Init and OnInited to OnContinue, which the derived LoginViewScript uses to pick
 * the first page. Pages arrive asynchronously through LoadComponent, which keeps the current one
 * in currentComp and numbers its requests in pageLoad_. A server answer enters at SetSResponse and
 * goes to the page on show or leads to a server page, and GotoGame sends the final choice. The
 * agreement state set by the derived screen is read there, so both classes share it.
 */
#include "startup/screens/login_core_ui.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/vt_url_encoder.h"
#include "base/date_time.h"
#include "base/log.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/http_client.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/config/server_info.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/login.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/inheritance_code_viewer.h"
#include "startup/screens/language_helper.h"
#include "startup/screens/login_background.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_helper.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
namespace Prefs = core::VTUtility::Prefs;

constexpr int kDayStartHour = 6;
constexpr int kDayEndHour = 18;
// The base screen's key handler receives this key, but the action belongs to LoginViewScript.
constexpr int kAgreementToggleKey = 27;

// The URL service's current record wins; the game info's record stands in when the service or its
// record is missing. The result can still be null, so callers test it before use.
Ptr<data::VTURLItem> CurrentUrls() {
  if (auto urls = app::FindService<app::IServerUrls>()) {
    if (Ptr<data::VTURLItem> record = urls->Current()) return record;
  }
  return app::VTGameInfo::URL();
}

// Converts the protocol record to the form the URL encoder takes. A null record gives an empty
// result, a record without an address list leaves Address unset, and null entries in the list are
// skipped.
app::VTURL ToUrl(const Ptr<data::VTURL>& url) {
  app::VTURL out;
  if (!url) return out;
  out.Url = url->Url().Str();
  if (url->Address()) {
    out.Address = List<app::VTAddress>::Make();
    for (const Ptr<data::VTAddress>& address : url->Address()) {
      if (address) out.Address.Add({address->Ip().Str(), address->Port()});
    }
  }
  return out;
}

// Without a resource loader the callback runs at once, inside this call, with the error flag set.
// Steps that wait for the load therefore still go on, and callers must be ready for the callback
// before LoadUnder returns.
void LoadUnder(engine::Transform* parent, int id, int resType, int priority,
               Callback<void(core::PoolUnitResult)> onLoaded) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) {
    if (onLoaded) onLoaded(core::PoolUnitResult{nullptr, true});
    return;
  }
  core::IResourceLoader::Request request;
  request.id = id;
  request.resType = resType;
  request.parent = parent ? Ref<engine::Transform>(parent) : Ref<engine::Transform>();
  request.priority = priority;
  loader->Load(request, std::move(onLoaded));
}

// Parents the object first and then resets its local values, so it sits exactly on the parent
// whatever its template held. The quaternion takes w first, which makes (1, 0, 0, 0) the identity
// rotation.
void DefaultTransform(engine::SceneObject& object, engine::Transform& parent) {
  engine::Transform& transform = object.GetTransform();
  transform.SetParent(&parent, false);
  transform.SetLocalPosition({0, 0, 0});
  transform.SetLocalRotation(glm::dquat(1, 0, 0, 0));
  transform.SetLocalScale({1, 1, 1});
}

}  // namespace

Ref<LoginCoreUI> LoginCoreUI::Current() {
  return current_;
}

void LoginCoreUI::_OnAwake() {
  ui::VTSceneViewerNoneResponse::_OnAwake();
  current_ = Ref<LoginCoreUI>(this);
  // Finds the tracking application id before the sign-in reports anything.
  VTGameSdkMonitor::Instance()->Init();
}

// Without a data table the start ends here: no background is loaded and Init is not reached, so no
// page is asked for.
void LoginCoreUI::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  // The template's parts are all there from the first frame on.
  Ptr<IStartupHost> host = StartupHost();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (host->IsVerifyingSoftware()) Base::SetVisible(*table, ReviewHidden, false);
  int32_t logo = host->LogoId();
  // An id of 0 or less means the publisher has no logo, so the template's logo element is hidden
  // rather than left showing its own picture.
  Base::SetVisible(*table, LogoTexture, logo > 0);
  if (logo > 0)
    Ext::SetTexture(*table, LogoTexture, logo, kPublisherTextureType, nullptr, kLoadPriority);
  if (int32_t background = host->LoginBackgroundId(); background > 0) {
    Ext::SetTexture(*table, BackgroundTexture, background, kPublisherTextureType, nullptr,
                    kLoadPriority);
  }
  const int8_t sceneVersion = app::VTGameInfo::LoginSceneVersion();
  if (sceneVersion == 0) return AfterBackground();
  if (sceneVersion != 1) return;  // no other kind of background is known
  int hour = DateTime::Now().Hour();
  // Both ends are inclusive and minutes are ignored: 06:00 to 18:59 gives the day background,
  // 19:00 to 05:59 the night one.
  int id = hour >= kDayStartHour && hour <= kDayEndHour ? kDayBackground : kNightBackground;
  // AfterBackground runs whether or not the load succeeded, so a missing background scene does not
  // hold up the sign-in.
  LoadUnder(&cachedTransform(), id, kPageResourceType, kBackgroundPriority,
            Bind(this, [this](core::PoolUnitResult result) {
              if (!result.error && result.object) OnBackgroundLoaded(result.object);
              AfterBackground();
            }));
}

// The loaded scene takes over from the flat background texture, which is turned black and hidden
// before the new object is placed.
void LoginCoreUI::OnBackgroundLoaded(Ref<engine::SceneObject> background) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetColor(*table, BackgroundTexture, {0, 0, 0, 1});
    Base::SetVisible(*table, BackgroundTexture, false);
  }
  DefaultTransform(*background, cachedTransform());
  PrepareAnimatedBackground(*background, false);
}

// Both the plain start and the animated one end here, so Init runs after the background is
// settled.
void LoginCoreUI::AfterBackground() {
  Ptr<IStartupHost> host = StartupHost();
  ShowText(ClientVersionLabel, host->ClientVersionText());
  ShowText(SoftwareVersionLabel, host->SoftwareVersionText());
  Init();
}

void LoginCoreUI::ShowText(int id, const std::string& text) {
  // A version the SDK does not know leaves the template's text.
  if (text.empty()) return;
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, id, text);
}

// Drops any page on show and resets the announcement state before anything new is asked for, so a
// second run starts from the same point as the first.
void LoginCoreUI::Init() {
  if (currentComp) currentComp->DestroySelf();
  currentComp = nullptr;
  Ptr<IStartupHost> host = StartupHost();
  host->SendClientLog(kInitLogEvent);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Base::SetVisible(*table, DeleteAccountButton, app::VTGameInfo::EnableDeleteAccount());
  Base::SetVisible(*table, NewAnnouncementMark, false);
  Base::SetVisible(*table, ServerAnsweredPanel, false);
  hasNewAnnouncement = false;
  // State 0 means it is not yet known whether there is an announcement, so the web is asked. State
  // 1 shows the mark at once, and OnInited then opens the announcement before the first page.
  // Other values leave the mark hidden.
  switch (app::VTGameInfo::AnnouncementState()) {
    case 0: ProbeAnnouncement(); break;
    case 1:
      hasNewAnnouncement = true;
      Base::SetVisible(*table, NewAnnouncementMark, true);
      break;
    default: break;
  }
  Ptr<data::VTURLItem> urls = CurrentUrls();
  Base::SetVisible(*table, AgreementButton, urls && urls->AgreementV2());
  // The first page, or the announcement ahead of it, is requested before the connection to the
  // login server is started below.
  OnInited();
  if (host->Publisher() != kTestPublisher) return host->ConnectToLoginServer();
  // The test chooser picks the login server itself.
  engine::Transform* chooser = table->GetEngineElementTransform(ChooserHost);
  // The load may finish much later, so the callback looks up the table and the host element again
  // instead of keeping the raw transform pointer. If the host is gone by then, the chooser hangs
  // under the screen itself.
  LoadUnder(chooser, LoginHelper::kSceneTemplate, kChooserResourceType, kLoadPriority,
            Bind(this, [this](core::PoolUnitResult result) {
              if (result.error || !result.object) return;
              Ref<core::IVTRefData> table = RefData();
              engine::Transform* host =
                  table ? table->GetEngineElementTransform(ChooserHost) : nullptr;
              DefaultTransform(*result.object, host ? *host : cachedTransform());
            }));
}

// Sends a HEAD request, which brings back the headers without the body; the content length alone
// decides whether the mark shows. Without URLs, an announcement entry or an HTTP client nothing is
// sent and the mark stays hidden.
void LoginCoreUI::ProbeAnnouncement() {
  Ptr<data::VTURLItem> urls = CurrentUrls();
  engine::HttpClient* http = app::AppPlatform::Http();
  if (!urls || !urls->Announcement() || http == nullptr) return;
  List<std::string> addresses = app::VTURLEncoder::ParseURL(ToUrl(urls->Announcement()));
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Head;
  if (addresses) {
    for (const std::string& address : addresses) request.urls.push_back(address);
  }
  // The encoder may yield no address at all, and a request without one is not sent.
  if (request.urls.empty()) return;
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = Bind(this, [this](const engine::HttpResponse& response) {
    // The request is over, so its handle is dropped before the result is looked at and _OnDestroy
    // has nothing left to cancel. A failed answer changes nothing else.
    probe_.Reset();
    if (!response.ok) return;
    hasNewAnnouncement = true;
    if (Ref<core::IVTRefData> table = RefData()) {
      Base::SetVisible(*table, NewAnnouncementMark,
                       response.contentLength >= app::VTGameInfo::kAnnouncementMinLength);
    }
  });
  probe_ = http->Send(std::move(request), std::move(callbacks));
}

// In state 1 the rest of the sign-in waits in the callback until the announcement is closed.
// OpenAnnouncement also calls it when the web scene can't be opened, so the first page still
// comes.
void LoginCoreUI::OnInited() {
  if (app::VTGameInfo::AnnouncementState() == 1) {
    return OpenAnnouncement(Bind(this, [this] { OnContinue(); }));
  }
  OnContinue();
}

// The old page goes before the new one is requested, so a failed load leaves the page host empty
// and currentComp null. A null response keeps the server stored earlier.
void LoginCoreUI::LoadComponent(int id, Ptr<messages::ServerResponse> response) {
  if (currentComp) currentComp->DestroySelf();
  currentComp = nullptr;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* host = table ? table->GetEngineElementTransform(PageHost) : nullptr;
  // Only the latest request shows its page.
  const int load = ++pageLoad_;
  LoadUnder(host, id, kPageResourceType, kLoadPriority,
            Bind(this, [this, load, response](core::PoolUnitResult result) {
              if (result.error || !result.object) return;
              Ref<LoginComponent> page = result.object->GetComponent<LoginComponent>();
              // An object without a LoginComponent can't serve as a page and is destroyed just
              // like an outdated one, so it does not stay in the scene without an owner.
              if (load != pageLoad_ || !page) {
                result.object->Scene().Destroy(result.object);
                return;
              }
              Ref<core::IVTRefData> table = RefData();
              engine::Transform* host =
                  table ? table->GetEngineElementTransform(PageHost) : nullptr;
              DefaultTransform(*result.object, host ? *host : cachedTransform());
              if (currentComp && currentComp != page) currentComp->DestroySelf();
              currentComp = page;
              page->UI = Ref<LoginCoreUI>(this);
              if (response) sResponse = response;
            }));
}

// A server page on show takes the answer in place. The account and start pages, or no page at all,
// give way to a server page. On the other pages, such as registration, the answer is stored and
// the player stays where they are.
void LoginCoreUI::SetSResponse(Ptr<messages::ServerResponse> value) {
  sResponse = std::move(value);
  // Which page met the answer is a trace for the debug log: the player sees the page it leads to.
  Log(LogLevel::Debug,
      fmt::format("currentComp={}", currentComp ? currentComp->Describe() : std::string("null")));
  if (currentComp) {
    if (auto page = RefCast<ServerScript>(currentComp)) return page->SetSResponse(sResponse);
    if (!RefCast<StartGameScript>(currentComp) && !RefCast<FastGameScript>(currentComp)) return;
  }
  ToRecommendedServer();
}

// With Firebase sign-in the recorded login method picks the page, and an unknown method loads
// none. Otherwise the host's login type decides between the own-account and the SDK server page.
void LoginCoreUI::ToRecommendedServer() {
  Ptr<IStartupHost> host = StartupHost();
  if (host->IsEnableFirebaseLogin()) {
    switch (host->LoginMethod()) {
      case OwnAccountMethod: return LoadComponent(SelfServerPage);
      case SdkAccountMethod: return LoadComponent(SdkServerPage);
      default: return;
    }
  }
  int32_t type = host->LoginType();
  // The self-first type counts as an own-account sign-in while an old account is stored and no SDK
  // user name is. ShowLoginUI makes the same test, and the two must agree or the first page and
  // the server page would belong to different kinds of account.
  bool self =
      type == LoginType_Self || (type == LoginType_SelfFirst && app::VTUserInfo::HasOldAccount() &&
                                 app::VTUserInfo::SdkUserName().empty());
  LoadComponent(self ? SelfServerPage : SdkServerPage);
}

// The time of the last opening is stored as decimal ticks. An empty value means it was not opened
// before, and text that is no number or overflows makes stoll throw; both count as due.
bool LoginCoreUI::AnnouncementDue() {
  std::string stored = Prefs::GetString(PP_Logined_Time);
  if (stored.empty()) return true;
  int64_t ticks = 0;
  try {
    ticks = std::stoll(stored);
  } catch (const std::exception&) {
    return true;
  }
  auto& dict = *app::ConstDict::Instance();
  // Entry 1 of the dictionary is the limit in days and entry 2 the limit in seconds. If both are
  // missing they read as 0, and the announcement is due as soon as any time has passed.
  return AnnouncementDueAfter(DateTime::Now().Ticks() - ticks,
                              dict.GetI32DictValue(kAnnouncementDaysDict, 1, 0),
                              dict.GetI32DictValue(kAnnouncementDaysDict, 2, 0));
}

bool LoginCoreUI::AnnouncementDueAfter(int64_t elapsedTicks, int32_t dayLimit,
                                       int32_t secondLimit) {
  // Whole and part days count: 25 hours exceed a limit of one day.
  const auto elapsed = static_cast<double>(elapsedTicks);
  // A day limit of 1 or more wins and the seconds are ignored. With a limit of 2, 47 hours give
  // about 1.96 and are not due, while 49 hours give about 2.04 and are.
  if (dayLimit >= 1) return elapsed / static_cast<double>(DateTime::kTicksPerDay) > dayLimit;
  // The comparison is strict: with a limit of 90, exactly 90 seconds are not yet due and 90.5 are.
  return elapsed / static_cast<double>(DateTime::kTicksPerSecond) > secondLimit;
}

// The mark doubles as the sign that there is something to announce. It is hidden until state 1 or
// a finished probe shows it, so a probe that ends after this call shows the mark without opening
// the announcement.
void LoginCoreUI::OnLogined() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Base::SetVisible(*table, ServerAnsweredPanel, true);
  if (!table->Exist(NewAnnouncementMark) || !Base::GetVisible(*table, NewAnnouncementMark, true)) {
    return;
  }
  if (AnnouncementDue()) OpenAnnouncement(nullptr);
}

void LoginCoreUI::OpenAnnouncement(Callback<void()> callback) {
  // The time is stored before the scene loads, so an attempt that fails also counts as an opening
  // for AnnouncementDue.
  Prefs::SetString(PP_Logined_Time, std::to_string(DateTime::Now().Ticks()));
  Prefs::Save();
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) {
    if (callback) callback();
    return;
  }
  screens->LoadAsync(app::VTGameInfo::AnnouncementPrefabId(),
                     Bind(this, [callback](Ref<ui::IVTSceneViewer> opened) {
                       auto web = RefCast<InAppWebScene>(opened);
                       if (!web) {
                         if (callback) callback();
                         return;
                       }
                       // From here the web scene owns the continuation and runs it on exit; the
                       // earlier branches run it at once because no scene will be there to close.
                       web->onExit = callback;
                       Ptr<data::VTURLItem> urls = CurrentUrls();
                       std::string url;
                       if (urls && urls->Announcement()) {
                         url = app::VTURLEncoder::EncodeURL(ToUrl(urls->Announcement()), 0);
                       }
                       InAppWebData options;
                       options.enableBackKey = -1;
                       web->Load(url, app::ConstDict::Instance()->Get(kAnnouncementTitleText),
                                 &options);
                     }));
}

// Takes one of three ways: permission version 1 asks in a dialog, an AgreementV2 link opens the
// agreement scene, and with neither the acceptance is stored straight away. In the scene's case
// nothing is stored here; the scene just receives the callback to run when it finishes.
void LoginCoreUI::OpenUserAgreement(Callback<void()> callback) {
  auto accept = [callback] {
    Prefs::SetInt(app::UserAgreementPrefsKey(), 1);
    Prefs::Save();
    if (callback) callback();
  };
  if (app::VTGameInfo::PermissionVersion() == 1) {
    resources::DialogMgr::Instance()->ApplicationAgreementDialog(
        PrivacyAgreementView::kApplicationAgreementDialog, Bind(this, [accept](bool yes) {
          // Only an acceptance is stored.
          if (yes) accept();
        }));
    return;
  }
  Ptr<data::VTURLItem> urls = CurrentUrls();
  if (urls && urls->AgreementV2()) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(PrivacyAgreementView::kSceneId,
                       Bind(this, [callback](Ref<ui::IVTSceneViewer> opened) {
                         if (auto agreement = RefCast<PrivacyAgreementView>(opened)) {
                           agreement->SetNextSceneId(0);
                           agreement->onFinish = callback;
                         }
                       }));
    return;
  }
  accept();
}

// True when the publisher needs no agreement before entering: the dictionary is missing, has no
// entry for it, or holds 0. LoginViewScript reads the same dictionary to decide whether to show
// the toggle.
bool LoginCoreUI::NoBreakLogin() {
  Map<int32_t, int32_t> dict = app::ConstDict::Instance()->GetI32Dict(kAgreementPublishersDict);
  int32_t publisher = StartupHost()->Publisher();
  return !dict || !dict.ContainsKey(publisher) || dict.At(publisher) == 0;
}

// The agreement is checked before the server, so a player who has not agreed sees that hint even
// when the server is closed. True means the request was sent, not that the server has accepted it.
bool LoginCoreUI::GotoGame(const Ptr<messages::ServerResponse>& server) {
  if (!NoBreakLogin() && !IsAgreeUserAgreement) {
    AddHint(app::ConstDict::Instance()->Get(kAgreementMissingText), 0, 0, false, 0, 0);
    return false;
  }
  // No server and a server whose state is below kOpenState end in the same message.
  if (server && server->State() >= kOpenState) {
    net::RequestFactory::SendServerRequest(kChooseServer, server->Server_id(), 0);
    return true;
  }
  resources::DialogMgr::Instance()->OpenMessage(kNoServerText, true);
  return false;
}

// Deletion takes three steps in turn: a first question, a second one, and a dialog with a word to
// verify. A no at any step ends it without a change. The handlers are built from last to first
// because each one needs the next.
void LoginCoreUI::DeleteUser(Callback<void()> onDelete) {
  auto& dict = *app::ConstDict::Instance();
  auto dialogs = resources::DialogMgr::Instance();
  auto verify = [onDelete](bool yes) {
    if (!yes) return;
    // A caller's own action replaces the SDK's deletion; the two are not both run.
    if (onDelete) return onDelete();
    StartupHost()->SdkLogin(LoginType_DeleteSDKUser);
  };
  auto second = Bind(this, [this, verify](bool yes) {
    if (!yes) return;
    auto& texts = *app::ConstDict::Instance();
    resources::DialogMgr::Instance()->OpenDialog(
        texts.Get(kDeleteConfirmAgainText),
        Bind(this,
             [verify](bool again) {
               if (!again) return;
               auto& words = *app::ConstDict::Instance();
               resources::DialogMgr::Instance()->OpenVerifyDialog(words.Get(kDeleteVerifyText),
                                                                  words.Get(kDeleteVerifyWordText),
                                                                  Unbound<void(bool)>(verify));
             }),
        false);
  });
  dialogs->OpenDialog(dict.Get(kDeleteConfirmText), second, false);
}

// Own-account sign-in and deletion branch off first, so neither records the SDK method. For the
// rest the method is stored before the SDK starts, since ToRecommendedServer reads it when the
// server answers.
void LoginCoreUI::OnLoginFunc(int loginType) {
  if (loginType == LoginType_UseSelf) return UseSelfLogin();
  if (loginType == LoginType_DeleteSDKUser) return DeleteUser(nullptr);
  Ptr<IStartupHost> host = StartupHost();
  if (host->IsEnableFirebaseLogin()) host->SetLoginMethod(SdkAccountMethod);
  host->SdkLogin(loginType);
}

// Signs in again with the stored user name and password. It does nothing for the other login
// types, self-first included, or when no old account is stored.
void LoginCoreUI::LoginServer() {
  if (StartupHost()->LoginType() != LoginType_Self || !app::VTUserInfo::HasOldAccount()) return;
  net::RequestFactory::GetLoginRequest(kSignIn, app::VTUserInfo::UserName(),
                                       app::VTUserInfo::Password(), std::string("0"), 1);
}

std::optional<std::string> LoginCoreUI::GetLoginHelpContent(int32_t publisherId) {
  Map<int32_t, protocol::String> dict = app::ConstDict::Instance()->GetStringDict(kHelpTextDict);
  if (!dict) return std::nullopt;
  // Goes from the most specific text to the most general. Integer division clears the last three
  // digits, so publisher 12345 tries 12345, then 12000, then 0. An entry that exists but is empty
  // ends the search, and OnHelp then opens nothing.
  for (int32_t key : {publisherId, publisherId / 1000 * 1000, 0}) {
    if (dict.ContainsKey(key)) return dict.At(key).Str();
  }
  return std::nullopt;
}

void LoginCoreUI::OnHelp() {
  std::optional<std::string> text = GetLoginHelpContent(StartupHost()->Publisher());
  if (!text || text->empty()) return;
  if (auto help = ui::Service<ui::IHelpService>()) help->OpenView(*text, false, {});
}

void LoginCoreUI::_OnFunction(int keyEvent) {
  ui::VTSceneViewerNoneResponse::_OnFunction(keyEvent);
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  switch (keyEvent) {
    case AnnouncementKey: return OpenAnnouncement(nullptr);
    case AgreementKey: return OpenUserAgreement(nullptr);
    case FirebaseLogoutKey: {
      Ptr<IStartupHost> host = StartupHost();
      if (!host->IsEnableFirebaseLogin()) return;
      host->FirebaseLogout();
      return LoadComponent(AccountChoicePage);
    }
    case DeleteAccountKey:
      // A signed-in player's deletion goes to the game server through the callback, which keeps
      // DeleteUser from calling the SDK. Without a sign-in there is no account to name, so a
      // dialog says so.
      if (app::VTGameInfo::IsLogined) {
        return DeleteUser(
            Unbound<void()>([] { net::RequestFactory::SendServerRequest(kDeleteAccount, 0, 0); }));
      }
      return resources::DialogMgr::Instance()->OpenDialog(
          app::ConstDict::Instance()->Get(kDeleteNotSignedInText), nullptr, false);
    case WebViewKey: return OnWebViewOpen();
    case LanguageKey: return OnSelectLanguage();
    case ShowInheritanceKey: {
      // Either a stored code or a state other than 0 counts as having one and opens the scene that
      // shows it; otherwise the scene that creates one opens.
      bool known = !app::VTUserInfo::InheritanceCode().empty() ||
                   app::VTUserInfo::InheritanceCodeState() != 0;
      if (screens)
        screens->LoadAsync(
            known ? InheritanceCodeViewer::kShowScene : InheritanceCodeViewer::kCreateScene,
            nullptr);
      return;
    }
    case UseInheritanceKey:
      if (screens) screens->LoadAsync(InheritanceCodeViewer::kUseScene, nullptr);
      return;
    case kAgreementToggleKey:
      // On a screen that is not a LoginViewScript the cast gives null and the key does nothing.
      if (auto self = dynamic_cast<LoginViewScript*>(this)) self->OnAgreeUserAgreement();
      return;
    default: return;
  }
}

void LoginCoreUI::_OnDestroy() {
  // The probe's callback writes to this screen, so a request still under way is cancelled before
  // the screen goes.
  if (probe_) probe_->Cancel();
  probe_.Reset();
  // A newer screen may have set current_ in its own _OnAwake before this one is destroyed; the
  // test keeps that entry from being wiped.
  if (current_.Get() == this) current_ = nullptr;
  ui::VTSceneViewerNoneResponse::_OnDestroy();
}

void LoginCoreUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LoginCoreUI>([](engine::ComponentDescriber<LoginCoreUI>& d) {
    ui::DescribeScreen(d);
    d.Method("LoginServer", &LoginCoreUI::LoginServer);
  });
}

// LoginViewScript -------------------------------------------------------------------------------

void LoginViewScript::_OnStart() {
  // With scene version 0 the base start can run straight through to ShowLoginUI before it returns,
  // so a page may already have been requested when the toggle is set up below.
  LoginCoreUI::_OnStart();
  if (IsOpenUserAgreementButton()) {
    initValue = Prefs::GetBoolean(PP_UserAgreementState);
    InitUserAgreementButtonState();
  }
}

// Besides answering, it shows or hides the toggle to match, so calling it changes the screen. An
// entry of 1 for the publisher opens the toggle; a missing entry reads as 0 and hides it.
bool LoginViewScript::IsOpenUserAgreementButton() {
  bool open = app::ConstDict::Instance()->GetI32DictValue(kAgreementPublishersDict,
                                                          StartupHost()->Publisher(), 0) == 1;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AgreementToggle)) Base::SetVisible(*table, AgreementToggle, open);
  return open;
}

void LoginViewScript::InitUserAgreementButtonState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AgreementToggle)) return;
  // The stored choice goes to both the flag that GotoGame tests and the control, so what the
  // player sees and what is enforced start out equal.
  IsAgreeUserAgreement = initValue;
  Ext::SetToggleValue(*table, AgreementToggle, initValue, false);
  protocol::String text = app::ConstDict::Instance()->GetStringDictValue(
      kAgreementToggleTextDict, StartupHost()->Publisher());
  std::string shown = text.Str();
  // The dictionary text writes a bar where the label needs a hash sign: "a|b" is shown as "a#b".
  std::replace(shown.begin(), shown.end(), '|', '#');
  Ref<engine::SceneObject> toggle = table->GetEngineElementSceneObject(AgreementToggle);
  // The toggle carries its own data table, and the label's id 2 counts in that one, not in the
  // screen's.
  if (Ref<core::IVTRefData> own = toggle->GetComponent<core::IVTRefData>()) {
    Ext::SetText(*own, 2, shown);
  }
}

// The control has already changed when this runs, so its value is read back rather than flipped.
// It is saved at once and is there for the next start.
void LoginViewScript::OnAgreeUserAgreement() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  IsAgreeUserAgreement = Ext::GetToggleValue(*table, AgreementToggle);
  Prefs::SetBoolean(PP_UserAgreementState, IsAgreeUserAgreement);
  Prefs::Save();
}

// A template without this toggle sets no condition, so the answer is yes.
bool LoginViewScript::IsCanLogin() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CanLoginToggle)) return true;
  return Ext::GetToggleValue(*table, CanLoginToggle);
}

// With quick login the page is not requested here; ShowLoginUI is handed to the host, which
// decides when to call it.
void LoginViewScript::OnContinue() {
  if (app::VTGameInfo::EnableQuickLogin()) {
    return StartupHost()->QuickLogin(Bind(this, [this] { ShowLoginUI(); }));
  }
  ShowLoginUI();
}

// The order matters: Firebase sign-in comes before the login type, an own account before the RILK
// page, and that page before the configured one.
void LoginViewScript::ShowLoginUI() {
  Ptr<IStartupHost> host = StartupHost();
  if (host->IsEnableFirebaseLogin()) {
    // The variant chooses by the method the player last took: the SDK's quick sign-in, the
    // choice page, or the game's own account.
    return host->TryLogin(Bind(this, [this](int32_t page) { LoadComponent(page); }),
                          Bind(this, [this] { ShowSelfLoginUI(); }));
  }
  int32_t type = host->LoginType();
  if (type == LoginType_Self || (type == LoginType_SelfFirst && app::VTUserInfo::HasOldAccount() &&
                                 app::VTUserInfo::SdkUserName().empty())) {
    return ShowSelfLoginUI();
  }
  if (host->IsRILKPublisher()) return LoadComponent(RilkLoginPage);
  int32_t page = app::VTGameInfo::LoginComponentId();
  // A configured page id of 0 stands for none, and the general SDK page takes its place.
  LoadComponent(page != 0 ? page : SdkLoginPage);
}

// A stored account skips the start page and goes straight to the server page.
void LoginViewScript::ShowSelfLoginUI() {
  LoadComponent(app::VTUserInfo::HasOldAccount() ? SelfServerPage : StartPage);
}

void LoginViewScript::UseSelfLogin() {
  Ptr<IStartupHost> host = StartupHost();
  if (host->IsEnableFirebaseLogin()) {
    host->ConnectToLoginServer();
    // Recorded so that ToRecommendedServer picks the own-account server page when the answer
    // arrives.
    host->SetLoginMethod(OwnAccountMethod);
  }
  ShowSelfLoginUI();
}

// Does nothing when the template lacks the panel element or its object has no LanguagePanel. The
// parent is set before the object is made active, so the panel has it from its first active
// moment; without a parent element it keeps the one it had.
void LoginViewScript::OnSelectLanguage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LanguagePanelElement)) return;
  Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(LanguagePanelElement);
  Ref<LanguagePanel> panel = object ? object->GetComponent<LanguagePanel>() : nullptr;
  if (!panel) return;
  if (table->Exist(LanguageParent))
    panel->Parent = table->GetEngineElementSceneObject(LanguageParent);
  object->SetActive(true);
}

void LoginViewScript::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LoginViewScript>([](engine::ComponentDescriber<LoginViewScript>& d) {
    ui::DescribeScreen(d);
    // The derived type registers LoginServer under its own entry too, next to the toggle's
    // handler.
    d.Method("LoginServer", &LoginViewScript::LoginServer)
        .Method("OnAgreeUserAgreement", &LoginViewScript::OnAgreeUserAgreement);
  });
}

}  // namespace vt::startup
