#include "core/serialize/vt_serialize.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "base/error.h"
#include "base/file_io.h"
#include "base/log.h"
#include "protocol/runtime/record_codec.h"

namespace vt::core {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kCommentMark = "\"//";

// The second reader: takes comments, and gives the strict text the converters read.
std::string Lenient(std::string_view text) {
  return Json::parse(text, nullptr, true, /*ignore_comments=*/true).dump();
}

void LogText(const std::string& text) {
  Log(LogLevel::Error, text);
}

}  // namespace

Map<int, std::string> JsonCodec<Map<int, std::string>>::Read(std::string_view text) {
  OrderedJson json = OrderedJson::parse(text);
  if (json.is_null()) return nullptr;
  if (!json.is_object()) throw ArgumentError("a table of codes must be a JSON object");
  auto table = Map<int, std::string>::Make();
  for (const auto& [key, value] : json.items()) {
    std::size_t used = 0;
    int code = std::stoi(key, &used);
    if (used != key.size()) throw ArgumentError("a table code must be a decimal integer");
    table.Set(code, value.is_null() ? std::string() : value.get<std::string>());
  }
  return table;
}

std::string JsonCodec<Map<int, std::string>>::Write(const Map<int, std::string>& table) {
  if (!table) return "null";
  OrderedJson json = OrderedJson::object();
  for (const auto& [code, text] : table) json[std::to_string(code)] = text;
  return json.dump();
}

List<std::string> JsonCodec<List<std::string>>::Read(std::string_view text) {
  OrderedJson json = OrderedJson::parse(text);
  if (json.is_null()) return nullptr;
  if (!json.is_array()) throw ArgumentError("a list of texts must be a JSON array");
  auto list = List<std::string>::Make();
  for (const auto& value : json) list.Add(value.get<std::string>());
  return list;
}

std::string JsonCodec<List<std::string>>::Write(const List<std::string>& list) {
  if (!list) return "null";
  OrderedJson json = OrderedJson::array();
  for (const std::string& text : list) json.push_back(text);
  return json.dump();
}

Map<std::string, std::string> JsonCodec<Map<std::string, std::string>>::Read(
    std::string_view text) {
  OrderedJson json = OrderedJson::parse(text);
  if (json.is_null()) return nullptr;
  if (!json.is_object()) throw ArgumentError("a table of texts must be a JSON object");
  auto table = Map<std::string, std::string>::Make();
  for (const auto& [key, value] : json.items()) {
    table.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return table;
}

std::string JsonCodec<Map<std::string, std::string>>::Write(
    const Map<std::string, std::string>& table) {
  if (!table) return "null";
  OrderedJson json = OrderedJson::object();
  for (const auto& [key, text] : table) json[key] = text;
  return json.dump();
}

namespace VTUtility::Serialize {

namespace Thrift {

std::optional<std::string> ReadFileIfPresent(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) return std::nullopt;
  return ReadFile(std::string(path));
}

void WriteThrift(std::string_view path, const protocol::TBase& record) {
  if (path.empty()) return;
  // Replaced whole, and atomically, so a crash never leaves half a record behind.
  WriteFileAtomic(std::string(path), protocol::RecordCodec::Serialize(record));
}

}  // namespace Thrift

namespace JSON {

std::optional<std::string> tryMinify(std::string_view text) {
  if (text.find(kCommentMark) == std::string_view::npos) return std::nullopt;
  std::string kept;
  kept.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.find(kCommentMark) == std::string_view::npos) kept.append(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return kept;
}

bool ReadWithFallback(std::string_view text, const std::function<void(std::string_view)>& read) {
  std::string firstError;
  try {
    read(text);
    return true;
  } catch (const std::exception& error) {
    firstError = error.what();
    LogText("Parse Json Error 1");
    LogText(firstError);
  }
  try {
    read(Lenient(text));
    return true;
  } catch (const std::exception& error) {
    LogText("Parse Json Error 2");
    LogText(error.what());
  }
  std::optional<std::string> minified = tryMinify(text);
  if (!minified || minified->empty()) {
    LogText("Parse Json Error " + std::string(text));
    LogText(firstError);
    return false;
  }
  try {
    read(*minified);
    return true;
  } catch (const std::exception& error) {
    LogText("Parse Json Error 3");
    LogText(error.what());
  }
  try {
    read(Lenient(*minified));
    return true;
  } catch (const std::exception& error) {
    LogText("Parse Json Error 4");
    LogText("Parse Json Error " + std::string(text));
    LogText(error.what());
  }
  return false;
}

std::string Reformat(std::string_view json, bool indented) {
  OrderedJson parsed = OrderedJson::parse(json);
  return indented ? parsed.dump(2) : parsed.dump();
}

Ptr<protocol::TBase> ToObject(std::string_view text, std::string_view fullClassName) {
  try {
    return protocol::RecordJson::Read(text, fullClassName);
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): retried below
    // Not logged yet: the lenient reader may still take it.
  }
  try {
    return protocol::RecordJson::Read(Lenient(text), fullClassName);
  } catch (const std::exception& error) {
    LogText("Parse Json Error " + std::string(text));
    LogText(error.what());
  }
  return nullptr;
}

void WriteJsonText(std::string_view path, std::string_view json) {
  WriteFileAtomic(std::string(path), json);
}

}  // namespace JSON
}  // namespace VTUtility::Serialize
}  // namespace vt::core
