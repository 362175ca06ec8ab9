/*
 * Supplies sample content for the campaign's map, board, road and story-card screens.
 * CampaignSamples hands over three functions: Opening turns a scene id into a closure that opens
 * the screen, ScreenRecord supplies the record of the two task dialogs, and PartOf dresses a story
 * card seen on its own. Choosing an opener loads nothing; the work starts when the closure is
 * called, and the filling waits for the scene's load callback. Some openers write parsed sample
 * JSON into the view, while others send a request and leave the screen to its answer.
 */
#include "feature_samples.h"
#include "features/campaign/board/board_records.h"
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"
#include "features/campaign/capture/capture_meng_huo_event_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"
#include "features/campaign/capture/capture_meng_huo_prop_task_view.h"
#include "features/campaign/capture/capture_meng_huo_rank_view.h"
#include "features/campaign/capture/capture_meng_huo_view.h"
#include "features/campaign/chess/child_chess_game_boss_drop_view.h"
#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_fight_view.h"
#include "features/campaign/chess/child_chess_game_lottery_draw_view.h"
#include "features/campaign/chess/child_chess_game_prop_task_view.h"
#include "features/campaign/chess/child_chess_game_view.h"
#include "features/campaign/road/multiplayer_campaign_battle_control.h"
#include "features/campaign/road/multiplayer_campaign_mode_invite_view.h"
#include "features/campaign/road/multiplayer_campaign_road_view.h"
#include "features/campaign/story/story_simple_view.h"
#include "net/request_factory.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/dungeon/ally.h"
#include "protocol/general/general.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

