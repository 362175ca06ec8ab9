#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"

namespace vt::engine {

class SceneObject;
class Component;
class Value;

using ValueList = List<Value>;
using ValueMap = Map<std::string, Value>;

// The kinds a `Value` can hold; descriptions name a field's kind with them.
enum class ValueKind { Null, Bool, Int, Double, String, List, Map, ObjectRef, ComponentRef };

// The small variant through which authored fields are read and written and named methods take
// their argument: loading, cloning, calls by name and the content packer's checks all speak it.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}             // NOLINT(google-explicit-constructor)
  Value(bool value) : data_(value) {}  // NOLINT(google-explicit-constructor)
  // Any integer type; an unsigned one above the int64 range wraps, as the server's never are.
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  Value(I value) : data_(static_cast<std::int64_t>(value)) {}   // NOLINT
  Value(double value) : data_(value) {}                         // NOLINT
  Value(float value) : data_(static_cast<double>(value)) {}     // NOLINT
  Value(std::string value) : data_(std::move(value)) {}         // NOLINT
  Value(std::string_view value) : data_(std::string(value)) {}  // NOLINT
  Value(const char* value) : data_(std::string(value)) {}       // NOLINT
  Value(ValueList value) : data_(std::move(value)) {}           // NOLINT
  Value(ValueMap value) : data_(std::move(value)) {}            // NOLINT
  Value(Ref<SceneObject> value) : data_(std::move(value)) {}    // NOLINT
  Value(Ref<Component> value) : data_(std::move(value)) {}      // NOLINT

  ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
  bool IsNull() const { return Kind() == ValueKind::Null; }

  // Each accessor throws `ArgumentError` naming both kinds when the value holds another kind;
  // `AsInt` and `AsDouble` accept either number, `AsInt` only a whole double in range.
  bool AsBool() const;
  std::int64_t AsInt() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const ValueList& AsList() const;
  const ValueMap& AsMap() const;
  // A null value reads as a null reference, as an unset reference field.
  Ref<SceneObject> AsObject() const;
  Ref<Component> AsComponent() const;

  // Same kind and equal content; lists and maps compare item by item, references by identity.
  bool operator==(const Value& other) const;

  // A short text form for logs and error messages.
  std::string ToString() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueList, ValueMap,
               Ref<SceneObject>, Ref<Component>>
      data_;
};

std::string_view ValueKindName(ValueKind kind);

}  // namespace vt::engine
