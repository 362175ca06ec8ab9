#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/map/clan_fight_chat_corner.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class nTweenNodeList;
}  // namespace vt::ui

namespace vt::cross_server {

class CrossClanFightMapItem;
class CrossClanFightPlayerAvatar;
class CrossClanFightPointMenu;
class CrossClanFightTroopItem;

// The map of the cross-server clan fight (scene 68201): the points and the ways between them, the
// player's troops in a side list and as portraits on their points, troops on the march walking
// their routes, the route of each own march as a ribbon, the connected ways as lines on the
// zoomed-out map, the two sides' score bar and the countdown. From it the player opens a point's
// menu, sends troops to a point, and opens the rankings, the fight log, the store and the
// formation editor. It keeps no fight state: the controller does, and the map redraws on its
// events. Opening the map enters the fight; closing it leaves.
class CrossClanFightMapView
    : public clan_fight::ClanFightMapChatCorner<ui::VTSceneViewerNoneResponse> {
 public:
  static constexpr int kSceneId = 68201;
  enum Element {
    ScrollView = 3,
    StateLabel = 4,
    SelectorOpenGroup = 5,
    SelectorCloseGroup = 6,
    MapObject = 7,
    MiniMap = 8,
    ZoomOutButton = 10,
    ZoomInButton = 11,
    AvatarTemplate = 20,
    PortraitSprite = 22,
    AvatarParent = 23,
    AttackScoreBar = 31,
    AttackScoreLabel = 32,
    DefendScoreBar = 41,
    DefendScoreLabel = 42,
    ZoomSeconds = 500,
    ZoomedScale = 501,
    MenuFade = 502,
    ZoomedPosition = 503,
    PointNodeTemplate = 999,
    PointMenu = 1000,
    OfficialMarker = 1009,
    StationMarker = 1010,
    RouteLook = 1101,
    LineLook = 1102,
    SideTroopTemplate = 2001,
    SideTroopGrid = 2002,
    FirstPoint = 100,
    CloseButton = 900,
  };
  enum Key {
    SeasonRankKey = 100,
    FightLogKey = 101,
    PersonalRankKey = 102,
    StoreKey = 103,
    EmbattleKey = 104,
    ZoomKey = 105,
    CloseKey = 900,
  };
  static constexpr int32_t kAllFormedText = 6304;
  static constexpr int32_t kNoRouteText = 6303;
  static constexpr int kNodesPerFrame = 10;
  static constexpr float kSendInterval = 1.5f;
  static constexpr float kMenuFade = 0.25f;
  // How a route ribbon or a zoomed-out line is drawn: a band of `sprite` in the atlas of
  // template `templateId`, at that template's depth.
  struct StripStyle {
    int templateId;
    const char* sprite;
    float thickness;
    float tileLength;
  };
  static constexpr StripStyle kRouteStrip{RouteLook, "xcf_ribbon", 14.0f, 28.0f};
  // The zoomed-out map's lines are 8 wide, in the holder's side colour.
  static constexpr StripStyle kLineStrip{LineLook, "xcf_band", 8.0f, 32.0f};
  // Map units of the straight pieces a path's curve is drawn with.
  static constexpr float kStripStep = 12.0f;
  // The share of a way's length by which its path bends aside.
  static constexpr float kPathBend = 0.12f;

  int frameCount = -1;
  Map<Ptr<messages::TroopsResponse>, std::vector<Ref<engine::SceneObject>>> linesDict =
      Map<Ptr<messages::TroopsResponse>, std::vector<Ref<engine::SceneObject>>>::Make();
  std::vector<Ref<CrossClanFightMapItem>> _nodes;
  bool isProgressInit = false;
  std::vector<Ref<CrossClanFightTroopItem>> troops;
  Map<int32_t, Ref<CrossClanFightPlayerAvatar>> avatars =
      Map<int32_t, Ref<CrossClanFightPlayerAvatar>>::Make();
  int32_t CurrentTogglePointId = 0;
  std::vector<int32_t> clickTroopList;
  List<Ptr<messages::TroopsResponse>> _addAvatarList = List<Ptr<messages::TroopsResponse>>::Make();
  bool isZoneSmall = false;
  glm::vec3 cacheScale{1, 1, 1};
  // The scroll view's position and clip offset before the zoom-out; the zoom-in brings them back.
  glm::vec3 cachePos{0};
  glm::vec2 cacheClipOffset{0};
  std::vector<Ref<engine::SceneObject>> smallLines;

  // A connected way of the zoomed-out map: the point that holds its path, and the path.
  struct LineNode {
    Ref<CrossClanFightMapItem> FightMapItem;
    Ref<ui::nTweenNodeList> TweenNodeList;
  };
  // One way of an own troop's route.
  struct LinePathMesh {
    // The path is held by the way's far point and is walked backwards.
    bool IsReverse = false;
    Ref<ui::nTweenNodeList> Path;
    // Straight distance between the way's two points in the world.
    float Distance = 0;
    // Not reached yet: drawn in the second route look. No way is marked so today.
    bool NotArrive = false;
    // Empties `points` and appends the path's nodes in walking order, in the map's plane.
    void GetPathPoints(std::vector<glm::vec2>& points) const;
  };
  // The connected ways found by the last redraw of the zoomed-out lines.
  std::vector<LineNode> paths;

  // Points and the menu.
  Ref<CrossClanFightMapItem> GetPoint(int32_t pointId);
  Ref<CrossClanFightPointMenu> GetMenu();
  void ShowMenu(CrossClanFightMapItem& point);
  void HideMenu();
  // The point's battle over the map (the menu's Battle button).
  void OpenPointBattle(int32_t pointId);
  void MoveToPoint(int32_t pointId);
  void FocusToBasePoint(int32_t pointId) { MoveToPoint(pointId); }
  Ref<CrossClanFightMapItem> GetLinePoint(int32_t pointId) { return GetPoint(pointId); }
  bool IsEntered() const { return entered_; }

  // Marches, routes and the zoomed-out lines.
  void AddMovingAvatar(const Ptr<messages::TroopsResponse>& troop);
  void OnEndMoveAvatar(int32_t instanceId, Ptr<messages::FightWayResponse> way);
  void ClearLineGo(Ptr<messages::TroopsResponse> troop);
  void ClearLineGo(int32_t troopsId);
  void ClearAllLines();
  void DrawSmallMapLine();
  void UpdateSmallMapLine();
  void UpdateSmallMapItemPoint(const Ptr<messages::PointResponse>& point, const glm::vec4& colour);
  void OnTogglePoint(int32_t pointId);
  void OnToggleTroop(Ptr<messages::TroopsResponse> troop);
  void SetVisibleStationTip(bool visible, int32_t pointId);
  // As the station marker, for the official marker, without scrolling.
  void SetVisibleOfficialTip(bool visible, int32_t pointId);
  void UpdateFightState(const std::string& text);
  // Opens a screen of the fight over the map, which is lifted above the side column.
  void OpenOverMap(int32_t sceneId, std::function<void(Ref<ui::IVTSceneViewer>)> setUp = nullptr);
  void OnUpdateScore(int32_t attackScore, int32_t defendScore);
  void Zone(bool isSmall);
  void ZoonButtonState(bool isShowBig);
  // Puts the scroll view at `position`, its clip offset following so that the land moves with it.
  static void PlaceScrollView(ui::UIPanel& panel, const glm::vec3& position);
  // The selector's callbacks.
  void OnSelectorToggle(Ptr<messages::TroopsResponse> troop);
  void OnSelectorConfirm(List<Ptr<messages::TroopsResponse>> chosen, int32_t pointId);
  void OnSelectorClose();

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void Update() override;

 private:
  // Shows marker `markerId` at a point's menu root, or hides it; true when it was placed.
  bool PlaceMarker(int markerId, bool visible, int32_t pointId);
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnInitTroopList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateFightState(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateMovingTroopList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateScoreEvent(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateCDTime(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnDrawLine(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUnDrawLine(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateActionData(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTroopUpdate(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAddTroop(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTroopDeath(const Ptr<app::InputEventParam>& param);
  void OnClickCamera(const Ref<engine::SceneObject>& clicked);
  void Events(bool listen);
  // Collects the map's points; they are built a batch a frame, then `onComplete` runs.
  void InitMapNodes(Callback<void()> onComplete);
  void CreateMapNode(int onceCount);
  void OnInitUI();
  void InitPoints(const Map<int32_t, Ptr<messages::PointResponse>>& points);
  void BuildPaths();
  void AddMapItemTroopPoto(const Ptr<messages::TroopsResponse>& troop, bool isInit);
  void SetUpSideItem(CrossClanFightTroopItem& item, const Ptr<messages::TroopsResponse>& troop);
  void RemoveFromPoint(Ptr<messages::TroopsResponse> troop);
  void DelaySend();
  void OpenFirstEmptyEmbattle();
  // A band in `style` along the curve through `points` (map coordinates), drawn in the map
  // panel's batch, under a new object `name`.
  Ref<engine::SceneObject> DrawStrip(const std::string& name, const std::vector<glm::vec2>& points,
                                     const StripStyle& style, const glm::vec4* colour);
  bool IsContainRole(int32_t instanceId, int32_t troopsId) const;

  // Points still to be built, a batch a frame; the controller is entered once they are.
  std::vector<Ref<CrossClanFightMapItem>> pending_;
  bool nodesBuilt_ = false;
  Callback<void()> onNodesBuilt_;
  bool entered_ = false;
  // Paths of the ways, under the avatar parent.
  std::vector<Ref<ui::nTweenNodeList>> paths_;
  // The troops still to send, 1.5 s apart, to `sendPoint_`.
  List<Ptr<messages::TroopsResponse>> sendQueue_ = List<Ptr<messages::TroopsResponse>>::Make();
  int32_t sendPoint_ = 0;
  DisposablePtr sendTimer_;
  // The map object's scale before the troop selector opened.
  glm::vec3 selectorScale_{1, 1, 1};
  bool selectorOpen_ = false;
};

}  // namespace vt::cross_server
