#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "content_stage.h"
#include "engine/assets/bundle_format.h"
#include "look_checks.h"
#include "resources/loader/bundle_manager.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"

// Every screen and dialog of the content, drawn at 1280 x 720 with its scenario as the player
// sees it, must look finished (look_checks.h says what that excludes). Screens and dialogs join by
// being in the content. The cases below break the message dialog in each way and show that the
// checks find it.
namespace vt::screenshot {

void PrintTo(const ContentId& content, std::ostream* os) {
  *os << content.file;
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LookSweepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    stage_ = new ContentStage();
    std::string error;
    if (!stage_->Open(VT_BUILTIN_DIR, VT_CONTENT_DIR, &error)) {
      delete stage_;
      stage_ = nullptr;
      FAIL() << "no stage: " << error;
    }
    found_ = stage_->Fingerprint();
  }
  static void TearDownTestSuite() {
    delete stage_;
    stage_ = nullptr;
  }
  void SetUp() override {
    if (!stage_) GTEST_SKIP() << "no stage";
    // A scene template may start the client's own start-up, which takes the stage with it.
    ASSERT_TRUE(sceneShown_.empty()) << "the stage was taken by " << sceneShown_
                                     << ", shown before in this process: scene templates each "
                                        "need a process of their own";
  }
  // The tests share one stage: each must leave it as it found it, or the tests after it judge
  // what it left. This names the one that did.
  void TearDown() override {
    if (!stage_) return;
    if (sceneShown_.empty()) {
      const std::string now = stage_->Fingerprint();
      EXPECT_EQ(now, found_) << "this test left the stage changed for the tests after it";
      found_ = now;
    }
  }
  // A scene template is about to be shown: the stage takes nothing after it.
  static void ShowsScene() {
    sceneShown_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  static ContentStage* stage_;
  static std::string found_;
  static std::string sceneShown_;
};
ContentStage* LookSweepTest::stage_ = nullptr;
std::string LookSweepTest::found_;
std::string LookSweepTest::sceneShown_;

// One content id a test.
class ContentLooks : public LookSweepTest, public ::testing::WithParamInterface<ContentId> {};

TEST_P(ContentLooks, LooksFinished) {
  // What the content logs is the other sweeps' matter; this one judges what is drawn.
  vt::testing::AllowLoggedErrors logs;
  if (GetParam().kind == ContentId::Kind::Scene) ShowsScene();
  std::vector<std::string> problems = CheckContent(*stage_, GetParam());
  EXPECT_TRUE(problems.empty()) << GetParam().file << ":\n" << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentLooks, ::testing::ValuesIn(ContentIds(VT_CONTENT_DIR)),
                         [](const ::testing::TestParamInfo<ContentId>& info) {
                           const ContentId& c = info.param;
                           const char* kind = c.kind == ContentId::Kind::Screen      ? "screen"
                                              : c.kind == ContentId::Kind::Component ? "component"
                                                                                     : "scene";
                           return std::string(kind) + "_" + std::to_string(c.id);
                         });

// Where the dialog, closed up around an empty message, has its Close button: 30 below its middle.
constexpr double kAnswerHeight = -30;

// The message dialog as the content ships it, with a line of text of its own ("probe") between
// the title and the Close button, where the empty message left its place, which its view leaves
// alone.
json MessageDialog() {
  json dialog = json::parse(vt::testing::PackedTemplate(50002002, vt::testing::kComponentResource));
  json probe = {{"name", "probe"},
                {"position", {0.0, 35.0}},
                {"components",
                 {{{"type", "UILabel"},
                   {"fields",
                    {{"color", {0.12, 0.1, 0.09, 1.0}},
                     {"depth", 30},
                     {"font", "Noto Serif CJK SC"},
                     {"fontSize", 22},
                     {"width", 360},
                     {"height", 30},
                     {"overflowMethod", 0},
                     {"text", "The gate opens at dawn."}}}}}}};
  dialog["root"]["children"].push_back(probe);
  return dialog;
}

json& Child(json& dialog, std::string_view name) {
  for (json& child : dialog["root"]["children"]) {
    if (child.value("name", "") == name || (name == "close" && child.value("id", 0) == 10)) {
      return child;
    }
  }
  throw std::runtime_error("no child " + std::string(name));
}
// Takes `name` out of the dialog's column, so that it keeps the place it is given: otherwise the
// column puts it back in line when it closes up.
json& OutOfLine(json& dialog, std::string_view name) {
  json& child = Child(dialog, name);
  json& children = dialog["root"]["children"];
  const auto index = static_cast<std::size_t>(&child - &children[0]);
  for (json& component : dialog["root"]["components"]) {
    if (component.value("type", "") == "UIFlowLayout") component["fields"]["extents"][index] = -1;
  }
  return child;
}
// The close button every dialog has built in, in its top right corner.
json& BuiltInClose(json& dialog) {
  for (json& child : dialog["root"]["children"]) {
    if (child.value("name", "").starts_with("close")) return child;
  }
  throw std::runtime_error("no built-in close button");
}
json& ProbeFields(json& dialog) {
  return Child(dialog, "probe")["components"][0]["fields"];
}

// Serves `dialog` as component `id`, as a downloaded bundle beside the built-in ones.
ContentId Serve(int id, json dialog) {
  dialog["id"] = id;
  fs::path downloads = app::VTLConst::GetABSDownloadFolder();
  fs::create_directories(downloads);
  engine::BundleWriter writer;
  writer.Add("template", engine::AssetType::Template, dialog.dump());
  const std::string bytes = writer.Build();
  std::ofstream(downloads / resources::BundleManager::GetAssetName(
                                app::VTLOp::GetResId(id, app::VTLResType::PrefabUIComponent)),
                std::ios::binary)
      << bytes;
  ContentId content;
  content.id = id;
  content.kind = ContentId::Kind::Component;
  return content;
}

// A clipped, scrolled list with no rows, under the message; `emptyText` said in it, if any.
json EmptyList(const std::string& emptyText) {
  json list = {
      {"name", "rewards"},
      {"position", {0.0, -10.0}},
      {"components",
       {{{"type", "UIPanel"}, {"fields", {{"clipping", 3}, {"baseClipRegion", {0, 0, 360, 80}}}}},
        {{"type", "UIScrollView"}, {"fields", {{"movement", 1}}}}}},
      {"children", json::array()}};
  json well = {{"name", "well"},
               {"position", {0.0, 25.0}},
               {"components", json::array()},
               {"children", {list}}};
  if (!emptyText.empty()) {
    well["children"].push_back({{"name", "nothing"},
                                {"position", {0.0, 0.0}},
                                {"components",
                                 {{{"type", "UILabel"},
                                   {"fields",
                                    {{"color", {0.12, 0.1, 0.09, 1.0}},
                                     {"depth", 30},
                                     {"font", "Noto Serif CJK SC"},
                                     {"fontSize", 22},
                                     {"width", 300},
                                     {"height", 30},
                                     {"text", emptyText}}}}}}});
  }
  return well;
}

// The probe above the dialog's button, where the ground round it is the window's parchment alone.
json& ProbeAboveTheButton(json& d) {
  Child(d, "probe")["position"] = {0.0, 50.0};
  return ProbeFields(d);
}

// A picture of the theme at `position` over the dialog's texts: drawn above them, at depth 40.
json Picture(const char* name, std::vector<double> position, const char* sprite, int size) {
  return {{"name", name},
          {"position", position},
          {"components",
           {{{"type", "UISprite"},
             {"fields",
              {{"atlas", "art:theme"},
               {"spriteName", sprite},
               {"depth", 40},
               {"width", size},
               {"height", size}}}}}}};
}

// A scrolled list above the dialog's button (its view 360 x 80) with one row, a plate 320 x 40
// at `rowY` from the view's middle.
json ListWithRow(double rowY) {
  json list = EmptyList("");
  list["position"] = {0.0, 50.0};
  json& view = list["children"][0];
  view["name"] = "ranks";
  view["children"].push_back({{"name", "row"},
                              {"position", {0.0, rowY}},
                              {"components",
                               {{{"type", "UISprite"},
                                 {"fields",
                                  {{"atlas", "art:theme"},
                                   {"spriteName", "item_back"},
                                   {"type", 1},
                                   {"depth", 24},
                                   {"width", 320},
                                   {"height", 40}}}}}}});
  return list;
}

// The dialog as an overlay: its answer and close buttons gone, a shade as wide as the window
// under it that takes the click going on.
void MakeOverlay(json& d) {
  BuiltInClose(d)["active"] = false;
  Child(d, "close")["active"] = false;
  json shade = {{"name", "shade"},
                {"position", {0.0, 0.0}},
                {"components",
                 {{{"type", "UISprite"},
                   {"fields",
                    {{"atlas", "art:theme"},
                     {"spriteName", "white"},
                     {"type", 1},
                     {"color", {0.12, 0.1, 0.09, 0.4}},
                     {"depth", 1},
                     {"width", 1400},
                     {"height", 800}}}},
                  {{"type", "BoxCollider"}, {"fields", {{"size", {1400, 800, 1}}}}},
                  {{"type", "VTUIEventTrigger"}, {"fields", {{"key", 3}}}}}}};
  d["root"]["children"].insert(d["root"]["children"].begin(), shade);
}

// A land dragged across (its view 360 x 80) much wider than its view, with a town plate on it
// that the view cuts at its right edge.
json DraggedLand() {
  json list = ListWithRow(-10.0);
  list["children"][0]["components"][1]["fields"]["movement"] = 0;
  json& land = list["children"][0]["children"][0];
  land["name"] = "land";
  land["components"][0]["fields"]["width"] = 1200;
  land["components"][0]["fields"]["height"] = 80;
  land["children"] = json::array({Picture("town", {180.0, 0.0}, "item_back", 60)});
  land["children"][0]["components"][0]["fields"]["depth"] = 26;
  return list;
}

// A sheet in a panel of its own drawn over the probe, as a panel opened over a side of a screen
// covers it: the panel goes later in the drawing order although its picture's depth is below the
// probe's. The probe's colour would be faint were it shown.
void SheetOverTheProbe(json& d) {
  ProbeAboveTheButton(d)["color"] = {0.86, 0.81, 0.69, 1.0};
  json sheet = Picture("sheet", {0.0, 0.0}, "item_back", 300);
  sheet["components"][0]["fields"]["depth"] = 1;
  d["root"]["children"].push_back(
      {{"name", "side"},
       {"position", {0.0, 50.0}},
       {"components", {{{"type", "UIPanel"}, {"fields", json::object()}}}},
       {"children", json::array({sheet})}});
}

// A shade over the whole window drawn above the probe, as a dialog opened over a screen veils
// it. The probe's colour would be faint were it shown bare.
void ShadeOverTheProbe(json& d) {
  ProbeAboveTheButton(d)["color"] = {0.86, 0.81, 0.69, 1.0};
  json shade = Picture("veil", {0.0, 0.0}, "white", 0);
  json& fields = shade["components"][0]["fields"];
  fields["type"] = 1;
  fields["depth"] = 50;
  fields["width"] = 1400;
  fields["height"] = 800;
  fields["color"] = {0.12, 0.1, 0.09, 0.4};
  d["root"]["children"].push_back(shade);
}

// The probe drawn in an outline of `outline` all round, as the counts on item cells are.
json& OutlinedProbe(json& d, std::vector<double> colour, std::vector<double> outline) {
  json& fields = ProbeAboveTheButton(d);
  fields["color"] = colour;
  fields["effectStyle"] = 2;
  fields["effectColor"] = outline;
  fields["effectDistance"] = {1.5, 1.5};
  return fields;
}

// Two cells side by side in the probe's place (the probe left blank), each naming a general in a
// box of 130 that shrinks its words to it: the second name as given.
json NamedCells(json& dialog, const std::string& secondName) {
  ProbeFields(dialog)["text"] = "";
  auto cell = [](double x, const std::string& name) {
    json fields = {{"color", {0.12, 0.1, 0.09, 1.0}},
                   {"depth", 30},
                   {"font", "Noto Serif CJK SC"},
                   {"fontSize", 22},
                   {"width", 130},
                   {"height", 30},
                   {"overflowMethod", 0},
                   {"text", name}};
    json label = {{"name", "name"}, {"components", {{{"type", "UILabel"}, {"fields", fields}}}}};
    return json{{"name", "cell"},
                {"position", {x, 0.0}},
                {"components", json::array()},
                {"children", {label}}};
  };
  return {{"name", "pair"},
          {"position", {0.0, 35.0}},
          {"components", json::array()},
          {"children", {cell(-75.0, "Guan Yu"), cell(75.0, secondName)}}};
}

struct BrokenCase {
  const char* name;
  // How the template is broken; null leaves it whole.
  void (*breakIt)(json& dialog);
  // What the checks must say, or empty for a dialog they must pass; "!" and a finding's start
  // for one that they must not say, whatever else they say.
  const char* expected;
};

const BrokenCase kCases[] = {
    {"whole", nullptr, ""},
    {"small_text", [](json& d) { ProbeFields(d)["fontSize"] = 12; }, "small text: probe"},
    // 15 px shows 11 px capitals, which players call tiny; 16 px is the least the checks let by.
    {"text_under_the_floor", [](json& d) { ProbeFields(d)["fontSize"] = 15; }, "small text: probe"},
    {"text_at_the_floor", [](json& d) { ProbeFields(d)["fontSize"] = 16; }, ""},
    {"cut_without_ellipsis",
     [](json& d) {
       ProbeFields(d)["overflowMethod"] = 1;
       ProbeFields(d)["text"] = "The gate opens at dawn, when the watch on the walls has changed.";
     },
     "cut text: probe"},
    {"cut_with_ellipsis",
     [](json& d) {
       ProbeFields(d)["overflowMethod"] = 1;
       ProbeFields(d)["overflowEllipsis"] = true;
       ProbeFields(d)["text"] = "The gate opens at dawn, when the watch on the walls has changed.";
     },
     ""},
    {"text_outside_its_panel",
     [](json& d) {
       ProbeFields(d)["overflowMethod"] = 2;
       ProbeFields(d)["text"] = "The gate opens at dawn, when the watch on the walls has changed.";
     },
     "text outside its panel: probe"},
    {"buttons_overlap",
     [](json& d) {
       json& first = OutOfLine(d, "close");
       first["position"] = {0.0, -89.0};
       json second = first;
       second["id"] = 11;
       second["position"] = {60.0, -89.0};
       d["root"]["children"].push_back(second);
     },
     "buttons overlap"},
    {"button_outside_the_window",
     [](json& d) { OutOfLine(d, "close")["position"] = {0.0, -420.0}; },
     "button outside the window"},
    {"no_way_out",
     [](json& d) {
       BuiltInClose(d)["active"] = false;
       json& components = Child(d, "close")["components"];
       components.erase(components.end() - 1);  // the button's trigger
     },
     "no visible way out"},
    {"empty_list_without_text", [](json& d) { d["root"]["children"].push_back(EmptyList("")); },
     "empty list without its empty text: well/rewards"},
    {"empty_list_with_text",
     [](json& d) {
       ProbeFields(d)["text"] = "";
       d["root"]["children"].push_back(EmptyList("Nothing to collect yet."));
     },
     ""},
    // A name wider than its line, wrapped: broken inside the word, as "Wanchen/g" was.
    {"word_broken",
     [](json& d) {
       ProbeFields(d)["overflowMethod"] = 3;
       ProbeFields(d)["width"] = 120;
       ProbeFields(d)["text"] = "Wanchengwancheng";
     },
     "word broken: probe"},
    {"wrapped_between_words",
     [](json& d) {
       ProbeFields(d)["overflowMethod"] = 3;
       ProbeFields(d)["text"] = "The gate opens at dawn, when the watch on the walls has changed.";
     },
     ""},
    {"bare_id", [](json& d) { ProbeFields(d)["text"] = "20000"; }, "bare number: probe"},
    // The lord's gold, which the entry into the game says.
    {"number_the_server_said", [](json& d) { ProbeFields(d)["text"] = "125000"; }, ""},
    {"short_number", [](json& d) { ProbeFields(d)["text"] = "4210"; }, ""},
    // A loss the client reckons, as a crusade's rising damage figures are.
    {"signed_amount", [](json& d) { ProbeFields(d)["text"] = "-39741"; }, ""},
    {"unformatted_pattern", [](json& d) { ProbeFields(d)["text"] = "{0} joined the clan"; },
     "unformatted text: probe"},
    // A colour set at run time, which the packer never sees: parchment-grey on parchment.
    {"faint_colour", [](json& d) { ProbeAboveTheButton(d)["color"] = {0.86, 0.81, 0.69, 1.0}; },
     "faint text: probe"},
    // A fade caught midway: the ink at a fifth of its strength.
    {"caught_mid_fade", [](json& d) { ProbeAboveTheButton(d)["color"] = {0.12, 0.1, 0.09, 0.2}; },
     "faint text: probe"},
    {"ink_above_the_button", [](json& d) { ProbeAboveTheButton(d); }, ""},
    {"light_text_on_its_plate",
     [](json& d) {
       ProbeAboveTheButton(d)["color"] = {0.97, 0.95, 0.86, 1.0};
       json plate = Picture("plate", {0.0, 50.0}, "item_back", 0);
       plate["components"][0]["fields"]["type"] = 1;
       plate["components"][0]["fields"]["depth"] = 20;
       plate["components"][0]["fields"]["width"] = 380;
       plate["components"][0]["fields"]["height"] = 36;
       d["root"]["children"].push_back(plate);
     },
     ""},
    {"marker_over_text",
     [](json& d) {
       ProbeAboveTheButton(d);
       d["root"]["children"].push_back(Picture("marker", {-60.0, 50.0}, "badge", 44));
     },
     "picture over text: marker covers probe"},
    {"marker_beside_text",
     [](json& d) {
       ProbeAboveTheButton(d);
       d["root"]["children"].push_back(Picture("marker", {-205.0, 50.0}, "badge", 28));
     },
     ""},
    {"list_cut_without_scroll_bar",
     [](json& d) { d["root"]["children"].push_back(ListWithRow(-40.0)); },
     "list cut without a scroll bar: well/ranks cuts well/ranks/row"},
    // The list's well lies under the probe, which the contrast check judges on its own.
    {"list_row_whole", [](json& d) { d["root"]["children"].push_back(ListWithRow(-10.0)); },
     "!list cut without a scroll bar"},
    {"dragged_land_is_no_list", [](json& d) { d["root"]["children"].push_back(DraggedLand()); },
     "!list cut without a scroll bar"},
    // Hidden, not shown: neither faint nor marked over.
    {"text_under_a_sheet_is_not_faint", SheetOverTheProbe, "!faint text"},
    {"text_under_a_sheet_is_not_marked", SheetOverTheProbe, "!picture over text"},
    // Veiled under a dialog's shade, not faint; the light probe in an ink outline reads on its
    // outline, one in an outline of its own colour does not.
    {"text_under_a_shade_is_not_faint", ShadeOverTheProbe, "!faint text"},
    {"light_text_in_an_ink_outline",
     [](json& d) { OutlinedProbe(d, {0.97, 0.95, 0.86, 1.0}, {0.12, 0.1, 0.09, 1.0}); }, ""},
    {"outline_of_the_text_s_own_colour",
     [](json& d) { OutlinedProbe(d, {0.86, 0.81, 0.69, 1.0}, {0.86, 0.81, 0.69, 1.0}); },
     "faint text: probe"},
    // A text of the part hanging over nothing of it lies on the ground its host gives it.
    {"text_off_the_part_is_on_its_host",
     [](json& d) { Child(d, "probe")["position"] = {0.0, 320.0}; }, "!faint text"},
    // The theme's font sets "…" at the middle of the line, as Chinese takes it.
    {"raised_ellipsis", [](json& d) { ProbeFields(d)["text"] = "Say something…"; },
     "raised ellipsis: probe"},
    {"full_stops_for_an_ellipsis", [](json& d) { ProbeFields(d)["text"] = "Say something..."; },
     ""},
    // One name of a pair of cells shrunk to its box reads smaller than its twin.
    {"twin_shrunk",
     [](json& d) { d["root"]["children"].push_back(NamedCells(d, "Sun Shangxiang")); },
     "shrunk text: pair/cell/name \"Sun Shangxiang\""},
    {"twins_alike", [](json& d) { d["root"]["children"].push_back(NamedCells(d, "Zhao Yun")); },
     ""},
    {"overlay_without_a_way_on", MakeOverlay, "overlay without a visible way on"},
    {"overlay_that_says_click",
     [](json& d) {
       MakeOverlay(d);
       ProbeFields(d)["text"] = "Click anywhere to continue";
     },
     "!overlay without a visible way on"},
};

// A framed plate in the probe's place (the probe left blank), with a text of its own ("plated").
struct PlateLook {
  const char* atlas;
  const char* sprite;
  int width;
  int height;
  int fontSize;
  // The text's box, which shrinks the words to it; 0 leaves the text as wide as its words.
  int textWidth;
};
// A dark plate of the theme: "The gate opens at dawn" (252 pixels) lies within the plate (256)
// but over its gold rim (4 at each side).
constexpr PlateLook kTooltipPlate{"art:theme", "tooltip", 256, 40, 22, 0};
// The HUD's name plate under a function's icon, whose frame is its gold line and the dark line
// inside it, 4 in from each side: "Recharge" (84 pixels) in a box 4 short of the plate's sides
// rides on that line; in a box 8 short at each side it shrinks a step and keeps clear of it.
constexpr PlateLook kHudPlateFull{"art:hud", "hud_plate", 94, 28, 18, 86};
constexpr PlateLook kHudPlateInside{"art:hud", "hud_plate", 94, 28, 18, 77};

json Plate(json& dialog, const std::string& text, const PlateLook& look = kTooltipPlate) {
  ProbeFields(dialog)["text"] = "";
  json fields = {{"color", {0.97, 0.95, 0.86, 1.0}},
                 {"depth", 40},
                 {"font", "Noto Serif CJK SC"},
                 {"fontSize", look.fontSize},
                 {"overflowMethod", look.textWidth > 0 ? 0 : 2},
                 {"text", text}};
  if (look.textWidth > 0) {
    fields["width"] = look.textWidth;
    fields["height"] = look.height - 2;
  }
  json label = {{"name", "plated"}, {"components", {{{"type", "UILabel"}, {"fields", fields}}}}};
  return {{"name", "plate"},
          {"position", {0.0, 35.0}},
          {"components",
           {{{"type", "UISprite"},
             {"fields",
              {{"atlas", look.atlas},
               {"spriteName", look.sprite},
               {"type", 1},
               {"width", look.width},
               {"height", look.height},
               {"depth", 35}}}}}},
          {"children", {label}}};
}

// Texts that leave their place: over a plate's rim, over another text, over a button.
const BrokenCase kPlacedCases[] = {
    {"text_over_a_rim",
     [](json& d) { d["root"]["children"].push_back(Plate(d, "The gate opens at dawn")); },
     "text over a rim: plate/plated"},
    {"text_inside_the_rim", [](json& d) { d["root"]["children"].push_back(Plate(d, "The gate")); },
     ""},
    {"name_on_the_hud_plates_inner_line",
     [](json& d) { d["root"]["children"].push_back(Plate(d, "Recharge", kHudPlateFull)); },
     "text over a rim: plate/plated"},
    {"name_inside_the_hud_plate",
     [](json& d) { d["root"]["children"].push_back(Plate(d, "Recharge", kHudPlateInside)); }, ""},
    {"text_over_text",
     [](json& d) {
       json cover = Child(d, "probe");
       cover["name"] = "cover";
       cover["components"][0]["fields"]["text"] = "Closed";
       d["root"]["children"].push_back(cover);
     },
     "text over text: probe"},
    {"text_over_a_button",
     [](json& d) {
       // The probe's words moved down across the answer under them.
       Child(d, "probe")["position"] = {0.0, kAnswerHeight};
     },
     "text over a button: probe"},
};

void PrintTo(const BrokenCase& broken, std::ostream* os) {
  *os << broken.name;
}

class BrokenDialog : public LookSweepTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDialog, ChecksSayWhatIsWrong) {
  vt::testing::AllowLoggedErrors logs;
  json dialog = MessageDialog();
  if (GetParam().breakIt) GetParam().breakIt(dialog);
  static int next = 777300;
  std::vector<std::string> problems = CheckContent(*stage_, Serve(next++, dialog));
  const std::string expected = GetParam().expected;
  if (expected.empty()) {
    EXPECT_EQ(problems, std::vector<std::string>{});
    return;
  }
  if (expected.starts_with("!")) {
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(), [&](const std::string& problem) {
      return problem.starts_with(expected.substr(1));
    })) << ::testing::PrintToString(problems);
    return;
  }
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
    return problem.starts_with(expected);
  })) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDialog, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Placed, BrokenDialog, ::testing::ValuesIn(kPlacedCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vt::screenshot
