#include "template_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "template_compiler.h"

namespace vt::packer {
namespace {

constexpr const char* kBoxKey = "box";
constexpr const char* kAtKey = "at";
constexpr const char* kPartKey = "part";
constexpr const char* kNaturalKey = "natural";
// The size a node was laid out at, and whether a row or column placed it, kept until the grids
// have been told their boxes.
constexpr const char* kLaidOutKey = "laidOut";
constexpr const char* kFlowedKey = "flowed";
// Sizes are whole pixels; half a pixel of rounding is not an overflow.
constexpr double kTolerance = 0.5;
// The component that lays its rows out itself from copies of a hidden row under it.
constexpr const char* kTableComponent = "UITable";

bool IsTable(const nlohmann::json& node) {
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    if (component.value("type", "") == kTableComponent) return true;
  }
  return false;
}

enum class Place { Start, Center, End, Between };

struct AnchorSpec {
  const char* name;
  double x;  // -1 left, 0 centre, 1 right
  double y;  // -1 bottom, 0 centre, 1 top
};
constexpr AnchorSpec kAnchors[] = {
    {"top_left", -1, 1},     {"top", 0, 1},     {"top_right", 1, 1},
    {"left", -1, 0},         {"center", 0, 0},  {"right", 1, 0},
    {"bottom_left", -1, -1}, {"bottom", 0, -1}, {"bottom_right", 1, -1},
};

using Colour = std::array<double, 3>;

Colour FromHex(const std::string& text) {
  auto channels = HexColour(text);
  return {channels[0].get<double>(), channels[1].get<double>(), channels[2].get<double>()};
}

std::string ToHex(const Colour& colour) {
  auto byte = [](double channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
  };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(colour[0]), byte(colour[1]), byte(colour[2]));
}

// Relative luminance of a colour of the screen (sRGB), and the ratio of two, lighter first.
double Luminance(const Colour& colour) {
  double sum = 0;
  constexpr double kWeights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double c = colour[i];
    double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    sum += kWeights[i] * linear;
  }
  return sum;
}

// The width and height the layout gave a node's first widget.
std::optional<std::pair<double, double>> WidgetSize(const nlohmann::json& node) {
  if (!node.contains("components")) return std::nullopt;
  for (const auto& component : node["components"]) {
    const auto& fields = component["fields"];
    auto width = fields.find("width");
    auto height = fields.find("height");
    if (width != fields.end() && height != fields.end() && width->is_number() &&
        height->is_number()) {
      return std::pair{width->get<double>(), height->get<double>()};
    }
  }
  return std::nullopt;
}

// Whether text holds a colour tag of the kit's markup ("[9e2b25]", "[9e2b25ff]").
bool HasColourTag(const std::string& text) {
  for (std::size_t open = text.find('['); open != std::string::npos;
       open = text.find('[', open + 1)) {
    std::size_t close = text.find(']', open);
    if (close == std::string::npos) return false;
    std::size_t length = close - open - 1;
    if ((length == 6 || length == 8) &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(open + 1),
                    text.begin() + static_cast<std::ptrdiff_t>(close),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      return true;
    }
  }
  return false;
}

bool HasComponent(const nlohmann::json& node, const char* type) {
  if (!node.contains("components")) return false;
  for (const auto& component : node["components"]) {
    if (component.value("type", "") == type) return true;
  }
  return false;
}

}  // namespace

