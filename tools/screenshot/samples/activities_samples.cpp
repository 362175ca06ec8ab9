/*
 * Provides fixed example states for a group of timed activity screens, so that each can be opened
 * or drawn with content in it. The work is split by what the caller holds: Opening and
 * ScreenRecord take a scene id and return nothing for an id they do not know, while Part takes a
 * scene object and fills the components it finds there. The states are JSON texts parsed into
 * protocol records at the moment of use, apart from the recharge ladder, which is built in code,
 * and the scenes opened by a jump text, which carry only a request.
 */
#include "feature_samples.h"
#include "features/activities/dice/today_recharge_view.h"
#include "features/activities/games/answer_view.h"
#include "features/activities/games/consume_card_view.h"
#include "features/activities/games/exchange_view.h"
#include "features/activities/games/general_one_vs_view.h"
#include "features/activities/games/speed_pairup_view.h"
#include "features/activities/games/spelling_idiom_view.h"
#include "features/activities/games/turn_card_view.h"
#include "features/activities/hub/fortune_god_panel.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/sign_in_calendar_panel.h"
#include "features/activities/hub/zodiac_collection_panel.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/zodiac.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"

// The timed activities and mini-games, as a player finds them on opening.
namespace vt::screenshot {
namespace {

using activities::TodayRechargeView;

// Today's recharge as the dice march opens it: a ladder of three steps, the amount paid from the
// lord's attributes.
std::function<void()> Opening(int sceneId) {
  // The only scene here that is loaded with a callback filling its view; the ones below go through
  // a jump text. Each branch returns a closure instead of opening at once, so nothing loads until
  // the caller runs it.
  if (sceneId == TodayRechargeView::kSceneId) {
    return [] {
      // The view does not exist until the load has finished, so its data can only be set inside
      // the callback, not after this call.
      resources::SceneMgr::Instance()->LoadAsync(
          TodayRechargeView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
            // The loaded screen arrives as the general viewer interface. When it is not a
            // TodayRechargeView the cast gives null, and the callback leaves without filling
            // anything.
            auto view = RefCast<TodayRechargeView>(v);
            if (!view) return;
            auto steps = List<Ptr<messages::PayGoldProgress>>::Make();
            // Each pair is the amount to pay and the bonus for it: 100 brings 10, 300 brings 40,
            // 600 brings 100. The first entry must spell out std::pair, because the bare braces
            // after it have no type from which the list's element type could be deduced.
            for (auto [need, bonus] : {std::pair{100, 10}, {300, 40}, {600, 100}}) {
              // A new record for each pass: the list holds pointers, so one record reused for the
              // three steps would show 600 and 100 three times.
              auto step = MakePtr<messages::PayGoldProgress>();
              step->SetNeedPay(need);
              step->SetGiveAwayNum(bonus);
              steps.Add(step);
            }
            view->SetPayGoldProgresses(steps);
            // The unit brings its own leading space, so an amount joined straight to it reads "100
            // gold" and not "100gold".
            view->SetMoneyUnit(" gold");
          }));
    };
  }
  // The scene is tested by its constant but opened by the literal Sid in the jump text, so a
  // change to the constant does not reach the text and both have to be edited together. The same
  // holds for the jumps below.
  if (sceneId == activities::ExchangeView::kSceneId) {
    return [] {
      // The text is JSON nested three deep: the item's Request is a string holding an object,
      // whose own Request is again a string holding {"reqType":0}. Each level escapes the quotes
      // of the one inside it, hence \" and then \\\". The raw literal passes these backslashes on
      // unchanged; in an ordinary literal each would have to be doubled.
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907910,"Request":"{\"RequestType\":254,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  // Same shape as the exchange jump, with its own Sid and RequestType. The request types do not
  // run in step with the Sids: 6907911 goes with 236, 6907912 with 234 and 6907913 with 235, so a
  // copied block needs both numbers set.
  if (sceneId == activities::TurnCardView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907911,"Request":"{\"RequestType\":236,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  if (sceneId == activities::AnswerView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907912,"Request":"{\"RequestType\":234,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  if (sceneId == activities::ConsumeCardView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907913,"Request":"{\"RequestType\":235,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  // From here the types follow the exchange's 254: the pair-up asks with 255 and the idiom
  // spelling with 256.
  if (sceneId == activities::SpeedPairupView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907914,"Request":"{\"RequestType\":255,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  if (sceneId == activities::SpellingIdiomView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":6907915,"Request":"{\"RequestType\":256,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  // Gives an empty std::function. Calling one throws std::bad_function_call, so the caller has to
  // test the result before running it.
  return nullptr;
}

// The zodiac panel, shown on its own, with the state its request is answered with.
constexpr const char* kZodiacState =
    R"({"RespType":0,"Name":"The Zodiac Hunt","ZodiacAwardList":[{"Required_num":10,"State":2,"AwardBoxIcon":6701711,"ListAward":[{"Type":1,"Resource":"Coins","Num":500,"Icon":2001,"Trait":1}]},{"Required_num":20,"State":1,"AwardBoxIcon":6701712,"ListAward":[{"Type":4,"Resource":"Jade Seal","Num":1,"Icon":1060,"Trait":3}]},{"Required_num":50,"State":0,"AwardBoxIcon":6701713,"ListAward":[{"Type":4,"Resource":"Feather Fan","Num":1,"Icon":1035,"Trait":5}]}],"ProgressNum":25,"SpecialGoodsList":[{"Id":1,"Resource":{"Type":4,"Resource":"Rat Token","Num":3,"Icon":1091,"Trait":3,"Extra_num":10}},{"Id":2,"Resource":{"Type":4,"Resource":"Ox Token","Num":1,"Icon":1095,"Trait":3,"Extra_num":10},"Countdown":5400},{"Id":3,"Resource":{"Type":4,"Resource":"Tiger Token","Num":0,"Icon":1098,"Trait":3,"Extra_num":10},"Countdown":0}],"AwardIcon":6701720,"AwardList":[{"Type":4,"Resource":"Jade of the Twelve","Num":1,"Icon":1074,"Trait":5}],"AwardName":"Jade of the Twelve","ButtonName":"Claim","HaveNum":25})";

// The duel's stages and the strategy picker, as the duel answers fill them.
constexpr const char* kDuelStages =
    R"({"RespType":6,"ChildFightAgainstList":[{"General_id":190001,"Parent_general_id":9101,"Target_general_id":6905100,"Target_general_name":"Vanguard","Target_general_icon":6905003,"Target_fighting":15000,"Target_soldiers_type":1,"Target_general_level":18,"State":2,"DropResource":[{"Type":4,"Resource":"Jade Disc","Num":2,"Icon":1003,"Trait":3},{"Type":1,"Resource":"Coins","Num":800,"Icon":2001,"Trait":1}],"Dungeon_general_name":"Vanguard"},{"General_id":190001,"Parent_general_id":9101,"Target_general_id":6905101,"Target_general_name":"Guard captain","Target_general_icon":6905002,"Target_fighting":16500,"Target_soldiers_type":2,"Target_general_level":19,"State":2,"DropResource":[{"Type":4,"Resource":"Jade Disc","Num":3,"Icon":1003,"Trait":3},{"Type":1,"Resource":"Coins","Num":1000,"Icon":2001,"Trait":1}],"Dungeon_general_name":"Guard captain"},{"General_id":190001,"Parent_general_id":9101,"Target_general_id":6905102,"Target_general_name":"Yan Liang","Target_general_icon":6905001,"Target_fighting":18000,"Target_soldiers_type":3,"Target_general_level":20,"State":1,"DropResource":[{"Type":4,"Resource":"Jade Disc","Num":4,"Icon":1003,"Trait":3},{"Type":1,"Resource":"Coins","Num":1200,"Icon":2001,"Trait":1}],"Dungeon_general_name":"Yan Liang"},{"General_id":190001,"Parent_general_id":9101,"Target_general_id":6905103,"Target_general_name":"Last stand","Target_general_icon":6905004,"Target_fighting":19500,"Target_soldiers_type":1,"Target_general_level":21,"State":0,"DropResource":[{"Type":4,"Resource":"Jade Disc","Num":5,"Icon":1003,"Trait":3},{"Type":1,"Resource":"Coins","Num":1400,"Icon":2001,"Trait":1}],"Dungeon_general_name":"Last stand"}]})";
// Read into the same record type as the stages above; RespType 4 here against 6 there marks which
// list the answer carries. The three strategies cost 5, 12 and 3 of one item, the Bamboo Scroll,
// so the picker shows differing prices against the same stock.
constexpr const char* kDuelStrategies =
    R"({"RespType":4,"StrategyList":[{"Strategy_id":11,"Name":"Fire Attack","Icon":6905101,"Desc":"Burns the foe's ranks before the duel.","NeedResource":{"Type":4,"Resource":"Bamboo Scroll","Num":5,"Icon":1002,"Trait":2,"ItemDetail":{"InstanceID":0,"ItemId":1002,"GoodsName":"Bamboo Scroll","Trait":2,"Type":4,"IconID":1002,"Price":10,"RequiredLevel":1,"Description":"Strategies are written on it."}}},{"Strategy_id":12,"Name":"Iron Wall","Icon":6905102,"Desc":"Your general takes a third less harm.","NeedResource":{"Type":4,"Resource":"Bamboo Scroll","Num":12,"Icon":1002,"Trait":2,"ItemDetail":{"InstanceID":0,"ItemId":1002,"GoodsName":"Bamboo Scroll","Trait":2,"Type":4,"IconID":1002,"Price":10,"RequiredLevel":1,"Description":"Strategies are written on it."}}},{"Strategy_id":13,"Name":"Feigned Retreat","Icon":6905103,"Desc":"Draws the foe out and strikes first.","NeedResource":{"Type":4,"Resource":"Bamboo Scroll","Num":3,"Icon":1002,"Trait":2,"ItemDetail":{"InstanceID":0,"ItemId":1002,"GoodsName":"Bamboo Scroll","Trait":2,"Type":4,"IconID":1002,"Price":10,"RequiredLevel":1,"Description":"Strategies are written on it."}}}]})";

// Picks the text for the scene, parses it and hands it back as the general record type. Both
// scenes are answered by a GeneralOneVsOneResponse, so a scene with another record type needs a
// branch of its own and not just one more text in the choice below.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  const char* text = sceneId == activities::GeneralOneVsChildView::kSceneId  ? kDuelStages
                     : sceneId == ui::GeneralOneVsStrategyListView::kSceneId ? kDuelStrategies
                                                                             : nullptr;
  // An unknown scene leaves here, before the parser is given a null text.
  if (!text) return nullptr;
  auto reply = MakePtr<messages::GeneralOneVsOneResponse>();
  // Read fills the record it is given in place, so the record has to be made first.
  protocol::RecordJson::Read(text, *reply);
  return reply;
}

// The idiom spelling's reward targets, as its opening answer lists them.
constexpr const char* kIdiomTargets =
    R"({"AwardRes":[{"Id":1,"Number":1,"State":1,"ReserveResource":[{"Type":1,"Resource":"Coins","Num":1000,"Icon":2001,"Trait":1}],"Desc":"Spell 1 idiom"},{"Id":2,"Number":3,"State":0,"ReserveResource":[{"Type":4,"Resource":"Jade Disc","Num":3,"Icon":1003,"Trait":3}],"Desc":"Spell 3 idioms"},{"Id":3,"Number":5,"State":0,"ReserveResource":[{"Type":4,"Resource":"Feather Fan","Num":1,"Icon":1035,"Trait":5}],"Desc":"Spell 5 idioms"}]})";

// The hub's answer for the spring campaign and the week's sign-in, as its opening brings them.
constexpr const char* kHubState =
    R"({"RespType":0,"ActivityQuestMsgList":[{"QuestID":3101,"QuestName":"Spring Campaign","QuestDesc":"Win three battles on the plains of Guandu","QuestTargetProgressDesc":"3/3","QuestState":2,"ResourceList":[{"Type":1,"Resource":"Coins","Num":2000,"Icon":2001},{"Type":2,"Resource":"Ingots","Num":30,"Icon":2002}],"RequiredTime":"259200","Show_type":1,"Group_id":31,"Find":"{\"Items\":[{\"Sid\":68020}]}","IsNew":"New"},{"QuestID":3102,"QuestName":"Spring Campaign","QuestDesc":"Take the city of Xuchang","QuestTargetProgressDesc":"0/1","QuestState":1,"ResourceList":[{"Type":1,"Resource":"Coins","Num":5000,"Icon":2001}],"RequiredTime":"259200","Show_type":1,"Group_id":31,"Find":"{\"Items\":[{\"Sid\":68020}]}"},{"QuestID":3103,"QuestName":"Spring Campaign","QuestDesc":"Recharge 30 jade for Guan Yu's banner","QuestTargetProgressDesc":"0/30","QuestState":3,"ResourceList":[{"Type":2,"Resource":"Ingots","Num":60,"Icon":2002}],"RequiredTime":"259200","Show_type":1,"Group_id":31,"ButtonText":"Recharge","RechargeData":"30:1001"}],"QianDao":{"RespType":0,"CurrentDay":3,"Times":2,"DayStateMap":{"1":1,"2":1,"3":0,"4":0,"5":0,"6":0,"7":0},"QianDaoAwardMap":{"1":{"Id":101,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":500,"Icon":2001},{"Type":2,"Resource":"Ingots","Num":10,"Icon":2002}]}},"2":{"Id":102,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":1000,"Icon":2001}]}},"3":{"Id":103,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":1500,"Icon":2001},{"Type":2,"Resource":"Ingots","Num":30,"Icon":2002}]}},"4":{"Id":104,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":2000,"Icon":2001}]}},"5":{"Id":105,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":2500,"Icon":2001},{"Type":2,"Resource":"Ingots","Num":50,"Icon":2002}]}},"6":{"Id":106,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":3000,"Icon":2001}]}},"7":{"Id":107,"Type":0,"Vip_rate":0,"AwardList":{"ListResponse":[{"Type":1,"Resource":"Coins","Num":3500,"Icon":2001},{"Type":2,"Resource":"Ingots","Num":70,"Icon":2002}]}}},"Title":"Seven-day sign-in","Desc":"Sign in each day of the week; the seventh day brings a general's token."}})";

