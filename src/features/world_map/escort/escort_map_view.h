#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/map.h"
#include "base/ptr.h"
#include "base/random.h"
#include "base/ref.h"
#include "protocol/dungeon/escort.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::world_map {

class EscortPlayerItem;
class EscortTombItem;

// The escort map (scene 68113): the players' caravans on parallel lines, moved each second by
// their elapsed time, the tombs of fallen troops, talk bubbles, and the player's own escort state
// with its countdowns; its buttons start a run and open the reports, ranking, shop and formation.
class EscortMapView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68113;
  enum Element {
    MapPanel = 1,
    ItemParent = 2,
    StatusLabel = 3,
    BackAnimSeconds = 4,
    NameToggle = 20,
    TombToggle = 21,
    CaravanTemplate = 100,
    TombTemplate = 101,
    TalkTemplate = 102,
    BadgeTemplate = 103,
    FirstLineStart = 201,
    LineEnd = 250,
    MainButton = 301,
    MiniChatParent = 678,
  };
  enum Key {
    MainKey = 1,
    ReportKey = 2,
    RankKey = 3,
    ShopKey = 4,
    EmbattleKey = 5,
    NameKey = 10,
    TombKey = 11,
    CloseKey = 900,
  };
  static constexpr float kDefaultBackAnimSeconds = 1.5f;
  static constexpr float kTalkSeconds = 2;
  // How far inside the map's view a talk bubble keeps, in interface units.
  static constexpr float kTalkMargin = 8;
  // The Names and Tombs switches and the buttons stand over the map's top edge this far.
  static constexpr float kTalkTopInset = 76;
  static constexpr float kFocusStrength = 12;

  // One talk line and the talkers it fits.
  struct TalkData {
    uint8_t TalkType = 0;
    std::string Message;
    int16_t MaxTroop = 0;
    int16_t MinTroop = 0;
    int16_t MaxCost = 0;
    int16_t MinCost = 0;
    bool Fits(int32_t type, int32_t troops, int32_t cost) const {
      return type == TalkType && MinTroop <= troops && troops < MaxTroop && MinCost <= cost &&
             cost < MaxCost;
    }
  };
  // The talk lines of a text: groups of six comma-separated values; a short remainder is dropped.
  static std::vector<TalkData> ParseTalk(const std::string& text);

  void _OnFunction(int keyEvent) override;

  // The map's rules, handed to its items.
  glm::dvec3 OnGetPlayerPosition(int32_t line, int32_t surplusTime, int32_t allSurplusTime);
  void OnRemovePlayer(Ref<EscortPlayerItem> item);
  void OnUpdateTomb(Ptr<messages::VTQ_PlayerEscortTroops> caravan,
                    Ptr<messages::VTQ_EscortTroops> troop);
  std::string OnGetTalkMessage(int32_t talkType, int32_t troopNum, int32_t cost);
  void OnLoadTalkLabel(const std::string& text, Ref<engine::Transform> anchor);
  void KeepInsideMap(engine::SceneObject& shown);
  float OnGetAnimDuration();

  void AddPlayer(const Ptr<messages::VTQ_PlayerEscortTroops>& record);
  void ResetTalkRandomTime();
  void ActiveTalk();
  void OnFocusPlayer(Ref<EscortPlayerItem> item);
  float MaxLength();
  void OnUpdateTime();

  int32_t EscortState() const { return escortState; }
  int32_t SelfLeftTime() const { return selfLeftTime; }
  int32_t CoolingTime() const { return coolingTime; }
  int32_t TalkRandTime() const { return talkRandTime; }
  const Map<int32_t, Ref<EscortPlayerItem>>& Players() const { return players; }
  const Map<int32_t, Map<int32_t, Ref<EscortTombItem>>>& Tombs() const { return tombs; }
  Random& Dice() { return random; }

  static void Describe(engine::ComponentRegistry& registry);
  // The mini chat goes home before the map's node is torn down with it.
  void PrepareDestroy() override;

 protected:
  void _OnStart() override;
  void _OnForceground(bool topViewerIsfullScreen) override;
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnInitPlayerList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnClearPlayerList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdatePlayer(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAttackPlayer(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateState(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateSelfPlayer(const Ptr<app::InputEventParam>& param);
  void ShowRecord(const Ptr<messages::VTQ_PlayerEscortTroops>& record);
  void OnPlayerAdded(Ref<EscortPlayerItem> item, Ptr<messages::VTQ_PlayerEscortTroops> record);
  void ReRegisterWidgets(engine::Transform& item);
  static void GiveTapDepth(engine::SceneObject& item);
  void MoveTo(engine::Transform& target, bool spring);
  void ShowStatus(const std::string& text);
  void HideStatus();
  void UpdateCDTimeEscorting();
  void UpdateCDTimeCooling();
  engine::Transform* GetLine(int32_t line);
  void Listen(bool on);

  int32_t escortState = 0;
  int32_t escortCount = 0;
  int32_t selfLeftTime = 0;
  int32_t talkRandTime = 0;
  int32_t coolingTime = 0;
  bool listening = false;
  bool talkBuilt = false;
  // The mini chat is under the map's node now.
  bool chatHere = false;
  Map<int32_t, Ref<EscortPlayerItem>> players = Map<int32_t, Ref<EscortPlayerItem>>::Make();
  Map<int32_t, Map<int32_t, Ref<EscortTombItem>>> tombs =
      Map<int32_t, Map<int32_t, Ref<EscortTombItem>>>::Make();
  std::vector<TalkData> talkDataList;
  Map<int32_t, Ref<engine::Transform>> startPos = Map<int32_t, Ref<engine::Transform>>::Make();
  float maxLength = 0;
  Random random;
};

}  // namespace vt::world_map
