#include "template_layout.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/bundle.h"
#include "engine/platform/file_io.h"
#include "engine/render/image.h"
#include "packer.h"

namespace vt::packer {
namespace {

// A theme in the manner of the real one, over a small catalog; text is estimated (Latin letters
// 0.55 of the font size, lines 1.25 sizes), so every figure below can be worked out by hand.
constexpr const char* kTheme = R"(layout: {screen: [1280, 720], fontSize: 20}
styles:
  window:
    components: [Panel]
    minSize: [400, 300]
    padding: [20, 60, 20, 20]
    spacing: 10
    children:
      - {name: frame, components: [{Sprite: {spriteName: window}}]}
      - {name: title, components: [Label], anchor: top, offset: [0, -10], fontSize: 30}
  label: {components: [{Label: {fontSize: 20, color: "#9e2b25"}}]}
  button:
    components: [{Sprite: {spriteName: button}}, Button]
    minSize: [120, 40]
    children:
      - {name: caption, components: [Label], padding: [20, 0]}
  check:
    components: [{Toggle: {activeSprite: "#mark"}}, Sprite]
    size: [30, 30]
    children: [{name: mark, components: [Sprite]}]
  option:
    components: [Toggle]
    spacing: 8
    row:
      - {name: box, components: [Sprite], size: [30, 30]}
      - {name: caption, use: label}
  list:
    components: [Panel]
    children: [{name: rows, components: [Grid], anchor: top}]
)";

class TemplateLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("vt-layout-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    Write("ui/theme/theme.yaml", kTheme);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / "content" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  bool Pack() {
    ComponentCatalog catalog;
    catalog.Add({"Panel", {{"alpha", "double"}, {"baseClipRegion", "list"}}, {}});
    catalog.Add({"Grid", {{"cellWidth", "double"}, {"cellHeight", "double"}}, {}});
    catalog.Add({"UIGrid",
                 {{"cellWidth", "double"},
                  {"cellHeight", "double"},
                  {"pivot", "int"},
                  {"boxHeight", "double"}},
                 {}});
    catalog.Add({"Sprite",
                 {{"width", "int"}, {"height", "int"}, {"depth", "int"}, {"spriteName", "string"}},
                 {}});
    catalog.Add({"Label",
                 {{"width", "int"},
                  {"height", "int"},
                  {"depth", "int"},
                  {"text", "string"},
                  {"fontSize", "int"},
                  {"overflowMethod", "int"},
                  {"color", "list"}},
                 {}});
    catalog.Add({"Button", {{"key", "int"}}, {}});
    catalog.Add({"UITable", {{"columns", "int"}}, {}});
    catalog.Add({"Toggle", {{"activeSprite", "object"}, {"startsActive", "bool"}}, {}});
    catalog.Add({"BoxCollider", {{"center", "list"}, {"size", "list"}}, {}});
    catalog.Add({"UITexture", {{"width", "int"}, {"height", "int"}}, {}});
    catalog.Add({"UIFlowLayout",
                 {{"vertical", "bool"},
                  {"spacing", "double"},
                  {"justify", "int"},
                  {"size", "list"},
                  {"padding", "list"},
                  {"extents", "list"},
                  {"fitFrame", "bool"},
                  {"minHeight", "double"}},
                 {}});
    Packer::Options options;
    options.content = root_ / "content";
    options.out = root_ / "out";
    options.catalog = std::move(catalog);
    Packer packer(std::move(options));
    bool packed = packer.Run();
    faults_.clear();
    for (const auto& fault : packer.Errors().Faults()) faults_ += fault + "\n";
    return packed;
  }

  std::vector<std::pair<engine::BundleEntry, std::string>> Assets(const std::string& bundle) {
    std::vector<std::pair<engine::BundleEntry, std::string>> assets;
    auto bytes = engine::ReadWholeFile(root_ / "out/abs" / bundle);
    if (!bytes) return assets;
    for (const auto& entry : engine::ParseBundle(*bytes, bundle)) {
      auto from = bytes->begin() + static_cast<std::ptrdiff_t>(entry.offset);
      assets.emplace_back(entry, std::string(from, from + static_cast<std::ptrdiff_t>(entry.size)));
    }
    return assets;
  }

