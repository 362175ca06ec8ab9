#pragma once

#include <cstdint>
#include <vector>

#include "base/map.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/duel.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/family/child_fight.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class GeneralOneVsStrategyItem;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::activities {

class GeneralOneVsItem;
class GeneralOneVsChildListItem;

// The duels (scene 69050): one duel for each of the player's generals against a chosen
// opponent, with the opponents' refreshes left and their price. An open duel whose general the
// player owns leads to its stages; one he lacks leads to where the general's shards are found.
class GeneralOneVsView : public ui::VTSceneViewer<messages::GeneralOneVsOneResponse> {
 public:
  static constexpr int kSceneId = 69050;
  static constexpr int kRefreshText = 21201;
  enum Element {
    DuelGrid = 1,
    RefreshCost = 2,
    RefreshCount = 3,
    RefreshGroup = 4,
    // Values of the binding table: the vertical step between the rows of the first fill and the
    // height the rows slide in from.
    RowStep = 5,
    SlideOffset = 6,
    DuelTemplate = 100
  };
  enum Key { RefreshKey = 1, CloseKey = 900 };
  enum Operation : int8_t {
    ListOperation = 0,
    FightOperation = 1,
    RefreshOperation = 2,
    SweepOperation = 3,
    StrategyOperation = 4,
    StagesOperation = 6
  };
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kSlideEvery = 0.1f;

  std::vector<Ref<GeneralOneVsItem>> items;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
};

// A duel: the player's general and the opponent with their pictures, the fighting power and the
// duel's state; greyed while the player lacks the general.
class GeneralOneVsItem : public core::VTRefThriftBehaviour<messages::FightAgainst> {
 public:
  static constexpr int kStatusTexts = 21202;
  enum Element {
    OpenSprite = 1,
    PowerLabel = 2,
    StatusLabel = 3,
    FinishedMark = 4,
    Backdrop = 5,
    OwnName = 10,
    OwnImage = 11,
    OwnSlot = 12,
    OpponentName = 20,
    OpponentImage = 21
  };

  bool isValid = false;

  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 protected:
  void _OnInit() override;

 private:
  bool wasGrey = false;
};

// The stages of one duel (scene 69051): each a fight against one opponent, both sides shown with
// the stage's drops, up to three strategies chosen through the picker, and the fight buttons.
class GeneralOneVsChildView : public ui::VTSceneViewer<messages::GeneralOneVsOneResponse> {
 public:
  static constexpr int kSceneId = 69051;
  static constexpr int kSoldierSprites = 100021;
  static constexpr float kDropScale = 0.7f;
  static constexpr int kScrollFrames = 10;
  static constexpr float kScrollStrength = 6;
  enum Element {
    StageGrid = 1,
    StageScroll = 2,
    DropMount = 3,
    CurrentMark = 5,
    DoneMark = 6,
    OwnName = 10,
    OwnLevel = 11,
    OwnSoldier = 12,
    OwnPower = 13,
    OwnImage = 14,
    OpponentName = 20,
    OpponentLevel = 21,
    OpponentSoldier = 22,
    OpponentPower = 23,
    OpponentImage = 24,
    StageTemplate = 100,
    // The slot of strategy type n is element 199 + n.
    StrategySlotBase = 199
  };
  enum Key {
    FightKey = 1,
    SweepKey = 2,
    FirstStrategyKey = 10,
    LastStrategyKey = 12,
    CloseKey = 900
  };

  std::vector<Ref<GeneralOneVsChildListItem>> items;
  Map<int8_t, Ptr<messages::Strategy>> strategys = Map<int8_t, Ptr<messages::Strategy>>::Make();
  Ptr<messages::ChildFightAgainst> currentData;
  Ref<ui::ResourcePrefabControl> resourcePrefabControl;
  Ref<GeneralOneVsChildListItem> current;

  void OnSelectTab(Ref<GeneralOneVsChildListItem> row, bool byData);
  void UpdateData(const Ptr<messages::ChildFightAgainst>& stage);
  void OnBuyStrategy(int8_t type);
  void OnSelectStrategy(Ptr<messages::Strategy> strategy, int8_t type);
  List<int32_t> GetStrategyList() const;
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;

 private:
  Ref<ui::GeneralOneVsStrategyItem> Slot(int8_t type);
  void ScrollToCurrent();
  bool dropsLoading = false;
};

// A stage of a duel in the stage list: its name and done mark; choosing it shows the stage.
class GeneralOneVsChildListItem : public core::VTRefThriftBehaviour<messages::ChildFightAgainst> {
 public:
  enum Element { RowToggle = 1, NameLabel = 20, DoneMark = 22 };
  enum State : int8_t { Ahead = 0, Current = 1, Done = 2 };

  Callback<void(Ref<GeneralOneVsChildListItem>, bool)> select;

  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 protected:
  void _OnInit() override;
};

}  // namespace vt::activities
