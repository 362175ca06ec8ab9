/*
 * Names picture files, manages their folder and captures cameras into it. `VTCapture` builds the
 * path and creates the directory, then hands both camera and path to the installed
 * `ICameraCapture`; `SceneCameraCapture` implements that by rendering, cropping and writing a
 * JPEG.
 */
#include "app/helpers/vt_capture.h"

#include <filesystem>

#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "base/date_time.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "core/utility/vt_utility.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"

namespace vt::app {
namespace {
constexpr int32_t kSuffixMin = 4;
constexpr int32_t kSuffixMax = 6;
}  // namespace

bool SceneCameraCapture::CaptureToJpeg(const Ref<engine::Camera>& camera, const std::string& path) {
  engine::Engine* engine = core::EngineHost::Get();
  if (!camera || engine == nullptr) return false;
  // A frame renderer of another kind cannot draw a single camera, so the capture ends here without
  // a log entry.
  auto* renderer = dynamic_cast<engine::SceneRenderer*>(engine->GetFrameRenderer().Get());
  if (renderer == nullptr) return false;
  engine::Image picture = renderer->RenderCamera(*camera, kWidth, kHeight);
  // Rows 64 to 735 are kept, 800 - 2 * 64 = 672 of them, so the file is 1280 x 672.
  engine::Image kept = engine::CropRows(picture, kCutRows, kHeight - 2 * kCutRows);
  std::string error;
  if (kept.Empty() || !engine::WriteJpeg(kept, path, kJpegQuality, &error)) {
    core::XLogger::LogWarning(error.empty() ? "Capture: the camera drew no picture" : error);
    return false;
  }
  return true;
}

std::string VTCapture::RootPath() {
  return rootPath.empty() ? VTLConst::DownloadRootPath() : rootPath;
}

std::string VTCapture::GetCaptureFolder() {
  // `Capture_Folder` brings its own slashes, so the root needs none at its end: "/data" gives
  // "/data/capture/".
  return Format(S_T_3, RootPath(), Capture_Folder);
}

std::string VTCapture::GetPath(const std::string& fileName) {
  return Format(S_T_2, RootPath(), Capture_Folder, fileName);
}

void VTCapture::Clear() {
  try {
    std::error_code error;
    std::filesystem::remove_all(GetCaptureFolder(), error);
  } catch (...) {  // NOLINT(bugprone-empty-catch): retried on a later start
    // A capture folder that cannot be emptied now is emptied on a later start.
  }
}

// The stamp repeats within a second and again after twelve hours; the random suffix keeps such
// names apart.
std::string VTCapture::NewFileName() {
  return Format(S_T_1, DateTime::Now().ToString(kTimeStamp),
                Utils::GetRandString(kSuffixMin, kSuffixMax, true));
}

std::string VTCapture::CaptureCamera(const Ref<engine::Camera>& camera, int generalId) {
  std::string path = GetPath(NewFileName());
  // `Clear` removes the folder itself, so it has to be made again before writing.
  core::VTUtility::EnsureDirectory(path);
  Ptr<ICameraCapture> capture = FindService<ICameraCapture>();
  if (!capture || !camera || !capture->CaptureToJpeg(camera, path)) return "";
  return path;
}

std::string VTCapture::CaptureScreenShot() {
  std::string path = GetPath(NewFileName());
  core::VTUtility::EnsureDirectory(path);
  return path;
}

}  // namespace vt::app
