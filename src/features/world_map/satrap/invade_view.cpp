/*
 * Drives the map on which the player raids another player's cities: it shows the target, counts
 * down its time and sends the player's orders. Replies arrive as the screen's record and `_OnInit`
 * handles them by their type, while the keys go through `OnButtonClickFunction`, which mostly
 * sends requests whose replies return to `_OnInit`. Three countdowns, for the target, the running
 * period and the wait for the next one, are seeded from global ticks that outlive the map, so a
 * reopened map carries on where they stand. The city chosen last is shared through `Response` and
 * `currentItem`, the raided player through `worldMapOwner`. City slots are named once, then
 * cleared and filled again for each target.
 */
#include "features/world_map/satrap/invade_view.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/attack_dungeon_item.h"
#include "features/world_map/satrap/city_card_lists.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_side_views.h"
#include "features/world_map/satrap/invade_target.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "resources/loading/ui_load_level.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using City = messages::WorldMapResponse;

// A city in either of these two states shows no picture and takes no taps; see `Ignored`.
constexpr int8_t kHidden = 0;
constexpr int8_t kShut = 4;
constexpr int8_t kWorldMapFight = 52;
constexpr int32_t kWon = 1;
constexpr int kPictureTexture = 33;
constexpr float kAttackLock = 1.2f;
constexpr float kWaitingViewDelay = 0.5f;
constexpr float kSecond = 1.0f;
constexpr const char* kTimeOut = "00:00:00";
// City ids double as slot numbers and as offsets from `CityBase`, so this range bounds each lookup
// of a city item.
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 30;
const glm::dvec3 kBannerPlace{-15, 0, 0};

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

bool Ignored(int32_t state) {
  return state == kHidden || state == kShut;
}

app::SecondUpdater& Ticks() {
  return *app::SecondUpdater::Instance();
}

std::string Clock(int32_t seconds) {
  return app::Utils::GetTimeHHMMSS(seconds, true);
}

// Cuts blanks, tabs and line ends from both ends and leaves inner ones alone: in "  hold on " the
// first kept index is 2 and the last 8, so 8 - 2 + 1 = 7 characters remain. Text of blanks alone
// gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// What is taken here, the land's picture and the troops event, is given back in `_OnDestroy`; keep
// the two methods in step.
void InvadeView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The raided land is the world map's: its picture stays while this map is up.
  ui::UIAssetLibrary::HoldPicture(VTConquerView::kLandAtlas);
  // This event brings the idle troops count from replies that the map may not receive as its own
  // record.
  app::GameEventManager::Instance()->Register(SatrapCtrl::kTroopsChangedEvent,
                                              Bind(this, &InvadeView::OnTroopsChanged));
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SkipJumpToggle))
    Ext::SetToggleValue(*table, SkipJumpToggle, SkipJump(), false);
  // The camera is put at the opening zoom before the clouds; passing `true` below makes the
  // landing send the arrived zoom that ends it.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SCALE_CAMERA_SIZE,
                                              app::MakeInput(kOpeningZoom));
  ArriveThroughClouds(true);
}

// Coming back from the cache plays the arrival again but leaves the camera alone, since no opening
// zoom was sent on this path.
void InvadeView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  ArriveThroughClouds(false);
}

// Waits for the time the layout gives, then covers the map with the cloud loading screen and lands
// when that reports back. `zoomBack` tells whether the landing also moves the camera to its
// arrived zoom.
void InvadeView::ArriveThroughClouds(bool zoomBack) {
  Ref<core::IVTRefData> table = RefData();
  // A layout without this value means no wait.
  const float seconds =
      table && table->Exist(CloudSecondsValue) ? table->GetElement<float>(CloudSecondsValue) : 0;
  StartCoroutineWaitForSeconds(seconds, [this, zoomBack] {
    Ref<InvadeView> view(this);
    // The landing can be called twice, by the loading screen and by the direct call below. The
    // flag is shared because each copy of the lambda would otherwise carry its own `false`, and
    // the fade and the zoom would run again.
    auto arrived = std::make_shared<bool>(false);
    // The clouds part even when the map has closed meanwhile; only an open map lands.
    auto arrive = [view, zoomBack, arrived] {
      if (*arrived) return;
      *arrived = true;
      if (Ref<core::IVTRefData> t = view ? view->RefData() : nullptr;
          t && t->Exist(ArrivalAnimation)) {
        Ext::StartAnimation(*t, ArrivalAnimation, false, true);
      }
      resources::UILoadLevel::FadeOut(nullptr, true);
      if (zoomBack && view) {
        app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SCALE_CAMERA_SIZE,
                                                    app::MakeInput(kArrivedZoom));
      }
    };
    resources::UILoadLevel::Load(nullptr, Unbound<void()>(arrive),
                                 resources::UILoadLevel::LoadingStyle::CloudInvade, 0);
    // Without a loading screen to show, the map lands at once rather than stay drawn back.
    if (!resources::UILoadLevel::IsLoading()) arrive();
  });
}