// The fortune god's two choices as the panel's opening answer brings them, three good guesses in.
constexpr const char* kFortuneState =
    R"({"RespType": 0, "Name": "The Fortune God's Favour", "Id1": 1, "Icon1": 6701601, "Text1": "Mine is the sharper blade!", "TextStr1": "Guan Yu", "Id2": 2, "Icon2": 6701602, "Text2": "Mine is the louder roar!", "TextStr2": "Zhang Fei", "AwardList": [{"Type": 2, "Resource": "Ingots", "Num": 88, "Icon": 2002}], "AwardName": "Jade of fortune", "AwardIcon": 2002, "AwardDesc": "Five good guesses bring the jade.", "Num": 3, "MaxNum": 5, "Desc": "Guess whom the fortune god favours today.", "BgImage": 0})";

// The hub's entries as it hands them to a panel: the campaign's quests, or the sign-in alone.
activities::ActivityGroup HubGroup(bool signIn) {
  // Parsed anew on every call, so a panel that changes its entries does not alter what the next
  // one is given.
  auto state = MakePtr<messages::ActivityQuestResponse>();
  protocol::RecordJson::Read(kHubState, *state);
  auto group = activities::ActivityGroup::Make();
  // The two kinds of entry differ in the field they fill: the sign-in sets ClockResponse and
  // leaves Response alone, a quest does the reverse. Part reads the same fields back for a single
  // row or day, so the flag passed there must match the field it takes.
  if (signIn) {
    auto entry = MakePtr<activities::LocalActivityQuestMsgResponse>();
    entry->ClockResponse = state->QianDao();
    group.Add(entry);
    // Returns before the quest loop, so the sign-in group has exactly one entry.
    return group;
  }
  // Keeps the order of the text, which makes entry 0 the quest standing at 3/3, followed by the
  // ones at 0/1 and 0/30.
  for (const auto& quest : state->ActivityQuestMsgList()) {
    auto entry = MakePtr<activities::LocalActivityQuestMsgResponse>();
    entry->Response = quest;
    group.Add(entry);
  }
  return group;
}

