#pragma once

#include <cstdint>

#include "base/callback.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/story.h"

namespace vt::app {

// The story table and its triggers: game code reports a moment as a condition (type, value,
// optional advance value); the first story of the table that it triggers opens, either as a
// screen of its own or as a component placed on the button of a game function. A story shown
// once is not triggered again in the same login unless it is repeatable, and one below the
// last shown is skipped likewise. A handled save point is reported to the server.
class StoryMgr final
    : public core::DefaultThriftListDataManager<data::StoryItemList, data::StoryItem, int32_t,
                                                StoryMgr> {
 public:
  using Action = Callback<void()>;

  // Context conditions compared with the fields below; the others are reported by game code.
  static constexpr int8_t kPlayerLevelCondition = 1;
  static constexpr int8_t kDungeonCondition = 2;
  static constexpr int8_t kTopSceneCondition = 3;
  static constexpr int8_t kSavePointRequestType = 13;
  static constexpr int32_t kComponentPriority = 50;
  static constexpr const char* kPlaceAtTarget = "1";

  // True when a story was activated.
  bool UpdateCondition(int8_t conditionType, int32_t conditionValue, int8_t advanceVal);
  void ActiveStory(int32_t id, const Action& onFinish);
  void ActiveStory(const Ptr<data::StoryItem>& item, const Action& onFinish);
  void HandleStory(const Ptr<data::StoryItem>& item);
  Ptr<data::StoryItem> GetStoryItem(int32_t id) { return GetItem(id); }

  void SetPlayerLevel(int32_t value) { PlayerLevel = value; }
  void SetDungeonId(int32_t value) { DungeonId = value; }
  void SetTopSceneId(int32_t value) { TopSceneId = value; }
  int32_t LatestId() const { return mLatestId; }
  void SetLatestId(int32_t value) { mLatestId = value; }

  void OnSingletonReset() override;

 private:
  bool ContextHolds(const Map<int8_t, Ptr<data::StoryConditionItem>>& conditions) const;

  int32_t mLatestId = 0;
  int32_t PlayerLevel = 0;
  int32_t DungeonId = 0;
  int32_t TopSceneId = 0;
};

}  // namespace vt::app
