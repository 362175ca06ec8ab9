/*
 * Declares a single class that is at once a scene viewer screen and the IClanFightBattleView the
 * controller drives. Its state comes in two halves: the screen half holds the point's data and its
 * rewards, and the field half holds the waiting troops, their cells and the battle lines. Each
 * side of the field pairs a list of troop messages with a vector of cells, and an isAttacker flag
 * picks the side. The methods that carry out a troop's action take a completion callback, so a
 * caller can learn of the end of a step without relying on the method's return.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/clan_fight/clan_fight_battle.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_chat_corner.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ItemCellView;
}

namespace vt::clan_fight {

// Named only inside Ref here, so a declaration is enough; code that uses a line's members needs
// the full definition.
class ClanFightBattleLineView;

// The battle on a point of the war's map, or in a dungeon instance (scene 68071): the point's
// name, owner, NPC garrison, leaders, description, current event, random award and countdown;
// the buttons that send, recall or call for help; the rewards the player earns by kills; and the
// field where the server's battle is replayed troop by troop, its lines and waiting lists fed
// by the controller's queue of actions.
class ClanFightBattleView
    : public ClanFightChatCorner<ui::VTSceneViewer<messages::ClanFightPointResponse>>,
      public IClanFightBattleView {
 public:
  static constexpr int kSceneId = 68071;
  // These enums are unscoped, so their names share the class scope and must differ, while values
  // may repeat between enums: 101 is both OthersGroup and JoinKey, and 204 is both HelpButton and
  // HelpKey. An id therefore means something only together with its enum.
  enum Element {
    NpcPointName = 1,
    NpcBar = 2,
    NpcCount = 3,
    OwnerFlag = 4,
    CountdownLabel = 5,
    Background = 6,
    NpcLossParent = 7,
    EventPanel = 8,
    // The map battle's parts, hidden on barbarian points of the first kind.
    FlagPart = 11,
    NoNpcTitle = 12,
    GarrisonLabel = 13,
    NpcGroup = 14,
    NoNpcGroup = 15,
    FightDescLabel = 16,
    ExtraDefenders = 17,
    AdditionMarkA = 18,
    AdditionMarkB = 19,
    AttackLeader = 20,
    DefendLeader = 21,
    NoDefendLeader = 22,
    FightDescIcon = 23,
    MapBattlePart = 40,
    DungeonPart = 41,
    DungeonLeader = 51,
    OtherPart = 61,
    MapBattleInfo = 60,
    BarbarianPartA = 70,
    BarbarianPartB = 71,
    KillRewardPanel = 80,
    KillRewardGrid = 81,
    KillRewardBack = 82,
    StatePanel = 90,
    OthersGroup = 101,
    OwnGroup = 201,
    HelpButton = 204,
    JoinButton = 301,
    ClanOutButton = 302,
    RecallButton = 303,
    OwnJoinButton = 311,
    OwnClanOutButton = 312,
    OwnRecallButton = 313,
    HelpCountdown = 205,
    BarbarianLabel = 206,
    RandomAward = 207,
    DropTemplate = 1003,
    // The field.
    LineGrid = 10,
    FirstLineScale = 30,
    AttackerList = 100,
    AttackerNone = 103,
    DefenderList = 200,
    DefenderNone = 203,
    WaitingTemplate = 1000,
    LineTemplate = 1002,
  };
  // The Own keys lie 100 above their counterparts, as JoinKey 101 and OwnJoinKey 201, whereas the
  // matching Own buttons in Element lie only 10 above theirs, 301 and 311. An offset from one enum
  // does not carry over to the other.
  enum Key {
    AwardKey = -1,
    CollectKey = -2,
    JoinKey = 101,
    ClanOutKey = 102,
    RecallKey = 103,
    OwnJoinKey = 201,
    OwnClanOutKey = 202,
    OwnRecallKey = 203,
    HelpKey = 204,
    CloseKey = 900,
  };
  // The state panel's rows and the dropped reward's parts.
  enum StatePart { StateRowTemplate = 1, StateRowParent = 2 };
  // Row ids start at 1 again, like the panel's own: RowIcon equals StateRowTemplate, so the two
  // sets must be looked up on different parts.
  enum StateRowPart { RowIcon = 1, RowLabel = 2 };
  enum DropPart { DropAnim = 300, DropCell = 301 };
  static constexpr int kDungeonLeaders = 3;
  static constexpr int kWaitingCells = 13;
  static constexpr int kMaxLines = 4;
  static constexpr int kRewardCellWidth = 63;
  // Seven cells of kRewardCellWidth side by side take 7 * 63 = 441.
  static constexpr int kWidestRewardRow = 7;

  // Screen half.
  int32_t pointId = 0;
  int32_t instanceId = 0;
  int32_t cdTime = 0;
  int32_t npcNum = 0;
  // Kept apart from cdTime, so the two countdowns can hold different values at once.
  int32_t helpButtonCDTime = 0;
  int32_t backgroundTextureId = 0;
  bool isShowAdditionState = false;
  // Has three states: empty, attacker, or not attacker. Testing the optional itself asks only
  // whether a value is present, so a held false still passes; read the value to learn the side.
  std::optional<bool> _isAttack;
  Ptr<messages::VTQ_ResourceResponse> _randAward;
  std::string _description;
  std::string _pointFightingDesc;
  List<protocol::String> _pointFightingList;
  List<Ptr<messages::VTQ_ResourceResponse>> _killRewardList =
      List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  std::vector<std::string> _descList;
  std::vector<Ref<core::VTRefBehaviour>> _descListRef;
  bool _isOpened = false;
  std::vector<Ref<ui::ItemCellView>> _uItems;
  int32_t initWidth = 0;

  // Field half.
  List<Ptr<messages::ClanFightTroopsResponse>> r_attackers =
      List<Ptr<messages::ClanFightTroopsResponse>>::Make();
  List<Ptr<messages::ClanFightTroopsResponse>> r_defenders =
      List<Ptr<messages::ClanFightTroopsResponse>>::Make();
  std::vector<Ref<ClanFightBattleLineView>> lines;
  std::vector<Ref<ClanFightBattleTroopItem>> wrapAttackers;
  std::vector<Ref<ClanFightBattleTroopItem>> wrapDefenders;
  int32_t preloadSize = 0;
  bool mInited = false;
  bool mCallAddRole = false;
  bool mCallUpdate = false;
  bool isResetting = false;
  glm::vec2 _clipOffset{0, 0};
  glm::dvec3 _localPosition{0, 0, 0};

  // Opening and binding, as the controller calls them.
  void SetData(int32_t pointId, int32_t clanId) override;
  void SetDungeonData(const Ptr<messages::ClanFightPointResponse>& point) override;
  // Only stores the flag and redraws nothing, so code that reads it must run after this call to
  // see the new value.
  void SetIsShowAdditionState(bool show) override { isShowAdditionState = show; }
  void ResetBattle() override;
  // lineId is an unsigned byte, holding 0 to 255; a wider value wraps on the way in, so 256
  // arrives as 0.
  Ptr<messages::ClanFightTroopsResponse> GetRoleInFightLine(bool isAttacker, uint8_t lineId,
                                                            int32_t index) override;

  void OnUpdate();
  // keyEvent is a plain int, so the compiler would accept an Element as readily as a Key; compare
  // it with Key values only.
  void _OnFunction(int keyEvent) override;
  void OnClickStateDesc();
  void OnCloseStatePanel();
  void AddReward(const List<Ptr<messages::VTQ_ResourceResponse>>& list, bool isInit);
  void DropAward(const Ref<engine::Transform>& parent, const glm::dvec3& position,
                 const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param);
  void OnBack() override;

  // Field.
  void OnPreload();
  void InitBattle();
  void OnAddRole();
  void OnCallUpdate();
  Ref<ClanFightBattleTroopItem> GetRole(const Ptr<app::ClanFightBattleRole>& role);
  Ref<ClanFightBattleLineView> GetBattleLine(int32_t index);
  // The callback comes by value and can be kept past the return. The cell and the action come by
  // reference, so a step that finishes later must hold its own copies of them.
  void MoveRoleToFightList(const Ref<ClanFightBattleTroopItem>& item,
                           const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void RemoveRoleInReadyList(const Ref<ClanFightBattleTroopItem>& item,
                             const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  // Takes no cell, unlike the two methods above; the action alone has to identify the troop.
  void CreateRoleInFightList(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void AdjustPosition(int32_t id);
  Ptr<app::OutEventParam> OnUpdateBattleRole(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateFight(const Ptr<app::InputEventParam>& param);
  // The line count of a point, kept within the lines the template can scale.
  static int32_t LineCount(int32_t fightLineNum);
  // The scale elements the lines of a field of `lineCount` lines take, in order.
  static std::vector<int> LineScaleElements(int32_t lineCount);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  // Both titles (with rebels, and without) name the point `name`.
  void ShowTitles(const std::string& name);
  void ShowNpcLosses(int32_t lost);
  void ShowNpcState(const messages::ClanFightPointResponse& point);
  void ShowLeaders(const messages::ClanFightPointResponse& point);
  void ShowBarbarianParts(const messages::ClanFightPointResponse& point);
  void ShowBackground(const messages::ClanFightPointResponse& point);
  void ShowEvent(const messages::ClanFightPointResponse& point);
  void UpdateCountdown();
  void UpdateHelpButton();
  void OpenResult(int32_t showCode);
  bool IsBarbarianA(int32_t pointType) const;
  bool IsBarbarianB(int32_t pointType) const;
  void BindReward(ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward,
                  bool isInit);
  // Fills one side per call. The map's key is a signed byte, while GetRoleInFightLine takes an
  // unsigned one: 200 there would read as -56 here, so convert between them with care.
  void FillSide(bool isAttacker,
                const Map<int8_t, List<Ptr<messages::ClanFightTroopsResponse>>>& troopsMap);
  void BindWaiting(bool isAttacker);
  void ShowNoneMarks();
  void OnPreloadCallback();
  void OnEndInitBattle();
  void RunCompletion(const Ref<ClanFightBattleTroopItem>& cell,
                     const Ptr<app::ClanFightAction>& action);
  // Returns the field itself, not a copy, so assigning to the result replaces that side's list.
  List<Ptr<messages::ClanFightTroopsResponse>>& Waiting(bool isAttacker) {
    return isAttacker ? r_attackers : r_defenders;
  }
  // Pass the same flag here as to Waiting, or troops and cells come from opposite sides: true
  // gives r_attackers there and wrapAttackers here. Adding to or erasing from the result changes
  // the field and can invalidate iterators held over it.
  std::vector<Ref<ClanFightBattleTroopItem>>& WaitingCells(bool isAttacker) {
    return isAttacker ? wrapAttackers : wrapDefenders;
  }
  // Searches only the cells handed in, so the caller chooses the side beforehand.
  Ref<ClanFightBattleTroopItem> FindIn(std::vector<Ref<ClanFightBattleTroopItem>>& cells,
                                       const Ptr<app::ClanFightBattleRole>& role);

  // Private, unlike preloadSize and mInited, so only this class's own methods can change it.
  bool preloading_ = false;
};

}  // namespace vt::clan_fight
