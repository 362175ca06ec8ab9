/*
 * Runs a child's basic page with its cultivation and star tabs, and the separate page of totals.
 * Init sends a request for the child; the answer arrives in _OnInit, which drops answers for
 * another child and passes the rest to the panels. The basic page keeps the last resources,
 * ability map and study limit from those answers and hands them to the study screen when it opens.
 * The cultivation panel draws slots, attributes and costs, and turns taps into requests or
 * screens.
 */
#include "features/family/children/child_basic_panel.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/family/abilities/child_ability_study_view.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/abilities/child_skill_item.h"
#include "features/family/children/child_up_star_panel.h"
#include "net/request_factory.h"
#include "protocol/family/child_growth.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/skill.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::UpdateGeneralAttributeResponse;
using messages::VTQ_GeneralResponse;
using State = ui::VTUITriggerState;

// The requests of these pages need only a type and a child, so the remaining fields go out as
// zero, empty or null.
void SendChildren(int8_t reqType, int32_t childId) {
  net::RequestFactory::SendVTQ_ChildrenRequest(reqType, childId, 0, 0, protocol::String(), nullptr);
}

}  // namespace

// Takes the first value the server has set, trying the int, then the long, then the text. An entry
// with none of them gives an empty string.
std::string AttributeValueText(const UpdateGeneralAttributeResponse& entry) {
  if (entry.__isset.attribute_value) return app::Utils::GetValString(entry.Attribute_value());
  if (entry.__isset.attribute_value_long) {
    return app::Utils::GetValString(entry.Attribute_value_long());
  }
  if (entry.__isset.attribute_str) return entry.Attribute_str().Str();
  return std::string();
}

// Rejects an answer only when both ids are known and differ. An answer without a child id, or a
// page without a child, lets it through.
bool AnswerIsFor(const messages::VTQ_ChildrenResponse& answer,
                 const Ptr<VTQ_GeneralResponse>& child) {
  if (!answer.__isset.children_id || !child) return true;
  return answer.Children_id() == child->General_id();
}

void ShowChildKind(core::IVTRefData& table, const VTQ_GeneralResponse& child, int clanLabel,
                   int categoryLabel, int categorySprite) {
  auto consts = app::ConstDict::Instance();
  Ext::SetText(table, clanLabel,
               consts->GetStringDictValue(ChildCultivatePanel::kClanNames, child.Clan()).Str());
  Ext::SetText(
      table, categoryLabel,
      consts->GetStringDictValue(ChildCultivatePanel::kCategoryNames, child.Category_id()).Str());
  Ext::SetSpriteName(
      table, categorySprite,
      consts->GetI32DictValue(ChildCultivatePanel::kCategorySprites, child.Category_id(), 0));
}

// ---- cultivation ----

void ChildCultivatePanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::GameEventManager::Instance()->Register(app::GameEventConst::GENERAL_SKILL_CHANGE,
                                              Bind(this, &ChildCultivatePanel::OnSkillsChanged));
}

void ChildCultivatePanel::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    // Bind is given the same object and method as in _OnAwake, to name the handler registered
    // there. HasInstance keeps teardown from calling on a manager that is already gone.
    app::GameEventManager::Instance()->UnRegister(
        app::GameEventConst::GENERAL_SKILL_CHANGE,
        Bind(this, &ChildCultivatePanel::OnSkillsChanged));
  }
  VTRefBehaviour::_OnDestroy();
}

Ptr<app::OutEventParam> ChildCultivatePanel::OnSkillsChanged(const Ptr<app::InputEventParam>& arg) {
  if (!arg || !_current || arg->GetParam<int32_t>(0) != _current->General_id()) return nullptr;
  // The positions are only remembered here. The next UpdateData plays their tweens and then clears
  // them, so the effect runs on freshly drawn slots.
  changeIndexes = arg->GetParam<std::vector<int32_t>>(1);
  return nullptr;
}

void ChildCultivatePanel::Init(const Ptr<VTQ_GeneralResponse>& child,
                               const Ptr<messages::ChildrenCultureInfo>& culture) {
  _current = child;
  Resp = culture;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !child || !culture) return;
  // A missing attribute list becomes an empty one, so the list update is never handed null.
  const auto rows =
      culture->AttrList() ? culture->AttrList() : List<Ptr<UpdateGeneralAttributeResponse>>::Make();
  Ext::UpdateListRef<ui::AttributeLabelItem, Ptr<UpdateGeneralAttributeResponse>>(
      *table, AttributeParent, AttributeTemplate, attributeLabelItems, rows,
      [](ui::AttributeLabelItem& row, const Ptr<UpdateGeneralAttributeResponse>& entry) {
        if (!entry) return;
        const auto key = static_cast<int8_t>(entry->Attribute_id());
        row.SetName(ui::ViewUtils::GetAttributeName(key));
        row.SetIcon(ui::ViewUtils::GetAttributeIcon(key));
        row.SetValue(AttributeValueText(*entry));
      },
      nullptr, nullptr, true);
  Ext::SetTextFormat(*table, LevelLabel, "{0}/{1}", culture->Level(), culture->AllLevel());
  ShowChildKind(*table, *child, ClanLabel, CategoryLabel, CategorySprite);
  UpdateData();
  Ext::SetText(*table, TitleLabel, culture->Title().Str());
  // Whether the server sent state at all, not its value, decides between training and advancing.
  // OnCostChecked and OnFunction use the same test and must stay in step with it.
  const bool advance = culture->__isset.state;
  BaseExt::SetVisible(*table, TrainButton, !advance);
  BaseExt::SetVisible(*table, AdvanceButton, advance);
  BuildCosts();
}

