/*
 * Feeds the screenshot tool fixed data for the chapter, elite trial, expedition, sweep, raid, idle
 * hunting and soldier training views. Most of it sits in JSON literals that RecordJson::Read turns
 * into protocol messages at the moment a hook runs, so a literal's keys have to follow the fields
 * of its message. PveSamples hands out three hooks: ScreenRecord answers a scene id with a
 * finished message, Opening answers with a function that opens the scene later and fills or
 * prompts it, and Part fills a panel standing alone. ScreenRecord and Opening return null for ids
 * they do not handle.
 */
#include "feature_samples.h"

#include <string>

#include "app/screens/scene_ids.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_queue_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/elite/elite_trial_view.h"
#include "features/pve/expedition/expedition_wu_huan_view.h"
#include "features/pve/idle/idle_award_view.h"
#include "features/pve/idle/idle_embattle_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "features/pve/idle/idle_plan_view.h"
#include "features/pve/raid/wucao_view.h"
#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/pve/sweep/suppress_tip_view.h"
#include "features/pve/training/soldier_train_dialog.h"
#include "features/pve/training/soldier_train_page.h"
#include "features/pve/trials/jungle_dungeon_detail_panel.h"
#include "protocol/activity/synthesis_peach.h"
#include "protocol/combat/customs_pass.h"
#include "protocol/combat/elite_trial.h"
#include "protocol/combat/expedition.h"
#include "protocol/combat/hunting.h"
#include "protocol/combat/trials.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/general/soldier_training.h"
#include "protocol/runtime/record_json.h"
#include "ui/framework/screens/framework_services.h"

// Idle hunting in the allied cities: a tiger hunted at an ally's building, where the player's
// first team hunts beside the owner's; the player's teams come from the scenario.
// The building's drop list comes from its scenario.
namespace vt::screenshot {
namespace {

// The top-level User_id 2002 is the owner and matches the first entry of PlayerList; the player is
// the second entry, 1001. The drops request in Opening repeats Build_id 2 and User_id 2002 as
// plain numbers, so a change to either id here has to be made there as well.
constexpr const char* kBuilding = R"({"Dungeon_id":1,"Build_id":2,"User_id":2002,
  "UserName":"Cao Ren","State":2,
  "Monster":{"Monster_id":20,"Name":"Mountain tiger","Level":30,"Hp":80000,"MaxHp":120000,
             "Need_food":10,"IsCanHelp":true,"Time":5400,"Need_fighting_capacity":20000,
             "Next_desc":"Its roar shakes the valley.","HurtHp_long":1200,
             "KillResourceList":[{"Type":1,"Resource":"Coins","Num":5000,"Icon":2001,"Trait":1}]},
  "PlayerList":[
    {"User_id":2002,"UserName":"Cao Ren","Icon":190003,"Fighting_long":31000,"Time":3600,
     "HuntingList":[{"Hunting_id":7,"List_index":1,"List_name":"Tiger guard","State":1,
                     "Fighting_long":31000,"General_site":{"1":190003},
                     "General_map":{"190003":[{"Attribute_id":22,"Attribute_str":"Zhuge Liang"},
                       {"Attribute_id":23,"Attribute_value":30},{"Attribute_id":42,"Attribute_value":190003},
                       {"Attribute_id":8,"Attribute_value":3},{"Attribute_id":28,"Attribute_value":3}]}}],
     "HuntingPositionList":[{"List_index":1,"State":1},{"List_index":2,"State":0,"Required_level":40}]},
    {"User_id":1001,"UserName":"You","Icon":190001,"Fighting_long":24500,
     "HuntingList":[{"Hunting_id":1,"List_index":1,"List_name":"First team","State":1,
                     "Fighting_long":24500,"General_site":{"1":190001,"2":190002,"3":190003,"4":190004,"5":190005}}],
     "HuntingPositionList":[{"List_index":1,"State":1},{"List_index":2,"State":1},{"List_index":3,"State":0,"Required_level":45}]}]})";

// Parses kBuilding afresh on every call, so the record handed to a screen and the one handed to
// OnHelp are separate objects and a change made to one does not show in the other.
Ptr<messages::HuntingBuild> Building() {
  auto build = MakePtr<messages::HuntingBuild>();
  protocol::RecordJson::Read(kBuilding, *build);
  return build;
}

