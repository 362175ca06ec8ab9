/*
 * Dispatches the last table row whose level, dungeon and guide limits the player meets, or an
 * empty parameter once the level limit is reached.
 */
#include "state/feature_notice_mgr.h"

#include "app/events/game_event_manager.h"
#include "state/player_mgr.h"
#include "state/state_services.h"

namespace vt::state {

bool FeatureNoticeMgr::IsValid() {
  if (!IsLoaded()) Load();
  const auto& table = _Data();
  // Without a table the limit is 0, so a level of 0 or more is not valid.
  const int32_t maxLevel = table ? table->MaxPlayerLevel() : 0;
  return PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel) < maxLevel;
}

void FeatureNoticeMgr::UpdateData() {
  auto events = app::GameEventManager::Instance();
  if (!IsValid()) {
    events->Dispatch(kNoticeEvent, MakePtr<app::InputEventParam>());
    return;
  }
  auto player = PlayerMgr::Instance();
  const int32_t level = player->GetAttributeI32(PlayerAttribute::playerLevel);
  const int32_t progress = player->GetAttributeI32(PlayerAttribute::dungeon_general_id);
  auto guide = FindService<IGuideEngine>();
  const int32_t guideId = guide ? guide->LastFinishedGuideId() : 0;
  const auto& rows = _List();
  if (!rows) return;
  // Later rows win: with level limits 5, 10 and 20, level 12 gets the second if its other limits
  // fit.
  for (int i = rows.Count() - 1; i >= 0; --i) {
    const auto& row = rows[i];
    if (!row) continue;
    if (row->PlayerLevel() <= level && row->DungeonGeneralId() <= progress &&
        row->GuideId() <= guideId) {
      events->Dispatch(kNoticeEvent, app::MakeInput(row));
      return;
    }
  }
}

}  // namespace vt::state
