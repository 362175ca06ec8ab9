/*
 * Turns log calls into time-stamped records and hands them to the registered sinks. The public
 * functions return early when no sink is registered, except LogException, and meet in
 * Internal_Log, which builds the text and walks the sinks. XEngineLogger is one such sink and
 * forwards records to the engine's log. ExceptionExtension flattens an exception and its nested
 * causes into a record that can be printed. Sinks are held as raw pointers, so each must
 * unregister before it is destroyed.
 */
#include "core/logging/x_logger.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/log.h"

namespace vt::core {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

namespace {

// Sinks are registered at start-up; the lock only keeps a late registration safe.
struct Subscribers {
  std::mutex mutex;
  std::vector<IXLogger*> list;
  // Mirrors the list's size so that IsDisable can answer without taking the mutex. It is written
  // only while the mutex is held, right after the list changes.
  std::atomic<int> count = 0;
};
Subscribers subscribers;

std::unique_ptr<XEngineLogger> engineLogger;
std::mutex engineLoggerLock;

void EngineExceptionLog(std::string_view text) {
  // Writes to the base log directly, not through the sinks, so a failure inside the logger can be
  // reported without entering Internal_Log again.
  vt::Log(LogLevel::Error, text);
}

std::string MessageText(const FormatArg& message) {
  // A null message is still logged, as the visible word "NULL".
  if (message.kind() == FormatArg::Kind::Null) return "NULL";
  return FormatValue(message);
}

LogLevel EngineLevel(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return LogLevel::Error;
    case LogType::Warning: return LogLevel::Warning;
    case LogType::Log: return LogLevel::Info;
  }
  // Reached only by a value outside the enumeration, which counts as plain information.
  return LogLevel::Info;
}

int Channel(float value) {
  // Clamping keeps each channel within two hex digits. For example, 0.5 gives 127.5, which rounds
  // to 128 and prints as 80, while 1.7 is cut to 1 and prints as FF.
  return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

namespace XLogger {

void Register(IXLogger* logger) {
  if (logger == nullptr) return;
  std::lock_guard lock(subscribers.mutex);
  // A sink is listed once however often it registers, so it does not receive the same record
  // twice.
  if (std::find(subscribers.list.begin(), subscribers.list.end(), logger) !=
      subscribers.list.end()) {
    return;
  }
  subscribers.list.push_back(logger);
  subscribers.count = static_cast<int>(subscribers.list.size());
}

void Unregister(IXLogger* logger) {
  std::lock_guard lock(subscribers.mutex);
  std::erase(subscribers.list, logger);
  subscribers.count = static_cast<int>(subscribers.list.size());
}

bool IsDisable() {
  // Relaxed order is enough because only the number is used here; the list itself is read under
  // the mutex.
  return subscribers.count.load(std::memory_order_relaxed) == 0;
}

std::string FormatWithTime(std::string_view text) {
  return vt::Format(x_log_ST_Format, DateTime::Now().ToString(x_log_TimeStr), text);
}

std::string FormatWithColor(std::string_view text, const glm::vec4& color) {
  // Alpha is ignored: the colour (1, 0.5, 0, 1) becomes "FF8000".
  std::string hex =
      fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
  return vt::Format(x_log_ST_Color, text, hex);
}

std::string Format(std::string_view format, Args args) {
  // Without arguments the text is not parsed, so braces in it come through unchanged.
  if (args.size() == 0) return std::string(format);
  try {
    return FormatArgs(format, std::span<const FormatArg>(args.begin(), args.size()));
  } catch (const FormatError& error) {
    // A bad format string must not break the code that logs: the error is reported and the raw
    // format becomes the message.
    EngineExceptionLog(error.what());
    return std::string(format);
  }
}

void Internal_Log(LogType type, const FormatArg& message, const std::exception_ptr& exception,
                  std::string_view tag, Trackable* context) {
  std::string text =
      exception ? ExceptionExtension::GetDetailMessage(exception, "", 1) : MessageText(message);
  std::string line = FormatWithTime(text);
  std::vector<IXLogger*> sinks;
  {
    std::lock_guard lock(subscribers.mutex);
    // The sinks are copied so that the mutex is free during the walk. A sink may then log,
    // register or unregister from HandleMessage, which would otherwise lock the same non-recursive
    // mutex twice.
    sinks = subscribers.list;
  }
  if (sinks.empty()) {
    // An exception is still reported when nobody listens, here without the time stamp; any other
    // message is dropped.
    if (exception) EngineExceptionLog(text);
    return;
  }
  XLoggerMessage record;
  record.type = type;
  record.text = std::move(line);
  record.tag = std::string(tag);
  record.SetContext(context);
  record.exception = exception;
  // A sink that throws ends the walk; the exception reaches the code that logged.
  for (IXLogger* sink : sinks) {
    // The returned bool is ignored, so one sink cannot stop the record from reaching the next.
    if (sink) sink->HandleMessage(record);
  }
}

void Log(const FormatArg& message, std::string_view tag, Trackable* context) {
  if (IsDisable()) return;
  Internal_Log(LogType::Log, message, nullptr, tag, context);
}

void LogFormat(std::string_view format, Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Log, Format(format, args), nullptr, {}, nullptr);
}

void LogFormatV2(std::string_view format, std::string_view tag, Trackable* context, Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Log, Format(format, args), nullptr, tag, context);
}

void LogWithColor(const FormatArg& message, const glm::vec4& color, std::string_view tag,
                  Trackable* context) {
  if (IsDisable()) return;
  // The message becomes text before the colour is applied, so a null one shows as a coloured
  // "NULL".
  Internal_Log(LogType::Log, FormatWithColor(MessageText(message), color), nullptr, tag, context);
}

void LogWarning(const FormatArg& message, std::string_view tag, Trackable* context) {
  if (IsDisable()) return;
  Internal_Log(LogType::Warning, message, nullptr, tag, context);
}

void LogWarningFormat(std::string_view format, Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Warning, Format(format, args), nullptr, {}, nullptr);
}

