/*
 * Parses JSON text into a tree of constant nodes and builds copies of that tree in a scene. Parse
 * and ParseNode throw internally on bad data and turn the failure into null with a message.
 * Instantiation runs a Builder in three passes: Build makes the objects and sets plain fields,
 * ResolveReferences fills the fields that point at nodes, and ConnectBindings attaches events. The
 * passes cannot be swapped, since a reference may name a node built later. The root stays inactive
 * throughout, and Instantiate activates it last. The decoders at the end connect parsing to asset
 * loading.
 */
#include "engine/assets/scene_template.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

#include "base/log.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::engine {

// The parsed form of one object. The has flags separate an authored value from a default, so Build
// leaves the transform of a new object alone where the template says nothing.
struct SceneTemplate::Node {
  std::string name;
  bool hasElementId = false;
  long long elementId = 0;
  bool active = true;
  int layer = 0;
  bool hasPosition = false;
  glm::dvec3 position{0.0};
  // Euler angles in degrees and a local scale, for nodes of 3D scenes.
  bool hasRotation = false;
  glm::vec3 rotation{0.0f};
  bool hasScale = false;
  glm::vec3 scale{1.0f};
  struct ComponentSpec {
    std::string type;
    // Kept as raw JSON because the component's description is looked up only at build time, in the
    // registry of the target scene.
    nlohmann::json fields;
  };
  std::vector<ComponentSpec> components;
  std::vector<std::shared_ptr<const Node>> children;
  // The row template of a list. Build makes no objects from it; it is reached only through
  // ItemTemplate.
  std::shared_ptr<const Node> item;
  std::vector<std::array<std::string, 3>> bindings;  // event, component, method
};

