/*
 * Turns log lines into form posts for a log server. A line enters at HandleMessage, which copies
 * it, moves to the main thread and picks a sender by its exception or type; each of those senders
 * ends in Send, which fills the form and passes it to the HTTP client. Errors and exceptions also
 * carry a call stack as extra text. A flag kept per thread stops lines logged during a send from
 * starting another one.
 */
#include "startup/screens/vt_runtime_logger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "base/date_time.h"
#include "base/format.h"
#include "core/lifecycle/vt_configure.h"
#include "core/settings/deployment_settings.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/http_client.h"
#include "startup/startup_services.h"

namespace vt::startup {
void RuntimeLogHelper::Send(int logType, const std::string& logMessage,
                            const std::string& extraMessage) {
  // The address is looked up on each call, so a changed ServerURL counts from the next message on.
  const std::string& address = ServerURL.empty() ? core::Deployment().runtimeLogUrl : ServerURL;
  if (address.empty()) return;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.urls = {address};
  std::string publisher;
  std::string package;
  std::string openId;
  // Without SDK services the publisher, package and open id go out as empty strings; the form
  // keeps the same fields either way.
  if (Ptr<ISdkServices> sdk = FindStartupService<ISdkServices>()) {
    publisher = std::to_string(sdk->Publisher());
    package = sdk->PackageName();
    openId = sdk->OpenUserId();
  }
  request.form = {{"GameId", core::VTConfigure::ProjectNickName()},
                  {"PublisherId", publisher},
                  {"PackageName", package},
                  {"OpenId", openId},
                  {"ServerId", std::to_string(app::VTUserInfo::GameServerId)},
                  {"RoleName", app::VTUserInfo::GameRoleName},
                  {"LogType", std::to_string(logType)},
                  {"LogMessage", logMessage},
                  {"ExtraMessage", extraMessage},
                  {"Time", DateTime::Now().ToString()}};
  // With no HTTP client the message is dropped, and the empty callback means the outcome is not
  // looked at.
  if (engine::HttpClient* http = app::AppPlatform::Http()) http->Send(std::move(request), {});
}

void RuntimeLogHelper::SendException(std::exception_ptr exception, const std::string& logMessage) {
  Send(Exception, logMessage,
       core::ExceptionExtension::GetDetailMessage(std::move(exception), GetTrace(), 0));
}

void RuntimeLogHelper::SendLog(const std::string& logMessage) {
  Send(Log, logMessage, {});
}

void RuntimeLogHelper::SendWarning(const std::string& logMessage) {
  Send(Warning, logMessage, {});
}

void RuntimeLogHelper::SendError(const std::string& logMessage) {
  Send(Error, logMessage, GetTrace());
}

// Builds the trace from the symbol text of backtrace_symbols, which looks like
// "module(mangled+offset) [address]". A frame "/usr/lib/liba.so(_Z3runv+0x1c) [...]" becomes
// "#liba.so:0-0 run()".
std::string RuntimeLogHelper::GetTrace() {
  // One line per frame, "#file:line-column method"; this build keeps no line tables at run
  // time, so the file is the module and line and column are 0.
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols returns one malloc block holding both the pointers and the strings, so a
  // single free releases it and the strings must not be freed one by one.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                       &std::free);
  if (!symbols) return {};
  std::string trace;
  // The first frame is this function.
  for (int i = 1; i < count; ++i) {
    std::string_view line = symbols.get()[i];
    std::size_t open = line.find('(');
    std::string module(line.substr(0, open));
    std::size_t slash = module.rfind('/');
    if (slash != std::string::npos) module.erase(0, slash + 1);
    std::string method;
    if (open != std::string_view::npos) {
      // The name ends at the offset's plus sign, or at the closing bracket when there is no
      // offset.
      std::size_t end = line.find_first_of("+)", open + 1);
      method = std::string(line.substr(
          open + 1, end == std::string_view::npos ? std::string_view::npos : end - open - 1));
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> plain(
          abi::__cxa_demangle(method.c_str(), nullptr, nullptr, &status), &std::free);
      // A name that cannot be demangled, such as that of a plain C function, stays as it was read.
      if (status == 0 && plain) method = plain.get();
    }
    trace += Format("#{0}:{1}-{2} {3}", module, 0, 0, method) + "\n";
  }
  return trace;
}

VTRuntimeLogger& VTRuntimeLogger::Instance() {
  if (!instance_) instance_ = std::make_unique<VTRuntimeLogger>();
  return *instance_;
}

void VTRuntimeLogger::Register() {
  core::XLogger::Register(&Instance());
}

void VTRuntimeLogger::Unregister() {
  core::XLogger::Unregister(&Instance());
}

bool VTRuntimeLogger::HandleMessage(const core::XLoggerMessage& message) {
  // What the sending itself logs is not sent again.
  if (inSend_) return false;
  // The message is captured by value because the lambda may run after the caller's reference has
  // ended.
  auto send = [copy = message] {
    // Set inside the lambda, so the flag belongs to the thread that does the sending; lines from
    // other threads still get through meanwhile.
    inSend_ = true;
    // An exception decides before the type does, so a line that carries one is sent as Exception
    // whatever its type.
    if (copy.exception) {
      RuntimeLogHelper::SendException(copy.exception, copy.text);
    } else if (copy.type == core::LogType::Error) {
      RuntimeLogHelper::SendError(copy.text);
    } else if (copy.type == core::LogType::Warning) {
      RuntimeLogHelper::SendWarning(copy.text);
    } else {
      RuntimeLogHelper::SendLog(copy.text);
    }
    inSend_ = false;
  };
  // Lines come from any thread; the HTTP client is asked from the main one.
  if (!core::EngineHost::PostToMainThread(send)) send();
  return false;
}

}  // namespace vt::startup
