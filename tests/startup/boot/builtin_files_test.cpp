/*
 * Builds a small folder of loose files and a packed table bundle, and checks what BuiltinFiles
 * reads from it and what it refuses.
 */
#include "startup/boot/builtin_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/bundle_format.h"
#include "support/engine_fixture.h"

namespace vt::startup {
namespace {

class BuiltinFilesTest : public testing::EngineTest {
 protected:
  void Write(const std::filesystem::path& relative, const std::string& bytes) {
    std::filesystem::path path = DataFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(BuiltinFilesTest, FilesFirstThenThePackedTablesAndNothingOutsideTheFolder) {
  engine::BundleWriter tables;
  tables.Add("Configure/thrift/ScenePrefabItemList", engine::AssetType::Raw, "rows");
  // The index exists both packed and loose with different texts, so the result shows which one
  // wins: the loose file.
  tables.Add("Configure/thrift/VersionItemList", engine::AssetType::Raw, "packed index");
  Write("builtin/abs/tables.bytes", tables.Build());
  Write("builtin/Configure/thrift/VersionItemList", "loose index");
  // This file really exists one level above the folder, so the empty results for it come from
  // refusing the path and not from a missing file.
  Write("secret.txt", "not built in");
  BuiltinFiles files(DataFolder() / "builtin");
  EXPECT_EQ(files.LoadText("Configure/thrift/ScenePrefabItemList"), "rows");
  EXPECT_EQ(files.LoadText("Configure/thrift/VersionItemList"), "loose index");
  EXPECT_EQ(files.LoadText("Configure/thrift/Missing"), std::nullopt);
  EXPECT_EQ(files.LoadText("../secret.txt"), std::nullopt);
  EXPECT_EQ(files.LoadText((DataFolder() / "secret.txt").string()), std::nullopt);
  EXPECT_EQ(files.LoadText("Configure/../../secret.txt"), std::nullopt);
}

}  // namespace
}  // namespace vt::startup
