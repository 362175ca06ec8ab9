#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/server_info.h"
#include "protocol/config/url_tables.h"

namespace vt::startup {

// The server address table and the choice of the record the running client uses: the store
// review's record while the build is under review, the SDK zone's row, the publisher's own
// record, or the row chosen when the table loaded.
class URLMgr : public core::DefaultThriftDictDataManager<data::VTURLItemList, data::VTURLItem,
                                                         int32_t, URLMgr> {
 public:
  // Constant-dictionary tables of the row by publisher id, under review and otherwise.
  static constexpr int kReviewUrlIdByPublisher = 500011;
  static constexpr int kUrlIdByPublisher = 500006;
  static constexpr int32_t kJapaneseRow = 303;
  static constexpr int32_t kFallbackRow = 200;

  URLMgr() { _versionName = "VTURLItemList"; }

  void Load() override;
  // The record in use; null when the table has neither the chosen row nor the fallback row.
  // Servers named by the program's settings (`startup::VTStartSettings`) replace the record's.
  Ptr<data::VTURLItem> Current();
  int32_t ID() const { return id_; }

 private:
  int32_t DefaultId();
  Ptr<data::VTURLItem> Choose();

  int32_t id_ = 0;
};

}  // namespace vt::startup
