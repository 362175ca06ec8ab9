#include "packer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "atlas_builder.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/file_io.h"
#include "engine/render/image.h"
#include "figure_generator.h"
#include "support/have.h"

namespace vt::packer {
namespace {

using vt::testing::Have;

engine::Image Decoded(const std::string& bytes) {
  std::string error;
  return engine::LoadImageBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "picture",
      &error);
}

// A drawing is packed as the PNG of its pixels, the same the client would draw from it.
::testing::AssertionResult PackedDrawing(const std::string& packed, const std::string& svg) {
  if (!packed.starts_with("\x89PNG")) return ::testing::AssertionFailure() << "not a PNG";
  const engine::Image want = Decoded(svg);
  const engine::Image got = Decoded(packed);
  if (want.Empty() || got.width != want.width || got.height != want.height) {
    return ::testing::AssertionFailure()
           << got.width << " x " << got.height << " against " << want.width << " x " << want.height;
  }
  if (got.rgba != want.rgba) return ::testing::AssertionFailure() << "other pixels";
  return ::testing::AssertionSuccess();
}

struct BundleEntryView {
  std::string name;
  engine::AssetType type;
  std::string bytes;
};

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("vt-packer-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    Write("theme.yaml", R"(styles:
  window: {components: [Panel]}
  label: {components: [Label]}
  button: {components: [Label, Button]}
  list: {components: [ListView]}
)");
    Write("ui/ranking_row.template.yaml", R"(template: ranking_row
root:
  use: label
  children:
    - {use: label, id: 1}
)");
    Write("activities/dice_march.template.yaml", R"(screen: 69079
root:
  use: window
  components: [DiceMarchView, {Panel: {alpha: 0.5}}]
  column:
    - {use: label, id: 200, sprite: "art:dice_face"}
    - {use: list, id: 205, item: {id: 101, use: ranking_row}}
    - row:
        - {use: button, id: 300, text: Throw, key: 100, on: {click: DiceMarchView.Throw}}
        - {use: button, id: 303, text: Claim, key: 103, target: "#300"}
)");
    Write("activities/dice_face.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    Write("activities/constants.yaml", "6166: 3\n");
    Write("activities/texts.yaml", "6166: No throws left\n");
    Write("roles/generated.yaml", "portraits: [7, {from: 10, to: 12}]\nmodels: [7]\nsounds: [5]\n");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) {
    auto path = root_ / "content" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  static ComponentCatalog Catalog() {
    ComponentCatalog catalog;
    catalog.Add({"Panel", {{"alpha", "double"}}, {}});
    catalog.Add({"Label", {{"text", "string"}, {"sprite", "string"}}, {}});
    catalog.Add({"Button", {{"key", "int"}, {"target", "object"}}, {{"Press", false}}});
    catalog.Add({"ListView", {}, {}});
    catalog.Add({"DiceMarchView", {}, {{"Throw", false}, {"Claim", true}}});
    catalog.Add({"VTRefData", {}, {}});
    catalog.Add({"BoxCollider", {{"size", "list"}}, {}});
    catalog.Add({"UIDragScrollView", {}, {}});
    catalog.Add({"UIAtlas", {{"shader", "string"}, {"sprites", "list"}}, {}});
    catalog.Add({"UILabel", {{"text", "string"}, {"fontSize", "int"}}, {}});
    return catalog;
  }

  Packer MakePacker() {
    Packer::Options options;
    options.content = root_ / "content";
    options.out = root_ / "out";
    options.catalog = Catalog();
    return Packer(std::move(options));
  }

  std::vector<BundleEntryView> Open(const std::string& name);

  std::filesystem::path Bundle(const std::string& name) const { return root_ / "out/abs" / name; }

  std::filesystem::path root_;
};

std::vector<BundleEntryView> PackerTest::Open(const std::string& name) {
  auto bytes = engine::ReadWholeFile(Bundle(name));
  EXPECT_TRUE(bytes) << name;
  if (!bytes) return {};
  std::vector<BundleEntryView> views;
  for (const auto& entry : engine::ParseBundle(*bytes, name)) {
    views.push_back(
        {entry.name, entry.type,
         std::string(bytes->begin() + static_cast<std::ptrdiff_t>(entry.offset),
                     bytes->begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.size))});
  }
  return views;
}

// The value of `field` of the component `type` on a compiled node.
nlohmann::json FieldOf(const nlohmann::json& node, const std::string& type,
                       const std::string& field) {
  for (const auto& component : node["components"]) {
    if (component["type"] == type) return component["fields"].value(field, nlohmann::json());
  }
  return nullptr;
}

std::string Joined(const ContentErrors& errors) {
  std::string all;
  for (const auto& fault : errors.Faults()) all += fault + "\n";
  return all;
}

TEST_F(PackerTest, PacksTemplatesArtTextsAndFiguresWithAManifest) {
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  const std::string screen = "1500000000000069079.bytes";
  EXPECT_EQ(ResourceBundleName(15, 69079), screen);
  auto assets = Open(screen);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].type, engine::AssetType::Template);
  auto compiled = nlohmann::json::parse(assets[0].bytes);
  EXPECT_EQ(compiled["id"], 69079);
  const auto& root = compiled["root"];
  EXPECT_EQ(root["layout"], "column");
  EXPECT_EQ(FieldOf(root, "Panel", "alpha"), 0.5);
  // The list's rows come from the named template, with the row's own id.
  EXPECT_EQ(root["children"][1]["item"]["id"], 101);
  EXPECT_EQ(root["children"][1]["item"]["children"][0]["id"], 1);
  const auto& buttons = root["children"][2]["children"];
  EXPECT_EQ(FieldOf(buttons[0], "Button", "key"), 100);
  EXPECT_EQ(FieldOf(buttons[0], "Label", "text"), "Throw");
  EXPECT_EQ(buttons[0]["on"][0]["method"], "Throw");
  EXPECT_EQ(FieldOf(buttons[1], "Button", "target")["ref"], "300");

  auto manifestBundle = Open("Windows");
  ASSERT_EQ(manifestBundle.size(), 1u);
  const engine::BundleManifest manifest =
      Have(engine::BundleManifest::Parse(manifestBundle[0].bytes, "Windows"));
  EXPECT_EQ(manifest.GetDirectDependencies(screen),
            (std::vector<std::string>{"assets_activities.bytes"}));
  EXPECT_EQ(manifest.Digest(screen).size(), 64u);
  for (const auto& name :
       {"assets_activities.bytes", "constants.bytes", "texts.bytes", "3200000000000000007.bytes",
        "3200000000000000012.bytes", "1000000000000000007.bytes", "2000000000000000005.bytes"}) {
    EXPECT_TRUE(manifest.Contains(name)) << name;
    EXPECT_FALSE(Open(name).empty()) << name;
  }
  EXPECT_EQ(Open("texts.bytes")[0].bytes, "{\"6166\":\"No throws left\"}");
  EXPECT_EQ(Open("1000000000000000007.bytes").size(), 3u);  // template, mesh, picture
  EXPECT_EQ(engine::ReadWholeTextFile(root_ / "out/abs/abVer.txt").value_or(""), "1.0.0");
}

