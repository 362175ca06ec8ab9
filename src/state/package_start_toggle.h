#pragma once

namespace vt::state {

// The category the next bag screen opens on. An opener that has chosen the category passes the
// start toggle, so the bag keeps it instead of switching to its first one; the bag screen takes
// the flag when it starts and clears it when it is destroyed.
class PackageStartToggle {
 public:
  static void PassStartToggle() { passed_ = true; }
  static bool IsPassed() { return passed_; }
  static void Clear() { passed_ = false; }

 private:
  static inline bool passed_ = false;
};

}  // namespace vt::state
