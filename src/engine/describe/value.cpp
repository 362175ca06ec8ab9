/*
 * Implements the checked reads, comparison and text form of `Value`, a variant whose alternative
 * index doubles as its kind. The accessors look for their own alternative and end in a shared
 * throw when another is held. Equality and `ToString` switch on the kind first and then go through
 * those same accessors, so they never ask for a kind that is not there. Both recurse through lists
 * and maps. The order of `ValueKind` must therefore match the order of the variant's alternatives.
 */
#include "engine/describe/value.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/error.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::engine {
namespace {

// Being `[[noreturn]]`, this lets the accessors end in a call to it without a return statement.
[[noreturn]] void ThrowKind(ValueKind wanted, ValueKind held) {
  throw ArgumentError(fmt::format("expected a value of kind {}, found {}", ValueKindName(wanted),
                                  ValueKindName(held)));
}

// Beyond this a double no longer holds every integer exactly, nor fits an int64 safely.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

}  // namespace

// Wording for error messages, so references are spelled out in full.
std::string_view ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Double: return "double";
    case ValueKind::String: return "string";
    case ValueKind::List: return "list";
    case ValueKind::Map: return "map";
    case ValueKind::ObjectRef: return "object reference";
    case ValueKind::ComponentRef: return "component reference";
  }
  return "unknown";
}

bool Value::AsBool() const {
  if (const bool* value = std::get_if<bool>(&data_)) return *value;
  ThrowKind(ValueKind::Bool, Kind());
}

// A double converts only when nothing is lost: 3.0 gives 3, while 2.5 throws. A bool is not taken
// as a number and throws too.
std::int64_t Value::AsInt() const {
  if (const std::int64_t* value = std::get_if<std::int64_t>(&data_)) return *value;
  if (const double* value = std::get_if<double>(&data_)) {
    // The range test has to come before the cast, since converting a double outside the int64
    // range is undefined behaviour. NaN and the infinities are turned away here as well.
    if (std::isfinite(*value) && std::trunc(*value) == *value &&
        std::fabs(*value) <= kLargestExactInteger) {
      return static_cast<std::int64_t>(*value);
    }
    throw ArgumentError(fmt::format("{} is not a whole number in range", *value));
  }
  ThrowKind(ValueKind::Int, Kind());
}

double Value::AsDouble() const {
  if (const double* value = std::get_if<double>(&data_)) return *value;
  if (const std::int64_t* value = std::get_if<std::int64_t>(&data_)) {
    // Above 2^53 this rounds to a nearby double: 9007199254740993 reads as 9007199254740992.
    return static_cast<double>(*value);
  }
  ThrowKind(ValueKind::Double, Kind());
}

// The reference points into this value, so it lasts only until the value is destroyed or assigned
// anew. The same holds for `AsList` and `AsMap`.
const std::string& Value::AsString() const {
  if (const std::string* value = std::get_if<std::string>(&data_)) return *value;
  ThrowKind(ValueKind::String, Kind());
}

const ValueList& Value::AsList() const {
  if (const ValueList* value = std::get_if<ValueList>(&data_)) return *value;
  ThrowKind(ValueKind::List, Kind());
}

const ValueMap& Value::AsMap() const {
  if (const ValueMap* value = std::get_if<ValueMap>(&data_)) return *value;
  ThrowKind(ValueKind::Map, Kind());
}

Ref<SceneObject> Value::AsObject() const {
  // Must come first: a null value holds no reference alternative, so it would otherwise reach the
  // throw.
  if (IsNull()) return nullptr;
  if (const auto* value = std::get_if<Ref<SceneObject>>(&data_)) return *value;
  ThrowKind(ValueKind::ObjectRef, Kind());
}

Ref<Component> Value::AsComponent() const {
  if (IsNull()) return nullptr;
  if (const auto* value = std::get_if<Ref<Component>>(&data_)) return *value;
  ThrowKind(ValueKind::ComponentRef, Kind());
}

bool Value::operator==(const Value& other) const {
  // No conversion between numbers: int 1 and double 1.0 are unequal, although `AsInt` reads 1 from
  // both. Likewise a null value differs from an object reference that is null.
  if (Kind() != other.Kind()) return false;
  switch (Kind()) {
    case ValueKind::Null: return true;
    case ValueKind::Bool: return AsBool() == other.AsBool();
    case ValueKind::Int: return AsInt() == other.AsInt();
    case ValueKind::Double: return AsDouble() == other.AsDouble();
    case ValueKind::String: return AsString() == other.AsString();
    case ValueKind::List: {
      const ValueList& mine = AsList();
      const ValueList& theirs = other.AsList();
      // A null list equals only another null list, not an empty one. This is settled before either
      // is counted or indexed.
      if (mine.IsNull() || theirs.IsNull()) return mine.IsNull() == theirs.IsNull();
      if (mine.Count() != theirs.Count()) return false;
      for (int i = 0; i < mine.Count(); ++i) {
        if (!(mine[i] == theirs[i])) return false;
      }
      return true;
    }
    case ValueKind::Map: {
      const ValueMap& mine = AsMap();
      const ValueMap& theirs = other.AsMap();
      if (mine.IsNull() || theirs.IsNull()) return mine.IsNull() == theirs.IsNull();
      if (mine.Count() != theirs.Count()) return false;
      // One direction is enough: keys are unique and the counts agree, so finding each of our keys
      // in the other map leaves it no extra ones. The order of entries does not matter.
      for (const auto& [key, value] : mine) {
        const Value* found = theirs.Find(key);
        if (found == nullptr || !(*found == value)) return false;
      }
      return true;
    }
    case ValueKind::ObjectRef: return AsObject() == other.AsObject();
    case ValueKind::ComponentRef: return AsComponent() == other.AsComponent();
  }
  return false;
}

std::string Value::ToString() const {
  switch (Kind()) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return AsBool() ? "true" : "false";
    case ValueKind::Int: return fmt::format("{}", AsInt());
    case ValueKind::Double: return fmt::format("{}", AsDouble());
    // Quotes tell the string "1" from the number 1, but quotes inside the text are not escaped, so
    // the result is not meant for parsing.
    case ValueKind::String: return fmt::format("\"{}\"", AsString());
    case ValueKind::List: {
      const ValueList& list = AsList();
      std::string text = "[";
      for (int i = 0; i < list.Count(); ++i) {
        // The separator goes before each item but the first: 1, "a" and null give [1, "a", null].
        if (i > 0) text += ", ";
        text += list[i].ToString();
      }
      return text + "]";
    }
    case ValueKind::Map: {
      std::string text = "{";
      bool first = true;
      for (const auto& [key, value] : AsMap()) {
        if (!first) text += ", ";
        first = false;
        text += fmt::format("{}: {}", key, value.ToString());
      }
      return text + "}";
    }
    case ValueKind::ObjectRef: {
      // A reference can be of object kind and still be null, so the pointer is tested before the
      // name is read.
      SceneObject* object = AsObject().Get();
      return object ? fmt::format("object '{}'", object->Name()) : "null object";
    }
    case ValueKind::ComponentRef: {
      Component* component = AsComponent().Get();
      return component
                 ? fmt::format("{} on '{}'", component->TypeName(), component->Object().Name())
                 : "null component";
    }
  }
  return "?";
}

}  // namespace vt::engine
