#pragma once

#include <string>

namespace vt::core {
class IVTRefData;
}

namespace vt::player {

// Shows text another player typed (a name, a clan, a place) as it stands: its markup is not
// read, so it can become no colour, link or command.
void SetTypedText(core::IVTRefData& table, int id, const std::string& text);

}  // namespace vt::player
