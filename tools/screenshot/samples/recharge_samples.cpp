/*
 * Feeds the screenshot tool the recharge frame, reward, card, quest shop and growth screens from
 * fixed JSON. Opening reaches some scenes with a goto text, as a button in the game would, and
 * loads the welfare card directly to hand it an offer. ScreenRecord gives four other scenes a
 * finished message, and Part fills the quest shop's panels when they stand alone, from the same
 * literal as the whole shop. Records are parsed anew on each call, so changing one never alters
 * the literal or another picture.
 */
#include <string>

#include "feature_samples.h"
#include "features/bag/recharge/recharge_quest_shop_view.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/quest.h"
#include "protocol/general/growth_shop.h"
#include "protocol/item/growth_fund.h"
#include "protocol/item/privilege_card.h"
#include "protocol/item/vip_recharge.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"

// The recharge screens as a lord who has recharged a little finds them.
namespace vt::screenshot {
namespace {

// The scene ids are plain numbers here, except for the welfare card, whose id comes from its view
// class.
constexpr int kRechargeFrame = 60223;
constexpr int kPrivilegeCard = 60244;
// First and last of a run of three scenes, 60241 to 60243. Opening tests the range and
// RechargeRewardGoto counts from its start, so the ids have to stay consecutive. kPrivilegeCard is
// 60244, right behind the run, and must not fall into it.
constexpr int kFirstRecharge = 60241;
constexpr int kThirdRecharge = 60243;
constexpr int kQuestShop = 60253;
constexpr int kGrowthShopScene = 60309;
constexpr int kGrowthFundScene = 60310;

// The HUD's recharge entry: the frame on its offers, answered by the frame's scenario.
constexpr const char* kRechargeGoto =
    R"({"Items":[{"Sid":60223,"Request":"{\"RequestType\":197,\"Request\":\"{\\\"ReqType)"
    R"(\\\":0,\\\"OpenType\\\":1}\"}"}]})";

// A month card as the frame's offers list it.
constexpr const char* kMonthCard =
    R"({"Id":21,"Name":"Monthly card","GiveDesc":"100 jade a day for 30 days","Icon":104804,"Pr)"
    R"(iceDesc":"$4.99","Price":500,"OneDesc":"At once: 300 jade","OneResource":[{"Type":2,"Res)"
    R"(ource":"Jade","Icon":1003,"Num":300}],"TwoDesc":"Every day for 30 days: 100 jade and 5,0)"
    R"(00 coins","TwoResource":[{"Type":2,"Resource":"Jade","Icon":1003,"Num":100},{"Type":2,"R)"
    R"(esource":"Coins","Icon":2001,"Num":5000}]})";

// The pieces are joined by the compiler with nothing between them, and the cuts fall anywhere,
// even inside a word: "Daily sw" and "eeps +2" become "Daily sweeps +2". A space or comma added at
// a cut ends up in the JSON. The other split literals here work the same way.
constexpr const char* kCard =
    R"({"RespType":5,"Id":31,"Price":2800,"Name":"Privilege card","State":0,"DescList":["Daily sw)"
    R"(eeps +2","Smithy refreshes +1 a day","Market discount 5%","100 jade every day for 30 days")"
    R"(],"Award":[{"Type":2,"Resource":"Jade","Icon":1003,"Num":680},{"Type":1,"Resource":"War Dr)"
    R"(um","Resource_id":1008,"Icon":1008,"Num":1,"Trait":3}],"PriceStr":"$27.99#for 30 days"})";

