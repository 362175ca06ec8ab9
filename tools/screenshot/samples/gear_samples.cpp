#include "feature_samples.h"

#include "features/gear/equipment/equip_gem_combine_view.h"
#include "features/gear/equipment/equip_view1.h"
#include "protocol/item/equipment.h"
#include "protocol/runtime/record_json.h"
#include "core/services/vt_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

// The equipment tab as its host shows it, and the gem combination with a bag's gems.
namespace vt::screenshot {
namespace {

// Rubies of levels 1 to 3, a sapphire and a jade gem, as answer 325 carries bag entries.
constexpr const char* kGems =
    R"({"RespType":7,"BagList":[)"
    R"({"Instance_id":7001,"Wuqi_id":3311,"Num":7,"Detail":{"Id":3311,"Name":"Ruby","Type":2,)"
    R"("BodyPart":1,"Trait":1,"Level":1,"IconID":68023211,"AttributeMap1":{"9":10},)"
    R"("Synthesis_money":100,"Next_name":"Fine Ruby","Next_trait":2,"Next_iconID":68023212,)"
    R"("NextAttributeMap":{"9":20}}},)"
    R"({"Instance_id":7002,"Wuqi_id":3312,"Num":2,"Detail":{"Id":3312,"Name":"Fine Ruby","Type":2,)"
    R"("BodyPart":1,"Trait":2,"Level":2,"IconID":68023212,"AttributeMap1":{"9":20}}},)"
    R"({"Instance_id":7003,"Wuqi_id":3313,"Num":4,"Detail":{"Id":3313,"Name":"Flawless Ruby",)"
    R"("Type":2,"BodyPart":1,"Trait":3,"Level":3,"IconID":68023213,"AttributeMap1":{"9":30}}},)"
    R"({"Instance_id":7004,"Wuqi_id":3321,"Num":5,"Detail":{"Id":3321,"Name":"Sapphire","Type":2,)"
    R"("BodyPart":3,"Trait":1,"Level":1,"IconID":68023221,"AttributeMap1":{"10":12}}},)"
    R"({"Instance_id":7005,"Wuqi_id":3331,"Num":1,"Detail":{"Id":3331,"Name":"Jade","Type":2,)"
    R"("BodyPart":5,"Trait":1,"Level":1,"IconID":68023231,"AttributeMap1":{"4":60}}}]})";

List<gear::equipment::BagEntry> Gems() {
  messages::VTQ_WuQiAllResponse bag;
  protocol::RecordJson::Read(kGems, bag);
  return bag.BagList();
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != gear::equipment::EquipGemCombineView::kSceneId) return nullptr;
  // The gem held seven times is chosen, so the three that go in and the one that comes out show.
  return [sceneId] {
    auto screens = core::VTServices::Find<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                    [](Ref<ui::IVTSceneViewer> opened) {
                                      using View = gear::equipment::EquipGemCombineView;
                                      auto* view = dynamic_cast<View*>(opened.Get());
                                      if (!view) return;
                                      view->Init(Gems());
                                      if (!view->gemItems.empty()) view->ItemClick(view->gemItems[0]);
                                    }));
  };
}

void Part(const Ref<engine::SceneObject>& part) {
  // The character screen tells a tab it is shown; on its own the tab is told the same.
  if (Ref<gear::equipment::EquipView1> tab = part->GetComponent<gear::equipment::EquipView1>()) {
    tab->ComponentLoadFinish();
  }
}

}  // namespace

FeatureSamples GearSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
