/*
 * Shows a general's two soldier categories as one chain of effects, and opens dialogs for
 * switching category, for an effect's levels and for the summed bonuses. Taps that need server
 * data send a category request, and the screen changes when the answer reaches SetData, which
 * sorts it by response type into a full redraw, the switch dialog or the upgrade dialog. A full
 * redraw keeps its answer in mData, which the bonus window and the skill tips read later, so those
 * do nothing before one has come. An answer for a dialog that is still loading waits in a pending
 * field until the load callback takes it. Closing either of those dialogs asks for the full state
 * again.
 */
#include "features/army/general_pages/vtq_soldier_type_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/general_pages/category_switch_viewer.h"
#include "features/army/general_pages/vtq_category_upgrade_viewer.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/soldier_type_item.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralCategoryAllResponse;
using messages::VTQ_GeneralCategoryEffectInfoResponse;
using messages::VTQ_GeneralCategoryResponse;
using Ext = ui::VTRefDataExtension;
using Effects = List<Ptr<VTQ_GeneralCategoryEffectInfoResponse>>;

constexpr float kScrollStrength = 6.0f;

// A missing list, an index past its end and a null category give the same default list, which
// Count reads as 0, so callers need no checks of their own. The index has no lower bound check and
// must not be negative.
Effects EffectsOf(const List<Ptr<VTQ_GeneralCategoryResponse>>& categories, int index) {
  if (!categories || index >= categories.Count() || !categories[index]) return Effects();
  return categories[index]->CategoryEffectInfoList();
}

int Count(const Effects& effects) {
  return effects ? effects.Count() : 0;
}

}  // namespace

void CategorySkillRow::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CategorySkillRow>();
}

// An id without a case of its own goes to element 3: 14 is written to element 2, while an unlisted
// 20 lands on 3. A new attribute that needs its own label needs a case here.
int VTQCategoryAttrsViewer::AttributeElement(int attributeId) {
  switch (attributeId) {
    case 7: return 1;
    case 14: return 2;
    case 13: return 4;
    case 19: return 5;
    case 5: return 6;
    case 8: return 7;
    case 22: return 8;
    default: return 3;
  }
}

void VTQCategoryAttrsViewer::SetData(const Ptr<VTQ_GeneralCategoryAllResponse>& answer,
                                     const std::string& spriteName) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  Ext::SetSpriteName(*table, Picture, spriteName);
  const List<Ptr<VTQ_GeneralCategoryResponse>> categories = answer->CategoryList();
  // Category 0 gives the title only when its state is exactly 1; otherwise index 1 is taken
  // without a look at its state. With states 0 and 1 the title names category 1. With a single
  // category in state 0 the index is past the end, and the check below leaves the title as it was.
  const int named =
      categories && categories.Count() > 0 && categories[0] && categories[0]->State() == 1 ? 0 : 1;
  if (categories && named < categories.Count() && categories[named]) {
    Ext::SetText(*table, Title,
                 ui::components::ConstFormat(kTitleText, categories[named]->Category_name().Str()));
  }
  if (const Map<int8_t, int32_t> totals = answer->Total_property()) {
    for (const auto& [attribute, value] : totals) {
      Ext::SetText(*table, AttributeElement(attribute), std::to_string(value));
    }
  }
  const List<Ptr<messages::VTQ_GeneralSkillResponse>> list = answer->SkillList();
  // The title and totals are already written by now; without skills the rows are simply left
  // alone.
  if (!list || list.Count() == 0) return;
  Ext::UpdateListRef<CategorySkillRow, Ptr<messages::VTQ_GeneralSkillResponse>>(
      *this, SkillTable, SkillTemplate, skills, list,
      [](CategorySkillRow& row, const Ptr<messages::VTQ_GeneralSkillResponse>& skill) {
        Ref<core::IVTRefData> cells = row.RefData();
        if (!cells || !skill) return;
        const bool active = skill->IsActivation();
        Ext::SetTexture(*cells, RowIcon, skill->Skill_icon());
        Ext::SetTextureGray(*cells, RowIcon, !active);
        Ext::SetText(*cells, RowText,
                     ui::components::ConstFormat(active ? kActiveSkillText : kInactiveSkillText,
                                                 skill->Desc().Str()));
        if (!active) Ext::SetColor(*cells, RowText, ui::components::kDimmedOnParchment);
      },
      Bind(this,
           [this] {
             if (Ref<core::IVTRefData> t = RefData()) Ext::Reposition(*t, SkillTable);
           }),
      nullptr, true);
}