double ContrastRatio(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TemplateLayout::Box {
  std::optional<double> width;
  std::optional<double> height;
  Size minSize;
  Padding padding;
  double spacing = 0;
  Place justify = Place::Center;
  Place align = Place::Center;
  std::optional<Place> selfAlign;
  double grow = 0;
  bool stretch = false;
  // A caption hung under a cell may run wider than the cell it belongs to.
  bool overhang = false;
  bool anchored = false;
  bool fill = false;
  double anchorX = 0;
  double anchorY = 0;
  double offsetX = 0;
  double offsetY = 0;
  Padding margin;
  int columns = 0;
};

void TemplateLayout::Fault(const nlohmann::json& node, const std::string& message) {
  std::string file = "template";
  int line = 0;
  if (auto at = node.find(kAtKey); at != node.end() && at->is_array() && at->size() == 2) {
    file = (*at)[0].get<std::string>();
    line = (*at)[1].get<int>();
  }
  errors_.Add(file, line, "{}", message);
}

TemplateLayout::Box TemplateLayout::Read(const nlohmann::json& node) {
  Box box;
  const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& keys = node.contains(kBoxKey) ? node[kBoxKey] : empty;
  auto number = [&](const char* key, double fallback) {
    auto found = keys.find(key);
    if (found == keys.end()) return fallback;
    if (!found->is_number()) {
      Fault(node, fmt::format("'{}' takes a number", key));
      return fallback;
    }
    return found->get<double>();
  };
  auto pair = [&](const char* key) -> std::optional<std::pair<double, double>> {
    auto found = keys.find(key);
    if (found == keys.end()) return std::nullopt;
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
        !(*found)[1].is_number()) {
      Fault(node, fmt::format("'{}' takes [width, height]", key));
      return std::nullopt;
    }
    return std::pair{(*found)[0].get<double>(), (*found)[1].get<double>()};
  };
  auto place = [&](const char* key, Place fallback, bool between) -> Place {
    auto found = keys.find(key);
    if (found == keys.end()) return fallback;
    std::string text = found->is_string() ? found->get<std::string>() : "";
    if (text == "start") return Place::Start;
    if (text == "center") return Place::Center;
    if (text == "end") return Place::End;
    if (between && text == "between") return Place::Between;
    Fault(node,
          fmt::format("'{}' is one of start, center, end{}", key, between ? ", between" : ""));
    return fallback;
  };
  if (auto size = pair("size")) {
    box.width = size->first;
    box.height = size->second;
  }
  if (keys.contains("width")) box.width = number("width", 0);
  if (keys.contains("height")) box.height = number("height", 0);
  if (auto min = pair("minSize")) box.minSize = {min->first, min->second};
  if (auto padding = keys.find("padding"); padding != keys.end()) {
    std::vector<double> sides;
    if (padding->is_number()) sides = {padding->get<double>()};
    if (padding->is_array()) {
      for (const auto& side : *padding) sides.push_back(side.is_number() ? side.get<double>() : 0);
    }
    if (sides.size() == 1) {
      box.padding = {sides[0], sides[0], sides[0], sides[0]};
    } else if (sides.size() == 2) {
      box.padding = {sides[0], sides[1], sides[0], sides[1]};
    } else if (sides.size() == 4) {
      box.padding = {sides[0], sides[1], sides[2], sides[3]};
    } else {
      Fault(node, "'padding' takes n, [x, y] or [left, top, right, bottom]");
    }
  }
  if (auto margin = keys.find("margin"); margin != keys.end()) {
    std::vector<double> sides;
    if (margin->is_number()) sides = {margin->get<double>()};
    if (margin->is_array()) {
      for (const auto& side : *margin) sides.push_back(side.is_number() ? side.get<double>() : 0);
    }
    if (sides.size() == 1) sides = {sides[0], sides[0], sides[0], sides[0]};
    if (sides.size() == 2) sides = {sides[0], sides[1], sides[0], sides[1]};
    if (sides.size() == 4) {
      box.margin = {sides[0], sides[1], sides[2], sides[3]};
    } else {
      Fault(node, "'margin' takes n, [x, y] or [left, top, right, bottom]");
    }
  }
  box.spacing = number("spacing", 0);
  box.columns = static_cast<int>(number("columns", 0));
  if (node.value("layout", "") == "grid" && box.columns < 1) {
    Fault(node, "a grid needs 'columns: n'");
    box.columns = 1;
  }
  box.justify = place("justify", Place::Center, true);
  box.align = place("align", Place::Center, false);
  if (keys.contains("alignSelf")) box.selfAlign = place("alignSelf", Place::Center, false);
  if (auto grow = keys.find("grow"); grow != keys.end()) {
    box.grow = grow->is_boolean() ? (grow->get<bool>() ? 1 : 0) : number("grow", 0);
  }
  if (auto stretch = keys.find("stretch"); stretch != keys.end()) {
    if (!stretch->is_boolean()) Fault(node, "'stretch' takes true or false");
    box.stretch = stretch->is_boolean() && stretch->get<bool>();
  }
  if (auto overhang = keys.find("overhang"); overhang != keys.end()) {
    if (!overhang->is_boolean()) Fault(node, "'overhang' takes true or false");
    box.overhang = overhang->is_boolean() && overhang->get<bool>();
  }
  if (auto anchor = keys.find("anchor"); anchor != keys.end()) {
    std::string name = anchor->is_string() ? anchor->get<std::string>() : "";
    box.anchored = true;
    if (name == "fill") {
      box.fill = true;
    } else {
      auto known = std::find_if(std::begin(kAnchors), std::end(kAnchors),
                                [&](const AnchorSpec& anchor) { return name == anchor.name; });
      if (known == std::end(kAnchors)) {
        Fault(node, fmt::format("unknown anchor '{}'", name));
      } else {
        box.anchorX = known->x;
        box.anchorY = known->y;
      }
    }
  } else if (node.value(kPartKey, "") == "frame") {
    // A style's parts frame the node they belong to unless they say otherwise.
    box.anchored = true;
    box.fill = true;
  }
  if (auto offset = pair("offset")) {
    box.offsetX = offset->first;
    box.offsetY = offset->second;
  }
  return box;
}

