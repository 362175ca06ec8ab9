/*
 * Feeds fixed JSON answers to the army's views so that they can be drawn without a live answer.
 * ArmySamples hands out two entry points: ScreenRecord picks a whole record by scene id, and Part
 * looks at a scene object's components and fills those it knows. The data runs from a constant
 * through RecordJson::Read into a freshly made record, and from there to the component's
 * SetVTThriftData or Init. No record is kept here between calls, so each call parses its constants
 * anew and a view that changes its record leaves the next one untouched.
 */
#include "feature_samples.h"

#include "features/army/character/character_view.h"
#include "features/army/character/formation_array_tab.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/character/mount_view.h"
#include "features/army/character/nobility_view.h"
#include "features/army/character/war_flag_view.h"
#include "protocol/combat/formation.h"
#include "protocol/item/banner.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/player_mount.h"
#include "protocol/runtime/record_json.h"
#include "state/function_manager.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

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

// Six formation arrays, three of them open (answer 368, kind 0).
constexpr const char* kArrays =
    R"({"RespType":0,"AttributesStr":"Every array's troops: Attack +6%   Defence +3%   Speed +2%")"
    R"(,"FormationList":[{"Id":1,"Name":"Crane Wing","State":1,"LevelDesc":"Lv.3","StarLevel":7,")"
    R"(FightExp":120,"MaxFightExp":300,"StarIcon":4070050,"Level":3,"Title":"Crane Wing +{0}%","E)"
    R"(ffectStr":"Troops in the array gain {0}% attack.","BattleStr":"Fights as the army's vangua)"
    R"(rd.","StarStr":"Defence +{0}%","ConsumeResource":[{"Type":1,"Resource":"Coins","Num":4500,)"
    R"("Icon":2001}],"AdditionStr":"Attack +6%","Add1":3,"Add2":6,"Add3":3,"BattleGeneralIdList":)"
    R"([190001,190002,190003]},{"Id":2,"Name":"Fish Scale","State":1,"LevelDesc":"Lv.1","StarLeve)"
    R"(l":0,"FightExp":0,"MaxFightExp":200,"StarIcon":4070050,"Level":1,"Title":"Fish Scale +{0}%)"
    R"(","EffectStr":"Troops in the array gain {0}% attack.","BattleStr":"Holds the flanks of the)"
    R"( line.","StarStr":"Defence +{0}%","ConsumeResource":[{"Type":1,"Resource":"Coins","Num":15)"
    R"(00,"Icon":2001}],"AdditionStr":"Attack +2%","Add1":1,"Add2":2,"Add3":0,"BattleGeneralIdLis)"
    R"(t":[]},{"Id":3,"Name":"Wild Goose","State":1,"LevelDesc":"Lv.2","StarLevel":5,"FightExp":6)"
    R"(0,"MaxFightExp":250,"StarIcon":4070050,"Level":2,"Title":"Wild Goose +{0}%","EffectStr":"T)"
    R"(roops in the array gain {0}% attack.","BattleStr":"Holds the flanks of the line.","StarStr)"
    R"(":"Defence +{0}%","ConsumeResource":[{"Type":1,"Resource":"Coins","Num":3000,"Icon":2001}])"
    R"(,"AdditionStr":"Attack +4%","Add1":2,"Add2":4,"Add3":2,"BattleGeneralIdList":[190004]},{"I)"
    R"(d":4,"Name":"Serpent Coil","State":0,"LevelDesc":"Lord level 40","StarLevel":0,"F)"
    R"(ightExp":0,"MaxFightExp":200,"StarIcon":4070050,"Level":1,"Title":"Serpent Coil +{0}%","Ef)"
    R"(fectStr":"Troops in the array gain {0}% attack.","BattleStr":"Holds the flanks of the line)"
    R"(.","StarStr":"Defence +{0}%","ConsumeResource":[{"Type":1,"Resource":"Coins","Num":1500,"I)"
    R"(con":2001}],"AdditionStr":"Attack +2%","Add1":1,"Add2":2,"Add3":0},{"Id":5,"Name":"Eight G)"
    R"(ates","State":0,"LevelDesc":"Lord level 50","StarLevel":0,"FightExp":0,"MaxFightE)"
    R"(xp":200,"StarIcon":4070050,"Level":1,"Title":"Eight Gates +{0}%","EffectStr":"Troops in th)"
    R"(e array gain {0}% attack.","BattleStr":"Holds the flanks of the line.","StarStr":"Defence )"
    R"(+{0}%","ConsumeResource":[{"Type":1,"Resource":"Coins","Num":1500,"Icon":2001}],"AdditionS)"
    R"(tr":"Attack +2%","Add1":1,"Add2":2,"Add3":0},{"Id":6,"Name":"Heavenly Gate","State":0,"Lev)"
    R"(elDesc":"Lord level 60","StarLevel":0,"FightExp":0,"MaxFightExp":200,"StarIcon":4)"
    R"(070050,"Level":1,"Title":"Heavenly Gate +{0}%","EffectStr":"Troops in the array gain {0}% )"
    R"(attack.","BattleStr":"Holds the flanks of the line.","StarStr":"Defence +{0}%","ConsumeRes)"
    R"(ource":[{"Type":1,"Resource":"Coins","Num":1500,"Icon":2001}],"AdditionStr":"Attack +2%",")"
    R"(Add1":1,"Add2":2,"Add3":0}]})";

