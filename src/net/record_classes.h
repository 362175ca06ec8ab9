#pragma once

#include <string_view>

#include "base/ptr.h"
#include "protocol/runtime/t_base.h"

namespace vt::protocol {
struct RecordDescriptor;
}

namespace vt::net {

// Creation of message records by their full class name ("com.dromel.messages.LoginResponse",
// or the bare name of a class without a namespace), over the generated class table.
class RecordClasses {
 public:
  // A new, empty record, or null when no class has that name.
  static Ptr<protocol::TBase> Create(std::string_view fullName);
  static const protocol::RecordDescriptor* Find(std::string_view fullName);
};

}  // namespace vt::net