void VTQCategoryAttrsViewer::OnBack() {
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void VTQCategoryAttrsViewer::_OnFunction(int keyEvent) {
  if (keyEvent == BackKey) OnBack();
}

void VTQCategoryAttrsViewer::Describe(engine::ComponentRegistry& registry) {
  // Its close button and the back key close the dialog alone, not the general's screen around it.
  registry.Register<VTQCategoryAttrsViewer>(
      [](engine::ComponentDescriber<VTQCategoryAttrsViewer>& d) {
        d.Method("OnBack", &VTQCategoryAttrsViewer::OnBack);
      });
  CategorySkillRow::Describe(registry);
}

// Lists a0 a1 a2 and b0 merge to a0 b0 a1 a2. The entries are the answer's own pointers, not new
// records, and ShowFullState and MarkActive depend on that when they match rows to effects by
// comparing pointers. Missing categories give an empty list.
Effects VTQSoldierTypePage::Interleave(const List<Ptr<VTQ_GeneralCategoryResponse>>& categories) {
  const Effects first = EffectsOf(categories, 0);
  const Effects second = EffectsOf(categories, 1);
  Effects merged = Effects::Make();
  const int n = std::max(Count(first), Count(second));
  for (int i = 0; i < n; ++i) {
    if (i < Count(first)) merged.Add(first[i]);
    if (i < Count(second)) merged.Add(second[i]);
  }
  return merged;
}

// Opens a run of effects from the start, its length set by k, the first effect at level 0. Levels
// 5/5, 3/5, 0/5 give k = 2 and open two, because the effect before k is not full; 5/5, 5/5, 0/5
// open the third as well. With k = 0 the first effect alone is open. When no effect is at 0, the
// first one decides: below its maximum it alone opens, at its maximum the whole list does.
std::vector<bool> VTQSoldierTypePage::ActiveSoldier(const Effects& effects) {
  const int n = Count(effects);
  std::vector<bool> active(n, false);
  if (n == 0) return active;
  // A null entry reads as level 0, so it counts as not yet learned and can become k.
  auto level = [&effects](int i) { return effects[i] ? effects[i]->Level() : 0; };
  auto maxOf = [&effects](int i) { return effects[i] ? effects[i]->Max_level() : 0; };
  int k = -1;
  for (int i = 0; i < n && k < 0; ++i) {
    if (level(i) == 0) k = i;
  }
  int open = 1;
  if (k > 0) open = level(k - 1) == maxOf(k - 1) ? k + 1 : k;
  if (k < 0) open = level(0) < maxOf(0) ? 1 : n;
  for (int i = 0; i < open && i < n; ++i) active[i] = true;
  return active;
}

void VTQSoldierTypePage::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kCategoryResponse);
}

// Undoes _OnAwake in reverse order: the handler goes before the base class is torn down, so it
// does not stay registered after the page is gone.
void VTQSoldierTypePage::_OnDestroy() {
  _OnUnregisterResponseHandler(kCategoryResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

// The ids are compared, not the pointers. A different general is loaded through SetGeneralId and
// its opening animation is reset; the same general in a new record is only asked for again.
// GeneralData is replaced in both cases, so dialogs get the newest record.
void VTQSoldierTypePage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  if (!GeneralData || general->General_id() != GeneralData->General_id()) {
    GeneralData = general;
    SetGeneralId(general->General_id());
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
      Ext::ResetAnimation(*table, OpenAnimation);
    }
    return;
  }
  GeneralData = general;
  SendRequest();
  // Keeps the refresh of a general already on show from playing the opening animation again.
  // SetData sets the flag back after the next full state, so this holds for one redraw.
  startAnimation = false;
}

// Sends the load request at once and needs no general record. SendRequest takes its id from
// GeneralData instead, so it stays silent when only an id was ever set.
void VTQSoldierTypePage::SetGeneralId(int32_t id) {
  generalId = id;
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(Load, generalId, 0, 0);
}

void VTQSoldierTypePage::SendRequest() {
  if (!GeneralData) return;
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(Load, GeneralData->General_id(), 0, 0);
}

// Nothing is drawn here; the dialog opens once SetData receives an answer of type SwitchChoices.
void VTQSoldierTypePage::OnClickSwitchCategory() {
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(Choices, generalId, 0, 0);
}

