/*
 * These tests check how PlayerData joins 32-bit attribute values with their 64-bit forms, which
 * travel under the negated attribute id: -8 carries the long value of attribute 8. The rules are
 * run through a callback per merged record, a merged table, a list of server records, and a typed
 * read of one attribute. The functions tested are static and the tests need no fixture or
 * services.
 */
#include <map>

#include <gtest/gtest.h>

#include "app/data/player_data.h"
#include "protocol/general/general_attribute.h"
#include "protocol/session/player_attribute.h"

namespace vt::app {
namespace {

using messages::UpdateGeneralAttributeResponse;
using messages::UpdatePlayerAttributeResponse;

// One merged record in a form that is easy to compare: the value widened to 64 bits, and whether
// it came from the long field.
struct Reported {
  bool isLong = false;
  int64_t value = 0;
};

// Runs the callback form for general 7 and gathers the records by attribute id. The lambda
// captures the local map by reference, so the records must arrive before the call returns.
std::map<int, Reported> Merge(const Map<int8_t, int32_t>& oldDict,
                              const Map<int8_t, int64_t>& newDict) {
  std::map<int, Reported> reported;
  PlayerData::GeneralI32ToI64(
      7, oldDict, newDict,
      Unbound<void(int32_t, const PlayerData::GeneralAttribute&)>(
          [&](int32_t general, const PlayerData::GeneralAttribute& record) {
            EXPECT_EQ(general, 7);
            EXPECT_EQ(record->General_id(), 7);
            // The set flag, not the size of the value, decides which of the two fields is read.
            bool isLong = record->__isset.attribute_value_long;
            reported[record->Attribute_id()] = {
                isLong, isLong ? record->Attribute_value_long() : record->Attribute_value()};
          }));
  return reported;
}

TEST(PlayerDataTest, MergedGeneralAttributesKeepOneEntryPerId) {
  const int64_t big = 5000000000LL;
  // Id -1 replaces the 100 of id 1 with 5000000000, while id 2 has no long form and stays 32-bit.
  // Left unmerged, -1 would make a third entry.
  auto merged = Merge(Map<int8_t, int32_t>{{1, 100}, {2, 5}}, Map<int8_t, int64_t>{{-1, big}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_TRUE(merged[1].isLong);
  EXPECT_EQ(merged[1].value, big);
  EXPECT_FALSE(merged[2].isLong);
  EXPECT_EQ(merged[2].value, 5);

  // A negative id with no 32-bit partner is dropped: nothing is reported under -3 or 3.
  auto dropped = Merge(Map<int8_t, int32_t>{{2, 5}}, Map<int8_t, int64_t>{{-3, 7}});
  EXPECT_EQ(dropped.size(), 1u);
  EXPECT_TRUE(dropped.contains(2));

  // A positive id in the 64-bit table needs no partner, and the old table may be null. As 9 fits
  // into 32 bits, it is reported in the plain field.
  auto added = Merge(nullptr, Map<int8_t, int64_t>{{4, 9}});
  EXPECT_FALSE(added[4].isLong);
  EXPECT_EQ(added[4].value, 9);
}

TEST(PlayerDataTest, AValueBeyondThirtyTwoBitsIsNotCutShort) {
  // Cut to its low 32 bits, 9000000000 would read 410065408.
  auto merged = Merge(nullptr, Map<int8_t, int64_t>{{4, 9000000000LL}});
  EXPECT_TRUE(merged[4].isLong);
  EXPECT_EQ(merged[4].value, 9000000000LL);
}

TEST(PlayerDataTest, MergeIntoATable) {
  Map<int8_t, int64_t> combined;
  // The table form follows the same rules: -1 overwrites the value of id 1 with 8, and -2 finds no
  // id 2 and is left out.
  PlayerData::GeneralI32ToI64(Map<int8_t, int32_t>{{1, 1}}, Map<int8_t, int64_t>{{-1, 8}, {-2, 3}},
                              combined);
  EXPECT_EQ(combined.Count(), 1);
  EXPECT_EQ(combined.Get(1), 8);
}

// Leaves both value fields unset, so each test decides which form a record carries and the set
// flags tell it truthfully.
Ptr<UpdateGeneralAttributeResponse> General(int g, int id) {
  auto record = MakePtr<UpdateGeneralAttributeResponse>();
  record->SetGeneral_id(g);
  record->SetAttribute_id(static_cast<int16_t>(id));
  return record;
}

TEST(PlayerDataTest, ServerListMovesTheLongFormIntoTheFirstRecordOfItsId) {
  auto first = General(1, 3);
  first->SetAttribute_value(10);
  auto wide = General(1, -3);
  wide->SetAttribute_value_long(9000000000LL);
  auto repeated = General(1, 3);
  repeated->SetAttribute_value(11);
  auto lone = General(2, -5);
  lone->SetAttribute_value_long(7);
  // Ids 3, -3 and 3 of general 1 become one record, and the later plain 11 does not displace the
  // long value. Unlike in the dictionary form, the lone -5 of general 2 is kept and turned into id
  // 5.
  auto merged =
      PlayerData::GeneralI32ToI64(List<PlayerData::GeneralAttribute>{first, wide, repeated, lone});
  ASSERT_EQ(merged.Count(), 2);
  EXPECT_EQ(merged[0], first);
  // The surviving record is the caller's own, changed in place. Its plain value is cleared when
  // the long one moves in, so a reader going by the set flags finds a single form.
  EXPECT_FALSE(first->__isset.attribute_value);
  EXPECT_EQ(first->Attribute_value(), 0);
  EXPECT_EQ(first->Attribute_value_long(), 9000000000LL);
  EXPECT_EQ(merged[1]->Attribute_id(), 5);
  EXPECT_EQ(merged[1]->Attribute_value_long(), 7);
}

TEST(PlayerDataTest, AttributeValuesAreReadWithTheTypeAsked) {
  auto level = MakePtr<UpdatePlayerAttributeResponse>();
  level->SetAttribute_id(3);
  level->SetAttribute_value(30);
  auto money = MakePtr<UpdatePlayerAttributeResponse>();
  money->SetAttribute_id(8);
  money->SetAttribute_value(1);
  auto moneyLong = MakePtr<UpdatePlayerAttributeResponse>();
  moneyLong->SetAttribute_id(-8);
  moneyLong->SetAttribute_value_long(6000000000LL);
  auto name = MakePtr<UpdatePlayerAttributeResponse>();
  name->SetAttribute_id(20);
  name->SetAttribute_str("Cao");
  List<PlayerData::PlayerAttribute> list{level, money, moneyLong, name};
  EXPECT_EQ(PlayerData::GetAttributeValue<int32_t>(list, 3), 30);
  EXPECT_EQ(PlayerData::GetAttributeValue<int64_t>(list, 8), 6000000000LL);
  // Reading is not free of side effects: asking for id 8 merged the -8 record into `money` and
  // cleared its plain value.
  EXPECT_FALSE(money->__isset.attribute_value);
  EXPECT_EQ(PlayerData::GetAttributeValue<std::string>(list, 20), "Cao");
  // An id that is not in the list reads as zero.
  EXPECT_EQ(PlayerData::GetAttributeValue<int32_t>(list, 99), 0);
}

}  // namespace
}  // namespace vt::app
