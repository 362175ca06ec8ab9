#include "look_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>

#include "base/utf16.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_function_scene.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_sprite_data.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::screenshot {
namespace {

// The theme's window and dialog frame.
constexpr std::string_view kWindowSprite = "window";
// Frames a tap takes to reach its screen and a closing animation to end: a second and a half.
constexpr int kTapFrames = 90;
// A tick of a form's box before its answer: past the button's own lock against repeats.
constexpr int kBoxTapFrames = 20;
// How many things a close button may close inside its window before the window itself.
constexpr int kInnerCloses = 2;
// How long a notice may stay before it counts as one that never closes by itself: five seconds.
constexpr int kSelfCloseFrames = 300;

// A rectangle on the window, in pixels, y up.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Holds(const Box& inner, float slack) const {
    return inner.x0 >= x0 - slack && inner.y0 >= y0 - slack && inner.x1 <= x1 + slack &&
           inner.y1 <= y1 + slack;
  }
  bool Overlaps(const Box& other, float slack) const {
    return std::min(x1, other.x1) - std::max(x0, other.x0) > slack &&
           std::min(y1, other.y1) - std::max(y0, other.y0) > slack;
  }
  bool HoldsPoint(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box Around(engine::Camera& camera, const std::vector<glm::dvec3>& world) {
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const glm::dvec3& point : world) {
    glm::dvec3 screen = camera.WorldToScreenPoint(point);
    box.x0 = std::min(box.x0, static_cast<float>(screen.x));
    box.y0 = std::min(box.y0, static_cast<float>(screen.y));
    box.x1 = std::max(box.x1, static_cast<float>(screen.x));
    box.y1 = std::max(box.y1, static_cast<float>(screen.y));
  }
  return box;
}

// The boxes found on the window while one pass of the checks reads a scene that stands still:
// each text, picture and clipping panel is asked about once for every other it may lie on, and
// projecting its corners or its glyphs again each time was most of the checks' work.
struct BoxMemo {
  const engine::Camera* camera = nullptr;
  std::unordered_map<const void*, Box> widgets;
  std::unordered_map<const void*, Box> glyphs;
};
BoxMemo* memo = nullptr;

// Keeps the boxes `camera` projects until the scope ends; the scene must not change meanwhile.
class MemoScope {
 public:
  explicit MemoScope(engine::Camera& camera) : outer_(memo) {
    own_.camera = &camera;
    memo = &own_;
  }
  ~MemoScope() { memo = outer_; }
  MemoScope(const MemoScope&) = delete;
  MemoScope& operator=(const MemoScope&) = delete;

 private:
  BoxMemo own_;
  BoxMemo* outer_;
};

template <typename Find>
Box Remembered(std::unordered_map<const void*, Box> BoxMemo::* table, const engine::Camera& camera,
               const void* key, Find find) {
  if (memo == nullptr || memo->camera != &camera) return find();
  auto [at, added] = (memo->*table).try_emplace(key);
  if (added) at->second = find();
  return at->second;
}

Box CornersOf(engine::Camera& camera, ui::UIRect& rect) {
  return Remembered(&BoxMemo::widgets, camera, &rect, [&] {
    const std::array<glm::vec3, 4>& corners = rect.worldCorners();
    return Around(camera, {corners.begin(), corners.end()});
  });
}

Box BoxOf(engine::Camera& camera, ui::UIWidget& widget) {
  return CornersOf(camera, widget);
}

// The glyphs a label drew, on the window; empty when it drew none.
Box GlyphsOf(engine::Camera& camera, ui::UILabel& label) {
  return Remembered(&BoxMemo::glyphs, camera, &label, [&]() -> Box {
    const std::vector<glm::vec3>& verts = label.geometry.verts;
    if (verts.empty()) return {};
    std::vector<glm::dvec3> world;
    world.reserve(verts.size());
    const engine::Transform& transform = label.Object().GetTransform();
    for (const glm::vec3& v : verts) world.push_back(transform.TransformPoint(glm::dvec3(v)));
    return Around(camera, world);
  });
}

// The element's path under the shown root, as the template names its nodes.
std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
  std::string path = object.Name();
  for (const engine::Transform* t = object.GetTransform().Parent();
       t != nullptr && &t->Object() != &root; t = t->Parent()) {
    path.insert(0, "/");
    path.insert(0, t->Object().Name());
  }
  return path;
}

bool IsAncestor(const engine::SceneObject& maybe, const engine::SceneObject& of) {
  for (const engine::Transform* t = of.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (&t->Object() == &maybe) return true;
  }
  return false;
}

// Whether the object lies inside a clipping panel (a scrolled list): what it clips is scrolled,
// not cut.
bool InClippedPanel(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (Ref<ui::UIPanel> panel = t->Object().GetComponent<ui::UIPanel>();
        panel && panel->hasClipping()) {
      return true;
    }
    if (&t->Object() == &root) break;
  }
  return false;
}

// The part of `box` that the clipping panels above the object leave on show: a row scrolled
// under its list's edge shows, and takes taps, only inside the list.
Box ClippedBox(engine::Camera& camera, const engine::SceneObject& object,
               const engine::SceneObject& root, Box box) {
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (Ref<ui::UIPanel> panel = t->Object().GetComponent<ui::UIPanel>();
        panel && panel->hasClipping()) {
      const Box clip = CornersOf(camera, *panel);
      box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
             std::min(box.y1, clip.y1)};
    }
    if (&t->Object() == &root) break;
  }
  return box;
}

// Whether the object lies in a part a screen has parked far off the screen to hide it without
// deactivating it (as the general detail screen parks its pages): nobody sees it there.
bool Parked(const engine::SceneObject& object, const engine::SceneObject& root) {
  constexpr double kParkedDistance = 20000;
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    const glm::dvec3& at = t->LocalPosition();
    if (std::abs(at.x) >= kParkedDistance || std::abs(at.y) >= kParkedDistance) return true;
    if (&t->Object() == &root) break;
  }
  return false;
}

// The drawn picture a label sits on: the nearest sprite or texture above it, or none.
Ref<ui::UIBasicSprite> BackingOf(const engine::SceneObject& label,
                                 const engine::SceneObject& root) {
  for (const engine::Transform* t = label.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (Ref<ui::UIBasicSprite> sprite = t->Object().GetComponent<ui::UIBasicSprite>();
        sprite && sprite->isVisible() && sprite->width() > 0 && sprite->height() > 0) {
      return sprite;
    }
    // A frame is the first part of its node: the node's text lies on its sibling frame.
    for (int i = 0; i < t->ChildCount(); ++i) {
      const engine::SceneObject& sibling = t->GetChild(i).Object();
      // The packer names a style's parts by their part name, with a suffix after '~'.
      const std::string_view part =
          std::string_view(sibling.Name()).substr(0, sibling.Name().find('~'));
      if (part != "frame" && part != "well") continue;
      if (Ref<ui::UIBasicSprite> frame = sibling.GetComponent<ui::UIBasicSprite>();
          frame && frame->isVisible()) {
        return frame;
      }
    }
    if (&t->Object() == &root) break;
  }
  return nullptr;
}

