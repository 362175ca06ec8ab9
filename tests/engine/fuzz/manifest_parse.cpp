// A bundle manifest comes with a download. Any text either parses into a manifest whose bundles
// all lie inside the bundle folder and whose text parses back to the same manifest, or is
// refused with an error; nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/bundle_manifest.h"

namespace {

// An absolute name, or one with a ".." part.
bool LeavesFolder(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vt::engine::BundleManifest;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<BundleManifest> manifest = BundleManifest::Parse(text, "fuzz", &error);
  if (!manifest) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const std::string& bundle : manifest->GetAllBundles()) {
    if (LeavesFolder(bundle)) __builtin_trap();
    (void)manifest->GetDirectDependencies(bundle);
    (void)manifest->Digest(bundle);
  }
  std::optional<BundleManifest> again = BundleManifest::Parse(manifest->ToText(), "again");
  if (!again || again->ToText() != manifest->ToText()) __builtin_trap();
  return 0;
}
