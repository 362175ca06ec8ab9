#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/dungeon_city/dungeon_city.h"
#include "protocol/config/map_layout.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/item/resource.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::dungeon_city {

class DungeonCityView;

// One entry of a single dungeon's maps: a dungeon general to defeat, a map's award box or an
// elite event. It draws the entry's state, plays the pass animation, tells the rest of the client
// of the pass and turns taps into dungeon requests.
class DungeonCityDungeonItem
    : public core::VTRefThriftBehaviour<messages::VTQ_DungeonGeneralResponse> {
 public:
  enum DungeonType { DungeonGeneral = 0, Award = 1, Event = 2 };
  enum GeneralElement {
    Marker = 1,
    PassedAllMark = 2,
    TargetMark = 3,
    PassAnimation = 4,
    EntryButton = 5,
    NameLabel = 6,
    BossPortrait = 7,
    StateHidden = 8,
    // The taken camp: what a passed general leaves on the road, with the way into its sweep.
    TakenCamp = 9
  };
  enum AwardElement { AwardTip = 1, AwardTint = 13, FirstAward = 100, SoulAward = 200 };
  enum EliteElement {
    EliteName = 1,
    ElitePortrait = 2,
    EliteMark = 3,
    EliteOpenAnim = 100,
    ElitePassAnim = 101
  };
  enum Key { FightKey = 1, EliteKey = 200, TipKey = 300 };
  enum State { Locked = 0, Current = 1, Passed = 2 };
  static constexpr int kEnemyText = 20314;
  static constexpr int kPassedEnemyText = 20315;
  static constexpr int kLockedText = 50013;
  static constexpr int kTakeAwardFirstText = 6204;
  static constexpr int kBossTrailDict = 100012;
  static constexpr int kSoulTrailDict = 100040;
  static constexpr int kTraitColours = 100014;
  static constexpr int kSoulGoodsType = 8;
  static constexpr int kSoulGeneralOffset = 90000;
  static constexpr int kGuideCondition = 30;
  static constexpr int kStoryCondition = 4;

  Ref<DungeonCityView> ParentView;
  int32_t Index = 0;
  bool IsLast = false;
  bool IsPassAll = false;
  Ptr<data::VTMapItem> mapData;
  Ptr<messages::VTQ_DungeonMapResponse> dungeonMapResponse;
  DungeonType LType = DungeonGeneral;
  int32_t cacheState = -1;
  bool HasAward = false;
  bool HasAnimation = false;
  int32_t GeneralSoulId = 0;
  Ptr<messages::VTQ_DungeonGeneralEliteResponse> eliteResponse;
  bool mInitedElite = false;
  int8_t stateElite = 0;
  int32_t EliteId = 0;

  void updateState(int32_t state);
  void updateEnemyInfo();
  void ClickTipState(bool hasTip);
  void SetElite(const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& resp);
  void SetAwards(const List<Ptr<messages::VTQ_ResourceResponse>>& awards);
  void hideAllAwards();
  void ShowTip(bool isShow);
  bool TipIsExist();
  void OnFunction(int keyEvent);
  // The map the entry belongs to; 0 without one.
  int32_t DungeonMapId() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void OnPassAnimationEnd();
  void OpenFight(int8_t reqType);
  bool StartsStory() const;
};

// A level entry of a city map, bound to the path record that leads to another dungeon: fight it,
// skip through it to the next dungeon, or go to the world map to conquer the next city.
class DungeonCityLevelItem : public DungeonCityMapItem<messages::VTQ_DungeonPathResponse>,
                             public state::IPlayerUpdateListener {
 public:
  enum Element {
    StateLabel = 1,
    LockedMark = 2,
    OpenMark = 3,
    UnconqueredMark = 4,
    Menu = 5,
    PassAnimation = 7,
    Portrait = 8,
    FocusEffect = 9,
    RequiredLevelLabel = 10,
    Road = 11
  };
  enum Key { FightKey = 1, NotOpenKey = 2, MenuFightKey = 3, CloseMenuKey = 4 };
  static constexpr int kStateTexts = 20317;
  static constexpr int kRequiredLevelText = 20320;
  static constexpr int kNotOpenText = 50001;
  static constexpr int kLevelAttribute = 3;
  static constexpr float kFocusTime = 2.0f;

  void OnFunction(int keyCode);
  void setMenuVisible(bool visible);
  void gotoConquer(bool byAnim);
  void OnFocusAnim();
  void UpdatePlayerAttribute(const std::any& value, state::PlayerAttribute attribute,
                             state::AttributeValueType valueType) override;
  int8_t DrawnState() const { return _state; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void ShowRequiredLevel(int32_t playerLevel);
  void OpenFight();
  int8_t _state = -1;
};

// A marker of a template: its function, goto command and guide id, read by the map's tools.
class DungeonCityPosition : public core::VTRefBehaviour {
 public:
  int32_t functionId = 0;
  std::string gotoCmd;
  int32_t guid = 0;

  static void Describe(engine::ComponentRegistry& registry);
};

// A special position of a city map; those of building positions 50 to 59 open the dungeon panel.
class DungeonCitySpPosition : public core::VTRefBehaviour {
 public:
  static constexpr int kFirstPanelPosition = 50;
  static constexpr int kLastPanelPosition = 59;
  Ref<DungeonCityView> ParentView;
  int32_t BuildPosId = 0;

  void OnFunction();

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::dungeon_city
