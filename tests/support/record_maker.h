#pragma once

#include <cstdint>
#include <random>

#include "base/ptr.h"
#include "protocol/runtime/descriptor.h"

namespace vt::testing {

// Makes arbitrary valid records of any class from a seed: optional fields left out at random,
// empty and short lists and maps, extreme numbers, empty, multi-byte and odd texts. The same seed
// makes the same records.
class RecordMaker {
 public:
  explicit RecordMaker(uint64_t seed) : random_(seed) {}

  Ptr<protocol::TBase> Make(const protocol::RecordDescriptor& descriptor);
  void Fill(protocol::TBase& record);

  // Nesting below this depth keeps optional records out and containers empty.
  int maxDepth = 4;
  int maxItems = 3;
  // The chance that an optional field is set.
  double setChance = 0.6;

 private:
  void FillAt(protocol::TBase& record, int depth);
  void Value(void* slot, const protocol::TypeDescriptor& type, int depth);
  int64_t Integer(int64_t min, int64_t max);
  std::string Text();
  int Count(int depth);

  std::mt19937_64 random_;
};

}  // namespace vt::testing
