/*
 * Keeps handler lists and sticky parameters in two maps keyed by event id, and resident marks in a
 * set. Dispatching finds the id's list and hands it to Walk, which calls the handlers on the spot;
 * registering replays a sticky parameter that an earlier dispatch left. The three stores are
 * cleared separately, so an id can have a sticky parameter or a resident mark without handlers.
 */
#include "app/events/game_event_manager.h"

#include "core/logging/x_logger.h"

namespace vt::app {

void GameEventManager::Register(int id, const Handler& action, bool isResident) {
  if (List<Handler>* list = actionDic.Find(id)) {
    if (list->Contains(action)) {
      core::XLogger::LogWarning(kDuplicateWarning);
    } else {
      list->Add(action);
    }
  } else {
    actionDic.Set(id, List<Handler>{action});
  }
  // A duplicate registration gets this replay too, and the handler's result is dropped.
  if (const Ptr<InputEventParam>* sticky = inputParams.Find(id)) {
    // A copy: the handler may raise events that replace the sticky parameter.
    Ptr<InputEventParam> param = *sticky;
    action(param);
  }
  // The mark belongs to the id, so one resident registration keeps all the id's handlers through
  // Clear.
  if (isResident) residentEventIds.insert(id);
}

void GameEventManager::UnRegister(int id, const Handler& action) {
  if (List<Handler>* list = actionDic.Find(id)) list->Remove(action);
}

void GameEventManager::UnAllRegister(int id) {
  actionDic.Remove(id);
  inputParams.Remove(id);
}

int GameEventManager::Walk(const List<Handler>& list, const Ptr<InputEventParam>& param,
                           const ResultCallback& callBack) {
  int called = 0;
  for (int i = 0; i < list.Count(); ++i) {
    // A copy: the handler may remove itself, or others, from the list while it runs.
    Handler handler = list[i];  // NOLINT(performance-unnecessary-copy-initialization)
    Ptr<OutEventParam> result = handler(param);
    ++called;
    if (callBack) callBack(result);
  }
  return called;
}

bool GameEventManager::Dispatch(int id, const Ptr<InputEventParam>& param,
                                const ResultCallback& callBack, bool isRegisterCallBack) {
  // Stored before the lookup, so it is kept even when the call returns false for lack of handlers.
  if (isRegisterCallBack) inputParams.Set(id, param);
  const List<Handler>* found = actionDic.Find(id);
  if (found == nullptr || found->Empty()) return false;
  // The list is shared: it stays valid for the walk even when a handler forgets the id.
  List<Handler> list = *found;
  Walk(list, param, callBack);
  return true;
}

bool GameEventManager::DispatchOnce(int id, const Ptr<InputEventParam>& param,
                                    const ResultCallback& callBack) {
  const List<Handler>* found = actionDic.Find(id);
  if (found == nullptr) return false;
  List<Handler> list = *found;
  int called = Walk(list, param, callBack);
  // Runs after the walk, so handlers that registered for the id during it are forgotten as well.
  UnAllRegister(id);
  return called > 0;
}

void GameEventManager::Clear() {
  // Ids are gathered first so that the map is not changed while it is being iterated.
  std::vector<int> drop;
  for (const auto& [id, list] : actionDic) {
    if (!residentEventIds.contains(id)) drop.push_back(id);
  }
  for (int id : drop) actionDic.Remove(id);
}

void GameEventManager::ClearAll() {
  inputParams.Clear();
  actionDic.Clear();
  residentEventIds.clear();
}

void GameEventManager::OnSingletonReset() {
  VTSingleton<GameEventManager>::OnSingletonReset();
  Clear();
}

int GameEventManager::HandlerCount(int id) const {
  const List<Handler>* list = actionDic.Find(id);
  return list ? list->Count() : 0;
}

}  // namespace vt::app

template class vt::core::VTSingleton<vt::app::GameEventManager>;
