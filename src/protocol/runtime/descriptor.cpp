#include "protocol/runtime/descriptor.h"

namespace vt::protocol {

const TypeDescriptor kBoolType = {TypeKind::Bool, WireBool, "bool"};
const TypeDescriptor kByteType = {TypeKind::Byte, WireByte, "byte"};
const TypeDescriptor kI16Type = {TypeKind::I16, WireI16, "i16"};
const TypeDescriptor kI32Type = {TypeKind::I32, WireI32, "i32"};
const TypeDescriptor kI64Type = {TypeKind::I64, WireI64, "i64"};
const TypeDescriptor kDoubleType = {TypeKind::Double, WireDouble, "double"};
const TypeDescriptor kStringType = {TypeKind::String, WireString, "string"};
const TypeDescriptor kBinaryType = {TypeKind::Binary, WireString, "binary"};

}  // namespace vt::protocol
