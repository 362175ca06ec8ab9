#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/serialize/thrift_extension.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/t_base.h"

namespace vt::core {

// How a type becomes JSON text and back. `Read` throws on text that does not fit; `Write` gives
// compact text. Records go through their descriptors; the framework's own types are specialised
// beside their definitions.
template <class T, class = void>
struct JsonCodec;

template <class R>
struct JsonCodec<Ptr<R>, std::enable_if_t<std::is_base_of_v<protocol::TBase, R>>> {
  static Ptr<R> Read(std::string_view text) {
    Ptr<R> record = MakePtr<R>();
    protocol::RecordJson::Read(text, *record);
    return record;
  }
  static std::string Write(const Ptr<R>& record) {
    return record ? protocol::RecordJson::Write(*record) : "null";
  }
};

// A table of code to text, as the settings store keeps it: an object whose members are the
// codes in decimal, in insertion order.
template <>
struct JsonCodec<Map<int, std::string>> {
  static Map<int, std::string> Read(std::string_view text);
  static std::string Write(const Map<int, std::string>& table);
};

// A table of text to text, as the platform SDK's parameters come.
template <>
struct JsonCodec<Map<std::string, std::string>> {
  static Map<std::string, std::string> Read(std::string_view text);
  static std::string Write(const Map<std::string, std::string>& table);
};

// A list of texts: a JSON array of strings.
template <>
struct JsonCodec<List<std::string>> {
  static List<std::string> Read(std::string_view text);
  static std::string Write(const List<std::string>& list);
};

namespace VTUtility::Serialize {

namespace Thrift {

template <class T>
Ptr<T> ToObject(std::istream& stream) {
  return ThriftExtension::ToThrift<T>(stream);
}
template <class T>
Ptr<T> ToObject(std::string_view bytes) {
  return ThriftExtension::ToThrift<T>(bytes);
}

// The file's content, or null bytes when the path is empty or names no file.
std::optional<std::string> ReadFileIfPresent(std::string_view path);

// The record in the file at `path`; null when the path is empty or there is no such file.
// Decoding errors throw.
template <class T>
Ptr<T> ReadThrift(std::string_view path) {
  std::optional<std::string> bytes = ReadFileIfPresent(path);
  if (!bytes) return nullptr;
  return ToObject<T>(*bytes);
}

// Replaces the file at `path` with `record`, whole; nothing for an empty path.
void WriteThrift(std::string_view path, const protocol::TBase& record);

}  // namespace Thrift

namespace JSON {

// Tries `read` on `text` with the JSON library, then with the lenient reader, then both again
// on the text without its comment lines; logs each failure. False when every attempt failed.
bool ReadWithFallback(std::string_view text, const std::function<void(std::string_view)>& read);

// The text without the lines that hold `"//`, joined with nothing between them; nothing when
// the text has no such line.
std::optional<std::string> tryMinify(std::string_view text);

// Compact or indented form of compact JSON text.
std::string Reformat(std::string_view json, bool indented);

template <class T>
std::string ToJson(const T& value, bool indented = false) {
  std::string compact = JsonCodec<T>::Write(value);
  return indented ? Reformat(compact, true) : compact;
}
inline std::string ToJson(const protocol::TBase& record, bool indented = false) {
  std::string compact = protocol::RecordJson::Write(record);
  return indented ? Reformat(compact, true) : compact;
}

// The text as a `T`; the empty value of `T` when no reader could make one.
template <class T>
T ToObject(std::string_view text) {
  T result{};
  ReadWithFallback(text, [&](std::string_view json) { result = JsonCodec<T>::Read(json); });
  return result;
}

// A new record of the class named `fullClassName` read from `text`; null on failure.
Ptr<protocol::TBase> ToObject(std::string_view text, std::string_view fullClassName);

// The file as a `T`, or the empty value when the path is empty, names no file or the file is
// empty. Read errors throw.
template <class T>
T ReadJson(std::string_view path) {
  std::optional<std::string> text = Thrift::ReadFileIfPresent(path);
  if (!text || text->empty()) return T{};
  return ToObject<T>(*text);
}

// Replaces the file at `path` with the JSON text, UTF-8 without a byte-order mark.
void WriteJsonText(std::string_view path, std::string_view json);
template <class T>
void WriteJson(std::string_view path, const T& value) {
  WriteJsonText(path, ToJson(value));
}

}  // namespace JSON

}  // namespace VTUtility::Serialize
}  // namespace vt::core
