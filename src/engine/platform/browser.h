#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/platform/platform_result.h"

namespace vt::engine {

// Opens web pages in the system browser.
class Browser {
 public:
  virtual ~Browser() = default;
  // Opens an http or https address; anything else is refused (`Failed`) without starting
  // anything, since addresses come from servers and data.
  virtual PlatformResult OpenUrl(std::string_view url) = 0;
};

// The desktop's browser, through the desktop's opener program. The program is started directly
// (no shell sees the address) with the address as its one argument, and reaped afterwards. A
// desktop without the opener answers `Unavailable`.
class DesktopBrowser final : public Browser {
 public:
  static constexpr const char* kDefaultOpener = "xdg-open";

  explicit DesktopBrowser(std::string opener = kDefaultOpener) : opener_(std::move(opener)) {}
  ~DesktopBrowser() override;

  PlatformResult OpenUrl(std::string_view url) override;
  // Waits for every opener started so far; for tests and the end of the program.
  void WaitForOpeners();

 private:
  void ReapFinished();

  std::string opener_;
  std::vector<pid_t> children_;
};

}  // namespace vt::engine