// Read from the preferences at each use, so a change of the toggle counts from the next half of a
// jump on.
bool InvadeView::SkipJump() {
  return core::VTUtility::Prefs::GetBoolean(kSkipJumpPref);
}

void InvadeView::OnSkipJump() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The toggle has already changed when its key arrives; its new value is stored as it stands and
  // saved at once.
  core::VTUtility::Prefs::SetBoolean(kSkipJumpPref, Ext::GetToggleValue(*table, SkipJumpToggle));
  core::VTUtility::Prefs::Save();
}

// First half of a jump, played while the next target is being asked for. The toggle stops taking
// taps here and `JumpIn` gives them back. With jumps skipped neither the animation nor the lock
// happens.
void InvadeView::JumpOut() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || SkipJump()) return;
  Ext::StartAnimation(*table, JumpOutAnimation, false, true);
  Ext::SetBoxColliderEnable(*table, SkipJumpToggle, false);
}

// Second half of a jump. `showTarget` runs after the layout's wait even when the animation is
// skipped, since it is what puts the new target on the map.
void InvadeView::JumpIn(Callback<void()> showTarget) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float seconds = table->GetElement<float>(JumpSecondsValue);
  StartCoroutineWaitForSeconds(seconds, [this, showTarget] {
    if (showTarget) showTarget();
    // The table is fetched anew because the wait, or `showTarget` itself, may have outlasted the
    // one found above.
    Ref<core::IVTRefData> t = RefData();
    if (!t || SkipJump()) return;
    // The toggle takes taps again once the new target has landed.
    Ext::StartAnimation(*t, JumpInAnimation, false, true, Bind(this, [this] {
      if (Ref<core::IVTRefData> done = RefData())
        Ext::SetBoxColliderEnable(*done, SkipJumpToggle, true);
    }));
  });
}

void InvadeView::_OnDestroy() {
  // The manager may be gone before the screen is; asking for `Instance` only when one exists keeps
  // the teardown from relying on it.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(SatrapCtrl::kTroopsChangedEvent,
                                                  Bind(this, &InvadeView::OnTroopsChanged));
  }
  ui::UIAssetLibrary::LetPictureGo(VTConquerView::kLandAtlas);
  VTSceneViewer::_OnDestroy();
}

// Picks the first content of the map. A record already handed over wins, then a kept target whose
// time still runs; otherwise the server is asked for the period.
void InvadeView::_OnStart() {
  VTSceneViewer::_OnStart();
  // The countdowns ran on while the map was closed; the ones that ended are dropped.
  const int32_t period = Ticks().GetGlobalTick(InvadeTarget::kPeriodTick);
  // The target's tick is not dropped with the other two: `InvadeTarget::Held` still has to read it
  // to decide whether the kept target may be shown.
  const int32_t kept = Ticks().GetGlobalTick(InvadeTarget::kTargetTick);
  const int32_t wait = Ticks().GetGlobalTick(InvadeTarget::kWaitTick);
  if (period < 1) Ticks().RemoveGlobalTick(InvadeTarget::kPeriodTick);
  if (wait < 1) Ticks().RemoveGlobalTick(InvadeTarget::kWaitTick);
  if (Ref<core::IVTRefData> table = RefData()) {
    if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(SloganLabel)) {
      // A slogan is the player's own typing, shown as it stands.
      if (input->label) input->label->SetSupportEncoding(false);
    }
  }
  // Opened again after an attack's battle, which replaced it: the city attacked is asked for
  // again, and the battle's outcome comes with its answer.
  if (const VTConquerCtrl::FoughtCity fought = VTConquerCtrl::Instance()->TakeFoughtCity(kSceneId);
      fought.city != 0) {
    // The answer comes as a `OneCityOp` record and opens the city's detail again.
    net::RequestFactory::SendVTQ_WorldMapOtherSingleRequest(OneCityOp, fought.city, fought.owner);
  }
  // A record handed over before the start has set the countdowns from its own times.
  if (VTThriftData()) return;
  // An ended period leaves a count below 1 here, which `PeriodOver` reads as over once a record is
  // there.
  countDownTimePlay = period;
  countDownTime = kept;
  countDownTimePlayOver = wait;
  // Opened again within the target's time, the map shows the kept target without asking.
  if (Ptr<messages::VTQ_WorldMapResponse> held = InvadeTarget::Held(); held && countDownTime > 0) {
    // The kept record carries the type of a period's answer, so `_OnInit` builds the whole map
    // from it.
    return SetVTThriftData(held);
  }
  // Nothing is left to show, so the old target's tick goes before the question is sent; the time
  // of the target in the answer starts afresh.
  Ticks().RemoveGlobalTick(InvadeTarget::kTargetTick);
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(PeriodOp);
}

// Gives null for an id outside 1 to 30, such as 0 or 31, which would otherwise look up an element
// that is no city slot. Callers also get null for a slot the layout lacks, so they must test the
// result.
Ref<VTConquerItem> InvadeView::CityItem(int32_t cityId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || cityId < kFirstSlot || cityId > kLastSlot) return nullptr;
  return table->GetEngineElement<VTConquerItem>(CityBase + cityId);
}

