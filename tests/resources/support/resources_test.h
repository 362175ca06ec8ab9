#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/loader/vt_loader.h"
#include "app/support/app_test.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/scene/scene.h"
#include "resources/loader/bundle_manager.h"
#include "resources/resources_install.h"

namespace vt::testing {

// The client's services with the resource loader installed over a built-in bundle folder that
// the test fills with real bundle files and a manifest.
class ResourcesTest : public AppTest {
 protected:
  ResourcesTest() {
    std::filesystem::create_directories(AbsFolder());
    resources::Install();
  }
  ~ResourcesTest() override { app::VTLoader::SetLoader(nullptr); }

  std::filesystem::path AbsFolder() const { return DataFolder() / "builtin" / "abs"; }

  // A template of the packer's form: a root with the given children (JSON array text).
  static std::string TemplateJson(long long id, const std::string& children = "[]",
                                  const std::string& components = "[]") {
    return R"({"kind": "screen", "id": )" + std::to_string(id) +
           R"(, "root": {"name": "root", "components": )" + components + R"(, "children": )" +
           children + "}}";
  }
  // Writes bundle `name` holding one asset of `type`.
  void WriteBundle(const std::string& name, engine::AssetType type, const std::string& bytes,
                   const std::string& assetName = "main") {
    engine::BundleWriter writer;
    writer.Add(assetName, type, bytes);
    WriteFile(AbsFolder() / name, writer.Build());
  }
  void WriteTemplate(int64_t resId, const std::string& json = TemplateJson(1)) {
    WriteBundle(resources::BundleManager::GetAssetName(resId), engine::AssetType::Template, json);
  }
  // Writes the manifest and reads it in.
  void WriteManifest(const engine::BundleManifest& manifest) {
    WriteBundle("Windows", engine::AssetType::Manifest, manifest.ToText(),
                engine::BundleManifest::kAssetName);
    bool done = false;
    resources::BundleManager::Instance()->Init([&] { done = true; });
    StepUntil([&] { return done; });
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  // Steps frames (reads finish on worker threads) until `done` holds; fails after 5 s.
  void StepUntil(const std::function<bool()>& done, int maxFrames = 2000,
                 double secondsPerFrame = kFrameSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Step(secondsPerFrame);
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(done());
  }
  // Steps until no bundle read is pending.
  void Settle() {
    StepUntil([] { return resources::BundleManager::Instance()->TaskSize() == 0; });
    StepFrames(5);
  }
};

}  // namespace vt::testing
