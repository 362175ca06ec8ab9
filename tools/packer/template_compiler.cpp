#include "template_compiler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace vt::packer {
namespace {

// Deeper nesting is a loop in the content, not a real screen.
constexpr int kMaxDepth = 64;

const std::set<std::string> kNodeKeys = {
    "use", "id",     "name",  "components", "column",   "row",   "grid",   "children",   "item",
    "on",  "active", "layer", "place",      "rotation", "scale", "values", "chooseFirst"};
// Keys the layout reads (see TemplateLayout); they go into the node's "box".
const std::set<std::string> kLayoutKeys = {
    "size",      "width", "height",  "minSize", "padding", "spacing", "justify", "align",
    "alignSelf", "grow",  "stretch", "anchor",  "offset",  "margin",  "columns", "overhang"};

// A layout value as JSON: numbers, words, booleans and lists of numbers.
nlohmann::json LayoutValue(const YAML::Node& value) {
  if (value.IsSequence()) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : value) items.push_back(LayoutValue(item));
    return items;
  }
  if (!value.IsScalar()) return nullptr;
  double number;
  bool flag;
  if (YAML::convert<double>::decode(value, number)) return number;
  if (YAML::convert<bool>::decode(value, flag)) return flag;
  return value.Scalar();
}

// The first component of `node` or of its parts (a style's own children) that has `field`.
nlohmann::json* FindPartComponent(nlohmann::json& node, const ComponentCatalog& catalog,
                                  const std::string& field, bool self) {
  if (self && node.contains("components")) {
    for (auto& component : node["components"]) {
      const auto* type = catalog.Find(component["type"].get<std::string>());
      if (type != nullptr && type->FindField(field) != nullptr) return &component;
    }
  }
  if (!node.contains("children")) return nullptr;
  for (auto& child : node["children"]) {
    if (!child.contains("part")) continue;
    if (auto* found = FindPartComponent(child, catalog, field, true)) return found;
  }
  return nullptr;
}

}  // namespace

