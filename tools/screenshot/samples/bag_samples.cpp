/*
 * Supplies made-up data for the bag, an opened package and several shops, so that their scenes can
 * be pictured without a server. A scene is served in one of two ways: Opening gives back a
 * function that prepares the data and loads the scene itself, while ScreenRecord gives back a
 * filled message for the scene to be shown with. Part does the same for one panel shown without
 * its scene. Bag entries are built in code by BagItem and go into the shared PlayerBagMgr, and the
 * shop messages are parsed from the JSON texts below. BagSamples bundles the three functions for
 * the caller.
 */
#include <string>
#include <utility>
#include <vector>

#include "feature_samples.h"
#include "features/bag/market_view.h"
#include "features/bag/shops/customization_shop_view.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/gift_shop.h"
#include "protocol/item/groceries_shop.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/package.h"
#include "protocol/item/recharge_gift.h"
#include "protocol/item/weapon.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_bag_mgr.h"

// The bag as a player finds it some weeks in, and a package opened on its choices.
namespace vt::screenshot {
namespace {

// Scene ids, matched against the sceneId that Opening and ScreenRecord are given. Only kBag is
// handled by Opening; the others here choose a record in ScreenRecord. Two more scenes, the market
// and its item detail, have no constant here because their ids are taken from the view classes.
constexpr int kBag = 60301;
constexpr int kPropSelect = 60302;
// Far larger than its neighbours, but still within a 32-bit int, whose limit is 2147483647.
constexpr int kSmithy = 1600021202;
constexpr int kGroceries = 60303;
constexpr int kChest = 60304;
constexpr int kGiftShop = 60305;
constexpr int kContinuityShop = 60306;
// The ending keeps this id apart from kFreeBuyShop, which is the JSON text for the same scene. The
// next id differs from kCostEffectiveShop in the same way.
constexpr int kFreeBuyShopScene = 60307;
constexpr int kCostEffectiveScene = 60308;
constexpr int kCustomizationShop = 60311;

// One goods entry of the market, as its detail shows it.
constexpr const char* kMarketGoods =
    R"({"Id":3,"Site":3,"State":0,"Resource":{"Type":1,"Resource":"Iron Ore","Resource_id":1010,)"
    R"("Num":20,"Icon":1010,"Trait":2,"ItemDetail":{"ItemId":1010,"GoodsName":"Iron Ore","Trait":2,)"
    R"("IconID":1010,"Description":"Ore for the smithy: it makes and refines weapons.",)"
    R"("RequiredLevel":0}},"ConsumeResource":[{"Type":1,"Resource":"Jade","Resource_id":1003,)"
    R"("Num":5,"Icon":1003,"Trait":4}]})";

// The customization shop as its scenario answers the goto's request.
constexpr const char* kCustomizationShopData =
    R"({"RespType":0,"Id":7,"Image":104626,"CustomizeGiftInfoList":[{"ShopId":71,"Name":"Warlor)"
    R"(d's pack","Desc":"Three rewards of your choice.","Price":6,"GoodsId":9201,"OverNum":1,"I)"
    R"(temMap":[{"Key":0,"Value":{"Resource":{"Type":1,"Resource":"Jade","Resource_id":1003,"Nu)"
    R"(m":60,"Icon":1003,"Trait":4}}},{"Key":1,"Value":{}},{"Key":2,"Value":{}}]},{"ShopId":72,)"
    R"("Name":"Quartermaster's pack","Desc":"A gem and a scroll, or what you like.","Price":3,")"
    R"(GoodsId":9202,"OverNum":1,"ItemMap":[{"Key":0,"Value":{"Resource":{"Type":1,"Resource":")"
    R"(Red Gem","Resource_id":1004,"Num":2,"Icon":1004,"Trait":3}}},{"Key":1,"Value":{"Resource)"
    R"(":{"Type":1,"Resource":"Skill Scroll","Resource_id":1030,"Num":3,"Icon":1030,"Trait":4}})"
    R"(}]},{"ShopId":73,"Name":"Scholar's pack","Desc":"Two rewards of your choice.","Price":12)"
    R"(,"GoodsId":9203,"OverNum":1,"ItemMap":[{"Key":0,"Value":{}},{"Key":1,"Value":{}}]}]})";

// The candidates the server offers for each slot of the Warlord's pack, as its scenario answers a
// slot's tap.
constexpr const char* kCustomizationChoices =
    R"({"RespType":1,"Id":7,"ItemAllMap":[{"Key":0,"Value":[{"Type":1,"Resource":"Jade","Resource_i)"
    R"(d":1003,"Num":60,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"N)"
    R"(um":2,"Icon":1004,"Trait":3,"ItemDetail":{"InstanceID":0,"ItemId":1004,"GoodsName":"Red Gem")"
    R"(,"Trait":3,"Type":1,"IconID":1004,"Price":0,"RequiredLevel":0,"Description":"A gem that rais)"
    R"(es a general's attack.","SingleGoodsType":0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":)"
    R"(0}},{"Type":1,"Resource":"Recruit Token","Resource_id":1031,"Num":1,"Icon":1102,"Trait":5,"I)"
    R"(temDetail":{"InstanceID":0,"ItemId":1031,"GoodsName":"Recruit Token","Trait":5,"Type":1,"Ico)"
    R"(nID":1102,"Price":0,"RequiredLevel":0,"Description":"Calls a general at the tavern.","Single)"
    R"(GoodsType":0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}}]},{"Key":1,"Value":[{"Type")"
    R"(:1,"Resource":"Red Gem","Resource_id":1004,"Num":2,"Icon":1004,"Trait":3,"ItemDetail":{"Inst)"
    R"(anceID":0,"ItemId":1004,"GoodsName":"Red Gem","Trait":3,"Type":1,"IconID":1004,"Price":0,"Re)"
    R"(quiredLevel":0,"Description":"A gem that raises a general's attack.","SingleGoodsType":0,"Is)"
    R"(CanUse":false,"IsCanSellNpc":false,"IconID2":0}},{"Type":1,"Resource":"Skill Scroll","Resour)"
    R"(ce_id":1030,"Num":3,"Icon":1030,"Trait":4,"ItemDetail":{"InstanceID":0,"ItemId":1030,"GoodsN)"
    R"(ame":"Skill Scroll","Trait":4,"Type":1,"IconID":1030,"Price":0,"RequiredLevel":0,"Descriptio)"
    R"(n":"Raises one of a general's skills.","SingleGoodsType":0,"IsCanUse":false,"IsCanSellNpc":f)"
    R"(alse,"IconID2":0}},{"Type":1,"Resource":"Recruit Token","Resource_id":1031,"Num":1,"Icon":11)"
    R"(02,"Trait":5,"ItemDetail":{"InstanceID":0,"ItemId":1031,"GoodsName":"Recruit Token","Trait":)"
    R"(5,"Type":1,"IconID":1102,"Price":0,"RequiredLevel":0,"Description":"Calls a general at the t)"
    R"(avern.","SingleGoodsType":0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}}]},{"Key":2,")"
    R"(Value":[{"Type":1,"Resource":"Silver","Resource_id":1001,"Num":5000,"Icon":2001,"Trait":2},{)"
    R"("Type":1,"Resource":"Provisions","Resource_id":1002,"Num":800,"Icon":1058,"Trait":2},{"Type")"
    R"(:1,"Resource":"Skill Scroll","Resource_id":1030,"Num":3,"Icon":1030,"Trait":4,"ItemDetail":{)"
    R"("InstanceID":0,"ItemId":1030,"GoodsName":"Skill Scroll","Trait":4,"Type":1,"IconID":1030,"Pr)"
    R"(ice":0,"RequiredLevel":0,"Description":"Raises one of a general's skills.","SingleGoodsType")"
    R"(:0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}}]}]})";

