#include "feature_samples.h"

#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/pages/awaken/general_awaken_panel.h"
#include "features/generals/pages/biography/general_biography_view.h"
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/generals/star_level_up/general_star_component.h"
#include "features/generals/star_level_up/vtq_general_upgrade_star_success_tip.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "protocol/family/biography.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/fetter.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/soul.h"
#include "protocol/general/star_record.h"
#include "protocol/item/item_detail.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "state/general_mgr.h"
#include "state/player_prestige_manager.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

// The generals' weapon star-up, with the weapons the cast's first two generals must wear.
namespace vt::screenshot {
namespace {

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
// The skill icon of Zhao Yun's Dragon Charge.
constexpr int32_t kDragonChargeIcon = 153;
// The kind of item that is a general's shards.
constexpr int8_t kSoulGoods = 8;

Ptr<messages::VTQ_GeneralFetterResponse> FiveTigers();

// A general of the cast with the advance record his star section shows.
Ptr<messages::VTQ_GeneralResponse> WithStar(int32_t generalId) {
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!general) return nullptr;
  if (!general->GeneralAdvanceInfoResponse()) {
    auto advance = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
    advance->SetGeneral_id(generalId);
    advance->SetAdvance_level(3);
    advance->SetTrait(3);
    advance->SetNext_trait(4);
    advance->SetSpecial_addStr("Charges deal 10% more damage.");
    advance->SetNextSpecial_addStr("Charges deal 15% more damage.");
    Ptr<messages::VTQ_ResourceResponse> shards = SampleEntry(1016, "Zhao Yun Shards", 30, 0);
    if (shards->ItemDetail()) shards->ItemDetail()->SetSingleGoodsType(kSoulGoods);
    advance->SetItemConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{shards});
    general->SetGeneralAdvanceInfoResponse(advance);
  }
  return general;
}

// The biographies as they open: three stories, the second one open, the first with its reward
// waiting and a day and more left.
Ptr<protocol::TBase> Biographies() {
  auto answer = MakePtr<messages::VTQ_BiographiesEventResponse>();
  answer->SetRespType(generals::GeneralBiographyView::Stories);
  auto story = [](int32_t id, const char* name, int32_t icon, int8_t state, const char* progress) {
    auto event = MakePtr<messages::BiographiesEvent>();
    event->SetEventId(id);
    event->SetEventName(name);
    event->SetIcon(icon);
    event->SetState(state);
    event->SetProgressDesc(progress);
    event->SetEventDesc("A story of the general's youth.");
    event->SetEventPassName("Win every step with infantry and cavalry only.");
    event->SetNot_soldiers_type("Archers");
    event->SetNot_clan("Wu");
    event->SetResourceList({SampleEntry(1003, "Jade Disc", 2, 0)});
    return event;
  };
  auto zhao = story(7101, "The Ride at Changban", kZhaoYun, 2, "1 of 3 steps won");
  zhao->SetTimes(90061);
  answer->SetParentList({zhao, story(7201, "The Bridge at Dangyang", 190003, 1, "0 of 1 step won"),
                         story(7301, "Red Cliffs", 190009, 0, "Opens at level 40")});
  return answer;
}

// The weapon of Guan Yu's star that lacks its material.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == generals::GeneralBiographyView::kSceneId) return Biographies();
  if (sceneId != generals::GeneralWeaponInfoView::kSceneId) return nullptr;
  Ptr<messages::VTQ_GeneralResponse> guan = WithStar(kGuanYu);
  if (!guan || !guan->GeneralStarWeapon() || !guan->GeneralStarWeapon()->RequiredWeapon()) {
    return nullptr;
  }
  const auto& weapons = guan->GeneralStarWeapon()->RequiredWeapon();
  return weapons[weapons.Count() - 1];
}

