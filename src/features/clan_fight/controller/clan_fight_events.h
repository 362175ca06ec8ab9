#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "base/callback.h"

namespace vt::clan_fight {

// Raises game event `id` of either fight, with `param` when the event carries one.
inline void Raise(int32_t id, Ptr<app::InputEventParam> param = nullptr) {
  app::GameEventManager::Instance()->Dispatch(id, param);
}

// A screen's handler of a game event: one of its methods.
template <class Owner>
using EventHandlerOf = Ptr<app::OutEventParam> (Owner::*)(const Ptr<app::InputEventParam>&);

// Registers (`listen`) or removes the handlers of `owner`, given once as pairs of event id and
// method, so that what a screen of either fight hears and what it stops hearing cannot differ.
// Removing them after the event manager has gone removes nothing.
template <class Owner>
void ListenToEvents(Owner& owner,
                    std::initializer_list<std::pair<int, EventHandlerOf<Owner>>> handlers,
                    bool listen) {
  if (!listen && !app::GameEventManager::HasInstance()) return;
  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  for (const auto& [id, handler] : handlers) {
    if (listen) {
      events->Register(id, Bind(&owner, handler));
    } else {
      events->UnRegister(id, Bind(&owner, handler));
    }
  }
}

}  // namespace vt::clan_fight
