/*
 * Feeds the recruitment screens with made-up server data and opens those that need more than a
 * plain load. RecruitmentSamples hands out four functions, which pick their work by scene id, by
 * dialog component or by the components found on a part, and give null or do nothing for what they
 * don't know. Small builders such as Board, Pool and Table fill protocol messages by hand, and
 * Part pushes them into the views through SetVTThriftData. The treasure screen's record is read
 * from JSON text instead. Two managers are shared state: the visit store is restarted on opening,
 * and the general manager must already know the drawn general.
 */
#include "feature_samples.h"

#include "app/icons/vt_general_icon_loader.h"
#include "features/recruitment/famous_general_view.h"
#include "features/recruitment/interaction/alehouse_view.h"
#include "features/recruitment/interaction/entertain_view.h"
#include "features/recruitment/interaction/general_interactive_view.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "features/recruitment/treasure/treasure_panels.h"
#include "features/recruitment/treasure/treasure_view.h"
#include "features/recruitment/visit_manager.h"
#include "protocol/activity/entertain.h"
#include "protocol/activity/treasure_hunt.h"
#include "protocol/general/general.h"
#include "protocol/general/lottery.h"
#include "protocol/general/visit.h"
#include "protocol/runtime/record_json.h"
#include "resources/tips/player_prestige_tip.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"

// The famous-generals ladder as a goto opens it: on Dong Zhuo, his stages out, Hua Xiong chosen.
// The generals of Wancheng as the HUD opens them, and their visit and ward tabs with the board
// of the city.
namespace vt::screenshot {
namespace {

// Opening gives this id to HandleGotoExtraEvent and the next one to HandleGotoFunction, so the two
// are not interchangeable.
constexpr int32_t kDongZhuo = 2;
constexpr int32_t kHuaXiong = 23;
// A goto command: a list of items, each with a scene id and a message. The message is a string
// even when it holds a number, and its 3 is the same number that Board sets as dungeon id.
constexpr const char* kWanchengGenerals = R"({"items":[{"sid":68036,"msg":"3"}]})";

// Does no opening itself but returns a function that does, so nothing is restarted or loaded until
// that function is run. Null means the scene has no special opening here.
std::function<void()> Opening(int sceneId) {
  if (sceneId == recruitment::GeneralInteractiveView::kSceneId) {
    return [] {
      // The visit store the game starts on entering, which asks for the city's board when a tab
      // is told its city; started afresh so that it listens once.
      recruitment::VisitManager::Instance()->Destroy();
      recruitment::VisitManager::Instance()->Start();
      // The goto has to follow Start: the store must be listening by the time a tab is told its
      // city. Without a screen manager the store is still restarted, but no screen opens.
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>())
        screens->Goto(kWanchengGenerals, nullptr);
    };
  }
  if (sceneId != recruitment::FamousGeneralView::kSceneId) return nullptr;
  return [] {
    // Looked up when the returned function runs, not when Opening is called, so the screen manager
    // may be registered in between.
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens) return;
    // The view exists only once the load has finished, so the steps that choose a general sit in
    // the callback. Placed after this call they could run before there is a ladder to act on.
    screens->LoadAsync(recruitment::FamousGeneralView::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                         // The cast gives null both for a null view and for a view of another
                         // type, so the one check below covers a failed load as well.
                         auto* ladder = dynamic_cast<recruitment::FamousGeneralView*>(view.Get());
                         if (!ladder) return;
                         // Dong Zhuo comes first, because Hua Xiong is chosen among the stages
                         // that this call brings out.
                         ladder->HandleGotoExtraEvent(kDongZhuo);
                         ladder->HandleGotoFunction(kHuaXiong);
                       }));
  };
}