void VTQSoldierTypePage::ShowTotalAttrs() {
  Ref<core::IVTRefData> table = RefData();
  if (!mData || !mData->Total_property() || !mData->SkillList() ||
      mData->SkillList().Count() == 0 || !table || !table->Exist(DialogParent)) {
    return;
  }
  // The callback holds its own copies and does not touch the page, so a full state that replaces
  // mData during the load does not change what this window shows.
  const Ptr<VTQ_GeneralCategoryAllResponse> answer = mData;
  const std::string sprite = tmpSpriteName;
  app::LoadUnder<VTQCategoryAttrsViewer>(
      VTQCategoryAttrsViewer::kComponentId, *table->GetEngineElementTransform(DialogParent),
      Unbound<void(Ref<VTQCategoryAttrsViewer>)>([answer, sprite](Ref<VTQCategoryAttrsViewer> v) {
        if (v) v->SetData(answer, sprite);
      }));
}

void VTQSoldierTypePage::OnClickSoldierTypeChild(Ref<ui::SoldierTypeItem> item) {
  if (!item || !item->InfoData) return;
  // Kept because OnUpgradeTipLoaded hands it to the dialog as the effect being looked at. A second
  // tap before the dialog arrives replaces it, just as the newer answer replaces pendingUpgrade_.
  tmpData = item->InfoData;
  net::RequestFactory::SendVTQ_GeneralCategoryRequest(
      EffectLevels, generalId, tmpData->Category_id(), tmpData->Category_effect_id());
}

void VTQSoldierTypePage::OnClickSoldierSkillItem(Ref<ui::SoldierTypeItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->InfoData || !mData || !mData->AllSkillList() || !table ||
      !table->Exist(DialogParent)) {
    return;
  }
  Ptr<messages::VTQ_GeneralSkillResponse> found;
  // The item knows its skill by id alone, so the full record is looked up in AllSkillList, not in
  // the SkillList that feeds the bonus window. The first match wins, and without one no tip opens.
  for (const Ptr<messages::VTQ_GeneralSkillResponse>& skill : mData->AllSkillList()) {
    if (skill && skill->Skill_id() == item->InfoData->Skill_id()) {
      found = skill;
      break;
    }
  }
  if (!found) return;
  app::LoadUnder<resources::OfficialMiniSkillTip>(
      resources::OfficialMiniSkillTip::kComponentId,
      *table->GetEngineElementTransform(DialogParent),
      Unbound<void(Ref<resources::OfficialMiniSkillTip>)>(
          [found](Ref<resources::OfficialMiniSkillTip> tip) {
            if (tip) tip->SetSkillData(found);
          }));
}

void VTQSoldierTypePage::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SwitchKey: return OnClickSwitchCategory();
    case TotalKey: return ShowTotalAttrs();
    default: return;
  }
}

void VTQSoldierTypePage::_OnInit() {
  SetData(VTThriftData());
}

void VTQSoldierTypePage::SetData(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // The switch and an effect's levels answer with dialogs of their own; this page redraws on
  // the full state that follows them.
  switch (answer->RespType()) {
    case FullState: break;
    case Switched:
    case SwitchChoices: return ShowSwitchTip(answer);
    case Levels:
    case Raised: return ShowUpgradeTip(answer);
    default: return;
  }
  // An answer without a category list leaves the old rows in place, but the animation and the flag
  // below are still handled. ShowFullState relies on this check and uses the list without testing
  // it.
  if (answer->CategoryList()) ShowFullState(answer);
  if (startAnimation && table->Exist(OpenAnimation)) {
    Ext::StartAnimation(*table, OpenAnimation);
  }
  // Reached by full states alone: dialog answers return earlier, so they do not use up the
  // animation skip that SetGeneral asked for.
  startAnimation = true;
}

// The dialogs. ----------------------------------------------------------------------------------

namespace {

// A null list becomes an empty vector, but null entries inside a list are kept, so readers must
// test each element.
template <class T>
std::vector<Ptr<T>> ToVector(const List<Ptr<T>>& list) {
  std::vector<Ptr<T>> out;
  if (list) {
    for (const Ptr<T>& item : list) out.push_back(item);
  }
  return out;
}

}  // namespace

// A dialog already on screen is fed in place. The response type goes along with the choices, since
// both Switched and SwitchChoices answers arrive here. The table is used untested because SetData
// has checked it.
void VTQSoldierTypePage::ShowSwitchTip(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
  if (switchTip) {
    switchTip->GeneralData = GeneralData;
    return switchTip->SetData(ToVector(answer->CategoryChangeList()), answer->RespType());
  }
  Ref<core::IVTRefData> table = RefData();
  // This must come before pendingSwitch_ is set: a pending answer with no load behind it would
  // look like a load in progress and block every later one.
  if (!table->Exist(DialogParent)) return;
  // A non-null pending answer doubles as the sign that a load is running. If answers A and B come
  // during one load, B overwrites A and no second dialog is started.
  const bool loading = pendingSwitch_ != nullptr;
  pendingSwitch_ = answer;
  if (loading) return;
  app::LoadUnder<CategorySwitchViewer>(CategorySwitchViewer::kComponentId,
                                       *table->GetEngineElementTransform(DialogParent),
                                       Bind(this, &VTQSoldierTypePage::OnSwitchTipLoaded));
}

