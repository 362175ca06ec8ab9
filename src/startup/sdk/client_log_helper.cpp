/*
 * Builds signed report forms and posts them to the log server. Each builder starts from BaseForm,
 * adds the device and event fields and calls Sign last, because the signature covers exactly the
 * fields present at that moment. The Send methods pass the finished form to Post. Device details
 * come from Linux system files and the network interfaces; the IPv4 address is remembered after
 * the first successful lookup.
 */
#include "startup/sdk/client_log_helper.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/config/vt_device_info.h"
#include "app/platform/app_platform.h"
#include "app/vt_url_encoder.h"
#include "base/format.h"
#include "base/text.h"
#include "core/logging/x_logger.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/security.h"
#include "engine/platform/http_client.h"
#include "startup/sdk/sdk_info.h"

namespace vt::startup {
namespace {

// Seconds from 1 January of the year 1 to 1 January 1970.
constexpr int64_t kEpochFromYearOne = 62135596800LL;

std::string WithoutBlanks(std::string text) {
  // remove_if only moves the kept characters forward; the erase cuts off the leftover tail.
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

// A file that cannot be read gives an empty string, so callers need no error path of their own.
std::string ReadLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

ClientLogHelper::Form ClientLogHelper::BaseForm(int32_t publisher, const std::string& serverId) {
  const core::DeploymentSettings& settings = core::Deployment();
  return {{"logname", LogName},
          {"appid", settings.logAppId},
          {"client_id", settings.logClientId},
          {"version", Version},
          {"publisher", std::to_string(publisher)},
          {"serverid", serverId}};
}

ClientLogHelper::Form ClientLogHelper::BuildLog(int32_t opType, int32_t publisher, int32_t serverId,
                                                const std::string& openId,
                                                const std::string& extraInfo) {
  Form form = BaseForm(publisher, std::to_string(serverId));
  // The caller's extra text takes the place of the device description; both share one field.
  form.emplace_back("opsystem", extraInfo.empty() ? DeviceText() : extraInfo);
  form.emplace_back("mac", PhysicalAddress());
  form.emplace_back("userip", IPv4());
  form.emplace_back("timestamp", std::to_string(LocalTimestamp()));
  form.emplace_back("openid", openId);
  form.emplace_back("optype", std::to_string(opType));
  Sign(form);
  return form;
}

ClientLogHelper::Form ClientLogHelper::BuildExceptionLog(int32_t publisher,
                                                         const std::string& openId,
                                                         const std::string& error) {
  // An exception report belongs to no game server and sends -1 in that field.
  Form form = BaseForm(publisher, "-1");
  // The error text travels in the field that otherwise holds the device description.
  form.emplace_back("opsystem", error);
  form.emplace_back("mac", PhysicalAddress());
  form.emplace_back("userip", IPv4());
  form.emplace_back("timestamp", std::to_string(LocalTimestamp()));
  form.emplace_back("openid", openId);
  form.emplace_back("optype", OpType_Exception);
  Sign(form);
  return form;
}

void ClientLogHelper::SendLog(int32_t opType, int32_t publisher, int32_t serverId,
                              const std::string& openId, const std::string& extraInfo) {
  Post(BuildLog(opType, publisher, serverId, openId, extraInfo));
}

void ClientLogHelper::SendExceptionLog(int32_t publisher, const std::string& openId,
                                       const std::string& error) {
  Post(BuildExceptionLog(publisher, openId, error));
}

// Rethrowing is the way to reach the message inside an exception_ptr. An exception saying "bad
// index" is sent as "1 bad index", and a null pointer as "1" alone.
void ClientLogHelper::SendExceptionLogV2(int32_t publisher, const std::string& openId,
                                         const std::exception_ptr& exception) {
  std::string detail = "1";
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    detail += std::string(" ") + error.what();
  } catch (...) {
    // Catches thrown values that do not derive from std::exception and so have no message to read.
    detail += " unknown error";
  }
  SendExceptionLog(publisher, openId, detail);
}

// The digest is taken over the sorted fields followed by the private key. The key itself is not
// added to the form, and the signature is not part of its own input.
void ClientLogHelper::Sign(Form& form) {
  form.emplace_back("sign", GetMD5(Format(form) + core::Deployment().logPrivateKey));
}

void ClientLogHelper::Post(const Form& form) {
  const std::string& address = core::Deployment().logServerUrl;
  engine::HttpClient* http = app::AppPlatform::Http();
  // Without an address or an HTTP client the report is dropped silently.
  if (address.empty() || http == nullptr) return;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.urls = {app::VTURLEncoder::ParseURL(address)};
  request.form = form;
  // One post and done: no connection is kept for a next one.
  request.keepAlive = false;
  // Fire and forget: a lost report is not retried.
  http->Send(std::move(request), {});
}

std::string ClientLogHelper::Format(const Form& form) {
  // Sorts a copy, so the posted form keeps its own order. Fields optype=1 and appid=7 give
  // "appid=7&optype=1". Keys should be distinct, as std::sort does not preserve the order of equal
  // ones.
  Form sorted = form;
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [key, value] : sorted) {
    if (!text.empty()) text += '&';
    text.append(key).append("=").append(value);
  }
  text = ReplaceAll(text, "\\+", "%20");
  return ReplaceAll(text, "\\*", "%2A");
}

std::string ClientLogHelper::GetMD5(std::string_view text) {
  return core::VTUtility::Security::MD5::Get(text);
}

std::string ClientLogHelper::ToHexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Read as unsigned, since a negative char would index outside the digit table. The high half
  // comes first: byte 0xAF gives "af".
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string ClientLogHelper::DeviceText() {
  std::string system =
      ReadLine("/proc/sys/kernel/ostype") + " " + ReadLine("/proc/sys/kernel/osrelease");
  std::string model = ReadLine("/sys/devices/virtual/dmi/id/product_name");
  std::string name = ReadLine("/proc/sys/kernel/hostname");
  std::string language = app::AppPlatform::Parts().systemLanguage;
  // The leading `::vt::` is needed because the class's own Format hides the formatting function.
  // Blanks are removed from the finished text, so "Linux 6.1" turns into "Linux6.1"; unreadable
  // parts stay empty between their dashes.
  return WithoutBlanks(::vt::Format("{0}-{1}-{2}-{3}-[{4}]", system, model, name, language,
                                    SDKInfo::GetClientVersion()));
}

// Milliseconds of local wall-clock time since the start of the year 1. At Unix time 0 in a zone
// two hours ahead of UTC this is (62135596800 + 7200) * 1000 = 62135604000000.
int64_t ClientLogHelper::LocalTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const int64_t millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return millis + (kEpochFromYearOne + local.tm_gmtoff) * 1000;
}

std::string ClientLogHelper::PhysicalAddress() {
  std::error_code error;
  std::vector<std::filesystem::path> interfaces;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
    interfaces.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the same interface win on each call while the
  // set of active ones is unchanged.
  std::sort(interfaces.begin(), interfaces.end());
  for (const auto& path : interfaces) {
    if (path.filename() == "lo" || ReadLine(path / "operstate") != "up") continue;
    std::string address = ReadLine(path / "address");
    // The colons go and the letters are raised, so "0a:1b:2c" becomes "0A1B2C".
    address.erase(std::remove(address.begin(), address.end(), ':'), address.end());
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return address;
  }
  return {};
}

std::string ClientLogHelper::IPv4() {
  return LocalIPv4();
}

std::string ClientLogHelper::LocalIPv4() {
  // Only a found address is remembered; after a failure the string is still empty and the next
  // call searches again.
  if (!mLocalIpv4.empty()) return mLocalIpv4;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before the family is read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) {
      mLocalIpv4 = text;
      break;
    }
  }
  // The loop leaves by break rather than return, so the list is released whether or not an address
  // was found.
  freeifaddrs(list);
  return mLocalIpv4;
}

}  // namespace vt::startup
