#include "content_samples.h"

#include <algorithm>
#include <any>
#include <utility>
#include <vector>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/services/vt_services.h"
#include "features/allies/crusade/allied_forces_crusade_items.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"
#include "features/generals/pages/official/general_official_rand_page.h"
#include "features/generals/pages/official/official_rank_tips.h"
#include "features/generals/pages/skill/vtq_general_skill_item.h"
#include "features/generals/swap/general_match_view.h"
#include "features/generals/swap/general_swap_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "features/player/ranking/ranking_view.h"
#include "net/request_factory.h"
#include "protocol/activity/march.h"
#include "protocol/activity/sign_in.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/conditions.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/config/screen_config.h"
#include "protocol/config/server_info.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/family/concubine.h"
#include "protocol/family/family.h"
#include "protocol/general/almighty.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/official_rank.h"
#include "protocol/general/skill.h"
#include "protocol/general/star_record.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/item/award.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "protocol/session/login.h"
#include "protocol/session/open_platform.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/ranking.h"
#include "protocol/session/sign_out.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/bubble_notice_tip.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_dialogs.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/guide/abstract_guide_scene.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/evaluation_tip.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/reward_ani_viewer.h"
#include "samples/feature_samples.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/korvane_gift_view.h"
#include "startup/screens/login_component.h"
#include "startup/screens/system_social_view.h"
#include "startup/sdk/social_platform_mgr.h"
#include "startup/tables/url_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/buy_item_view.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/formation/embattle_views.h"
#include "ui/framework/components/generals/general_info_view.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::screenshot {
namespace {

// The detail of a stack of the bag.
constexpr int kItemDetailScreen = 60008;

// The help text a screen's help button opens, here the garrison's on who holds a point.
constexpr int kHelpScreen = 60229;
constexpr const char* kGarrisonHelp =
    "Players of the clan station here to hold the point. Each station you use is one of your own; "
    "leaving gives all of them back.";

// The realm's news as the notice page serves it: a word on the season and two links.
constexpr int kNoticeScreen = 60221;
constexpr const char* kNoticePage = "https://news.vtq.example/notice";
constexpr const char* kNoticeBody =
    "<html><head><title>News of the realm</title></head><body>"
    "<p>The spring campaign opens on the first day of the third month. Every lord who takes a "
    "city before the rains receives a chest of jade and a banner for his walls.</p>"
    "<p>The markets of Luoyang stay open through the festival, and the caravans of the west "
    "bring silk and horses.</p>"
    "<p>Read more: <a href=\"/campaign\">Campaign</a> <a href=\"/markets\">Markets</a></p>"
    "</body></html>";

// The user agreement as its address serves it, to the older agreement screen. The address row of
// the content names no agreement page: the screen's opening lends the row one until the page is
// served, so that no other screen (the login's agreement button) sees it.
constexpr int kAgreementScreen = 50023;
// The icons of two social networks of the theme.
constexpr int32_t kChatNetworkIcon = 5002401;
constexpr int32_t kLetterNetworkIcon = 5002402;
constexpr const char* kAgreementPage = "https://accounts.vtq.example/agreement";
constexpr const char* kAgreementBody =
    "1. Your account is yours alone: keep its password to yourself and never hand it to another "
    "player.\n2. Generals, items and coins belong to the game and cannot be sold for money outside "
    "it.\n3. Speak courteously in chat; those who cheat or abuse others lose their accounts.";
Ptr<data::VTURLItem>& AgreementLentTo() {
  static Ptr<data::VTURLItem> row;
  return row;
}

// Another player's card and the player of the card's scenario.
constexpr int kPlayerCard = 64009;
constexpr int kSamplePlayer = 2002;
constexpr int kCompareScreen = 69082;
// The faces of the two lords compared: a commander's portrait and Cao Cao's own.
constexpr int32_t kLiuBeiFace = 1;
constexpr int32_t kCaoCaoFace = 190007;
constexpr int kRoleList = 50124;
constexpr int kTargetHost = 60205;

// Three roles of one account on a server.
Ptr<protocol::TBase> SampleRoles() {
  auto roles = MakePtr<messages::ServerListResponse>();
  roles->SetRespType(1);
  auto list = List<Ptr<messages::ServerRole>>::Make();
  int32_t id = 1001;
  int32_t portrait = 3001;
  for (auto [name, level] : std::vector<std::pair<const char*, int32_t>>{
           {"Liu Bei", 58}, {"Sun Shangxiang", 41}, {"Ma Dai", 23}}) {
    auto role = MakePtr<messages::ServerRole>();
    role->SetUser_id(id++);
    role->SetIcon(portrait++);
    role->SetUserName(name);
    role->SetLevel(level);
    list.Add(role);
  }
  roles->SetRoleList(list);
  return roles;
}

// A weapon resonance rose a level.
constexpr int kResonanceTip = 79998;

// The awakening tip, handed the general before and after and their attribute texts.
constexpr int kAwakenTip = 63006;

// A general's star rise, handed the general's advance before and after.
constexpr int kStarRiseTip = 63002;
// Guan Yu, of the sample lord's roster.
constexpr int32_t kRosterGeneral = 190002;

// The tips of a new general, by the general's potential: above, at and below 10.
constexpr int kRecruitTip = 80000;
constexpr int kRecruitTipMiddle = 79999;
constexpr int kRecruitTipLow = 79997;
// One general shown on a card.
constexpr int kGeneralShowTip = 80001;

// The soldier kind of cavalry, as the roster's tabs number the kinds.
constexpr int8_t kCavalry = 3;

// Zhao Yun of the cast, at `stars` star levels.
Ptr<messages::VTQ_GeneralResponse> SampleGeneral(int32_t stars) {
  auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
  zhao->SetGeneral_id(190001);
  zhao->SetName("Zhao Yun");
  zhao->SetIcon(190001);
  zhao->SetImage(3000);
  zhao->SetLevel(20);
  zhao->SetStar_lvl(stars);
  zhao->SetTrait(4);
  zhao->SetPotential(14 + stars);
  zhao->SetGeneral_fighting_capacity_long(8200 + 350 * stars);
  return zhao;
}

// The values the star rise tip is queued with: Guan Yu from four stars to five.
std::vector<std::any> StarRiseSample() {
  auto advance = [](int32_t stars, int32_t fighting) {
    auto record = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>(
        stars, 2400.0 + 200 * stars, 310.0 + 25 * stars, 280.0 + 20 * stars);
    record->SetGeneral_id(kRosterGeneral);
    record->SetName("Guan Yu");
    record->SetTrait(4);
    record->SetFighting(fighting);
    record->SetFighting_long(fighting);
    return record;
  };
  return {advance(4, 9600), advance(5, 10450)};
}

// The values the awakening tip is queued with: Zhao Yun rising a star.
std::vector<std::any> AwakenSample() {
  using Texts = Map<protocol::String, protocol::String>;
  auto texts = [](const char* attack, const char* defence) {
    Texts map = Texts::Make();
    map.Set(protocol::String("attack"), protocol::String(std::string("Attack+") + attack));
    map.Set(protocol::String("defence"), protocol::String(std::string("Defence+") + defence));
    return map;
  };
  return {SampleGeneral(5), SampleGeneral(6), texts("820", "610"), texts("905", "672")};
}

// A child's star rise, a content of the sub-view container.
constexpr int kChildStarsContent = 80005;
// The small skill tip, which the sub-view container shows with a skill's name, text and icon.
// The names of the nobility ranks, in the sub-view container.
constexpr int kRankNamesContent = 6803002;
constexpr int kSkillTipContent = 1600020505;

// The card of a general the player shares.
constexpr int kShareGeneral = 50018;
// The channel's gift hall, and the id of its first tab.
constexpr int kGiftHall = 50020;
constexpr int32_t kGiftHallFirstTab = 6702101;

// The battle screen, which opens once the battle's first report has set up the field.
// How many generals the item tip names as needing the item.
constexpr std::size_t kNeedingGenerals = 3;
// The tips of a general held captive and of a visit to him in the dungeon city.
constexpr int kCaptiveTip = 79994;
constexpr int kVisitTip = 79996;
// The tip of a child born, named in it; the bag holds the one renaming seal a name costs.
constexpr int kNewChildTip = 60910;
constexpr const char* kRenamingSeal =
    R"({"InstanceID":523,"ItemId":1063,"Type":1,"Nums":1,"Index":23,"ItemDetail":{"InstanceID":0,"ItemId":1063,"GoodsName":"Renaming Seal","Trait":2,"Type":1,"IconID":1093,"Price":0,"RequiredLevel":1,"Description":"Spent to take a new name.","SingleGoodsType":0,"IsCanUse":false,"IsCanSellNpc":false,"IconID2":0}})";
// The tip of a companion who joins, with her half image.
constexpr int kNewCompanionTip = 80003;
constexpr int32_t kCompanionPicture = 800301;
// The tip of a mount gained, with the mount's model.
constexpr int kNewMountTip = 79990;
constexpr int kBattleScreen = 50106;
// A general's strength left and his most, as attributes of the result's cards.
constexpr int16_t kGeneralStrength = 47;
constexpr int16_t kGeneralMostStrength = 4;
constexpr int64_t kSampleMostStrength = 2000;
// The battle scenes, a battle's and a children's bout's, and the children's bout's screen.
constexpr int kFightScene = 201;
constexpr int kChildFightScene = 202;
constexpr int kChildBattleScreen = 50107;
// The activity hub and the dice march, opened by the HUD with their first records asked for.
constexpr int kActivityHub = 60402;
constexpr int kDiceMarch = 69079;
// The dice march's tips, with a quick throw's results and the march-count rewards.
constexpr int kDiceResultsTip = 6907901;
constexpr int kDiceTargetsTip = 6907902;
constexpr int kRosterScreen = 60201;
constexpr int kGeneralScreen = 160002;
constexpr int kFinderScreen = 68001;
constexpr int kNotOwnScreen = 160003;
constexpr int kTrainScreen = 16000201;
constexpr int kWeaponStarScreen = 68050;
constexpr int8_t kStartBattle = 0;
constexpr int kWelfareHall = 60720;
constexpr int kDailyScreen = 60401;
constexpr int kExitTips = 60252;
constexpr const char* kDailyActivitiesGoto = R"({"Items":[{"Sid":60401,"ExtraId":2}]})";
constexpr const char* kWelfareHallGoto =
    R"({"Items":[{"Sid":60720,"Request":"{\"RequestType\":252,\"Request\":\"{\\\"ReqType\\\":0}\"}"}]})";

}  // namespace

