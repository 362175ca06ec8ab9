#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::battle {

// Plays the animation group `id` of `table` from its start and then runs `then`. Without a
// group there (none authored, or not a group) `then` runs at once, since nothing would report
// the end.
void PlayGroupThen(core::IVTRefData& table, int id, bool ignoreTimeScale, Callback<void()> then);

// The statistics shown on the statistics page.
enum class FightCountState { Hurt = 1, Kill = 2, Help = 3 };

// One general's row of the statistics page: icon, value and a bar against the battle's best.
class VTFightResultCountGeneralItem
    : public core::VTRefThriftBehaviour<messages::GeneralFightCount> {
 public:
  enum Element { IconMount = 1, Tint = 2, ValueLabel = 3, Bar = 4, NameLabel = 5 };
  static constexpr int kIcon = 100020000;
  static constexpr int kChildIcon = 100020001;

  Ptr<messages::VTQ_GeneralResponse> General() const { return general_; }
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) { general_ = general; }
  int64_t GetValue(FightCountState state) const;
  void SetState(FightCountState state, int64_t maxVal);
  // The figure of `entry` for a statistic: the 64-bit form when the entry carries it.
  static int64_t ValueOf(const messages::GeneralFightCount& entry, FightCountState state);

 protected:
  void _OnInit() override;

 private:
  // Shows the general on the card and his name beside it, at reading size.
  void ShowGeneral();

  Ptr<messages::VTQ_GeneralResponse> general_;
  bool hasIcon_ = false;
  Ref<ui::VTGeneralIconItem> iconItem;
};

// The statistics page of the result panel: both sides' generals ranked by damage, kills or
// healing.
class VTFightResultCountPage : public ui::VTRefThriftComponentView<messages::RpgFightResponse> {
 public:
  using State = FightCountState;
  enum Element {
    StateLabel = 1,
    AttackerGrid = 10,
    DefenderGrid = 20,
    OpenGroup = 30,
    CloseGroup = 31,
    // Says that the battle kept no figures, in place of rows that would be blank.
    EmptyHint = 40,
    FirstTab = 100
  };
  enum Child { AttackerRow = 11, DefenderRow = 21 };
  enum Key { HurtKey = 1, KillKey = 2, HelpKey = 3, CloseKey = 10 };
  static constexpr int kStateNames = 10805;

  struct CountData {
    Ptr<messages::VTQ_GeneralResponse> general;
    Ptr<messages::GeneralFightCount> data;
  };

  std::vector<CountData> attacks;
  std::vector<CountData> targets;
  // The best value of each statistic, of the figures shown (64-bit where the entries have it).
  std::map<State, int64_t> maxVal;
  std::vector<Ref<VTFightResultCountGeneralItem>> attackItems;
  std::vector<Ref<VTFightResultCountGeneralItem>> targetItems;
  State mState = State::Hurt;
  bool mInst = false;

  void Select(State state);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  void PressFirstTab();
};

// One line of the log page: a log line or a round header, with its side mark.
class VTFightResultLogItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1, SideSprite = 2 };
  void SetData(const std::string& text, bool isAttacker);
  void SetData(const std::string& text);
};

// The log page of the result panel: every line of the battle log under its round's header.
class VTFightResultLogPage : public ui::VTRefThriftComponentView<messages::RpgFightResponse> {
 public:
  // The hint says that the battle left no lines, in place of a blank page.
  enum Element { LineGrid = 10, ScrollPanel = 11, OpenGroup = 20, CloseGroup = 21, EmptyHint = 30 };
  enum Child { LineChild = 1, RoundChild = 2 };
  enum Key { CloseKey = 10 };
  static constexpr int kRoundText = 10801;

  bool mInst = false;
  int Lines() const { return lines_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  int lines_ = 0;
};

}  // namespace vt::battle
