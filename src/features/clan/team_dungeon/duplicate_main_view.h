#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/clan/team_dungeon/team_dungeon_actions.h"
#include "protocol/clan/team_dungeon.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// One room of the team-dungeon hall: its copy, leader, members and state; its button asks for
// the room.
class DuplicateMainItem : public core::VTRefBehaviour {
 public:
  enum Element {
    AllyMark = 1,
    Portrait = 2,
    KindSprite = 3,
    CopyName = 4,
    LeaderName = 5,
    Members = 6,
    StateLabel = 7,
  };
  static constexpr int kKindSprites = 100012;
  static constexpr int kKindColours = 100014;
  static constexpr int kFightingText = 6151;
  static constexpr int kOpenText = 6152;
  static constexpr int kJoinedText = 6153;

  Ptr<messages::ClanFightCopyInstance> Response;

  void Init(const Ptr<messages::ClanFightCopyInstance>& room);
  void OnFunction();
  void _OnFunction(int keyEvent) override { OnFunction(); }
};

// The team-dungeon hall (scene 68090): the attempts left, the rooms the player is in and the
// other open rooms, asked for again every 10 seconds; the ways to the copies, the rewards and
// the attempts. While it is open or cached it takes every team-dungeon answer.
class DuplicateMainView : public ui::VTSceneViewer<messages::VTQ_ClanFightCopyResponse> {
 public:
  static constexpr int kSceneId = HallScene;
  enum Element {
    AttemptsLabel = 1,
    TimeDescLabel = 2,
    OutputDescLabel = 3,
    JoinedList = 4,
    RoomTemplate = 5,
    OtherList = 6,
    OuterTable = 11,
    JoinedBack = 100,
    JoinedSection = 101,
    OtherSection = 102,
    BackHeight = 200,
    RowHeight = 201,
    CloseButton = 900,
  };
  enum Code { AwardsCode = 1, CopiesCode = 2, AttemptsCode = 3, CloseKey = 900 };
  enum Answer : int8_t {
    RoomsAnswer = 0,
    CopiesAnswer = 1,
    AwardsAnswer = 2,
    AwardAnswer = 3,
    StartAnswer = 4,
    ClosedAnswer = 6,
    LeftAnswer = 7,
    RoomAnswer = 11,
    RefillAnswer = 12,
    AttemptsAnswer = 14,
  };
  static constexpr int kAttemptsText = 6150;
  static constexpr int kRoomsPerRow = 3;
  static constexpr float kPollSeconds = 10;
  static constexpr const char* kPollMethod = "TickRequest";

  std::vector<Ref<DuplicateMainItem>> list;
  std::vector<Ref<DuplicateMainItem>> otherList;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void Repeat(float seconds);
  void TickRequest();
  void StartFight(const Ptr<messages::ClanFightPointResponse>& point);
  // The height of the joined rooms' background for `joined` rooms: a row of three more each.
  static int32_t BackgroundHeight(int32_t base, int32_t rowHeight, float spacing, int joined);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void ShowRooms(const messages::VTQ_ClanFightCopyResponse& answer);
  void ShowAttempts(int32_t times);
};

}  // namespace vt::clan
