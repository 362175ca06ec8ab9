#include "protocol/runtime/records.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/error.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/value_access.h"

namespace vt::protocol {
namespace {

void CopyValue(const void* from, void* to, const TypeDescriptor& type);

void CopyRecord(const TBase& from, TBase& to, const RecordDescriptor& descriptor) {
  char* source = MembersOf(from, descriptor);
  char* target = MembersOf(to, descriptor);
  for (const FieldDescriptor& field : descriptor.fields) {
    CopyValue(source + field.offset, target + field.offset, *field.type);
    if (!field.required) *IssetFlag(target, field) = *IssetFlag(source, field);
  }
}

class EntryCopier final : EntryVisitor, EntrySink {
 public:
  EntryCopier(void* target, const TypeDescriptor& type) : target_(target), type_(type) {}
  void Run(const void* source) { type_.map->for_each(source, *this); }

 private:
  void Visit(const void* key, const void* value) override {
    key_ = key;
    value_ = value;
    type_.map->fill_entry(target_, *this);
  }
  void Key(void* key) override { CopyValue(key_, key, *type_.key); }
  void Value(void* value) override { CopyValue(value_, value, *type_.item); }

  void* target_;
  const TypeDescriptor& type_;
  const void* key_ = nullptr;
  const void* value_ = nullptr;
};

void CopyValue(const void* from, void* to, const TypeDescriptor& type) {
  switch (type.kind) {
    case TypeKind::Bool: *static_cast<bool*>(to) = *static_cast<const bool*>(from); return;
    case TypeKind::Byte: *static_cast<int8_t*>(to) = *static_cast<const int8_t*>(from); return;
    case TypeKind::I16: *static_cast<int16_t*>(to) = *static_cast<const int16_t*>(from); return;
    case TypeKind::I32: *static_cast<int32_t*>(to) = *static_cast<const int32_t*>(from); return;
    case TypeKind::I64: *static_cast<int64_t*>(to) = *static_cast<const int64_t*>(from); return;
    case TypeKind::Double: *static_cast<double*>(to) = *static_cast<const double*>(from); return;
    case TypeKind::String: *static_cast<String*>(to) = *static_cast<const String*>(from); return;
    case TypeKind::Binary: *static_cast<Binary*>(to) = *static_cast<const Binary*>(from); return;
    case TypeKind::Struct: {
      const TBase* source = type.slot->get(from);
      if (source == nullptr) {
        type.slot->assign(to, nullptr);
        return;
      }
      CopyRecord(*source, *type.slot->make(to), type.record());
      return;
    }
    case TypeKind::List: {
      int count = type.list->count(from);
      if (count < 0) {
        type.list->set_null(to);
        return;
      }
      type.list->make(to, count);
      for (int i = 0; i < count; ++i) {
        CopyValue(type.list->at(from, i), type.list->append(to), *type.item);
      }
      return;
    }
    case TypeKind::Map: {
      if (type.map->count(from) < 0) {
        type.map->set_null(to);
        return;
      }
      type.map->make(to);
      EntryCopier(to, type).Run(from);
      return;
    }
  }
}

template <class T>
void SetInteger(void* slot, const PropertyValue& value, const FieldDescriptor& field) {
  const int64_t* number = std::get_if<int64_t>(&value);
  if (number == nullptr) {
    throw ArgumentError("property " + std::string(field.property_name) + " takes an integer");
  }
  if (*number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
    throw ArgumentError("value " + std::to_string(*number) + " does not fit property " +
                        std::string(field.property_name));
  }
  *static_cast<T*>(slot) = static_cast<T>(*number);
}

template <class T>
const T& Expect(const PropertyValue& value, const FieldDescriptor& field, const char* what) {
  const T* typed = std::get_if<T>(&value);
  if (typed == nullptr) {
    throw ArgumentError("property " + std::string(field.property_name) + " takes " + what);
  }
  return *typed;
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

Ptr<TBase> Records::Create(std::string_view fullName) {
  return Create(fullName, MessageRecordClasses());
}

Ptr<TBase> Records::Create(std::string_view fullName, std::span<const RecordClass> classes) {
  auto found = std::lower_bound(
      classes.begin(), classes.end(), fullName,
      [](const RecordClass& row, std::string_view name) { return row.full_name < name; });
  if (found == classes.end() || found->full_name != fullName) return nullptr;
  return found->descriptor().create();
}

Ptr<TBase> Records::CreateChecked(std::string_view clsName, std::string_view assemblyName) {
  if (!assemblyName.empty()) {
    throw InvalidOperationError("loading assembly " + std::string(assemblyName) +
                                " is unavailable");
  }
  Ptr<TBase> record = Create(clsName);
  if (!record) throw ArgumentError("no class named " + std::string(clsName));
  return record;
}

void Records::ThrowNotOfKind(std::string_view clsName) {
  throw InvalidOperationError("class " + std::string(clsName) + " is not of the expected kind");
}

Ptr<TBase> Records::Clone(const TBase& record) {
  const RecordDescriptor& descriptor = record.Descriptor();
  Ptr<TBase> copy = descriptor.create();
  CopyRecord(record, *copy, descriptor);
  return copy;
}

const FieldDescriptor* Records::FindProperty(const TBase& record, std::string_view property) {
  for (const FieldDescriptor& field : record.Descriptor().fields) {
    if (field.property_name == property) return &field;
  }
  return nullptr;
}

PropertyValue Records::Get(const TBase& record, std::string_view property) {
  const FieldDescriptor& field = RequireProperty(record, property);
  const void* slot = MembersOf(record, record.Descriptor()) + field.offset;
  switch (field.type->kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(slot);
    case TypeKind::Byte: return int64_t{*static_cast<const int8_t*>(slot)};
    case TypeKind::I16: return int64_t{*static_cast<const int16_t*>(slot)};
    case TypeKind::I32: return int64_t{*static_cast<const int32_t*>(slot)};
    case TypeKind::I64: return *static_cast<const int64_t*>(slot);
    case TypeKind::Double: return *static_cast<const double*>(slot);
    case TypeKind::String: {
      const String& text = *static_cast<const String*>(slot);
      return text.IsNull() ? PropertyValue() : PropertyValue(text);
    }
    case TypeKind::Binary: {
      const Binary& bytes = *static_cast<const Binary*>(slot);
      return bytes.IsNull() ? PropertyValue() : PropertyValue(bytes);
    }
    case TypeKind::Struct: {
      Ptr<TBase> child = field.type->slot->share(slot);
      return child ? PropertyValue(child) : PropertyValue();
    }
    case TypeKind::List:
    case TypeKind::Map: break;
  }
  throw ArgumentError("property " + std::string(property) + " holds a container");
}

void Records::Set(TBase& record, std::string_view property, const PropertyValue& value) {
  const FieldDescriptor& field = RequireProperty(record, property);
  char* members = MembersOf(record, record.Descriptor());
  void* slot = members + field.offset;
  bool null = std::holds_alternative<std::monostate>(value);
  switch (field.type->kind) {
    case TypeKind::Bool: *static_cast<bool*>(slot) = Expect<bool>(value, field, "a boolean"); break;
    case TypeKind::Byte: SetInteger<int8_t>(slot, value, field); break;
    case TypeKind::I16: SetInteger<int16_t>(slot, value, field); break;
    case TypeKind::I32: SetInteger<int32_t>(slot, value, field); break;
    case TypeKind::I64: SetInteger<int64_t>(slot, value, field); break;
    case TypeKind::Double: {
      if (const int64_t* number = std::get_if<int64_t>(&value)) {
        *static_cast<double*>(slot) = static_cast<double>(*number);
      } else {
        *static_cast<double*>(slot) = Expect<double>(value, field, "a number");
      }
      break;
    }
    case TypeKind::String:
      *static_cast<String*>(slot) = null ? String() : Expect<String>(value, field, "text");
      break;
    case TypeKind::Binary:
      *static_cast<Binary*>(slot) = null ? Binary() : Expect<Binary>(value, field, "bytes");
      break;
    case TypeKind::Struct: {
      Ptr<TBase> child = null ? Ptr<TBase>() : Expect<Ptr<TBase>>(value, field, "a record");
      if (!field.type->slot->assign(slot, child)) {
        throw ArgumentError("property " + std::string(property) + " takes a " +
                            std::string(field.type->name));
      }
      break;
    }
    case TypeKind::List:
    case TypeKind::Map:
      if (!null) throw ArgumentError("property " + std::string(property) + " holds a container");
      if (field.type->kind == TypeKind::List) {
        field.type->list->set_null(slot);
      } else {
        field.type->map->set_null(slot);
      }
      break;
  }
  if (bool* flag = IssetFlag(members, field)) *flag = true;
}

}  // namespace vt::protocol