// One row of a Board, used by both tabs. Visit rows fill the stars, degree and awakening and leave
// the war count at 0; ward rows do the reverse and add a description. Rows are written by
// position, so swapping two fields of the same type would still compile and quietly change each
// row.
struct Target {
  int32_t id;
  const char* name;
  // Counted against the maximum of 5 that Board sets, so rows stay within 0 to 5.
  int32_t num;
  int8_t state;
  int8_t showType;
  int32_t stars;
  // Counted against a maximum of 10.
  int32_t degree;
  int32_t awaken;
  const char* desc;
  // Counted against a maximum of 6.
  int32_t war;
};

// Builds the one reply that serves both the visit and the ward tab, keeping the rows in the order
// given. The maxima, the trait and the office name are the same for each general. For example,
// Zhao Yun's row gives a count of 5 out of 5 and a degree of 4 out of 10.
Ptr<messages::VTQ_GeneralVisitAllResponse> Board(std::initializer_list<Target> targets) {
  auto board = MakePtr<messages::VTQ_GeneralVisitAllResponse>();
  board->SetRespType(0);
  board->SetDungeon_id(3);
  // The {0} goes into the message unfilled; nothing in Board replaces it.
  board->SetTips(protocol::String("Every visit brings {0} closer to you."));
  // The largest price the server can ask, which the strip shortens.
  board->SetConditionList({SampleEntry(2001, "Coins", 2147483647, 0)});
  auto list = List<Ptr<messages::VTQ_GeneralVisitResponse>>::Make();
  for (const Target& t : targets) {
    // A new entry for each target: the list holds pointers, so one reused object would leave each
    // row showing the last general.
    auto entry = MakePtr<messages::VTQ_GeneralVisitResponse>();
    entry->SetGeneral_id(t.id);
    // The general's id doubles as the id of his picture, so a new row needs an id that has an
    // icon.
    entry->SetIcon(t.id);
    entry->SetName(protocol::String(t.name));
    entry->SetNum(t.num);
    entry->SetMax_num(5);
    entry->SetState(t.state);
    entry->SetTrait(4);
    entry->SetShowType(t.showType);
    entry->SetStarNum(t.stars);
    entry->SetOfficName(protocol::String("General"));
    entry->SetCurrentDegree(t.degree);
    entry->SetMaxDegree(10);
    entry->SetAwaken_lvl(t.awaken);
    entry->SetDesc(protocol::String(t.desc));
    entry->SetAdam_war_num(t.war);
    entry->SetAdam_war_max_num(6);
    list.Add(entry);
  }
  board->SetVisitList(list);
  return board;
}

// A price in coins, as the server sends one: the currency by its kind, with no item behind it.
Ptr<messages::VTQ_ResourceResponse> Coins(int32_t num) {
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetType(1);
  coins->SetResource("Coins");
  coins->SetNum(num);
  coins->SetIcon(8);
  return coins;
}

// One kind of draw, with its price for one and for ten and the seconds until the next free one. A
// wait of 0 means the free draw is ready now, and 300 means it is five minutes away.
Ptr<messages::VTQ_GeneralLotteryResponse> Pool(int32_t type, int32_t one, int32_t seconds,
                                               int32_t image) {
  auto pool = MakePtr<messages::VTQ_GeneralLotteryResponse>();
  pool->SetLottery_type(type);
  pool->SetOneResource(Coins(one));
  // Ten draws cost as much as nine: 2000 for one gives 18000 for ten, and 200 gives 1800. The
  // product is an int32_t, so a single price above 238609294 would overflow.
  pool->SetTenResource(Coins(one * 9));
  pool->SetCd_time(seconds);
  pool->SetSurplus_lottery_num(10);
  pool->SetVip_tips(protocol::String("VIP 3 draws ten for less."));
  pool->SetImage(image);
  return pool;
}

// The tavern of Wancheng: the common guests' free draw in five minutes, the famous guests' now.
Ptr<messages::VTQ_GeneralLotteryAllResponse> Tavern() {
  auto tavern = MakePtr<messages::VTQ_GeneralLotteryAllResponse>();
  tavern->SetRespType(0);
  tavern->SetMsg(protocol::String("Generals of the realm gather in the tavern.#Draw a general."));
  // The two pools differ in type, price, wait and picture, so the tavern shows a running countdown
  // beside a draw that is free at once.
  tavern->SetListResponse({Pool(1, 2000, 300, 190016), Pool(2, 200, 0, 190018)});
  return tavern;
}

