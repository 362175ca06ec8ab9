#include "core/timing/vt_tick_helper.h"
#include "feature_samples.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/gear/godhead/general_godhead_bag_view.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "features/gear/godhead/godhead_answers.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "features/gear/godhead/godhead_furnace_panel.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "features/gear/godhead/godhead_show_panel.h"
#include "features/gear/godhead/godhead_weapon_view.h"
#include "features/gear/hexagram/general_resignation_panel.h"
#include "features/gear/hexagram/general_resignation_panels.h"
#include "features/gear/mounts/general_mount_panel.h"
#include "features/gear/mounts/mount_swap_view.h"
#include "features/gear/mounts/mount_training_view.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/general/general.h"
#include "protocol/general/hexagram.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/screens/framework_services.h"

// The godhead screens, as a player finds them on opening.
namespace vt::screenshot {
namespace {

// A bag artifact with a recast waiting for the player's choice: the old version and the new.
constexpr const char* kRecastAnswer =
    R"({"RespType":22,"OrgResource":{"Instance_id":7001,"Index":1,"Detail":{"Id":101001,"Name":"Azure Dragon Blade","Trait":4,"Type":101,"IconID":1009,"RequiredLevel":40,"NeedStr":"Cavalry generals","AttributeStr":"Attack +120#Defence +40","SpecialAttributeStr":"Charge: 8% more harm","ObtainAttributeStr":"Fighting power +300","ArmsName":"Cavalry","IdentifyState":1,"BodyPartStr":"Right hand","BuildName":"Master forge","IdentifyName":"Dragon's wrath"}},"IdentifyResource":{"Instance_id":7001,"Index":1,"Detail":{"Id":101001,"Name":"Azure Dragon Blade","Trait":4,"Type":101,"IconID":1009,"RequiredLevel":40,"NeedStr":"Cavalry generals","AttributeStr":"Attack +150#Defence +25","ObtainAttributeStr":"Fighting power +360","ArmsName":"Cavalry","IdentifyState":1,"BodyPartStr":"Right hand"}},"ConsumeResource":[{"Type":4,"Resource":"Recast stone","Num":3,"Icon":1107,"Trait":3,"Extra_num":5}]})";

constexpr int32_t kGodheadType = 101;

// A general's two godhead parts: the right hand worn, the left empty.
constexpr const char* kWornAnswer =
    R"({"RespType":1,"GeneralArtifactInfo":{"Name":"Zhao Yun","ArtifactInfoList":[{"Instance_id":7001,"Index":1,"Detail":{"Id":101001,"Name":"Azure Dragon Blade","Trait":4,"Type":101,"IconID":1009,"ModelId":6812101,"IdentifyState":1}}],"ModelImage":9001,"EffectList":[]}})";

// The bag of godhead artifacts for his left hand: one he can wear, one above his level, one for
// the other hand and one for two other generals.
constexpr const char* kBagItems[] = {
    R"({"Instance_id":7002,"Detail":{"Name":"Phoenix Fan","Trait":5,"Type":101,"IconID":1043,"RequiredLevel":30,"NeedStr":"Any general","NeedBodyParts":"2"}})",
    R"({"Instance_id":7003,"Detail":{"Name":"Tiger Tally","Trait":3,"Type":101,"IconID":1007,"RequiredLevel":80,"NeedStr":"Level 80"}})",
    R"({"Instance_id":7004,"Detail":{"Name":"Serpent Spear","Trait":4,"Type":101,"IconID":1121,"RequiredLevel":20,"NeedStr":"Right hand","NeedBodyParts":"1"}})",
    R"({"Instance_id":7005,"Detail":{"Name":"Twin Swords","Trait":2,"Type":101,"IconID":1122,"RequiredLevel":10,"NeedStr":"Liu Bei, Guan Yu","NeedGeneralIds":"190003;190002"}})",
};

// The Red Hare with four team attributes in five slots and a training drawn but not decided.
constexpr const char* kTrainedMount =
    R"({"Mounts_skin_id":6802211,"Name":"Red Hare","Icon":6802211,"Tame_animals_level":5,"Level_exp":120,"Max_exp":400,"Upper_limit":5,"MountsAddTemaAtts":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Attack +2%"},{"Add_id":1,"Limit_desc":"Team of 4","Add_desc":"Defence +3%"},{"Add_id":2,"Limit_desc":"Cavalry","Add_desc":"Speed +5"},{"Add_id":3,"Limit_desc":"Team of 5","Add_desc":"Health +4%"}],"NextMountsAddTemaAtts":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Attack +4%"},{"Add_id":1,"Limit_desc":"Team of 4","Add_desc":"Defence +1%"},{"Add_id":2,"Limit_desc":"Cavalry","Add_desc":"Speed +8"}],"TemaResourceList":[{"Type":4,"Resource":"Taming whip","Num":2,"Icon":1062,"Trait":2,"Extra_num":12}],"NextMountsAddTemaAttsMap":{"0":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Attack +5%"}],"1":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Attack +1%"},{"Add_id":1,"Limit_desc":"Team of 4","Add_desc":"Defence +4%"}],"2":[{"Add_id":2,"Limit_desc":"Cavalry","Add_desc":"Speed +9"}]},"OnekeyTemaResourceList":[{"Type":4,"Resource":"Taming whip","Num":20,"Icon":1062,"Trait":2,"Extra_num":12}]})";

