#include "state/state_services.h"

#include <set>
#include <string>

#include "core/logging/x_logger.h"
#include "core/singletons/vt_singleton.h"

namespace vt::state {
namespace {

// The operations already logged as having no owner; a new session logs them again.
class UnownedOperations final : public core::VTSingleton<UnownedOperations> {
 public:
  bool FirstTime(std::string_view operation) { return logged_.emplace(operation).second; }
  void OnSingletonReset() override { logged_.clear(); }

 private:
  std::set<std::string, std::less<>> logged_;
};

}  // namespace

void NoteNoOwner(std::string_view operation) {
  if (UnownedOperations::Instance()->FirstTime(operation)) {
    core::XLogger::LogWarningFormat("{0} has no owner yet: nothing happens", {operation});
  }
}

}  // namespace vt::state
