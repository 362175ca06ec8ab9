/*
 * Checks the record runtime from both ends: classes are created from their full names, filled
 * through setters, property names, JSON or binary bodies, and then compared by text form or
 * serialized bytes. The class registry links the parts, since the id tables, the JSON reader and
 * the typed factory start from a class name in it. Two tests read the built id tables from the
 * build directory, so those files must exist before the tests run. Byte equality after a clone or
 * a JSON round trip stands for equality of the whole record, set flags included.
 */
#include "protocol/runtime/records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "protocol/framework/id_tables.h"
#include "protocol/framework/messages.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/login.h"
#include "protocol/wire.h"
#include "protocol_fixtures/sample.h"

namespace vt::protocol {
namespace {

using fixtures::Inner;
using fixtures::Sample;
using messages::LoginRequest;

// Binary mode keeps the table bytes untranslated. A file that cannot be opened gives an empty
// string, not an exception, so a wrong path shows up later in the test that parses the result.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RecordsTest, MessageClassesAreMadeByFullName) {
  Ptr<TBase> login = Records::Create("com.dromel.messages.LoginRequest");
  ASSERT_TRUE(login);
  EXPECT_NE(PtrCast<LoginRequest>(login), nullptr);
  // Compares pointers: a second call must make a new object, otherwise two callers would write
  // into the same record.
  EXPECT_NE(Records::Create("com.dromel.messages.LoginRequest"), login);
  EXPECT_EQ(Records::Create("com.dromel.messages.NoSuchRequest"), nullptr);
  EXPECT_EQ(Records::Create("LoginRequest"), nullptr);

  // The transport's messages exist with their namespace and without one; both behave alike.
  Ptr<TBase> beat = Records::Create("com.vantory.framework.messages.HeartBeatRequest");
  Ptr<TBase> bare = Records::Create("HeartBeatResponse");
  ASSERT_TRUE(beat && bare);
  EXPECT_EQ(beat->ToString(), "HeartBeatRequest()");
  EXPECT_EQ(bare->ToString(), "HeartBeatResponse()");
  // With no field set, the binary protocol writes just the stop byte, which is zero.
  EXPECT_EQ(RecordCodec::Serialize(*beat), std::string(1, '\0'));
  testing::Wire unknown;
  // Type 8 is a 32-bit integer in the binary protocol. The response has no use for field 3, so the
  // reader must skip its four bytes by type and still find the stop marker.
  unknown.Field(8, 3).I32(1).Stop();
  EXPECT_NO_THROW(RecordCodec::Deserialize(testing::AsSpan(unknown.Bytes()), *bare));

  auto typed = Records::InstanceClass<LoginRequest>("com.dromel.messages.LoginRequest");
  EXPECT_EQ(typed->ToString(), "LoginRequest(, ReqType: 0)");
  EXPECT_THROW(Records::InstanceClass("com.dromel.messages.Nothing"), ArgumentError);
  // The name exists but belongs to another class than the one asked for, which is a different
  // error from a name that is not registered.
  EXPECT_THROW(Records::InstanceClass<LoginRequest>("com.dromel.messages.LoginResponse"),
               InvalidOperationError);
  EXPECT_THROW(Records::InstanceClass("com.dromel.messages.LoginRequest", "Other"),
               InvalidOperationError);

