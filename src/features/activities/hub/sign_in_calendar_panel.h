#pragma once

#include <cstdint>
#include <vector>

#include "features/activities/hub/operational_activity_panels.h"
#include "protocol/activity/sign_in.h"
#include "protocol/item/resource.h"

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::activities {

class OperationalActivityClockItem;

// The hub's sign-in calendar (component 6701005): a row per day with its rewards and state,
// today's row marked and scrolled into view, and the button that signs today or claims a day.
class SignInCalendarPanel : public ActivityPanelBase {
 public:
  static constexpr int kComponentId = 6701005;
  static constexpr int kRowComponent = 670100501;
  static constexpr float kScrollStrength = 6.0f;
  enum Element { DayTable = 1, DayScroll = 2, TitleLabel = 50, DescLabel = 51 };

  struct ActivityClockItemData {
    int32_t Day = 0;
    int32_t State = 0;
    Ptr<messages::QianDaoAwardResponse> AwardResponse;
  };

  Ptr<messages::QianDaoResponse> Response;
  std::vector<Ref<OperationalActivityClockItem>> items;

  void OnData(const ActivityGroup& group) override;
  void OnUpdateData(const ActivityEntry& entry) override;
  // A confirmed quest claim never concerns the calendar.
  ActivityEntry GetLocalData(int32_t) override { return nullptr; }

 private:
  void ScrollToToday();
};

// A day of the sign-in calendar: its number, today's mark, its rewards and its state (the sign
// button while open, the claim button while its reward waits, the done mark after).
class OperationalActivityClockItem : public core::VTRefBehaviour {
 public:
  enum Element {
    DayLabel = 1,
    TodayMark = 2,
    AwardMount = 3,
    SignButton = 4,
    ClaimButton = 5,
    DoneMark = 6
  };
  enum Key { SignKey = 1, ClaimKey = 2 };
  enum DayState : int32_t { Open = 0, Done = 1, Claimable = 2 };
  enum Operation : int8_t { SignOperation = 1, ClaimOperation = 2 };
  static constexpr int kDayText = 7025;

  SignInCalendarPanel::ActivityClockItemData Data;
  bool HasData = false;
  Ref<ui::ResourcePrefabControl> ctrl;

  void Init(const SignInCalendarPanel::ActivityClockItemData& record);
  void UpdateState();
  void IsCurrentDay(int currentDay);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  bool awardsLoading = false;
};

void DescribeClockPanel(engine::ComponentRegistry& registry);

}  // namespace vt::activities
