#pragma once

#include "protocol/runtime/descriptor.h"

namespace vt::protocol {

// Untyped access to the fields of a record, shared by the codecs.
inline char* MembersOf(const TBase& record, const RecordDescriptor& descriptor) {
  return descriptor.members(const_cast<TBase*>(&record));
}

inline bool* IssetFlag(char* members, const FieldDescriptor& field) {
  return field.isset_offset < 0 ? nullptr : reinterpret_cast<bool*>(members + field.isset_offset);
}

inline bool IsNullValue(const void* slot, const TypeDescriptor& type) {
  switch (type.kind) {
    case TypeKind::String: return static_cast<const String*>(slot)->IsNull();
    case TypeKind::Binary: return static_cast<const Binary*>(slot)->IsNull();
    case TypeKind::Struct: return type.slot->get(slot) == nullptr;
    case TypeKind::List: return type.list->count(slot) < 0;
    case TypeKind::Map: return type.map->count(slot) < 0;
    default: return false;
  }
}

// Whether Write writes the field: a required field always, an optional one when its flag is set
// and its value is not null.
inline bool IsWritten(char* members, const FieldDescriptor& field) {
  if (field.required) return true;
  return *IssetFlag(members, field) && !IsNullValue(members + field.offset, *field.type);
}

}  // namespace vt::protocol
