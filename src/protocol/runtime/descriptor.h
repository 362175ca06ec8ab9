#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "protocol/runtime/nullable_string.h"
#include "protocol/runtime/t_base.h"

namespace vt::protocol {

// What a value is, for the codec. The wire codes are the binary protocol's type codes.
enum class TypeKind : uint8_t {
  Bool,
  Byte,
  I16,
  I32,
  I64,
  Double,
  String,
  Binary,
  Struct,
  List,
  Map
};

enum WireType : uint8_t {
  WireStop = 0,
  WireBool = 2,
  WireByte = 3,
  WireDouble = 4,
  WireI16 = 6,
  WireI32 = 8,
  WireI64 = 10,
  WireString = 11,
  WireStruct = 12,
  WireMap = 13,
  WireSet = 14,
  WireList = 15,
};

struct TypeDescriptor;
struct RecordDescriptor;

// Receives the key and then the value of one map entry being filled.
class EntrySink {
 public:
  virtual void Key(void* key) = 0;
  virtual void Value(void* value) = 0;

 protected:
  ~EntrySink() = default;
};

// Sees the entries of a map in its order.
class EntryVisitor {
 public:
  virtual void Visit(const void* key, const void* value) = 0;

 protected:
  ~EntryVisitor() = default;
};

// The operations on a list field of one element type, seen through untyped slots.
struct ListOps {
  void (*make)(void* list, int reserve);  // puts a new, empty list in the slot
  void* (*append)(void* list);            // adds a default element; returns its slot
  int (*count)(const void* list);         // -1 when null
  const void* (*at)(const void* list, int index);
  void (*set_null)(void* list);
};

// The operations on a map field of one key and value type.
struct MapOps {
  void (*make)(void* map);
  int (*count)(const void* map);  // -1 when null
  // Reads a key into a fresh key slot, then the value into the entry stored under it; a repeated
  // key keeps the value that came last.
  void (*fill_entry)(void* map, EntrySink& sink);
  void (*for_each)(const void* map, EntryVisitor& visitor);
  void (*set_null)(void* map);
};

// The operations on a field that holds a record of one class.
struct RecordSlotOps {
  TBase* (*get)(const void* slot);
  TBase* (*make)(void* slot);  // puts a new, empty record in the slot and returns it
  // Stores `record` when it is of the slot's class, or null; false when of another class.
  bool (*assign)(void* slot, const Ptr<TBase>& record);
  Ptr<TBase> (*share)(const void* slot);
};

struct TypeDescriptor {
  TypeKind kind;
  uint8_t wire;
  std::string_view name;                 // as the interface definition spells it
  const TypeDescriptor* key = nullptr;   // map key
  const TypeDescriptor* item = nullptr;  // list element or map value
  const RecordDescriptor& (*record)() = nullptr;
  const RecordSlotOps* slot = nullptr;
  const ListOps* list = nullptr;
  const MapOps* map = nullptr;
};

struct FieldDescriptor {
  int16_t id;
  bool required;
  bool secret;                     // a password, token or code kept out of log lines
  std::string_view wire_name;      // the name on the wire and in the isset record
  std::string_view property_name;  // the wire name with its first letter upper-cased
  const TypeDescriptor* type;
  uint32_t offset;       // of the member within the record
  int32_t isset_offset;  // of the is-set flag, -1 for a required field
};

struct RecordDescriptor {
  std::string_view name;       // the class name
  std::string_view full_name;  // namespace, a dot and the class name; the bare name without one
  std::span<const FieldDescriptor> fields;  // in declaration order
  std::span<const uint8_t> write_order;     // field indices in ascending id
  std::span<const uint8_t> index_by_id;     // field index + 1 for an id, 0 for none
  Ptr<TBase> (*create)();
  char* (*members)(TBase* record);  // the record's own address, where the offsets start
};

// One row of a class table: what creation by full class name looks through.
struct RecordClass {
  std::string_view full_name;
  const RecordDescriptor& (*descriptor)();
};

extern const TypeDescriptor kBoolType;
extern const TypeDescriptor kByteType;
extern const TypeDescriptor kI16Type;
extern const TypeDescriptor kI32Type;
extern const TypeDescriptor kI64Type;
extern const TypeDescriptor kDoubleType;
extern const TypeDescriptor kStringType;
extern const TypeDescriptor kBinaryType;

// The typed operations behind ListOps, MapOps and RecordSlotOps, for the generated tables.
template <class T>
struct ListOpsOf {
  static void Make(void* list, int reserve) {
    auto& field = *static_cast<List<T>*>(list);
    field = List<T>::Make();
    if (reserve > 0) field.Reserve(reserve);
  }
  static void* Append(void* list) {
    auto& items = static_cast<List<T>*>(list)->Items();
    items.emplace_back();
    return &items.back();
  }
  static int Count(const void* list) {
    const auto& field = *static_cast<const List<T>*>(list);
    return field.IsNull() ? -1 : field.Count();
  }
  static const void* At(const void* list, int index) {
    return &static_cast<const List<T>*>(list)->Items()[static_cast<std::size_t>(index)];
  }
  static void SetNull(void* list) { *static_cast<List<T>*>(list) = nullptr; }
  static constexpr ListOps kOps = {&Make, &Append, &Count, &At, &SetNull};
};

template <class K, class V>
struct MapOpsOf {
  using Field = Map<K, V>;
  static void Make(void* map) { *static_cast<Field*>(map) = Field::Make(); }
  static int Count(const void* map) {
    const auto& field = *static_cast<const Field*>(map);
    return field.IsNull() ? -1 : field.Count();
  }
  static void FillEntry(void* map, EntrySink& sink) {
    auto& field = *static_cast<Field*>(map);
    K key{};
    sink.Key(&key);
    V* value = field.Find(key);
    if (value == nullptr) {
      field.Set(key, V{});
      value = field.Find(key);
    } else {
      *value = V{};
    }
    sink.Value(value);
  }
  static void ForEach(const void* map, EntryVisitor& visitor) {
    for (const auto& [key, value] : *static_cast<const Field*>(map)) visitor.Visit(&key, &value);
  }
  static void SetNull(void* map) { *static_cast<Field*>(map) = nullptr; }
  static constexpr MapOps kOps = {&Make, &Count, &FillEntry, &ForEach, &SetNull};
};

// Whether the value in `slot` is absent: a null text or binary, record, list or map. Numbers and
// booleans never are.
bool IsNullValue(const void* slot, const TypeDescriptor& type);

template <class R>
struct RecordSlotOf {
  static TBase* Get(const void* slot) { return static_cast<const Ptr<R>*>(slot)->Get(); }
  static TBase* Make(void* slot) {
    auto& field = *static_cast<Ptr<R>*>(slot);
    field = MakePtr<R>();
    return field.Get();
  }
  static bool Assign(void* slot, const Ptr<TBase>& record) {
    auto typed = PtrCast<R>(record);
    if (record && !typed) return false;
    *static_cast<Ptr<R>*>(slot) = typed;
    return true;
  }
  static Ptr<TBase> Share(const void* slot) { return *static_cast<const Ptr<R>*>(slot); }
  static Ptr<TBase> Create() { return MakePtr<R>(); }
  static char* Members(TBase* record) { return reinterpret_cast<char*>(static_cast<R*>(record)); }
  static constexpr RecordSlotOps kOps = {&Get, &Make, &Assign, &Share};
};

}  // namespace vt::protocol