// The treasure chest's data, as its scenario answers the opener.
constexpr const char* kChestData =
    R"({"RespType":0,"ChestList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":1001,"Num":500)"
    R"(,"Icon":2002,"Trait":3,"ExpandStr":"Common"},{"Type":1,"Resource":"Iron Ore","Resource_id")"
    R"(:1002,"Num":20,"Icon":1010,"Trait":2,"ExpandStr":"Common"},{"Type":1,"Resource":"Jade","Re)"
    R"(source_id":1003,"Num":5,"Icon":1003,"Trait":4,"ExpandStr":"Rare"},{"Type":1,"Resource":"Ri)"
    R"(ce Cake","Resource_id":1009,"Num":10,"Icon":1034,"Trait":1,"ExpandStr":"Common"},{"Type":1)"
    R"(,"Resource":"Dragon Blade","Resource_id":5001,"Num":1,"Icon":1053,"Trait":5,"ExpandStr":"J)"
    R"(ackpot"}],"RichAllNum":50,"RichNum":48,"RichItem":{"Type":1,"Resource":"Dragon Blade",)"
    R"("Resource_id":5001,"Num":1,"Icon":1053,"Trait":5},"Consume_responseList":[{"Type":0,"Resou)"
    R"(rce":"Gold Token","Resource_id":2002,"Num":10,"Icon":1032,"Trait":2,"ItemDetail":{"ItemId")"
    R"(:2002,"GoodsName":"Gold Token","Trait":2,"IconID":1032}},{"Type":0,"Resource":"Chest Key",)"
    R"("Resource_id":2001,"Num":2,"Icon":1031,"Trait":3,"ItemDetail":{"ItemId":2001,"GoodsName":")"
    R"(Chest Key","Trait":3,"IconID":1031}}],"Chest_image":"104626#104627","Good_id":3001})";

// The gift shop as its scenario answers the load.
constexpr const char* kGiftShopData =
    R"({"RespType":0,"GiftShopId":12,"Name":"Gift packs","Image":104626,"MyResource":{"Type":2,"R)"
    R"(esource":"Gold","Resource_id":1,"Num":1280,"Icon":9,"Trait":2},"MyResourceList":[{"Type)"
    R"(":2,"Resource":"Gold","Resource_id":1,"Num":1280,"Icon":9,"Trait":2},{"Type":2,"Resourc)"
    R"(e":"Jade","Resource_id":1003,"Num":45,"Icon":1003,"Trait":4}],"GiftInfoList":[{"Id":1,"Nam)"
    R"(e":"Iron pack","ResourceList":[{"Type":1,"Resource":"Iron Ore","Resource_id":1002,"Num":20)"
    R"(,"Icon":1010,"Trait":2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":5,"Icon")"
    R"(:1034,"Trait":1}],"FiniteDesc":"Left: 2","UsePriceDesc":"60 gold","State":1,"Type":0,"IsNew":0})"
    R"(,{"Id":2,"Name":"Jade chest","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":100)"
    R"(3,"Num":300,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num")"
    R"(:2,"Icon":1004,"Trait":3},{"Type":1,"Resource":"Bamboo Scroll","Resource_id":1002,"Num":5,)"
    R"("Icon":1002,"Trait":3}],"FiniteDesc":"Left: 1","UsePriceDesc":"$0.99","PriceDesc":"Worth $)"
    R"(4.99","Price":6,"GoodsId":9001,"State":1,"Type":0,"QualityColor":"c9a24a"},{"Id":3,"Name":)"
    R"("Silk bundle","ResourceList":[{"Type":1,"Resource":"Silk Bolt","Resource_id":1005,"Num":3,)"
    R"("Icon":1067,"Trait":1}],"FiniteDesc":"Up to 5","UsePriceDesc":"1003#120","State":1,"Typ)"
    R"(e":3,"Batch_state":1,"MaxBuyNum":5},{"Id":4,"Name":"War drum pack","ResourceList":[{"Type")"
    R"(:1,"Resource":"War Drum","Resource_id":1008,"Num":1,"Icon":1008,"Trait":4}],"FiniteDesc":")"
    R"(Left: 0","UsePriceDesc":"300 gold","State":2,"Type":0},{"Id":5,"Name":"Daily gift","ResourceLis)"
    R"(t":[{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":10,"Icon":1034,"Trait":1},{")"
    R"(Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":500,"Icon":2002,"Trait":3}],"Fin)"
    R"(iteDesc":"Free today","UsePriceDesc":"Free","State":3,"Type":2},{"Id":6,"Name":"Festival p)"
    R"(ack","ResourceList":[{"Type":1,"Resource":"Jade Disc","Resource_id":1003,"Num":1,"Icon":10)"
    R"(03,"Trait":5}],"FiniteDesc":"Left: 1","UsePriceDesc":"200 gold","DownTime":3600,"State":1,"Type)"
    R"(":1},{"Id":7,"Name":"Newcomer pack","ResourceList":[{"Type":1,"Resource":"Red Gem","Resour)"
    R"(ce_id":1004,"Num":1,"Icon":1004,"Trait":3}],"FiniteDesc":"Left: 3","UsePriceDesc":"30 gold","St)"
    R"(ate":1,"Type":0,"IsNew":1}]})";