  int messages = 0;
  int tables = 0;
  std::set<std::string_view> names;
  for (const RecordClass& row : MessageRecordClasses()) {
    // A row's own name and its descriptor's name must agree, and the set insert fails on a name
    // registered twice.
    EXPECT_EQ(row.descriptor().full_name, row.full_name);
    EXPECT_TRUE(names.insert(row.full_name).second) << row.full_name;
    if (row.full_name.starts_with("com.dromel.messages.")) ++messages;
    if (row.full_name.starts_with("com.vantory.data.")) ++tables;
  }
  // The game protocol's own classes and the configuration records, besides the six transport
  // messages.
  RecordProperty("message_classes", messages);
  RecordProperty("configuration_classes", tables);
  // What remains after the two prefixes is counted, so a class registered under some other prefix
  // breaks this sum and does not go unnoticed.
  EXPECT_EQ(MessageRecordClasses().size() - messages - tables, 6u);
}

TEST(RecordsTest, TextFormOfMessages) {
  LoginRequest login(int8_t{0});
  login.SetUserName("abc");
  // Password is missing because it was not set, while ReqType shows even at 0 since the
  // constructor gave it a value.
  EXPECT_EQ(login.ToString(), "LoginRequest(, ReqType: 0, UserName: abc)");
  login.SetPassword("secret");
  login.SetInheritanceCode("code");
  // The log form names the password and the inheritance code as present but masks both values.
  EXPECT_EQ(login.ToLogString(),
            "LoginRequest(, ReqType: 0, UserName: abc, Password: ***, InheritanceCode: ***)");
  messages::ServerListResponse list;
  list.SetRespType(1);
  EXPECT_EQ(list.ToString(), "ServerListResponse(RespType: 1)");
  messages::VTRequestWrapData wrap;
  EXPECT_EQ(wrap.ToString(), "VTRequestWrapData()");
}

TEST(RecordsTest, IdTablesNameExistingClassesUnderTheirIds) {
  EXPECT_EQ(static_cast<int>(messages::RequestId::Login), 5);
  EXPECT_EQ(static_cast<int>(messages::RequestId::HeartBeat), 1);
  EXPECT_EQ(static_cast<int>(messages::ResponseId::HeartBeat), 1);

  messages::RequestItemList requests;
  // The span points into the temporary string, which lives until the end of this full expression;
  // storing the span for later use would leave it dangling.
  RecordCodec::Deserialize(
      testing::AsSpan(ReadFile(VT_PROTOCOL_BUILD_DIR "/RequestItemList.bytes")), requests);
  messages::ResponseItemList responses;
  RecordCodec::Deserialize(
      testing::AsSpan(ReadFile(VT_PROTOCOL_BUILD_DIR "/ResponseItemList.bytes")), responses);
  ASSERT_NE(requests.Items().Find(5), nullptr);
  EXPECT_EQ((*requests.Items().Find(5))->ClsName(), "com.dromel.messages.LoginRequest");
  RecordProperty("request_ids", requests.Items().Count());
  RecordProperty("response_ids", responses.Items().Count());
  // The key and the row's own id are two copies of one number and must match, and the named class
  // must be creatable, or a message with that id could not be built.
  for (const auto& [id, row] : requests.Items()) {
    EXPECT_EQ(row->Id(), id);
    EXPECT_TRUE(Records::Create(row->ClsName().Str()))
        << "request " << id << " " << row->ClsName().Str();
  }
  for (const auto& [id, row] : responses.Items()) {
    EXPECT_EQ(row->Id(), id);
    EXPECT_TRUE(Records::Create(row->ClsName().Str()))
        << "response " << id << " " << row->ClsName().Str();
  }
}

TEST(RecordsTest, ClonesShareNothing) {
  Sample sample(int8_t{1}, "n");
  auto inner = MakePtr<Inner>();
  inner->SetValue(5);
  sample.SetInner(inner);
  // The same object sits in the field and in the list, so the clone has to replace it in both
  // places.
  sample.SetInners(List<Ptr<Inner>>{inner});
  auto names = Map<int16_t, String>::Make();
  names.Set(3, "three");
  sample.SetNames(names);
  // Setting null still marks the field as set. The clone must carry that flag, not infer it from
  // the value.
  sample.SetUserName(nullptr);

  auto copy = PtrCast<Sample>(Records::Clone(sample));
  ASSERT_TRUE(copy);
  EXPECT_EQ(RecordCodec::Serialize(*copy), RecordCodec::Serialize(sample));
  EXPECT_EQ(copy->ToString(), sample.ToString());
  EXPECT_TRUE(copy->__isset.userName);
  EXPECT_NE(copy->Inner(), inner);
  EXPECT_NE(copy->Inners()[0], inner);
  // Changes to the copy's map and nested record must not reach the source, which keeps one name
  // and the value 5.
  copy->Names().Set(4, "four");
  copy->Inner()->SetValue(6);
  EXPECT_EQ(sample.Names().Count(), 1);
  EXPECT_EQ(inner->Value(), 5);
}

TEST(RecordsTest, PropertiesByName) {
  Sample sample;
  Records::Set(sample, "UserName", String("zhang"));
  // Integers pass through the by-name interface as 64-bit values whatever the field's width, and
  // come back the same way.
  Records::Set(sample, "Small", int64_t{-2});
  // An integer is accepted for a floating-point property and is read back as the double 2.0.
  Records::Set(sample, "Ratio", int64_t{2});
  Records::Set(sample, "Inner", Ptr<TBase>(MakePtr<Inner>()));
  EXPECT_TRUE(sample.__isset.userName && sample.__isset.small && sample.__isset.inner);
  EXPECT_EQ(std::get<String>(Records::Get(sample, "UserName")), "zhang");
  EXPECT_EQ(std::get<int64_t>(Records::Get(sample, "Small")), -2);
  EXPECT_EQ(std::get<double>(Records::Get(sample, "Ratio")), 2.0);
  // A property that was not set reads as the empty alternative.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Records::Get(sample, "Password")));

  // The value is checked against the field's range before it is narrowed: -2 fits, 40000 does not.
  EXPECT_THROW(Records::Set(sample, "Small", int64_t{40000}), ArgumentError);
  EXPECT_THROW(Records::Set(sample, "Small", String("1")), ArgumentError);
  EXPECT_THROW(Records::Set(sample, "Inner", Ptr<TBase>(MakePtr<Sample>())), ArgumentError);
  EXPECT_THROW(Records::Get(sample, "NoSuch"), ArgumentError);
  // Container properties are outside this interface; the JSON one below reads and writes them as
  // text.
  EXPECT_THROW(Records::Get(sample, "Numbers"), ArgumentError);

  RecordJson::SetProperty(sample, "Numbers", "[1, 2, 3]");
  EXPECT_EQ(sample.Numbers().Count(), 3);
  EXPECT_EQ(RecordJson::GetProperty(sample, "Numbers"), "[1,2,3]");
}

TEST(RecordsTest, JsonMatchesMembersToPropertiesByName) {
  // The envelope of a goto command: the message inside is JSON text of its own.
  auto wrap = PtrCast<messages::VTRequestWrapData>(RecordJson::Read(
      R"({"RequestType": 5, "Request": "{\"ReqType\": 1, \"UserName\": \"abc\", \"x\": 0}"})",
      "com.dromel.messages.VTRequestWrapData"));
  ASSERT_TRUE(wrap);
  EXPECT_EQ(wrap->RequestType(), 5);
  auto login = PtrCast<LoginRequest>(
      RecordJson::Read(wrap->Request().Str(), "com.dromel.messages.LoginRequest"));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->ReqType(), 1);
  EXPECT_TRUE(login->__isset.userName);
  EXPECT_FALSE(login->__isset.password);
  EXPECT_EQ(login->ToString(), "LoginRequest(, ReqType: 1, UserName: abc)");

  Sample sample(int8_t{2}, "n");
  // The explicit length is needed because the first byte is zero and would end a plain C string at
  // once.
  sample.SetBlob(Binary(std::string("\x00\xfe\x7f", 3)));
  auto byRecord = Map<Ptr<Inner>, int32_t>::Make();
  byRecord.Set(MakePtr<Inner>(), 7);
  sample.SetByRecord(byRecord);
  auto names = Map<int16_t, String>::Make();
  names.Set(-1, "minus");
  sample.SetNames(names);
  sample.SetTable(List<List<String>>{List<String>{"x"}});
  // The largest 64-bit integer cannot pass through a double unchanged, so this value shows whether
  // the JSON code keeps integers exact.
  sample.SetBig(INT64_MAX);
  std::string json = RecordJson::Write(sample);
  Sample back;
  RecordJson::Read(json, back);
  EXPECT_EQ(RecordCodec::Serialize(back), RecordCodec::Serialize(sample)) << json;

  EXPECT_THROW(RecordJson::Read("not json", back), ArgumentError);
  EXPECT_THROW(RecordJson::Read(R"({"Small": 70000})", back), ArgumentError);
  EXPECT_THROW(RecordJson::Read(R"({"Numbers": {"a": 1}})", back), ArgumentError);
  Sample lower;
  // The property is called UserName, so a member that starts in lower case must still find it.
  RecordJson::Read(R"({"userName": "case"})", lower);
  EXPECT_EQ(lower.UserName(), "case");

  // Builds objects nested to the given depth: 3 gives two openers, the innermost empty object and
  // two closers.
  auto nested = [](int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += R"({"Child": )";
    text += "{}";
    text += std::string(static_cast<std::size_t>(levels - 1), '}');
    return text;
  };
  fixtures::Nest nest;
  // Fixes the depth limit from both sides: 64 levels are read and 65 are refused.
  EXPECT_NO_THROW(RecordJson::Read(nested(64), nest));
  EXPECT_THROW(RecordJson::Read(nested(65), nest), ArgumentError);
}

}  // namespace
}  // namespace vt::protocol
