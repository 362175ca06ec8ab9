#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/activity/quest.h"
#include "protocol/activity/sign_in.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::activities {

// One entry of the activity hub as the hub keeps it: the server's quest record and, on the
// sign-in entry that the hub adds itself, the player's sign-in record. The records are final, so
// the sign-in record rides beside the quest instead of in a subclass of it.
struct LocalActivityQuestMsgResponse {
  static constexpr int32_t kClockQuestId = -1;
  static constexpr int32_t kClockGroupId = -999;
  static constexpr int8_t kClockShowType = static_cast<int8_t>(255);

  Ptr<messages::ActivityQuestMsgResponse> Response;
  // Set on the sign-in entry only.
  Ptr<messages::QianDaoResponse> ClockResponse;

  bool IsClock() const { return ClockResponse != nullptr; }
  int32_t QuestID() const { return Response ? Response->QuestID() : 0; }
};
using ActivityEntry = Ptr<LocalActivityQuestMsgResponse>;
using ActivityGroup = List<ActivityEntry>;

// What every panel of the activity hub does: show a group of entries, follow a change of one,
// and give up its entry of a quest the server confirmed as claimed.
class IActivityData {
 public:
  virtual ~IActivityData() = default;
  // Shows this group; called each time the panel's row is selected.
  virtual void OnData(const ActivityGroup& group) = 0;
  // One entry of the shown group changed (the sign-in entry).
  virtual void OnUpdateData(const ActivityEntry& entry) = 0;
  // The panel's entry of this quest, once the server confirmed its claim, or null; the panel
  // may animate or hide it here.
  virtual ActivityEntry GetLocalData(int32_t questId) = 0;
  virtual Ref<engine::SceneObject> GetSceneObject() = 0;
};

}  // namespace vt::activities
