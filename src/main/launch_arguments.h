#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::main {

// The words given after the options, as `name=value` (or `name:value`), read as the client's
// start reads them (`startup::VTEnv`).
class LaunchArguments {
 public:
  static constexpr std::string_view kDebug = "debug";
  static constexpr std::string_view kSdkInfo = "sdkInfo";

  explicit LaunchArguments(std::vector<std::string> words) : words_(std::move(words)) {}

  // The value without double quotes; empty when absent.
  std::string GetString(std::string_view name) const;
  // The value exactly as given (JSON keeps its quotes); empty when absent.
  std::string GetStringJson(std::string_view name) const;
  // True only for a value that reads as true, in any case.
  bool GetBoolean(std::string_view name) const;
  // The value as a 32-bit integer; 0 when absent, empty or not a number.
  int GetInt32(std::string_view name) const;

  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::vector<std::string> words_;
};

}  // namespace vt::main