bool IsHexColour(const std::string& text) {
  return (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
}

nlohmann::json HexColour(const std::string& text) {
  nlohmann::json channels = nlohmann::json::array();
  for (std::size_t at = 1; at < text.size(); at += 2) {
    channels.push_back(std::round(std::stoi(text.substr(at, 2), nullptr, 16) / 255.0 * 1e4) / 1e4);
  }
  if (channels.size() == 3) channels.push_back(1.0);
  return channels;
}

int LineOf(const YAML::Node& node) {
  return node.Mark().is_null() ? 0 : node.Mark().line + 1;
}

nlohmann::json TemplateCompiler::CompileRoot(const std::string& file, const YAML::Node& root) {
  ids_.clear();
  innerIds_.clear();
  references_.clear();
  dependencies_.clear();
  std::vector<std::string> scope;
  std::size_t before = errors_.Faults().size();
  nlohmann::json out = CompileNode(file, root, scope, 0);
  for (const auto& reference : references_) {
    if (!ids_.contains(reference.target) && !innerIds_.contains(reference.target)) {
      errors_.Add(reference.file, reference.line,
                  "dangling reference '#{}': no node has that id "
                  "or name in this template",
                  reference.target);
    }
  }
  return errors_.Faults().size() == before ? out : nlohmann::json();
}

void TemplateCompiler::ApplyBase(const std::string& file, const YAML::Node& node,
                                 nlohmann::json& out, std::vector<std::string>& scope, int depth) {
  const YAML::Node use = node["use"];
  if (!use) return;
  std::string name = use.as<std::string>("");
  const TemplateBase* base = nullptr;
  bool named = false;
  if (auto found = context_.styles->find(name); found != context_.styles->end()) {
    base = &found->second;
  } else if (auto found = context_.namedTemplates->find(name);
             found != context_.namedTemplates->end()) {
    base = &found->second;
    named = true;
  }
  if (base == nullptr) {
    errors_.Add(file, LineOf(use), "dangling reference: 'use: {}' names no style or template",
                name);
    return;
  }
  if (std::find(baseStack_.begin(), baseStack_.end(), name) != baseStack_.end()) {
    errors_.Add(file, LineOf(use), "template '{}' uses itself", name);
    return;
  }
  baseStack_.push_back(name);
  // A named template brings its whole tree. A style brings its components, fields and layout
  // keys, and its children as parts: a background, a title plate, the label of a button. Parts
  // frame the node and stay out of its row or column; their names are theirs alone.
  if (!named) ++inStyle_;
  nlohmann::json expanded = CompileNode(base->file, base->node, scope, depth + 1);
  if (!named) --inStyle_;
  baseStack_.pop_back();
  if (!named && expanded.contains("children")) {
    // In a style with a row or column its parts are laid out in it; otherwise they frame it.
    for (auto& part : expanded["children"]) {
      part["part"] = expanded.contains("layout") ? "flow" : "frame";
    }
    RenameParts(expanded);
  }
  out.update(expanded);
}

nlohmann::json TemplateCompiler::CompileNode(const std::string& file, const YAML::Node& node,
                                             std::vector<std::string>& scope, int depth) {
  nlohmann::json out = nlohmann::json::object();
  if (depth > kMaxDepth) {
    errors_.Add(file, LineOf(node), "templates nest deeper than {}", kMaxDepth);
    return out;
  }
  if (!node.IsMap()) {
    errors_.Add(file, LineOf(node), "a node must be a map of keys");
    return out;
  }
  out["components"] = nlohmann::json::array();
  std::size_t scopeBefore = scope.size();
  ApplyBase(file, node, out, scope, depth);
  out["at"] = {file, LineOf(node)};
  if (const YAML::Node components = node["components"]) {
    if (!components.IsSequence()) {
      errors_.Add(file, LineOf(components), "'components' must be a list");
    } else {
      for (const auto& entry : components) AddComponent(file, entry, out);
    }
  }
  if (const YAML::Node values = node["values"]) AddTableValues(file, values, out);
  for (const auto& component : out["components"]) scope.push_back(component["type"]);
  for (const auto& item : node) {
    std::string key = item.first.as<std::string>("");
    const YAML::Node& value = item.second;
    int line = LineOf(item.first);
    if (key == "id" || key == "name") {
      std::string label = value.as<std::string>("");
      if (key == "id") {
        out["id"] = value.as<long long>(0);
        if (std::to_string(out["id"].get<long long>()) != label) {
          errors_.Add(file, line, "id '{}' is not a whole number", label);
        }
      } else {
        out["name"] = label;
      }
      // Ids and names share one space: references "#x" name either. A style's names are made
      // unique where it is used (RenameParts).
      if (inStyle_ > 0) continue;
      if (auto [at, fresh] = ids_.emplace(label, line); !fresh) {
        errors_.Add(file, line, "repeated {} '{}' (first at line {})", key, label, at->second);
      }
    } else if (key == "column" || key == "row" || key == "grid" || key == "children") {
      if (!value.IsSequence()) {
        errors_.Add(file, line, "'{}' must be a list of nodes", key);
        continue;
      }
      if (key != "children") out["layout"] = key;
      // A style's parts come first; a named template's children give way to the node's own.
      nlohmann::json children = nlohmann::json::array();
      if (out.contains("children")) {
        for (auto& child : out["children"]) {
          if (child.contains("part")) children.push_back(std::move(child));
        }
      }
      // A node with a binding table of its own holds its descendants' ids: they need only be
      // unique within it, as the binding tables keep them apart.
      bool ownTable = depth > 0 && std::any_of(out["components"].begin(), out["components"].end(),
                                               [](const nlohmann::json& component) {
                                                 return component.value("type", "") == "VTRefData";
                                               });
      std::map<std::string, int> outer;
      if (ownTable) std::swap(outer, ids_);
      for (const auto& child : value)
        children.push_back(CompileNode(file, child, scope, depth + 1));
      if (ownTable) {
        // References may still name the inner nodes, which stay out of the outer scope's ids.
        std::swap(outer, ids_);
        for (const auto& inner : outer) innerIds_.emplace(inner.first, inner.second);
      }
      out["children"] = children;
    } else if (kLayoutKeys.contains(key)) {
      out["box"][key] = LayoutValue(value);
    } else if (key == "item") {
      // A list's row is made on its own, many times over: its ids are its own.
      std::map<std::string, int> outer;
      std::swap(outer, ids_);
      out["item"] = CompileNode(file, value, scope, depth + 1);
      std::swap(outer, ids_);
    } else if (key == "active") {
      out["active"] = value.as<bool>(true);
    } else if (key == "chooseFirst") {
      out["chooseFirst"] = value.as<bool>(false);
    } else if (key == "layer") {
      out["layer"] = value.as<int>(0);
    } else if (key == "place" || key == "rotation" || key == "scale") {
      // A node of a 3D scene: its own local position, Euler angles in degrees and scale, which
      // the layout leaves as they are.
      if (!value.IsSequence() || value.size() != 3) {
        errors_.Add(file, line, "'{}' must be [x, y, z]", key);
        continue;
      }
      nlohmann::json vector = nlohmann::json::array();
      for (const auto& axis : value) vector.push_back(axis.as<double>(0.0));
      out[key] = vector;
    } else if (key == "on") {
      if (!value.IsMap()) {
        errors_.Add(file, line, "'on' must map events to Component.Method");
        continue;
      }
      nlohmann::json bindings = nlohmann::json::array();
      for (const auto& binding : value) {
        std::string target = binding.second.as<std::string>("");
        int at = LineOf(binding.second);
        auto dot = target.find('.');
        std::string type = target.substr(0, dot);
        std::string method = dot == std::string::npos ? "" : target.substr(dot + 1);
        const auto* described = context_.catalog->Find(type);
        if (described == nullptr || method.empty()) {
          errors_.Add(file, at, "unknown component '{}' in '{}'", type, target);
        } else if (std::find(scope.begin(), scope.end(), type) == scope.end()) {
          errors_.Add(file, at, "component '{}' is not on this node or above it", type);
        } else if (described->FindMethod(method) == nullptr) {
          errors_.Add(file, at, "unknown method '{}' of component '{}'", method, type);
        }
        bindings.push_back({{"event", binding.first.as<std::string>("")},
                            {"component", type},
                            {"method", method}});
      }
      out["on"] = bindings;
    } else if (auto dot = key.find('.'); dot != std::string::npos && !kNodeKeys.contains(key)) {
      bool ownTable = depth > 0 && std::any_of(out["components"].begin(), out["components"].end(),
                                               [](const nlohmann::json& component) {
                                                 return component.value("type", "") == "VTRefData";
                                               });
      if (!SetNamedPartField(file, key.substr(0, dot), key.substr(dot + 1), value, out, ownTable)) {
        errors_.Add(file, line, "unknown field '{}': no part '{}' of this node has it", key,
                    key.substr(0, dot));
      }
    } else if (!kNodeKeys.contains(key)) {
      if (!SetShorthandField(file, key, value, out) && !SetPartField(file, key, value, out)) {
        errors_.Add(file, line, "unknown field '{}': no component on this node has it", key);
      }
    }
  }
  if (out.value("chooseFirst", false) && out.contains("children")) ChooseFirst(out);
  if (inStyle_ == 0) {
    CheckDragTakesPresses(file, node, out);
    CheckColumnTabs(file, node);
    FitButtonWords(node, out);
  }
  scope.resize(scopeBefore);
  return out;
}

void TemplateCompiler::CheckDragTakesPresses(const std::string& file, const YAML::Node& node,
                                             const nlohmann::json& out) {
  // Presses and drags go only to the node whose collider is hit: a row that scrolls its list
  // when dragged needs a collider of its own (or of its style), or the drag falls through to
  // whatever lies under the row.
  bool drags = false;
  bool collides = false;
  for (const auto& component : out["components"]) {
    std::string type = component.value("type", "");
    drags = drags || type == "UIDragScrollView";
    collides = collides || type == "BoxCollider";
  }
  if (drags && !collides) {
    errors_.Add(file, LineOf(node),
                "a node with UIDragScrollView needs a BoxCollider, or a drag on it scrolls "
                "nothing");
  }
}

void TemplateCompiler::CheckColumnTabs(const std::string& file, const YAML::Node& node) {
  // A tab opens at its foot onto the well below its row; stacked in a column, nothing joins it
  // there and it reads as cut off: a column of tabs takes side tabs, closed on every side.
  if (!node.IsMap() || !node["use"] || node["use"].as<std::string>("") != "tab_bar") return;
  const YAML::Node column = node["column"];
  if (!column || !column.IsSequence()) return;
  for (const auto& child : column) {
    if (child.IsMap() && child["use"] && child["use"].as<std::string>("") == "tab") {
      errors_.Add(file, LineOf(child),
                  "a tab bar laid out as a column takes 'use: side_tab', not 'use: tab'");
    }
  }
}

void TemplateCompiler::ChooseFirst(nlohmann::json& bar) {
  // A bar of toggles (tabs) starts with its first one chosen, unless the template chose another.
  constexpr const char* kChosen = "startsActive";
  nlohmann::json* first = nullptr;
  for (auto& child : bar["children"]) {
    if (child.contains("part")) continue;
    for (auto& component : child["components"]) {
      const auto* type = context_.catalog->Find(component.value("type", ""));
      if (type == nullptr || type->FindField(kChosen) == nullptr) continue;
      if (component["fields"].value(kChosen, false)) return;
      if (first == nullptr) first = &component;
    }
  }
  if (first != nullptr) (*first)["fields"][kChosen] = true;
}

void TemplateCompiler::AddComponent(const std::string& file, const YAML::Node& entry,
                                    nlohmann::json& out) {
  std::string type;
  YAML::Node fields;
  if (entry.IsScalar()) {
    type = entry.as<std::string>();
  } else if (entry.IsMap() && entry.size() == 1) {
    type = entry.begin()->first.as<std::string>("");
    fields = entry.begin()->second;
  } else {
    errors_.Add(file, LineOf(entry), "a component is a name or a map of one name to its fields");
    return;
  }
  const auto* described = context_.catalog->Find(type);
  if (described == nullptr) {
    errors_.Add(file, LineOf(entry), "unknown component '{}'", type);
    return;
  }
  nlohmann::json* component = nullptr;
  for (auto& existing : out["components"]) {
    if (existing["type"] == type) component = &existing;
  }
  if (component == nullptr) {
    out["components"].push_back({{"type", type}, {"fields", nlohmann::json::object()}});
    component = &out["components"].back();
  }
  if (!fields || fields.IsNull()) return;
  if (!fields.IsMap()) {
    errors_.Add(file, LineOf(fields), "fields of '{}' must be a map", type);
    return;
  }
  for (const auto& field : fields) {
    std::string name = field.first.as<std::string>("");
    const auto* known = described->FindField(name);
    if (known == nullptr) {
      errors_.Add(file, LineOf(field.first), "unknown field '{}' of component '{}'", name, type);
      continue;
    }
    (*component)["fields"][name] = FieldValue(file, field.second, *known);
  }
}

void TemplateCompiler::AddTableValues(const std::string& file, const YAML::Node& values,
                                      nlohmann::json& out) {
  // Plain values of the node's binding table by element id: the node owns that table.
  if (!values.IsMap()) {
    errors_.Add(file, LineOf(values),
                "'values' must map element ids to numbers, texts or lists of whole numbers");
    return;
  }
  nlohmann::json members = nlohmann::json::object();
  for (const auto& entry : values) {
    std::string key = entry.first.as<std::string>("");
    long long id = 0;
    if (!YAML::convert<long long>::decode(entry.first, id) || id < 1 || std::to_string(id) != key) {
      errors_.Add(file, LineOf(entry.first), "value id '{}' is not a whole number above 0", key);
      continue;
    }
    const YAML::Node& value = entry.second;
    if (value.IsSequence()) {
      // A list of whole numbers, as the node ids at which a screen shows a panel.
      nlohmann::json numbers = nlohmann::json::array();
      for (const auto& item : value) {
        long long number = 0;
        if (!item.IsScalar() || item.Tag() == "!" ||
            !YAML::convert<long long>::decode(item, number) ||
            number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
          numbers = nullptr;
          break;
        }
        numbers.push_back(number);
      }
      if (numbers.is_null()) {
        errors_.Add(file, LineOf(value), "the list of {} must hold whole numbers only", key);
      } else {
        members[key] = numbers;
      }
      continue;
    }
    if (!value.IsScalar()) {
      errors_.Add(file, LineOf(value),
                  "the value of {} must be a number, a text or a list of whole numbers", key);
      continue;
    }
    long long number = 0;
    double decimal = 0;
    bool flag = false;
    if (value.Tag() != "!" && YAML::convert<long long>::decode(value, number)) {
      members[key] = number;
    } else if (value.Tag() != "!" && YAML::convert<double>::decode(value, decimal)) {
      members[key] = decimal;
    } else if (value.Tag() != "!" && YAML::convert<bool>::decode(value, flag)) {
      members[key] = flag;
    } else {
      members[key] = value.Scalar();
    }
  }
  nlohmann::json* table = nullptr;
  for (auto& component : out["components"]) {
    if (component.value("type", "") == "VTRefData") table = &component;
  }
  if (table == nullptr) {
    out["components"].push_back({{"type", "VTRefData"}, {"fields", nlohmann::json::object()}});
    table = &out["components"].back();
  }
  (*table)["fields"]["values"] = members;
}

bool TemplateCompiler::SetShorthandField(const std::string& file, const std::string& key,
                                         const YAML::Node& value, nlohmann::json& out) {
  for (auto& component : out["components"]) {
    const auto* described = context_.catalog->Find(component["type"].get<std::string>());
    const auto* field = described ? described->FindField(key) : nullptr;
    if (field == nullptr) continue;
    component["fields"][key] = FieldValue(file, value, *field);
    return true;
  }
  return false;
}

namespace {

void CollectNames(nlohmann::json& node, std::map<std::string, std::string>& renamed,
                  const std::string& suffix) {
  if (auto name = node.find("name"); name != node.end() && name->is_string()) {
    std::string unique = name->get<std::string>() + suffix;
    renamed[name->get<std::string>()] = unique;
    *name = unique;
  }
  if (node.contains("children")) {
    for (auto& child : node["children"]) CollectNames(child, renamed, suffix);
  }
}

void RewriteReferences(nlohmann::json& value, const std::map<std::string, std::string>& renamed) {
  if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
    if (auto found = renamed.find(value["ref"].get<std::string>()); found != renamed.end()) {
      value["ref"] = found->second;
    }
    return;
  }
  if (value.is_structured()) {
    for (auto& item : value) RewriteReferences(item, renamed);
  }
}

}  // namespace

