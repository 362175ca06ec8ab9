/*
 * Provides example states for the ally screens, dialogs and loose panels, with the same few
 * characters recurring across them. Opening, ScreenRecord and DialogItem answer by id and return
 * nothing for an id they do not know; Part fills whatever components an object carries. Nearly
 * everything goes through Read, which turns a JSON text into a fresh record, and screens that need
 * filling after their load go through Loaded. The player's own id is known only at run time, so it
 * is written into the parsed group before a view gets it.
 */
#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "feature_samples.h"
#include "features/allies/ally/black_list_view.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/ally/find_player_view.h"
#include "features/allies/camps/barbarian_building.h"
#include "features/allies/camps/barbarian_invade_view.h"
#include "features/allies/camps/barbecue_ingredient_panel.h"
#include "features/allies/camps/barbecue_view.h"
#include "features/allies/camps/exterminate_bandit_view.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "features/allies/fishing/fish_view.h"
#include "features/allies/hub/activity_hub_view.h"
#include "features/allies/hub/advance_ally_view.h"
#include "features/allies/hub/ally_output_view.h"
#include "features/allies/hub/evaluate_view.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/friend.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite.h"

// The ally activities, as a player in Wancheng with one ally finds them.
namespace vt::screenshot {
namespace {

using namespace allies;

// The first member has User_id 0 here. Both places that use this text replace it with the running
// player's id, and both count on that member coming first.
constexpr const char* kGroup =
    R"({"RespType":0,"Dungeon_id":3,"Ally_msg":"Hold the gate at dusk and share the grain.","UserListResponse":[{"Dungeon_id":3,"User_id":0,"User_name":"Liu Xuan","Icon":10005,"Level":32,"Online_state":1,"Leader":true,"Dungeon_ranking":3,"State":true,"Fighting_long":982000,"IsPrivilegeCard":2},{"Dungeon_id":3,"User_id":1002,"User_name":"Sun Ce","Icon":1,"Level":38,"Online_state":0,"Offline_time":"Offline for 2 hours","Dungeon_ranking":2,"Fighting_long":251200,"IsPrivilegeCard":1}]})";
// Unlike kGroup, this one is handed over as parsed, so its first user keeps User_id 0.
constexpr const char* kMatch =
    R"({"RespType":2,"Dungeon_id":3,"IsOneAlly":1,"MatchingResponse":{"Dungeon_id":3,"Image":6806401,"Msg":"Guan Yinping and Sun Ce share Wancheng with you now."},"UserListResponse":[{"Dungeon_id":3,"User_id":0,"User_name":"Liu Xuan","Icon":10005},{"Dungeon_id":3,"User_id":1003,"User_name":"Guan Yinping","Icon":13},{"Dungeon_id":3,"User_id":1002,"User_name":"Sun Ce","Icon":1}]})";
constexpr const char* kFound =
    R"({"RespType":5,"UserListResponse":[{"Dungeon_id":3,"User_id":1003,"User_name":"Guan Yinping"},{"Dungeon_id":3,"User_id":1004,"User_name":"Guan Suo"},{"Dungeon_id":3,"User_id":1005,"User_name":"Guan Xing"}]})";
// Three bandits of the lair: one to fight, one beaten with its award to take, one taken.
constexpr const char* kBandits =
    R"J({"RespType": 1, "DungeonId": 3, "AllAwardState": 1, "AllAward": [{"Type": 1, "Resource": "Silver", "Resource_id": 1001, "Icon": 2002, "Num": 5000}], "RobberInfoList": [{"Title": "Chief", "UserId": 9001, "Name": "Zhang Jiao", "Icon": 6906101, "Fighting": 128000, "AwardState": 0, "FightState": 0, "Fight_id": 0, "GeneralList": [{"General_id": 190001, "Name": "Turban rebel", "Icon": 6801311, "General_instance_id": 0, "Level": 40}, {"General_id": 190002, "Name": "Turban archer", "Icon": 6801312, "General_instance_id": 0, "Level": 40}, {"General_id": 190003, "Name": "Turban rider", "Icon": 6801313, "General_instance_id": 0, "Level": 40}]}, {"Title": "Lieutenant", "UserId": 9002, "Name": "Zhang Bao", "Icon": 6906102, "Fighting": 96000, "AwardState": 1, "FightState": 2, "Fight_id": 5501, "GeneralList": [{"General_id": 190004, "Name": "Turban rebel", "Icon": 6801311, "General_instance_id": 0, "Level": 38}, {"General_id": 190005, "Name": "Turban archer", "Icon": 6801312, "General_instance_id": 0, "Level": 38}]}, {"Title": "Raider", "UserId": 9003, "Name": "Zhang Liang", "Icon": 6906103, "Fighting": 88000, "AwardState": 2, "FightState": 2, "Fight_id": 5502, "GeneralList": [{"General_id": 190008, "Name": "Turban rebel", "Icon": 6801311, "General_instance_id": 0, "Level": 36}]}]})J";
// One blocked player is online and one offline, so the list shows both states.
constexpr const char* kBlocked =
    R"({"RespType":0,"FocusOnNum":0,"MaxFocusOnNum":0,"FansNum":0,"BrackFriendList":[{"FriendType":1,"User_id":1007,"UserName":"Ma Dai","Icon":4,"PlayerLevel":30,"Sex":1,"IsOnLine":true},{"FriendType":1,"User_id":1008,"UserName":"Wei Yan","Icon":5,"PlayerLevel":33,"Sex":1,"IsOnLine":false}]})";

// Makes an empty T and parses the text into it. T appears in no argument, so each call has to name
// it, and it must be the record whose fields the text spells. A new record each time means callers
// may change theirs freely.
template <class T>
Ptr<T> Read(const char* text) {
  auto record = MakePtr<T>();
  protocol::RecordJson::Read(text, *record);
  return record;
}

// Wraps the loading of a scene and the filling of its view in one closure. View has to be named at
// the call, since it cannot be deduced from a lambda passed as a std::function.
template <class View>
std::function<void()> Loaded(int sceneId, std::function<void(View&)> fill) {
  // Both captures are copies, because the closure runs after Loaded has returned and its
  // parameters are gone. The inner callback copies `fill` again for the same reason: the load may
  // finish later.
  return [sceneId, fill] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [fill](const Ref<resources::IVTSceneViewer>& v) {
          // When the loaded screen is not a View the cast is null and `fill` is not called, so
          // fillers can take a reference and need no test of their own.
          if (auto view = RefCast<View>(v)) fill(*view);
        }));
  };
}

