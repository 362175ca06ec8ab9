#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt::core {

// The client's built-in text resources, read by name. The asset layer installs its reader at
// start; with none installed every resource is missing.
class IBuiltinResources {
 public:
  virtual ~IBuiltinResources() = default;
  virtual std::optional<std::string> LoadText(std::string_view name) = 0;
};

IBuiltinResources* BuiltinResources();
// Installs `resources` (not owned; null removes it).
void SetBuiltinResources(IBuiltinResources* resources);

}  // namespace vt::core