// An item as the shared cast has it, of a quality that varies with the item.
Ptr<messages::VTQ_ResourceResponse> SampleEntry(int32_t item, const char* name, int32_t num,
                                                int32_t extra) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(item);
  detail->SetIconID(item);
  detail->SetGoodsName(name);
  detail->SetDescription("Sought after by every quartermaster of the realm.");
  detail->SetTrait(static_cast<int8_t>(item % 6));
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetResource(name);
  entry->SetIcon(item);
  entry->SetResource_id(item);
  entry->SetNum(num);
  // A count needed is told only where there is one: a cell shows a told 0 as needing none.
  if (extra != 0) entry->SetExtra_num(extra);
  entry->SetItemDetail(detail);
  return entry;
}

namespace {

// A child's ability cell, as the star rise hands one to the tip that flies its icon: a new
// ability whose cell lies where the icon starts, so that the icon rests in view.
class SampleAbilityCell final : public engine::Component, public resources::IStarAbilityItem {
 public:
  static constexpr int32_t kIcon = 720103;
  glm::dvec3 cellPosition{};
  int32_t SkillIcon() const override { return kIcon; }
  std::string SkillName() const override { return "Keen Eye"; }
  glm::dvec3 WorldPosition() const override { return cellPosition; }
  void Refresh() override {}
};

// What a chapter's reward preview shows: more rewards than one line of it holds.
List<Ptr<messages::VTQ_ResourceResponse>> SampleAwards() {
  return List<Ptr<messages::VTQ_ResourceResponse>>{
      SampleEntry(1135, "Iron", 20, 0), SampleEntry(1003, "Jade", 6, 0),
      SampleEntry(1005, "Silk", 3, 0),  SampleEntry(1131, "Seal", 1, 0),
      SampleEntry(1132, "Tally", 2, 0), SampleEntry(1135, "Iron", 50, 0),
      SampleEntry(1003, "Jade", 12, 0)};
}

// The values the sub-view container hands the components it shows.
std::optional<std::vector<std::any>> SubViewSample(int component) {
  if (component == kChildStarsContent)
    return std::vector<std::any>{int32_t{6}, int32_t{5}};  // a child's stars
  if (component == kRankNamesContent) {
    return std::vector<std::any>{List<protocol::String>{
        protocol::String("Commandant"), protocol::String("Viscount"), protocol::String("Marquis"),
        protocol::String("Duke"), protocol::String("King")}};
  }
  if (component == kSkillTipContent) {
    return std::vector<std::any>{std::string("Dragon Charge"),
                                 std::string("Charges the front line, dealing 120% attack damage "
                                             "and stunning the first enemy for one turn."),
                                 int32_t{153}};
  }
  if (component == kDiceResultsTip) {
    return std::vector<std::any>{
        List<protocol::String>{protocol::String("Zhao Yun's banner moves 6 steps: 350 coins"),
                               protocol::String("A throw of 9 steps: 12 ingots"),
                               protocol::String("A throw of 4 steps: 2 supplies")}};
  }
  if (component == resources::EvaluationTip::kContent) {
    // An artifact's three builds, as the identification screen hands them over.
    auto build = [](const char* name, const char* level, int32_t exp, int32_t expMax) {
      auto info = MakePtr<messages::ArtifactBuildInfo>();
      info->SetName(name);
      info->SetLevelDesc(level);
      info->SetExp(exp);
      info->SetExpMax(expMax);
      return info;
    };
    Map<protocol::String, Ptr<messages::ArtifactBuildInfo>> builds =
        Map<protocol::String, Ptr<messages::ArtifactBuildInfo>>::Make();
    builds.Set(protocol::String("Edge"), build("Edge", "Level 3", 420, 600));
    builds.Set(protocol::String("Weight"), build("Weight", "Level 2", 150, 400));
    builds.Set(protocol::String("Temper"), build("Temper", "Level 1", 40, 200));
    return std::vector<std::any>{builds};
  }
  if (component == kDiceTargetsTip) {
    auto target = [](const char* desc, int8_t state, int32_t num, int32_t icon) {
      auto award = MakePtr<messages::MarchNumAward>();
      award->SetDesc(desc);
      award->SetState(state);
      auto reward = MakePtr<messages::VTQ_ResourceResponse>(int8_t{2});
      reward->SetNum(num);
      reward->SetIcon(icon);
      award->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{reward});
      return award;
    };
    return std::vector<std::any>{List<Ptr<messages::MarchNumAward>>{
        target("March 20 steps", 2, 50, 2002), target("March 60 steps", 1, 5000, 8),
        target("March 120 steps", 0, 200, 2002)}};
  }
  return std::nullopt;
}

// The three leaders of the rankings, each with his power and the count of his worshippers.
List<Ptr<messages::TopWorshipResponse>> SampleLeaders() {
  auto leader = [](int8_t type, const char* title, const char* name, int32_t num, int64_t power,
                   int8_t state, int32_t body, int32_t mount) {
    auto entry = MakePtr<messages::TopWorshipResponse>();
    entry->SetType(type);
    entry->SetWorship_name(title);
    entry->SetName(name);
    entry->SetNum(num);
    entry->SetState(state);
    auto fighting = MakePtr<messages::UpdatePlayerAttributeResponse>();
    fighting->SetAttribute_id(static_cast<int16_t>(player::WorshipItem::TotalFighting));
    fighting->SetAttribute_value_long(power);
    // Each lord's own figure and mount, so that the three are told apart at a glance.
    auto image = [](int16_t id, int32_t value) {
      auto attribute = MakePtr<messages::UpdatePlayerAttributeResponse>();
      attribute->SetAttribute_id(id);
      attribute->SetAttribute_value(value);
      return attribute;
    };
    entry->SetAttributeList(List<Ptr<messages::UpdatePlayerAttributeResponse>>{
        fighting, image(player::WorshipItem::PlayerImage, body),
        image(player::WorshipItem::MountImage, mount)});
    return entry;
  };
  return List<Ptr<messages::TopWorshipResponse>>{
      leader(1, "Strongest lord", "Cao Cao", 128, 9824, 0, 9013, 9032),
      leader(2, "Richest lord", "Sun Quan", 76, 7513, 1, 9017, 9034),
      leader(3, "Most renowned", "Liu Bei", 203, 6901, 0, 9012, 9033)};
}

// A battle report for the battle's screens, as one of a won battle looks at its end: two stars,
// since the army came back with half its strength.
Ptr<messages::RpgFightResponse> SampleBattle() {
  auto report = MakePtr<messages::RpgFightResponse>(int8_t{0});
  report->SetAttackerName("Liu Bei");
  report->SetTargetName("Yellow Turbans");
  report->SetFight_state(1);
  report->SetResult_type(2);
  report->SetAttacker_hp_long(3200);
  report->SetAttacker_max_hp_long(6000);
  report->SetTarget_hp_long(0);
  report->SetTarget_max_hp_long(6000);
  // The generals of both sides, as the result's cards show them.
  auto general = [](int32_t id, const char* name, int32_t level, int64_t left) {
    auto strength = [](int16_t attribute, int64_t value) {
      auto shown = MakePtr<messages::UpdateGeneralAttributeResponse>();
      shown->SetAttribute_id(attribute);
      shown->SetAttribute_value_long(value);
      return shown;
    };
    auto shown = MakePtr<messages::VTQ_GeneralResponse>();
    shown->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{
        strength(kGeneralStrength, left), strength(kGeneralMostStrength, kSampleMostStrength)});
    shown->SetGeneral_id(id);
    shown->SetName(name);
    shown->SetIcon(id);
    shown->SetImage(id);
    shown->SetLevel(static_cast<int16_t>(level));
    shown->SetTrait(4);
    return shown;
  };
  report->SetAttacker_generalList(List<Ptr<messages::VTQ_GeneralResponse>>{
      general(1101, "Guan Yu", 32, 1500), general(1102, "Zhang Fei", 31, 900),
      general(1103, "Zhao Yun", 30, 1800), general(1104, "Huang Zhong", 30, 1200),
      general(1105, "Sun Shangxiang", 28, 600)});
  report->SetTarget_generalList(List<Ptr<messages::VTQ_GeneralResponse>>{
      general(1201, "Hua Xiong", 33, 0), general(1202, "Li Jue", 29, 0)});
  for (int side = 0; side < 2; ++side) {
    auto player = MakePtr<messages::FightPlayerData>();
    player->SetPlayer_name(side == 0 ? "Liu Bei" : "Zhang Jiao");
    player->SetPosition(side == 0 ? "Vanguard" : "Rebel");
    player->SetOfficial_name_icon(side == 0 ? "Marquis" : "Sage");
    player->SetPlayer_icon(side + 1);  // the commanders' faces
    side == 0 ? report->SetAttackerData(player) : report->SetTargetData(player);
  }
  // What the win brought: coins and two kinds of spoils.
  auto coins = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
  coins->SetResource("Coins");
  coins->SetIcon(2001);
  coins->SetResource_id(2001);
  coins->SetNum(1500);
  report->SetListAward(List<Ptr<messages::VTQ_ResourceResponse>>{
      coins, SampleEntry(1010, "Iron Ore", 2, 0), SampleEntry(1059, "Grotto Coin", 12, 0)});
  return report;
}