// What tells the three mounts of the swap apart: name, picture, level and team attributes.
constexpr const char* kSwapMounts[] = {
    R"({"Name":"Red Hare","Icon":6802211,"Image":6802211})",
    R"({"Name":"Shadow Runner","Icon":6802212,"Image":6802212,"Tame_animals_level":3,"MountsAddTemaAtts":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Speed +8"},{"Add_id":1,"Limit_desc":"Archers","Add_desc":"Attack +3%"}]})",
    R"({"Name":"White Dragon","Icon":6802213,"Image":6802213,"Tame_animals_level":1,"MountsAddTemaAtts":[{"Add_id":0,"Limit_desc":"Team of 5","Add_desc":"Health +2%"}]})",
};

std::function<void()> Opening(int sceneId) {
  if (sceneId == gear::MountSwapView::kSceneId) {
    return [] {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(
          gear::MountSwapView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> viewer) {
            auto view = RefCast<gear::MountSwapView>(viewer);
            if (!view) return;
            auto mounts = List<Ptr<messages::VTQ_MountsSkinResponse>>::Make();
            for (int i = 0; i < 3; ++i) {
              auto mount = MakePtr<messages::VTQ_MountsSkinResponse>();
              protocol::RecordJson::Read(kTrainedMount, *mount);
              // Each mount its own picture, level and team attributes, as the bag lists them.
              protocol::RecordJson::Read(kSwapMounts[i], *mount);
              mount->SetMounts_skin_id(6802211 + i);
              mount->SetState(1);
              mount->SetGeneral_id(i == 1 ? -1 : 0);
              mounts.Add(mount);
            }
            view->SetSkins(mounts, mounts[0]);
            auto cost = MakePtr<messages::VTQ_PlayerMountsResponse>();
            cost->SetRespType(gear::MountSwapView::CostAnswer);
            cost->SetChangeResourceList(mounts[0]->TemaResourceList());
            view->SetVTThriftData(cost);
            view->OnFunction(gear::MountSwapView::ListKey);
            // The player picks the first mount once the list has played in: its cells come from
            // the loader, which a busy machine may keep for any number of frames.
            core::VTTickHelper::Repeat(
                Unbound<void()>([] {}), 1, core::FrameCountType::Update,
                Unbound<bool()>([view] { return !view || !view->mountSkinItems.empty(); }),
                view.Get(), Unbound<void()>([view] {
                  if (view && !view->mountSkinItems.empty())
                    view->OnChoose(view->mountSkinItems[0]);
                }));
          }));
    };
  }
  if (sceneId == gear::MountTrainingView::kSceneId) {
    return [] {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(gear::MountTrainingView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> viewer) {
                           auto view = RefCast<gear::MountTrainingView>(viewer);
                           if (!view) return;
                           auto mount = MakePtr<messages::VTQ_MountsSkinResponse>();
                           protocol::RecordJson::Read(kTrainedMount, *mount);
                           view->Init(mount);
                         }));
    };
  }
  if (sceneId == gear::GodheadWeaponView::kSceneId) {
    return [] {
      // The bag store takes the scenario's artifacts once started, as on entering the game.
      state::EquipBagManager::Instance()->Start();
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(gear::GodheadWeaponView::kSceneId, nullptr);
      }
    };
  }
  if (sceneId == gear::GeneralGodheadBagView::kSceneId) {
    return [] {
      gear::GeneralGodheadBagSettings settings;
      settings.generalId = 190001;
      settings.generalLv = 50;
      settings.part = gear::GodHeadWeaponPart::Left;
      // The bag's own list comes from the store, empty here: the sample's artifacts follow it.
      settings.onEquipSent = nullptr;
      gear::GeneralGodheadBagView::Open(settings);
      // The sample's artifacts follow the bag's own list, a frame after the screen started: the
      // screen is waited for, however long its load takes, and filled only then.
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(gear::GeneralGodheadBagView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> opened) {
                           auto view = RefCast<gear::GeneralGodheadBagView>(opened);
                           if (!view) return;
                           core::VTTickHelper::Waitfor(
                               Unbound<void()>([view] {
                                 if (!view) return;
                                 auto items = List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();
                                 for (const char* text : kBagItems) {
                                   auto item = MakePtr<messages::VTQ_WuQiBagResponse>();
                                   protocol::RecordJson::Read(text, *item);
                                   items.Add(item);
                                 }
                                 view->FillBagItemData(items);
                               }),
                               2, core::FrameCountType::EndOfFrame, view.Get());
                         }));
    };
  }
  if (sceneId != gear::GodheadOperationView::kSceneId) return nullptr;
  return [] {
    messages::VTQ_ArtifactMakeResponse answer;
    protocol::RecordJson::Read(kRecastAnswer, answer);
    gear::OpenGodheadOperation(gear::godhead::SettingsForAnswer(answer));
  };
}

