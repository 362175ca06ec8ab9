/*
 * Finds launch words by a case-blind prefix and turns the text behind them into strings, flags and
 * integers. The getters build on one another: GetArgBoolean and GetArgI32 read through
 * GetArgString, which strips the quotes from what GetArgStringJson cuts out. ParseCommand uses
 * them to set the runtime-log switch and passes its results to IStartupSteps when that service is
 * registered.
 */
#include "startup/boot/vt_env.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/services/vt_services.h"
#include "startup/boot/startup_steps.h"

namespace vt::startup {
namespace {

bool StartsWithIgnoringCase(std::string_view word, std::string_view prefix) {
  if (word.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char.
    if (std::tolower(static_cast<unsigned char>(word[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The result points into args and lives only as long as that vector is unchanged.
const std::string* Find(const std::vector<std::string>& args, std::string_view name) {
  for (const std::string& word : args) {
    if (StartsWithIgnoringCase(word, name)) return &word;
  }
  return nullptr;
}

}  // namespace

void VTEnv::InitEnv() {
  ParseCommand(commandLine_);
}

void VTEnv::ParseCommand(const std::vector<std::string>& args) {
  // Always assigned, so that a start without the word turns the log off again.
  enableRuntimeLog_ = GetArgBoolean(args, ST_Debug);
  Ptr<IStartupSteps> steps = core::VTServices::Find<IStartupSteps>();
  if (steps) steps->SetEnableRuntimeLog(enableRuntimeLog_);
  std::string info = GetArgStringJson(args, ST_SdkInfo);
  if (!info.empty() && steps) steps->InitSdkInfo(info);
}

std::string VTEnv::GetArgStringJson(const std::vector<std::string>& args, std::string_view name) {
  const std::string* word = Find(args, name);
  // The name, then one separator, then the value.
  if (word == nullptr || word->size() <= name.size() + 1) return "";
  // For "debug=true" and the name "debug" this is substr(6), "true"; "debug=" has only six
  // characters and returned empty above.
  return word->substr(name.size() + 1);
}

std::string VTEnv::GetArgString(const std::vector<std::string>& args, std::string_view name) {
  std::string value = GetArgStringJson(args, name);
  std::erase(value, '"');
  return value;
}

bool VTEnv::GetArgBoolean(const std::vector<std::string>& args, std::string_view name) {
  std::string value = GetArgString(args, name);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "true";
}

int VTEnv::GetArgI32(const std::vector<std::string>& args, std::string_view name) {
  std::string value = GetArgString(args, name);
  int number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must be a number: "12a" and a value beyond int both give 0.
  if (error != std::errc() || end != value.data() + value.size()) return 0;
  return number;
}

}  // namespace vt::startup