void ChildCultivatePanel::BuildCosts() {
  // Once the cost list exists it is only filled again; the prefab is loaded a single time.
  if (control) {
    if (Resp) control->Build(Resp->ItemConditionList());
    return;
  }
  // A load under way needs no second one: its callback calls BuildCosts again, which then uses
  // whatever Resp is current.
  if (_isLoading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CostMount) : nullptr;
  if (!mount) return;
  _isLoading = true;
  Ref<ChildCultivatePanel> self(this);
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(mount), [self](const Ref<ui::ConsumablePrefabControl>& list) {
        if (!self) return;
        // Cleared before the null check, so that a failed load can be tried again by the next
        // Init.
        self->_isLoading = false;
        if (!list) return;
        self->control = list;
        list->StylePivot(ui::Pivot::Right);
        list->StyleItemScale(kCostScale);
        // The check callback is attached before BuildCosts fills the list, so the first result
        // already sets the button.
        list->AttachCheckCallBack(Bind(self.Get(), &ChildCultivatePanel::OnCostChecked));
        self->BuildCosts();
      });
}

// Enables the button of the current mode according to whether the cost is covered, and leaves the
// other one alone, as Init has hidden it.
void ChildCultivatePanel::OnCostChecked(bool covered) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  if (!Resp->__isset.state) {
    Ext::SetButtonState(*table, TrainButton, covered ? State::Normal : State::ShowButDisable);
    return;
  }
  // A title still to be earned holds the advance back, whatever the cost.
  const bool ready = covered && Resp->Title().Str().empty();
  Ext::SetButtonState(*table, AdvanceButton, ready ? State::Normal : State::ShowButDisable);
}

// Redraws the slots from the child's record. Init calls it, and the basic page calls it again when
// an answer brings new ability lists; before the first Init there is no record and it does
// nothing.
void ChildCultivatePanel::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_current || !_current->ListResponse()) return;
  const auto& all = _current->ListResponse();
  _skills = List<Ptr<messages::VTQ_GeneralSkillResponse>>::Make();
  // Null entries are kept, so a slot's place in _skills stays its place in the record minus one.
  // The tweens below rely on this.
  for (int i = 1; i < all.Count(); ++i) _skills.Add(all[i]);
  bool anyFilled = false;
  for (const auto& slot : _skills) {
    // The study button needs at least one activated slot with an ability in it.
    if (slot && slot->IsActivation() && slot->Skill_id() != 0) anyFilled = true;
  }
  Ext::SetButtonState(*table, StudyButton, anyFilled ? State::Normal : State::ShowButDisable);
  Ref<ChildCultivatePanel> self(this);
  Ext::UpdateListRef<ChildSkillItem, Ptr<messages::VTQ_GeneralSkillResponse>>(
      *table, SlotParent, SlotTemplate, _childSkills, _skills,
      [self](ChildSkillItem& item, const Ptr<messages::VTQ_GeneralSkillResponse>& record) {
        // The handler is copied into each row here, so a change of the panel's OnClickSkillItem
        // reaches the rows only with the next UpdateData.
        if (self) item.OnClickSkillItem = self->OnClickSkillItem;
        item.Init(record);
      },
      [self] {
        if (!self) return;
        for (int32_t position : self->changeIndexes) {
          // Position 0 is the innate skill, shown on the left, not a slot.
          const int at = position - 1;
          // Position 3 plays the tween of _childSkills[2]. Position 0 gives -1 and is skipped, as
          // is a position beyond the rows.
          if (at >= 0 && at < static_cast<int>(self->_childSkills.size()) &&
              self->_childSkills[at]) {
            self->_childSkills[at]->PlayTween();
          }
        }
        self->changeIndexes.clear();
      },
      nullptr, true);
}