namespace {

// Deeper trees are damaged data, not screens.
constexpr int kMaxDepth = 64;
constexpr const char* kRootKey = "root";

// An id or a layer: a whole number of the JSON. A fraction, or a number past the integer range
// (which JSON keeps as a float), is refused rather than converted.
template <class T>
T IntegerOf(const nlohmann::json& json, const char* key, T otherwise) {
  auto found = json.find(key);
  if (found == json.end()) return otherwise;
  bool fits = false;
  // The unsigned test comes first because is_number_integer is also true for unsigned numbers, and
  // a huge one read as int64 would turn negative. For an int layer, 3000000000 exceeds 2147483647
  // and is refused; 2.0 is stored as a float, matches neither branch and is refused too.
  if (found->is_number_unsigned()) {
    fits = found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  } else if (found->is_number_integer()) {
    const std::int64_t value = found->get<std::int64_t>();
    fits = value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
  }
  if (!fits) throw std::runtime_error(std::string("the ") + key + " is no whole number in range");
  return static_cast<T>(found->get<std::int64_t>());
}

std::shared_ptr<const SceneTemplate::Node> ParseNode(const nlohmann::json& json, int depth) {
  // The root has depth 0, so depth 64 is accepted and 65 refused. Children and items both add a
  // level, which also bounds the recursion of Build and FindItem.
  if (depth > kMaxDepth) throw std::runtime_error("nodes nest too deep");
  auto node = std::make_shared<SceneTemplate::Node>();
  if (!json.is_object()) throw std::runtime_error("a node is not an object");
  if (json.contains("id")) {
    node->hasElementId = true;
    node->elementId = IntegerOf<long long>(json, "id", 0);
  }
  // A node without a name takes its id as text, so id 12 becomes "12", and without an id it
  // becomes "node". A name of another JSON type throws, which fails the whole parse.
  node->name = json.value("name", node->hasElementId ? std::to_string(node->elementId) : "node");
  node->active = json.value("active", true);
  node->layer = IntegerOf<decltype(node->layer)>(json, "layer", 0);
  if (auto position = json.find("position"); position != json.end()) {
    // [x, y] or [x, y, z], relative to the parent: where the packer's layout put the node.
    if (!position->is_array() || position->size() < 2 || position->size() > 3) {
      throw std::runtime_error("a position is [x, y] or [x, y, z]");
    }
    node->hasPosition = true;
    // With [x, y] the loop stops after two axes and z keeps its default of 0.
    for (std::size_t axis = 0; axis < position->size(); ++axis) {
      node->position[static_cast<int>(axis)] = position->at(axis).get<double>();
    }
  }
  // Returns whether the key was present, which becomes the has flag. An absent key leaves the
  // output untouched, so scale stays 1 rather than 0.
  auto readVector = [&json](const char* key, glm::vec3& out) {
    auto found = json.find(key);
    if (found == json.end()) return false;
    if (!found->is_array() || found->size() != 3) {
      throw std::runtime_error(std::string("a ") + key + " is [x, y, z]");
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
      out[static_cast<int>(axis)] = found->at(axis).get<float>();
    }
    return true;
  };
  node->hasRotation = readVector("rotation", node->rotation);
  node->hasScale = readVector("scale", node->scale);
  // The type is required, as at throws without it, while fields may be left out and then count as
  // an empty object.
  for (const auto& component : json.value("components", nlohmann::json::array())) {
    node->components.push_back({component.at("type").get<std::string>(),
                                component.value("fields", nlohmann::json::object())});
  }
  for (const auto& child : json.value("children", nlohmann::json::array())) {
    node->children.push_back(ParseNode(child, depth + 1));
  }
  if (auto item = json.find("item"); item != json.end()) node->item = ParseNode(*item, depth + 1);
  for (const auto& binding : json.value("on", nlohmann::json::array())) {
    node->bindings.push_back({binding.at("event").get<std::string>(),
                              binding.at("component").get<std::string>(),
                              binding.at("method").get<std::string>()});
  }
  return node;
}

// Everything one instantiation needs while it builds.
struct Builder {
  // Borrowed, like the scene below, so a Builder must not outlive the instantiation call that made
  // it.
  const std::string& templateName;
  Scene& scene;
  TemplateInstance instance;
  // When labels repeat, the object built last wins here. FindNearest therefore uses this map only
  // after its walk through the tree has found nothing.
  std::map<std::string, Ref<SceneObject>> byLabel;  // element id or name -> object
  std::unordered_map<const SceneObject*, std::string> elementLabels;
  // A field that names a node, put aside until the whole tree exists. The owner is kept because
  // the search for the target starts from it.
  struct PendingReference {
    Ref<SceneObject> owner;
    Ref<Component> component;
    const FieldDescription* field;
    std::string target;
  };
  std::vector<PendingReference> references;

  // Converts nested lists and maps recursively; JSON null becomes an empty Value. An object with a
  // "ref" key inside a list or map is converted as an ordinary map, since Build looks for
  // references only at the top level of a field.
  Value ToValue(const nlohmann::json& json) {
    switch (json.type()) {
      case nlohmann::json::value_t::boolean: return json.get<bool>();
      case nlohmann::json::value_t::number_integer:
      case nlohmann::json::value_t::number_unsigned: return json.get<std::int64_t>();
      case nlohmann::json::value_t::number_float: return json.get<double>();
      case nlohmann::json::value_t::string: return json.get<std::string>();
      case nlohmann::json::value_t::array: {
        ValueList list = ValueList::Make();
        for (const auto& item : json) list.Add(ToValue(item));
        return list;
      }
      case nlohmann::json::value_t::object: {
        ValueMap map = ValueMap::Make();
        for (const auto& [key, item] : json.items()) map.Set(key, ToValue(item));
        return map;
      }
      default: return Value();
    }
  }

