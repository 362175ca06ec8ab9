#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/i_vt_ref_data.h"
#include "engine/describe/value.h"

namespace vt::engine {
struct TemplateInstance;
class CloneMap;
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::ui {

using core::VTRefElement;
using core::VTRefElementType;

// The binding table of a UI template: the only way screens, panels and list items reach the parts
// of their template, by small integer element id (and an optional alias), and the typed values
// authored with the template. Authored elements are kept as a list until the first look-up, which
// builds the id and alias maps once and lets the list go. A missing id or a value of another type
// answers the type's default and logs nothing.
class VTRefData final : public core::IVTRefData {
 public:
  // The authored face, for the template and authoring code; empty once the maps are built.
  std::vector<VTRefElement>& __list() { return list_; }
  bool mInited() const { return inited_; }

  bool Exist(int id) const override;
  bool IsNotExist(int id) const { return !Exist(id); }
  // The stored value, unconverted; null when missing.
  const engine::Value* GetElement(int id) const override;
  const engine::Value* GetElement(std::string_view alias) const override;
  // Registers a value under an id at run time (the alias map is left alone).
  void SetElement(int id, engine::Value val) override;
  void SetElement(int id, engine::Value val, VTRefElementType type);
  // Removes the first authored element of the id; the maps are never changed.
  void RemoveElement(int id) override;
  std::vector<int> Ids() const override;

  // The element type an id holds after the build (None when missing).
  VTRefElementType TypeOf(int id) const;
  // A plain value of exactly type T (int32, int64, float, bool, text, 3- and 4-vectors, or arrays
  // of these as std::vector); T's default when missing or of another type.
  template <class T>
  T Get(int id) const {
    return Typed<T>(Find(id));
  }
  template <class T>
  T Get(std::string_view alias) const {
    return Typed<T>(FindAlias(alias));
  }
  // True when the id holds a plain value of exactly type T.
  template <class T>
  bool IsValue(int id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && entry->type == TypeCode<T>();
  }
  // The first plain value of type T in id order, or T's default.
  template <class T>
  T GetFirst() const {
    Build();
    for (int id : order_) {
      const Entry& entry = byId_.at(id);
      if (entry.type == TypeCode<T>()) return Typed<T>(&entry);
    }
    return T();
  }

  // Whole-table forms over the plain values of type T, in id order.
  template <class T>
  int GetElementSize() const {
    Build();
    int count = 0;
    for (int id : order_) count += byId_.at(id).type == TypeCode<T>() ? 1 : 0;
    return count;
  }
  template <class T>
  void VTRefSearchAllKV(const std::function<bool(const T&)>& condition,
                        const std::function<void(const T&, int)>& action) const {
    if (!action) return;
    Build();
    for (int id : order_) {
      const Entry& entry = byId_.at(id);
      if (entry.type != TypeCode<T>()) continue;
      T value = Typed<T>(&entry);
      if (condition(value)) action(value, id);
    }
  }

  int size() const;
  int SizeOfAlias() const;

  // Plain values a template gives its elements (the `values` field: element id as text to a
  // whole number, a decimal, a flag or a text). Whole numbers become 32-bit elements, or 64-bit
  // ones when they do not fit; the rest keep their kind. Keys that are no element id are skipped.
  void SetAuthoredValues(const engine::ValueMap& values);
  engine::ValueMap AuthoredValues() const;

  // Authoring aids (before the build): the next free id, and an engine-object element by id.
  int GetNextElementId() const;
  void AddItem(int id, Ref<engine::SceneObject> object);

  // Gives every node of a freshly made template that carries an element id to the binding table
  // of its nearest ancestor that has one (the root gets one when it has none). A node with a table
  // of its own is an element of the table above it, and its own descendants are its table's.
  static void Bind(const engine::TemplateInstance& instance);

  // Element look-ups that the content lacks, for the sweep: an id asked for without `Exist`
  // first, on a table that does not hold it. Null stops the reports.
  using MissListener = std::function<void(const VTRefData& table, int id)>;
  static void SetMissListener(MissListener listener);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // A clone's table holds the same elements, its parts pointing at the clone's own parts.
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;

 private:
  struct Entry {
    VTRefElementType type = VTRefElementType::None;
    engine::Value value;
  };

  void Build() const;
  const Entry* Find(int id) const;
  const Entry* FindAlias(std::string_view alias) const;
  static std::optional<Entry> EntryOf(const VTRefElement& element);

  template <class T>
  static constexpr VTRefElementType TypeCode() {
    using E = VTRefElementType;
    if constexpr (std::is_same_v<T, int32_t>)
      return E::Int;
    else if constexpr (std::is_same_v<T, int64_t>)
      return E::Long;
    else if constexpr (std::is_same_v<T, float>)
      return E::Float;
    else if constexpr (std::is_same_v<T, bool>)
      return E::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
      return E::String;
    else if constexpr (std::is_same_v<T, glm::vec3>)
      return E::Vector3;
    else if constexpr (std::is_same_v<T, glm::vec4>)
      return E::Vector4;
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
      return E::ArrayI32;
    else if constexpr (std::is_same_v<T, std::vector<int64_t>>)
      return E::ArrayI64;
    else if constexpr (std::is_same_v<T, std::vector<float>>)
      return E::ArrayFloat;
    else if constexpr (std::is_same_v<T, std::vector<bool>>)
      return E::ArrayBool;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
      return E::ArrayString;
    else
      return E::None;
  }
  template <class T>
  static T Typed(const Entry* entry) {
    if (entry == nullptr) return T();
    // An enum's member name reads as a text, as a text element does.
    bool text = entry->type == VTRefElementType::Enum && TypeCode<T>() == VTRefElementType::String;
    if (entry->type != TypeCode<T>() && !text) return T();
    const engine::Value& v = entry->value;
    if constexpr (std::is_same_v<T, bool>)
      return v.AsBool();
    else if constexpr (std::is_integral_v<T>)
      return static_cast<T>(v.AsInt());
    else if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(v.AsDouble());
    else if constexpr (std::is_same_v<T, std::string>)
      return v.AsString();
    else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
      T out(0);
      const engine::ValueList& list = v.AsList();
      for (int i = 0; i < T::length() && i < list.Count(); ++i)
        out[i] = static_cast<float>(list[i].AsDouble());
      return out;
    } else {
      T out;
      for (const engine::Value& item : v.AsList()) {
        Entry one{TypeCode<typename T::value_type>(), item};
        out.push_back(Typed<typename T::value_type>(&one));
      }
      return out;
    }
  }

  std::vector<VTRefElement> list_;
  mutable bool inited_ = false;
  mutable std::map<int, Entry> byId_;
  mutable std::vector<int> order_;  // ids in the order they were first added
  mutable std::map<std::string, Entry, std::less<>> byAlias_;
  mutable std::set<int> asked_;  // ids tested with Exist, whose absence is expected
};

}  // namespace vt::ui
