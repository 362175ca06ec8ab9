// Texts the start fetches from the network or is handed by the platform: the list of installed
// files with their digests, a web page's settings and the browser build's SDK data. Any bytes
// read or are refused, and no name of the digest list leads outside the application's folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/logging/x_logger.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/vt_game_sdk_callback.h"
#include "startup/update/app_info_ctrl.h"
#include "support/fuzz_text.h"

namespace {

bool Below(const std::filesystem::path& root, const std::string& name) {
  std::filesystem::path joined = (root / name).lexically_normal();
  auto [end, unused] = std::mismatch(root.begin(), root.end(), joined.begin(), joined.end());
  (void)unused;
  return end == root.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path root = "/app/root";
  vt::startup::DigestList digests = vt::startup::MD5InfoCtrl::ParseDigestList(text);
  for (const auto& [name, digest] : digests) {
    if (!Below(root, name)) __builtin_trap();
  }
  (void)vt::startup::InAppWebData::FromJson(text);
  vt::startup::WebGLCommonSdk::Facts facts;
  (void)vt::startup::WebGLCommonSdk::Init(text, facts);
  return 0;
}
