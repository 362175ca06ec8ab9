/*
 * Replaces the global allocation operators with ones that draw on `malloc` or `aligned_alloc` and
 * count while a flag is on. The new operators go through two helpers that count before allocating,
 * and the delete operators all end in `free`, which accepts memory from either source.
 */
#pragma once

// The global operator new and delete of a test program, counting the allocations made while
// `counting` is on. Include it in exactly one source of a program: the operators replace the
// standard library's for the whole program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace vt::testing::counting_new {

// Atomic because the operators can run on several threads at once.
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

}  // namespace vt::testing::counting_new

namespace {

using vt::testing::counting_new::allocations;
using vt::testing::counting_new::counting;

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  // `malloc(0)` may return null, which would look like a failure, so an empty request takes one
  // byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as `aligned_alloc` expects: 20 bytes at 16 become
  // (20 + 15) / 16 * 16 = 32. Size 0 stays 0 and takes one full alignment below.
  std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Failure has to come back as null here; an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
