/*
 * Walks a component registry and writes its descriptions as one JSON text, with a list of fields
 * and a list of methods per component. Components keep the order in which the registry returns
 * them. Nothing is cached, so each call reflects the registry as it stands then.
 */
#include "engine/describe/description_json.h"

#include <nlohmann/json.hpp>

#include "engine/describe/component_registry.h"

namespace vt::engine {
namespace {

// Spellings are part of the JSON format and differ from `ValueKindName` for references: "object"
// here, "object reference" there. A new kind needs a case, or it is written as "null", which
// readers take to mean any.
const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Double: return "double";
    case ValueKind::String: return "string";
    case ValueKind::List: return "list";
    case ValueKind::Map: return "map";
    case ValueKind::ObjectRef: return "object";
    case ValueKind::ComponentRef: return "component";
  }
  return "null";
}

}  // namespace

std::string DescribeComponentsAsJson(const ComponentRegistry& registry) {
  nlohmann::json components = nlohmann::json::array();
  for (const ComponentDescription* description : registry.All()) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& field : description->Fields()) {
      // Each inner pair starts with a string, so nlohmann builds an object here, not an array of
      // arrays.
      fields.push_back({{"name", field.name}, {"kind", KindName(field.kind)}});
    }
    nlohmann::json methods = nlohmann::json::array();
    for (const auto& method : description->Methods()) {
      methods.push_back({{"name", method.name}, {"takesValue", method.takesValue}});
    }
    components.push_back({{"name", description->Name()}, {"fields", fields}, {"methods", methods}});
  }
  return nlohmann::json{{"components", components}}.dump(1);
}

}  // namespace vt::engine
