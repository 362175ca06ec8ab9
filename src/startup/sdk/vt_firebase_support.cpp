/*
 * Routes login and logout by the sign-in method kept in the settings store. TryLogin picks a path
 * at start, FastLogin and GetLoginReqType follow the stored method, and OnLogoutCallback clears
 * it. Method reads the store on each call, so SetMethod has to come before any step that depends
 * on the new choice.
 */
#include "startup/sdk/vt_firebase_support.h"

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "core/prefs/vt_setting_helper.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_plugin.h"

namespace vt::startup {

bool VTFirebaseSupport::IsEnableFirebaseLogin() {
  if (SDKInfo::IsVerifyingSoftware()) return false;
  const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo();
  if (!publisher || !publisher->__isset.isSelfFirebase || !publisher->IsSelfFirebase()) {
    return false;
  }
  return SDKInfo::Instance()->mPublisher != kExcludedPublisher;
}

VTFirebaseSupport::ELoginMethod VTFirebaseSupport::Method() {
  // With nothing stored the default 0 reads as Null, meaning no choice yet.
  return static_cast<ELoginMethod>(core::VTSettingHelper::GetI32(SettingKey, 0));
}

void VTFirebaseSupport::SetMethod(ELoginMethod method) {
  core::VTSettingHelper::SetI32(SettingKey, static_cast<int>(method));
}

void VTFirebaseSupport::TryLogin(Callback<void(int32_t)> loadComp,
                                 Callback<void()> selfLoginMethod) {
  IsInGame = false;
  switch (Method()) {
    case ELoginMethod::Firebase:
      VTGameSdkPlugin::qucikLogin(Unbound<void()>([loadComp] {
        if (loadComp) loadComp(kAutoLoginCode);
      }));
      return;
    case ELoginMethod::Null:
      // A stored user name with no method still counts as a returning player and goes on to load.
      // Without one the case falls through, and Self is recorded before the form is asked for.
      if (!app::VTUserInfo::UserName().empty()) {
        if (loadComp) loadComp(kAutoLoginCode);
        return;
      }
      [[fallthrough]];
    case ELoginMethod::Self:
      SetMethod(ELoginMethod::Self);
      if (selfLoginMethod) selfLoginMethod();
      return;
  }
}

void VTFirebaseSupport::FastLogin() {
  // Null takes this way as well, so only a recorded Self leads to the game's own quick login.
  if (Method() != ELoginMethod::Self) {
    VTGameSdkPlugin::login(SdkConstant::LoginType_Sdk);
    return;
  }
  Ptr<SDKInfo> info = SDKInfo::Instance();
  ClientLogHelper::SendLog(kFastLoginLog, info->mPublisher, app::VTUserInfo::GameServerId,
                           info->OpenUserId(), "");
  net::RequestFactory::GetLoginRequest(kFastLoginRequest, "0", "0", "0", 0);
}

void VTFirebaseSupport::SetUserNamePassword(const std::string& userName,
                                            const std::string& password) {
  // Ignored for the other methods, so an SDK login does not overwrite the game's own stored
  // account.
  if (Method() != ELoginMethod::Self) return;
  app::VTUserInfo::SetUserName(userName);
  app::VTUserInfo::SetPassword(password);
}

int32_t VTFirebaseSupport::GetLoginReqType() {
  if (Method() == ELoginMethod::Self) return SdkConstant::LoginType_Self;
  return SDKInfo::Instance()->GetLoginReqType();
}

void VTFirebaseSupport::Logout() {
  net::NetMgr::Instance()->SetSessionId(0);
  if (Method() == ELoginMethod::Firebase) VTGameSdkPlugin::login(SdkConstant::LoginType_Logout);
}

void VTFirebaseSupport::OnLogoutCallback() {
  // Cleared even outside the game; only the relogin depends on IsInGame.
  SetMethod(ELoginMethod::Null);
  if (!IsInGame) return;
  if (Ref<GameMgr> game = GameMgr::Live()) game->Relogin(false);
}

}  // namespace vt::startup