nlohmann::json* TemplateLayout::TextComponent(nlohmann::json& node) {
  if (!node.contains("components")) return nullptr;
  for (auto& component : node["components"]) {
    auto& fields = component["fields"];
    if (fields.contains(settings_.textField) && fields[settings_.textField].is_string()) {
      return &component;
    }
  }
  return nullptr;
}

TemplateLayout::Size TemplateLayout::Natural(nlohmann::json& node) {
  if (node.contains(kBoxKey) && node[kBoxKey].contains(kNaturalKey)) {
    const auto& cached = node[kBoxKey][kNaturalKey];
    return {cached[0].get<double>(), cached[1].get<double>()};
  }
  Box box = Read(node);
  Size content;
  if (nlohmann::json* text = TextComponent(node)) {
    const auto& fields = (*text)["fields"];
    int fontSize = fields.value(settings_.fontSizeField, settings_.defaultFontSize);
    double room = box.width ? *box.width - box.padding.left - box.padding.right : 0;
    // Text that grows in height wraps at its exact width; other text keeps its lines.
    bool wraps = box.width && fields.value(settings_.overflowField, -1) == settings_.growsInHeight;
    auto extent = measure_.Measure(fields[settings_.textField].get<std::string>(), fontSize,
                                   wraps ? static_cast<int>(room) : 0);
    content = {static_cast<double>(extent.width), static_cast<double>(extent.height)};
    if (box.width && content.width > room + kTolerance &&
        !fields.contains(settings_.overflowField)) {
      Fault(node, fmt::format("text '{}' needs {} px, its box leaves {}",
                              fields[settings_.textField].get<std::string>(), extent.width, room));
    }
  }
  std::string layout = node.value("layout", "");
  bool row = layout == "row";
  int flowCount = 0;
  Size flow;
  // Anchored children are placed against the node's outer sides, so they ask for room there:
  // their own size, and twice their offset, which keeps them clear of the opposite side too.
  Size anchored;
  if (node.contains("children")) {
    for (auto& child : node["children"]) {
      Box childBox = Read(child);
      Size size = Natural(child);
      if (childBox.anchored || layout.empty()) {
        const Padding& m = childBox.margin;
        anchored.width = std::max(anchored.width,
                                  size.width + 2 * std::abs(childBox.offsetX) + m.left + m.right);
        anchored.height = std::max(anchored.height,
                                   size.height + 2 * std::abs(childBox.offsetY) + m.top + m.bottom);
        continue;
      }
      ++flowCount;
      if (row) {
        flow.width += size.width;
        flow.height = std::max(flow.height, size.height);
      } else {
        flow.height += size.height;
        flow.width = std::max(flow.width, size.width);
      }
    }
  }
  if (layout == "grid" && flowCount > 0) {
    // Cells as large as the largest child; as many columns as asked, fewer for few children.
    Size cell = GridCell(node);
    int columns = std::min(box.columns, flowCount);
    int rows = (flowCount + box.columns - 1) / box.columns;
    flow = {columns * cell.width + (columns - 1) * box.spacing,
            rows * cell.height + (rows - 1) * box.spacing};
  } else if (flowCount > 1) {
    (row ? flow.width : flow.height) += box.spacing * (flowCount - 1);
  }
  content.width = std::max(content.width, flow.width);
  content.height = std::max(content.height, flow.height);
  Size natural{content.width + box.padding.left + box.padding.right,
               content.height + box.padding.top + box.padding.bottom};
  natural.width = std::max({natural.width, anchored.width, box.minSize.width});
  natural.height = std::max({natural.height, anchored.height, box.minSize.height});
  if (box.width) natural.width = *box.width;
  if (box.height) natural.height = *box.height;
  natural.width = std::ceil(natural.width);
  natural.height = std::ceil(natural.height);
  node[kBoxKey][kNaturalKey] = {natural.width, natural.height};
  return natural;
}

