/*
 * Lets the player move abilities taught by top generals into a child's ability slots and keeps a
 * running total of the cost. Init copies the child's records into the slots and lists the masters;
 * choosing a master sends a request, and _OnInit turns its answer into study cards. SelectionSkill
 * fills a slot and RemoveSkill empties one, both noting the change in skillDict, studySkillSites,
 * deleteSkillSite and clickDataList. Changes to the cost end in CheckCost, which redraws the total
 * and refreshes the cards. ServerSkillDict is not written here, so the state the server sent stays
 * available for comparison.
 */
#include "features/family/abilities/child_ability_study_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "core/serialize/vt_serialize.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/abilities/child_save_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_master_card_item.h"
#include "net/request_factory.h"
#include "protocol/config/conditions.h"
#include "protocol/family/child_growth.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::StudySkill;
using messages::VTQ_GeneralResponse;
using messages::VTQ_GeneralSkillResponse;
using messages::VTQ_ResourceResponse;
using Costs = List<Ptr<VTQ_ResourceResponse>>;

constexpr uint8_t kHintPlace = 2;
constexpr int8_t kHintFloating = 2;
constexpr glm::vec4 kLockedTypeColor(0.5f, 0.5f, 0.5f, 1.0f);
constexpr int kScrollResetFrames = 3;

bool IsItem(const VTQ_ResourceResponse& entry) {
  return ui::ItemCellView::GetResourceType(entry) == ui::VTQ_ResourceResponseType::Item;
}

bool Holds(const List<int32_t>& list, int32_t value) {
  for (int i = 0; list && i < list.Count(); ++i) {
    if (list[i] == value) return true;
  }
  return false;
}

bool Picked(const List<Ptr<StudySkill>>& picked, int32_t skillId) {
  for (int i = 0; picked && i < picked.Count(); ++i) {
    if (picked[i] && picked[i]->Skill_id() == skillId) return true;
  }
  return false;
}

// Empty when the general manager is not there or does not know the id; the card then shows the
// studied text without a name.
std::string ChildName(int32_t generalId) {
  if (!state::GeneralMgr::HasInstance()) return std::string();
  auto general = state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  return general ? general->Name().Str() : std::string();
}

// The master's value that an exclusion condition of `key` compares; false for a key no
// condition reads.
bool MasterValue(const VTQ_GeneralResponse& master, int32_t key, int32_t& value) {
  using Key = ChildAbilityStudyView::ConditionKey;
  switch (key) {
    case Key::PotentialKey: value = master.Potential(); return true;
    case Key::LevelKey: value = master.Level(); return true;
    case Key::SoldierTypeKey: value = master.Soldiers_type(); return true;
    case Key::SexKey: value = master.Sex(); return true;
    case Key::ClanKey: value = master.Clan(); return true;
    case Key::GeneralKey: value = master.General_id(); return true;
    default: break;
  }
  return false;
}

}  // namespace

void ShowAbilityHint(int32_t textId) {
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(textId), kHintPlace, 0,
                                            true, kHintFloating, 0);
}

// Adding and removing must be given the same list: the attribute kind is worked out from
// ItemDetail() both times, so a record that changed in between would be looked for under the wrong
// kind.
void ShowTopResources(ui::VTUIBackground& background, const Costs& resources, bool add) {
  for (int i = 0; resources && i < resources.Count(); ++i) {
    const Ptr<VTQ_ResourceResponse>& resource = resources[i];
    if (!resource) continue;
    const auto type = resource->ItemDetail() ? ui::VTUIBackground::AttributeType::BagItem
                                             : ui::VTUIBackground::AttributeType::PlayerAttribute;
    if (add) {
      background.AddRightAttribute(type, resource);
    } else {
      background.RemoveRightAttribute(type, resource);
    }
  }
}

std::string AbilityTypeName(int32_t skillType) {
  return app::ConstDict::Instance()
      ->GetStringDictValue(ChildSkillItem::kTypeNames, skillType)
      .Str();
}

