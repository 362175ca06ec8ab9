#pragma once

#include <unordered_set>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "core/singletons/vt_singleton.h"

namespace vt::app {

// The client's in-process event bus: handlers registered under integer event ids are called at
// once, first registered first, when an event of their id is raised. A raised event may leave
// its parameter behind for the id, so that a handler registered later is called with it at once.
// A return to the login screen drops every handler list whose id was not registered as resident.
// Main thread only; handlers may register, remove and raise from inside a dispatch.
class GameEventManager final : public core::VTSingleton<GameEventManager> {
 public:
  using Handler = Callback<Ptr<OutEventParam>(const Ptr<InputEventParam>&)>;
  using ResultCallback = Callback<void(const Ptr<OutEventParam>&)>;

  static constexpr const char* kDuplicateWarning = "The same delegate is registered!!";

  // Adds `action` unless an equal handler is there (a warning then); calls it at once with the
  // id's sticky parameter, when there is one.
  void Register(int id, const Handler& action, bool isResident = false);
  // Removes the first handler equal to `action`; the id's list and sticky parameter stay.
  void UnRegister(int id, const Handler& action);
  // Forgets the id's handlers and its sticky parameter; a resident mark stays.
  void UnAllRegister(int id);
  // Calls every handler of the id with `param`, each result going to `callBack`. With
  // `isRegisterCallBack`, `param` also becomes the id's sticky parameter. False when the id has
  // no handler. A handler's error ends the walk and reaches the caller.
  bool Dispatch(int id, const Ptr<InputEventParam>& param = nullptr,
                const ResultCallback& callBack = nullptr, bool isRegisterCallBack = false);
  // Dispatches, then forgets the id entirely. False when no handler was called.
  bool DispatchOnce(int id, const Ptr<InputEventParam>& param = nullptr,
                    const ResultCallback& callBack = nullptr);
  // Drops the handler lists of all ids that are not resident; sticky parameters stay.
  void Clear();
  // Drops everything: sticky parameters, handler lists and resident marks.
  void ClearAll();

  void OnSingletonReset() override;

  // Inspection (tests, debugging).
  int HandlerCount(int id) const;
  bool HasHandlerList(int id) const { return actionDic.ContainsKey(id); }
  bool HasStickyParam(int id) const { return inputParams.ContainsKey(id); }
  bool IsResident(int id) const { return residentEventIds.contains(id); }

 private:
  // Walks `list` by index, re-reading its length each step. Returns the number of calls.
  static int Walk(const List<Handler>& list, const Ptr<InputEventParam>& param,
                  const ResultCallback& callBack);

  Map<int, List<Handler>> actionDic = Map<int, List<Handler>>::Make();
  Map<int, Ptr<InputEventParam>> inputParams = Map<int, Ptr<InputEventParam>>::Make();
  std::unordered_set<int> residentEventIds;
};

}  // namespace vt::app

// The singleton's code is compiled once, in game_event_manager.cpp, rather than in every source
// that calls it.
extern template class vt::core::VTSingleton<vt::app::GameEventManager>;
