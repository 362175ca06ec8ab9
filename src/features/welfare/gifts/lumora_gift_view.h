#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/session/channel_privilege.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The publisher's card page for a player: `pattern` with the game id in its "{0}", then the
// publisher's query from `publishData`, every server value encoded so that none can end the path,
// add a parameter or name another host. Nothing without a part, or when the result is no web
// address.
std::optional<std::string> LumoraCardPageAddress(
    const std::string& pattern, const Map<protocol::String, protocol::String>& publishData);

// The gift screen of the Lumora channel: the gift's rewards, a text to copy, the publisher's card
// page for this player and a gift code to redeem.
class LumoraGiftView : public ui::VTSceneViewer<messages::VTQ_PlayerTovikLumoraResponse> {
 public:
  static constexpr int kSceneId = 60725;
  enum Element {
    SingleCellMount = 1,
    CodeInput = 2,
    CellGrid = 3,
    CardPagePattern = 50,
    CopyText = 60,
    CloseButton = 900
  };
  enum Key { CopyKey = 99, RedeemKey = 100, CardPageKey = 101 };
  static constexpr int8_t kClosing = 1;
  static constexpr int8_t kRedeem = 0;
  static constexpr float kCellScale = 1.2f;
  // The hint of a copy the device refused.
  static constexpr int kCopyRefusedText = 7213;

  // The card page's address for the publisher data held, every value percent-encoded; nothing
  // without a game id, without any of the other keys, or for an address that is not a web page.
  std::optional<std::string> CardPageAddress();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Copy();
  void Redeem();

  Ref<ui::ItemCellView> _giftItem;
  bool _isInit = false;
  Map<protocol::String, protocol::String> _publishData;
  std::vector<Ref<ui::ItemCellView>> _giftList;
};

}  // namespace vt::welfare
