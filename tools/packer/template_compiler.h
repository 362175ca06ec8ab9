#pragma once

#include <map>
#include <set>
#include <string>

#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

#include "component_catalog.h"
#include "content_errors.h"

namespace vt::packer {

// A named base that templates draw on with `use:`: a theme style or a named template.
struct TemplateBase {
  std::string file;
  YAML::Node node;
};

// Turns one authored template (YAML) into the engine's template form (JSON), checking it against
// the component catalog as it goes. Template text, per node:
//   use: <style or named template>   id: <element id>   name: <object name>
//   components: [Label, {Button: {key: 100}}]
//   column: [nodes] | row: [nodes] | grid: [nodes] | children: [nodes]
//   item: <node of a list's rows>
//   on: {onChange: Component.Method}  chooseFirst: true (the first toggle child starts checked)
//   layout keys (size, padding, row spacing...: TemplateLayout)
//   any other key: a field of one of the node's components, or else of the style's parts;
//   `part.field` names the part.
// Field values referring to the template's own nodes are written "#<id or name>"; to art and
// sounds "art:<name>" and "sound:<name>"; colours "#rrggbb" or "#rrggbbaa".
class TemplateCompiler {
 public:
  struct Context {
    const ComponentCatalog* catalog = nullptr;
    const std::map<std::string, TemplateBase>* styles = nullptr;
    const std::map<std::string, TemplateBase>* namedTemplates = nullptr;
    // Art and sound names, each with the bundle that holds it.
    const std::map<std::string, std::string>* art = nullptr;
    const std::map<std::string, std::string>* sounds = nullptr;
    // Sprites of the atlases, each with its atlas, and the fields that name one.
    const std::map<std::string, std::string>* sprites = nullptr;
    std::set<std::string> spriteFields = {"spriteName", "normalSprite", "hoverSprite",
                                          "pressedSprite", "disabledSprite"};
  };

  TemplateCompiler(Context context, ContentErrors& errors) : context_(context), errors_(errors) {}

  // The compiled root node, or null when the template has faults (all reported).
  nlohmann::json CompileRoot(const std::string& file, const YAML::Node& root);
  // Bundles the compiled template depends on (for art and sounds it names).
  const std::set<std::string>& Dependencies() const { return dependencies_; }

 private:
  struct Reference {
    std::string file;
    int line;
    std::string target;
  };

  nlohmann::json CompileNode(const std::string& file, const YAML::Node& node,
                             std::vector<std::string>& componentsInScope, int depth);
  void ApplyBase(const std::string& file, const YAML::Node& node, nlohmann::json& out,
                 std::vector<std::string>& componentsInScope, int depth);
  nlohmann::json FieldValue(const std::string& file, const YAML::Node& value,
                            const ComponentCatalog::Field& field);
  void AddComponent(const std::string& file, const YAML::Node& entry, nlohmann::json& out);
  void AddTableValues(const std::string& file, const YAML::Node& values, nlohmann::json& out);
  bool SetShorthandField(const std::string& file, const std::string& key, const YAML::Node& value,
                         nlohmann::json& out);
  // A field that none of the node's own components has goes to the first part that has it
  // (`text: Throw` on a button reaches the button's label).
  void RenameParts(nlohmann::json& expanded);
  // `frame.spriteName: item_frame_blue`: a field of the part a style named `frame`.
  bool SetNamedPartField(const std::string& file, const std::string& partName,
                         const std::string& key, const YAML::Node& value, nlohmann::json& out,
                         bool ownTable);
  bool SetPartField(const std::string& file, const std::string& key, const YAML::Node& value,
                    nlohmann::json& out);
  // `chooseFirst: true` (a tab bar): the first toggle among the children starts checked.
  void ChooseFirst(nlohmann::json& bar);
  // A node that scrolls its list when dragged has a collider to take the drag.
  void CheckDragTakesPresses(const std::string& file, const YAML::Node& node,
                             const nlohmann::json& out);
  void CheckColumnTabs(const std::string& file, const YAML::Node& node);
  // A button the template draws shorter than the theme's sets its words smaller in step.
  void FitButtonWords(const YAML::Node& node, nlohmann::json& out);

  Context context_;
  ContentErrors& errors_;
  std::set<std::string> dependencies_;
  std::map<std::string, int> ids_;  // element id or name -> line
  // Ids and names inside nested binding tables, which references may still name.
  std::map<std::string, int> innerIds_;
  std::vector<Reference> references_;
  std::vector<std::string> baseStack_;  // named templates being expanded, against cycles
  int inStyle_ = 0;                     // > 0 while a style's nodes are compiled
  int partSerial_ = 0;
};

int LineOf(const YAML::Node& node);
// "#rrggbb" or "#rrggbbaa", which list fields (colours) take for [r, g, b, a] from 0 to 1.
bool IsHexColour(const std::string& text);
nlohmann::json HexColour(const std::string& text);

}  // namespace vt::packer