void VTQSoldierTypePage::OnSwitchTipLoaded(Ref<CategorySwitchViewer> tip) {
  const Ptr<VTQ_GeneralCategoryAllResponse> answer = pendingSwitch_;
  // Cleared before the checks, so that even a load that brings no dialog lets the next answer
  // start a new one.
  pendingSwitch_ = nullptr;
  if (!tip || !answer) return;
  switchTip = tip;
  tip->OnClose = Bind(this, &VTQSoldierTypePage::SendRequest);
  tip->GeneralData = GeneralData;
  tip->SetData(ToVector(answer->CategoryChangeList()), answer->RespType());
}

// Works like ShowSwitchTip, with pendingUpgrade_ as both the waiting answer and the loading sign.
// An open dialog receives the new level list alone.
void VTQSoldierTypePage::ShowUpgradeTip(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
  if (upgradeTip) return upgradeTip->SetData(ToVector(answer->CategoryEffectList()));
  Ref<core::IVTRefData> table = RefData();
  if (!table->Exist(DialogParent)) return;
  const bool loading = pendingUpgrade_ != nullptr;
  pendingUpgrade_ = answer;
  if (loading) return;
  app::LoadUnder<VTQCategoryUpgradeViewer>(VTQCategoryUpgradeViewer::kComponentId,
                                           *table->GetEngineElementTransform(DialogParent),
                                           Bind(this, &VTQSoldierTypePage::OnUpgradeTipLoaded));
}

void VTQSoldierTypePage::OnUpgradeTipLoaded(Ref<VTQCategoryUpgradeViewer> tip) {
  const Ptr<VTQ_GeneralCategoryAllResponse> answer = pendingUpgrade_;
  pendingUpgrade_ = nullptr;
  if (!tip || !answer) return;
  upgradeTip = tip;
  tip->OnClose = Bind(this, &VTQSoldierTypePage::OnUpgradeTipClosed);
  tip->GeneralData = GeneralData;
  tip->InfoData = tmpData;
  // Updating is allowed when at least one level has state 0: states 1, 0, 2 give true, while an
  // empty list or one of null entries gives false.
  bool open = false;
  for (const auto& level : ToVector(answer->CategoryEffectList())) {
    open = open || (level && level->State() == 0);
  }
  tip->SetCanUpdate(open);
  tip->SetData(ToVector(answer->CategoryEffectList()));
}

void VTQSoldierTypePage::OnUpgradeTipClosed() {
  SendRequest();
  // Without this the next levels answer would be sent to the closed dialog instead of loading a
  // new one.
  upgradeTip = nullptr;
}