// Handles each reply by its type. A kept target takes precedence over a new period answer: it is
// set as the record in its place, and the `held != record` test lets it through when it is itself
// the record, so it is not set over and over.
void InvadeView::_OnInit() {
  const Ptr<messages::VTQ_WorldMapResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const List<Ptr<City>>& cities = record->WorldMapResponseList();
  // Guards the uses of `cities[0]` below and in `OnOccupied`; a reply may come without the list or
  // with an empty one.
  const bool hasCities = record->__isset.worldMapResponseList && cities && cities.Count() > 0;
  switch (record->RespType()) {
    case PeriodOp:
      if (record->NextOpenTime() > 0) {
        // No period runs: its countdown is hidden while the next one's runs unseen.
        countDownTimePlayOver = record->NextOpenTime();
        BaseExt::SetVisible(*table, OwnerPanel, false);
        BaseExt::SetVisible(*table, PeriodLabel, false);
        // A period's ticker left running would reach its end during the wait, ask again and open
        // the waiting screen.
        if (periodTick) periodTick->Dispose();
        periodTick = nullptr;
        // When this countdown ends, `TickTimePlayOver` asks for the period again, and the answer
        // leads back to this method.
        return StartTick(waitTick, &InvadeView::TickTimePlayOver);
      }
      if (!hasCities) return;
      // A target still kept stays the one shown, and the record, over the period's new one.
      if (Ptr<messages::VTQ_WorldMapResponse> held = InvadeTarget::Held(); held && held != record)
        return SetVTThriftData(held);
      // Needs the global ticks already set from this reply, which is why the kept target is
      // settled first.
      StartPeriodTicks(*record);
      ShowSlogan(record->Slogan().Str());
      // The raided player is read from the first city alone; an answer without an owner leaves the
      // panel as it was.
      if (cities[0] && cities[0]->WorldMapOwner()) ShowWorldMapOwner(cities[0]->WorldMapOwner());
      Ext::SetButtonState(*table, AttackButton, ui::VTUITriggerState::Normal);
      // Names the slots and turns off those without a name. It must come before the cities are
      // loaded, which turns on each slot the reply mentions; the other way round a city could be
      // hidden again.
      InitMap();
      LoadOtherWorldMapData(cities);
      ShowCounts(*record);
      return;
    case OneCityOp:
      if (!hasCities || !cities[0]) return;
      // The chosen city stays in `Response` after its detail closes; the attack and the result
      // both take their city id from it.
      Response = cities[0];
      return ShowDetail(Response);
    case InvadeOp:
      // Closing the detail leaves `Response` and `currentItem` in place, and `ShowResult` needs
      // both.
      OnCloseSelected();
      ShowResult(record);
      isAttack = false;
      return;
    case OccupyOp:
    case WithdrawOp:
      if (hasCities) OnOccupied(*record);
      return;
    case SloganOp: return ShowSlogan(record->Slogan().Str());
    case NextTargetOp:
      if (!hasCities) return;
      // A new target is kept for its own time; the period's countdown goes on.
      countDownTime = app::ConstDict::Instance()->GetI32(InvadeTarget::kTargetSeconds, 0);
      // Without a configured time the global tick gives the seconds left.
      if (countDownTime < 1) countDownTime = Ticks().GetGlobalTick(InvadeTarget::kTargetTick);
      StartTick(targetTick, &InvadeView::TickTime);
      // The map has to be back in view before the new target lands on it.
      OnCloseSelected();
      // The new target lands once the jump has played out.
      return JumpIn(Bind(this, [this, record] {
        // `record` is a reference to the screen's current record, but the capture copies the
        // pointer. The reply that asked for the jump is thus the one that lands, even if another
        // record arrives during the wait.
        const List<Ptr<City>>& landed = record->WorldMapResponseList();
        Ref<core::IVTRefData> t = RefData();
        if (!t || !landed || landed.Count() == 0) return;
        if (landed[0] && landed[0]->WorldMapOwner()) ShowWorldMapOwner(landed[0]->WorldMapOwner());
        LoadOtherWorldMapData(landed);
        Ext::SetButtonState(*t, AttackButton, ui::VTUITriggerState::Normal);
      }));
    default: return;
  }
}

// Callers must have made sure that the screen has its table, since it is used here without a test.
void InvadeView::ShowCounts(const messages::VTQ_WorldMapResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  Ext::SetText(*table, CountLabel, Format(Text(kCountText), record.Times(), record.Alltimes()));
  // The troops told since the target arrived are the newer count.
  ShowIdleTroops(idleTroopsNum > 0 ? idleTroopsNum : record.IdleTroopsNum());
}

void InvadeView::ShowIdleTroops(int32_t count) {
  if (Ref<core::IVTRefData> table = RefData())
    Ext::SetText(*table, IdleLabel, Format(Text(kIdleText), count));
}

