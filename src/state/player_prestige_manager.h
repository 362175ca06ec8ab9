#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"

namespace vt::messages {
class VTQ_PlayerPrestigeResponse;
}  // namespace vt::messages

namespace vt::state {

// The player's prestige: holds the last prestige state the server pushed, works out which
// attribute bonuses rose at a level-up, and answers the prestige bars' requests for the state and
// for a level-up (asked of the server when the points suffice, else the prestige tip).
class PlayerPrestigeManager final : public core::VTSingleton<PlayerPrestigeManager> {
 public:
  using Entries = Map<int8_t, int32_t>;
  using Levels = Map<int32_t, Entries>;

  static constexpr int kStateEvent = 6804402;
  // Keys of a level-up query.
  static constexpr int32_t kOpenTipKey = 1;
  static constexpr int32_t kLevelUpKey = 2;
  // Keys of a level's entries that are no attribute bonus.
  static constexpr int8_t kLevelKey = 50;
  static constexpr int8_t kPointsKey = 60;
  static constexpr int8_t kPointsNeededKey = 61;
  static constexpr int8_t kShownValueKey = 62;
  // Operations of the prestige request.
  static constexpr int8_t kLevelUpRequest = 0;
  static constexpr int8_t kStateRequest = 1;

  void Start();
  void Destroy();

  // A prestige push: records the bonuses that rose since the held state, then announces it.
  void Update(const Ptr<messages::VTQ_PlayerPrestigeResponse>& message);

  const Ptr<messages::VTQ_PlayerPrestigeResponse>& Response() const { return response; }
  const Entries& UpDiffAttributeDict() const { return upDiffAttributeDict; }

 private:
  Ptr<app::OutEventParam> OnStateQuery(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnLevelUpQuery(const Ptr<app::InputEventParam>& param);
  void Announce();
  void RecordIncreases(const Entries& before, const Entries& after);

  Ptr<messages::VTQ_PlayerPrestigeResponse> response;
  Entries upDiffAttributeDict = Entries::Make();
};

}  // namespace vt::state