// Used for the cost row of a card as well as for the screen's total. With finderOnTap a tapped
// cell opens the source finder, and nothing happens if that service is absent; without it the
// item's tip is shown.
void BindAbilityCosts(core::VTBaseRefBehaviour& owner, int parent,
                      std::vector<Ref<ui::ItemCellView>>& cells, const Costs& list, float scale,
                      bool costNodes, bool finderOnTap) {
  const Costs records = list ? list : Costs::Make();
  Ext::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      owner, parent, ui::ItemCellView::kCostCellPrefab, Ext::kUIComponentResType, cells, records,
      [scale, costNodes, finderOnTap](ui::ItemCellView& cell,
                                      const Ptr<VTQ_ResourceResponse>& entry) {
        if (!entry) return;
        cell.AddInvisible(costNodes ? ui::ItemCellView::GetItem6CostShowNodes(*entry)
                                    : ui::ItemCellView::NoBackslashNodeIds);
        cell.SetScale(scale);
        cell.SetData(entry);
        cell.SetClickEvent(
            Unbound<void(Ref<ui::ItemCellView>)>([finderOnTap](Ref<ui::ItemCellView> tapped) {
              if (!tapped || !ui::ItemCellView::CanClickCostItem(*tapped)) return;
              if (!finderOnTap) return ui::ViewUtils::ShowItemTip(tapped);
              auto record = tapped->GetResponse<VTQ_ResourceResponse>();
              if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
                finder->OpenFindView(record, 0);
              }
            }));
      });
}

// ---- study card ----

void ChildStudySkillItem::Init(const Ptr<StudySkill>& record) {
  Resp = record;
  // The requirement is set aside here because OnCostChange later overwrites Num in these same
  // records with the amount available. If a resource is listed twice, the later number stands.
  reqNumDict = Map<std::string, int64_t>::Make();
  Ref<core::IVTRefData> table = RefData();
  if (!record) return;
  for (const auto& entry : record->ResourceList()) {
    if (entry) reqNumDict.Set(entry->Resource().Str(), entry->Num());
  }
  if (!table) return;
  Ext::SetText(*table, NameLabel, record->Skill_name().Str());
  Ext::SetTexture(*table, Icon, record->Skill_icon(), Ext::kTextureUIImage, nullptr,
                  ChildSkillItem::kIconPriority);
  // True means the card is locked, whatever the name suggests: the icon is greyed and
  // SelectionSkill answers with LockedHint. State 1 sets only IsNotStudy, state 2 only IsUnLock,
  // state 3 both, and any other state leaves the card free to pick.
  IsUnLock = record->State() == 2 || record->State() == 3;
  Ext::SetTextureGray(*table, Icon, IsUnLock);
  Ext::SetText(*table, TypeLabel, AbilityTypeName(record->Skill_type()));
  Ext::SetColor(*table, TypeLabel,
                IsUnLock ? kLockedTypeColor : Ext::GetDefaultColor(*table, TypeLabel));
  IsNotStudy = record->State() == 1 || record->State() == 3;
  BaseExt::SetVisible(*table, CannotStudyMark, IsNotStudy);
  Ext::SetText(*table, DescLabel, record->Desc().Str());
}

// The first case that fits wins: picked in this visit, learned by nobody, learned by another
// child, learned by this one. For child 12, a Children_id of 0 shows the unstudied mark, 30 shows
// that child's name with the studied text, and 12 sets IsStudy. SelectionSkill reads both flags,
// so they are cleared before any early return.
void ChildStudySkillItem::CheckStudyAbility(const List<Ptr<StudySkill>>& picked,
                                            const Ptr<VTQ_GeneralResponse>& child) {
  IsStudy = false;
  IsSelect = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  Ext::SetText(*table, StatusLabel, std::string());
  auto consts = app::ConstDict::Instance();
  if (Picked(picked, Resp->Skill_id())) {
    IsSelect = true;
    BaseExt::SetVisible(*table, UnstudiedMark, false);
    Ext::SetText(*table, StatusLabel, "[00FF00]" + consts->Get(kPickedText) + "[-]");
    return;
  }
  if (Resp->Children_id() == 0) {
    BaseExt::SetVisible(*table, UnstudiedMark, true);
    return;
  }
  BaseExt::SetVisible(*table, UnstudiedMark, false);
  const bool mine = child && Resp->Children_id() == child->General_id();
  if (!mine) {
    Ext::SetText(*table, StatusLabel,
                 "[2FA7BD]" + ChildName(Resp->Children_id()) + "[-][FF0000]" +
                     consts->Get(kStudiedText) + "[-]");
    return;
  }
  IsStudy = true;
  Ext::SetText(*table, StatusLabel, "[00FF00]" + consts->Get(kStudiedText) + "[-]");
}

