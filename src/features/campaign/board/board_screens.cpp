/*
 * Opens scenes over a board and runs a follow-up step once the load has delivered a screen. The
 * three functions differ in that step: a caller's fill on the scene object, a caller's request, or
 * the prop task setup built on OpenScene.
 */
#include "features/campaign/board/board_screens.h"

#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/board/board_map.h"
#include "features/campaign/board/board_prop_task_view.h"
#include "net/request_factory.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::campaign::board {

void OpenScene(core::VTBaseRefBehaviour& board, int32_t sceneId,
               std::function<void(engine::SceneObject&)> fill) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      sceneId, Bind(&board, [fill = std::move(fill)](Ref<ui::IVTSceneViewer> opened) {
        Ref<engine::SceneObject> object = opened ? opened->GetSceneObject() : nullptr;
        if (object) fill(*object);
      }));
}

void OpenThenSend(core::VTBaseRefBehaviour& board, int32_t sceneId, std::function<void()> send) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(sceneId,
                     Bind(&board, [send = std::move(send)](Ref<ui::IVTSceneViewer> opened) {
                       if (opened) send();
                     }));
}

void OpenPropTasks(core::VTBaseRefBehaviour& board, int32_t sceneId, int32_t questType) {
  Ref<core::IVTRefData> table = board.RefData();
  if (!table) return;
  // Both values are read before the load and captured by value, so the callback does not go back
  // to the board's table.
  const int32_t item = table->GetElement<int32_t>(BoardMap::PropItemValue);
  const int32_t icon = table->GetElement<int32_t>(BoardMap::PropIconValue);
  OpenScene(board, sceneId, [item, icon, questType](engine::SceneObject& object) {
    if (Ref<BoardPropTaskView> tasks = object.GetComponent<BoardPropTaskView>()) {
      tasks->SetListenItemId(item);
      tasks->SetItemIcon(icon);
    }
    // Sent after the item and icon are set, so the view knows its item before the tasks are asked
    // for.
    net::RequestFactory::SendActivityQuestRequest(0, 0, questType);
  });
}

}  // namespace vt::campaign::board
