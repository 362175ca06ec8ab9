/*
 * Reacts to robbers in the city and runs the two speech bubbles of the satrap city screen.
 * _OnInit2 takes the robbers' record once the main response is there, notes the city's state in
 * driveSuccess and lets the robber speak. OnDriveOut compares a later event with that note, so the
 * effect plays only on a change of state. Both kinds of talk pass through Talk, which shows a
 * bubble and sets a timer to hide it, with one timer handle per bubble.
 */
#include "features/world_map/satrap/satrap_new_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/managers/general_talk_manager.h"
#include "app/utils/utils.h"
#include "base/random.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view_shared.h"
#include "features/world_map/satrap/satrap_talk.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::world_map {
namespace {

using namespace satrap_city;

}  // namespace

// Robbers and talk. --------------------------------------------------------------------------

void SatrapNewView::_OnInit2() {
  const Ptr<messages::VTQ_DungeonAllResponse>& second = VTThriftData2();
  // The panel below needs both records, so nothing happens until response has been set and the
  // second record is of the robbers' kind.
  if (!second || !second->__isset.dungeonResponse || second->RespType() != kRobbersRecord ||
      !response) {
    return;
  }
  dungeonResponse = second->DungeonResponse();
  if (!dungeonResponse) return;
  // Only the first state seen for a city is noted here. Overwriting it on a later response could
  // hide a change that OnDriveOut still has to notice.
  if (!driveSuccess.ContainsKey(dungeonResponse->Dungeon_id())) {
    driveSuccess.Set(dungeonResponse->Dungeon_id(), dungeonResponse->State());
  }
  GeneralRobberTalk(kSatrapTalk, dungeonResponse->General_icon());
  if (Ref<SatrapAggressorItem> panel =
          RefData()->GetEngineElement<SatrapAggressorItem>(RobberOccupant)) {
    panel->InitSecond(response, dungeonResponse);
  }
}

Ptr<app::OutEventParam> SatrapNewView::OnDriveOut(const Ptr<app::InputEventParam>& param) {
  auto d = param ? param->GetParam<Ptr<messages::VTQ_DungeonResponse>>(0) : nullptr;
  if (!d) return nullptr;
  const int8_t* known = driveSuccess.Find(d->Dungeon_id());
  // A city this screen never noted is ignored, and so is a repeated event: with state 2 noted, an
  // event with state 2 stops here, while one with state 1 goes on and is noted below.
  if (!known || *known == d->State()) return nullptr;
  isBorrowGeneral = d->Prosperity() > 0;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(DriveEffectMount)) {
    // The city on show takes precedence; the event's own city serves only when no robbers' record
    // was kept.
    const int32_t guideCity = dungeonResponse ? dungeonResponse->Dungeon_id() : d->Dungeon_id();
    driveAnimations.Play(*table->GetEngineElementTransform(DriveEffectMount), guideCity);
  }
  driveSuccess.Set(d->Dungeon_id(), d->State());
  return nullptr;
}

void SatrapNewView::_OnCachePop() {
  VTSceneViewerDoubleResponse::_OnCachePop();
  driveAnimations.Restart();
}

// Both bubbles share this path, and `bubble` selects the timer handle and the way the text is
// filled. Without a row for the event nothing changes, not even a bubble already showing. `flagId`
// matters only for the satrap's bubble, where it picks the lines.
void SatrapNewView::Talk(int16_t eventId, int32_t flagId, int bubble, const char* hideMethod) {
  Ref<core::IVTRefData> table = RefData();
  Ptr<data::GeneralTalkItem> row = app::GeneralTalkManager::Instance()->GetItem(eventId);
  if (!table || !row) return;
  DisposablePtr& hide = bubble == TalkBubble ? talkHide : robberTalkHide;
  // The pending timer goes first, or the earlier talk's end would hide the bubble in the middle of
  // the new one.
  if (hide) hide->Dispose();
  if (bubble == TalkBubble) {
    const float seconds = SatrapTalk::Say(*table, TalkText, eventId, flagId, talkRandom);
    DelayTalk();
    hide = core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::TalkHidden), seconds, this);
  } else {
    // The robber's bubble keeps its own words.
    const float seconds = static_cast<float>(row->Duration()) / 1000.0f + kTalkLinger;
    BaseExt::SetVisible(*table, RobberBubble, true);
    // Duration is in milliseconds: 2000 gives 2.0 + 0.6, so the bubble hides after 2.6 seconds.
    hide = core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::TalkRobberHidden), seconds, this);
  }
  (void)hideMethod;
}

void SatrapNewView::GeneralTalk(int16_t eventId, int32_t flagId) {
  Talk(eventId, flagId, TalkBubble, "TalkHidden");
}

void SatrapNewView::GeneralRobberTalk(int16_t eventId, int32_t flagId) {
  Talk(eventId, flagId, RobberBubble, "TalkRobberHidden");
}

void SatrapNewView::DelayTalk() {
  if (Ref<core::IVTRefData> table = RefData()) SatrapTalk::Show(*table, TalkText, TalkBubble);
}

void SatrapNewView::TalkHidden() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisible(*table, TalkBubble, false);
}

void SatrapNewView::TalkRobberHidden() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisible(*table, RobberBubble, false);
}

void SatrapNewView::SetCountDownTime(int32_t seconds) {
  countdown->SetCountDownTime(seconds);
}

}  // namespace vt::world_map