// Two hexagrams of the bag for the first slot, the first also worn, with the cost of raising it.
constexpr const char* kHexagrams[] = {
    R"({"Instance_id":7501,"Num":1,"Detail":{"Name":"Qian Hexagram","Type":5,"BodyPart":0,"Trait":3,"Level":3,"IconID":1068,"AttributeMap1":{"1":120,"2":60},"Description":"Heaven: strength that never rests."}})",
    R"({"Instance_id":7503,"Num":1,"Detail":{"Name":"Qian Hexagram","Type":5,"BodyPart":0,"Trait":4,"Level":1,"IconID":1068,"AttributeMap1":{"1":160}}})",
};

// The hexagram page unlocked, the Qian hexagram worn in the first of its eight slots.
constexpr const char* kWornHexagrams =
    R"({"RespType":0,"State":1,"HexagramInfoList":[{"Index":0,"HexagramResource":{"Type":4,"Resource":"Qian Hexagram","Num":1,"Icon":1068,"Trait":3,"WuqiDetail":{"Id":500101,"Name":"Qian Hexagram","Type":5,"BodyPart":0,"Trait":3,"Level":3,"IconID":1068,"AttributeMap1":{"1":120,"2":60}}},"Instance_id":7501},{"Index":1},{"Index":2},{"Index":3},{"Index":4},{"Index":5},{"Index":6},{"Index":7}]})";

Ptr<messages::VTQ_WuQiBagResponse> SampleHexagram(int i) {
  auto item = MakePtr<messages::VTQ_WuQiBagResponse>();
  protocol::RecordJson::Read(kHexagrams[i], *item);
  return item;
}

