#pragma once

#include <cstdint>
#include <vector>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/map/clan_fight_chat_corner.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::cross_server {

class CrossClanFightTroopItem;

// The live view of one point of the cross-server clan fight (scene 68204): its name, kind and
// description, both sides' occupation with percentages, the attacking and defending troops (the
// player's own first), a battle effect while both sides hold troops there and, on a monster
// point, the monster with its HP, rewards and countdown. The server streams the point while the
// view is open; between two updates the view moves the occupation on once a second itself.
class CrossClanFightBattleView
    : public clan_fight::ClanFightChatCorner<ui::VTSceneViewer<messages::PointResponse>> {
 public:
  static constexpr int kSceneId = 68204;
  enum Element {
    NameLabel = 1,
    AttackBar = 2,
    DefendBar = 3,
    DescriptionLabel = 4,
    AttackersLabel = 6,
    DefendersLabel = 7,
    KindIcon = 8,
    AttackTable = 10,
    OwnAttackers = 11,
    AttackSeparator = 12,
    OtherAttackers = 13,
    SeparatorItem = 15,
    DefendTable = 20,
    OwnDefenders = 21,
    DefendSeparator = 22,
    OtherDefenders = 23,
    AttackGains = 41,
    DefendGains = 42,
    OccupationPart = 50,
    TroopTemplate = 100,
    GainTemplate = 101,
    LossTemplate = 103,
    AttackShare = 201,
    DefendShare = 202,
    MonsterHit = 299,
    MonsterBlock = 300,
    MonsterPicture = 301,
    MonsterAwards = 302,
    MonsterCountdown = 303,
    MonsterHp = 304,
    MonsterButton = 305,
    MonsterHpLabel = 306,
    BattleEffectA = 500,
    BattleEffectB = 501,
    CloseButton = 900,
  };
  enum Key { CloseKey = 900 };
  static constexpr int32_t kTroopCountText = 1022;
  static constexpr int32_t kHpText = 1005;
  static constexpr int32_t kKindIcons = 27004;
  static constexpr int32_t kDefaultKindIcon = 31010200;
  // Each troop adds a fifth of its occupation value a second.
  static constexpr int32_t kGainDivisor = 5;
  static constexpr float kBattleCheckSeconds = 5.0f;
  static constexpr float kRepositionDelay = 0.2f;
  static constexpr int kHalfPictureType = 31;

  int32_t pointId = 0;
  int32_t maxOccupyValue = 0;
  int32_t attackOccupyValue = 0;
  int32_t defendOccupyValue = 0;
  int32_t attackAddOccupyValue = 0;
  int32_t defendAddOccupyValue = 0;
  List<Ptr<messages::TroopsResponse>> attackers = List<Ptr<messages::TroopsResponse>>::Make();
  List<Ptr<messages::TroopsResponse>> defenders = List<Ptr<messages::TroopsResponse>>::Make();
  std::vector<Ref<CrossClanFightTroopItem>> attackerMyItems;
  std::vector<Ref<CrossClanFightTroopItem>> attackerOtherItems;
  std::vector<Ref<CrossClanFightTroopItem>> defenderMyItems;
  std::vector<Ref<CrossClanFightTroopItem>> defenderOtherItems;
  bool isProgressInit = false;
  bool isPlaying = false;
  int32_t _hp = -1;

  void SetData(int32_t pid);
  void OnUpdate();
  void UpdateOccupyValue();
  void UpdateTroopList();
  void UpdateTroopItems(int parentId, int childId,
                        std::vector<Ref<CrossClanFightTroopItem>>& fightTroopItems,
                        const List<Ptr<messages::TroopsResponse>>& responses);
  void UpdateMonster();
  void UpdateMonsterTime();
  // One second's estimate: both sides gain, the sum never passes the full value and neither side
  // leaves 0 to the full value; a side that cannot give its half of the excess leaves the rest to
  // the other.
  static void Advance(int32_t& attack, int32_t& defend, int32_t attackGain, int32_t defendGain,
                      int32_t full);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  // Starts or stops hearing the controller's events.
  void Listen(bool listen);
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param);
  void FloatChange(int parentId, int32_t change);
  void BattleCheck();
  DisposablePtr battleRepeat_;
};

}  // namespace vt::cross_server
