#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// One weapon a general may wear (scene 68002): the weapon with its first attribute, the material
// it is made of held against the count needed, its money cost and the level it asks for. The
// button finds the material while it is short, and otherwise wears the weapon, or hands that back
// to the opener that asked.
class GeneralWeaponInfoView : public ui::VTSceneViewerDoubleResponse<messages::WeaponDetailResponse,
                                                                     messages::VTQ_GeneralResponse>,
                              public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int kSceneId = 68002;
  enum Element {
    ActionButton = 20,
    LevelLabel = 21,
    CostLabel = 22,
    WeaponCell = 100,
    MaterialCell = 101,
    CloseButton = 900
  };
  enum Key { ActionKey = 20, CloseKey = 900 };
  static constexpr int kCellName = 1;
  static constexpr int kCellDesc = 5;
  static constexpr int kCellTextWidth = 180;
  static constexpr int32_t kAttributeText = 1017;
  static constexpr int32_t kLevelText = 20201;
  static constexpr int32_t kFindText = 20202;
  static constexpr int32_t kWearText = 20203;
  static constexpr int32_t kNoMoneyText = 50004;
  static constexpr int32_t kMessagePriority = 60;
  static constexpr int64_t kPlainCostBelow = 99999;
  static constexpr int8_t kWear = 8;

  bool canWear = false;
  Ptr<messages::VTQ_ResourceResponse> res;
  Callback<void()> OnCompound;

  // Opens the view on `weapon`; with a general it wears the weapon itself, else `onCompound`
  // does.
  static void Open(const Ptr<messages::WeaponDetailResponse>& weapon,
                   const Ptr<messages::VTQ_GeneralResponse>& general, Callback<void()> onCompound);

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnInit2() override;
  void _OnDestroy() override;

 private:
  void UpdateLevelLabel();

  int32_t listenedItem_ = 0;
};

}  // namespace vt::generals
