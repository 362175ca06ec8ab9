#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/error.h"
#include "engine/describe/value.h"
#include "engine/scene/component_hooks.h"

namespace vt::engine {

class Component;
class ComponentRegistry;

// One authored field of a component type: loading, cloning and the packer read and write it
// through `Value`s.
struct FieldDescription {
  std::string name;
  ValueKind kind = ValueKind::Null;  // Null: a `Value` field, which takes any kind
  // For a `ComponentRef` field: the C++ type it needs, so a wrong component is refused.
  const std::type_info* referenceType = nullptr;
  std::function<Value(const Component&)> get;
  // Throws `ArgumentError` for a value of the wrong kind.
  std::function<void(Component&, const Value&)> set;
};

// A method that can be called by name: messages, calls by name, content's event bindings.
struct MethodDescription {
  std::string name;
  bool takesValue = false;  // `void(const Value&)` rather than `void()`
  std::function<void(Component&, const Value&)> call;
};

// A list of calls that a component runs when something happens to it (a toggle's `onChange`):
// content binds named methods to it (`on: {onChange: Screen.OnSound}`). `bind` adds a call of
// the method `method` of `target` to the list of `owner`.
struct EventDescription {
  std::string name;
  std::function<void(Component& owner, const Ref<Component>& target, const std::string& method)>
      bind;
};

// What the engine knows of one component type: its name, its authored fields and its named
// methods, and how to make one. Written once per type, in an install function.
class ComponentDescription {
 public:
  const std::string& Name() const { return name_; }
  const std::type_info& Type() const { return *type_; }
  const std::vector<FieldDescription>& Fields() const { return fields_; }
  const std::vector<MethodDescription>& Methods() const { return methods_; }
  const std::vector<EventDescription>& Events() const { return events_; }
  const FieldDescription* FindField(std::string_view name) const;
  const MethodDescription* FindMethod(std::string_view name) const;
  const EventDescription* FindEvent(std::string_view name) const;
  const ComponentTypeFacts& Facts() const { return facts_; }
  // False for a type with no constructor without arguments: it cannot be added by name.
  bool CanCreate() const { return facts_.create != nullptr; }

 private:
  friend class ComponentRegistry;
  template <class>
  friend class ComponentDescriber;

  std::string name_;
  const std::type_info* type_ = nullptr;
  ComponentTypeFacts facts_;
  std::vector<FieldDescription> fields_;
  std::vector<MethodDescription> methods_;
  std::vector<EventDescription> events_;
};

template <class M>
struct RefTarget;
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

// How a C++ field type reads from and writes to a `Value`.
template <class M, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
  static constexpr ValueKind kKind = ValueKind::Bool;
  static Value To(bool value) { return Value(value); }
  static bool From(const Value& value) { return value.AsBool(); }
};
template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr ValueKind kKind = ValueKind::Int;
  static Value To(M value) { return Value(static_cast<std::int64_t>(value)); }
  static M From(const Value& value) { return static_cast<M>(value.AsInt()); }
};
template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_enum_v<M>>> {
  static constexpr ValueKind kKind = ValueKind::Int;
  static Value To(M value) { return Value(static_cast<std::int64_t>(value)); }
  static M From(const Value& value) { return static_cast<M>(value.AsInt()); }
};
template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static constexpr ValueKind kKind = ValueKind::Double;
  static Value To(M value) { return Value(static_cast<double>(value)); }
  static M From(const Value& value) { return static_cast<M>(value.AsDouble()); }
};
template <>
struct ValueTraits<std::string> {
  static constexpr ValueKind kKind = ValueKind::String;
  static Value To(const std::string& value) { return Value(value); }
  static std::string From(const Value& value) { return value.AsString(); }
};
template <>
struct ValueTraits<Value> {
  static constexpr ValueKind kKind = ValueKind::Null;
  static Value To(const Value& value) { return value; }
  static Value From(const Value& value) { return value; }
};
template <>
struct ValueTraits<ValueList> {
  static constexpr ValueKind kKind = ValueKind::List;
  static Value To(const ValueList& value) { return Value(value); }
  static ValueList From(const Value& value) {
    return value.IsNull() ? ValueList() : value.AsList();
  }
};
template <>
struct ValueTraits<ValueMap> {
  static constexpr ValueKind kKind = ValueKind::Map;
  static Value To(const ValueMap& value) { return Value(value); }
  static ValueMap From(const Value& value) { return value.IsNull() ? ValueMap() : value.AsMap(); }
};
template <>
struct ValueTraits<Ref<SceneObject>> {
  static constexpr ValueKind kKind = ValueKind::ObjectRef;
  static Value To(const Ref<SceneObject>& value) { return Value(value); }
  static Ref<SceneObject> From(const Value& value) { return value.AsObject(); }
};
// A reference to a component of type `T` (or any component, for `Ref<Component>`).
template <class T>
struct ValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr ValueKind kKind = ValueKind::ComponentRef;
  static Value To(const Ref<T>& value) { return Value(Ref<Component>(value)); }
  static Ref<T> From(const Value& value) {
    Ref<Component> component = value.AsComponent();
    if (!component) return nullptr;
    Ref<T> typed = RefCast<T>(component);
    if (!typed) throw ArgumentError("component reference of the wrong type");
    return typed;
  }
};
// Vectors read as lists of numbers.
template <int N, class E, glm::qualifier Q>
struct ValueTraits<glm::vec<N, E, Q>> {
  static constexpr ValueKind kKind = ValueKind::List;
  static Value To(const glm::vec<N, E, Q>& value) {
    ValueList list = ValueList::Make();
    for (int i = 0; i < N; ++i) list.Add(Value(static_cast<double>(value[i])));
    return Value(list);
  }
  static glm::vec<N, E, Q> From(const Value& value) {
    const ValueList& list = value.AsList();
    if (list.Count() != N) throw ArgumentError("vector of the wrong length");
    glm::vec<N, E, Q> result;
    for (int i = 0; i < N; ++i) result[i] = static_cast<E>(list[i].AsDouble());
    return result;
  }
};
// A sequence of any described type reads as a list (and a list of references is remapped in a
// clone like a single one).
template <class E>
struct ValueTraits<std::vector<E>> {
  static constexpr ValueKind kKind = ValueKind::List;
  static Value To(const std::vector<E>& value) {
    ValueList list = ValueList::Make();
    for (const E& item : value) list.Add(ValueTraits<E>::To(item));
    return Value(list);
  }
  static std::vector<E> From(const Value& value) {
    std::vector<E> result;
    if (value.IsNull()) return result;
    for (const Value& item : value.AsList()) result.push_back(ValueTraits<E>::From(item));
    return result;
  }
};