void TemplateLayout::Run(nlohmann::json& root, bool onBackdrop) {
  Size size = Natural(root);
  Box box = Read(root);
  if (box.fill) size = {double(settings_.screenWidth), double(settings_.screenHeight)};
  if (size.width > settings_.screenWidth + kTolerance ||
      size.height > settings_.screenHeight + kTolerance) {
    Fault(root, fmt::format("the root is {}x{}, larger than the screen ({}x{})", size.width,
                            size.height, settings_.screenWidth, settings_.screenHeight));
  }
  root["position"] = {box.offsetX, box.offsetY};
  Arrange(root, size, 0, false);
  PlaceGrids(root, std::nullopt);
  std::optional<Colour> backdrop;
  if (onBackdrop && IsHexColour(settings_.backdrop)) backdrop = FromHex(settings_.backdrop);
  CheckContrast(root, backdrop, nullptr);
  Strip(root);
}

std::optional<TemplateLayout::Colour> TemplateLayout::GroundOf(const nlohmann::json& node,
                                                               const std::optional<Colour>& below) {
  if (!node.contains("components")) return std::nullopt;
  for (const auto& component : node["components"]) {
    const auto& fields = component["fields"];
    auto name = fields.find(settings_.spriteField);
    if (name == fields.end() || !name->is_string()) continue;
    auto ground = settings_.grounds.find(name->get<std::string>());
    if (ground == settings_.grounds.end() || !IsHexColour(ground->second)) continue;
    // The sprite's colour tints its picture; what its alpha lets through is the ground below.
    Colour colour = FromHex(ground->second);
    double alpha = 1;
    if (auto tint = fields.find(settings_.colorField);
        tint != fields.end() && tint->is_array() && tint->size() == 4) {
      for (int i = 0; i < 3; ++i) colour[i] *= (*tint)[i].get<double>();
      alpha = (*tint)[3].get<double>();
    }
    if (alpha < 1) {
      // Over an unknown ground a see-through sprite says nothing certain about what shows.
      if (!below) return std::nullopt;
      for (int i = 0; i < 3; ++i) colour[i] = colour[i] * alpha + (*below)[i] * (1 - alpha);
    }
    return colour;
  }
  return std::nullopt;
}

void TemplateLayout::CheckContrast(const nlohmann::json& node, std::optional<Colour> ground,
                                   const nlohmann::json* reportAt) {
  // Faults are told at the template's own node, not at the theme's part that drew the text.
  if (!node.contains(kPartKey) || reportAt == nullptr) reportAt = &node;
  const std::optional<Colour> around = ground;
  if (auto own = GroundOf(node, ground)) ground = own;
  // A part that frames the node (its window, well or plate) is the ground of all it holds.
  std::optional<Colour> inner = ground;
  if (node.contains("children")) {
    for (const auto& child : node["children"]) {
      if (child.value(kPartKey, "") != "frame") continue;
      if (auto framed = GroundOf(child, ground)) inner = framed;
    }
  }
  if (ground && node.contains("components")) {
    for (const auto& component : node["components"]) {
      const auto& fields = component["fields"];
      auto text = fields.find(settings_.textField);
      auto colour = fields.find(settings_.colorField);
      if (text == fields.end() || !text->is_string() || colour == fields.end() ||
          !colour->is_array() || colour->size() != 4) {
        continue;
      }
      // A blank label is checked too: the screen fills it in this colour. Text that colours
      // itself with markup is read in the colours it names, which the label only tints.
      std::string shown = text->get<std::string>();
      if (HasColourTag(shown)) continue;
      Colour ink{(*colour)[0].get<double>(), (*colour)[1].get<double>(),
                 (*colour)[2].get<double>()};
      double alpha = (*colour)[3].get<double>();
      for (int i = 0; i < 3; ++i) ink[i] = ink[i] * alpha + (*ground)[i] * (1 - alpha);
      double ratio = ContrastRatio(ink, *ground);
      if (ratio + 1e-9 < settings_.minContrast) {
        Fault(*reportAt,
              fmt::format("text '{}' in {} on {} stands out by {:.1f}:1, less than "
                          "{}:1: take the style meant for that ground",
                          shown, ToHex(ink), ToHex(*ground), ratio, settings_.minContrast));
      }
    }
  }
  if (node.contains("children")) {
    // Beside a picture (a texture) nothing certain is known of what lies under the text.
    bool picture = false;
    for (const auto& child : node["children"])
      picture = picture || HasComponent(child, "UITexture");
    // A child whose centre lies outside its parent's box (a name under an item's slot) is drawn
    // on what lies around the parent.
    auto outside = [&](const nlohmann::json& child) {
      auto box = WidgetSize(node);
      auto at = child.find("position");
      if (!box || at == child.end() || !at->is_array() || at->size() < 2) return false;
      return std::abs((*at)[0].get<double>()) > box->first / 2 + kTolerance ||
             std::abs((*at)[1].get<double>()) > box->second / 2 + kTolerance;
    };
    // A child that fills its parent with a ground sprite (a plate laid under the rest) is the
    // ground of the siblings after it.
    std::optional<Colour> under = inner;
    for (const auto& child : node["children"]) {
      CheckContrast(child, picture ? std::nullopt : outside(child) ? around : under, reportAt);
      bool fills = child.contains(kBoxKey) && child[kBoxKey].value("anchor", "") == "fill";
      if (fills && !child.contains(kPartKey)) {
        if (auto plate = GroundOf(child, under)) under = plate;
      }
    }
  }
  if (node.contains("item")) CheckContrast(node["item"], inner, nullptr);
}

