#pragma once

#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/session/login.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::player {

// One role of the role list: portrait, name and level.
class PlayerListItem : public core::VTRefThriftBehaviour<messages::ServerRole> {
 public:
  enum Element {
    SmallPortrait = 1,
    NameLabel = 2,
    LevelLabel = 3,
    SelectButton = 10,
    LargePortrait = 100
  };
  static constexpr int kLevelText = 22508;

  Callback<void(Ref<PlayerListItem>)> onSelection;

  // Chooses the row as a tap on its button does.
  void OnSelect();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// The player's roles on the current game server, when the server answers the sign-in with more
// than one: the first is chosen at once, and confirming enters the chosen role.
class PlayerListView : public ui::VTSceneViewer<messages::ServerListResponse> {
 public:
  static constexpr int kSceneId = 50124;
  enum Element { RoleGrid = 1, RoleTemplate = 100, CloseButton = 900 };
  enum Key { ConfirmKey = 1, CloseKey = 900 };
  static constexpr int8_t kEnterRole = 4;
  static constexpr int kCentredBelow = 4;

  std::vector<Ref<PlayerListItem>> items;
  Ref<PlayerListItem> current;

  void OnSelection(Ref<PlayerListItem> item) { current = item; }
  void _OnFunction(int keyEvent) override;

  // Opens the role list for an answer of kind 1 and binds it there once loaded.
  static void OpenFor(const Ptr<messages::ServerListResponse>& roles);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::player