// The raid's stage: one point held by the player's garrison, the next one open to attack.
constexpr const char* kRaidStage =
    R"({"RespType": 0, "Name": "Wuchao depot", "NextName": "Guandu camp", "AwardList": [{"Type": 3, "Resource": "Grotto Coin", "Num": 30, "Icon": 1059, "Resource_id": 1003}, {"Type": 3, "Resource": "Iron Ore", "Num": 4, "Icon": 1010, "Resource_id": 1010}], "NextAwardList": [{"Type": 3, "Resource": "Grotto Coin", "Num": 40, "Icon": 1059, "Resource_id": 1003}], "FirstAwardList": [{"Type": 3, "Resource": "Iron Ore", "Num": 10, "Icon": 1010, "Resource_id": 1010}], "ConsumeResource": {"Type": 3, "Resource": "Grotto Coin", "Num": 5, "Icon": 1059, "Resource_id": 1003}, "Garrison_num": 2, "Invite_num": 1, "Image_id": 190002, "Talk_context": "Burn the grain and the north is ours.", "CanEmbattle": true, "PickPeachPointList": [{"Dungeon_general_id": 1, "Dungeon_general_name": "Chunyu Qiong", "Image": 0, "State": 3, "Garrison_icon": 190001}, {"Dungeon_general_id": 2, "Dungeon_general_name": "Guard", "Image": 0, "State": 1}, {"Dungeon_general_id": 3, "Dungeon_general_name": "Guard", "Image": 0, "State": 0}, {"Dungeon_general_id": 4, "Dungeon_general_name": "Guard", "Image": 0, "State": 0}, {"Dungeon_general_id": 5, "Dungeon_general_name": "Guard", "Image": 0, "State": 0}]})";

// A won stage's sweep: its offer, and three sweeps' drops.
constexpr const char* kSweepOffer =
    R"({"Dungeon_general_id": 101, "Dungeon_general_name": "Zhang Jiao's vanguard", "State": 0, "Food": 6, "Dungeon_id": 1, "Dungeon_map_id": 1, "OutputList": [{"Type": 1, "Resource": "Silver", "Num": 800, "Icon": 2002, "Resource_id": 1002, "Trait": 2}, {"Type": 3, "Resource": "Iron Ore", "Num": 2, "Icon": 1010, "Resource_id": 1010, "Trait": 3}, {"Type": 3, "Resource": "Bamboo Scroll", "Num": 1, "Icon": 1002, "Resource_id": 1020, "Trait": 2}]})";
// Uses the same message type as the wrapped sweep offer, but with RespType 5 where the offer's
// wrapper sets 4. The outer list has one entry per sweep, each with its own OutputList: silver and
// ore, silver alone, silver and a scroll. The uneven lengths show rows with one drop beside rows
// with two.
constexpr const char* kSweepResults =
    R"({"RespType": 5, "DungeonGeneralClearResultList": [{"OutputList": [{"Type": 1, "Resource": "Silver", "Num": 800, "Icon": 2002, "Resource_id": 1002, "Trait": 2}, {"Type": 3, "Resource": "Iron Ore", "Num": 2, "Icon": 1010, "Resource_id": 1010, "Trait": 3}]}, {"OutputList": [{"Type": 1, "Resource": "Silver", "Num": 800, "Icon": 2002, "Resource_id": 1002, "Trait": 2}]}, {"OutputList": [{"Type": 1, "Resource": "Silver", "Num": 800, "Icon": 2002, "Resource_id": 1002, "Trait": 2}, {"Type": 3, "Resource": "Bamboo Scroll", "Num": 1, "Icon": 1002, "Resource_id": 1020, "Trait": 2}]}]})";

// Builds the bare offer. The send tip takes it as it is, while the two sweep tip scenes get it
// wrapped in a VTQ_DungeonAllResponse, so an edit to kSweepOffer changes three pictures.
Ptr<messages::VTQ_DungeonGeneralClearResponse> SweepOffer() {
  auto offer = MakePtr<messages::VTQ_DungeonGeneralClearResponse>();
  protocol::RecordJson::Read(kSweepOffer, *offer);
  return offer;
}

