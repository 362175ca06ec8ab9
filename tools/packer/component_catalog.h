#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::packer {

// The component types templates may use, with their authored fields and named methods, as the
// engine's component registry describes them. Read from the registry's JSON description:
//   {"components": [{"name": "Label", "fields": [{"name": "text", "kind": "string"}],
//                    "methods": [{"name": "Refresh", "takesValue": false}]}]}
// Field kinds: null (any), bool, int, double, string, list, map, object, component.
class ComponentCatalog {
 public:
  struct Field {
    std::string name;
    std::string kind;
  };
  struct Method {
    std::string name;
    bool takesValue = false;
  };
  struct Type {
    std::string name;
    std::vector<Field> fields;
    std::vector<Method> methods;
    const Field* FindField(std::string_view field) const;
    const Method* FindMethod(std::string_view method) const;
  };

  static std::optional<ComponentCatalog> FromJson(std::string_view text, std::string* error);
  // Everything registered in `registry`, for a program that installs the components itself.
  static ComponentCatalog FromRegistry(const engine::ComponentRegistry& registry);
  std::string ToJson() const;

  void Add(Type type);
  const Type* Find(std::string_view name) const;
  int Count() const { return static_cast<int>(types_.size()); }

 private:
  std::map<std::string, Type, std::less<>> types_;
};

}  // namespace vt::packer