// Zhao Yun as the growth pages show him: owned, level 30, four stars, with his skills.
Ptr<messages::VTQ_GeneralResponse> SamplePageGeneral() {
  auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
  zhao->SetGeneral_id(190001);
  zhao->SetName("Zhao Yun");
  zhao->SetIcon(190001);
  zhao->SetState(0);
  zhao->SetTrait(5);
  zhao->SetLevel(30);
  zhao->SetStar_lvl(4);
  // He leads cavalry, whose mastery the pages' samples show.
  zhao->SetSoldiers_type(kCavalry);
  auto skill = [](int32_t id, const char* name, int8_t type, int32_t level, bool active) {
    auto s = MakePtr<messages::VTQ_GeneralSkillResponse>();
    s->SetSkill_id(id);
    s->SetSkill_name(name);
    s->SetSkill_type(type);
    s->SetSkill_icon(150 + id % 10);
    s->SetSkill_level(level);
    s->SetGeneral_id(190001);
    s->SetIsActivation(active);
    if (active) {
      auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
      money->SetResource("Money");
      money->SetNum(2600);
      s->SetUpgradeResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
    }
    return s;
  };
  auto charge = skill(501, "Dragon Charge", 0, 10, true);
  charge->SetDesc("Charges the front line, dealing 120% attack damage to the first enemy.");
  auto guard = skill(502, "Lone Rider", 1, 8, true);
  guard->SetDesc("Raises his own defence by 18% while fewer than three allies stand.");
  auto oath = skill(503, "Changban Oath", 1, 1, false);
  oath->SetDesc("Heals 30% of his health once when it first falls below half.");
  oath->SetRequiredStar(6);
  oath->SetSkillOpenTips("Opens at six stars");
  zhao->SetListResponse(List<Ptr<messages::VTQ_GeneralSkillResponse>>{charge, guard, oath});
  return zhao;
}

// The skill dialog and tips of the growth pages: a skill of Zhao Yun.
constexpr int kSkillDialog = 160002010;
// A skill of a growth line.
constexpr int kSkillReviewDialog = 78012;
// What the official ranks add up to.
constexpr int kRankTotals = 1600020301;
Ptr<messages::VTQ_GeneralSkillResponse> SampleSkill() {
  Ptr<messages::VTQ_GeneralSkillResponse> skill = SamplePageGeneral()->ListResponse()[0];
  skill->SetNext_skill_name("Dragon Charge");
  skill->SetNext_skill_icon(skill->Skill_icon());
  skill->SetNext_skill_level(skill->Skill_level() + 1);
  skill->SetNext_desc("Charges the front line, dealing 135% attack damage to the first enemy.");
  return skill;
}

}  // namespace

Ptr<resources::VTDialogItem> SampleItem(int component) {
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (!samples.item) continue;
    if (Ptr<resources::VTDialogItem> item = samples.item(component)) return item;
  }
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = component;
  // The container on its own shows what it most often holds: a child's stars.
  const int content =
      component == resources::DialogMgr::kSubViewContainer ? kChildStarsContent : component;
  if (auto datas = SubViewSample(content)) {
    item->componentId = resources::DialogMgr::kSubViewContainer;
    item->extra = {int32_t{content}};
    item->extra.insert(item->extra.end(), datas->begin(), datas->end());
  } else if (component == resources::RewardAniTip::kComponent) {
    // The player's own first rank in the supremacy contest, with what it brings.
    auto award = MakePtr<messages::VTQ_WorldDungeonPVPAwardResponse>();
    award->SetRanking(1);
    award->SetUser_id(app::VTUserInfo::GameUserId);
    award->SetUser_name("Liu Bei");
    award->SetAwardResource(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1003, "Jade", 300, 0), SampleEntry(1134, "War token", 20, 0),
        SampleEntry(1005, "Silk", 8, 0)});
    item->data = award;
    item->callback = Unbound<void(bool)>([](bool) {});
  } else if (component == kAwakenTip) {
    item->extra = AwakenSample();
  } else if (component == kStarRiseTip) {
    item->extra = StarRiseSample();
  } else if (component == kRecruitTip || component == kRecruitTipMiddle ||
             component == kRecruitTipLow || component == kGeneralShowTip) {
    item->data = SampleGeneral(6);
  } else if (component == kRankTotals) {
    auto totals = MakePtr<messages::VTQ_GeneralOfficialAllResponse>(int8_t{0});
    auto property = Map<int8_t, int32_t>::Make();
    for (auto [key, value] : {std::pair<int8_t, int32_t>{7, 1860},
                              {8, 1240},
                              {5, 900},
                              {18, 120},
                              {13, 80},
                              {14, 150},
                              {19, 60}}) {
      property.Set(key, value);
    }
    totals->SetTotal_property(property);
    totals->SetTotal_desc("Every rank Zhao Yun has held strengthens the soldiers he leads.");
    totals->SetTotal_add_tupo(12);
    item->data = totals;
  } else if (component == kSkillReviewDialog) {
    auto skill = MakePtr<messages::VTQ_NewGeneralSkillResponse>();
    skill->SetSkill_name("Dragon Charge");
    skill->SetSkill_icon(151);
    skill->SetSkill_level(10);
    skill->SetState(1);
    skill->SetDesc("Charges the front line, dealing 120% attack damage to the first enemy.");
    item->data = skill;
    item->extra = {int32_t{190001}, std::string("60201")};
  } else if (component == kSkillDialog) {
    Ptr<messages::VTQ_GeneralSkillResponse> skill = SampleSkill();
    skill->SetIsActivation(false);
    item->data = skill;
    item->extra = {std::any(SamplePageGeneral())};
  } else if (component == kNewChildTip) {
    auto child = MakePtr<messages::VTQ_GeneralResponse>();
    child->SetGeneral_id(600001);
    child->SetName("Liu Xin");
    child->SetIcon(600001);
    child->SetGeneralType(1);
    item->data = child;
    auto seal = MakePtr<messages::VTQ_BagResponse>();
    protocol::RecordJson::Read(kRenamingSeal, *seal);
    auto bag = List<Ptr<messages::VTQ_BagResponse>>::Make();
    bag.Add(seal);
    state::PlayerBagMgr::Instance()->Init(bag, true);
  } else if (component == kCaptiveTip || component == kVisitTip) {
    // Zhang Liao in the dungeon city, with his words and the count of the lord's visits.
    auto zhang = MakePtr<messages::VTQ_GeneralResponse>();
    zhang->SetGeneral_id(6905004);
    zhang->SetName("Zhang Liao");
    zhang->SetIcon(6905004);
    zhang->SetImage(6905004);
    zhang->SetTrait(4);
    item->data = zhang;
    item->extra = {std::string(component == kCaptiveTip ? "You will not hold me long."
                                                        : "You come again. Speak, then."),
                   int8_t{2}};
  } else if (component == kNewCompanionTip) {
    auto belle = MakePtr<messages::BelleData>();
    belle->SetName("Diao Chan");
    belle->SetImage(kCompanionPicture);
    auto family = MakePtr<messages::VTQ_FamilyResponse>(int8_t{0});
    family->SetBelleData(belle);
    // What she brings, as the server lists it with her coming.
    family->SetAttrUpdateList(
        List<protocol::String>{protocol::String("Charm +20"), protocol::String("Favour +60")});
    item->data = family;
  } else if (component == kNewMountTip) {
    auto mount = MakePtr<messages::VTQ_MountsSkinResponse>();
    mount->SetMounts_skin_id(1);
    mount->SetName("Red Hare");
    mount->SetImage(9003);
    mount->SetIcon(6802211);
    item->data = mount;
  } else if (component == 69075) {
    auto offer = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
    offer->SetName("Zhao Yun's seal");
    offer->SetImage_id(9390);
    offer->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1135, "Iron", 2, 5), SampleEntry(1003, "Jade", 6, 4),
        SampleEntry(1005, "Silk", 3, 3)});
    // What the exchange uses carries the count the player owns in its tag.
    auto used = [](int32_t item, const char* name, int32_t num, const char* owned) {
      auto entry = SampleEntry(item, name, num, 0);
      entry->SetExpandStr(owned);
      return entry;
    };
    offer->SetUseResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        used(1007, "Seal", 1, "4"), used(1008, "Tally", 2, "2")});
    item->data = offer;
  } else if (component == 78010) {
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    award->SetAward_msg("The spoils of the pass");
    award->SetListResponse(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1135, "Iron", 20, 0), SampleEntry(1003, "Jade", 6, 0),
        SampleEntry(1005, "Silk", 3, 0), SampleEntry(1131, "Seal", 1, 0)});
    item->data = award;
  } else if (component == 7120) {
    // A level up after a clan fight: the new level, its awards and what the fight brought.
    auto hint = MakePtr<messages::PlayerUpgradeHintListResponse>();
    hint->SetNew_level(30);
    hint->SetClanFingInfo(List<protocol::String>{"Merit#120", "Rank#3", "Spoils#5"});
    hint->SetAwardResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1003, "Jade", 50, 0), SampleEntry(1135, "Iron", 20, 0),
        SampleEntry(1005, "Silk", 3, 0)});
    item->data = hint;
  } else if (component == 67052) {
    auto row = MakePtr<data::FeatureNoticeItem>();
    row->SetTitle("Dungeon city");
    row->SetCondition("Opens at level 20");
    row->SetDescription("Trade with caravans and hold the passes against the raiders.");
    row->SetIcon(1005);
    row->SetResType(33);
    item->data = row;
  } else if (component == 68043) {
    auto hint = MakePtr<messages::PlayerUpgradeHintListResponse>();
    hint->SetDesc("The market is open to you.");
    hint->SetIcon(1006);
    item->data = hint;
  } else if (component == 16000209) {
    item->extra = {std::string("The walls of Xiangyang stand firm.")};
  } else if (component == kResonanceTip) {
    // Zhao Yun's blades resonate a level higher.
    auto resonance = MakePtr<messages::VTQ_WuQiResonateResponse>();
    resonance->SetResonate_type(0);
    resonance->SetLevel(2);
    resonance->SetNextLevel(3);
    resonance->SetAttributeMap(Map<int8_t, int32_t>{{9, 120}, {10, 80}, {4, 600}});
    resonance->SetNextAttributeMap(Map<int8_t, int32_t>{{9, 180}, {10, 120}, {4, 900}});
    item->data = resonance;
  } else if (component == 79992) {
    item->data = SampleEntry(10, "Rice Pouch", 3, 0);
  } else if (component == resources::DialogMgr::kConfirmDialog) {
    auto record = MakePtr<messages::ConfirmmationResponse>();
    record->SetContent("Spend 50 gold to refresh the market?");
    record->SetIschecked(true);
    item->data = record;
  } else if (component == resources::DialogMgr::kMessageDialog) {
    auto record = MakePtr<messages::WarningResponse>();
    record->SetWarningContent("The caravan reached Luoyang safely.");
    record->SetIcon("icon_coin");
    item->data = record;
  } else if (component == resources::DialogMgr::kVerifyDialog) {
    item->extra = {std::string("Type DISBAND to disband the clan."), std::string("DISBAND")};
  } else {
    item->data = MakePtr<messages::WarningResponse>();
  }
  return item;
}

