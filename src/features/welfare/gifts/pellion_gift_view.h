#pragma once

#include <cstdint>

#include "protocol/session/download_and_link.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The gift for players of the Pellion client: its one reward and a button that claims it, or
// opens the page the server names instead.
class PellionGiftView : public ui::VTSceneViewer<messages::DownloadResponse> {
 public:
  static constexpr int kSceneId = 60723;
  enum Element { CellMount = 1, ActionButton = 10, CloseButton = 900 };
  enum Key { ActionKey = 100 };
  static constexpr float kCellScale = 0.8f;
  // The claim's operation, and the answer that says the gift is claimed.
  static constexpr int8_t kClaim = 2;
  static constexpr int8_t kClaimed = 2;

  const Ref<ui::ItemCellView>& GiftCell() const { return _giftItem; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Act();

  Ref<ui::ItemCellView> _giftItem;
  bool _isLoading = false;
};

}  // namespace vt::welfare
