/*
 * Turns prestige pushes into view events: Update compares the held response with the new one,
 * holds the new one and announces it under kStateEvent together with the gains. The two query
 * handlers registered by Start work from the held response, and the state query asks the server
 * when none is held. The gains map is filled for the announcement of one push and is empty again
 * afterwards.
 */
#include "state/player_prestige_manager.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "net/request_factory.h"
#include "protocol/session/prestige.h"
#include "state/state_services.h"

namespace vt::state {
namespace {

using messages::VTQ_PlayerPrestigeResponse;
using Entries = PlayerPrestigeManager::Entries;

// Bonuses are told by exclusion: keys 50, 60, 61 and 62 are not bonuses, and a further non-bonus
// key would be reported as a gain unless it is added here.
bool IsBonusKey(int8_t key) {
  using M = PlayerPrestigeManager;
  return key != M::kLevelKey && key != M::kPointsKey && key != M::kPointsNeededKey &&
         key != M::kShownValueKey;
}

// The entries of the response's own level; none without a map or without that level.
Entries CurrentEntries(const Ptr<VTQ_PlayerPrestigeResponse>& message) {
  if (!message || !message->PlayerPrestigeMap()) return nullptr;
  return message->PlayerPrestigeMap().Get(message->CurrentLv(), nullptr);
}

// The prestige tip, which the shared views open.
void OpenTip(const Map<int32_t, Map<int8_t, int32_t>>& levels) {
  if (auto screens = FindService<IStateScreens>()) screens->OpenPrestigeTip(levels);
}

}  // namespace

void PlayerPrestigeManager::Start() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::PLAYER_PRESTIGE_INFO,
                   Bind(this, &PlayerPrestigeManager::OnStateQuery));
  events->Register(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP,
                   Bind(this, &PlayerPrestigeManager::OnLevelUpQuery));
}

void PlayerPrestigeManager::Destroy() {
  response = nullptr;
  upDiffAttributeDict = Entries::Make();
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  events->UnAllRegister(app::GameEventConst::PLAYER_PRESTIGE_INFO);
  events->UnAllRegister(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP);
}

void PlayerPrestigeManager::Update(const Ptr<VTQ_PlayerPrestigeResponse>& message) {
  if (!message) return;
  if (response && message->PlayerPrestigeMap()) {
    upDiffAttributeDict = Entries::Make();
    Entries before = CurrentEntries(response);
    Entries after = CurrentEntries(message);
    // Each side is read at its own current level, so a push from level 3 to 4 compares level 3 of
    // the old map with level 4 of the new one. The held response must not be replaced before this.
    if (before && after) RecordIncreases(before, after);
  }
  response = message;
  Announce();
  // A new map rather than a cleared one: a listener that kept the announced gains keeps them.
  upDiffAttributeDict = Entries::Make();
}

void PlayerPrestigeManager::RecordIncreases(const Entries& before, const Entries& after) {
  for (const auto& [key, value] : after) {
    if (!IsBonusKey(key)) continue;
    // Only rises are recorded: 120 to 150 gives 30, while 120 to 100 gives nothing. A bonus that
    // was absent before counts in full, so a new 40 gives 40.
    if (const int32_t* old = before.Find(key)) {
      if (value - *old >= 1) upDiffAttributeDict.Set(key, value - *old);
    } else if (value >= 1) {
      upDiffAttributeDict.Set(key, value);
    }
  }
}

void PlayerPrestigeManager::Announce() {
  Entries entries = CurrentEntries(response);
  if (!entries) return;
  app::GameEventManager::Instance()->Dispatch(
      kStateEvent, app::MakeInput(entries, response->CurrentLv(), upDiffAttributeDict));
}

Ptr<app::OutEventParam> PlayerPrestigeManager::OnStateQuery(const Ptr<app::InputEventParam>&) {
  // With nothing held there is nothing to announce yet; the event follows once a response reaches
  // Update.
  if (!response) {
    upDiffAttributeDict = Entries::Make();
    net::RequestFactory::SendVTQ_PlayerPrestigeRequest(kStateRequest, false);
  } else {
    Announce();
  }
  return nullptr;
}

Ptr<app::OutEventParam> PlayerPrestigeManager::OnLevelUpQuery(
    const Ptr<app::InputEventParam>& param) {
  if (!response || !response->PlayerPrestigeMap() || !param) return nullptr;
  switch (param->GetParam<int32_t>(0)) {
    case kOpenTipKey: OpenTip(response->PlayerPrestigeMap()); break;
    case kLevelUpKey: {
      Entries entries = CurrentEntries(response);
      if (!entries) break;
      // A level without a needed count counts as affordable: the server decides.
      if (entries.Get(kPointsKey, 0) >= entries.Get(kPointsNeededKey, 0)) {
        // Reached with 100 points of 100 needed, while 80 of 100 opens the tip instead. The held
        // points are not touched here; they change with the next push.
        net::RequestFactory::SendVTQ_PlayerPrestigeRequest(kLevelUpRequest, false);
      } else {
        OpenTip(response->PlayerPrestigeMap());
      }
      break;
    }
    default: break;
  }
  return nullptr;
}

}  // namespace vt::state
