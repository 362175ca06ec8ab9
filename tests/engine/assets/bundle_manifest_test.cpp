/*
 * Checks that asset paths and bundle names cannot lead out of their folder, and that manifests
 * survive being written and read back. The path rule is tested by itself first, then through the
 * manifest, which refuses such names in keys and in dependencies, and through the resource reader,
 * which works on real files in a temporary folder.
 */
#include "engine/assets/bundle_manifest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/error.h"
#include "engine/assets/builtin_resources.h"
#include "engine/assets/resource_path.h"
#include "engine/temp_folder.h"
#include "support/have.h"

namespace vt::engine {
namespace {

using vt::testing::Have;

TEST(ResourcePathTest, OnlyPathsInsideTheFolderPass) {
  // Two dots inside a longer name are harmless; only a whole segment of "." or ".." is refused.
  for (const char* good : {"a.bytes", "1500000000000000007.bytes", "japanese/x.bytes", "a..b"}) {
    EXPECT_TRUE(IsContainedRelativePath(good)) << good;
  }
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/./b", "a//b", "a/", ".", "..",
                          "a\\..\\b", "a\nb", "x\x7f"}) {
    EXPECT_FALSE(IsContainedRelativePath(bad)) << bad;
  }
  EXPECT_FALSE(IsContainedRelativePath(std::string("a\0b", 3)));
  EXPECT_EQ(ContainedPath("/data/abs", "x.bytes"), std::filesystem::path("/data/abs/x.bytes"));
  // A refused path gives an empty result, not an exception.
  EXPECT_FALSE(ContainedPath("/data/abs", "../prefs.json"));
}

TEST(BundleManifestTest, RoundTripsDependenciesAndDigests) {
  BundleManifest manifest;
  manifest.Set("a.bytes", {{"b.bytes", "c.bytes"}, "ab12"});
  manifest.Set("b.bytes", {{}, "cd34"});
  const BundleManifest parsed = Have(BundleManifest::Parse(manifest.ToText(), "Windows"));
  EXPECT_EQ(parsed.GetDirectDependencies("a.bytes"),
            (std::vector<std::string>{"b.bytes", "c.bytes"}));
  EXPECT_TRUE(parsed.GetDirectDependencies("b.bytes").empty());
  // An unknown bundle gives an empty list, the same answer as a bundle without dependencies.
  EXPECT_TRUE(parsed.GetDirectDependencies("unknown").empty());
  EXPECT_EQ(parsed.Digest("b.bytes"), "cd34");
  EXPECT_EQ(parsed.GetAllBundles(), (std::vector<std::string>{"a.bytes", "b.bytes"}));
  EXPECT_THROW(manifest.Set("../x", {}), ArgumentError);
}

TEST(BundleManifestTest, RefusesMalformedTextAndNamesLeavingTheFolder) {
  // Covers broken JSON, another version number, missing or wrongly typed fields, and names leaving
  // the folder, both as a bundle key and as a dependency.
  const char* cases[] = {
      "not json",
      "{\"version\": 2, \"bundles\": {}}",
      "{\"version\": 1}",
      "{\"version\": {\"a\": 1}, \"bundles\": {}}",
      "{\"version\": 1, \"bundles\": {\"../../prefs.json\": {}}}",
      "{\"version\": 1, \"bundles\": {\"a\": {\"dependencies\": [\"/etc/passwd\"]}}}",
      "{\"version\": 1, \"bundles\": {\"a\": {\"dependencies\": \"b\"}}}",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(BundleManifest::Parse(text, "abs/Windows", &error)) << text;
    EXPECT_NE(error.find("abs/Windows"), std::string::npos) << error;
  }
}

TEST(BuiltinResourcesTest, ReadsInsideItsFolderOnly) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "root/Configure");
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(folder / "root/Configure/jap_assets") << "[\"a\"]";
  }
  {
    std::ofstream(folder / "secret") << "no";
  }
  // The root is a subfolder, so "secret" really exists one level above it, and the last check
  // fails because of the path, not for want of a file.
  BuiltinResources resources(folder / "root");
  EXPECT_EQ(resources.ReadText("Configure/jap_assets").value_or(""), "[\"a\"]");
  // A folder does not count as a resource.
  EXPECT_FALSE(resources.Exists("Configure"));
  EXPECT_FALSE(resources.ReadText("missing"));
  EXPECT_FALSE(resources.ReadText("../secret"));
}

}  // namespace
}  // namespace vt::engine
