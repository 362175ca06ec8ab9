#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "glm/vec4.hpp"
#include "protocol/clan/crusade.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UIProgressBar;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::allies {

// One progress reward of the crusade: its icon and kill threshold, glowing while it can be
// claimed; a press claims it or shows what it holds.
class AlliedForcesCrusadeAwardItem : public core::VTRefBehaviour {
 public:
  enum Element { Icon = 1, ThresholdLabel = 2, ClaimedMark = 3, ClaimableAnimation = 100 };

  Ptr<messages::HunsProgressAward> Resp;

  void Init(const Ptr<messages::HunsProgressAward>& award);
  void SetAwardState(int8_t state);
  int8_t State() const { return Resp ? Resp->State() : int8_t{0}; }
  int64_t Threshold() const { return Resp ? Resp->ProgressNum() : 0; }
  void _OnFunction(int keyEvent) override;
};

// The place number beside a ranking row: a medal for the first three, the number after that.
class AlliedForcesCrusadeRankTagItem : public core::VTRefBehaviour {
 public:
  enum Element { MedalSprite = 1, NumberLabel = 2 };
  static constexpr int kMedalPlaces = 3;

  void Init(int32_t num);
};

// The panel that sends the player's generals into the crusade: their cards and summed power.
class AlliedForcesCrusadeGeneralPanel : public ui::VTRefComponentView {
 public:
  enum Element { GeneralGrid = 1, PowerLabel = 2 };
  enum Key { SendKey = 100 };
  static constexpr int kOpenAnimation = 1000;
  static constexpr int kCloseAnimation = 1001;
  static constexpr int kGeneralCell = 6907310;
  static constexpr int kCellBadge = 18;
  static constexpr int kCellBadgeSprite = 1080010;

  int64_t totalPower = 0;
  std::vector<Ref<ui::VTGeneralIconItem>> cells;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnEable() override;
  void _OnStart() override;

 private:
  void ShowGenerals();
  // A panel enabled while its template is still being cloned cannot reach its grid yet.
  bool fillOnStart_ = false;
};

// One participant's ranking row: name, kill bar and kill count, counted forward between replies
// while the participant fights. The own row reports its changes to the screen's own panel.
class AlliedForcesCrusadeRankItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, KillBar = 2, KillLabel = 3 };
  static constexpr float kBarFloor = 0.001f;
  static constexpr float kBarPull = 5.0f;

  Ptr<messages::HunsRanking> Resp;
  Callback<void(int32_t, int32_t)> OnTime;
  Callback<void(int32_t)> OnRank;
  Callback<void(int64_t)> OnKillNum;
  int64_t _scaleNum = 0;
  float _currentNum = 0;
  float _showCurrentNum = 0;
  bool _alignScale = false;

  void Init(const Ptr<messages::HunsRanking>& record);
  void SetRank(int32_t rank);
  void SetScale(int64_t scale);
  void SetSoldierColor(const glm::vec4& colour);
  void CalculateData(float dt);
  void TickTime();
  int64_t GetCurrentKillNum() const { return static_cast<int64_t>(_currentNum); }
  int64_t KillTotalNum() const { return Resp ? Resp->Num_long() : 0; }
  int64_t GetTotalPower() const { return Resp ? Resp->FightingPower() : 0; }
  float BarValue();

 protected:
  void _OnAwake() override;

 private:
  // Moves the bar a step towards the kills over the scale; the change it made.
  float PullBar(float dt);
  void ShowCount(int64_t count);
  Ref<ui::UIProgressBar> Bar();

  // The row's parts, found once: hundreds of rows change every frame.
  Ref<ui::UIProgressBar> bar_;
  int64_t shownCount_ = -1;
};

void DescribeCrusadeItems(engine::ComponentRegistry& registry);

}  // namespace vt::allies
