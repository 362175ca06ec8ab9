/*
 * Fills a record with random values by walking its descriptor: FillAt goes over the fields and
 * writes them through Value, which calls FillAt again for a struct and itself for list items, map
 * keys and map values. The depth handed down this recursion is what ends it. Every draw comes from
 * the one generator `random_`, so adding, dropping or reordering a draw changes what a given seed
 * makes from there on.
 */
#include "support/record_maker.h"

#include <array>
#include <limits>
#include <string>

#include "base/error.h"

namespace vt::testing {
namespace {

using protocol::Binary;
using protocol::EntrySink;
using protocol::FieldDescriptor;
using protocol::RecordDescriptor;
using protocol::String;
using protocol::TBase;
using protocol::TypeDescriptor;
using protocol::TypeKind;

// Optional structs and containers stop at maxDepth, but a required struct is filled whatever the
// depth, so a class that requires itself would recurse without end. Depth 16 is still filled, 17
// throws.
constexpr int kRequiredChainLimit = 16;

class MakerSink final : public EntrySink {
 public:
  MakerSink(std::function<void(void*)> key, std::function<void(void*)> value)
      : key_(std::move(key)), value_(std::move(value)) {}
  void Key(void* key) override { key_(key); }
  void Value(void* value) override { value_(value); }

 private:
  std::function<void(void*)> key_;
  std::function<void(void*)> value_;
};

}  // namespace

Ptr<TBase> RecordMaker::Make(const RecordDescriptor& descriptor) {
  Ptr<TBase> record = descriptor.create();
  FillAt(*record, 0);
  return record;
}

void RecordMaker::Fill(TBase& record) {
  FillAt(record, 0);
}

void RecordMaker::FillAt(TBase& record, int depth) {
  if (depth > kRequiredChainLimit) throw InvalidOperationError("required records nest endlessly");
  const RecordDescriptor& descriptor = record.Descriptor();
  char* members = descriptor.members(&record);
  std::bernoulli_distribution set(setChance);
  for (const FieldDescriptor& field : descriptor.fields) {
    bool deep = depth >= maxDepth;
    bool reference = field.type->kind == TypeKind::Struct;
    // The draw comes before the depth test, so an optional field uses up a draw even where the
    // depth then leaves it out.
    if (!field.required && (!set(random_) || (deep && reference))) continue;
    Value(members + field.offset, *field.type, depth);
    if (!field.required) *reinterpret_cast<bool*>(members + field.isset_offset) = true;
  }
}

int RecordMaker::Count(int depth) {
  if (depth >= maxDepth) return 0;
  // With maxItems 3, the cases for min, 0 and -1 all give 0 here, as does a quarter of the uniform
  // draws, so about 7 containers in 12 are empty.
  return static_cast<int>(Integer(0, maxItems));
}

int64_t RecordMaker::Integer(int64_t min, int64_t max) {
  // Extremes and small numbers come up far more often than a uniform draw would give them.
  switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
    case 0: return min;
    case 1: return max;
    // Zero is pulled to the nearer bound when the range lacks it, as -1 is in the next case: in 0
    // to 255 the -1 becomes 0.
    case 2: return std::max<int64_t>(min, std::min<int64_t>(max, 0));
    case 3: return std::max<int64_t>(min, std::min<int64_t>(max, -1));
    default: return std::uniform_int_distribution<int64_t>(min, max)(random_);
  }
}

std::string RecordMaker::Text() {
  static constexpr std::array<std::string_view, 8> kPieces = {
      "", "abc", "关羽", "Zhao Yun", "é", "\xf0\x9f\x90\x89", "a b\tc\n", "{0}, ;\"'"};
  std::string text;
  int pieces = static_cast<int>(std::uniform_int_distribution<int>(0, 3)(random_));
  for (int i = 0; i < pieces; ++i) {
    text += kPieces[std::uniform_int_distribution<std::size_t>(0, kPieces.size() - 1)(random_)];
  }
  return text;
}

void RecordMaker::Value(void* slot, const TypeDescriptor& type, int depth) {
  switch (type.kind) {
    case TypeKind::Bool: *static_cast<bool*>(slot) = Integer(0, 1) != 0; return;
    case TypeKind::Byte:
      *static_cast<int8_t*>(slot) = static_cast<int8_t>(Integer(-128, 127));
      return;
    case TypeKind::I16:
      *static_cast<int16_t*>(slot) = static_cast<int16_t>(Integer(-32768, 32767));
      return;
    case TypeKind::I32:
      *static_cast<int32_t*>(slot) = static_cast<int32_t>(
          Integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      return;
    case TypeKind::I64:
      *static_cast<int64_t*>(slot) =
          Integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
      return;
    case TypeKind::Double: {
      static constexpr std::array<double, 6> kDoubles = {0.0,       -1.5, 1e308,
                                                         -4.9e-324, 0.1,  123456789.125};
      *static_cast<double*>(slot) =
          kDoubles[std::uniform_int_distribution<std::size_t>(0, kDoubles.size() - 1)(random_)];
      return;
    }
    case TypeKind::String: *static_cast<String*>(slot) = String(Text()); return;
    case TypeKind::Binary: {
      std::string bytes(static_cast<std::size_t>(Integer(0, 6)), '\0');
      for (char& byte : bytes) byte = static_cast<char>(Integer(0, 255));
      *static_cast<Binary*>(slot) = Binary(bytes);
      return;
    }
    case TypeKind::Struct: FillAt(*type.slot->make(slot), depth + 1); return;
    case TypeKind::List: {
      int count = Count(depth);
      type.list->make(slot, count);
      // Items count one level deeper than their list, and the fields of a struct item one more: a
      // struct in a list at depth 0 is filled at depth 2.
      for (int i = 0; i < count; ++i) Value(type.list->append(slot), *type.item, depth + 1);
      return;
    }
    case TypeKind::Map: {
      int count = Count(depth);
      type.map->make(slot);
      // `fill_entry` hands the key and value slots to this sink. The lambdas borrow locals of this
      // call, so the sink must not be kept beyond it.
      MakerSink sink([&](void* key) { Value(key, *type.key, depth + 1); },
                     [&](void* value) { Value(value, *type.item, depth + 1); });
      for (int i = 0; i < count; ++i) type.map->fill_entry(slot, sink);
      return;
    }
  }
}

}  // namespace vt::testing
