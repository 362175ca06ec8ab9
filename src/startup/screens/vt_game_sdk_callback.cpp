/*
 * Takes text from the SDK's side, checks its form and hands the parsed values to services and
 * events. Each handler of `VTGameSdkCallback` stands alone and changes nothing but its own fields.
 * `WebGLCommonSdk` works on static state instead: `Init` reads the page's JSON into the caller's
 * facts and keeps the access token, which `LoginMessage` later puts into the sign-in text.
 * `LoginMessage` also resets the flag by which `ParserServerResponse` pairs its calls. The parsing
 * helpers report bad input through their results, so malformed text does not end in an exception.
 */
#include "startup/screens/vt_game_sdk_callback.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "startup/boot/startup_steps.h"
#include "startup/boot/vt_env.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::startup {
namespace {

constexpr int8_t kChooseServer = 1;

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Accepts an optional minus sign and digits, nothing else: "-12" passes, while "+5", " 5" and "-"
// do not. The limit of 18 digits keeps each accepted text within 64 bits, so `stoll` cannot throw.
std::optional<int64_t> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t k = text[0] == '-' ? 1 : 0;
  if (k == text.size() || text.size() - k > 18) return std::nullopt;
  for (size_t i = k; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  return std::stoll(text);
}

// The character goes through `unsigned char` because `tolower` is undefined for negative values
// other than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void VTGameSdkCallback::OnGameSdkCallback(const std::string& message) {
  if (auto callback = core::VTServices::Find<core::ISDKCallback>()) {
    callback->OnGameSdkCallback(message);
  }
}

// Expects the maximum and then the used amount: "4096,1024" gives max 4096 and used 1024. Both
// must parse before `info` is touched, so a bad report leaves the last good pair in place; `strs`
// is overwritten either way.
void VTGameSdkCallback::OnDevMemMonitor(const std::string& message) {
  strs = Split(message, ',');
  std::optional<int64_t> max = strs.size() == 2 ? WholeNumber(strs[0]) : std::nullopt;
  std::optional<int64_t> used = strs.size() == 2 ? WholeNumber(strs[1]) : std::nullopt;
  if (!max || !used) {
    LogWarning("malformed memory report from the SDK: '{}'", message);
    return;
  }
  info.max = *max;
  info.used = *used;
  ui::VTSimpleEvent::Instance()->Send(kDeviceMonitorEvent, info);
}

void VTGameSdkCallback::OnReport(const std::string& message) {
  // With exceptions turned off, bad text yields a discarded value that is no object, so it falls
  // through to the warning below. The type may come as a number or as text, 12 or "12".
  nlohmann::json json = nlohmann::json::parse(message, nullptr, false);
  std::optional<int64_t> type;
  if (json.is_object() && json.contains("type") && json.contains("message") &&
      json["message"].is_string()) {
    if (json["type"].is_number_integer()) type = json["type"].get<int64_t>();
    if (json["type"].is_string()) type = WholeNumber(json["type"].get<std::string>());
  }
  if (!type) {
    LogWarning("malformed event report from the SDK: '{}'", message);
    return;
  }
  if (auto sdk = FindStartupService<ISdkServices>()) {
    sdk->SendLog(static_cast<int32_t>(*type), json["message"].get<std::string>());
  }
}

// Runs of spaces would give empty words, which are dropped before parsing. The words are applied
// even when there is no SDK service; only the runtime logger depends on it.
void VTGameSdkCallback::OnEnv(const std::string& message) {
  if (message.empty()) return;
  std::vector<std::string> words;
  for (std::string& word : Split(message, ' ')) {
    if (!word.empty()) words.push_back(std::move(word));
  }
  startup::VTEnv::ParseCommand(words);
  Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>();
  if (!sdk || !sdk->EnableRuntimeLog()) return;
  if (auto steps = core::VTServices::Find<startup::IStartupSteps>()) steps->RegisterRuntimeLogger();
}

void VTGameSdkCallback::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGameSdkCallback>();
}

// On false, `facts` is untouched. A missing, zero or wrongly typed number keeps what the caller
// had put there, except for the login and pay types, which are then overwritten with their
// defaults. `ExtraData` is read last, so its values win over the plain fields.
bool WebGLCommonSdk::Init(const std::string& text, Facts& facts) {
  if (text.empty()) return false;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    LogWarning("the page's SDK data is no JSON object");
    return false;
  }
  auto number = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
  };
  auto word = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (int32_t v = number("ClientType"); v != 0) facts.clientType = v;
  if (int32_t v = number("Publisher"); v != 0) facts.publisher = v;
  facts.loginType = number("LoginType") != 0 ? number("LoginType") : kDefaultLoginType;
  facts.payType = number("PayType") != 0 ? number("PayType") : kDefaultPayType;
  if (int32_t v = number("LoginReqType"); v != 0) facts.loginReqType = v;
  if (std::string v = word("packageName"); !v.empty()) facts.packageName = v;
  if (std::string v = word("Oaid"); !v.empty()) facts.oaid = v;
  std::string extra = word("ExtraData");
  if (!extra.empty()) {
    // Both signs separate, so "xpid#12@accessToken#abc" becomes xpid, 12, accessToken, abc:
    // publisher 12 and token "abc". Keys are compared in lower case; values keep their case.
    std::replace(extra.begin(), extra.end(), '@', '#');
    std::vector<std::string> parts = Split(extra, '#');
    // Consecutive pairs of key and value; a last part without a value is ignored.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      const std::string key = Lower(parts[i]);
      const std::string& value = parts[i + 1];
      if (key == "accesstoken") {
        accessToken = value;
      } else if (key == "xloginreq") {
        if (auto v = WholeNumber(value)) facts.loginReqType = static_cast<int32_t>(*v);
      } else if (key == "xpid") {
        if (auto v = WholeNumber(value)) facts.publisher = static_cast<int32_t>(*v);
      } else if (key == "xpackage") {
        facts.packageName = value;
      }
    }
  }
  return true;
}

// "12" gives 12 and "s12" gives 12 as well, but "ab12" gives 0, since only one leading character
// is skipped. For a single letter `substr(1)` is empty, which also ends in 0.
int32_t WebGLCommonSdk::ServerIdOf(const std::string& key) {
  if (key.empty()) return 0;
  if (auto v = WholeNumber(key)) return static_cast<int32_t>(*v);
  if (auto v = WholeNumber(key.substr(1))) return static_cast<int32_t>(*v);
  return 0;
}

// The objects are nested as text: `extra` is dumped into a string inside `data`, which is dumped
// into a string inside the result, so a reader has to parse each level separately. Clearing the
// flag makes the next server answer count as the first of a pair.
std::string WebGLCommonSdk::LoginMessage() {
  lastTimeServerResponse = false;
  nlohmann::json extra = {{"server_id", skey}, {"is_adult", is_adult}};
  nlohmann::json data = {{"userName", uid}, {"password", accessToken}, {"extraData", extra.dump()}};
  nlohmann::json result = {{"callbackType", "Login"}, {"code", "100"}, {"data", data.dump()}};
  return result.dump();
}

// The first call only sets the flag; the second sends the choice and clears it. A server key of
// "0" returns before the flag is touched, so such calls do not count.
void WebGLCommonSdk::ParserServerResponse(int32_t serverId) {
  if (skey == "0") return;
  if (!lastTimeServerResponse) {
    lastTimeServerResponse = true;
    return;
  }
  net::RequestFactory::SendServerRequest(kChooseServer, serverId, 0);
  lastTimeServerResponse = false;
}

}  // namespace vt::startup