// The chain of five war flags, the player's the second (answer 323, kind 0).
constexpr const char* kFlags =
    R"({"RespType":0,"Banner_id":2,"Banner_level":2,"Exp":37,"BannerResponseList":[{"Banner_id":1)"
    R"(,"Banner_name":"Wolf Banner","Banner_icon":9003,"Max_exp":100,"Probability_desc":"Chance: )"
    R"(fair","Skill_desc":"","Next_banner_id":2,"BannerList":[{"Banner_id":1,"Level":1,"Add_desc")"
    R"(:"March speed +2%","ResourceList":[{"Type":1,"Resource":"Coins","Num":1000,"Icon":2001}]},)"
    R"({"Banner_id":1,"Level":2,"Add_desc":"March speed +4%","ResourceList":[{"Type":1,"Resource")"
    R"(:"Coins","Num":2000,"Icon":2001}]}]},{"Banner_id":2,"Banner_name":"Tiger Banner","Banner_i)"
    R"(con":9003,"Max_exp":100,"Probability_desc":"Chance: fair","Skill_desc":"Troops under this )"
    R"(flag deal 5% more damage.","Next_banner_id":3,"BannerList":[{"Banner_id":2,"Level":2,"Add_)"
    R"(desc":"March speed +4%","ResourceList":[{"Type":1,"Resource":"Coins","Num":2000,"Icon":200)"
    R"(1}]},{"Banner_id":2,"Level":3,"Add_desc":"March speed +6%","ResourceList":[{"Type":1,"Reso)"
    R"(urce":"Coins","Num":3000,"Icon":2001}]}]},{"Banner_id":3,"Banner_name":"Dragon Banner","Ba)"
    R"(nner_icon":9003,"Max_exp":100,"Probability_desc":"Chance: fair","Skill_desc":"","Next_bann)"
    R"(er_id":4,"BannerList":[{"Banner_id":3,"Level":3,"Add_desc":"March speed +6%","ResourceList)"
    R"(":[{"Type":1,"Resource":"Coins","Num":3000,"Icon":2001}]},{"Banner_id":3,"Level":4,"Add_de)"
    R"(sc":"March speed +8%","ResourceList":[{"Type":1,"Resource":"Coins","Num":4000,"Icon":2001})"
    R"(]}]},{"Banner_id":4,"Banner_name":"Phoenix Banner","Banner_icon":9003,"Max_exp":100,"Proba)"
    R"(bility_desc":"Chance: fair","Skill_desc":"Troops under this flag take 4% less damage.","Ne)"
    R"(xt_banner_id":5,"BannerList":[{"Banner_id":4,"Level":4,"Add_desc":"March speed +8%","Resou)"
    R"(rceList":[{"Type":1,"Resource":"Coins","Num":4000,"Icon":2001}]},{"Banner_id":4,"Level":5,)"
    R"("Add_desc":"March speed +10%","ResourceList":[{"Type":1,"Resource":"Coins","Num":5000,"Ico)"
    R"(n":2001}]}]},{"Banner_id":5,"Banner_name":"Heaven's Banner","Banner_icon":9003,"Max_exp":1)"
    R"(00,"Probability_desc":"Chance: fair","Skill_desc":"Every troop marches 10% faster.","Next_)"
    R"(banner_id":0,"BannerList":[{"Banner_id":5,"Level":5,"Add_desc":"March speed +10%","Resourc)"
    R"(eList":[{"Type":1,"Resource":"Coins","Num":5000,"Icon":2001}]},{"Banner_id":5,"Level":6,"A)"
    R"(dd_desc":"March speed +12%","ResourceList":[{"Type":1,"Resource":"Coins","Num":6000,"Icon")"
    R"(:2001}]}]}]})";

// The lord's ranks, he a Commandant with 120 of the 200 experience the next asks (answer 330, as
// the character screen's scenario answers it).
constexpr const char* kRanks =
    R"({"RespType":0,"AwardState":0,"NobilityList":[{"Id":1,"Name":"Commandant","Badge_icon":680320)"
    R"(1,"Level":1,"AwardList":[{"Type":1,"Resource":"Coins","Num":800,"Icon":2001},{"Type":2,"Reso)"
    R"(urce":"Jade","Num":20,"Icon":1003}],"AttributeMap":{"1":120,"2":80,"5":300},"Badge_desc":"Wo)"
    R"(rn by the officers of the Commandant rank.","Suppress_desc":"Lower ranks fight at 98% agains)"
    R"(t you.","Exp":120,"Max_exp":200,"UpgradeList":[{"Type":1,"Resource":"Coins","Num":1500,"Icon)"
    R"(":2001}]},{"Id":2,"Name":"Viscount","Badge_icon":6803202,"Level":2,"AwardList":[{"Type":1,"R)"
    R"(esource":"Coins","Num":1600,"Icon":2001},{"Type":2,"Resource":"Jade","Num":40,"Icon":1003}],)"
    R"("AttributeMap":{"1":240,"2":160,"5":600},"Badge_desc":"Worn by the officers of the Viscount )"
    R"(rank.","Suppress_desc":"Lower ranks fight at 96% against you.","Exp":0,"Max_exp":400,"Upgrad)"
    R"(eList":[{"Type":1,"Resource":"Coins","Num":3000,"Icon":2001}]}]})";