// A standing figure is an interface part of its own kind that shows the half image of its id at
// the size of the slot it stands in, so the screen that loads it by id gets a picture.
TEST_F(PackerTest, AStandingFigureShowsTheHalfImageOfItsId) {
  Write("guide/generated.yaml", "halves: [{id: 650101, name: Zhuge Liang}]\nfigures: [650101]\n");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  auto assets = Open(ResourceBundleName(13, 650101));
  ASSERT_EQ(assets.size(), 1u);
  ASSERT_EQ(assets[0].type, engine::AssetType::Template);
  const auto figure = nlohmann::json::parse(assets[0].bytes)["root"]["children"][0];
  EXPECT_EQ(FieldOf(figure, "TextureLoader", "imageId"), 650101);
  EXPECT_EQ(FieldOf(figure, "TextureLoader", "resType"), 31);
  EXPECT_EQ(FieldOf(figure, "TextureLoader", "texture")["ref"], figure["name"]);
  EXPECT_GT(FieldOf(figure, "UITexture", "width"), 0);
  EXPECT_FALSE(Open(ResourceBundleName(31, 650101)).empty());
}

// A face named by one kind is drawn in the others too, from the same entry: the battle report's
// half of a foe whose round icon alone was asked for, or the header's round icon of a chief
// whose half alone was, is that face and not an empty frame; and a woman is a woman in each.
TEST_F(PackerTest, AFaceOfOneKindIsDrawnInEveryKindAlike) {
  constexpr int kRoleIcon = 32;
  constexpr int kHalf = 31;
  Write("roles/generated.yaml", "portraits: [7]\n");
  Write("foes/generated.yaml", "roleicons: [6801311, {id: 14, figure: woman}]\n");
  Write("chiefs/generated.yaml", "halves: [{id: 6906101, name: Zhang Jiao}, 14]\n");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  const struct {
    int id;
    bool woman;
  } faces[] = {{7, false}, {6801311, false}, {6906101, false}, {14, true}};
  std::map<std::string, std::string> icons;
  for (const auto& asset : Open("vtroleicons.bytes")) icons[asset.name] = asset.bytes;
  for (const auto& face : faces) {
    SCOPED_TRACE(face.id);
    const std::string plain = PortraitSvg(face.id, {}, face.woman);
    ASSERT_TRUE(icons.contains(std::to_string(face.id)));
    EXPECT_TRUE(PackedDrawing(icons[std::to_string(face.id)], plain));
    EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kRoleIcon, face.id))[0].bytes, plain));
    // The half keeps the name its own entry gives it.
    const std::string half =
        face.id == 6906101 ? PortraitSvg(face.id, "Zhang Jiao", face.woman) : plain;
    EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kHalf, face.id))[0].bytes, half));
  }
  // A face worn by another id (a famous general's picture wearing his roster face) is that face
  // in every kind.
  Write("famous/generated.yaml", "halves: [{id: 208101, face: 7}]\n");
  auto again = MakePacker();
  ASSERT_TRUE(again.Run()) << Joined(again.Errors());
  EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kHalf, 208101))[0].bytes, PortraitSvg(7)));
  EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kRoleIcon, 208101))[0].bytes, PortraitSvg(7)));
}