// The expedition's first chapter: two stages won, the third to fight, two award steps under way.
constexpr const char* kExpedition =
    R"({"RespType": 0, "DungeonChapter": "Chapter 1: The Wuhuan", "FightTip": "Recommended power 12000", "CurrentDungeonId": 102, "DungeonPassItems": [{"DungeonId": 100, "DungeonName": "Liu Yu", "PassImg": 6811401, "State": 1, "DungeonFightPowerTip": "Power 8000"}, {"DungeonId": 101, "DungeonName": "Qiu Liju", "PassImg": 6811402, "State": 1, "DungeonFightPowerTip": "Power 10000"}, {"DungeonId": 102, "DungeonName": "Tadun", "PassImg": 6811403, "State": 0, "DungeonFightPowerTip": "Power 12000"}, {"DungeonId": 103, "DungeonName": "Louban", "PassImg": 6811404, "State": 0, "DungeonFightPowerTip": "Power 14000"}, {"DungeonId": 104, "DungeonName": "Nanlou", "PassImg": 6811405, "State": 0, "DungeonFightPowerTip": "Power 16000"}], "AccumulativeAwards": [{"Num": 2, "MaxNum": 3, "Award": {"Type": 3, "Resource": "Iron Ore", "Num": 10, "Icon": 1010, "Resource_id": 1010}}, {"Num": 2, "MaxNum": 5, "Award": {"Type": 3, "Resource": "Bamboo Scroll", "Num": 10, "Icon": 1002, "Resource_id": 1002}}, {"Num": 0, "MaxNum": 5, "Award": {"Type": 1, "Resource": "Silver", "Num": 5000, "Icon": 2002, "Resource_id": 1002}}], "WuHuanRankingList": [{"Ranking_id": 1, "User_id": 2002, "User_name": "Cao Ren", "Clan": 1, "Layer_num": "Stage 5"}, {"Ranking_id": 2, "User_id": 1001, "User_name": "Liu Xuan", "Clan": 2, "Layer_num": "Stage 3"}, {"Ranking_id": 3, "User_id": 2003, "User_name": "Sun Quan", "Clan": 3, "Layer_num": "Stage 2"}]})";

// The chapters: one passed with its elite pass under way, one finished, the open one and two
// locked; the medal chapters add a waiting reward, a direct fight and the senior entry, and a
// ranking with the player unranked.
constexpr const char* kChapterCards =
    R"([{"ChimenId": 11, "Elite_id": 511, "Name": "The Peach Garden", "Desc": "Three sworn brothers gather their first band.", "State": 2, "Elite_progress": 3, "Elite_max_progress": 5, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 12, "Elite_id": 512, "Name": "Yellow Turbans", "Desc": "The rebels hold the plain of Zhuo.", "State": 2, "Elite_progress": 5, "Elite_max_progress": 5, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 13, "Elite_id": 513, "Name": "Hulao Gate", "Desc": "Lu Bu bars the road to Luoyang.", "State": 1, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 14, "Elite_id": 514, "Name": "Xuzhou", "Desc": "A province offered thrice.", "State": 0, "UnlockDesc": "Pass Hulao Gate first", "Image": 681131}])";
// A bare JSON array, like kChapterCards: ScreenRecord puts the surrounding object and its closing
// brace around it. The four cards have four different State values, 5, 4, 3 and 1, and carry no
// Elite_ fields, unlike the first chapters above.
constexpr const char* kMedalCards =
    R"([{"ChimenId": 21, "Name": "Changban", "Desc": "Zhao Yun rides through the host.", "State": 5, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 22, "Name": "Red Cliffs", "Desc": "Fire on the river.", "State": 4, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 23, "Name": "Senior chapters", "Desc": "Harder roads for seasoned lords.", "State": 3, "UnlockDesc": "", "Image": 681131},
        {"ChimenId": 24, "Name": "Jingzhou", "Desc": "Guan Yu keeps the province.", "State": 1, "UnlockDesc": "", "Image": 681131}])";

