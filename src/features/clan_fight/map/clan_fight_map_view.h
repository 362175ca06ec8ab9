#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/map/clan_fight_chat_corner.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::messages {
class ClanFightPointLeader;
}

namespace vt::ui {
class VTMenuItem;
}  // namespace vt::ui

namespace vt::clan_fight {

class ClanFightMapItem;
class ClanFightPlayerAvatar;
class ClanFightPointMenu;

// The clan war's map (scene 68070): every point of the server's map is an item of the template,
// coloured by its owner, with the roads between them, the routes of NPC attacks, troops marching
// between points, the player's own troop and its station, two leader cells, the fight-state
// banner, the reign title and the side buttons that open the war's other screens. It is the
// front of the controller: entering and leaving it enters and leaves the clan fight, and
// everything it shows comes through the controller's events.
class ClanFightMapView : public ClanFightMapChatCorner<ui::VTSceneViewerNoneResponse>,
                         public state::IPlayerUpdateListener {
 public:
  static constexpr int kSceneId = 68070;
  enum Element {
    ReignLabel = 1,
    MapPanel = 3,
    FightStateBanner = 4,
    BaseLeaderCell = 5,
    CapitalLeaderCell = 6,
    RouteRoot = 7,
    SideMenuTable = 10,
    SideMenuTemplate = 11,
    WaveSeconds = 13,
    MovesPerRoute = 14,
    SelfAvatar = 20,
    NpcAvatar = 21,
    CarriageTemplate = 22,
    CarriageArrival = 24,
    RouteMaterial = 50,
    CarriageRoadMaterial = 51,
    SideGrid = 200,
    SwitchedPart = 998,
    StationMarker = 1010,
    NpcMarker = 1013,
    LowLevelShade1 = 1104,
    LowLevelShade2 = 1105,
    LowLevelNote = 1106,
    FlagCaptionTemplate = 2002,
    MorePoints = 4000,
    FirstPointItem = 100,
    CloseButton = 900,
  };
  enum Key {
    OwnTroopsKey = 100,
    WarScreenKey = 101,
    WarSideScreenKey = 102,
    KingsKey = 103,
    ForcesKey = 104,
    WarOtherScreenKey = 105,
    CampListKey = 106,
    NoticeKey = 107,
    BaseLeaderKey = 108,
    CapitalLeaderKey = 109,
    EventListKey = 110,
    MajorEventsKey = 111,
    BaseCampKey = 112,
    DungeonKey = 201,
    DonateForcesKey = 202,
    AssistantKey = 650,
    CloseKey = 900,
    ClanKey = 100007,
  };
  // Route drawing: map distance of one stage of a line, and curve steps per stage.
  static constexpr int FightStateText = 1;
  static constexpr int32_t STAGE_DISTANCE = 220;
  static constexpr int32_t SMOTH_COUNT = 5;
  // The template's list of guide anchors, looked up once on first use.
  Ref<ui::VTUIEventTriggerRef> _triggerRef;
  // The guide's anchors on the points.
  static constexpr int32_t kBasePointFunction = 68070701;
  static constexpr int32_t kPairedPointFunction = 68070702;
  static constexpr int32_t kSmallMapFunctionBase = 68070700;
  static constexpr int kSmallMapLimit = 11;
  // Extra ids above this open the clan view of an NPC force.
  static constexpr int32_t kNpcGotoThreshold = 1000000;

  int32_t gotoPointId = 0;
  bool mInited = false;
  int32_t currentStationPointId = 0;
  List<Ref<ui::VTMenuItem>> mList = List<Ref<ui::VTMenuItem>>::Make();
  List<int32_t> ExecCheckList = List<int32_t>::Make();

  // NPC attack routes by route key "from_to": the line, a hidden start point's marker and
  // [start, end, moves left].
  Map<std::string, Ref<engine::SceneObject>> _linesDict =
      Map<std::string, Ref<engine::SceneObject>>::Make();
  Map<std::string, Ref<engine::SceneObject>> _maskObjDict =
      Map<std::string, Ref<engine::SceneObject>>::Make();
  Map<std::string, std::vector<int32_t>> _ftPointDict =
      Map<std::string, std::vector<int32_t>>::Make();
  float _tickTime = 0;
  std::vector<Ref<ClanFightPlayerAvatar>> _avatorNpcPool;
  int32_t _counter = 0;
  std::vector<Ref<ClanFightPlayerAvatar>> _avatorPool;
  static bool IsSelfMoving;
  int32_t _fromPoint = 0;
  int32_t _toPoint = 0;

  // Points and scrolling.
  Ref<ClanFightMapItem> GetPoint(int32_t pointId);
  bool MoveToPoint(int32_t pointId);
  void ShowMenu(ClanFightMapItem& item);
  void HideMenu();
  void KeepMenuOnScreen(ClanFightPointMenu& menu);
  Ref<ClanFightPointMenu> GetMenu();
  // The point menu's element id.
  static int32_t MenuElement();

  void HandleGotoExtraEvent(int extraId) override;
  void TriggerCloseCheck(int functionId) override;
  void UpdatePlayerAttribute(const std::any& value, messages::PlayerAttribute attributeType,
                             state::AttributeValueType valueType) override;
  void SetVisibleOfficialTip(bool visible, int32_t pointId) {
    (void)visible;
    (void)pointId;
  }
  void CloseGuide();
  void LevelTip();
  void SkipGuide();
  // What the skipped tutorial leaves behind, once its intro has closed.
  void LeaveAfterGuide();
  void _OnFunction(int keyEvent) override;

  // Routes and marching figures.
  Ptr<app::OutEventParam> DrawLine(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> DeleteLine(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> MapTroopsMove(const Ptr<app::InputEventParam>& param);
  void NPCMove(int32_t fromPointId, int32_t toPointId,
               Callback<void(std::string)> onMoveEnd = nullptr);
  void OtherMoveAvatar(int32_t fromPointId, int32_t toPointId,
                       Callback<void(std::string)> onMoveEnd = nullptr);
  void MoveAvatar(int32_t fromPointId, int32_t toPointId, Callback<void()> onFinish);
  void SetVisibleStationTip(bool visible, int32_t pointId = 0);
  void HideTips(const Ref<engine::SceneObject>& dragged);
  void ShowTips(const Ref<engine::SceneObject>& dragged);
  // The curve steps of a route of length `distance`.
  static int Smoothness(double distance);
  // A route's colour as the server writes it: RRGGBB opaque, RRGGBBAA with its alpha.
  static glm::vec4 RouteColour(std::string_view hex);
  // A road between two points' items under the route root, named `key`: a row of the template's
  // dashes at `dashElement`, one per curve step, tinted `colour`. Null without a route root.
  Ref<engine::SceneObject> DrawRibbon(const std::string& key, ClanFightMapItem& start,
                                      ClanFightMapItem& end, int dashElement,
                                      const glm::vec4& colour);
  static std::string RouteKey(int32_t from, int32_t to);
  // Seconds since a time written as "yyyy/MM/dd HH:mm:ss" (when the notice was last opened);
  // negative when it does not read as a moment.
  static int64_t SecondsSince(const std::string& written);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void Update() override;

 private:
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateAlliance(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnForceOpenKings(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnFightState(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnNotice(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnReign(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnGuideSkip(const Ptr<app::InputEventParam>& param);
  // Starts or stops hearing the map's own events, and the routes', troops' and the guide's.
  void ListenToMap(bool listen);
  void ListenToMoves(bool listen);
  void RegisterEvents();
  // Stops hearing the events; `all` also the routes', troops' and the guide's.
  void UnregisterEvents(bool all);
  void SetUp();
  // An empty text hides the banner.
  void ShowFightState(const std::string& text);
  void BindSideMenu();
  void ShowLeader(int element, const Ptr<messages::ClanFightPointLeader>& leader);
  void SpringTo(int32_t pointId);
  // The opening view: `target` comes to the middle of the map's view, moved the least that shows
  // every point on the screen whole and clear of the plates, buttons and banners over the map.
  void OpenOn(ClanFightMapItem& target);
  // The point the map opens on once it shows, when the points came while it was hidden.
  Ref<ClanFightMapItem> openingTarget_;
  bool BelowLevel() const;
  void GotoNpc(int extraId);
  void StopListening();
  // The closed-function table: keys whose buttons are closed on this screen, some with a
  // replacement.
  Map<int32_t, Callback<void()>>& OldFunc();
  Ref<ClanFightPlayerAvatar> TakeFigure(std::vector<Ref<ClanFightPlayerAvatar>>& pool,
                                        int templateId);
  void Walk(ClanFightPlayerAvatar& figure, ClanFightMapItem& from, ClanFightMapItem& to,
            Callback<void()> onArrive);

  Map<int32_t, Callback<void()>> _oldFunc;
  Ref<engine::Camera> camera_;
  bool cameraLooked_ = false;
  bool listening_ = false;
};

}  // namespace vt::clan_fight
