/*
 * Puts the children's screens, and some of their panels shown on their own, into a fixed state
 * built from JSON constants. Opening hands back a function that loads a screen and fills it,
 * ScreenRecord gives the record for two screens that Opening does not handle, and Part fills a
 * single component found on an object. All three turn text into records through Read. Screens that
 * look up generals share the general store, so Student and the list openings fill that store
 * before the view is initialised or loaded. The equipment bag's store is likewise filled before
 * its view.
 */
#include "app/utils/utils.h"
#include "core/timing/vt_tick_helper.h"
#include "feature_samples.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/battle/vtf_fight_result_pages.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/abilities/child_save_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_detail_info_view.h"
#include "features/family/children/child_list_view.h"
#include "features/family/children/child_view.h"
#include "features/family/children/children_attribute_view.h"
#include "features/family/equipment/child_equips_drop_view.h"
#include "features/family/equipment/child_equips_panel.h"
#include "features/family/equipment/child_fight_result_view.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/formation.h"
#include "protocol/family/child_growth.h"
#include "protocol/family/children.h"
#include "protocol/family/children_suit.h"
#include "protocol/family/family.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/equip_bag_manager.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/navigation_view.h"

// The child list and the family's bonuses, as a player with three children finds them.
namespace vt::screenshot {
namespace {

using namespace family;

// The family's three children as the general store receives them. The first has the same
// General_id, 600001, as kStudent but carries no ability list, so the two texts describe one child
// and their common fields should be changed together.
constexpr const char* kChildren[] = {
    R"({"General_id":600001,"Name":"Liu Xin","Level":12,"Icon":600001,"Image":600001,"Category_id":1,"Clan":2,"State":0,"GeneralType":1,"Potential":3,"Trait":3,"Star_lvl":2,"General_fighting_capacity_long":5200})",
    R"({"General_id":600002,"Name":"Liu Mei","Level":10,"Icon":600002,"Image":600002,"Category_id":1,"Clan":2,"State":0,"GeneralType":1,"Potential":3,"Trait":4,"Star_lvl":1,"General_fighting_capacity_long":4800})",
    R"({"General_id":600003,"Name":"Liu An","Level":14,"Icon":600003,"Image":600003,"Category_id":1,"Clan":2,"State":0,"GeneralType":1,"Potential":3,"Trait":2,"Star_lvl":3,"General_fighting_capacity_long":6100})",
};
// A child with its innate ability, one ability from Zhao Yun, two open slots and a locked one,
// and three generals who may teach it.
constexpr const char* kStudent =
    R"({"General_id":600001,"Name":"Liu Xin","Level":12,"Icon":600001,"Image":600001,"Category_id":1,"Clan":2,"State":0,"GeneralType":1,"Potential":3,"Trait":3,"Star_lvl":2,"General_fighting_capacity_long":5200,"ListResponse":[{"Skill_type":0,"Skill_id":801,"Skill_name":"Young Tiger","Desc":"Young Tiger: strikes first in every fight.","Skill_icon":150,"IsActivation":true},{"Skill_type":0,"Skill_id":802,"Skill_name":"Iron Wall","Desc":"Iron Wall: the front rank takes a fifth less damage.","Skill_icon":151,"General_id":190001,"IsActivation":true},{"Skill_type":0,"Skill_id":0,"IsActivation":true},{"Skill_type":1,"Skill_id":0,"IsActivation":true},{"Skill_type":1,"Skill_id":0,"IsActivation":false,"RequiredLevel":30}]})";
// Zhao Yun's id, 190001, is repeated elsewhere: as the source of Iron Wall in kStudent, as the key
// of the study view's skill map and as the teacher in the save view's picked skill. Changing it
// here alone would break those links.
constexpr const char* kMasters[] = {
    R"({"General_id":190001,"Name":"Zhao Yun","Level":40,"Icon":190001,"Image":190001,"State":0,"GeneralType":0,"Potential":5,"Trait":5,"Soldiers_type":2,"General_fighting_capacity_long":9800})",
    R"({"General_id":190002,"Name":"Guan Yu","Level":42,"Icon":190002,"Image":190002,"State":0,"GeneralType":0,"Potential":5,"Trait":5,"Soldiers_type":1,"General_fighting_capacity_long":10200})",
    R"({"General_id":190003,"Name":"Huang Zhong","Level":35,"Icon":190003,"Image":190003,"State":0,"GeneralType":0,"Potential":4,"Trait":4,"Soldiers_type":3,"General_fighting_capacity_long":8700})",
};

// A won stage of the equipment drops: two children, one of them fallen, and two pieces won.
constexpr const char* kFight =
    R"({"Fight_state":1,"Result_type":2,"IsChildFight":true,"AttackerData":{"Player_name":"Lord Liu","Player_userId":1001,"Player_icon":190001},"TargetData":{"Player_name":"Bandits of the pass"},"Attacker_generalList":[{"General_id":600001,"Name":"Liu Xin","Level":12,"Icon":600001,"Image":600001,"GeneralType":1,"Trait":3,"AttributeList":[{"General_id":600001,"Attribute_id":47,"Attribute_value":800},{"General_id":600001,"Attribute_id":4,"Attribute_value":1000}]},{"General_id":600002,"Name":"Liu Mei","Level":10,"Icon":600002,"Image":600002,"GeneralType":1,"Trait":4,"AttributeList":[{"General_id":600002,"Attribute_id":47,"Attribute_value":0},{"General_id":600002,"Attribute_id":4,"Attribute_value":1000}]}],"ListAward":[{"Type":0,"Resource":"Jade Disc","Num":2,"Icon":1003,"Trait":3,"Resource_id":1003},{"Type":1,"Resource":"Coins","Num":5000,"Icon":2001,"Trait":1}]})";

// Another lord's child as their card shows it: bonuses, two learned abilities beside the innate
// one and an open slot, and two soul entries.
constexpr const char* kShownChild =
    R"({"General_id":700001,"Name":"Cao Rui","Level":18,"Icon":700001,"Image":700001,"Category_id":1,"Clan":1,"State":0,"GeneralType":1,"Potential":4,"Trait":4,"Star_lvl":3,"General_fighting_capacity_long":8400,"AttributeList":[{"General_id":700001,"Attribute_id":1,"Attribute_value":320},{"General_id":700001,"Attribute_id":2,"Attribute_value":180},{"General_id":700001,"Attribute_id":3,"Attribute_value":260},{"General_id":700001,"Attribute_id":4,"Attribute_value":1400}],"ListResponse":[{"Skill_type":0,"Skill_id":801,"Skill_name":"Young Tiger","Desc":"Young Tiger: strikes first in every fight.","Skill_icon":151,"IsActivation":true},{"Skill_type":0,"Skill_id":802,"Skill_name":"Iron Wall","Desc":"Iron Wall: the front rank takes a fifth less damage.","Skill_icon":150,"IsActivation":true},{"Skill_type":1,"Skill_id":803,"Skill_name":"Swift Step","Desc":"Swift Step: moves before the enemy's cavalry.","Skill_icon":153,"IsActivation":true},{"Skill_type":0,"Skill_id":0,"IsActivation":true}],"GeneralSoulText":"152#1#Soul of the Tiger#Attack +5% in the front rank.\n150#0#Soul of the Wall#Defence +80 for the whole line."})";

// The child's suit page as the server answers it: a Tiger helm worn, a slot whose piece waits in
// the bag, an empty slot and a Crane robe worn, and the bonuses the two pieces bring.
constexpr const char* kSuits =
    R"({"RespType":0,"SuitButton":{"1":"Tiger suit","2":"Crane suit"},"ChildrenSuitInfoList":[{"Index":1,"Instance_id":7001,"Level":2,"ChildrenSuitResource":{"Type":0,"Resource":"Tiger Helm","Num":1,"Icon":1051,"Trait":3,"WuqiDetail":{"Id":9001,"Name":"Tiger Helm","Trait":3,"Type":6,"BodyPart":1,"SuitPart":1,"IconID":1051,"AttributeMap1":{"1":120,"2":80}}}},{"Index":2,"SuitFind":{"Type":0,"Resource":"Tiger Blade","Num":1,"Icon":1114,"Trait":2}},{"Index":3},{"Index":4,"Instance_id":7004,"Level":1,"ChildrenSuitResource":{"Type":0,"Resource":"Crane Robe","Num":1,"Icon":1119,"Trait":2,"WuqiDetail":{"Id":9004,"Name":"Crane Robe","Trait":2,"Type":6,"BodyPart":4,"SuitPart":2,"IconID":1119,"AttributeMap1":{"4":600}}}}],"AttrList":[{"Title":"Tiger suit, 1 of 4","Desc":"Attack +5%"},{"Title":"Crane suit, 1 of 4","Desc":"Soldiers +300"}]})";

// The child's summed bonuses, as the totals page asks for them.
constexpr const char* kTotals =
    R"({"RespType":7,"Children_id":600001,"AttrList":[{"General_id":600001,"Attribute_id":1,"Attribute_value":320},{"General_id":600001,"Attribute_id":2,"Attribute_value":180},{"General_id":600001,"Attribute_id":3,"Attribute_value":260},{"General_id":600001,"Attribute_id":4,"Attribute_value":1400}]})";

// The same fight's figures and log, as its statistics and log pages show them.
constexpr const char* kFightDetail =
    R"({"Fight_state":1,"Result_type":2,"IsChildFight":true,"Attacker_generalList":[{"General_id":600001,"General_instance_id":600001,"Name":"Liu Xin","Level":12,"Icon":600001,"Image":600001,"GeneralType":1,"Trait":3},{"General_id":600002,"General_instance_id":600002,"Name":"Liu Mei","Level":10,"Icon":600002,"Image":600002,"GeneralType":1,"Trait":4}],"Target_generalList":[{"General_id":201,"General_instance_id":201,"Name":"Bandit chief","Level":11,"Icon":190008,"Image":190008,"Trait":2},{"General_id":202,"General_instance_id":202,"Name":"Bandit archer","Level":9,"Icon":190010,"Image":190010,"Trait":1}],"GeneralFightCountList":[{"Id":600001,"Kill_num":2,"Killing_num":1840,"Killing_num_long":1840,"Rescue_num":0,"Attacker":true},{"Id":600002,"Kill_num":0,"Killing_num":760,"Killing_num_long":760,"Rescue_num":320,"Attacker":true},{"Id":201,"Kill_num":1,"Killing_num":910,"Killing_num_long":910,"Rescue_num":0,"Attacker":false},{"Id":202,"Kill_num":0,"Killing_num":420,"Killing_num_long":420,"Rescue_num":0,"Attacker":false}],"FightActionList":[{"OpType":1,"Action_id":1,"AttackerObjectID":600001,"Round":1,"Fight_log_list":["Liu Xin strikes the Bandit chief for 640","The Bandit archer shoots Liu Mei for 420"]},{"OpType":1,"Action_id":2,"AttackerObjectID":600002,"Round":2,"Fight_log_list":["Liu Mei heals Liu Xin for 320","Liu Xin strikes the Bandit chief for 1200: he falls"]}]})";

// The bonuses come as finished lines of text, not as attribute ids with values, so nothing here
// adds them up. ScreenRecord reads them as a family response.
constexpr const char* kBonuses =
    R"({"RespType":13,"AttrUpdateList":["Concubines: Attack +120, Defence +80","Children: Troops +300, Strategy +45","Family rank 3: every child's Power +5%"]})";

// Pieces of the children's suits in the bag, for the chest slot (body part 3).
constexpr const char* kSuitPieces[] = {
    R"({"Instance_id":8101,"Detail":{"Id":9103,"Name":"Crane Robe","Level":1,"Trait":3,"Type":6,"BodyPart":3,"SuitPart":2,"IconID":1119,"AttributeMap1":{"2":90}}})",
    R"({"Instance_id":8102,"Detail":{"Id":9104,"Name":"Crane Vest","Level":2,"Trait":4,"Type":6,"BodyPart":3,"SuitPart":2,"IconID":1120,"AttributeMap1":{"2":140,"5":60}}})",
    R"({"Instance_id":8103,"Detail":{"Id":9003,"Name":"Tiger Mail","Level":1,"Trait":2,"Type":6,"BodyPart":3,"SuitPart":1,"IconID":1056,"AttributeMap1":{"1":110}}})",
};

// Builds a new record of type T on every call, so a caller may change its result without touching
// the constant or a record read earlier. T must be named by the caller, since the text itself does
// not say which record it holds.
template <class T>
Ptr<T> Read(const char* text) {
  auto record = MakePtr<T>();
  protocol::RecordJson::Read(text, *record);
  return record;
}

// Wraps the common way of opening a screen: the returned function starts the load when it is
// called, and fill runs once the screen has arrived. Calling Loaded itself loads nothing.
template <class View>
std::function<void()> Loaded(int sceneId, std::function<void(View&)> fill) {
  // Both values are captured by copy, because the function outlives this call. The inner callback
  // copies fill once more, as the load may finish after the outer function has returned.
  return [sceneId, fill] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [fill](const Ref<resources::IVTSceneViewer>& v) {
          // The loader hands over a general viewer, so it is cast to the wanted type first. If the
          // screen turns out to be of another type, or there is none, fill is not run.
          if (auto view = RefCast<View>(v)) fill(*view);
        }));
  };
}