std::string Printed(ui::UILabel& label) {
  return ui::PralText::StripSymbols(FromUtf16(label.processedText()));
}

int CountVisible(std::string_view text) {
  // A no-break space and a zero-width space show nothing, and a line may break at either.
  constexpr std::string_view kNoBreakSpace = "\u00a0";
  constexpr std::string_view kZeroWidthSpace = "\u200b";
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kNoBreakSpace) || rest.starts_with(kZeroWidthSpace)) {
      i += (rest.starts_with(kNoBreakSpace) ? kNoBreakSpace : kZeroWidthSpace).size() - 1;
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(text[i]))) ++count;
  }
  return count;
}

bool EndsInEllipsis(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text.ends_with("\xE2\x80\xA6") || text.ends_with("...");
}

bool IsLatinLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The word a wrapped line broke inside ("Wanchen" / "g"), or empty when every line break the
// wrapping made stands where the text had a space, a hyphen or a break of its own. Only Latin
// words count: a line of Chinese may break between any two characters. The wrapping may drop the
// space it breaks at, and a text cut short ends the comparison.
std::string BrokenWord(std::string_view wrapped, std::string_view source) {
  size_t i = 0;
  size_t j = 0;
  while (i < wrapped.size() && j < source.size()) {
    if (wrapped[i] == source[j]) {
      ++i, ++j;
      continue;
    }
    if (wrapped[i] == '\n') {
      const bool inWord = i > 0 && IsLatinLetter(wrapped[i - 1]) && IsLatinLetter(source[j]);
      if (inWord) {
        size_t start = j;
        while (start > 0 && IsLatinLetter(source[start - 1])) --start;
        size_t end = j;
        while (end < source.size() && IsLatinLetter(source[end])) ++end;
        return std::string(source.substr(start, end - start));
      }
      ++i;
      if (std::isspace(static_cast<unsigned char>(source[j]))) ++j;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(source[j]))) {
      ++j;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(wrapped[i]))) {
      ++i;
      continue;
    }
    break;
  }
  return {};
}

std::string Quoted(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return "\"" + text + "\"";
}