// The slogan is shown as it came, while the two values compared on submitting hold it trimmed.
void InvadeView::ShowSlogan(const std::string& slogan) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Set as the slogan already sent, so that submitting it unchanged sends nothing.
  inputValue = Trimmed(slogan);
  nowTxtValue = inputValue;
  // The element may be an input field or a plain label, each filled by its own call.
  if (table->GetEngineElement<ui::UIInput>(SloganLabel)) {
    Ext::SetInputValue(*table, SloganLabel, slogan);
  } else {
    SetTyped(*table, SloganLabel, slogan);
  }
}

// Only notes what is typed, trimmed; nothing is sent before `OnSubmitContent`. No input counts as
// an empty slogan.
void InvadeView::OnChangeContent() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* typed = table ? Ext::GetInputValue(*table, SloganLabel) : nullptr;
  nowTxtValue = typed ? Trimmed(*typed) : std::string();
}

void InvadeView::OnSubmitContent() {
  // Both sides are trimmed, so changing "hold" to "hold " sends nothing.
  if (nowTxtValue == inputValue) return;
  // Taken as sent before the server answers, so a second submit of the same text does not ask
  // twice.
  inputValue = nowTxtValue;
  net::RequestFactory::SendVTQ_WorldMapEidtSloganRequest(SloganOp, inputValue);
}

void InvadeView::OnEditorNotice() {
  // A frame later: the tap that asked would otherwise take the focus away again.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     Ref<core::IVTRefData> table = RefData();
                                     Ref<ui::UIInput> input =
                                         table ? table->GetEngineElement<ui::UIInput>(SloganLabel)
                                               : nullptr;
                                     if (input) input->SetSelected(true);
                                   }),
                              1, core::FrameCountType::Update, this);
}

// Countdowns. ---------------------------------------------------------------------------------

void InvadeView::StartPeriodTicks(const messages::VTQ_WorldMapResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  BaseExt::SetVisible(*table, PeriodLabel, true);
  // The kept target's countdowns ran on in the global ticks, the map closed or not; the kept
  // replies have already set them from a new reply.
  const int32_t period = Ticks().GetGlobalTick(InvadeTarget::kPeriodTick);
  // The global ticks win over the record because a kept record still holds the time it was sent
  // with. If it said 600 seconds and 340 are left on the tick, the map counts from 340; without a
  // tick it counts from 600.
  const int32_t kept = Ticks().GetGlobalTick(InvadeTarget::kTargetTick);
  countDownTimePlay = period >= 1 ? period : record.OccupyTime();
  countDownTime =
      kept >= 1 ? kept : app::ConstDict::Instance()->GetI32(InvadeTarget::kTargetSeconds, 0);
  // A period is running, so the wait must not run out and ask for one.
  if (waitTick) waitTick->Dispose();
  waitTick = nullptr;
  StartTick(targetTick, &InvadeView::TickTime);
  StartTick(periodTick, &InvadeView::TickTimePlay);
}

// Starts or restarts one countdown. `tick` must be the member that `step` itself clears at its
// end, and the count must be set beforehand, because the first step runs inside this call.
void InvadeView::StartTick(DisposablePtr& tick, void (InvadeView::*step)()) {
  // Two tickers on one count would take two seconds off it each second. The new ticker is stored
  // before the first step for a like reason: with 1 second left that step ends the countdown, and
  // it can stop only a ticker that is already there.
  if (tick) tick->Dispose();
  // The first value shows at once, then one a second.
  tick = core::VTTickHelper::Repeat(Bind(this, step), kSecond, kSecond, this);
  (this->*step)();
}

// Tells by a step method's name whether its countdown runs. Each step clears its ticker at the
// end, so a set pointer means running; an unknown name gives false.
bool InvadeView::TickRunning(const char* name) const {
  const std::string_view which(name);
  if (which == "TickTime") return static_cast<bool>(targetTick);
  if (which == "TickTimePlay") return static_cast<bool>(periodTick);
  if (which == "TickTimePlayOver") return static_cast<bool>(waitTick);
  return false;
}

// Shows the count, then lowers it. From 3 the label reads 3 at once and 2 after a second; after
// two seconds the 1 just written is replaced by the time-out text, as the count has reached 0.
void InvadeView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table) Ext::SetText(*table, TargetLabel, Clock(countDownTime));
  --countDownTime;
  if (countDownTime >= 1) return;
  if (targetTick) targetTick->Dispose();
  targetTick = nullptr;
  // Dropping the kept record with its time makes a map opened later ask for a target instead of
  // showing this one.
  app::GameCache::WorldMapResponse = nullptr;
  if (table) Ext::SetText(*table, TargetLabel, kTimeOut);
}

void InvadeView::TickTimePlay() {
  Ref<core::IVTRefData> table = RefData();
  if (table) Ext::SetText(*table, PeriodLabel, Clock(countDownTimePlay));
  --countDownTimePlay;
  if (countDownTimePlay >= 1) return;
  if (periodTick) periodTick->Dispose();
  periodTick = nullptr;
  if (table) BaseExt::SetVisible(*table, PeriodLabel, false);
  // The answer normally brings the time until the next period. The half second before the waiting
  // screen gives it time to arrive, as `OpenWaitingView` reads that count when it runs.
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(PeriodOp);
  core::VTTickHelper::Waitfor(Bind(this, &InvadeView::OpenWaitingView), kWaitingViewDelay, this);
}