void TemplateLayout::Write(nlohmann::json& node, Size size, int depth) {
  if (!node.contains("components")) return;
  for (auto& component : node["components"]) {
    // A collider on a node without a widget to size it (a check's row, a button laid over its
    // parts) covers the node's laid-out box, or nothing could tap it.
    if (component["type"] == "BoxCollider") {
      auto& fields = component["fields"];
      if (!fields.contains("size"))
        fields["size"] = {std::lround(size.width), std::lround(size.height), 1};
    }
    // Widgets are the components that have a size.
    const auto* type = catalog_.Find(component["type"].get<std::string>());
    if (type == nullptr) continue;
    auto& fields = component["fields"];
    // Panels that clip take their size as the clip region (centre x, y, width, height).
    if (type->FindField(settings_.clipField) && !fields.contains(settings_.clipField)) {
      fields[settings_.clipField] = {0, 0, std::lround(size.width), std::lround(size.height)};
    }
    if (type->FindField(settings_.widthField) == nullptr) continue;
    fields[settings_.widthField] = std::lround(size.width);
    if (type->FindField(settings_.heightField)) {
      fields[settings_.heightField] = std::lround(size.height);
    }
    if (type->FindField(settings_.depthField) && !fields.contains(settings_.depthField)) {
      bool text = type->FindField(settings_.textField) != nullptr;
      fields[settings_.depthField] = depth + (text ? settings_.textDepth : settings_.spriteDepth);
    }
  }
}

void TemplateLayout::Arrange(nlohmann::json& node, Size size, int level, bool part) {
  int depth = level * settings_.depthPerLevel + (part ? settings_.partDepth : 0);
  Write(node, size, depth);
  node[kLaidOutKey] = {size.width, size.height};
  Box box = Read(node);
  ArrangeChildren(node, box, size, level);
  if (node.contains("item")) {
    auto& item = node["item"];
    Size itemSize = Natural(item);
    if (Read(item).stretch) itemSize.width = size.width - box.padding.left - box.padding.right;
    item["position"] = {0, 0};
    Arrange(item, itemSize, level + 1, false);
    SetCellSize(node, itemSize);
  }
}

void TemplateLayout::ArrangeChildren(nlohmann::json& node, const Box& box, Size size, int level) {
  if (!node.contains("children")) return;
  std::string layout = node.value("layout", "");
  if (!layout.empty()) ArrangeFlow(node, box, size, level);
  bool scrolls = false;
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    scrolls = scrolls || component.value("type", "") == "UIScrollView";
  }
  for (auto& child : node["children"]) {
    Box childBox = Read(child);
    if (!childBox.anchored && !layout.empty()) continue;
    bool childPart = child.contains(kPartKey);
    Size childSize = Natural(child);
    // An anchored node is placed in its parent's rectangle less its margin.
    const Padding& m = childBox.margin;
    Size region{size.width - m.left - m.right, size.height - m.top - m.bottom};
    double regionX = (m.left - m.right) / 2;
    double regionY = (m.bottom - m.top) / 2;
    if (childBox.fill) childSize = region;
    // An anchored node that stretches runs along the side it is anchored to: across the parent
    // at the top, bottom or centre, up and down at the left or right.
    if (childBox.stretch && !childBox.fill) {
      (childBox.anchorX != 0 && childBox.anchorY == 0 ? childSize.height : childSize.width) =
          childBox.anchorX != 0 && childBox.anchorY == 0 ? region.height : region.width;
    }
    // What a scroll view holds may be larger than the view: the player drags it about.
    if (!scrolls && !childBox.overhang &&
        (childSize.width > size.width + kTolerance ||
         childSize.height > size.height + kTolerance)) {
      Fault(child, fmt::format("{}x{} does not fit in its parent ({}x{})", childSize.width,
                               childSize.height, size.width, size.height));
    }
    // A table is placed by the rows it shows: its rows start where it stands.
    const Size placed = IsTable(child) ? TableSize(child, childSize) : childSize;
    double x = regionX + childBox.anchorX * (region.width - placed.width) / 2 + childBox.offsetX;
    double y = regionY + childBox.anchorY * (region.height - placed.height) / 2 + childBox.offsetY;
    child["position"] = {x, y};
    Arrange(child, childSize, level + 1, childPart);
  }
}

