/*
 * Checks how config records are read, written and printed, using byte strings assembled by hand.
 * Body chains calls that append wire values, Decode turns the bytes into a record, and FailureOf
 * returns the message of a protocol error. Building the bytes separately from the codec keeps a
 * matching mistake in its reader and writer from going unnoticed.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/serialize/thrift_extension.h"
#include "protocol/config/bind_records.h"
#include "protocol/config/general_tables.h"
#include "protocol/config/map_layout.h"
#include "protocol/config/text_tables.h"
#include "protocol/runtime/protocol_error.h"
#include "protocol/runtime/record_codec.h"

namespace vt::data {
namespace {

// Record bodies written by hand in the binary protocol.
class Body {
 public:
  static constexpr int8_t kI16 = 6, kI32 = 8, kString = 11, kStruct = 12, kMap = 13;

  // A field header is the type byte followed by the 16-bit id. The caller must append a value of
  // that type next, and Stop once the struct's fields are done.
  Body& Field(int8_t type, int16_t id) { return Byte(type).I16(id); }
  Body& Stop() { return Byte(0); }
  Body& Byte(int8_t value) {
    bytes_ += static_cast<char>(value);
    return *this;
  }
  // Integers go high byte first: 1500 is written as 05 DC in hex.
  Body& I16(int16_t value) {
    bytes_ += static_cast<char>((value >> 8) & 0xFF);
    bytes_ += static_cast<char>(value & 0xFF);
    return *this;
  }
  Body& I32(int32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
    return *this;
  }
  // The length precedes the characters as four bytes, so "Zhao" starts with 00 00 00 04.
  Body& Text(const std::string& text) {
    I32(static_cast<int32_t>(text.size()));
    bytes_ += text;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

template <class R>
R Decode(const Body& body) {
  R record;
  core::ThriftExtension::Decode(body.Bytes(), record);
  return record;
}

// An empty result means the body decoded. Other exception types are not caught and fail the test.
template <class R>
std::string FailureOf(const Body& body) {
  try {
    Decode<R>(body);
  } catch (const protocol::ProtocolError& error) {
    return error.what();
  }
  return "";
}

TEST(ConfigRecordsTest, UnknownIdsAndUnexpectedWireTypesAreSkipped) {
  Body row;
  // The unknown field comes first on purpose: its four value bytes must be consumed, or the fields
  // behind it would be misread.
  row.Field(Body::kI32, 9).I32(77);  // no such field
  row.Field(Body::kI32, 1).I32(5);   // resId
  row.Field(Body::kI32, 2).I32(1);   // idName with the wrong wire type
  row.Field(Body::kString, 3).Text("a sword").Stop();
  ResourseDes des = Decode<ResourseDes>(row);
  EXPECT_EQ(des.ResId(), 5);
  EXPECT_FALSE(des.__isset.idName);
  EXPECT_EQ(des.Description(), "a sword");

  Body talk;
  talk.Field(Body::kI32, 1).I32(3).Stop();  // eventId sent as i32: skipped, so missing
  EXPECT_EQ(FailureOf<GeneralTalkItem>(talk), "required field EventId not set");
}

TEST(ConfigRecordsTest, RepeatedKeysKeepTheLastValueAndRequiredFieldsFailInOrder) {
  Body table;
  // A map starts with its key type, value type and entry count. Each entry is then a bare key and
  // a struct closed by its own Stop.
  table.Field(Body::kMap, 1).Byte(Body::kI16).Byte(Body::kStruct).I32(2);
  table.I16(4).Field(Body::kI16, 1).I16(4).Field(Body::kI16, 4).I16(100).Stop();
  table.I16(4).Field(Body::kI16, 1).I16(4).Field(Body::kI16, 4).I16(200).Stop();
  table.Stop();
  GeneralTalkItemList list = Decode<GeneralTalkItemList>(table);
  // Two entries were sent under key 4, but one remains, with the later duration of 200.
  ASSERT_EQ(list.Items().Count(), 1);
  EXPECT_EQ(list.Items().Get(4)->Duration(), 200);

  Body name;
  name.Field(Body::kString, 1).Text("Zhao").Stop();
  // The first name is present, so the error names the next required field.
  EXPECT_EQ(FailureOf<PlayerNameItemList>(name), "required field SecondName not set");

  Body noItems;
  noItems.Stop();
  // An empty body is accepted here, so this list does not require its items.
  EXPECT_EQ(FailureOf<DungeonLevelTipItemList>(noItems), "");
}

TEST(ConfigRecordsTest, WritingSkipsNullOptionalsAndRefusesNullRequiredOnes) {
  ResourseDes des(1);
  des.SetIdName(nullptr);
  // Setting null still marks the field as set; the writer has to look at the value as well as the
  // flag.
  EXPECT_TRUE(des.__isset.idName);
  std::string written = protocol::RecordCodec::Serialize(des);
  Body expected;
  expected.Field(Body::kI32, 1).I32(1).Stop();
  EXPECT_EQ(written, expected.Bytes());
  EXPECT_EQ(des.ToString(), "ResourseDes(, ResId: 1)");

  ResourseDesList list;
  try {
    protocol::RecordCodec::Serialize(list);
    FAIL() << "a list root without items was written";
  } catch (const protocol::ProtocolError& error) {
    EXPECT_STREQ(error.what(), "required field Items not set");
  }

  VTMapItem item;
  item.SetX(3);
  item.SetScale(1500);
  Body two;
  // Only the two fields that were set are written, and unset ones cost no bytes.
  two.Field(Body::kI16, 1).I16(3).Field(Body::kI16, 11).I16(1500).Stop();
  EXPECT_EQ(protocol::RecordCodec::Serialize(item), two.Bytes());
  VTMapItem read = Decode<VTMapItem>(two);
  EXPECT_TRUE(read.__isset.scale);
  EXPECT_FALSE(read.__isset.y);
  EXPECT_FALSE(read.__isset.id);
}

TEST(ConfigRecordsTest, TextFormsLeadWithASeparatorOnlyWhenTheFirstFieldIsRequired) {
  // The comma after the bracket is part of the expected text and must be kept.
  EXPECT_EQ(EvaluateItem(3, 1).ToString(), "EvaluateItem(, Id: 3, GroupId: 1)");
  VTBindLv4 lv4;
  EXPECT_EQ(lv4.ToString(), "VTBindLv4()");
  lv4.SetI8Val(-5);
  EXPECT_EQ(lv4.ToString(), "VTBindLv4(I8Val: -5)");
  EXPECT_EQ(VTTBase().ToString(), "VTTBase()");
  // Only the beginning is compared, so whatever follows the id is left open.
  EXPECT_EQ(VTMap(8).ToString().rfind("VTMap(, Id: 8", 0), 0u);
  VTVector point;
  point.SetX(1.5);
  EXPECT_EQ(point.ToString(), "VTVector(X: 1.5)");
}

}  // namespace
}  // namespace vt::data
