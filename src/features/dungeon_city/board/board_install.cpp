/*
 * Puts the ally message board into the chat's slot for it and registers its components. Opening a
 * city reuses the board already under the mount or loads one there, and both ways end in ShowCity,
 * which turns the board on and asks for the city's record.
 */
#include "features/dungeon_city/board/board_install.h"

#include "app/loader/load_under.h"
#include "core/services/vt_services.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_services.h"
#include "features/dungeon_city/board/dungeon_city_message_board.h"

namespace vt::dungeon_city {
namespace {

// ClickRequest must come before ComponentLoadFinish: without its flag, a board still holding
// another city would drop the announced record.
void ShowCity(DungeonCityMessageBoardView& board, int32_t dungeonId) {
  board.Object().SetActive(true);
  board.ClickRequest();
  board.ComponentLoadFinish(engine::Value(dungeonId));
}

// The board in the chat's place for it: made the first time, then shown again for each city.
class AllyMessageBoard final : public chat::IAllyMessageBoard {
 public:
  void Open(const Ref<engine::Transform>& mount, int32_t dungeonId) override {
    if (!mount) return;
    if (Ref<DungeonCityMessageBoardView> board =
            mount->Object().GetComponentInChildren<DungeonCityMessageBoardView>(true))
      return ShowCity(*board, dungeonId);
    // The id is captured by value, because the load may finish after Open has returned.
    app::LoadUnder<DungeonCityMessageBoardView>(
        DungeonCityMessageBoardView::kComponentId, *mount,
        Unbound<void(Ref<DungeonCityMessageBoardView>)>(
            [dungeonId](Ref<DungeonCityMessageBoardView> board) {
              if (board) ShowCity(*board, dungeonId);
            }));
  }
};

}  // namespace

void InstallBoard(engine::ComponentRegistry& registry) {
  DungeonCityMessageBoardView::Describe(registry);
  core::VTServices::Instance()->RegisterSlot<chat::IAllyMessageBoard>(MakePtr<AllyMessageBoard>());
}

}  // namespace vt::dungeon_city