// Only the first group has an Award list and a progress above zero, 3 of 5. The first two groups
// have State 0 and the last two State 1, so the list shows both kinds.
constexpr const char* kEliteGroups =
    R"({"RespType": 0, "DungeonEliteGroupList": [
        {"Map_id": 1, "Name": "The Yellow Turbans", "State": 0, "Num": 3, "MaxNum": 5, "AwardState": 0, "Award": [{"Type": 3, "Resource": "Iron Ore", "Num": 20, "Icon": 1010, "Resource_id": 1010}, {"Type": 3, "Resource": "Bamboo Scroll", "Num": 5, "Icon": 1002, "Resource_id": 1002}]},
        {"Map_id": 2, "Name": "Dong Zhuo's Tyranny", "State": 0, "Num": 0, "MaxNum": 5},
        {"Map_id": 3, "Name": "Guandu", "State": 1, "Num": 0, "MaxNum": 5},
        {"Map_id": 4, "Name": "Red Cliffs", "State": 1, "Num": 0, "MaxNum": 5}]})";

// Picks the message by scene id and returns it through the common base type, so the concrete type
// chosen in each branch has to be the one that scene reads. The chapter road, idle award and
// formation scenes are not answered here, because Opening prepares them.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == pve::AnecdoteView::kSceneId) {
    auto reply = MakePtr<messages::VTQ_ChimenResponse>();
    // The text is joined from a head ending in "ChimenInfoList": , then the card array, then one
    // closing brace. The head is made a std::string first because two plain character pointers
    // cannot be added with +. A new field belongs in the head, before ChimenInfoList, or the JSON
    // no longer closes properly.
    protocol::RecordJson::Read(
        std::string(
            R"({"RespType": 0, "SweepNum": 4, "DropResourceMap": {"1": 2002, "3": 1002}, "ChimenInfoList": )") +
            kChapterCards + "}",
        *reply);
    return reply;
  }
  if (sceneId == pve::AnecdoteSeniorListView::kSceneId) {
    auto reply = MakePtr<messages::VTQ_MedalResponse>();
    // The ranking has places 1 and 2, then a row with Top_id 0 for user 1001. That last row is the
    // player, who has a score of 8 but no place, and it must keep its 0 to stay unranked.
    protocol::RecordJson::Read(
        std::string(
            R"({"RespType": 0, "SweepNum": 2, "Top": [{"Top_id": 1, "User_id": 2002, "User_name": "Cao Ren", "Top_name": "42"}, {"Top_id": 2, "User_id": 2003, "User_name": "Sun Quan", "Top_name": "35"}, {"Top_id": 0, "User_id": 1001, "User_name": "Liu Xuan", "Top_name": "8"}], "ChimenInfoList": )") +
            kMedalCards + "}",
        *reply);
    return reply;
  }
  if (sceneId == pve::EliteTrialView::kSceneId) {
    // The groups; the first one's passes come from the scenario once it is selected.
    auto groups = MakePtr<messages::VTQ_DungeonEliteTrialResponse>();
    // The literal is a complete object, so it is read as it stands, without the joining that the
    // two chapter lists need.
    protocol::RecordJson::Read(kEliteGroups, *groups);
    return groups;
  }
  if (sceneId == pve::ExpeditionWuHuanView::kSceneId) {
    auto state = MakePtr<messages::VTQ_ExpeditionAllReponse>();
    protocol::RecordJson::Read(kExpedition, *state);
    return state;
  }
  // The sweep tip has two scene ids, one of them for the campaign, and both get the same answer.
  if (sceneId == pve::SuppressTipView::kSceneId ||
      sceneId == pve::SuppressTipView::kCampaignSceneId) {
    auto answer = MakePtr<messages::VTQ_DungeonAllResponse>();
    // The wrapper is filled by hand: RespType 4 goes with a nested clear offer, whereas the
    // results further down bring their RespType 5 in the JSON itself.
    answer->SetRespType(4);
    answer->SetDungeonGeneralClearResponse(SweepOffer());
    return answer;
  }
  // This tip takes the offer without the wrapper used just above; the two shapes are different
  // message types and cannot be swapped.
  if (sceneId == pve::SuppressSendTip::kSceneId) return SweepOffer();
  if (sceneId == pve::SuppressResultsTip::kSceneId) {
    auto answer = MakePtr<messages::VTQ_DungeonAllResponse>();
    protocol::RecordJson::Read(kSweepResults, *answer);
    return answer;
  }
  if (sceneId == pve::WucaoView::kSceneId) {
    auto stage = MakePtr<messages::PickPeachResponse>();
    protocol::RecordJson::Read(kRaidStage, *stage);
    return stage;
  }
  // The plan and the main idle screen both take the hunted building itself as their record, so
  // they show the same tiger at 80000 of 120000 health.
  if (sceneId == pve::IdlePlanView::kSceneId || sceneId == pve::IdleMainView::kSceneId)
    return Building();
  // Null means there is no record for this scene here, which is also the answer for the scenes
  // that Opening handles.
  return nullptr;
}

