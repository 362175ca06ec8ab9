#pragma once

#include <cstdint>

#include "features/dungeon_city/trade/dungeon_city_ally_tabs.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// The ally hub (scene 68063): the tabs of the allied city's menu group (the allies, the board,
// the caravans, ...), each told the city the hub was opened for whenever it is shown. It is the
// city's own tab host, opened from the city's HUD with the city as the goto message.
class AllyOutputView : public dungeon_city::DungeonCityAllyTabs {
 public:
  static constexpr int kSceneId = 68063;

  // Kept in the cache only while a battle covers it: closed by the player, it leaves nothing.
  void OnUnload() override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The matching screen (scene 68064): asks the server to match allies for the open dungeon
// city, shows that it searches for two seconds and closes.
class AllyView : public ui::VTSceneViewer<messages::VTQ_DungeonAllyAllResponse> {
 public:
  static constexpr int kSceneId = 68064;
  static constexpr const char* kWaitCloseMethod = "WaitClose";
  static constexpr float kSearchSeconds = 2.0f;
  enum Element { AskPart = 1, SearchingPart = 2 };
  enum Key { MatchKey = 101, CloseKey = 900 };

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void WaitClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// The match dialog (component 50002003): the match's message and picture, and the portraits of
// the allies matched. Closing it after the player's first match tells the dungeon city.
class AllyResponseView : public resources::AbstractDialogView {
 public:
  static constexpr int kComponentId = 50002003;
  enum Element {
    MessageLabel = 1,
    Picture = 2,
    FirstPortrait = 10,
    PortraitGrid = 799,
    TwoMembersAnimation = 800,
    ThreeMembersAnimation = 801
  };
  enum Key { OkKey = 100, CloseKey = 900 };
  static constexpr int kPortraitCount = 3;

  bool isOneAlly = false;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void _OnInit() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void HidePortraits();
};

}  // namespace vt::allies