// A general still to recruit, with what his soul, rank, awakening and medal would bring.
Ptr<protocol::TBase> SampleGeneralToRecruit() {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(190017);
  general->SetName("Xu Huang");
  general->SetLevel(1);
  general->SetTrait(4);
  general->SetPotential(11);
  general->SetIcon(190017);
  general->SetState(1);
  auto shards = SampleEntry(1133, "Xu Huang Shards", 40, 3);
  general->SetItemResource(shards);
  general->SetGeneralSoulText(
      "160030001#1#Iron Will#Defence of the whole army +5%.\n160030002#2#Axe Storm#His attacks "
      "strike "
      "twice.");
  general->SetGeneralOfficialText(
      "160030003#General of the Right#Attack +120.\n160030003#Grand General#Attack +300 and "
      "defence +200.");
  general->SetGeneralAwakenText(
      "star#Soldiers +800 once awakened.\nstar#A second skill is unlocked.");
  general->SetGeneralmedalText(
      "160030004#Bronze medal#Defence +60.\n160030004#Silver medal#Defence +150.");
  // What his skills do, as the server lists them for a general not yet recruited.
  auto skill = [](int32_t id, const char* name, int8_t type, const char* desc) {
    auto s = MakePtr<messages::VTQ_GeneralSkillResponse>();
    s->SetSkill_id(id);
    s->SetSkill_name(name);
    s->SetSkill_type(type);
    s->SetSkill_icon(150 + id % 10);
    s->SetSkill_level(1);
    s->SetGeneral_id(190017);
    s->SetIsActivation(false);
    s->SetDesc(desc);
    return s;
  };
  general->SetListResponse(List<Ptr<messages::VTQ_GeneralSkillResponse>>{
      skill(1701, "Axe Storm", 0, "Cleaves the front line twice, dealing 90% attack damage."),
      skill(1702, "Steady Ranks", 1, "Raises the defence of his troops by 10% when attacked.")});
  return general;
}

// Zhao Yun's weapons risen a star: attack, defence and soldiers before and after, and a skill.
Ptr<protocol::TBase> SampleWeaponStar() {
  auto star = MakePtr<messages::GeneralStarResponse>();
  star->SetGeneral_id(190001);
  star->SetStarLvl(4);
  star->SetAttributeMap(Map<int8_t, int32_t>{{9, 412}, {10, 301}, {4, 1200}});
  star->SetNextAttributeMap(Map<int8_t, int32_t>{{9, 468}, {10, 344}, {4, 1380}});
  star->SetSkill_id(3101);
  star->SetSkill_icon(160020001);
  star->SetSkill_name("Dragon's Charge");
  return star;
}

// The gift hall's overview, which opens its first tab; the scenario answers the tab's halls.
Ptr<protocol::TBase> SampleGiftHallOverview() {
  auto overview = MakePtr<messages::VTQ_LumoHallResponse>();
  overview->SetRespType(startup::KorvaneGiftView::Overview);
  overview->SetButtonID(kGiftHallFirstTab);
  return overview;
}

Ptr<protocol::TBase> SampleScreenRecord(int sceneId) {
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (!samples.screenRecord) continue;
    if (Ptr<protocol::TBase> record = samples.screenRecord(sceneId)) return record;
  }
  if (sceneId == kWeaponStarScreen) return SampleWeaponStar();
  if (sceneId == 50106 || sceneId == 50107 || sceneId == 68006) return SampleBattle();
  if (sceneId == kRoleList) return SampleRoles();
  if (sceneId == kShareGeneral) return SampleGeneral(6);
  if (sceneId == kGiftHall) return SampleGiftHallOverview();
  if (sceneId == kNotOwnScreen) return SampleGeneralToRecruit();
  if (sceneId == kTrainScreen) return state::GeneralMgr::Instance()->GetGeneralResponse(190001);
  if (sceneId == generals::GeneralAbilityUpgradeDialog::kSceneId) return SampleSkill();
  return nullptr;
}

namespace {

// The player taps the exchange of a cost cell: the buy dialog opens with the item and the count
// the player owns, and asks the server for the price.
void OpenBuyDialog() {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(ui::BuyItemView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                       auto* buy = dynamic_cast<ui::BuyItemView*>(view.Get());
                       if (buy == nullptr) return;
                       Ref<ui::ItemCellView> cell =
                           buy->Object().GetComponentInChildren<ui::ItemCellView>(true);
                       if (!cell) return;
                       // The cost cell asked for 5 and the player has 12.
                       auto token = SampleEntry(1134, "War token", 12, 5);
                       cell->SetData(token);
                       buy->InitData(*cell, token);
                     }));
}

// The player salvages from the equipment bag: the dialog opens with the bag's pieces.
void OpenSalvageDialog() {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      ui::RecycleView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
        auto* salvage = dynamic_cast<ui::RecycleView*>(view.Get());
        if (salvage == nullptr) return;
        struct Piece {
          int32_t id;
          const char* name;
          int8_t trait;
        };
        auto pieces = List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();
        int32_t instance = 1;
        // The pieces carry the cast's pictures of what they are.
        for (const Piece& piece : {Piece{1052, "Iron Sword", 0}, Piece{1012, "Steel Spear", 1},
                                   Piece{1017, "Iron Shield", 0}, Piece{1013, "Lacquer Helm", 2},
                                   Piece{1018, "Leather Armour", 1}, Piece{1020, "Oak Bow", 0}}) {
          auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
          detail->SetId(piece.id);
          detail->SetName(piece.name);
          detail->SetTrait(piece.trait);
          detail->SetIconID(piece.id);
          detail->SetRequiredLevel(10);
          auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
          entry->SetInstance_id(instance++);
          entry->SetWuqi_id(piece.id);
          entry->SetNum(1);
          entry->SetDetail(detail);
          pieces.Add(entry);
        }
        salvage->InitData(pieces);
      }));
}

// A guide step that announces a feature: the first of four steps toward the forge, with the
// reward it gives, Guan Yu presenting it.
constexpr int kFeatureGuide = 65014;
constexpr const char* kFeatureStep =
    R"({"title": "The forge", "message": "Turn iron into weapons for your generals.",
        "resource": {"type": 0, "resource": "Iron", "num": 20, "icon": 1135},
        "image": 190002, "progress": 1, "maxValue": 4})";

// The guide's other steps as the forge's opening plays them: the adviser's dialogue with Guan Yu,
// his note, the forge's sign and Guan Yu joining.
constexpr int kGuideDialogue = 65001;
constexpr int kGuideNote = 65010;
constexpr int kGuideFunction = 65012;
constexpr int kGuideGeneral = 65016;
constexpr const char* kDialogueStep =
    R"({"dialogContents": [{"icon": 650101, "position": 4, "roleName": "Zhuge Liang",
        "dialogContent": "My lord, the smiths of Xinye await your word."}]})";
constexpr const char* kNoteStep =
    R"({"message": "The forge turns iron into weapons.", "extraMsg": "Bring it ore from the mines.",
        "icon": 650101})";
constexpr const char* kFunctionStep =
    R"({"message": "The forge opens", "extraMsg": "Click to go on", "icon": 650102,
        "functionId": 3001})";
constexpr const char* kGeneralStep = R"({"functionId": 190002})";

// The guide reaches a step shown on screen `sceneId`: the screen opens and takes the step.
void OpenGuideStep(int sceneId, const char* message) {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  std::string text = message;
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                  [sceneId, text](Ref<ui::IVTSceneViewer> view) {
                                    auto guide = RefCast<resources::AbstractGuideScene>(view);
                                    if (!guide) return;
                                    auto step = MakePtr<data::GuideItem>(3001, sceneId);
                                    // The feature's step carries its facts as its message.
                                    if (sceneId == kFeatureGuide) {
                                      step->SetMessage(text);
                                    } else {
                                      protocol::RecordJson::Read(text, *step);
                                    }
                                    guide->Set_Data(step);
                                  }));
}

// The pointer as a new lord first meets it: the guide's first road points at the Quests button of
// the HUD's left column, with the road's own word.
constexpr int kGuidePointer = 65008;
constexpr int kQuestsFunction = 101101;
constexpr const char* kPointerStep =
    R"({"message": "%&^, your first orders have come: open Quests.", "functionId": 101101})";
// The Quests button as the HUD draws it: a tile with its icon and its name on a plate under it,
// in the left column (its centre 60 px from the screen's left edge, 5 px above its middle).
constexpr glm::dvec3 kQuestsPlace{-580, 5, 0};
constexpr int kTileSize = 68;
constexpr int kQuestsIconSize = 52;
constexpr const char* kQuestsIcon = "104511";
constexpr glm::ivec2 kPlateSize{94, 28};
constexpr float kPlateBelow = -50;
constexpr int kNameFontSize = 19;
constexpr glm::vec4 kNameColour{0xef / 255.0f, 0xe3 / 255.0f, 0xc2 / 255.0f, 1};
constexpr const char* kNameFont = "Noto Serif CJK SC";
// Under the pointer's shade, frame and words, which lie at depth 15 and above.
constexpr int kHostDepth = 2;

