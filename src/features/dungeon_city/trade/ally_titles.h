#pragma once

#include <cstdint>
#include <string>

#include "base/map.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::dungeon_city {

// The title sprites of an allied player (elements 400 to 404): those of the title map when it
// has any, else the three title icons, the third also as the name prefix of the animated ones.
void ShowAllyTitles(core::IVTRefData& table, const Map<int32_t, int32_t>& titleMap,
                    int32_t firstTitleSprite, int32_t secondTitleSprite, int32_t thirdTitleSprite);
// Shows another player's text (a name, a title, a message) as typed: the label reads no markup.
void SetTypedText(core::IVTRefData& table, int id, const std::string& text);
// The titles' reset look: sprite `value` on 400, 401, 402 and 404, the animated ones' prefix too.
void ClearAllyTitles(core::IVTRefData& table, int32_t value);

}  // namespace vt::dungeon_city
