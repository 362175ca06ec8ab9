#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "protocol/runtime/nullable_string.h"
#include "ui/framework/screens/feature_screens.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::messages {
class TopPlayerResponse;
}

// What the player feature offers the features built on it.
namespace vt::player {

// The two players of a comparison. Each asker of the comparison event gets a map of its own, so a
// later comparison never changes the players of one already open.
using CompareMap = std::map<ui::PlayerCompareType, ui::PlayerDetail>;

// The other player's detail view (scene 64010) as the card fills it once it is loaded.
class IOtherPlayerDetail {
 public:
  virtual ~IOtherPlayerDetail() = default;
  // 0: the player's generals; 1: the player's children.
  virtual void SetGeneralType(int8_t generalType) = 0;
};

// What the opener of the configured ranking screen (scene 68117) decides, set in its load
// callback before the screen starts: how the data is asked for, the title, the column headers
// (ids 1 to 9) and a row's extra columns from its named values. Each may stay unset.
struct ConfiguredRankViewHooks {
  static constexpr int kSceneId = 68117;
  Callback<void()> OnRequest;
  Callback<std::string()> OnTitle;
  Callback<std::string(int)> OnRankTitle;
  Callback<void(core::IVTRefData&, const Ptr<messages::TopPlayerResponse>&,
                const Map<protocol::String, protocol::String>&)>
      OnSetExtraValue;
};

// The configured ranking screen as its opener finds it in the load callback.
class IConfiguredRankView {
 public:
  virtual ~IConfiguredRankView() = default;
  virtual void SetHooks(ConfiguredRankViewHooks hooks) = 0;
};

}  // namespace vt::player
