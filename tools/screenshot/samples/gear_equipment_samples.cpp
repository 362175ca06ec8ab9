#include "feature_samples.h"

#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "features/gear/equipment/equip_gem_combine_view.h"
#include "features/gear/equipment/equip_list_view.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/equipment/equipment_tab.h"
#include "protocol/item/equipment.h"
#include "protocol/runtime/record_json.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

// The equipment tab as its host shows it, and the gem combination with a bag's gems.
namespace vt::screenshot {
namespace {

// Rubies of levels 1 to 3, a sapphire and the weapon's jade gem, as answer 325 carries them.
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
    R"({"Instance_id":7005,"Wuqi_id":3301,"Num":1,"Detail":{"Id":3301,"Name":"Jade Gem","Type":2,)"
    R"("BodyPart":1,"Trait":2,"Level":1,"IconID":68023231,"AttributeMap1":{"9":20}}}]})";

// The weapon's slot as the equipment's scenario loads it: a worn blade, intensify 4, refine 7 and
// a ruby in the first of its three holes.
constexpr const char* kWeaponSlot =
    R"({"Index":1,"Gem_name":"Flame","Gem_icon":68023400,"WuqiIntensify":{"BodyPartId":1,"Level":)"
    R"(4,"AttributeMap":{"9":50},"ResourceList":[{"Type":1,"Resource":"Coins","Num":5000,"Icon":2)"
    R"(001}],"NextAttributeMap":{"9":60}},"WuqiRefine":{"BodyPartId":1,"Refine_level":7,"Add_attr)"
    R"(ibute":10,"Next_add_attribute":12,"AttributeMap":{"10":12},"ResourceList":[{"Type":1,"Reso)"
    R"(urce":"Coins","Num":3000,"Icon":2001}],"NextAttributeMap":{"10":15}},"WuqiGem":{"0":{"Id":)"
    R"(3302,"Name":"Ruby","Type":2,"BodyPart":1,"Trait":2,"Level":3,"IconID":68023213,"AttributeM)"
    R"(ap1":{"9":30}},"1":{"Id":0},"2":{"Id":0}},"Wuqi":{"Instance_id":6001,"Wuqi_id":3501,"Num":)"
    R"(1,"Detail":{"Id":3501,"Name":"Dragon Blade","Type":0,"BodyPart":1,"Trait":4,"Level":1,"Ico)"
    R"(nID":68023114,"AttributeMap1":{"9":120,"12":-1500}}}})";

// Pieces of several parts and qualities and two chips, as the bag store holds them.
constexpr const char* kBag =
    R"({"RespType":7,"BagList":[)"
    R"({"Instance_id":8001,"Wuqi_id":3101,"Num":1,"Detail":{"Id":3101,"Name":"Iron Blade","Type":0,)"
    R"("BodyPart":1,"Trait":1,"Level":1,"IconID":68023111,"AttributeMap1":{"9":60}}},)"
    R"({"Instance_id":8002,"Wuqi_id":3102,"Num":1,"Detail":{"Id":3102,"Name":"Leather Cap","Type":0,)"
    R"("BodyPart":2,"Trait":0,"Level":1,"IconID":68023120,"AttributeMap1":{"10":20}}},)"
    R"({"Instance_id":8003,"Wuqi_id":3103,"Num":1,"Detail":{"Id":3103,"Name":"Scale Armour",)"
    R"("Type":0,"BodyPart":3,"Trait":2,"Level":2,"IconID":68023132,"AttributeMap1":{"10":80}}},)"
    R"({"Instance_id":8004,"Wuqi_id":3104,"Num":1,"Detail":{"Id":3104,"Name":"Swift Boots",)"
    R"("Type":0,"BodyPart":4,"Trait":3,"Level":2,"IconID":68023143,"AttributeMap1":{"20":15}}},)"
    R"({"Instance_id":8005,"Wuqi_id":3105,"Num":1,"Detail":{"Id":3105,"Name":"Jade Pendant",)"
    R"("Type":0,"BodyPart":5,"Trait":4,"Level":3,"IconID":68023154,"AttributeMap1":{"4":200}}},)"
    R"({"Instance_id":8006,"Wuqi_id":3201,"Num":12,"Detail":{"Id":3201,"Name":"Spear Fragment",)"
    R"("Type":1,"BodyPart":1,"Trait":3,"Level":1,"IconID":68023310,"Synthesis_num":10}},)"
    R"({"Instance_id":8007,"Wuqi_id":3202,"Num":4,"Detail":{"Id":3202,"Name":"Cap Fragment",)"
    R"("Type":1,"BodyPart":2,"Trait":1,"Level":1,"IconID":68023320,"Synthesis_num":10}}]})";

