#include "startup/screens/agreement_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "resources/screens/resources_services.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/update/app_info_ctrl.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
namespace Prefs = core::VTUtility::Prefs;

}  // namespace

void AgreementViewV2::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    auto show = [&](int id, const protocol::String& text) {
      if (!text.Empty()) Ext::SetText(*table, id, text.Str());
    };
    show(TitleLabel, app::VTGameInfo::PrivacyTitle());
    show(ContentLabel, app::VTGameInfo::PrivacyContent());
    show(LinkLabel, app::VTGameInfo::PrivacyLink());
  }
  StartupHost()->ShowGame();
}

void AgreementViewV2::_OnFunction(int keyEvent) {
  if (keyEvent == AcceptKey) {
    Prefs::SetInt(PP_Standdalone_Privancy, 1);
    return OnNext();
  }
  if (keyEvent == DeclineKey) {
    if (auto game = resources::Find<resources::IGameControl>()) game->ForceExitGame();
  }
}

void AgreementViewV2::OnNext() {
  // A second tap while closing must not open the next scene twice.
  if (done_) return;
  done_ = true;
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

void AgreementViewV2::RequestPermissions() {
  // A desktop grants everything the game asks; the check after the request still runs.
  StartCoroutineWaitForSeconds(kVerifySeconds, [this] { VerifyPermissions(); });
}

void AgreementViewV2::VerifyPermissions() {
  mRequestedPermissions = true;
  OnNext();
}

void AgreementViewV2::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AgreementViewV2>([](engine::ComponentDescriber<AgreementViewV2>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNext", &AgreementViewV2::OnNext);
  });
}

void HealthNoticeView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  StartupHost()->ShowGame();
  StartCoroutineWaitForSeconds(displaySeconds, [this] { CheckPermissions(); });
}

void HealthNoticeView::CheckPermissions() {
  if (OnNextAction) return OnNextAction();
  Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>();
  const bool granted = !sdk || sdk->HasUserAuthorizedPermission();
  if (granted && Prefs::GetInt(app::UserAgreementPrefsKey()) != 0) return OnNext();
  AppInfoCtrl::Instance()->OnGetAppInfo(Bind(this, [this](bool ok, Ptr<data::VTAPPInfo>) {
    if (!ok) return OnNext();
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    const int next = nextSceneId;
    screens->LoadAsync(AgreementViewV2::kSceneId,
                       Bind(this, [this, next](Ref<ui::IVTSceneViewer> opened) {
                         if (auto agreement = RefCast<AgreementViewV2>(opened)) {
                           agreement->SetNextSceneId(next);
                         }
                         OnBack();
                       }));
  }));
}

void HealthNoticeView::OnNext() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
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
    if (c == '&') c = '\n';
  }
  return text;
}

void ImmaturityAnnounceView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, TextLabel, TextFor(StartupHost()->Publisher()));
  }
}

void ImmaturityAnnounceView::_OnFunction(int) {
  OnBack();
}

void ImmaturityAnnounceView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ImmaturityAnnounceView>(
      [](engine::ComponentDescriber<ImmaturityAnnounceView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