std::vector<std::string> LabelProblems(ui::UILabel& label, engine::SceneObject& root,
                                       engine::Camera& camera, const Box& window,
                                       std::string_view heard, const LookRules& rules) {
  std::vector<std::string> problems;
  const std::string printed = Printed(label);
  if (CountVisible(printed) == 0) return problems;
  const std::string where = PathOf(label.Object(), root);
  const std::string said = Quoted(printed);

  const Box box = BoxOf(camera, label);
  // Drawn at no size (a window still scaled to nothing), it shows the player nothing.
  if (box.Width() < 1 || box.Height() < 1) return problems;
  if (label.height() > 0) {
    const float pixels = static_cast<float>(label.finalFontSize()) * box.Height() /
                         static_cast<float>(label.height());
    if (pixels + 0.5f < rules.minTextPixels) {
      problems.push_back(fmt::format("small text: {} {} is {:.0f} px high", where, said, pixels));
    }
  }

  const std::string source = ui::PralText::StripSymbols(label.printedText());
  if (CountVisible(printed) < CountVisible(source) && !EndsInEllipsis(printed)) {
    problems.push_back(fmt::format("cut text: {} shows {} of {}", where, said, Quoted(source)));
  }

  if (const std::string word = BrokenWord(printed, source); !word.empty()) {
    problems.push_back(fmt::format("word broken: {} breaks \"{}\" across two lines", where, word));
  }

  const Box glyphs = GlyphsOf(camera, label);
  if (!glyphs.Empty() && !InClippedPanel(label.Object(), root)) {
    Ref<ui::UIBasicSprite> backing = BackingOf(label.Object(), root);
    const Box panel = backing ? BoxOf(camera, *backing) : window;
    if (!panel.Holds(glyphs, rules.tolerance) || !window.Holds(glyphs, rules.tolerance)) {
      problems.push_back(fmt::format("text outside its panel: {} {} runs over {}", where, said,
                                     backing ? PathOf(backing->Object(), root) : "the window"));
    }
  }

  std::string trimmed = printed;
  std::erase_if(trimmed, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  static const std::regex pattern(R"(\{\d+(:[^}]*)?\})");
  if (std::regex_search(printed, pattern)) {
    problems.push_back(fmt::format("unformatted text: {} {}", where, said));
  }
  // The theme's font sets "…" as Chinese does, three dots at the middle of the line ("Say
  // something···"): English words take three full stops on the line.
  if (printed.find("\u2026") != std::string::npos) {
    problems.push_back(
        fmt::format("raised ellipsis: {} {} draws \"…\" as three raised dots", where, said));
  }
  // A count held against a need of nothing ("6/0") is a pair the screen had no need to show.
  static const std::regex nothingNeeded(R"(\d+/0)");
  if (std::regex_match(trimmed, nothingNeeded)) {
    problems.push_back(fmt::format("need of nothing: {} shows {}", where, said));
  }
  // A figure with its sign is a gain or a loss the client reckons (a rising "-39741" of damage),
  // never an id standing where a name belongs.
  static const std::regex bare(R"((\d+))");
  std::smatch digits;
  if (std::regex_match(trimmed, digits, bare) &&
      static_cast<int>(digits[1].length()) >= rules.longNumberDigits) {
    const std::regex said_before("(^|[^0-9])" + digits[1].str() + "([^0-9]|$)");
    if (!std::regex_search(heard.begin(), heard.end(), said_before)) {
      problems.push_back(
          fmt::format("bare number: {} shows {}, which nothing it was told holds", where, said));
    }
  }
  return problems;
}

// ---- Twin texts set alike ----

// How many levels above a text its twins may part: the name under each card of a row (row, card,
// name), the word on each plate of a grid (grid, function, plate, word).
constexpr int kTwinLevels = 3;

// Texts that are one part of twin parts (the name on each card of a row, the word on each of the
// HUD's plates) read as equals; one that shrank to fit its box reads as a lesser thing than its
// twins ("Huang Yueying" set smaller than the other names). Twins share the node at some level
// above them, with the same names on the way down and the same size set.
std::vector<std::string> ShrunkTwinProblems(const std::vector<Ref<ui::UILabel>>& labels,
                                            engine::SceneObject& root) {
  struct Shown {
    ui::UILabel* label;
    std::string printed;
  };
  std::map<std::tuple<const engine::SceneObject*, std::string, int>, std::vector<Shown>> twins;
  for (const Ref<ui::UILabel>& label : labels) {
    if (!label || !label->isVisible() || Parked(label->Object(), root)) continue;
    std::string printed = Printed(*label);
    if (CountVisible(printed) == 0) continue;
    std::string path = label->Object().Name();
    const engine::Transform* above = label->Object().GetTransform().Parent();
    for (int level = 1; level <= kTwinLevels && above != nullptr; ++level) {
      // Parts a template leaves unnamed ("node") are the rows and groups of one layout, not
      // copies of one part.
      if (level > 1 && !path.starts_with("node/")) {
        twins[{&above->Object(), path, label->defaultFontSize()}].push_back({label.Get(), printed});
      }
      path.insert(0, above->Object().Name() + "/");
      above = above->Parent();
    }
  }
  std::vector<std::string> problems;
  std::set<const ui::UILabel*> told;
  for (const auto& [key, group] : twins) {
    if (group.size() < 2) continue;
    int largest = 0;
    for (const Shown& twin : group) largest = std::max(largest, twin.label->finalFontSize());
    for (const Shown& twin : group) {
      // A tenth smaller reads as a text set smaller; less is the font's own steps. A text its
      // part lets step down to a floor of its own (a card's name, an item's) is made to.
      if (!twin.label->shrinkToFit() || twin.label->shrinkFloor() > 0 ||
          twin.label->finalFontSize() * 10 > largest * 9) {
        continue;
      }
      if (!told.insert(twin.label).second) continue;
      problems.push_back(fmt::format("shrunk text: {} {} is set at {} px beside twins at {} px",
                                     PathOf(twin.label->Object(), root), Quoted(twin.printed),
                                     twin.label->finalFontSize(), largest));
    }
  }
  return problems;
}

struct Button {
  Ref<ui::UIWidget> widget;
  Box box;
};

// The buttons a player sees. A backdrop over the whole window that takes taps (a guide's shade, a
// veil) lies under everything and is no button to overlap or stray, but a tap on it may close a
// notice: `backdrops` keeps them.
std::vector<Button> VisibleButtons(engine::SceneObject& root, engine::Camera& camera, int width,
                                   int height, bool backdrops = false) {
  const Box window{0, 0, static_cast<float>(width), static_cast<float>(height)};
  std::vector<Button> buttons;
  for (const Ref<ui::VTUIEventTrigger>& trigger :
       root.GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    if (!trigger || !trigger->Enabled()) continue;
    Ref<ui::UIWidget> widget = trigger->Object().GetComponent<ui::UIWidget>();
    if (!widget || !widget->isVisible() || Parked(trigger->Object(), root)) continue;
    const Box box = ClippedBox(camera, trigger->Object(), root, BoxOf(camera, *widget));
    if (box.Width() < 1 || box.Height() < 1 || (!backdrops && box.Holds(window, 0))) continue;
    buttons.push_back({widget, box});
  }
  return buttons;
}

// ---- Text that keeps to its place ----

// How far in from its edges each framed picture of the theme draws its rim (its gold line or
// dark frame), in the picture's own pixels: a text on the picture lies inside it. A frame with a
// line inside its rim keeps a text's words off that line at its sides, while at its ends the
// text's own line spacing covers it, so there only the outer rim counts.
struct Rim {
  std::string_view sprite;
  float sides;
  float ends;
};
constexpr Rim kRims[] = {
    {"window", 13, 13},
    {"window_title", 8, 8},
    {"button", 4, 4},
    {"button_gold", 4, 4},
    {"button_pressed", 4, 4},
    {"tab", 5, 5},
    {"tab_active", 5, 5},
    {"side_tab", 5, 5},
    {"side_tab_active", 5, 5},
    {"tooltip", 4, 4},
    {"stepper", 3, 3},
    // The HUD's name plate: its gold line, and a dark line 4 in from each side.
    {"hud_plate", 4.5f, 2},
};

// The clear space a text keeps inside a rim, in pixels: glyphs that reach the gold line read as
// riding on it.
constexpr float kRimClearance = 2;

const Rim* RimOf(std::string_view sprite) {
  for (const Rim& rim : kRims) {
    if (rim.sprite == sprite) return &rim;
  }
  return nullptr;
}

// A text the player sees, with the glyphs it draws on the window (less what a list clips away).
struct ShownText {
  Ref<ui::UILabel> label;
  Box glyphs;
  std::string where;
  std::string said;
};

std::vector<ShownText> ShownTexts(const std::vector<Ref<ui::UILabel>>& labels,
                                  engine::SceneObject& root, engine::Camera& camera) {
  std::vector<ShownText> shown;
  for (const Ref<ui::UILabel>& label : labels) {
    if (!label || !label->isVisible() || Parked(label->Object(), root)) continue;
    const std::string printed = Printed(*label);
    if (CountVisible(printed) == 0) continue;
    const Box glyphs = ClippedBox(camera, label->Object(), root, GlyphsOf(camera, *label));
    if (glyphs.Width() < 1 || glyphs.Height() < 1) continue;
    shown.push_back({label, glyphs, PathOf(label->Object(), root), Quoted(printed)});
  }
  return shown;
}

// A text on a framed plate that reaches over the plate's rim, as a name in a box as wide as its
// plate does.
std::optional<std::string> RimProblem(const ShownText& text, engine::SceneObject& root,
                                      engine::Camera& camera) {
  Ref<ui::UIBasicSprite> backing = BackingOf(text.label->Object(), root);
  if (!backing) return std::nullopt;
  Ref<ui::UISprite> sprite = backing->Object().GetComponent<ui::UISprite>();
  const Rim* rim = sprite ? RimOf(sprite->spriteName()) : nullptr;
  if (!rim || backing->width() <= 0 || backing->height() <= 0) return std::nullopt;
  const Box plate = BoxOf(camera, *backing);
  const float scaleX = plate.Width() / static_cast<float>(backing->width());
  const float scaleY = plate.Height() / static_cast<float>(backing->height());
  // Above and below, the line's own spacing keeps the words off the rim.
  const float keepX = rim->sides * scaleX + kRimClearance;
  const float keepY = rim->ends * scaleY;
  const Box inner{plate.x0 + keepX, plate.y0 + keepY, plate.x1 - keepX, plate.y1 - keepY};
  // A text off its plate altogether is the other check's matter.
  if (!plate.Overlaps(text.glyphs, 0) || inner.Holds(text.glyphs, 0)) return std::nullopt;
  const float side = std::min(text.glyphs.x0 - plate.x0, plate.x1 - text.glyphs.x1);
  const float end = std::min(text.glyphs.y0 - plate.y0, plate.y1 - text.glyphs.y1);
  return fmt::format(
      "text over a rim: {} {} crosses the rim of {} ({:.0f} px from its sides and {:.0f} from "
      "its ends, {:.0f} and {:.0f} wanted)",
      text.where, text.said, PathOf(backing->Object(), root), side, end, keepX, keepY);
}

// The panel that draws the object: what another panel draws (a dialog, a tip, a page slid over
// the screen) is stacked over it on purpose and hides it.
const ui::UIPanel* PanelOf(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (Ref<ui::UIPanel> panel = t->Object().GetComponent<ui::UIPanel>()) return panel.Get();
  }
  return nullptr;
}