// The continuity-buy shop as its scenario answers the load.
constexpr const char* kContinuityShopData =
    R"({"RespType":6,"GiftShopId":14,"Name":"Seven-day deals","Desc":"Buy one pack a day; all six)"
    R"( bring the grand reward.","GiftInfoList":[{"Id":101,"Name":"Day 1 pack","ResourceList":[{")"
    R"(Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":100,"Icon":2002,"Trait":2},{"Typ)"
    R"(e":1,"Resource":"Rice Cake","Resource_id":1009,"Num":1,"Icon":1034,"Trait":1}],"UsePriceDe)"
    R"(sc":"1003#30","State":2,"Type":3,"FiniteDesc":"Once a day"},{"Id":102,"Name":"Day 2 pack","Resource)"
    R"(List":[{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":200,"Icon":2002,"Trait")"
    R"(:2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":2,"Icon":1034,"Trait":1}],"U)"
    R"(sePriceDesc":"1003#60","State":2,"Type":3,"FiniteDesc":"Once a day"},{"Id":103,"Name":"Day 3 pack",)"
    R"("ResourceList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":300,"Icon":200)"
    R"(2,"Trait":2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":3,"Icon":1034,"Trai)"
    R"(t":1}],"UsePriceDesc":"1003#90","State":1,"Type":3,"FiniteDesc":""},{"Id":104,"Name":"Day 4 pac)"
    R"(k","ResourceList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":400,"Icon":)"
    R"(2002,"Trait":2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":4,"Icon":1034,"T)"
    R"(rait":1}],"UsePriceDesc":"1003#120","State":0,"Type":3,"FiniteDesc":""},{"Id":105,"Name":"Day 5)"
    R"( pack","ResourceList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":500,"Ic)"
    R"(on":2002,"Trait":2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":5,"Icon":1034)"
    R"(,"Trait":1}],"UsePriceDesc":"1003#150","State":0,"Type":3,"FiniteDesc":""},{"Id":106,"Name":"D)"
    R"(ay 6 pack","ResourceList":[{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":600)"
    R"(,"Icon":2002,"Trait":2},{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":6,"Icon")"
    R"(:1034,"Trait":1}],"UsePriceDesc":"1003#180","State":0,"Type":3,"FiniteDesc":""},{"Id":107,"Name)"
    R"(":"Grand reward","ResourceList":[{"Type":1,"Resource":"Dragon Blade","Resource_id":500)"
    R"(1,"Num":1,"Icon":1053,"Trait":5},{"Type":1,"Resource":"Jade","Resource_id":1003,"Num":500,)"
    R"("Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":5,"Icon":10)"
    R"(04,"Trait":3}],"UsePriceDesc":"Free","State":0,"Type":2,"FiniteDesc":"Buy all six","DownTi)"
    R"(me":259200},{"Id":108,"Name":"Extra","ResourceList":[],"State":1,"Type":0}]})";

