/*
 * Checks constant look-ups against a dictionary record served from in-memory tables. A look-up
 * through ConstDict loads the record on demand, and a singleton reset makes the next one load
 * again, so tests that swap the table must reset in between. The remaining tests cover a loader
 * that looks up a constant during its own load, access through the client context, and writing a
 * record that lacks its version.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/services/app_client_context.h"
#include "app/utils/utils.h"
#include "core/serialize/thrift_extension.h"
#include "protocol/runtime/protocol_error.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

using protocol::String;

// Outer key 6 exists in both the 32-bit and 64-bit dictionaries, but with different inner keys, 60
// and 61. That lets a test tell which of the two answered.
data::ConstStringDict SampleDict(const std::string& version) {
  data::ConstStringDict dict(version);
  dict.SetStrDicts(Map<int32_t, String>{{1, "one"}});
  dict.SetStrLDicts(Map<int32_t, List<String>>{{2, List<String>{"a", "b"}}});
  dict.SetStrDDicts(Map<int32_t, Map<int32_t, String>>{{3, Map<int32_t, String>{{30, "x"}}}});
  dict.SetI32LDicts(Map<int32_t, List<int32_t>>{{4, List<int32_t>{40, 41}}});
  dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{{5, Map<int32_t, int32_t>{{50, -5}}},
                                                        {6, Map<int32_t, int32_t>{{60, 7}}}});
  dict.SetI32Dicts(Map<int32_t, int32_t>{{7, 70}});
  dict.SetI64DDicts(
      Map<int32_t, Map<int32_t, int64_t>>{{6, Map<int32_t, int64_t>{{61, 1LL << 40}}}});
  return dict;
}

class ConstDictTest : public testing::AppTest {
 protected:
  // Fetches the instance on every call instead of keeping a reference across resets.
  ConstDict& Dict() { return *ConstDict::Instance(); }
};

TEST_F(ConstDictTest, LookUpsOfEveryKindAndTheirAbsentAnswers) {
  tables->Put("ConstStringDict", SampleDict("1"));
  EXPECT_EQ(Dict().Get(1), "one");
  // A plain text look-up answers an absent key with an empty string, while the list and dictionary
  // look-ups below answer with a null one.
  EXPECT_EQ(Dict().Get(99), "");
  EXPECT_EQ(Dict().GetStringListValue(2, 1), "b");
  EXPECT_TRUE(Dict().GetStringListValue(2, 2).IsNull());
  EXPECT_TRUE(Dict().GetStringListValue(2, -1).IsNull());
  EXPECT_TRUE(Dict().GetStringListValue(99, 0).IsNull());
  EXPECT_EQ(Dict().GetStringDictValue(3, 30), "x");
  EXPECT_TRUE(Dict().GetStringDictValue(3, 31).IsNull());
  EXPECT_TRUE(Dict().GetDict(99).IsNull());
  EXPECT_EQ(Dict().GetI32ListValue(4, 1, -1), 41);
  // Index 2 is one past the end of a two-item list and gives the caller's default.
  EXPECT_EQ(Dict().GetI32ListValue(4, 2, -1), -1);
  EXPECT_EQ(Dict().GetI32DictValue(5, 50, 0), -5);
  EXPECT_EQ(Dict().GetI32DictValue(5, 51, 8), 8);
  EXPECT_EQ(Dict().GetI32(7, 0), 70);
  EXPECT_EQ(Dict().GetI32(8, 3), 3);
}

TEST_F(ConstDictTest, SixtyFourBitValuesFallBackToTheIntDictionaryOnlyWithoutTheirOwn) {
  tables->Put("ConstStringDict", SampleDict("1"));
  EXPECT_EQ(Dict().GetI64DictValue(5, 50, 0), -5);         // only an int dictionary
  EXPECT_EQ(Dict().GetI64DictValue(6, 61, 0), 1LL << 40);  // its own dictionary
  EXPECT_EQ(Dict().GetI64DictValue(6, 60, 9), 9);          // own dictionary lacks the key
  EXPECT_EQ(Dict().GetI64DictValue(77, 1, 11), 11);        // neither

  data::ConstStringDict noWide = SampleDict("2");
  // Clearing the flag counts as leaving the field out, even though the map was filled.
  noWide.__isset.i64DDicts = false;
  tables->Put("ConstStringDict", noWide);
  core::VTSingletonHelper::SingletonReset();
  RegisterTables();
  EXPECT_TRUE(Dict().GetI64Dict(6).IsNull());
  // The same keys gave the default 9 above. The fallback depends on whether a 64-bit dictionary
  // exists for the outer key, not on the inner key, so only now does the int value 7 come through.
  EXPECT_EQ(Dict().GetI64DictValue(6, 60, 0), 7);
}

TEST_F(ConstDictTest, MissingFileIsLookedUpAgainAndAResetReplacesTheRecord) {
  EXPECT_EQ(Dict().Get(1), "");
  // Compared relatively, since the look-up above may already have caused loads.
  int loads = tables->loads;
  EXPECT_EQ(Dict().GetI32(7, -1), -1);
  EXPECT_GT(tables->loads, loads);  // no record held: every look-up tries again

  tables->Put("ConstStringDict", SampleDict("1"));
  // Taken before the reset, to show that replacing the record does not empty a list still in use.
  List<String> held = Dict().GetStringList(2);
  data::ConstStringDict changed = SampleDict("2");
  changed.SetStrLDicts(Map<int32_t, List<String>>{{2, List<String>{"c"}}});
  tables->Put("ConstStringDict", changed);
  core::VTSingletonHelper::SingletonReset();
  EXPECT_EQ(Dict().GetStringListValue(2, 0), "c");
  EXPECT_EQ(held.Count(), 2);  // the old collections stay valid for their holder
}

// A table loader that, like the table index, reads a constant while it loads the dictionary.
class ReentrantTables final : public core::IThriftDataLoad {
 public:
  explicit ReentrantTables(Ptr<testing::MemoryTables> inner) : inner_(std::move(inner)) {}
  Ptr<protocol::TBase> OnLoadThrfitData(core::TableRecordFactory make,
                                        std::string_view versionName) override {
    // Only the outermost load makes the nested look-up. That look-up starts a load itself, so
    // without the depth check the two would call each other without end.
    if (depth_++ == 0) nestedAnswer = ConstDict::Instance()->GetI32(7, -1);
    Ptr<protocol::TBase> record = inner_->OnLoadThrfitData(make, versionName);
    --depth_;
    return record;
  }
  void OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                             Callback<void(Ptr<protocol::TBase>)>) override {}
  int nestedAnswer = 0;

 private:
  Ptr<testing::MemoryTables> inner_;
  int depth_ = 0;
};

TEST_F(ConstDictTest, ALookUpInsideTheFirstLoadRunsANestedLoad) {
  tables->Put("ConstStringDict", SampleDict("1"));
  // Wraps the same in-memory tables, so the nested and outer loads read the same record.
  auto reentrant = MakePtr<ReentrantTables>(tables);
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(reentrant);
  EXPECT_EQ(Dict().GetI32(7, 0), 70);
  // 70 rather than the default -1 shows that the nested load finished and answered before the
  // outer one returned.
  EXPECT_EQ(reentrant->nestedAnswer, 70);
}

TEST_F(ConstDictTest, TheGeneralHelpersReadTheDictionaryThroughTheClientContext) {
  tables->Put("ConstStringDict", SampleDict("1"));
  AppClientContext context;
  // The context is a local held by address, so it is unset at the end before it goes out of scope.
  SetClientContext(&context);
  EXPECT_EQ(ClientContext().ConstText(1), "one");
  EXPECT_EQ(ClientContext().ConstStringDict(3).Get(30), "x");
  EXPECT_EQ(ClientContext().ConstIntDict(6).Get(60), 7);
  EXPECT_TRUE(ClientContext().ConstIntDict(99).IsNull());
  EXPECT_EQ(ClientContext().ClientVersion(), "2.2.415");
  SetClientContext(nullptr);
}

TEST(ConstStringDictRecordTest, AFileWithoutItsVersionCannotBeDecoded) {
  data::ConstStringDict dict;
  dict.SetI32Dicts(Map<int32_t, int32_t>{{1, 2}});
  try {
    // The check is made on the writing side: a default-built record has no version, and Serialize
    // throws instead of leaving the field out.
    static_cast<void>(protocol::RecordCodec::Serialize(dict));
    FAIL() << "written without its version";
  } catch (const protocol::ProtocolError& error) {
    EXPECT_STREQ(error.what(), "required field Version not set");
  }
}

}  // namespace
}  // namespace vt::app
