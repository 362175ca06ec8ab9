/*
 * Builds the client's options from the command line and an optional settings file.
 * ParseClientOptions lets CLI11 read the arguments, fills in the default data folder, then has the
 * settings file read line by line into the same options. Each line is matched to a row of one
 * table, which checks and stores the value and supplies the wording of the error. The caller gets
 * either options or an exit code to end with.
 */
#include "main/client_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace vt::main {
namespace {

// The texts in kSettings repeat these two bounds in words, so change them together.
constexpr int kSmallestWindow = 160;
constexpr int kLargestWindow = 16384;

// Dropping '\r' as well lets files with Windows line ends read the same. A text of blanks alone
// gives an empty string.
std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, end - start + 1));
}

bool ReadInt(const std::string& text, int low, int high, int* value) {
  int number = 0;
  // from_chars skips no blanks and takes no plus sign, and it reports empty or overflowing text as
  // an error. The test of `end` refuses leftovers: "12.5" stops at the dot and fails. `*value`
  // changes only on success.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < low || number > high) {
    return false;
  }
  *value = number;
  return true;
}

// A comment starts at a '#' that begins the line or follows a blank, so that salts and JSON
// values may hold one.
std::size_t CommentStart(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // In "digestSalt = ab#cd # note" the '#' at 15 follows a 'b' and is kept; the one at 19
    // follows a blank, so 19 is returned and the salt stays "ab#cd".
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
  }
  return std::string::npos;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset. With neither variable set, the folder lies under the
  // current directory.
  if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / "vtq";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "vtq";
}

namespace {

// One setting of the file: its key, what its value must be (said in an error), and the reading
// of a value into the options, false when the value does not fit.
struct Setting {
  const char* key;
  const char* expected;
  // May store the value before judging it, so after a false the options must be dropped, as
  // ParseClientOptions does.
  bool (*read)(const std::string& value, ClientOptions& options);
};

// A new key needs just a row here: the lookup, the error texts and the list of known keys all come
// from this table.
constexpr Setting kSettings[] = {
    {"width", "a whole number of pixels from 160 to 16384",
     [](const std::string& v, ClientOptions& o) {
       return ReadInt(v, kSmallestWindow, kLargestWindow, &o.width);
     }},
    {"height", "a whole number of pixels from 160 to 16384",
     [](const std::string& v, ClientOptions& o) {
       return ReadInt(v, kSmallestWindow, kLargestWindow, &o.height);
     }},
    {"frameRate", "a whole number of frames a second from 0 to 1000",
     [](const std::string& v, ClientOptions& o) {
       // Read into a local first, so a refused rate leaves the option as it was.
       int rate = 0;
       if (!ReadInt(v, 0, 1000, &rate)) return false;
       o.frameRate = rate;
       return true;
     }},
    {"loginServer", "host:port, with a port from 1 to 65535",
     [](const std::string& v, ClientOptions& o) {
       // The last colon splits host from port: "host:9000" has it at 4 and reads 9000. A colon at
       // 0 means there is no host and is refused.
       std::size_t colon = v.rfind(':');
       int port = 0;
       o.loginServer = v;
       return colon != std::string::npos && colon > 0 &&
              ReadInt(v.substr(colon + 1), 1, 65535, &port);
     }},
    {"httpServer", "an address starting with http:// or https://",
     [](const std::string& v, ClientOptions& o) {
       o.httpServer = v;
       return v.starts_with("http://") || v.starts_with("https://");
     }},
    {"digestSalt", "a text that is not empty",
     [](const std::string& v, ClientOptions& o) {
       o.digestSalt = v;
       return !v.empty();
     }},
    {"sdkInfo", "the SDK information as JSON",
     [](const std::string& v, ClientOptions& o) {
       o.sdkInfo = v;
       return true;
     }},
    {"vsync", "true or false",
     [](const std::string& v, ClientOptions& o) {
       o.vsync = v == "true";
       // Only the exact lower-case words pass; "True" or "1" is an error.
       return v == "true" || v == "false";
     }},
};

const Setting* FindSetting(const std::string& key) {
  for (const Setting& setting : kSettings) {
    if (key == setting.key) return &setting;
  }
  return nullptr;
}

std::string KnownKeys() {
  std::string keys;
  for (const Setting& setting : kSettings) {
    if (!keys.empty()) keys += ", ";
    keys += setting.key;
  }
  return keys;
}

// Why a line is not a setting, naming the key or the value at fault; empty when it is one.
std::string ReadSettingLine(const std::string& text, ClientOptions& options) {
  std::size_t equals = text.find('=');
  // Without a '=', substr takes the whole text as the key. A misspelt word is thus reported as
  // unknown, and only a known key as lacking its value.
  std::string key = Trim(text.substr(0, equals));
  const Setting* setting = FindSetting(key);
  if (setting == nullptr) {
    return fmt::format("unknown key '{}' (the keys are {})", key, KnownKeys());
  }
  if (equals == std::string::npos) {
    return fmt::format("the key '{}' has no value: write {} = VALUE, with {}", key, key,
                       setting->expected);
  }
  // The split is at the first '=', so a value may contain more of them. It may also be empty,
  // which is left to the setting's reader to judge.
  std::string value = Trim(text.substr(equals + 1));
  if (!setting->read(value, options)) {
    return fmt::format("bad value '{}' for the key '{}': expected {}", value, key,
                       setting->expected);
  }
  return "";
}

}  // namespace

