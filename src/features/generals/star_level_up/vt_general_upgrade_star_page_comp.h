#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "protocol/general/star_up.h"
#include "protocol/item/weapon.h"
#include "state/package_mgr.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::generals {

// The star-up page of the general detail screen: the general now and at its next star, what each
// brings, the shards held against those needed, the items a star costs and the button that asks
// for it. The server's star-up answer rebinds the page; the star-up tip is the answer's own.
class VTGeneralUpgradeStarPageComp
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralAdvanceAllResponse>,
      public ui::IGeneralPage,
      public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  // The cost cells read at the theme's sizes, counts included.
  static constexpr float kCostCellScale = 0.75f;
  enum Element {
    CurrentIconMount = 1,
    NextIconMount = 2,
    NextArrow = 3,
    ShardBar = 4,
    ShardLabel = 5,
    NextColumn = 9,
    TopStarMark = 10,
    StarLevelUpButton = 11,
    CurrentAttack = 101,
    CurrentDefense = 102,
    CurrentSoldiers = 103,
    CurrentPower = 104,
    NextAttack = 201,
    NextDefense = 202,
    NextSoldiers = 203,
    NextPower = 204,
    // The rows that only a general with an advance record fills, and what shows instead.
    ShardRow = 6,
    PowerRow = 105,
    CostMount = 300,
    OpenAnimation = 500
  };
  enum Key { StarLevelUpKey = 1, FindShardsKey = 2 };
  static constexpr int16_t kAdvanceAnswer = 313;
  static constexpr int kHaveNeedText = 1005;
  static constexpr int8_t kStarLevelUp = 1;
  static constexpr int32_t kIconCard = 100020000;
  static constexpr float kIconScale = 1.2f;

  Ref<ui::VTGeneralIconItem> currentIcon;
  Ref<ui::VTGeneralIconItem> nextIcon;
  int32_t cacheStarLevel = -1;
  Ptr<messages::VTQ_GeneralResponse> General;
  Ptr<messages::VTQ_GeneralAdvanceInfoResponse> OldResponse;
  Ref<ui::ConsumablePrefabControl> control;

  // The bag's count of the general's shards, with the items that stand in for them.
  static int32_t ShardsHeld(const messages::VTQ_GeneralResponse& general);

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  int32_t GeneralId() const { return _generalId; }
  void SetGeneralId(int32_t value);
  void SetData(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& advance);
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override {
    (void)itemNum, (void)instanceId, (void)itemId, (void)item;
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void updateItemNum(bool rebuildList);
  int32_t FirstItemId() const;
  void BindIcons();
  void OnIconLoaded(Ref<ui::VTGeneralIconItem> icon, bool current);
  void ShowValues(const messages::VTQ_GeneralAdvanceInfoResponse& advance);
  void ShowNothing();
  void ShowRecordRows(core::IVTRefData& table, bool shown);
  Ptr<app::OutEventParam> OnTipClosed(const Ptr<app::InputEventParam>& param);

  int32_t _generalId = 0;
  int32_t listenedItem_ = 0;
  bool iconsLoading_ = false;
  bool listLoading_ = false;
};

}  // namespace vt::generals