void TemplateCompiler::RenameParts(nlohmann::json& expanded) {
  // Every use of a style makes its own parts; names get the use's serial so that references
  // between a style's nodes find the right copy when a template uses the style many times.
  std::map<std::string, std::string> renamed;
  std::string suffix = "~" + std::to_string(++partSerial_);
  for (auto& part : expanded["children"]) CollectNames(part, renamed, suffix);
  RewriteReferences(expanded, renamed);
}

namespace {

// The styles of the theme's buttons, whose words are set for the height of the theme's own.
const std::set<std::string> kButtonStyles = {"button", "button_gold"};
// The least size a button's words step down to: the captions'.
constexpr double kLeastButtonWords = 18;

// The part of `node` that a style named `name` (before RenameParts gave it its use's serial).
nlohmann::json* FindNamedPart(nlohmann::json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (auto& child : node["children"]) {
    if (!child.contains("part")) continue;
    std::string own = child.value("name", "");
    if (own.substr(0, own.find('~')) == name) return &child;
    if (auto* found = FindNamedPart(child, name)) return found;
  }
  return nullptr;
}

// The node called `name` that a named template brought (an item cell's "Icon"), first found
// going down.
nlohmann::json* FindNamedNode(nlohmann::json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (auto& child : node["children"]) {
    if (child.value("name", "") == name) return &child;
    if (auto* found = FindNamedNode(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void TemplateCompiler::FitButtonWords(const YAML::Node& node, nlohmann::json& out) {
  // A button drawn shorter than the theme's, with its words at the theme's size, has them
  // fill it from rim to rim ("Buy" in a button 40 high); they step down with its height to
  // the captions' size, unless the template sets their size itself.
  const YAML::Node use = node["use"];
  if (!use || !kButtonStyles.contains(use.as<std::string>(""))) return;
  if (node["fontSize"] || node["label.fontSize"] || !out.contains("box")) return;
  const nlohmann::json& box = out["box"];
  double height = 0;
  if (box.contains("size") && box["size"].is_array() && box["size"].size() == 2 &&
      box["size"][1].is_number()) {
    height = box["size"][1].get<double>();
  } else if (box.contains("height") && box["height"].is_number()) {
    height = box["height"].get<double>();
  }
  if (!box.contains("minSize") || !box["minSize"].is_array() || box["minSize"].size() != 2) return;
  const double themeHeight = box["minSize"][1].get<double>();
  if (height <= 0 || height >= themeHeight) return;
  nlohmann::json* label = FindNamedPart(out, "label");
  if (label == nullptr || !label->contains("components")) return;
  for (auto& component : (*label)["components"]) {
    if (component.value("type", "") != "UILabel") continue;
    auto& fields = component["fields"];
    if (!fields.contains("fontSize") || !fields["fontSize"].is_number()) return;
    const double themeSize = fields["fontSize"].get<double>();
    fields["fontSize"] =
        static_cast<int>(std::max(kLeastButtonWords, std::round(themeSize * height / themeHeight)));
    return;
  }
}

bool TemplateCompiler::SetNamedPartField(const std::string& file, const std::string& partName,
                                         const std::string& key, const YAML::Node& value,
                                         nlohmann::json& out, bool ownTable) {
  nlohmann::json* part = FindNamedPart(out, partName);
  if (part == nullptr) part = FindNamedNode(out, partName);
  if (part == nullptr) return false;
  // Whether the part shows, and the id a screen finds it by, belong to the part's node.
  int line = LineOf(value);
  if (key == "active") {
    (*part)["active"] = value.as<bool>(true);
    return true;
  }
  if (key == "id") {
    long long id = 0;
    if (!YAML::convert<long long>::decode(value, id)) {
      errors_.Add(file, line, "id '{}' is not a whole number", value.Scalar());
      return true;
    }
    (*part)["id"] = id;
    // A node with a binding table of its own holds its parts' ids apart from the template's.
    if (ownTable) {
      innerIds_.emplace(std::to_string(id), line);
    } else if (auto [at, fresh] = ids_.emplace(std::to_string(id), line); !fresh) {
      errors_.Add(file, line, "repeated id '{}' (first at line {})", id, at->second);
    }
    return true;
  }
  // A part's size is laid out from its box, which would write over a widget field of that name.
  if (kLayoutKeys.contains(key)) {
    (*part)["box"][key] = LayoutValue(value);
    return true;
  }
  for (auto& component : (*part)["components"]) {
    const auto* type = context_.catalog->Find(component["type"].get<std::string>());
    const auto* field = type ? type->FindField(key) : nullptr;
    if (field == nullptr) continue;
    component["fields"][key] = FieldValue(file, value, *field);
    return true;
  }
  return false;
}

bool TemplateCompiler::SetPartField(const std::string& file, const std::string& key,
                                    const YAML::Node& value, nlohmann::json& out) {
  nlohmann::json* component = FindPartComponent(out, *context_.catalog, key, false);
  if (component == nullptr) return false;
  const auto* type = context_.catalog->Find((*component)["type"].get<std::string>());
  (*component)["fields"][key] = FieldValue(file, value, *type->FindField(key));
  return true;
}

nlohmann::json TemplateCompiler::FieldValue(const std::string& file, const YAML::Node& value,
                                            const ComponentCatalog::Field& field) {
  int line = LineOf(value);
  auto wrong = [&](const char* wanted) {
    errors_.Add(file, line, "field '{}' takes {}", field.name, wanted);
    return nlohmann::json();
  };
  if (field.kind == "object" || field.kind == "component") {
    std::string text = value.as<std::string>("");
    if (text.size() < 2 || text[0] != '#') return wrong("a reference '#<id or name>'");
    if (inStyle_ == 0) references_.push_back({file, line, text.substr(1)});
    return {{"ref", text.substr(1)}};
  }
  if (field.kind == "list") {
    if (value.IsScalar() && IsHexColour(value.Scalar())) return HexColour(value.Scalar());
    if (!value.IsSequence()) return wrong("a list");
    nlohmann::json items = nlohmann::json::array();
    ComponentCatalog::Field any{field.name, "null"};
    for (const auto& item : value) items.push_back(FieldValue(file, item, any));
    return items;
  }
  if (field.kind == "map") {
    if (!value.IsMap()) return wrong("a map");
    nlohmann::json members = nlohmann::json::object();
    ComponentCatalog::Field any{field.name, "null"};
    for (const auto& item : value) {
      members[item.first.as<std::string>("")] = FieldValue(file, item.second, any);
    }
    return members;
  }
  if (!value.IsScalar()) {
    if (field.kind != "null") return wrong(field.kind.c_str());
    // A value field of any kind: keep the structure as authored.
    if (value.IsSequence()) {
      nlohmann::json items = nlohmann::json::array();
      for (const auto& item : value) items.push_back(FieldValue(file, item, field));
      return items;
    }
    nlohmann::json members = nlohmann::json::object();
    for (const auto& item : value) {
      members[item.first.as<std::string>("")] = FieldValue(file, item.second, field);
    }
    return members;
  }
  std::string text = value.Scalar();
  if (field.kind == "bool") {
    bool flag;
    if (!YAML::convert<bool>::decode(value, flag)) return wrong("true or false");
    return flag;
  }
  if (field.kind == "int") {
    long long number;
    if (!YAML::convert<long long>::decode(value, number)) return wrong("a whole number");
    return number;
  }
  if (field.kind == "double") {
    double number;
    if (!YAML::convert<double>::decode(value, number)) return wrong("a number");
    return number;
  }
  if (context_.sprites != nullptr && !text.empty() && context_.spriteFields.contains(field.name) &&
      !context_.sprites->contains(text)) {
    errors_.Add(file, line, "dangling reference: no atlas has a sprite '{}'", text);
    return text;
  }
  // Strings, and untyped values written as text: asset names are checked here.
  for (const auto& [prefix, names] :
       {std::pair{"art:", context_.art}, std::pair{"sound:", context_.sounds}}) {
    std::string_view p(prefix);
    if (text.rfind(p, 0) != 0) continue;
    std::string name = text.substr(p.size());
    auto found = names->find(name);
    if (found == names->end()) {
      errors_.Add(file, line, "dangling reference '{}': no such {}", text,
                  p == "art:" ? "art" : "sound");
    } else {
      dependencies_.insert(found->second);
    }
    return text;
  }
  if (field.kind == "null" && value.Tag() != "!") {
    // Untyped: numbers and booleans keep their kind.
    long long number;
    double real;
    bool flag;
    if (YAML::convert<long long>::decode(value, number)) return number;
    if (YAML::convert<double>::decode(value, real)) return real;
    if (YAML::convert<bool>::decode(value, flag)) return flag;
  }
  return text;
}

}  // namespace vt::packer