// Shows what would be left after the abilities already picked. Needing 4 of an item, owning 10
// with 7 in totals, the cell gets Num 3 and Extra_num 4; with 12 in totals Num is 0. An item
// outside totals shows all that is owned, and other resources show the requirement itself. AddCost
// sums Extra_num from these records, so this must have run before a card is picked.
void ChildStudySkillItem::OnCostChange(const Map<std::string, int64_t>& totals) {
  if (!Resp) return;
  const Costs costs = Resp->ResourceList();
  for (int i = 0; costs && i < costs.Count(); ++i) {
    const Ptr<VTQ_ResourceResponse>& entry = costs[i];
    if (!entry) continue;
    const std::string key = entry->Resource().Str();
    const int64_t required = reqNumDict.ContainsKey(key) ? reqNumDict.At(key) : entry->Num();
    const int64_t owned = ui::ItemCellView::GetVTQ_ResourceNum(entry);
    int64_t available = required;
    if (totals.ContainsKey(key)) {
      available = std::max<int64_t>(owned - totals.At(key), 0);
      if (available < 1) available = 0;
    } else if (IsItem(*entry)) {
      available = owned;
    }
    entry->SetExtra_num(static_cast<int32_t>(required));
    entry->SetNum(static_cast<int32_t>(available));
  }
  BindAbilityCosts(*this, CostGrid, itemDatas, costs, kCostScale, true, true);
}

void ChildStudySkillItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  if (Resp && OnClickAction) OnClickAction(Ref<ChildStudySkillItem>(this));
}

void ChildStudySkillItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildStudySkillItem>();
}

// ---- screen ----

void ChildAbilityStudyView::Init(const Ptr<VTQ_GeneralResponse>& childRecord) {
  child = childRecord;
  // Emptied before TopGenerals runs, because CheckLimitJson fills it in passing; the loop over the
  // excluded types has to come after that call for the same reason.
  limitSoldier.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !child) return;
  Ext::SetGeneralSpriteIcon(*table, Portrait, child->Icon());
  if (const auto& all = child->ListResponse()) {
    // The slots get deep copies since SelectionSkill and RemoveSkill write into them, while
    // RemoveSkill still needs the child's own list unchanged to see what the server holds in a
    // slot.
    skillList = List<Ptr<VTQ_GeneralSkillResponse>>::Make();
    // The first entry is the innate ability, which no slot holds.
    for (int i = 1; i < all.Count(); ++i) skillList.Add(app::Utils::DeepCopyByBin(all[i]));
    GenerateSkillItems();
  }
  const auto masters = TopGenerals(currentSoldiersType);
  for (int32_t type : limitSoldier) {
    if (table->Exist(ExcludedTypeMark + type)) {
      BaseExt::SetVisible(*table, ExcludedTypeMark + type, true);
    }
    if (table->Exist(ExcludedTypeTab + type)) {
      Ext::SetBoxColliderEnable(*table, ExcludedTypeTab + type, false);
    }
  }
  GenerateGeneralCardItem(masters);
  if (table->Exist(FirstTab)) {
    if (Ref<ui::VTUIEventTrigger> tab = table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab)) {
      tab->HandleTriggers();
    }
  }
  AddTopResources();
}

void ChildAbilityStudyView::GenerateSkillItems() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ChildAbilityStudyView> self(this);
  Ext::UpdateListRef<ChildSkillItem, Ptr<VTQ_GeneralSkillResponse>>(
      *table, SlotParent, SlotTemplate, childSkillItems, skillList,
      [self](ChildSkillItem& slot, const Ptr<VTQ_GeneralSkillResponse>& record) {
        if (self) slot.OnClickSkillItem = Bind(self.Get(), &ChildAbilityStudyView::RemoveSkill);
        slot.Init(record);
      },
      nullptr, nullptr, true);
}

