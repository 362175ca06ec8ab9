#pragma once

#include <string>
#include <string_view>

namespace vt::startup {

// Whether `relative` names a place below the download root: not empty, not absolute, and with no
// ".." part (either slash counts as a separator) and no NUL. Names from archives, the table index
// and the server's version texts all pass through here before they become paths.
bool StaysBelowRoot(std::string_view relative);

// Whether a version text from the server is made of decimal numbers joined by dots.
bool IsNumericVersion(std::string_view version);

// `root` joined with `relative`; throws `InvalidOperationError` when `relative` would leave it.
std::string BelowRoot(const std::string& root, std::string_view relative);

}  // namespace vt::startup