// Fills the general store with the family and the teachers, then returns the child that the study
// screens work on. Each call reads everything again and gives a new child record, so a caller that
// needs one child in two places must keep the result, as the save view does.
Ptr<messages::VTQ_GeneralResponse> Student() {
  for (const char* sibling : kChildren) {
    state::GeneralMgr::Instance()->Update(Read<messages::VTQ_GeneralResponse>(sibling));
  }
  // The teachers go into the same store as the children; the records differ in GeneralType, 0 for
  // these and 1 for the children.
  for (const char* master : kMasters) {
    state::GeneralMgr::Instance()->Update(Read<messages::VTQ_GeneralResponse>(master));
  }
  // The student comes last because its id, 600001, has already been handed over by the first
  // sibling's shorter record. In the other order the record without abilities would be the later
  // update for that id.
  auto child = Read<messages::VTQ_GeneralResponse>(kStudent);
  state::GeneralMgr::Instance()->Update(child);
  // This is the very record given to the store, not a copy, so a change made through the returned
  // pointer reaches the shared object.
  return child;
}

// The slots of the student as the study screen holds them, one changed.
std::vector<Ref<ChildSkillItem>> StudentSlots(engine::SceneObject& host,
                                              const Ptr<messages::VTQ_GeneralResponse>& child) {
  // The components are added to the host object, and the vector lists them in the order of the
  // child's abilities. With kStudent the result is Iron Wall, two open slots and the locked one.
  std::vector<Ref<ChildSkillItem>> slots;
  const auto& all = child->ListResponse();
  // Starts at 1 to leave out the innate ability at index 0. The student's five entries thus give
  // four slots, and a list with one entry or none gives an empty vector.
  for (int i = 1; i < all.Count(); ++i) {
    auto slot = host.AddComponent<ChildSkillItem>();
    // Each slot gets a deep copy, so that a caller can change the skill in a slot while the
    // child's own record keeps the old one. The save view depends on this when it rewrites two
    // slots.
    slot->Resp = app::Utils::DeepCopyByBin(all[i]);
    slots.push_back(slot);
  }
  return slots;
}

