/*
 * Checks how content rows written as YAML become the tables a client reads. Each test writes small
 * files into a temporary folder, hands them to one TableRows object and decodes the bytes it
 * returns with the same RecordCodec the protocol code uses. That object remembers earlier calls,
 * so a later result holds the rows of the files before it too, and a later file can clash with an
 * earlier one. Faults are gathered in a ContentErrors, which a test checks before it trusts the
 * decoded table.
 */
#include "table_rows.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "protocol/config/const_dict.h"
#include "protocol/config/guide_tables.h"
#include "protocol/config/screen_config.h"
#include "protocol/runtime/record_codec.h"

namespace vt::packer {
namespace {

class TableRowsTest : public ::testing::Test {
 protected:
  TableRowsTest() {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, so each must remove the folder before the next begins.
    root_ = std::filesystem::temp_directory_path() / ("vt-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
  }
  ~TableRowsTest() override { std::filesystem::remove_all(root_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path path = root_ / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before its path is returned. Writing the same name again replaces the old
    // text.
    std::ofstream(path) << text;
    return path;
  }
  // The screen table as the client decodes it.
  static Ptr<data::ScenePrefabItemList> Decode(const std::map<std::string, std::string>& files) {
    auto found = files.find("Configure/thrift/ScenePrefabItemList");
    // Null means the table was not written at all, so callers assert on the pointer before reading
    // rows.
    if (found == files.end()) return nullptr;
    auto table = MakePtr<data::ScenePrefabItemList>();
    protocol::RecordCodec::Deserialize(
        std::span(reinterpret_cast<const uint8_t*>(found->second.data()), found->second.size()),
        *table);
    return table;
  }

  std::filesystem::path root_;
  TableRows rows_;
  ContentErrors errors_;
};

TEST_F(TableRowsTest, RowsOfSeveralFilesBecomeOneTable) {
  // The returned files are dropped on purpose: the next call gives the rows of both, 2 + 1 = 3.
  rows_(Write("a.rows.yaml", R"(table: ScenePrefabItemList
rows:
  - {id: 50002, level: 90, priority: 100, cacheInMemory: 2, backKeyState: 0, showMainUI: false}
  - {id: 69079, level: 50, responseTypes: [425, 426], fullScreen: true}
)"),
        errors_);
  auto table = Decode(rows_(Write("b.rows.yaml", R"(table: ScenePrefabItemList
rows:
  - {id: 70001, level: 60, help: "Read this, then play"}
)"),
                            errors_));
  ASSERT_TRUE(errors_.Empty()) << ::testing::PrintToString(errors_.Faults());
  ASSERT_TRUE(table);
  ASSERT_EQ(table->Items().Count(), 3);
  Ptr<data::ScenePrefabItem> host = table->Items().Get(50002);
  EXPECT_EQ(host->Level(), 90);
  EXPECT_EQ(host->Priority(), 100);
  EXPECT_EQ(host->CacheInMemory(), 2);
  // The row says false, so the value alone would look like a field left out. The isset flag shows
  // that it was really written.
  EXPECT_TRUE(host->__isset.showMainUI);
  Ptr<data::ScenePrefabItem> dice = table->Items().Get(69079);
  EXPECT_TRUE(dice->FullScreen());
  ASSERT_EQ(dice->ResponseTypes().Count(), 2);
  EXPECT_EQ(dice->ResponseTypes()[1], 426);
  EXPECT_EQ(table->Items().Get(70001)->Help(), "Read this, then play");
}

TEST_F(TableRowsTest, AnyRecordTableIsFoundByItsName) {
  auto files = rows_(Write("guide.rows.yaml", R"(table: GuideItemList
rows:
  - {guideId: 1001, functionId: 3001, nextGuidId: 1002}
  - {guideId: 1002, functionId: 3001}
)"),
                     errors_);
  ASSERT_TRUE(errors_.Empty()) << ::testing::PrintToString(errors_.Faults());
  auto found = files.find("Configure/thrift/GuideItemList");
  ASSERT_NE(found, files.end());
  auto table = MakePtr<data::GuideItemList>();
  protocol::RecordCodec::Deserialize(
      std::span(reinterpret_cast<const uint8_t*>(found->second.data()), found->second.size()),
      *table);
  // Both rows have functionId 3001 and differ in guideId, so neither may replace the other.
  EXPECT_EQ(table->Items().Count(), 2);
}

TEST_F(TableRowsTest, ATableHeldAsOneRecordMergesItsMapsInTheOrderGiven) {
  // A file without the record's version comes first: nothing is written until one has it.
  EXPECT_TRUE(rows_(Write("a.rows.yaml", R"(table: ConstStringDict
record:
  strDicts: {6114: "Say something first.", 7020: "{0} ago"}
  strDDicts:
    24102: {20: Ally, 1: World, 12: Private, 3: Clan}
)"),
                    errors_)
                  .empty());
  auto files = rows_(Write("b.rows.yaml", R"(table: ConstStringDict
record:
  version: "1.0"
  i32Dicts: {24110: 7}
  i32DDicts: {311: {1: 50}}
  i32LDicts: {10402: [1022, 1025]}
  strDicts: {6350: "A red envelope!"}
)"),
                     errors_);
  ASSERT_TRUE(errors_.Empty()) << ::testing::PrintToString(errors_.Faults());
  auto found = files.find("Configure/thrift/ConstStringDict");
  ASSERT_NE(found, files.end());
  auto dict = MakePtr<data::ConstStringDict>();
  protocol::RecordCodec::Deserialize(
      std::span(reinterpret_cast<const uint8_t*>(found->second.data()), found->second.size()),
      *dict);
  EXPECT_EQ(dict->Version(), "1.0");
  // Keys 6114 and 7020 come from the first file and 6350 from the second.
  EXPECT_EQ(dict->StrDicts().Count(), 3);
  EXPECT_EQ(dict->StrDicts().Get(6114).Str(), "Say something first.");
  EXPECT_EQ(dict->I32Dicts().Get(24110), 7);
  EXPECT_EQ(dict->I32DDicts().Get(311).Get(1), 50);
  EXPECT_EQ(dict->I32LDicts().Get(10402)[1], 1025);
  // The channel list keeps the order of the file, not the order of the numbers.
  EXPECT_EQ(dict->StrDDicts().Get(24102).Keys(), (std::vector<int32_t>{20, 1, 12, 3}));

  struct Case {
    std::string text;
    std::string fault;
  } cases[] = {
      {"table: ConstStringDict\nrecord:\n  strDicts: {6114: again}\n",
       "c.rows.yaml:3: repeated key 6114 of ConstStringDict.strDicts"},
      {"table: ConstStringDict\nrecord:\n  strDict: {1: a}\n",
       "c.rows.yaml:3: unknown field 'strDict'"},
      {"table: ConstStringDict\nrecord:\n  i32Dicts:\n    9: many\n", "c.rows.yaml:3: "},
  };
  for (const Case& c : cases) {
    // A fresh list for each case lets the count below be exactly one, while rows_ still holds the
    // earlier files.
    ContentErrors errors;
    rows_(Write("c.rows.yaml", c.text), errors);
    ASSERT_EQ(errors.Faults().size(), 1u) << c.text;
    EXPECT_NE(errors.Faults()[0].find(c.fault), std::string::npos) << errors.Faults()[0];
  }
}

TEST_F(TableRowsTest, FaultsNameTheFileAndLine) {
  rows_(Write("a.rows.yaml", "table: ScenePrefabItemList\nrows:\n  - {id: 5, level: 1}\n"),
        errors_);
  struct Case {
    std::string text;
    std::string fault;
  } cases[] = {
      {"table: ScenePrefabItemList\nrows:\n  - {id: 6}\n  - {id: 5, level: 2}\n",
       "c.rows.yaml:4: repeated id 5 (also "},
      {"table: ScenePrefabItemList\nrows:\n  - {id: 7, levle: 2}\n",
       "c.rows.yaml:3: unknown field 'levle' of ScenePrefabItem"},
      {"table: ScenePrefabItemList\nrows:\n  - {level: 2}\n", "c.rows.yaml:3: a row of"},
      {"table: NoSuchTable\nrows: []\n", "c.rows.yaml:1: unknown table 'NoSuchTable'"},
      {"table: ScenePrefabItemList\nrows:\n  - {id: 8, level: tall}\n", "c.rows.yaml:3: "},
  };
  for (const Case& c : cases) {
    ContentErrors errors;
    rows_(Write("c.rows.yaml", c.text), errors);
    ASSERT_EQ(errors.Faults().size(), 1u) << c.text;
    // Searched for as a part of the message, because the temporary folder's path differs from run
    // to run.
    EXPECT_NE(errors.Faults()[0].find(c.fault), std::string::npos) << errors.Faults()[0];
  }
}

}  // namespace
}  // namespace vt::packer
