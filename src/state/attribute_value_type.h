#pragma once

namespace vt::state {

// The kind of value a player or general store hands to its attribute listeners.
enum class AttributeValueType : int {
  None = 0,
  I32 = 1,
  I64 = 2,
  I16 = 3,
  I8 = 4,
  String = 10,
  ListI32 = 20,
  ListString = 21,
  MapI32I32 = 30,
  MapI32String = 31,
  Object = 40,
};

}  // namespace vt::state
