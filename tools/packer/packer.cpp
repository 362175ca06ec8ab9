/*
 * Turns the content folder into bundles in two stages: planning fills `bundles_` in memory, and
 * Write puts on disk those whose digest differs from the last manifest's. Run fixes the order,
 * because each step reads what earlier ones left: Scan's sorted `files_`, then the `art_`,
 * `sounds_` and `sprites_` maps that templates are checked against, then the bundle names that
 * generated figures must not repeat. Faults gather in `errors_` rather than ending the step at
 * once, so one run can report many. A fault found while planning keeps Write from running, and the
 * earlier output then stays as it was.
 */
#include "packer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

#include "atlas_builder.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/resource_path.h"
#include "engine/platform/file_io.h"
#include "engine/render/image.h"
#include "figure_generator.h"
#include "template_compiler.h"

namespace vt::packer {
namespace {

using engine::AssetType;

// Changing what the packer writes changes this, so every bundle is made again.
constexpr const char* kPackerFormat = "vt-packer 8";

// A picture as it is packed: a drawing (SVG) that states its size goes in as the PNG of its
// pixels, drawn here at that size by the same decoder as the client's, so that the client's main
// thread decodes a PNG rather than drawing the shapes (five drawings took one screen's opening
// frame 90 to 114 ms). Any other picture, and a drawing that does not draw, is packed as it is.
std::string PackedPicture(const std::string& bytes, const std::string& name) {
  // When there is no "<svg", `root` is npos and the search for '>' from there gives npos as well,
  // so the test below covers both.
  const std::size_t root = bytes.find("<svg");
  const std::size_t rootEnd = bytes.find('>', root);
  // The first character that is not blank must open the XML declaration or the svg tag itself.
  // With `<?xml version="1.0"?>`, a line break and `<svg`, the tag is at 22 and the declaration at
  // 0, so the smaller, 0, matches. Without a declaration its find gives npos and the tag's
  // position counts. A bitmap that merely holds "<svg" among its bytes fails here and is returned
  // unchanged.
  if (root == std::string::npos || rootEnd == std::string::npos ||
      bytes.find_first_not_of(" \t\r\n") != std::min(root, bytes.find("<?xml"))) {
    return bytes;
  }
  // Only the root tag is searched, since shapes inside the drawing have widths of their own. The
  // space before each name keeps `stroke-width=` from passing for `width=`.
  const std::string_view tag = std::string_view(bytes).substr(root, rootEnd - root);
  if (tag.find(" width=") == std::string_view::npos ||
      tag.find(" height=") == std::string_view::npos) {
    return bytes;
  }
  std::string error;
  engine::Image image = engine::LoadImageBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name, &error);
  if (image.Empty()) return bytes;
  std::vector<std::uint8_t> png = engine::EncodePng(image, &error);
  if (png.empty()) return bytes;
  return std::string(png.begin(), png.end());
}

// The type fills the digits above the seventeenth and the id those below. Ids are held to
// INT32_MAX or to nine digits before they get here, so they cannot run into the type, and the
// largest type, 34, gives about 3.4e18, which still fits a signed 64-bit number.
constexpr long long kResourceIdBase = 100000000000000000LL;
constexpr const char* kBundleExtension = ".bytes";
constexpr const char* kBundleFolder = "abs";
constexpr const char* kVersionFile = "abVer.txt";
// Resource types of the client's resource ids.
enum ResourceType {
  // These values become the leading digits of bundle file names, so changing one renames every
  // bundle of that type.
  kPrefabRole = 10,
  kPrefabParticle = 11,
  kPrefabScene = 12,
  kPrefab2DBoneAnimation = 13,
  kPrefabUIScene = 15,
  kPrefabUIComponent = 16,
  kPrefabUIAtlas = 17,
  kPrefabTiledMap = 18,
  kPrefabUIParticle = 19,
  kAudio = 20,
  kTextureRoleHalfImage = 31,
  kTextureRoleIcon = 32,
  kTextureUIImage = 33,
  kTexturePublisherAsset = 34,
};
// The keys a template file may use to state its kind and id, as in `screen: 1001`. PlanTemplates
// reports any other key except `root` and `template`, so a new kind of template needs a row here.
constexpr std::pair<const char*, int> kTemplateKinds[] = {{"screen", kPrefabUIScene},
                                                          {"component", kPrefabUIComponent},
                                                          {"scene", kPrefabScene},
                                                          {"role", kPrefabRole},
                                                          {"particle", kPrefabParticle},
                                                          {"atlas", kPrefabUIAtlas},
                                                          {"ui_particle", kPrefabUIParticle},
                                                          {"tiled_map", kPrefabTiledMap}};
// The table of an atlas folder whose items' icons the packer draws into that atlas.
constexpr const char* kItemTable = "items.yaml";
// The one bundle of general portraits, each picture named by its id.
constexpr const char* kRoleIconBundle = "vtroleicons.bytes";
// The side of a standing figure's picture, in interface pixels.
constexpr int kFigureSize = 320;
// Keeps a typo like `to: 1000000` from making a million bundles.
constexpr long long kMaxGeneratedRange = 10000;

bool EndsWith(const std::string& text, std::string_view suffix) {
  // The length is tested first because the subtraction is unsigned and would wrap round for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits for each byte, zero included: a byte of 10 gives "0a", and the 32 bytes always give
  // 64 characters.
  for (unsigned i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

bool IsNumber(const std::string& text) {
  // At most nine digits, so the largest accepted value is 999999999 and std::stoll on the text
  // cannot overflow. An empty text, a sign or a decimal point makes it no number.
  return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Looks at the node's own components and not at its children's. A component without a type counts
// as having an empty one, so it matches no real name.
bool HasComponent(const nlohmann::json& node, std::string_view type) {
  if (!node.contains("components")) return false;
  for (const auto& component : node["components"]) {
    if (component.value("type", "") == type) return true;
  }
  return false;
}

// Files of one folder share one bundle: "ui/common/frame.svg" goes to "assets_ui_common.bytes",
// and a file directly in the content folder goes to "assets_root.bytes".
std::string FolderBundle(const std::filesystem::path& relative) {
  std::string folder = relative.parent_path().generic_string();
  std::replace(folder.begin(), folder.end(), '/', '_');
  return "assets_" + (folder.empty() ? std::string("root") : folder) + kBundleExtension;
}

}  // namespace

std::string ResourceBundleName(int type, long long id) {
  // A screen (type 15) with id 1001 becomes "1500000000000001001.bytes".
  return std::to_string(type * kResourceIdBase + id) + kBundleExtension;
}

Packer::Packer(Options options) : options_(std::move(options)) {}

bool Packer::Run() {
  Scan();
  // Art, sounds and atlases come first because the template compiler looks names up in the maps
  // this fills.
  PlanAssets();
  PlanTemplates();
  PlanKeyedTexts("constants.yaml", "constants.bytes");
  PlanKeyedTexts("texts.yaml", "texts.bytes");
  // Comes after the other planners so that an id which a sound file or a template already packs is
  // found in `bundles_` and reported as repeated.
  PlanGenerated();
  PlanAtlasList();
  if (!errors_.Empty()) return false;
  return Write();
}

void Packer::Scan() {
  std::error_code error;
  if (!std::filesystem::is_directory(options_.content, error)) {
    errors_.Add(options_.content.string(), 0, "no content folder");
    return;
  }
  for (auto it = std::filesystem::recursive_directory_iterator(options_.content, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // The error_code forms of the iterator do not throw; a failed step is seen here and ends the
    // walk.
    if (error) break;
    if (it->is_regular_file())
      files_.push_back(std::filesystem::relative(it->path(), options_.content));
  }
  // Directory order is not specified and may differ between machines. Sorting settles which of two
  // repeated names is reported, the order of assets in a bundle and the bytes its digest covers,
  // so the same content gives the same result.
  std::sort(files_.begin(), files_.end());
}

// An unreadable file counts as an empty one, and the reader's message is dropped. Callers that
// parse the text then see a null YAML document.
std::string ReadOrEmpty(const std::filesystem::path& path) {
  return engine::ReadWholeTextFile(path).value_or("");
}

namespace {

// Each value is read with the current one as its fallback, so a missing or unreadable key changes
// nothing. PlanTemplates calls this for each theme.yaml in path order, and a later theme therefore
// overrides just the keys it gives.
void ReadLayoutSettings(const std::string& file, const YAML::Node& layout, LayoutSettings& settings,
                        std::string& fontFamily) {
  (void)file;
  if (const YAML::Node screen = layout["screen"];
      screen && screen.IsSequence() && screen.size() == 2) {
    settings.screenWidth = screen[0].as<int>(settings.screenWidth);
    settings.screenHeight = screen[1].as<int>(settings.screenHeight);
  }
  fontFamily = layout["font"].as<std::string>(fontFamily);
  settings.defaultFontSize = layout["fontSize"].as<int>(settings.defaultFontSize);
  settings.emojiSize = layout["emojiSize"].as<int>(settings.emojiSize);
  settings.backdrop = layout["backdrop"].as<std::string>(settings.backdrop);
  settings.minContrast = layout["minContrast"].as<double>(settings.minContrast);
  // Grounds are merged by name over the themes, so a later theme can add one or replace one
  // without repeating the rest.
  if (const YAML::Node grounds = layout["grounds"]; grounds && grounds.IsMap()) {
    for (const auto& ground : grounds) {
      settings.grounds[ground.first.as<std::string>("")] = ground.second.as<std::string>("");
    }
  }
  // Each pair joins a layout key to the setting it fills, through a pointer into `settings`. A
  // further field name setting needs one more pair.
  for (auto [key, field] :
       {std::pair{"widthField", &settings.widthField},
        std::pair{"heightField", &settings.heightField},
        std::pair{"depthField", &settings.depthField}, std::pair{"textField", &settings.textField},
        std::pair{"fontSizeField", &settings.fontSizeField},
        std::pair{"overflowField", &settings.overflowField}}) {
    *field = layout[key].as<std::string>(*field);
  }
}

}  // namespace

// Packs the drawings that lie directly in `folder`, and the icons of its item table, into one
// picture with a text that describes it. PlanAssets calls this for every atlas.yaml before it
// looks at loose art. A fault in one sprite skips that sprite and goes on, so that the others are
// still checked.
void Packer::PlanAtlas(const std::filesystem::path& folder,
                       const std::filesystem::path& description) {
  std::string rel = description.generic_string();
  YAML::Node document;
  try {
    document = YAML::Load(ReadOrEmpty(options_.content / description));
  } catch (const YAML::Exception& fault) {
    errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
    return;
  }
  std::string name = document["atlas"].as<std::string>("");
  if (name.empty()) {
    errors_.Add(rel, 1, "an atlas needs a name ('atlas: name')");
    return;
  }
  if (art_.contains(name)) {
    errors_.Add(rel, LineOf(document["atlas"]), "repeated id '{}' (also art)", name);
    return;
  }
  AtlasBuilder builder(name);
  std::string inputs;
  std::set<std::string> inAtlas;
  const YAML::Node borders = document["borders"];
  for (const auto& relative : files_) {
    // Drawings in subfolders are left out here. PlanAssets takes them as loose art unless their
    // own folder has an atlas.yaml too.
    if (relative.parent_path() != folder || relative.extension() != ".svg") continue;
    std::string stem = relative.stem().string();
    AtlasBuilder::Sprite sprite{stem, relative.generic_string(),
                                ReadOrEmpty(options_.content / relative)};
    // Both tests are needed: without a `borders` map the default node stands in, and a default
    // YAML::Node tests as true although it is null.
    if (const YAML::Node border = borders ? borders[stem] : YAML::Node();
        border && !border.IsNull()) {
      std::vector<int> sides;
      if (border.IsScalar()) sides = {border.as<int>(0)};
      if (border.IsSequence()) {
        for (const auto& side : border) sides.push_back(side.as<int>(0));
      }
      // Short forms are widened to left, bottom, right, top. A border of 6 gives 6 on each side,
      // and [12, 8] gives 12 left and right and 8 bottom and top. An empty list or one of three
      // keeps its length and is reported below.
      if (sides.size() == 1) sides = {sides[0], sides[0], sides[0], sides[0]};
      if (sides.size() == 2) sides = {sides[0], sides[1], sides[0], sides[1]};
      if (sides.size() != 4) {
        errors_.Add(rel, LineOf(border), "a border is n, [x, y] or [left, bottom, right, top]");
      } else {
        sprite.borderLeft = sides[0];
        sprite.borderBottom = sides[1];
        sprite.borderRight = sides[2];
        sprite.borderTop = sides[3];
      }
    }
    // `sprites_` spans all atlases, so a sprite's name must be unique in the whole content. A
    // failed emplace leaves the first owner in place, and the message names that atlas.
    if (auto [at, fresh] = sprites_.emplace(stem, name); !fresh) {
      errors_.Add(sprite.file, 1, "repeated sprite '{}' (also in atlas {})", stem, at->second);
      continue;
    }
    inAtlas.insert(stem);
    // Read before the move below, which may leave the sprite's texts empty. The zero bytes mark
    // where a name ends and its contents begin, so that "ab" with "c" does not give the same
    // inputs as "a" with "bc".
    inputs += sprite.file + '\0' + sprite.bytes + '\0';
    builder.Add(std::move(sprite));
  }
  AddItemIcons(folder, name, builder, inAtlas, inputs);
  if (borders) {
    // The loop above asks for a border by sprite name and would never notice a border that no
    // sprite claims. This pass goes the other way and reports such a name, for instance one
    // misspelt or left behind by a renamed drawing.
    for (const auto& entry : borders) {
      std::string sprite = entry.first.as<std::string>("");
      if (!inAtlas.contains(sprite)) {
        errors_.Add(rel, LineOf(entry.first), "dangling reference: no art '{}' in this folder",
                    sprite);
      }
    }
  }
  auto built = builder.Build(errors_);
  std::string bundle = FolderBundle(description);
  // The name goes into two maps: `art_` lets templates refer to the atlas like any other art, and
  // `atlases_` is what PlanAtlasList publishes.
  art_[name] = bundle;
  atlases_[name] = bundle;
  PlannedBundle& planned = BundleOf(bundle);
  // The bundle may already hold other assets of the same folder, so this adds to it. The picture
  // takes the atlas's name and the description that name with ".atlas" after it.
  planned.assets.push_back({name, static_cast<std::uint8_t>(AssetType::Texture), built.png});
  planned.assets.push_back(
      {name + ".atlas", static_cast<std::uint8_t>(AssetType::Text), built.description});
  planned.inputs += rel + '\0' + ReadOrEmpty(options_.content / description) + inputs;
}

// Draws one icon for each row of the folder's items.yaml and names it by the icon id in decimal.
// PlanAtlas calls it after adding the drawings, so when a folder has both 1001.svg and a row with
// icon 1001, the row is the one reported as repeated.
void Packer::AddItemIcons(const std::filesystem::path& folder, const std::string& atlas,
                          AtlasBuilder& builder, std::set<std::string>& inAtlas,
                          std::string& inputs) {
  const std::filesystem::path table = folder / kItemTable;
  // A table is optional, so an atlas folder without one is no fault.
  if (std::find(files_.begin(), files_.end(), table) == files_.end()) return;
  std::string rel = table.generic_string();
  std::string text = ReadOrEmpty(options_.content / table);
  inputs += rel + '\0' + text + '\0';
  YAML::Node document;
  try {
    document = YAML::Load(text);
  } catch (const YAML::Exception& fault) {
    errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
    return;
  }
  // Each entry is {icon: n, name: text, kind: word}; its picture is drawn from kind and name.
  for (const auto& entry : document["items"]) {
    const int line = LineOf(entry);
    // An entry that is not a map gets -1 and empty texts, so the one test below turns it down
    // together with a missing id or name.
    long long icon = entry.IsMap() ? entry["icon"].as<long long>(-1) : -1;
    std::string itemName = entry.IsMap() ? entry["name"].as<std::string>("") : "";
    std::string kind = entry.IsMap() ? entry["kind"].as<std::string>("") : "";
    // The upper bound makes the later cast to int exact.
    if (icon < 0 || icon > INT32_MAX || itemName.empty()) {
      errors_.Add(rel, line, "an item is {{icon: id, name: text, kind: word}}");
      continue;
    }
    if (!IsItemKind(kind)) {
      errors_.Add(rel, line, "unknown kind of item '{}'", kind);
      continue;
    }
    // The shape may be empty when neither kind nor name tells one; IconSvg then lets the id
    // choose.
    std::optional<ItemShape> shape = ItemShapeOf(kind, itemName);
    std::string stem = std::to_string(icon);
    if (auto [at, fresh] = sprites_.emplace(stem, atlas); !fresh) {
      errors_.Add(rel, line, "repeated sprite '{}' (also in atlas {})", stem, at->second);
      continue;
    }
    inAtlas.insert(stem);
    // The table stands in as the sprite's file, since there is no drawing to point at. The last
    // argument leaves out the coloured tile, because item cells put their own frame round the
    // icon.
    builder.Add({stem, rel, IconSvg(static_cast<int>(icon), shape, itemName, false)});
  }
}

// Two passes over the files: the first packs whole atlases and notes their folders, the second
// takes the remaining art, sounds, clips and table rows one by one. Noting the folders first
// matters because a folder's drawings may sort before its atlas.yaml.
void Packer::PlanAssets() {
  std::set<std::filesystem::path> atlasFolders;
  for (const auto& relative : files_) {
    if (relative.filename() != "atlas.yaml") continue;
    atlasFolders.insert(relative.parent_path());
    PlanAtlas(relative.parent_path(), relative);
  }
  std::map<std::string, std::string> seen;  // asset name -> file, for repeated names
  for (const auto& relative : files_) {
    // Art of an atlas folder is packed in its atlas.
    if (relative.extension() == ".svg" && atlasFolders.contains(relative.parent_path())) continue;
    std::string name = relative.filename().string();
    std::string rel = relative.generic_string();
    auto full = options_.content / relative;
    std::string stem = relative.stem().string();
    bool svg = EndsWith(name, ".svg");
    bool sound = EndsWith(name, ".wav") || EndsWith(name, ".ogg");
    bool clip = EndsWith(name, ".clip.yaml");
    if (EndsWith(name, ".rows.yaml")) {
      // Without a reader for rows the file is listed in the report and is not a fault, so the run
      // can still succeed.
      if (!options_.tableRows) {
        report_.notPacked.push_back(rel);
        continue;
      }
      for (auto& [path, bytes] : options_.tableRows(full, errors_)) {
        // A table that several files fill comes back whole each time: the last one stands.
        PlannedBundle& tables = BundleOf("tables.bytes");
        auto same = std::find_if(tables.assets.begin(), tables.assets.end(),
                                 [&](const PlannedAsset& asset) { return asset.name == path; });
        if (same != tables.assets.end()) {
          same->bytes = bytes;
        } else {
          tables.assets.push_back({path, static_cast<std::uint8_t>(AssetType::Raw), bytes});
        }
        // Added for every file, even when the table's bytes replaced an earlier result, so the
        // inputs name each file that fed the table.
        tables.inputs.append(rel).append(1, '\0').append(bytes);
      }
      continue;
    }
    // Themes, templates, keyed texts and the like are left here for the planners that look for
    // them by name.
    if (!svg && !sound && !clip) continue;
    // stem() drops just the last extension and would leave "walk.clip" for "walk.clip.yaml";
    // cutting the whole suffix gives "walk".
    if (clip) stem = name.substr(0, name.size() - std::string_view(".clip.yaml").size());
    auto& map = sound ? sounds_ : art_;
    // Sounds and art have separate names: click.ogg and click.svg can stand side by side. A
    // drawing and a clip cannot share a name, since both are kept in `art_`.
    std::string key = (sound ? "sound:" : "art:") + stem;
    if (auto [at, fresh] = seen.emplace(key, rel); !fresh) {
      errors_.Add(rel, 1, "repeated id '{}' (also {})", stem, at->second);
      continue;
    }
    std::string bytes = ReadOrEmpty(full);
    AssetType type = svg ? AssetType::Texture : sound ? AssetType::Sound : AssetType::Clip;
    if (clip) {
      try {
        YAML::Node yaml = YAML::Load(bytes);
        // YAML to JSON through the emitter's JSON style keeps this small; clips are plain data.
        YAML::Emitter json;
        json << YAML::DoubleQuoted << YAML::Flow << yaml;
        bytes = json.c_str();
      } catch (const YAML::Exception& fault) {
        errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
        continue;
      }
    }
    // A sound named by a number gets a bundle of its own under its resource id, so 1001.ogg goes
    // to "2000000000000001001.bytes". Other sounds, and all art and clips, join the bundle of
    // their folder.
    std::string bundle = sound && IsNumber(stem) ? ResourceBundleName(kAudio, std::stoll(stem))
                                                 : FolderBundle(relative);
    map[stem] = bundle;
    PlannedBundle& planned = BundleOf(bundle);
    planned.assets.push_back({stem, static_cast<std::uint8_t>(type), bytes});
    planned.inputs.append(rel).append(1, '\0').append(bytes).append(1, '\0');
  }
}

// Works in two stages. All themes and template files are loaded first, because a template may use
// a style or a named template from a file that sorts after it. Then each file is compiled, laid
// out and planned as a bundle. Styles and named templates keep the file they came from, so that a
// fault about a repeated one can name both places.
void Packer::PlanTemplates() {
  std::map<std::string, TemplateBase> styles;
  std::map<std::string, TemplateBase> named;
  struct Authored {
    std::string file;
    YAML::Node document;
  };
  std::vector<Authored> authored;
  // Every template bundle gets this whole text as its inputs: the component catalog, all themes,
  // all template files and the font family. A change to any one of them therefore remakes all
  // template bundles, with no need to track which template uses which.
  std::string sharedInputs = options_.catalog.ToJson();
  auto load = [&](const std::string& rel) -> std::optional<YAML::Node> {
    std::string text = ReadOrEmpty(options_.content / rel);
    sharedInputs += rel + '\0' + text + '\0';
    try {
      return YAML::Load(text);
    } catch (const YAML::Exception& fault) {
      errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
      return std::nullopt;
    }
  };
  LayoutSettings settings;
  std::string fontFamily;
  for (const auto& relative : files_) {
    std::string rel = relative.generic_string();
    if (relative.filename() == "theme.yaml") {
      auto theme = load(rel);
      if (!theme) continue;
      for (const auto& style : (*theme)["styles"]) {
        std::string name = style.first.as<std::string>("");
        // The first style of a name stands and the later one is reported, with the file of the
        // first.
        if (auto found = styles.find(name); found != styles.end()) {
          errors_.Add(rel, LineOf(style.first), "repeated style '{}' (also {})", name,
                      found->second.file);
          continue;
        }
        styles[name] = {rel, style.second};
      }
      if (const YAML::Node layout = (*theme)["layout"])
        ReadLayoutSettings(rel, layout, settings, fontFamily);
    } else if (EndsWith(rel, ".template.yaml")) {
      auto document = load(rel);
      if (!document) continue;
      if (const YAML::Node name = (*document)["template"]) {
        std::string key = name.as<std::string>("");
        if (named.contains(key)) {
          errors_.Add(rel, LineOf(name), "repeated template name '{}' (also {})", key,
                      named[key].file);
        }
        named[key] = {rel, (*document)["root"]};
      }
      // Named templates are listed too, so they are compiled on their own and their faults show
      // even when no other template uses them.
      authored.push_back({rel, *document});
    }
  }
  std::unique_ptr<TextMeasure> measure;
  if (options_.textMeasure && !fontFamily.empty()) measure = options_.textMeasure(fontFamily);
  // Covers three cases: no measure was supplied, no theme names a font, or the font could not be
  // opened.
  if (!measure) measure = std::make_unique<EstimatedTextMeasure>();
  measure->SetEmojiWidth(settings.emojiSize);
  sharedInputs += fontFamily;
  // The context holds pointers to the local maps and the members, so it is valid only inside this
  // method, and the maps must be complete before the first compile.
  TemplateCompiler::Context context{&options_.catalog, &styles, &named, &art_, &sounds_};
  // With no atlas in the content, sprite names cannot be checked.
  if (!sprites_.empty()) context.sprites = &sprites_;
  std::map<std::string, std::string> owners;  // bundle -> file, for repeated ids
  for (const auto& [file, document] : authored) {
    if (!document.IsMap()) {
      errors_.Add(file, 1, "a template file is a map with a kind and a root");
      continue;
    }
    std::string kind;
    int type = 0;
    long long id = 0;
    for (const auto& item : document) {
      std::string key = item.first.as<std::string>("");
      // These two keys say nothing about the kind. A file that has no others keeps `kind` empty
      // and is a named template only.
      if (key == "root" || key == "template") continue;
      auto known = std::find_if(std::begin(kTemplateKinds), std::end(kTemplateKinds),
                                [&](const auto& k) { return key == k.first; });
      if (known == std::end(kTemplateKinds)) {
        errors_.Add(file, LineOf(item.first), "unknown template key '{}'", key);
        continue;
      }
      kind = key;
      type = known->second;
      id = item.second.as<long long>(-1);
      if (id < 0 || id > INT32_MAX) errors_.Add(file, LineOf(item.second), "bad {} id", key);
    }
    if (!document["root"]) {
      errors_.Add(file, 1, "template has no root");
      continue;
    }
    // A fresh compiler for each file, so that the dependencies read below belong to that file
    // alone.
    TemplateCompiler compiler(context, errors_);
    nlohmann::json root = compiler.CompileRoot(file, document["root"]);
    if (kind.empty()) continue;  // a named template: packed where it is used
    if (!root.is_null()) {
      // Layout reports into the shared list and not through a result, so the count before and
      // after shows whether this template failed. A failed one is dropped rather than planned half
      // laid out.
      std::size_t before = errors_.Faults().size();
      TemplateLayout(settings, options_.catalog, *measure, errors_)
          .Run(root, kind == "screen" || kind == "scene");
      if (errors_.Faults().size() != before) root = nullptr;
    }
    std::string bundle = ResourceBundleName(type, id);
    // Comes before the test for a null root, so a repeated id is reported even when this template
    // failed to compile or lay out.
    if (auto [at, fresh] = owners.emplace(bundle, file); !fresh) {
      errors_.Add(file, LineOf(document[kind]), "repeated {} id {} (also {})", kind, id,
                  at->second);
      continue;
    }
    if (root.is_null()) continue;
    if (type == kPrefabUIAtlas && !HasComponent(root, "UIAtlas")) {
      errors_.Add(file, LineOf(document["root"]), "an atlas template's root needs a UIAtlas");
      continue;
    }
    nlohmann::json compiled = {{"kind", kind}, {"id", id}, {"root", root}};
    PlannedBundle& planned = BundleOf(bundle);
    planned.assets.push_back(
        {"template", static_cast<std::uint8_t>(AssetType::Template), compiled.dump()});
    planned.dependencies.assign(compiler.Dependencies().begin(), compiler.Dependencies().end());
    // A template may refer to something in its own bundle, and a bundle must not be listed as
    // depending on itself.
    std::erase(planned.dependencies, bundle);
    planned.inputs += sharedInputs;
  }
}

// Merges all files called `fileName`, in whatever folder they lie, into one JSON object that forms
// the single asset of `bundle`. An id may appear once over all these files.
void Packer::PlanKeyedTexts(const std::string& fileName, const std::string& bundle) {
  nlohmann::json merged = nlohmann::json::object();
  std::map<std::string, std::string> owners;
  std::string inputs;
  for (const auto& relative : files_) {
    if (relative.filename() != fileName) continue;
    std::string rel = relative.generic_string();
    std::string text = ReadOrEmpty(options_.content / relative);
    inputs.append(rel).append(1, '\0').append(text).append(1, '\0');
    YAML::Node document;
    try {
      document = YAML::Load(text);
    } catch (const YAML::Exception& fault) {
      errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
      continue;
    }
    // A file with nothing in it, or just comments, is allowed and adds no ids.
    if (document.IsNull()) continue;
    if (!document.IsMap()) {
      errors_.Add(rel, 1, "expected a map of id to value");
      continue;
    }
    for (const auto& item : document) {
      std::string id = item.first.as<std::string>("");
      if (auto [at, fresh] = owners.emplace(id, rel); !fresh) {
        errors_.Add(rel, LineOf(item.first), "repeated id {} (also {})", id, at->second);
        continue;
      }
      if (!item.second.IsScalar()) {
        errors_.Add(rel, LineOf(item.second), "value of {} must be a single value", id);
        continue;
      }
      // The value is kept as the text that was written, without reading it as a number or a truth
      // value: `007` stays "007".
      merged[id] = item.second.Scalar();
    }
  }
  // With no ids in the content the bundle is not made at all, rather than made empty.
  if (owners.empty()) return;
  PlannedBundle& planned = BundleOf(bundle);
  // The asset takes the bundle's name without its extension: "constants.bytes" holds "constants".
  std::string stem = bundle.substr(0, bundle.size() - std::string_view(kBundleExtension).size());
  planned.assets.push_back({stem, static_cast<std::uint8_t>(AssetType::Text), merged.dump()});
  planned.inputs += inputs;
}

namespace {

// One figure a generated.yaml asks for: its id, and what it shows (a general's name, the game's
// name on a logo, the kind of picture or the shape of an item).
struct GeneratedFigure {
  // The order of the fields matters: PlanGenerated fills this struct by position as id, name,
  // figure, face.
  long long id = 0;
  std::string name;
  std::string figure;
  // A face drawn as this portrait's (`face: 190003`): a general shown on a picture of another
  // kind looks as he does in the roster. None: drawn from the figure's own id.
  long long face = 0;
};

// Faces of the figures "woman" and "girl" are a woman's; "boy" and "girl" are a child's.
bool IsWomanFace(std::string_view figure) {
  return figure == "woman" || figure == "girl";
}
bool IsChildFace(std::string_view figure) {
  return figure == "boy" || figure == "girl";
}

// The picture of a generated figure of `kind`, or an empty text when its `figure:` names nothing
// that kind can draw.
std::string GeneratedPicture(std::string_view kind, const GeneratedFigure& entry) {
  // Ids were held to INT32_MAX when they were read, so the cast keeps the value.
  const int id = static_cast<int>(entry.id);
  if (kind == "icons" || kind == "publisher") {
    // An icon that states no figure is an item. The picture kinds are tried before the item
    // shapes, so a word that named both would give the picture.
    auto figure =
        entry.figure.empty() ? std::optional<Figure>(Figure::Item) : FigureNamed(entry.figure);
    if (!figure) {
      if (auto shape = ItemShapeNamed(entry.figure)) return IconSvg(id, shape);
      return {};
    }
    // `face:` counts only for a figure that is a face; on an item or a landscape it is ignored and
    // the entry's own id chooses the variant.
    const bool asPortrait = *figure == Figure::Face && entry.face > 0;
    return PictureSvg(asPortrait ? static_cast<int>(entry.face) : id, *figure, entry.name);
  }
  // Portraits, halves and models are faces: a man's, or (figure "woman", "boy", "girl") a
  // woman's or a child's.
  if (!entry.figure.empty() && entry.figure != "face" && !IsWomanFace(entry.figure) &&
      !IsChildFace(entry.figure)) {
    return {};
  }
  const int face = entry.face > 0 ? static_cast<int>(entry.face) : id;
  return PortraitSvg(face, entry.name, IsWomanFace(entry.figure), IsChildFace(entry.figure));
}

}  // namespace

// Works in three stages: read every generated.yaml into `asked`, make the faces of each id agree
// over the three face kinds, then draw each entry and plan its bundle. Drawing waits for the
// second stage because an entry in a later file can change how an earlier one looks.
void Packer::PlanGenerated() {
  struct Kind {
    const char* key;
    std::function<void(long long id, const std::string& picture, PlannedBundle& bundle,
                       std::string& bundleName)>
        make;
  };
  auto texture = [](int type) {
    // `type` is captured by value because the returned function runs long after the outer call,
    // and its parameter, are gone.
    return [type](long long id, const std::string& picture, PlannedBundle& bundle,
                  std::string& name) {
      name = ResourceBundleName(type, id);
      bundle.assets.push_back({"picture", static_cast<std::uint8_t>(AssetType::Texture), picture});
    };
  };
  // Each row makes one bundle for one id and gives its name. Entries in `asked` point into this
  // array, so it must outlive them.
  const Kind kinds[] = {
      {"portraits", texture(kTextureRoleIcon)},
      {"halves", texture(kTextureRoleHalfImage)},
      {"icons", texture(kTextureUIImage)},
      {"publisher", texture(kTexturePublisherAsset)},
      {"models",
       [](long long id, const std::string& picture, PlannedBundle& bundle, std::string& name) {
         name = ResourceBundleName(kPrefabRole, id);
         // "mesh" and "picture" are the names of the two assets added below to the same bundle, so
         // they must change together.
         nlohmann::json model = {{"kind", "role"},
                                 {"id", id},
                                 {"root",
                                  {{"name", fmt::format("role_{}", id)},
                                   {"mesh", "mesh"},
                                   {"texture", "picture"},
                                   {"components", nlohmann::json::array()}}}};
         bundle.assets.push_back(
             {"template", static_cast<std::uint8_t>(AssetType::Template), model.dump()});
         bundle.assets.push_back({"mesh", static_cast<std::uint8_t>(AssetType::Mesh),
                                  ColumnMeshJson(static_cast<int>(id))});
         bundle.assets.push_back(
             {"picture", static_cast<std::uint8_t>(AssetType::Texture), picture});
       }},
      // A standing figure for the screens that bring a speaker or a companion on stage: the
      // half image of the same id, as large as the stage's slot for a figure.
      {"figures",
       [](long long id, const std::string&, PlannedBundle& bundle, std::string& name) {
         name = ResourceBundleName(kPrefab2DBoneAnimation, id);
         // The picture is not packed in this bundle. The loader component names it by image id and
         // resource type, which together point at the half image with the same id.
         nlohmann::json picture = {
             {"name", "picture"},
             {"position", {0.0, 0.0}},
             {"components",
              {{{"type", "UITexture"},
                {"fields", {{"width", kFigureSize}, {"height", kFigureSize}, {"depth", 4}}}},
               {{"type", "TextureLoader"},
                {"fields",
                 {{"texture", {{"ref", "picture"}}},
                  {"imageId", id},
                  {"resType", kTextureRoleHalfImage}}}}}}};
         nlohmann::json figure = {{"kind", "component"},
                                  {"id", id},
                                  {"root",
                                   {{"name", fmt::format("figure_{}", id)},
                                    {"position", {0.0, 0.0}},
                                    {"components", nlohmann::json::array()},
                                    {"children", {picture}}}}};
         bundle.assets.push_back(
             {"template", static_cast<std::uint8_t>(AssetType::Template), figure.dump()});
       }},
      {"sounds",
       [](long long id, const std::string&, PlannedBundle& bundle, std::string& name) {
         name = ResourceBundleName(kAudio, id);
         auto wav = ToneWav(static_cast<int>(id));
         bundle.assets.push_back({"sound", static_cast<std::uint8_t>(AssetType::Sound),
                                  std::string(wav.begin(), wav.end())});
       }},
  };
  // Every entry of every generated.yaml, read before any is drawn, so that a face is drawn
  // from one source whichever kind names it.
  struct Asked {
    const Kind* kind = nullptr;  // null for the role icons, which share one bundle
    std::string key;
    GeneratedFigure entry;
    std::string rel;
    int line = 0;
    int keyLine = 0;
  };
  std::vector<Asked> asked;
  for (const auto& relative : files_) {
    if (relative.filename() != "generated.yaml") continue;
    std::string rel = relative.generic_string();
    YAML::Node document;
    try {
      document = YAML::Load(ReadOrEmpty(options_.content / relative));
    } catch (const YAML::Exception& fault) {
      errors_.Add(rel, fault.mark.line + 1, "{}", fault.msg);
      continue;
    }
    for (const auto& item : document) {
      std::string key = item.first.as<std::string>("");
      auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                               [&](const Kind& k) { return key == k.key; });
      // Role icons have no row in `kinds` because they all share one bundle. They pass this check
      // by name and carry a null kind from here on.
      if (kind == std::end(kinds) && key != "roleicons") {
        errors_.Add(rel, LineOf(item.first), "unknown kind of generated figure '{}'", key);
        continue;
      }
      const Kind* made = kind == std::end(kinds) ? nullptr : &*kind;
      auto ask = [&](GeneratedFigure figure, int line) {
        asked.push_back({made, key, std::move(figure), rel, line, LineOf(item.first)});
      };
      // Each entry is an id, {from: a, to: b}, or {id: n, name: text, figure: kind}.
      for (const auto& entry : item.second) {
        // The id is looked for first: a map with one is a single figure, and any other map is
        // taken as a range.
        if (entry.IsMap() && entry["id"]) {
          GeneratedFigure figure;
          figure.id = entry["id"].as<long long>(-1);
          figure.name = entry["name"].as<std::string>("");
          figure.figure = entry["figure"].as<std::string>("");
          figure.face = entry["face"].as<long long>(0);
          if (figure.id < 0 || figure.id > INT32_MAX) {
            errors_.Add(rel, LineOf(entry), "bad id '{}'", entry["id"].as<std::string>(""));
            continue;
          }
          ask(std::move(figure), LineOf(entry));
        } else if (entry.IsMap()) {
          long long from = entry["from"].as<long long>(-1);
          long long to = entry["to"].as<long long>(-1);
          // The limit counts both ends: 1 to 10000 has a difference of 9999 and passes, while 0 to
          // 10000 is turned down. A missing end reads as -1 and fails one of the first two tests,
          // which also keep the subtraction from overflowing.
          if (from < 0 || to < from || to - from >= kMaxGeneratedRange || to > INT32_MAX) {
            errors_.Add(rel, LineOf(entry), "bad range (from..to, at most {} ids)",
                        kMaxGeneratedRange);
            continue;
          }
          // Each id of a range becomes an entry of its own, and all of them point at the range's
          // line for faults.
          for (long long id = from; id <= to; ++id) ask(GeneratedFigure{id, {}, {}}, LineOf(entry));
        } else {
          long long id = entry.as<long long>(-1);
          if (id < 0 || id > INT32_MAX) {
            errors_.Add(rel, LineOf(entry), "bad id '{}'", entry.as<std::string>(""));
            continue;
          }
          ask(GeneratedFigure{id, {}, {}}, LineOf(entry));
        }
      }
    }
  }
  // A general's face is one picture whatever shows it: an id that any of the portraits, halves
  // or role icons names is drawn in all three, a woman's or a child's wherever one entry says so,
  // so that a screen taking the round icon of a foe whose report card takes his half (or the
  // other way round) finds the same face rather than an empty frame.
  {
    const std::string faceKinds[] = {"portraits", "halves", "roleicons"};
    struct Face {
      bool woman = false;
      bool child = false;
      long long drawnAs = 0;  // the portrait whose face it wears, when an entry names one
      std::set<std::string> kinds;
      const Asked* first = nullptr;
    };
    std::map<long long, Face> faces;
    auto isFace = [&](const Asked& a) {
      // An entry whose figure is no kind of face, such as a sword under `portraits`, stays out of
      // the merging and is reported when it comes to be drawn.
      return std::find(std::begin(faceKinds), std::end(faceKinds), a.key) != std::end(faceKinds) &&
             (a.entry.figure.empty() || a.entry.figure == "face" || IsWomanFace(a.entry.figure) ||
              IsChildFace(a.entry.figure));
    };
    for (const auto& a : asked) {
      if (!isFace(a)) continue;
      Face& face = faces[a.entry.id];
      // Gathered over all entries of the id: if a portrait says "woman" and the role icon says
      // nothing, all three are a woman's. "woman" in one entry and "boy" in another make a girl.
      face.woman |= IsWomanFace(a.entry.figure);
      face.child |= IsChildFace(a.entry.figure);
      // When several entries name different portraits, the last one read stands.
      if (a.entry.face > 0) face.drawnAs = a.entry.face;
      face.kinds.insert(a.key);
      // Points into `asked`, so that vector must not grow while `faces` is in use. The missing
      // entries are therefore collected in `derived` and added at the end of this block.
      if (!face.first) face.first = &a;
    }
    auto figureOf = [](const Face& face) -> std::string {
      if (face.child) return face.woman ? "girl" : "boy";
      return face.woman ? "woman" : "";
    };
    std::vector<Asked> derived;
    for (const auto& [id, face] : faces) {
      for (const auto& key : faceKinds) {
        if (face.kinds.contains(key)) continue;
        auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                 [&](const Kind& k) { return key == k.key; });
        // Added entries have no name, so their faces carry no ribbon, and a fault about one points
        // at the first entry that asked for the id. An id listed under `halves` alone gains one
        // entry for portraits and one for role icons.
        derived.push_back({kind == std::end(kinds) ? nullptr : &*kind, key,
                           GeneratedFigure{id, {}, figureOf(face), face.drawnAs}, face.first->rel,
                           face.first->line, face.first->keyLine});
      }
    }
    for (auto& a : asked) {
      if (!isFace(a)) continue;
      const Face& face = faces[a.entry.id];
      const std::string figure = figureOf(face);
      // For a man's face the merged word is empty, and the entry keeps what it had, nothing or
      // "face", which draw the same.
      if (!figure.empty()) a.entry.figure = figure;
      // An entry that names its own portrait keeps it; just those without one take over the shared
      // choice.
      if (a.entry.face == 0) a.entry.face = face.drawnAs;
    }
    asked.insert(asked.end(), std::make_move_iterator(derived.begin()),
                 std::make_move_iterator(derived.end()));
  }
  std::map<long long, GeneratedFigure> roleIcons;
  for (auto& [kind, key, entry, rel, line, keyLine] : asked) {
    std::string picture;
    // These two kinds pack no picture of their own: a sound is a tone, and a standing figure
    // refers to the half image.
    if (key != "sounds" && key != "figures") {
      picture = GeneratedPicture(key == "roleicons" ? "portraits" : key, entry);
      if (picture.empty()) {
        errors_.Add(rel, line, "{} cannot be drawn as '{}'", key, entry.figure);
        continue;
      }
    }
    // The picture drawn above served role icons as a check only. The entry is set aside here, and
    // its face is drawn again when the shared bundle is filled below.
    if (!kind) {
      long long id = entry.id;
      if (!roleIcons.emplace(id, std::move(entry)).second) {
        errors_.Add(rel, keyLine, "repeated id {} of {} (already packed)", id, key);
      }
      continue;
    }
    // Filled apart from `bundles_`, since the name is known only after `make` has run and may turn
    // out to be taken by a sound file, a template or an earlier entry.
    PlannedBundle made;
    std::string name;
    kind->make(entry.id, picture, made, name);
    if (bundles_.contains(name)) {
      errors_.Add(rel, keyLine, "repeated id {} of {} (already packed)", entry.id, key);
      continue;
    }
    // The portrait named by `face:` is not among the inputs, but it shows in the picture's bytes,
    // which Write's digest covers as well.
    made.inputs = std::string(kPackerFormat) + " generated " + key + std::to_string(entry.id) +
                  '\0' + entry.name + '\0' + entry.figure;
    bundles_[name] = std::move(made);
  }
  if (roleIcons.empty()) return;
  PlannedBundle& portraits = BundleOf(kRoleIconBundle);
  portraits.inputs = std::string(kPackerFormat) + " generated roleicons";
  // The map goes by rising id, so the order of the portraits, and with it the digest, does not
  // depend on which file asked first.
  for (const auto& [id, entry] : roleIcons) {
    portraits.assets.push_back(
        {std::to_string(id), static_cast<std::uint8_t>(AssetType::Texture),
         PortraitSvg(static_cast<int>(entry.face > 0 ? entry.face : id), entry.name,
                     IsWomanFace(entry.figure), IsChildFace(entry.figure))});
    portraits.inputs += ' ' + std::to_string(id) + '\0' + entry.name + '\0' + entry.figure;
  }
}

// Writes a JSON object from atlas name to bundle name, so that an atlas's bundle can be found by
// the atlas's name. Content without atlases gets no such bundle.
void Packer::PlanAtlasList() {
  if (atlases_.empty()) return;
  nlohmann::json list = nlohmann::json::object();
  for (const auto& [name, bundle] : atlases_) list[name] = bundle;
  PlannedBundle& planned = BundleOf(kAtlasListBundle);
  planned.assets.push_back(
      {kAtlasListName, static_cast<std::uint8_t>(AssetType::Text), list.dump()});
  planned.inputs = list.dump();
}

bool Packer::Write() {
  auto folder = options_.out / kBundleFolder;
  auto manifestPath = folder / options_.manifestName;
  // What the last run wrote, to leave unchanged bundles alone.
  engine::BundleManifest previous;
  std::error_code missing;
  if (std::filesystem::exists(manifestPath, missing)) {
    engine::AssetSystem reader([](const std::function<void()>&) {}, 1);
    // A damaged manifest is only logged: everything is then made again.
    if (auto bundle = reader.Open(manifestPath)) {
      // With no manifest from an earlier run, or one that cannot be read, `previous` stays empty
      // and matches no digest.
      previous = engine::BundleManifest::FromBundle(*bundle).value_or(previous);
    }
  }
  engine::BundleManifest manifest;
  for (auto& [name, planned] : bundles_) {
    // The digest covers what the bundle holds as well as what it was made from: a change in how
    // the packer makes an asset (a generated figure drawn anew, a layout measured with another
    // font) leaves its sources alone, and would otherwise leave the bundle of the earlier one.
    std::string covered = std::string(kPackerFormat) + '\0' + name + '\0' + planned.inputs;
    for (const auto& asset : planned.assets) {
      covered.append(1, '\0').append(asset.name).append(1, '\0');
      covered.append(1, static_cast<char>(asset.type)).append(asset.bytes);
    }
    std::string digest = Sha256Hex(covered);
    // Checked here and not while planning, because a template may depend on a generated bundle,
    // which is planned after the templates. Such a fault does not stop the loop, but it makes
    // Write return false.
    for (const auto& dep : planned.dependencies) {
      if (!bundles_.contains(dep)) {
        errors_.Add(name, 0, "depends on missing bundle {}", dep);
      }
    }
    // Recorded before the test that skips unchanged bundles. A bundle left out of the new manifest
    // would be deleted as stale further down.
    manifest.Set(name, {planned.dependencies, digest});
    auto path = engine::ContainedPath(folder, name);
    if (!path) {
      errors_.Add(name, 0, "a bundle name that leaves the output folder");
      continue;
    }
    // The digest alone is not enough: a bundle file that was deleted since the last run must be
    // written again although nothing in it changed.
    if (previous.Digest(name) == digest && std::filesystem::exists(*path, missing)) continue;
    engine::BundleWriter writer;
    for (const auto& asset : planned.assets) {
      const auto type = static_cast<AssetType>(asset.type);
      // Drawings become PNGs only now, for bundles that are really written, while the digest was
      // taken from the drawing itself. An unchanged drawing is thus not decoded again, and a
      // change to PackedPicture alone does not alter any digest, so it needs a new
      // `kPackerFormat`.
      if (type == AssetType::Texture) {
        writer.Add(asset.name, type, std::string_view(PackedPicture(asset.bytes, name)));
      } else {
        writer.Add(asset.name, type, std::string_view(asset.bytes));
      }
    }
    std::string error;
    if (!engine::WriteFileAtomically(*path, writer.Build(), 0644, &error)) {
      errors_.Add(path->string(), 0, "{}", error);
      continue;
    }
    ++report_.written;
  }
  // Deletes just what the last manifest lists and the new one does not; other files in the folder
  // are left alone. These names come from a file that was read back, so they too must resolve to a
  // path inside the folder.
  for (const auto& stale : previous.GetAllBundles()) {
    if (manifest.Contains(stale)) continue;
    std::error_code ignored;
    if (auto path = engine::ContainedPath(folder, stale);
        path && std::filesystem::remove(*path, ignored)) {
      ++report_.removed;
    }
  }
  report_.bundles = static_cast<int>(bundles_.size());
  engine::BundleWriter manifestBundle;
  manifestBundle.Add(engine::BundleManifest::kAssetName, AssetType::Manifest, manifest.ToText());
  std::string manifestBytes = manifestBundle.Build();
  std::string error;
  // The manifest is written after the bundles it lists, and only when its bytes differ, so a run
  // that changes nothing leaves the file's time alone.
  if (engine::ReadWholeTextFile(manifestPath).value_or("") != manifestBytes &&
      !engine::WriteFileAtomically(manifestPath, manifestBytes, 0644, &error)) {
    errors_.Add(manifestPath.string(), 0, "{}", error);
  }
  auto versionPath = folder / kVersionFile;
  if (engine::ReadWholeTextFile(versionPath).value_or("") != options_.bundleVersion) {
    engine::WriteFileAtomically(versionPath, options_.bundleVersion, 0644, &error);
  }
  return errors_.Empty();
}

}  // namespace vt::packer