void ChildCultivatePanel::OnFunction(int keyEvent) {
  if (!Resp || !_current) return;
  switch (keyEvent) {
    case TrainKey:
      // Both buttons share this key; the state flag picks the request that belongs to the visible
      // one.
      return SendChildren(Resp->__isset.state ? AdvanceReq : TrainReq, _current->General_id());
    case AllAbilitiesKey: return OpenAllAbilities();
    default: break;
  }
}

void ChildCultivatePanel::OpenAllAbilities() {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  Ref<ChildCultivatePanel> self(this);
  screens->LoadAsync(ChildAllAbilityView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([self](Ref<ui::IVTSceneViewer> viewer) {
                       auto overview = RefCast<ChildAllAbilityView>(viewer);
                       if (!self || !overview) return;
                       // Modify leads on to the study screen, as a tap on a slot does.
                       Callback<void(Ref<ChildSkillItem>)> study = self->OnClickSkillItem;
                       // The lambda holds its own copy of the callback, so it does not reach
                       // through the panel when the overview calls it later. It passes a null
                       // slot, which OpenStudy accepts because it ignores its argument.
                       overview->OnModify = Unbound<void()>([study] {
                         if (study) study(nullptr);
                       });
                       overview->Init(self->_childSkills);
                     }));
}

void ChildCultivatePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildCultivatePanel>();
}

// ---- basic page ----

void ChildBasicPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kChildrenAnswer);
  app::GameEventManager::Instance()->Register(app::GameEventConst::CHILD_CARD_PANEL_ANIMATION,
                                              Bind(this, &ChildBasicPanel::OnLeftPanelAnimated));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Both pages stay hidden until the load answer presses the first tab.
  BaseExt::SetVisible(*table, CultivateMount, false);
  BaseExt::SetVisible(*table, StarLevelUpMount, false);
}

void ChildBasicPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kChildrenAnswer);
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        app::GameEventConst::CHILD_CARD_PANEL_ANIMATION,
        Bind(this, &ChildBasicPanel::OnLeftPanelAnimated));
  }
  VTRefThriftBehaviour::_OnDestroy();
}

// Gives null when the layout has no such mount, so callers test the result before use.
Ref<ChildCultivatePanel> ChildBasicPanel::Cultivate() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(CultivateMount)
             ? table->GetEngineElement<ChildCultivatePanel>(CultivateMount)
             : nullptr;
}

Ref<ChildUpStarPanel> ChildBasicPanel::StarLevelUpPanel() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(StarLevelUpMount)
             ? table->GetEngineElement<ChildUpStarPanel>(StarLevelUpMount)
             : nullptr;
}

void ChildBasicPanel::Init(const Ptr<VTQ_GeneralResponse>& child) {
  _current = child;
  if (!child) return;
  // Only the request goes out here; the page is filled when _OnInit receives the answer. The star
  // panel is reset at once so that it does not compare the new child with the one before.
  SendChildren(LoadReq, child->General_id());
  if (Ref<ChildUpStarPanel> star = StarLevelUpPanel()) star->ResetData();
}

void ChildBasicPanel::PlayAnimation() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::StartAnimation(*table, EntryAnimation, true);
}

Ptr<app::OutEventParam> ChildBasicPanel::OnLeftPanelAnimated(const Ptr<app::InputEventParam>& arg) {
  (void)arg;
  PlayAnimation();
  return nullptr;
}

void ChildBasicPanel::_OnInit() {
  const Ptr<messages::VTQ_ChildrenResponse>& answer = VTThriftData();
  // An answer for the child shown before an arrow step must not fill this child's page.
  if (!answer || !AnswerIsFor(*answer, _current)) return;
  // Answers may carry only some of the fields. Those not set keep the values of an earlier answer,
  // which OpenStudy still needs.
  if (answer->__isset.topResourceList) topResourceList = answer->TopResourceList();
  if (answer->__isset.generalSkillList && answer->GeneralSkillList()) {
    // The server sends slot codes; the pages work with the ability ids.
    for (const auto& [master, codes] : answer->GeneralSkillList()) {
      (void)master;
      List<int32_t> abilities = codes;
      if (!abilities) continue;
      // The remainder drops the slot part and leaves the ability id. The list is a shared handle,
      // so the answer's own map changes and can be stored below as it is. Running over the same
      // answer twice does no harm, as an id already reduced stays the same.
      for (int i = 0; i < abilities.Count(); ++i) abilities[i] = abilities[i] % kSlotCode;
    }
    skillDict = answer->GeneralSkillList();
    if (Ref<ChildCultivatePanel> cultivate = Cultivate()) cultivate->UpdateData();
  }
  if (answer->ChildrenAdvanceInfo()) {
    if (Ref<ChildUpStarPanel> star = StarLevelUpPanel()) {
      // The comparison with the shown record comes first: it decides the star-up tips.
      star->ShowStarLevelUp(answer->ChildrenAdvanceInfo());
      star->Init(_current, answer->ChildrenAdvanceInfo());
    }
  }
  if (answer->__isset.conditionJson) limitJson = answer->ConditionJson().Str();
  if (answer->ChildrenCultureInfo()) {
    if (Ref<ChildCultivatePanel> cultivate = Cultivate()) {
      // Set before Init, because Init draws the slots and copies this handler into them.
      cultivate->OnClickSkillItem = Bind(this, &ChildBasicPanel::OpenStudy);
      cultivate->Init(_current, answer->ChildrenCultureInfo());
    }
  }
  // Only the answer to a load opens the first tab; after other answers the player stays on the tab
  // already open.
  if (answer->RespType() == LoadAnswer) PressFirstTab();
}

