#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "protocol/clan/clan_fight_award.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The entrance of a player without a country (scene 60801): the three countries, the reward
// and figure of the one picked (the server's recommendation first), and the key that joins it
// and goes on to the country hub.
class CountryEntranceView : public ui::VTSceneViewer<messages::ClanInviteListResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kCountryEntrance;
  enum Element {
    AwardLabel = 4,
    FigureTexture = 5,
    FigureAnimation = 10,
    ConfirmAnimation = 11,
    ConfirmButton = 12,
    CloseButton = 900
  };
  enum Key { ConfirmKey = 10, CloseKey = 900 };
  static constexpr int kRoleHalfImage = 31;
  static constexpr int kFigurePriority = 50;
  static constexpr float kCloseDelay = 2.0f;

  int32_t SelectionClanId() const { return selectionClanId; }
  // Shows the country `clanId` as the one picked.
  void setInfo(int32_t clanId);
  void OnFunction(int keyEvent) { _OnFunction(keyEvent); }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void onSelection();
  void Join();

  int32_t selectionClanId = 0;
  bool joining = false;
};

}  // namespace vt::clan
