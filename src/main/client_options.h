#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/launch_arguments.h"

namespace vt::main {

// What the command line and the settings file ask of the client.
struct ClientOptions {
  std::filesystem::path dataDir;
  std::filesystem::path settingsFile;
  int frames = 0;  // 0: run until the window closes
  std::filesystem::path screenshot;
  // When set, the client writes the descriptions of every component it installs to this file
  // and exits; the content packer checks templates against them.
  std::filesystem::path describeComponents;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // None: the game's own rate, which its start sets.
  std::optional<int> frameRate;
  // The servers and what the client shares with them, from the settings file: the login server
  // as host:port, the HTTP endpoints' base address, the request digest's salt and the platform
  // SDK's information (JSON, as the `sdkInfo` launch word gives it). Empty: the built-in ones.
  std::string loginServer;
  std::string httpServer;
  std::string digestSalt;
  std::string sdkInfo;
  // Shows the engine's demonstration scene instead of the game.
  bool demo = false;
  std::vector<std::string> launchWords;

  LaunchArguments Launch() const { return LaunchArguments(launchWords); }
};

// Parses the command line. Returns the options, or an exit code: 0 after --help, non-zero (with
// the reason printed) for bad options or an unreadable settings file.
struct ParsedOptions {
  std::optional<ClientOptions> options;
  int exitCode = 0;
};
ParsedOptions ParseClientOptions(int argc, char** argv);

// Reads `key = value` lines (width, height, vsync, frameRate, loginServer, httpServer,
// digestSalt, sdkInfo; '#' starts a comment) into `options`. False, with an error naming the
// file and line, for a file that cannot be read or holds a bad line; the error says whether the
// key is unknown or its value does not fit, and what the value should be.
bool ReadSettingsFile(const std::filesystem::path& path, ClientOptions& options,
                      std::string* error);

// Where the client keeps its data by default: $XDG_DATA_HOME/vtq, else ~/.local/share/vtq.
std::filesystem::path DefaultDataDir();

}  // namespace vt::main