// Three weapons of rising quality, as the piece choice lists them for the weapon's slot.
constexpr const char* kWeapons =
    R"({"RespType":7,"BagList":[)"
    R"({"Instance_id":8101,"Wuqi_id":3121,"Num":1,"Detail":{"Id":3121,"Name":"Crescent Glaive",)"
    R"("Type":0,"BodyPart":1,"Trait":3,"Level":3,"IconID":68023113,"AttributeMap1":{"9":110}}},)"
    R"({"Instance_id":8102,"Wuqi_id":3122,"Num":1,"Detail":{"Id":3122,"Name":"Steel Halberd",)"
    R"("Type":0,"BodyPart":1,"Trait":2,"Level":2,"IconID":68023112,"AttributeMap1":{"9":90}}},)"
    R"({"Instance_id":8001,"Wuqi_id":3101,"Num":1,"Detail":{"Id":3101,"Name":"Iron Blade","Type":0,)"
    R"("BodyPart":1,"Trait":1,"Level":1,"IconID":68023111,"AttributeMap1":{"9":60}}}]})";

List<gear::equipment::BagEntry> EntriesOf(const char* answer) {
  messages::VTQ_WuQiAllResponse bag;
  protocol::RecordJson::Read(answer, bag);
  return bag.BagList();
}

std::function<void()> Opening(int sceneId) {
  if (sceneId == gear::IEquipBagView::kSceneId) {
    // The bag as the store holds it; the decomposition of pieces, two of them picked.
    return [sceneId] {
      messages::VTQ_WuQiAllResponse bag;
      protocol::RecordJson::Read(kBag, bag);
      auto store = state::EquipBagManager::Instance();
      store->Destroy();
      store->Start();
      store->Init(bag.BagList());
      auto screens = core::VTServices::Find<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(sceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> opened) {
                           auto* view = dynamic_cast<gear::IEquipBagView*>(opened.Get());
                           if (view) view->SetDecomposeType(0);
                         }));
    };
  }
  if (sceneId != gear::equipment::EquipGemCombineView::kSceneId) return nullptr;
  // The gem held seven times is chosen, so the three that go in and the one that comes out show.
  return [sceneId] {
    auto screens = core::VTServices::Find<ui::IScreenManager>();
    if (!screens) return;
    screens->LoadAsync(sceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> opened) {
                         using View = gear::equipment::EquipGemCombineView;
                         auto* view = dynamic_cast<View*>(opened.Get());
                         if (!view) return;
                         view->Init(EntriesOf(kGems));
                         if (!view->gemItems.empty()) view->ItemClick(view->gemItems[0]);
                       }));
  };
}

// A feature panel shown on its own is filled as the operation view fills it, from a cell of the
// weapon's slot.
template <class Panel>
void FillPanel(const Ref<engine::SceneObject>& part) {
  Ref<Panel> panel = part->GetComponent<Panel>();
  if (!panel) return;
  auto slot = MakePtr<messages::VTQ_WuQiIndexResponse>();
  protocol::RecordJson::Read(kWeaponSlot, *slot);
  Ref<engine::SceneObject> holder =
      part->Scene().CreateObject("sample_cell", &part->GetTransform());
  holder->AddComponent<ui::VTRefData>();
  Ref<gear::equipment::EquipSubItem> cell = holder->AddComponent<gear::equipment::EquipSubItem>();
  cell->Init(slot);
  panel->Init(cell);
}

void Part(const Ref<engine::SceneObject>& part) {
  FillPanel<gear::equipment::EquipSlotPanel>(part);
  FillPanel<gear::equipment::EquipSlotIntensifyPanel>(part);
  FillPanel<gear::equipment::EquipSlotRefinePanel>(part);
  FillPanel<gear::equipment::EquipSlotInlayPanel>(part);
  if (auto totals = part->GetComponent<gear::equipment::EquipAttributeInfoView>()) {
    totals->InitNomalAttribute(Map<int8_t, int32_t>{{9, 440}, {10, 260}, {4, 360}});
    totals->InitSpecialAttribute(Map<int8_t, int32_t>{{12, -1500}, {13, -250}});
  }
  if (auto list = part->GetComponent<gear::equipment::EquipListView>()) {
    list->Init(EntriesOf(kWeapons), 2);
  }
  // The operation view on its own shows the weapon's slot and seven empty ones, as the tab
  // hands it the load answer's slots.
  if (auto view = part->GetComponent<gear::equipment::EquipOperationView>()) {
    gear::equipment::SlotList slots = gear::equipment::SlotList::Make();
    auto weapon = MakePtr<messages::VTQ_WuQiIndexResponse>();
    protocol::RecordJson::Read(kWeaponSlot, *weapon);
    slots.Add(weapon);
    for (int32_t index = 2; index <= 8; ++index) {
      auto empty = MakePtr<messages::VTQ_WuQiIndexResponse>();
      empty->SetIndex(index);
      slots.Add(empty);
    }
    view->Init(slots, gear::equipment::ViewType::Feature, nullptr);
  }
  // The character screen tells a tab it is shown; on its own the tab is told the same.
  if (Ref<gear::equipment::EquipmentTab> tab =
          part->GetComponent<gear::equipment::EquipmentTab>()) {
    tab->ComponentLoadFinish();
  }
}

}  // namespace

FeatureSamples GearEquipmentSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
