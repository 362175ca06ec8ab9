#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "app/clan_fight/clan_fight_battle.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan_fight {

class ClanFightBattleTroopItem;
class ClanFightBattleView;

// One battle line of a point battle: three attacking troops in a column facing three
// defenders, the front pair fighting. It moves troops between its cells as the actions arrive
// and starts the front pair's skirmish whenever both stand idle.
class ClanFightBattleLineView : public core::VTRefBehaviour {
 public:
  enum Element {
    AttackerColumn = 1,
    DefenderColumn = 2,
    LineBody = 3,
    FirstAttackerAnchor = 100,
    FirstDefenderAnchor = 200,
    CellTemplate = 1001,
  };
  static constexpr int kCells = 3;
  // Lines stand this far to the left (odd lines) or the right of their column.
  static constexpr float kSideShift = 10;
  using Troops = List<Ptr<messages::ClanFightTroopsResponse>>;

  Ref<ClanFightBattleView> Parent;
  int32_t Index = 0;
  glm::vec3 InitScale{1, 1, 1};
  std::vector<Ref<ClanFightBattleTroopItem>> attackers;
  std::vector<Ref<ClanFightBattleTroopItem>> defenders;

  void Preload(Callback<void()> callback);
  void OnEndPreload();
  void Remove();
  void UpdateAttackers(const Troops& troops);
  void UpdateDefenders(const Troops& troops);
  void CheckLoopFight();
  Ref<ClanFightBattleTroopItem> AddRole(const Ptr<app::ClanFightAction>& action);
  void RemoveRole(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  void MoveRole(const Ptr<app::ClanFightAction>& action, Callback<void()> callback);
  Ref<ClanFightBattleTroopItem> FindRole(const Ptr<app::ClanFightBattleRole>& role);
  Ref<ClanFightBattleTroopItem> GetRole(bool isAttacker, int32_t index);
  bool IsReady() const { return preload == 0 && onPreloadedRan_; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BuildColumn(bool isAttacker);
  void Fill(std::vector<Ref<ClanFightBattleTroopItem>>& column, const Troops& troops);
  std::vector<Ref<ClanFightBattleTroopItem>>& Column(bool isAttacker) {
    return isAttacker ? attackers : defenders;
  }

  int32_t preload = 0;
  Callback<void()> onPreloaded;
  bool onPreloadedRan_ = false;
};

// The decision on a point (scene 68080): the point's name, a picture and the outcome in words.
// Its button closes it, and the battle with it once one side has no troops left.
class ClanFightBattleResultView : public ui::VTSceneViewer<messages::ClanFightPointResponse> {
 public:
  static constexpr int kSceneId = 68080;
  enum Element {
    PointNameLabel = 1,
    ResultPicture = 2,
    HiddenPart = 4,
    ResultLabel = 5,
    SilentResult = 6,
  };
  enum Key { CloseKey = 1 };
  enum Picture { HeldPicture = 90012, TakenPicture = 90013 };
  // The outcome texts by the point's own state, and by the code the battle gives.
  static constexpr int32_t kPointResultTexts = 22802;
  static constexpr int32_t kCodeResultTexts = 22823;
  enum PointResult { EnemyHolds = 1, ClanHolds = 2, NoDefenders = 3 };
  static constexpr int32_t kUnsetCode = -1;

  int32_t ShowCode() const { return showCode_; }
  void SetShowCode(int32_t code) { showCode_ = code; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  int32_t showCode_ = kUnsetCode;
};

}  // namespace vt::clan_fight
