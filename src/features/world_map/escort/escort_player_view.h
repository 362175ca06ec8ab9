#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/dungeon/escort.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::world_map {

// A troop of the player screen: its name, power and generals; a fallen one marked, another
// player's living one open to attack.
class EscortPlayerTroopItem : public core::VTRefThriftBehaviour<messages::VTQ_EscortTroops> {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    GeneralGrid = 10,
    OwnFallen = 20,
    AttackButton = 21,
    FallenMark = 30,
    IconTemplate = 99
  };
  enum Key { ReportKey = 1, AttackKey = 2 };
  static constexpr float kIconScale = 0.6f;

  Callback<void(Ptr<messages::VTQ_EscortTroops>)> OnAttack;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<ui::VTGeneralIconItem>> items;
};

// One player's caravan (scene 68115): its goods, the time left to its arrival and its troops;
// another player's living troops can be attacked unless the caravan is protected.
class EscortPlayerView : public ui::VTSceneViewer<messages::VTQ_PlayerEscortTroops> {
 public:
  static constexpr int kSceneId = 68115;
  enum Element {
    GoodsPicture = 1,
    TimeLeft = 2,
    ItemList = 3,
    Points = 5,
    AttackCountLabel = 20,
    OwnTroopList = 21,
    OtherTroopList = 22,
    OwnPart = 25,
    OtherPart = 26,
    PlayerName = 30,
    TitleLabel = 31,
    ItemTemplate = 99,
    TroopTemplate = 100,
  };
  enum Key { RefreshKey = 1, StartKey = 2, BetterKey = 3, CloseKey = 900 };

  int32_t UserId() const { return mUserId; }
  void SetUserId(int32_t userId);
  bool IsSelf() const { return isSelf; }
  int32_t SurplusLeftTime() const { return surplusLeftTime; }
  void OnSecondUpdate();
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnPlayer(const Ptr<app::InputEventParam>& param);
  void UpdateGoods();
  void UpdateLeftTime();
  void UpdateTroops(const List<Ptr<messages::VTQ_EscortTroops>>& troops);
  void Attack(Ptr<messages::VTQ_EscortTroops> troop);

  int32_t mUserId = 0;
  bool isSelf = false;
  bool askedAgain = false;
  int32_t surplusLeftTime = 0;
  bool listening = false;
  std::vector<Ref<ui::ItemCellView>> goodsItems;
  std::vector<Ref<EscortPlayerTroopItem>> troopItems;
};

// A war report: the other side's troop, its power and generals, and what happened.
class EscortReportItem : public core::VTRefThriftBehaviour<messages::VTQ_EscortWarReport> {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    GeneralGrid = 3,
    BattlePart = 4,
    CounterMark = 5,
    BattleDesc = 6,
    PlainDesc = 7,
    ActionKeys = 8,
    IconTemplate = 99
  };
  enum Key { ReplayKey = 1, AttackKey = 2 };
  static constexpr float kIconScale = 0.55f;

  Callback<void(int32_t)> onAttack;

  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::VTGeneralIconItem>>& Icons() const { return items; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<ui::VTGeneralIconItem>> items;
};

// The war reports (scene 68116) in three tabs by report type, asked for again each time the
// screen comes to the top.
class EscortReportView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68116;
  enum Element { ScrollPanel = 11, ReportList = 12, ReportTemplate = 100 };
  enum Key { FirstTabKey = 1, LastTabKey = 3, CloseKey = 900 };

  void OnSwitch(int32_t type);
  void OnAttack(int32_t userId);
  int32_t ToggleIndex() const { return toggleIndex; }
  const std::vector<Ref<EscortReportItem>>& Items() const { return items; }
  void _OnFunction(int keyEvent) override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnUpdateReportList(const Ptr<app::InputEventParam>& param);

  List<Ptr<messages::VTQ_EscortWarReport>> all = List<Ptr<messages::VTQ_EscortWarReport>>::Make();
  int32_t toggleIndex = 0;
  bool listening = false;
  std::vector<Ref<EscortReportItem>> items;
};

}  // namespace vt::world_map
