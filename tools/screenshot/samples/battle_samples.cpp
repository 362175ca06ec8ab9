#include "feature_samples.h"

#include "features/battle/fight_result_view.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_role_ui.h"
#include "protocol/general/general_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"

// The battle's screens that open after a fight, as a player finds them once it is over.
namespace vt::screenshot {
namespace {

constexpr int kFightResult = 69085;
// A clear victory of the lord's first block.
constexpr int8_t kClearVictory = 12;
constexpr int32_t kLord = 1001;
constexpr int16_t kStrengthLeft = 47;
constexpr int16_t kMostStrength = 4;
constexpr int64_t kSampleHp = 4200;
constexpr int64_t kSampleMaxHp = 6000;
// The label over a soldier unit, next to the general's.
constexpr int kSoldierLabel = battle::VTFightView::kGeneralLabelPrefab + 1;

// Four generals of the cast with what is left of their troops: one of them fell.
List<Ptr<messages::VTQ_GeneralResponse>> Survivors() {
  auto shown = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  const std::pair<int32_t, int64_t> left[] = {
      {190001, 3600}, {190002, 2400}, {190003, 0}, {190006, 900}};
  for (auto [id, strength] : left) {
    Ptr<messages::VTQ_GeneralResponse> general =
        state::GeneralMgr::Instance()->GetGeneralResponse(id);
    if (!general) continue;
    auto attribute = [id](int16_t which, int64_t value) {
      auto record = MakePtr<messages::UpdateGeneralAttributeResponse>();
      record->SetGeneral_id(id);
      record->SetAttribute_id(which);
      record->SetAttribute_value_long(value);
      return record;
    };
    general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{
        attribute(kStrengthLeft, strength), attribute(kMostStrength, 4000)});
    shown.Add(general);
  }
  return shown;
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != kFightResult) return nullptr;
  return [] {
    resources::SceneMgr::Instance()->LoadAsync(
        kFightResult,
        resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
          if (auto* view = dynamic_cast<battle::FightResultView*>(screen.Get())) {
            view->Init(kClearVictory, kLord, "Liu Xuan", Survivors());
          }
        }));
  };
}

// The label over a general or a soldier unit seen on its own shows it as a fight does, hale but
// hurt: 4200 of its 6000 hit points.
void PartOf(const Ref<engine::SceneObject>& part, int contentId) {
  if (contentId != battle::VTFightView::kGeneralLabelPrefab && contentId != kSoldierLabel) return;
  if (auto label = part->GetComponent<battle::VTFRoleUI>()) {
    label->UpdateHp(kSampleHp, kSampleMaxHp, 0, 0, 0, 0, 0);
  }
}

}  // namespace

FeatureSamples BattleSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.partOf = PartOf;
  return samples;
}

}  // namespace vt::screenshot
