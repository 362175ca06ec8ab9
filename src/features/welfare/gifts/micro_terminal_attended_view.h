#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/sign_in.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// One day of the micro-terminal's month: its reward and whether it has been collected.
class MicroTerminalAttendedItem : public core::VTRefBehaviour {
 public:
  enum Element { RewardCell = 1, CollectedMark = 4 };
  enum State : int8_t { Collectable = 1, Collected = 2 };
  Ptr<messages::MonthQianDao> Resp;

  void Init(const Ptr<messages::MonthQianDao>& day);
  // Opens the tip of the day's reward.
  void OnFunction();
  void _OnFunction(int keyEvent) override;
};

// The micro-terminal attendance screen (scene 60722): the month's days with their rewards, the
// collected ones marked and counted, and the first collectable day collected by itself a moment
// after the month is shown.
class MicroTerminalAttendedView : public ui::VTSceneViewer<messages::MonthQianDaoResponse> {
 public:
  static constexpr int kSceneId = 60722;
  enum Element {
    DayGrid = 1,
    DayTemplate = 2,
    MonthLabel = 10,
    CountLabel = 11,
    CloseButton = 900
  };
  enum RespType : int8_t { WholeMonth = 2, ChangedDays = 3 };
  static constexpr int8_t kCollect = 3;
  static constexpr float kCollectSeconds = 0.75f;
  static constexpr int kMonthFormat = 7111;
  static constexpr int kCountFormat = 7112;

  const std::vector<Ref<MicroTerminalAttendedItem>>& Days() const { return days_; }
  int CollectedCount() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void CollectFirst();
  std::vector<Ref<MicroTerminalAttendedItem>> days_;
};

}  // namespace vt::welfare