// The quest shop's first record: three steps of recharge to claim.
constexpr const char* kQuestShopRecord =
    R"({"RespType":0,"Cd_time":86000,"Desc":"Recharge during the festival and claim a reward at e)"
    R"(very step.","QuestType":6025301,"ActivityQuestMsgList":[{"QuestID":1,"QuestName":"Recharge)"
    R"( 60 jade","QuestDesc":"Recharge 60 jade","QuestState":1,"ResourceList":[{"Type":2,"Resourc)"
    R"(e":"Jade","Icon":1003,"Num":30},{"Type":2,"Resource":"Coins","Icon":2001,"Num":5000}]},{"Q)"
    R"(uestID":2,"QuestName":"Recharge 300 jade","QuestDesc":"Recharge 300 jade","QuestState":1,")"
    R"(ResourceList":[{"Type":2,"Resource":"Jade","Icon":1003,"Num":150},{"Type":2,"Resource":"Co)"
    R"(ins","Icon":2001,"Num":20000}]},{"QuestID":3,"QuestName":"Recharge 980 jade","QuestDesc":")"
    R"(Recharge 980 jade","QuestState":1,"ResourceList":[{"Type":2,"Resource":"Jade","Icon":1003,)"
    R"("Num":500},{"Type":2,"Resource":"Coins","Icon":2001,"Num":60000}]}]})";

// Builds the goto text for one reward scene. The reward's number is its distance from the first
// scene plus one, so 60241 gives 1, 60242 gives 2 and 60243 gives 3. An id outside that run would
// give a number with no scene behind it; Opening's range test prevents this.
std::string RechargeRewardGoto(int sceneId) {
  const std::string id = std::to_string(sceneId - kFirstRecharge + 1);
  // Request is JSON kept inside a string, and it holds a second Request packed the same way, which
  // is why the quotes gain more backslashes at each level. For 60242 the innermost text unpacks to
  // {"ReqType":0,"Id":2}. The id is all digits, so it can be inserted without escaping.
  return R"({"Items":[{"Sid":)" + std::to_string(sceneId) +
         R"(,"Request":"{\"RequestType\":199,\"Request\":\"{\\\"ReqType\\\":0,\\\"Id\\\":)" + id +
         R"(}\"}"}]})";
}

// Returns the steps for later, or null for scenes that need none, among them the four that
// ScreenRecord answers.
std::function<void()> Opening(int sceneId) {
  if (sceneId == kRechargeFrame) {
    return [] { resources::SceneMgr::Instance()->Goto(kRechargeGoto, nullptr); };
  }
  // Both ends are included, so exactly three ids pass, and 60244, the privilege card, does not.
  if (sceneId >= kFirstRecharge && sceneId <= kThirdRecharge) {
    return
        [sceneId] { resources::SceneMgr::Instance()->Goto(RechargeRewardGoto(sceneId), nullptr); };
  }
  // The last case is tested the other way round, so new scenes have to be added above this line.
  if (sceneId != bag::WelfareCardView::kSceneId) return nullptr;
  // The card's details, as the frame's offer cell hands its offer over.
  return [] {
    resources::SceneMgr::Instance()->LoadAsync(
        bag::WelfareCardView::kSceneId,
        resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
          // The offer can only be handed over once the view exists, hence the callback. The cast
          // gives null both for a screen that did not open and for one of another type, and then
          // nothing is filled.
          if (auto* view = dynamic_cast<bag::WelfareCardView*>(screen.Get())) {
            auto offer = MakePtr<messages::RechargeInfo>();
            protocol::RecordJson::Read(kMonthCard, *offer);
            view->Init(offer);
          }
        }));
  };
}