// Zhao Yun's third star: the general as he was at the second, and as he is.
void StarRisen(generals::VTQGeneralUpgradeStarSuccessTip& tip) {
  Ptr<messages::VTQ_GeneralResponse> now = WithStar(kZhaoYun);
  if (!now) return;
  auto before = MakePtr<messages::VTQ_GeneralResponse>(*now);
  before->SetGeneral_fighting_capacity_long(now->General_fighting_capacity_long() * 9 / 10);
  auto advance = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
  advance->SetAdvance_level(3);
  advance->SetPhysicsAttack(412.5);
  advance->SetNext_physicsAttack(468);
  advance->SetPhysicsDefense(306);
  advance->SetNext_physicsDefense(342.75);
  advance->SetAddHp(1250);
  advance->SetNext_addHp(1400);
  auto attributes = [](const Ptr<messages::VTQ_GeneralResponse>& general, int32_t attack,
                       int32_t defence, int32_t soldiers, int32_t food) {
    auto list = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
    for (auto [id, value] : {std::pair{messages::GeneralAttribute::physicsAttack, attack},
                             std::pair{messages::GeneralAttribute::physicsDefense, defence},
                             std::pair{messages::GeneralAttribute::maxHp, soldiers},
                             std::pair{messages::GeneralAttribute::food, food}}) {
      auto entry = MakePtr<messages::UpdateGeneralAttributeResponse>();
      entry->SetGeneral_id(general->General_id());
      entry->SetAttribute_id(static_cast<int16_t>(id));
      entry->SetAttribute_value(value);
      list.Add(entry);
    }
    general->SetAttributeList(list);
  };
  auto after = MakePtr<messages::VTQ_GeneralResponse>(*now);
  attributes(before, 412, 306, 1250, 40);
  attributes(after, 468, 342, 1400, 44);
  tip.OnSetInfo(before, after, advance);
  tip.DelayShowStars();
}

// The soul overview the fighting-spirit page hands its consume panel, the cast's generals each
// given a soul of two or three skills.
Ptr<messages::SoulFullView> SoulOverview() {
  int32_t n = 0;
  for (const auto& general : state::GeneralMgr::Instance()->GetGenerals()) {
    if (!general || general->GeneralSoulResponse()) continue;
    auto soul = MakePtr<messages::VTQ_GeneralSoulResponse>(int32_t{3 + n % 4});
    auto skills = List<Ptr<messages::VTQ_GeneralSoulSkillResponse>>::Make();
    for (int32_t k = 0; k < 2 + n % 2; ++k) {
      auto skill = MakePtr<messages::VTQ_GeneralSoulSkillResponse>(int32_t{1 + k});
      skill->SetImage_id(150 + (n + k) % 10);
      skill->SetUnlockLevel(2 * k + 1);
      skills.Add(skill);
    }
    soul->SetSkillList(skills);
    general->SetGeneralSoulResponse(soul);
    ++n;
  }
  auto view = MakePtr<messages::SoulFullView>();
  view->SetHaveDesc("A general's shards and soul jades raise his soul.");
  view->SetGeneralsSoulDesc({protocol::String("Each soul level opens a fighting-spirit skill."),
                             protocol::String("Shards of the general himself count double.")});
  view->SetItemList(
      {SampleEntry(1003, "Jade Disc", 15, 0), SampleEntry(1002, "Bamboo Scroll", 8, 0)});
  return view;
}

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  // A general's card on its own (the big card, the result panel's card) shows Zhao Yun, as the
  // screens that hold it hand it their general.
  // A child's card is the family's to fill.
  if (auto card = part->GetComponent<ui::VTGeneralAbstractItem>();
      card && !card->VTThriftData() && !part->GetComponent<ui::VTGeneralChildImageItem>()) {
    card->SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun), false);
  }
  if (auto cell = part->GetComponent<generals::VTQFetterItem>(); cell && !cell->VTThriftData()) {
    cell->General = state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun);
    cell->SetVTThriftData(FiveTigers());
  }
  // The fetters page on its own shows Zhao Yun's bonds, as the detail screen has it ask for them.
  if (auto page = part->GetComponent<generals::VTGeneralFetterPageComp>(); page && !page->General) {
    page->SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun));
    auto bonds = MakePtr<messages::VTQ_GeneralFetterAllResponse>();
    bonds->SetType(0);
    bonds->SetGeneral_id(kZhaoYun);
    bonds->SetListGeneralFetter(List<Ptr<messages::VTQ_GeneralFetterResponse>>{FiveTigers()});
    page->SetVTThriftData(bonds);
  }
  if (auto panel = part->GetComponentInChildren<generals::GeneralConsumePanel>()) {
    panel->Init(SoulOverview());
  }
  if (auto tip = part->GetComponentInChildren<generals::VTQGeneralUpgradeStarSuccessTip>()) {
    StarRisen(*tip);
  }
  if (auto page = part->GetComponentInChildren<generals::GeneralCombinePanel>()) {
    page->SetIsInit(false);
    page->Init(WithStar(kZhaoYun));
  }
  if (auto page = part->GetComponentInChildren<generals::VTQGeneralEquipmentPage>()) {
    page->SetGeneral(WithStar(kGuanYu));
  }
  if (auto star = part->GetComponentInChildren<generals::GeneralStarComponent>()) {
    if (!part->GetComponentInChildren<generals::GeneralCombinePanel>())
      star->Init(WithStar(kZhaoYun));
  }
  // The small skill tip on its own, as the medal and official rank pages fill it.
  if (auto tip = part->GetComponent<resources::OfficialMiniSkillTip>()) {
    tip->SetSkillData("Dragon Charge",
                      "Charges the front line, dealing 120% attack damage and stunning for one "
                      "turn.",
                      kDragonChargeIcon);
  }
}

