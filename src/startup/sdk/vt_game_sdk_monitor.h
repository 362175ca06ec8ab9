#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/singletons/vt_singleton.h"
#include "startup/sdk/vt_game_sdk_plugin.h"

namespace vt::startup {

// Reports the publisher's player milestones through the SDK's tracking (an event id and up to
// five parameters "P1" to "P5"), and once a day a record of the server and the device. The
// account's password is never among them.
class VTGameSdkMonitor : public core::VTSingleton<VTGameSdkMonitor> {
 public:
  static constexpr const char* S_CurrencyType_CNY = "CNY";
  static constexpr const char* S_PaymentType = "SDK";
  static constexpr const char* kTrackTimeKey = "track_time";
  // Constant-dictionary tables: the tracking application id by publisher, and the switches.
  static constexpr int kAppIdByPublisher = 328;
  static constexpr int kSwitches = 326;
  static constexpr int kDataMonitorBySdk = 2;
  // The publisher whose server record goes out after every login.
  static constexpr int32_t kTestPublisher = 1;

  // Null while the dictionary is missing.
  std::optional<std::string> AppId();
  bool IsEnable();
  void Init() { IsEnable(); }
  void SendSdkMonitor(int32_t eventId, const VTGameSdkPlugin::Params& args = {});

  void OpenApplication();
  void OnSetup();
  void OnUpdateAppInfo();
  void OnAccountRegister();
  void OnAccountLogin();
  void OnLoginLoaded();
  void OnEnterGameServ();
  void SetGameServer(int32_t serverId);
  void SetLevel(int32_t level);
  void SetVipLevel(int32_t level);
  void SetPlayerName(const std::string& name);
  void OnChargeRequest(int32_t amount, const std::string& orderId, const std::string& productName,
                       const std::string& currency, const std::string& paymentType);
  void OnChargeResult(bool success, int32_t goodsId, int32_t amount, const std::string& orderId,
                      const std::optional<std::string>& productId,
                      const std::optional<std::string>& productName,
                      const std::optional<std::string>& reason);
  void OnChargeCancel(int32_t amount, int32_t goodsId, const std::string& orderId,
                      const std::string& reason);
  void OnReward(int64_t amount, const std::string& reason);
  void OnPurchase(const std::string&, int32_t) { IsEnable(); }
  void OnUse(const std::string&, int32_t) { IsEnable(); }
  void OnLogMsg(const std::string&, const std::string&) { IsEnable(); }
  void OnTrackServer();

  // Forgets the application id (tests).
  void ResetForTests() { mAppId.reset(); }

 private:
  bool MonitorInUse();

  std::optional<std::string> mAppId;
};

}  // namespace vt::startup
