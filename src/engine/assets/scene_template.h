#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/assets/asset.h"

namespace vt::engine {

class AssetDecoders;
class Scene;
class SceneObject;
class Transform;

// A method of a component that an event of a node calls, as the template binds it.
struct TemplateBinding {
  Ref<SceneObject> object;
  std::string event;
  std::string component;
  std::string method;
};

// What one instantiation made: the root, the nodes that carry an element id (the screen's
// binding table is built from them), and the event bindings.
struct TemplateInstance {
  Ref<SceneObject> root;
  std::vector<std::pair<long long, Ref<SceneObject>>> elements;
  std::vector<TemplateBinding> bindings;
  // Whether the template authors its root active; `InstantiateAsleep` leaves that to its caller.
  bool rootActive = true;
  Ref<SceneObject> Element(long long id) const;
};

// A scene template: a tree of named objects with components by type name and their authored
// fields, as the content packer writes it (JSON). Instantiating builds the tree in a scene with
// every field set before any component wakes; fields that refer to nodes of the template point
// at the new objects (or their components).
class SceneTemplate final : public AssetObject {
 public:
  // Nothing, with `error` naming `name`, when the text is no template.
  static Ptr<SceneTemplate> Parse(std::string_view text, std::string_view name,
                                  std::string* error = nullptr);
  ~SceneTemplate() override;

  const std::string& Name() const { return name_; }
  const std::string& Kind() const { return kind_; }
  long long Id() const { return id_; }

  // Builds the tree under `parent` (a root without one). A component type the registry does not
  // know, or a field value it refuses, is logged naming the template and left out; the rest of
  // the tree is still made.
  TemplateInstance Instantiate(Scene& scene, Transform* parent = nullptr) const;
  // The same tree with its root left inactive, so nothing in it has woken yet: the caller
  // finishes the instance (its binding table) and then activates the root when `rootActive`.
  TemplateInstance InstantiateAsleep(Scene& scene, Transform* parent = nullptr) const;
  // The row template of the list node with element id `listId`, for lists that make their rows;
  // null when that node has none.
  Ptr<SceneTemplate> ItemTemplate(long long listId) const;

  struct Node;

 private:
  SceneTemplate() = default;

  std::string name_;
  std::string kind_;
  long long id_ = 0;
  std::shared_ptr<const Node> root_;
};

// Registers the decoder that makes `SceneTemplate`s of template assets.
void InstallTemplateDecoder(AssetDecoders& decoders);
// Registers the decoders of the asset types the assets module owns itself: templates and
// manifests. Textures, meshes, clips, sounds and fonts are decoded by their own modules.
void InstallAssetDecoders(AssetDecoders& decoders);

}  // namespace vt::engine
