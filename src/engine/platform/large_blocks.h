#pragma once

#include <cstddef>

namespace vt::engine {

// Blocks of at least this size (a decoded land, a 1280 by 720 picture, a packer's buffer) are
// taken from the system on their own and handed back the moment they are freed.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;
// A heap gives its free top back to the system once it reaches this size.
inline constexpr std::size_t kHeapTopKeptBytes = std::size_t{1} << 20;

// Sets the allocator so, once a process (the engine does it when it starts). By default the C
// library raises the first size to the largest block freed so far, up to 32 MiB, and the second
// to twice that: once the start-up's picture thread had decoded and packed the maps' lands,
// some 27 MiB of its buffers stayed resident at the top of that thread's heap, freed but never
// returned, where `malloc_trim` does not reach. Fixed sizes keep both from growing. A block of
// 1 MiB taken from the system on its own made some of the hub's frames twice as slow.
void ReturnLargeBlocksToTheSystem();

}  // namespace vt::engine
