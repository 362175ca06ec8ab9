#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/campaign/board/board_lottery.h"
#include "features/campaign/board/board_lottery_item.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::campaign {

// One slot of the capture event's lottery wheel: its reward and whether it is the prize drawn.
class CaptureMengHuoLotteryDrawItem : public board::BoardLotteryItem {
 public:
  // The reward's picture fills the slot above its count, clear of the slot's frame.
  static constexpr float kCellScale = 0.56f;

  void Init(const Ptr<messages::DrawResourceResponse>& record);
};

// The capture event's lottery (scene 62906): the player pays to spin a pointer over a wheel of
// rewards and it stops on the slot the server drew; then three digits roll to the number the
// server drew, three equal digits with an extra effect. The server decides every result; the
// screen animates its answers.
class CaptureMengHuoLotteryDrawView
    : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse>,
      public board::BoardLottery {
 public:
  static constexpr int32_t kSceneId = 62906;
  enum Element {
    SlotTemplate = 4,
    Pointer = 21,
    NumberScaleTween = 22,
    SlotHolder = 30,
    SameNumberEffect = 1002
  };
  static constexpr float kLapSeconds = 0.3f;
  static constexpr int kMinLaps = 1;
  static constexpr int kMaxLaps = 3;
  static constexpr float kPrizeRevealDelay = 1.0f;
  static constexpr float kFullTurn = 360.0f;

  const std::vector<Ref<CaptureMengHuoLotteryDrawItem>>& Slots() const {
    return chessGameLotteryDrawItems;
  }
  float SlotAngle() const { return _angle; }
  int32_t PrizeIndex() const { return _index; }
  bool Spinning() const { return spinning; }

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

  core::VTBaseRefBehaviour& LotteryOwner() override { return *this; }
  void SendDraw() override;
  void CloseLottery() override { OnBack(); }
  void OnNumberRolled() override;

 private:
  void OpenAnswer(const messages::CaptureMengHuoDrawInfo& draw);
  void DrawAnswer(const messages::CaptureMengHuoDrawInfo& draw);
  void SetLayout(int32_t drawType);
  Ptr<messages::DrawResourceResponse> FirstPrize() const;
  void ShowPrizeOfWheel();
  Ref<engine::SceneObject> PointerObject();
  void PlayAnimation(int32_t prizeId);
  void SecondTurn(int32_t prizeId);
  void OnSpun(int32_t prizeId);
  // Turns the pointer to `target` in `laps` laps of `kLapSeconds`, each further lap a whole turn.
  void PointAnimation(float targetZ, int laps, Callback<void()> onFinish);

  std::vector<Ref<CaptureMengHuoLotteryDrawItem>> chessGameLotteryDrawItems;
  float _angle = 0;
  int32_t _index = 0;
  std::set<int32_t> _sameNumbers;
  bool _serverFromItem = false;
  bool spinning = false;
  float lapTarget = 0;
  int lapsLeft = 0;
  Callback<void()> afterLaps;
};

}  // namespace vt::campaign
