#include "component_catalog.h"

#include <nlohmann/json.hpp>

#include "engine/describe/component_registry.h"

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

namespace {

const char* KindName(engine::ValueKind kind) {
  switch (kind) {
    case engine::ValueKind::Null: return "null";
    case engine::ValueKind::Bool: return "bool";
    case engine::ValueKind::Int: return "int";
    case engine::ValueKind::Double: return "double";
    case engine::ValueKind::String: return "string";
    case engine::ValueKind::List: return "list";
    case engine::ValueKind::Map: return "map";
    case engine::ValueKind::ObjectRef: return "object";
    case engine::ValueKind::ComponentRef: return "component";
  }
  return "null";
}

}  // namespace

ComponentCatalog ComponentCatalog::FromRegistry(const engine::ComponentRegistry& registry) {
  ComponentCatalog catalog;
  for (const engine::ComponentDescription* description : registry.All()) {
    Type type;
    type.name = description->Name();
    for (const auto& field : description->Fields()) {
      type.fields.push_back({field.name, KindName(field.kind)});
    }
    for (const auto& method : description->Methods()) {
      type.methods.push_back({method.name, method.takesValue});
    }
    catalog.Add(std::move(type));
  }
  return catalog;
}

std::string ComponentCatalog::ToJson() const {
  nlohmann::json components = nlohmann::json::array();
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
  types_[name] = std::move(type);
}

const ComponentCatalog::Type* ComponentCatalog::Find(std::string_view name) const {
  auto found = types_.find(name);
  return found == types_.end() ? nullptr : &found->second;
}

}  // namespace vt::packer
