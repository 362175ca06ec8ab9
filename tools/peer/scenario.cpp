#include "peer/scenario.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "protocol/runtime/record_json.h"

namespace vt::peer {

namespace {

// One rule of a scenario; a follow-up packet ("then") is read as a rule of its own, its request
// taken from the rule that brings it.
Rule ParseRule(const nlohmann::json& item, int16_t request = 0) {
  Rule rule;
  rule.request = item.contains("request") ? item.at("request").get<int16_t>() : request;
  rule.fieldsJson = item.value("fields", nlohmann::json::object()).dump();
  rule.delay = item.value("delay", 0.0);
  rule.once = item.value("once", false);
  rule.gzip = item.value("gzip", false);
  rule.corrupt = item.value("corrupt", false);
  rule.drop = item.value("drop", false);
  const auto send = item.value("send", nlohmann::json::array());
  for (const auto& out : send) {
    ScriptMessage message;
    message.response = out.at("response").get<int16_t>();
    message.cls = out.value("class", "");
    message.json = out.value("message", nlohmann::json::object()).dump();
    const auto echo = out.value("echo", nlohmann::json::object());
    for (const auto& [to, from] : echo.items()) message.echo[to] = from.get<std::string>();
    rule.send.push_back(std::move(message));
  }
  for (const auto& later : item.value("then", nlohmann::json::array())) {
    rule.then.push_back(ParseRule(later, rule.request));
  }
  return rule;
}

}  // namespace

Scenario Scenario::Parse(std::string text, const std::map<std::string, std::string>& variables) {
  for (const auto& [name, value] : variables) {
    const std::string key = "${" + name + "}";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value);
      at += value.size();
    }
  }
  const auto root = nlohmann::json::parse(text);
  Scenario scenario;
  scenario.answerHeartbeat = root.value("answerHeartbeat", true);
  const auto rules = root.value("rules", nlohmann::json::array());
  for (const auto& item : rules) scenario.rules.push_back(ParseRule(item));
  const auto http = root.value("http", nlohmann::json::object());
  for (const auto& [path, item] : http.items()) {
    HttpEndpoint endpoint;
    endpoint.status = item.value("status", 200);
    endpoint.contentType = item.value("contentType", "application/json");
    const auto& body = item.at("body");
    endpoint.body = body.is_string() ? body.get<std::string>() : body.dump();
    scenario.http[path] = std::move(endpoint);
  }
  return scenario;
}

std::string ScriptMessage::JsonAnswering(const protocol::TBase* request) const {
  if (echo.empty() || request == nullptr) return json;
  nlohmann::json answer = nlohmann::json::parse(json);
  for (const auto& [to, from] : echo) {
    // A property the request lacks leaves the answer's own value.
    try {
      answer[to] = nlohmann::json::parse(protocol::RecordJson::GetProperty(*request, from));
    } catch (const std::exception&) {
    }
  }
  return answer.dump();
}

Scenario Scenario::Load(const std::string& path,
                        const std::map<std::string, std::string>& variables) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open scenario " + path);
  std::stringstream text;
  text << file.rdbuf();
  Scenario scenario = Parse(text.str(), variables);
  // The rules of the scenarios it includes answer after its own, in the order named.
  const auto root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object() || !root.contains("include")) return scenario;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const auto& name : root.at("include")) {
    Scenario included = Load((folder / name.get<std::string>()).string(), variables);
    for (Rule& rule : included.rules) scenario.rules.push_back(std::move(rule));
    for (auto& [at, endpoint] : included.http) scenario.http.emplace(at, std::move(endpoint));
  }
  return scenario;
}

}  // namespace vt::peer
