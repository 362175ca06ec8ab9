/*
 * Holds a table of values by element id that lives in two phases, told apart by inited_. Before
 * the first look-up, SetAuthoredValues, AddItem and Bind fill list_; the first look-up runs Build,
 * which turns list_ into the id and alias maps and empties it. From then on SetElement writes to
 * the id map directly. Code that can run in either phase, such as Bind, AuthoredValues and
 * OnCloned, has to handle both stores. EntryOf decides in one place which elements count as
 * holding a value.
 */
#include "ui/framework/binding/vt_ref_data.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/log.h"
#include "base/numbers.h"
#include "engine/assets/scene_template.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {
namespace {

VTRefData::MissListener& Listener() {
  // One listener is shared by all tables; as a function-local static it is made on first use.
  static VTRefData::MissListener listener;  // test hook, reset by the tests that set it
  return listener;
}

engine::ValueList NumberList(const auto& items) {
  engine::ValueList list = engine::ValueList::Make();
  for (const auto& item : items) list.Add(engine::Value(item));
  return list;
}

engine::ValueList VectorList(const auto& vector) {
  engine::ValueList list = engine::ValueList::Make();
  for (int i = 0; i < vector.length(); ++i) list.Add(engine::Value(vector[i]));
  return list;
}

}  // namespace

void VTRefData::SetMissListener(MissListener listener) {
  Listener() = std::move(listener);
}

// An element without an entry is skipped by Build, so its id then answers like one that was never
// authored. Empty texts and null references fall under this, while an empty array still makes an
// entry with an empty list.
std::optional<VTRefData::Entry> VTRefData::EntryOf(const VTRefElement& e) {
  using E = VTRefElementType;
  auto entry = [&](engine::Value value) {
    return std::optional<Entry>(Entry{e.elementType, std::move(value)});
  };
  switch (e.elementType) {
    case E::Int: return entry(e.intVal);
    case E::Long: return entry(e.longVal);
    case E::Float: return entry(e.floatVal);
    case E::Bool: return entry(e.boolVal);
    case E::String:
    case E::Enum:
      if (e.stringVal.empty()) return std::nullopt;
      return entry(e.stringVal);
    case E::Vector3: return entry(VectorList(e.vect3Val));
    case E::Vector4: return entry(VectorList(e.vect4Val));
    case E::UObject:
      if (e.uObj.IsNull()) return std::nullopt;
      // A value can be of a reference kind and still lead to no object; both reference kinds are
      // tested, so that such an element counts as missing.
      if (e.uObj.Kind() == engine::ValueKind::ObjectRef && !e.uObj.AsObject()) return std::nullopt;
      if (e.uObj.Kind() == engine::ValueKind::ComponentRef && !e.uObj.AsComponent())
        return std::nullopt;
      return entry(e.uObj);
    case E::ArrayI32: return entry(NumberList(e.arrayI32));
    case E::ArrayI64: return entry(NumberList(e.arrayI64));
    case E::ArrayFloat: return entry(NumberList(e.arrayFloat));
    case E::ArrayBool: {
      engine::ValueList list = engine::ValueList::Make();
      for (bool item : e.arrayBool) list.Add(engine::Value(item));
      return entry(list);
    }
    case E::ArrayString: return entry(NumberList(e.arrayString));
    case E::ArrayVector3:
    case E::ArrayVector4: {
      engine::ValueList list = engine::ValueList::Make();
      if (e.elementType == E::ArrayVector3) {
        for (const auto& item : e.arrayVector3) list.Add(VectorList(item));
      } else {
        for (const auto& item : e.arrayVector4) list.Add(VectorList(item));
      }
      return entry(list);
    }
    case E::ArrayUObject: {
      engine::ValueList list = engine::ValueList::Make();
      for (const auto& item : e.arrayUObj) list.Add(item);
      return entry(list);
    }
    default: return std::nullopt;  // None, serialised texts and unknown kinds hold no value
  }
}

void VTRefData::Build() const {
  if (inited_) return;
  // Once this is set, later calls return at once and list_ is not read again, so authored elements
  // have to be in the list before the first look-up.
  inited_ = true;
  for (const VTRefElement& element : list_) {
    std::optional<Entry> entry = EntryOf(element);
    if (!entry) continue;
    // A repeated id or alias keeps the last value, at the place where it first appeared.
    if (!byId_.contains(element.id)) order_.push_back(element.id);
    // With elements 5=a, 3=b, 5=c in the list, order_ becomes 5, 3 and id 5 holds c.
    byId_[element.id] = *entry;
    if (!element.alias.empty()) byAlias_[element.alias] = *entry;
  }
  // list_ is not mutable as the maps are, hence the casts in this const method. clear() alone
  // would keep the vector's memory.
  const_cast<VTRefData*>(this)->list_.clear();
  const_cast<VTRefData*>(this)->list_.shrink_to_fit();
}

