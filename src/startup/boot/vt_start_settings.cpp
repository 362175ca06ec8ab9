/*
 * Keeps one process-wide settings value, which Set replaces whole and Current returns by
 * reference.
 */
#include "startup/boot/vt_start_settings.h"

namespace vt::startup {
namespace {

VTStartSettings current;

}  // namespace

const VTStartSettings& VTStartSettings::Current() {
  return current;
}

void VTStartSettings::Set(VTStartSettings settings) {
  current = std::move(settings);
}

}  // namespace vt::startup