// Runs without a label of its own. At the end it asks for the period that should now be open.
void InvadeView::TickTimePlayOver() {
  --countDownTimePlayOver;
  if (countDownTimePlayOver >= 1) return;
  if (waitTick) waitTick->Dispose();
  waitTick = nullptr;
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(PeriodOp);
}

// A count below 1 alone is not enough: before the first record arrives it says nothing about the
// period, so without a record the answer is false.
bool InvadeView::PeriodOver() const {
  return countDownTimePlay < 1 && VTThriftData();
}

void InvadeView::OpenWaitingView() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // Copied before the loading starts, so the callback needs nothing from this map and works even
  // if the map closes meanwhile.
  const int32_t wait = countDownTimePlayOver;
  screens->LoadAsync(InvadeOverView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([wait](Ref<ui::IVTSceneViewer> s) {
                       if (auto over = RefCast<InvadeOverView>(s)) over->SetCountDownTime(wait);
                     }));
}

// Takes the idle troops from replies sent round by the troops event. The count is kept in
// `idleTroopsNum`, which `ShowCounts` prefers to the one in a record. An event without a reply and
// the troop list's own reply change nothing.
Ptr<app::OutEventParam> InvadeView::OnTroopsChanged(const Ptr<app::InputEventParam>& param) {
  auto reply = param ? param->GetParam<Ptr<messages::VTQ_WorldMapResponse>>(0) : nullptr;
  if (!reply || reply->RespType() == TroopListOp) return nullptr;
  idleTroopsNum = reply->IdleTroopsNum();
  ShowIdleTroops(idleTroopsNum);
  return nullptr;
}

// Runs once for the life of the screen; later targets reuse the same slots with the same names.
void InvadeView::InitMap() {
  if (mapBuilt) return;
  mapBuilt = true;
  app::ConstDict& dict = *app::ConstDict::Instance();
  // Never goes past the slots of the layout: a configured 40 is cut to 30, and a missing or
  // negative number gives 0, so that no slot is set up.
  const int slots = std::clamp(dict.GetI32(kCitySlots, 0), 0, kLastSlot);
  Map<int32_t, protocol::String> names = dict.GetStringDict(kCityNames);
  for (int k = kFirstSlot; k <= slots; ++k) {
    Ref<VTConquerItem> item = CityItem(k);
    if (!item) continue;
    // A slot without a name is turned off, not removed; `LoadOtherWorldMapData` turns it on if a
    // target has a city there.
    if (!names || !names.ContainsKey(k)) {
      item->Object().SetActive(false);
      continue;
    }
    item->ParentInvadeView = Ref<IInvadeView>(this);
    item->Init(k, names.Get(k).Str(),
               static_cast<VTMapType>(dict.GetI32DictValue(kCityKinds, k, 0)));
    // Another player's cities are not on the player's own road: no unlock condition.
    item->UpdateUnlockCondition(false, std::string(), 0);
  }
}

void InvadeView::ShowWorldMapOwner(const Ptr<messages::WorldMapOwner>& owner) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !owner) return;
  // Kept beyond the drawing: the attack request, the result panel and the owner key read the
  // raided player's id from here.
  worldMapOwner = owner;
  // The panel may have been hidden by an answer that came between two periods.
  BaseExt::SetVisible(*table, OwnerPanel, true);
  SetTyped(*table, ServerLabel, owner->ServerName().Str());
  SetTyped(*table, OwnerLabel, Format(Text(kOwnerText), owner->UserName().Str()));
  Ext::SetGeneralSpriteIcon(*table, OwnerPortrait, owner->Icon());
}

