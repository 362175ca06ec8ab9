#include "feature_samples.h"
#include "features/gear/godhead/godhead_answers.h"
#include "features/gear/godhead/godhead_opertaion_view.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/runtime/record_json.h"

// The godhead screens, as a player finds them on opening.
namespace vt::screenshot {
namespace {

// A bag artifact with a recast waiting for the player's choice: the old version and the new.
constexpr const char* kRecastAnswer =
    R"({"RespType":22,"OrgResource":{"Instance_id":7001,"Index":1,"Detail":{"Id":101001,"Name":"Azure Dragon Blade","Trait":4,"Type":101,"IconID":1009,"RequiredLevel":40,"NeedStr":"Cavalry generals","AttributeStr":"Attack +120#Defence +40","SpecialAttributeStr":"Charge: 8% more harm","ObtainAttributeStr":"Fighting power +300","ArmsName":"Cavalry","IdentifyState":1,"BodyPartStr":"Right hand","BuildName":"Master forge","IdentifyName":"Dragon's wrath"}},"IdentifyResource":{"Instance_id":7001,"Index":1,"Detail":{"Id":101001,"Name":"Azure Dragon Blade","Trait":4,"Type":101,"IconID":1009,"RequiredLevel":40,"NeedStr":"Cavalry generals","AttributeStr":"Attack +150#Defence +25","ObtainAttributeStr":"Fighting power +360","ArmsName":"Cavalry","IdentifyState":1,"BodyPartStr":"Right hand"}},"ConsumeResource":[{"Type":4,"Resource":"Recast stone","Num":3,"Icon":1003,"Trait":3,"Extra_num":5}]})";

std::function<void()> Opening(int sceneId) {
  if (sceneId != gear::GodheadOpertaionView::kSceneId) return nullptr;
  return [] {
    messages::VTQ_ArtifactMakeResponse answer;
    protocol::RecordJson::Read(kRecastAnswer, answer);
    gear::OpenGodheadOperation(gear::godhead::SettingsForAnswer(answer));
  };
}

}  // namespace

FeatureSamples GearSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
