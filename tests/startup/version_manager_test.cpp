/*
 * Checks how a config table is found through the version index, whose row for a table name gives a
 * path under the download root and a built-in path to fall back on. The fixture replaces the
 * built-in files with an in-memory map, points the download root at a folder of the test's own and
 * then installs the manager. The index is kept between loads, so a test that changes it must call
 * Reload before asking again, while a table file that arrives later is picked up without that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/support/app_test.h"
#include "base/file_io.h"
#include "core/services/vt_services.h"
#include "core/tables/thrift_data_manager.h"
#include "core/utility/builtin_resources.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/version_item.h"
#include "protocol/runtime/record_codec.h"
#include "startup/update/version_manager.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

class FakeBuiltins : public core::IBuiltinResources {
 public:
  std::optional<std::string> LoadText(std::string_view name) override {
    auto found = files.find(std::string(name));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> files;
};

struct Row {
  const char* name;
  const char* localPath;
  const char* assetPath;
};

// Rows keep their order, since the first row of a name decides. A null version leaves the field
// unset, which the reader sees as a null string and not as an empty one.
std::string Index(std::initializer_list<Row> rows, const char* version) {
  auto items = List<Ptr<data::VersionItem>>::Make();
  for (const Row& row : rows) {
    auto item = MakePtr<data::VersionItem>(row.name);
    item->SetLocalPath(row.localPath);
    item->SetAssetPath(row.assetPath);
    items.Add(item);
  }
  data::VersionItemList list(items);
  if (version) list.SetVersion(version);
  return protocol::RecordCodec::Serialize(list);
}

std::string Dict(int key, const char* text) {
  data::ConstStringDict dict;
  auto map = Map<int, protocol::String>::Make();
  map.Set(key, text);
  dict.SetVersion("1");
  dict.SetStrDicts(map);
  return protocol::RecordCodec::Serialize(dict);
}

class VersionManagerTest : public testing::AppTest {
 protected:
  // Installing does not read the index yet: the tests fill the built-in files after this
  // constructor has run and still get their version.
  VersionManagerTest() {
    core::SetBuiltinResources(&builtins);
    app::VTLConst::SetDownloadRootPath((DataFolder() / "dl").string());
    VersionManager::Install();
  }
  // The registered pointer refers to a member of this fixture, so it is taken back before that
  // member is destroyed.
  ~VersionManagerTest() override { core::SetBuiltinResources(nullptr); }

  void Download(const std::string& path, std::string_view bytes) {
    auto target = DataFolder() / "dl" / path;
    std::filesystem::create_directories(target.parent_path());
    WriteFileAtomic(target.string(), bytes);
  }
  std::string Text(std::string_view name) {
    auto dict = core::LoadTable<data::ConstStringDict>(name);
    if (!dict) return "<none>";
    return dict->StrDicts().Get(1).Str();
  }
  void Reload() { VersionManager::Instance()->OnSingletonReset(); }

  FakeBuiltins builtins;
};

TEST_F(VersionManagerTest, TablesComeFromTheDownloadedIndexOnceOneIsThere) {
  builtins.files["Configure/thrift/VersionItemList"] =
      Index({{"ConstStringDict", "Configure/thrift/a.bytes", "Configure/thrift/A"}}, "5.1");
  builtins.files["Configure/thrift/A"] = Dict(1, "builtin");
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.1");
  EXPECT_EQ(Text("ConstStringDict"), "builtin");

  Download("Configure/thrift/a.bytes", Dict(1, "downloaded a"));
  EXPECT_EQ(Text("ConstStringDict"), "downloaded a");

  // A new index names other files; it is read on the next reset.
  Download("Configure/thrift/VersionItemList.bytes",
           Index({{"ConstStringDict", "Configure/thrift/b.bytes", "Configure/thrift/A"},
                  {"ConstStringDict", "Configure/thrift/a.bytes", "Configure/thrift/A"}},
                 "5.2"));
  Download("Configure/thrift/b.bytes", Dict(1, "downloaded b"));
  Reload();
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.2");
  EXPECT_EQ(Text("ConstStringDict"), "downloaded b") << "the first row of a name wins";

  // A corrupt downloaded index falls back to the built-in one.
  testing::ExpectLoggedError logged("Unknown data type");
  Download("Configure/thrift/VersionItemList.bytes", "garbage");
  Reload();
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.1");
}

TEST_F(VersionManagerTest, IndexWithoutVersionAndNamesOutsideIt) {
  builtins.files["Configure/thrift/VersionItemList"] = Index({}, nullptr);
  EXPECT_TRUE(VersionManager::Instance()->Version().IsNull());
  // Not in the index: only the built-in copy by the fixed path counts.
  builtins.files["Configure/thrift/Extra"] = Dict(1, "builtin extra");
  // The file lies in the download root under the very name asked for, yet it is ignored because no
  // index row points to it.
  Download("Configure/thrift/Extra", Dict(1, "downloaded extra"));
  EXPECT_EQ(Text("Extra"), "builtin extra");
  EXPECT_EQ(Text("Missing"), "<none>");
}

TEST_F(VersionManagerTest, RowsThatPointOutsideTheDownloadRootReadOnlyTheBuiltinCopy) {
  // Lands beside the dl folder, in the data folder itself. The file has to exist with its own
  // text, or the built-in answer below would prove nothing about the path check.
  Download("../outside.bytes", Dict(1, "outside"));
  // In the second path the first ".." only cancels Configure and the next one leaves the root, so
  // looking at the start of a path is not enough.
  for (const char* localPath :
       {"../outside.bytes", "Configure/../../outside.bytes", "..\\outside.bytes"}) {
    Download("Configure/thrift/VersionItemList.bytes",
             Index({{"ConstStringDict", localPath, "Configure/thrift/A"}}, "5.1"));
    builtins.files["Configure/thrift/A"] = Dict(1, "builtin");
    Reload();
    EXPECT_EQ(Text("ConstStringDict"), "builtin") << localPath;
  }
  // The same file as above, now named by its full path with no ".." in it.
  std::string absolute = (DataFolder() / "outside.bytes").string();
  Download("Configure/thrift/VersionItemList.bytes",
           Index({{"ConstStringDict", absolute.c_str(), "Configure/thrift/A"}}, "5.1"));
  Reload();
  EXPECT_EQ(Text("ConstStringDict"), "builtin");
}

}  // namespace
}  // namespace vt::startup