// Wipes each slot, then draws the cities of the reply. An empty list returns before the wiping, so
// the target on show stays.
void InvadeView::LoadOtherWorldMapData(const List<Ptr<City>>& cities) {
  if (!cities || cities.Count() == 0) return;
  // All slots are wiped, not just those in the reply, since the former target may have held cities
  // that the new one lacks.
  for (int k = kFirstSlot; k <= kLastSlot; ++k) {
    Ref<VTConquerItem> item = CityItem(k);
    Ref<core::IVTRefData> parts = item ? item->RefData() : nullptr;
    if (!parts) continue;
    // Removes the first object under an active tap holder, a leftover of the former target.
    if (engine::Transform* holder = parts->GetEngineElementTransform(VTConquerItem::TapHolder);
        holder && holder->Object().ActiveSelf() && holder->ChildCount() > 0) {
      holder->GetChild(0).Object().Scene().Destroy(
          Ref<engine::SceneObject>(&holder->GetChild(0).Object()));
    }
    item->ClearBanner();
    Ext::SetAlpha(*parts, VTConquerItem::CityPicture, 0);
    Ext::SetAlpha(*parts, VTConquerItem::OccupationPicture, 0);
    BaseExt::SetVisible(*parts, TargetMark, false);
    BaseExt::SetVisible(*parts, OwnOccupationMark, false);
    Ext::SetColor(*parts, VTConquerItem::NameLabel, kTargetNameColour);
    // Equals `kHidden`, so a slot the reply does not mention ignores taps until a city gives it
    // another state.
    item->intrusionState = 0;
  }
  // The glow's tween writes the town's alpha and may undo the zero set in the loop above. It is
  // stopped first, then the pictures are cleared again.
  if (currentItem) {
    StopHighlight(*currentItem);
    if (Ref<core::IVTRefData> parts = currentItem->RefData()) {
      for (int id : {VTConquerItem::CityPicture, VTConquerItem::OccupationPicture}) {
        Ext::SetAlpha(*parts, id, 0);
        BaseExt::SetVisible(*parts, id, false);
      }
    }
  }
  // A separate list, so the reply, which may also be the kept target, keeps its order. Null
  // entries are left out here because the comparison reads both cities.
  std::vector<Ptr<City>> sorted;
  for (const Ptr<City>& city : cities)
    if (city) sorted.push_back(city);
  std::sort(sorted.begin(), sorted.end(), [](const Ptr<City>& a, const Ptr<City>& b) {
    return a->Dungeon_id() < b->Dungeon_id();
  });
  for (const Ptr<City>& city : sorted) {
    Ref<VTConquerItem> item = CityItem(city->Dungeon_id());
    if (!item) continue;
    item->Object().SetActive(true);
    if (Ref<core::IVTRefData> parts = item->RefData()) {
      BaseExt::SetVisible(*parts, TargetMark, true);
      BaseExt::SetVisible(*parts, OwnOccupationMark, OwnOccupation(*city));
    }
    // The owner's id goes with the request when the city is tapped.
    if (city->WorldMapOwner()) item->userId = city->WorldMapOwner()->User_id();
    item->occupyUserId = city->Occupy_user_id();
    // Without animation the own-occupation mark is left alone in there, which is why it is set
    // just above.
    ShowOccupation(*item, *city, false);
  }
}

// Draws one city by its state: occupied shows the occupation picture and a banner, other visible
// states show the town, hidden or shut ones show neither. `animate` marks a change made while the
// map is up, which also updates the marks around the city.
void InvadeView::ShowOccupation(VTConquerItem& item, const City& city, bool animate) {
  Ref<core::IVTRefData> parts = item.RefData();
  if (!parts) return;
  item.intrusionState = city.State();
  // An id below 1 means no general and is passed on as 0.
  item.Garrison(city.General_id() >= 1 ? city.General_id() : 0);
  // Visibility follows this flag for both pictures; alpha then picks which of the two is seen.
  const bool shown = !Ignored(city.State());
  BaseExt::SetVisible(*parts, VTConquerItem::CityPicture, shown);
  BaseExt::SetVisible(*parts, VTConquerItem::OccupationPicture, shown);
  if (city.State() == kOccupied) {
    Ext::SetAlpha(*parts, VTConquerItem::CityPicture, 0);
    Ext::SetAlpha(*parts, VTConquerItem::OccupationPicture, 1);
    // The picture is looked up by city id, with 0 for a city that has none configured.
    Ext::SetTexture(
        *parts, VTConquerItem::OccupationPicture,
        app::ConstDict::Instance()->GetI32DictValue(kOccupationPictures, city.Dungeon_id(), 0),
        kPictureTexture);
    AttachBanner(item, city.Banner_icon(), animate);
    if (animate) BaseExt::SetVisible(*parts, OwnOccupationMark, OwnOccupation(city));
  } else {
    if (animate) {
      // An occupation or withdrawal that leaves the city free takes its marks away.
      if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OccupiedMark))
        BaseExt::SetVisible(*table, OccupiedMark, false);
      BaseExt::SetVisible(*parts, OwnOccupationMark, false);
    }
    item.ClearBanner();
    Ext::SetAlpha(*parts, VTConquerItem::CityPicture, shown ? 1 : 0);
    Ext::SetAlpha(*parts, VTConquerItem::OccupationPicture, 0);
  }
}

// Each city item has at most one banner object: it is made from the template on first use and
// reused afterwards, with just its icon changed.
void InvadeView::AttachBanner(VTConquerItem& item, int32_t bannerIcon, bool isPlayAni) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!item.flagObj) {
    // The template may be missing; the item then stays without a banner and a later call tries
    // again.
    item.flagObj = BaseExt::Instantiate(*table, &item.Object().GetTransform(), BannerTemplate);
    if (!item.flagObj) return;
    item.flagObj->GetTransform().SetLocalPosition(kBannerPlace);
  }
  item.SetBanner(bannerIcon, isPlayAni);
}

// Compares with the signed-in player, not with the owner of the raided map.
bool InvadeView::OwnOccupation(const City& city) {
  return city.Occupy_user_id() == app::VTUserInfo::GameUserId;
}

