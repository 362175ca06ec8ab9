/*
 * Answers a scene id with a closure that loads that family screen and then fills it with sample
 * content. Opening picks the case, Loaded wraps the load and the cast, and the small builders
 * parse the JSON constants into fresh records. Most screens are handed a record or lines directly,
 * while the concubine list and the children interaction list send a request and depend on its
 * answer. HoldChildren and HoldPendants instead write to the GeneralMgr and PlayerBagMgr
 * singletons, so what they store outlives the screen that wanted it.
 */
#include "feature_samples.h"
#include "features/family/children/child_up_star_all_ability_view.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_dispatch_view.h"
#include "features/family/hangup/child_hook_view.h"
#include "features/family/harem/belle_data.h"
#include "features/family/harem/concubine_attribute_view.h"
#include "features/family/harem/concubine_children_interaction_list_view.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_list_view.h"
#include "features/family/harem/concubine_up_lv_view.h"
#include "features/family/harem/concubine_view.h"
#include "features/family/harem/harem_entry_view.h"
#include "protocol/family/child_family.h"
#include "protocol/family/child_growth.h"
#include "protocol/family/children_bandit.h"
#include "protocol/family/concubine.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"

// The harem as a lord with two concubines won finds it: Diao Chan at 40 of 100 favour.
namespace vt::screenshot {
namespace {

using namespace family;

// The parts of this record lean on each other. Event_id 101 names the first entry of
// BelleEventList, which the event screen takes by position, and Resource_id 1301 is the item that
// kPendants puts in the bag. The children's names and icons are repeated in kChildren, so change
// them in both places.
constexpr const char* kDiaoChan =
    R"({"Id": 1, "Name": "Diao Chan", "Icon": 1, "Image": 6090001, "RelationName": "Acquaintance", "RelationLevel": 150, "State": 1, "FavorDegree": 40, "MaxFavorDegree": 100, "AttrList": {"0": ["Charm +120", "Grace +80"], "1": ["Generals' attack +2%"]}, "BelleDesc": "A singer of the palace whose songs calm the court.", "CurrentAttr": "Generals' attack +2%", "NextAttr": "Generals' attack +4%", "UpdateResources": [{"Resource": {"Type": 0, "Resource": "Jade pendant", "Num": 1, "Icon": 1064, "Trait": 3, "Resource_id": 1301, "ItemDetail": {"InstanceID": 0, "ItemId": 1301, "GoodsName": "Jade pendant", "Trait": 3, "Type": 1, "IconID": 1064, "Price": 0, "RequiredLevel": 0, "Description": "A pendant of green jade, a gift she treasures.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}, "FavorDegree": 10, "BttonName": "Give"}, {"Resource": {"Type": 0, "Resource": "Book of poems", "Num": 1, "Icon": 1054, "Trait": 2, "Resource_id": 1302, "ItemDetail": {"InstanceID": 0, "ItemId": 1302, "GoodsName": "Book of poems", "Trait": 2, "Type": 1, "IconID": 1054, "Price": 0, "RequiredLevel": 0, "Description": "A bound book of poems, a gift for a lady of letters.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}, "FavorDegree": 25, "BttonName": "Give"}], "RelationMaxLevel": 5, "Clan_id": 0, "NextRelationName": "Confidante", "Event_id": 101, "Back_img": 6090001, "ChildrenDataList": [{"Name": "Liu Xin", "Icon": 600001, "Sex": 1}, {"Name": "Liu Mei", "Icon": 600002, "Sex": 2}], "BelleEventList": [{"Id": 101, "Name": "Moonlit song", "Image": 6090102, "Describe": "She waits for you by the lotus pond, a song ready on her lips.", "State": 0, "Belle_id": 1, "RewardDesc": "Her rank rises when this event is done.", "BreachState": false, "AwardList": [{"Id": 1, "Name": "Her favour", "Complete": 40, "Total": 100, "Type": 1}, {"Id": 2, "Name": "Coins for the musicians", "Complete": 0, "Total": 1, "Type": 2, "ResourceList": [{"Type": 1, "Resource": "Coins", "Num": 100000, "Icon": 2001, "Trait": 1}]}], "ResourceList": [{"Type": 0, "Resource": "Jade pendant", "Num": 1, "Icon": 1064, "Trait": 3, "Resource_id": 1301, "ItemDetail": {"InstanceID": 0, "ItemId": 1301, "GoodsName": "Jade pendant", "Trait": 3, "Type": 1, "IconID": 1064, "Price": 0, "RequiredLevel": 0, "Description": "A pendant of green jade, a gift she treasures.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}]}, {"Id": 100, "Name": "First meeting", "Image": 6090101, "Describe": "She waits for you by the lotus pond, a song ready on her lips.", "State": 1, "Belle_id": 1, "RewardDesc": "Her rank rises when this event is done.", "BreachState": false, "AwardList": [{"Id": 1, "Name": "Her favour", "Complete": 1, "Total": 1, "Type": 0}], "ResourceList": [{"Type": 0, "Resource": "Jade pendant", "Num": 1, "Icon": 1064, "Trait": 3, "Resource_id": 1301, "ItemDetail": {"InstanceID": 0, "ItemId": 1301, "GoodsName": "Jade pendant", "Trait": 3, "Type": 1, "IconID": 1064, "Price": 0, "RequiredLevel": 0, "Description": "A pendant of green jade, a gift she treasures.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}]}]})";

// A child's star abilities: two unlocked, one still locked.
constexpr const char* kStarAbilities =
    R"({"StarLvl": 6, "NextStarLvl": 7, "Special_addStr": [{"Skill_id": 1, "Skill_name": "Young Tiger", "Desc": "Attack +5% in the first round.", "Skill_icon": 151, "State": 1, "StarLvl": 2}, {"Skill_id": 2, "Skill_name": "Steady Hand", "Desc": "Defence +8% while the leader stands.", "Skill_icon": 151, "State": 1, "StarLvl": 5}, {"Skill_id": 3, "Skill_name": "Dragon Heart", "Desc": "Strikes twice when the enemy is below half health.", "Skill_icon": 151, "State": 0, "StarLvl": 8}]})";

// Parses the text anew on each call, so a screen that alters its record leaves the next caller's
// untouched.
Ptr<messages::BelleData> DiaoChan() {
  auto belle = MakePtr<messages::BelleData>();
  // Read fills the record in place and nothing here looks at its outcome, so a mistake in the text
  // shows up only as wrong or absent content on the screen.
  protocol::RecordJson::Read(kDiaoChan, *belle);
  return belle;
}

// Only builds the closure; no scene is loaded until the caller runs it. View has to be named at
// the call, because it can't be deduced from a lambda, and naming it lets the lambda convert to
// std::function.
template <class View>
std::function<void()> Loaded(int sceneId, std::function<void(View&)> fill) {
  // Both captures are copies, since the closure runs after Loaded has returned and its parameters
  // are gone.
  return [sceneId, fill] {
    // The inner callback takes its own copy of fill too, so it does not depend on the outer
    // closure still being alive when the load ends.
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [fill](const Ref<resources::IVTSceneViewer>& v) {
          // When the loaded viewer is not a View the cast gives nothing and fill is skipped,
          // leaving the screen as it loaded. A fill function can therefore count on a real view.
          if (auto view = RefCast<View>(v)) fill(*view);
        }));
  };
}

