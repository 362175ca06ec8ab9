#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "atlas_builder.h"
#include "component_catalog.h"
#include "content_errors.h"
#include "template_layout.h"
#include "text_measure.h"

namespace vt::packer {

// Turns the client's built-in content (content/) into bundles and their manifest:
//   **/theme.yaml          styles that templates draw on with `use:`, and the `layout:` settings
//                          (LayoutSettings: screen: [w, h], font: family, fontSize: n, the
//                          widgets' field names)
//   **/atlas.yaml          makes the folder's art one atlas (AtlasBuilder): `atlas: name`,
//                          `borders: {sprite: n | [x, y] | [left, bottom, right, top]}`; the
//                          atlas is art "name", its sprites are checked by name; every atlas
//                          is listed in "atlases.bytes" (kAtlasListName: name -> bundle), which
//                          the client reads to load them all
//   **/*.template.yaml     templates: `screen: N`, `component: N`, `scene: N`, `role: N`,
//                          `particle: N` or `atlas: N` (an object with a UIAtlas component; one
//                          bundle each, named by resource id), or
//                          `template: name` (inlined where another template uses it)
//   **/*.svg               art, one bundle of a folder's art and sounds ("assets_<folder>")
//   **/*.wav, **/*.ogg     sounds: a number as name gives a bundle of its own (audio id)
//   **/*.clip.yaml         clips, in the folder's assets bundle (as JSON)
//   **/constants.yaml      id: value, merged into "constants.bytes"
//   **/texts.yaml          id: text (English), merged into "texts.bytes"
//   **/generated.yaml      numbered figures made from their id: {portraits: [...], halves: [...],
//                          icons: [...], publisher: [...], models: [...], sounds: [...]}, each a
//                          list of ids, {from: a, to: b} or {id: n, name: text, figure: kind}:
//                          `name` is the general's name on a face or the game's name on a logo,
//                          `figure` what an icon or publisher picture shows (an item shape such
//                          as sword or horse, or logo, landscape, city, town, taken_town;
//                          `face: N` draws a face icon, portrait or half as portrait N's, the
//                          roster's general);
//                          `roleicons: [...]` are the general portraits that the portrait
//                          atlases show, all in one bundle ("vtroleicons.bytes", each picture
//                          named by its id); an id named as any of portraits, halves and
//                          roleicons is drawn as all three alike, a woman's or a child's, or
//                          another portrait's face, wherever one of its entries says so
//                          `figures: [...]` are standing figures (a speaker in a dialogue),
//                          each showing the `halves:` picture of its id
//   **/*.rows.yaml         table rows: handed to `Options::tableRows`, packed in "tables.bytes"
// Output in `out`/abs/: one file per bundle, the manifest bundle and "abVer.txt". A bundle whose
// inputs and made assets did not change since the last run (per-bundle digest in the manifest)
// is not written.
class Packer {
 public:
  struct Options {
    std::filesystem::path content;
    std::filesystem::path out;
    ComponentCatalog catalog;
    std::string manifestName = "Windows";  // the name the client looks up for a desktop
    std::string bundleVersion = "1.0.0";
    // Turns a rows file into table files (relative path -> bytes) of the table bundle; the
    // program gives `TableRows`. A table returned again replaces what an earlier file gave.
    // Without one, row files are listed as not packed.
    std::function<std::map<std::string, std::string>(const std::filesystem::path& file,
                                                     ContentErrors& errors)>
        tableRows;
    // Measures text for the layout with the theme's font family; without one, or when it gives
    // null, text is estimated (EstimatedTextMeasure).
    std::function<std::unique_ptr<TextMeasure>(const std::string& family)> textMeasure;
  };

  struct Report {
    int bundles = 0;  // bundles in the manifest
    int written = 0;  // bundles written this run
    int removed = 0;  // stale bundles deleted
    std::vector<std::string> notPacked;
  };

  explicit Packer(Options options);
  // Packs everything; on any content fault writes nothing and returns false with `Errors()`.
  bool Run();
  const ContentErrors& Errors() const { return errors_; }
  const Report& Result() const { return report_; }

 private:
  struct PlannedAsset {
    std::string name;
    std::uint8_t type;
    std::string bytes;
  };
  struct PlannedBundle {
    std::vector<PlannedAsset> assets;
    std::vector<std::string> dependencies;
    std::string inputs;  // what the digest covers
  };

  void Scan();
  void PlanAssets();
  void PlanAtlas(const std::filesystem::path& folder, const std::filesystem::path& description);
  // Draws the icons of the items the folder's item table lists into its atlas `atlas`.
  void AddItemIcons(const std::filesystem::path& folder, const std::string& atlas,
                    AtlasBuilder& builder, std::set<std::string>& inAtlas, std::string& inputs);
  void PlanTemplates();
  void PlanKeyedTexts(const std::string& fileName, const std::string& bundle);
  void PlanGenerated();
  void PlanAtlasList();
  bool Write();

  PlannedBundle& BundleOf(const std::string& name) { return bundles_[name]; }

  Options options_;
  ContentErrors errors_;
  Report report_;
  std::vector<std::filesystem::path> files_;  // relative to the content folder, sorted
  std::map<std::string, PlannedBundle> bundles_;
  std::map<std::string, std::string> art_;      // art name -> bundle
  std::map<std::string, std::string> sounds_;   // sound name -> bundle
  std::map<std::string, std::string> sprites_;  // sprite name -> atlas
  std::map<std::string, std::string> atlases_;  // atlas name -> bundle
};

// The bundle that lists every atlas of the content, and its one asset: a JSON object of atlas
// name to bundle file name.
inline constexpr const char* kAtlasListBundle = "atlases.bytes";
inline constexpr const char* kAtlasListName = "atlases";

// The bundle file name of resource `id` of resource type `type`: the decimal resource id
// (type x 10^17 + id) followed by ".bytes", as the client names them.
std::string ResourceBundleName(int type, long long id);

}  // namespace vt::packer
