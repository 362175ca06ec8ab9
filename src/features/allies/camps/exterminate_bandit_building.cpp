/*
 * Puts the camps' markers on the multi-city map and lets the map drive them through two small
 * handles. AllyCamps finds or adds the marker component on a camp's object and wraps it in a
 * handle, whose calls do nothing when the marker reference is empty. The bandit marker counts its
 * seconds down by a repeating call made by name, so Describe has to register that name before a
 * countdown can run.
 */
#include "features/allies/camps/exterminate_bandit_building.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/allies/camps/barbarian_building.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// The map's view of a camp's marker, for as long as the marker lives.
class BanditCampHandle : public dungeon_city::IExterminateBanditBuilding {
 public:
  explicit BanditCampHandle(Ref<ExterminateBanditBuilding> marker) : marker_(std::move(marker)) {}
  // The marker reads this callback when the countdown ends, not when it starts, so one set during
  // a countdown still counts for it.
  void SetTickEnd(Callback<void()> onTickEnd) override {
    if (marker_) marker_->TickTimeInvoke = std::move(onTickEnd);
  }
  void SetTickTime(int32_t countDown) override {
    if (marker_) marker_->SetTickTime(countDown);
  }
  void ShowFightIcon(int8_t isFight) override {
    if (marker_) marker_->ShowFightIcon(isFight);
  }
  void ShowAwardIcon(int8_t isAward) override {
    if (marker_) marker_->ShowAwardIcon(isAward);
  }

 private:
  Ref<ExterminateBanditBuilding> marker_;
};

// The map's view of the barbarian camp's marker.
class BarbarianCampHandle : public dungeon_city::IBarbarianBuilding {
 public:
  explicit BarbarianCampHandle(Ref<BarbarianBuilding> marker) : marker_(std::move(marker)) {}
  void Init(const Ptr<messages::VTQ_ClanFightBarbariansInfo>& attackInfo,
            int32_t countdown) override {
    if (marker_) marker_->Init(attackInfo, countdown);
  }
  void SetOperationCallback(Callback<void(int32_t)> onOperation) override {
    if (marker_) marker_->OperationCallBack = std::move(onOperation);
  }
  void DestroyState() override {
    if (marker_) marker_->DestroyState();
  }

 private:
  Ref<BarbarianBuilding> marker_;
};

}  // namespace

// A countdown of 0 or less leaves a running one as it is.
void ExterminateBanditBuilding::SetTickTime(int32_t seconds) {
  if (seconds <= 0) return;
  _time = seconds;
  // The running series is cancelled first, so that one series alone takes seconds off; two
  // together would count twice as fast.
  CancelInvoke(kTickMethod);
  InvokeRepeating(kTickMethod, 0, 1);
}

// Shows the time, then tests it, then takes one off. From 2 the ticks show 2, 1 and 0, and the
// tick that shows 0 ends the countdown.
void ExterminateBanditBuilding::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(TimeLabel))
    VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(_time, true));
  if (_time < 1) {
    CancelInvoke(kTickMethod);
    // Told before the camp hides, so the listener still finds the object as it was.
    if (TickTimeInvoke) TickTimeInvoke();
    Object().SetActive(false);
  }
  --_time;
}

// Only the value 1 shows the mark; any other hides it.
void ExterminateBanditBuilding::ShowFightIcon(int8_t flag) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(FightMark))
    VTRefDataBaseExtension::SetVisible(*table, FightMark, flag == kShown);
}

void ExterminateBanditBuilding::ShowAwardIcon(int8_t flag) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AwardMark))
    VTRefDataBaseExtension::SetVisible(*table, AwardMark, flag == kShown);
}

void ExterminateBanditBuilding::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExterminateBanditBuilding>(
      [](engine::ComponentDescriber<ExterminateBanditBuilding>& d) {
        // The same constant registers the tick and starts it, which keeps the two names equal.
        d.Method(kTickMethod, &ExterminateBanditBuilding::TickTime);
      });
}

List<dungeon_city::AllyCamp> AllyCamps::Camps(int32_t) {
  return List<dungeon_city::AllyCamp>::Make();
}

Ptr<dungeon_city::IBarbarianBuilding> AllyCamps::BarbarianBuilding(engine::SceneObject& camp) {
  // Inside this class the plain name means the method, so the type needs its namespace. A marker
  // already on the camp is reused: a second handle for the same camp drives the same marker, and a
  // callback set through it replaces the first.
  Ref<allies::BarbarianBuilding> marker = camp.GetComponent<allies::BarbarianBuilding>();
  if (!marker) marker = camp.AddComponent<allies::BarbarianBuilding>();
  if (!marker) return nullptr;
  return MakePtr<BarbarianCampHandle>(marker);
}

Ptr<dungeon_city::IExterminateBanditBuilding> AllyCamps::ExterminateBanditBuilding(
    engine::SceneObject& camp) {
  Ref<allies::ExterminateBanditBuilding> marker =
      camp.GetComponent<allies::ExterminateBanditBuilding>();
  if (!marker) marker = camp.AddComponent<allies::ExterminateBanditBuilding>();
  // The caller gets null when no marker could be added, and has to test for it.
  if (!marker) return nullptr;
  return MakePtr<BanditCampHandle>(marker);
}

}  // namespace vt::allies
