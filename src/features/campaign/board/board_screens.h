#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/scene/scene_object.h"

namespace vt::core {
class VTBaseRefBehaviour;
}

namespace vt::campaign::board {

// The screens a board opens over itself, the same on both boards but for the records they show:
// each opens once its scene has loaded and only while the board that asked is still there.

// Runs `fill` on the loaded scene's object.
void OpenScene(core::VTBaseRefBehaviour& board, int32_t sceneId,
               std::function<void(engine::SceneObject&)> fill);

// Opens a side screen, then sends the request that fills it.
void OpenThenSend(core::VTBaseRefBehaviour& board, int32_t sceneId, std::function<void()> send);

// Opens the prop task list for the board's prop item and icon (its elements 750 and 751), then
// asks for the tasks of `questType`.
void OpenPropTasks(core::VTBaseRefBehaviour& board, int32_t sceneId, int32_t questType);

// Opens an event dialog on `event` with the buttons of `buttonCode`; `onClose`, when given, runs
// as the dialog closes (the request that settles the event).
template <class View, class Event>
void OpenEventDialog(core::VTBaseRefBehaviour& board, int32_t sceneId, const Ptr<Event>& event,
                     int32_t buttonCode, std::function<void()> onClose = {}) {
  if (!event) return;
  OpenScene(board, sceneId, [event, buttonCode, onClose](engine::SceneObject& object) {
    Ref<View> view = object.GetComponent<View>();
    if (!view) return;
    if (onClose) view->OnCallback = Unbound<void()>(onClose);
    view->Init(*event);
    view->ShowButton(buttonCode);
  });
}

// Opens the fight dialog of a boss met on the board.
template <class View, class Event, class Boss>
void OpenBossFight(core::VTBaseRefBehaviour& board, int32_t sceneId, const Ptr<Event>& event,
                   const Ptr<Boss>& boss) {
  OpenScene(board, sceneId, [event, boss](engine::SceneObject& object) {
    if (Ref<View> fight = object.GetComponent<View>()) fight->Init(event, boss);
  });
}

}  // namespace vt::campaign::board