TEST_F(PackerTest, RepacksOnlyWhatChanged) {
  {
    auto packer = MakePacker();
    ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
    EXPECT_EQ(packer.Result().written, packer.Result().bundles);
  }
  {
    auto packer = MakePacker();
    ASSERT_TRUE(packer.Run());
    EXPECT_EQ(packer.Result().written, 0);
  }
  Write("activities/texts.yaml", "6166: No throws left today\n");
  std::filesystem::remove(root_ / "content/roles/generated.yaml");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run());
  EXPECT_EQ(packer.Result().written, 1);
  // Four faces, each a portrait, a half and a role icon (the role icons one bundle), a model
  // and a sound.
  EXPECT_EQ(packer.Result().removed, 11);
  EXPECT_FALSE(std::filesystem::exists(Bundle("3200000000000000007.bytes")));
}

// A fixed advance of `advance` pixels a character, lines one font size high.
class AdvanceMeasure final : public TextMeasure {
 public:
  explicit AdvanceMeasure(int advance) : advance_(advance) {}

 protected:
  int LineWidth(std::string_view plainLine, int, int) override {
    return advance_ * static_cast<int>(plainLine.size());
  }
  int LineHeight(int fontSize) override { return fontSize; }

 private:
  int advance_;
};

// Made from the same files by a packer that makes them differently (here a layout measured with
// another font; as well a figure the generator draws anew), a bundle is written again.
TEST_F(PackerTest, RepacksWhatIsMadeDifferentlyFromTheSameFiles) {
  Write("theme.yaml", R"(layout: {font: Test}
styles:
  window: {components: [Panel]}
  label: {components: [Label]}
  button: {components: [Label, Button]}
  list: {components: [ListView]}
)");
  const std::string screen = "1500000000000069079.bytes";
  auto packWith = [&](int advance) {
    Packer::Options options;
    options.content = root_ / "content";
    options.out = root_ / "out";
    options.catalog = Catalog();
    options.textMeasure = [advance](const std::string&) {
      return std::make_unique<AdvanceMeasure>(advance);
    };
    Packer packer(std::move(options));
    EXPECT_TRUE(packer.Run()) << Joined(packer.Errors());
    auto assets = Open(screen);
    return std::pair(packer.Result().written, assets.empty() ? std::string() : assets[0].bytes);
  };
  const auto [firstWritten, narrow] = packWith(5);
  EXPECT_GT(firstWritten, 0);
  EXPECT_EQ(packWith(5).first, 0);
  const auto [written, wide] = packWith(40);
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(wide != narrow) << "the screen kept its earlier layout";
}

