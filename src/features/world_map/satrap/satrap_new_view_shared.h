/*
 * Several int32_t constants here are keys looked up through Consts() at run time, such as
 * kCostText for a caption, so changing one points the screen at another entry and does not edit a
 * text or a limit. The sizes, scales and seconds are used as they stand. The helpers hold no
 * state: they ask the player manager and the constants afresh on each call. Constants and
 * functions are inline, so several source files can include them without duplicate definitions.
 */
#pragma once

// What the satrap city screen's files share: its tuning numbers, texts and small helpers.

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::world_map::satrap_city {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using Resources = List<Ptr<VTQ_ResourceResponse>>;

// The key of the required level, not the level itself: HasGarrisonArea reads the real number
// through it.
inline constexpr int32_t kGarrisonLevel = 22800;
inline constexpr int32_t kLevelText = 7017;
inline constexpr int32_t kNextUpgradeText = 7131;
inline constexpr int32_t kForcesText = 6019;
// The cost's caption, and the one for costs shown as "held/needed" pairs.
inline constexpr int32_t kCostText = 680271;
inline constexpr int32_t kCostPairText = 680272;
inline constexpr int32_t kCurrentSatrapText = 6020;
inline constexpr int32_t kOtherGeneralText = 6021;
inline constexpr int32_t kGarrisonTips = 41004;
inline constexpr int32_t kNoSatrapGarrisonText = 22793;
inline constexpr int32_t kNoSatrapHint = 6108;
inline constexpr int32_t kInactiveKindTenHint = 6109;
inline constexpr int32_t kInactiveKindTwelveHint = 6110;
inline constexpr int32_t kBorrowedGenerals = 10011;
inline constexpr int32_t kConfirmSound = 68007;
inline constexpr int32_t kDriveEffect = 110200;
inline constexpr int32_t kMessagePriority = 60;
inline constexpr int8_t kPveFight = 1;
inline constexpr int8_t kWorldMapFight = 52;
inline constexpr int8_t kReturnBorrowed = 0;
inline constexpr int8_t kDriveOutGuide = 30;
inline constexpr int8_t kDriveOutAdvance = 5;
inline constexpr int16_t kSatrapTalk = 1;
inline constexpr int kCardsPerFrame = 8;
inline constexpr int kSixSeats = 6;
// Six seats of 63.5 take 381 units, about the width of five at kSeatWidth (380).
inline constexpr float kSixSeatWidth = 63.5f;
inline constexpr float kSeatWidth = 76;
inline constexpr float kSixSeatScale = 0.8f;
// Read at a glance: the yields' counts stay legible at this size.
inline constexpr float kOutputScale = 0.8f;
inline constexpr float kCostScale = 0.8f;
inline constexpr float kTalkLinger = 0.6f;
inline constexpr float kDriveEffectSeconds = 1.5f;
// Part ids within a yield's cell that BindOutputCell turns grey; a cell that lacks one of them is
// skipped there.
inline constexpr int kGreyParts[] = {2, 3};
inline constexpr int kActiveTag = 40;

inline int32_t PlayerLevel() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel);
}

// The needed level is inclusive, and with the fallback of 0 any player level from 0 up passes.
inline bool HasGarrisonArea() {
  return PlayerLevel() >= ui::components::Consts().GetI32(kGarrisonLevel, 0);
}

inline void Hint(int32_t textId) {
  resources::DialogMgr::Instance()->AddHint(ui::components::Consts().Get(textId), 2, 0, true, 2, 0);
}

}  // namespace vt::world_map::satrap_city