// Whether a button says what it does in words of its own: a text running over those is over
// the button, where a card or a row that takes taps under its own texts is their ground.
bool Labelled(const engine::SceneObject& button) {
  for (const Ref<ui::UILabel>& label : button.GetComponentsInChildren<ui::UILabel>()) {
    if (label && label->isVisible() && CountVisible(Printed(*label)) > 0) return true;
  }
  return false;
}

// Whether an opaque picture drawn over the text in its panel (a card's cover over what is behind
// it) hides the words from the player.
bool Hidden(const ShownText& text, const std::vector<Ref<ui::UISprite>>& sprites,
            engine::Camera& camera, float slack) {
  const ui::UIPanel* panel = PanelOf(text.label->Object());
  for (const Ref<ui::UISprite>& sprite : sprites) {
    if (!sprite || !sprite->isVisible() || sprite->depth() <= text.label->depth() ||
        sprite->color().a < 1 || PanelOf(sprite->Object()) != panel) {
      continue;
    }
    const ui::UISpriteData* data = sprite->GetAtlasSprite();
    Ptr<engine::Texture> texture = sprite->mainTexture();
    if (data == nullptr || !texture || !BoxOf(camera, *sprite).Holds(text.glyphs, 2 * slack)) {
      continue;
    }
    // The picture's middle, between the borders that slicing keeps, lies over the words.
    if (texture->OpaqueIn(data->x + data->borderLeft, data->y + data->borderTop,
                          data->x + data->width - 1 - data->borderRight,
                          data->y + data->height - 1 - data->borderBottom)) {
      return true;
    }
  }
  return false;
}

// Texts that lie on one another, and texts over a button they are no part of (a description
// that runs down over the buttons under it), within what one panel draws.
std::vector<std::string> OverlapProblems(std::vector<ShownText> texts,
                                         const std::vector<Button>& buttons,
                                         engine::SceneObject& root, engine::Camera& camera,
                                         float slack) {
  std::vector<std::string> problems;
  const std::vector<Ref<ui::UISprite>> sprites = root.GetComponentsInChildren<ui::UISprite>();
  // A gain or a loss rising over the board ("+8", "-381") passes over what lies there.
  static const std::regex rising(R"([+-]\d[\d,.]*)");
  std::erase_if(texts, [&](const ShownText& text) {
    return Hidden(text, sprites, camera, slack) || std::regex_match(Printed(*text.label), rising);
  });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const engine::SceneObject& a = texts[i].label->Object();
    const ui::UIPanel* panel = PanelOf(a);
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const engine::SceneObject& b = texts[j].label->Object();
      if (IsAncestor(a, b) || IsAncestor(b, a) || PanelOf(b) != panel) continue;
      if (texts[i].glyphs.Overlaps(texts[j].glyphs, slack)) {
        problems.push_back(fmt::format("text over text: {} {} and {} {}", texts[i].where,
                                       texts[i].said, texts[j].where, texts[j].said));
      }
    }
    for (const Button& button : buttons) {
      const engine::SceneObject& pressed = button.widget->Object();
      if (&pressed == &a || IsAncestor(pressed, a) || IsAncestor(a, pressed) ||
          PanelOf(pressed) != panel || !Labelled(pressed)) {
        continue;
      }
      // A tag that lies wholly on the button ("New" in a tab's corner) is marked on it on
      // purpose; over its words, the texts' own check says so.
      if (texts[i].glyphs.Overlaps(button.box, slack) && !button.box.Holds(texts[i].glyphs, 0)) {
        problems.push_back(fmt::format("text over a button: {} {} runs over {}", texts[i].where,
                                       texts[i].said, PathOf(pressed, root)));
      }
    }
  }
  return problems;
}

// What a tap tells the object under the finger, as the interface camera tells it.
void Tap(const Ref<engine::SceneObject>& object) {
  ui::UICamera::Notify(object, "OnPress", engine::Value(true));
  ui::UICamera::Notify(object, "OnPress", engine::Value(false));
  ui::UICamera::Notify(object, "OnClick");
}

bool IsWindow(engine::SceneObject& root) {
  auto framed = [](engine::SceneObject& object) {
    Ref<ui::UISprite> sprite = object.GetComponent<ui::UISprite>();
    return sprite && sprite->spriteName() == kWindowSprite;
  };
  if (framed(root)) return true;
  for (int i = 0; i < root.GetTransform().ChildCount(); ++i) {
    if (framed(root.GetTransform().GetChild(i).Object())) return true;
  }
  return false;
}

// --- What the drawn picture shows, pictures over texts, cut lists and unmarked overlays.

// Whether `above` is drawn after `below`: panels go in their sorted order (depth, then the order
// they were made in), the widgets of one panel by their own depth.
bool DrawnAbove(ui::UIWidget& above, ui::UIWidget& below) {
  if (above.panel != below.panel && above.panel && below.panel) {
    return ui::UIPanel::CompareFunc(above.panel, below.panel) > 0;
  }
  return above.depth() > below.depth();
}

// Whether `inner` lies under `outer` in the scene (or is it).
bool Within(const engine::SceneObject& inner, const engine::SceneObject& outer) {
  return &inner == &outer || IsAncestor(outer, inner);
}

