#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "base/ptr.h"
#include "protocol/runtime/nullable_string.h"
#include "protocol/runtime/t_base.h"

namespace vt::protocol {

struct RecordClass;
struct FieldDescriptor;

// A property's value seen without its class: null, a boolean, any integer, a double, text, bytes
// or a record. Lists and maps go through JSON (RecordJson).
using PropertyValue =
    std::variant<std::monostate, bool, int64_t, double, String, Binary, Ptr<TBase>>;

// What every record can do beyond Read, Write and ToString, found through its descriptor:
// creation by full class name, deep copies and properties by name.
class Records {
 public:
  // A new, empty record of the class with that full name (for example
  // "com.dromel.messages.LoginRequest"), or null when no class has it. Without a table, the
  // message classes are searched.
  static Ptr<TBase> Create(std::string_view fullName);
  static Ptr<TBase> Create(std::string_view fullName, std::span<const RecordClass> classes);

  // A new record of the named message class as the expected base type, for the id tables. No
  // class of that name, or one of another kind, throws; so does an assembly name, since classes
  // come from no other module here.
  template <class Base = TBase>
  static Ptr<Base> InstanceClass(std::string_view clsName, std::string_view assemblyName = {}) {
    Ptr<Base> record = PtrCast<Base>(CreateChecked(clsName, assemblyName));
    if (!record) ThrowNotOfKind(clsName);
    return record;
  }

  // A copy that shares nothing with the original: nested records and containers are copied too,
  // and so are the is-set flags.
  static Ptr<TBase> Clone(const TBase& record);

  // The field behind a property name, or null.
  static const FieldDescriptor* FindProperty(const TBase& record, std::string_view property);
  // Throws ArgumentError for an unknown property or one that holds a list or map.
  static PropertyValue Get(const TBase& record, std::string_view property);
  // Assigns as the setter does, so an optional field counts as set. Throws ArgumentError for an
  // unknown property, a value of another kind or an integer the field cannot hold.
  static void Set(TBase& record, std::string_view property, const PropertyValue& value);

 private:
  static Ptr<TBase> CreateChecked(std::string_view clsName, std::string_view assemblyName);
  [[noreturn]] static void ThrowNotOfKind(std::string_view clsName);
};

// Every message class, sorted by full class name (generated).
std::span<const RecordClass> MessageRecordClasses();

}  // namespace vt::protocol
