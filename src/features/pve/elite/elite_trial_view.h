#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/elite_trial.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::pve {

// The requests of the elite trial, by the `reqType` they carry.
enum EliteTrialReq : int8_t {
  GroupsReq = 0,
  GroupReq = 1,
  PassFightReq = 2,
  PassClaimReq = 3,
  GroupAwardReq = 4
};

// One group of the trial's menu: its name and progress, greyed while locked, marked while
// selected; it plays its leave timeline once complete and claimed.
class EliteTrialMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ProgressLabel = 2, SelectMark = 102, LeaveAnimation = 200 };
  enum Key { SelectKey = 1 };
  static constexpr int8_t kLocked = 1;

  Ptr<messages::DungeonEliteGroup> Resp;
  Callback<void(Ref<EliteTrialMenuItem>)> OnClickItem;

  void Init(const Ptr<messages::DungeonEliteGroup>& group);
  // Selects the item as its button would; answers whether its group is locked.
  bool OnSelectItem();
  void UnSelectItem(bool selected);
  void OnFunction(int code);
  void Clear() { Resp = nullptr; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// One pass of the selected group: its picture, name, advised power and text, its rewards while
// it can be fought or is locked, and a button that fights it or claims its reward.
class EliteTrialPassItem : public core::VTRefBehaviour {
 public:
  enum Element {
    DoneLook = 1,
    ClaimLook = 2,
    FightLook = 3,
    NameLabel = 10,
    Picture = 11,
    AwardMount = 12,
    PowerLabel = 13,
    DescLabel = 14
  };
  enum Key { PassKey = 1 };
  enum State : int8_t { Fightable = 0, Claimable = 1, Done = 2, Locked = 3 };
  // Large enough that a reward's count stays readable beside the pass's texts.
  static constexpr float kAwardScale = 0.75f;

  Ref<ui::ResourcePrefabControl> control;
  Ptr<messages::EliteTrialInfo> Resp;
  Callback<void(Ref<EliteTrialPassItem>)> OnClickItem;

  void Init(const Ptr<messages::EliteTrialInfo>& pass);
  void OnFunction(int code);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void ShowAwards();
  bool loadingAwards = false;
};

// The elite trial (its scene id is the screen row's): the groups as a scrolling menu and the
// passes of the selected one with their rewards; the group's award once every pass is done, and
// a complete and claimed group leaving the menu.
class EliteTrialView : public ui::VTSceneViewer<messages::VTQ_DungeonEliteTrialResponse> {
 public:
  static constexpr int kSceneId = 6811500;
  static constexpr int kMenuViewItems = 20;
  enum Element {
    MenuRowHeight = 1,
    GroupNameLabel = 4,
    MenuList = 10,
    PassList = 11,
    OpenPart = 12,
    LockedPart = 13,
    MenuPanel = 20,
    PassPanel = 21,
    MenuTemplate = 50,
    PassTemplate = 51,
    GotoPart = 100,
    AwardAnimation = 101,
    AwardLabel = 102
  };
  enum Key { GotoKey = 100, LeaveAndGotoKey = 101, GroupAwardKey = 102, CloseKey = 900 };
  enum Answer : int8_t {
    GroupsAnswer = 0,
    GroupAnswer = 1,
    PassAnswer = 2,
    ClaimAnswer = 3,
    AwardAnswer = 4
  };
  enum AwardState : int8_t { AwardClaimable = 1, AwardClaimed = 2 };
  static constexpr int32_t kAwardText = 7083;
  static constexpr int32_t kFinishedText = 6171;
  static constexpr int64_t kPlainCountUpTo = 99999;
  static constexpr float kSearchDelay = 0.1f;
  static constexpr float kLeaveStep = 0.1f;
  static constexpr float kRebuildDelay = 0.8f;
  // The scroll search gives up after this many tries, so a group the menu never shows cannot
  // keep it scrolling.
  static constexpr int kMaxSearchSteps = 40;

  int32_t _mapId = 0;
  std::string _gotoStr;
  std::vector<Ref<EliteTrialMenuItem>> eliteTrialMenuItems;
  std::vector<Ref<EliteTrialPassItem>> eliteTrialPassItems;
  List<Ptr<messages::EliteTrialInfo>> eliteTrialInfos;
  // The items of complete and claimed groups, with the group each showed then: the wrap list
  // refills its items as it scrolls, so the leave goes by the group, not by what the item shows.
  struct Finished {
    Ref<EliteTrialMenuItem> item;
    int32_t mapId = 0;
  };
  std::vector<Finished> finishMenuItems;
  bool leaveRoutine = false;
  Ref<EliteTrialMenuItem> current;
  Ptr<messages::DungeonEliteGroup> currentData;
  List<Ptr<messages::DungeonEliteGroup>> localCache;

  void OnFunction(int code);
  void HandleGotoExtraEvent(int extraId) override;
  void OnBack() override;
  void IsLock(bool locked);
  // Back from the battle: a fight's passes are applied now.
  void _OnCachePop() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void BuildMenu();
  void Select(Ref<EliteTrialMenuItem> item);
  void SelectAndLock(EliteTrialMenuItem& item);
  Ref<EliteTrialMenuItem> ItemOf(int32_t mapId);
  void ScrollSearch(int step);
  void ShowGroup(const messages::VTQ_DungeonEliteTrialResponse& reply);
  void OnPass(Ref<EliteTrialPassItem> item);
  void UpdatePasses(const List<Ptr<messages::EliteTrialInfo>>& passes);
  void UpdateProgress(const messages::VTQ_DungeonEliteTrialResponse& reply);
  void ScrollPassesTo(bool openOrClaimable);
  void LeaveStep();
  Ptr<app::OutEventParam> OnTipClosed(const Ptr<app::InputEventParam>& param);
  bool registered = false;
};

}  // namespace vt::pve