// The road's landscape behind a one-list chapter, as the chapter screen gives it.
constexpr int32_t kChapterLandscape = 6811130;

// A chapter's passes: two won, the third open, the rest ahead; their enemy generals.
constexpr const char* kCheckpoints =
    R"([{"Id": 1, "ChimenId": 21, "State": 2, "EventDesc": "Rebels burn the granary at Zhuo.", "ConditionDesc": "Any generals", "GeneralMap": {"190101": "Zhang Bao"}},
        {"Id": 2, "ChimenId": 21, "State": 2, "EventDesc": "The rebels flee to the hills.", "ConditionDesc": "Any generals", "GeneralMap": {"190102": "Deng Mao"}},
        {"Id": 3, "ChimenId": 21, "State": 1, "EventDesc": "Cao Cao's riders close on the bridge at Changban.", "ConditionDesc": "No more than three cavalry", "ConditionStr": "", "GeneralMap": {"190103": "Cao Chun", "190104": "Xiahou En", "190105": "Wen Pin"}},
        {"Id": 4, "ChimenId": 21, "State": 0, "EventDesc": "The river crossing.", "ConditionDesc": "Archers only", "GeneralMap": {"190106": "Cao Hong", "190107": "Zhang He", "190108": "Xu Huang", "190109": "Li Dian"}},
        {"Id": 5, "ChimenId": 21, "State": 0, "EventDesc": "Dangyang.", "ConditionDesc": "Any generals", "GeneralMap": {"190110": "Yue Jin", "190111": "Cao Ren", "190112": "Cao Cao"}},
        {"Id": 6, "ChimenId": 21, "State": 0, "EventDesc": "The last ford.", "ConditionDesc": "Any generals", "GeneralMap": {"190113": "Xu Chu", "190114": "Dian Wei", "190115": "Xiahou Dun", "190116": "Xiahou Yuan", "190117": "Zhang Liao", "190118": "Yu Jin", "190119": "Pang De", "190120": "Man Chong", "190121": "Cheng Yu", "190122": "Guo Jia"}}])";

// Reads the passes into a whole chapter reply, with RespType 1 instead of the chapter list's 0,
// and returns only its list. Both road views and the condition panel use it, and the panel takes
// index 2, so the list needs at least three passes and the open one has to stay third.
List<Ptr<messages::ChimenCheckpointInfo>> Checkpoints() {
  auto reply = MakePtr<messages::VTQ_ChimenResponse>();
  // Same joining as for the chapter cards: kCheckpoints is only the array, and the object around
  // it is added here. The GeneralMap sizes run 1, 1, 3, 4, 3 and 10, so the passes range from a
  // single enemy to a crowd.
  protocol::RecordJson::Read(
      std::string(R"({"RespType": 1, "ChimenCheckpointInfoList": )") + kCheckpoints + "}", *reply);
  return reply->ChimenCheckpointInfoList();
}

