#include "protocol/runtime/record_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

#include "base/error.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/records.h"
#include "protocol/runtime/value_access.h"

namespace vt::protocol {
namespace {

using Json = nlohmann::ordered_json;

// Bodies from the network may hold text that is not UTF-8; it is written with replacements.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kBase64[(n >> shift) & 63];
  }
  if (i + 1 == bytes.size()) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += kBase64[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string FromBase64(std::string_view text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* found = std::char_traits<char>::find(kBase64, 64, c);
    if (found == nullptr) throw ArgumentError("bad base64 text");
    bits = (bits << 6) | static_cast<uint32_t>(found - kBase64);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xff);
    }
  }
  return out;
}

Json ValueToJson(const void* slot, const TypeDescriptor& type);

Json RecordToJson(const TBase& record) {
  const RecordDescriptor& descriptor = record.Descriptor();
  char* members = MembersOf(record, descriptor);
  Json object = Json::object();
  for (const FieldDescriptor& field : descriptor.fields) {
    if (!field.required && !*IssetFlag(members, field)) continue;
    object[std::string(field.property_name)] = ValueToJson(members + field.offset, *field.type);
  }
  return object;
}

std::string KeyText(const void* slot, const TypeDescriptor& type) {
  Json key = ValueToJson(slot, type);
  return key.is_string() ? key.get<std::string>() : Dump(key);
}

class JsonEntries final : public EntryVisitor {
 public:
  explicit JsonEntries(const TypeDescriptor& type)
      : type_(type), out_(type.key->kind == TypeKind::Struct ? Json::array() : Json::object()) {}
  void Visit(const void* key, const void* value) override {
    if (out_.is_array()) {
      out_.push_back(
          Json{{"Key", ValueToJson(key, *type_.key)}, {"Value", ValueToJson(value, *type_.item)}});
    } else {
      out_[KeyText(key, *type_.key)] = ValueToJson(value, *type_.item);
    }
  }
  Json Take() { return std::move(out_); }

 private:
  const TypeDescriptor& type_;
  Json out_;
};

Json ValueToJson(const void* slot, const TypeDescriptor& type) {
  if (IsNullValue(slot, type)) return nullptr;
  switch (type.kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(slot);
    case TypeKind::Byte: return *static_cast<const int8_t*>(slot);
    case TypeKind::I16: return *static_cast<const int16_t*>(slot);
    case TypeKind::I32: return *static_cast<const int32_t*>(slot);
    case TypeKind::I64: return *static_cast<const int64_t*>(slot);
    case TypeKind::Double: return *static_cast<const double*>(slot);
    case TypeKind::String: return static_cast<const String*>(slot)->Str();
    case TypeKind::Binary: return ToBase64(static_cast<const Binary*>(slot)->View());
    case TypeKind::Struct: return RecordToJson(*type.slot->get(slot));
    case TypeKind::List: {
      Json items = Json::array();
      int count = type.list->count(slot);
      for (int i = 0; i < count; ++i)
        items.push_back(ValueToJson(type.list->at(slot, i), *type.item));
      return items;
    }
    case TypeKind::Map: {
      JsonEntries entries(type);
      type.map->for_each(slot, entries);
      return entries.Take();
    }
  }
  return nullptr;
}

[[noreturn]] void Mismatch(const Json& json, const TypeDescriptor& type) {
  throw ArgumentError("JSON " + json.dump() + " does not fit " + std::string(type.name));
}

template <class T>
T IntegerFrom(const Json& json, const TypeDescriptor& type) {
  int64_t number = 0;
  if (json.is_number_integer()) {
    if (json.is_number_unsigned() &&
        json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      Mismatch(json, type);
    }
    number = json.get<int64_t>();
  } else if (json.is_number_float()) {
    double value = json.get<double>();
    if (value != std::floor(value) || !(std::fabs(value) < 9.2e18)) Mismatch(json, type);
    number = static_cast<int64_t>(value);
  } else if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    std::size_t used = 0;
    try {
      number = std::stoll(text, &used);
    } catch (const std::exception&) {
      Mismatch(json, type);
    }
    if (used != text.size()) Mismatch(json, type);
  } else {
    Mismatch(json, type);
  }
  if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
    Mismatch(json, type);
  }
  return static_cast<T>(number);
}

void ValueFromJson(const Json& json, void* slot, const TypeDescriptor& type);

// Records that hold records of their own class could nest without end in a JSON text; reading
// stops at the binary protocol's depth.
constexpr int kMaxDepth = 64;
thread_local int readDepth = 0;

class ReadDepth {
 public:
  ReadDepth() {
    if (readDepth >= kMaxDepth) throw ArgumentError("Depth limit exceeded");
    ++readDepth;
  }
  ~ReadDepth() { --readDepth; }
  ReadDepth(const ReadDepth&) = delete;
  ReadDepth& operator=(const ReadDepth&) = delete;
};

void RecordFromJson(const Json& json, TBase& record) {
  ReadDepth depth;
  if (!json.is_object()) throw ArgumentError("JSON " + json.dump() + " is no object");
  const RecordDescriptor& descriptor = record.Descriptor();
  char* members = MembersOf(record, descriptor);
  for (const auto& [name, value] : json.items()) {
    const FieldDescriptor* field = Records::FindProperty(record, name);
    if (field == nullptr) {
      for (const FieldDescriptor& candidate : descriptor.fields) {
        const std::string_view property = candidate.property_name;
        if (property.size() == name.size() &&
            std::equal(property.begin(), property.end(), name.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) ==
                     std::tolower(static_cast<unsigned char>(b));
            })) {
          field = &candidate;
          break;
        }
      }
    }
    if (field == nullptr) continue;
    ValueFromJson(value, members + field->offset, *field->type);
    if (bool* flag = IssetFlag(members, *field)) *flag = true;
  }
}

