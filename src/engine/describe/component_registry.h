#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "engine/describe/component_description.h"
#include "engine/scene/component.h"

namespace vt::engine {

// The registry of component types: each feature registers its components in its install
// function (never from a static initialiser); templates create them by name and the content
// packer checks names, fields and methods against `All()`. Owned by the engine.
class ComponentRegistry {
 public:
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // Registers `T` and fills its description with `describe(ComponentDescriber<T>&)`. Throws
  // `InvalidOperationError` for a type or name registered before.
  template <class T, class Describe>
  const ComponentDescription& Register(Describe&& describe) {
    auto description = NewDescription(typeid(T), ComponentTypeReader::Facts<T>());
    ComponentDescriber<T> describer(*description, *this);
    describe(describer);
    return Add(std::move(description));
  }
  template <class T>
  const ComponentDescription& Register() {
    return Register<T>([](ComponentDescriber<T>&) {});
  }

  // Null when nothing of that name or type was registered.
  const ComponentDescription* Find(std::string_view name) const;
  const ComponentDescription* Find(const std::type_info& type) const;
  template <class T>
  const ComponentDescription* Find() const {
    return Find(typeid(T));
  }
  // Every description, in the order of registration.
  std::vector<const ComponentDescription*> All() const;
  int Count() const { return static_cast<int>(descriptions_.size()); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>()(name);
    }
  };

  static std::unique_ptr<ComponentDescription> NewDescription(const std::type_info& type,
                                                              ComponentTypeFacts facts);
  const ComponentDescription& Add(std::unique_ptr<ComponentDescription> description);

  std::vector<std::unique_ptr<ComponentDescription>> descriptions_;
  std::unordered_map<std::string, const ComponentDescription*, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, const ComponentDescription*> byType_;
};

template <class T>
template <class Base>
ComponentDescriber<T>& ComponentDescriber<T>::Inherit() {
  static_assert(std::is_base_of_v<Base, T>, "inherit from a base of the described type");
  const ComponentDescription* base = registry_.Find<Base>();
  if (base == nullptr) throw InvalidOperationError("base component type is not registered");
  for (const FieldDescription& field : base->Fields()) Add(FieldDescription(field));
  for (const MethodDescription& method : base->Methods()) Add(MethodDescription(method));
  for (const EventDescription& event : base->Events()) Add(EventDescription(event));
  return *this;
}

// The class name of `type` without its namespace, as descriptions are named by default.
std::string ShortTypeName(const std::type_info& type);

}  // namespace vt::engine
