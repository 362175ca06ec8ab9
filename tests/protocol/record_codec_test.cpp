/*
 * Checks the binary record codec against bodies put together by hand. Wire builds the bytes,
 * Decode turns them into a fixture record, and the tests look at its values, its __isset flags or
 * the error thrown. In the other direction, serialized records are compared with hand-built bytes
 * or with each other. Two kinds of failure are kept apart: ProtocolError for content that breaks a
 * rule, TransportError for input that ends too early. The text form is checked here too, where it
 * depends on field order, null values or secrets.
 */
#include "protocol/runtime/record_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/runtime/protocol_error.h"
#include "protocol/runtime/record_text.h"
#include "protocol/wire.h"
#include "protocol_fixtures/sample.h"

namespace vt::protocol {
namespace {

using fixtures::Empty;
using fixtures::Inner;
using fixtures::Nest;
using fixtures::OptionalFirst;
using fixtures::Ordered;
using fixtures::Sample;
using testing::AsSpan;
using testing::Wire;

// Type codes of the Thrift binary protocol. The enum is unscoped so that its values convert to the
// integers that Field and Byte take.
enum Wt : int8_t {
  kByte = 3,
  kI16 = 6,
  kI32 = 8,
  kString = 11,
  kStruct = 12,
  kMap = 13,
  kList = 15
};

// Starts from a fresh record, so flags set afterwards come from the bytes. Errors of the codec
// pass through to the caller.
template <class Record>
Record Decode(const std::string& bytes) {
  Record record;
  RecordCodec::Deserialize(AsSpan(bytes), record);
  return record;
}

template <class Record>
Record RoundTrip(const Record& record) {
  return Decode<Record>(RecordCodec::Serialize(record));
}

// Runs `body` and returns the ProtocolError it throws.
template <class Body>
ProtocolError CatchProtocolError(Body&& body) {
  try {
    body();
  } catch (const ProtocolError& error) {
    return error;
  }
  // Reached when the body throws nothing. The failure is recorded, and the UNKNOWN error returned
  // lets the caller's own checks run on. An exception of another type is not caught here.
  ADD_FAILURE() << "no ProtocolError";
  return ProtocolError(ProtocolError::UNKNOWN, "");
}

TEST(RecordCodecTest, StopAloneNamesTheFirstMissingRequiredFieldInDeclarationOrder) {
  std::string stop = Wire().Stop().Bytes();
  ProtocolError sample = CatchProtocolError([&] { Decode<Sample>(stop); });
  EXPECT_EQ(sample.GetKind(), ProtocolError::INVALID_DATA);
  EXPECT_STREQ(sample.what(), "required field ReqType not set");
  // Declared third first, though its id is 3.
  EXPECT_STREQ(CatchProtocolError([&] { Decode<Ordered>(stop); }).what(),
               "required field Third not set");

  // Inner has no required field, so the same lone stop byte is a complete body for it.
  Inner inner = Decode<Inner>(stop);
  EXPECT_FALSE(inner.__isset.value);
  EXPECT_FALSE(inner.__isset.label);
  EXPECT_EQ(RecordCodec::Serialize(Empty()), std::string(1, '\0'));
}

TEST(RecordCodecTest, UnknownFieldsAndWrongWireTypesAreSkippedWhole) {
  Wire wire;
  wire.Field(kByte, 1).Byte(7);
  // Id 99 is no field: a record holding a list of maps.
  wire.Field(kStruct, 99).Field(kList, 1);
  wire.Out().writeListBegin(apache::thrift::protocol::T_MAP, 1);
  wire.Out().writeMapBegin(apache::thrift::protocol::T_I32, apache::thrift::protocol::T_STRING, 1);
  // This Stop ends the record inside field 99, not the whole body; the fields that follow belong
  // to Sample again.
  wire.I32(5).Text("five").Stop();
  // Id 12 is an i16 field, sent here as a string.
  wire.Field(kString, 12).Text("not a number");
  // Comes after both skipped values on purpose: a skip that took too few or too many bytes would
  // lose this field.
  wire.Field(kString, 4).Text("after");
  wire.Stop();
  Sample sample = Decode<Sample>(wire.Bytes());
  EXPECT_EQ(sample.ReqType(), 7);
  EXPECT_EQ(sample.Name(), "after");
  EXPECT_FALSE(sample.__isset.small);

  // A required field sent with another wire type counts as missing.
  Wire wrong;
  // Field 1 is a byte in Sample. The i32 is skipped as a value of the wrong type, the name is
  // read, and the check for required fields then finds ReqType unset.
  wrong.Field(kI32, 1).I32(7).Field(kString, 4).Text("x").Stop();
  EXPECT_STREQ(CatchProtocolError([&] { Decode<Sample>(wrong.Bytes()); }).what(),
               "required field ReqType not set");
}

TEST(RecordCodecTest, ContainersAreReplacedAndRepeatedKeysKeepTheLastValue) {
  Wire wire;
  wire.Field(kByte, 1).Byte(0).Field(kString, 4).Text("n");
  wire.Field(kList, 5);
  wire.Out().writeListBegin(apache::thrift::protocol::T_I32, 2);
  wire.I32(1).I32(2);
  // The second list for id 5 replaces the first: the result is [3], not [1, 2, 3].
  wire.Field(kList, 5);
  wire.Out().writeListBegin(apache::thrift::protocol::T_I32, 1);
  wire.I32(3);
  wire.Field(kMap, 6);
  wire.Out().writeMapBegin(apache::thrift::protocol::T_I16, apache::thrift::protocol::T_STRING, 3);
  // Key 1 comes twice. The entry keeps its first place, index 0, and takes the later value "last",
  // so three pairs on the wire make two entries.
  wire.I16(1).Text("first").I16(2).Text("two").I16(1).Text("last");
  // A list of count 0 still counts as sent: the flag is set although the list is empty.
  wire.Field(kList, 13);
  wire.Out().writeListBegin(apache::thrift::protocol::T_STRUCT, 0);
  wire.Stop();
  Sample sample = Decode<Sample>(wire.Bytes());
  ASSERT_EQ(sample.Numbers().Count(), 1);
  EXPECT_EQ(sample.Numbers()[0], 3);
  EXPECT_EQ(sample.Names().Count(), 2);
  EXPECT_EQ(sample.Names().At(1), "last");
  EXPECT_EQ(sample.Names().EntryAt(0).first, 1);
  EXPECT_TRUE(sample.__isset.inners);
  EXPECT_TRUE(sample.Inners().Empty());
}

TEST(RecordCodecTest, ANegativeListCountReadsAsAnEmptySetList) {
  // The lists come before and after other fields, read and skipped, so a count that were taken
  // as large or that consumed bytes would shift every later field.
  Wire wire;
  wire.Field(kByte, 1).Byte(0);
  // The list header is written by hand, item type and then count, to get a negative count in. A
  // negative count of a map is an error instead, as BadInputFailsWithTheProtocolsErrors checks.
  wire.Field(kList, 5).Byte(kI32).I32(-1);
  wire.Field(kList, 13).Byte(kStruct).I32(-7);
  // Sample has no field 77, so this one takes the path that skips a value, which must treat the
  // count the same way.
  wire.Field(kList, 77).Byte(kI32).I32(-1);
  wire.Field(kString, 4).Text("after");
  wire.Stop();
  Sample sample = Decode<Sample>(wire.Bytes());
  EXPECT_TRUE(sample.__isset.numbers);
  EXPECT_TRUE(sample.Numbers().Empty());
  EXPECT_TRUE(sample.__isset.inners);
  EXPECT_TRUE(sample.Inners().Empty());
  EXPECT_EQ(sample.Name(), "after");
}

TEST(RecordCodecTest, NullOptionalValuesAreFlaggedButNeitherWrittenNorPrinted) {
  Sample sample(int8_t{1}, "n");
  sample.SetUserName(nullptr);
  sample.SetInner(nullptr);
  EXPECT_TRUE(sample.__isset.userName);
  EXPECT_EQ(RecordCodec::Serialize(sample), RecordCodec::Serialize(Sample(int8_t{1}, "n")));
  EXPECT_EQ(sample.ToString(), "Sample(, ReqType: 1, Name: n)");
  // An empty string is a value, unlike null, and is printed with nothing after the colon.
  sample.SetUserName("");
  EXPECT_EQ(sample.ToString(), "Sample(, ReqType: 1, UserName: , Name: n)");
}

// Writes straight to a protocol over a buffer, because Serialize would throw without handing back
// the part already written. The buffer ends up with field 1 and no stop byte.
TEST(RecordCodecTest, RequiredNullFailsAfterTheLowerIdsWereWritten) {
  auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
  apache::thrift::protocol::TBinaryProtocol protocol(buffer);
  Sample sample;
  sample.SetReqType(9);
  ProtocolError error = CatchProtocolError([&] { sample.Write(protocol); });
  EXPECT_EQ(error.GetKind(), ProtocolError::INVALID_DATA);
  EXPECT_STREQ(error.what(), "required field Name not set");
  EXPECT_EQ(buffer->getBufferAsString(), Wire().Field(kByte, 1).Byte(9).Bytes());
}

TEST(RecordCodecTest, TextFormFollowsDeclarationOrderAndTheFirstFieldsRequiredness) {
  OptionalFirst empty;
  // Inner is required and is printed even when null; the unset optional fields are left out. As
  // the first field is optional, no separator leads.
  EXPECT_EQ(empty.ToString(), "OptionalFirst(Inner: <null>)");
  OptionalFirst first;
  first.SetRespType(1);
  first.SetCount(-4);
  auto inner = MakePtr<Inner>();
  inner->SetLabel("x");
  first.SetInner(inner);
  EXPECT_EQ(first.ToString(), "OptionalFirst(RespType: 1, Inner: Inner(Label: x), Count: -4)");

  // The constructor takes Third and then First, the order of declaration. The text follows that
  // order, while the wire follows the ids 1, 2, 3.
  Ordered ordered(3, 1);
  ordered.SetSecond(2);
  EXPECT_EQ(ordered.ToString(), "Ordered(, Third: 3, First: 1, Second: 2)");
  EXPECT_EQ(
      RecordCodec::Serialize(ordered),
      Wire().Field(kI32, 1).I32(1).Field(kI32, 2).I32(2).Field(kI32, 3).I32(3).Stop().Bytes());

  Sample sample(int8_t{-3}, "名");
  sample.SetFlag(true);
  sample.SetRatio(0.5);
  sample.SetNumbers(List<int32_t>{1, 2});
  sample.SetGroups(Map<String, List<Ptr<Inner>>>::Make());
  sample.SetBlob(Binary("\x01"));
  sample.SetBig(-9000000000);
  // Containers print their type and a blob prints the word "binary", not their contents; even the
  // empty Groups map appears, because it is set.
  EXPECT_EQ(sample.ToString(),
            "Sample(, ReqType: -3, Name: 名, Numbers: list<i32>, Blob: binary, Flag: True, "
            "Ratio: 0.5, Big: -9000000000, Groups: map<string,list<Inner>>)");
}

TEST(RecordCodecTest, ReservedWireNamesKeepTheirNameOnTheWireAndInTheProperty) {
  fixtures::Renamed renamed;
  renamed.SetFrom(3);
  EXPECT_TRUE(renamed.__isset.from);
  EXPECT_EQ(renamed.ToString(), "Renamed(From: 3)");
  EXPECT_EQ(RecordCodec::Serialize(renamed), Wire().Field(kI32, 1).I32(3).Stop().Bytes());
}

// The two forms differ in the password alone: ToString prints it in full, ToLogString puts three
// stars whatever its seven characters are.
TEST(RecordCodecTest, LogTextMasksSecretsOnly) {
  Sample sample(int8_t{0}, "n");
  sample.SetUserName("abc");
  sample.SetPassword("hunter2");
  EXPECT_EQ(sample.ToString(), "Sample(, ReqType: 0, UserName: abc, Password: hunter2, Name: n)");
  EXPECT_EQ(sample.ToLogString(), "Sample(, ReqType: 0, UserName: abc, Password: ***, Name: n)");
}

// The outermost record has no field header of its own, so there is one header fewer than stops:
// three levels take two headers and three stops.
std::string NestedBody(int levels) {
  Wire wire;
  for (int i = 1; i < levels; ++i) wire.Field(kStruct, 1);
  for (int i = 0; i < levels; ++i) wire.Stop();
  return wire.Bytes();
}

TEST(RecordCodecTest, NestingIsBoundedAtSixtyFourLevels) {
  Nest nest = Decode<Nest>(NestedBody(64));
  int depth = 1;
  for (Ptr<Nest> at = nest.Child(); at; at = at->Child()) ++depth;
  EXPECT_EQ(depth, 64);
  ProtocolError error = CatchProtocolError([&] { Decode<Nest>(NestedBody(65)); });
  EXPECT_EQ(error.GetKind(), ProtocolError::DEPTH_LIMIT);
  EXPECT_STREQ(error.what(), "Depth limit exceeded");

  // Skipped values count too: 63 levels of records nested in an unknown field of a Nest.
  Wire skipped;
  skipped.Field(kStruct, 5);
  // With the Nest itself and the record in field 5, these 63 headers make 65 levels, one more than
  // the limit, and so 65 stops follow.
  for (int i = 1; i < 64; ++i) skipped.Field(kStruct, 1);
  for (int i = 0; i < 65; ++i) skipped.Stop();
  EXPECT_EQ(CatchProtocolError([&] { Decode<Nest>(skipped.Bytes()); }).GetKind(),
            ProtocolError::DEPTH_LIMIT);
}

TEST(RecordCodecTest, BadInputFailsWithTheProtocolsErrors) {
  std::string valid = RecordCodec::Serialize(Sample(int8_t{1}, "name"));
  // Each proper prefix, the empty one included, lacks at least the final stop byte, so reading
  // runs out of input.
  for (std::size_t cut = 0; cut < valid.size(); ++cut) {
    EXPECT_THROW(Decode<Sample>(valid.substr(0, cut)), TransportError) << cut;
  }

  Wire negative;
  negative.Field(kString, 4).I32(-1);
  EXPECT_EQ(CatchProtocolError([&] { Decode<Sample>(negative.Bytes()); }).GetKind(),
            ProtocolError::NEGATIVE_SIZE);
  Wire negativeMap;
  negativeMap.Field(kByte, 1).Byte(0).Field(kString, 4).Text("n");
  // A map header by hand: key type, value type, count. The required fields are sent first, so the
  // negative count is what fails.
  negativeMap.Field(kMap, 6).Byte(kI16).Byte(kString).I32(-1).Stop();
  EXPECT_EQ(CatchProtocolError([&] { Decode<Sample>(negativeMap.Bytes()); }).GetKind(),
            ProtocolError::NEGATIVE_SIZE);

  // Huge lengths and counts fail before anything is sized by them.
  struct Case {
    const char* what;
    std::string body;
  };
  Wire longString;
  // Claims 2147483632 bytes and sends none.
  longString.Field(kString, 4).I32(0x7ffffff0);
  Wire longList;
  longList.Field(kList, 5).Byte(8).I32(0x7ffffff0).I32(1);
  Wire longMap;
  longMap.Field(kMap, 6).Byte(6).Byte(11).I32(0x40000000);
  Wire longSkip;
  longSkip.Field(kList, 77).Byte(12).I32(0x7ffffff0);
  for (auto& [what, body] : std::initializer_list<Case>{{"string", longString.Bytes()},
                                                        {"list", longList.Bytes()},
                                                        {"map", longMap.Bytes()},
                                                        {"skip", longSkip.Bytes()}}) {
    EXPECT_THROW(Decode<Sample>(body), TransportError) << what;
  }

  Wire unknownType;
  // Type 1 is not a type the reader can skip, as it cannot tell where the value ends. The error
  // comes before the check for required fields, though ReqType and Name are missing too.
  unknownType.Field(1, 30).Stop();
  ProtocolError unknown = CatchProtocolError([&] { Decode<Sample>(unknownType.Bytes()); });
  EXPECT_EQ(unknown.GetKind(), ProtocolError::INVALID_DATA);
  EXPECT_STREQ(unknown.what(), "Unknown data type 1");
}

TEST(RecordCodecTest, EveryKindOfValueSurvivesARoundTrip) {
  Sample sample(int8_t{-128}, "");
  sample.SetSmall(-32768);
  sample.SetBig(INT64_MIN);
  sample.SetRatio(-1e300);
  // The length is given because a plain literal would end at its leading zero byte.
  sample.SetBlob(Binary(std::string("\0\xff", 2)));
  auto inner = MakePtr<Inner>();
  inner->SetValue(INT32_MAX);
  auto byRecord = Map<Ptr<Inner>, int32_t>::Make();
  byRecord.Set(inner, 1);
  byRecord.Set(MakePtr<Inner>(), 2);
  sample.SetByRecord(byRecord);
  sample.SetTable(List<List<String>>{List<String>{"a", ""}, List<String>::Make()});
  auto groups = Map<String, List<Ptr<Inner>>>::Make();
  groups.Set("g", List<Ptr<Inner>>{inner});
  sample.SetGroups(groups);

  Sample copy = RoundTrip(sample);
  // Comparing the bytes covers every field at once; the checks below pin single values at the
  // edges of their ranges.
  EXPECT_EQ(RecordCodec::Serialize(copy), RecordCodec::Serialize(sample));
  EXPECT_EQ(copy.Small(), -32768);
  EXPECT_EQ(copy.Big(), INT64_MIN);
  EXPECT_EQ(copy.Blob().Size(), 2u);
  // Record keys compare by identity, so both entries stay.
  EXPECT_EQ(copy.ByRecord().Count(), 2);
  EXPECT_EQ(copy.Table()[0][1], "");
  EXPECT_EQ(copy.Groups().At("g")[0]->Value(), INT32_MAX);

  // A null item cannot be left out of a list once its count is written.
  sample.SetInners(List<Ptr<Inner>>{nullptr});
  EXPECT_EQ(CatchProtocolError([&] { RecordCodec::Serialize(sample); }).GetKind(),
            ProtocolError::INVALID_DATA);
}

TEST(RecordCodecTest, ReadsAndWritesThroughTheLibrarysProtocolObjects) {
  using apache::thrift::protocol::TBinaryProtocol;
  using apache::thrift::transport::TMemoryBuffer;
  Sample sample(int8_t{4}, "through");
  sample.SetNumbers(List<int32_t>{7});
  auto buffer = std::make_shared<TMemoryBuffer>();
  TBinaryProtocol protocol(buffer);
  sample.Write(protocol);
  EXPECT_EQ(buffer->getBufferAsString(), RecordCodec::Serialize(sample));
  Sample back;
  // Reads from the buffer that Write filled; getBufferAsString above copied the bytes without
  // consuming them.
  back.Read(protocol);
  EXPECT_EQ(back.ToString(), sample.ToString());

  // The library's protocol sizes a string before reading it; ours checks the length first.
  Wire huge;
  huge.Field(kString, 4).I32(0x7ffffff0);
  std::string bytes = huge.Bytes();
  // By default the buffer only observes the memory it is given, so bytes must stay alive and
  // unchanged while input is read.
  auto input = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(bytes.data()),
                                               static_cast<uint32_t>(bytes.size()));
  TBinaryProtocol reader(input);
  EXPECT_THROW(back.Read(reader), TransportError);
}

}  // namespace
}  // namespace vt::protocol
