#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "base/format.h"
#include "base/ref.h"
#include "core/utility/vt_utility.h"

namespace vt::core {

// Log levels. Their names become file names of the file sink, so they are fixed.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType type);

// One logged line as every sink receives it.
struct XLoggerMessage {
  Ref<Trackable> _contextRef;  // the object the caller named as the line's origin, if any
  std::exception_ptr exception;
  LogType type = LogType::Log;
  std::string text;  // time stamp and message
  std::string tag;

  Trackable* context() const { return _contextRef.Get(); }
  void SetContext(Trackable* context) { _contextRef = Ref<Trackable>(context); }
  bool IsValid() const { return !text.empty(); }
};

// A sink of the logger. The result is not looked at.
class IXLogger {
 public:
  virtual ~IXLogger() = default;
  virtual bool HandleMessage(const XLoggerMessage& message) = 0;
};

// The client's logging front: it stamps each line with the local time and hands it to the sinks
// registered with it, in registration order. With no sink, plain lines are dropped at once and
// only exceptions still reach the engine's own log. Callable from any thread.
namespace XLogger {

inline constexpr std::string_view x_log_ST_Format = "[{0}]{1}";
inline constexpr std::string_view x_log_TimeStr = "yyyy/MM/dd/HH:mm:ss.ffff";
inline constexpr std::string_view x_log_ST_Color = "<color=#{1}>{0}</color>";

using Args = std::initializer_list<FormatArg>;

// Adds `logger` unless present (not owned; it must outlive its registration).
void Register(IXLogger* logger);
void Unregister(IXLogger* logger);
bool IsDisable();

// A null message (`nullptr`) is logged as "NULL".
void Log(const FormatArg& message, std::string_view tag = {}, Trackable* context = nullptr);
void LogFormat(std::string_view format, Args args = {});
void LogFormatV2(std::string_view format, std::string_view tag, Trackable* context, Args args = {});
void LogWithColor(const FormatArg& message, const glm::vec4& color, std::string_view tag = {},
                  Trackable* context = nullptr);
void LogWarning(const FormatArg& message, std::string_view tag = {}, Trackable* context = nullptr);
void LogWarningFormat(std::string_view format, Args args = {});
void LogWarningFormatV2(std::string_view format, std::string_view tag, Trackable* context,
                        Args args = {});
void LogError(const FormatArg& message, std::string_view tag = {}, Trackable* context = nullptr);
void LogErrorFormat(std::string_view format, Args args = {});
void LogErrorFormatV2(std::string_view format, std::string_view tag, Trackable* context,
                      Args args = {});
// Always runs, with or without sinks.
void LogException(const std::exception_ptr& exception, std::string_view tag = {},
                  Trackable* context = nullptr);
void Internal_Log(LogType type, const FormatArg& message, const std::exception_ptr& exception,
                  std::string_view tag, Trackable* context);

std::string FormatWithTime(std::string_view text);
// The colour as six upper-case hex digits RRGGBB; alpha is dropped.
std::string FormatWithColor(std::string_view text, const glm::vec4& color);
// The composite format of `format` with `args`; a bad pattern goes to the engine's log and the
// raw text comes back.
std::string Format(std::string_view format, Args args);

}  // namespace XLogger

// Writes to the engine's console (base's `vt::Log`). Registered by nobody in this client.
class XEngineLogger final : public IXLogger {
 public:
  static XEngineLogger& Instance();
  static void Register();
  static void Unregister();
  bool HandleMessage(const XLoggerMessage& message) override;
};

namespace ExceptionExtension {
inline constexpr std::string_view x_log_entryFormat = "#{0}: {1}\r\n{2}";
inline constexpr std::string_view x_log_ST1 = "\r\n    Data: ";
inline constexpr std::string_view x_log_ST2 = "\r\n\t{0}: {1}";
inline constexpr std::string_view x_log_ST3 = "{0}\r\n\r\n";
// The detailed text of an exception and the exceptions nested in it, numbered from `exCount`.
std::string GetDetailMessage(std::exception_ptr exception, std::string_view lastStackTrace,
                             int exCount);
// The error chain of an exception (std::nested_exception gives the inner ones).
ErrorRecord ToRecord(std::exception_ptr exception);
}  // namespace ExceptionExtension

}  // namespace vt::core
