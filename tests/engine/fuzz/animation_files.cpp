// Skeletons, animator controllers and state machines come inside asset bundles, which an update
// downloads. The first byte chooses the format and the rest is the file: any text reads into a
// description or is refused with an error that names the file.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "base/error.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/event_state_machine.h"
#include "engine/animation/skeleton_data.h"

namespace {

constexpr std::string_view kFileName = "fuzz/animation";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: (void)vt::engine::SkeletonData::FromJson(text, kFileName); break;
      case 1: (void)vt::engine::AnimatorController::FromJson(text, kFileName); break;
      default: (void)vt::engine::StateMachineDefinition::FromJson(text, kFileName); break;
    }
  } catch (const vt::ArgumentError& error) {
    if (std::string(error.what()).find(kFileName) == std::string::npos) __builtin_trap();
  }
  return 0;
}
