#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "base/error.h"
#include "base/ref.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::core {

// The kind of value one serialised element of a binding table holds.
enum class VTRefElementType : int {
  None = 0,
  Int = 1,
  Long = 2,
  Float = 3,
  Bool = 4,
  String = 5,
  Vector3 = 101,
  Vector4 = 102,
  UObject = 200,
  ArrayI32 = 301,
  ArrayI64 = 302,
  ArrayFloat = 303,
  ArrayBool = 304,
  ArrayString = 305,
  ArrayVector3 = 401,
  ArrayVector4 = 402,
  ArrayUObject = 500,
  Enum = 1000,
  SerializaString = 2000,
};

// One element of a binding table as a template stores it; only the slot `elementType` names
// is meaningful.
struct VTRefElement {
  int id = 0;
  std::string alias;
  VTRefElementType elementType = VTRefElementType::None;
  bool invalid = false;
  int intVal = 0;
  int64_t longVal = 0;
  float floatVal = 0;
  bool boolVal = false;
  std::string stringVal;
  glm::vec3 vect3Val{0};
  glm::vec4 vect4Val{0};
  engine::Value uObj;  // a reference to a scene object or component
  std::vector<int> arrayI32;
  std::vector<int64_t> arrayI64;
  std::vector<float> arrayFloat;
  std::vector<bool> arrayBool;
  std::vector<std::string> arrayString;
  std::vector<glm::vec3> arrayVector3;
  std::vector<glm::vec4> arrayVector4;
  std::vector<engine::Value> arrayUObj;
};

// The binding table of a UI template: parts (scene objects and components) and plain values by
// small integer element id and optional alias text. Screens address their parts through it and
// never by name. The screens' own table component implements the primitives; the typed
// accessors are built on them.
class IVTRefData : public engine::Component {
 public:
  virtual bool Exist(int id) const = 0;
  // The stored value, or null.
  virtual const engine::Value* GetElement(int id) const = 0;
  virtual const engine::Value* GetElement(std::string_view alias) const = 0;
  virtual void SetElement(int id, engine::Value val) = 0;
  virtual void RemoveElement(int id) = 0;
  // Every id, in the table's order.
  virtual std::vector<int> Ids() const = 0;

