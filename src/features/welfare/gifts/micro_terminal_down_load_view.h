#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/session/download_and_link.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The gift for downloading the micro-terminal client: its rewards and one button that leads to
// the download while the server names one, and claims the gift once it names none.
class MicroTerminalDownLoadView : public ui::VTSceneViewer<messages::DownloadResponse> {
 public:
  static constexpr int kSceneId = 60724;
  enum Element {
    CellGrid = 1,
    ActionButton = 2,
    ClaimPart = 3,
    GotoLabelText = 50,
    ClaimLabelText = 51,
    ClaimOperation = 100,
    CloseButton = 900
  };
  enum Key { ActionKey = 100 };
  static constexpr int8_t kClaimed = 1;
  static constexpr int8_t kDefaultClaim = 1;

  const std::string& GotoWebSite() const { return gotoWebSite; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Act();

  std::string gotoWebSite;
  std::vector<Ref<ui::ItemCellView>> _cells;
};

}  // namespace vt::welfare
