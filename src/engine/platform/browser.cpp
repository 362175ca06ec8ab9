/*
 * Starts the opener as a child process without waiting for it, and collects finished children on
 * later calls, so that they do not pile up as zombies.
 */
#include "engine/platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "base/log.h"
#include "engine/platform/http_client.h"

namespace vt::engine {

DesktopBrowser::~DesktopBrowser() {
  ReapFinished();
}

PlatformResult DesktopBrowser::OpenUrl(std::string_view url) {
  ReapFinished();
  if (!IsWebAddress(url)) {
    LogWarning("refused to open a non-web address in the browser");
    return PlatformResult::Failed;
  }
  // The view need not end in a null and argv wants writable characters, hence the copies.
  std::string address(url);
  std::string program = opener_;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error == ENOENT) return PlatformResult::Unavailable;
  if (error != 0) return PlatformResult::Failed;
  children_.push_back(child);
  return PlatformResult::Done;
}

void DesktopBrowser::ReapFinished() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    // WNOHANG answers 0 while the child still runs, which keeps it listed; its pid or an error
    // drops it.
    return ::waitpid(child, &status, WNOHANG) != 0;
  });
}

void DesktopBrowser::WaitForOpeners() {
  for (pid_t child : children_) {
    int status = 0;
    // A signal can interrupt the wait, so only EINTR tries again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace vt::engine