void ChildAbilityStudyView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewer::OnLoadedBackgroundComp(background);
  background.DisableBackgroundCloseEvent();
  AddTopResources();
}

// Called from Init and again when the background has loaded, as either the background or
// TopResources may be ready first. _topAdded keeps the entries from being added twice and tells
// _OnDestroy whether there is anything to take away.
void ChildAbilityStudyView::AddTopResources() {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !TopResources || _topAdded) return;
  _topAdded = true;
  ShowTopResources(*background, TopResources, true);
}

void ChildAbilityStudyView::_OnDestroy() {
  if (Ref<ui::VTUIBackground> background = BackgroundComp(); background && _topAdded) {
    ShowTopResources(*background, TopResources, false);
  }
  VTSceneViewer::_OnDestroy();
}

// Generals whose abilities the server already lists for this child's study come first, then the
// rest, both by falling potential. Equal potential is settled by id in opposite ways: ids 3 and 8
// come out as 8, 3 among the teachers and as 3, 8 among the others. The order matters beyond
// looks, for the first entry is selected unasked.
List<Ptr<VTQ_GeneralResponse>> ChildAbilityStudyView::TopGenerals(int32_t soldierType) {
  std::vector<Ptr<VTQ_GeneralResponse>> all;
  if (state::GeneralMgr::HasInstance()) {
    for (const auto& general :
         state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::General)) {
      if (!general) continue;
      if (soldierType != kAllTypes && general->Soldiers_type() != soldierType) continue;
      all.push_back(general);
    }
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    if (a->Potential() != b->Potential()) return a->Potential() > b->Potential();
    return a->General_id() < b->General_id();
  });
  std::vector<Ptr<VTQ_GeneralResponse>> teachers;
  std::vector<Ptr<VTQ_GeneralResponse>> others;
  for (const auto& general : all) {
    const bool taught = ServerSkillDict && ServerSkillDict.ContainsKey(general->General_id());
    (taught ? teachers : others).push_back(general);
  }
  std::sort(teachers.begin(), teachers.end(), [](const auto& a, const auto& b) {
    if (a->Potential() != b->Potential()) return a->Potential() > b->Potential();
    return a->General_id() > b->General_id();
  });
  auto out = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& general : teachers) {
    if (CheckLimitJson(*general)) out.Add(general);
  }
  for (const auto& general : others) {
    if (CheckLimitJson(*general)) out.Add(general);
  }
  return out;
}

// One matching condition is enough to exclude a master; an empty or unreadable limit excludes
// nobody, and unknown keys are skipped. Soldier types are also noted in limitSoldier before the
// test. With values 2 and 3, a master of type 1 passes yet both types are noted, so Init can mark
// them and switch off their tabs.
bool ChildAbilityStudyView::CheckLimitJson(const VTQ_GeneralResponse& master) {
  if (StudyLimit.empty()) return true;
  auto conditions =
      core::VTUtility::Serialize::JSON::ToObject<Ptr<data::ChildStudySkillConditionItemList>>(
          StudyLimit);
  if (!conditions || !conditions->Items()) return true;
  for (const auto& condition : conditions->Items()) {
    if (!condition || !condition->Values()) continue;
    int32_t value = 0;
    if (!MasterValue(master, condition->Key(), value)) continue;
    if (condition->Key() == SoldierTypeKey) {
      for (int32_t type : condition->Values()) limitSoldier.insert(type);
    }
    if (Holds(condition->Values(), value)) return false;
  }
  return true;
}

