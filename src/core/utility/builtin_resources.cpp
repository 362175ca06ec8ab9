#include "core/utility/builtin_resources.h"

namespace vt::core {
namespace {
IBuiltinResources* installed = nullptr;
}  // namespace

IBuiltinResources* BuiltinResources() {
  return installed;
}
void SetBuiltinResources(IBuiltinResources* resources) {
  installed = resources;
}

}  // namespace vt::core