// The tasks the hang-up hands its dispatch: one to choose children for, one under way, one done.
constexpr const char* kTasks[] = {R"({"Task_id": 2, "Task_name": "Scout the pass", "Icon": 6901632, "Consume_sencond": 3600, "State": 1, "Trait": 1, "ItemCondition": [{"Type": 0, "Resource": "Jade pendant", "Num": 1, "Icon": 1064, "Trait": 3, "Resource_id": 1301, "ItemDetail": {"InstanceID": 0, "ItemId": 1301, "GoodsName": "Jade pendant", "Trait": 3, "Type": 1, "IconID": 1064, "Price": 0, "RequiredLevel": 0, "Description": "A pendant of green jade, a gift she treasures.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}], "ConsumeCondition": [{"Type": 0, "Resource": "Book of poems", "Num": 1, "Icon": 1054, "Trait": 2, "Resource_id": 1302, "ItemDetail": {"InstanceID": 0, "ItemId": 1302, "GoodsName": "Book of poems", "Trait": 2, "Type": 1, "IconID": 1054, "Price": 0, "RequiredLevel": 0, "Description": "A bound book of poems, a gift for a lady of letters.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}]})", R"({"Task_id": 1, "Task_name": "Escort a caravan", "Icon": 6901632, "Consume_sencond": 4800, "State": 2, "Button": "Recall", "Trait": 1, "ItemCondition": [{"Type": 0, "Resource": "Jade pendant", "Num": 1, "Icon": 1064, "Trait": 3, "Resource_id": 1301, "ItemDetail": {"InstanceID": 0, "ItemId": 1301, "GoodsName": "Jade pendant", "Trait": 3, "Type": 1, "IconID": 1064, "Price": 0, "RequiredLevel": 0, "Description": "A pendant of green jade, a gift she treasures.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}]})",
                                  R"({"Task_id": 5, "Task_name": "Hunt in the reeds", "Icon": 6901632, "Consume_sencond": 0, "State": 3, "Trait": 2, "ItemCondition": [{"Type": 0, "Resource": "Book of poems", "Num": 1, "Icon": 1054, "Trait": 2, "Resource_id": 1302, "ItemDetail": {"InstanceID": 0, "ItemId": 1302, "GoodsName": "Book of poems", "Trait": 2, "Type": 1, "IconID": 1054, "Price": 0, "RequiredLevel": 0, "Description": "A bound book of poems, a gift for a lady of letters.", "SingleGoodsType": 0, "IsCanUse": false, "IsCanSellNpc": false, "IconID2": 0}}]})"};