TEST_F(PackerTest, ContentFaultsNameFileAndLineAndWriteNothing) {
  struct Case {
    std::string file;
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"bad/a.template.yaml", "screen: 1\nroot:\n  components: [Nope]\n",
       "bad/a.template.yaml:3: unknown component 'Nope'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  use: label\n  colour: red\n",
       "bad/a.template.yaml:4: unknown field 'colour'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  components: [{Panel: {beta: 1}}]\n",
       "bad/a.template.yaml:3: unknown field 'beta' of component 'Panel'"},
      {"bad/a.template.yaml",
       "screen: 1\nroot:\n  components: [DiceMarchView]\n  on: {click: DiceMarchView.Jump}\n",
       "bad/a.template.yaml:4: unknown method 'Jump'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  on: {click: DiceMarchView.Throw}\n",
       "not on this node or above it"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  use: nothing\n",
       "bad/a.template.yaml:3: dangling reference: 'use: nothing'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  use: button\n  target: \"#9\"\n",
       "bad/a.template.yaml:4: dangling reference '#9'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  use: label\n  sprite: art:none\n",
       "bad/a.template.yaml:4: dangling reference 'art:none'"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  column:\n    - {id: 5}\n    - {id: 5}\n",
       "bad/a.template.yaml:5: repeated id '5' (first at line 4)"},
      {"bad/a.template.yaml", "screen: 69079\nroot: {}\n", "repeated screen id 69079"},
      {"bad/a.template.yaml",
       "screen: 1\nroot:\n  use: list\n  item:\n    components: [Label, UIDragScrollView]\n",
       "bad/a.template.yaml:5: a node with UIDragScrollView needs a BoxCollider"},
      {"bad/a.template.yaml", "screen: 1\nroot:\n  use: button\n  key: many\n",
       "bad/a.template.yaml:4: field 'key' takes a whole number"},
      {"bad/a.template.yaml", "screen: 1\nroot: [\n", "bad/a.template.yaml:"},
      {"bad/a.template.yaml", "sceen: 1\nroot: {}\n", "unknown template key 'sceen'"},
      {"bad/a.template.yaml", "atlas: 5\nroot:\n  components: [Panel]\n",
       "bad/a.template.yaml:3: an atlas template's root needs a UIAtlas"},
      {"bad/constants.yaml", "6166: 4\n", "bad/constants.yaml:1: repeated id 6166"},
      {"bad/dice_face.svg", "<svg/>", "repeated id 'dice_face'"},
      {"bad/generated.yaml", "portraits: [{from: 1, to: 999999}]\n", "bad range"},
      {"bad/generated.yaml", "roleicons: [3, {from: 1, to: 4}]\n", "repeated id 3 of roleicons"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(root_ / "content/bad");
    std::filesystem::remove_all(root_ / "out");
    Write(c.file, c.text);
    auto packer = MakePacker();
    EXPECT_FALSE(packer.Run()) << c.text;
    EXPECT_NE(Joined(packer.Errors()).find(c.expected), std::string::npos)
        << "wanted: " << c.expected << "\ngot: " << Joined(packer.Errors());
    EXPECT_FALSE(std::filesystem::exists(root_ / "out")) << c.text;
  }
}

TEST_F(PackerTest, ADragScrolledRowTakesItsColliderFromItselfOrItsStyle) {
  Write("theme.yaml", R"(styles:
  label: {components: [Label]}
  list: {components: [ListView]}
  row: {components: [BoxCollider, UIDragScrollView]}
)");
  Write("activities/dice_march.template.yaml", R"(screen: 69079
root:
  column:
    - {use: list, item: {use: row, children: [{use: label, id: 1}]}}
    - {use: list, item: {components: [Label, BoxCollider, UIDragScrollView]}}
)");
  auto packer = MakePacker();
  EXPECT_TRUE(packer.Run()) << Joined(packer.Errors());
}

// The theme sets a button's words for its own button's height: one drawn shorter sets them
// smaller in step, down to the captions' 18, unless the template sets their size.
TEST_F(PackerTest, AButtonShorterThanTheThemesSetsItsWordsSmallerInStep) {
  Write("theme.yaml", R"(styles:
  label: {components: [Label]}
  words: {components: [{UILabel: {fontSize: 24}}]}
  button:
    components: [Button]
    minSize: [168, 60]
    children: [{name: label, use: words}]
)");
  Write("activities/dice_march.template.yaml", R"(screen: 69079
root:
  column:
    - {use: button, text: Throw, size: [168, 50]}
    - {use: button, text: Buy, size: [100, 36]}
    - {use: button, text: Claim}
    - {use: button, text: Sweep, size: [100, 36], label.fontSize: 16}
)");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  auto compiled = nlohmann::json::parse(Open(ResourceBundleName(15, 69079))[0].bytes);
  const auto& buttons = compiled["root"]["children"];
  ASSERT_EQ(buttons.size(), 4u);
  auto wordsOf = [&](std::size_t i) {
    return FieldOf(buttons[i]["children"][0], "UILabel", "fontSize");
  };
  EXPECT_EQ(wordsOf(0), 20);
  EXPECT_EQ(wordsOf(1), 18) << "never under the captions' size";
  EXPECT_EQ(wordsOf(2), 24) << "the theme's own height";
  EXPECT_EQ(wordsOf(3), 16) << "the template's own size";
}

