#pragma once

#include <string>

#include "base/list.h"
#include "protocol/item/vip_recharge.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::activities {

// Today's recharge (scene 6907903): what the player has recharged today against the ladder of
// thresholds and their bonuses, one marker per threshold along a bar, and a way to recharge.
class TodayRechargeView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6907903;
  enum Element { PaidLabel = 1, Progress = 2, MarkerTemplate = 10 };
  enum MarkerElement { BonusLabel = 1, ThresholdLabel = 2 };
  enum Key { RechargeKey = 100 };
  static constexpr int kPaidText = 7077;
  static constexpr int kBonusText = 7078;
  static constexpr int kRechargeGotoText = 21903;
  // The markers are laid once the screen has settled, then the bar runs to today's step.
  static constexpr float kInitDelay = 0.5f;
  static constexpr float kRunSeconds = 0.25f;

  using Progresses = List<Ptr<messages::PayGoldProgress>>;

  const Progresses& PayGoldProgresses() const { return payGoldProgresses; }
  void SetPayGoldProgresses(const Progresses& list) { payGoldProgresses = list; }
  const std::string& MoneyUnit() const { return moneyUnit; }
  void SetMoneyUnit(const std::string& unit) { moneyUnit = unit; }

  void Init(const Progresses& list);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  Progresses payGoldProgresses;
  std::string moneyUnit;
};

}  // namespace vt::activities
