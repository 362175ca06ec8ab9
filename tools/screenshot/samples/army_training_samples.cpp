/*
 * Fills the army's training views: soldier kinds and their nodes, a general's fighting spirit,
 * techniques, and dragon souls. Builders make the records from short tables and simple formulas,
 * and Part gives them to whichever component the scene object carries. Most views take their
 * record directly, but two depend on shared managers: the fighting-spirit page looks its general
 * up in GeneralMgr, and the technique tab has its techniques put into TechniqueManager first.
 * Several panels need their calls in a set order, the dragon soul selection above all.
 */
#include "feature_samples.h"

#include <algorithm>

#include "features/army/character/concrete_soldier_panel.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/dragon_soul_view.h"
#include "features/army/character/soldier_tab.h"
#include "features/army/character/technique_view.h"
#include "features/army/general_pages/vtq_fighting_spirit_page.h"
#include "protocol/general/dragon_soul.h"
#include "protocol/general/general.h"
#include "protocol/general/soldier_training.h"
#include "protocol/general/soul.h"
#include "protocol/item/artifice.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/renown.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "state/general_mgr.h"
#include "state/technique_manager.h"
#include "ui/framework/components/generals/spirit_skill_item.h"

// The player's five soldier kinds, the footmen at level 3 of 5 with four of its ten nodes
// trained, and their summed attributes; a general's soul at level 3 with six skills.
namespace vt::screenshot {
namespace {

using messages::VTQ_PlayerSoldiersTrainResponse;
using messages::VTQ_PlayerSoldiersTrainTypeResponse;

// Indexed by soldier id minus one, so the order is part of the data: id 1 is Footmen and id 5 is
// Crossbowmen.
constexpr const char* kKinds[] = {"Footmen", "Spearmen", "Cavalry", "Archers", "Crossbowmen"};
// One text for each node that Nodes() makes. Its loop runs to ten, so a shorter table would be
// read past its end.
constexpr const char* kBonuses[] = {"Attack +30",  "Defence +20", "Troops +120", "Attack +40",
                                    "Speed +5",    "Defence +30", "Troops +160", "Attack +50",
                                    "Defence +40", "Crit +2%"};

// The id must be 1 to 5, since it picks the name as kKinds[id - 1]; 0 would read before the table.
Ptr<VTQ_PlayerSoldiersTrainTypeResponse> Kind(int32_t id, int32_t level) {
  auto kind = MakePtr<VTQ_PlayerSoldiersTrainTypeResponse>();
  kind->SetSoldiers_id(id);
  kind->SetLevel(level);
  kind->SetName(kKinds[id - 1]);
  kind->SetMax_level(5);
  kind->SetEffect(0);
  return kind;
}

List<Ptr<VTQ_PlayerSoldiersTrainTypeResponse>> Kinds() {
  // Kind 4 is at level 5, equal to the maximum that Kind sets, so the list also covers a kind that
  // can go no higher.
  return {Kind(1, 3), Kind(2, 1), Kind(3, 2), Kind(4, 5), Kind(5, 1)};
}

List<Ptr<VTQ_PlayerSoldiersTrainResponse>> Nodes() {
  List<Ptr<VTQ_PlayerSoldiersTrainResponse>> nodes =
      List<Ptr<VTQ_PlayerSoldiersTrainResponse>>::Make();
  // Ten nodes of soldier 1 at level 3, the same pair as the first entry of Kinds(). Ids run from
  // 301 to 310, the first four have state 1, and prices climb by 250 from 1500 to 3750 coins.
  for (int32_t i = 0; i < 10; ++i) {
    auto node = MakePtr<VTQ_PlayerSoldiersTrainResponse>();
    node->SetSoldiers_id(1);
    node->SetLevel(3);
    node->SetTrain_id(301 + i);
    node->SetDesc(kBonuses[i]);
    node->SetState(i < 4 ? 1 : 0);
    // A price in coins: the currency by its kind, with no item behind it, as the server sends one.
    auto coins = MakePtr<messages::VTQ_ResourceResponse>();
    coins->SetType(1);
    coins->SetResource("Coins");
    coins->SetNum(1500 + 250 * i);
    coins->SetIcon(2001);
    node->SetUpgradeConditionList({coins});
    nodes.Add(node);
  }
  return nodes;
}

constexpr const char* kSpiritSkills[] = {"Iron Will",   "War Cry",   "Stone Skin",
                                         "Swift Blade", "Eagle Eye", "Last Stand"};

Ptr<messages::VTQ_GeneralSoulAllResponse> Soul(int32_t generalId) {
  auto soul = MakePtr<messages::VTQ_GeneralSoulResponse>();
  soul->SetGeneral_id(generalId);
  soul->SetSoul_level(3);
  soul->SetAttributeMap({{7, 120}, {8, 80}, {5, 300}, {14, 12}, {19, 15}});
  auto item = SampleEntry(1040, "Soul stone", 5, 0);
  item->SetType(0);
  auto money = SampleEntry(2001, "Coins", 1200, 0);
  money->SetType(1);
  soul->SetItemConditionList({item, money});
  List<Ptr<messages::VTQ_GeneralSoulSkillResponse>> skills =
      List<Ptr<messages::VTQ_GeneralSoulSkillResponse>>::Make();
  // Skill k unlocks at soul level k + 1. The soul is at level 3, so the skills with unlock levels
  // 1 to 3 have level 2 and those with 4 to 6 have level 0. If the soul's level changes, the bound
  // k < 3 has to move with it.
  for (int32_t k = 0; k < 6; ++k) {
    auto skill = MakePtr<messages::VTQ_GeneralSoulSkillResponse>();
    skill->SetSkill_id(501 + k);
    skill->SetSkill_level(k < 3 ? 2 : 0);
    skill->SetImage_id(150 + k);
    skill->SetUnlockLevel(k + 1);
    skill->SetName(kSpiritSkills[k]);
    skills.Add(skill);
  }
  soul->SetSkillList(skills);
  auto answer = MakePtr<messages::VTQ_GeneralSoulAllResponse>();
  answer->SetRespType(0);
  answer->SetGeneralSoul(soul);
  return answer;
}

// Wraps an item in a resource of type 3, and that in a part with its state. Icon, trait and
// attribute are worked out from the id, so parts differ without a table: 3401 gives icon 1007,
// trait 2 and value 40, and 3402 gives icon 1001, trait 3 and value 20. Ids must not be negative,
// or the remainders fall below the ranges 1001 to 1007 and 1 to 4.
Ptr<messages::ArtificePart> TechniquePart(int32_t id, const char* name, int8_t state) {
  auto item = MakePtr<messages::VTQ_WuQiDetailResponse>();
  item->SetId(id);
  item->SetName(name);
  item->SetIconID(1001 + id % 7);
  item->SetTrait(static_cast<int8_t>(1 + id % 4));
  item->SetAttributeMap1({{9, 20 + 10 * (id % 3)}});
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetType(3);
  resource->SetWuqiDetail(item);
  auto part = MakePtr<messages::ArtificePart>();
  part->SetResourceResponse(resource);
  part->SetPartState(state);
  return part;
}

Ptr<messages::ArtificeChild> TechniqueChild(int32_t id, const char* name,
                                            List<Ptr<messages::ArtificePart>> parts) {
  auto child = MakePtr<messages::ArtificeChild>();
  child->SetChildId(id);
  child->SetChildName(name);
  child->SetArtificePartList(parts);
  child->SetAttributesMap({{1, 50}, {9, 30}});
  return child;
}

// Three techniques in a chain: the second names the first as required, and the third names the
// second, each with a count of 1. The first shows the stages of a child: Planning has both parts
// in state 1, Waging War one of two, and Strategy none. So one complete child meets the second's
// condition, while the second has no complete child and the third's stays unmet.
List<Ptr<messages::Artifice>> Techniques() {
  auto war = MakePtr<messages::Artifice>();
  war->SetId(1);
  war->SetName("Art of War");
  war->SetArtificeChildList(
      {TechniqueChild(
           11, "Planning",
           {TechniquePart(3401, "Bamboo scroll", 1), TechniquePart(3402, "Silk map", 1)}),
       TechniqueChild(
           12, "Waging War",
           {TechniquePart(3403, "War drum skin", 1), TechniquePart(3404, "Bronze seal", 0)}),
       TechniqueChild(13, "Strategy", {TechniquePart(3405, "Jade token", 0)})});
  auto march = MakePtr<messages::Artifice>();
  march->SetId(2);
  march->SetName("Forced March");
  march->SetRequiredId(1);
  march->SetRequiredNum(1);
  march->SetRequiredStr("Complete a child of the Art of War");
  march->SetArtificeChildList(
      {TechniqueChild(21, "Road", {TechniquePart(3406, "Straw sandals", 0)})});
  auto siege = MakePtr<messages::Artifice>();
  siege->SetId(3);
  siege->SetName("Siegecraft");
  siege->SetRequiredId(2);
  siege->SetRequiredNum(1);
  siege->SetRequiredStr("Complete a form of Forced March");
  siege->SetArtificeChildList({TechniqueChild(31, "Ladders", {TechniquePart(3407, "Rope", 0)})});
  return {war, march, siege};
}

// The soul used by the selection panel and the trait filter. Both maps have the same four keys, so
// each present value has a next one beside it, such as 120 and 150 for key 1. Key 12 is negative
// in both and moves from -500 to -600.
Ptr<messages::VTQ_LoongSoulResponse> DragonSoul() {
  auto soul = MakePtr<messages::VTQ_LoongSoulResponse>();
  soul->SetRespType(army::DragonSoulTabView::Initial);
  soul->SetLevel(3);
  soul->SetExp(40);
  soul->SetUpgrade(100);
  soul->SetAttributeMap({{1, 120}, {9, 300}, {10, 180}, {12, -500}});
  soul->SetNextAttributeMap({{1, 150}, {9, 360}, {10, 220}, {12, -600}});
  auto traits = List<Ptr<messages::VTQ_LoongSoulTraitResponse>>::Make();
  for (int32_t t : {5, 8, 10, 12}) {
    auto trait = MakePtr<messages::VTQ_LoongSoulTraitResponse>();
    trait->SetTrait(t);
    trait->SetDesc("Potential " + std::to_string(t));
    traits.Add(trait);
  }
  soul->SetTraitList(traits);
  return soul;
}

// Each test stands alone, so a scene object with several of these components has all of them
// filled, in this order. A null object is left at once.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto tab = part->GetComponent<army::SoldierTab>()) {
    auto answer = MakePtr<messages::VTQ_PlayerSoldiersTrainAllResponse>();
    answer->SetRespType(army::SoldierTab::Kinds);
    answer->SetTypeListResponse(Kinds());
    tab->SetVTThriftData(answer);
  }
  if (auto panel = part->GetComponent<army::ConcreteSoldierPanel>()) {
    // The level goes in before either Init and matches both the footmen's level and the level of
    // the nodes. Init is overloaded: the first call takes the soldier kind, the second the list of
    // nodes.
    panel->CurrentSoldierLv = 3;
    panel->Init(Kinds()[0]);
    panel->Init(Nodes());
  }
  if (auto page = part->GetComponent<army::VTQFightingSpiritPage>()) {
    auto general = state::GeneralMgr::Instance()->GetGeneralResponse(190001);
    // Without general 190001 in the manager the page gets neither general nor soul. When he is
    // found, the soul is built from his own id, so the two records agree.
    if (general) {
      page->SetGeneral(general);
      page->SetVTThriftData(Soul(general->General_id()));
    }
  }
  // One skill place of the fighting-spirit page on its own: the soul's first skill.
  if (auto slot = part->GetComponent<ui::SpiritSkillItem>()) {
    // The answer keeps a name of its own because soul below may refer into it; a temporary would
    // be gone before the slot is filled.
    auto answer = Soul(190001);
    const auto& soul = answer->GeneralSoul();
    // The slot's index counts from one, while the skill list counts from zero, so index 1 goes
    // with element 0.
    slot->SetIndex(1);
    slot->SetData(soul->SkillList()[0], soul);
  }
  if (auto tab = part->GetComponent<army::TechniqueTabView>()) {
    // The answer below carries only the renown, so the techniques reach the tab's side through the
    // manager. It is started and given them before the tab receives its data, and
    // ComponentLoadFinish runs last, when both are in place.
    state::TechniqueManager::Instance()->Start();
    state::TechniqueManager::Instance()->LocalCache(Techniques());
    auto renown = MakePtr<messages::RenownInfo>();
    renown->SetLevel(3);
    renown->SetExp(40);
    renown->SetMaxExp(100);
    renown->SetAddition(3);
    renown->SetNextAddition(4);
    auto answer = MakePtr<messages::VTQ_ArtificeResponse>();
    answer->SetRespType(army::TechniqueTabView::Renown);
    answer->SetRenownInfo(renown);
    tab->SetVTThriftData(answer);
    tab->ComponentLoadFinish();
  }
  if (auto panel = part->GetComponent<army::TechniqueOperationPanel>()) {
    panel->Init(Techniques()[0]);
  }
  // The same numbers as the tab's renown above: level 3, addition 3, next addition 4.
  if (auto panel = part->GetComponent<army::TechniqueAdditionPanel>()) panel->Init(3, 3, 4);
  if (auto panel = part->GetComponent<army::TechniqueAllAdditionPanel>()) {
    auto all = MakePtr<messages::AttributesAll>();
    all->SetLevel(3);
    // The counts fit the Art of War in Techniques(): five parts in all, three of them in state 1.
    all->SetNum(3);
    all->SetSumNum(5);
    all->SetRenownStr("Renown: every technique +3%");
    all->SetChildStr("Forms: Strength +100, Attack +60");
    all->SetPartStr("Parts: Attack +15");
    panel->Init(all);
  }
  if (auto panel = part->GetComponent<army::DragonSoulSelectPanel>()) {
    // Six generals' souls in the bag, two of them already chosen.
    auto bag = Map<int32_t, Ptr<messages::VTQ_BagResponse>>::Make();
    const char* names[] = {"Guan Yu",     "Zhang Fei",   "Ma Chao",
                           "Huang Zhong", "Zhuge Liang", "Cao Cao"};
    for (int32_t i = 0; i < 6; ++i) {
      const int32_t general = 190002 + i;
      auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
      // The soul's item id is the general's id less the panel's offset, so a soul can be matched
      // to its general. Taking the offset from the panel keeps the two in step.
      detail->SetItemId(general - army::DragonSoulSelectPanel::kGeneralOffset);
      detail->SetGoodsName(names[i]);
      detail->SetIconID(general);
      detail->SetTrait(static_cast<int8_t>(2 + i % 4));
      detail->SetSingleGoodsType(army::DragonSoulSelectPanel::kSoulGoodsType);
      detail->SetExp(20 + 10 * i);
      auto record = MakePtr<messages::VTQ_BagResponse>();
      record->SetInstanceID(9100 + i);
      record->SetItemId(detail->ItemId());
      record->SetNums(1 + i % 3);
      record->SetItemDetail(detail);
      // The bag is keyed by instance id. The ids 9100 to 9105 are distinct, so no soul overwrites
      // another.
      bag.Set(record->InstanceID(), record);
    }
    // The bag comes first because the filter below is built from itemList, and Init comes after
    // the filter, so that the panel opens with its ticks already set.
    panel->UpdateK1ItemList(bag);
    // Every soul on show: the potentials of the sample's generals are ticked.
    panel->filterPitchList.clear();
    for (const auto& soul : panel->itemList) {
      const int32_t potential = army::DragonSoulSelectPanel::SoulPotential(*soul.DetailResponse);
      // Adds a potential only once, since several souls can share one and the list would otherwise
      // hold duplicates.
      if (std::find(panel->filterPitchList.begin(), panel->filterPitchList.end(), potential) ==
          panel->filterPitchList.end())
        panel->filterPitchList.push_back(potential);
    }
    panel->Init(DragonSoul());
    // Stops at two clicks, or sooner if the panel shows fewer items. The size is cast to int so
    // that the comparison stays signed.
    for (int i = 0; i < 2 && i < static_cast<int>(panel->itemData6s.size()); ++i) {
      // The tip is switched off for the duration of the click and set to true straight after, so
      // the choice is made through the panel's own click path with the flag down.
      panel->isShowTip = false;
      panel->ItemClick(panel->itemData6s[static_cast<size_t>(i)]);
      panel->isShowTip = true;
    }
  }
  if (auto filter = part->GetComponent<army::SelectFilterView>()) {
    // Ticks two of the four traits the soul lists, 5 and 8, and leaves 10 and 12 unticked, so both
    // looks appear.
    filter->Init(DragonSoul()->TraitList(), {5, 8});
  }
  if (auto tab = part->GetComponent<army::DragonSoulTabView>()) {
    // The same level, experience and attributes as DragonSoul(), but with no trait list set.
    auto soul = MakePtr<messages::VTQ_LoongSoulResponse>();
    soul->SetRespType(army::DragonSoulTabView::Initial);
    soul->SetLevel(3);
    soul->SetExp(40);
    soul->SetUpgrade(100);
    soul->SetAttributeMap({{1, 120}, {9, 300}, {10, 180}, {12, -500}});
    soul->SetNextAttributeMap({{1, 150}, {9, 360}, {10, 220}, {12, -600}});
    tab->SetVTThriftData(soul);
  }
  if (auto panel = part->GetComponent<army::SoldierAttributePanel>()) {
    auto att = MakePtr<messages::VTQ_PlayerSoldiersTrainAttResponse>();
    att->SetSoldiers_id(1);
    att->SetTotal_property({{7, 420}, {5, 1800}, {14, 25}, {19, 60}});
    att->SetAll_desc("Every footman of yours fights with these, at every level trained.");
    // Opened for soldier 1 before the attributes arrive. The id is the same as in the record, the
    // footmen's.
    panel->Open(1);
    panel->Init(att);
  }
}

}  // namespace

// Offers only the part hook; this feature sets no record for a whole screen.
FeatureSamples ArmyTrainingSamples() {
  FeatureSamples samples;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