// The pointer leads into byId_, whose nodes stay in place when other ids are added. A later
// SetElement of the same id changes the value behind it, and OnCloned ends its life.
const VTRefData::Entry* VTRefData::Find(int id) const {
  Build();
  auto found = byId_.find(id);
  if (found != byId_.end()) return &found->second;
  // The id is not noted here, so each further look-up of the same missing id is reported again
  // until Exist has been asked about it.
  if (Listener() && !asked_.contains(id)) Listener()(*this, id);
  return nullptr;
}

// Alias misses are not reported to the listener. The map's std::less<> lets a string_view be
// searched without making a string of it.
const VTRefData::Entry* VTRefData::FindAlias(std::string_view alias) const {
  Build();
  auto found = byAlias_.find(alias);
  return found == byAlias_.end() ? nullptr : &found->second;
}

bool VTRefData::Exist(int id) const {
  Build();
  // Noted whatever the answer, so a caller that tests first and looks up anyway raises no report.
  asked_.insert(id);
  return byId_.contains(id);
}

const engine::Value* VTRefData::GetElement(int id) const {
  const Entry* entry = Find(id);
  return entry == nullptr ? nullptr : &entry->value;
}

const engine::Value* VTRefData::GetElement(std::string_view alias) const {
  const Entry* entry = FindAlias(alias);
  return entry == nullptr ? nullptr : &entry->value;
}

// Reads the map itself instead of going through Find, so asking for the type of a missing id is
// not reported.
VTRefElementType VTRefData::TypeOf(int id) const {
  Build();
  auto found = byId_.find(id);
  return found == byId_.end() ? VTRefElementType::None : found->second.type;
}

// The type follows from the value's kind, and typed reads compare that type exactly. A whole
// number is stored as Int, so Get<int64_t> finds it only if the caller passes Long to the
// three-argument form. Lists and other kinds are stored as None: they exist and GetElement returns
// them, but Get of a vector or an array answers its default.
void VTRefData::SetElement(int id, engine::Value val) {
  VTRefElementType type = VTRefElementType::None;
  switch (val.Kind()) {
    case engine::ValueKind::Bool: type = VTRefElementType::Bool; break;
    case engine::ValueKind::Int: type = VTRefElementType::Int; break;
    case engine::ValueKind::Double: type = VTRefElementType::Float; break;
    case engine::ValueKind::String: type = VTRefElementType::String; break;
    case engine::ValueKind::ObjectRef:
    case engine::ValueKind::ComponentRef: type = VTRefElementType::UObject; break;
    default: type = VTRefElementType::None; break;
  }
  SetElement(id, std::move(val), type);
}

void VTRefData::SetElement(int id, engine::Value val, VTRefElementType type) {
  // Building first matters: a later Build would otherwise write the authored value of the same id
  // over this one.
  Build();
  // Each id enters order_ once, together with its entry in byId_; the walks over order_ use
  // byId_.at and depend on this.
  if (!byId_.contains(id)) order_.push_back(id);
  byId_[id] = Entry{type, std::move(val)};
}

void VTRefData::RemoveElement(int id) {
  auto found = std::find_if(list_.begin(), list_.end(), [id](const auto& e) { return e.id == id; });
  if (found != list_.end()) list_.erase(found);
}

std::vector<int> VTRefData::Ids() const {
  Build();
  return order_;
}

int VTRefData::size() const {
  Build();
  return static_cast<int>(byId_.size());
}

int VTRefData::SizeOfAlias() const {
  Build();
  return static_cast<int>(byAlias_.size());
}

int VTRefData::GetNextElementId() const {
  int largest = 0;
  // Negative ids count as 0, so an empty list gives 1, and ids 2 and 7 give 8; gaps are not
  // filled.
  for (const VTRefElement& element : list_) largest = std::max(largest, std::max(element.id, 0));
  return largest + 1;
}

void VTRefData::AddItem(int id, Ref<engine::SceneObject> object) {
  if (id < 1 || !object) return;
  // Here the first element of an id wins, and a second one is dropped without a message; Bind
  // therefore tests for the clash itself.
  if (std::any_of(list_.begin(), list_.end(), [id](const auto& e) { return e.id == id; })) return;
  VTRefElement element;
  element.id = id;
  element.elementType = VTRefElementType::UObject;
  element.uObj = engine::Value(object);
  list_.push_back(std::move(element));
  // Build takes its order from the list, so sorting here makes GetFirst and the whole-table walks
  // run by ascending id.
  std::sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
}

void VTRefData::Bind(const engine::TemplateInstance& instance) {
  if (!instance.root) return;
  // Added before the walk below, so that a node under the root finds a table at the root at the
  // latest.
  if (!instance.root->GetComponent<VTRefData>()) instance.root->AddComponent<VTRefData>();
  for (const auto& [id, object] : instance.elements) {
    if (!object) continue;
    // The walk starts at the parent, so a node is never entered in its own table.
    for (engine::Transform* up = object->GetTransform().Parent(); up != nullptr;
         up = up->Parent()) {
      Ref<VTRefData> table = up->Object().GetComponent<VTRefData>();
      if (!table) continue;
      // The table may already have been built by a look-up during the build of the tree.
      if (table->inited_) {
        // A built table no longer reads list_, so the node goes into the maps, where it replaces a
        // value held under the same id.
        table->SetElement(static_cast<int>(id), engine::Value(object), VTRefElementType::UObject);
      } else {
        const auto& authored = table->list_;
        if (std::any_of(authored.begin(), authored.end(),
                        [id](const VTRefElement& e) { return e.id == id; })) {
          // A value of the template holds the id; the node would be lost without a word.
          LogError("template element {} is also one of its table's values", id);
        }
        // AddItem refuses an id that is taken, so after the logged clash the authored value stays.
        table->AddItem(static_cast<int>(id), object);
      }
      // Only the nearest table takes the node.
      break;
    }
  }
}