// Chooses how a screen is opened, without opening it: the work is done when the returned function
// is called. An id with no case gives an empty function, which a caller can test for.
std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    // The children's formation editor as a stage of the suit fights opens it, over the three
    // children of the family.
    case army::kChildFormationEditorScene:
      // The children are put in the store before the editor is opened, since the settings carry no
      // generals, only the kind to be used.
      return [] {
        for (const char* child : kChildren) {
          state::GeneralMgr::Instance()->Update(Read<messages::VTQ_GeneralResponse>(child));
        }
        army::FormationEditorSettings settings;
        settings.sceneId = army::kChildFormationEditorScene;
        settings.embattleType = static_cast<int32_t>(messages::EmbattleType::ChildrenSuitFight);
        // Names children as the kind of general, in step with the embattle type above, which is
        // that of the children's suit fight.
        settings.generalType = state::GeneralType::Child;
        army::OpenFormationEditor(std::move(settings));
      };
    case ChildListView::kSceneId:
      // The list view is handed no data here, so the store is filled before the load is started
      // and not in a callback after it.
      return [sceneId] {
        for (const char* child : kChildren) {
          state::GeneralMgr::Instance()->Update(Read<messages::VTQ_GeneralResponse>(child));
        }
        resources::SceneMgr::Instance()->LoadAsync(sceneId);
      };
    case ChildAbilityStudyView::kSceneId:
      return Loaded<ChildAbilityStudyView>(sceneId, [](ChildAbilityStudyView& view) {
        // Set before Init, so the map is in place when the view starts its work. The pair 190001
        // and 802 repeats the student's Iron Wall entry, which names the same general and skill.
        view.ServerSkillDict = Map<int32_t, List<int32_t>>{{190001, List<int32_t>{802}}};
        view.Init(Student());
      });
    case ChildAllAbilityView::kSceneId:
      return Loaded<ChildAllAbilityView>(sceneId, [](ChildAllAbilityView& view) {
        // Student runs first, as its result is the argument for the slots. The slot components are
        // then attached to the view's own object.
        view.Init(StudentSlots(view.Object(), Student()));
      });
    case ChildSaveAbilityView::kSceneId:
      return Loaded<ChildSaveAbilityView>(sceneId, [](ChildSaveAbilityView& view) {
        // The child is kept in a variable so that the slots are copied from the same record that
        // Init receives below.
        auto child = Student();
        auto slots = StudentSlots(view.Object(), child);
        // The newly learned skill, number 803 from Zhao Yun, with the three Jade Discs in its
        // resource list. That list is also passed to Init on its own further down.
        auto picked = Read<messages::StudySkill>(
            R"({"Skill_type":0,"Skill_id":803,"Skill_name":"Swift Blade","Skill_icon":153,"General_id":190001,"State":0,"Children_id":600002,"ResourceList":[{"Type":0,"Resource":"Jade Disc","Num":3,"Extra_num":3,"Icon":1003,"Trait":3,"Resource_id":1003,"ItemDetail":{"InstanceID":0,"ItemId":1003,"GoodsName":"Jade Disc","Trait":3,"Type":1,"IconID":1003}}]})");
        // Turns the current slots into the changed ones. Their skill ids go from 802, 0, 0, 0 to
        // 0, 803, 0, 0: Iron Wall's slot is emptied and the next one takes the picked skill, with
        // the same icon, 153. The child's own record still has 802, so the two states differ. The
        // fixed indexes need at least three abilities in kStudent, the innate one included.
        slots[0]->Resp->SetSkill_id(0);
        slots[0]->Resp->SetSkill_icon(0);
        slots[1]->Resp->SetSkill_id(803);
        slots[1]->Resp->SetSkill_icon(153);
        // An empty handler is set before Init, so that the callback can be called and does
        // nothing.
        view.OnAbandon = Unbound<void()>([] {});
        view.Init(slots, child, picked->ResourceList(), List<Ptr<messages::StudySkill>>{picked});
      });
    case ChildEquipsDropView::kSceneId:
      // The stage panel of the first map, opened as a tap on its card opens it.
      return Loaded<ChildEquipsDropView>(sceneId, [](ChildEquipsDropView& view) {
        // Kept as a reference that the callbacks below can test, since they run on later frames,
        // when the screen may be gone.
        Ref<ChildEquipsDropView> screen(&view);
        // The first card is tapped once the cards are in, however many frames their cells take.
        core::VTTickHelper::Repeat(Unbound<void()>([] {}), 1, core::FrameCountType::Update,
                                   Unbound<bool()>([screen] {
                                     // Ends the waiting in two cases: the cards have arrived, or
                                     // there is no screen left to wait for.
                                     return !screen || !screen->childEquipsDropTypeItems.empty();
                                   }),
                                   &view, Unbound<void()>([screen] {
                                     // Both conditions are tested again because the wait also ends
                                     // without a screen. Only past this check may the first card
                                     // be read.
                                     if (screen && !screen->childEquipsDropTypeItems.empty()) {
                                       // The card is made the current one before the panel is
                                       // opened, so that the panel opens with a card chosen.
                                       screen->_current = screen->childEquipsDropTypeItems[0];
                                       screen->OpenSubPanel();
                                     }
                                   }));
      });
    case ChildDetailInfoView::kSceneId:
      return Loaded<ChildDetailInfoView>(sceneId, [](ChildDetailInfoView& view) {
        // This child goes straight to the view and is not put in the general store, as it belongs
        // to another lord and not to the player's family.
        view.Init(Read<messages::VTQ_GeneralResponse>(kShownChild));
      });
    case ChildView::kSceneId:
      return Loaded<ChildView>(sceneId, [](ChildView& view) { view.Init(Student()); });
    case EquipDetailView::kSceneId:
      return Loaded<EquipDetailView>(sceneId, [](EquipDetailView& view) {
        // The same helm as in the first slot of kSuits, with instance 7001 at level 2. This text
        // adds the description and the coins to be consumed, which the suit page's text lacks.
        view.Init(Read<messages::ChildrenSuitInfo>(
            R"({"Index":1,"Instance_id":7001,"Level":2,"ChildrenSuitResource":{"Type":0,"Resource":"Tiger suit","Num":1,"Icon":1055,"Trait":3,"WuqiDetail":{"Id":9001,"Name":"Tiger Helm","Trait":3,"Type":6,"BodyPart":1,"SuitPart":1,"IconID":1051,"AttributeMap1":{"1":120,"2":80},"Description":"A helm of the Tiger suit, light enough for a child."}},"ConsumeResource":[{"Type":1,"Resource":"Coins","Num":6000,"Icon":2001,"Trait":1}]})"));
      });
    case ChildEquipBagView::kSceneId:
      return Loaded<ChildEquipBagView>(sceneId, [](ChildEquipBagView& view) {
        // The bag holds two chest pieces of the Crane suit and one of the Tiger suit for the
        // child's chest slot, as the bag store has them once the game is entered.
        auto bag = state::EquipBagManager::Instance();
        // The store is started before the pieces are handed to it, and both steps come before the
        // view's Init, so the bag is already filled when the view begins.
        bag->Start();
        auto pieces = List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();
        for (const char* text : kSuitPieces) {
          pieces.Add(Read<messages::VTQ_WuQiBagResponse>(text));
        }
        bag->Init(pieces);
        // The keys 1 and 2 are the SuitPart values of the pieces in kSuitPieces, and the 3 is
        // their BodyPart. Another slot number here would no longer fit the pieces put in the bag.
        view.Init({{1, "Tiger suit"}, {2, "Crane suit"}}, 3);
      });
    case ChildAbilityDetailView::kSceneId:
      return Loaded<ChildAbilityDetailView>(sceneId, [](ChildAbilityDetailView& view) {
        // The skill is complete in this text, so neither the student nor the general store is
        // needed.
        view.Init(Read<messages::StudySkill>(
            R"({"Skill_id":901,"Skill_name":"Iron Will","Desc":"Iron Will for the whole line: every general holds one round longer.","Skill_icon":152,"State":0,"StarLvl":3})"));
      });
    default: break;
  }
  return nullptr;
}

