#pragma once

#include <cstdint>

namespace vt::battle {

// Screens of the battle.
enum BattleScene : int32_t {
  kFightScene = 201,
  kChildFightScene = 202,
  kFightViewScene = 50106,
  kChildFightViewScene = 50107,
  kFightResultScene = 68006,
  kFightResultViewScene = 69085,
};

// The battle report and the request of every battle operation.
constexpr int16_t kRpgFightResponseId = 231;
constexpr int16_t kRpgDungeonRequestId = 98;

// Operations of the battle request.
enum DungeonReqType : int8_t {
  kUseSkillsReq = 10,
  kPlaybackEndedReq = 11,
  kMoreActionsReq = 16,
  kSkipReq = 20,
};

// Kinds of battle report.
enum FightRespType : int8_t {
  kNewFight = 0,
  kMoreActions = 1,
  kReplayFight = 5,
  kReplayFightToo = 6,
  kResultData = 11,
  kMoreActionsToo = 16,
  kSkipResult = 20,
};

// Outcomes of a battle for the attacking side.
enum FightState : int8_t { kFightLost = 0, kFightWon = 1, kFightOther = 2 };

// Kinds of server action.
enum FightOpType : int8_t {
  kOpEnter = 2,
  kOpExit = 3,
  kOpBuffEffect = 4,
  kOpCommanderSkill = 8,
  kOpRevive = 9,
};

constexpr int kAttackerTeam = 1;
constexpr int kDefenderTeam = 2;

}  // namespace vt::battle