void ChildAbilityStudyView::GenerateGeneralCardItem(const List<Ptr<VTQ_GeneralResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ChildAbilityStudyView> self(this);
  Ext::UpdateListRef<ChildMasterCardItem, Ptr<VTQ_GeneralResponse>>(
      *table, MasterParent, MasterTemplate, childMasterCardItems, list,
      [self](ChildMasterCardItem& card, const Ptr<VTQ_GeneralResponse>& general) {
        if (self) card.OnClickMaster = Bind(self.Get(), &ChildAbilityStudyView::ClickCardRequest);
        card.Init(general);
      },
      nullptr, nullptr, true);
  // The scroll view is reset a few frames later, by when the cards just updated have had time to
  // settle. The screen may be gone by then, so self is tested again.
  core::VTTickHelper::Waitfor(
      Unbound<void()>([self] {
        if (!self) return;
        Ref<core::IVTRefData> t = self->RefData();
        if (!t || !t->Exist(MasterScroll)) return;
        if (Ref<ui::UIScrollView> scroll = t->GetEngineElement<ui::UIScrollView>(MasterScroll)) {
          scroll->ResetPosition();
        }
      }),
      kScrollResetFrames, core::FrameCountType::EndOfFrame, this);
  // Forgotten first, or ClickCardRequest would take the first master for the one already selected
  // and send no request.
  _selectItem = nullptr;
  if (list && list.Count() > 0) ClickCardRequest(list[0]);
}

// The repeat check compares records, not ids. The highlight moves as soon as the request is sent,
// without waiting for the answer, and stays where it was if no card carries this master.
void ChildAbilityStudyView::ClickCardRequest(Ptr<VTQ_GeneralResponse> master) {
  if (!master || !child) return;
  if (_selectItem && _selectItem->Resp == master) return;
  net::RequestFactory::SendVTQ_ChildrenRequest(MasterReq, child->General_id(), master->General_id(),
                                               0, protocol::String(), nullptr);
  for (const Ref<ChildMasterCardItem>& card : childMasterCardItems) {
    if (!card || card->Resp != master) continue;
    if (_selectItem) _selectItem->Select(false);
    card->Select(true);
    _selectItem = card;
    break;
  }
}

void ChildAbilityStudyView::_OnInit() {
  const Ptr<messages::VTQ_ChildrenResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() != kMasterAnswer) return;
  // Done once, with the first master's answer, so that later answers do not undo the changes made
  // in this visit. The id lists are copied one by one because a List is a shared handle: adding to
  // or removing from it would otherwise change ServerSkillDict too.
  if (!isInit) {
    skillDict = Map<int32_t, List<int32_t>>::Make();
    for (const auto& [master, ids] : ServerSkillDict) {
      if (skillDict.ContainsKey(master)) continue;
      auto copy = List<int32_t>::Make();
      for (int i = 0; ids && i < ids.Count(); ++i) copy.Add(ids[i]);
      skillDict.Set(master, copy);
    }
    isInit = true;
  }
  if (!answer->__isset.studySkillList || !answer->StudySkillList()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  OnCostChange = nullptr;
  Ref<ChildAbilityStudyView> self(this);
  Ext::UpdateListRef<ChildStudySkillItem, Ptr<StudySkill>>(
      *table, StudyParent, StudyTemplate, childStudySkillItems, answer->StudySkillList(),
      [self](ChildStudySkillItem& card, const Ptr<StudySkill>& record) {
        if (self) card.OnClickAction = Bind(self.Get(), &ChildAbilityStudyView::SelectionSkill);
        card.Init(record);
      },
      [self] {
        // CheckCost has to follow the binding of new cards: it gives their cost records the
        // Extra_num that AddCost will sum, and sets the flags that SelectionSkill tests.
        if (self) self->CheckCost();
      },
      nullptr, true);
}

