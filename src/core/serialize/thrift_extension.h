#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string_view>

#include "base/ptr.h"
#include "protocol/runtime/t_base.h"

namespace vt::core {

// Decodes one record in the binary protocol, as configuration tables and stored records hold
// them: nothing before or after the struct.
class ThriftExtension {
 public:
  // Reads the rest of `stream` as one record; the stream stays open. Decoding errors throw.
  template <class T>
  static Ptr<T> ToThrift(std::istream& stream) {
    Ptr<T> record = MakePtr<T>();
    Decode(stream, *record);
    return record;
  }
  template <class T>
  static Ptr<T> ToThrift(std::string_view bytes) {
    Ptr<T> record = MakePtr<T>();
    Decode(bytes, *record);
    return record;
  }

  static void Decode(std::istream& stream, protocol::TBase& record);
  static void Decode(std::string_view bytes, protocol::TBase& record);
};

}  // namespace vt::core