// The two children the player may send.
constexpr const char* kChildren[] = {
    R"({"General_id": 600001, "Name": "Liu Xin", "Level": 12, "Icon": 600001, "Image": 600001, "Category_id": 1, "Clan": 2, "GeneralType": 1, "Potential": 3, "Trait": 3, "Star_lvl": 2, "General_fighting_capacity_long": 5200})",
    R"({"General_id": 600002, "Name": "Liu Mei", "Level": 12, "Icon": 600002, "Image": 600002, "Category_id": 1, "Clan": 2, "GeneralType": 1, "Potential": 3, "Trait": 4, "Star_lvl": 1, "General_fighting_capacity_long": 4800})"};

// The hang-up's bandits as its answer brings them: their leader and the quick kill.
constexpr const char* kBandit =
    R"({"Dungeon_general_id":7001,"Dungeon_general_name":"Bandits of the hills","ItemConditionList":[{"Type":0,"Resource":"Jade pendant","Num":1,"Icon": 1064,"Trait":3,"Resource_id":1001},{"Type":0,"Resource":"Book of poems","Num":1,"Icon":1054,"Trait":2,"Resource_id":1002}],"LeaderItemConditionList":[{"Type":0,"Resource":"Book of poems","Num":1,"Icon":1054,"Trait":2,"Resource_id":1002}],"Leader_icon":6901640,"Leader_name":"Zhang the Scar","Required_level":10,"HangUpSecond":620,"AllSecond":28800,"Additive_description":"The longer they hunt the more they bring.","FastKillNum":2,"FastKillState":0,"KillResource":[{"Type":0,"Resource":"Jade pendant","Num":1,"Icon": 1064,"Trait":3,"Resource_id":1001}],"FastResource":[{"Type":0,"Resource":"Jade pendant","Num":1,"Icon": 1064,"Trait":3,"Resource_id":1001},{"Type":0,"Resource":"Book of poems","Num":1,"Icon":1054,"Trait":2,"Resource_id":1002}]})";

