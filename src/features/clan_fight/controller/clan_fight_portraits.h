#pragma once

#include <cstdint>

#include "app/icons/vt_general_icon_loader.h"

namespace vt::clan_fight {

// The portrait id a clan war plate may ask for: `icon` once the portrait atlases hold it, else 0,
// which keeps the plate's stand-in face. The atlases are made once the player is in the game, so
// a plate drawn before that, or a player whose icon has no portrait, shows the stand-in instead
// of asking the loader for what it does not have.
inline int32_t LoadedPortrait(int32_t icon, bool isCircle) {
  const int32_t atlas = app::VTGeneralIconLoader::GetUIAtlasId(isCircle);
  return icon != 0 && app::VTGeneralIconLoader::GetUIAtlas(atlas, icon) ? icon : 0;
}

}  // namespace vt::clan_fight
