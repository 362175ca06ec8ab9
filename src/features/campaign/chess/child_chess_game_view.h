#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/campaign/board/board_avatar.h"
#include "features/campaign/board/board_buff_item.h"
#include "features/campaign/board/board_map.h"
#include "features/campaign/board/board_score_box_item.h"
#include "features/campaign/board/board_site_item.h"
#include "protocol/family/military_flag.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign {

// The pieces of the children's board: a cell, the children's team, a score box and a buff cell.
class ChildChessGamePositionItem : public board::BoardSiteItem {};
class ChildChessGameAvatar : public board::BoardAvatar {};
class ChildChessGameScoreBoxItem : public board::BoardScoreBoxItem {};
class ChildChessGameBuffItem : public board::BoardBuffItem {};

// One prop of the children's board: a tap offers to use it.
class ChildChessGameMedicamentItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1 };
  static constexpr int8_t kUseProp = 2;

  void Init(const Ptr<messages::VTQ_ResourceResponse>& record);
  void _OnFunction(int keyEvent) override;

 private:
  Ptr<messages::VTQ_ResourceResponse> record;
  Ref<ui::ItemCellView> _item;
  bool loading = false;
};

// The children's board game: the team of children walks a board of cells joined by lines, meets
// events, fights and buffs there, gathers points that open score boxes, uses props and races a
// count-down. The server decides everything; the board shows its answers and sends the taps.
class ChildChessGameView : public ui::VTSceneViewer<messages::VTQ_MilitaryFlagResponse>,
                           public board::BoardMap,
                           public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int32_t kSceneId = 69021;
  enum Element { PropCountLabel = 6, PropTemplate = 10, PropList = 11 };
  enum Key { TeamKey = 100, PropTaskKey = 101, BossDropKey = 102, LotteryKey = 103 };
  enum Operation : int8_t {
    WholeBoard = 0,
    MoveSite = 1,
    UseProp = 2,
    SettleEvent = 3,
    ClaimScoreBox = 4,
    ShowTeam = 5,
    ShowBossDrops = 6,
    OpenLottery = 7,
    LotteryChance = 9,
    TimeUp = 100
  };
  enum Scene : int32_t { FightScene = 69023, EventScene = 69024, DetailScene = 69028 };
  static constexpr int32_t kPropCountText = 7113;
  static constexpr int32_t kIntegralText = 7115;
  static constexpr int32_t kSurplusText = 7116;
  static constexpr float kWalkSeconds = 0.2f;

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  Ptr<app::OutEventParam> CloseRewardView(const Ptr<app::InputEventParam>& param);
  // Puts the team on the answer's cell and shows its event (the template may bind it).
  void OnTransfer();
  void _OnFunction(int keyEvent) override;
  void OnUnload() override;
  // Back from a battle that replaced every screen: the board asks for its state again.
  void _OnRevert() override;

  const std::vector<Ref<ChildChessGameMedicamentItem>>& Props() const {
    return childChessGameMedicamentItems;
  }

  static void Send(int8_t operation, int32_t cellId = 0, int32_t goodsId = 0, int32_t integral = 0);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

  core::VTBaseRefBehaviour& BoardOwner() override { return *this; }
  void SendMove(int32_t cellId) override { Send(MoveSite, cellId); }
  void SendClaim(int32_t integral) override { Send(ClaimScoreBox, 0, 0, integral); }
  int32_t BuffDetailScene() const override { return DetailScene; }
  void OnArrived() override;
  void CloseBoard() override { OnBack(); }
  // The board asks for its own state when it opens: the same ask carried by the goto that opened
  // it is not sent again, since its answer would come later, in the middle of a move.
  void HandleGotoCmd(Ptr<data::VTGotoCmd> cmd, Ptr<data::VTGotoCmdList> data, int index,
                     Callback<void()> onFinish) override;

 private:
  void ShowFullState(const messages::VTQ_MilitaryFlagResponse& answer);
  void OpenEventDialog(const Ptr<messages::VTQ_MilitaryFlagResponse>& answer, bool fightFlag);
  void TriggerSpecialEvent(const Ptr<messages::VTQ_MilitaryFlagResponse>& answer);
  void OpenEvent(int32_t sceneId, int32_t buttonCode, bool settleOnClose);
  void SetUseProps(const messages::VTQ_MilitaryFlagResponse& answer);
  void OpenSubView(int32_t sceneId, Operation operation);

  int32_t _questType = 0;
  Ptr<messages::MilitaryFlagEventInfo> _militaryFlagEventInfo;
  // The answer of the move under way: its event opens on arrival, whatever came meanwhile.
  Ptr<messages::VTQ_MilitaryFlagResponse> moveAnswer;
  std::vector<Ref<ChildChessGameMedicamentItem>> childChessGameMedicamentItems;
};

}  // namespace vt::campaign