bool ReadSettingsFile(const std::filesystem::path& path, ClientOptions& options,
                      std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = fmt::format("{}: cannot read the settings file", path.string());
    return false;
  }
  std::string line;
  int number = 0;
  // Stops at the first fault, with the values of earlier lines already stored. A key given twice
  // keeps its last value.
  while (std::getline(file, line)) {
    // Blank and comment lines count too, so the number in an error matches the line in an editor.
    ++number;
    std::string text = Trim(line.substr(0, CommentStart(line)));
    if (text.empty()) continue;
    std::string fault = ReadSettingLine(text, options);
    if (!fault.empty()) {
      *error = fmt::format("{}:{}: {}", path.string(), number, fault);
      return false;
    }
  }
  return true;
}

ParsedOptions ParseClientOptions(int argc, char** argv) {
  ClientOptions options;
  // CLI11 writes into these bound variables during parse, so they must outlive it; they become
  // paths afterwards.
  std::string dataDir;
  std::string settings;
  std::string screenshot;
  std::string describe;
  CLI::App app("VT-Q, the Three Kingdoms strategy role-playing game client", "vtq-client");
  app.add_option("--data-dir", dataDir,
                 "where the client keeps its data (default $XDG_DATA_HOME/vtq or "
                 "~/.local/share/vtq)");
  app.add_option("--settings", settings, "a settings file of key = value lines")
      ->check(CLI::ExistingFile);
  app.add_option("--frames", options.frames, "run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "write the last frame as a PNG file");
  app.add_flag("--demo", options.demo, "show the engine's demonstration scene instead of the game");
  app.add_option("--describe-components", describe,
                 "write the descriptions of every installed component as JSON, then exit");
  app.add_option("arguments", options.launchWords,
                 "launch arguments as key=value words: debug=true, sdkInfo=JSON");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives here as a ParseError. app.exit prints the fitting text and
    // returns the exit code, 0 for help.
    return {std::nullopt, app.exit(error)};
  }
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  options.screenshot = screenshot;
  options.describeComponents = describe;
  // The file's keys and the command line's options set different fields, so reading the file last
  // overrides nothing.
  if (!settings.empty()) {
    options.settingsFile = settings;
    std::string error;
    if (!ReadSettingsFile(options.settingsFile, options, &error)) {
      std::cerr << "vtq-client: " << error << "\n";
      return {std::nullopt, 2};
    }
  }
  return {options, 0};
}

}  // namespace vt::main