TEST_F(PackerTest, PacksAtlasTemplatesPortraitsAndTheListOfAtlases) {
  Write("marks/atlas.yaml", "atlas: marks\n");
  Write("marks/flag.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  Write("icons/square.template.yaml", R"(atlas: 1001
root:
  name: Square
  components:
    - UIAtlas: {shader: Unlit/Transparent Colored, sprites: [{name: "1001", width: 128}]}
)");
  Write("icons/generated.yaml", "roleicons: [2, {from: 5, to: 6}]\nroleicons: [9]\n");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());

  auto atlas = Open("1700000000000001001.bytes");
  ASSERT_EQ(atlas.size(), 1u);
  auto compiled = nlohmann::json::parse(atlas[0].bytes);
  EXPECT_EQ(compiled["kind"], "atlas");
  EXPECT_EQ(FieldOf(compiled["root"], "UIAtlas", "shader"), "Unlit/Transparent Colored");
  EXPECT_EQ(FieldOf(compiled["root"], "UIAtlas", "sprites")[0]["name"], "1001");

  // All portraits in one bundle, each picture named by its id.
  std::vector<std::string> names;
  for (const auto& asset : Open("vtroleicons.bytes")) {
    EXPECT_EQ(asset.type, engine::AssetType::Texture);
    EXPECT_TRUE(PackedDrawing(asset.bytes, PortraitSvg(std::stoi(asset.name))));
    names.push_back(asset.name);
  }
  // The fixture's portraits (7, 10 to 12) are role icons as well.
  EXPECT_EQ(names, (std::vector<std::string>{"2", "5", "6", "7", "9", "10", "11", "12"}));

  auto list = Open(kAtlasListBundle);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, kAtlasListName);
  EXPECT_EQ(nlohmann::json::parse(list[0].bytes),
            nlohmann::json({{"marks", "assets_marks.bytes"}}));
}

TEST_F(PackerTest, IdsNeedBeUniqueOnlyWithinTheirBindingTable) {
  // Parts with tables of their own (the views of a loading screen) reuse small ids, before and
  // after the outer parts that hold the same ids.
  Write("loading/overlay.template.yaml", R"(scene: 103
root:
  column:
    - {id: 1, components: [Label]}
    - id: 101
      components: [VTRefData]
      column: [{id: 1, components: [Label]}, {id: 2, name: tip, components: [Label]}]
    - {id: 102, components: [VTRefData], children: [{id: 1}]}
    - {components: [{Button: {target: "#tip"}}]}
    - {id: 2, components: [Label]}
)");
  auto packer = MakePacker();
  EXPECT_TRUE(packer.Run()) << Joined(packer.Errors());
  Write("loading/overlay.template.yaml", "scene: 103\nroot:\n  column: [{id: 101}, {id: 101}]\n");
  auto again = MakePacker();
  EXPECT_FALSE(again.Run());
  // Two sibling tables (two commanders' cards) hold the same ids, and the second table's own id
  // is one the first holds inside.
  Write("loading/overlay.template.yaml", R"(scene: 103
root:
  column:
    - {id: 1, components: [VTRefData], column: [{id: 1}, {id: 2}]}
    - {id: 2, components: [VTRefData], column: [{id: 1}, {id: 2}]}
    - {id: 3, components: [Label]}
)");
  auto cards = MakePacker();
  EXPECT_TRUE(cards.Run()) << Joined(cards.Errors());
}

TEST_F(PackerTest, ValuesGoIntoTheBindingTableOfTheirNode) {
  Write("loading/values.template.yaml", R"(screen: 69080
root:
  values: {200: 4, 201: 2.5, 202: Fight, 203: "7", 204: true, 205: 5000000000, 206: [118, 121]}
  column:
    - {id: 1, values: {1: 3}, components: [VTRefData], column: [{id: 1}]}
    - {id: 2, components: [Label]}
)");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  auto compiled = nlohmann::json::parse(Open(ResourceBundleName(15, 69080))[0].bytes);
  const auto& root = compiled["root"];
  EXPECT_EQ(FieldOf(root, "VTRefData", "values"),
            nlohmann::json::parse(
                R"({"200": 4, "201": 2.5, "202": "Fight", "203": "7", "204": true,
                    "205": 5000000000, "206": [118, 121]})"));
  // A table of a part holds its own values, and the part's ids stay its own.
  EXPECT_EQ(FieldOf(root["children"][0], "VTRefData", "values"), nlohmann::json({{"1", 3}}));

  for (const char* bad :
       {"values: {x: 1}", "values: {0: 1}", "values: {7: [1, x]}", "values: {7: [1.5]}",
        "values: {7: [[1]]}", "values: {7: {a: 1}}", "values: 3"}) {
    Write("loading/values.template.yaml", std::string("screen: 69080\nroot:\n  ") + bad + "\n");
    auto refused = MakePacker();
    EXPECT_FALSE(refused.Run()) << bad;
    EXPECT_NE(Joined(refused.Errors()).find("values.template.yaml:3"), std::string::npos)
        << Joined(refused.Errors());
  }
}