// Answers by scene id alone. The mount list is the single scene with a record here, and every
// other id gets null, so a further scene needs its own branch ahead of that return. The concrete
// record is handed back as its TBase base, so the caller must know from the scene which type it
// holds.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != army::MountListDataPanel::kSceneId) return nullptr;
  auto skins = MakePtr<messages::VTQ_PlayerMountsResponse>();
  // The constant is many raw string pieces that the language joins into one text before it is
  // parsed. The breaks fall anywhere, even inside a key or a number: 900 at the end of one piece
  // and 3 at the start of the next make Image 9003. An edit must therefore keep the pieces in
  // order and add no space at a seam. The third skin has no MountsAddTemaAtts key at all, so the
  // record also covers a skin without that list.
  protocol::RecordJson::Read(kSkins, *skins);
  return skins;
}

// The badges as the nobility tab's Badges answer lists them: one worn, one owned, two to earn.
constexpr const char* kBadges =
    R"({"RespType":3,"BadgeList":[{"Badge_id":1,"Name":"Tiger signet","Icon":6803301,"Desc":"Attack +2%","State":2,"ResourceList":[{"Type":1,"Resource":"Coins","Num":600,"Icon":2001}]},)"
    R"({"Badge_id":2,"Name":"Crane signet","Icon":6803302,"Desc":"Defence +2%","State":1,"ResourceList":[{"Type":1,"Resource":"Coins","Num":1200,"Icon":2001}]},)"
    R"({"Badge_id":3,"Name":"Dragon signet","Icon":6803303,"Desc":"Troops +3%","State":0,"ResourceList":[{"Type":1,"Resource":"Coins","Num":1800,"Icon":2001}]},)"
    R"({"Badge_id":4,"Name":"Phoenix signet","Icon":6803304,"Desc":"Speed +2%","State":0,"ResourceList":[{"Type":1,"Resource":"Coins","Num":2400,"Icon":2001}]}]})";

