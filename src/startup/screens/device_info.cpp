#include "startup/screens/device_info.h"

#include <cctype>
#include <thread>

#include "app/platform/app_platform.h"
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
  request->SetOperatingSystem(std::string(kOperatingSystem));
  request->SetProcessorCount(static_cast<int32_t>(std::thread::hardware_concurrency()));
  request->SetProcessorType(std::string());
  request->SetDeviceModel(std::string());
  request->SetDeviceName(std::string());
  request->SetDeviceType(std::string(kDeviceType));
  request->SetDeviceUniqueIdentifier(app::AppPlatform::Parts().deviceUniqueIdentifier);
  request->SetGraphicsDeviceName(std::string());
  request->SetGraphicsDeviceVendor(std::string());
  request->SetGraphicsDeviceVersion(std::string());
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    request->SetApplication(sdk->PackageName());
  } else {
    request->SetApplication(std::string());
  }
  request->SetOaid(std::string());
  if (!sendDeviceInfo) return;
  sendDeviceInfo = false;
  net::RequestFactory::SendDataCollectionRequest(request);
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
