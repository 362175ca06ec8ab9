/*
 * Releases the cached answers and lowers the flags in one place. The fields are static and outlive
 * a session, so a new entry carries over to the next sign-in unless Clear resets it too.
 */
#include "app/config/game_cache.h"

#include "protocol/dungeon/world_map.h"
#include "protocol/item/pay.h"
#include "protocol/item/resource.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/hints.h"
#include "protocol/session/sign_out.h"

namespace vt::app {

void GameCache::Clear() {
  VoskRealName = nullptr;
  AnnResp = nullptr;
  findTarget = nullptr;
  SignOutResponse = nullptr;
  WorldMapResponse = nullptr;
  NoShowRecruitGeneralTip = false;
  CloseDuplicateMainViewOpen = false;
  BarbarianFocus = false;
  IsNotAttackBarbarian = false;
  TheCabinetRequest = false;
  ShowDescriptionOnce = false;
}

}  // namespace vt::app
