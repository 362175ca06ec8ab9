#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/describe/value.h"
#include "protocol/activity/seven_target.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::player {

using messages::VTQ_SevenTargetMsgResponse;
using SevenTarget = Ptr<VTQ_SevenTargetMsgResponse>;

// A day of the seven-day targets: its icon, name and description, greyed while locked.
class SevenDayTargetLeftItem : public core::VTRefBehaviour {
 public:
  enum Element { Icon = 1, NameLabel = 2, DescLabel = 4, Button = 100 };

  SevenTarget Response;
  Callback<void(Ref<SevenDayTargetLeftItem>)> OnClickItem;

  void Init(const SevenTarget& resp, int32_t currentDay);
  void ShowRedDot();
  void ClearRedDot();
  bool RedDotShown() const { return redDot_; }
  void _OnFunction(int) override {
    if (OnClickItem) OnClickItem(Ref<SevenDayTargetLeftItem>(this));
  }

 private:
  bool redDot_ = false;
};

// One target of a day: its progress, its rewards and its claim button or done mark.
class SevenDayTargetRightItem : public core::VTRefBehaviour {
 public:
  enum Element { ProgressLabel = 1, RewardMount = 2, ClaimButton = 4, DoneMark = 5, Waiting = 6 };
  enum State : int8_t { Claimable = 1, NotYet = 2, Done = 3 };
  static constexpr float kRewardScale = 0.9f;

  Callback<void(Ref<SevenDayTargetRightItem>)> OnAward;
  SevenTarget Response;
  Ref<ui::ResourcePrefabControl> ctrl;

  void Init(const SevenTarget& response);
  void _OnFunction(int) override {
    if (OnAward) OnAward(Ref<SevenDayTargetRightItem>(this));
  }

 private:
  bool loading_ = false;
};

// The seven-day targets: the days on the left, locked after the server's day; the chosen day's
// targets on the right, claimable first; a claimed target is replaced by the server's answer.
class SevenDayTargetPanel : public ui::VTRefThriftComponentView<messages::VTQ_SevenTargetResponse> {
 public:
  static constexpr int kComponentId = 6020501;
  static constexpr int16_t kAnswerId = 350;
  enum Element {
    TimeLabel = 1,
    TargetGrid = 2,
    DayGrid = 3,
    DayTemplate = 5,
    TargetTemplate = 6,
    SelectionFrame = 10,
    DayPanel = 11,
    TargetScroll = 12
  };
  enum Request : int8_t { Load = 0, Claim = 1 };
  enum Answer : int8_t { Full = 0, Changed = 1 };
  static constexpr int kTimeText = 6077;
  static constexpr int kLockedText = 6078;

  int32_t opration_notify_id = -1;
  int32_t groupId = 0;
  std::vector<Ref<SevenDayTargetLeftItem>> leftItems;
  std::vector<Ref<SevenDayTargetRightItem>> rightItems;
  std::map<int32_t, std::vector<SevenTarget>> dict;
  int playCount = 0;
  Ref<SevenDayTargetLeftItem> current;

  void ExternalParam(int param) { opration_notify_id = param; }
  // The same, called by name by the screen that hosts the panel.
  void ExternalParamByName(const engine::Value& param) {
    ExternalParam(static_cast<int>(param.AsInt()));
  }
  void OnClickLeftItem(Ref<SevenDayTargetLeftItem> item);
  void GetAward(Ref<SevenDayTargetRightItem> obj);
  // Plays a claimed target's collect animation; when the last running one ends, the claimed
  // rows go to the end of the list, which is laid out again.
  void StartCollectAnimation(Ref<SevenDayTargetRightItem> row);
  // The day's targets in the order they show: by state, then by quest id.
  static std::vector<SevenTarget> Ordered(std::vector<SevenTarget> targets);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void OnFull(const messages::VTQ_SevenTargetResponse& answer);
  void OnChanged(const SevenTarget& changed);
  void ScrollToDay(core::IVTRefData& table, SevenDayTargetLeftItem& day);
  bool HasClaimable(int32_t day) const;
};

// The screen that hosts a target panel: the goto text's message gives its title and operation
// id, its extra id the panel to load.
// The title and the id of the notice a targets goto command names, "title,id": the id is nothing
// without a comma and 0 when it is no whole number that fits.
std::pair<std::string, std::optional<int32_t>> ReadTargetGoto(const std::string& msg);

class PlayerGameTargetView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60205;
  enum Element { PanelMount = 1, TitleLabel = 2, CloseButton = 900 };
  enum Key { CloseKey = 900 };

  int32_t notifyId = -1;

  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;
};

}  // namespace vt::player