// Zhao Yun's bond with the Five Tigers, activated at level 2 of 5.
Ptr<messages::VTQ_GeneralFetterResponse> FiveTigers() {
  auto fetter = MakePtr<messages::VTQ_GeneralFetterResponse>();
  fetter->SetFetter_id(3101);
  fetter->SetLevel(2);
  fetter->SetState(1);
  fetter->SetName("Five Tiger Generals");
  fetter->SetGeneral_list({kZhaoYun, kGuanYu, 190003, 190004, 190005});
  fetter->SetTotal_desc("Attack +6% while the five fight together.\\nEach level adds 2% more.");
  auto money = MakePtr<messages::VTQ_ResourceResponse>();
  money->SetType(1);
  money->SetResource("Money");
  money->SetNum(40000);
  fetter->SetListResponse({money});
  fetter->SetDesc("Attack +6% while the five fight together.");
  return fetter;
}

// The dialog of that bond.
Ptr<resources::VTDialogItem> DialogItem(int component) {
  if (component != generals::VTGeneralFetterView::kComponentId) return nullptr;
  Ptr<messages::VTQ_GeneralFetterResponse> fetter = FiveTigers();
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = component;
  item->data = fetter;
  item->extra.emplace_back(state::GeneralMgr::Instance()->GetGeneralResponse(kZhaoYun));
  return item;
}

// The special attributes of awakening, which a player opens from the awakening page once its
// record has come: the page lists them for the panel it opens.
PartOnPage OnPage(int component) {
  if (component != generals::GeneralAwakenAttributePanel::kComponentId) return {};
  PartOnPage shown;
  shown.page = generals::GeneralAwakenPanel::kComponentId;
  shown.open = [](const Ref<engine::SceneObject>& page) {
    Ref<generals::GeneralAwakenPanel> awakening =
        page ? page->GetComponentInChildren<generals::GeneralAwakenPanel>() : nullptr;
    if (!awakening) return true;
    if (!awakening->VTThriftData()) return false;
    awakening->OnFunction(generals::GeneralAwakenPanel::AttributesKey);
    return true;
  };
  return shown;
}

// The roster as the player opens it in the game: the prestige store answers its bar, which asks
// for the prestige state when it starts, so the bar shows the points the server sends.
std::function<void()> Opening(int sceneId) {
  if (sceneId != generals::VTGeneralListView::kSceneId) return nullptr;
  return [] {
    state::PlayerPrestigeManager::Instance()->Destroy();
    state::PlayerPrestigeManager::Instance()->Start();
    resources::SceneMgr::Instance()->LoadAsync(
        generals::VTGeneralListView::kSceneId,
        resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer>) {}));
  };
}

}  // namespace

FeatureSamples GeneralsSamples() {
  FeatureSamples samples;
  samples.item = DialogItem;
  samples.screenRecord = ScreenRecord;
  samples.part = Part;
  samples.onPage = OnPage;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
