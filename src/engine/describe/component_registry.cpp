/*
 * Keeps the descriptions of component types and finds them by name or C++ type. NewDescription
 * starts one under a default name, a ComponentDescriber can rename and fill it, and Add checks it
 * and enters it in both indexes. The registry owns the descriptions, and lookups hand out plain
 * pointers to them.
 */
#include "engine/describe/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include <fmt/format.h>

namespace vt::engine {

// Matches the exact name and returns null when there is none, which the describer relies on to
// refuse duplicates. The pointer leads into fields_, so adding a field may invalidate it.
const FieldDescription* ComponentDescription::FindField(std::string_view name) const {
  for (const FieldDescription& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const MethodDescription* ComponentDescription::FindMethod(std::string_view name) const {
  for (const MethodDescription& method : methods_) {
    if (method.name == name) return &method;
  }
  return nullptr;
}

const EventDescription* ComponentDescription::FindEvent(std::string_view name) const {
  for (const EventDescription& event : events_) {
    if (event.name == name) return &event;
  }
  return nullptr;
}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments may hold '::' of their own; the class name is what precedes them.
  std::size_t end = name.find('<');
  // Searching backwards from the '<' turns a::Box<b::C> into Box<b::C>; without a '<' the search
  // starts at the end of the name.
  std::size_t separator = name.rfind("::", end);
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

std::unique_ptr<ComponentDescription> ComponentRegistry::NewDescription(const std::type_info& type,
                                                                        ComponentTypeFacts facts) {
  auto description = std::make_unique<ComponentDescription>();
  description->type_ = &type;
  description->facts_ = facts;
  // Only a default, which the describer's Name can replace before Add reads it.
  description->name_ = ShortTypeName(type);
  return description;
}

const ComponentDescription& ComponentRegistry::Add(
    std::unique_ptr<ComponentDescription> description) {
  if (description->name_.empty()) throw ArgumentError("component type registered without a name");
  // All checks come before the first insertion, so a refused description leaves the registry
  // unchanged.
  if (byType_.contains(std::type_index(*description->type_))) {
    throw InvalidOperationError(
        fmt::format("component type {} is registered twice", description->name_));
  }
  if (byName_.contains(description->name_)) {
    throw InvalidOperationError(
        fmt::format("two component types are registered as {}", description->name_));
  }
  const ComponentDescription& added = *description;
  byName_.emplace(added.name_, &added);
  byType_.emplace(std::type_index(*added.type_), &added);
  // Moving the unique_ptr does not move the description, so the pointers in both indexes and the
  // returned reference stay valid.
  descriptions_.push_back(std::move(description));
  return added;
}

const ComponentDescription* ComponentRegistry::Find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const ComponentDescription* ComponentRegistry::Find(const std::type_info& type) const {
  // Matches the exact type only: a class derived from a registered one is not found through its
  // base.
  auto found = byType_.find(std::type_index(type));
  return found == byType_.end() ? nullptr : found->second;
}

// Lists the descriptions in the order they were registered.
std::vector<const ComponentDescription*> ComponentRegistry::All() const {
  std::vector<const ComponentDescription*> all;
  all.reserve(descriptions_.size());
  for (const auto& description : descriptions_) all.push_back(description.get());
  return all;
}

}  // namespace vt::engine
