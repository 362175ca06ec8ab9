#pragma once

#include <cstdint>

#include "base/callback.h"
#include "protocol/combat/hunting.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

// The hunting plan (scene 69092): how many hours the teams hunt at a building, and the food that
// costs; the confirm key sends the teams, or hands the hours to whoever opened the plan.
class IdlePlanView : public ui::VTSceneViewer<messages::HuntingBuild> {
 public:
  static constexpr int kSceneId = 69092;
  enum Element { HoursLabel = 1, CostLabel = 2 };
  enum Key {
    ConfirmKey = 1,
    CloseKey = 2,
    LessKey = 10,
    MuchLessKey = 11,
    MoreKey = 20,
    MuchMoreKey = 21
  };
  // A team hunting for an hour eats twelve times the monster's `need_food`.
  static constexpr int32_t kFoodPeriodsPerHour = 12;
  static constexpr int32_t kBigStep = 10;

  int32_t ListIndex = 0;
  int32_t HuntingId = 0;
  // The teams the plan feeds; the cost and the hour limit count each of them.
  int32_t TeamSum = 1;
  // Told the chosen hours on Confirm.
  using OnIdlePlan = Callback<void(int32_t hours)>;
  OnIdlePlan onPlan;

  int32_t Time() const { return time; }
  void SetTime(int32_t hours);
  int32_t MaxTime() const { return maxTime; }
  // The food a plan of `hours` costs.
  int64_t Cost(int32_t hours) const;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Confirm();
  int32_t NeedFood() const;

  int32_t time = 0;
  int32_t maxTime = 0;
};

}  // namespace vt::pve