// Fills one scene object according to the components found on it. The tests are separate ifs
// rather than an else chain, so an object that carries two of these components gets both samples,
// in the order written here. An object with none of them passes through unchanged, and a null one
// returns at once.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (Ref<army::NobilityListPanel> badges = part->GetComponent<army::NobilityListPanel>()) {
    // The badges and the ranks further down share this record type. The badge text has RespType 3
    // and fills BadgeList, while the ranks' text has RespType 0 and fills NobilityList, so each
    // constant must go to the component that reads its own list.
    auto answer = MakePtr<messages::VTQ_NobilityAllResponse>();
    protocol::RecordJson::Read(kBadges, *answer);
    // The panel takes the bare list, not the whole answer. Its four badges cover the states 2, 1,
    // 0 and 0, and their prices rise by 600 coins with the id: 600, 1200, 1800 and 2400.
    badges->Init(answer->BadgeList());
    TellOfPart(*answer);
  }
  // A tab of the character screen on its own (its toggles are of the tab menu's group): the first
  // of the screen's tabs, chosen.
  Ref<ui::UIToggle> toggle = part->GetComponentInChildren<ui::UIToggle>();
  // All four conditions are needed. The part must be a navigation item, must have no Data yet, so
  // that an item already filled keeps what it has, must have a toggle, and that toggle's group
  // must be the character screen's tab menu. The last one keeps navigation items of other menus
  // from being given an army tab.
  if (Ref<ui::UINavigationItem> tab = part->GetComponent<ui::UINavigationItem>();
      tab && !tab->Data && toggle && toggle->group == army::CharacterView::kTabMenuType) {
    auto tabs = state::FunctionManager::Instance()->getFunctions(army::CharacterView::kTabMenuType);
    // With no function registered for this menu there is no tabs[0] to read, so the item is then
    // left as it was.
    if (tabs.Count() > 0) {
      // Data goes in before Init and _OnFunction, so that both run on an item that already has its
      // function. _OnFunction(0) comes last and is what makes the tab the chosen one.
      tab->Data = tabs[0];
      tab->Init();
      tab->_OnFunction(0);
    }
  }
  if (Ref<army::MountTabView> tab = part->GetComponent<army::MountTabView>()) {
    // The mount stands at 30 of 120 experience, with two skills at level 1 whose next levels cost
    // 500 and 800 coins, so both the mount's progress and its skill list have something to show.
    auto mount = MakePtr<messages::VTQ_MountsAllResponse>();
    protocol::RecordJson::Read(kMount, *mount);
    tab->SetVTThriftData(mount);
  }
  if (Ref<army::FormationArrayTab> tab = part->GetComponent<army::FormationArrayTab>()) {
    // The six arrays differ on purpose-bearing points: ids 1 to 3 have State 1, ids 4 to 6 have
    // State 0 and a lord level in LevelDesc in place of their own level. Array 2 sends an empty
    // BattleGeneralIdList, and the last three leave the key out. The price follows the level at
    // 1500 coins each, so level 3 asks 4500 and level 2 asks 3000.
    auto arrays = MakePtr<messages::VTQ_FormationAllResponse>();
    protocol::RecordJson::Read(kArrays, *arrays);
    tab->SetVTThriftData(arrays);
  }
  if (Ref<army::WarFlagTabView> tab = part->GetComponent<army::WarFlagTabView>()) {
    // The flags form a chain through Next_banner_id: 1 leads to 2 and so on up to 5, whose 0 ends
    // it. Flag n lists the levels n and n + 1, so the player's flag 2 at level 2 sits on the first
    // entry of its list, and the second, level 3, is the step ahead. Changing Banner_level without
    // Banner_id would leave the player on a level that his flag may not list.
    auto flags = MakePtr<messages::VTQ_BannerAllResponse>();
    protocol::RecordJson::Read(kFlags, *flags);
    tab->SetVTThriftData(flags);
  }
  // The nobility tab on its own, as the character screen hands it the ranks.
  if (Ref<army::NobilityTabView> tab = part->GetComponent<army::NobilityTabView>()) {
    // Two ranks are enough to show a present one and a next one. Rank 1 holds 120 of 200
    // experience, and rank 2 starts at 0 of 400 with each of its attributes doubled, such as 120
    // to 240.
    auto ranks = MakePtr<messages::VTQ_NobilityAllResponse>();
    protocol::RecordJson::Read(kRanks, *ranks);
    tab->SetVTThriftData(ranks);
  }
  if (Ref<army::MountAddPanel> panel = part->GetComponent<army::MountAddPanel>()) {
    panel->Init("Every mount owned: Attack +120   Defence +80   Speed +30");
  }
  // The ranks' names, as the nobility page hands them to its Ranks button's panel.
  if (Ref<army::NobilityAllTip> ranks = part->GetComponent<army::NobilityAllTip>()) {
    // The list is built with its exact type before it is wrapped. A std::any gives its value back
    // only to a cast that names the type it holds, so a list of plain const char* would not be
    // found by a reader that asks for List<protocol::String>.
    List<protocol::String> names = List<protocol::String>::Make();
    for (const char* name : {"Commandant", "Viscount", "Marquis", "Duke", "King"}) names.Add(name);
    // Init takes a list of arguments, here with one element: the whole list of five names, not
    // five separate arguments.
    ranks->Init({std::any(names)});
  }
}

}  // namespace

// Sets just the two hooks this feature has; any other member keeps the value FeatureSamples gives
// it by default. ScreenRecord and Part live in the unnamed namespace, so other sample files can
// use the same names without a clash at link time.
FeatureSamples ArmySamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
