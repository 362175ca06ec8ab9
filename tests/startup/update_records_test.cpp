/*
 * Pins the text form of two update records and the refusal to serialize a version list whose items
 * were not set.
 */
#include <gtest/gtest.h>

#include "protocol/config/url_tables.h"
#include "protocol/config/version_item.h"
#include "protocol/runtime/protocol_error.h"
#include "protocol/runtime/record_codec.h"

namespace vt::startup {
namespace {

TEST(UpdateRecordsTest, TextFormsAndRequiredFields) {
  data::VersionItem item("ConstStringDict");
  item.SetLocalPath("Configure/thrift/a.bytes");
  // The unset field before VersionName still leaves its comma in the text.
  EXPECT_EQ(item.ToString(),
            "VersionItem(, VersionName: ConstStringDict, LocalPath: Configure/thrift/a.bytes)");
  data::VTResItem res;
  res.SetName("hero");
  res.SetHash("00");
  EXPECT_EQ(res.ToString(), "VTResItem(Name: hero, Hash: 00)");

  data::VersionItemList noItems;
  EXPECT_THROW(protocol::RecordCodec::Serialize(noItems), std::exception);
}

}  // namespace
}  // namespace vt::startup