  nlohmann::json Screen(int id) {
    auto assets = Assets(ResourceBundleName(15, id));
    if (assets.empty()) return nullptr;
    return nlohmann::json::parse(assets[0].second)["root"];
  }

  std::filesystem::path root_;
  std::string faults_;
};

nlohmann::json Field(const nlohmann::json& node, const std::string& type, const std::string& name) {
  for (const auto& component : node["components"]) {
    if (component["type"] == type) return component["fields"].value(name, nlohmann::json());
  }
  return nullptr;
}

// Width, height and depth of a node's component `type`, and its position.
struct Placed {
  double x, y;
  int width, height, depth;
  bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.x << ", " << p.y << ") " << p.width << "x" << p.height << " depth "
             << p.depth;
}
Placed PlacedOf(const nlohmann::json& node, const std::string& type) {
  return {node["position"][0].get<double>(), node["position"][1].get<double>(),
          Field(node, type, "width").get<int>(), Field(node, type, "height").get<int>(),
          Field(node, type, "depth").get<int>()};
}

TEST_F(TemplateLayoutTest, RowsColumnsPartsAndAnchorsAreWorkedOutFromTheTheme) {
  Write("activities/dice.template.yaml", R"(screen: 1
root:
  use: window
  text: Dice
  column:
    - {use: label, id: 200, text: Throws left}
    - {id: 205, components: [Sprite], grow: 1, stretch: true}
    - spacing: 10
      row:
        - {use: button, id: 300, text: Throw, key: 100}
        - {use: button, id: 303, text: Claim everything, key: 103}
    - {use: check, id: 400, anchor: top_right, offset: [-5, -5]}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto root = Screen(1);
  // The window keeps its least size: the content needs 386 x 165.
  EXPECT_EQ(root["position"], nlohmann::json({0, 0}));
  const auto& children = root["children"];
  ASSERT_EQ(children.size(), 6u);  // frame and title come first
  EXPECT_EQ(PlacedOf(children[0], "Sprite"), (Placed{0, 0, 400, 300, 4}));
  // The title: "Dice" at 30 is 66 x 38, against the top less 10.
  EXPECT_EQ(PlacedOf(children[1], "Label"), (Placed{0, 121, 66, 38, 8}));
  EXPECT_EQ(Field(children[1], "Label", "text"), "Dice");
  // The column's inner box is 360 x 220 around (0, -20); the sprite takes what is left.
  EXPECT_EQ(PlacedOf(children[2], "Label"), (Placed{0, 77.5, 121, 25, 16}));
  EXPECT_EQ(Field(children[2], "Label", "color"), nlohmann::json({0.6196, 0.1686, 0.1451, 1.0}));
  EXPECT_EQ(PlacedOf(children[3], "Sprite"), (Placed{0, -12.5, 360, 135, 12}));
  const auto& row = children[4];
  EXPECT_EQ(row["position"], nlohmann::json({0, -110}));
  // Buttons keep their least width or grow to their text and padding.
  EXPECT_EQ(PlacedOf(row["children"][0], "Sprite"), (Placed{-113, 0, 120, 40, 22}));
  EXPECT_EQ(PlacedOf(row["children"][1], "Sprite"), (Placed{65, 0, 216, 40, 22}));
  EXPECT_EQ(Field(row["children"][1], "Button", "key"), 103);
  // The button's text went to its caption part, which fills it and draws above it.
  const auto& caption = row["children"][1]["children"][0];
  EXPECT_EQ(Field(caption, "Label", "text"), "Claim everything");
  EXPECT_EQ(PlacedOf(caption, "Label"), (Placed{0, 0, 216, 40, 28}));
  // The check box sits in the corner; its mark is its own, under a name of its own.
  const auto& check = children[5];
  EXPECT_EQ(PlacedOf(check, "Sprite"), (Placed{180, 130, 30, 30, 12}));
  std::string mark = check["children"][0]["name"];
  EXPECT_NE(mark, "mark");
  EXPECT_EQ(Field(check, "Toggle", "activeSprite")["ref"], mark);
  EXPECT_FALSE(root.contains("box"));
}

TEST_F(TemplateLayoutTest, AWindowsColumnClosesTheWindowUpAndOtherColumnsOnlyTheirChildren) {
  Write("tips/joined.template.yaml", R"(screen: 2
root:
  use: window
  text: A general joins
  column:
    - {use: label, text: Guan Yu}
    - {id: 10, size: [200, 200]}
    - column:
        - {use: label, text: Loyal}
        - {use: label, text: Brave}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto root = Screen(2);
  // The window's own column: the frame and title keep their places apart from the flow.
  EXPECT_EQ(Field(root, "UIFlowLayout", "fitFrame"), true);
  EXPECT_EQ(Field(root, "UIFlowLayout", "minHeight"), 300);
  EXPECT_EQ(Field(root, "UIFlowLayout", "extents")[0], -1);
  // A column inside it closes up over its children and leaves its frame to the window.
  const auto& inner = root["children"][4];
  EXPECT_EQ(Field(inner, "UIFlowLayout", "vertical"), true);
  EXPECT_EQ(Field(inner, "UIFlowLayout", "fitFrame"), nullptr);
}

// A table lays its rows out from where it stands, copying the hidden row under it: that row takes
// no room in the table, or the rows would start half its height below the table's place.
TEST_F(TemplateLayoutTest, ATablesHiddenTemplateRowTakesNoRoomInTheTable) {
  Write("clan/rows.template.yaml", R"(screen: 2
root:
  size: [600, 400]
  children:
    - name: table
      anchor: top
      offset: [0, -10]
      components: [{UITable: {columns: 1}}]
      children:
        - {name: row, size: [500, 68], active: false, components: [Sprite]}
    - name: shown
      anchor: top
      offset: [0, -10]
      components: [{UITable: {columns: 1}}]
      children:
        - {name: shown_row, size: [500, 68], components: [Sprite]}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto root = Screen(2);
  // The top of the 400 high root is at y 200: the table stands 10 below it.
  EXPECT_EQ(root["children"][0]["position"], nlohmann::json({0, 190}));
  // A shown row is a row of the table's own, which its box holds.
  EXPECT_EQ(root["children"][1]["position"], nlohmann::json({0, 156}));
}

TEST_F(TemplateLayoutTest, StylesUsedManyTimesKeepTheirReferencesApart) {
  Write("a.template.yaml", R"(screen: 2
root:
  row:
    - {use: check, id: 1}
    - {use: check, id: 2}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto row = Screen(2)["children"];
  auto first = Field(row[0], "Toggle", "activeSprite")["ref"];
  auto second = Field(row[1], "Toggle", "activeSprite")["ref"];
  EXPECT_NE(first, second);
  EXPECT_EQ(row[1]["children"][0]["name"], second);
}

TEST_F(TemplateLayoutTest, ListsClipAndStepByTheirRowsAndPartsTakeFieldsByName) {
  Write("a.template.yaml", R"(screen: 5
root:
  column:
    - use: list
      id: 205
      size: [300, 200]
      item: {id: 101, use: button, stretch: true, text: Row}
    - {use: option, text: Sound on, box.spriteName: check_on}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto column = Screen(5)["children"];
  EXPECT_EQ(Field(column[0], "Panel", "baseClipRegion"), nlohmann::json({0, 0, 300, 200}));
  // Rows are as wide as the list and the grid steps by them.
  EXPECT_EQ(Field(column[0]["item"], "Sprite", "width"), 300);
  EXPECT_EQ(Field(column[0]["children"][0], "Grid", "cellHeight"), 40);
  EXPECT_EQ(Field(column[0]["children"][0], "Grid", "cellWidth"), 300);
  // A style with a row lays its parts out in it: the box, 8 apart, then "Sound on" (88 x 25).
  const auto& option = column[1];
  EXPECT_EQ(option["children"][0]["position"], nlohmann::json({-48, 0}));
  EXPECT_EQ(Field(option["children"][0], "Sprite", "spriteName"), "check_on");
  EXPECT_EQ(PlacedOf(option["children"][1], "Label"), (Placed{19, 0, 88, 25, 18}));

  Write("a.template.yaml", "screen: 5\nroot:\n  {use: option, lid.spriteName: x}\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("a.template.yaml:3: unknown field 'lid.spriteName': no part 'lid'"),
            std::string::npos)
      << faults_;
}

// A grid that a column or an anchor gives a box taller than its rows is told the box's height,
// so that its rows start at the box's top, not at its middle; a height its template gives holds.
// A grid in a box no taller than a row, or whose box an offset pushes out of its parent (its
// origin placed by hand where the first row goes), is left to stand about its origin.
TEST_F(TemplateLayoutTest, AGridIsToldTheHeightOfTheBoxItsRowsStartIn) {
  Write("a.template.yaml", R"(screen: 6
root:
  column:
    - {use: label, text: Lines}
    - {name: lines, size: [300, 150], components: [{UIGrid: {cellWidth: 150, cellHeight: 30, pivot: 1}}]}
    - {name: set, size: [300, 90], components: [{UIGrid: {cellHeight: 30, boxHeight: 60}}]}
    - {name: short, size: [300, 20], components: [{UIGrid: {cellHeight: 30}}]}
    - name: well
      size: [300, 150]
      children:
        - {name: free, anchor: top, size: [300, 120], components: [{UIGrid: {cellHeight: 30}}]}
        - {name: side, anchor: right, offset: [0, -10], size: [100, 100], components: [{UIGrid: {cellHeight: 30}}]}
        - {name: dot, anchor: left, size: [2, 2], components: [{UIGrid: {cellHeight: 30}}]}
        - {name: out, anchor: top, offset: [0, 60], size: [300, 120], components: [{UIGrid: {cellHeight: 30}}]}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto column = Screen(6)["children"];
  ASSERT_EQ(column.size(), 5u);
  EXPECT_EQ(Field(column[1], "UIGrid", "boxHeight"), 150);
  EXPECT_EQ(Field(column[2], "UIGrid", "boxHeight"), 60);
  EXPECT_TRUE(Field(column[3], "UIGrid", "boxHeight").is_null());
  auto well = column[4]["children"];
  ASSERT_EQ(well.size(), 4u);
  EXPECT_EQ(Field(well[0], "UIGrid", "boxHeight"), 120);
  EXPECT_EQ(Field(well[1], "UIGrid", "boxHeight"), 100);
  EXPECT_TRUE(Field(well[2], "UIGrid", "boxHeight").is_null());
  EXPECT_TRUE(Field(well[3], "UIGrid", "boxHeight").is_null());
  // What the layout kept for itself is gone from what it writes.
  EXPECT_FALSE(column[1].contains("laidOut"));
  EXPECT_FALSE(column[1].contains("flowed"));
}

TEST_F(TemplateLayoutTest, JustifyAndStretchPlaceChildrenAlongAndAcross) {
  struct Case {
    std::string keys;
    double firstX;
    double secondX;
    int firstHeight;
  };
  // A 400 x 100 row of two 120 x 40 buttons 10 apart: 150 px left over.
  const std::vector<Case> cases = {
      {"justify: start", -140, -10, 40},
      {"justify: center", -65, 65, 40},
      {"justify: end", 10, 140, 40},
      {"justify: between", -140, 140, 40},
      {"justify: start, align: start", -140, -10, 40},
  };
  for (const auto& c : cases) {
    Write("a.template.yaml", "screen: 3\nroot:\n  {size: [400, 100], spacing: 10, " + c.keys +
                                 ", row: [{use: button}, {use: button, stretch: true}]}\n");
    ASSERT_TRUE(Pack()) << faults_;
    auto row = Screen(3)["children"];
    EXPECT_EQ(row[0]["position"][0], c.firstX) << c.keys;
    EXPECT_EQ(row[1]["position"][0], c.secondX) << c.keys;
    EXPECT_EQ(Field(row[0], "Sprite", "height"), c.firstHeight) << c.keys;
    EXPECT_EQ(Field(row[1], "Sprite", "height"), 100) << c.keys;
  }
  Write("a.template.yaml",
        "screen: 3\nroot:\n  {size: [400, 100], align: start, row: [{use: button}]}\n");
  ASSERT_TRUE(Pack()) << faults_;
  EXPECT_EQ(Screen(3)["children"][0]["position"], nlohmann::json({0, 30}));
  // Margins keep anchored nodes inside their parent's sides.
  Write("a.template.yaml", R"(screen: 3
root:
  size: [400, 100]
  children:
    - {components: [Sprite], anchor: fill, margin: [10, 5]}
    - {use: button, anchor: left, margin: [16, 0, 0, 0]}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto children = Screen(3)["children"];
  EXPECT_EQ(PlacedOf(children[0], "Sprite"), (Placed{0, 0, 380, 90, 12}));
  EXPECT_EQ(children[1]["position"], nlohmann::json({-124, 0}));
  // A grid of five 120 x 40 buttons in three columns 10 apart: a block of 380 x 90, at the top.
  Write("a.template.yaml", R"(screen: 3
root:
  size: [400, 100]
  columns: 3
  spacing: 10
  align: start
  grid: [{use: button}, {use: button}, {use: button}, {use: button}, {use: button, id: 5}]
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto cells = Screen(3)["children"];
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0]["position"], nlohmann::json({-130, 30}));
  EXPECT_EQ(cells[2]["position"], nlohmann::json({130, 30}));
  EXPECT_EQ(cells[4]["position"], nlohmann::json({0, -20}));
  Write("a.template.yaml",
        "screen: 3\nroot:\n  {size: [200, 100], columns: 2, grid: "
        "[{use: button}, {use: button}]}\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("the grid's cells need 240x40 px, it has 200x100"), std::string::npos)
      << faults_;
}

TEST_F(TemplateLayoutTest, WhatWouldOverlapOrBeCutOffFailsWithFileAndLine) {
  struct Case {
    std::string root;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"  size: [300, 100]\n  column:\n    - {use: button}\n    - {use: button}\n"
       "    - {use: button}\n",
       "a.template.yaml:3: the column's children need 120 px, it has 100"},
      {"  size: [100, 200]\n  column:\n    - {use: label, text: Far too long to fit}\n",
       "a.template.yaml:5: 209 px wide, more than the 100 px its column has"},
      {"  column:\n    - {use: label, width: 30, text: Much too long}\n",
       "a.template.yaml:4: text 'Much too long' needs 143 px, its box leaves 30"},
      {"  size: [2000, 100]\n", "a.template.yaml:3: the root is 2000x100, larger than the screen"},
      {"  size: [100, 100]\n  children:\n    - {use: button, anchor: middle}\n",
       "a.template.yaml:5: unknown anchor 'middle'"},
      {"  size: [100, 100]\n  children:\n    - {use: button, anchor: top}\n",
       "a.template.yaml:5: 120x40 does not fit in its parent (100x100)"},
      {"  padding: [1, 2, 3]\n", "a.template.yaml:3: 'padding' takes n, [x, y] or"},
      {"  justify: left\n", "'justify' is one of start, center, end, between"},
  };
  for (const auto& c : cases) {
    Write("a.template.yaml", "screen: 4\nroot:\n" + c.root);
    EXPECT_FALSE(Pack()) << c.root;
    EXPECT_NE(faults_.find(c.expected), std::string::npos)
        << "wanted: " << c.expected << "\ngot: " << faults_;
  }
  // Text that grows downwards wraps at its width: "aaaa bbbb" (99 px) and "cccc".
  Write("a.template.yaml",
        "screen: 4\nroot:\n  {use: label, width: 100, text: aaaa bbbb cccc, overflowMethod: 3}\n");
  ASSERT_TRUE(Pack()) << faults_;
  EXPECT_EQ(Field(Screen(4), "Label", "height"), 50);
  // A label that copes with long text itself is not cut off.
  Write("a.template.yaml",
        "screen: 4\nroot:\n  {use: label, width: 30, text: Much too long, overflowMethod: 1}\n");
  EXPECT_TRUE(Pack()) << faults_;
}

// The test theme laid out over an ink backdrop, with these grounds.
std::string ThemeOnGrounds(const std::string& grounds) {
  std::string theme = kTheme;
  theme.replace(0, theme.find('\n'),
                "layout: {screen: [1280, 720], fontSize: 20, backdrop: \"#1f1a17\", grounds: {" +
                    grounds + "}}");
  return theme;
}

TEST_F(TemplateLayoutTest, TextTooCloseInColourToItsGroundIsRefusedWithFileAndLine) {
  // Parchment windows and dark slots over an ink backdrop; the theme's label is lacquer red
  // (5.8:1 on parchment, 2.3:1 on ink), `pale` is near white.
  std::string theme = ThemeOnGrounds("window: \"#efe3c2\", slot: \"#3c3229\"");
  theme += R"(  pale: {components: [{Label: {fontSize: 20, color: "#f8f1dc"}}]}
  slot: {components: [{Sprite: {spriteName: slot}}], size: [60, 60]}
  picture: {components: [UITexture], anchor: fill}
  plate: {components: [{Sprite: {spriteName: window}}], anchor: fill}
)";
  Write("ui/theme/theme.yaml", theme);
  // What reads well: red on the window, pale inside a slot, anything beside a picture, and a
  // part whose ground is not known until a screen places it.
  Write("a.template.yaml", R"(screen: 4
root:
  use: window
  column:
    - {use: label, text: Red}
    - {use: slot, children: [{use: pale, text: Nine}]}
)");
  Write("b.template.yaml", R"(screen: 5
root:
  children:
    - {use: picture}
    - {use: label, text: Over the picture}
)");
  Write("c.template.yaml", "component: 6\nroot: {use: label, text: Placed later}\n");
  ASSERT_TRUE(Pack()) << faults_;
  struct Case {
    std::string root;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"  {use: label, text: Red}\n",
       "a.template.yaml:3: text 'Red' in #9e2b25 on #1f1a17 stands out by 2.3:1"},
      {"  use: window\n  column:\n    - {use: pale, text: Pale}\n",
       "a.template.yaml:5: text 'Pale' in #f8f1dc on #efe3c2 stands out by 1.1:1"},
      // A name under a slot lies on the window around the slot, not on the slot.
      {"  use: window\n  column:\n    - use: slot\n      children:\n"
       "        - {use: pale, text: Name, anchor: bottom, offset: [0, -40]}\n",
       "a.template.yaml:7: text 'Name' in #f8f1dc on #efe3c2"},
      // A plate laid under the siblings after it is their ground.
      {"  children:\n    - {use: plate}\n    - {use: pale, text: On the plate}\n",
       "a.template.yaml:5: text 'On the plate' in #f8f1dc on #efe3c2"},
      // A button's caption is the theme's part: the fault is told at the template's node.
      {"  use: window\n  column:\n    - {use: button, text: Go, caption.color: \"#e8e0c8\"}\n",
       "a.template.yaml:5: text 'Go' in #e8e0c8 on #efe3c2"},
  };
  for (const auto& c : cases) {
    Write("a.template.yaml", "screen: 4\nroot:\n" + c.root);
    EXPECT_FALSE(Pack()) << c.root;
    EXPECT_NE(faults_.find(c.expected), std::string::npos)
        << "wanted: " << c.expected << "\ngot: " << faults_;
  }
}

// A bar's label lies on the fill that grows over the bar's back: gold, which reads on the ink
// back, is refused on the lacquer fill.
TEST_F(TemplateLayoutTest, ABarsLabelIsJudgedOnTheBarsFill) {
  std::string theme = ThemeOnGrounds("window: \"#efe3c2\", back: \"#3a302a\", fill: \"#9e3e37\"");
  theme += R"(  pale: {components: [{Label: {fontSize: 20, color: "#f8f1dc"}}]}
  bar:
    size: [200, 30]
    children:
      - {name: back, components: [{Sprite: {spriteName: back}}]}
      - {name: fill, components: [{Sprite: {spriteName: fill}}]}
      - {name: label, use: pale}
)";
  Write("ui/theme/theme.yaml", theme);
  Write("a.template.yaml",
        "screen: 4\nroot:\n  use: window\n  column:\n    - {use: bar, text: 3/10}\n");
  ASSERT_TRUE(Pack()) << faults_;
  Write("a.template.yaml",
        "screen: 4\nroot:\n  use: window\n  column:\n"
        "    - {use: bar, text: 3/10, label.color: \"#e8cf83\"}\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("a.template.yaml:5: text '3/10' in #e8cf83 on #9e3e37"), std::string::npos)
      << faults_;
}

TEST_F(TemplateLayoutTest, ABarOfTabsStartsWithItsFirstTabChosen) {
  std::string theme = kTheme;
  theme += R"(  tab_bar: {spacing: 4, chooseFirst: true}
  tab: {components: [Toggle, Sprite], size: [60, 30]}
)";
  Write("ui/theme/theme.yaml", theme);
  Write("a.template.yaml", R"(screen: 4
root:
  column:
    - use: tab_bar
      row: [{use: tab, id: 1}, {use: tab, id: 2}]
    - use: tab_bar
      row: [{use: tab, id: 3}, {use: tab, id: 4, startsActive: true}]
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto bars = Screen(4)["children"];
  EXPECT_EQ(Field(bars[0]["children"][0], "Toggle", "startsActive"), true);
  EXPECT_TRUE(Field(bars[0]["children"][1], "Toggle", "startsActive").is_null());
  // A bar that chose another tab keeps its choice, and the bar's key does not reach the client.
  EXPECT_TRUE(Field(bars[1]["children"][0], "Toggle", "startsActive").is_null());
  EXPECT_EQ(Field(bars[1]["children"][1], "Toggle", "startsActive"), true);
  EXPECT_FALSE(bars[0].contains("chooseFirst"));
}

// Stacked in a column, a tab has no well to open onto: the bar takes side tabs, and a plain tab
// there is refused with its line.
TEST_F(TemplateLayoutTest, ABarOfTabsInAColumnTakesSideTabs) {
  std::string theme = kTheme;
  theme += R"(  tab_bar: {spacing: 4, chooseFirst: true}
  tab: {components: [Toggle, Sprite], size: [60, 30]}
  side_tab: {use: tab}
)";
  Write("ui/theme/theme.yaml", theme);
  Write("a.template.yaml", R"(screen: 4
root:
  row:
    - use: tab_bar
      column: [{use: side_tab, id: 1}, {use: side_tab, id: 2}]
    - use: tab_bar
      row: [{use: tab, id: 3}, {use: tab, id: 4}]
)");
  ASSERT_TRUE(Pack()) << faults_;
  Write("a.template.yaml", R"(screen: 4
root:
  column:
    - use: tab_bar
      column:
        - {use: side_tab, id: 1}
        - {use: tab, id: 2}
)");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("a.template.yaml:7: a tab bar laid out as a column takes 'use: side_tab'"),
            std::string::npos)
      << faults_;
}

TEST_F(TemplateLayoutTest, AUserOfASharedTemplateOrStyleSetsItsPartsByName) {
  Write("cell.template.yaml", R"(template: cell
root:
  components: [Sprite]
  size: [80, 80]
  children:
    - {name: Icon, components: [Sprite], size: [60, 60]}
    - {name: Count, use: label, text: "", anchor: bottom_right}
)");
  Write("a.template.yaml", R"(screen: 4
root:
  use: window
  title.id: 9
  column:
    - {use: cell, Icon.spriteName: sword, Count.active: false, Count.id: 7}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto root = Screen(4);
  EXPECT_EQ(root["children"][1]["id"], 9);  // the window's title plate
  const auto& cell = root["children"][2];
  EXPECT_EQ(Field(cell["children"][0], "Sprite", "spriteName"), "sword");
  EXPECT_EQ(cell["children"][1]["active"], false);
  EXPECT_EQ(cell["children"][1]["id"], 7);
  // An id a part takes is the template's like any other.
  Write("a.template.yaml", R"(screen: 4
root:
  use: window
  title.id: 7
  column:
    - {use: cell, Count.id: 7}
)");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("a.template.yaml:6: repeated id '7'"), std::string::npos) << faults_;
}

TEST_F(TemplateLayoutTest, AtlasFoldersBecomeOnePictureWithSlicedSprites) {
  Write("ui/theme/atlas.yaml", "atlas: theme\nborders:\n  button: [10, 8]\n  window: 12\n");
  Write("ui/theme/button.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
        "<rect width='40' height='30' fill='#9e2b25'/></svg>");
  Write("ui/theme/window.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
        "<rect width='64' height='64' fill='#efe3c2'/></svg>");
  ASSERT_TRUE(Pack()) << faults_;
  auto assets = Assets("assets_ui_theme.bytes");
  ASSERT_EQ(assets.size(), 2u);  // the picture and its sprites, not the two drawings
  std::string png = assets[0].first.name == "theme" ? assets[0].second : assets[1].second;
  std::string text = assets[0].first.name == "theme" ? assets[1].second : assets[0].second;
  std::string error;
  auto picture = engine::LoadImageBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), "theme", &error);
  ASSERT_FALSE(picture.Empty()) << error;
  auto atlas = nlohmann::json::parse(text);
  EXPECT_EQ(atlas["width"], picture.width);
  ASSERT_EQ(atlas["sprites"].size(), 2u);
  const auto& button = atlas["sprites"][0];
  EXPECT_EQ(button["name"], "button");
  EXPECT_EQ(button["borderLeft"], 10);
  EXPECT_EQ(button["borderBottom"], 8);
  EXPECT_EQ(atlas["sprites"][1]["borderTop"], 12);
  // Each sprite's pixels are where its rectangle says.
  for (const auto& [sprite, colour] :
       {std::pair{atlas["sprites"][0], 0x9e2b25ffu}, std::pair{atlas["sprites"][1], 0xefe3c2ffu}}) {
    int x = sprite["x"].get<int>() + sprite["width"].get<int>() / 2;
    int y = sprite["y"].get<int>() + sprite["height"].get<int>() / 2;
    EXPECT_EQ(picture.PixelAt(x, y), colour) << sprite.dump();
  }

  // Sprite names in templates are checked against the atlases.
  Write("a.template.yaml", "screen: 6\nroot:\n  {use: button, spriteName: buton}\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("a.template.yaml:3: dangling reference: no atlas has a sprite 'buton'"),
            std::string::npos)
      << faults_;
  std::filesystem::remove(root_ / "content/a.template.yaml");

  Write("ui/theme/atlas.yaml", "atlas: theme\nborders:\n  buton: 4\n  window: 40\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("ui/theme/atlas.yaml:3: dangling reference: no art 'buton'"),
            std::string::npos)
      << faults_;
  EXPECT_NE(faults_.find("borders of 'window' do not fit its 64x64 pixels"), std::string::npos)
      << faults_;

  // A sprite name is one sprite: a second atlas may not hold it again.
  Write("ui/theme/atlas.yaml", "atlas: theme\nborders:\n  button: [10, 8]\n  window: 12\n");
  Write("ui/marks/atlas.yaml", "atlas: marks\n");
  Write("ui/marks/button.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect width='8' height='8' fill='#000'/></svg>");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("button.svg:1: repeated sprite 'button' (also in atlas "),
            std::string::npos)
      << faults_;
}

