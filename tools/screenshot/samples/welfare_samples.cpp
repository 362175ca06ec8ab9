#include "feature_samples.h"

#include "protocol/activity/sign_in.h"
#include "protocol/item/resource.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"

// The welfare halls and daily gifts, as a player finds them on first opening.
namespace vt::screenshot {
namespace {

constexpr int kGiftHall = 50020;
constexpr int32_t kGiftHallFirstTab = 6702101;
constexpr int kLumoraGift = 60725;
constexpr int kLumoHall = 60721;
constexpr int kAttendance = 60722;

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == kLumoHall) {
    auto hall = MakePtr<messages::VTQ_LumoHallResponse>();
    hall->SetRespType(0);
    auto buttons = List<Ptr<messages::VTQ_LumoHallbutton>>::Make();
    for (auto [id, name] : {std::pair{6701402, "Weekly privileges"}, {6701403, "First recharge"}}) {
      auto button = MakePtr<messages::VTQ_LumoHallbutton>();
      button->SetButtonID(id);
      button->SetButtonName(name);
      button->SetDesc("Recharge once for the channel's own gift.");
      buttons.Add(button);
    }
    hall->SetHallButtonList(buttons);
    hall->SetButtonID(6701402);
    return hall;
  }
  if (sceneId == kAttendance) {
    auto month = MakePtr<messages::MonthQianDaoResponse>();
    month->SetRespType(2);
    auto days = List<Ptr<messages::MonthQianDao>>::Make();
    for (int32_t d = 1; d <= 10; ++d) {
      auto day = MakePtr<messages::MonthQianDao>();
      day->SetDay(d);
      day->SetState(d < 3 ? 2 : d == 3 ? 1 : 0);
      day->SetAwardList(SampleEntry(1000 + d, "Jade", 10 * d, 0));
      days.Add(day);
    }
    month->SetMonthQianDaoList(days);
    return month;
  }
  if (sceneId == kLumoraGift) {
    auto gift = MakePtr<messages::VTQ_PlayerTovikLumoraResponse>();
    gift->SetItemResource({SampleEntry(1003, "Jade Seal", 2, 0), SampleEntry(1005, "Silk", 10, 0),
                           SampleEntry(1009, "Feather Fan", 1, 0)});
    return gift;
  }
  if (sceneId == kGiftHall) {
    // The overview the hall opens with, naming its first tab.
    auto overview = MakePtr<messages::VTQ_LumoHallResponse>();
    overview->SetRespType(0);
    overview->SetButtonID(kGiftHallFirstTab);
    return overview;
  }
  return nullptr;
}

}  // namespace

FeatureSamples WelfareSamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