// The market's quality shop as its scenario answers the load.
constexpr const char* kMarketShop =
    R"({"RespType":3,"ShopTypeList":[{"Shop_type":2,"Name":"General store"},{"Shop_type":3,"Name")"
    R"(:"Quality shop"},{"Shop_type":1,"Name":"Bulk goods"}],"ShopType":{"Shop_type":3,"Name":"Qu)"
    R"(ality shop"},"Times":600,"Free_refresh_num":0,"Max_free_refresh_num":3,"RefreshResource":{)"
    R"("Type":2,"Resource":"Jade","Resource_id":3,"Num":10,"Icon":1003,"Trait":4},"GroupMap":{"3")"
    R"(:"Legendary;e8b04a;9e2b25","1":"Common","2":"Fine;8fd18f;3a7a3a"},"ConsumeMap":{"1":[{"Typ)"
    R"(e":2,"Resource":"Jade","Resource_id":3,"Num":180,"Icon":1003,"Trait":4}],"2":[{"Type":2,"R)"
    R"(esource":"Jade","Resource_id":3,"Num":180,"Icon":1003,"Trait":4}],"3":[{"Type":2,"Resource)"
    R"(":"Jade","Resource_id":3,"Num":180,"Icon":1003,"Trait":4},{"Type":2,"Resource":"Gold","Res)"
    R"(ource_id":1,"Num":2400,"Icon":9,"Trait":2}]},"ShopList":[{"Id":10,"Site":1,"Resource":{)"
    R"("Type":1,"Resource":"Iron Ore","Resource_id":1002,"Num":1,"Icon":1010,"Trait":1},"ConsumeR)"
    R"(esource":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":5,"Icon":1003,"Trait":4}],"Sta)"
    R"(te":0,"IsRarity":false,"IsSaleOff":false,"QualityType":1},{"Id":11,"Site":2,"Resource":{"T)"
    R"(ype":1,"Resource":"Rice Cake","Resource_id":1009,"Num":2,"Icon":1034,"Trait":2},"ConsumeRe)"
    R"(source":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":10,"Icon":1003,"Trait":4}],"Sta)"
    R"(te":0,"IsRarity":false,"IsSaleOff":false,"QualityType":2,"Discount_show":20},{"Id":12,"Sit)"
    R"(e":3,"Resource":{"Type":1,"Resource":"Red Gem","Resource_id":40012,"Num":3,"Icon":1004,"Tr)"
    R"(ait":3},"ConsumeResource":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":15,"Icon":100)"
    R"(3,"Trait":4}],"State":0,"IsRarity":true,"IsSaleOff":false,"QualityType":3},{"Id":13,"Site")"
    R"(:4,"Resource":{"Type":1,"Resource":"Bamboo Scroll","Resource_id":1004,"Num":4,"Icon":1002,)"
    R"("Trait":4},"ConsumeResource":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":20,"Icon":)"
    R"(1003,"Trait":4}],"State":0,"IsRarity":false,"IsSaleOff":false,"QualityType":1},{"Id":14,"S)"
    R"(ite":5,"Resource":{"Type":1,"Resource":"Silk Bolt","Resource_id":1005,"Num":5,"Icon":1067,)"
    R"("Trait":1},"ConsumeResource":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":25,"Icon":)"
    R"(1003,"Trait":4}],"State":0,"IsRarity":false,"IsSaleOff":false,"QualityType":2},{"Id":15,"S)"
    R"(ite":6,"Resource":{"Type":1,"Resource":"War Drum","Resource_id":1008,"Num":6,"Icon":1008,")"
    R"(Trait":2},"ConsumeResource":[{"Type":2,"Resource":"Jade","Resource_id":3,"Num":30,"Icon":1)"
    R"(003,"Trait":4}],"State":0,"IsRarity":false,"IsSaleOff":false,"QualityType":3}]})";

// The free-buy shop with a pack chosen, as its scenario answers the choice.
constexpr const char* kFreeBuyShop =
    R"({"RespType":3,"GiftShopId":30,"SelectedGiftShopId":21,"GiftInfoList":[{"Id":20,"Name":"Jad)"
    R"(e Disc pack","ResourceList":[{"Type":1,"Resource":"Jade Disc","Resource_id":1003,"Num":5,")"
    R"(Icon":1003,"Trait":1},{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":100,"Ico)"
    R"(n":2002,"Trait":2}],"UsePriceDesc":"{0} gold","Price":100,"State":1,"Type":0,"FiniteDesc":)"
    R"("Left:1","DownTime":0},{"Id":21,"Name":"Red Gem pack","ResourceList":[{"Type":1,"Resource")"
    R"(:"Red Gem","Resource_id":1004,"Num":10,"Icon":1004,"Trait":2},{"Type":1,"Resource":"Gold I)"
    R"(ngots","Resource_id":2001,"Num":100,"Icon":2002,"Trait":2}],"UsePriceDesc":"{0} gold","Pri)"
    R"(ce":100,"State":1,"Type":0,"FiniteDesc":"Left:1","DownTime":3600},{"Id":22,"Name":"War Dru)"
    R"(m pack","ResourceList":[{"Type":1,"Resource":"War Drum","Resource_id":1008,"Num":15,"Icon")"
    R"(:1008,"Trait":3},{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":100,"Icon":20)"
    R"(02,"Trait":2}],"UsePriceDesc":"{0} gold","Price":100,"State":1,"Type":0,"FiniteDesc":"Left)"
    R"(:1","DownTime":0},{"Id":23,"Name":"Silk Bolt pack","ResourceList":[{"Type":1,"Resource":"S)"
    R"(ilk Bolt","Resource_id":1005,"Num":20,"Icon":1067,"Trait":4},{"Type":1,"Resource":"Gold In)"
    R"(gots","Resource_id":2001,"Num":100,"Icon":2002,"Trait":2}],"UsePriceDesc":"{0} gold","Pric)"
    R"(e":100,"State":1,"Type":0,"FiniteDesc":"Left:1","DownTime":0},{"Id":24,"Name":"Iron Ore pa)"
    R"(ck","ResourceList":[{"Type":1,"Resource":"Iron Ore","Resource_id":1002,"Num":25,"Icon":101)"
    R"(0,"Trait":1},{"Type":1,"Resource":"Gold Ingots","Resource_id":2001,"Num":100,"Icon":2002,")"
    R"(Trait":2}],"UsePriceDesc":"{0} gold","Price":100,"State":1,"Type":0,"FiniteDesc":"Left:1",)"
    R"("DownTime":0}],"MyResource":{"Type":2,"Resource":"Gold","Resource_id":1,"Num":900,"Icon":9)"
    R"(,"Trait":2}})";