// Two ways of opening: the first three cases load the scene and fill its view from here, the rest
// jump by a text and fill nothing themselves.
std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    case DialogView::kSceneId:
      return Loaded<DialogView>(sceneId, [](DialogView& view) {
        view.Show(DialogView::Confirm, "Invite Guan Yinping to be your ally?", nullptr, nullptr,
                  nullptr, nullptr);
      });
    case FindPlayerListView::kSceneId:
      return Loaded<FindPlayerListView>(sceneId, [](FindPlayerListView& view) {
        // Hands over only the user list, three players whose names all begin with Guan, as a
        // search would find them.
        view.SetResponse(Read<messages::VTQ_DungeonAllyAllResponse>(kFound)->UserListResponse());
      });
    case BarbarianInvadeView::kSceneId:
      return Loaded<BarbarianInvadeView>(sceneId, [](BarbarianInvadeView& view) {
        view.ShowAllyStoryDialog(
            "Barbarians besiege Wancheng. Ask your allies to ride out with you.");
        // A list of its own, so a third ally can be added without growing the parsed answer. It
        // still holds that answer's records, so the setters below change those.
        auto allies = List<Ptr<messages::VTQ_DungeonAllyUserResponse>>::Make();
        for (const auto& ally :
             Read<messages::VTQ_DungeonAllyAllResponse>(kGroup)->UserListResponse())
          allies.Add(ally);
        // Indexes 0 and 1 exist because kGroup lists two members; shorten that text and these
        // lines have to change.
        allies[0]->SetUser_id(app::VTUserInfo::GameUserId);
        // The three allies end with 3, 2 and 0 helps, so the screen shows different counts, among
        // them none. kGroup has no such field, so it is set here for the first two.
        allies[0]->SetHelp_times(3);
        allies[1]->SetHelp_times(2);
        auto third = Read<messages::VTQ_DungeonAllyUserResponse>(
            R"({"Dungeon_id":3,"User_id":1003,"User_name":"Guan Yinping","Icon":13,"Help_times":0})");
        // Added before ShowAllies, so the view gets the complete list of three in one call.
        allies.Add(third);
        view.ShowAllies(allies);
      });
    // The jump's Request is JSON inside a string inside JSON, which explains the growing
    // backslashes. The Sid is a literal beside the case's constant, so the two must be kept equal
    // by hand.
    case FishView::kSceneId:
      return [] {
        resources::SceneMgr::Instance()->Goto(
            R"({"Items":[{"Sid":6807010,"Request":"{\"RequestType\":250,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
      };
    case BarbecueView::kSceneId:
      return [] {
        resources::SceneMgr::Instance()->Goto(
            R"({"Items":[{"Sid":6804700,"Request":"{\"RequestType\":215,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
      };
    case AlliedForcesCrusadeView::kSceneId:
      return [] {
        resources::SceneMgr::Instance()->Goto(
            R"({"Items":[{"Sid":6807030,"Request":"{\"RequestType\":220,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
      };
    // This jump carries no Request, only an ExtraId of 2 beside the scene.
    case ActivityHubView::kSceneId:
      return
          [] { resources::SceneMgr::Instance()->Goto(R"({"Items":[{"Sid":69011,"ExtraId":2}]})"); };
    case EvaluateView::kSceneId:
      return [] {
        resources::SceneMgr::Instance()->Goto(
            R"({"Items":[{"Sid":6807020,"Request":"{\"RequestType\":203,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
      };
    // The keys are in lower case here, and the number 3 travels as a string in msg.
    case AllyOutputView::kSceneId:
      return
          [] { resources::SceneMgr::Instance()->Goto(R"({"items":[{"sid":68063,"msg":"3"}]})"); };
    // Becomes an empty std::function, which must be tested before it is called.
    default: return nullptr;
  }
}

// Chooses the record type along with the text, since each of the two screens is answered by a
// different one.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == BlackListView::kSceneId) return Read<messages::MyFriendsResponse>(kBlocked);
  if (sceneId == ExterminateBanditView::kSceneId) {
    return Read<messages::VTQ_AnnihilateRobberResponse>(kBandits);
  }
  return nullptr;
}

// Answers for one component id only; null tells the caller there is no dialog to show for the
// others.
Ptr<resources::VTDialogItem> DialogItem(int component) {
  if (component != AllyResponseView::kComponentId) return nullptr;
  auto item = MakePtr<resources::VTDialogItem>();
  // The item carries both the id and the data, so the id set here has to be the one the record
  // belongs to.
  item->componentId = component;
  item->data = Read<messages::VTQ_DungeonAllyAllResponse>(kMatch);
  return item;
}

// The own grill: three relishes, the first one's six dishes, one rolled; an ally's roasting boar.
constexpr const char* kGrill =
    R"({"RespType": 8, "BarbecueTypeInfoList": [{"Id": 1, "Name": "Pine salt", "Desc": "Plain dishes, quickly done"}, {"Id": 2, "Name": "Wild honey", "Desc": "Sweet dishes of the hills"}, {"Id": 3, "Name": "Sichuan pepper", "Desc": "Rare dishes, long roasting"}],
        "BarbecueRefreshInfo": {"RefreshNum": 1, "MaxRefreshNum": 5, "RefreshId": 3104, "BarbecueId": 0, "FreeNum": 0,
          "BarbecueConsume": {"Type": 1, "Resource": "Silver", "Num": 200, "Icon": 2001, "Resource_id": 2001},
          "RefreshConsume": {"Type": 1, "Resource": "Silver", "Num": 100, "Icon": 2001, "Resource_id": 2001},
          "BarbecueResource": [{"Type": 3, "Resource": "Roast boar", "Num": 1, "Icon": 1041, "Resource_id": 3101, "Trait": 1},
            {"Type": 3, "Resource": "Pine fish", "Num": 1, "Icon": 1042, "Resource_id": 3102, "Trait": 2},
            {"Type": 3, "Resource": "Honey duck", "Num": 1, "Icon": 1044, "Resource_id": 3103, "Trait": 3},
            {"Type": 3, "Resource": "Spiced lamb", "Num": 1, "Icon": 1045, "Resource_id": 3104, "Trait": 2},
            {"Type": 3, "Resource": "Tiger loin", "Num": 1, "Icon": 1046, "Resource_id": 3105, "Trait": 4},
            {"Type": 3, "Resource": "Millet cake", "Num": 1, "Icon": 1047, "Resource_id": 3106, "Trait": 1}]},
        "AllyBonfireInfoList": [{"Userid": 2002, "UserName": "Cao Ren", "Icon": 190001, "Countdown": 300, "State": 0, "MaxCountdown": 600,
          "ItemResource": {"Type": 3, "Resource": "Roast boar", "Num": 1, "Icon": 1041, "Resource_id": 3101, "Trait": 1,
            "ItemDetail": {"ItemId": 3101, "GoodsName": "Roast boar", "IconID": 1041, "Trait": 1, "Description": "A haunch slow roasted over pine; every ally at the fire eats from it."}}}]})";

// The barbarian camp's life bar (a bar and the camp's mark, nothing else), as a camp under attack
// shows it: 60 of its 100 barbarians left.
void ShowLifeBar(const Ref<engine::SceneObject>& part) {
  using Camp = BarbarianBuilding;
  // A reference table can sit on many kinds of part, so finding one proves little. The bar is
  // recognised step by step: the table, then both named elements, then the sprite on the mark.
  Ref<core::IVTRefData> bar = part->GetComponent<core::IVTRefData>();
  if (!bar || !bar->Exist(Camp::LifeSlider) || !bar->Exist(Camp::AttackMark)) return;
  Ref<ui::UISprite> mark = bar->GetEngineElement<ui::UISprite>(Camp::AttackMark);
  // The last test: a part with the same two element names but another sprite is left untouched.
  if (!mark || mark->spriteName() != "camp") return;
  // The slider takes a share, not a count: 60 of 100 is 0.6. It is set before the bar is made
  // visible.
  ui::VTRefDataExtension::SetSliderValue(*bar, Camp::LifeSlider, 0.6f);
  core::VTRefDataBaseExtension::SetVisible(*bar, Camp::LifeSlider, true);
  core::VTRefDataBaseExtension::SetVisible(*bar, Camp::AttackMark, true);
}

// Tries each known component in turn, independently of the others, so one object may be filled by
// several branches. `part` must not be null.
void Part(const Ref<engine::SceneObject>& part) {
  // Called for every part; the function itself turns away those that are not a life bar.
  ShowLifeBar(part);
  if (auto grill = part->GetComponent<MyBarbecueIngredientPanel>()) {
    auto reply = Read<messages::VTQ_BonfireBarbecueResponse>(kGrill);
    // The relishes go in first, then the dishes of the current one. Both come from the same
    // answer, so the dish rolled, RefreshId 3104, is among the six listed.
    grill->Init(reply->BarbecueTypeInfoList());
    grill->FillDishesList(reply->BarbecueRefreshInfo());
  }
  if (auto ally = part->GetComponent<BarbecueIngredientPanel>()) {
    // The same text as for the player's own grill, but only its ally section is used: the boar
    // with 300 of 600 left, halfway done.
    auto reply = Read<messages::VTQ_BonfireBarbecueResponse>(kGrill);
    // Init takes the panel kind as an int, hence the cast from the enum.
    ally->Init(static_cast<int>(BarbecueView::SubPanelType::Other),
               reply->AllyBonfireInfoList()[0]);
  }
  if (auto spot = part->GetComponent<FishGroup>()) {
    auto shoal = MakePtr<messages::FishingInfo>();
    // The same index as given to FistInit below; the two calls describe one spot, so change them
    // together.
    shoal->SetIndex(6);
    shoal->SetFishNumber(4);
    shoal->SetPercentage(protocol::String("10%"));
    // Set before both initialising calls, so the unit is in place when they run. Its leading space
    // keeps it apart from a number: "4 fish".
    spot->Unit = " fish";
    spot->FistInit(6);
    spot->Init(shoal);
  }
  // A fish alone gets only its direction; number and share belong to the group handled above.
  if (auto fish = part->GetComponent<Fish>()) fish->SetDir(FishView::FishDir::Left);
  if (auto panel = part->GetComponent<AdvanceAllyView>()) {
    auto group = Read<messages::VTQ_DungeonAllyAllResponse>(kGroup);
    // The first member is the player looking at the screen.
    group->UserListResponse()[0]->SetUser_id(app::VTUserInfo::GameUserId);
    // Comes after the id is replaced, so the panel is never given the text's User_id 0 for the
    // player.
    panel->SetVTThriftData(group);
  }
}

}  // namespace

// The only function visible outside this source. It sets all four callbacks, `item` included,
// because one ally screen is shown as a dialog.
FeatureSamples AlliesSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  samples.item = DialogItem;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