// Refuses a locked or unavailable card and an ability that is already in a slot, then looks for
// the first open, empty slot of the ability's type. The slot's record, the teacher's id list, the
// pending sites and the cost are updated in turn, so that RemoveSkill can take back each of them.
void ChildAbilityStudyView::SelectionSkill(Ref<ChildStudySkillItem> card) {
  if (!card || !card->Resp) return;
  if (card->IsUnLock) return ShowAbilityHint(LockedHint);
  if (card->IsNotStudy) return ShowAbilityHint(CannotStudyHint);
  const Ptr<StudySkill> ability = card->Resp;
  const int32_t id = ability->Skill_id();
  for (const auto& slot : skillList) {
    if (!slot || slot->Skill_id() != id) continue;
    if (card->IsStudy) return ShowAbilityHint(StudiedHint);
    if (card->IsSelect) return ShowAbilityHint(PickedHint);
    return;
  }
  // Slots are counted from 0 here but numbered from 1 for SlotCode: the third widget has at 2 and
  // n 3. Full slots of the type are gathered on the way for the case that none is empty.
  int at = -1;
  std::vector<Ref<ChildSkillItem>> full;
  for (size_t k = 0; k < childSkillItems.size(); ++k) {
    const Ref<ChildSkillItem>& slot = childSkillItems[k];
    if (!slot || !slot->Resp || !slot->Object().ActiveSelf()) continue;
    if (slot->Resp->Skill_type() != ability->Skill_type() || !slot->IsOpen()) continue;
    if (!slot->IsFilled()) {
      at = static_cast<int>(k);
      break;
    }
    full.push_back(slot);
  }
  // No open slot of the type at all gives NoSlotHint; if there are some but all are filled, they
  // play their animation to show which one could be emptied.
  if (at < 0) {
    if (full.empty()) return ShowAbilityHint(NoSlotHint);
    ShowAbilityHint(ability->Skill_type() == 0 ? FirstTypeFullHint : TypeFullHint);
    for (const Ref<ChildSkillItem>& slot : full) {
      if (Ref<core::IVTRefData> parts = slot->RefData();
          parts && parts->Exist(kFullSlotAnimation)) {
        Ext::StartAnimation(*parts, kFullSlotAnimation, true);
      }
    }
    return;
  }
  Ref<ChildSkillItem> slot = childSkillItems[static_cast<size_t>(at)];
  const int n = at + 1;
  if (n > skillList.Count()) {
    // A slot widget without its record would give a code the server cannot place.
    core::XLogger::LogErrorFormat("skill site error{0}-----------{1}", {n, -1});
    return;
  }
  const Ptr<VTQ_GeneralSkillResponse>& record = slot->Resp;
  record->SetSkill_id(id);
  record->SetSkill_icon(ability->Skill_icon());
  record->SetDesc(ability->Desc());
  record->SetSkill_name(ability->Skill_name());
  record->SetGeneral_id(ability->General_id());
  List<int32_t> taught = skillDict.ContainsKey(ability->General_id())
                             ? skillDict.At(ability->General_id())
                             : List<int32_t>();
  // A teacher without an entry gets a new list, which is put into skillDict before the id is
  // added; through the shared handle the map sees the addition.
  if (!taught) {
    taught = List<int32_t>::Make();
    skillDict.Set(ability->General_id(), taught);
  }
  taught.Add(id);
  studySkillSites.push_back({SlotCode(n), id});
  // Back into the slot it was taken from: the server keeps it there.
  std::erase(deleteSkillSite, SlotCode(n) + id);
  if (!Picked(clickDataList, id)) {
    clickDataList.Add(ability);
    // Drawn before FlyIcon, which hides the slot's icon until the flying copy has landed on it.
    slot->RestInit();
    FlyIcon(*card, *slot);
  } else {
    slot->RestInit();
  }
  // An ability this child has already studied is only put back, so it leaves before any cost is
  // added.
  if (card->IsStudy) return ShowAbilityHint(StudiedHint);
  // The cost list is kept by ability id because the cards change with the chosen master, and
  // RemoveSkill must still find what to subtract.
  if (!resDict.ContainsKey(id)) resDict.Set(id, ability->ResourceList());
  AddCost(resDict.At(id));
}

// The slot's icon is made transparent while a copy travels from the card, and land restores it and
// destroys the copy. The missing parts are checked before the icon is hidden, and land is called
// directly if no flight starts, so the slot is not left with an invisible icon.
void ChildAbilityStudyView::FlyIcon(ChildStudySkillItem& card, ChildSkillItem& slot) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> slotParts = slot.RefData();
  Ref<core::IVTRefData> cardParts = card.RefData();
  if (!table || !slotParts || !cardParts || !table->Exist(FlyTemplate)) return;
  engine::Transform* target = slotParts->GetEngineElementTransform(ChildSkillItem::Icon);
  engine::Transform* from = cardParts->GetEngineElementTransform(ChildStudySkillItem::Icon);
  if (!target || !from) return;
  Ref<engine::SceneObject> icon =
      BaseExt::Instantiate(*table, table->GetEngineElementTransform(FlyParent), FlyTemplate);
  if (!icon) return;
  Ext::SetAlpha(*slotParts, ChildSkillItem::Icon, 0.0f);
  icon->SetActive(true);
  if (Ref<ui::UITexture> texture = icon->GetComponentInChildren<ui::UITexture>(true)) {
    Ext::SetTexture(texture, card.Resp->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    ChildSkillItem::kIconPriority);
  }
  icon->GetTransform().SetPosition(from->Position());
  // Held by reference and tested on landing, since the slot may be destroyed while the copy is
  // still under way.
  Ref<ChildSkillItem> landing(&slot);
  auto land = Unbound<void()>([landing, icon] {
    if (landing) {
      if (Ref<core::IVTRefData> parts = landing->RefData()) {
        Ext::SetAlpha(*parts, ChildSkillItem::Icon, 1.0f);
      }
    }
    if (icon) icon->Scene().DestroyImmediate(icon);
  });
  Ref<ui::TweenPosition> flight =
      ui::TweenPosition::Begin(*icon, kFlySeconds, glm::vec3(target->Position()), true);
  if (flight) {
    flight->SetOnFinished(land);
  } else {
    land();
  }
}