// The hidden rows of a table are the templates its rows are copied from; they take no room in the
// table unless the table has a size of its own.
TemplateLayout::Size TemplateLayout::TableSize(nlohmann::json& table, Size natural) {
  Box box = Read(table);
  Size shown;
  for (auto& child : table["children"]) {
    if (!child.value("active", true)) continue;
    Box childBox = Read(child);
    Size size = Natural(child);
    shown.width = std::max(shown.width, size.width + 2 * std::abs(childBox.offsetX));
    shown.height = std::max(shown.height, size.height + 2 * std::abs(childBox.offsetY));
  }
  if (!box.width) natural.width = std::min(natural.width, std::max(shown.width, box.minSize.width));
  if (!box.height) {
    natural.height = std::min(natural.height, std::max(shown.height, box.minSize.height));
  }
  return natural;
}

TemplateLayout::Size TemplateLayout::GridCell(nlohmann::json& node) {
  Size cell;
  for (auto& child : node["children"]) {
    if (Read(child).anchored) continue;
    Size size = Natural(child);
    cell.width = std::max(cell.width, size.width);
    cell.height = std::max(cell.height, size.height);
  }
  return cell;
}

void TemplateLayout::ArrangeGrid(nlohmann::json& node, const Box& box, Size size, int level) {
  Size cell = GridCell(node);
  std::vector<nlohmann::json*> items;
  for (auto& child : node["children"]) {
    if (!Read(child).anchored) items.push_back(&child);
  }
  if (items.empty()) return;
  int count = static_cast<int>(items.size());
  int columns = std::min(box.columns, count);
  int rows = (count + box.columns - 1) / box.columns;
  double innerWidth = size.width - box.padding.left - box.padding.right;
  double innerHeight = size.height - box.padding.top - box.padding.bottom;
  double blockWidth = columns * cell.width + (columns - 1) * box.spacing;
  double blockHeight = rows * cell.height + (rows - 1) * box.spacing;
  if (blockWidth > innerWidth + kTolerance || blockHeight > innerHeight + kTolerance) {
    Fault(node, fmt::format("the grid's cells need {}x{} px, it has {}x{}", blockWidth, blockHeight,
                            innerWidth, innerHeight));
  }
  auto start = [](Place place, double room) {
    return place == Place::Start ? 0.0 : place == Place::End ? room : room / 2;
  };
  // The block of cells sits in the inner box as `justify` (across) and `align` (down) say.
  double left = -size.width / 2 + box.padding.left + start(box.justify, innerWidth - blockWidth);
  double top = size.height / 2 - box.padding.top - start(box.align, innerHeight - blockHeight);
  for (int i = 0; i < count; ++i) {
    nlohmann::json& child = *items[static_cast<std::size_t>(i)];
    int column = i % box.columns;
    int line = i / box.columns;
    double x = left + column * (cell.width + box.spacing) + cell.width / 2;
    double y = top - line * (cell.height + box.spacing) - cell.height / 2;
    child["position"] = {x, y};
    Size childSize = Read(child).stretch ? cell : Natural(child);
    Arrange(child, childSize, level + 1, child.contains(kPartKey));
  }
}