// The cost-effective gift shop as its scenario answers the load.
constexpr const char* kCostEffectiveShop =
    R"({"RespType":9,"Desc":"Each pack can be bought once while it is on offer.","Image":104626,")"
    R"(GiftShopGroupList":[{"Id":1,"Name":"Daily packs","Title":"Refreshed every day","GiftInfoLi)"
    R"(st":[{"Id":40,"Name":"Morning pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_)"
    R"(id":1003,"Num":60,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004)"
    R"(,"Num":1,"Icon":1004,"Trait":3}],"UsePriceDesc":"$0.99","Price":1,"GoodsId":9100,"State":1)"
    R"(},{"Id":41,"Name":"Noon pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":10)"
    R"(03,"Num":120,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num)"
    R"(":2,"Icon":1004,"Trait":3}],"UsePriceDesc":"$1.99","Price":2,"GoodsId":9101,"State":1},{"I)"
    R"(d":42,"Name":"Evening pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":1003)"
    R"(,"Num":180,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":)"
    R"(3,"Icon":1004,"Trait":3}],"UsePriceDesc":"$2.99","Price":3,"GoodsId":9102,"State":0},{"Id")"
    R"(:43,"Name":"Night pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":1003,"Nu)"
    R"(m":240,"Icon":1003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":4,"I)"
    R"(con":1004,"Trait":3}],"UsePriceDesc":"$3.99","Price":4,"GoodsId":9103,"State":1}]},{"Id":2)"
    R"(,"Name":"Weekly packs","Title":"Refreshed every week","GiftInfoList":[{"Id":44,"Name":"Wee)"
    R"(k pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":1003,"Num":300,"Icon":10)"
    R"(03,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":5,"Icon":1004,"Trait)"
    R"(":3}],"UsePriceDesc":"$4.99","Price":5,"GoodsId":9104,"State":1},{"Id":45,"Name":"Grand we)"
    R"(ek pack","ResourceList":[{"Type":1,"Resource":"Jade","Resource_id":1003,"Num":360,"Icon":1)"
    R"(003,"Trait":4},{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":6,"Icon":1004,"Trai)"
    R"(t":3}],"UsePriceDesc":"$5.99","Price":6,"GoodsId":9105,"State":1}]}]})";

// The groceries shop as its scenario answers the load.
constexpr const char* kGroceriesShop =
    R"({"RespType":0,"ShopName":"Festival Market","TimeDesc":"Closes in","Times":90000,"Desc":"Go)"
    R"(ods for festival points.","IntegralDesc":"Festival points","ConsumeIcon":1011,"ConsumeN)"
    R"(um":50,"ConsumeDesc":"Earned in the festival.","Shop_type":4,"ShopInfoList":[{"Id":1,"Reso)"
    R"(urce":{"Type":1,"Resource":"Rice Cake","Resource_id":1009,"Num":5,"Icon":1034,"Trait":1},")"
    R"(IsRarity":false,"IsSaleOff":false,"Discount_num":"20","Discount_show":"Buy","Type":1},{"Id)"
    R"(":2,"Resource":{"Type":1,"Resource":"Red Gem","Resource_id":1004,"Num":1,"Icon":1004,"Trai)"
    R"(t":2},"IsRarity":true,"IsSaleOff":false,"Discount_num":"Cost: 20\nLeft: 3","Discount_show":")"
    R"(Buy","Type":2},{"Id":3,"Resource":{"Type":1,"Resource":"Bamboo Scroll","Resource_id":1002,)"
    R"("Num":2,"Icon":1002,"Trait":3},"IsRarity":false,"IsSaleOff":false,"Discount_num":"40\nwas )"
    R"(60","Discount_show":"Buy","Type":1,"ButtonFlag":"Limited"},{"Id":4,"Resource":{"Type":1,"R)"
    R"(esource":"War Drum","Resource_id":1008,"Num":1,"Icon":1008,"Trait":4},"IsRarity":false,"Is)"
    R"(SaleOff":true,"Discount_num":"80","Discount_show":"Buy","Type":1},{"Id":5,"Resource":{"Typ)"
    R"(e":1,"Resource":"Jade Disc","Resource_id":1003,"Num":1,"Icon":1003,"Trait":0},"IsRarity":f)"
    R"(alse,"IsSaleOff":false,"Discount_num":"Cost: 10\nLeft: 3","Discount_show":"Buy","Type":2},{")"
    R"(Id":6,"Resource":{"Type":1,"Resource":"Silk Bolt","Resource_id":1005,"Num":3,"Icon":1067,")"
    R"(Trait":1},"IsRarity":false,"IsSaleOff":false,"Discount_num":"15","Discount_show":"Buy","Ty)"
    R"(pe":1}]})";

