#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "protocol/session/download_and_link.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The real-name check inside the game: the player types a name and a national ID number, the form
// of the number is checked here and both go to the server; a verified player claims the reward,
// and one the server turns away leaves the game.
class InternalRealNameCheckView : public ui::VTSceneViewer<messages::VTQ_PlayerRealResponse> {
 public:
  static constexpr int kSceneId = 60727;
  enum Element {
    CellGrid = 1,
    NameInput = 2,
    NumberInput = 3,
    EntryForm = 10,
    VerifiedForm = 11,
    SendButton = 20,
    ClaimButton = 21,
    CloseButton = 900
  };
  enum RespType : int8_t { State = 0, Done = 1, MustLeave = 3 };
  static constexpr int8_t kSend = 1;
  // The hints of a missing name or number and of a malformed number; the leave-the-game notice.
  static constexpr int kMissingText = 6285;
  static constexpr int kInvalidNumberText = 6286;
  static constexpr int kMustLeaveText = 6287;

  // Told once the server says the check is done.
  Callback<void()> OnCallback;

  // Shows the forms and rewards of `answer`, for a caller that holds one.
  void Init(const Ptr<messages::VTQ_PlayerRealResponse>& answer);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Send();
  void Leave(bool);
  void Hint(int textKey);

  std::vector<Ref<ui::ItemCellView>> _cells;
};

}  // namespace vt::welfare
