#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "core/stores/base_update_manager.h"
#include "protocol/activity/quest.h"

namespace vt::state {

class ITaskNotify {
 public:
  virtual ~ITaskNotify() = default;
  virtual void OnUpdate(const Ptr<messages::QuestNotifyResponse>& notify) = 0;
};

// The player's main quests as the server pushes them. The number of quests ready to be claimed
// is mirrored into a new-tag mark, and every pushed quest is reported to the guide engine.
class TaskManager final
    : public core::BaseUpdateManager<messages::QuestResponse, int32_t, TaskManager> {
 public:
  using Record = Ptr<messages::QuestResponse>;

  static constexpr int32_t TaskType_Main = 0;
  static constexpr int8_t kClaimable = 2;
  static constexpr int32_t kClaimableTag = 601;
  static constexpr int32_t kQuestCondition = 3;

  void OnSingletonInit() override;

  using BaseUpdateManager::Init;
  using BaseUpdateManager::Register;
  using BaseUpdateManager::Unregister;
  using BaseUpdateManager::Update;
  // Response 57: a main quest.
  void Update(const Record& quest) override;
  // Response 58: progress or removal of a stored quest.
  void UpdateTask(const Ptr<messages::QuestProgressResponse>& progress);
  // Response 59 with `clear`: every quest of the list, whatever its type.
  void Init(const List<Record>& list, bool clear) override;
  void UpdateTaskState();
  void Clear(bool callback) override;

  // Listeners must be trackable.
  void Register(ITaskNotify* listener, bool now);
  void Unregister(ITaskNotify* listener);
  void Update(const Ptr<messages::QuestNotifyResponse>& notification);

  int OldNum() const { return oldNum; }

 private:
  Ptr<messages::QuestNotifyResponse> questNotifyResponse;
  std::vector<Ref<ITaskNotify>> notifyListeners;
  int32_t oldNum = 0;
};

}  // namespace vt::state