// Fills the description of component type `T`; handed to the function given to
// `ComponentRegistry::Register<T>`:
//
//   registry.Register<Spinner>([](ComponentDescriber<Spinner>& d) {
//     d.Field("speed", &Spinner::speed).Method("Reverse", &Spinner::Reverse);
//   });
template <class T>
class ComponentDescriber {
 public:
  ComponentDescriber(ComponentDescription& description, const ComponentRegistry& registry)
      : description_(description), registry_(registry) {}

  // The registered name; by default the class name without its namespace.
  ComponentDescriber& Name(std::string name) {
    description_.name_ = std::move(name);
    return *this;
  }

  // A data member of `T` (or of a base of it).
  template <class M, class C>
  ComponentDescriber& Field(std::string name, M C::* member) {
    static_assert(std::is_base_of_v<C, T>, "a field of the described type or a base of it");
    FieldDescription field;
    field.name = std::move(name);
    field.kind = ValueTraits<M>::kKind;
    field.referenceType = ReferenceType<M>();
    field.get = [member](const Component& component) {
      return ValueTraits<M>::To(static_cast<const T&>(component).*member);
    };
    field.set = [member](Component& component, const Value& value) {
      static_cast<T&>(component).*member = ValueTraits<M>::From(value);
    };
    return Add(std::move(field));
  }

  // A field read and written through methods: `M Get() const` and `void Set(M)` (M may come
  // by const reference), or through functions `M get(const T&)` and `void set(T&, M)`, for a
  // field that is kept in another form (an asset held by name).
  template <class G, class S>
  ComponentDescriber& Property(std::string name, G getter, S setter) {
    using M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    FieldDescription field;
    field.name = std::move(name);
    field.kind = ValueTraits<M>::kKind;
    field.referenceType = ReferenceType<M>();
    field.get = [getter](const Component& component) {
      return ValueTraits<M>::To(std::invoke(getter, static_cast<const T&>(component)));
    };
    field.set = [setter](Component& component, const Value& value) {
      std::invoke(setter, static_cast<T&>(component), ValueTraits<M>::From(value));
    };
    return Add(std::move(field));
  }

  // A method callable by name, without an argument or with one `Value`.
  template <class C>
  ComponentDescriber& Method(std::string name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "a method of the described type or a base of it");
    MethodDescription described;
    described.name = std::move(name);
    described.call = [method](Component& component, const Value&) {
      (static_cast<T&>(component).*method)();
    };
    return Add(std::move(described));
  }
  template <class C>
  ComponentDescriber& Method(std::string name, void (C::*method)(const Value&)) {
    static_assert(std::is_base_of_v<C, T>, "a method of the described type or a base of it");
    MethodDescription described;
    described.name = std::move(name);
    described.takesValue = true;
    described.call = [method](Component& component, const Value& argument) {
      (static_cast<T&>(component).*method)(argument);
    };
    return Add(std::move(described));
  }

  // An event list content can bind methods to: `bind(T& owner, const Ref<Component>& target,
  // const std::string& method)` adds the call to the owner's list.
  template <class F>
  ComponentDescriber& Event(std::string name, F bind) {
    EventDescription described;
    described.name = std::move(name);
    described.bind = [bind](Component& owner, const Ref<Component>& target,
                            const std::string& method) {
      bind(static_cast<T&>(owner), target, method);
    };
    return Add(std::move(described));
  }

  // Takes on the fields, methods and events of an already registered base type.
  template <class Base>
  ComponentDescriber& Inherit();

 private:
  template <class M>
  static const std::type_info* ReferenceType() {
    if constexpr (ValueTraits<M>::kKind == ValueKind::ComponentRef) {
      return &typeid(typename RefTarget<M>::type);
    } else {
      return nullptr;
    }
  }
  // A name given twice is a fault in the description: it would make loading ambiguous.
  ComponentDescriber& Add(FieldDescription field) {
    if (description_.FindField(field.name) != nullptr) {
      throw ArgumentError("field " + field.name + " described twice");
    }
    description_.fields_.push_back(std::move(field));
    return *this;
  }
  ComponentDescriber& Add(MethodDescription method) {
    if (description_.FindMethod(method.name) != nullptr) {
      throw ArgumentError("method " + method.name + " described twice");
    }
    description_.methods_.push_back(std::move(method));
    return *this;
  }
  ComponentDescriber& Add(EventDescription event) {
    if (description_.FindEvent(event.name) != nullptr) {
      throw ArgumentError("event " + event.name + " described twice");
    }
    description_.events_.push_back(std::move(event));
    return *this;
  }

  ComponentDescription& description_;
  const ComponentRegistry& registry_;
};

}  // namespace vt::engine