// One record serves both the challenge screen and the quick challenge screen, each parsing its own
// copy. It stands at 620 of 28800 seconds hunted, with the leader and the quick kill's resources
// both present.
Ptr<messages::ChildrenKillBandit> Bandit() {
  auto bandit = MakePtr<messages::ChildrenKillBandit>();
  protocol::RecordJson::Read(kBandit, *bandit);
  return bandit;
}

// Keeps the order of kTasks, so the list runs through task ids 2, 1 and 5 with states 1, 2 and 3.
List<Ptr<messages::ChildrenTask>> Tasks() {
  auto tasks = List<Ptr<messages::ChildrenTask>>::Make();
  // The loop takes its length from the array, so a task added to kTasks needs no change here.
  for (const char* text : kTasks) {
    auto task = MakePtr<messages::ChildrenTask>();
    protocol::RecordJson::Read(text, *task);
    tasks.Add(task);
  }
  return tasks;
}

// The starting bag's jade pendants, the first of Diao Chan's favour items; she takes no book of
// poems the player holds.
constexpr const char* kPendants =
    R"({"InstanceID":530,"ItemId":1301,"Type":1,"Nums":6,"Index":24,"ItemDetail":{"InstanceID":0,"ItemId":1301,"GoodsName":"Jade pendant","Trait":3,"Type":1,"IconID":1004,"Price":0,"RequiredLevel":1,"Description":"A pendant of green jade, a gift she treasures.","SingleGoodsType":0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}})";

// Callers run this before they hand the view its record, so that the pendants are in the store
// when the view first looks. By the sample's numbers the six pendants are just enough: at 10
// favour each, 40 + 6 × 10 = 100, the maximum.
void HoldPendants() {
  auto stack = MakePtr<messages::VTQ_BagResponse>();
  protocol::RecordJson::Read(kPendants, *stack);
  auto bag = List<Ptr<messages::VTQ_BagResponse>>::Make();
  bag.Add(stack);
  state::PlayerBagMgr::Instance()->Init(bag, true);
}

// The two children of the lord's store.
void HoldChildren() {
  // Each child goes to the store on its own, under ids 600001 and 600002. The same two are sent
  // again whenever another opening calls this, so the ids have to stay fixed and distinct.
  for (const char* text : kChildren) {
    auto child = MakePtr<messages::VTQ_GeneralResponse>();
    protocol::RecordJson::Read(text, *child);
    state::GeneralMgr::Instance()->Update(child);
  }
}

