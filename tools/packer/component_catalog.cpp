/*
 * Keeps component types by name and moves them between memory and JSON. FromJson fills a catalog
 * through Add, FromRegistry runs the engine's own description through FromJson, and ToJson writes
 * the same layout back. Lookups return pointers into the catalog, or null for an unknown name, so
 * the catalog must outlive them.
 */
#include "component_catalog.h"

#include <nlohmann/json.hpp>

#include "engine/describe/component_registry.h"
#include "engine/describe/description_json.h"

namespace vt::packer {

const ComponentCatalog::Field* ComponentCatalog::Type::FindField(std::string_view field) const {
  for (const auto& known : fields) {
    if (known.name == field) return &known;
  }
  return nullptr;
}

const ComponentCatalog::Method* ComponentCatalog::Type::FindMethod(std::string_view method) const {
  for (const auto& known : methods) {
    if (known.name == method) return &known;
  }
  return nullptr;
}

std::optional<ComponentCatalog> ComponentCatalog::FromJson(std::string_view text,
                                                           std::string* error) {
  // `at` throws when a key is missing while `value` falls back to a default, so a component or
  // member without a name fails the whole text, but a field without a kind is read as "null". The
  // catch turns such an exception into an empty result and passes on its message.
  try {
    auto json = nlohmann::json::parse(text);
    ComponentCatalog catalog;
    for (const auto& entry : json.at("components")) {
      Type type;
      type.name = entry.at("name").get<std::string>();
      for (const auto& field : entry.value("fields", nlohmann::json::array())) {
        type.fields.push_back({field.at("name").get<std::string>(), field.value("kind", "null")});
      }
      for (const auto& method : entry.value("methods", nlohmann::json::array())) {
        type.methods.push_back(
            {method.at("name").get<std::string>(), method.value("takesValue", false)});
      }
      catalog.Add(std::move(type));
    }
    return catalog;
  } catch (const std::exception& fault) {
    if (error != nullptr) *error = fault.what();
    return std::nullopt;
  }
}

ComponentCatalog ComponentCatalog::FromRegistry(const engine::ComponentRegistry& registry) {
  // One form of the descriptions: the engine writes it, the packer reads it.
  std::string error;
  auto catalog = FromJson(engine::DescribeComponentsAsJson(registry), &error);
  if (!catalog) throw std::logic_error("component descriptions do not read back: " + error);
  return std::move(*catalog);
}

std::string ComponentCatalog::ToJson() const {
  nlohmann::json components = nlohmann::json::array();
  // The map is ordered by name, so the text does not depend on the order in which types were
  // added.
  for (const auto& [name, type] : types_) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& field : type.fields)
      fields.push_back({{"name", field.name}, {"kind", field.kind}});
    nlohmann::json methods = nlohmann::json::array();
    for (const auto& method : type.methods) {
      methods.push_back({{"name", method.name}, {"takesValue", method.takesValue}});
    }
    components.push_back({{"name", name}, {"fields", fields}, {"methods", methods}});
  }
  return nlohmann::json{{"components", components}}.dump(1);
}

void ComponentCatalog::Add(Type type) {
  std::string name = type.name;
  // A second type with the same name replaces the first.
  types_[name] = std::move(type);
}

const ComponentCatalog::Type* ComponentCatalog::Find(std::string_view name) const {
  auto found = types_.find(name);
  return found == types_.end() ? nullptr : &found->second;
}

}  // namespace vt::packer