  // Works depth first, parent before children, and children in their listed order. That order
  // decides which node Element returns when an id repeats.
  Ref<SceneObject> Build(const SceneTemplate::Node& node, Transform* parent, bool isRoot) {
    Ref<SceneObject> object = scene.CreateObject(node.name, parent);
    // The root stays inactive while it is built, so components wake only once the whole tree and
    // its fields are in place.
    if (isRoot || !node.active) object->SetActive(false);
    if (node.layer != 0) object->SetLayer(node.layer);
    if (node.hasPosition) object->GetTransform().SetLocalPosition(node.position);
    if (node.hasRotation) object->GetTransform().SetLocalEulerAngles(node.rotation);
    if (node.hasScale) object->GetTransform().SetLocalScale(node.scale);
    if (node.hasElementId) {
      instance.elements.emplace_back(node.elementId, object);
      byLabel[std::to_string(node.elementId)] = object;
      elementLabels[object.Get()] = std::to_string(node.elementId);
    }
    byLabel[node.name] = object;
    for (const auto& wanted : node.components) {
      const ComponentDescription* description = scene.Registry().Find(wanted.type);
      if (description == nullptr) {
        LogError("template {}: unknown component {} on {}", templateName, wanted.type, node.name);
        continue;
      }
      // A component of that type already on the object is reused, so listing one type twice on a
      // node sets fields on the same component, the later values last.
      Ref<Component> component = object->GetComponent(wanted.type);
      if (!component) component = object->AddComponent(wanted.type);
      if (!component) continue;
      for (const auto& [name, value] : wanted.fields.items()) {
        const FieldDescription* field = description->FindField(name);
        if (field == nullptr) {
          LogError("template {}: {} has no field {}", templateName, wanted.type, name);
          continue;
        }
        // The target may be a sibling or child that has not been built yet, so the field is only
        // recorded here.
        if (value.is_object() && value.contains("ref")) {
          references.push_back({object, component, field, value["ref"].get<std::string>()});
          continue;
        }
        GuardedCall(fmt::format("template {}: field {}.{}", templateName, wanted.type, name),
                    [&] { field->set(*component, ToValue(value)); });
      }
    }
    for (const auto& [event, type, method] : node.bindings) {
      instance.bindings.push_back({object, event, type, method});
    }
    for (const auto& child : node.children) Build(*child, &object->GetTransform(), false);
    return object;
  }

  bool Names(const SceneObject& object, const std::string& label) const {
    if (object.Name() == label) return true;
    auto id = elementLabels.find(&object);
    return id != elementLabels.end() && id->second == label;
  }

  // The first node of `scope`'s subtree (itself included, in build order) that `label` names,
  // leaving out the subtree of `skip`, which was searched already.
  SceneObject* FindBelow(Transform& scope, const std::string& label, const Transform* skip) const {
    if (Names(scope.Object(), label)) return &scope.Object();
    for (int i = 0; i < scope.ChildCount(); ++i) {
      Transform& child = scope.GetChild(i);
      // The subtree to skip is always a direct child of the scope the search has widened to, so
      // deeper calls can pass nullptr.
      if (&child == skip) continue;
      if (SceneObject* found = FindBelow(child, label, nullptr)) return found;
    }
    return nullptr;
  }

  // The node nearest to the referring one: a template repeats names in its parts (every tab
  // has its "on"), and a part means its own. The search widens from the referring node to each
  // enclosing node in turn, up to the template's root.
  Ref<SceneObject> FindNearest(SceneObject& from, const std::string& label) const {
    // Example: tabs A and B each hold an "on", and a node "icon" under A refers to "on". The walk
    // searches icon, then A without icon, and stops at A's own "on" before B is ever visited.
    const Transform* searched = nullptr;
    for (Transform* scope = &from.GetTransform(); scope != nullptr; scope = scope->Parent()) {
      if (SceneObject* found = FindBelow(*scope, label, searched)) return Ref<SceneObject>(found);
      // Stops at the instance's root, so objects of the surrounding scene are not searched. This
      // relies on instance.root being set before references are resolved.
      if (&scope->Object() == instance.root.Get()) break;
      searched = scope;
    }
    auto found = byLabel.find(label);
    return found == byLabel.end() ? nullptr : found->second;
  }

