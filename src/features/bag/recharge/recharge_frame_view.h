#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/vip_recharge.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

// The recharge frame (scene 60223): the player's VIP level and the progress to the next one over
// three tabs, the recharge offers, the VIP privilege pages and the recharge log.
class RechargeFrameView : public ui::VTSceneViewer<messages::VTQ_RechargeVipAllResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kRechargeFrame;
  enum Element {
    TitleLabel = 1,
    MissingExpLabel = 2,
    NextLevelLabel = 3,
    ProgressSlider = 4,
    ProgressLabel = 5,
    VipLevelLabel = 6,
    PrivilegeTab = 50,
    ShopTab = 51,
    LogTab = 52,
    // The child panel of open type t is element kPanelBase + t.
    ShopPanel = 101,
    PrivilegePanelElement = 102,
    LogPanel = 103,
    CloseButton = 900
  };
  enum Key { PrivilegeKey = 1, ShopKey = 2, LogKey = 3, CloseKey = 900 };
  enum OpenType : int8_t { NoPanel = 0, ShopPage = 1, PrivilegePage = 2, LogPage = 3 };
  enum RespType : int8_t { FullState = 0, GiftBought = 2, GiftClaimed = 3, Progress = 4 };
  static constexpr int kPanelBase = 100;
  // "{0}/{1}": the progress points and the points of the next level.
  static constexpr int32_t kProgressText = 1005;
  static constexpr float kProgressSeconds = 0.25f;

  using OpenMap = Map<int8_t, Ptr<messages::VTQ_RechargeVipResponse>>;

  void ShowPanel(int id);
  void ShowChildPanel(int8_t openType);
  void FillVipData();
  void CheckRedDot();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  const OpenMap& LocalDict() const { return localDict; }
  Ref<engine::Component> Panel() const { return panel; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  static int TabOf(int8_t openType);
  int32_t ShownVipLevel() const;

  // The pages of the last full state; the privilege pages keep references into it.
  OpenMap localDict;
  Ref<engine::Component> panel;
  bool shownSinceRecord = false;
};

// The recharge log tab: what it shows is its template's.
class RechargeLogPanel : public core::VTRefBehaviour {
 public:
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::bag
