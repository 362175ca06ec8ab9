#pragma once

#include <string_view>

#include "actors/role_records.h"
#include "base/ptr.h"

namespace vt::actors {

// A role record from its JSON text ({"Id": 1, "ModelId": 100, "MotionList": [{"Id": 101,
// "State": 1}], "Attribute": {"RunSpeed": 3000}, "Buffer": [5]}); null, with a warning, for text
// that is not such a record.
Ptr<VTFRole> ReadRoleRecord(std::string_view text);

}  // namespace vt::actors
