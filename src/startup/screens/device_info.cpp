/*
 * Collects facts about the machine into one report for the game server and, apart from that, finds
 * the machine's public IPv4 address by asking web services. The report is built from what the
 * platform layer knows, with fallbacks for gaps, and a static flag lets it go out once. The
 * address lookup is asynchronous: WANIpv4 starts it and returns what is known so far, and the
 * completion handler stores the result for later calls. GetIPFromHtml does the parsing, with Octet
 * reading one number at a time.
 */
#include "startup/screens/device_info.h"

#include <cctype>
#include <thread>

#include "app/platform/app_platform.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "net/request_factory.h"
#include "protocol/session/data_collection.h"
#include "startup/startup_services.h"

namespace vt::startup {
namespace {

constexpr const char* kOperatingSystem = "Linux";
constexpr const char* kDeviceType = "Desktop";

// The number of 0 to 255 written at `text[at]` without a leading zero, and its length; -1 for none.
int Octet(std::string_view text, size_t at, size_t& length) {
  length = 0;
  int value = 0;
  while (at + length < text.size() && length < 3 &&
         std::isdigit(static_cast<unsigned char>(text[at + length])) != 0) {
    value = value * 10 + (text[at + length] - '0');
    ++length;
  }
  if (length == 0 || (length > 1 && text[at] == '0') || value > 255) return -1;
  // A longer run of digits is no octet.
  if (at + length < text.size() && std::isdigit(static_cast<unsigned char>(text[at + length]))) {
    return -1;
  }
  return value;
}

}  // namespace

void DeviceInfo::GetDeviceInfo() {
  auto request = MakePtr<messages::DataCollectionRequest>();
  engine::DeviceFacts facts;
  // Without a platform device the facts keep their defaults, and the checks below fill in the
  // system name and processor count.
  if (engine::DeviceInfo* device = app::AppPlatform::Device()) facts = device->Facts();
  if (facts.operatingSystem.empty()) facts.operatingSystem = kOperatingSystem;
  if (facts.processorCount <= 0) {
    // The standard library may answer 0 here when the count is unknown, so 0 can still be
    // reported.
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  }
  request->SetOperatingSystem(facts.operatingSystem);
  request->SetProcessorCount(facts.processorCount);
  request->SetProcessorType(facts.processorType);
  request->SetSupportedRenderTargetCount(facts.graphics.renderTargetCount);
  request->SetSystemMemorySize(facts.systemMemoryMegabytes);
  request->SetGraphicsMemorySize(facts.graphics.memoryMegabytes);
  request->SetScreenWidth(facts.screenWidth);
  request->SetScreenHeight(facts.screenHeight);
  request->SetDeviceModel(facts.deviceModel);
  // The machine's own name stays on the machine: on a desktop it is the owner's choice of name.
  request->SetDeviceName(std::string());
  request->SetDeviceType(std::string(kDeviceType));
  request->SetDeviceUniqueIdentifier(app::AppPlatform::Parts().deviceUniqueIdentifier);
  request->SetGraphicsDeviceID(facts.graphics.deviceId);
  request->SetGraphicsDeviceName(facts.graphics.deviceName);
  request->SetGraphicsDeviceVendor(facts.graphics.vendor);
  request->SetGraphicsDeviceVendorID(facts.graphics.vendorId);
  request->SetGraphicsDeviceVersion(facts.graphics.version);
  request->SetGraphicsShaderLevel(facts.graphics.shaderLevel);
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    request->SetApplication(sdk->PackageName());
  } else {
    request->SetApplication(std::string());
  }
  request->SetOaid(std::string());
  if (!sendDeviceInfo) return;
  // Cleared before sending, so a second call stops at the check above.
  sendDeviceInfo = false;
  net::RequestFactory::SendDataCollectionRequest(request);
}

std::optional<std::string> WANIpv4Checker::WANIpv4() {
  // A lookup under way is not started twice. After a failed one the address is still unset, so the
  // next call tries again.
  if (!ip && !isChecking) TryGetIp();
  return ip;
}

void WANIpv4Checker::TryGetIp() {
  engine::HttpClient* http = app::AppPlatform::Http();
  if (http == nullptr || Urls.empty()) return;
  isChecking = true;
  engine::HttpRequest request;
  request.urls = Urls;
  engine::HttpCallbacks callbacks;
  callbacks.onComplete =
      Unbound<void(const engine::HttpResponse&)>([](const engine::HttpResponse& response) {
        // Cleared before the early returns; otherwise one failed answer would block every later
        // lookup.
        isChecking = false;
        if (!response.ok || response.body.empty()) return;
        std::string found = GetIPFromHtml(response.body);
        if (!found.empty()) ip = found;
      });
  http->Send(std::move(request), std::move(callbacks));
}

void WANIpv4Checker::ResetForTests() {
  ip.reset();
  isChecking = false;
  Urls.clear();
}

std::string GetIPFromHtml(std::string_view text) {
  for (size_t start = 0; start < text.size(); ++start) {
    if (std::isdigit(static_cast<unsigned char>(text[start])) == 0) continue;
    if (start > 0 && (std::isdigit(static_cast<unsigned char>(text[start - 1])) != 0 ||
                      text[start - 1] == '.')) {
      continue;
    }
    size_t at = start;
    bool ok = true;
    for (int part = 0; part < 4 && ok; ++part) {
      size_t length = 0;
      if (Octet(text, at, length) < 0) {
        ok = false;
        break;
      }
      at += length;
      // Three dots separate four numbers; after the last one, `at` stays just past its final
      // digit, which the check and the substr below rely on.
      if (part < 3) {
        if (at >= text.size() || text[at] != '.') ok = false;
        ++at;
      }
    }
    if (ok && (at >= text.size() || text[at] != '.'))
      return std::string(text.substr(start, at - start));
  }
  return {};
}

}  // namespace vt::startup
