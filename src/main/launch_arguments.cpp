#include "main/launch_arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vt::main {
namespace {

bool StartsWithIgnoringCase(std::string_view word, std::string_view prefix) {
  if (word.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const std::string* LaunchArguments::Find(std::string_view name) const {
  for (const std::string& word : words_) {
    if (StartsWithIgnoringCase(word, name)) return &word;
  }
  return nullptr;
}

std::string LaunchArguments::GetStringJson(std::string_view name) const {
  const std::string* word = Find(name);
  // The name, then one separator, then the value; a bare name has no value.
  if (word == nullptr || word->size() <= name.size() + 1) return "";
  return word->substr(name.size() + 1);
}

std::string LaunchArguments::GetString(std::string_view name) const {
  std::string value = GetStringJson(name);
  std::erase(value, '"');
  return value;
}

bool LaunchArguments::GetBoolean(std::string_view name) const {
  std::string value = GetString(name);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "true";
}

int LaunchArguments::GetInt32(std::string_view name) const {
  std::string value = GetString(name);
  int number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return 0;
  return number;
}

}  // namespace vt::main
