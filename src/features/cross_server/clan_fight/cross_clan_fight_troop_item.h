#pragma once

#include <cstdint>
#include <optional>

#include "base/callback.h"
#include "base/ptr.h"
#include "features/clan_fight/troops/clan_fight_troop_cell.h"
#include "protocol/cross_server/cross_clan_fight.h"

namespace vt::cross_server {

// Puts a troop's portrait into the sprite `element` of `table` once the portrait atlases hold it
// (`clan_fight::LoadedPortrait`); until then the sprite keeps its template's stand-in.
void ShowTroopPortrait(core::IVTRefData& table, int element, int32_t icon, bool isCircle);

// Where a troop cell stands, which decides what it draws and how it answers a tap.
enum class CrossClanFightTroopStyle : int32_t {
  World = 0,
  Battle = 1,
  Embattle = 2,
  Selector = 3,
  Separator = 4,
  Point = 5,
};

// The one troop cell of the cross-server clan fight: a row of the map's side list, a slot of a
// point menu, a row of a point's battle tables and a choice of the troop selector. It draws the
// troop by its style, tells its owner of taps, and carries the troop's own actions: the formation
// editor for an empty troop, the way back to the base camp, the march mark and the tips of what
// happened to the troop.
class CrossClanFightTroopItem : public clan_fight::ClanFightTroopCell<messages::TroopsResponse> {
 public:
  using Troop = Ptr<messages::TroopsResponse>;
  enum Element {
    Mark = 1,
    PointHpBar = 2,
    PointPortrait = 3,
    TouchArea = 4,
    CostBar = 5,
    PointMark = 6,
    HiddenPart10 = 10,
    HiddenPart100 = 100,
    ShownPart200 = 200,
    ReturnButton = 11,
    OnPointMark = 12,
    SelectionMark = 13,
    NameLabel = 14,
    Portrait = 15,
    PortraitMaterial = 16,
    PowerLabel = 16,
    FireMark = 17,
    CategoryIcon = 19,
    StatusLabel = 20,
    PointPart = 21,
    PointSideWidget = 22,
    ActionButton = 23,
    GuideButton = 24,
    HalfPicture = 25,
    HpBar = 30,
    HpLabel = 31,
    HiddenPart35 = 35,
    HpLossTip = 300,
    OccupyTip = 301,
    HpGainTip = 302,
    ChoiceToggle = 400,
  };
  enum Key { ToggleKey = 100, EmbattleKey = 101, UntoggleKey = 102, GoBaseKey = 103 };
  enum Action : int8_t { OccupyAction = 1, HpAction = 2 };
  static constexpr int32_t kHpText = 1005;
  static constexpr int32_t kHpPrefix = 2007;
  static constexpr int32_t kOccupyPrefix = 6299;
  static constexpr int32_t kNotHereText = 6300;
  static constexpr int32_t kAlreadyHereText = 6301;
  static constexpr int32_t kMarchingText = 6302;
  static constexpr int32_t kGoBaseQuestion = 6305;
  static constexpr int32_t kActionLabels = 22703;
  static constexpr int32_t kReturnLabel = 21;
  static constexpr int32_t kStationedLabel = 20;
  static constexpr int32_t kSideColours = 70005;
  static constexpr int64_t kPowerUnits = 99999;
  static constexpr float kBarTween = 0.25f;
  static constexpr float kReturnButtonHideDelay = 0.1f;
  static constexpr int32_t kSeparatorSortValue = 1000;
  static constexpr int32_t kOtherSortOffset = 10000;

  CrossClanFightTroopStyle Style = CrossClanFightTroopStyle::World;
  Callback<void(Troop)> OnToggle;
  Callback<void(Troop)> OnToggleUnactive;
  Callback<void(Ref<CrossClanFightTroopItem>)> OnSelection;
  Callback<void(Troop)> OnGoBasePoint;
  std::optional<int32_t> CurrentSelectPointId;
  Callback<bool(Troop)> OnCheckPoint;
  Callback<void(Troop)> OnStart;

  void RefreshItemData();
  // The march cost over the HP bar, once the server has said what a march to the point costs.
  void RefreshItem();
  void UpdateHp();
  int32_t GetAttackSortValue() const;
  int32_t GetDefendSortValue() const;
  void EnableCollider(bool enable);
  // Marks the troop as marching before the server says so.
  void ClientUpdate();
  bool IsSelectCurrentPointId() const;
  void NotClick();
  // The tap of a point menu's troop.
  void OnPointFunction();
  void OnPointFunction(int code);
  // The selector's choice toggle changed.
  void OnChoice();
  bool IsDataNull() const;
  bool IsNull() const;
  void ShowTipData(const Ptr<messages::LuoyangTroopsAction>& action);
  void ShowGoBasePointButton(bool isShow);
  void DeathProcess();
  void ShowPoto();
  // The cost the cell was last drawn with, which decides whether a tap may send the troop.
  int32_t DrawnCost() const { return drawnCost_; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void DrawWorld(const messages::TroopsResponse& troop);
  void DrawBattle(const messages::TroopsResponse& troop);
  void DrawPoint(const messages::TroopsResponse& troop);
  void DrawSelector(const messages::TroopsResponse& troop);
  void EndCostFade();
  bool HasFormation() const;
  void AskGoBase();
  void GoBase(bool yes);

  int32_t hp = 0;
  int32_t maxHp = 0;
  int32_t drawnCost_ = 0;
};

}  // namespace vt::cross_server
