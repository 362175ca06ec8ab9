/*
 * Keeps, for each scene, the lists of enabled cameras, renderers and outlines. A component finds
 * its module with For and is added or removed as it is enabled and disabled; the lists hold plain
 * pointers, so an item must be removed before it is destroyed.
 */
#include "engine/render/render_module.h"

#include <algorithm>

#include "base/error.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace vt::engine {
namespace {

// The modules alive now, one per scene. Components find theirs here when they are enabled;
// there is rarely more than one scene, so a short list serves.
struct ModuleEntry {
  const Scene* scene;
  Ref<RenderModule> module;
};
std::vector<ModuleEntry> liveModules;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

RenderModule::RenderModule(Scene& scene) : scene_(&scene) {
  if (For(scene) != nullptr) {
    throw InvalidOperationError("the scene has a render module already");
  }
  InstallBuiltInShaders(shaders_);
  defaultMaterial_ = MakePtr<Material>(shaders_.Find(shader_names::kUnlitColor), "Default");
  liveModules.push_back({&scene, Ref<RenderModule>(this)});
  // Components enabled before the module existed found none to join, so they are gathered here.
  for (const Ref<Camera>& camera : scene.FindComponents<Camera>()) {
    if (camera->IsActiveAndEnabled()) Add(*camera);
  }
  for (const Ref<Renderer>& renderer : scene.FindComponents<Renderer>()) {
    if (renderer->IsActiveAndEnabled()) Add(*renderer);
  }
  for (const Ref<Outline>& outline : scene.FindComponents<Outline>()) {
    if (outline->IsActiveAndEnabled()) Add(*outline);
  }
}

RenderModule::~RenderModule() {
  // A renderer that outlives the module must forget its slot, or Add on a later module would take
  // it for listed and skip it.
  for (Renderer* renderer : renderers_) renderer->moduleSlot_ = -1;
  std::erase_if(liveModules, [&](const ModuleEntry& entry) { return entry.scene == scene_; });
}

RenderModule* RenderModule::For(const Scene& scene) {
  for (const ModuleEntry& entry : liveModules) {
    if (entry.scene == &scene) return entry.module.Get();
  }
  return nullptr;
}

const std::vector<Camera*>& RenderModule::Cameras() {
  if (!camerasSorted_) {
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
      // Equal depths fall back to the id, so the order does not hang on which camera was added
      // first.
      return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->Id() < b->Id();
    });
    camerasSorted_ = true;
  }
  return cameras_;
}

Camera* RenderModule::MainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->IsMain()) return camera;
  }
  return nullptr;
}

void RenderModule::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
  cameras_.push_back(&camera);
  camerasSorted_ = false;
}

void RenderModule::Remove(Camera& camera) {
  // Erasing keeps the order of the rest, so a sorted list stays sorted.
  Erase(cameras_, &camera);
}

// Renderers keep their index in the list, so that a screen enabling or disabling thousands of
// them costs no search.
void RenderModule::Add(Renderer& renderer) {
  if (renderer.moduleSlot_ >= 0) return;
  renderer.moduleSlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&renderer);
}

void RenderModule::Remove(Renderer& renderer) {
  int slot = renderer.moduleSlot_;
  // The slot alone proves nothing, as another module may have given it; the pointer must match
  // too.
  if (slot < 0 || slot >= static_cast<int>(renderers_.size()) || renderers_[slot] != &renderer) {
    return;
  }
  // The last renderer takes the freed slot: removing slot 1 of five moves slot 4 there. When the
  // removed one is itself last, it gets its slot written back, so -1 must be set after.
  renderers_[slot] = renderers_.back();
  renderers_[slot]->moduleSlot_ = slot;
  renderers_.pop_back();
  renderer.moduleSlot_ = -1;
}

void RenderModule::Add(Outline& outline) {
  if (std::find(outlines_.begin(), outlines_.end(), &outline) != outlines_.end()) return;
  outlines_.push_back(&outline);
}

void RenderModule::Remove(Outline& outline) {
  Erase(outlines_, &outline);
}

}  // namespace vt::engine
