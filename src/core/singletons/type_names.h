#pragma once

#include <string>
#include <typeinfo>

namespace vt::core {

// The full name of a type with its namespaces ("vt::core::VTServices"), as objects and log lines
// name the framework's classes.
std::string FullTypeName(const std::type_info& type);
// The name without namespaces or template arguments ("VTServices").
std::string SimpleTypeName(const std::type_info& type);

}  // namespace vt::core
