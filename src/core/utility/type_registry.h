#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::core {

// The run-time type registry: code modules and the types they make known, each with a full
// name, a public flag and the names of the interfaces it implements. Modules register their
// types in their `Install()`; the life-cycle monitor looks up the types of an interface.
struct TypeInfo {
  std::string fullName;
  bool isPublic = true;
  std::vector<std::string> interfaces;
  // The type's static "GetInstance", for types that are found and then asked for their instance
  // (the interface says what the instance holds); empty for the others.
  std::function<std::any()> GetInstance;
};

struct ModuleInfo {
  std::string fullName;
  std::vector<TypeInfo> types;
};

// Adds `type` to the module of that name, which is made when missing.
void RegisterType(std::string_view moduleName, TypeInfo type);
// Forgets every module (tests).
void ClearTypeRegistry();

namespace VTUtility {
// The modules as they were at the first call; later registrations are not seen here.
const std::vector<ModuleInfo>& Assemblies();
// The first cached module whose full name contains `assemblyName`, ignoring case; null if none.
const ModuleInfo* GetAssembly(std::string_view assemblyName);
// Public types of the named module, or of every cached module when the name is empty.
std::vector<const TypeInfo*> GetPublicTypes(std::string_view assemblyName = {});
std::vector<const TypeInfo*> GetInterfaceTypes(std::string_view interfaceName,
                                               std::string_view assemblyName = {});
// The first type of all current modules whose full name equals `className`, ignoring case.
const TypeInfo* GetRefType(std::string_view className);
}  // namespace VTUtility

}  // namespace vt::core