void ChildBasicPanel::PressFirstTab() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::VTUIEventTrigger> tab =
      table->Exist(TabButton) ? table->GetEngineElement<ui::VTUIEventTrigger>(TabButton) : nullptr;
  // Without a tab button the cultivation page is opened directly.
  if (!tab) return ShowSub(true);
  // As a tap does: the tab lights in its group, and its click opens its page.
  Ext::SetToggleValue(*table, TabButton, true, false);
  tab->HandleTriggers(true, false);
}

void ChildBasicPanel::OpenStudy(Ref<ChildSkillItem> slot) {
  (void)slot;
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  Ref<ChildBasicPanel> self(this);
  // The study screen takes the page's last study data once it is open.
  screens->LoadAsync(ChildAbilityStudyView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([self](Ref<ui::IVTSceneViewer> viewer) {
                       auto study = RefCast<ChildAbilityStudyView>(viewer);
                       if (!self || !study || !self->_current) return;
                       // Init comes last, after the screen has its resources, server map and
                       // limit. ServerSkillDict is the state that CheckSkillChange later compares
                       // against.
                       study->TopResources = self->topResourceList;
                       study->ServerSkillDict = self->skillDict;
                       study->StudyLimit = self->limitJson;
                       study->Init(self->_current);
                     }));
}

// Exactly one of the two pages is visible after this call.
void ChildBasicPanel::ShowSub(bool cultivate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, CultivateMount, cultivate);
  BaseExt::SetVisible(*table, StarLevelUpMount, !cultivate);
}

void ChildBasicPanel::OnFunction(int keyEvent) {
  // Tabs do nothing before the first answer. PressFirstTab is called from _OnInit, when the answer
  // is already in place, so its click gets through.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case CultivateKey: return ShowSub(true);
    case StarLevelUpKey: return ShowSub(false);
    default: break;
  }
}

void ChildBasicPanel::Describe(engine::ComponentRegistry& registry) {
  ChildCultivatePanel::Describe(registry);
  registry.Register<ChildBasicPanel>();
}

// ---- totals ----

void ChildTotalShowPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(ChildBasicPanel::kChildrenAnswer);
}

void ChildTotalShowPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(ChildBasicPanel::kChildrenAnswer);
  VTRefThriftBehaviour::_OnDestroy();
}

void ChildTotalShowPanel::Init(const Ptr<VTQ_GeneralResponse>& child) {
  _current = child;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !child) return;
  // Level and kind come from the record at hand and show at once; the attribute rows follow with
  // the answer.
  Ext::SetText(*table, LevelLabel, std::to_string(child->Level()));
  ShowChildKind(*table, *child, ClanLabel, CategoryLabel, CategorySprite);
  SendChildren(TotalReq, child->General_id());
}

void ChildTotalShowPanel::_OnInit() {
  const Ptr<messages::VTQ_ChildrenResponse>& answer = VTThriftData();
  // This panel listens to the same answer as the basic page, so it also receives loads and
  // trainings. The request code TotalReq comes back as the answer type and picks out its own.
  if (!answer || answer->RespType() != TotalReq || !AnswerIsFor(*answer, _current)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const auto rows =
      answer->AttrList() ? answer->AttrList() : List<Ptr<UpdateGeneralAttributeResponse>>::Make();
  Ext::UpdateListRef<ui::AttributeLabelItem, Ptr<UpdateGeneralAttributeResponse>>(
      *table, AttributeParent, AttributeTemplate, attributeLabelItems, rows,
      [](ui::AttributeLabelItem& row, const Ptr<UpdateGeneralAttributeResponse>& entry) {
        if (!entry) return;
        row.SetName(ui::ViewUtils::GetAttributeName(static_cast<int8_t>(entry->Attribute_id())) +
                    ":");
        // The plus sign is put before the text whatever it holds: an entry with only the string 5%
        // shows as +5%.
        row.SetValue("+" + AttributeValueText(*entry));
      },
      nullptr, nullptr, true);
}

void ChildTotalShowPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildTotalShowPanel>();
}

}  // namespace vt::family