// Returns a function and opens nothing itself; the work starts when the caller runs the result.
// The road views are loaded and filled directly, the award list is loaded and then asks for its
// drops, and the formation is reached through the hunting controller.
std::function<void()> Opening(int sceneId) {
  if (sceneId == pve::AnecdoteCustomsPassView::kSceneId ||
      sceneId == pve::AnecdoteCustomsPassQueueView::kSceneId) {
    // sceneId is captured by value because the function runs after Opening has returned, when a
    // reference to the parameter would dangle.
    return [sceneId] {
      // The screen manager is looked up when the function runs, not when Opening is called. If
      // there is none at that moment, the function ends without opening anything.
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(
          sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> open) {
            // One callback serves both scenes, and the type of the opened screen decides which
            // block fills it. A cast that does not match gives null and its block is skipped.
            if (auto plain = RefCast<pve::AnecdoteCustomsPassView>(open)) {
              // ReqCode comes from the list screen that leads to this road: AnecdoteView here,
              // AnecdoteSeniorListView in the block below. Keep each view paired with its own
              // list. The texts and landscape are set before Init hands over the passes.
              plain->ReqCode = pve::AnecdoteView::REQCODE;
              plain->SetTitle("Yellow Turbans");
              plain->SetTip("Follow the road of the chapter, one pass after the other.");
              plain->SetBackGroundImge(kChapterLandscape);
              plain->Init(Checkpoints());
            }
            if (auto senior = RefCast<pve::AnecdoteCustomsPassQueueView>(open)) {
              // The senior road gets a title but no tip or landscape, and its Init takes a chapter
              // type besides the same six passes.
              senior->ReqCode = pve::AnecdoteSeniorListView::REQCODE;
              senior->SetTitle("Changban");
              senior->Init(Checkpoints(), pve::AnecdoteType::AnecdoteNomal);
            }
          }));
    };
  }
  if (sceneId == pve::IdleAwardView::kSceneId) {
    return [] {
      // The building's Drops key, in a dungeon the controller is listening in: the list asks
      // for the drops once it is open.
      pve::IdleHuntingCtrl::Instance()->OnEnterDungeon(3);
      // By now the controller has entered the dungeon, which has to come before the request below.
      // Entering happens even when no screen manager is found; only the load and the request are
      // skipped then.
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      // The branch is chosen by IdleAwardView::kSceneId but the load uses
      // app::SceneIds::kIdleAward, so both constants have to name the same scene.
      screens->LoadAsync(app::SceneIds::kIdleAward,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> open) {
                           // The request goes out only once the list is really open; a null screen
                           // sends nothing. The first 3 is the dungeon entered above, and 2 and
                           // 2002 are the Build_id and User_id of kBuilding.
                           if (open) pve::IdleHuntingCtrl::Send(pve::DropListOp, 3, 0, 2, 0, 2002);
                         }));
    };
  }
  // The last case is tested the other way round: any id not handled so far gets null, and what
  // follows belongs to the formation alone. A new scene has to be added above this line.
  if (sceneId != pve::IdleEmbattleView::kSceneId) return nullptr;
  return [] {
    // Entering the allied cities asks for the teams, which the scenario answers; joining an
    // ally's hunt without a team there opens the formation on an empty slot.
    auto ctrl = pve::IdleHuntingCtrl::Instance();
    // Entering has to come before OnHelp, since it is what asks for the teams the formation works
    // with.
    ctrl->OnEnterDungeon(3);
    // No LoadAsync stands here: the controller's own answer to helping an ally is left to bring up
    // the formation, as it would in play.
    ctrl->OnHelp(Building());
  };
}

// Soldier training: five types, the footmen at level 3 of 6 with four of its ten trainings done,
// each costing coins and, from the sixth, food.
constexpr const char* kTrainTypes[] = {"Footmen", "Spearmen", "Cavalry", "Archers", "Crossbowmen"};
// The double backslash puts a backslash and the letter n into the text, not a line break, so
// "Shield\\nwall" holds twelve characters. A single backslash would change what the page receives.
constexpr const char* kTrainings[] = {
    "Shield\\nwall", "Long\\nmarch",  "Spear\\ndrill", "Night\\nwatch", "Iron\\nskin",
    "War\\ncry",     "Flank\\nguard", "Storm\\nstep",  "Steel\\nnerve", "Last\\nstand"};
// Runs parallel to kTrainings: entry i describes training i, and the loop in Part reads both with
// the same index. Both need ten entries, and reordering one means reordering the other.
constexpr const char* kTrainingGains[] = {"Attack +30",  "Defence +20", "Troops +120", "Attack +40",
                                          "Speed +5",    "Defence +30", "Troops +160", "Attack +50",
                                          "Defence +40", "Crit +2%"};