class JsonEntrySink final : public EntrySink {
 public:
  JsonEntrySink(const Json& key, const Json& value, const TypeDescriptor& type)
      : key_(key), value_(value), type_(type) {}
  void Key(void* key) override {
    // Object members carry keys as text; a number or boolean key is read back from it.
    if (key_.is_string() && type_.key->kind != TypeKind::String &&
        type_.key->kind != TypeKind::Binary) {
      Json parsed = Json::parse(key_.get<std::string>(), nullptr, false);
      if (parsed.is_discarded()) Mismatch(key_, *type_.key);
      ValueFromJson(parsed, key, *type_.key);
    } else {
      ValueFromJson(key_, key, *type_.key);
    }
  }
  void Value(void* value) override { ValueFromJson(value_, value, *type_.item); }

 private:
  const Json& key_;
  const Json& value_;
  const TypeDescriptor& type_;
};

void ValueFromJson(const Json& json, void* slot, const TypeDescriptor& type) {
  if (json.is_null()) {
    switch (type.kind) {
      case TypeKind::String: static_cast<String*>(slot)->SetNull(); return;
      case TypeKind::Binary: static_cast<Binary*>(slot)->SetNull(); return;
      case TypeKind::Struct: type.slot->assign(slot, nullptr); return;
      case TypeKind::List: type.list->set_null(slot); return;
      case TypeKind::Map: type.map->set_null(slot); return;
      default: Mismatch(json, type);
    }
  }
  switch (type.kind) {
    case TypeKind::Bool:
      if (!json.is_boolean()) Mismatch(json, type);
      *static_cast<bool*>(slot) = json.get<bool>();
      return;
    case TypeKind::Byte: *static_cast<int8_t*>(slot) = IntegerFrom<int8_t>(json, type); return;
    case TypeKind::I16: *static_cast<int16_t*>(slot) = IntegerFrom<int16_t>(json, type); return;
    case TypeKind::I32: *static_cast<int32_t*>(slot) = IntegerFrom<int32_t>(json, type); return;
    case TypeKind::I64: *static_cast<int64_t*>(slot) = IntegerFrom<int64_t>(json, type); return;
    case TypeKind::Double:
      if (!json.is_number()) Mismatch(json, type);
      *static_cast<double*>(slot) = json.get<double>();
      return;
    case TypeKind::String:
      if (!json.is_string()) Mismatch(json, type);
      *static_cast<String*>(slot) = String(json.get<std::string>());
      return;
    case TypeKind::Binary:
      if (!json.is_string()) Mismatch(json, type);
      *static_cast<Binary*>(slot) = Binary(FromBase64(json.get<std::string>()));
      return;
    case TypeKind::Struct: RecordFromJson(json, *type.slot->make(slot)); return;
    case TypeKind::List:
      if (!json.is_array()) Mismatch(json, type);
      type.list->make(slot, static_cast<int>(json.size()));
      for (const Json& item : json) ValueFromJson(item, type.list->append(slot), *type.item);
      return;
    case TypeKind::Map:
      type.map->make(slot);
      if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
          Json keyJson = key;
          JsonEntrySink sink(keyJson, value, type);
          type.map->fill_entry(slot, sink);
        }
      } else if (json.is_array()) {
        for (const Json& entry : json) {
          if (!entry.is_object() || !entry.contains("Key") || !entry.contains("Value")) {
            Mismatch(entry, type);
          }
          JsonEntrySink sink(entry["Key"], entry["Value"], type);
          type.map->fill_entry(slot, sink);
        }
      } else {
        Mismatch(json, type);
      }
      return;
  }
}

Json Parse(std::string_view text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ArgumentError("Parse Json Error " + std::string(text));
  return json;
}

const FieldDescriptor& RequireProperty(const TBase& record, std::string_view property) {
  const FieldDescriptor* field = Records::FindProperty(record, property);
  if (field == nullptr) {
    throw ArgumentError(std::string(record.Descriptor().name) + " has no property " +
                        std::string(property));
  }
  return *field;
}

}  // namespace

std::string RecordJson::Write(const TBase& record) {
  return Dump(RecordToJson(record));
}

void RecordJson::Read(std::string_view text, TBase& record) {
  RecordFromJson(Parse(text), record);
}

Ptr<TBase> RecordJson::Read(std::string_view text, std::string_view fullName) {
  Ptr<TBase> record = Records::Create(fullName);
  if (record) Read(text, *record);
  return record;
}

std::string RecordJson::GetProperty(const TBase& record, std::string_view property) {
  const FieldDescriptor& field = RequireProperty(record, property);
  return Dump(ValueToJson(MembersOf(record, record.Descriptor()) + field.offset, *field.type));
}

void RecordJson::SetProperty(TBase& record, std::string_view property, std::string_view json) {
  const FieldDescriptor& field = RequireProperty(record, property);
  char* members = MembersOf(record, record.Descriptor());
  ValueFromJson(Parse(json), members + field.offset, *field.type);
  if (bool* flag = IssetFlag(members, field)) *flag = true;
}

}  // namespace vt::protocol
