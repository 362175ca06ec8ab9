/*
 * Declares the battle HUD, which the fight drives through actors::IFightHud while the report bound
 * by BindReport serves as the screen's data. The skill bar works on `skills`: lookups by role
 * instance id, automatic use and the role listeners all go through that vector. Close-ups do not;
 * they are found in the screen's element table by a computed id. Log text is held in two places,
 * label objects in fightLogs_ and plain strings in cacheLogs_.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "actors/battle_services.h"
#include "base/callback.h"
#include "base/list.h"
#include "protocol/combat/battle_report.h"
#include "protocol/runtime/nullable_string.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine
namespace vt::actors {
class VTFAIRole;
}
namespace vt::messages {
class FightActionResponse;
}
namespace vt::ui {
class UILabel;
}

namespace vt::battle {

class VTFSkillUI;
class VTFBloodUI;

// The screen over the battle while it plays: both commanders' cards, the round, the battle log,
// the labels over the roles and their floating numbers, the skill buttons, and the player's
// switches (skip, pause, exit, automatic skills, speed, log, close-ups, soldiers).
class VTFightView : public ui::VTSceneViewer<messages::RpgFightResponse>, public actors::IFightHud {
 public:
  // PlaySkillUIAnimation looks close-ups up by number as well, under skill type * 1000 + 1 or 2.
  // For skill types from 1 up those ids start at 1001, so ids added here should stay below that.
  enum Element {
    AttackerCard = 1,
    DefenderCard = 2,
    SkillList = 3,
    AutoSkillToggle = 4,
    SkipButton = 5,
    RoundLabel = 8,
    RoleLayer = 9,
    ShowGroup = 10,
    HideGroup = 11,
    LogTable = 12,
    LogScroll = 13,
    PauseOverlay = 14,
    LogToggle = 16,
    FasterToggle = 17,
    LogPanel = 18,
    AutoLockedMark = 19,
    WaitTip = 30,
    CloseUpToggle = 31,
    SoldierToggle = 32,
    SwitchGrid = 33,
  };
  // Hidden with the role layer when the player skips the rest of the fight.
  static constexpr int kHiddenOnSkip[] = {101, 102, 201, 202};
  enum Child { LogLabelChild = 7, SkillButtonChild = 21 };
  enum Key {
    SkipKey = 1,
    PauseKey = 2,
    AutoSkillKey = 3,
    ResumeKey = 4,
    FasterKey = 5,
    LogKey = 6,
    ExitKey = 7,
    CloseUpKey = 8,
    SoldierKey = 9,
  };
  static constexpr const char* LabelNameTemplate = "Lbl-{0}";
  static constexpr int kMaxLogLabels = 20;
  static constexpr int kGeneralLabelPrefab = 501061020;
  static constexpr int kBloodPrefabBase = 501061000;

  // Order matters: AutoUseSkill takes the first button that qualifies. Entries may be null, and
  // the loops over them test for it.
  std::vector<Ref<VTFSkillUI>> skills;

  int Round() const { return round_; }
  void SetRound(int round);
  Ref<engine::Transform> hudRoot();
  void TweenVisible(bool visible, bool immediate);
  void SetLogVisible(bool visible) override;
  void BindReport(const Ptr<messages::RpgFightResponse>& report) override {
    SetVTThriftData(report);
  }
  void AddLog(const List<protocol::String>& lines);
  void CreateRoleUI(const Ref<actors::VTFAIRole>& role,
                    const Ref<engine::Camera>& gameCamera) override;
  void CreateBloodUI(const Ref<engine::Transform>& target, int64_t val, int valType,
                     const std::string& text, const OnLabel& onCreate,
                     const OnLabel& onFinish) override;
  void HideWaitTip() override;

  // The skill bar.
  Ref<VTFSkillUI> GetSkillButton(int roleInstanceId);
  // Returns the same object as GetSkillButton, seen as a listener, or null when no button is bound
  // to that role.
  Ref<actors::VTFRoleSkillListener> GetSkillUI(int roleInstanceId) override;
  void AutoUseSkill() override;
  // onFinish may be empty. It runs before this call returns when there is no role or no close-up
  // to show.
  void PlaySkillUIAnimation(const Ptr<messages::FightActionResponse>& action,
                            Callback<void()> onFinish);

  // This is a reference to the live vector, so it changes along with the log and must not outlive
  // the view.
  const std::vector<Ref<ui::UILabel>>& FightLogs() const { return fightLogs_; }
  // Counts the strings in cacheLogs_ only; lines that already have a label are not included.
  int PendingLogs() const { return static_cast<int>(cacheLogs_.size()); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  void _OnCallFadeOut() override {}

 private:
  void Skip();
  void NextLog();
  void MakeLogLabel(const std::string& line);
  void ScrollToLog(const Ref<ui::UILabel>& label);

  // Round() returns -1 until a round is stored here.
  int round_ = -1;
  int labelIndex_ = 0;
  std::vector<Ref<ui::UILabel>> fightLogs_;
  std::deque<std::string> cacheLogs_;
  bool isAdding_ = false;
};

}  // namespace vt::battle
