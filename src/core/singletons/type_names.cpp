/*
 * Turns compiler type names into readable ones with the C++ ABI demangler, falling back to the raw
 * name when that fails.
 */
#include "core/singletons/type_names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vt::core {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its buffer with malloc, so it is freed with `std::free`.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string name = FullTypeName(type);
  // Template arguments go first, so that their own namespaces do not count.
  if (auto open = name.find('<'); open != std::string::npos) name.erase(open);
  // "a::Box<b::Item>" is "a::Box" by now and ends as "Box".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace vt::core
