#pragma once

#include <string>
#include <string_view>

#include "core/services/i_service.h"
#include "core/singletons/vt_singleton.h"

namespace vt::startup {

// Acts on every answer of the platform SDK: the end of its start, the sign-in that leads to the
// game's login request, logout and relogin, the purchase lock and the tracking of payments, exit
// and back-key requests, goto commands, dialogs and memory reports. Main thread; keeps no state.
class VTGameSdkCallbackHandler : public core::VTSingleton<VTGameSdkCallbackHandler>,
                                 public core::ISDKCallback {
 public:
  static constexpr const char* kRilkOpenId = "RILK_OpenId";
  static constexpr const char* kRilkToken = "RILK_Token";
  static constexpr const char* kRilkTokenTime = "RILK_TokenTime";
  // Where the RILK token is kept at rest: the protected credential store.
  static constexpr const char* kRilkTokenCredential = "sdk.rilkToken";

  // Parses the envelope and hands it on; an envelope that is not JSON, lacks its type or code,
  // or has a code that is not a number throws.
  void OnGameSdkCallback(std::string_view message) override;

  void onInitSdk(int code, const std::string& data);
  void onLogin(int code, const std::string& data);
  void onLogout(int code, const std::string& data);
  void onPay(int code, const std::string& data);
  void onPayOrder(int code, const std::string& data);
  void onExitSdk(int code, const std::string& data);
  void onCallExit(int code, const std::string& data);
  void onCallGoto(int code, const std::string& data);
  void onLogMessage(int code, const std::string& data);
  void onDeviceMonitor(int code, const std::string& data);
  void onInputKeyCode(int code, const std::string& data);
  void onDialog(int code, const std::string& data);
  // Answers to pages and value requests need nothing of the game.
  void onEnterUi(int, const std::string&) {}
  void onGetValue(int, const std::string&) {}

  // The game's login request with the SDK's credentials; all empty asks the SDK for them.
  static void sendLoginRequest(std::string uid, std::string sessionId, std::string gameId);

  // The stored RILK token (read back by the fast-login screen).
  static std::string RilkToken();

 private:
  static void RemovePurchaseLock();
};

}  // namespace vt::startup