// Ids count from 1, so id 1 takes "Footmen" at index 0 and id 5 takes "Crossbowmen" at index 4.
// Nothing checks the range: an id outside 1 to 5 would read past the table.
Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse> TrainType(int32_t id, int32_t level) {
  auto type = MakePtr<messages::VTQ_PlayerSoldiersTrainTypeResponse>();
  type->SetSoldiers_id(id);
  type->SetLevel(level);
  type->SetName(kTrainTypes[id - 1]);
  type->SetMax_level(6);
  // Odd ids can be upgraded and even ones cannot, so types 1, 3 and 5 show the one state and 2 and
  // 4 the other in a single picture.
  type->SetIsCanUpgrade(id % 2 == 1);
  return type;
}

// Sets just the kind, amount and icon, with no resource name. Part uses it for two kinds: type 1
// with icon 2001 and type 0 with icon 2002.
Ptr<messages::VTQ_ResourceResponse> TrainCost(int8_t type, int32_t num, int32_t icon) {
  auto cost = MakePtr<messages::VTQ_ResourceResponse>();
  cost->SetType(type);
  cost->SetNum(num);
  cost->SetIcon(icon);
  return cost;
}

// An opened trial: its first general beaten, the second chosen.
constexpr const char* kTrial =
    R"({"Trials_id": 1, "Name": "Yellow Turban pass", "Description": "Five rebel chiefs hold the mountain road.", "TimsDesc": "Resets daily", "ConditionDesc": "Any generals", "State": 1, "ImageID": 105041, "Fight_num": 3, "Max_num": 5})";
// Each general and monster repeats Trials_id 1, the id in kTrial, so the two literals have to
// change together. The generals bring two, three and one monsters, and their States are 1, 0 and
// 0.
constexpr const char* kTrialGenerals =
    R"({"RespType": 1, "TrailsGeneralList": [{"Trials_id": 1, "General_id": 1, "Name": "Zhang Bao", "State": 1, "Level": 20, "AwardList": [{"Type": 3, "Resource": "Grotto Coin", "Num": 21, "Icon": 1059, "Resource_id": 1003}, {"Type": 3, "Resource": "Iron Ore", "Num": 1, "Icon": 1010, "Resource_id": 1010}], "MonsterList": [{"Trials_id": 1, "General_monster_id": 190003, "Name": "Zhang Bao", "ImageID": 1102, "Star": 3, "Level": 20, "Profession": 1, "Trait": 2}, {"Trials_id": 1, "General_monster_id": 190004, "Name": "Rebel archer", "ImageID": 1103, "Star": 3, "Level": 18, "Profession": 2, "Trait": 1}], "ConditionJson": ""}, {"Trials_id": 1, "General_id": 2, "Name": "Zhang Liang", "State": 0, "Level": 30, "AwardList": [{"Type": 3, "Resource": "Grotto Coin", "Num": 22, "Icon": 1059, "Resource_id": 1003}, {"Type": 3, "Resource": "Iron Ore", "Num": 2, "Icon": 1010, "Resource_id": 1010}], "MonsterList": [{"Trials_id": 1, "General_monster_id": 190005, "Name": "Zhang Liang", "ImageID": 1104, "Star": 3, "Level": 30, "Profession": 0, "Trait": 3}, {"Trials_id": 1, "General_monster_id": 190006, "Name": "Rebel spear", "ImageID": 1105, "Star": 3, "Level": 28, "Profession": 1, "Trait": 2}, {"Trials_id": 1, "General_monster_id": 190007, "Name": "Rebel rider", "ImageID": 1106, "Star": 3, "Level": 28, "Profession": 2, "Trait": 2}], "ConditionJson": ""}, {"Trials_id": 1, "General_id": 3, "Name": "Zhang Jiao", "State": 0, "Level": 40, "AwardList": [{"Type": 3, "Resource": "Grotto Coin", "Num": 23, "Icon": 1059, "Resource_id": 1003}, {"Type": 3, "Resource": "Iron Ore", "Num": 3, "Icon": 1010, "Resource_id": 1010}], "MonsterList": [{"Trials_id": 1, "General_monster_id": 190008, "Name": "Zhang Jiao", "ImageID": 1107, "Star": 3, "Level": 40, "Profession": 0, "Trait": 4}], "ConditionJson": ""}]})";

