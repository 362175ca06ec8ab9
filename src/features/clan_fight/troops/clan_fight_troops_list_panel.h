#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/troops/clan_fight_troop_cell.h"
#include "protocol/clan/clan_fight_troop.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::clan_fight {

// One of the player's own troops on the troop tab of a point's screen: its leader, power, state,
// the point it stands on with a countdown of what it does there, and the buttons that revive,
// recall or lead to it. A card without a troop offers a new one.
class ClanFightTroopPanelItem : public ClanFightTroopCell<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    AddPart = 10,
    DeadMark = 11,
    AwayMark = 12,
    SelectedMark = 13,
    NameLabel = 14,
    Portrait = 15,
    PowerLabel = 16,
    Content = 17,
    CountLabel = 18,
    CategoryMark = 19,
    StatusLabel = 20,
    PointIcon = 21,
    PointLabel = 22,
    ActionButton = 23,
    GuideAnchor = 24,
    IdleButton = 25,
    CountdownLabel = 26,
    SecondAdditionMark = 30,
    FirstAdditionMark = 31,
  };
  enum Key { EditKey = 1, ActionKey = 2, GoToPointKey = 3, BuffKey = 300 };
  static constexpr int32_t kAddTroopGuide = 68075001;
  static constexpr int32_t kTroopGuideBase = 6810750;

  // Leaves the screen that holds the card before it leads the player to the map.
  Callback<void()> onBack;
  bool isTeam = false;
  int32_t countDownTime = 0;

  // The mark, and the lists hear of the choice.
  void SetIsSelected(bool selected) override;
  void SetFunctionID(int elementId, int guideId);
  // Counts `seconds` down once a second from now; -1 only stops a running countdown.
  void SetCountDownTime(int32_t seconds);
  void TickTime();
  void _OnFunction(int keyEvent) override;

  // The text before "#" and the seconds after it, or the whole text and -1 when it holds no
  // countdown.
  static std::pair<std::string, int32_t> SplitStatus(const std::string& status);

 protected:
  void _OnInit() override;

 private:
  void ShowTroop(core::IVTRefData& table, const messages::ClanFightTroopsResponse& troop);
  void ShowEmpty(core::IVTRefData& table);
  // Shows or hides the countdown beside the status; without it the status takes the card's
  // width, so that a state like "Defeated" reads whole.
  void ShowCountdown(core::IVTRefData& table, bool shown);
  DisposablePtr countdown_;
};

// The player's own troops as cards, on a tab of a point's screen: the dead come back with one
// button, and a troop's buffs show in a tip under element 3.
class ClanFightTroopsListPanel : public ui::VTRefComponentView {
 public:
  enum Element { ReviveAllButton = 1, TipMount = 3, CardList = 11, CardTemplate = 100 };
  enum Key { HelpKey = 1, ReviveAllKey = 2, ConfirmKey = 3 };
  static constexpr int32_t kBuffTip = 6400902;

  std::vector<Ref<ClanFightTroopPanelItem>> items;
  List<int32_t> deadTroopIds = List<int32_t>::Make();
  Ref<core::IVTRefData> _tips;

  void ComponentLoadFinish(const engine::Value& pointId);
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateTroop(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnShowBuffInfo(const Ptr<app::InputEventParam>& param);
  void OnPress(const Ref<engine::SceneObject>& object, bool pressed);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void BackToMap();
  bool tipLoading_ = false;
};

// One reinforcement offer: what it is, the item it costs with how many the bag holds, and the
// button that spends them.
class ClanFightReinforcementPanelItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    NameLabel = 1,
    DescriptionLabel = 2,
    ProgressSlider = 3,
    ProgressLabel = 4,
    ItemIcon = 5,
    TroopCountLabel = 6,
    EnoughPart = 10,
    LackingPart = 20,
  };
  enum Key { UseKey = 1, GoToKey = 2 };

  Ptr<messages::ClanFightTroopsResponse> _response;
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// The reinforcements the clan may call in, as cards on a tab of a point's screen.
class ClanFightReinforcementListPanel : public ui::VTRefComponentView {
 public:
  enum Element { CardList = 11, CardTemplate = 100 };

  std::vector<Ref<ClanFightReinforcementPanelItem>> items;

  void ComponentLoadFinish(const engine::Value& pointId);
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateTroop(const Ptr<app::InputEventParam>& param);
  void Help();

 protected:
  void _OnEable() override;
  void _OnDisable() override;
};

}  // namespace vt::clan_fight
