#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/activity/activity_list.h"
#include "protocol/activity/sign_in.h"
#include "protocol/combat/challenge.h"
#include "protocol/session/push_and_cooldown.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::allies {

class ChallengeItem;
class MonthQianDaoItem;
class TimingStrengthSomeOne;

// The older activity hub (scene 69011): eight tabs over one list, one calendar and one text:
// the announcement, the monthly sign-in, the timed stamina gifts, the time-limited activities and
// three challenge lists. A goto's extra id names the tab and which tab set shows; the replies
// reach the screen through its four reply properties, set only while it is open.
class ActivityHubView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = app::SceneIds::kActivityHub;
  enum Element {
    TitleLabel = 1,
    SignedLabel = 2,
    AnnouncementText = 10,
    RowList = 11,
    CalendarGrid = 12,
    ScrollPanel = 20,
    GiftTemplate = 100,
    DayTemplate = 101,
    ChallengeTemplate = 102,
    TabBar = 200,
    FirstTab = 201
  };
  enum Tab {
    AnnouncementTab = 1,
    SignInTab = 2,
    StaminaTab = 3,
    ActivitiesTab = 4,
    ChallengesTab = 5,
    EmptyTab = 6,
    SecondChallengesTab = 7,
    ThirdChallengesTab = 8
  };
  static constexpr int kTabTitles = 21001;
  static constexpr int kVipLabelText = 21002;
  static constexpr int kSignedText = 21003;
  static constexpr int kVipQuestionText = 21004;
  static constexpr int kMonthNames = 21005;
  static constexpr int kActivityButtonTexts = 21006;
  static constexpr int kLevelText = 21007;
  static constexpr int kGiftButtonTexts = 21008;
  static constexpr int kChallengeCountText = 21009;
  static constexpr int kChallengeText = 21010;
  static constexpr int kRechargeGoto = 21903;

  std::vector<Ref<TimingStrengthSomeOne>> foodItems;
  std::vector<Ref<ChallengeItem>> challengeItems;
  std::vector<Ref<MonthQianDaoItem>> qiandaoItems;
  Ptr<messages::TimingStrengthListResponse> tiliResponse;
  Ptr<messages::ListActivityResponse> xianshiResponse;
  Ptr<messages::MonthQianDaoResponse> monthResponse;
  Ptr<messages::ChallengeAllResponse> challengeAllResponse;
  // The extra id of the last goto that opened the hub.
  static inline int latestExtraId = 0;
  int currentExtraId = 0;
  int currentKeyCode = 0;

  // The open hub, or null.
  static Ref<ActivityHubView> Current();
  // A challenge left for its own screen: a battle fought there closes the hub, which comes back
  // after it on the tab the challenge was taken from.
  static void LeaveForChallenge();
  void OnBack() override;

  void HandleGotoExtraEvent(int extraId) override;
  void gotoExtraEvent(int extraId);
  void OnFocus(Ref<engine::SceneObject> uObj, Callback<void()> onFinish, float duration) override;
  void _OnFunction(int keyCode) override;
  void clear();
  void SetTiliResponse(Ptr<messages::TimingStrengthListResponse> reply);
  void SetXianshiResponse(Ptr<messages::ListActivityResponse> reply);
  void SetMonthResponse(Ptr<messages::MonthQianDaoResponse> reply);
  void SetChallengeAllResponse(Ptr<messages::ChallengeAllResponse> reply);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  // Opened without a goto that names a tab, the hub shows the tab its bar starts on.
  void _OnStart() override;

 private:
  // The open hub: a weak handle, empty once the screen is gone.
  static inline Ref<ActivityHubView> current_;
  // The tab a challenge was taken from, until the hub is opened again or closed by the player.
  static inline int returnTab_ = 0;

  void ShowParts(bool text, bool list, bool calendar);
  void ShowAnnouncement();
  void ShowGifts();
  void ShowActivities();
  void ShowChallenges();
  void ShowCalendar();
  void RepositionGrid(int id);
  void Say(int id, const std::string& text);
};

// A challenge or a time-limited activity of the hub's list; only a challenge goes somewhere.
class ChallengeItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    Picture = 2,
    RewardLabel = 3,
    CountLabel = 4,
    LockLabel = 5,
    Button = 6
  };
  static constexpr int kActivityGuide = 690111000;
  static constexpr int kChallengeGuide = 690112000;
  static constexpr float kRelockSeconds = 0.8f;

  Ptr<messages::ChallengeResponse> thriftData;
  Ptr<messages::ActivityResponse> activityRecord;

  void SetVTThriftData(Ptr<messages::ChallengeResponse> record);
  void SetVTThriftData2(Ptr<messages::ActivityResponse> record);
  void UpdateNum(int n);
  void _OnFunction(int keyEvent) override;

 private:
  void FillChallenge();
  void FillActivity();
};

// A day of the sign-in calendar: its reward, its VIP level and whether it is signed; a day that
// may be signed now signs itself a second after it shows.
class MonthQianDaoItem : public core::VTRefThriftBehaviour<messages::MonthQianDao> {
 public:
  enum Element { RewardCell = 1, VipLabel = 2, VipMark = 3, SignedMark = 4 };
  enum DayState : int8_t { Signable = 1, Signed = 2 };
  static constexpr float kAutoSignSeconds = 1.0f;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// A timed stamina gift: its rewards, texts and the claim button with its red dot.
class TimingStrengthSomeOne : public core::VTRefThriftBehaviour<messages::TimingStrengthResponse> {
 public:
  enum Element { RewardMount = 1, NameLabel = 2, MessageLabel = 3, DescLabel = 4, ClaimButton = 5 };
  static constexpr int8_t kClaimable = 2;
  static constexpr int8_t kClaimedText = 1;
  static constexpr int kGiftGuide = 690113000;

  Ref<ui::ResourcePrefabControl> control;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;

 private:
  void BuildRewards();
  bool loading_ = false;
};

}  // namespace vt::allies
