/*
 * Compares the abilities the server holds for a child with those placed on the study screen, asks
 * the player about the difference and sends the result. CheckSkillChange loads the dialog and
 * hands it callbacks, resources and records; the dialog pairs old and new slots, checks the total
 * cost and fills one row for a changed slot. A save or abandon tap closes the dialog first and
 * then calls back into the study screen, where Save turns the ability map into placement codes and
 * sends it.
 */
#include "features/family/abilities/child_save_ability_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "net/request_factory.h"
#include "protocol/family/child_growth.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::StudySkill;
using messages::VTQ_GeneralSkillResponse;
using messages::VTQ_ResourceResponse;
using Costs = List<Ptr<VTQ_ResourceResponse>>;
using SkillMap = Map<int32_t, List<int32_t>>;

constexpr uint8_t kHintPlace = 2;
constexpr int8_t kHintFloating = 2;

// The map as one sequence: its keys in order, then each value list in order.
std::vector<int32_t> Flatten(const SkillMap& map) {
  std::vector<int32_t> out;
  for (const auto& [key, ids] : map) {
    (void)ids;
    out.push_back(key);
  }
  for (const auto& [key, ids] : map) {
    (void)key;
    // A null list adds no values, though its key has already been written by the first loop.
    for (int i = 0; ids && i < ids.Count(); ++i) out.push_back(ids[i]);
  }
  return out;
}

// A null skill leaves both elements untouched, and an icon id of 0 leaves the old texture in
// place. The row's Init therefore sets the visibility of the icons itself after calling this.
void ShowAbility(core::IVTRefData& table, int icon, int type,
                 const VTQ_GeneralSkillResponse* skill) {
  if (!skill) return;
  if (skill->Skill_icon() != 0) {
    Ext::SetTexture(table, icon, skill->Skill_icon(), Ext::kTextureUIImage, nullptr,
                    ChildSkillItem::kIconPriority);
  }
  Ext::SetText(table, type, AbilityTypeName(skill->Skill_type()));
}

}  // namespace

// ---- the study screen's change check and save ----

bool ChildAbilityStudyView::CheckSkillChange(bool isBack) {
  // False tells the caller that no dialog is coming: nothing is loaded yet, nothing differs, or
  // there is no screen manager to show it. True means that the dialog is being loaded, not that
  // the player has answered.
  if (!skillDict || !isInit) return false;
  if (Flatten(skillDict) == Flatten(ServerSkillDict)) return false;
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return false;
  Ref<ChildAbilityStudyView> self(this);
  screens->LoadAsync(
      ChildSaveAbilityView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([self, isBack](Ref<ui::IVTSceneViewer> viewer) {
        auto dialog = RefCast<ChildSaveAbilityView>(viewer);
        // Loading ends later, when the study screen may be gone or another kind of viewer may have
        // come back.
        if (!self || !dialog) return;
        // Only a check made on the way out offers to abandon. The dialog's Init reads OnAbandon to
        // choose its note and also uses TopResources, so both must be set before Init is called.
        if (isBack) {
          dialog->OnAbandon = Bind(self.Get(), &ChildAbilityStudyView::OnBack);
        }
        dialog->OnSave = Bind(self.Get(), &ChildAbilityStudyView::Save);
        dialog->TopResources = self->TopResources;
        dialog->Init(self->childSkillItems, self->child, self->costList, self->clickDataList);
      }));
  return true;
}

// Rewrites both dict and deletions in place. The lists are shared handles, so writing through a
// local ids changes the list inside the map; a caller that still needs plain ability ids has to
// pass copies.
void ChildAbilityStudyView::ToSaveMap(SkillMap& dict, std::vector<int32_t>& deletions,
                                      const std::vector<StudySkillSite>& sites) {
  // Placed abilities become their placement codes; abilities that stay where the server has
  // them are not sent.
  std::vector<int32_t> unplaced;
  for (const auto& [master, shared] : dict) {
    (void)master;
    List<int32_t> ids = shared;
    for (int i = 0; ids && i < ids.Count(); ++i) {
      auto site = std::find_if(sites.begin(), sites.end(),
                               [id = ids[i]](const StudySkillSite& s) { return s.SkillId == id; });
      if (site != sites.end()) {
        // The code is the site's index plus the ability id: an Index of 300000 with ability 412
        // would give 300412.
        ids[i] = site->Index + ids[i];
      } else {
        unplaced.push_back(ids[i]);
      }
    }
  }
  // Masters left without abilities are collected first and removed after the loop, because
  // removing a key while the map is being walked would disturb the iteration.
  std::vector<int32_t> emptied;
  for (const auto& [master, shared] : dict) {
    List<int32_t> ids = shared;
    for (int32_t id : unplaced) {
      if (ids) ids.Remove(id);
    }
    if (!ids || ids.Count() == 0) emptied.push_back(master);
  }
  for (int32_t master : emptied) dict.Remove(master);
  // The cleared slots go in under their own key only after the conversion above, so that their
  // entries are not taken for abilities. Without deletions the key must not be in the map at all.
  if (deletions.empty()) {
    dict.Remove(kClearedSlotsKey);
    return;
  }
  auto cleared = List<int32_t>::Make();
  for (int32_t& entry : deletions) {
    // Integer division drops the ability part and keeps the slot part: 3 * SKILL_SITE_INDEX + 412
    // becomes 3 * SKILL_SITE_INDEX, as long as the id is smaller than SKILL_SITE_INDEX.
    entry = entry / SKILL_SITE_INDEX * SKILL_SITE_INDEX;
    cleared.Add(entry);
  }
  dict.Set(kClearedSlotsKey, cleared);
}

