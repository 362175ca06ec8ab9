#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::startup {

// Reads the launch arguments: words such as `debug=true` or `sdkInfo:{...}`, found by the first
// word that begins with the name, ignoring case; the value is what follows the name and one
// separator character. A bare name has no value.
class VTEnv {
 public:
  static constexpr std::string_view ST_Debug = "debug";
  static constexpr std::string_view ST_SdkInfo = "sdkInfo";
  static constexpr std::string_view ST_LogLevel = "logLevel";

  // The process's launch words, kept for `InitEnv` (the program's owner sets them once).
  static void SetCommandLine(std::vector<std::string> words) { commandLine_ = std::move(words); }
  static const std::vector<std::string>& CommandLine() { return commandLine_; }

  // `ParseCommand` over the process's launch words.
  static void InitEnv();
  // Sets the runtime-log switch from "debug" (off when absent) and hands a non-empty "sdkInfo"
  // to the SDK information. Also called with the SDK's environment message split at spaces.
  static void ParseCommand(const std::vector<std::string>& args);

  // The value without double quotes; empty when absent.
  static std::string GetArgString(const std::vector<std::string>& args, std::string_view name);
  // The value exactly as given (JSON keeps its quotes); empty when absent.
  static std::string GetArgStringJson(const std::vector<std::string>& args, std::string_view name);
  // True only for a value that reads as true, in any case.
  static bool GetArgBoolean(const std::vector<std::string>& args, std::string_view name);
  // The value as a 32-bit integer; 0 when absent, empty or not a number.
  static int GetArgI32(const std::vector<std::string>& args, std::string_view name);

  // The runtime-log switch as the launch words last set it (also handed to the start-up
  // services' play switches).
  static bool EnableRuntimeLog() { return enableRuntimeLog_; }
  static void SetEnableRuntimeLog(bool on) { enableRuntimeLog_ = on; }

 private:
  static inline std::vector<std::string> commandLine_;
  static inline bool enableRuntimeLog_ = false;
};

}  // namespace vt::startup
