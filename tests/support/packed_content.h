#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/bundle_format.h"
#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "resources/loader/vt_loader.h"
#include "ui/framework/binding/vt_ref_data.h"

// The templates of the built-in content as the packer leaves them, for tests that play screens and
// components from what the client ships.
namespace vt::testing {

inline constexpr int kSceneTemplateResource = 12;
inline constexpr int kScreenResource = 15;
inline constexpr int kComponentResource = 16;
// A packed file is named by its resource type times this base plus its id.
inline constexpr int64_t kPackedIdBase = 100000000000000000LL;

// The packed template `id` of `resourceType`, as JSON; empty when the content does not have it.
inline std::string PackedTemplate(int id, int resourceType = kScreenResource) {
  const std::filesystem::path path = std::filesystem::path(VT_BUILTIN_DIR) / "abs" /
                                     (std::to_string(resourceType * kPackedIdBase + id) + ".bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  for (const engine::BundleEntry& e : engine::ParseBundle(bytes, path.string())) {
    if (e.name == "template") {
      return std::string(reinterpret_cast<const char*>(bytes.data() + e.offset), e.size);
    }
  }
  return {};
}

// Loads UI components from the packed content at once, as the bundle loader would a frame later.
class PackedComponents final : public resources::IVTL {
 public:
  explicit PackedComponents(engine::Scene& scene) : scene_(scene) {}
  void Load(const resources::VTLRequest& request, resources::VTLLoaded onLoaded) override {
    loads.push_back(request.id);
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        PackedTemplate(request.id, static_cast<int>(request.resType)), std::to_string(request.id));
    if (!parsed) return;
    engine::TemplateInstance instance = parsed->Instantiate(scene_, request.parent.Get());
    if (!instance.root) return;
    ui::VTRefData::Bind(instance);
    if (onLoaded) onLoaded(resources::VTLAsset{instance.root, nullptr}, false);
  }
  // The ids asked for, in order.
  std::vector<int> loads;

 private:
  engine::Scene& scene_;
};

}  // namespace vt::testing