// The smithy's first stock, as its scenario answers the load.
constexpr const char* kSmithyStock =
    R"({"RespType":36,"Blacksmith_level":3,"Blacksmith_exp":340,"Blacksmith_max":500,"Times":3600)"
    R"(,"RefreshResource":{"Type":0,"Resource":"Jade Disc","Resource_id":1003,"Num":1,"Icon":1003)"
    R"(,"Trait":3},"ConsumeMap":{"999":[{"Type":1,"Resource":"Silver","Resource_id":1,"Num":0,"Ic)"
    R"(on":2001,"Trait":0}]},"ShopList":[{"Id":3001,"Site":1,"State":0,"IsSaleOff":false,"Quality)"
    R"(BackImg":"4f8a3c","Resource":{"Type":1,"Resource":"Iron Blade","Resource_id":68023101,"Num)"
    R"(":1,"Icon":68023111,"Trait":1,"WuqiDetail":{"Id":68023101,"Name":"Iron Blade","Type":0,"Tr)"
    R"(ait":1,"Level":1,"IconID":68023111,"RequiredLevel":20}},"ConsumeResource":[{"Type":1,"Reso)"
    R"(urce":"Silver","Resource_id":1,"Num":120,"Icon":2001,"Trait":0}]},{"Id":3002,"Site":2,"Sta)"
    R"(te":0,"IsSaleOff":true,"QualityBackImg":"3c64a8","Resource":{"Type":1,"Resource":"Leather )"
    R"(Cap","Resource_id":68023102,"Num":1,"Icon":68023122,"Trait":2,"WuqiDetail":{"Id":68023102,)"
    R"("Name":"Leather Cap","Type":0,"Trait":2,"Level":1,"IconID":68023122,"RequiredLevel":20}},")"
    R"(ConsumeResource":[{"Type":1,"Resource":"Silver","Resource_id":1,"Num":120,"Icon":2001,"Tra)"
    R"(it":0}]},{"Id":3003,"Site":3,"State":0,"IsSaleOff":false,"QualityBackImg":"3c64a8","Resour)"
    R"(ce":{"Type":1,"Resource":"Scale Armour","Resource_id":68023103,"Num":1,"Icon":68023132,"Tr)"
    R"(ait":2,"WuqiDetail":{"Id":68023103,"Name":"Scale Armour","Type":0,"Trait":2,"Level":1,"Ico)"
    R"(nID":68023132,"RequiredLevel":20}},"ConsumeResource":[{"Type":1,"Resource":"Silver","Resou)"
    R"(rce_id":1,"Num":120,"Icon":2001,"Trait":0}]},{"Id":3004,"Site":4,"State":0,"IsSaleOff":fal)"
    R"(se,"QualityBackImg":"4f8a3c","Resource":{"Type":1,"Resource":"Swift Boots","Resource_id":6)"
    R"(8023104,"Num":1,"Icon":68023141,"Trait":1,"WuqiDetail":{"Id":68023104,"Name":"Swift Boots")"
    R"(,"Type":0,"Trait":1,"Level":1,"IconID":68023141,"RequiredLevel":20}},"ConsumeResource":[{")"
    R"(Type":1,"Resource":"Silver","Resource_id":1,"Num":120,"Icon":2001,"Trait":0}]},{"Id":3005,)"
    R"("Site":5,"State":0,"IsSaleOff":false,"QualityBackImg":"3c64a8","Resource":{"Type":1,"Resou)"
    R"(rce":"Bronze Blade","Resource_id":68023105,"Num":1,"Icon":68023112,"Trait":2,"WuqiDetail":)"
    R"({"Id":68023105,"Name":"Bronze Blade","Type":0,"Trait":2,"Level":1,"IconID":68023112,"Requi)"
    R"(redLevel":20}},"ConsumeResource":[{"Type":1,"Resource":"Silver","Resource_id":1,"Num":120,)"
    R"("Icon":2001,"Trait":0}]},{"Id":3006,"Site":6,"State":0,"IsSaleOff":false,"QualityBackImg":)"
    R"("4f8a3c","Resource":{"Type":1,"Resource":"Felt Cloak","Resource_id":68023106,"Num":1,"Icon)"
    R"(":68023181,"Trait":1,"WuqiDetail":{"Id":68023106,"Name":"Felt Cloak","Type":0,"Trait":1,"L)"
    R"(evel":1,"IconID":68023181,"RequiredLevel":20}},"ConsumeResource":[{"Type":1,"Resource":"Si)"
    R"(lver","Resource_id":1,"Num":120,"Icon":2001,"Trait":0}]}]})";

// An item of the bag and the cast's picture of what it is.
struct SampleItem {
  // Samples are written as positional brace lists, so the order of these fields is part of every
  // entry below. Swapping two numeric fields would still compile and would silently mix up the
  // values, for instance the count and the trait.
  int32_t id;
  // Held as a bare pointer and not owned. The entries here point at string literals, which live as
  // long as the program; a temporary string's buffer would not be a valid source.
  const char* name;
  // How many the player holds. It goes on the bag entry, while the name, trait and icon go on the
  // item detail inside it.
  int32_t nums;
  // Being int8_t, it accepts only constants from -128 to 127 in a brace list; a larger one is a
  // narrowing error at compile time. The samples use 0 to 5.
  int8_t trait;
  bool usable;
  // Chosen separately from the id and not derived from it: item 1003 happens to use icon 1003, but
  // item 1001 uses icon 1052.
  int32_t icon;
  // 8: a general's soul, drawn as the general's portrait.
  int8_t singleType = 0;
};

// Builds the two-level message for one bag entry: an outer record with the instance, item id and
// count, and an inner detail with the name, trait, icon and flags. Both levels get the same item
// id, so they can't disagree about what the item is. The item is only read during the call, which
// is why callers may pass a brace list directly.
Ptr<messages::VTQ_BagResponse> BagItem(int32_t instance, const SampleItem& item) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(item.id);
  detail->SetGoodsName(item.name);
  detail->SetTrait(item.trait);
  detail->SetIconID(item.icon);
  // The same text and the same sellable flag are given to every sample, since SampleItem has no
  // field for either. An entry that needs its own needs a new field, best added at the end so that
  // the existing lists stay valid.
  detail->SetDescription("Kept in the bag.");
  detail->SetIsCanUse(item.usable);
  detail->SetIsCanSellNpc(true);
  // Stays 0 for entries that leave the last field out, as all but the two generals do.
  detail->SetSingleGoodsType(item.singleType);
  auto bag = MakePtr<messages::VTQ_BagResponse>();
  bag->SetInstanceID(instance);
  bag->SetItemId(item.id);
  bag->SetNums(item.nums);
  // The instance number also serves as the index, so callers that count it up give the entries
  // rising indexes in list order. Two entries of one list must not share a number, or both values
  // would be duplicated.
  bag->SetIndex(instance);
  // Without the detail, the entry would carry only numbers: the name, icon, trait and usable flag
  // are all set on it and nowhere else.
  bag->SetItemDetail(detail);
  return bag;
}