// The growth shop of a general just recruited, as its scenario answers the goto.
constexpr const char* kGrowthShop =
    R"({"RespType":0,"Title":"Packs for Zhao Yun","Genral_id":1101,"GenralAwardGroupList":[{"Name")"
    R"(:"Training","GenralAwardInfoList":[{"Id":1,"Name":"Drill pack","AwardList":[{"Type":1,"Res)"
    R"(ource":"Bamboo Scroll","Resource_id":1002,"Num":10,"Icon":1002,"Trait":3},{"Type":1,"Resou)"
    R"(rce":"Rice Cake","Resource_id":1009,"Num":20,"Icon":1034,"Trait":1}],"Price":6,"GoodsId":9)"
    R"(201,"PriceDesc":"$0.99"},{"Id":2,"Name":"Veteran pack","AwardList":[{"Type":1,"Resource":")"
    R"(Red Gem","Resource_id":1004,"Num":3,"Icon":1004,"Trait":3}],"Price":0,"PriceDesc":"300 jad)"
    R"(e"}]},{"Name":"Arms","GenralAwardInfoList":[{"Id":3,"Name":"Blade pack","AwardList":[{"Typ)"
    R"(e":1,"Resource":"Dragon Blade","Resource_id":5001,"Num":1,"Icon":1053,"Trait":5}],"Price":)"
    R"(30,"GoodsId":9203,"PriceDesc":"$4.99"}]},{"Name":"Steeds","GenralAwardInfoList":[{"Id":4,")"
    R"(Name":"Horse pack","AwardList":[{"Type":1,"Resource":"War Horse","Resource_id":2002,"Num":)"
    R"(1,"Icon":1079,"Trait":4}],"PriceDesc":"500 jade"}]}]})";

// The growth fund as its scenario answers the goto.
constexpr const char* kGrowthFund =
    R"({"RespType":0,"FundMap":{"1":{"GroupName":"Rising fund","GroupId":1,"FundDesc":"Buy once, )"
    R"(collect jade as you rise.#Up to 7,000 jade in all","AwardDesc":"10x the jade you pay","Pri)"
    R"(ceStr":"$9.99","EndTime":7200,"State":0,"Price":98,"GoodsId":9301,"QuestList":[{"QuestID":)"
    R"(103,"QuestName":"Level 40","QuestType":7,"Group_id":1,"QuestDesc":"Reach level 40","QuestS)"
    R"(tate":0,"ResourceList":[{"Type":2,"Resource":"Jade","Resource_id":1003,"Num":1500,"Icon":1)"
    R"(003,"Trait":4}]},{"QuestID":101,"QuestName":"Level 20","QuestType":7,"Group_id":1,"QuestDe)"
    R"(sc":"Reach level 20","QuestState":0,"ResourceList":[{"Type":2,"Resource":"Jade","Resource_)"
    R"(id":1003,"Num":500,"Icon":1003,"Trait":4}]},{"QuestID":102,"QuestName":"Level 30","QuestTy)"
    R"(pe":7,"Group_id":1,"QuestDesc":"Reach level 30","QuestState":0,"ResourceList":[{"Type":2,")"
    R"(Resource":"Jade","Resource_id":1003,"Num":1000,"Icon":1003,"Trait":4}]}]},"2":{"GroupName")"
    R"(:"Grand fund","GroupId":2,"FundDesc":"For lords who aim high.","AwardDesc":"","PriceStr":")"
    R"($29.99","EndTime":3600,"State":1,"Price":298,"GoodsId":9302,"QuestList":[{"QuestID":201,"Q)"
    R"(uestName":"Level 50","QuestType":7,"Group_id":1,"QuestDesc":"Reach level 50","QuestState":)"
    R"(0,"ResourceList":[{"Type":2,"Resource":"Jade","Resource_id":1003,"Num":3000,"Icon":1003,"T)"
    R"(rait":4}]}]}}})";

// Each branch reads its literal into the message type its scene expects. The growth scenes get the
// same content here that their scenario gives when they are reached by a goto.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == kGrowthFundScene) {
    auto fund = MakePtr<messages::VTQ_FundResponse>();
    protocol::RecordJson::Read(kGrowthFund, *fund);
    return fund;
  }
  if (sceneId == kGrowthShopScene) {
    auto shop = MakePtr<messages::VTQ_GenralAwardResponse>();
    protocol::RecordJson::Read(kGrowthShop, *shop);
    return shop;
  }
  if (sceneId == kQuestShop) {
    auto shop = MakePtr<messages::ActivityQuestResponse>();
    protocol::RecordJson::Read(kQuestShopRecord, *shop);
    return shop;
  }
  // The privilege card comes last, behind a reversed test: any other id still unhandled gets null.
  if (sceneId != kPrivilegeCard) return nullptr;
  auto card = MakePtr<messages::VTQ_PrivilegeCardResponse>();
  protocol::RecordJson::Read(kCard, *card);
  return card;
}

// A panel of the quest shop seen alone shows the quests the shop hands it; the daily panel
// features the rewards of the step already claimed today.
void Part(const Ref<engine::SceneObject>& part) {
  // One record serves whichever panel the part turns out to have. It holds three quests, all with
  // QuestState 1.
  auto shop = MakePtr<messages::ActivityQuestResponse>();
  protocol::RecordJson::Read(kQuestShopRecord, *shop);
  if (auto daily = part->GetComponent<bag::RechargeQuestFeaturedPanel>()) {
    // Marks the first quest before Init, because the literal has no quest in the featured state.
    // The list holds pointers, so the change is made on the quest inside shop, and TellOfPart
    // below gets the marked record too.
    shop->ActivityQuestMsgList()[0]->SetQuestState(bag::RechargeQuestFeaturedPanel::kFeaturedState);
    daily->Init(shop->ActivityQuestMsgList());
    TellOfPart(*shop);
    // Ends here so that a part holding both components is filled once, as the daily panel.
    return;
  }
  // The plain list shows the quests unchanged, with their states as the literal gives them.
  if (auto panel = part->GetComponent<bag::RechargeQuestListPanel>()) {
    panel->Init(shop->ActivityQuestMsgList());
    TellOfPart(*shop);
  }
}

}  // namespace

// The one function other files can see; the hooks stay private in the unnamed namespace, and the
// order in which they are assigned does not matter.
FeatureSamples RechargeSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.part = Part;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
