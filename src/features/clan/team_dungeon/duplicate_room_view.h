#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan/team_dungeon/team_dungeon_actions.h"
#include "protocol/clan/team_dungeon.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class PlayerPotoItem;
}

namespace vt::clan {

// The room's panel while it prepares: the attempts left and the two ways to begin, alone or by
// opening the room to members.
class DuplicatePrepearePanel : public core::VTRefBehaviour {
 public:
  enum Element { AttemptsLabel = 1 };
  enum Code { StartAloneCode = 1, OpenRoomCode = 2 };
  static constexpr int kAttemptsText = 6150;

  Callback<void(int, int)> OptCallBack;
  int32_t _count = 0;

  void Init(int32_t count);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The room's panel while it waits for members: their portraits (the leader marked, a kick on
// each other member for the leader), the leader's call for members (with its cool-down) and
// start, and the members' way out.
class DuplicateWaitPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    CallButton = 1,
    FightButton = 2,
    LeaveButton = 3,
    MemberGrid = 10,
    MemberTemplate = 11,
    FreePlaceTemplate = 12
  };
  enum CellPart { LeaderMark = 3, KickButton = 4 };
  enum Code { CallCode = 1, FightCode = 2, LeaveCode = 3 };
  enum CellOpt { InfoOpt = 1, KickOpt = 2 };
  static constexpr int kReadyText = 6154;
  static constexpr int kCoolingText = 7061;
  static constexpr int kCoolDown = 60;
  static constexpr const char* kPendingTick = "Temp";
  static constexpr const char* kTickMethod = "CoolDownTick";

  std::vector<Ref<ui::PlayerPotoItem>> players;
  std::vector<std::pair<Ref<ui::PlayerPotoItem>, Ptr<messages::ClanFightPointLeader>>> mapping;
  int32_t instanceId = 0;
  int32_t time = 0;
  Callback<void(bool)> OnAction;
  // The room's places left free, after the members in their grid.
  std::vector<Ref<engine::SceneObject>> freePlaces;

  void Init(const Ptr<messages::ClanFightCopyInstance>& instance);
  void KickPlayer(int64_t userId);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void CoolDownTick();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void Decorate(core::IVTRefData& cell);
  void OnCellClick(int32_t opt, Ref<ui::PlayerPotoItem> cell);
  void SetCallButton(bool ready);
  void ShowFreePlaces();
  std::string leaderName;
  int32_t places = 0;
  bool isLeader = false;
};

// A team-dungeon room (scene 68091): its copy, the player's clan emblem, how full it is, and the
// preparing or waiting panel by the room's state. The mini chat sits in the room while it is
// shown and goes home once per filling: at the first action, the player's close or the end.
class DuplicateRoomView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = RoomScene;
  enum Element {
    PreparePanel = 1,
    WaitPanel = 2,
    CopyNameLabel = 10,
    EmblemSprite = 11,
    FillSlider = 12,
    FillLabel = 13,
    MiniChatParent = 678,
    CloseButton = 900,
  };
  enum Key { CloseKey = 900 };
  static constexpr int kEmblemDict = 100023;
  static constexpr int kFillText = 1005;

  Ptr<messages::ClanFightCopyInstance> Response;
  bool _isAction = false;
  bool _isTapClose = false;

  void Init(const Ptr<messages::ClanFightCopyInstance>& instance, int32_t count);
  void KickPlayer(int64_t userId);
  void OnClose() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
  // The mini chat goes home before the room's node is torn down with it.
  void PrepareDestroy() override;

 protected:
  void _OnAwake() override;

 private:
  void OnPrepare(int key, int count);
  void OnWait(bool acted);
  void ReturnMiniChat();
  // The mini chat is under the room's node now.
  bool chatHere = false;
};

// The team-dungeon screen of `sceneId` when it is open, cached or on top.
template <class T>
Ref<T> FindTeamDungeonScreen(int32_t sceneId) {
  Ref<ui::IVTSceneViewer> screen;
  if (resources::SceneMgr::HasInstance()) screen = resources::SceneMgr::Instance()->Get(sceneId);
  if (!screen) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    if (top && top->SceneId() == sceneId) screen = top;
  }
  return RefCast<T>(screen);
}

// A member out of a room (answer kinds 6 and 7): the player's own room closes when it is the
// room the answer names; another member leaves the open room.
void RoomMemberOut(const messages::VTQ_ClanFightCopyResponse& answer);
// The same answers heard with the hall closed: a room closed (6) still closes the player's room
// only when it names that room, but the player's leaving (7) closes the open room whatever room
// it names. Every answer that closes nothing takes its member off the open room.
void RoomMemberOutWithoutHall(const messages::VTQ_ClanFightCopyResponse& answer);
// A room answer (kind 11, not fighting) for the open room or, with no room open, for the player:
// the room opens or is filled again. Whether it applied.
bool ApplyRoomAnswer(const messages::VTQ_ClanFightCopyResponse& answer);

}  // namespace vt::clan