// Gives the map as Save would send it without touching the screen's state. Each list is copied
// element by element, since copying the map alone would still share the lists that ToSaveMap
// rewrites. A null list becomes an empty one, which ToSaveMap then drops.
SkillMap ChildAbilityStudyView::SaveSkillList() const {
  auto dict = SkillMap::Make();
  for (const auto& [master, ids] : skillDict) {
    auto copy = List<int32_t>::Make();
    for (int i = 0; ids && i < ids.Count(); ++i) copy.Add(ids[i]);
    dict.Set(master, copy);
  }
  std::vector<int32_t> deletions = deleteSkillSite;
  ToSaveMap(dict, deletions, studySkillSites);
  return dict;
}

// Converts skillDict itself, so from here on it holds placement codes instead of ability ids and
// must not be compared or shown as ids again.
void ChildAbilityStudyView::Save() {
  if (!child) return;
  ToSaveMap(skillDict, deleteSkillSite, studySkillSites);
  net::RequestFactory::SendVTQ_ChildrenRequest(SaveReq, child->General_id(), 0, 0,
                                               protocol::String(), skillDict);
  // The screen closes without waiting: the server's answer reaches the child's pages.
  OnBack();
}

// ---- row ----

void ChildSaveAbilityItem::Init(const SlotChange& change, const List<Ptr<StudySkill>>& picked,
                                Map<std::string, int64_t>& stock) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowAbility(*table, OldIcon, OldType, change.first.Get());
  ShowAbility(*table, NewIcon, NewType, change.second.Get());
  BaseExt::SetVisible(*table, OldIcon, change.first && change.first->Skill_icon() != 0);
  BaseExt::SetVisible(*table, NewIcon, change.second && change.second->Skill_icon() != 0);
  Ext::SetText(*table, WarningLabel, std::string());
  Ptr<StudySkill> ability;
  // Only an ability picked in this visit has a cost to show. A null new ability ends the loop at
  // once and leads to the hidden cost area below.
  for (int i = 0; change.second && picked && i < picked.Count(); ++i) {
    if (picked[i] && picked[i]->Skill_id() == change.second->Skill_id()) {
      ability = picked[i];
      break;
    }
  }
  if (!ability) {
    BaseExt::SetVisible(*table, CostArea, false);
    return;
  }
  BaseExt::SetVisible(*table, CostArea, true);
  if (ability->Children_id() != 0 && state::GeneralMgr::HasInstance()) {
    // A child the store does not hold has no name to warn with.
    if (auto other = state::GeneralMgr::Instance()->GetGeneralResponse(ability->Children_id())) {
      Ext::SetText(*table, WarningLabel,
                   Format(app::ConstDict::Instance()->Get(kOtherChildText), other->Name().Str(),
                          ability->Skill_name().Str()));
    }
  }
  auto copies = Costs::Make();
  for (const auto& entry : ability->ResourceList()) {
    if (!entry) continue;
    // The number is changed for display, so the row works on a copy; the entry itself belongs to
    // the picked ability, which other code still reads.
    auto copy = app::Utils::DeepCopyByBin(entry);
    const std::string key = copy->Resource().Str();
    if (stock.ContainsKey(key)) {
      // The rows take the stock in turn.
      const int64_t left = stock.At(key);
      const int64_t need = copy->Extra_num();
      stock.Set(key, left - need < 0 ? 0 : left - need);
      // Shows what the stock still covers. With 10 in stock and two rows needing 6 each, the first
      // shows 6 and leaves 4, the second shows 4 and leaves 0. Resources not in stock keep their
      // own number.
      copy->SetNum(static_cast<int32_t>(left >= need ? need : left));
    }
    copies.Add(copy);
  }
  BindAbilityCosts(*this, CostGrid, itemDatas, copies, kCostScale, true, false);
}

void ChildSaveAbilityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildSaveAbilityItem>();
}

// ---- dialog ----