// The prestige tip as a level-up without the points opens it: levels 3 and 4 of the hub's
// prestige, each with its attribute bonuses.
Ptr<resources::VTDialogItem> PrestigeTip() {
  auto item = MakePtr<resources::VTDialogItem>();
  // The component id tells which dialog the item is for, so it must be the tip's own and match the
  // one DialogItem tests.
  item->componentId = resources::PlayerPrestigeTip::kComponent;
  resources::PlayerPrestigeTip::Levels levels = resources::PlayerPrestigeTip::Levels::Make();
  // The outer key is the level and the inner map goes from attribute id to value. Between the two
  // levels attribute 61 rises from 800 to 1200, 9 stays at 40, and 11 appears only at level 4, so
  // the tip has a gain, an unchanged value and a new one to show.
  levels.Set(3, Map<int8_t, int32_t>{{50, 3}, {60, 900}, {61, 800}, {62, 12}, {7, 100}, {9, 40}});
  levels.Set(4, Map<int8_t, int32_t>{
                    {50, 4}, {60, 100}, {61, 1200}, {62, 15}, {7, 130}, {9, 40}, {11, 5}});
  // The levels travel in extra, whereas the new-general dialog takes its general through data.
  item->extra.emplace_back(levels);
  return item;
}

// A general drawn in the tavern, and the prestige tip.
Ptr<resources::VTDialogItem> DialogItem(int component) {
  // The tip is tested first and builds its own item. After the next test only the new-general
  // dialog is left, and a component that is neither gets null.
  if (component == resources::PlayerPrestigeTip::kComponent) return PrestigeTip();
  if (component != recruitment::AlehouseTabView::kNewGeneralDialog) return nullptr;
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = component;
  // Taken from the general manager and not built by hand, so its general data has to be there
  // before this runs. The id is the one that the visit rows call Zhuge Liang.
  item->data = state::GeneralMgr::Instance()->GetGeneralResponse(190006);
  return item;
}

// The entertaining table: four generals, two of them locked, a free turn left.
Ptr<messages::EntertainResponse> Table() {
  auto table = MakePtr<messages::EntertainResponse>();
  table->SetRespType(0);
  // The preview panel in Part lists the same four ids, so a change here belongs there too.
  table->SetGeneral_id_list({190002, 190006, 190009, 190012});
  // The locked ids must be among the four above; here they are the second and the fourth.
  table->SetLock_general_id_list({190006, 190012});
  table->SetTip_1(protocol::String("Entertain the generals of the city and win their favour."));
  table->SetTip_2(protocol::String("Locked generals stay through a refresh."));
  table->SetNeed_gold(Coins(500));
  table->SetRefesh_gold(Coins(200));
  // One free turn is left but no free refresh, so the two counts on the table are in different
  // states. Both prices are set all the same.
  table->SetFree_times(1);
  table->SetFree_refesh_times(0);
  table->SetFree_time(3599);
  return table;
}

