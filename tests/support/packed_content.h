#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/loader/vt_loader.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "protocol/config/const_dict.h"
#include "protocol/runtime/record_codec.h"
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

// The packed template `id` of `resourceType` made in `scene` under `parent` and bound, as the
// client makes it; null when the content does not have it.
inline Ref<engine::SceneObject> PackedInstance(engine::Scene& scene, int id,
                                               int resourceType = kScreenResource,
                                               engine::Transform* parent = nullptr) {
  Ptr<engine::SceneTemplate> parsed =
      engine::SceneTemplate::Parse(PackedTemplate(id, resourceType), std::to_string(id));
  if (!parsed) return nullptr;
  engine::TemplateInstance instance = parsed->Instantiate(scene, parent);
  if (!instance.root) return nullptr;
  ui::VTRefData::Bind(instance);
  return instance.root;
}

// The constant texts the client ships, as its table bundle holds them; empty when it has none.
inline Map<int32_t, protocol::String> ShippedTexts() {
  const std::filesystem::path path = std::filesystem::path(VT_BUILTIN_DIR) / "abs" / "tables.bytes";
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  data::ConstStringDict texts;
  for (const engine::BundleEntry& e : engine::ParseBundle(bytes, path.string())) {
    if (e.name == "Configure/thrift/ConstStringDict") {
      protocol::RecordCodec::Deserialize(std::span<const uint8_t>(bytes).subspan(e.offset, e.size),
                                         texts);
    }
  }
  return texts.StrDicts() ? texts.StrDicts() : Map<int32_t, protocol::String>::Make();
}

// Loads UI components from the packed content at once, as the bundle loader would a frame later:
// through the loader front (`app::VTLoader`) and through the framework's loads of units
// (`core::IResourceLoader`, which `app::LoadUnder` uses). `Install` puts it behind both and
// `Uninstall` takes it away; a template the content lacks fails the load.
class PackedComponents final : public app::IVTL, public core::IResourceLoader {
 public:
  explicit PackedComponents(engine::Scene& scene) : scene_(scene) {}
  static void Install(const Ptr<PackedComponents>& components) {
    app::VTLoader::SetLoader(components);
    core::VTServices::Instance()->Register<core::IResourceLoader>(components);
  }
  static void Uninstall() {
    app::VTLoader::SetLoader(nullptr);
    core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
  }
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    if (hold) {
      held.push_back([this, request, onLoaded] { Load(request, onLoaded); });
      return;
    }
    Ref<engine::SceneObject> made =
        Make(request.id, static_cast<int>(request.resType), request.parent.Get());
    if (!made) {
      if (request.onFailed) request.onFailed();
      return;
    }
    if (onLoaded) onLoaded(app::VTLAsset{made, nullptr}, false);
  }
  void Load(const core::IResourceLoader::Request& request,
            Callback<void(core::PoolUnitResult)> onLoaded) override {
    if (holdUnits) {
      held.push_back([this, request, onLoaded] { Load(request, onLoaded); });
      return;
    }
    Ref<engine::SceneObject> made = Make(request.id, request.resType, request.parent.Get());
    if (onLoaded) onLoaded(core::PoolUnitResult{made, !made});
  }
  // The ids asked for, in order.
  std::vector<int> loads;
  // While set, loads through the loader front wait for `Release`, as a slow bundle would.
  bool hold = false;
  // While set, loads of units (`app::LoadUnder`) wait for `Release` too.
  bool holdUnits = false;
  void Release() {
    hold = false;
    holdUnits = false;
    std::vector<std::function<void()>> waiting;
    waiting.swap(held);
    for (auto& load : waiting) load();
  }

 private:
  std::vector<std::function<void()>> held;
  Ref<engine::SceneObject> Make(int id, int resourceType, engine::Transform* parent) {
    loads.push_back(id);
    return PackedInstance(scene_, id, resourceType, parent);
  }

  engine::Scene& scene_;
};

}  // namespace vt::testing