// Takes back what SelectionSkill recorded for the ability in this slot, and works for one the
// child brought along as well. The teacher is found by searching skillDict; if nobody there has
// the ability, the slot is left as it is.
void ChildAbilityStudyView::RemoveSkill(Ref<ChildSkillItem> slot) {
  if (!slot || !slot->Resp) return;
  if (!slot->IsFilled()) return ShowAbilityHint(EmptySlotHint);
  const int32_t id = slot->Resp->Skill_id();
  int n = 0;
  for (size_t k = 0; k < childSkillItems.size(); ++k) {
    if (childSkillItems[k] == slot) n = static_cast<int>(k) + 1;
  }
  int32_t master = 0;
  bool found = false;
  for (const auto& [teacher, ids] : skillDict) {
    if (Holds(ids, id)) {
      master = teacher;
      found = true;
      break;
    }
  }
  if (!found || n == 0) return;
  List<int32_t> ids = skillDict.At(master);
  // This handle shares the list in skillDict, so the id is gone from the map as well; a teacher
  // left with no ids is removed further down.
  ids.Remove(id);
  bool serverHeld = false;
  for (const auto& [teacher, held] : ServerSkillDict) {
    (void)teacher;
    if (Holds(held, id)) serverHeld = true;
  }
  // Only the slot the server has the ability in is cleared there: an ability moved in this
  // visit was never in its new slot on the server.
  const auto& original = child ? child->ListResponse() : List<Ptr<VTQ_GeneralSkillResponse>>();
  // The child's list has the innate ability at 0, so slot n matches entry n without a shift. Take
  // ability 501 from slot 2, where the server has it, and a deletion is noted; put it into slot 3
  // and take it out again, and entry 3 is not 501, so no second one is.
  const bool heldHere =
      original && n < original.Count() && original[n] && original[n]->Skill_id() == id;
  if (serverHeld && heldHere) deleteSkillSite.push_back(SlotCode(n) + id);
  if (ids.Count() == 0) skillDict.Remove(master);
  for (int i = 0; clickDataList && i < clickDataList.Count(); ++i) {
    if (clickDataList[i] && clickDataList[i]->Skill_id() == id) {
      clickDataList.RemoveAt(i);
      break;
    }
  }
  // An ability picked and dropped in the same visit must not remain among the sites still to be
  // studied.
  std::erase_if(studySkillSites, [id](const StudySkillSite& site) { return site.SkillId == id; });
  if (resDict.ContainsKey(id)) RemoveCost(resDict.At(id));
  const Ptr<VTQ_GeneralSkillResponse>& record = slot->Resp;
  record->SetSkill_id(0);
  record->SetSkill_icon(0);
  record->SetDesc(protocol::String());
  record->SetSkill_name(protocol::String());
  record->SetGeneral_id(0);
  slot->RestInit();
}

