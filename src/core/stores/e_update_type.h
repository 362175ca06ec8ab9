#pragma once

namespace vt::core {

// The kind of change a record store tells its listeners of.
enum class EUpdateType : int {
  Add = 1,
  Remove = 2,
  Update = 3,
};

}  // namespace vt::core