void LogWarningFormatV2(std::string_view format, std::string_view tag, Trackable* context,
                        Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Warning, Format(format, args), nullptr, tag, context);
}

void LogError(const FormatArg& message, std::string_view tag, Trackable* context) {
  if (IsDisable()) return;
  Internal_Log(LogType::Error, message, nullptr, tag, context);
}

void LogErrorFormat(std::string_view format, Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Error, Format(format, args), nullptr, {}, nullptr);
}

void LogErrorFormatV2(std::string_view format, std::string_view tag, Trackable* context,
                      Args args) {
  if (IsDisable()) return;
  Internal_Log(LogType::Error, Format(format, args), nullptr, tag, context);
}

void LogException(const std::exception_ptr& exception, std::string_view tag, Trackable* context) {
  // There is no IsDisable check here, because Internal_Log has its own way out for exceptions when
  // there are no sinks.
  Internal_Log(LogType::Exception, nullptr, exception, tag, context);
}

}  // namespace XLogger

XEngineLogger& XEngineLogger::Instance() {
  std::lock_guard lock(engineLoggerLock);
  if (!engineLogger) engineLogger = std::make_unique<XEngineLogger>();
  return *engineLogger;
}

void XEngineLogger::Register() {
  XLogger::Register(&Instance());
}
void XEngineLogger::Unregister() {
  XLogger::Unregister(&Instance());
}

bool XEngineLogger::HandleMessage(const XLoggerMessage& message) {
  if (message.exception) {
    // The detail is built anew from the exception, so this line carries neither the time stamp in
    // message.text nor the tag.
    EngineExceptionLog(ExceptionExtension::GetDetailMessage(message.exception, "", 1));
    return false;
  }
  // The tag goes before the time stamp, which is already part of the text.
  std::string line = message.tag.empty() ? message.text : "[" + message.tag + "]" + message.text;
  vt::Log(EngineLevel(message.type), line);
  return false;
}

namespace ExceptionExtension {

ErrorRecord ToRecord(std::exception_ptr exception) {
  ErrorRecord record;
  try {
    // Rethrowing is how the stored exception's type and message are reached. The pointer must not
    // be null; the callers here test it first.
    std::rethrow_exception(std::move(exception));
  } catch (const std::exception& error) {
    record.message = error.what();
    try {
      // Throws the nested exception if there is one, and the handler below turns it into the inner
      // record by recursion. An error "load" wrapping "open" gives a record "load" whose inner
      // record is "open".
      std::rethrow_if_nested(error);
    } catch (...) {
      record.inner = MakePtr<ErrorRecord>(ToRecord(std::current_exception()));
    }
  } catch (...) {
    // Something thrown that is not a std::exception has no message to read and ends the chain.
    record.message = "unknown exception";
  }
  return record;
}

std::string GetDetailMessage(std::exception_ptr exception, std::string_view lastStackTrace,
                             int exCount) {
  return VTUtility::ToString(ToRecord(std::move(exception)), lastStackTrace, exCount);
}

}  // namespace ExceptionExtension
}  // namespace vt::core
