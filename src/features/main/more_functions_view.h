#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "features/main/vt_main_ui.h"
#include "features/main/vt_menu_item.h"
#include "protocol/config/player_state_tables.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// The functions the HUD has no room for (scene 104010, opened by the fold-out rows'
// "Others" button): one button per entry of their menu type, from the function table and from the
// server's lists, each with its name and what it is for. A button works as the HUD's do: it
// shows once its function is open and runs its entry when tapped.
class MoreFunctionsView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 104010;
  static constexpr int8_t kMoreMenu = VTMainUI::OthersMenu;
  enum Element { FunctionGrid = 10, EmptyLabel = 11, ButtonTemplate = 101, CloseButton = 900 };
  // The description line of a button, beside the name the menu button draws itself.
  enum ButtonElement { DescriptionLabel = 7 };
  enum Key { CloseKey = 900 };

  // The entries shown, in the fold-out rows' order: priority, then the higher id first. A
  // server entry takes the place of the table's entry of the same id.
  static std::vector<Ptr<data::FunctionItem>> Entries();
  const std::vector<Ref<VTMenuItem>>& Buttons() const { return buttons_; }

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  // One button per entry, made again on each call.
  void Build();

  std::vector<Ref<VTMenuItem>> buttons_;
};

}  // namespace vt::main