// A plain host for the pointer: the Quests button alone, made inside the pointer's screen, so
// that it goes with the screen and nothing of it stays for the pictures after.
void MakeQuestsButton(engine::SceneObject& screen) {
  const Ptr<ui::PralAtlas> hud = ui::UIAssetLibrary::Atlas("hud");
  auto sprite = [&](engine::SceneObject& parent, const char* name, glm::ivec2 size, int depth) {
    Ref<engine::SceneObject> node = ui::PralTools::AddChild(parent, name);
    Ref<ui::UISprite> drawn = node->AddComponent<ui::UISprite>();
    drawn->SetAtlas(hud);
    drawn->SetSpriteName(name);
    drawn->SetType(ui::UIBasicSprite::Type::Sliced);
    drawn->SetDimensions(size.x, size.y);
    drawn->SetDepth(depth);
    return node;
  };
  Ref<engine::SceneObject> tile =
      sprite(screen, "function_tile", glm::ivec2(kTileSize), kHostDepth);
  tile->GetTransform().SetLocalPosition(kQuestsPlace);
  Ref<engine::SceneObject> icon =
      sprite(*tile, kQuestsIcon, glm::ivec2(kQuestsIconSize), kHostDepth + 1);
  // The tile's own table names its icon, which the pointer's frame takes its size from.
  Ref<ui::VTRefData> table = tile->AddComponent<ui::VTRefData>();
  if (table->mInited()) {
    table->SetElement(ui::VTUIEventTrigger::IconElement, engine::Value(icon),
                      ui::VTRefElementType::UObject);
  } else {
    table->AddItem(ui::VTUIEventTrigger::IconElement, icon);
  }
  Ref<engine::SceneObject> plate = sprite(*tile, "hud_plate", kPlateSize, kHostDepth + 1);
  plate->GetTransform().SetLocalPosition({0, kPlateBelow, 0});
  Ref<engine::SceneObject> nameNode = ui::PralTools::AddChild(*plate, "name");
  Ref<ui::UILabel> name = nameNode->AddComponent<ui::UILabel>();
  name->SetTrueTypeFont(ui::UIAssetLibrary::Font(kNameFont));
  name->SetFontSize(kNameFontSize);
  name->SetColor(kNameColour);
  name->SetDimensions(kPlateSize.x - 2, kPlateSize.y - 2);
  name->SetDepth(kHostDepth + 2);
  name->SetText("Quests");
  // The guide finds the button by its function id, as it finds the HUD's.
  Ref<ui::VTUIEventTrigger> button = tile->AddComponent<ui::VTUIEventTrigger>();
  button->SetGuid(kQuestsFunction);
}

void OpenGuidePointer() {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(kGuidePointer,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                       auto guide = RefCast<resources::AbstractGuideScene>(view);
                       if (!guide) return;
                       MakeQuestsButton(guide->Object());
                       auto step = MakePtr<data::GuideItem>(3001, kGuidePointer);
                       protocol::RecordJson::Read(kPointerStep, *step);
                       guide->Set_Data(step);
                     }));
}

}  // namespace

// The swap screen as the general detail screen opens it for Zhao Yun of the cast, at a cost of
// jade and iron; the hub's swap screen shows the candidates the server offers him as well.
void OpenSwapSample(int sceneId) {
  using generals::GeneralSwapView;
  Ptr<messages::VTQ_GeneralResponse> zhao =
      state::GeneralMgr::Instance()->GetGeneralResponse(190001);
  GeneralSwapView::Costs costs{SampleEntry(1003, "Jade", 6, 0), SampleEntry(1135, "Iron", 20, 0)};
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !zhao) return;
  screens->LoadAsync(
      sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                   [zhao, costs, sceneId](Ref<ui::IVTSceneViewer> viewer) {
                     auto view = RefCast<GeneralSwapView>(viewer);
                     if (!view) return;
                     view->Init(zhao, costs);
                     if (sceneId != GeneralSwapView::kSceneId) return;
                     auto candidate = [](int32_t id, const char* desc) {
                       auto info = MakePtr<messages::GeneralSwapInfo>();
                       info->SetGeneralId(id);
                       if (*desc) info->SetDesc(desc);
                       return info;
                     };
                     view->SetListViewData(GeneralSwapView::Candidates{
                         candidate(190007, "Already in your formation."), candidate(190002, ""),
                         candidate(190006, ""), candidate(190009, "")});
                   }));
}

// The multi-team dialog as a feature opens it: three troops of the cast, the first selected,
// the icons of generals in other troops hidden.
void OpenMultiEmbattleSample(int sceneId) {
  using army::MultiEmbattleView;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([sceneId](Ref<ui::IVTSceneViewer> viewer) {
        auto view = RefCast<MultiEmbattleView>(viewer);
        if (!view) return;
        view->onValidSaveEmbattle = Unbound<bool(Ref<army::MultiEmbattleItem>)>(
            [](Ref<army::MultiEmbattleItem>) { return true; });
        view->onInitEmbattle = Unbound<void(Ref<army::MultiEmbattleItem>)>(
            [sceneId](Ref<army::MultiEmbattleItem> row) {
              static const char* const kTitles[] = {"Vanguard", "Centre", "Rearguard"};
              if (!row->RefData() || row->id < 1 || row->id > 3) return;
              std::string title = kTitles[row->id - 1];
              // The escort names a troop after its strongest general, an empty one by text 26003.
              if (sceneId == MultiEmbattleView::kEscortScene) {
                int64_t most = 0;
                title = ui::components::ConstFormat(26003);
                for (const auto& [slot, generalId] : row->embattle) {
                  auto general = state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
                  if (!general || general->General_fighting_capacity_long() <= most) continue;
                  most = general->General_fighting_capacity_long();
                  title = general->Name().Str();
                }
              }
              ui::VTRefDataExtension::SetText(*row->RefData(), 1, title);
            });
        // As the slot-mode openers do, a general placed in a troop leaves the pool.
        view->onSelectGeneral = Unbound<void(MultiEmbattleView::Icon, bool)>(
            [view](const MultiEmbattleView::Icon& icon, bool taken) {
              if (!icon || !view || !view->IsEnableDragGeneral || !view->RefData()) return;
              icon->Object().SetActive(!taken);
              ui::VTRefDataExtension::Reposition(*view->RefData(), MultiEmbattleView::PoolGrid,
                                                 true, true);
            });
        // As the openers do: the troop's size against the limit, its power.
        view->onSelectedEmbattle =
            Unbound<void(Ref<army::MultiEmbattleItem>)>([view](Ref<army::MultiEmbattleItem> row) {
              if (!view || !view->RefData()) return;
              // The array screen, which keeps teams as lists, has the dialog sum up the team.
              if (!view->IsEnableDragGeneral) return view->ShowTroopSummary();
              ui::VTRefDataExtension::SetText(
                  *view->RefData(), MultiEmbattleView::SizeLabel,
                  ui::components::ConstFormat(MultiEmbattleView::kTroopSizeText, row->GeneralSum(),
                                              view->GetMaxEmbattleSum()));
              TellOfFigure(row->GeneralsPower());
              ui::VTRefDataExtension::SetText(*view->RefData(), MultiEmbattleView::PowerLabel,
                                              std::to_string(row->GeneralsPower()));
            });
        // The escort, the garrisons and the contest fill and empty their troops; the arena and
        // the array screen do neither, and show no button for it.
        if (sceneId != MultiEmbattleView::kKingsFightScene &&
            sceneId != MultiEmbattleView::kFormationArrayScene) {
          view->onOneKey = Unbound<void(Map<int32_t, MultiEmbattleView::Record>)>(
              [](Map<int32_t, MultiEmbattleView::Record>) {});
          view->onOneDismiss = Unbound<void()>([] {});
        }
        if (!view->IsEnableDragGeneral) {
          auto teams = MultiEmbattleView::ListTroops::Make();
          teams.Set(1, List<int32_t>{190001, 190002});
          teams.Set(2, List<int32_t>{190007});
          view->Init(teams, 1);
          return;
        }
        auto troops = MultiEmbattleView::Troops::Make();
        MultiEmbattleView::Slots first = MultiEmbattleView::DefaultEmbattleDict();
        first.Set(0, 190001);
        first.Set(3, 190006);
        MultiEmbattleView::Slots second = MultiEmbattleView::DefaultEmbattleDict();
        second.Set(1, 190007);
        troops.Set(1, first);
        troops.Set(2, second);
        troops.Set(3, MultiEmbattleView::DefaultEmbattleDict());
        if (auto satrap = RefCast<army::MultiEmbattleSatrapView>(viewer)) {
          satrap->Init(troops, 1);
        } else {
          view->Init(troops, 1, nullptr);
        }
      }));
}

// Generals still to recruit beside the cast's own, as the roster lists them after the lord's.
void AddGeneralsToRecruit() {
  struct Candidate {
    int32_t id;
    const char* name;
    int8_t soldiers;
    int32_t trait;
  };
  for (Candidate c : {Candidate{190013, "Sima Yi", 3, 5}, Candidate{190014, "Diao Chan", 2, 4},
                      Candidate{190015, "Gan Ning", 1, 4}, Candidate{190016, "Zhang Liao", 2, 3},
                      Candidate{190017, "Xu Huang", 1, 3}}) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(c.id);
    general->SetName(c.name);
    general->SetLevel(1);
    general->SetTrait(c.trait);
    general->SetPotential(10);
    general->SetIcon(c.id);
    general->SetSoldiers_type(c.soldiers);
    general->SetState(1);
    auto shown = MakePtr<messages::UpdateGeneralAttributeResponse>();
    shown->SetGeneral_id(c.id);
    shown->SetAttribute_id(static_cast<int16_t>(messages::GeneralAttribute::visible));
    shown->SetAttribute_value(1);
    general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{shown});
    state::GeneralMgr::Instance()->Update(general);
  }
}

std::optional<std::string> SamplePage(const std::string& url) {
  if (url == kNoticePage) return std::string(kNoticeBody);
  // The page's address carries a query of its own that keeps caches from answering.
  if (url.rfind(kAgreementPage, 0) == 0) {
    if (Ptr<data::VTURLItem> row = std::exchange(AgreementLentTo(), nullptr)) {
      row->SetAgreementV2(nullptr);
    }
    return std::string(kAgreementBody);
  }
  return std::nullopt;
}