void TemplateLayout::ArrangeFlow(nlohmann::json& node, const Box& box, Size size, int level) {
  if (node.value("layout", "") == "grid") return ArrangeGrid(node, box, size, level);
  bool row = node.value("layout", "") == "row";
  double innerWidth = size.width - box.padding.left - box.padding.right;
  double innerHeight = size.height - box.padding.top - box.padding.bottom;
  double innerMain = row ? innerWidth : innerHeight;
  double innerCross = row ? innerHeight : innerWidth;
  // The inner rectangle's centre, relative to the node's centre (y up).
  double centreX = (box.padding.left - box.padding.right) / 2;
  double centreY = (box.padding.bottom - box.padding.top) / 2;

  struct Item {
    nlohmann::json* node;
    Box box;
    double main;
    double cross;
  };
  std::vector<Item> items;
  double used = 0;
  double weights = 0;
  for (auto& child : node["children"]) {
    Box childBox = Read(child);
    if (childBox.anchored) continue;
    Size natural = Natural(child);
    Item item{&child, childBox, row ? natural.width : natural.height,
              row ? natural.height : natural.width};
    if (childBox.stretch) item.cross = innerCross;
    if (item.cross > innerCross + kTolerance) {
      Fault(child, fmt::format("{} px {}, more than the {} px its {} has", item.cross,
                               row ? "tall" : "wide", innerCross, row ? "row" : "column"));
    }
    used += item.main;
    weights += childBox.grow;
    items.push_back(item);
  }
  if (items.empty()) return;
  used += box.spacing * static_cast<double>(items.size() - 1);
  double left = innerMain - used;
  if (left < -kTolerance) {
    Fault(node, fmt::format("the {}'s children need {} px, it has {}", row ? "row" : "column", used,
                            innerMain));
  }
  double gap = box.spacing;
  double start = 0;
  if (weights > 0) {
    for (auto& item : items) item.main += std::max(0.0, left) * item.box.grow / weights;
  } else if (left > 0) {
    switch (box.justify) {
      case Place::Start: break;
      case Place::Center: start = left / 2; break;
      case Place::End: start = left; break;
      case Place::Between:
        if (items.size() > 1)
          gap += left / static_cast<double>(items.size() - 1);
        else
          start = left / 2;
        break;
    }
  }
  if (weights == 0) AddFlow(node, box, size, row, level);
  // Rows run left to right, columns top to bottom.
  double cursor = start;
  for (auto& item : items) {
    Place align = item.box.selfAlign.value_or(box.align);
    double crossOffset = 0;  // from the inner start edge (left for columns, top for rows)
    if (align == Place::Center) crossOffset = (innerCross - item.cross) / 2;
    if (align == Place::End) crossOffset = innerCross - item.cross;
    double mainCentre = cursor + item.main / 2;
    double crossCentre = crossOffset + item.cross / 2;
    double x, y;
    if (row) {
      x = centreX - innerWidth / 2 + mainCentre;
      y = centreY + innerHeight / 2 - crossCentre;
    } else {
      x = centreX - innerWidth / 2 + crossCentre;
      y = centreY + innerHeight / 2 - mainCentre;
    }
    (*item.node)["position"] = {x, y};
    (*item.node)[kFlowedKey] = true;
    Size size = row ? Size{item.main, item.cross} : Size{item.cross, item.main};
    Arrange(*item.node, size, level + 1, item.node->contains(kPartKey));
    cursor += item.main + gap;
  }
}

void TemplateLayout::AddFlow(nlohmann::json& node, const Box& box, Size size, bool row, int level) {
  // A row or column of the template's own nodes closes up at run time over a child that is hidden
  // or empty; one whose children share out its room (grow), a style's own row of parts, and a
  // node that places its children by itself (a grid, a table, a list) keep what is worked out.
  const auto* flow = catalog_.Find(settings_.flowComponent);
  if (flow == nullptr) return;
  for (const auto& component : node["components"]) {
    const std::string type = component.value("type", "");
    if (std::find(settings_.placingComponents.begin(), settings_.placingComponents.end(), type) !=
        settings_.placingComponents.end()) {
      return;
    }
  }
  nlohmann::json extents = nlohmann::json::array();
  int members = 0;
  for (auto& child : node["children"]) {
    if (child.value(kPartKey, "") == "flow") return;
    Box childBox = Read(child);
    if (childBox.anchored || child.contains(kPartKey)) {
      extents.push_back(-1);
      continue;
    }
    Size natural = Natural(child);
    extents.push_back(row ? natural.width : natural.height);
    ++members;
  }
  if (members < 2) return;
  const Padding& p = box.padding;
  nlohmann::json fields = {{"vertical", !row},
                           {"spacing", box.spacing},
                           {"justify", static_cast<int>(box.justify)},
                           {"size", {size.width, size.height}},
                           {"padding", {p.left, p.top, p.right, p.bottom}},
                           {"extents", extents}};
  // A window's own column (a root framed by its style): the window closes up with it.
  bool framed = false;
  for (const auto& child : node["children"]) {
    // Parts are named after the style's, with a mark of their depth ("frame~2").
    const std::string name = child.value("name", "");
    framed =
        framed ||
        (child.value(kPartKey, "") == "frame" &&
         (name == settings_.windowFramePart || name.starts_with(settings_.windowFramePart + "~")));
  }
  if (level == 0 && !row && framed) {
    fields["fitFrame"] = true;
    fields["minHeight"] = box.minSize.height;
  }
  node["components"].push_back({{"type", settings_.flowComponent}, {"fields", fields}});
}