// The capture event's map and the children's board as their openers show them, and their dialogs
// as a walk opens them.
namespace vt::screenshot {
namespace {

using campaign::CaptureMengHuoView;
using campaign::ChildChessGameView;

// The value of Request is JSON held in a string, and the request inside that is a string again,
// hence the two depths of escaped quotes. An edit has to keep each level's escaping, or the inner
// text no longer parses.
constexpr const char* kCaptureGoto =
    R"({"Items":[{"Sid":62900,"Request":"{\"RequestType\":258,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";
// Nested like kCaptureGoto, differing only in Sid and RequestType.
constexpr const char* kBoardGoto =
    R"({"Items":[{"Sid":69021,"Request":"{\"RequestType\":242,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";
// Each entry is a complete record that the invite case parses by itself. State is 1 for the first
// two and 0 for the last, so the list carries both values.
constexpr const char* kAllies[] = {
    R"({"User_id":2001,"UserName":"Ma Chao","FightNum":41200,"DungeonName":"Layer 6: Xiapi","State":1})",
    R"({"User_id":2002,"UserName":"Sun Shangxiang","FightNum":38900,"DungeonName":"Layer 4: Yingchuan","State":1})",
    R"({"User_id":2003,"UserName":"Huang Zhong","FightNum":35500,"DungeonName":"Layer 3: Xingyang","State":0})"};
// Parsed as two record types, the capture's event and the board's, so it carries both Capture_type
// and Military_type. A change here reaches four screens: the event dialog and the fight of each
// game.
constexpr const char* kStory =
    R"({"Event_id":12,"Event_name":"The old herbalist","Title":"A meeting on the road","Icon":629101,"Capture_type":2,"Military_type":2,"Integral":60,"Desc":"An old herbalist offers to show the way through the poisoned valley.","DropResource":[{"Type":4,"Resource":"Supplies","Num":1,"Icon":1001}]})";
// Only the capture fight reads this. The board's fight reads kFlagBoss, which repeats the name,
// Fighting, Integral and drops, so a change to those figures belongs in both if the two fights are
// to stay alike.
constexpr const char* kBoss =
    R"({"Capture_id":2,"Military_id":2,"TarName":"Dailai","Icon":629121,"Level":35,"Fighting":52000,"Integral":120,"DropResource":[{"Type":4,"Resource":"Supplies","Num":3,"Icon":1001},{"Type":1,"Resource":"Coins","Num":800,"Icon":2001}]})";
// The board game's boss brings his generals along.
constexpr const char* kFlagBoss =
    R"({"Military_id":2,"TarName":"Dailai","Dander":[{"General_instance_id":501,"General_id":1105,"Name":"Dong Tuna","Icon":1105,"Level":32},{"General_instance_id":502,"General_id":1106,"Name":"Ahuinan","Icon":1106,"Level":30}],"Fighting":52000,"Integral":120,"DropResource":[{"Type":4,"Resource":"Supplies","Num":3,"Icon":1001},{"Type":1,"Resource":"Coins","Num":800,"Icon":2001}]})";
// The three quests have QuestState 2, 1 and 4, so no two rows are in the same state.
constexpr const char* kTasks =
    R"({"RespType":0,"ActivityQuestMsgList":[{"QuestID":1,"QuestDesc":"Pass three sites of the map","QuestState":2,"ResourceList":[{"Type":4,"Resource":"Supplies","Num":2,"Icon":1001}]},{"QuestID":2,"QuestDesc":"Defeat a boss","QuestState":1,"ResourceList":[{"Type":1,"Resource":"Coins","Num":500,"Icon":2001}]},{"QuestID":3,"QuestDesc":"Open a treasure box","QuestState":4,"ResourceList":[{"Type":4,"Resource":"Supplies","Num":1,"Icon":1001}]}]})";

// The lord on the road's stage rides as the hub's lord does: a general on a horse.
constexpr int32_t kLordRider = 9001;
// The road case gives this rider and mount to the lord and to the ally alike.
constexpr int32_t kLordMount = 9003;

// Changes the lord's look by passing PlayerMgr an update record. The attribute travels twice, as
// the record's 16-bit id and as the key given to Update, and both have to name the same one.
void SetLordLook(messages::PlayerAttribute attribute, int32_t value) {
  auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
  push->SetAttribute_id(static_cast<int16_t>(attribute));
  push->SetAttribute_value(value);
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
}

// The record type comes from the template argument alone, which lets one text such as kStory fill
// different records. Each call makes a new record, so no two screens share one.
template <class Record>
Ptr<Record> Read(const char* text) {
  auto record = MakePtr<Record>();
  protocol::RecordJson::Read(text, *record);
  return record;
}

// Both detail dialogs, the capture's and the board's, show this buff. It is returned by value, so
// each gets its own.
campaign::board::BoardBuff SampleBuff() {
  campaign::board::BoardBuff buff;
  buff.title = "A spring";
  buff.eventName = "Spring of Courage";
  buff.icon = 629103;
  buff.bufferIcon = 629111;
  buff.bufferDesc = "Your troops strike a tenth harder.";
  return buff;
}

// The caller names View, while Fill is deduced, so a lambda taking auto& receives the concrete
// view class.
template <class View, class Fill>
std::function<void()> OpenAndFill(int sceneId, Fill fill) {
  // Both values are captured by copy because the closure, and the load callback after it, run when
  // this function has already returned.
  return [sceneId, fill] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [fill](const Ref<resources::IVTSceneViewer>& v) {
          // The cast gives null if no screen came or it is of another class; fill is then skipped,
          // so it can use its view without a test.
          if (auto view = RefCast<View>(v)) fill(*view);
        }));
  };
}

// A screen as its board opens it: the screen, then the request for its answer.
std::function<void()> OpenAndAsk(int sceneId, std::function<void()> ask) {
  // Unlike OpenAndFill, this needs no view class: the screen is not touched here, only the request
  // is sent.
  return [sceneId, ask] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [ask](const Ref<resources::IVTSceneViewer>& v) {
          // Asking from the load callback keeps the answer from arriving before its screen exists.
          // A null screen sends no request.
          if (v) ask();
        }));
  };
}

