#include "feature_samples.h"

#include "features/army/character/mount_list_data_panel.h"
#include "features/army/character/mount_view.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/player_mount.h"
#include "protocol/runtime/record_json.h"

// The army's character tabs and the mount skins, as the scripted peer first answers them.
namespace vt::screenshot {
namespace {

// The lord's mount at level 1 (answer 324, kind 0).
constexpr const char* kMount =
    R"({"RespType":0,"MountsResponse":{"Mounts_id":1,"Mounts_name":"Red Hare Lv.1","Image":9003,")"
    R"(Desc":"Speed +10   Attack +40","Next_mounts_name":"Red Hare Lv.2","Next_desc":"Speed +20  )"
    R"( Attack +80","ResourceList":[{"Type":1,"Resource":"Coins","Num":2000,"Icon":2001}],"Next_i)"
    R"(d":2,"Probability_desc":"Chance of a level: fair","SkillList":[{"Skill_id":801,"Skill_name)"
    R"(":"Gallop","Skill_icon":151,"Skill_level":1,"Desc":"The troop marches 5% faster.","Next_de)"
    R"(sc":"The troop marches 6% faster.","UpgradeResource":[{"Type":1,"Resource":"Coins","Num":5)"
    R"(00,"Icon":2001}]},{"Skill_id":802,"Skill_name":"Trample","Skill_icon":153,"Skill_level":1,)"
    R"("Desc":"Cavalry deal 3% more damage.","Next_desc":"Cavalry deal 4% more damage.","UpgradeR)"
    R"(esource":[{"Type":1,"Resource":"Coins","Num":800,"Icon":2001}]}],"Exp":30,"Upgrade_exp":12)"
    R"(0,"Next_image":9003}})";

// The player's three skins: one ridden, one activated, one still to activate (answer 420).
constexpr const char* kSkins =
    R"({"RespType":1,"SkinList":[{"Mounts_skin_id":1,"Name":"Red Hare","Icon":6802211,"Image":900)"
    R"(3,"Add_desc":"All troops march 5% faster.","State":2,"Tame_animals_level":3,"MountsAddTema)"
    R"(Atts":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Attack +2%"},{"Add_id":1,"Limit_de)"
    R"(sc":"Team of 5","Add_desc":"Defence +3%"}],"Level_exp":120,"Max_exp":300,"General_id":-1,")"
    R"(RequiredLevelDesc":"lord level 40","ResourceList":[{"Type":1,"Resource":"Coins","Num":5000)"
    R"(,"Icon":2001}]},{"Mounts_skin_id":2,"Name":"Shadow Runner","Icon":6802212,"Image":9003,"Ad)"
    R"(d_desc":"Cavalry take 3% less damage.","State":1,"Tame_animals_level":1,"MountsAddTemaAtts)"
    R"(":[{"Add_id":0,"Limit_desc":"Team of 3","Add_desc":"Speed +1%"}],"Level_exp":20,"Max_exp":)"
    R"(200,"General_id":0,"RequiredLevelDesc":"","ResourceList":[{"Type":1,"Resource":"Coins","Nu)"
    R"(m":5000,"Icon":2001}]},{"Mounts_skin_id":3,"Name":"White Dragon","Icon":6802213,"Image":90)"
    R"(03,"Add_desc":"Generals gain 2% more experience.","State":0,"Tame_animals_level":0,"Level_)"
    R"(exp":0,"Max_exp":100,"General_id":0,"RequiredLevelDesc":"","ResourceList":[{"Type":1,"Reso)"
    R"(urce":"Coins","Num":8000,"Icon":2001}]}]})";

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != army::MountListDataPanel::kSceneId) return nullptr;
  auto skins = MakePtr<messages::VTQ_PlayerMountsResponse>();
  protocol::RecordJson::Read(kSkins, *skins);
  return skins;
}

void Part(const Ref<engine::SceneObject>& part) {
  if (Ref<army::MountView1> tab = part->GetComponent<army::MountView1>()) {
    auto mount = MakePtr<messages::VTQ_MountsAllResponse>();
    protocol::RecordJson::Read(kMount, *mount);
    tab->SetVTThriftData(mount);
  }
  if (Ref<army::MountAddPanel> panel = part->GetComponent<army::MountAddPanel>()) {
    panel->Init("Every mount owned: Attack +120   Defence +80   Speed +30");
  }
}

}  // namespace

FeatureSamples ArmySamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
