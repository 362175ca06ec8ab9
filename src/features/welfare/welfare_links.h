#pragma once

#include <string>

namespace vt::ui {
class UILabel;
}

namespace vt::welfare {

// Follows what a server names for a gift's button: a web page (http or https, either case) opens
// in the browser once the client's placeholders are filled in, the rest of a "goto://" text runs
// as a goto command, and anything else is ignored, so no other scheme leaves the game.
void OpenServerLink(const std::string& address);

// Follows the link of `label`'s text under the last touch, as OpenServerLink does; nothing when
// the touch was on no link.
void FollowLinkUnderTouch(ui::UILabel& label);

}  // namespace vt::welfare
