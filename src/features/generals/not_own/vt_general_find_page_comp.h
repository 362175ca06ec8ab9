#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"
#include "protocol/general/source_finder.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class FindItemListView;

// The page of a general's view that tells where its shards are found: the server's places by
// kind, as the item-source finder lists them.
class VTGeneralFindPageComp : public core::VTRefThriftBehaviour<messages::VTQ_FindAllResponse>,
                              public ui::IGeneralPage {
 public:
  enum Element { KindTable = 1, KindTemplate = 2 };
  static constexpr int16_t kFindAnswer = 316;
  static constexpr int8_t kItemLookup = 0;
  static constexpr int32_t kGeneralItemOffset = 90000;

  Ptr<messages::VTQ_GeneralResponse> General;
  std::vector<Ref<FindItemListView>> rows;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  int32_t GeneralId() const { return _generalId; }
  void SetGeneralId(int32_t value);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  int32_t _generalId = 0;
};

}  // namespace vt::generals