// Returns the work of opening a scene, not its result: nothing is parsed, stored or loaded until
// the caller runs the returned function. Neither lambda captures anything, so the function can be
// kept and run later without depending on this call's arguments.
std::function<void()> Opening(int sceneId) {
  if (sceneId == bag::MarketView::kSceneId) {
    return [] {
      // The market takes its data through its own methods, so the scene is loaded first and filled
      // in the callback, once there is a viewer to call. The bag below works the other way round:
      // its data is stored before the load.
      resources::SceneMgr::Instance()->LoadAsync(
          bag::MarketView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
            auto market = RefCast<bag::MarketView>(v);
            // The callback receives the general viewer type, so the cast may give null. In that
            // case the scene is left as loaded, with no sample data set.
            if (!market) return;
            // Has to agree with the JSON: kMarketShop names Shop_type 3, "Quality shop", as its
            // current type. The type is set before the goods are handed over, so the view already
            // knows which shop it shows when the data arrives.
            market->SetShopType(3);
            auto shop = MakePtr<messages::VTQ_ShopResponse>();
            // Fills the message in place from the text. The six goods have sites 1 to 6 and
            // quality types 1, 2, 3, 1, 2, 3, and each of those types is also a key in GroupMap
            // and ConsumeMap. A new quality type would need an entry in both maps to keep that
            // true.
            protocol::RecordJson::Read(kMarketShop, *shop);
            market->SetVTThriftData(shop);
          }));
    };
  }
  // A nullptr here becomes an empty std::function. The caller has to test for it, because calling
  // an empty one throws std::bad_function_call.
  if (sceneId != kBag) return nullptr;
  return [] {
    // The entries vary on purpose-relevant points: counts run from 1 to 99, traits from 0 to 5,
    // and some items are usable while others are not. The last two are souls, marked by the
    // closing 8. Ids have meaning only within one sample: the gold token is 1021 here but 2002 in
    // the chest's list.
    const std::vector<SampleItem> items = {
        {1001, "Iron Sword", 1, 1, true, 1052},        {1002, "Bamboo Scroll", 8, 2, false, 1002},
        {1003, "Jade Disc", 15, 3, false, 1003},       {1004, "Red Gem", 22, 4, false, 1004},
        {1005, "Iron Helmet", 1, 1, false, 1123},      {1006, "Supply Chest", 3, 2, true, 1072},
        {1007, "Feather Fan", 2, 4, false, 1035},      {1008, "Star of Merit", 1, 3, false, 1124},
        {1009, "Rice Cakes", 40, 0, true, 1034},       {1010, "Copper Coins", 99, 0, false, 2001},
        {1011, "Jade Ring", 12, 1, false, 1125},       {1012, "Amethyst", 30, 1, false, 1126},
        {1013, "Bronze Helmet", 1, 2, false, 1071},    {1014, "Seal Chest", 1, 5, true, 1127},
        {1015, "Wine Jar", 5, 1, true, 1096},          {1016, "Battle Map", 2, 3, false, 1128},
        {1017, "Jade Hairpin", 4, 2, false, 1033},     {1018, "Spear Head", 9, 1, false, 1129},
        {1019, "General's Chest", 3, 4, true, 1100},   {1020, "Chest Key", 6, 3, false, 1031},
        {1021, "Gold Token", 20, 2, false, 1032},      {100004, "Ma Chao", 3, 4, false, 190004, 8},
        {100008, "Xiahou Dun", 2, 3, false, 190008, 8}};
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    // Instances are numbered from 500, so the 23 items get 500 to 522. That range stays clear of
    // the 800 to 802 used for the chest scene's bag.
    int32_t instance = 500;
    // The counter is raised after each use, so the order of the table is also the order of the
    // instance numbers and indexes: Iron Sword is 500, Bamboo Scroll 501.
    for (const SampleItem& item : items) list.Add(BagItem(instance++, item));
    // Must come before the load. The scene is given no data of its own here, so the manager is the
    // only route by which these items can reach it.
    state::PlayerBagMgr::Instance()->Init(list, true);
    resources::SceneMgr::Instance()->LoadAsync(kBag);
  };
}

