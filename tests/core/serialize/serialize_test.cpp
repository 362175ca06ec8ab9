#include <gtest/gtest.h>

#include <fstream>

#include "core/serialize/vt_serialize.h"
#include "core/support/core_test.h"
#include "protocol/framework/id_tables.h"
#include "protocol/runtime/record_codec.h"
#include "support/have.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

namespace JSON = VTUtility::Serialize::JSON;
namespace Thrift = VTUtility::Serialize::Thrift;
using messages::RequestItem;
using messages::VTRequestWrapData;
using vt::testing::Have;

class SerializeTest : public testing::CoreTest {
 protected:
  std::string PathOf(const char* name) { return (DataFolder() / name).string(); }
};

TEST_F(SerializeTest, RecordsRoundTripThroughFiles) {
  RequestItem item(12, "com.dromel.messages.LoginRequest");
  std::string path = PathOf("item.bytes");
  {
    std::ofstream old(path);
    old << std::string(200, 'x');  // replaced completely, never appended to
  }
  Thrift::WriteThrift(path, item);
  Ptr<RequestItem> back = Thrift::ReadThrift<RequestItem>(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Id(), 12);
  EXPECT_EQ(back->ClsName(), "com.dromel.messages.LoginRequest");

  Thrift::WriteThrift("", item);  // nothing
  EXPECT_FALSE(Thrift::ReadThrift<RequestItem>(""));
  EXPECT_FALSE(Thrift::ReadThrift<RequestItem>(PathOf("missing.bytes")));
  EXPECT_FALSE(JSON::ReadJson<Ptr<RequestItem>>(PathOf("missing.json")));
  JSON::WriteJsonText(PathOf("empty.json"), "");
  EXPECT_FALSE(JSON::ReadJson<Ptr<RequestItem>>(PathOf("empty.json")));
}

TEST_F(SerializeTest, TruncatedRecordThrows) {
  RequestItem item(12, "LoginRequest");
  std::string bytes = protocol::RecordCodec::Serialize(item);
  EXPECT_ANY_THROW(ThriftExtension::ToThrift<RequestItem>(bytes.substr(0, bytes.size() - 3)));
}

TEST_F(SerializeTest, TextNoReaderTakesLogsThreeTextsAndThreeErrors) {
  std::vector<std::string> before = testing::LoggedErrors();
  testing::ExpectLoggedError error("");  // the parse texts and the readers' own errors
  EXPECT_FALSE(JSON::ToObject<Ptr<VTRequestWrapData>>("{oops"));
  std::vector<std::string> logged = testing::LoggedErrors();
  logged.erase(logged.begin(), logged.begin() + static_cast<long>(before.size()));
  ASSERT_EQ(logged.size(), 6u);
  EXPECT_EQ(logged[0], "Parse Json Error 1");
  EXPECT_EQ(logged[2], "Parse Json Error 2");
  EXPECT_EQ(logged[4], "Parse Json Error {oops");
  EXPECT_EQ(logged[5], logged[1]);  // the first error, again
}

TEST_F(SerializeTest, CommentLinesAreDroppedAsALastResort) {
  // Not JSON to either reader (the comment member breaks the object), valid without that line.
  std::string text = "{\"requestType\": 5,\n\"// a note\" 1,\n\"request\": \"x\"}";
  testing::ExpectLoggedError error("");  // the parse texts and the readers' own errors
  Ptr<VTRequestWrapData> data = JSON::ToObject<Ptr<VTRequestWrapData>>(text);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->RequestType(), 5);
  EXPECT_EQ(data->Request(), "x");
}

TEST(MinifyTest, KeepsOtherLinesWithTheirCarriageReturns) {
  EXPECT_FALSE(JSON::tryMinify("{\"a\":1}"));
  EXPECT_EQ(Have(JSON::tryMinify("{\r\n\"//x\":1,\r\n\"a\":2}")), "{\r\"a\":2}");
}

TEST(JsonCodecTest, CodeTablesKeepInsertionOrder) {
  auto table = Map<int, std::string>::Make();
  table.Set(20, "zh-CN");
  table.Set(4, "True");
  EXPECT_EQ(JSON::ToJson(table), R"({"20":"zh-CN","4":"True"})");
  auto back = JSON::ToObject<Map<int, std::string>>(R"({"20":"zh-CN","4":"True"})");
  EXPECT_EQ(back.Keys(), (std::vector<int>{20, 4}));
  EXPECT_EQ(JSON::ToJson(table, true), "{\n  \"20\": \"zh-CN\",\n  \"4\": \"True\"\n}");
}

TEST_F(SerializeTest, RecordsByClassNameFromJson) {
  Ptr<protocol::TBase> made =
      JSON::ToObject(R"({"requestType": 3})", "com.dromel.messages.VTRequestWrapData");
  auto data = PtrCast<VTRequestWrapData>(made);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->RequestType(), 3);
}

}  // namespace
}  // namespace vt::core
