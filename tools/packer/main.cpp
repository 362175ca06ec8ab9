// The content packer: reads content/ and writes the built-in bundles and their manifest.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/platform/file_io.h"
#include "packer.h"
#include "table_rows.h"

int main(int argc, char** argv) {
  CLI::App app("Packs the client's built-in content into bundles with a manifest.");
  std::string content;
  std::string out;
  std::string components;
  std::string manifestName = "Windows";
  std::string version = "1.0.0";
  std::string stamp;
  app.add_option("--content", content, "content folder")->required();
  app.add_option("--out", out, "output folder; bundles go to OUT/abs")->required();
  app.add_option("--components", components,
                 "component descriptions (JSON) that templates are checked against")
      ->required();
  app.add_option("--manifest-name", manifestName, "file name of the manifest bundle");
  app.add_option("--bundle-version", version, "text written to abs/abVer.txt");
  app.add_option("--stamp", stamp, "file touched after a successful run (for the build)");
  CLI11_PARSE(app, argc, argv);

  // Both ways to fail end in the one check on `catalog`: an unreadable file leaves `text` empty
  // with the reader's message in `error`, and a description that does not parse leaves `catalog`
  // empty with the parser's message.
  std::string error;
  auto text = vt::engine::ReadWholeTextFile(components, &error);
  std::optional<vt::packer::ComponentCatalog> catalog;
  if (text) catalog = vt::packer::ComponentCatalog::FromJson(*text, &error);
  if (!catalog) {
    std::fprintf(stderr, "%s: cannot read component descriptions: %s\n", components.c_str(),
                 error.c_str());
    return 1;
  }
  vt::packer::Packer::Options options;
  options.content = content;
  options.out = out;
  options.catalog = std::move(*catalog);
  options.manifestName = manifestName;
  options.bundleVersion = version;
  // The rows sit behind a shared pointer so that the callback can be copied and every call still
  // reaches the same TableRows, which lets several files add to one table.
  auto tables = std::make_shared<vt::packer::TableRows>();
  options.tableRows = [tables](const std::filesystem::path& file,
                               vt::packer::ContentErrors& errors) {
    return (*tables)(file, errors);
  };
  // A null result is allowed: the packer then lays text out with estimated widths, so a missing
  // font gives a warning here and the run goes on.
  options.textMeasure = [](const std::string& family) -> std::unique_ptr<vt::packer::TextMeasure> {
    std::string fontError;
    auto measure = vt::packer::FontTextMeasure::Create(family, &fontError);
    if (!measure) {
      std::fprintf(stderr, "packer: text is estimated, the font is missing: %s\n",
                   fontError.c_str());
    }
    return measure;
  };
  vt::packer::Packer packer(std::move(options));
  if (!packer.Run()) {
    // Paths inside the content folder are given from the working folder, so editors can jump.
    for (const auto& fault : packer.Errors().Faults()) {
      // A fault that starts with '/' already carries a full path and is printed as it is. With
      // `--content content`, a fault beginning "ui/theme.yaml" is printed as
      // "content/ui/theme.yaml".
      bool inside = !fault.empty() && fault[0] != '/';
      std::fprintf(stderr, "%s%s\n", inside ? (content + "/").c_str() : "", fault.c_str());
    }
    return 1;
  }
  const auto& report = packer.Result();
  for (const auto& file : report.notPacked) {
    std::printf("packer: %s not packed\n", file.c_str());
  }
  std::printf("packer: %d bundles, %d written, %d removed\n", report.bundles, report.written,
              report.removed);
  // The stamp is written after everything else, so a failed run returns before it and leaves the
  // earlier stamp's time as it was.
  if (!stamp.empty() && !vt::engine::WriteFileAtomically(stamp, "packed\n", 0644, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