// The case labels are the views' own kSceneId constants, so two views sharing an id would fail to
// compile rather than hide one another.
std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    case ConcubineChildrenInteractionListView::kSceneId:
      // No record is handed over: the 1 is the Id that kDiaoChan carries, and the rows depend on
      // the answer to this request. It is sent from the load callback, so the view exists before
      // an answer can come.
      return Loaded<ConcubineChildrenInteractionListView>(
          sceneId,
          [](ConcubineChildrenInteractionListView&) { SendFamily(AskConcubineChildren, 1); });
    case HaremEntryView::kSceneId:
      // The lord whose harem counts two children holds them: their button is live.
      return Loaded<HaremEntryView>(sceneId, [](HaremEntryView&) { HoldChildren(); });
    case ChildHookDispatchView::kSceneId:
      return Loaded<ChildHookDispatchView>(sceneId, [](ChildHookDispatchView& view) {
        // The children are stored before the tasks are shown and one is opened, because choosing
        // children needs some to choose from.
        HoldChildren();
        view.Init(Tasks(), false);
        view.SetConsumable(nullptr);
        // The player opens the task still to choose children for.
        for (const Ref<ChildHookDispatchItem>& row : view.childHookDispatchItems) {
          // The row is found by its state, not its position, so kTasks may be reordered. Rows that
          // are null or have no Resp are passed over, and if none is TaskNew the list simply stays
          // as it is.
          if (row && row->Resp && row->Resp->State() == TaskNew) {
            // Returning here opens one task at most, and keeps the loop from going on over rows
            // that the call may have changed.
            return row->_OnFunction(ChildHookDispatchItem::OpenKey);
          }
        }
      });
    case ConcubineAttributeView::kSceneId:
      // The lines the concubine list's answer brings.
      return Loaded<ConcubineAttributeView>(sceneId, [](ConcubineAttributeView& view) {
        // The first two lines repeat CurrentAttr and the first attribute in kDiaoChan, so the two
        // screens agree.
        view.Init(List<protocol::String>{"Generals' attack +2%", "Charm +120",
                                         "Generals' defence +1%", "Troops +150"});
      });
    case ChildHookChallengeView::kSceneId:
      return Loaded<ChildHookChallengeView>(
          sceneId, [](ChildHookChallengeView& view) { view.Init(Bandit()); });
    case ChildHookQuikChallengeView::kSceneId:
      return Loaded<ChildHookQuikChallengeView>(
          sceneId, [](ChildHookQuikChallengeView& view) { view.Init(Bandit()); });
    case ConcubineListView::kSceneId:
      // Like the children interaction list, this screen is filled by an answer and not by a sample
      // record, so the view argument stays unused.
      return Loaded<ConcubineListView>(sceneId,
                                       [](ConcubineListView&) { SendFamily(AskConcubines); });
    case ConcubineView::kSceneId:
      return Loaded<ConcubineView>(sceneId, [](ConcubineView& view) {
        // The record goes in before the animation call, so the view already has its content by
        // then.
        view.Init(DiaoChan());
        view.OpenViewAnimation(false);
      });
    case ConcubineEventView::kSceneId:
      return Loaded<ConcubineEventView>(sceneId, [](ConcubineEventView& view) {
        HoldPendants();
        // Kept in a local because the event and the level panel must come from the same record.
        auto belle = DiaoChan();
        // Takes the first event, id 101, which is the one Event_id points to; the second is the
        // first meeting, id 100. The index is not checked, so the sample must keep at least one
        // event.
        view.Resp = belle->BelleEventList()[0];
        // UpdateData takes no argument, so Resp has to be set on the view before this call.
        view.UpdateData();
        view.UpdateLvPanelData(belle, false);
      });
    case ConcubineUpLVView::kSceneId:
      return Loaded<ConcubineUpLVView>(sceneId, [](ConcubineUpLVView& view) {
        // Same order as for the event screen: the bag is stocked first, then the view is given its
        // record.
        HoldPendants();
        view.Init(DiaoChan());
      });
    case ChildUpStarAllAbilityView::kSceneId:
      return Loaded<ChildUpStarAllAbilityView>(sceneId, [](ChildUpStarAllAbilityView& view) {
        // At star level 6 the abilities of levels 2 and 5 are marked unlocked and the one of level
        // 8 is not. The next level, 7, would still fall short of it, so keep each State in line
        // with StarLvl when editing the text.
        auto advance = MakePtr<messages::ChildrenAdvanceInfo>();
        protocol::RecordJson::Read(kStarAbilities, *advance);
        view.Init(advance);
      });
    case ConcubineEventListView::kSceneId:
      return Loaded<ConcubineEventListView>(
          sceneId, [](ConcubineEventListView& view) { view.Init(DiaoChan()); });
    default: break;
  }
  // Becomes an empty std::function, which tests as false and tells the caller that the id belongs
  // to another feature.
  return nullptr;
}

}  // namespace

FeatureSamples FamilySamples() {
  FeatureSamples samples;
  // Only this hook is set. The others stay empty, and calling an empty std::function throws, so a
  // caller has to test each one first.
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