void InvadeView::StartHighlight(VTConquerItem& item) {
  Ref<core::IVTRefData> parts = item.RefData();
  Ref<engine::SceneObject> town =
      parts ? parts->GetEngineElementSceneObject(VTConquerItem::CityPicture) : nullptr;
  if (!town) return;
  // The chosen city glows: its town breathes between full and a warm, half-lit light.
  Ref<ui::TweenAlpha> alpha = ui::TweenAlpha::Begin(*town, kHighlightSeconds, kHighlightAlpha);
  Ref<ui::TweenColor> colour = ui::TweenColor::Begin(*town, kHighlightSeconds, kHighlightColour);
  for (ui::UITweener* tween :
       {static_cast<ui::UITweener*>(alpha.Get()), static_cast<ui::UITweener*>(colour.Get())}) {
    if (tween) tween->style = ui::UITweener::Style::PingPong;
  }
  // The breath starts from full light, whatever alpha the town had when it was chosen.
  if (alpha) alpha->from = 1;
}

// Ends the glow begun by `StartHighlight`. The colour tween is disabled before white is set, so
// that it cannot write over it; a town that never glowed has no tweens and is left as it is.
void InvadeView::StopHighlight(VTConquerItem& item) {
  Ref<core::IVTRefData> parts = item.RefData();
  Ref<engine::SceneObject> town =
      parts ? parts->GetEngineElementSceneObject(VTConquerItem::CityPicture) : nullptr;
  if (!town) return;
  if (Ref<ui::TweenAlpha> alpha = town->GetComponent<ui::TweenAlpha>()) alpha->SetEnabled(false);
  if (Ref<ui::TweenColor> colour = town->GetComponent<ui::TweenColor>()) {
    colour->SetEnabled(false);
    colour->SetValue(glm::vec4(1));
  }
}

// Handles a tap on a city: moves the glow to it, asks the server for its details and sets the
// attack button. The detail itself opens when the `OneCityOp` answer arrives.
void InvadeView::OnFunction(VTConquerItem& item) {
  if (Ignored(item.intrusionState)) return;
  // Must come before the new glow starts: on a second tap on the same city the reverse order would
  // switch its glow off.
  if (currentItem) StopHighlight(*currentItem);
  StartHighlight(item);
  currentItem = Ref<VTConquerItem>(&item);
  net::RequestFactory::SendVTQ_WorldMapOtherSingleRequest(OneCityOp, item.id, item.userId);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The player's own troops hold this city, so there is nobody to attack. Someone else's
  // occupation leaves the button usable.
  const bool own =
      item.intrusionState == kOccupied && item.occupyUserId == app::VTUserInfo::GameUserId;
  Ext::SetButtonState(*table, AttackButton,
                      own ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void InvadeView::ShowDetail(const Ptr<City>& city) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The detail takes the map's place until Back: drawn over the map, the cities showed through it.
  BaseExt::SetVisible(*table, Overview, false);
  BaseExt::SetVisible(*table, Detail, true);
  BaseExt::SetVisible(*table, DetailKeys, true);
  // Filled from the city just received, so the panel does not keep showing the one chosen before.
  if (Ref<AttackDungeonItem> detail = table->GetEngineElement<AttackDungeonItem>(Detail)) {
    detail->Init(city);
  }
}

// Undoes `ShowDetail` and does no harm when no detail is open. The chosen city stays chosen.
void InvadeView::OnCloseSelected() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, Detail, false);
  BaseExt::SetVisible(*table, DetailKeys, false);
  BaseExt::SetVisible(*table, Overview, true);
}

// Loads the result panel and updates the map behind it without waiting for the panel. The counts
// follow the reply, and a won city loses its banner.
void InvadeView::ShowResult(const Ptr<messages::VTQ_WorldMapResponse>& record) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ResultMount) : nullptr;
  // One panel loads at a time; a result that comes while another is loading is passed over.
  if (!mount || loadingResult) return;
  loadingResult = true;
  // Read now, because another city or target may be on show by the time the panel has loaded.
  const int32_t city = Response ? Response->Dungeon_id() : 0;
  const int32_t attacked = worldMapOwner ? worldMapOwner->User_id() : 0;
  Ref<InvadeView> self(this);
  ui::ViewUtils::LoadComponent<SatrapExpulsionOrInvadeResultPanel>(
      SatrapExpulsionOrInvadeResultPanel::kComponentId, Ref<engine::Transform>(mount),
      [self, record, city, attacked](const Ref<SatrapExpulsionOrInvadeResultPanel>& panel) {
        if (!self) return;
        // Cleared before the panel is tested, so a failed load does not block the next result.
        self->loadingResult = false;
        self->satrapExpulsionOrInvadeResultPanel = panel;
        if (!panel) return;
        panel->Init(record, SatrapExpulsionOrInvadeResultPanel::Invasion);
        // Unlike the two ids this is read on arrival, so the panel goes on from the seconds left
        // at that moment.
        panel->CountDownTime = self->countDownTime;
        panel->DungeonId = city;
        panel->AttackedId = attacked;
      });
  if (Ref<core::IVTRefData> own = RefData()) ShowCounts(*record);
  if (record->State() == kWon && currentItem && currentItem->flagObj) {
    currentItem->Scene().Destroy(currentItem->flagObj);
    // `AttachBanner` makes a banner only when this is null, so a pointer to the destroyed one
    // would keep a later occupation from getting its own.
    currentItem->flagObj = nullptr;
    if (Ref<core::IVTRefData> parts = currentItem->RefData()) {
      Ext::SetAlpha(*parts, VTConquerItem::CityPicture, 1);
      Ext::SetAlpha(*parts, VTConquerItem::OccupationPicture, 0);
    }
  }
}