float OverlapArea(const Box& a, const Box& b) {
  const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// How many times a text's glyphs a picture must be to hide the text rather than mark it.
constexpr float kCoverLarger = 6;

// Whether a picture drawn above the label and much larger than it (a window over the screen, a
// panel opened over a side) covers most of its glyphs: the text is not shown, so neither its ink
// nor what lies over it is the player's to read. A marker or an icon is no larger than a few
// letters and hides a text the player does see.
bool Covered(engine::SceneObject& root, engine::Camera& camera, ui::UILabel& label,
             const Box& glyphs) {
  const float area = glyphs.Width() * glyphs.Height();
  for (const Ref<ui::UIBasicSprite>& picture : root.GetComponentsInChildren<ui::UIBasicSprite>()) {
    if (!picture || !picture->isVisible() || picture->color().a < 0.5f || !picture->mainTexture() ||
        Within(label.Object(), picture->Object()) || Parked(picture->Object(), root)) {
      continue;
    }
    if (!DrawnAbove(*picture, label)) continue;
    const Box box = ClippedBox(camera, picture->Object(), root, BoxOf(camera, *picture));
    if (box.Width() * box.Height() < kCoverLarger * area) continue;
    if (OverlapArea(glyphs, box) > 0.5f * area) return true;
  }
  return false;
}

// A small picture drawn over a text (a marker on a name plate, an icon on a caption) hides part
// of it. Frames and plates are sliced and lie under their text; a picture as wide as the window
// is a shade, which dims everything under it alike.
std::vector<std::string> CoveredTextProblems(engine::SceneObject& root, engine::Camera& camera,
                                             const std::vector<Ref<ui::UILabel>>& labels,
                                             const Box& window, const LookRules& rules) {
  std::vector<std::string> problems;
  std::vector<std::pair<Ref<ui::UIBasicSprite>, Box>> pictures;
  for (const Ref<ui::UIBasicSprite>& picture : root.GetComponentsInChildren<ui::UIBasicSprite>()) {
    // A texture whose picture has not come (a portrait still to load) draws nothing.
    if (!picture || !picture->isVisible() || picture->type() != ui::UIBasicSprite::Type::Simple ||
        Parked(picture->Object(), root) || picture->color().a < 0.5f || !picture->mainTexture()) {
      continue;
    }
    if (Ref<ui::UISprite> sprite = picture->Object().GetComponent<ui::UISprite>();
        sprite && (sprite->spriteName().empty() || sprite->spriteName() == "white")) {
      continue;
    }
    const Box box = ClippedBox(camera, picture->Object(), root, BoxOf(camera, *picture));
    if (box.Width() < 1 || box.Height() < 1 || box.Holds(window, 0)) continue;
    pictures.emplace_back(picture, box);
  }
  for (const Ref<ui::UILabel>& label : labels) {
    if (!label || !label->isVisible() || Parked(label->Object(), root)) continue;
    if (CountVisible(Printed(*label)) == 0) continue;
    const Box glyphs = ClippedBox(camera, label->Object(), root, GlyphsOf(camera, *label));
    if (glyphs.Empty()) continue;
    if (Covered(root, camera, *label, glyphs)) continue;
    const float area = glyphs.Width() * glyphs.Height();
    for (const auto& [picture, box] : pictures) {
      // A picture of the text's own node (an icon it frames, a plate it names) is its part.
      const engine::SceneObject& owner = picture->Object();
      if (Within(owner, label->Object()) || Within(label->Object(), owner)) continue;
      if (!DrawnAbove(*picture, *label)) continue;
      if (OverlapArea(glyphs, box) <= rules.coveredShare * area) continue;
      problems.push_back(fmt::format("picture over text: {} covers {} {}", PathOf(owner, root),
                                     PathOf(label->Object(), root), Quoted(Printed(*label))));
      break;
    }
  }
  return problems;
}

bool ScrollBarShows(const Ref<ui::UIProgressBar>& bar) {
  if (!bar || !bar->Object().ActiveInHierarchy()) return false;
  for (const Ref<ui::UIWidget>& widget : bar->Object().GetComponentsInChildren<ui::UIWidget>()) {
    if (widget && widget->isVisible() && widget->color().a > 0.1f) return true;
  }
  return false;
}

// A list whose rows its view cuts through at the edge it scrolls along, with no scroll bar
// showing: the player sees a row broken off and nothing saying that more lie past it.
std::vector<std::string> CutListProblems(engine::SceneObject& root, engine::Camera& camera,
                                         const Box& window, const LookRules& rules) {
  using Movement = ui::UIScrollView::Movement;
  std::vector<std::string> problems;
  for (const Ref<ui::UIScrollView>& list : root.GetComponentsInChildren<ui::UIScrollView>()) {
    if (!list || !list->Object().ActiveInHierarchy() || Parked(list->Object(), root)) continue;
    Ref<ui::UIPanel> view = list->Object().GetComponent<ui::UIPanel>();
    if (!view || !view->hasClipping()) continue;
    // A plane dragged every way (a map) is larger than its view by design: only lists count.
    if (list->movement != Movement::Horizontal && list->movement != Movement::Vertical) continue;
    const bool down = list->movement == Movement::Vertical;
    const bool across = list->movement == Movement::Horizontal;
    if ((down && ScrollBarShows(list->verticalScrollBar)) ||
        (across && ScrollBarShows(list->horizontalScrollBar))) {
      continue;
    }
    const std::array<glm::vec3, 4>& corners = view->worldCorners();
    const Box clip = Around(camera, {corners.begin(), corners.end()});
    // A view over the whole window is the screen's land (a city's road the player drags along),
    // whose tiles and camps run on past the window's edge as the land does.
    if (clip.Holds(window, rules.tolerance)) continue;
    // A soft edge fades what lies in it: a row reaching into it is not yet cut.
    const glm::vec2 soft = view->clipSoftness();
    const float slackY = soft.y + rules.tolerance * 2;
    const float slackX = soft.x + rules.tolerance * 2;
    for (const Ref<ui::UIWidget>& row : list->Object().GetComponentsInChildren<ui::UIWidget>()) {
      if (!row || !row->isVisible() || Parked(row->Object(), root)) continue;
      // Only what this view clips: a list inside the row has its own. A plane longer than the
      // view along its drag (a map, a landscape) is not a row, nor is what lies on it: the
      // player drags it to see the rest, and a town at its edge is cut as the land is.
      auto longerThanTheView = [&](ui::UIWidget& widget) {
        const Box box = BoxOf(camera, widget);
        return (down && box.Height() > clip.Height() + slackY) ||
               (across && box.Width() > clip.Width() + slackX);
      };
      bool own = !longerThanTheView(*row);
      for (const engine::Transform* t = row->GetTransform().Parent();
           own && t != nullptr && &t->Object() != &list->Object(); t = t->Parent()) {
        if (Ref<ui::UIPanel> inner = t->Object().GetComponent<ui::UIPanel>();
            inner && inner->hasClipping()) {
          own = false;
        }
        // The plane may draw nothing of its own (a land its tiles cover): its size says it.
        if (Ref<ui::UIWidget> holder = t->Object().GetComponent<ui::UIWidget>();
            holder && longerThanTheView(*holder)) {
          own = false;
        }
      }
      if (!own) continue;
      // A text's box may reach past the glyphs it draws: what the view cuts is its glyphs.
      Ref<ui::UILabel> text = row->Object().GetComponent<ui::UILabel>();
      const Box box = text ? GlyphsOf(camera, *text) : BoxOf(camera, *row);
      if (box.Width() < 1 || box.Height() < 1) continue;
      const bool shown = box.Overlaps(clip, 0);
      const bool cutDown = down && ((box.y0 < clip.y0 - slackY && box.y1 > clip.y0 + slackY) ||
                                    (box.y1 > clip.y1 + slackY && box.y0 < clip.y1 - slackY));
      const bool cutAcross = across && ((box.x0 < clip.x0 - slackX && box.x1 > clip.x0 + slackX) ||
                                        (box.x1 > clip.x1 + slackX && box.x0 < clip.x1 - slackX));
      if (shown && (cutDown || cutAcross)) {
        problems.push_back(fmt::format("list cut without a scroll bar: {} cuts {}",
                                       PathOf(list->Object(), root), PathOf(row->Object(), root)));
        break;
      }
    }
  }
  return problems;
}

// Whether a text says that a click anywhere goes on.
bool SaysClickGoesOn(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("click") != std::string::npos || text.find("continue") != std::string::npos;
}

// An overlay whose only way on is a click on its shade (a press-taker as wide as the window)
// must show it: a button, or words that say a click goes on.
std::vector<std::string> UnmarkedOverlayProblems(engine::SceneObject& root, engine::Camera& camera,
                                                 const std::vector<Ref<ui::UILabel>>& labels,
                                                 int width, int height) {
  const Box window{0, 0, static_cast<float>(width), static_cast<float>(height)};
  std::vector<Button> all = VisibleButtons(root, camera, width, height, true);
  const auto shade = std::find_if(
      all.begin(), all.end(), [&](const Button& button) { return button.box.Holds(window, 0); });
  if (shade == all.end() || all.size() > 1) return {};
  for (const Ref<ui::UILabel>& label : labels) {
    if (label && label->isVisible() && !Parked(label->Object(), root) &&
        SaysClickGoesOn(Printed(*label))) {
      return {};
    }
  }
  return {
      fmt::format("overlay without a visible way on: only a click on {} goes on, and "
                  "nothing says so",
                  PathOf(shade->widget->Object(), root))};
}

// Whether a shade (a see-through picture over the whole window, a dialog's veil over the screen
// it opened on) is drawn above the text, in the shown part or beside it: it dims the screen
// under the dialog alike, on purpose, and the player reads the dialog, not what lies under it.
bool Shaded(engine::SceneObject& root, ui::UILabel& label, const Box& window) {
  for (const Ref<ui::UIBasicSprite>& shade : root.Scene().FindComponents<ui::UIBasicSprite>()) {
    if (!shade || !shade->isVisible() || shade->color().a < 0.1f || shade->color().a > 0.9f ||
        Within(label.Object(), shade->Object()) || !DrawnAbove(*shade, label)) {
      continue;
    }
    engine::Camera* drawing =
        ui::PralTools::FindCameraForLayer(shade->Object().Scene(), shade->Object().Layer());
    if (drawing == nullptr) continue;
    if (BoxOf(*drawing, *shade).Holds(window, 0)) return true;
  }
  return false;
}

// Whether no picture of the shown part lies under the middle of the text: a part shown alone
// (a page of a window) puts such a text on its host's ground, which the stage does not draw.
bool OnItsHost(engine::SceneObject& root, engine::Camera& camera, ui::UILabel& label,
               const Box& glyphs) {
  const float x = (glyphs.x0 + glyphs.x1) / 2;
  const float y = (glyphs.y0 + glyphs.y1) / 2;
  for (const Ref<ui::UIBasicSprite>& picture : root.GetComponentsInChildren<ui::UIBasicSprite>()) {
    if (!picture || !picture->isVisible() || picture->color().a < 0.1f || !picture->mainTexture() ||
        Parked(picture->Object(), root) || DrawnAbove(*picture, label)) {
      continue;
    }
    if (ClippedBox(camera, picture->Object(), root, BoxOf(camera, *picture)).HoldsPoint(x, y)) {
      return false;
    }
  }
  return true;
}

// Whether a fade runs on the text or on what holds it (a floating figure rising out of view): a
// frame of it is not the text as it stands, and a fade that has run leaves its colour, which the
// measure then takes.
bool Fading(const engine::SceneObject& text, engine::SceneObject& root) {
  for (const engine::Transform* t = &text.GetTransform(); t != nullptr; t = t->Parent()) {
    if (Ref<ui::nTweenGroup> tweens = t->Object().GetComponent<ui::nTweenGroup>();
        tweens && tweens->isPlaying() && tweens->GetTweener(ui::nTweenStyle::Alpha) != nullptr) {
      return true;
    }
    if (&t->Object() == &root) break;
  }
  return false;
}

// The relative luminance of a colour of channels 0 to 1.
float Luminance(float r, float g, float b) {
  auto linear = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// The relative luminance of a pixel of the picture. The contrast walks every pixel of each text
// and its ring, so each channel's weighted linear value is worked out once for its 256 levels.
float Luminance(const std::uint8_t* rgb) {
  struct Levels {
    std::array<float, 256> r, g, b;
    Levels() {
      for (int i = 0; i < 256; ++i) {
        const float v = static_cast<float>(i) / 255.0f;
        r[i] = Luminance(v, 0, 0);
        g[i] = Luminance(0, v, 0);
        b[i] = Luminance(0, 0, v);
      }
    }
  };
  static const Levels levels;
  return levels.r[rgb[0]] + levels.g[rgb[1]] + levels.b[rgb[2]];
}

// The luminance of the outline a text is drawn in, when it has a solid one all round.
std::optional<float> OutlineOf(const ui::UILabel& label) {
  using Effect = ui::UILabel::Effect;
  const glm::vec4& colour = label.effectColor();
  if ((label.effectStyle() != Effect::Outline && label.effectStyle() != Effect::Outline8) ||
      colour.a < 0.9f || std::min(label.effectDistance().x, label.effectDistance().y) < 1) {
    return std::nullopt;
  }
  return Luminance(colour.r, colour.g, colour.b);
}

float Contrast(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// How far a text's strokes stand out from its ground, as drawn: the ground is the middle
// luminance of a thin ring round the glyphs, or `outline` (a luminance) for a text drawn in an
// outline of its own, which is what its strokes stand on; the strokes are the strongest few
// pixels inside the glyphs (a text's strokes fill a fifth or so of its glyphs' box). Nothing when
// the glyphs are not wholly in the picture.
std::optional<float> DrawnContrast(const engine::Image& picture, const Box& glyphs,
                                   std::optional<float> outline) {
  const int x0 = static_cast<int>(std::floor(glyphs.x0));
  const int x1 = static_cast<int>(std::ceil(glyphs.x1));
  // The picture's rows run down from the top; the window's y runs up.
  const int y0 = picture.height - static_cast<int>(std::ceil(glyphs.y1));
  const int y1 = picture.height - static_cast<int>(std::floor(glyphs.y0));
  constexpr int kRing = 3;
  if (x0 - kRing < 0 || y0 - kRing < 0 || x1 + kRing > picture.width ||
      y1 + kRing > picture.height || x1 - x0 < 4 || y1 - y0 < 4) {
    return std::nullopt;
  }
  auto at = [&](int x, int y) {
    return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  };
  std::vector<float> ring;
  for (int y = y0 - kRing; y < y1 + kRing; ++y) {
    for (int x = x0 - kRing; x < x1 + kRing; ++x) {
      const bool inside = x >= x0 - 1 && x < x1 + 1 && y >= y0 - 1 && y < y1 + 1;
      if (!inside) ring.push_back(Luminance(at(x, y)));
    }
  }
  std::nth_element(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2),
                   ring.end());
  const float ground = outline ? *outline : ring[ring.size() / 2];
  std::vector<float> strokes;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) strokes.push_back(Contrast(Luminance(at(x, y)), ground));
  }
  constexpr double kStrongest = 0.04;
  const auto nth =
      static_cast<std::ptrdiff_t>(static_cast<double>(strokes.size()) * (1.0 - kStrongest));
  std::nth_element(strokes.begin(), strokes.begin() + nth, strokes.end());
  return strokes[static_cast<std::size_t>(nth)];
}
}  // namespace