// An unlisted id gives an empty function, which has to be tested before it is called, since
// calling it throws.
std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    case campaign::CaptureMengHuoView::kSceneId:
      // The map and the board go through Goto, whose text names the destination and the request,
      // so neither closure captures sceneId.
      return [] { resources::SceneMgr::Instance()->Goto(kCaptureGoto); };
    case campaign::ChildChessGameView::kSceneId:
      return [] { resources::SceneMgr::Instance()->Goto(kBoardGoto); };
    case campaign::MultiplayerCampaignRoadView::kSceneId:
      // The road's state, and an ally who has accepted, standing beside the lord.
      return [] {
        // Both attributes are stored before the load starts, so the road finds the lord's look in
        // PlayerMgr from its first moment.
        SetLordLook(messages::PlayerAttribute::player_image, kLordRider);
        SetLordLook(messages::PlayerAttribute::player_mounts_image, kLordMount);
        // OpenAndFill only builds a closure; the call parentheses after it run it at once. Without
        // them the look would be set but no screen opened.
        OpenAndFill<campaign::MultiplayerCampaignRoadView>(
            campaign::MultiplayerCampaignRoadView::kSceneId, [](auto& view) {
              // The ally below is placed in this same callback, with no wait for the answer.
              net::RequestFactory::SendVTQ_HuarongRoadRequest(0, 0, 0);
              // The view's type is dependent inside this generic lambda, so the template keyword
              // is needed for the angle bracket to open an argument list.
              auto stage =
                  view.RefData()
                      ->template GetEngineElement<campaign::MultiplayerCampaignBattleControl>(
                          campaign::MultiplayerCampaignRoadView::Stage);
              // Without a stage the ally is left out, though the road's request has already gone.
              if (!stage) return;
              auto ally = List<Ptr<messages::UpdatePlayerAttributeResponse>>::Make();
              // Builds one update record per pair, two in all: the rider 9001 and the mount 9003.
              for (auto [attribute, value] :
                   {std::pair{messages::PlayerAttribute::player_image, kLordRider},
                    std::pair{messages::PlayerAttribute::player_mounts_image, kLordMount}}) {
                auto look = MakePtr<messages::UpdatePlayerAttributeResponse>();
                look->SetAttribute_id(static_cast<int16_t>(attribute));
                look->SetAttribute_value(value);
                ally.Add(look);
              }
              // The stage takes the ally's whole look in one list, so both records have to be in
              // it before this call.
              stage->CallAllyUser(ally);
            })();
      };
    case campaign::MultiplayerCampaignModeInviteView::kSceneId:
      return OpenAndFill<campaign::MultiplayerCampaignModeInviteView>(sceneId, [](auto& view) {
        // The players of the invitation's own scenario answer.
        auto allies = List<Ptr<messages::Ally_Invite>>::Make();
        for (const char* ally : kAllies) allies.Add(Read<messages::Ally_Invite>(ally));
        view.InitData(allies);
      });
    case campaign::CaptureMengHuoLotteryDrawView::kSceneId:
      // The board's lottery sends the same OpenLottery value, but through its own request
      // function.
      return OpenAndAsk(sceneId, [] {
        net::RequestFactory::SendVTQ_CaptureMengHuoRequest(
            campaign::board::BoardLottery::OpenLottery, 0, 0, 0, 0, nullptr, 0);
      });
    case campaign::CaptureMengHuoRankView::kSceneId:
      return OpenAndAsk(sceneId, [] {
        net::RequestFactory::SendVTQ_CaptureMengHuoRequest(CaptureMengHuoView::ListRanking, 0, 0, 0,
                                                           0, nullptr, 0);
      });
    case campaign::CaptureMengHuoBossDropView::kSceneId:
    case campaign::CaptureMengHuoWarReport::kSceneId:
      // One closure serves both labels and tells them apart by the captured id. The second branch
      // is a catch-all: another label added here would also ask for the war report.
      return OpenAndAsk(sceneId, [sceneId] {
        net::RequestFactory::SendVTQ_CaptureMengHuoRequest(
            sceneId == campaign::CaptureMengHuoBossDropView::kSceneId
                ? CaptureMengHuoView::ListBosses
                : CaptureMengHuoView::ListWarReport,
            0, 0, 0, 0, nullptr, 0);
      });
    case campaign::ChildChessGameBossDropView::kSceneId:
    case campaign::ChildChessGameTeamView::kSceneId:
      // Chooses as the capture pair above does; every id but the boss drops' asks for the team.
      return OpenAndAsk(sceneId, [sceneId] {
        net::RequestFactory::SendVTQ_MilitaryFlagRequest(
            sceneId == campaign::ChildChessGameBossDropView::kSceneId
                ? ChildChessGameView::ShowBossDrops
                : ChildChessGameView::ShowTeam,
            0, 0, 0, 0);
      });
    case campaign::ChildChessGameLotteryDrawView::kSceneId:
      return OpenAndAsk(sceneId, [] {
        net::RequestFactory::SendVTQ_MilitaryFlagRequest(campaign::board::BoardLottery::OpenLottery,
                                                         0, 0, 0, 0);
      });
    // This scene and DetailScene share one view class but take different data: Init reads an event
    // record here, FillBuffData a buff there.
    case CaptureMengHuoView::DialogScene:
      return OpenAndFill<campaign::CaptureMengHuoEventView>(sceneId, [](auto& view) {
        // The record belongs to a temporary pointer that goes at the end of this statement, so a
        // bare reference to it must not be kept beyond the call.
        view.Init(*Read<messages::CaptureMengHuoEventInfo>(kStory));
        view.ShowButton(2);
      });
    case CaptureMengHuoView::DetailScene:
      return OpenAndFill<campaign::CaptureMengHuoEventView>(sceneId, [](auto& view) {
        view.FillBuffData(SampleBuff());
        view.ShowButton(2);
      });
    case ChildChessGameView::EventScene:
      return OpenAndFill<campaign::ChildChessGameEventView>(sceneId, [](auto& view) {
        view.Init(*Read<messages::MilitaryFlagEventInfo>(kStory));
        // The board's event passes 3 where the other three dialogs pass 2. In all four the content
        // is filled in before the button call.
        view.ShowButton(3);
      });
    case ChildChessGameView::DetailScene:
      return OpenAndFill<campaign::ChildChessGameEventView>(sceneId, [](auto& view) {
        view.FillBuffData(SampleBuff());
        view.ShowButton(2);
      });
    case CaptureMengHuoView::FightScene:
      return OpenAndFill<campaign::CaptureMengHuoFightView>(sceneId, [](auto& view) {
        // The fight takes both records as pointers, so the view can share ownership of them,
        // unlike the event dialogs.
        view.Init(Read<messages::CaptureMengHuoEventInfo>(kStory),
                  Read<messages::CaptureMengHuoBossInfo>(kBoss));
      });
    case ChildChessGameView::FightScene:
      return OpenAndFill<campaign::ChildChessGameFightView>(sceneId, [](auto& view) {
        // Uses kFlagBoss because its Dander list holds the boss's two generals, which kBoss lacks.
        view.Init(Read<messages::MilitaryFlagEventInfo>(kStory),
                  Read<messages::MilitaryFlagBossInfo>(kFlagBoss));
      });
    default: return nullptr;
  }
}

