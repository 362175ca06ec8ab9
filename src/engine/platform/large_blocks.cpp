/*
 * Fixes two of glibc malloc's thresholds, the first call's work only; later calls return without
 * touching them.
 */
#include "engine/platform/large_blocks.h"

#include <malloc.h>

#include <mutex>

namespace vt::engine {

void ReturnLargeBlocksToTheSystem() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTopKeptBytes));
  });
}

}  // namespace vt::engine
