/*
 * Checks how table managers find, decode, hold and drop their tables. A manager asks the
 * registered IThriftDataLoad service, which picks between downloaded files and built-in resources
 * with the help of an index row and the current language. The fixture replaces the index and the
 * built-in resources with in-memory maps, and writes downloads into the test's data folder. Guides
 * and Stories encode rows with the real codec, so decoding is exercised too. Managers keep what
 * they loaded, so after changing a source most tests need a reset or reload to see it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/file_io.h"
#include "core/support/core_test.h"
#include "core/tables/thrift_data_manager.h"
#include "core/tables/thrift_table_loader.h"
#include "core/utility/builtin_resources.h"
#include "core_fixtures/tables.h"
#include "protocol/runtime/record_codec.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

using fixtures::GuideItem;
using fixtures::GuideItemList;
using fixtures::StoryItem;
using fixtures::StoryItemList;

class GuideManager
    : public DefaultThriftDictDataManager<GuideItemList, GuideItem, int, GuideManager> {};
class StoryMgr : public DefaultThriftListDataManager<StoryItemList, StoryItem, int, StoryMgr> {};

// Stands in for the packaged resources: the key is the full resource path, and a path that is not
// in the map counts as a missing resource. Tests edit `files` between loads.
class FakeBuiltins : public IBuiltinResources {
 public:
  std::optional<std::string> LoadText(std::string_view name) override {
    auto found = files.find(std::string(name));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> files;
};

class FakeIndex : public ITableIndex {
 public:
  std::optional<TableIndexRow> FindRow(std::string_view versionName) override {
    auto found = rows.find(std::string(versionName));
    if (found == rows.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, TableIndexRow> rows;
};

std::string Guides(std::initializer_list<std::pair<int, const char*>> rows) {
  auto items = Map<int, Ptr<GuideItem>>::Make();
  for (auto [id, name] : rows) {
    auto item = MakePtr<GuideItem>(id);
    item->SetName(name);
    items.Set(id, item);
  }
  return protocol::RecordCodec::Serialize(GuideItemList(items));
}

// Rows go into a list, so repeated ids survive in the order given, which the first-match test
// relies on.
std::string Stories(std::initializer_list<std::pair<int, const char*>> rows) {
  auto items = List<Ptr<StoryItem>>::Make();
  for (auto [id, text] : rows) {
    auto item = MakePtr<StoryItem>(id);
    item->SetText(text);
    items.Add(item);
  }
  return protocol::RecordCodec::Serialize(StoryItemList(items));
}

class TableTest : public testing::CoreTest {
 protected:
  TableTest() {
    SetBuiltinResources(&builtins);
    RegisterLoader();
  }
  // Clears the global pointer before the `builtins` member is destroyed; the base destructor,
  // which releases the singletons, runs later still.
  ~TableTest() override { SetBuiltinResources(nullptr); }

  // The start-up registers the service again after every full restart.
  void RegisterLoader() {
    ThriftTableLoader::Sources sources;
    // The sources are functions that read the fixture when called, so a later change to index or
    // language takes effect without registering again.
    sources.index = [this] { return index; };
    sources.downloadRoot = [this] { return DataFolder().string(); };
    sources.languageCode = [this] { return language; };
    VTServices::Instance()->Register<IThriftDataLoad>(MakePtr<ThriftTableLoader>(sources));
  }

  void Download(const std::string& path, std::string_view bytes) {
    // The path may name folders that do not exist yet, such as "zh-CN/tables".
    std::filesystem::create_directories((DataFolder() / path).parent_path());
    WriteFileAtomic((DataFolder() / path).string(), bytes);
  }

  FakeBuiltins builtins;
  Ptr<FakeIndex> index = MakePtr<FakeIndex>();
  std::string language = "zh-CN";
};

TEST_F(TableTest, TablesWithoutARowComeFromTheBuiltinFolderUnderTheLanguageFirst) {
  builtins.files["Configure/thrift/GuideItemList"] = Guides({{1, "plain"}});
  EXPECT_EQ(GuideManager::Instance()->GetItem(1)->Name(), "plain");
  // The manager already holds the plain table, so this copy shows up only after the reset below,
  // where the language folder is tried before the plain one.
  builtins.files["zh-CN/Configure/thrift/GuideItemList"] = Guides({{1, "localised"}});
  VTSingletonHelper::SingletonReset();  // a reset reloads every registered table
  EXPECT_EQ(GuideManager::Instance()->GetItem(1)->Name(), "localised");
  EXPECT_FALSE(GuideManager::Instance()->GetItem(2));
}

TEST_F(TableTest, DownloadedCopyWinsAndACorruptOneFallsBackToTheBuiltinCopy) {
  // The row gives the table name, the download path below the data folder and the built-in
  // resource path. Both copies exist, with different names, so the result shows which was read.
  index->rows["GuideItemList"] = {"GuideItemList", "tables/guide.bytes", "Tables/guide"};
  builtins.files["Tables/guide"] = Guides({{1, "built-in"}});
  Download("tables/guide.bytes", Guides({{1, "downloaded"}}));
  EXPECT_EQ(GuideManager::Instance()->GetItem(1)->Name(), "downloaded");

  std::string corrupt = Guides({{1, "downloaded"}});
  // Half the bytes cannot be decoded. The loader logs that and goes on to the built-in copy, so
  // the caller sees no exception.
  Download("tables/guide.bytes", corrupt.substr(0, corrupt.size() / 2));
  {
    testing::ExpectLoggedError error("");  // the corrupt download, logged as an exception
    VTSingletonHelper::SingletonReset();
  }
  EXPECT_EQ(GuideManager::Instance()->GetItem(1)->Name(), "built-in");

  // The corrupt plain download is still on disk, but the copy under the language folder is taken
  // first and no error is expected this time.
  Download("zh-CN/tables/guide.bytes", Guides({{1, "localised download"}}));
  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(GuideManager::Instance()->GetItem(1)->Name(), "localised download");
}

TEST_F(TableTest, MissingTableIsLoadedEmptyAndLookedUpAgainOnEveryAccess) {
  auto manager = GuideManager::Instance();
  // Loaded means here that a load was carried out, not that data was found: the flag is true while
  // _Data() is null.
  EXPECT_TRUE(manager->IsLoaded());
  EXPECT_FALSE(manager->_Data());
  EXPECT_FALSE(manager->GetItem(1));
  builtins.files["Configure/thrift/GuideItemList"] = Guides({{1, "late"}});
  EXPECT_EQ(manager->GetItem(1)->Name(), "late");  // this look-up loaded it
}

TEST_F(TableTest, CorruptBuiltinCopyReachesTheCallerAndKeepsWhatWasHeld) {
  builtins.files["Configure/thrift/GuideItemList"] = Guides({{1, "good"}});
  auto manager = GuideManager::Instance();
  Ptr<GuideItemList> held = manager->_Data();
  // The length is passed because the literal contains a zero byte, where a plain C string would
  // end.
  builtins.files["Configure/thrift/GuideItemList"] = std::string("\x0d\x00", 2);
  // A bad built-in copy has nothing to fall back on, so the exception reaches the caller. The held
  // table is replaced only after a successful decode, hence the same pointer below.
  EXPECT_ANY_THROW(manager->Load());
  EXPECT_EQ(manager->_Data(), held);
}

TEST_F(TableTest, CallersKeepTheirRowsAcrossAReloadWhileTheOldMapEmpties) {
  builtins.files["Configure/thrift/GuideItemList"] = Guides({{1, "kept"}});
  auto manager = GuideManager::Instance();
  Ptr<GuideItem> row = manager->GetItem(1);
  Ptr<GuideItemList> old = manager->_Data();
  // Unload empties the map inside the old table, even for callers who still hold that table. The
  // row stays readable because `row` shares its ownership.
  manager->Unload();
  EXPECT_EQ(old->Items().Count(), 0);
  EXPECT_EQ(row->Name(), "kept");
  EXPECT_FALSE(manager->IsLoaded());
}

TEST_F(TableTest, ListTablesGiveTheFirstMatchInFileOrder) {
  builtins.files["Configure/thrift/StoryItemList"] =
      Stories({{4, "first"}, {4, "second"}, {5, "x"}});
  EXPECT_EQ(StoryMgr::Instance()->GetItem(4)->Text(), "first");
  EXPECT_FALSE(StoryMgr::Instance()->GetItem(6));
}

TEST_F(TableTest, EmptyVersionNameMeansTheRootRecordsName) {
  class Renamed : public DefaultThriftDictDataManager<GuideItemList, GuideItem, int, Renamed> {
   public:
    Renamed() { _versionName = ""; }
  };
  EXPECT_EQ(Renamed::Instance()->_VersionName(), "GuideItemList");
}

TEST_F(TableTest, DebugOfMissingTablesSaysSo) {
  std::vector<std::string> lines;
  // The sink captures `lines` by reference, so it has to be removed before the vector goes out of
  // scope.
  int sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  StoryMgr::Instance()->DebugSelf();
  GuideManager::Instance()->DebugSelf();
  RemoveLogSink(sink);
  // Compares endings, so whatever the logger puts in front of the message does not matter.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.ends_with("ThriftListDataManager:::Debug::_List is Null");
                          }),
            1);
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& line) { return line.ends_with(":::Debug::_Dict is Null"); }),
            1);
}

TEST_F(TableTest, ARestartBuildsAFreshManagerThatResetsReachAgain) {
  builtins.files["Configure/thrift/GuideItemList"] = Guides({{1, "a"}});
  auto manager = GuideManager::Instance();
  VTSingletonHelper::Release();
  EXPECT_FALSE(manager->IsLoaded());
  // Has to come before Instance(), because building a manager loads its table straight away
  // through this service.
  RegisterLoader();
  auto fresh = GuideManager::Instance();
  EXPECT_NE(fresh, manager);
  EXPECT_TRUE(VTSingletonHelper::IsRegistered(fresh.Get()));
}

}  // namespace
}  // namespace vt::core