// Both task dialogs take the same quest answer, parsed anew on each call. Other scenes get null,
// which means no record from here.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == campaign::CaptureMengHuoPropTaskView::kSceneId ||
      sceneId == campaign::ChildChessGamePropTaskView::kSceneId) {
    return Read<messages::ActivityQuestResponse>(kTasks);
  }
  return nullptr;
}

// The general a story's card offers, as the story's list hands it: Guan Yu of the lord's army.
constexpr const char* kStoryGeneral =
    R"({"General_id": 190002, "Name": "Guan Yu", "Level": 21, "Trait": 5, "Potential": 13, "Star_lvl": 5, "Icon": 190002, "Image": 3001, "Category_id": 2, "Soldiers_type": 1, "Clan": 2, "State": 0, "General_fighting_capacity_long": 4750, "GeneralType": 0})";

void PartOf(const Ref<engine::SceneObject>& part, int contentId) {
  // The story's half-body card seen on its own wears a general, dressed as the story screens
  // dress it before they hand it one: its texts hidden, the face alone. Other half-body cards
  // (the fight result's) keep their texts.
  if (contentId != campaign::kStoryHalfCard) return;
  // A part with the right content id but no such card is left as it is.
  if (auto card = part->GetComponent<ui::VTGeneralHalfImageItem>()) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    protocol::RecordJson::Read(kStoryGeneral, *general);
    campaign::DressStoryCard(*card);
    card->SetGeneral(general, false);
  }
}

}  // namespace

// Only the functions are stored here; no record is parsed and no screen opened until one of them
// is called.
FeatureSamples CampaignSamples() {
  FeatureSamples samples;
  samples.partOf = PartOf;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