PartOnPage SamplePartPage(int id) {
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (!samples.onPage) continue;
    if (PartOnPage shown = samples.onPage(id); shown.page != 0) return shown;
  }
  return {};
}

std::function<void()> SampleOpening(int sceneId) {
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (!samples.opening) continue;
    if (std::function<void()> opening = samples.opening(sceneId)) return opening;
  }
  for (auto [guide, step] :
       {std::pair{kFeatureGuide, kFeatureStep}, std::pair{kGuideDialogue, kDialogueStep},
        std::pair{kGuideNote, kNoteStep}, std::pair{kGuideFunction, kFunctionStep},
        std::pair{kGuideGeneral, kGeneralStep}}) {
    if (sceneId == guide) return [guide, step] { OpenGuideStep(guide, step); };
  }
  if (sceneId == kGuidePointer) return OpenGuidePointer;
  if (sceneId == ui::BuyItemView::kSceneId) return OpenBuyDialog;
  if (sceneId == ui::RecycleView::kSceneId) return OpenSalvageDialog;
  for (int multi :
       {army::MultiEmbattleView::kFormationArrayScene, army::MultiEmbattleView::kKingsFightScene,
        army::MultiEmbattleView::kCrossServerScene, army::MultiEmbattleView::kEscortScene,
        app::SceneIds::kGarrisonFormation, army::MultiEmbattleSatrapView::kSceneId}) {
    if (sceneId == multi) return [sceneId] { OpenMultiEmbattleSample(sceneId); };
  }
  // A dungeon stage opens the formation editor; its stage keeps Lu Bu out.
  if (sceneId == army::kFormationEditorScene) {
    return [] {
      army::FormationEditorSettings settings;
      settings.embattleType = 1;
      settings.forbidGeneralIds = List<int32_t>{190012};
      settings.forbidWarning = "Lu Bu cannot fight on this stage.";
      army::OpenFormationEditor(std::move(settings));
    };
  }
  if (sceneId == generals::GeneralSwapView::kSceneId ||
      sceneId == generals::GeneralSwapView::kChildSceneId) {
    return [sceneId] { OpenSwapSample(sceneId); };
  }
  // The general detail screen's match key, on Zhao Yun; the chosen tab asks for his matches.
  if (sceneId == generals::GeneralMatchView::kSceneId) {
    return [] {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(generals::GeneralMatchView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> viewer) {
                           if (auto view = RefCast<generals::GeneralMatchView>(viewer)) {
                             view->SetMatchGeneralId(190001);
                           }
                         }));
    };
  }
  // A stack of the bag is chosen: its detail, with what it can be sold for and used as.
  if (sceneId == kItemDetailScreen) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          kItemDetailScreen,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            auto* viewer = dynamic_cast<ui::ItemViewer*>(screen.Get());
            if (viewer == nullptr) return;
            auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
            detail->SetItemId(1002);
            detail->SetIconID(1002);
            // A name and a description as long as a server sends them.
            detail->SetGoodsName(
                "The Thirteen Chapters of Master Sun on the Art of War, copied on bamboo by the "
                "scribes of Xuchang with the notes of the Chancellor");
            detail->SetTrait(2);
            detail->SetDescription(
                "A general's lesson in strategy, copied by the scribes of Xuchang from the "
                "thirteen chapters with the chancellor's own notes in the margins: read, it "
                "brings the general 500 experience, and a general who has read all thirteen "
                "chapters leads his vanguard a day's march faster. It cannot be read twice.");
            detail->SetIsCanUse(true);
            detail->SetIsCanSellNpc(true);
            detail->SetPrice(120);
            auto bag = MakePtr<messages::VTQ_BagResponse>();
            bag->SetInstanceID(501);
            bag->SetItemId(1002);
            bag->SetNums(8);
            bag->SetItemDetail(detail);
            viewer->SetResponse(bag);
          }));
    };
  }
  // The help button of a screen hands the help screen its text.
  if (sceneId == kHelpScreen) {
    return [] {
      if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>()) {
        help->OpenView(kGarrisonHelp, true, "");
      }
    };
  }
  // The notice button of the login screen opens the realm's news.
  if (sceneId == kNoticeScreen) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          kNoticeScreen,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* web = dynamic_cast<startup::InAppWebScene*>(screen.Get())) {
              web->Load(kNoticePage, "News of the realm", nullptr);
            }
          }));
    };
  }
  // The player opens the roster from the main screen's generals button.
  if (sceneId == kRosterScreen) {
    return [] {
      AddGeneralsToRecruit();
      if (auto screens = ui::Service<ui::IScreenManager>())
        screens->LoadAsync(kRosterScreen, nullptr);
    };
  }
  // The player looks for more of a book of the bag.
  if (sceneId == kFinderScreen) {
    return [] {
      auto book = MakePtr<messages::VTQ_ResourceResponse>();
      book->SetType(3);
      book->SetResource_id(1002);
      book->SetResource("Bamboo Scroll");
      book->SetIcon(1002);
      book->SetNum(8);
      auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
      detail->SetItemId(1002);
      detail->SetIconID(1002);
      detail->SetGoodsName("Bamboo Scroll");
      detail->SetTrait(2);
      book->SetItemDetail(detail);
      if (auto finder = core::VTServices::Find<ui::IItemSourceFinder>())
        finder->OpenFindView(book, 20);
    };
  }
  // Zhao Yun's weapons rise a star from his detail screen: the result over his icons.
  if (sceneId == kWeaponStarScreen) {
    return [] {
      auto star = PtrCast<messages::GeneralStarResponse>(SampleWeaponStar());
      // The copy kept before the request is of him a star lower than he stands now.
      Ptr<messages::VTQ_GeneralResponse> now =
          state::GeneralMgr::Instance()->GetGeneralResponse(star->General_id());
      if (now) {
        Ptr<messages::VTQ_GeneralResponse> before = app::Utils::DeepCopyByBin(now);
        before->SetStar_lvl(std::max(0, now->Star_lvl() - 1));
        generals::GeneralWeaponUpgradeView::OldGeneral = before;
      }
      generals::GeneralWeaponUpgradeView::Open(star, true);
    };
  }
  // A general of the roster is chosen: the detail screen over the lord's generals.
  if (sceneId == kGeneralScreen) {
    return [] {
      List<Ptr<messages::VTQ_GeneralResponse>> generals =
          state::GeneralMgr::Instance()->GetGenerals();
      if (generals.Empty()) return;
      // The first general's next star, as its advance record says.
      auto advance = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
      advance->SetGeneral_id(generals[0]->General_id());
      advance->SetAdvance_level(3);
      advance->SetTrait(3);
      advance->SetNext_trait(4);
      advance->SetPhysicsAttack(412.5);
      advance->SetNext_physicsAttack(468.25);
      advance->SetPhysicsDefense(301);
      advance->SetNext_physicsDefense(344.5);
      advance->SetAddHp(1200);
      advance->SetNext_addHp(1380);
      advance->SetFighting_long(4000);
      advance->SetNext_fighting_long(4650);
      auto shards = MakePtr<messages::VTQ_ResourceResponse>();
      shards->SetType(3);
      shards->SetResource_id(1016);
      shards->SetResource("Zhao Yun Shards");
      shards->SetIcon(1016);
      shards->SetNum(30);
      advance->SetItemConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{shards});
      generals[0]->SetGeneralAdvanceInfoResponse(advance);
      if (auto screens = state::FindService<state::IGeneralScreens>()) {
        screens->OpenGeneralInformation(generals, generals[0], true);
      }
    };
  }
  // A chapter's screen asks for its rewards to be shown.
  if (sceneId == ui::AwardReview::kSceneId) {
    return [] { ui::AwardReview::Review(SampleAwards(), "Chapter rewards"); };
  }
  // Another player's card opens as a tap on a name opens it, by its goto text.
  if (sceneId == kPlayerCard) return [] { ui::ViewUtils::OpenPlayerInfoView(kSamplePlayer, true); };
  // A comparison opens from a card with its two players.
  if (sceneId == kCompareScreen) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          kCompareScreen,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* view = dynamic_cast<ui::IPlayerCompareView*>(screen.Get())) {
              view->Init({{ui::PlayerCompareType::Self, {1001, "Liu Bei", kLiuBeiFace}},
                          {ui::PlayerCompareType::Other, {kSamplePlayer, "Cao Cao", kCaoCaoFace}}});
            }
          }));
    };
  }
  // The seven-day targets open as their goto text opens them: the title, the operation id and the
  // panel to host.
  if (sceneId == kTargetHost) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"items":[{"sid":60205,"msg":"Seven-day targets,12","extraId":6020501}]})");
    };
  }
  if (sceneId == kActivityHub) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":60402,"Request":"{\"RequestType\":124,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  if (sceneId == kDiceMarch) {
    return [] {
      resources::SceneMgr::Instance()->Goto(
          R"({"Items":[{"Sid":69079,"Request":"{\"RequestType\":214,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})");
    };
  }
  // The networks the server offers: one linked already, one not yet.
  if (sceneId == startup::SystemSocialView::kSceneId) {
    return [] {
      auto platform = [](startup::SocialPlatform id, const char* name, int32_t icon, int8_t state) {
        auto entry = MakePtr<messages::OpenPlatform>();
        entry->SetPlatformId(static_cast<int32_t>(id));
        entry->SetPlatformName(name);
        entry->SetIcon(icon);
        entry->SetState(state);
        return entry;
      };
      auto platforms = startup::SocialPlatformMgr::Instance();
      platforms->Update(platform(startup::SocialPlatform::Line, "Chat", kChatNetworkIcon, 1));
      platforms->Update(
          platform(startup::SocialPlatform::Telegram, "Letters", kLetterNetworkIcon, 0));
      resources::SceneMgr::Instance()->LoadAsync(startup::SystemSocialView::kSceneId, nullptr);
    };
  }
  if (sceneId == kAgreementScreen) {
    return [] {
      Ptr<data::VTURLItem> row = startup::URLMgr::Instance()->Current();
      if (row && !row->AgreementV2()) {
        auto page = MakePtr<data::VTURL>();
        page->SetUrl(kAgreementPage);
        row->SetAgreementV2(page);
        AgreementLentTo() = row;
      }
      resources::SceneMgr::Instance()->LoadAsync(kAgreementScreen, nullptr);
    };
  }
  // The exit screen shows the sign-out tips the server left during play.
  if (sceneId == kExitTips) {
    return [] {
      auto tips = MakePtr<messages::VTQ_SignOutResponse>();
      tips->SetNode(0);
      auto infos = List<Ptr<messages::SignOutInfo>>::Make();
      for (const auto& [title, text, item] :
           {std::tuple{"Tomorrow: Zhuge Liang's fan", "Sign in tomorrow for the fourth day's gift.",
                       SampleEntry(1043, "Feather Fan", 1, 0)},
            std::tuple{
                "Your daily quests",
                "Two [9e2b25][url={\"Items\":<{\"Sid\":60401}>}]daily activities[/url][-] wait.",
                SampleEntry(1003, "Jade", 30, 0)},
            std::tuple{"The welfare hall",
                       "The Lantern Festival gift is open in the [9e2b25][url={\"Items\":<{"
                       "\"Sid\":60720}>}]welfare hall[/url][-].",
                       SampleEntry(1060, "Jade Seal", 2, 0)}}) {
        auto info = MakePtr<messages::SignOutInfo>();
        info->SetTitle(title);
        info->SetContent(text);
        info->SetItemResponse(item);
        infos.Add(info);
      }
      tips->SetSignOutInfos(infos);
      app::GameCache::SignOutResponse = tips;
      resources::SceneMgr::Instance()->LoadAsync(kExitTips);
    };
  }
  // The formation editor refuses Lu Bu on a stage for cavalry of level 40 and above: the list
  // names both conditions, the level with a shortcut to where he can be raised.
  if (sceneId == ui::EmbattleConditionView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          ui::EmbattleConditionView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            auto* view = dynamic_cast<ui::EmbattleConditionView*>(screen.Get());
            if (view == nullptr) return;
            auto cavalry = MakePtr<data::EmbattleConditionItem>();
            cavalry->SetDesc("Only cavalry may fight on this stage");
            auto level = MakePtr<data::EmbattleConditionItem>();
            level->SetDesc("Generals of level 40 and above");
            level->SetGotoCmd(R"({"Items":[{"Sid":16000201,"ExtraId":#}]})");
            view->Init(190012, List<Ptr<data::EmbattleConditionItem>>{cavalry, level});
          }));
    };
  }
  // The one-item dialog with the item its opener hands it.
  if (sceneId == ui::UseItemView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          ui::UseItemView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* view = dynamic_cast<ui::UseItemView*>(screen.Get())) {
              view->Init(SampleEntry(1002, "Bamboo Scroll", 8, 0));
            }
          }));
    };
  }
  // The leaders to worship, as the ranking screen hands them over when it opens the view.
  if (sceneId == player::RankingWorshipView::kSceneId) {
    return [] {
      resources::SceneMgr::Instance()->LoadAsync(
          player::RankingWorshipView::kSceneId,
          resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
            if (auto* view = dynamic_cast<player::RankingWorshipView*>(screen.Get())) {
              view->Init(SampleLeaders());
            }
          }));
    };
  }
  // The welfare hall opens as its HUD button opens it: the scenario answers the asking for it.
  if (sceneId == kWelfareHall) {
    return [] { resources::SceneMgr::Instance()->Goto(kWelfareHallGoto, nullptr); };
  }
  // The daily screen on its activities tab, as a goto that names the tab opens it.
  if (sceneId == kDailyScreen) {
    return [] { resources::SceneMgr::Instance()->Goto(kDailyActivitiesGoto, nullptr); };
  }
  if (sceneId != kBattleScreen && sceneId != kChildBattleScreen && PlayedSceneScreen(sceneId) == 0)
    return nullptr;
  // The player starts a battle; the report that answers it loads the field, then the screen.
  return [] {
    net::RequestFactory::SendDungeonRequest(kStartBattle, 0, 0, false, 0, true, 0, nullptr);
  };
}