  void ResolveReferences() {
    for (const auto& pending : references) {
      Ref<SceneObject> target =
          pending.owner ? FindNearest(*pending.owner, pending.target) : nullptr;
      if (!target || !pending.component) {
        LogError("template {}: reference #{} names no node", templateName, pending.target);
        continue;
      }
      Value value = target;
      // The template names a node even where the field wants a component, so the component is
      // looked up on that node. If the node has none of the wanted type, the field is given an
      // empty reference.
      if (pending.field->kind == ValueKind::ComponentRef) {
        value = Value(FindComponent(*target, pending.field->referenceType));
      }
      GuardedCall(fmt::format("template {}: field {}", templateName, pending.field->name),
                  [&] { pending.field->set(*pending.component, value); });
    }
  }

  // The component of type `type` on `from` or the nearest node above it, up to the root: the
  // packer lets a binding name only those.
  Ref<Component> FindAbove(SceneObject& from, const std::string& type) const {
    for (Transform* scope = &from.GetTransform(); scope != nullptr; scope = scope->Parent()) {
      if (Ref<Component> found = scope->Object().GetComponent(type)) return found;
      if (&scope->Object() == instance.root.Get()) break;
    }
    return nullptr;
  }

  // Adds each event binding's call to the event list of the node's component that has that
  // event. A binding that names no such event, component or method is logged and left out.
  void ConnectBindings() {
    for (const TemplateBinding& binding : instance.bindings) {
      SceneObject* object = binding.object.Get();
      if (object == nullptr) continue;
      Component* owner = nullptr;
      const EventDescription* event = nullptr;
      // The loop ends at the first component whose description has the event, leaving owner on
      // that component; the order of components decides when several have it.
      for (int i = 0; i < object->ComponentCount() && event == nullptr; ++i) {
        owner = &object->GetComponentAt(i);
        const ComponentDescription* description = owner->Description();
        event = description != nullptr ? description->FindEvent(binding.event) : nullptr;
      }
      if (event == nullptr) {
        LogError("template {}: nothing on {} has the event {}", templateName, object->Name(),
                 binding.event);
        continue;
      }
      // Unlike a field reference, a binding looks only at the object itself and upward. A button
      // whose handler sits on its parent finds it in the second step, but a handler on a sibling
      // is not found.
      Ref<Component> target = FindAbove(*object, binding.component);
      const ComponentDescription* targetType = target ? target->Description() : nullptr;
      if (targetType == nullptr || targetType->FindMethod(binding.method) == nullptr) {
        LogError("template {}: {} of {} calls {}.{}, which nothing on it or above it answers",
                 templateName, binding.event, object->Name(), binding.component, binding.method);
        continue;
      }
      GuardedCall(fmt::format("template {}: {} of {}", templateName, binding.event, object->Name()),
                  [&] { event->bind(*owner, target, binding.method); });
    }
  }

  static Ref<Component> FindComponent(const SceneObject& object, const std::type_info* type) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      Component& component = object.GetComponentAt(i);
      // A null type accepts the first component. Otherwise the match is exact, so a component of a
      // class derived from the wanted one does not count.
      if (type == nullptr || typeid(component) == *type) return Ref<Component>(&component);
    }
    return nullptr;
  }
};

}  // namespace

SceneTemplate::~SceneTemplate() = default;

