// Bundle files and manifests come from downloads: parsing any bytes must end in a result or a
// `BundleError`, never a crash or a read outside the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    auto entries = vt::engine::ParseBundle(bytes, "fuzz.bytes");
    vt::engine::Bundle bundle("fuzz.bytes", "", {bytes.begin(), bytes.end()}, entries, nullptr);
    for (const auto& asset : bundle.LoadAllAssets()) (void)asset->Bytes().size();
    // Rejecting the input is a right answer; only a crash, a leak or a wrong result is a fault.
  } catch (const vt::engine::BundleError&) {  // NOLINT(bugprone-empty-catch)
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)vt::engine::BundleManifest::Parse(text, "fuzz");
  return 0;
}
