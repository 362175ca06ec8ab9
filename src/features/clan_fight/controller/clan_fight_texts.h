#pragma once

#include <cstdint>
#include <string>

#include "app/config/const_dict.h"

namespace vt::clan_fight {

// The constant dictionary's text `id`, as the screens of both fights show their captions and hints.
inline std::string ConstText(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

// Floats `text` up as a hint at hint place `place`, after the hints already waiting there: the
// short notices of both fights' maps, lists and cells.
void FloatingHint(const std::string& text, uint8_t place);

}  // namespace vt::clan_fight
