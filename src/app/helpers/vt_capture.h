#pragma once

#include <string>

#include "base/ref.h"
#include "core/services/i_service.h"

namespace vt::engine {
class Camera;
}

namespace vt::app {

// Renders a camera's picture: 1280 x 800 with 64 rows cut at the top and the bottom, written to
// `path` as JPEG. The renderer installs it; false when nothing was written.
class ICameraCapture : public core::IService {
 public:
  virtual bool CaptureToJpeg(const Ref<engine::Camera>& camera, const std::string& path) = 0;
};

// Captures through the engine's scene renderer, on the main thread that holds its context.
class SceneCameraCapture final : public ICameraCapture {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;
  static constexpr int kCutRows = 64;  // at the top and at the bottom each
  static constexpr int kJpegQuality = 75;

  bool CaptureToJpeg(const Ref<engine::Camera>& camera, const std::string& path) override;
};

// The folder of captured pictures under the download root, emptied at every start, and the
// capture of a camera's picture into it.
class VTCapture {
 public:
  static constexpr const char* S_T_1 = "{0}-{1}.jpg";
  static constexpr const char* S_T_2 = "{0}{1}{2}";
  static constexpr const char* S_T_3 = "{0}{1}";
  static constexpr const char* Capture_Folder = "/capture/";
  static constexpr const char* kTimeStamp = "yyyy-MM-dd-hh-mm-ss";

  static std::string RootPath();
  static void SetRootPath(std::string path) { rootPath = std::move(path); }
  static std::string GetCaptureFolder();
  static std::string GetPath(const std::string& fileName);
  // Deletes the capture folder with everything in it; errors are ignored.
  static void Clear();
  // The path of the picture, or empty text when no renderer could capture it.
  static std::string CaptureCamera(const Ref<engine::Camera>& camera, int generalId = 0);
  // A path in the capture folder; nothing is written to it.
  static std::string CaptureScreenShot();
  // A new file name: local time on a 12-hour clock and a random suffix.
  static std::string NewFileName();

 private:
  static inline std::string rootPath;
};

}  // namespace vt::app
