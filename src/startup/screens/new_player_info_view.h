#pragma once

#include <optional>
#include <string>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The player information page: the privilege mark, the player's buff text and shortcuts that
// run goto commands of the configuration (the black list opens and asks for its friends).
class NewPlayerInfoView final : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { PrivilegeMark = 1, NameLabel = 2, LevelLabel = 3, BuffLabel = 4, BuffArea = 5 };
  enum Key { CustomerServiceKey = 5, BlackListKey = 7 };
  static constexpr int kPrivileged = 2;
  static constexpr int8_t kBlackListFriends = 1;
  static constexpr int kCustomerServiceDict = 500014;
  static constexpr int kShortcutDict = 21901;

  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The publisher's customer-service goto: its own, else its thousand's, else the default.
  static std::optional<std::string> CustomerServiceSet(int32_t publisher);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

}  // namespace vt::startup