// Gives the whole record for the two screens that are shown from a server answer. The result is a
// pointer to the common base, and null stands for a screen without such a record.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == ChildrenAttributeView::kSceneId)
    return Read<messages::VTQ_FamilyResponse>(kBonuses);
  if (sceneId == ChildFightResultView::kSceneId) return Read<messages::RpgFightResponse>(kFight);
  return nullptr;
}

// The result's statistics and log pages, over the won stage's figures.
void Part(const Ref<engine::SceneObject>& part) {
  // The checks below are independent of one another, with no early return after a match, so an
  // object that carries several of these components has each of them filled. An object with none
  // is left as it is.
  if (!part) return;
  // The statistics and log pages each read kFightDetail for themselves, so they show the same
  // fight without sharing a record.
  if (auto page = part->GetComponent<battle::VTFightResultCountPage>())
    page->SetVTThriftData(Read<messages::RpgFightResponse>(kFightDetail));
  if (auto page = part->GetComponent<battle::VTFightResultLogPage>())
    page->SetVTThriftData(Read<messages::RpgFightResponse>(kFightDetail));
  // A child's half-body card on its own wears a child, as the lists of children give one.
  if (auto card = part->GetComponent<ui::VTGeneralChildImageItem>()) {
    // The mode is set before the general, so the card already knows its manner of display when the
    // child arrives.
    card->SetMode(ui::VTGeneralAbstractItem::Mode::GeneralList);
    card->SetGeneral(Student(), false);
  }
  // The child screen's page tab on its own, named as the screen names its first page (only the
  // tab whose name is still its template's word).
  if (auto tab = part->GetComponent<ui::UINavigationItem>()) {
    // The table, its name label and the label's text may each be missing, so they are tested in
    // turn before the comparison. A label reading "Tab" becomes "Growth", while one already
    // reading "Suits" would stay.
    Ref<core::IVTRefData> table = tab->RefData();
    if (table && table->Exist(ui::UINavigationItem::NameLabel)) {
      auto name = ui::VTRefDataExtension::GetText(*table, ui::UINavigationItem::NameLabel);
      if (name && *name == "Tab") {
        ui::VTRefDataExtension::SetText(*table, ui::UINavigationItem::NameLabel, "Growth");
      }
    }
  }
  // The child screen's card and its growth page on their own, given the child the screen shows.
  if (auto card = part->GetComponent<ChildLeftPanel>()) card->Init(Student());
  // Calls Student again, so this panel has its own child record, equal in content to the one given
  // to the card.
  if (auto growth = part->GetComponent<ChildBasicPanel>()) growth->Init(Student());
  if (auto suits = part->GetComponent<ChildEquipsPanel>()) {
    // The child is given first and the suit answer after it, the order in which a page learns
    // whose suits it shows and then gets them.
    suits->Init(Student());
    suits->SetVTThriftData(Read<messages::VTQ_ChildrenSuitResponse>(kSuits));
  }
  if (auto totals = part->GetComponent<ChildTotalShowPanel>()) {
    // Init names the child before the totals arrive. The Children_id in kTotals is 600001, the
    // student's own id, and the two must stay equal for the answer to be about this child.
    totals->Init(Student());
    totals->SetVTThriftData(Read<messages::VTQ_ChildrenResponse>(kTotals));
  }
}

}  // namespace

// The one way to reach these functions from outside, as they sit in an unnamed namespace. That
// also lets the clan samples use the names Opening and Part for their own functions without a
// clash. The onPage member is left at its default, since none of these samples is shown on top of
// another page.
FeatureSamples ChildrenSamples() {
  FeatureSamples samples;
  samples.part = Part;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