void TemplateLayout::SetCellSize(nlohmann::json& node, Size cell) {
  // The grid that places a list's rows (on the list or one of its parts) steps by a row's size.
  if (node.contains("components")) {
    for (auto& component : node["components"]) {
      const auto* type = catalog_.Find(component["type"].get<std::string>());
      if (type == nullptr) continue;
      auto& fields = component["fields"];
      if (type->FindField(settings_.cellWidthField) && !fields.contains(settings_.cellWidthField)) {
        fields[settings_.cellWidthField] = cell.width;
      }
      if (type->FindField(settings_.cellHeightField) &&
          !fields.contains(settings_.cellHeightField)) {
        fields[settings_.cellHeightField] = cell.height;
      }
      // Recycled rows step by their height from their holder's place, which is a row's centre:
      // a holder against its list's top goes half a row down, so the first row shows whole.
      if (type->FindField(settings_.itemSizeField) && !fields.contains(settings_.itemSizeField)) {
        fields[settings_.itemSizeField] = std::lround(cell.height);
        if (node.contains("position") && Read(node).anchorY > 0) {
          node["position"][1] = node["position"][1].get<double>() - cell.height / 2;
        }
      }
    }
  }
  if (node.contains("children")) {
    for (auto& child : node["children"]) SetCellSize(child, cell);
  }
}

void TemplateLayout::PlaceGrids(nlohmann::json& node, std::optional<Size> parent) {
  // A grid lays its rows out about its origin, which stands at its box's middle: in a box
  // taller than a row, as a row or column gives its members or an anchor places a box of a
  // size of its own, the first row would stand at the middle with a hole above it. Such a grid
  // is told its box's height, so that its rows start at the side of the box its pivot names (the
  // top for a top pivot). A grid whose box runs out of its parent was placed by its origin (an
  // anchor and an offset that put the first row where the template wants it, a scrolled list's
  // lines), and a box no taller than a row leaves the rows about that origin too. Run after the
  // lists' grids have taken their rows' size.
  auto laid = node.find(kLaidOutKey);
  std::optional<Size> size;
  if (laid != node.end() && laid->is_array() && laid->size() == 2) {
    size = Size{(*laid)[0].get<double>(), (*laid)[1].get<double>()};
  }
  bool placed = node.value(kFlowedKey, false);
  if (!placed && size && parent && Read(node).anchored) {
    auto at = node.find("position");
    if (at != node.end() && at->is_array() && at->size() >= 2) {
      const double x = (*at)[0].get<double>();
      const double y = (*at)[1].get<double>();
      placed = std::abs(x) + size->width / 2 <= parent->width / 2 + kTolerance &&
               std::abs(y) + size->height / 2 <= parent->height / 2 + kTolerance;
    }
  }
  if (placed && size && node.contains("components")) {
    for (auto& component : node["components"]) {
      if (component.value("type", "") != settings_.gridComponent) continue;
      const auto* type = catalog_.Find(settings_.gridComponent);
      auto& fields = component["fields"];
      if (type == nullptr || !type->FindField(settings_.boxHeightField) ||
          (fields.is_object() && fields.contains(settings_.boxHeightField))) {
        break;
      }
      const double cellHeight =
          fields.is_object() ? fields.value(settings_.cellHeightField, settings_.defaultCellSize)
                             : settings_.defaultCellSize;
      if (size->height > cellHeight + kTolerance) fields[settings_.boxHeightField] = size->height;
      break;
    }
  }
  if (node.contains("children")) {
    for (auto& child : node["children"]) PlaceGrids(child, size);
  }
  if (node.contains("item")) PlaceGrids(node["item"], std::nullopt);
}

void TemplateLayout::Strip(nlohmann::json& node) {
  // A node placed by hand keeps its place, whatever the layout worked out.
  if (node.contains("place")) {
    node["position"] = node["place"];
    node.erase("place");
  }
  node.erase(kBoxKey);
  node.erase(kLaidOutKey);
  node.erase(kFlowedKey);
  node.erase(kAtKey);
  node.erase(kPartKey);
  node.erase("chooseFirst");
  if (node.contains("children")) {
    for (auto& child : node["children"]) Strip(child);
  }
  if (node.contains("item")) Strip(node["item"]);
}

}  // namespace vt::packer