// Looks for one component after another. The tests are independent, not a chain of else-ifs, so an
// object carrying several gets each of them filled, and one carrying none is left as it was.
// `part` is used without a test and must not be null.
void Part(const Ref<engine::SceneObject>& part) {
  if (auto quests = part->GetComponent<activities::OperationalActivityPanelOne>()) {
    quests->OnData(HubGroup(false));
  }
  if (auto calendar = part->GetComponent<activities::SignInCalendarPanel>()) {
    calendar->OnData(HubGroup(true));
  }
  // This panel takes the whole parsed answer, where the hub's panels above take a group of
  // entries.
  if (auto fortune = part->GetComponent<activities::FortuneGodPanel>()) {
    auto state = MakePtr<messages::VTQ_FortuneGodResponse>();
    protocol::RecordJson::Read(kFortuneState, *state);
    fortune->SetVTThriftData(state);
  }
  // A row alone shows the campaign's first quest, or the sign-in's day to sign today.
  if (auto row = part->GetComponent<ui::OperationConcreteActivityItem>()) {
    // Index 0 exists because kHubState lists three quests; a text without quests would leave
    // nothing to take here.
    row->Init(HubGroup(false)[0]->Response);
  }
  if (auto day = part->GetComponent<activities::OperationalActivityClockItem>()) {
    // Held by value, not by reference: the group that HubGroup returns is a temporary, gone at the
    // end of this statement.
    const Ptr<messages::QianDaoResponse> signIn = HubGroup(true)[0]->ClockResponse;
    activities::SignInCalendarPanel::ActivityClockItemData record;
    // The text's CurrentDay is 3, and this number also picks the award below.
    record.Day = signIn->CurrentDay();
    // Set by hand, not looked up in the answer's DayStateMap, so editing that map does not change
    // how a single day is shown.
    record.State = activities::OperationalActivityClockItem::Open;
    // The map's keys are int8_t, hence the cast. Day 3 finds the award with Id 103, 1500 coins and
    // 30 ingots; a day the map lacks gives null.
    record.AwardResponse = signIn->QianDaoAwardMap().Get(static_cast<int8_t>(record.Day), nullptr);
    day->Init(record);
    // Passes the same day the record was given, 3, so the item compares its own day with itself.
    day->IsCurrentDay(record.Day);
  }
  // Only the award list is handed over, not the whole answer: targets at 1, 3 and 5 idioms, the
  // first in State 1 and the others in State 0.
  if (auto targets = part->GetComponent<activities::SpellingIdiomRewardItem>()) {
    auto state = MakePtr<messages::VTQ_SpellingIdiomResponse>();
    protocol::RecordJson::Read(kIdiomTargets, *state);
    targets->Init(state->AwardRes());
  }
  // With a ProgressNum of 25 the thresholds 10 and 20 are reached and 50 is not, which is why
  // their states in the text are 2, 1 and 0. Move the progress and the states have to be moved
  // with it.
  if (auto zodiac = part->GetComponent<activities::ZodiacCollectionPanel>()) {
    auto state = MakePtr<messages::VTQ_ZodiacResponse>();
    protocol::RecordJson::Read(kZodiacState, *state);
    zodiac->SetVTThriftData(state);
  }
}

}  // namespace

// The one function here visible outside; the others sit in the unnamed namespace, so other sample
// sources can use names such as Opening and Part too. `item` is left unset, as no dialog is
// supplied here.
FeatureSamples ActivitiesSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