void VTQSoldierTypePage::ShowFullState(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
  Ref<core::IVTRefData> table = RefData();
  mData = answer;
  const List<Ptr<messages::VTQ_GeneralSkillResponse>> skills = answer->SkillList();
  // ShowTotalAttrs also refuses to open without skills, so the button's look and its effect agree
  // on this condition.
  Ext::SetButtonState(*table, TotalButton,
                      skills && skills.Count() > 0 ? ui::VTUITriggerState::Normal
                                                   : ui::VTUITriggerState::ShowButDisable);
  const List<Ptr<VTQ_GeneralCategoryResponse>> categories = answer->CategoryList();
  // Looks at the first two categories and takes the first whose state is not 0: states 0 and 2
  // give 1, states 1 and 1 give 0. It stays -1 when neither qualifies.
  int activeIndex = -1;
  for (int i = 0; i < categories.Count() && i < 2; ++i) {
    if (categories[i] && categories[i]->State() != 0) {
      activeIndex = i;
      break;
    }
  }
  const bool hasActive = activeIndex >= 0;
  Ext::SetSpriteName(*table, SwitchButton, hasActive ? kActiveButtonSprite : kNoActiveButtonSprite);
  Ext::SetText(*table, ButtonLabel,
               ui::components::Consts().Get(hasActive ? kActiveButtonText : kNoActiveButtonText));

  const Effects first = EffectsOf(categories, 0);
  const Effects second = EffectsOf(categories, 1);
  const Effects merged = Interleave(categories);
  const int firstCount = Count(first);
  // Each category is numbered in one run, the second carrying on after the first, although the
  // rows alternate. With three and two effects the rows a0 b0 a1 b1 a2 get 1, 4, 2, 5, 3. This
  // relies on the rows being filled in list order.
  int nextFirst = 1;
  int nextSecond = firstCount + 1;
  // Compares pointers within one category, so each category has its own last row, wherever that
  // row falls in the merged list.
  auto isLastOf = [](const Effects& list, const Ptr<VTQ_GeneralCategoryEffectInfoResponse>& d) {
    return Count(list) > 0 && list[Count(list) - 1] == d;
  };
  // The row filler captures this method's locals by reference, counters included, so it must not
  // run after the method returns. The reposition callback binds the page alone and fetches the
  // table anew.
  Ext::UpdateListRef<ui::SoldierTypeItem, Ptr<VTQ_GeneralCategoryEffectInfoResponse>>(
      *this, EffectTable, EffectTemplate, soldierTypeItems, merged,
      [&](ui::SoldierTypeItem& item, const Ptr<VTQ_GeneralCategoryEffectInfoResponse>& d) {
        const bool ofFirst = first && first.Contains(d);
        item.SetIndex(ofFirst ? nextFirst++ : nextSecond++);
        item.CallBack = Bind(this, &VTQSoldierTypePage::OnClickSoldierTypeChild);
        item.ClickSkillItem = Bind(this, &VTQSoldierTypePage::OnClickSoldierSkillItem);
        item.SetIsLast(isLastOf(first, d) || isLastOf(second, d));
        item.SetInfoData(d);
      },
      Bind(this,
           [this] {
             if (Ref<core::IVTRefData> t = RefData()) Ext::Reposition(*t, EffectTable);
           }),
      [](ui::SoldierTypeItem& item) { item.SetIndex(0); }, true);

  // Cleared on each redraw, so ScrolledTo gives null when there is no active category. MarkActive
  // has to follow the list update, because it finds rows by the InfoData they carry.
  scrolledTo = nullptr;
  if (hasActive) MarkActive(activeIndex, categories[activeIndex]);
  VTRefDataBaseExtension::SetVisible(*table, ActiveMarker, hasActive);
}

// Opens the active category's rows, moves the marker to its side and scrolls to the effect to work
// on next. A null category opens no rows, but the marker is still moved.
void VTQSoldierTypePage::MarkActive(int activeIndex,
                                    const Ptr<VTQ_GeneralCategoryResponse>& category) {
  Ref<core::IVTRefData> table = RefData();
  const Effects effects = category ? category->CategoryEffectInfoList() : Effects();
  const std::vector<bool> active = ActiveSoldier(effects);
  for (int i = 0; i < static_cast<int>(active.size()); ++i) {
    if (!active[i]) continue;
    // An effect's place in its category is not its row: in a0 b0 a1 b1 the second effect of
    // category 1 sits in the fourth row. Hence the search by pointer.
    for (const Ref<ui::SoldierTypeItem>& item : soldierTypeItems) {
      if (item && item->InfoData == effects[i]) item->SetStates(1);
    }
  }
  if (table->Exist(ActiveMarker)) {
    glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, ActiveMarker, true);
    // The absolute value keeps the distance and sets only the side, so repeated redraws do not
    // flip the marker: an x of 120 or -120 becomes -120 for category 0 and 120 for category 1.
    at.x = activeIndex == 0 ? -std::abs(at.x) : std::abs(at.x);
    VTRefDataBaseExtension::SetPosition(*table, ActiveMarker, at, true);
  }
  for (const Ref<ui::SoldierTypeItem>& item : soldierTypeItems) {
    if (!item || !item->Object().ActiveSelf() || !item->IsActive || !item->InfoData) continue;
    // Stops at the first active row that can still be raised, or at the category's last one when
    // those before it are full. With 5/5, 3/5, 0/5 the first is passed over and the second is
    // chosen. Hidden rows are skipped.
    if (item->InfoData->Level() < item->InfoData->Max_level() || item->IfLast) {
      // Recorded even when the scroll element is absent, so ScrolledTo tells which row was chosen,
      // not that the panel moved.
      scrolledTo = item;
      if (table->Exist(EffectScroll)) {
        Ext::MovePanelToHotArea(*table, EffectScroll, &item->GetTransform(), true, nullptr, true,
                                kScrollStrength);
      }
      return;
    }
  }
}

// Registers the page's dialogs too, and the skill row through VTQCategoryAttrsViewer, so one call
// covers what this page loads from its own feature.
void VTQSoldierTypePage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQSoldierTypePage>();
  VTQCategoryAttrsViewer::Describe(registry);
  CategorySwitchViewer::Describe(registry);
  VTQCategoryUpgradeViewer::Describe(registry);
}

}  // namespace vt::army
