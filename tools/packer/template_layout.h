#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "component_catalog.h"
#include "content_errors.h"
#include "text_measure.h"

namespace vt::packer {

// Where the layout writes what it works out, and the sizes it starts from. Read from the
// `layout:` section of the theme; the defaults are the widget kit's field names.
struct LayoutSettings {
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string widthField = "width";
  std::string heightField = "height";
  std::string depthField = "depth";
  std::string textField = "text";
  std::string fontSizeField = "fontSize";
  // A text component with this field set copes with text larger than its box itself (shrinks,
  // clamps or scrolls), so such text is not reported as cut off.
  std::string overflowField = "overflowMethod";
  // The overflow method under which text wraps at its width and the label grows downwards.
  int growsInHeight = 3;
  // Panels that clip take their size here; the grid of a list its row's size.
  std::string clipField = "baseClipRegion";
  std::string cellWidthField = "cellWidth";
  std::string cellHeightField = "cellHeight";
  std::string itemSizeField = "itemSize";
  int defaultFontSize = 24;
  // The width an emoji takes in text (its picture's), 0 for one square of the font size.
  int emojiSize = 0;
  // Depth steps: each level of nesting draws above the one it is in; text above sprites of its
  // level, and a style's parts (backgrounds) below the content they frame.
  int depthPerLevel = 10;
  int spriteDepth = 2;
  int textDepth = 6;
  int partDepth = -8;
  // What text is read against: the colour each ground sprite shows under what it holds, and the
  // backdrop a whole screen sits on. Text whose colour stands out from its ground by less than
  // `minContrast` (the ratio of relative luminances, 1 to 21) is refused.
  std::map<std::string, std::string> grounds;
  std::string backdrop;
  double minContrast = 4.5;
  std::string colorField = "color";
  std::string spriteField = "spriteName";
  // The component that keeps a row or column closed up at run time, and those that place their
  // children themselves (which it leaves alone).
  std::string flowComponent = "UIFlowLayout";
  // The part that frames a window, whose column the window closes up with.
  std::string windowFramePart = "frame";
  std::vector<std::string> placingComponents = {"UIGrid", "UITable", "UIWrapContent",
                                                "UIScrollView", "UICenterOnChild"};
  // The component that lays its children out in equal cells about its own origin, the field
  // that tells it the height of the box its rows start in, and the cell size it takes when a
  // template gives none.
  std::string gridComponent = "UIGrid";
  std::string boxHeightField = "boxHeight";
  double defaultCellSize = 200;
};

// Works out the size and place of every node of a compiled template from its layout keys, the
// sizes its styles give and the text it shows, and writes them into the node: "position" (the
// centre, relative to the parent's centre, y up) and the width, height and depth fields of its
// widgets. A node's children are a `row`, a `column`, a `grid` or free `children`. Layout keys,
// which the template compiler gathers into each node's "box":
//   size: [w, h] | width: w | height: h      exact size (either side may be left open)
//   minSize: [w, h]                          at least this big (styles give buttons one)
//   padding: n | [x, y] | [left, top, right, bottom]     room inside, around the content
//   spacing: n                               between the children of a row, column or grid
//   columns: n                               a grid's columns: its children fill rows of n
//                                            cells, each as large as the largest child
//   justify: start | center | end | between  where a row's or column's children go along it
//   align: start | center | end              where they go across it (each child may override)
//   grow: n                                  a child's share of the room its row/column has left
//   stretch: true                            a child takes the whole breadth of its row/column;
//                                            an anchored one runs along the side it is against
//   anchor: top_left | top | top_right | left | center | right | bottom_left | bottom |
//           bottom_right | fill              out of the flow, placed against the parent's sides
//   offset: [x, y]                           moves an anchored node (y up)
//   margin: n | [x, y] | [l, t, r, b]        keeps an anchored node this far inside its parent
// Faults (with the node's file and line): children that need more room than their row or column
// has, a node wider or taller than its parent, text cut off by an exact size, bad key values, and
// text too close in colour to the ground it is drawn on.
// How far two colours (r, g, b from 0 to 1) stand apart: the ratio of their relative
// luminances, each plus 0.05, lighter over darker; from 1 (the same) to 21 (black and white).
double ContrastRatio(const std::array<double, 3>& a, const std::array<double, 3>& b);

class TemplateLayout {
 public:
  TemplateLayout(const LayoutSettings& settings, const ComponentCatalog& catalog,
                 TextMeasure& measure, ContentErrors& errors)
      : settings_(settings), catalog_(catalog), measure_(measure), errors_(errors) {}

  // Lays out the tree of `root` in place and strips the layout keys. The root takes its own
  // size, or the whole screen when it is anchored to fill, and sits at the screen's centre. A
  // list's row template ("item") is laid out as a root of its own, as wide as the list when it
  // stretches. A root that `onBackdrop` (a whole screen) reads its text against the backdrop
  // where nothing else lies under it; other roots only where a ground sprite of their own does.
  void Run(nlohmann::json& root, bool onBackdrop = false);

 private:
  struct Size {
    double width = 0;
    double height = 0;
  };
  struct Padding {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
  };
  struct Box;
  using Colour = std::array<double, 3>;

  Box Read(const nlohmann::json& node);
  Size Natural(nlohmann::json& node);
  void Arrange(nlohmann::json& node, Size size, int level, bool part);
  void ArrangeChildren(nlohmann::json& node, const Box& box, Size size, int level);
  Size TableSize(nlohmann::json& table, Size natural);
  Size GridCell(nlohmann::json& node);
  void ArrangeGrid(nlohmann::json& node, const Box& box, Size size, int level);
  void ArrangeFlow(nlohmann::json& node, const Box& box, Size size, int level);
  void AddFlow(nlohmann::json& node, const Box& box, Size size, bool row, int level);
  void Write(nlohmann::json& node, Size size, int depth);
  void SetCellSize(nlohmann::json& node, Size cell);
  void PlaceGrids(nlohmann::json& node, std::optional<Size> parent);
  void Strip(nlohmann::json& node);
  nlohmann::json* TextComponent(nlohmann::json& node);
  // The colour a node's own ground sprite shows over `below`, if it has one.
  std::optional<Colour> GroundOf(const nlohmann::json& node, const std::optional<Colour>& below);
  void CheckContrast(const nlohmann::json& node, std::optional<Colour> ground,
                     const nlohmann::json* reportAt);
  void Fault(const nlohmann::json& node, const std::string& message);

  const LayoutSettings& settings_;
  const ComponentCatalog& catalog_;
  TextMeasure& measure_;
  ContentErrors& errors_;
};

}  // namespace vt::packer
