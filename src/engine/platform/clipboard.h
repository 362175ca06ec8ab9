#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform_result.h"

namespace vt::engine {

// The system clipboard's text. Main thread only.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual PlatformResult SetText(std::string_view text) = 0;
  // The clipboard's text; nothing when it holds none or there is no clipboard.
  virtual std::optional<std::string> GetText() = 0;
};

// The clipboard of the window system, through SDL. Without a video subsystem (no window yet, or
// a driver without a clipboard) it answers `Unavailable`.
class SdlClipboard final : public Clipboard {
 public:
  PlatformResult SetText(std::string_view text) override;
  std::optional<std::string> GetText() override;
};

}  // namespace vt::engine