// The draw log as the treasure screen fills it: the server's lines of what lords won, and the
// lucky-winner quests, one of them won.
void FillDrawLog(recruitment::TreasureLogPanel& log) {
  auto lines = List<Ptr<messages::LuckyHeroResponse>>::Make();
  const char* wins[] = {"Cao Mengde drew Zhao Yun's soul x5.", "Sun Zhongmou drew 500 gold.",
                        "Liu Xuande drew a Jade Disc x3.", "Ma Mengqi drew Zhao Yun's soul x2."};
  // Numbering starts at 1, so the four lines carry 1 to 4 in the order of the array.
  int index = 1;
  for (const char* win : wins) {
    auto line = MakePtr<messages::LuckyHeroResponse>();
    line->SetWinningDesc(protocol::String(win));
    line->SetIndex(index++);
    lines.Add(line);
  }
  log.Init(lines);
  auto quests = List<Ptr<messages::LuckyHeroQuest>>::Make();
  // A local row type, which lets the won and the open quest be written side by side and share the
  // loop below.
  struct Quest {
    int32_t id;
    const char* name;
    const char* winner;
    int8_t state;
  };
  // Each row names its type because a loop over a bare braced list could not work out what its
  // elements are.
  for (const Quest& q : {Quest{1, "First to call Zhao Yun", "Cao Mengde", 1},
                         Quest{2, "Fifty draws a day", "", 0}}) {
    auto quest = MakePtr<messages::LuckyHeroQuest>();
    quest->SetQuestId(q.id);
    quest->SetQuestName(protocol::String(q.name));
    quest->SetUserName(protocol::String(q.winner));
    // The state decides the winner's fields together: quest 1 has state 1 and gets user 2001,
    // portrait 190001 and the text of a win, while quest 2 has state 0 and gets zeros for both ids
    // and the open text.
    quest->SetUserId(q.state ? 2001 : 0);
    quest->SetImage(q.state ? 190001 : 0);
    quest->SetDesc(protocol::String(q.state ? "Won on the first day." : "Nobody yet."));
    quest->SetAwardList({SampleEntry(2002, "Jade", 200, 0)});
    quest->SetState(q.state);
    quests.Add(quest);
  }
  log.FillAwardData(quests);
}

// Looks at what the part holds and fills each view it finds. Apart from the visit gain, which
// returns early, the checks don't exclude one another, so a part with several of these views has
// them all filled. A null part is left alone.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  // The draw log is looked for on the part itself, while the other views may sit anywhere below
  // it.
  if (auto log = part->GetComponent<recruitment::TreasureLogPanel>()) FillDrawLog(*log);
  // A visit's gain, as a row raises it: Zhao Yun's portrait where it starts to rise, before it
  // fades (the rise and fade would be over before the picture).
  if (auto gain = part->GetComponentInChildren<ui::nTweenGroup>(true)) {
    auto face = gain->Object().GetComponentInChildren<ui::UISprite>(true);
    // Other parts may hold a tween group too, so the sprite's name tells a visit's gain from them.
    // A part that fails this test goes on to the checks below.
    if (face && face->Object().Name() == "face") {
      // The tween is stopped and disabled before the picture and alpha are set; while running it
      // could move the row or fade the portrait again.
      gain->StopImmediate();
      gain->SetEnabled(false);
      app::VTGeneralIconLoader::Load(face, 190001, false, false);
      face->SetAlpha(1);
      // A gain row needs nothing more, so the view checks below are skipped.
      return;
    }
  }
  if (auto entertain = part->GetComponentInChildren<recruitment::EntertainTabView>(true))
    entertain->SetVTThriftData(Table());
  if (auto preview = part->GetComponentInChildren<recruitment::EntertainPreviewPanel>(true)) {
    // The treasure draw names its main prize in the title; the entertaining tab has none.
    preview->SetTitle("Zhao Yun");
    preview->Init(List<int32_t>{190002, 190006, 190009, 190012});
  }
  if (auto tavern = part->GetComponentInChildren<recruitment::AlehouseTabView>(true))
    tavern->SetVTThriftData(Tavern());
  if (auto visits = part->GetComponentInChildren<recruitment::VisitTabView>(true)) {
    // The columns follow Target: id, name, count, state, show type, stars, degree, awakening,
    // description, war count. Guan Yu thus has 3 of 5, state 2, show type 2, two stars, degree 7
    // of 10 and awakening 11. Between them the four rows use states 0, 1 and 2.
    visits->SetVTThriftData(Board({{190001, "Zhao Yun", 5, 2, 1, 3, 4, 6, "", 0},
                                   {190002, "Guan Yu", 3, 2, 2, 2, 7, 11, "", 0},
                                   {190006, "Zhuge Liang", 0, 0, 1, 4, 2, 0, "", 0},
                                   {190009, "Zhou Yu", 2, 1, 1, 1, 9, 0, "", 0}}));
  }
  if (auto wards = part->GetComponentInChildren<recruitment::WardTabView>(true)) {
    // These rows leave the visit figures at 0 and use the last two columns: a description and a
    // war count of 2, 5 and 1 out of 6, so no ward is at its maximum.
    wards->SetVTThriftData(Board(
        {{190015, "Gan Ning", 4, 2, 0, 0, 0, 0, "He raids the river with bells ringing.", 2},
         {190016, "Zhang Liao", 2, 2, 0, 0, 0, 0, "The hero of Hefei waits for a lord.", 5},
         {190018, "Dian Wei", 1, 2, 0, 0, 0, 0, "He guards the gate with two halberds.", 1}}));
  }
}

