#include "startup/sdk/vt_game_sdk_monitor.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/sdk/sdk_info.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;
constexpr int32_t kEnableSwitch = 1;
constexpr std::time_t kOneDay = std::time_t{24} * 60 * 60;

std::string LocalTimeText(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
  return text.str();
}

std::optional<std::time_t> ParseLocalTime(const std::string& text) {
  std::tm local{};
  std::istringstream in(text);
  in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
  if (in.fail()) return std::nullopt;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace

std::optional<std::string> VTGameSdkMonitor::AppId() {
  if (mAppId) return mAppId;
  Map<int32_t, protocol::String> ids = app::ConstDict::Instance()->GetStringDict(kAppIdByPublisher);
  if (!ids) return std::nullopt;
  const int32_t publisher = SDKInfo::Instance()->mPublisher;
  // A table with neither the publisher's entry nor entry 0 turns tracking off.
  protocol::String id = ids.ContainsKey(publisher) ? ids.Get(publisher) : ids.Get(0);
  mAppId = id.IsNull() ? std::string() : id.Str();
  return mAppId;
}

bool VTGameSdkMonitor::IsEnable() {
  std::optional<std::string> id = AppId();
  if (!id || id->empty()) return false;
  return app::ConstDict::Instance()->GetI32DictValue(kSwitches, kEnableSwitch, 0) > 0;
}

bool VTGameSdkMonitor::MonitorInUse() {
  return SDKInfo::Instance()->UseSdkMonitor() ||
         app::VTGameInfo::DataMonitorType() == kDataMonitorBySdk;
}

void VTGameSdkMonitor::SendSdkMonitor(int32_t eventId, const VTGameSdkPlugin::Params& args) {
  VTGameSdkPlugin::monitor(eventId, args);
}

void VTGameSdkMonitor::OpenApplication() {
  if (MonitorInUse()) SendSdkMonitor(Sdk::MonitorEvent_OpenApp);
}

void VTGameSdkMonitor::OnSetup() {
  if (!MonitorInUse()) return;
  SendSdkMonitor(Sdk::MonitorEvent_Setup, {{"P1", app::VTDeviceInfo::DeviceUniqueIdentifier()}});
}

void VTGameSdkMonitor::OnUpdateAppInfo() {
  if (MonitorInUse()) SendSdkMonitor(Sdk::MonitorEvent_UpdateRes);
}

void VTGameSdkMonitor::OnAccountRegister() {
  if (MonitorInUse()) SendSdkMonitor(Sdk::MonitorEvent_AccountRegister);
}

void VTGameSdkMonitor::OnAccountLogin() {
  if (!MonitorInUse()) return;
  SendSdkMonitor(Sdk::MonitorEvent_AccountLogin, {{"P1", app::VTUserInfo::UserName()}});
}

void VTGameSdkMonitor::OnLoginLoaded() {
  if (MonitorInUse()) SendSdkMonitor(Sdk::MonitorEvent_LoginLoaded);
}

void VTGameSdkMonitor::OnEnterGameServ() {
  if (MonitorInUse()) SendSdkMonitor(Sdk::MonitorEvent_EnterGameServ);
}

void VTGameSdkMonitor::SetGameServer(int32_t serverId) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_EnterGameServ, {{"P1", std::to_string(serverId)}});
}

void VTGameSdkMonitor::SetLevel(int32_t level) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_UpgradeLevel, {{"P1", std::to_string(level)}});
}

void VTGameSdkMonitor::SetVipLevel(int32_t level) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_UpgradeVipLevel, {{"P1", std::to_string(level)}});
}

void VTGameSdkMonitor::SetPlayerName(const std::string& name) {
  if (!SDKInfo::Instance()->UseSdkMonitor() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_ChangeRoleName, {{"P1", name}});
}

void VTGameSdkMonitor::OnChargeRequest(int32_t amount, const std::string& orderId,
                                       const std::string&, const std::string&, const std::string&) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_ChargeRequest,
                 {{"P1", orderId}, {"P2", std::to_string(amount)}});
}

void VTGameSdkMonitor::OnChargeResult(bool success, int32_t goodsId, int32_t amount,
                                      const std::string& orderId,
                                      const std::optional<std::string>& productId,
                                      const std::optional<std::string>& productName,
                                      const std::optional<std::string>&) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(success ? Sdk::MonitorEvent_ChargeSucc : Sdk::MonitorEvent_ChargeError,
                 {{"P1", std::to_string(goodsId)},
                  {"P2", std::to_string(amount)},
                  {"P3", orderId},
                  {"P4", productId},
                  {"P5", productName}});
}

void VTGameSdkMonitor::OnChargeCancel(int32_t, int32_t, const std::string&, const std::string&) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_ChargeCancel);
}

void VTGameSdkMonitor::OnReward(int64_t, const std::string&) {
  if (!MonitorInUse() || !IsEnable()) return;
  SendSdkMonitor(Sdk::MonitorEvent_Reward);
}

void VTGameSdkMonitor::OnTrackServer() {
  try {
    namespace Prefs = core::VTUtility::Prefs;
    const std::time_t now = std::time(nullptr);
    std::string last = Prefs::GetString(kTrackTimeKey, "");
    if (SDKInfo::Instance()->mPublisher != kTestPublisher && !last.empty()) {
      std::optional<std::time_t> then = ParseLocalTime(last);
      if (then && now - *then < kOneDay) return;
    }
    Ptr<SDKInfo> info = SDKInfo::Instance();
    VTGameSdkPlugin::enterUI(
        Sdk::EnterUIType_ThirdPartyLogService, {"s_u", "c_d", "c_v", "c_p_n", "u_a"},
        {app::VTUserInfo::GameServerHost + ":" + std::to_string(app::VTUserInfo::GameServerPort),
         app::VTDeviceInfo::DeviceUniqueIdentifier(), info->ClientVersion(), info->PackageName(),
         app::VTUserInfo::UserName()});
    Prefs::SetString(kTrackTimeKey, LocalTimeText(now));
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

}  // namespace vt::startup
