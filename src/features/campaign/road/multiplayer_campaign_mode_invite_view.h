#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/ally.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// One player who may fight the road's next layer along: name, fight power, where they stand,
// whether they are free; their card, or the invitation.
class MultiplayerCampaignModeInviteItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    DungeonLabel = 3,
    FreeMark = 6,
    BusyMark = 7,
    InfoButton = 8,
    InviteButton = 9
  };
  enum Key { InfoKey = 100, InviteKey = 101 };
  static constexpr int8_t kFree = 1;

  Callback<void(int32_t)> OnInvite;
  int32_t userId = 0;

  void Init(const Ptr<messages::Ally_Invite>& ally);
  void OnFunction(int keyEvent);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The invitation of an ally for the road's next fight: the players the server offers, in a
// recycled list. Inviting one tells the road and closes the list.
class MultiplayerCampaignModeInviteView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69074;
  enum Element { AllyList = 1, RowTemplate = 99, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int kRowsInView = 10;

  std::vector<Ref<MultiplayerCampaignModeInviteItem>> items;
  Callback<void(int32_t)> OnInvite;

  void InitData(const List<Ptr<messages::Ally_Invite>>& allyList);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override;

 private:
  void Invite(int32_t userId);
};

}  // namespace vt::campaign
