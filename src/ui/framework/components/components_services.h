#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::core {
class IVTRefDataMono;
}

namespace vt::protocol {
class TBase;
}

namespace vt::messages {
class VTQ_BagResponse;
class VTQ_ResourceResponse;
class VTQ_WuQiBagResponse;
}  // namespace vt::messages

// What the shared components ask of the features built on them: the item tip, the item-source
// finder, the equipment bag and the player cards. Each is found through `core::VTServices`; with
// nothing installed a query answers its default and a command does nothing.
namespace vt::ui {

class ItemCellView;

// The floating tip that describes the item a cell shows.
class IItemTips : public core::IService {
 public:
  virtual void ShowItemTip(ItemCellView& cell) = 0;
};

// Where to get more of an item: the finder screen for a record and a required number (0: the
// record's extra number).
class IItemSourceFinder : public core::IService {
 public:
  virtual void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>& record,
                            int32_t required) = 0;
  // Where the shards of a general are found.
  virtual void OpenFindGeneral(int32_t generalId) { (void)generalId; }
};

// Another player's information view.
class IPlayerCards : public core::IService {
 public:
  virtual void OpenPlayerInfoView(int32_t userId) = 0;
};

// The bag screen as its rows see it: it receives their taps, judges combine maps and keeps the
// rows' cells among its pooled units.
class IBagView {
 public:
  virtual ~IBagView() = default;
  virtual void OnSelection(const Ptr<protocol::TBase>& record) = 0;
  // Whether the bag holds at least the listed count of each item of the item's combine map.
  virtual bool CheckCombineMap(const Ptr<messages::VTQ_BagResponse>& item) = 0;
  virtual core::IVTRefDataMono& PoolOwner() = 0;
};

template <class I>
Ptr<I> FindComponentService() {
  return core::VTServices::Find<I>();
}

}  // namespace vt::ui