std::vector<std::string> CheckLooks(engine::SceneObject& root, engine::Camera& stageCamera,
                                    int width, int height, std::string_view heard,
                                    const LookRules& rules) {
  std::vector<std::string> problems;
  // The camera that draws the shown root's layer (a scene may bring its own interface root).
  engine::Camera* drawing = ui::PralTools::FindCameraForLayer(root.Scene(), root.Layer());
  engine::Camera& camera = drawing != nullptr ? *drawing : stageCamera;
  const MemoScope boxes(camera);
  const Box window{0, 0, static_cast<float>(width), static_cast<float>(height)};
  auto add = [&](std::vector<std::string> more) {
    problems.insert(problems.end(), more.begin(), more.end());
  };
  std::vector<Ref<ui::UILabel>> labels = root.GetComponentsInChildren<ui::UILabel>();
  for (const Ref<ui::UILabel>& label : labels) {
    if (label && label->isVisible() && !Parked(label->Object(), root)) {
      add(LabelProblems(*label, root, camera, window, heard, rules));
    }
  }

  add(ShrunkTwinProblems(labels, root));

  std::vector<Button> buttons = VisibleButtons(root, camera, width, height);
  const std::vector<ShownText> texts = ShownTexts(labels, root, camera);
  for (const ShownText& text : texts) {
    if (std::optional<std::string> rim = RimProblem(text, root, camera)) problems.push_back(*rim);
  }
  add(OverlapProblems(texts, buttons, root, camera, rules.tolerance));
  // The guide's pointer frames the button it points at: lying on it is its place.
  const engine::SceneObject* frame = nullptr;
  const engine::SceneObject* framed = nullptr;
  if (Ref<resources::GuideFunctionScene> pointer =
          root.GetComponent<resources::GuideFunctionScene>()) {
    Ref<core::IVTRefData> table = pointer->RefData();
    Ref<engine::SceneObject> drawn =
        table ? table->GetEngineElementSceneObject(resources::GuideFunctionScene::Frame) : nullptr;
    Ref<ui::VTUIEventTrigger> target = pointer->Target();
    if (drawn && target) {
      frame = drawn.Get();
      framed = &target->Object();
    }
  }
  auto frames = [&](const engine::SceneObject& a, const engine::SceneObject& b) {
    return frame != nullptr && ((&a == frame && &b == framed) || (&a == framed && &b == frame));
  };
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const engine::SceneObject& a = buttons[i].widget->Object();
    if (!InClippedPanel(a, root) && !window.Holds(buttons[i].box, rules.tolerance)) {
      problems.push_back(fmt::format("button outside the window: {}", PathOf(a, root)));
    }
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::SceneObject& b = buttons[j].widget->Object();
      if (IsAncestor(a, b) || IsAncestor(b, a) || frames(a, b)) continue;
      if (buttons[i].box.Overlaps(buttons[j].box, rules.tolerance)) {
        problems.push_back(
            fmt::format("buttons overlap: {} and {}", PathOf(a, root), PathOf(b, root)));
      }
    }
  }

  for (const Ref<ui::UIScrollView>& list : root.GetComponentsInChildren<ui::UIScrollView>()) {
    if (!list) continue;
    Ref<ui::UIPanel> view = list->Object().GetComponent<ui::UIPanel>();
    if (!view) continue;
    bool rows = false;
    for (const Ref<ui::UIWidget>& widget : list->Object().GetComponentsInChildren<ui::UIWidget>()) {
      if (widget && widget->isVisible()) rows = true;
    }
    if (rows) continue;
    // The empty text is the list's own: a text of the list's node beside its scrolled view.
    bool said = false;
    if (const engine::Transform* node = list->Object().GetTransform().Parent()) {
      for (const Ref<ui::UILabel>& label : node->Object().GetComponentsInChildren<ui::UILabel>()) {
        if (!label || !label->isVisible() || IsAncestor(list->Object(), label->Object())) continue;
        said = said || CountVisible(Printed(*label)) > 0;
      }
    }
    if (!said) {
      problems.push_back(
          fmt::format("empty list without its empty text: {}", PathOf(list->Object(), root)));
    }
  }
  add(CoveredTextProblems(root, camera, labels, window, rules));
  add(CutListProblems(root, camera, window, rules));
  add(UnmarkedOverlayProblems(root, camera, labels, width, height));
  return problems;
}

