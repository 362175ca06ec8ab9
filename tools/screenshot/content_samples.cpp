#include "content_samples.h"

#include <any>
#include <vector>

#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/pages/abilities/general_ability_upgread_dialog.h"
#include "net/request_factory.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/almighty.h"
#include "protocol/general/general.h"
#include "protocol/general/official_rank.h"
#include "protocol/general/skill.h"
#include "protocol/item/award.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/components/generals/general_info_view.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/framework/components/rewards/award_review.h"

namespace vt::screenshot {
namespace {

// The awakening tip, handed the general before and after and their attribute texts.
constexpr int kAwakenTip = 63006;

// The values the awakening tip is queued with: Zhao Yun of the cast rising a star.
std::vector<std::any> AwakenSample() {
  auto general = [](int32_t stars) {
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetName("Zhao Yun");
    zhao->SetIcon(190001);
    zhao->SetImage(3000);
    zhao->SetLevel(20);
    zhao->SetStar_lvl(stars);
    return zhao;
  };
  using Texts = Map<protocol::String, protocol::String>;
  auto texts = [](const char* attack, const char* defence) {
    Texts map = Texts::Make();
    map.Set(protocol::String("attack"), protocol::String(std::string("Attack+") + attack));
    map.Set(protocol::String("defence"), protocol::String(std::string("Defence+") + defence));
    return map;
  };
  return {general(5), general(6), texts("820", "610"), texts("905", "672")};
}

// A child's star rise, a content of the sub-view container.
constexpr int kChildStarsContent = 80005;
// The small skill tip, which the sub-view container shows with a skill's name, text and icon.
constexpr int kSkillTipContent = 1600020505;

// The battle screen, which opens once the battle's first report has set up the field.
constexpr int kBattleScreen = 50106;
constexpr int8_t kStartBattle = 0;

// An item as the shared cast has it.
Ptr<messages::VTQ_ResourceResponse> SampleEntry(int32_t item, const char* name, int32_t num,
                                                int32_t extra) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(item);
  detail->SetIconID(item);
  detail->SetGoodsName(name);
  detail->SetDescription("Sought after by every quartermaster of the realm.");
  detail->SetTrait(3);
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetResource(name);
  entry->SetIcon(item);
  entry->SetResource_id(item);
  entry->SetNum(num);
  entry->SetExtra_num(extra);
  entry->SetExpandStr(name);
  entry->SetItemDetail(detail);
  return entry;
}

// The values the sub-view container hands the components it shows.
// Entries that need an amount carry no tag of their own.
Ptr<messages::VTQ_ResourceResponse> Needed(Ptr<messages::VTQ_ResourceResponse> entry) {
  entry->__isset.expandStr = false;
  entry->SetExpandStr("");
  entry->__isset.expandStr = false;
  return entry;
}

// What a chapter's reward preview shows: more rewards than one line of it holds.
List<Ptr<messages::VTQ_ResourceResponse>> SampleAwards() {
  return List<Ptr<messages::VTQ_ResourceResponse>>{
      Needed(SampleEntry(1001, "Iron", 20, 0)), Needed(SampleEntry(1003, "Jade", 6, 0)),
      Needed(SampleEntry(1005, "Silk", 3, 0)),  Needed(SampleEntry(1007, "Seal", 1, 0)),
      Needed(SampleEntry(1008, "Tally", 2, 0)), Needed(SampleEntry(1001, "Iron", 50, 0)),
      Needed(SampleEntry(1003, "Jade", 12, 0))};
}

std::optional<std::vector<std::any>> SubViewSample(int component) {
  if (component == kChildStarsContent)
    return std::vector<std::any>{int32_t{6}, int32_t{5}};  // a child's stars
  if (component == kSkillTipContent) {
    return std::vector<std::any>{std::string("Dragon Charge"),
                                 std::string("Charges the front line, dealing 120% attack damage "
                                             "and stunning the first enemy for one turn."),
                                 int32_t{153}};
  }
  return std::nullopt;
}

// A battle report for the battle's screens, as one of a won battle looks at its end.
Ptr<messages::RpgFightResponse> SampleBattle() {
  auto report = MakePtr<messages::RpgFightResponse>(int8_t{0});
  report->SetAttackerName("Liu Bei");
  report->SetTargetName("Yellow Turbans");
  report->SetFight_state(1);
  report->SetResult_type(3);
  report->SetAttacker_hp_long(3200);
  report->SetAttacker_max_hp_long(6000);
  report->SetTarget_hp_long(0);
  report->SetTarget_max_hp_long(6000);
  for (int side = 0; side < 2; ++side) {
    auto player = MakePtr<messages::FightPlayerData>();
    player->SetPlayer_name(side == 0 ? "Liu Bei" : "Zhang Jiao");
    player->SetPosition(side == 0 ? "Vanguard" : "Rebel");
    player->SetOfficial_name_icon(side == 0 ? "Marquis" : "Sage");
    side == 0 ? report->SetAttackerData(player) : report->SetTargetData(player);
  }
  return report;
}

// Zhao Yun as the growth pages show him: owned, level 30, four stars, with his skills.
Ptr<messages::VTQ_GeneralResponse> SamplePageGeneral() {
  auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
  zhao->SetGeneral_id(190001);
  zhao->SetName("Zhao Yun");
  zhao->SetState(0);
  zhao->SetTrait(5);
  zhao->SetLevel(30);
  zhao->SetStar_lvl(4);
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
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = component;
  // The container on its own shows what it most often holds: a child's stars.
  const int content =
      component == resources::DialogMgr::kSubViewContainer ? kChildStarsContent : component;
  if (auto datas = SubViewSample(content)) {
    item->componentId = resources::DialogMgr::kSubViewContainer;
    item->extra = {int32_t{content}};
    item->extra.insert(item->extra.end(), datas->begin(), datas->end());
  } else if (component == kAwakenTip) {
    item->extra = AwakenSample();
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
  } else if (component == 69075) {
    auto offer = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
    offer->SetName("Zhao Yun's seal");
    offer->SetImage_id(153);
    offer->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        Needed(SampleEntry(1001, "Iron", 2, 5)), Needed(SampleEntry(1003, "Jade", 6, 4)),
        Needed(SampleEntry(1005, "Silk", 3, 3))});
    offer->SetUseResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1007, "Seal", 1, 0), SampleEntry(1008, "Tally", 2, 0)});
    item->data = offer;
  } else if (component == 78010) {
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    award->SetAward_msg("The spoils of the pass");
    award->SetListResponse(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1001, "Iron", 20, 0), SampleEntry(1003, "Jade", 6, 0),
        SampleEntry(1005, "Silk", 3, 0), SampleEntry(1007, "Seal", 1, 0)});
    item->data = award;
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
    hint->SetIcon(1005);
    item->data = hint;
  } else if (component == 16000209) {
    item->extra = {std::string("The walls of Xiangyang stand firm.")};
  } else if (component == 79992) {
    item->data = SampleEntry(1007, "Rice Pouch", 3, 0);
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

Ptr<protocol::TBase> SampleScreenRecord(int sceneId) {
  if (sceneId == 50106 || sceneId == 50107 || sceneId == 68006) return SampleBattle();
  if (sceneId == generals::GeneralAbilityUpgreadDialog::kSceneId) return SampleSkill();
  return nullptr;
}

std::function<void()> SampleOpening(int sceneId) {
  // A chapter's screen asks for its rewards to be shown.
  if (sceneId == ui::AwardReview::kSceneId) {
    return [] { ui::AwardReview::Review(SampleAwards(), "Chapter rewards"); };
  }
  if (sceneId != kBattleScreen) return nullptr;
  // The player starts a battle; the report that answers it loads the field, then the screen.
  return [] {
    net::RequestFactory::SendDungeonRequest(kStartBattle, 0, 0, false, 0, true, 0, nullptr);
  };
}

void OfferPartSample(const Ref<engine::SceneObject>& part) {
  if (!part) return;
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
  if (Ref<ui::GeneralInfoView> info = part->GetComponent<ui::GeneralInfoView>()) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetName("Zhao Yun");
    general->SetTrait(5);
    general->SetLevel(37);
    general->SetStar_lvl(8);
    info->SetVTThriftData(general);
  }
}

}  // namespace vt::screenshot
