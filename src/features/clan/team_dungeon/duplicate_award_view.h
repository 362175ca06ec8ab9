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

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::clan {

// One finished copy's reward: the copy, its rewards, and the claim button or the claimed mark.
class DuplicateAwardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    KindSprite = 1,
    Portrait = 2,
    CopyName = 3,
    DescLabel = 4,
    ClaimButton = 5,
    AwardMount = 6,
    ClaimedMark = 7,
  };
  enum AwardState : int8_t { Claimable = 0, NotClaimable = 1, Claimed = 2 };

  Ptr<messages::ClanFightCopyAward> Response;

  void Init(const Ptr<messages::ClanFightCopyAward>& award);
  void UpdateData(const Ptr<messages::ClanFightCopyAward>& award);
  void OnFunction();
  void _OnFunction(int keyEvent) override { OnFunction(); }
  void PlayAnimation(Callback<void()> done);

 private:
  Ref<ui::ResourcePrefabControl> cells;
  bool loading = false;
};

// The team dungeons' rewards (scene 68092), claimable first; a claimed row flies off and the
// list closes up once the last flight has landed.
class DuplicateAwardView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = AwardScene;
  enum Element { AwardList = 1, AwardTemplate = 2, CloseButton = 900 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<DuplicateAwardItem>> items;
  int32_t pCount = 0;

  void Init(const List<Ptr<messages::ClanFightCopyAward>>& list);
  void UpdateData(const Ptr<messages::ClanFightCopyAward>& award);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnLanded();
};

}  // namespace vt::clan
