#pragma once

#include <exception>
#include <memory>
#include <string>

#include "core/logging/x_logger.h"

namespace vt::startup {

// Forwards the game log to the debug log server as HTTP forms, fire and forget. The server's
// address is `ServerURL`, or else the deployment's `runtime_log_url`; without one nothing leaves
// the machine.
class RuntimeLogHelper {
 public:
  enum LogType { Error = 1, Warning = 4, Log = 8, Exception = 10 };
  static inline std::string ServerURL;

  static void SendException(std::exception_ptr exception, const std::string& logMessage);
  static void SendLog(const std::string& logMessage);
  static void SendWarning(const std::string& logMessage);
  static void SendError(const std::string& logMessage);
  static void Send(int logType, const std::string& logMessage, const std::string& extraMessage);
  // The call stack of the caller, one frame a line.
  static std::string GetTrace();
};

// The logger sink that hands every line of the game log to `RuntimeLogHelper`; made once on
// first use. Lines its own sending logs are not sent again.
class VTRuntimeLogger final : public core::IXLogger {
 public:
  static VTRuntimeLogger& Instance();
  static void Register();
  static void Unregister();
  bool HandleMessage(const core::XLoggerMessage& message) override;

 private:
  // Kept for the process: the logger may call it from any thread until it is removed.
  static inline std::unique_ptr<VTRuntimeLogger> instance_;
  static inline thread_local bool inSend_ = false;
};

}  // namespace vt::startup
