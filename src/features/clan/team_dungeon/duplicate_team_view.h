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

// One copy of the team dungeons: its picture, name and state, its price in gold when it must be
// bought first; its buttons ask for a room, refresh the list or preview the rewards.
class DuplicateTeamItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Picture = 1,
    NameLabel = 2,
    Figure = 3,
    FinishedMark = 4,
    RewardButton = 5,
    StateLabel = 6,
    GoldButton = 100,
    EnterButton = 101,
  };
  enum Opt { RoomOpt = 1, RefillOpt = 2, RewardsOpt = 3 };
  enum CopyState : int8_t { Open = 0, Locked = 1, Finished = 2 };
  static constexpr int kPictures = 100052;
  static constexpr int kOpenText = 6158;
  static constexpr int kLockedText = 6159;
  static constexpr const char* kGreyColour = "808080";
  static constexpr int kUiImage = 33;
  static constexpr int kRoleHalfImage = 31;

  Ptr<messages::ClanFightCopy> Response;

  void Init(const Ptr<messages::ClanFightCopy>& copy);
  void OnFunction(int opt);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The team dungeons' copies (scene 68093) with the attempts left.
class DuplicateTeamView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = CopyListScene;
  enum Element { CopyList = 1, CopyTemplate = 2, AttemptsLabel = 3, CloseButton = 900 };
  enum Key { AttemptsKey = 1, CloseKey = 900 };
  static constexpr int kAttemptsText = 6150;

  std::vector<Ref<DuplicateTeamItem>> items;

  void Init(const List<Ptr<messages::ClanFightCopy>>& list, int32_t count);
  void UpdateCount(int32_t count);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::clan
