#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/campaign_road.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/dungeon/dungeon_general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class IVTSceneViewer;
class AccumulatedAwardStepItem;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::campaign {

class MultiplayerCampaignBattleControl;
class MultiplayerCampaignModeInviteView;

// One layer of the road: its name, a passed mark, and the look of the current layer (the first
// row of a page has a look of its own).
class MultiplayerCampaignLayerItem : public core::VTRefBehaviour {
 public:
  enum Element { Background = 1, NameLabel = 2, PassedMark = 3 };
  static constexpr int32_t kFirstSprite = 25010060;
  static constexpr int32_t kFirstCurrentSprite = 25010061;
  static constexpr int32_t kSprite = 25010070;
  static constexpr int32_t kCurrentSprite = 25010071;
  static constexpr int8_t kPassed = 1;

  Callback<void(Ref<MultiplayerCampaignLayerItem>, bool)> CurrentProgress;

  const Ptr<messages::VTQ_HuarongRoad>& Response() const { return response; }
  void SetResponse(Ptr<messages::VTQ_HuarongRoad> value) { response = std::move(value); }
  int32_t Index() const { return index; }
  void SetIndex(int32_t value) { index = value; }

  void Init(const Ptr<messages::VTQ_HuarongRoad>& d);
  void UpdateData();
  // Marks the row current and tells the screen, with `isInit` when the enemies must be placed.
  void CurrentLayer(bool isInit);
  void FirstLayerStyle();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_HuarongRoad> response;
  int32_t index = 0;
};

// The cooperative campaign road (its scene id is the screen row's): numbered layers fought one
// after the other, five to a page; the current layer's enemy power, drops and enemies on the
// stage; the accumulated award steps; an ally invited for the next fight; sweeping and the drop
// list. Every outcome is the server's: the screen plays it.
class MultiplayerCampaignRoadView : public ui::VTSceneViewer<messages::VTQ_HuarongRoadAllResponse> {
 public:
  static constexpr int kSceneId = 62920;
  enum Element {
    StepGrid = 1,
    StepTemplate = 2,
    DropAnchor = 3,
    OwnPowerLabel = 10,
    EnemyPowerLabel = 11,
    StartButton = 24,
    InviteButton = 25,
    SweepButton = 26,
    StepsButton = 28,
    LayerGrid = 100,
    LayerTemplate = 101,
    Stage = 500,
    FlyPanel = 5000,
    FlyParent = 5001,
    CloseButton = 900
  };
  enum Key {
    StartKey = 101,
    InviteKey = 102,
    SweepKey = 103,
    StepsKey = 104,
    DropsKey = 105,
    PreviewKey = 107,
    CloseKey = 900
  };
  enum ReqType : int8_t {
    FightReq = 1,
    AllyListReq = 2,
    InviteReq = 3,
    SweepTipReq = 4,
    SweepReq = 5,
    DropListReq = 6,
    MoreLayersReq = 7,
    StepsReq = 8
  };
  enum Answer : int8_t {
    FullState = 0,
    FightResult = 1,
    AllyList = 2,
    AllyAccepted = 3,
    SweepTip = 4,
    SweepResults = 5,
    DropList = 6,
    MoreLayers = 7,
    Steps = 8
  };
  // A page of the road; fewer known layers than this ask for more.
  static constexpr int kPageSize = 5;
  static constexpr int kMoreLayersBelow = 9;
  static constexpr int32_t kPreviewTitle = 6126;
  static constexpr float kDropScale = 0.7f;
  static constexpr float kDropListOffset = -328.0f;
  // The flying award icon: to its step, a pause, then it grows and fades.
  static constexpr float kFlySeconds = 0.3f;
  static constexpr float kFlyPause = 0.2f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kFadeScale = 1.2f;
  static constexpr int kCellIcon = 2;

  std::vector<Ref<MultiplayerCampaignLayerItem>> layerItems;
  std::vector<Ref<ui::AccumulatedAwardStepItem>> accumulativeItems;
  List<Ptr<messages::VTQ_HuarongRoad>> passDataList;
  int32_t sweepLayerId = 0;
  int32_t _allyUserId = 0;
  Ref<MultiplayerCampaignLayerItem> current;
  Ref<ui::ResourcePrefabControl> control;
  Ref<MultiplayerCampaignModeInviteView> inviteView;
  Ref<ui::IVTSceneViewer> suppressView;
  // The sweep offer last handed to the tip: its count dialog is the one bound to it.
  Ptr<messages::VTQ_DungeonGeneralClearResponse> sweepOffer;

  void OnFunction(int code);
  void CurrentProgressPass(Ref<MultiplayerCampaignLayerItem> layerItem, bool isInit);
  void FillPassData();
  void FillAccumulativeAward(std::function<void(ui::AccumulatedAwardStepItem&)> onUpdate);
  // The flying icon of a step whose progress grew.
  void FlyAward(ui::AccumulatedAwardStepItem& row);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  Ref<MultiplayerCampaignBattleControl> BattleStage();
  void FillSteps(const Ptr<messages::VTQ_HuarongRoadAllResponse>& answer,
                 std::function<void(ui::AccumulatedAwardStepItem&)> onUpdate);
  void WonFight(const Ptr<messages::VTQ_HuarongRoadAllResponse>& answer);
  void LostFight(int32_t layerId);
  void UpdateSweepButton();
  void SetButton(int id, bool normal);
  Ref<MultiplayerCampaignLayerItem> FirstOpenRow() const;
  void AskMoreLayers();
  void OpenInvite();
  void OpenSweepTip();
  void OpenDropList();
  void ShowSweepTip(const messages::VTQ_HuarongRoadAllResponse& answer);
  void ShowSweepResults(const messages::VTQ_HuarongRoadAllResponse& answer);
  Ptr<app::OutEventParam> OnSweepCountDialog(const Ptr<app::InputEventParam>& param);
  void LoadDrops(const Ptr<messages::VTQ_HuarongRoad>& layer);

  bool loadingDrops = false;
};

}  // namespace vt::campaign