// Sums requirements by resource: a pick needing 3 and another needing 2 of the same item make one
// entry of 5. The first occurrence is stored as a copy, because adding to the card's own record
// would change the cost that card shows and later subtracts.
void ChildAbilityStudyView::AddCost(const Costs& list) {
  if (!list) return;
  for (const auto& entry : list) {
    if (!entry) continue;
    bool merged = false;
    for (const auto& total : costList) {
      if (total && total->Resource() == entry->Resource()) {
        total->SetExtra_num(total->Extra_num() + entry->Extra_num());
        merged = true;
        break;
      }
    }
    if (!merged) costList.Add(app::Utils::DeepCopyByBin(entry));
  }
  CheckCost();
}

// The counterpart of AddCost and to be given the same list: 5 less 2 leaves 3, and an entry that
// falls below 1 is taken out. The loop ends right after that, as the list has shifted.
void ChildAbilityStudyView::RemoveCost(const Costs& list) {
  if (!list) return;
  for (const auto& entry : list) {
    if (!entry) continue;
    for (int i = 0; i < costList.Count(); ++i) {
      const auto& total = costList[i];
      if (!total || total->Resource() != entry->Resource()) continue;
      total->SetExtra_num(total->Extra_num() - entry->Extra_num());
      if (total->Extra_num() < 1) costList.RemoveAt(i);
      break;
    }
  }
  CheckCost();
}

// Rebuilds everything that depends on costList. Only items go into costDict, so for other
// resources the cards keep showing the plain requirement. The total's cells are bound to copies,
// which leaves the entries being summed untouched. The cards' numbers come first and their study
// status last.
void ChildAbilityStudyView::CheckCost() {
  costDict = Map<std::string, int64_t>::Make();
  for (const auto& total : costList) {
    if (total && IsItem(*total)) costDict.Set(total->Resource().Str(), total->Extra_num());
  }
  // The total shows what is needed: each cell's count is the summed requirement.
  auto shown = Costs::Make();
  for (const auto& total : costList) {
    if (!total) continue;
    auto cell = app::Utils::DeepCopyByBin(total);
    cell->SetNum(total->Extra_num());
    shown.Add(cell);
  }
  BindAbilityCosts(*this, CostGrid, itemDatas, shown, ChildStudySkillItem::kCostScale, false, true);
  for (const Ref<ChildStudySkillItem>& card : childStudySkillItems) {
    // Widgets that are switched off are passed over, as they show no ability of the present
    // master.
    if (card && card->Object().ActiveSelf()) card->OnCostChange(costDict);
  }
  if (OnCostChange) OnCostChange(costDict);
  if (Ref<core::IVTRefData> table = RefData()) {
    BaseExt::SetVisible(*table, CostArea, costList.Count() > 0);
  }
  CheckStudyAbility();
}

void ChildAbilityStudyView::CheckStudyAbility() {
  for (const Ref<ChildStudySkillItem>& card : childStudySkillItems) {
    if (card && card->Object().ActiveSelf()) card->CheckStudyAbility(clickDataList, child);
  }
}

// CloseKey goes back directly, while LeaveKey passes through Leave and its check for changes.
void ChildAbilityStudyView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ChildAbilityStudyView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OverviewKey: {
      auto screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      Ref<ChildAbilityStudyView> self(this);
      screens->LoadAsync(ChildAllAbilityView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>([self](Ref<ui::IVTSceneViewer> v) {
                           auto overview = RefCast<ChildAllAbilityView>(v);
                           if (self && overview) overview->Init(self->childSkillItems);
                         }));
      return;
    }
    case LeaveKey: return Leave();
    case HelpKey: return ShowAbilityHint(HelpHint);
    default: break;
  }
  // A key that is none of the actions above is taken as a soldier type from the tabs, so an
  // action's number must not equal a type's. Choosing the current type again does nothing; another
  // one rebuilds the master list and selects its first entry.
  if (keyEvent == currentSoldiersType) return;
  currentSoldiersType = keyEvent;
  GenerateGeneralCardItem(TopGenerals(keyEvent));
}

// When CheckSkillChange returns true the screen stays open, and going back is not done from here.
void ChildAbilityStudyView::Leave() {
  if (!CheckSkillChange(false)) OnBack();
}

void ChildAbilityStudyView::Describe(engine::ComponentRegistry& registry) {
  ChildStudySkillItem::Describe(registry);
  registry.Register<ChildAbilityStudyView>(ui::DescribeScreen<ChildAbilityStudyView>);
}

}  // namespace vt::family
