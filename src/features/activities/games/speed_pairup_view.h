#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/pairup_idiom.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::activities {

class SpeedPairupItem;
class SpeedPairupRewardItem;

// The speed pairing (scene 6907914): a board of face-down cards hiding pairs of rewards. The
// player turns two, the server says whether they pair; a pair stays open and marked, a mismatch
// turns back down, and every try uses one of a few attempts. Milestones by pairs found are claimed
// once reached. The server owns every rule; the screen shows the board and sends the choices.
class SpeedPairupView : public ui::VTSceneViewer<messages::VTQ_SpeedPairupResponse> {
 public:
  static constexpr int kSceneId = 6907914;
  enum Element {
    CardGrid = 1,
    MilestoneLabel = 3,
    AttemptsLabel = 4,
    MilestoneList = 5,
    CardTemplate = 10,
    MilestoneTemplate = 20,
    PayStartButton = 100,
    StartButton = 101,
    HelpButton = 102,
    GotoLabel = 300,
    CostMount = 999
  };
  enum Key { PayStartKey = 100, StartKey = 101, HelpKey = 102, CloseKey = 900 };
  enum RespType : int8_t { Opening = 0, Started = 1, Judged = 2, Claimed = 3, PaidStarted = 4 };
  enum Operation : int8_t { StartOperation = 1, PairOperation = 2, PaidStartOperation = 4 };
  enum ActivityState : int32_t { NotStarted = 0, Playing = 1, Over = 2 };
  static constexpr int32_t kPair = 1;
  static constexpr int kMilestoneText = 6335;
  static constexpr int kAttemptsText = 6336;
  static constexpr int kOverText = 6337;
  static constexpr int kNoAttemptsText = 6343;
  static constexpr int kFoundMarker = 6801904;
  static constexpr float kPairRequestDelay = 0.8f;
  static constexpr float kTurnBackDelay = 1.0f;
  static constexpr float kNextTryDelay = 0.3f;

  Ref<SpeedPairupItem> currentClick;
  std::vector<Ref<SpeedPairupItem>> SpeedPairupItems;
  std::vector<Ref<SpeedPairupRewardItem>> SpeedPairupRewardItems;
  List<Ptr<messages::SpeedPairupRewardInfo>> SpeedPairupRewardInfos;
  List<Ptr<messages::SpeedPairup>> upLists;
  std::vector<int32_t> indexList;
  Ref<ui::ConsumablePrefabControl> control;
  int32_t _lossPairUpNumber = 0;
  int32_t _activityState = 0;
  std::string _helpContent;

  void HandleGotoMsg(const std::string& text) override;
  void OnClickCard(SpeedPairupItem& card);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void RefreshActivityState();
  void RefreshCards(bool isInit);
  void RefreshMilestones();
  void RefreshCost();
  void RefreshShow();
  void RefreshCount();
  void RefreshMilestoneLabel();
  void PairResult();
  void TurnBack();
  void ClaimMilestone(SpeedPairupRewardItem& milestone);
  void EnableCost(bool owned);
  bool loadingCost = false;
};

// A card of the board: face down, turned up, or found; its face holds the reward under it.
class SpeedPairupItem : public core::VTRefBehaviour {
 public:
  enum Element { Collider = 1, Face = 10, TurnUp = 51, TurnDown = 52, Found = 100 };
  enum State : int32_t { FaceDown = 0, FoundState = 1 };

  Ptr<messages::SpeedPairup> Resp;
  std::function<void(SpeedPairupItem&)> OnClickCard;
  int32_t Index = 0;
  int32_t State = 0;
  Ref<ui::ItemCellView> _cacheItem;

  void Init(const Ptr<messages::SpeedPairup>& speedPairup, bool isInit);
  void CardOpen();
  void CardClose();
  void LuckyOpen();
  void BadOpen(std::function<void()> waitCallback);
  void EnableCardCollider(bool isEnable);
  // The found marker on the face, loaded once.
  void ShowFoundMarker();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  void ShowFace(bool shown);
  bool loadingCell = false;
  bool loadingMarker = false;
  Ref<engine::SceneObject> marker;
};

// A milestone: the pairs it needs, its rewards, and its claimable or claimed marks.
class SpeedPairupRewardItem : public core::VTRefBehaviour {
 public:
  enum Element { NumberLabel = 1, ClaimableMark = 2, ClaimableGlow = 3, Rewards = 10 };

  Ptr<messages::SpeedPairupRewardInfo> Resp;
  std::function<void(SpeedPairupRewardItem&)> OnClickCard;
  std::vector<Ref<ui::ItemCellView>> itemData6s;
  Ref<engine::SceneObject> _object;

  void Init(const Ptr<messages::SpeedPairupRewardInfo>& info);

 private:
  bool loadingMarker = false;
};

}  // namespace vt::activities