TEST_F(TemplateLayoutTest, NodesOfAPlacedSceneKeepTheirPlaceTurnAndSizeAndCollidersCoverTheirBox) {
  Write("battle/field.template.yaml", R"(scene: 201
root:
  components: [Panel]
  children:
    - {name: camera, place: [-5.5, 11, -16.9], rotation: [30, 20, 0], scale: [2, 2, 2]}
    - {name: point, id: 1130000, place: [-2, 0, 2.2]}
    - {name: hit, components: [BoxCollider], size: [140, 60]}
    - {name: sized, components: [{BoxCollider: {size: [10, 10, 1]}}], size: [140, 60]}
)");
  ASSERT_TRUE(Pack()) << faults_;
  auto assets = Assets(ResourceBundleName(12, 201));
  ASSERT_FALSE(assets.empty());
  nlohmann::json root = nlohmann::json::parse(assets[0].second)["root"];
  const auto& children = root["children"];
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0]["position"], nlohmann::json({-5.5, 11, -16.9}));
  EXPECT_EQ(children[0]["rotation"], nlohmann::json({30, 20, 0}));
  EXPECT_EQ(children[0]["scale"], nlohmann::json({2, 2, 2}));
  EXPECT_FALSE(children[0].contains("place"));
  EXPECT_EQ(children[1]["position"], nlohmann::json({-2, 0, 2.2}));
  EXPECT_EQ(Field(children[2], "BoxCollider", "size"), nlohmann::json({140, 60, 1}));
  EXPECT_EQ(Field(children[3], "BoxCollider", "size"), nlohmann::json({10, 10, 1}))
      << "a size of its own stays";

  Write("battle/field.template.yaml", "scene: 201\nroot: {place: [1, 2]}\n");
  EXPECT_FALSE(Pack());
  EXPECT_NE(faults_.find("'place' must be [x, y, z]"), std::string::npos) << faults_;
}

}  // namespace
}  // namespace vt::packer