void VTRefData::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const VTRefData&>(source);
  list_.clear();
  byId_.clear();
  byAlias_.clear();
  order_ = original.order_;
  // Copied along with the maps: a clone of a built table has an empty list_, and its contents come
  // from the maps alone.
  inited_ = original.inited_;
  for (VTRefElement element : original.list_) {
    // The element is a copy, so redirecting its references to the clone's parts leaves the source
    // untouched.
    element.uObj = map.Map(element.uObj);
    for (engine::Value& item : element.arrayUObj) item = map.Map(item);
    list_.push_back(std::move(element));
  }
  for (const auto& [id, entry] : original.byId_)
    byId_[id] = Entry{entry.type, map.Map(entry.value)};
  for (const auto& [alias, entry] : original.byAlias_) {
    byAlias_[alias] = Entry{entry.type, map.Map(entry.value)};
  }
}

void VTRefData::SetAuthoredValues(const engine::ValueMap& values) {
  if (values.IsNull()) return;
  for (const auto& [key, value] : values) {
    std::optional<int32_t> id = TryParseInt32(key);
    // Ids start at 1, so keys such as "0", "-4" or "abc" are passed over.
    if (!id || *id < 1) continue;
    VTRefElement element;
    element.id = *id;
    switch (value.Kind()) {
      case engine::ValueKind::Int:
        // 3 becomes an Int element, while 3000000000 is above the 32-bit range and becomes a Long.
        if (value.AsInt() >= std::numeric_limits<int32_t>::min() &&
            value.AsInt() <= std::numeric_limits<int32_t>::max()) {
          element.elementType = VTRefElementType::Int;
          element.intVal = static_cast<int32_t>(value.AsInt());
        } else {
          element.elementType = VTRefElementType::Long;
          element.longVal = value.AsInt();
        }
        break;
      case engine::ValueKind::Double:
        element.elementType = VTRefElementType::Float;
        element.floatVal = static_cast<float>(value.AsDouble());
        break;
      case engine::ValueKind::Bool:
        element.elementType = VTRefElementType::Bool;
        element.boolVal = value.AsBool();
        break;
      case engine::ValueKind::String:
        element.elementType = VTRefElementType::String;
        element.stringVal = value.AsString();
        break;
      case engine::ValueKind::List: {
        // A list of whole numbers (the node ids a screen acts at); any other list is no value.
        bool whole = true;
        for (const engine::Value& item : value.AsList()) {
          // After the first unfit item whole stays false and nothing more is added. An empty list
          // passes and becomes an empty array.
          whole = whole && item.Kind() == engine::ValueKind::Int &&
                  item.AsInt() >= std::numeric_limits<int32_t>::min() &&
                  item.AsInt() <= std::numeric_limits<int32_t>::max();
          if (whole) element.arrayI32.push_back(static_cast<int32_t>(item.AsInt()));
        }
        // This goes on to the next key and drops the partly filled element.
        if (!whole) continue;
        element.elementType = VTRefElementType::ArrayI32;
        break;
      }
      default: continue;  // maps and references are no plain value
    }
    if (inited_) {
      // EntryOf gives nothing for an empty text, so on a built table such a text leaves the
      // earlier value in place.
      if (std::optional<Entry> entry = EntryOf(element)) {
        SetElement(element.id, entry->value, entry->type);
      }
    } else {
      list_.push_back(std::move(element));
    }
  }
  std::sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
}

engine::ValueMap VTRefData::AuthoredValues() const {
  engine::ValueMap values = engine::ValueMap::Make();
  auto plain = [](VTRefElementType type) {
    using E = VTRefElementType;
    return type == E::Int || type == E::Long || type == E::Float || type == E::Bool ||
           type == E::String || type == E::ArrayI32;
  };
  if (!inited_) {
    for (const VTRefElement& element : list_) {
      if (!plain(element.elementType)) continue;
      if (std::optional<Entry> entry = EntryOf(element)) {
        values.Set(std::to_string(element.id), entry->value);
      }
    }
    return values;
  }
  // After the build this also writes plain values that SetElement added at run time, not just the
  // authored ones.
  for (int id : order_) {
    const Entry& entry = byId_.at(id);
    if (plain(entry.type)) values.Set(std::to_string(id), entry.value);
  }
  return values;
}

void VTRefData::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTRefData>([](engine::ComponentDescriber<VTRefData>& d) {
    d.Property("values", &VTRefData::AuthoredValues, &VTRefData::SetAuthoredValues);
  });
}

}  // namespace vt::ui
