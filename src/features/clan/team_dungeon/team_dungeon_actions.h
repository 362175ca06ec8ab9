#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "base/ptr.h"

namespace vt::messages {
class ClanFightPointResponse;
class ClanFightCopyInstance;
}  // namespace vt::messages

namespace vt::clan {

// Scenes of the team dungeons.
enum TeamDungeonScene : int32_t {
  HallScene = app::SceneIds::kTeamDungeonHall,
  RoomScene = 68091,
  AwardScene = 68092,
  CopyListScene = 68093,
};

// `VTQ_ClanFightCopyRequest.reqType` values.
enum CopyReq : int8_t {
  RoomsReq = 0,
  CopiesReq = 1,
  AwardsReq = 2,
  ClaimReq = 3,
  StartReq = 4,
  OpenRoomReq = 5,
  KickReq = 6,
  LeaveReq = 7,
  JoinReq = 8,
  RecallReq = 9,
  FightReq = 10,
  RoomReq = 11,
  RefillReq = 12,
  ExitReq = 13,
  AttemptsReq = 14,
};

// Room states.
enum RoomState : int8_t { Preparing = 0, Waiting = 1, Fighting = 2 };

void SendCopy(int8_t reqType, int32_t instanceId = 0, int32_t userId = 0, int32_t copyId = 0);

// Starts the fight of a team-dungeon room on its dungeon point, wherever it starts: troops join
// it (209 type 8), are recalled (type 9), and leaving it (type 13) brings the hall back when the
// fight was begun from there.
void StartDungeonFight(const Ptr<messages::ClanFightPointResponse>& point);

// The one case of the team dungeons' answer (response 373): the hall takes every answer while it
// is open or cached; otherwise the room's answers are handled here.
void InstallCopyAnswers();
void UninstallCopyAnswers();

// Whether `userId` is the signed-in player.
bool IsOwnUser(int64_t userId);

}  // namespace vt::clan
