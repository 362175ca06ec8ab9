/*
 * Shows the prestige level and points and turns taps and holds of the button into level-up
 * requests. A press starts in OnFunction; a quick release sends one request, while Update turns a
 * longer hold into repeated ones. The answers come back as state events to OnPrestigeState, which
 * redraws the elements and refreshes the counts that Update checks before the next repeat.
 */
#include "ui/framework/components/widgets/player_prestige_panel.h"

#include <algorithm>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/time/clock.h"
#include "net/request_factory.h"
#include "state/player_prestige_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"

namespace vt::ui {
namespace {

using Store = state::PlayerPrestigeManager;
using Ext = VTRefDataExtension;

// A constant read as seconds; text that is no number counts as 0.
float SecondsOf(int32_t textId) {
  return static_cast<float>(TryParseDouble(components::Consts().Get(textId)).value_or(0.0));
}

}  // namespace

void PlayerPrestigePanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  longPressingMaxTime = SecondsOf(kLongPressMaxText);
  longPressingIntervalMaxTime = SecondsOf(kLongPressIntervalText);
  app::GameEventManager::Instance()->Register(Store::kStateEvent,
                                              Bind(this, &PlayerPrestigePanel::OnPrestigeState));
}

void PlayerPrestigePanel::_OnStart() {
  VTRefBehaviour::_OnStart();
  // Asked for in start, after awake has registered the listener, so the answer finds it.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::PLAYER_PRESTIGE_INFO);
}

void PlayerPrestigePanel::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    // Has to name the same event and method as the registration in _OnAwake.
    app::GameEventManager::Instance()->UnRegister(
        Store::kStateEvent, Bind(this, &PlayerPrestigePanel::OnPrestigeState));
  }
  VTRefBehaviour::_OnDestroy();
}

double PlayerPrestigePanel::Now() const {
  // Unscaled, so the time a press is held does not depend on the game's time scale.
  return Scene().GetTime().UnscaledTime();
}

void PlayerPrestigePanel::_OnFunction(int keyEvent) {
  VTRefBehaviour::_OnFunction(keyEvent);
  // Only the tip key acts here; the level-up key goes through OnLevelUpPress and
  // OnFunctionRelease.
  if (keyEvent == OpenTipKey) OnClickEdge(keyEvent);
}

void PlayerPrestigePanel::OnFunction(int32_t key) {
  code = key;
  isLongPress = false;
  isOnce = false;
  isPress = true;
  pressTime = Now();
  // Set from the points alone, so the first repeat can run before an answer has compared levels.
  changeLv = cExp >= mExp;
}

void PlayerPrestigePanel::OnFunctionRelease() {
  // Released before it became a long press: a tap, one level-up.
  if (isPress) PressLevelUp();
  isPress = false;
  isLongPress = false;
}

void PlayerPrestigePanel::OnClickEdge(int32_t key) {
  RaiseLevelUp(key);
}

void PlayerPrestigePanel::PressLevelUp() {
  // Keeps the level the request starts from. If 7 is shown and the answer says 8, changeLv becomes
  // true and the hold goes on; if it says 7 again, the repeats stop.
  level = shownLevel;
  RaiseLevelUp(code);
}

void PlayerPrestigePanel::RaiseLevelUp(int32_t key) {
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::PLAYER_PRESTIGE_REQUEST_UP,
                                              app::MakeInput(key));
}

Ptr<app::OutEventParam> PlayerPrestigePanel::OnPrestigeState(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const auto entries = param->GetParam<Store::Entries>(0);
  const int32_t newLevel = param->GetParam<int32_t>(1);
  const int32_t points = entries ? entries.Get(Store::kPointsKey, 0) : 0;
  const int32_t needed = entries ? entries.Get(Store::kPointsNeededKey, 0) : 0;
  const int32_t value = entries ? entries.Get(Store::kShownValueKey, 0) : 0;
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, LevelLabel, std::to_string(newLevel));
    Ext::SetText(*table, ValueLabel, std::to_string(value));
    // No points needed (the last level) shows a full bar rather than dividing by nothing.
    const float share =
        needed > 0 ? std::min(1.0f, static_cast<float>(points) / static_cast<float>(needed)) : 1.0f;
    // Emptied first, so the bar fills from 0 to its share on each event.
    Ext::SetSliderValue(*table, PointsSlider, 0.0f);
    Ext::SetSliderValue(*table, PointsSlider, share, true, kSliderSeconds);
    Ext::SetText(*table, PointsLabel, components::ConstFormat(kPointsText, points, needed));
    // Short of the points the button greys, as the store then answers a tap with the tip of the
    // levels' bonuses rather than a level-up; it stays pressable for that tip.
    Ext::SetButtonState(
        *table, LevelUpButton,
        points >= needed ? VTUITriggerState::Normal : VTUITriggerState::GrayButEnable);
  }
  // Kept outside the table check, so the press logic has current counts even with no table bound.
  shownLevel = newLevel;
  cExp = points;
  mExp = needed;
  changeLv = newLevel != level;
  if (points < needed && isOnce) {
    // After a full level-up the tip, or a fresh level-up check, follows once.
    isOnce = false;
    RaiseLevelUp(code);
  }
  return nullptr;
}

void PlayerPrestigePanel::Update() {
  VTRefBehaviour::Update();
  const auto delta = static_cast<float>(Scene().GetTime().DeltaTime());
  // All three must hold for a repeat: the button still down, enough points, and a last answer that
  // moved the level.
  if (isLongPress && cExp >= mExp && changeLv) {
    longPressingTime += delta;
    if (longPressingTime >= longPressingMaxTime) {
      longPressingTime = 0;
      longPressingIntervalTime = 0;
      // A hold that lasts the full time ends in one request with its flag set, and further repeats
      // need a new press. isOnce lets OnPrestigeState follow up when the points have run out.
      isLongPress = false;
      isOnce = true;
      net::RequestFactory::SendVTQ_PlayerPrestigeRequest(Store::kLevelUpRequest, true);
      return;
    }
    longPressingIntervalTime += delta;
    if (longPressingIntervalTime >= longPressingIntervalMaxTime) {
      // Restarts from 0 instead of carrying the excess over, so a slow frame still sends a single
      // request.
      longPressingIntervalTime = 0;
      PressLevelUp();
    }
  } else if (isPress && Now() - pressTime >= longPressTime) {
    // With longPressTime at 0.25, a press at 10.0 seconds turns long on the first frame at or
    // after 10.25.
    isPress = false;
    isLongPress = true;
    pressTime = 0;
    // The first repeat comes on the next frame.
    longPressingIntervalTime = longPressingIntervalMaxTime;
  }
}

void PlayerPrestigePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerPrestigePanel>([](engine::ComponentDescriber<PlayerPrestigePanel>& d) {
    // Registered by name, so a template that refers to these strings depends on their spelling.
    d.Method("OnLevelUpPress", &PlayerPrestigePanel::OnLevelUpPress)
        .Method("OnFunctionRelease", &PlayerPrestigePanel::OnFunctionRelease);
  });
}

}  // namespace vt::ui