  // The scene object an element stands for (its own, or its component's), or null.
  Ref<engine::SceneObject> GetEngineElementSceneObject(int id) const {
    return SceneObjectOf(GetElement(id));
  }
  // The transform of the element's scene object, or null.
  engine::Transform* GetEngineElementTransform(int id) const {
    Ref<engine::SceneObject> object = GetEngineElementSceneObject(id);
    return object ? &object->GetTransform() : nullptr;
  }
  // The element as a component of type T: the stored component, else the T on its object (added
  // in safe mode when missing).
  template <class T>
  Ref<T> GetEngineElement(int id, bool safeMode = false) const {
    return EngineElementOf<T>(GetElement(id), safeMode);
  }
  template <class T>
  Ref<T> GetEngineElement(std::string_view alias, bool safeMode = false) const {
    return EngineElementOf<T>(GetElement(alias), safeMode);
  }
  template <class T>
  bool IsThat(int id) const {
    return static_cast<bool>(GetEngineElement<T>(id));
  }
  // Every element that is (or whose object carries) a T, by id.
  template <class T>
  std::map<int, Ref<T>> GetElements() const {
    std::map<int, Ref<T>> found;
    for (int id : Ids()) {
      if (Ref<T> element = GetEngineElement<T>(id)) found.emplace(id, element);
    }
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetElementList() const {
    std::vector<Ref<T>> found;
    for (int id : Ids()) {
      if (Ref<T> element = GetEngineElement<T>(id)) found.push_back(element);
    }
    return found;
  }
  // Runs `action` on the plain value of an id when it holds one that reads as a T.
  template <class T>
  void VTRefSet(int id, const std::function<void(const T&)>& action) const {
    if (std::optional<T> value = ValueAs<T>(GetElement(id))) action(*value);
  }
  // The array value of an id, items that do not read as a T left out; empty when none.
  template <class T>
  std::vector<T> GetArrayElement(int id) const {
    return ArrayOf<T>(GetElement(id));
  }
  template <class T>
  std::vector<T> GetArrayElement(std::string_view alias) const {
    return ArrayOf<T>(GetElement(alias));
  }
  template <class T>
  void VTRefEngineElementSet(int id, const std::function<void(T&)>& action) const {
    if (Ref<T> element = GetEngineElement<T>(id)) action(*element);
  }
  template <class T>
  void VTRefSetAll(const std::function<void(int, T&)>& action) const {
    for (auto& [id, element] : GetElements<T>()) {
      if (element) action(id, *element);
    }
  }
  template <class T, class R>
  R VTRefGet(int id, const std::function<R(T&)>& function) const {
    Ref<T> element = GetEngineElement<T>(id);
    return element ? function(*element) : R();
  }
  template <class T>
  void VTRefSearch(const std::function<bool(T&)>& condition,
                   const std::function<void(T&)>& action) const {
    for (const Ref<T>& element : GetElementList<T>()) {
      if (element && condition(*element)) return action(*element);
    }
  }
  template <class T>
  void VTRefSearchAll(const std::function<bool(T&)>& condition,
                      const std::function<void(T&)>& action) const {
    for (const Ref<T>& element : GetElementList<T>()) {
      if (element && condition(*element)) action(*element);
    }
  }

 private:
  template <class T>
  static std::optional<T> ValueAs(const engine::Value* value) {
    if (value == nullptr || value->IsNull()) return std::nullopt;
    try {
      if constexpr (std::is_same_v<T, bool>) {
        return value->AsBool();
      } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(value->AsInt());
      } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value->AsDouble());
      } else if constexpr (std::is_same_v<T, std::string>) {
        return value->AsString();
      } else {
        return std::nullopt;
      }
    } catch (const ArgumentError&) {
      return std::nullopt;  // a value of another kind
    }
  }
  template <class T>
  static std::vector<T> ArrayOf(const engine::Value* value) {
    std::vector<T> items;
    if (value == nullptr || value->Kind() != engine::ValueKind::List) return items;
    for (const engine::Value& item : value->AsList()) {
      if (std::optional<T> typed = ValueAs<T>(&item)) items.push_back(*typed);
    }
    return items;
  }
  static Ref<engine::SceneObject> SceneObjectOf(const engine::Value* value) {
    if (value == nullptr) return nullptr;
    if (value->Kind() == engine::ValueKind::ObjectRef) return value->AsObject();
    if (value->Kind() == engine::ValueKind::ComponentRef) {
      Ref<engine::Component> component = value->AsComponent();
      return component ? Ref<engine::SceneObject>(&component->Object()) : nullptr;
    }
    return nullptr;
  }
  template <class T>
  static Ref<T> EngineElementOf(const engine::Value* value, bool safeMode) {
    if (value == nullptr) return nullptr;
    if (value->Kind() == engine::ValueKind::ComponentRef) {
      if (Ref<T> direct = RefCast<T>(value->AsComponent())) return direct;
    }
    Ref<engine::SceneObject> object = SceneObjectOf(value);
    if (!object) return nullptr;
    Ref<T> found = object->GetComponent<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      if (!found && safeMode) found = object->AddComponent<T>();
    }
    return found;
  }
};

// A component that owns a binding table and remembers the pooled units it placed, which go
// back to their pools in its destroy step.
class IPoolUnit;
class IVTRefDataMono {
 public:
  virtual ~IVTRefDataMono() = default;
  virtual Ref<IVTRefData> RefData() = 0;
  virtual void AddPoolUnits(IPoolUnit& unit) = 0;
};

}  // namespace vt::core
