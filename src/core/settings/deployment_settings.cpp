#include "core/settings/deployment_settings.h"

#include <mutex>

#include <fmt/format.h>

#include "base/error.h"
#include "base/file_io.h"

namespace vt::core {
namespace {

struct Current {
  std::mutex mutex;
  DeploymentSettings settings = DefaultDeployment();
};

Current current;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string FromHex(std::string_view hex, std::string_view name, std::size_t size) {
  if (hex.size() != 2 * size) {
    throw FormatError(fmt::format("setting {} needs {} hex bytes", name, size));
  }
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto digit = [&](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      throw FormatError(fmt::format("setting {} is not hex", name));
    };
    bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  }
  return bytes;
}

}  // namespace

DeploymentSettings DefaultDeployment() {
  DeploymentSettings settings;
  settings.desIv = std::string("\x12\x34\x56\x78\x90\xAB\xCD\xEF", 8);
  settings.aesIv =
      std::string("\x41\x72\x65\x79\x6F\x75\x6D\x79\x53\x6E\x6F\x77\x6D\x61\x6E\x3F", 16);
  settings.defaultAesKey = "!%vrj580";
  settings.aesFileKey = "www.vtq.games";
  settings.baseConfigureKey = "VTQ-base-configure-key-01";
  settings.bundleId = "222";
  settings.publisherInfoKeySuffix = "204815Qx7kPz_publisher_extra_info_key!";
  settings.digestSalt = "vTq#2x9K";
  settings.gotoKey = "vtq-goto-01";
  settings.logAppId = "20481501";
  settings.logClientId = "6f1c2a9e-4b7d-4e0a-9c3b-5d8e7f2a1b60";
  settings.logPrivateKey = "3b9f0c6d2e8a4f17b5c0d9e2a7f64c18";
  // The desktop's own publisher: not the test publisher that an empty text selects.
  settings.desktopSdkInfo =
      R"({"Publisher":2001,"ClientType":11,"LoginType":1,"PayType":10,"UseSdkLogin":false})";
  return settings;
}

const DeploymentSettings& Deployment() {
  // Read often and set only at start-up, before other threads run.
  return current.settings;
}

void SetDeployment(const DeploymentSettings& settings) {
  std::lock_guard lock(current.mutex);
  current.settings = settings;
}

DeploymentSettings ParseDeploymentSettings(std::string_view text, DeploymentSettings settings) {
  int lineNumber = 0;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw FormatError(fmt::format("settings line {}: no \"=\"", lineNumber));
    }
    std::string_view name = Trim(line.substr(0, equals));
    std::string_view value = Trim(line.substr(equals + 1));
    if (name == "des_iv") {
      settings.desIv = FromHex(value, name, 8);
    } else if (name == "aes_iv") {
      settings.aesIv = FromHex(value, name, 16);
    } else if (name == "default_aes_key") {
      settings.defaultAesKey = value;
    } else if (name == "aes_file_key") {
      settings.aesFileKey = value;
    } else if (name == "base_configure_key") {
      settings.baseConfigureKey = value;
    } else if (name == "bundle_id") {
      settings.bundleId = value;
    } else if (name == "publisher_info_key_suffix") {
      settings.publisherInfoKeySuffix = value;
    } else if (name == "digest_salt") {
      settings.digestSalt = value;
    } else if (name == "goto_key") {
      settings.gotoKey = value;
    } else if (name == "log_app_id") {
      settings.logAppId = value;
    } else if (name == "log_client_id") {
      settings.logClientId = value;
    } else if (name == "log_private_key") {
      settings.logPrivateKey = value;
    } else if (name == "log_server_url") {
      settings.logServerUrl = value;
    } else if (name == "runtime_log_url") {
      settings.runtimeLogUrl = value;
    } else if (name == "tracking_url") {
      settings.trackingUrl = value;
    } else if (name == "desktop_sdk_info") {
      settings.desktopSdkInfo = value;
    } else if (name == "publisher_pay_host") {
      settings.publisherPayHost = value;
    } else if (name == "publisher_game_name") {
      settings.publisherGameName = value;
    } else if (name == "game_box_page") {
      settings.gameBoxPage = value;
    } else if (name == "game_box_installer") {
      settings.gameBoxInstaller = value;
    } else {
      throw FormatError(fmt::format("settings line {}: unknown name {}", lineNumber, name));
    }
  }
  return settings;
}

bool LoadDeploymentSettings(const std::string& path) {
  auto text = TryReadFile(path);
  if (!text) return false;
  SetDeployment(ParseDeploymentSettings(*text, DefaultDeployment()));
  return true;
}

}  // namespace vt::core
