#pragma once

#include <string>

namespace vt::engine {

class ComponentRegistry;

// The descriptions of every registered component type as JSON, the form the content packer
// reads to check templates:
//   {"components": [{"name": "Label", "fields": [{"name": "text", "kind": "string"}],
//                    "methods": [{"name": "Refresh", "takesValue": false}]}]}
// Field kinds: null (any), bool, int, double, string, list, map, object, component.
std::string DescribeComponentsAsJson(const ComponentRegistry& registry);

}  // namespace vt::engine
