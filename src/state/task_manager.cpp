/*
 * Keeps the quest records, their claimable count and the last quest notification in step with what
 * the server sends. A pushed main quest, a progress answer or a full list first changes the stored
 * records and then runs UpdateTaskState, which recounts and touches the mark when the count has
 * moved. Quest notifications take a separate path: the latest one is kept and handed to the
 * registered listeners, and the quest records stay as they are.
 */
#include "state/task_manager.h"

#include <algorithm>

#include "state/new_tag_mgr.h"
#include "state/state_services.h"

namespace vt::state {
namespace {
constexpr int8_t kProgress = 0;
constexpr int8_t kRemoval = 1;
}  // namespace

void TaskManager::OnSingletonInit() {
  // Records are keyed by quest id, the same id UpdateTask uses to look one up.
  onGetKey = [](const Record& quest) { return quest->QuestID(); };
}

void TaskManager::Update(const Record& quest) {
  if (quest->QuestType() != TaskType_Main) return;
  BaseUpdateManager::Update(quest->QuestID(), quest, true);
  if (auto guide = FindService<IGuideEngine>()) {
    guide->UpdateGuideCondition(kQuestCondition, quest->QuestID(), quest->QuestState(), 0, 0, false,
                                false);
  }
  UpdateTaskState();
}

void TaskManager::UpdateTask(const Ptr<messages::QuestProgressResponse>& progress) {
  Record quest = Get(progress->QuestID());
  if (!quest) return;
  // A removal drops the record and progress rewrites two of its fields in place; any other
  // response type leaves it as it is. The recount below runs in all three cases.
  if (progress->RespType() == kRemoval) {
    Remove(quest);
  } else if (progress->RespType() == kProgress) {
    quest->SetQuestState(progress->QuestState());
    quest->SetQuestTargetProgressDesc(progress->QuestTargetProgressDesc());
    CallUpdate(quest, quest->QuestID(), core::EUpdateType::Update);
  }
  UpdateTaskState();
}

void TaskManager::Init(const List<Record>& list, bool clear) {
  // The clear forgets the last count, so a full list that leaves nothing claimable would match it
  // and leave the old mark standing; it is taken down here.
  const int32_t before = oldNum;
  if (clear) Clear(false);
  if (list) {
    for (const Record& quest : list) {
      if (quest) Add(quest, true);
    }
  }
  UpdateTaskState();
  if (clear && before != 0 && oldNum == 0) {
    NewTagMgr::Instance()->Update(kClaimableTag, 0, false);
  }
}

void TaskManager::UpdateTaskState() {
  int32_t count = 0;
  for (const auto& [id, quest] : items) {
    (void)id;
    if (quest && quest->QuestState() == kClaimable) ++count;
  }
  // With quest states 2, 1 and 2 the count is 2; if oldNum is already 2, the mark is not sent
  // again.
  if (count == oldNum) return;
  oldNum = count;
  NewTagMgr::Instance()->Update(kClaimableTag, count, false);
}

// Also drops the ITaskNotify listeners, so they have to register again after a clearing Init. The
// mark itself is not touched here.
void TaskManager::Clear(bool callback) {
  notifyListeners.clear();
  oldNum = 0;
  BaseUpdateManager::Clear(callback);
}

void TaskManager::Register(ITaskNotify* listener, bool now) {
  if (listener == nullptr) return;
  Ref<ITaskNotify> ref(listener);
  if (std::find(notifyListeners.begin(), notifyListeners.end(), ref) == notifyListeners.end()) {
    notifyListeners.push_back(ref);
  }
  if (now && questNotifyResponse) listener->OnUpdate(questNotifyResponse);
}

void TaskManager::Unregister(ITaskNotify* listener) {
  auto found =
      std::find(notifyListeners.begin(), notifyListeners.end(), Ref<ITaskNotify>(listener));
  if (found != notifyListeners.end()) notifyListeners.erase(found);
}

void TaskManager::Update(const Ptr<messages::QuestNotifyResponse>& notification) {
  if (!notification) return;
  // Stored before the walk, so a listener that registers with `now` from inside a callback gets
  // this notification and not the one before it.
  questNotifyResponse = notification;
  // The walk uses a copy because a callback may register or unregister, which would invalidate
  // iterators into the member vector.
  const auto walk = notifyListeners;
  for (const auto& listener : walk) {
    if (listener) listener->OnUpdate(notification);
  }
}

}  // namespace vt::state