// Reads the trial and its generals from two separate literals, because the panel takes them
// through two calls.
void TrialPanel(pve::JungleDungeonDetailPanel& panel) {
  auto trial = MakePtr<messages::VTQ_DungeonTrialsResponse>();
  protocol::RecordJson::Read(kTrial, *trial);
  auto generals = MakePtr<messages::VTQ_DungeonTrialsListResponse>();
  protocol::RecordJson::Read(kTrialGenerals, *generals);
  // The trial goes in before the generals, parent first, so the panel already knows which trial
  // the list belongs to. Only the list is passed on, not the reply around it.
  panel.InitParentData(trial);
  panel.Init(generals->TrailsGeneralList());
}

// Looks for the known panels one after another and fills the first one found; the returns keep a
// part from being filled twice. A null part, or one with none of these components, is left as it
// is.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  // Index 2 is the third pass, the only one with State 1. It names three enemy generals and a
  // condition on cavalry, which gives the panel more to show than "Any generals".
  if (Ref<pve::AnecdoteCustomsPassConditionPanel> conditions =
          part->GetComponent<pve::AnecdoteCustomsPassConditionPanel>())
    return conditions->Init(Checkpoints()[2]);
  if (Ref<pve::JungleDungeonDetailPanel> panel =
          part->GetComponent<pve::JungleDungeonDetailPanel>())
    return TrialPanel(*panel);
  // The training page is filled in three steps whose order matters: the types, a click on the
  // footmen, then the trainings of the chosen type.
  Ref<pve::SoldierTrainPage> page = part->GetComponent<pve::SoldierTrainPage>();
  if (!page) return;
  auto types = MakePtr<messages::VTQ_PlayerSoldiersTrainAllResponse>();
  // Both answers to this page share one message type, and RespType tells it which list to read:
  // TypesAnswer goes with TypeListResponse, NodesAnswer with ListResponse.
  types->SetRespType(pve::SoldierTrainPage::TypesAnswer);
  // The levels 3, 1, 2, 5 and 1 stay below the maximum of 6 that TrainType sets, so no type shows
  // as finished.
  types->SetTypeListResponse(
      {TrainType(1, 3), TrainType(2, 1), TrainType(3, 2), TrainType(4, 5), TrainType(5, 1)});
  page->SetData(types);
  // The footmen chosen: their third level with four trainings done.
  page->OnClickSoldierTrainItem(types->TypeListResponse()[0]);
  // A second message is built instead of reusing the first, so the types already given to the page
  // stay untouched.
  auto nodes = MakePtr<messages::VTQ_PlayerSoldiersTrainAllResponse>();
  nodes->SetRespType(pve::SoldierTrainPage::NodesAnswer);
  auto list = List<Ptr<messages::VTQ_PlayerSoldiersTrainResponse>>::Make();
  // The 10 is the length of kTrainings and kTrainingGains; raising it without adding entries would
  // read past both tables. The ids run from 301 to 310.
  for (int32_t i = 0; i < 10; ++i) {
    auto node = MakePtr<messages::VTQ_PlayerSoldiersTrainResponse>();
    node->SetTrain_id(301 + i);
    node->SetName(kTrainings[i]);
    node->SetDesc(kTrainingGains[i]);
    // Indexes 0 to 3 get State 1, which makes the four finished trainings; the other six get 0.
    node->SetState(i < 4 ? 1 : 0);
    auto costs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
    // The first cost climbs by 250 a step, from 1500 at i = 0 to 3750 at i = 9.
    costs.Add(TrainCost(1, 1500 + 250 * i, 2001));
    // The second cost starts at i = 3, the fourth training, with 200 + 50 * 3 = 350, and reaches
    // 650 at the tenth. The first three trainings therefore show one cost and the rest show two.
    if (i >= 3) costs.Add(TrainCost(0, 200 + 50 * i, 2002));
    node->SetUpgradeConditionList(costs);
    list.Add(node);
  }
  nodes->SetListResponse(list);
  // Has to follow the click above: these trainings belong to the chosen type, and the page needs
  // its types and a choice first.
  page->SetData(nodes);
}

}  // namespace

// The only function here visible to other files. ScreenRecord, Opening and Part sit in an unnamed
// namespace, so the other sample files can use the same names without a clash at link time.
FeatureSamples PveSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
