#include "features/allies/camps/exterminate_bandit_building.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// The map's view of a camp's marker, for as long as the marker lives.
class BanditCampHandle : public dungeon_city::IExterminateBanditBuilding {
 public:
  explicit BanditCampHandle(Ref<ExterminateBanditBuilding> marker) : marker_(std::move(marker)) {}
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

}  // namespace

// A countdown of 0 or less leaves a running one as it is.
void ExterminateBanditBuilding::SetTickTime(int32_t seconds) {
  if (seconds <= 0) return;
  _time = seconds;
  CancelInvoke(kTickMethod);
  InvokeRepeating(kTickMethod, 0, 1);
}

void ExterminateBanditBuilding::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(TimeLabel))
    VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(_time, true));
  if (_time < 1) {
    CancelInvoke(kTickMethod);
    if (TickTimeInvoke) TickTimeInvoke();
    Object().SetActive(false);
  }
  --_time;
}

void ExterminateBanditBuilding::ShowFightIcon(int8_t flag) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(FightMark))
    VTRefDataBaseExtension::SetVisiable(*table, FightMark, flag == kShown);
}

void ExterminateBanditBuilding::ShowAwardIcon(int8_t flag) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AwardMark))
    VTRefDataBaseExtension::SetVisiable(*table, AwardMark, flag == kShown);
}

void ExterminateBanditBuilding::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExterminateBanditBuilding>(
      [](engine::ComponentDescriber<ExterminateBanditBuilding>& d) {
        d.Method(kTickMethod, &ExterminateBanditBuilding::TickTime);
      });
}

List<dungeon_city::AllyCamp> AllyCamps::Camps(int32_t) {
  return List<dungeon_city::AllyCamp>::Make();
}

// The barbarian camp is not drawn by the ally activities yet; the map keeps it hidden.
Ptr<dungeon_city::IBarbarianBuilding> AllyCamps::BarbarianBuilding(engine::SceneObject&) {
  return nullptr;
}

Ptr<dungeon_city::IExterminateBanditBuilding> AllyCamps::ExterminateBanditBuilding(
    engine::SceneObject& camp) {
  Ref<allies::ExterminateBanditBuilding> marker =
      camp.GetComponent<allies::ExterminateBanditBuilding>();
  if (!marker) marker = camp.AddComponent<allies::ExterminateBanditBuilding>();
  if (!marker) return nullptr;
  return MakePtr<BanditCampHandle>(marker);
}

}  // namespace vt::allies