void Part(const Ref<engine::SceneObject>& part) {
  // The identification and forging tabs ask for their levels as the godhead screen shows them;
  // the scenario answers.
  if (Ref<gear::GodheadFurnacePanel> furnace = part->GetComponent<gear::GodheadFurnacePanel>()) {
    furnace->ComponentLoadFinish();
    return;
  }
  // The totals of the worn Qian hexagram, as the page hands them over.
  if (Ref<gear::GeneralResignationAllAttributePanel> totals =
          part->GetComponent<gear::GeneralResignationAllAttributePanel>()) {
    auto all = MakePtr<messages::HexagramAttributesAll>();
    all->SetAttributeMap1(Map<int8_t, int32_t>({{1, 120}, {2, 60}}));
    all->SetDesc("Heaven: strength that never rests.");
    totals->Init(all);
    TellOfPart(*all);
    return;
  }
  if (Ref<gear::GeneralResignationListPanel> list =
          part->GetComponent<gear::GeneralResignationListPanel>()) {
    list->Init(0, List<Ptr<messages::VTQ_WuQiBagResponse>>({SampleHexagram(0), SampleHexagram(1)}));
    return;
  }
  if (Ref<gear::GeneralResignationItemPanel> detail =
          part->GetComponent<gear::GeneralResignationItemPanel>()) {
    auto worn = MakePtr<messages::HexagramInfo>();
    worn->SetIndex(0);
    auto resource = MakePtr<messages::VTQ_ResourceResponse>();
    resource->SetWuqiDetail(SampleHexagram(0)->Detail());
    worn->SetHexagramResource(resource);
    auto stone = MakePtr<messages::VTQ_ResourceResponse>();
    protocol::RecordJson::Read(
        R"({"Type":0,"Resource":"Trigram stone","Num":2,"Icon":1110,"Trait":3})", *stone);
    worn->SetConsumeResource(List<Ptr<messages::VTQ_ResourceResponse>>({stone}));
    detail->InitData(worn, false);
    return;
  }
  if (part->GetComponent<gear::GodheadBagPanel>()) {
    // The bag list of the cavalry's artifacts, from the store as on entering the game.
    auto items = List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();
    for (int i = 0; i < 12; ++i) {
      auto item = MakePtr<messages::VTQ_WuQiBagResponse>();
      protocol::RecordJson::Read(kBagItems[i % std::size(kBagItems)], *item);
      item->SetInstance_id(7100 + i);
      item->SetNum(1);
      item->Detail()->SetType(kGodheadType);
      item->Detail()->SetNeedSoldiersIdList("1");
      items.Add(item);
    }
    state::EquipBagManager::Instance()->Start();
    state::EquipBagManager::Instance()->Init(items);
    gear::GodheadBagPanel::SetCurrentType(kGodheadType);
    gear::GodheadBagPanel::SetCurrentKey(1);
    return;
  }
  if (Ref<gear::GeneralResignationPanel> hexagrams =
          part->GetComponent<gear::GeneralResignationPanel>()) {
    // Guan Yu's page as the hub shows it: the scenario answers it locked, with its cost.
    state::EquipBagManager::Instance()->Start();
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(190002);
    hexagrams->SetGeneral(general);
    // Then, once the scenario's answers came, unlocked with the Qian hexagram worn in the first
    // slot.
    core::VTTickHelper::Waitfor(Unbound<void()>([hexagrams] {
                                  if (!hexagrams) return;
                                  auto answer = MakePtr<messages::VTQ_GeneralHexagramResponse>();
                                  protocol::RecordJson::Read(kWornHexagrams, *answer);
                                  hexagrams->SetVTThriftData(answer);
                                }),
                                20, core::FrameCountType::EndOfFrame, hexagrams.Get());
    return;
  }
  if (Ref<gear::GeneralMountPanel> mounts = part->GetComponent<gear::GeneralMountPanel>()) {
    // Guan Yu rides the Red Hare, as the scenario answers. He is handed over once the shared
    // page sample's Zhao Yun, who rides none, has had his answer, so that Guan Yu's comes last.
    core::VTTickHelper::Waitfor(Unbound<void()>([mounts] {
                                  if (!mounts) return;
                                  auto general = MakePtr<messages::VTQ_GeneralResponse>();
                                  general->SetGeneral_id(190002);
                                  mounts->SetGeneral(general);
                                }),
                                20, core::FrameCountType::EndOfFrame, mounts.Get());
    return;
  }
  if (Ref<gear::GodheadShowPanel> tab = part->GetComponent<gear::GodheadShowPanel>()) {
    // The equip tab asks for the groups once the godhead screen has loaded it, as there.
    tab->ComponentLoadFinish();
    return;
  }
  if (Ref<gear::GeneralGodheadShowPanel> page =
          part->GetComponent<gear::GeneralGodheadShowPanel>()) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(190001);
    general->SetLevel(50);
    page->SetGeneral(general);
    auto answer = MakePtr<messages::VTQ_ArtifactMakeResponse>();
    protocol::RecordJson::Read(kWornAnswer, *answer);
    page->SetVTThriftData(answer);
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