// An atlas's picture ends where its sprites do, with the gap around them: a map's land of 2700
// by 1500 took a 4096 by 2048 picture when pictures were rounded up to powers of two.
TEST(AtlasBuilderTest, ThePictureEndsWhereItsSpritesDo) {
  auto drawing = [](int width, int height) {
    return fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{1}' viewBox='0 0 {0} {1}'>"
        "<rect width='{0}' height='{1}' fill='#5a8f3c'/></svg>",
        width, height);
  };
  for (const auto& [sprites, width, height] :
       {std::tuple{std::vector<std::pair<int, int>>{{2700, 1500}}, 2704, 1504},
        std::tuple{std::vector<std::pair<int, int>>{{30, 20}, {30, 10}}, 34, 36}}) {
    AtlasBuilder builder("land");
    int n = 0;
    for (const auto& [w, h] : sprites) {
      builder.Add({.name = "s" + std::to_string(n++), .file = "land.svg", .bytes = drawing(w, h)});
    }
    ContentErrors errors;
    AtlasBuilder::Result built = builder.Build(errors);
    const engine::Image picture = Decoded(built.png);
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    auto description = nlohmann::json::parse(built.description);
    EXPECT_EQ(description["width"], width);
    EXPECT_EQ(description["height"], height);
    // The last sprite's far corner lies inside the picture, its pixels drawn.
    const auto& last = description["sprites"].back();
    const int right = last["x"].get<int>() + last["width"].get<int>() - 1;
    const int bottom = last["y"].get<int>() + last["height"].get<int>() - 1;
    EXPECT_EQ(picture.PixelAt(right, bottom) & 0xff, 0xffu);
  }
}

TEST(FigureGeneratorTest, FiguresAreDrawingsNotNumbers) {
  EXPECT_EQ(FigureColour(7), FigureColour(7));
  EXPECT_NE(FigureColour(7), FigureColour(8));
  // Neighbouring ids give different faces.
  std::set<std::string> faces;
  for (int id : {1, 2, 3, 1101, 190002}) faces.insert(PortraitSvg(id));
  EXPECT_EQ(faces.size(), 5u);
  // A child's face, a boy's or a girl's, wears no beard nor helmet, whatever its id picks for a
  // man's.
  for (int id = 600000; id < 600012; ++id) {
    for (bool girl : {false, true}) {
      std::string child = PortraitSvg(id, {}, girl, true);
      EXPECT_EQ(child.find("M44 66 Q46 100"), std::string::npos) << id;
      EXPECT_EQ(child.find("M59 81 Q64 96"), std::string::npos) << id;
      EXPECT_EQ(child.find("#7d848e"), std::string::npos) << id;
    }
  }
  // A name goes on a ribbon in stroke letters; a name the strokes cannot draw adds no path.
  EXPECT_NE(PortraitSvg(1101, "Guan Yu"), PortraitSvg(1101));
  EXPECT_NE(PortraitSvg(1101, "Guan Yu").find(StrokeText("Guan Yu", 0, 0, 1).substr(0, 1)),
            std::string::npos);
  // Icons: one drawing per kind, and the id picks a kind when none is given.
  EXPECT_NE(IconSvg(5, ItemShape::Sword), IconSvg(5, ItemShape::Horse));
  EXPECT_EQ(IconSvg(5), IconSvg(5));
  // The start-up's pictures are screen-sized, the logo writes the game's name.
  EXPECT_NE(PictureSvg(1, Figure::Landscape).find("width='1280' height='720'"), std::string::npos);
  EXPECT_NE(PictureSvg(1, Figure::City).find("width='1280' height='720'"), std::string::npos);
  // A town for a map, and the same town as an occupier holds it.
  EXPECT_NE(PictureSvg(1, Figure::Town).find("width='160' height='120'"), std::string::npos);
  EXPECT_NE(PictureSvg(1, Figure::Town), PictureSvg(1, Figure::TakenTown));
  auto logo = PictureSvg(1, Figure::Logo, "Three Kingdoms");
  EXPECT_NE(logo, PictureSvg(1, Figure::Logo, "Two Kingdoms"));
  EXPECT_EQ(FigureNamed("logo"), Figure::Logo);
  EXPECT_EQ(ItemShapeNamed("spear"), ItemShape::Spear);
  EXPECT_FALSE(FigureNamed("teapot"));

  auto wav = ToneWav(3);
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(wav.size() - 44, static_cast<std::size_t>(22050 * 0.25) * 2);
  auto mesh = nlohmann::json::parse(ColumnMeshJson(3));
  EXPECT_EQ(mesh["indices"].size() % 3, 0u);
  EXPECT_EQ(mesh["positions"].size(), mesh["colors"].size() / 4 * 3);
}

