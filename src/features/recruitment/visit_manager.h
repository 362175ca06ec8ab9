#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"

namespace vt::messages {
class VTQ_GeneralVisitAllResponse;
}  // namespace vt::messages

namespace vt::recruitment {

// The visit state of one dungeon city: keeps the server's last full visit state, merges its
// single-entry updates into the same entries, and hands the visit and ward tabs their lists (the
// targets whose general the player owns, and those not owned yet) over the event bus.
class VisitManager final : public core::VTSingleton<VisitManager> {
 public:
  using Record = Ptr<messages::VTQ_GeneralVisitAllResponse>;

  static constexpr int kVisitListEvent = 6801603;
  static constexpr int kWardListEvent = 6803901;
  static constexpr int8_t kLoadRequest = 0;
  // The general's state in the general store that puts a target on each list.
  static constexpr int32_t kOwnedState = 0;
  static constexpr int32_t kKnownState = 1;
  static constexpr int32_t kPotentialAttribute = 7;

  void Start();
  void Destroy();
  // A full state: replaces the cache and announces both lists.
  void Init(const Record& message);
  // A single-entry update: merged into the cached state of its dungeon, then announced whole.
  void UpdateData(const Record& message);
  // The targets of one general state, by potential, highest first; none without a cached state.
  Record Differentiate(int32_t dungeonId, int32_t generalState) const;

  const Map<int32_t, Record>& VisitAllResponses() const { return visitAllResponses; }

 private:
  Ptr<app::OutEventParam> OnDataQuery(const Ptr<app::InputEventParam>& param);

  Map<int32_t, Record> visitAllResponses = Map<int32_t, Record>::Make();
};

}  // namespace vt::recruitment