namespace {
// The sign-in's server and server list, as the scripted sign-in answers them.
constexpr const char* kSampleServer =
    R"({"Server_id": 3, "Server_name": "Luoyang", "State": 1, "Remote_host": "127.0.0.1",
        "Remote_port": 0, "IsHasRole": true})";
constexpr const char* kSamplePlayerDetail = R"({"RespType": 0, "User_id": 2002,
    "UserName": "Guan Yu", "Fighting_long": 1284500, "Official_icon": 64003,
    "NobilityName": "Marquis of Wu",
    "Desc_list": ["Clan: Shu Han", "Rank: Elder", "City: Chengdu", "Server: Red Cliff"]})";
constexpr const char* kSampleMountSkins[] = {
    R"({"Mounts_skin_id": 1, "Name": "Red Hare", "Icon": 6802211, "Image": 9003,
        "Add_desc": "All troops march 5% faster.", "State": 2, "Tame_animals_level": 3,
        "ResourceList": [{"Type": 1, "Resource": "Coins", "Num": 5000, "Icon": 8}]})",
    R"({"Mounts_skin_id": 2, "Name": "Shadow Runner", "Icon": 6802212, "Image": 9003,
        "Add_desc": "Cavalry take 3% less damage.", "State": 1, "Tame_animals_level": 1,
        "ResourceList": [{"Type": 1, "Resource": "Coins", "Num": 5000, "Icon": 8}]})",
    R"({"Mounts_skin_id": 3, "Name": "White Dragon", "Icon": 6802213, "Image": 9003,
        "Add_desc": "Generals gain 2% more experience.", "State": 0, "Tame_animals_level": 0,
        "ResourceList": [{"Type": 1, "Resource": "Coins", "Num": 8000, "Icon": 8}]})"};
constexpr const char* kSampleServerList = R"({"RespType": 0,
    "HasLoginServerResponseList": [{"Server_id": 3, "Server_name": "Luoyang", "State": 1,
        "Remote_host": "127.0.0.1", "Remote_port": 0, "IsHasRole": true}],
    "NewServerResponseList": [
      {"Server_id": 3, "Server_name": "Luoyang", "State": 1, "Remote_host": "127.0.0.1",
       "Remote_port": 0, "IsHasRole": true},
      {"Server_id": 4, "Server_name": "Jianye", "State": 1, "Remote_host": "127.0.0.1",
       "Remote_port": 0, "IsHasRole": false, "IsNewServer": true},
      {"Server_id": 5, "Server_name": "Chengdu", "State": 0, "Remote_host": "127.0.0.1",
       "Remote_port": 0, "IsHasRole": false}]})";
}  // namespace

int PlayedSceneScreen(int sceneId) {
  if (sceneId == kFightScene) return kBattleScreen;
  if (sceneId == kChildFightScene) return kChildBattleScreen;
  return 0;
}

namespace {
std::string& PartTold() {
  static std::string told;
  return told;
}
}  // namespace

void TellOfPart(const protocol::TBase& record) {
  PartTold() += protocol::RecordJson::Write(record);
}

// A figure that the sample, as an opener, works out and writes into the screen it opened.
void TellOfFigure(int64_t figure) {
  PartTold() += " " + std::to_string(figure) + " ";
}

std::string TakePartTold() {
  return std::exchange(PartTold(), std::string());
}

