#pragma once

#include <string>

namespace vt::core {

// The build configuration: the product code that prefixes preference keys and the switch that
// lets the quit handlers release singletons and raise the quitting flags.
class VTConfigure {
 public:
  static constexpr const char* kDefaultProjectNickName = "VT-Q";

  static const std::string& ProjectNickName() { return projectNickName_; }
  static void SetProjectNickName(std::string code) { projectNickName_ = std::move(code); }
  // The product code without "-", in lower case ("vtq") and upper case ("VTQ").
  static std::string ProjectNickNameSimple() { return ProjectNickNameSimpleLower(); }
  static std::string ProjectNickNameSimpleLower();
  static std::string ProjectNickNameSimpleUpper();

  static bool IsCanQuit() { return isCanQuit_; }
  static void SetIsCanQuit(bool canQuit) { isCanQuit_ = canQuit; }
  static bool IsRuntime() { return isRuntime_; }
  static void SetIsRuntime(bool runtime) { isRuntime_ = runtime; }

  // This client runs on Linux only.
  static bool IsWindowsPlayer() { return false; }
  static bool IsWindowsEditor() { return false; }

  // The engine's target frame rate; 0 without an engine.
  static int FrameRate();
  static void SetFrameRate(int framesPerSecond);

  // Back to the values of a fresh start (tests).
  static void RestoreDefaults();

 private:
  static inline std::string projectNickName_ = kDefaultProjectNickName;
  static inline bool isCanQuit_ = true;
  static inline bool isRuntime_ = true;
};

// The two roots of the file system as the framework sees them: the writable download root and
// the built-in files root. Only the start-up sets them.
class VTPath {
 public:
  static const std::string& DownloadRootPath() { return downloadRootPath_; }
  static void SetDownloadRootPath(std::string path) { downloadRootPath_ = std::move(path); }
  static const std::string& StreamingAssetsPath() { return streamingAssetsPath_; }
  static void SetStreamingAssetsPath(std::string path) { streamingAssetsPath_ = std::move(path); }

 private:
  static inline std::string downloadRootPath_;
  static inline std::string streamingAssetsPath_;
};

}  // namespace vt::core
