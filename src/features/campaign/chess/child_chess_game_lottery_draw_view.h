#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "features/campaign/board/board_lottery.h"
#include "features/campaign/board/board_lottery_item.h"
#include "protocol/family/military_flag.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// One card of the children's lottery: the reward it covers.
class ChildChessGameLotteryDrawItem : public board::BoardLotteryItem {
 public:
  static constexpr float kCellScale = 0.78f;

  // `update` is the prize a picked card opens on: the face keeps its alpha.
  void Init(const Ptr<messages::DrawResourceResponse>& record, bool update);
};

// The children's board's lottery (scene 69027). Cards of the rewards drift across a strip;
// paying the cost covers and shuffles them and the player picks one, which opens on the prize
// the server drew. Or the prize is shown and three digits roll to the number the server drew.
// The server decides every result; the window animates its answers.
class ChildChessGameLotteryDrawView : public ui::VTSceneViewer<messages::VTQ_MilitaryFlagResponse>,
                                      public board::BoardLottery {
 public:
  static constexpr int32_t kSceneId = 69027;
  enum Element { CardStrip = 1, CardTemplate = 2 };
  // The prize trades places to become this card when there are more cards than this.
  static constexpr int kPrizeCard = 2;
  static constexpr float DEAY_LOWER_TIME = 0.05f;
  static constexpr float kDriftSpeed = 40.0f;
  static constexpr float kDriftWrapDistance = 8.0f;
  static constexpr float kShuffleSpeed = 600.0f;

  const std::vector<Ref<ChildChessGameLotteryDrawItem>>& Cards() const {
    return chessGameLotteryDrawItems;
  }
  bool Moving() const { return _isMoveItem; }
  bool Shuffling() const { return _isTap; }
  float Speed() const { return _speed; }
  float EndDistance() const { return _endDis; }

  void _OnFunction(int keyEvent) override;
  void Update() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

  core::VTBaseRefBehaviour& LotteryOwner() override { return *this; }
  void SendDraw() override;
  void CloseLottery() override { OnBack(); }

 private:
  void StateAnswer(const messages::MilitaryFlagDrawInfo& draw);
  void DrawAnswer(const messages::MilitaryFlagDrawInfo& draw);
  void SetLayout(int32_t drawType);
  Ptr<messages::DrawResourceResponse> FirstPrize() const;
  void ShowPrizeOfCards();
  float CellWidth();
  void BindCard(ChildChessGameLotteryDrawItem& card, const Ptr<messages::DrawResourceResponse>& r);
  void StartShuffle();
  void OnClickItem(Ref<board::BoardLotteryItem> card);

  std::vector<Ref<ChildChessGameLotteryDrawItem>> chessGameLotteryDrawItems;
  std::vector<Ptr<messages::DrawResourceResponse>> _localDatas;
  Ref<ChildChessGameLotteryDrawItem> _currentSelect;
  bool _isMoveItem = false;
  glm::vec3 _endPos{0};
  float _speed = kDriftSpeed;
  float _endDis = kDriftWrapDistance;
  float _deayLowerTick = 0;
  int _count = 0;
  bool _isTap = false;
  int _addCount = 2;
};

}  // namespace vt::campaign