void OfferPartSample(const Ref<engine::SceneObject>& part, int contentId) {
  if (!part) return;
  // The sign-in's server pages, fed the records the sign-in hands them: the server signed in to,
  // and the login server's list (one with a character, a new one, a closed one).
  if (Ref<startup::ServerScript> page = part->GetComponent<startup::ServerScript>()) {
    auto server = MakePtr<messages::ServerResponse>();
    protocol::RecordJson::Read(kSampleServer, *server);
    TellOfPart(*server);
    page->SetSResponse(server);
  }
  // The crusade's generals panel adds up the power of every general of the lord's.
  if (part->GetComponent<allies::AlliedForcesCrusadeGeneralPanel>()) {
    int64_t total = 0;
    List<Ptr<messages::VTQ_GeneralResponse>> generals =
        state::GeneralMgr::Instance()->GetGenerals();
    if (generals) {
      for (const auto& general : generals) {
        if (general) total += general->General_fighting_capacity_long();
      }
    }
    TellOfFigure(total);
  }
  // The rank-up tip's rank: the last of its tier, which brings a skill.
  if (part->GetComponent<generals::OfficialUpgradeTip>()) {
    if (Ref<generals::OfficialRankSkillItem> rank =
            part->GetComponentInChildren<generals::OfficialRankSkillItem>(true)) {
      auto official = MakePtr<messages::VTQ_GeneralOfficialResponse>();
      official->SetName("Marquis of the Realm");
      official->SetState(1);
      official->SetSkill(SamplePageGeneral()->ListResponse()[2]);
      TellOfPart(*official);
      rank->SetData(official);
    }
  }
  // The skin list inside another screen: one ridden, one owned, one still to activate.
  if (Ref<army::MountListPanel> list = part->GetComponent<army::MountListPanel>()) {
    auto skins = List<Ptr<messages::VTQ_MountsSkinResponse>>::Make();
    for (const char* text : kSampleMountSkins) {
      auto skin = MakePtr<messages::VTQ_MountsSkinResponse>();
      protocol::RecordJson::Read(text, *skin);
      TellOfPart(*skin);
      skins.Add(skin);
    }
    list->Init(skins);
  }
  // Another player's information block, as his detail answer fills it.
  if (Ref<player::OtherPlayerCharacterInfo> info =
          part->GetComponent<player::OtherPlayerCharacterInfo>()) {
    auto detail = MakePtr<messages::QueryPlayerDetailResponse>();
    protocol::RecordJson::Read(kSamplePlayerDetail, *detail);
    TellOfPart(*detail);
    info->Init(detail);
  }
  if (Ref<startup::ServerListViewer> page = part->GetComponent<startup::ServerListViewer>()) {
    auto list = MakePtr<messages::ServerListResponse>();
    protocol::RecordJson::Read(kSampleServerList, *list);
    TellOfPart(*list);
    page->SetResponse(list);
  }
  // The tip of a mount swapped for another: the one given up, then the one gained.
  if (Ref<resources::GeneralMountExchangeTip> tip =
          part->GetComponent<resources::GeneralMountExchangeTip>()) {
    auto mount = [](int32_t skin, const char* name, int32_t icon) {
      auto shown = MakePtr<messages::VTQ_MountsSkinResponse>();
      shown->SetMounts_skin_id(skin);
      shown->SetName(name);
      shown->SetImage(9003);
      shown->SetIcon(icon);
      return shown;
    };
    tip->Init({List<Ptr<messages::VTQ_MountsSkinResponse>>{mount(1, "Red Hare", 6802211),
                                                           mount(2, "Shadow Runner", 6802212)}});
  }
  // A reward's cells and a cost's cells, as the screens that load them fill them: three of the
  // realm's goods.
  auto goods = [] {
    return List<Ptr<messages::VTQ_ResourceResponse>>{SampleEntry(1135, "Iron", 20, 0),
                                                     SampleEntry(1003, "Jade", 6, 0),
                                                     SampleEntry(1005, "Silk", 3, 0)};
  };
  if (Ref<ui::ResourcePrefabControl> list = part->GetComponent<ui::ResourcePrefabControl>()) {
    auto shown = goods();
    list->StyleItemScale(ui::ViewUtils::kAwardItemScale);
    list->Build(shown);
    for (const auto& entry : shown) TellOfPart(*entry);
  }
  // The cost's cells at the size of the satrap's upgrade cost, large enough for what each asks.
  if (Ref<ui::ConsumablePrefabControl> list = part->GetComponent<ui::ConsumablePrefabControl>()) {
    constexpr float kReadableCostScale = 0.8f;
    auto shown = goods();
    list->StyleItemScale(kReadableCostScale);
    list->Build(shown);
    for (const auto& entry : shown) TellOfPart(*entry);
  }
  // The plain tip of a tapped item: the item, how many the lord has and what it is for.
  if (Ref<ui::ItemDescription> tip = part->GetComponent<ui::ItemDescription>();
      tip && !part->GetComponent<ui::ItemGeneralDescription>()) {
    Ptr<messages::VTQ_ResourceResponse> silk = SampleEntry(1005, "Silk", 3, 0);
    tip->Init(PtrCast<protocol::TBase>(silk));
    TellOfPart(*silk);
  }
  // The tip of an item that the generals' weapons need: the item, and the first of the lord's
  // generals with what each has and needs of it.
  if (Ref<ui::ItemGeneralDescription> tip = part->GetComponent<ui::ItemGeneralDescription>()) {
    tip->Init(PtrCast<protocol::TBase>(SampleEntry(1003, "Jade", 6, 0)));
    std::vector<ui::ItemViewer::WeaponCostItem> needs;
    for (const auto& general :
         state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General)) {
      if (needs.size() == kNeedingGenerals) break;
      needs.push_back({general, static_cast<int32_t>(needs.size()) * 2 + 1, 6});
    }
    tip->ShowGenerals(needs);
  }
  // The notice bubble as it stands while a notice is read: open, its line in place. (A notice
  // handed to it opens and closes again within a second, too soon for a picture.)
  if (Ref<resources::BubbleNoticeTip> bubble = part->GetComponent<resources::BubbleNoticeTip>()) {
    if (Ref<core::IVTRefData> parts = bubble->RefData()) {
      if (engine::Transform* opening =
              parts->GetEngineElementTransform(resources::BubbleNoticeTip::OpenAnimation)) {
        opening->SetLocalScale({1, 1, 1});
      }
      if (engine::Transform* line =
              parts->GetEngineElementTransform(resources::BubbleNoticeTip::FirstLine)) {
        line->SetLocalPosition(glm::dvec3(resources::BubbleNoticeTip::kShownPlace));
      }
      ui::VTRefDataExtension::SetText(*parts, resources::BubbleNoticeTip::FirstLine,
                                      "The gates of Luoyang open at dawn for the spring fair.");
    }
  }
  // The flying icon of a child's new ability, on its way to the ability's cell.
  if (Ref<resources::IconFlyPosTip> fly = part->GetComponent<resources::IconFlyPosTip>()) {
    Ref<SampleAbilityCell> cell = part->AddComponent<SampleAbilityCell>();
    if (Ref<core::IVTRefData> parts = fly->RefData()) {
      if (engine::Transform* icon =
              parts->GetEngineElementTransform(resources::IconFlyPosTip::FlyingIcon)) {
        cell->cellPosition = icon->Position();
      }
    }
    fly->Init({std::any(Ref<engine::Component>(cell.Get()))});
  }
  // An item cell seen on its own holds an item, as every list that loads one gives it; the cost
  // lists' cell holds a cost, 8 Jade against the lord's 6, with the parts its list shows.
  if (Ref<ui::ItemCellView> cell = part->GetComponent<ui::ItemCellView>()) {
    const bool cost = contentId == ui::ItemCellView::kCostCellPrefab;
    constexpr int32_t kJadeAsked = 8;
    constexpr int32_t kJadeHeld = 6;
    Ptr<messages::VTQ_ResourceResponse> jade =
        SampleEntry(1003, "Jade", cost ? kJadeAsked : kJadeHeld, 0);
    if (cost) {
      cell->AddInvisible(ui::ItemCellView::GetItem6CostShowNodes(*jade));
      jade->SetExtra_num(kJadeAsked);
    }
    cell->SetData(jade);
    if (cost) cell->SetItemNum(kJadeHeld);
    // The name and description under the slot are read on a screen's parchment, which a cell
    // alone lacks.
    cell->SetVisible(ui::ItemCellView::NameLabel, false, true);
    cell->SetVisible(ui::ItemCellView::DescLabel, false, true);
    TellOfPart(*jade);
  }
  // The notice overlay while a notice is read: the line faded in with the server's words.
  if (Ref<resources::NoticeSceneView> overlay = part->GetComponent<resources::NoticeSceneView>()) {
    auto warning = MakePtr<messages::WarningResponse>();
    warning->SetWarningContent("The spring fair opens in Luoyang at dawn.");
    auto item = MakePtr<resources::VTDialogItem>();
    item->data = warning;
    overlay->OpenDialog(item);
    TellOfPart(*warning);
  }
  // The loading overlay as a screen change shows it: the plain loading view, its tip and its bar
  // part of the way.
  if (Ref<resources::UILoadLevel> loading = part->GetComponent<resources::UILoadLevel>()) {
    loading->StartLoading(resources::UILoadLevel::LoadingStyle::CG, nullptr, 0.6f);
  }
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (samples.part) samples.part(part);
  }
  for (const FeatureSamples& samples : AllFeatureSamples()) {
    if (samples.partOf) samples.partOf(part, contentId);
  }
  // The dice march's tips, shown on their own, take what the container would hand them.
  for (auto [typeName, component] :
       {std::pair{"DiceQuickThrowResultsTip", kDiceResultsTip},
        std::pair{"DiceMarchRewardsTip", kDiceTargetsTip},
        std::pair{"EvaluationTip", resources::EvaluationTip::kContent}}) {
    auto* tip = dynamic_cast<resources::ISubViewContainerData*>(part->GetComponent(typeName).Get());
    if (auto datas = SubViewSample(component); tip && datas) tip->Init(*datas);
  }
  for (const Ref<engine::Component>& component : part->GetComponents<engine::Component>()) {
    if (auto* page = dynamic_cast<ui::IGeneralPage*>(component.Get())) {
      page->SetGeneral(SamplePageGeneral());
    }
  }
  if (Ref<generals::GeneralAbilityComponent> row =
          part->GetComponentInChildren<generals::GeneralAbilityComponent>()) {
    row->Init(SamplePageGeneral()->ListResponse(), 4);
  }
  if (Ref<ui::VTQGeneralUpgradeSkillTip> tip =
          part->GetComponent<ui::VTQGeneralUpgradeSkillTip>()) {
    tip->SetGeneralSkillResponse(SampleSkill());
  }
  if (Ref<ui::VTQGeneralSKillViewTip> tip = part->GetComponent<ui::VTQGeneralSKillViewTip>()) {
    tip->SetData(SampleSkill());
  }
  // A skill of the skill page, as the page fills its cells: Zhao Yun's Dragon Charge.
  if (Ref<generals::VTQGeneralSkillItem> cell = part->GetComponent<generals::VTQGeneralSkillItem>();
      cell && !cell->VTThriftData()) {
    cell->SetGeneral(SamplePageGeneral());
    cell->SetVTThriftData(SampleSkill());
  }
  // A leader of the rankings' worship row, as the rankings hand it: the strongest lord.
  if (Ref<player::WorshipItem> leader = part->GetComponent<player::WorshipItem>();
      leader && !leader->Response) {
    leader->Init(SampleLeaders()[0]);
  }
  // The common background as a market screen has it: its title, coins and gold on the left and
  // provisions on the right.
  if (Ref<ui::VTUIBackground> background = part->GetComponent<ui::VTUIBackground>()) {
    auto counter = [](messages::PlayerAttribute attribute) {
      auto shown = MakePtr<data::VTPlayerAttribute>();
      shown->SetAttributeId(static_cast<int32_t>(attribute));
      return shown;
    };
    auto look = MakePtr<data::VTUIBackgroundData>();
    look->SetTitle("Market");
    look->SetLeftAttributes(List<Ptr<data::VTPlayerAttribute>>{
        counter(messages::PlayerAttribute::money), counter(messages::PlayerAttribute::gold)});
    look->SetRightAttributes(
        List<Ptr<data::VTPlayerAttribute>>{counter(messages::PlayerAttribute::food)});
    background->SetVTThriftData(look);
  }
  if (Ref<ui::GeneralInfoView> info = part->GetComponent<ui::GeneralInfoView>()) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetName("Zhao Yun");
    general->SetIcon(190001);
    general->SetTrait(5);
    general->SetLevel(37);
    general->SetStar_lvl(8);
    info->SetVTThriftData(general);
  }
}

}  // namespace vt::screenshot