Ptr<SceneTemplate> SceneTemplate::Parse(std::string_view text, std::string_view name,
                                        std::string* error) {
  // One try covers JSON syntax errors, values of the wrong type, a missing root and the errors
  // thrown by ParseNode, so callers see a single kind of failure.
  try {
    auto json = nlohmann::json::parse(text);
    // The constructor is private, so the object is made with new here instead of through a helper
    // such as make_shared.
    Ptr<SceneTemplate> parsed(std::shared_ptr<SceneTemplate>(new SceneTemplate()));
    parsed->name_ = std::string(name);
    parsed->kind_ = json.value("kind", "");
    parsed->id_ = IntegerOf<long long>(json, "id", 0);
    parsed->root_ = ParseNode(json.at(kRootKey), 0);
    return parsed;
  } catch (const std::exception& fault) {
    if (error != nullptr) *error = fmt::format("template {}: {}", name, fault.what());
    return nullptr;
  }
}

TemplateInstance SceneTemplate::InstantiateAsleep(Scene& scene, Transform* parent) const {
  Builder builder{name_, scene, {}, {}, {}};
  // The root must be stored before the next two passes, because FindNearest and FindAbove stop
  // their upward walks at it.
  builder.instance.root = builder.Build(*root_, parent, true);
  builder.ResolveReferences();
  builder.ConnectBindings();
  // Build made the root inactive whatever the template says, so the authored state travels
  // separately for whoever activates it.
  builder.instance.rootActive = root_->active;
  // A member of a local is not moved implicitly on return; without the move, the element and
  // binding lists would be copied.
  return std::move(builder.instance);
}

TemplateInstance SceneTemplate::Instantiate(Scene& scene, Transform* parent) const {
  TemplateInstance instance = InstantiateAsleep(scene, parent);
  // Now the tree is whole: activating the root wakes every component with its fields set.
  if (instance.root && instance.rootActive) instance.root->SetActive(true);
  return instance;
}

namespace {

// Searches children but not items, so a list inside a row template is found only by asking the
// template made for that row.
std::shared_ptr<const SceneTemplate::Node> FindItem(const SceneTemplate::Node& node, long long id) {
  if (node.hasElementId && node.elementId == id) return node.item;
  for (const auto& child : node.children) {
    if (auto found = FindItem(*child, id)) return found;
  }
  return nullptr;
}

}  // namespace

Ptr<SceneTemplate> SceneTemplate::ItemTemplate(long long listId) const {
  auto item = FindItem(*root_, listId);
  if (!item) return nullptr;
  Ptr<SceneTemplate> made(std::shared_ptr<SceneTemplate>(new SceneTemplate()));
  made->name_ = fmt::format("{} item {}", name_, listId);
  made->kind_ = "item";
  made->id_ = listId;
  // The node tree is shared, not copied, and the shared pointer keeps it alive even after the
  // enclosing template is gone.
  made->root_ = item;
  return made;
}

// A linear scan in build order; the first match wins when an id repeats, and an unknown id gives
// an empty reference.
Ref<SceneObject> TemplateInstance::Element(long long id) const {
  for (const auto& [elementId, object] : elements) {
    if (elementId == id) return object;
  }
  return nullptr;
}

void InstallTemplateDecoder(AssetDecoders& decoders) {
  decoders.Set(AssetType::Template, [](const Asset& asset) -> Ptr<AssetObject> {
    std::string error;
    auto parsed =
        SceneTemplate::Parse(asset.Text(), asset.BundleName() + "/" + asset.Name(), &error);
    // Parse reports failure by returning null, while this decoder reports it by throwing, so the
    // message is carried over into the exception.
    if (!parsed) throw BundleError(error);
    return parsed;
  });
}

void InstallAssetDecoders(AssetDecoders& decoders) {
  InstallTemplateDecoder(decoders);
  decoders.Set(AssetType::Manifest, [](const Asset& asset) -> Ptr<AssetObject> {
    std::string error;
    auto manifest =
        BundleManifest::Parse(asset.Text(), asset.BundleName() + "/" + asset.Name(), &error);
    if (!manifest) throw BundleError(error);
    // Parse yields the manifest by value, so it is moved into a shared object that can be returned
    // as an AssetObject.
    return MakePtr<BundleManifest>(std::move(*manifest));
  });
}

}  // namespace vt::engine