TEST(FigureGeneratorTest, AnItemsShapeIsWhatItsKindOrNameSaysItIs) {
  struct Case {
    const char* kind;
    const char* name;
    std::optional<ItemShape> shape;
  };
  const Case cases[] = {
      // A kind that names a shape holds, whatever the name says.
      {"bow", "Bolt Bundle", ItemShape::Bow},
      {"cloth", "Silk Bolt", ItemShape::Cloth},
      // A broad kind: the name tells, its last telling word the thing the item is.
      {"medicine", "Healing Herb", ItemShape::Herb},
      {"festival", "Red Lantern", ItemShape::Lantern},
      {"treasure", "Chest Key", ItemShape::Key},
      {"treasure", "Jade Seal", ItemShape::Seal},
      {"currency", "Jade", ItemShape::Disc},
      {"currency", "Grotto Coins", ItemShape::Coin},
      {"document", "Liu Bei's Letter", ItemShape::Letter},
      {"equipment", "Tiger Mail", ItemShape::Armour},
      {"food", "Rice Cake", ItemShape::Bowl},
      {"food", "Spiced fish", ItemShape::Bowl},
      {"fish", "Fish", ItemShape::Fish},
      {"material", "Horse Feed", ItemShape::Sack},
      {"material", "Iron", ItemShape::Ingot},
      // Shards and crystals are splinters of crystal, not cut gems.
      {"shard", "Star Shard", ItemShape::Crystal},
      {"shard", "Zhao Yun Shards", ItemShape::Crystal},
      {"crystal", "Godhead Ore", ItemShape::Crystal},
      {"material", "Supplies", ItemShape::Sack},
      {"mount", "Red Hare Saddle", ItemShape::Horse},
      // Before an "of" or a colon stands the thing; after them only when nothing stood before.
      {"treasure", "Seal of Wu", ItemShape::Seal},
      {"document", "Scroll of Sun Tzu, Part One", ItemShape::Scroll},
      {"document", "Stratagem Slip: Feint East", ItemShape::Scroll},
      {"weapon", "Plan: Qilin Spear", ItemShape::Spear},
      {"treasure", "Handful of jade", ItemShape::Disc},
      {"treasure", "Drum of the Vanguard", ItemShape::Drum},
      // A name that tells nothing takes its kind's shape; no kind and no word, no shape.
      {"treasure", "Gift of Spring", ItemShape::Chest},
      {"token", "Tiger Tally", ItemShape::Token},
      {"", "Mystery", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemShapeOf(c.kind, c.name), c.shape) << c.name;
  EXPECT_TRUE(IsItemKind("herb"));
  EXPECT_TRUE(IsItemKind("festival"));
  EXPECT_FALSE(IsItemKind("teapot"));
  EXPECT_FALSE(IsItemKind(""));

  // The id picks the colour; a colour word of the name colours a gem whatever the id.
  EXPECT_NE(IconSvg(1004, ItemShape::Gem), IconSvg(1005, ItemShape::Gem));
  EXPECT_NE(IconSvg(1004, ItemShape::Gem, "Red Gem").find("#c8413a"), std::string::npos);
  EXPECT_NE(IconSvg(1005, ItemShape::Gem, "Red Gem").find("#c8413a"), std::string::npos);
  // Without its tile an icon stands on a clear ground.
  EXPECT_EQ(IconSvg(7, ItemShape::Herb, "", false).find("<rect x='2' y='2'"), std::string::npos);
  // Every shape draws something of its own.
  std::set<std::string> drawings;
  for (auto shape : {ItemShape::Herb, ItemShape::Key, ItemShape::Coin, ItemShape::Pill,
                     ItemShape::Book, ItemShape::Disc, ItemShape::Sack, ItemShape::Token,
                     ItemShape::Drum, ItemShape::Cloth, ItemShape::Bowl, ItemShape::Lantern,
                     ItemShape::Gem, ItemShape::Fish, ItemShape::Crystal, ItemShape::Ingot}) {
    EXPECT_TRUE(drawings.insert(IconSvg(7, shape)).second);
  }
}

TEST_F(PackerTest, AnAtlasFoldersItemTableDrawsEachItemsIconIntoItsAtlas) {
  Write("cast/atlas.yaml", "atlas: cast\n");
  Write("cast/1010.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'/>");
  Write("cast/items.yaml", R"(items:
  - {icon: 1011, name: Healing Herb, kind: medicine}
  - {icon: 1050, name: Red Lantern, kind: festival}
)");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  auto atlas = Open("assets_cast.bytes");
  ASSERT_EQ(atlas.size(), 2u);
  auto sprites = nlohmann::json::parse(atlas[1].bytes).dump();
  for (const char* sprite : {"\"1010\"", "\"1011\"", "\"1050\""})
    EXPECT_NE(sprites.find(sprite), std::string::npos) << sprite << " in " << sprites;

  // An unknown kind, an entry without a name and an icon the folder draws already are faults
  // at their lines.
  Write("cast/items.yaml", R"(items:
  - {icon: 1011, name: Healing Herb, kind: teapot}
  - {icon: 1012}
  - {icon: 1010, name: Iron Ore, kind: material}
)");
  auto refused = MakePacker();
  EXPECT_FALSE(refused.Run());
  auto faults = Joined(refused.Errors());
  for (const char* at : {"items.yaml:2", "items.yaml:3", "items.yaml:4"})
    EXPECT_NE(faults.find(at), std::string::npos) << at << " in " << faults;
}

TEST(FigureGeneratorTest, StrokeLettersTakeTheirRoom) {
  // "A": a peak and its bar, on a grid 4 wide and 6 high; letters 5 apart, a space 3.
  EXPECT_EQ(StrokeText("A", 0, 0, 6), "M0.0 6.0 L2.0 0.0 L4.0 6.0 M1.0 4.0 L3.0 4.0");
  EXPECT_EQ(StrokeTextWidth("A", 6), 4);
  EXPECT_EQ(StrokeTextWidth("AB", 6), 9);
  EXPECT_EQ(StrokeTextWidth("A B", 6), 12);
  // Small letters are drawn as capitals; a letter the strokes lack (any one of several bytes)
  // keeps one letter's room and draws nothing.
  EXPECT_EQ(StrokeText("a", 0, 0, 6), StrokeText("A", 0, 0, 6));
  EXPECT_EQ(StrokeTextWidth("\xe6\x9b\xb9"
                            "A",
                            6),
            9);
  EXPECT_EQ(StrokeText("\xe6\x9b\xb9", 0, 0, 6), "");
  EXPECT_EQ(StrokeText("\xe6\x9b\xb9"
                       "A",
                       0, 0, 6),
            StrokeText("A", 5, 0, 6));
  EXPECT_EQ(StrokeTextWidth("", 6), 0);
}

TEST_F(PackerTest, GeneratedFiguresTakeTheirNameAndKind) {
  constexpr int kPublisherPicture = 34;
  constexpr int kUIImage = 33;
  Write("start/generated.yaml", R"(publisher:
  - {id: 100007, figure: logo, name: Three Kingdoms}
  - {id: 200000, figure: landscape}
icons: [{id: 7, figure: shield}, 8, {id: 9, figure: town}]
roleicons: [{id: 1101, name: Guan Yu}, 3]
)");
  auto packer = MakePacker();
  ASSERT_TRUE(packer.Run()) << Joined(packer.Errors());
  EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kPublisherPicture, 100007))[0].bytes,
                            PictureSvg(100007, Figure::Logo, "Three Kingdoms")));
  EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kPublisherPicture, 200000))[0].bytes,
                            PictureSvg(200000, Figure::Landscape)));
  EXPECT_TRUE(
      PackedDrawing(Open(ResourceBundleName(kUIImage, 7))[0].bytes, IconSvg(7, ItemShape::Shield)));
  EXPECT_TRUE(PackedDrawing(Open(ResourceBundleName(kUIImage, 8))[0].bytes, IconSvg(8)));
  EXPECT_TRUE(
      PackedDrawing(Open(ResourceBundleName(kUIImage, 9))[0].bytes, PictureSvg(9, Figure::Town)));
  std::map<std::string, std::string> portraits;
  for (const auto& asset : Open("vtroleicons.bytes")) portraits[asset.name] = asset.bytes;
  EXPECT_TRUE(portraits.contains("3"));
  EXPECT_TRUE(PackedDrawing(portraits["1101"], PortraitSvg(1101, "Guan Yu")));

  // A kind of picture the figure's kind cannot draw is a fault at its line.
  Write("start/generated.yaml", "icons:\n  - 3\n  - {id: 9, figure: teapot}\n");
  auto refused = MakePacker();
  EXPECT_FALSE(refused.Run());
  EXPECT_NE(Joined(refused.Errors()).find("generated.yaml:3"), std::string::npos)
      << Joined(refused.Errors());
}

}  // namespace
}  // namespace vt::packer

namespace vt::packer {
namespace {

using vt::testing::Have;

class Spinner : public engine::Component {
 public:
  double speed = 1;
  std::string label;
  void Reverse() { speed = -speed; }
};

TEST(ComponentCatalogTest, ReadsTheRegistryAndSurvivesJson) {
  engine::ComponentRegistry registry;
  registry.Register<Spinner>([](engine::ComponentDescriber<Spinner>& d) {
    d.Field("speed", &Spinner::speed)
        .Field("label", &Spinner::label)
        .Method("Reverse", &Spinner::Reverse);
  });
  auto catalog = ComponentCatalog::FromRegistry(registry);
  std::string error;
  auto reread = ComponentCatalog::FromJson(catalog.ToJson(), &error);
  ASSERT_TRUE(reread) << error;
  const auto* spinner = Have(reread).Find("Spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->FindField("speed")->kind, "double");
  EXPECT_EQ(spinner->FindField("label")->kind, "string");
  EXPECT_NE(spinner->FindMethod("Reverse"), nullptr);
  EXPECT_EQ(spinner->FindMethod("Spin"), nullptr);
  EXPECT_FALSE(ComponentCatalog::FromJson("{\"components\": [{}]}", &error));
}

}  // namespace
}  // namespace vt::packer
