/*
 * Defines the descriptors of the types that need no nested descriptor, and the null test the codec
 * applies to untyped slots.
 */
#include "protocol/runtime/descriptor.h"

namespace vt::protocol {

const TypeDescriptor kBoolType = {TypeKind::Bool, WireBool, "bool"};
const TypeDescriptor kByteType = {TypeKind::Byte, WireByte, "byte"};
const TypeDescriptor kI16Type = {TypeKind::I16, WireI16, "i16"};
const TypeDescriptor kI32Type = {TypeKind::I32, WireI32, "i32"};
const TypeDescriptor kI64Type = {TypeKind::I64, WireI64, "i64"};
const TypeDescriptor kDoubleType = {TypeKind::Double, WireDouble, "double"};
const TypeDescriptor kStringType = {TypeKind::String, WireString, "string"};
// Shares the string's wire code, so only the kind tells the two apart.
const TypeDescriptor kBinaryType = {TypeKind::Binary, WireString, "binary"};

// The slot must hold the member type that the kind stands for, as the casts are unchecked. An
// empty list or map counts 0 and is therefore not null.
bool IsNullValue(const void* slot, const TypeDescriptor& type) {
  switch (type.kind) {
    case TypeKind::String: return static_cast<const String*>(slot)->IsNull();
    case TypeKind::Binary: return static_cast<const Binary*>(slot)->IsNull();
    case TypeKind::Struct: return type.slot->get(slot) == nullptr;
    case TypeKind::List: return type.list->count(slot) < 0;
    case TypeKind::Map: return type.map->count(slot) < 0;
    default: return false;
  }
}

}  // namespace vt::protocol
