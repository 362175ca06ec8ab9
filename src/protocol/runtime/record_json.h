#pragma once

#include <string>
#include <string_view>

#include "base/ptr.h"
#include "protocol/runtime/t_base.h"

namespace vt::protocol {

// Records as JSON objects whose members are the property names. Reading matches members to
// properties by name (exactly, else ignoring case) and assigns them through the setters, so an
// optional member present in the object counts as set; unknown members are ignored. Maps become
// objects keyed by the key's text, or arrays of {"Key", "Value"} objects for record keys; bytes
// become base64 text.
class RecordJson {
 public:
  static std::string Write(const TBase& record);
  // Throws ArgumentError when the text is no JSON object or a member does not fit its property.
  static void Read(std::string_view text, TBase& record);
  // A new record of the class with that full name read from the text; null for an unknown class.
  static Ptr<TBase> Read(std::string_view text, std::string_view fullName);

  // One property of any kind, containers included, as JSON text.
  static std::string GetProperty(const TBase& record, std::string_view property);
  static void SetProperty(TBase& record, std::string_view property, std::string_view json);
};

}  // namespace vt::protocol