void ChildSaveAbilityView::Init(const std::vector<Ref<ChildSkillItem>>& slots,
                                const Ptr<messages::VTQ_GeneralResponse>& child, const Costs& costs,
                                const List<Ptr<StudySkill>>& picked) {
  // Init may run again on the same dialog, and a tip left from the previous costs would block
  // saving.
  _costTip.clear();
  auto due = Costs::Make();
  for (int i = 0; costs && i < costs.Count(); ++i) {
    if (!costs[i]) continue;
    auto copy = app::Utils::DeepCopyByBin(costs[i]);
    copy->SetNum(copy->Extra_num());
    due.Add(copy);
  }
  ui::ItemCellView::CheckSelfResources(
      due, [this](const std::string& message, const Ptr<VTQ_ResourceResponse>&) {
        // Only the first shortage is kept; SaveKey shows it as a hint and refuses to save while it
        // is set.
        if (_costTip.empty()) _costTip = message;
      });
  std::vector<Ptr<VTQ_GeneralSkillResponse>> before;
  if (child && child->ListResponse()) {
    const auto& all = child->ListResponse();
    // Index 0 is not an ability slot, so the walk starts at 1.
    for (int i = 1; i < all.Count(); ++i) {
      if (all[i] && all[i]->IsActivation()) before.push_back(all[i]);
    }
  }
  std::vector<Ptr<VTQ_GeneralSkillResponse>> now;
  for (const Ref<ChildSkillItem>& slot : slots) {
    if (slot && slot->Resp && slot->Resp->IsActivation()) now.push_back(slot->Resp);
  }
  std::vector<SlotChange> changes;
  // Slots are paired by their rank among the activated ones, so both lists must apply the same
  // filter and keep the same order. Old ids 11, 12, 13 against new 11, 15, 13 give a single
  // change, 12 to 15.
  for (size_t k = 0; k < before.size() && k < now.size(); ++k) {
    if (before[k]->Skill_id() != now[k]->Skill_id()) changes.emplace_back(before[k], now[k]);
  }
  auto stock = Map<std::string, int64_t>::Make();
  for (int i = 0; picked && i < picked.Count(); ++i) {
    if (!picked[i]) continue;
    for (const auto& entry : picked[i]->ResourceList()) {
      // A resource shared by several picked abilities enters the stock once, with the player's
      // full amount; the rows then draw it down.
      if (!entry || stock.ContainsKey(entry->Resource().Str())) continue;
      if (ui::ItemCellView::GetResourceType(*entry) != ui::VTQ_ResourceResponseType::Item) continue;
      stock.Set(entry->Resource().Str(), ui::ItemCellView::GetVTQ_ResourceNum(entry));
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::UpdateListRef<ChildSaveAbilityItem, SlotChange>(
      *this, RowParent, RowTemplate, childSaveAbilityItems, changes,
      [picked, stock](ChildSaveAbilityItem& row, const SlotChange& change) mutable {
        row.Init(change, picked, stock);
      },
      nullptr, nullptr, true);
  BaseExt::SetVisible(*table, StayNote, !OnAbandon);
  BaseExt::SetVisible(*table, AbandonNote, static_cast<bool>(OnAbandon));
  AddTopResources();
}

void ChildSaveAbilityView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewerNoneResponse::OnLoadedBackgroundComp(background);
  background.DisableBackgroundCloseEvent();
  AddTopResources();
}

// Called from Init and from the loaded background, because either may come first. It waits until
// both the background and the resources are there, and _topAdded keeps the second call from adding
// them twice.
void ChildSaveAbilityView::AddTopResources() {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !TopResources || _topAdded) return;
  _topAdded = true;
  ShowTopResources(*background, TopResources, true);
}

void ChildSaveAbilityView::_OnDestroy() {
  // Takes back only what AddTopResources has added, using the same list.
  if (Ref<ui::VTUIBackground> background = BackgroundComp(); background && _topAdded) {
    ShowTopResources(*background, TopResources, false);
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ChildSaveAbilityView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ChildSaveAbilityView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SaveKey: {
      if (!_costTip.empty()) {
        resources::DialogMgr::Instance()->AddHint(_costTip, kHintPlace, 0, true, kHintFloating, 0);
        return;
      }
      // The callback is copied before OnBack closes the dialog that owns it. Closing first also
      // matters because Save goes on to close the study screen beneath.
      Callback<void()> save = OnSave;
      OnBack();
      if (save) save();
      return;
    }
    case AbandonKey: {
      Callback<void()> abandon = OnAbandon;
      OnBack();
      if (abandon) abandon();
      return;
    }
    default: break;
  }
}

void ChildSaveAbilityView::Describe(engine::ComponentRegistry& registry) {
  ChildSaveAbilityItem::Describe(registry);
  registry.Register<ChildSaveAbilityView>(ui::DescribeScreen<ChildSaveAbilityView>);
}

}  // namespace vt::family