// Picks the sample message for a scene and returns it as the common base type, or null for a scene
// that has none here. Every call parses or builds a new message, so changing a returned one
// doesn't affect the next. It is not a pure lookup: for the chest scene it also stores a bag in
// PlayerBagMgr.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == kChest) {
    // Four chests in the bag, with tokens and keys enough for three.
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    // Item 3001 is the Good_id in kChestData, and the two items after it are the ones its
    // Consume_responseList asks for. These ids have to stay in step with the JSON. The brace list
    // leaves out the last field, which is then 0.
    list.Add(BagItem(800, {3001, "Bronze Chest", 4, 2, true, 1130}));
    // One opening costs 10 tokens and 2 keys according to kChestData. So 35 tokens pay for three
    // openings with 5 left over, and the 9 keys below would pay for four with 1 left over. The
    // tokens are therefore what limits the four chests to three.
    list.Add(BagItem(801, {2002, "Gold Token", 35, 2, false, 1032}));
    list.Add(BagItem(802, {2001, "Chest Key", 9, 3, false, 1031}));
    // Shares the manager with the bag's opening function. The two scenes want different contents,
    // so each stores its own list just before it is shown rather than relying on what an earlier
    // scene left there.
    state::PlayerBagMgr::Instance()->Init(list, true);
    auto chest = MakePtr<messages::VTQ_TreasureChestResponse>();
    // The grand prize appears twice in this text, as the last entry of ChestList and as RichItem,
    // both with id 5001 and icon 1053. Change them together.
    protocol::RecordJson::Read(kChestData, *chest);
    return chest;
  }
  if (sceneId == kCostEffectiveScene) {
    auto shop = MakePtr<messages::VTQ_GiftShopResponse>();
    // The packs come in two groups, ids 40 to 43 and 44 to 45, which gives the scene more than one
    // group to show. Pack 42 has State 0 while the others have 1, so both values occur in one
    // picture.
    protocol::RecordJson::Read(kCostEffectiveShop, *shop);
    return shop;
  }
  // This id comes from the view class, so the sample follows the view if its scene id changes. The
  // record is a single goods entry, not a whole shop as in the branches around it.
  if (sceneId == bag::MarketItemDetailView::kSceneId) {
    auto goods = MakePtr<messages::VTQ_ShopInfoResponse>();
    protocol::RecordJson::Read(kMarketGoods, *goods);
    return goods;
  }
  if (sceneId == kCustomizationShop) {
    auto shop = MakePtr<messages::VTQ_CustomizeGiftResponse>();
    // The three packs differ in how many slots are already filled: the first has one of three, the
    // second both of its two, the third none of its two. An empty slot is still listed under its
    // key, with an empty object as its value. Part reads the same text.
    protocol::RecordJson::Read(kCustomizationShopData, *shop);
    return shop;
  }
  if (sceneId == kFreeBuyShopScene) {
    auto shop = MakePtr<messages::VTQ_GiftShopResponse>();
    // SelectedGiftShopId is 21, the second of the packs numbered 20 to 24. It refers to a pack by
    // id and not by position, so renumbering the packs means changing it too.
    protocol::RecordJson::Read(kFreeBuyShop, *shop);
    return shop;
  }
  // Both scenes use the same message type and differ only in their text, so they share a branch.
  if (sceneId == kGiftShop || sceneId == kContinuityShop) {
    auto shop = MakePtr<messages::VTQ_GiftShopResponse>();
    // The choice has just two outcomes: whatever is not kGiftShop gets the continuity text. Adding
    // a third scene to the condition above without changing this line would give it that shop's
    // data. In that text the first two daily packs have State 2, the third 1 and the remaining
    // days 0, which shows the run of days partly done.
    protocol::RecordJson::Read(sceneId == kGiftShop ? kGiftShopData : kContinuityShopData, *shop);
    return shop;
  }
  if (sceneId == kGroceries) {
    auto shop = MakePtr<messages::VTQ_GroceriesShopResponse>();
    // Some Discount_num values hold \n, as in "Cost: 20\nLeft: 3". In a raw literal these stay two
    // characters, a backslash and an n, and it is JSON's own escape rule that makes them a line
    // break. A real line break inside the string would not be valid JSON.
    protocol::RecordJson::Read(kGroceriesShop, *shop);
    return shop;
  }
  if (sceneId == kSmithy) {
    auto stock = MakePtr<messages::VTQ_ShopResponse>();
    // Each of the six pieces states its id, name and icon twice, once on the resource and once in
    // its WuqiDetail. The first is 68023101, "Iron Blade", in both places. Edit the pairs
    // together.
    protocol::RecordJson::Read(kSmithyStock, *stock);
    return stock;
  }
  // The last scene is tested by exclusion, so everything below runs for kPropSelect alone. A
  // branch for another scene has to go above this line; below it, it could never be reached.
  if (sceneId != kPropSelect) return nullptr;
  auto answer = MakePtr<messages::VTQ_OpenPackageResponse>();
  answer->SetRespType(0);
  // Names the package being opened. 1019 is the usable "General's Chest" in the bag sample, so the
  // two pictures tell one story, and the id should change in both places or in neither.
  answer->SetOrginItemId(1019);
  auto choices = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  // The choices are built in code with SampleEntry and not parsed from JSON. The ids again belong
  // to this sample only: 2001 is gold ingots here but the chest key in the chest scene.
  choices.Add(SampleEntry(2001, "Gold Ingots", 500, 0));
  choices.Add(SampleEntry(2002, "War Horse", 1, 0));
  choices.Add(SampleEntry(1002, "Bamboo Scroll", 5, 0));
  choices.Add(SampleEntry(1004, "Red Gem", 2, 0));
  // The list is attached once its four entries are in it, so the answer is complete when it is
  // returned.
  answer->SetAwardResourceList(choices);
  return answer;
}

// The selection panel seen alone is the one a player opens by tapping the Warlord's pack's empty
// second slot: that slot framed, and the server's candidates for it.
void Part(const Ref<engine::SceneObject>& part) {
  // Looks for the panel's component on whatever part was passed in. A part without it has no
  // sample here and is left untouched.
  auto panel = part->GetComponent<bag::CustomizationShopSelectPanel>();
  if (!panel) return;
  // Two messages of the same type are needed because each answer holds one half of the data: the
  // shop text has the packs and their slots, the choices text has the candidates for each slot.
  // Both carry Id 7, so they describe the same shop.
  auto shop = MakePtr<messages::VTQ_CustomizeGiftResponse>();
  protocol::RecordJson::Read(kCustomizationShopData, *shop);
  auto choices = MakePtr<messages::VTQ_CustomizeGiftResponse>();
  protocol::RecordJson::Read(kCustomizationChoices, *choices);
  // Slots are counted from 0, so 1 is the second. In the first pack's ItemMap, key 0 holds 60 jade
  // and key 1 has an empty value. The candidates under key 1 are a red gem, a skill scroll and a
  // recruit token.
  constexpr int32_t kEmptySlot = 1;
  // Called by hand because the panel is shown here by itself, and called before Init, so that the
  // panel has been through its shown step before it gets its data. Keep the two in this order.
  panel->OnShown();
  // Entry 0 is the pack with ShopId 71. Indexing it relies on the parsed list not being empty, so
  // the text must keep at least one pack, and its first pack must be the one with the empty slot.
  // The whole candidate map is passed, not just the slot's own list; the slot number says which
  // key is meant.
  panel->Init(kEmptySlot, shop->CustomizeGiftInfoList()[0], choices->ItemAllMap());
  // Reports the choices message, not the shop one, since the candidates are what this panel was
  // opened to show.
  TellOfPart(*choices);
}

}  // namespace

// The only name here visible to other source files; the rest is in the unnamed namespace and is
// reached through the members set below. The functions keep no state of their own, so the returned
// struct can be used at any time and asked for again freely.
FeatureSamples BagSamples() {
  FeatureSamples samples;
  // Covers the scenes that need code to run around their loading: the market and the bag.
  samples.opening = Opening;
  // Covers the scenes that need only a message. No scene id named here is handled by both
  // functions, so a new scene should be added to whichever one fits how it gets its data.
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
