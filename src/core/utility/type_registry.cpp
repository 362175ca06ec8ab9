#include "core/utility/type_registry.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace vt::core {
namespace {

std::deque<ModuleInfo> modules;  // a deque keeps earlier modules in place as others join
std::unique_ptr<std::vector<ModuleInfo>> cached;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void AddPublicTypes(const ModuleInfo& module, std::vector<const TypeInfo*>& out) {
  for (const TypeInfo& type : module.types) {
    if (type.isPublic) out.push_back(&type);
  }
}

}  // namespace

void RegisterType(std::string_view moduleName, TypeInfo type) {
  auto found = std::find_if(modules.begin(), modules.end(), [&](const ModuleInfo& module) {
    return module.fullName == moduleName;
  });
  if (found == modules.end()) {
    modules.push_back({std::string(moduleName), {}});
    found = modules.end() - 1;
  }
  found->types.push_back(std::move(type));
}

void ClearTypeRegistry() {
  modules.clear();
  cached.reset();
}

namespace VTUtility {

const std::vector<ModuleInfo>& Assemblies() {
  if (!cached) cached = std::make_unique<std::vector<ModuleInfo>>(modules.begin(), modules.end());
  return *cached;
}

const ModuleInfo* GetAssembly(std::string_view assemblyName) {
  std::string wanted = Lower(assemblyName);
  for (const ModuleInfo& module : Assemblies()) {
    if (Lower(module.fullName).find(wanted) != std::string::npos) return &module;
  }
  return nullptr;
}

std::vector<const TypeInfo*> GetPublicTypes(std::string_view assemblyName) {
  std::vector<const TypeInfo*> types;
  if (assemblyName.empty()) {
    for (const ModuleInfo& module : Assemblies()) AddPublicTypes(module, types);
  } else if (const ModuleInfo* module = GetAssembly(assemblyName)) {
    AddPublicTypes(*module, types);
  }
  return types;
}

std::vector<const TypeInfo*> GetInterfaceTypes(std::string_view interfaceName,
                                               std::string_view assemblyName) {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* type : GetPublicTypes(assemblyName)) {
    if (std::find(type->interfaces.begin(), type->interfaces.end(), interfaceName) !=
        type->interfaces.end()) {
      types.push_back(type);
    }
  }
  return types;
}

const TypeInfo* GetRefType(std::string_view className) {
  std::string wanted = Lower(className);
  for (const ModuleInfo& module : modules) {
    for (const TypeInfo& type : module.types) {
      if (Lower(type.fullName) == wanted) return &type;
    }
  }
  return nullptr;
}

}  // namespace VTUtility
}  // namespace vt::core