std::vector<std::string> CheckDrawn(engine::SceneObject& root, engine::Camera& stageCamera,
                                    const engine::Image& picture, bool alone,
                                    const LookRules& rules) {
  std::vector<std::string> problems;
  if (picture.Empty()) return problems;
  engine::Camera* drawing = ui::PralTools::FindCameraForLayer(root.Scene(), root.Layer());
  engine::Camera& camera = drawing != nullptr ? *drawing : stageCamera;
  const MemoScope boxes(camera);
  const Box window{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
  for (const Ref<ui::UILabel>& label : root.GetComponentsInChildren<ui::UILabel>()) {
    if (!label || !label->isVisible() || Parked(label->Object(), root)) continue;
    const std::string printed = Printed(*label);
    if (CountVisible(printed) == 0) continue;
    const Box glyphs = GlyphsOf(camera, *label);
    if (glyphs.Empty()) continue;
    // A text its list scrolls partly out of view shows a part, which says nothing of its ink.
    const Box shown = ClippedBox(camera, label->Object(), root, glyphs);
    if (shown.Width() + 1 < glyphs.Width() || shown.Height() + 1 < glyphs.Height()) continue;
    // A text a window or a picture drawn above it hides is covered, not faint.
    if (Covered(root, camera, *label, glyphs)) continue;
    if (Fading(label->Object(), root) || Shaded(root, *label, window)) continue;
    if (alone && OnItsHost(root, camera, *label, glyphs)) continue;
    const std::optional<float> contrast = DrawnContrast(picture, glyphs, OutlineOf(*label));
    if (contrast && *contrast < rules.leastDrawnContrast) {
      problems.push_back(fmt::format("faint text: {} {} stands out {:.1f}:1 from its ground",
                                     PathOf(label->Object(), root), Quoted(printed), *contrast));
    }
  }
  return problems;
}

std::string CheckWayOut(ContentStage& stage, const ContentId& content) {
  std::optional<Shown> shown = stage.Show(content);
  if (!shown) return {};
  // A part of a screen (a page, a panel) leaves with the screen that holds it.
  const bool window = shown->content.kind == ContentId::Kind::Screen && IsWindow(*shown->root);
  if (!shown->dialog && !window) {
    stage.Close();
    return {};
  }
  // The buttons by path and, since rows of one shared part share a path (the lines of a form),
  // by their place among the buttons of that path; a close button first. Each is tried on the
  // window shown afresh.
  using Place = std::pair<std::string, int>;
  std::vector<Place> paths;
  std::vector<Place> others;
  std::map<std::string, int> seen;
  for (const Button& button : VisibleButtons(*shown->root, stage.Camera(), ContentStage::kWidth,
                                             ContentStage::kHeight, true)) {
    std::string path = PathOf(button.widget->Object(), *shown->root);
    const int nth = seen[path]++;
    (path.find("close") != std::string::npos ? paths : others).emplace_back(std::move(path), nth);
  }
  paths.insert(paths.end(), others.begin(), others.end());
  auto tapPath = [&](const Place& place) {
    int nth = 0;
    for (const Button& button : VisibleButtons(*shown->root, stage.Camera(), ContentStage::kWidth,
                                               ContentStage::kHeight, true)) {
      if (PathOf(button.widget->Object(), *shown->root) != place.first) continue;
      if (nth++ == place.second) return Tap(Ref<engine::SceneObject>(&button.widget->Object()));
    }
  };
  // A form's answer may want its boxes ticked first (an agreement accepted): a second round ticks
  // every visible box before the tap, a toggle or a button of its own that marks a line (the
  // others, each once), and counts only a close that the answer's own tap makes.
  bool first = true;
  for (int round = 0; round < 2; ++round) {
    for (const Place& path : paths) {
      if (!first) shown = stage.Show(content);
      first = false;
      if (!shown) break;
      if (round == 1) {
        for (const Ref<ui::UIToggle>& box : shown->root->GetComponentsInChildren<ui::UIToggle>()) {
          if (box && !box->value()) Tap(Ref<engine::SceneObject>(&box->Object()));
        }
        for (const Place& other : paths) {
          if (other == path || !stage.IsOpen(*shown)) continue;
          tapPath(other);
          stage.StepFrames(kBoxTapFrames);
        }
        stage.StepFrames(1);
        if (!stage.IsOpen(*shown)) {
          stage.Close();
          continue;
        }
      }
      // The frames a tap is given end early once the window has closed: what is closed stays
      // so, and the next try shows it afresh.
      const auto tapAndWait = [&] {
        tapPath(path);
        for (int frame = 0; frame < kTapFrames && stage.IsOpen(*shown); ++frame) {
          stage.StepFrames(1);
        }
      };
      tapAndWait();
      // A close button closes what stands open inside its window first (a detail, a panel), and
      // the window on a later tap, as a player taps it again.
      const bool closeButton = path.first.find("close") != std::string::npos;
      for (int again = 0; closeButton && again < kInnerCloses && stage.IsOpen(*shown); ++again) {
        tapAndWait();
      }
      const bool closed = !stage.IsOpen(*shown);
      stage.Close();
      if (closed) return {};
    }
  }
  // A notice that closes by itself in a few seconds is no dead end either.
  shown = stage.Show(content);
  for (int i = 0; shown && i < kSelfCloseFrames && stage.IsOpen(*shown); ++i) stage.StepFrames(1);
  const bool closedByItself = shown && !stage.IsOpen(*shown);
  stage.Close();
  if (closedByItself) return {};
  return fmt::format("no visible way out: none of its {} buttons closes it", paths.size());
}

std::vector<std::string> CheckContent(ContentStage& stage, const ContentId& content) {
  std::optional<Shown> shown = stage.Show(content);
  if (!shown) return {"did not show"};
  // The picture first: the screen it shows is the one whose looks are read.
  const engine::Image picture = stage.Capture(*shown);
  if (!shown->root) {
    stage.Close();
    return {"did not stay for its picture"};
  }
  std::vector<std::string> problems = CheckLooks(*shown->root, stage.Camera(), ContentStage::kWidth,
                                                 ContentStage::kHeight, shown->heard);
  std::vector<std::string> drawn =
      CheckDrawn(*shown->root, stage.Camera(), picture, content.kind == ContentId::Kind::Component);
  problems.insert(problems.end(), drawn.begin(), drawn.end());
  stage.Close();
  if (std::string way = CheckWayOut(stage, content); !way.empty()) problems.push_back(way);
  return problems;
}

}  // namespace vt::screenshot