// The treasure draw as its scenario answers the goto's request.
constexpr const char* kTreasureState =
    R"({"RespType":0,"LatticeItemList":[{"GridId":1,"Response":{"Type":1,"Resource":"Gold Ingots")"
    R"(,"Resource_id":1001,"Num":500,"Icon":9,"Trait":3}},{"GridId":2,"Response":{"Type":1,"Resou)"
    R"(rce":"Iron Ore","Resource_id":1002,"Num":20,"Icon":1010,"Trait":3}},{"GridId":3,"Response")"
    R"(:{"Type":1,"Resource":"Jade","Resource_id":1003,"Num":5,"Icon":1003,"Trait":3}},{"GridId":)"
    R"(4,"Response":{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":10,"Icon":1034,"Tra)"
    R"(it":3}},{"GridId":5,"Response":{"Type":1,"Resource":"Zhao Yun's Soul","Resource_id":100013)"
    R"(,"Num":2,"Icon":190013,"Trait":5,"ItemDetail":{"InstanceID":0,"ItemId":100013,"GoodsName":)"
    R"("Zhao Yun's Soul","Trait":5,"Type":1,"IconID":190013,"Price":0,"RequiredLevel":0,"Descript)"
    R"(ion":"His souls call Zhao Yun to you.","SingleGoodsType":8,"IsCanUse":false,"IsCanSellNpc")"
    R"(:false,"IconID2":0}}},{"GridId":6,"Response":{"Type":1,"Resource":"Bamboo Scroll","Resourc)"
    R"(e_id":1030,"Num":3,"Icon":1002,"Trait":3}},{"GridId":7,"Response":{"Type":1,"Resource":"Si)"
    R"(lver","Resource_id":1005,"Num":800,"Icon":2001,"Trait":3}},{"GridId":8,"Response":{"Type":)"
    R"(1,"Resource":"Horse Feed","Resource_id":1006,"Num":30,"Icon":2007,"Trait":3}},{"GridId":9,)"
    R"("Response":{"Type":1,"Resource":"Gold Ingots","Resource_id":1001,"Num":500,"Icon":9,"Trait)"
    R"(":3}},{"GridId":10,"Response":{"Type":1,"Resource":"Iron Ore","Resource_id":1002,"Num":20,)"
    R"("Icon":1010,"Trait":3}},{"GridId":11,"Response":{"Type":1,"Resource":"Jade","Resource_id":)"
    R"(1003,"Num":5,"Icon":1003,"Trait":3}},{"GridId":12,"Response":{"Type":1,"Resource":"Rice Ca)"
    R"(ke","Resource_id":1009,"Num":10,"Icon":1034,"Trait":3}},{"GridId":13,"Response":{"Type":1,)"
    R"("Resource":"Red Gem","Resource_id":1004,"Num":2,"Icon":1004,"Trait":3}},{"GridId":14,"Resp)"
    R"(onse":{"Type":1,"Resource":"Bamboo Scroll","Resource_id":1030,"Num":3,"Icon":1002,"Trait":)"
    R"(3}},{"GridId":15,"Response":{"Type":1,"Resource":"Silver","Resource_id":1005,"Num":800,"Ic)"
    R"(on":2001,"Trait":3}},{"GridId":16,"Response":{"Type":1,"Resource":"Horse Feed","Resource_i)"
    R"(d":1006,"Num":30,"Icon":2007,"Trait":3}}],"ConsumeItem":[{"Type":1,"Resource":"Treasure Ma)"
    R"(p","Resource_id":2101,"Num":1,"Icon":1075,"Trait":1},{"Type":1,"Resource":"Golden Map","Re)"
    R"(source_id":2102,"Num":10,"Icon":1078,"Trait":10}],"MainItem":{"Response":{"Type":1,"Resour)"
    R"(ce":"Zhao Yun's Soul","Resource_id":100013,"Num":1,"Icon":190013,"Trait":5,"ItemDetail":{")"
    R"(InstanceID":0,"ItemId":100013,"GoodsName":"Zhao Yun's Soul","Trait":5,"Type":1,"IconID":19)"
    R"(0013,"Price":0,"RequiredLevel":0,"Description":"His souls call Zhao Yun to you.","SingleGo)"
    R"(odsType":8,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}},"MaxNum":100,"HaveNum":35,")"
    R"(Desc":"Collect 100 pieces to call him.","State":0},"SmokeNumDesc":"Draws today: 3","Receiv)"
    R"(eAwardList":[{"AwardId":1,"TermDesc":"Draw 10 times","State":1,"ResponseList":[{"Type":1,")"
    R"(Resource":"Jade","Resource_id":1003,"Num":50,"Icon":1003,"Trait":3}]},{"AwardId":2,"TermDe)"
    R"(sc":"Draw 30 times","State":2,"ResponseList":[{"Type":1,"Resource":"Red Gem","Resource_id")"
    R"(:1004,"Num":3,"Icon":1004,"Trait":3}]},{"AwardId":3,"TermDesc":"Draw 50 times","State":0,")"
    R"(ResponseList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":1001,"Num":2000,"Icon":9,")"
    R"(Trait":3}]}],"LuckyHeroList":[{"WinningDesc":"Player 1 drew Iron Ore"},{"WinningDesc":"Pla)"
    R"(yer 2 drew Jade"},{"WinningDesc":"Player 3 drew Rice Cake"},{"WinningDesc":"Player 4 drew )"
    R"(Red Gem"},{"WinningDesc":"Player 5 drew Bamboo Scroll"},{"WinningDesc":"Player 6 drew Silv)"
    R"(er"},{"WinningDesc":"Player 7 drew Horse Feed"},{"WinningDesc":"Player 8 drew Gold Ingots")"
    R"(},{"WinningDesc":"Player 9 drew Iron Ore"},{"WinningDesc":"Player 10 drew Jade"},{"Winning)"
    R"(Desc":"Player 11 drew Rice Cake"}],"Tips":"Every draw adds a piece of the main prize.","En)"
    R"(dTime":200000,"QuestionDesc":"Draw to win the prizes of the ring; every draw adds a piece )"
    R"(of the main prize.","GotoShop":"{\"Items\":[{\"Sid\":60305}]}","FirstFree":1})";

// Answers for the treasure screen alone. The JSON text above is cut into pieces in the middle of
// words, such as "Resou" and "rce"; neighbouring literals join with nothing between them, so a
// space added at the edge of a piece would land inside a key or a value. Being raw, the pieces
// keep the backslashes that the JSON nested in GotoShop needs.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != recruitment::TreasureView::kSceneId) return nullptr;
  auto state = MakePtr<messages::VTQ_TreasureResponse>();
  // Read fills an existing message, so the record is made first and its type decides which fields
  // the text can set.
  protocol::RecordJson::Read(kTreasureState, *state);
  return state;
}

}  // namespace

// Collects the four functions. They live in the unnamed namespace, so another samples file can use
// the same names, and this function is the only way to reach them from outside.
FeatureSamples RecruitmentSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  samples.item = DialogItem;
  return samples;
}

}  // namespace vt::screenshot
