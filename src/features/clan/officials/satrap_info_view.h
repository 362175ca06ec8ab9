#pragma once

#include <cstdint>
#include <optional>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/clan/clan_point_official.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The card of the holder of an official seat: the seat's title, the holder's name, power and
// gold and his protection time left, with the cabinet's buttons to replace or dismiss him and
// his player card. It shows what its opener gave it and does not follow the seat afterwards.
class SatrapInfoView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68109;
  enum Element {
    TitleLabel = 1,
    NameLabel = 3,
    PowerLabel = 4,
    GoldLabel = 5,
    ProtectionLabel = 6,
    ReplaceButton = 50,
    DismissButton = 51
  };
  enum Key { PlayerCardKey = 3, ReplaceKey = 7, DismissKey = 8, CloseKey = 900 };
  static constexpr int kGoldText = 22737;
  static constexpr int kNoProtectionText = 21407;

  // The action code of a management button and the holder's user id.
  Callback<void(int32_t, int32_t)> OnAction;

  void Init(const Ptr<messages::ClanPointOfficialPosition>& seat, int32_t time);
  std::optional<int32_t> UserId() const { return _userId; }
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::optional<int32_t> _userId;
};

}  // namespace vt::clan
