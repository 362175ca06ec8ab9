#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "protocol/general/source_finder.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::generals {

class FindItemListView;

// The item-source finder (scene 68001): the item looked up with the player's count and the count
// asked for, the status of a currency where one is configured, and the server's sources of it by
// kind. Many screens open it through its three entry points.
class FindView : public ui::VTSceneViewer<messages::VTQ_FindAllResponse>,
                 public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kGeneralFinder;
  enum Element {
    ItemCell = 1,
    CurrencyLabel = 2,
    LimitLabel = 3,
    GroupList = 11,
    ScrollPanel = 12,
    GroupTemplate = 13,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  // One count in an item cell that asks for some: "held/asked", in the cell's own pair where the
  // cell shows one for that need, else in the held count's corner; the corner of the count asked
  // for left empty. Below 1 asked for, the held count alone.
  static void ShowHeldOfAsked(ui::ItemCellView& cell, int64_t held, int32_t asked);
  // The parts of the item cell that show the count asked for.
  static constexpr int kRequiredPart = 8;
  static constexpr int kRequiredFrame = 9;
  static constexpr int kHaveNeedText = 1005;
  // The cell's corner numbers: the count held, and the count asked for.
  static constexpr int kCountPart = 6;
  static constexpr int kNeedPart = 7;
  // Width of the name under the looked-up item's cell.
  static constexpr int kCellNameWidth = 200;
  static constexpr int kCellNamePart = 1;
  static constexpr int kShardsText = 2011;
  static constexpr int32_t kCurrencyIcons = 100043;
  static constexpr int32_t kCurrencyNames = 100044;
  static constexpr int32_t kCurrencyFormats = 100047;
  static constexpr int32_t kCurrencyAttributes = 100048;
  static constexpr int32_t kCurrentAttributes = 100018;
  static constexpr int32_t kLimitAttributes = 100049;
  static constexpr int32_t kGeneralItemOffset = 90000;
  static constexpr int8_t kShardGoodsType = 8;
  static constexpr const char* kOverColour = "[ff7843ff]";
  static constexpr const char* kPlainColour = "[E1D19BFF]";

  int32_t itemId = 0;
  int8_t resType = 0;
  std::vector<Ref<FindItemListView>> items;

  static void OpenFindGeneral(int32_t generalId);
  static void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>& resp, int32_t reqNum);
  static void OpenFindVirtualMoney(int8_t resType);

  void SetData(const Ptr<messages::VTQ_ResourceResponse>& response, int32_t reqNum);
  void _OnFunction(int keyEvent) override;
  void OnBack() override;

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override {
    (void)itemNum, (void)instanceId, (void)itemId, (void)item;
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  bool listening_ = false;
  int32_t reqNum_ = 0;
};

}  // namespace vt::generals