// Handles the answer to an occupation or a withdrawal. The caller has checked that the list has an
// entry, though that entry may be null; the idle troops are updated even then.
void InvadeView::OnOccupied(const messages::VTQ_WorldMapResponse& record) {
  idleTroopsNum = record.IdleTroopsNum();
  ShowIdleTroops(idleTroopsNum);
  const Ptr<City>& city = record.WorldMapResponseList()[0];
  if (!city) return;
  Response = city;
  if (Ref<VTConquerItem> item = CityItem(city->Dungeon_id())) {
    // `OnFunction` compares this id with the player's at the next tap to decide whether the city
    // can be attacked.
    item->occupyUserId = city->Occupy_user_id();
    ShowOccupation(*item, *city, true);
  }
}

// Carries out the screen's keys. Those that need the server only send the request here; what they
// change on the map follows with the reply.
void InvadeView::OnButtonClickFunction(int eventId) {
  switch (eventId) {
    case JumpKey:
      // No new target may be asked for while an attack is under way, as its result belongs to the
      // present one.
      if (isAttack) return;
      // Outside a period there is no target to ask for, so the wait for the next one is shown
      // instead.
      if (PeriodOver()) {
        if (periodTick) periodTick->Dispose();
        periodTick = nullptr;
        BaseExt::SetVisible(*RefData(), PeriodLabel, false);
        return OpenWaitingView();
      }
      // The detail closes first so that the jump is seen on the map. The `NextTargetOp` answer
      // then plays the second half through `JumpIn`.
      OnCloseSelected();
      JumpOut();
      return net::RequestFactory::SendVTQ_WorldMapCommonRequest(NextTargetOp);
    case AttackKey: {
      // An attack after the period's end acts like the jump key, which opens the waiting screen.
      if (PeriodOver()) return OnButtonClickFunction(JumpKey);
      // Nothing to attack until a city's details have been received.
      if (!Response) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kWorldMapFight;
      // City and owner are fixed when the editor opens, so a reply that changes `Response`
      // meanwhile cannot turn the attack on another city.
      const int32_t city = Response->Dungeon_id();
      const int32_t owner = worldMapOwner ? worldMapOwner->User_id() : 0;
      Ref<InvadeView> self(this);
      settings.onSend = Unbound<void()>([self, city, owner] {
        if (self) self->isAttack = true;
        // Noted before the request leaves: the battle may replace this map, and `_OnStart` of the
        // next one takes the note to ask for the same city again.
        VTConquerCtrl::Instance()->SetFoughtCity({kSceneId, city, owner});
        net::RequestFactory::SendVTQ_WorldMapInvadeRequest(InvadeOp, city, owner);
      });
      army::OpenFormationEditor(std::move(settings));
      StartCoroutineWaitForSeconds(kAttackLock, [this] { isAttack = false; });
      return;
    }
    case TroopsKey:
      // Asked once the troops' screen stands: a reply that came while it loaded would find no
      // list to fill, and the screen would stay empty.
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(OccupyTroopsView::kSceneId,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> s) {
                             if (auto troops = RefCast<OccupyTroopsView>(s))
                               troops->SetOpenType(OccupyTroopsView::LookAt);
                             net::RequestFactory::SendVTQ_WorldMapCommonRequest(TroopListOp);
                           }));
      }
      return;
    case RecordsKey:
      // Asked once the records stand, so that their reply finds them open.
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(InvadeRecordView::kSceneId,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer>) {
                             net::RequestFactory::SendVTQ_WorldMapCommonRequest(RecordsOp);
                           }));
      }
      return;
    case EditSloganKey: return OnEditorNotice();
    case SkipJumpKey: return OnSkipJump();
    case OwnerKey:
      // The owner is unknown until a target has been shown.
      if (worldMapOwner) ui::ViewUtils::OpenPlayerInfoView(worldMapOwner->User_id());
      return;
    case CloseDetailKey: return OnCloseSelected();
    case CloseKey: return OnBack();
    default: return;
  }
}

void InvadeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<InvadeView>([](engine::ComponentDescriber<InvadeView>& d) {
    ui::DescribeScreen(d);
    // These three are reached by their registered names, so a method can be renamed freely but its
    // string must stay the same as the one its callers use.
    d.Method("OnChangeContent", &InvadeView::OnChangeContent)
        .Method("OnSubmitContent", &InvadeView::OnSubmitContent)
        .Method("OnEditorNotice", &InvadeView::OnEditorNotice);
  });
  // The parts that belong to this map are registered along with it, so one call to this method
  // covers them too.
  AttackDungeonItem::Describe(registry);
  InvadeOverView::Describe(registry);
  InvadeRecordView::Describe(registry);
}

}  // namespace vt::world_map
