/*
 * Lists a general's fetters as cells and keeps one dialog in which a fetter can be activated or
 * raised. Setting a general sends the list request, and the page's _OnInit takes the answers: a
 * list rebinds the cells, while a single changed fetter rebinds its own cell and the dialog, if
 * one is loaded. A click hands the cell to the page, which loads the dialog on first use and
 * afterwards gives the same one new data. Cell and dialog share FillPortraits and the checks on
 * the general store, so both judge a fetter by the same rules. Portraits, cost list and dialog
 * load asynchronously, each behind a loading flag, and their callbacks read the current state on
 * arrival.
 */
#include "features/generals/pages/fetter/vt_general_fetter_page_comp.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/pages/fetter/vtq_fetter_gernneral_icon.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general_attribute.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralFetterResponse;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The parts of a portrait card a fetter leaves out: points, marks, bars and its click area.
const std::vector<int> kHiddenPortraitParts = {5, 8, 9, 10, 11, 12, 14, 15, 16, 17, 21, 22};
constexpr int kStateAttribute = static_cast<int>(messages::GeneralAttribute::state);
constexpr float kCostCellScale = 0.8f;
// As wide as the fetter's columns of cards (140, in the cell and the dialog), less a gap.
constexpr int kNameWidth = 136;
constexpr int kStarAttribute = static_cast<int>(messages::GeneralAttribute::star_lvl);

std::string DictText(int dict, int key) {
  return app::ConstDict::Instance()->GetStringDictValue(dict, key).Str();
}

// The server writes a line break as a backslash and an n.
std::string WithLineBreaks(std::string text) {
  // Once replaced, the two characters are one newline at the found position, so the search resumes
  // one further on. In a\nb the match is at 1, the text shrinks from 4 characters to 3, and the
  // search goes on at 2, the b.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

// Runs before SetGeneral on both portrait paths, and again whenever a card of the pooled list is
// bound.
void Prepare(ui::VTGeneralIconItem& icon, float scale) {
  icon.AddInvisible(kHiddenPortraitParts);
  icon.GetTransform().SetLocalScale(glm::vec3(scale));
  // The fetter's cards stand a column apart: the names take the column's width.
  if (Ref<core::IVTRefData> parts = icon.RefData();
      parts && parts->Exist(ui::VTGeneralAbstractItem::NameLabel)) {
    VTRefDataExtension::SetWidth(*parts, ui::VTGeneralAbstractItem::NameLabel, kNameWidth);
  }
}

// Fills the portraits of `fetter` under `hostMount` and `otherList` of `owner`; `onFilled` runs
// once the others are bound.
template <class Owner>
void FillPortraits(Owner& owner, FetterPortraits& portraits, int hostMount, int otherList,
                   float scale, const Ptr<VTQ_GeneralResponse>& general,
                   const VTQ_GeneralFetterResponse& fetter, std::function<void()> onFilled) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!table) return;
  // Stored before any load is considered: the load callback reads hostGeneral when the card
  // arrives. If the owner is filled for one general and then for another while the card loads, a
  // single card is made and it shows the second.
  portraits.hostGeneral = general;
  if (portraits.host) {
    portraits.host->SetGeneral(general, false);
  } else if (!portraits.hostLoading && general && table->Exist(hostMount)) {
    // Keeps a refill during the load from asking for a second host card.
    portraits.hostLoading = true;
    // Points into the owner, which holds the portraits as a member, so it is valid only while the
    // owner lives; the callback is bound to that owner.
    FetterPortraits* place = &portraits;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
        *table, hostMount, FetterPortraits::kIconCard, VTRefDataExtension::kUIComponentResType,
        Bind(&owner, [place, scale](Ref<ui::VTGeneralIconItem> icon) {
          // Cleared before the null check, so that after a failed load the next fill can try
          // again.
          place->hostLoading = false;
          if (!icon) return;
          place->host = icon;
          Prepare(*icon, scale);
          icon->SetGeneral(place->hostGeneral, false);
        }));
  }
  auto ids = List<int32_t>::Make();
  // The host has its own mount and is left out of the others: for general 7 and members 7, 9 and
  // 12 the list gets 9 and 12. Without a general the id is 0, and members with other ids all go
  // into the list.
  const int32_t own = general ? general->General_id() : 0;
  if (const auto& members = fetter.General_list()) {
    for (int32_t id : members) {
      if (id != own) ids.Add(id);
    }
  }
  // A template without this list ends here, and onFilled does not run.
  if (!table->Exist(otherList)) return;
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, int32_t>(
      owner, otherList, FetterPortraits::kIconCard, VTRefDataExtension::kUIComponentResType,
      portraits.others, ids,
      [scale](ui::VTGeneralIconItem& icon, const int32_t& id) {
        Prepare(icon, scale);
        icon.SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(id), false);
      },
      std::move(onFilled));
}

}  // namespace

// A state attribute other than 0 marks a general as not owned, and one such member is enough. A
// fetter without a member list gives false, so the callers treat it as activatable.
bool FetterHasUnowned(const VTQ_GeneralFetterResponse& fetter) {
  const auto& members = fetter.General_list();
  if (!members) return false;
  auto store = state::GeneralMgr::Instance();
  for (int32_t id : members) {
    if (store->GetAttributeI32(id, kStateAttribute) != 0) return true;
  }
  return false;
}

// Raising needs more stars than the level, so equality already blocks it: at level 2, members with
// 3, 4 and 2 stars give true because of the last. A missing member list gives false.
bool FetterHasStarsAtOrBelow(const VTQ_GeneralFetterResponse& fetter, int32_t level) {
  const auto& members = fetter.General_list();
  if (!members) return false;
  auto store = state::GeneralMgr::Instance();
  for (int32_t id : members) {
    if (store->GetAttributeI32(id, kStarAttribute) <= level) return true;
  }
  return false;
}

// ---- the cell ----

void VTQFetterItem::_OnInit() {
  const Ptr<VTQ_GeneralFetterResponse>& fetter = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!fetter || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, fetter->Name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, fetter->Desc().Str());
  if (fetter->State() != 0) {
    // Both branches set both elements, because a pooled cell may have shown a fetter in the other
    // condition before.
    VTRefDataBaseExtension::SetVisible(*table, StateLabel, false);
    VTRefDataBaseExtension::SetVisible(*table, LevelPoints, true);
    if (Ref<ui::VTGeneralPoints> points =
            table->GetEngineElement<ui::VTGeneralPoints>(LevelPoints)) {
      points->SetSimpleLevel(fetter->Level());
    }
  } else {
    // The state value is also the key of its text in the dictionary, so changing the enum's
    // numbers changes the text shown.
    state = FetterHasUnowned(*fetter) ? Unowned : Activatable;
    VTRefDataBaseExtension::SetVisible(*table, LevelPoints, false);
    VTRefDataBaseExtension::SetVisible(*table, StateLabel, true);
    VTRefDataExtension::SetText(*table, StateLabel, DictText(kStateTexts, state));
  }
  FillPortraits(*this, portraits, HostMount, OtherList, FetterPortraits::kCellScale, General,
                *fetter, [self = Ref<VTQFetterItem>(this)] {
                  // Started from the fill callback, so the animation begins after the other
                  // portraits are bound. A cell without OtherList does not reach this point.
                  if (!self) return;
                  if (Ref<core::IVTRefData> t = self->RefData(); t && t->Exist(PortraitAnimation)) {
                    VTRefDataExtension::StartAnimation(*t, PortraitAnimation, false, true);
                  }
                });
  if (table->Exist(ActionButton)) {
    if (Ref<ui::VTUIEventTrigger> button =
            table->GetEngineElement<ui::VTUIEventTrigger>(ActionButton)) {
      // The page numbers its cells from 1, so the first button gets 160002121. Index has to be set
      // before the cell's data is bound.
      button->SetGuid(kGuideBase + Index);
    }
  }
}

void VTQFetterItem::OnFunction() {
  // Passes the cell itself, since the page needs both its fetter and its General to fill the
  // dialog.
  if (OnClickCallBack) OnClickCallBack(Ref<VTQFetterItem>(this));
}

void VTQFetterItem::_OnFunction(int keyEvent) {
  if (keyEvent == OpenKey) OnFunction();
}

void VTQFetterItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQFetterItem>();
}

// ---- the dialog ----

void VTGeneralFetterView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<resources::VTDialogItem>& item = Data();
  if (!table || !item) return;
  // GiveDialog puts the general first among the extras; if it is absent, the General from the
  // previous opening stays.
  if (const auto* general = item->Extra<Ptr<VTQ_GeneralResponse>>(0)) General = *general;
  fetter = Record<VTQ_GeneralFetterResponse>();
  if (!fetter) return;
  VTRefDataExtension::SetText(*table, NameLabel, fetter->Name().Str());
  VTRefDataExtension::SetText(*table, TotalDescLabel, WithLineBreaks(fetter->Total_desc().Str()));
  // The cost list is loaded when there is none and no load is running. That can happen more than
  // once in the dialog's life, because FillCosts drops the list at the top level and a later
  // opening needs a new one.
  if (!control && !loadingCosts_ && table->Exist(CostMount)) {
    loadingCosts_ = true;
    Ref<VTGeneralFetterView> self(this);
    ui::ViewUtils::LoadConsumable(table->GetEngineElementTransform(CostMount),
                                  [self](const Ref<ui::ConsumablePrefabControl>& list) {
                                    if (!self) return;
                                    // Reset even when no list came, so that the next opening may
                                    // load again.
                                    self->loadingCosts_ = false;
                                    self->control = list;
                                    if (list) list->StyleItemScale(kCostCellScale);
                                    // The dialog opened before the list came: it shows the cost
                                    // now rather than an empty list until its next opening.
                                    self->FillCosts();
                                  });
  }
  // Unowned and StarsShort keep this look: the button is grey but still answers a click.
  VTUITriggerState look = VTUITriggerState::GrayButEnable;
  int buttonText = kNotActivatedButton;
  if (fetter->State() == 0) {
    state = FetterHasUnowned(*fetter) ? Unowned : Activatable;
    if (state == Activatable) look = VTUITriggerState::EnableAndHightLight;
  } else {
    buttonText = kActivatedButton;
    int32_t topLevel = kDefaultTopLevel;
    if (table->Exist(TopLevelValue)) {
      topLevel = table->GetElement<int32_t>(TopLevelValue);
      // A missing value or one below 1 falls back to 5.
      if (topLevel < 1) topLevel = kDefaultTopLevel;
    }
    if (fetter->Level() < topLevel) {
      // At level 2 of 5, members with 3 and 4 stars give Raisable and the label names level 3;
      // with one member at 2 stars the state is StarsShort and the label is the same.
      state = FetterHasStarsAtOrBelow(*fetter, fetter->Level()) ? StarsShort : Raisable;
      VTRefDataExtension::SetText(
          *table, LevelLabel,
          SafeFormat(app::ConstDict::Instance()->Get(kNextLevelText), fetter->Level() + 1));
      if (state == Raisable) look = VTUITriggerState::EnableAndHightLight;
    } else {
      // Also reached when the level lies above the configured top.
      state = TopLevel;
      look = VTUITriggerState::ShowButDisable;
      VTRefDataExtension::SetText(*table, LevelLabel,
                                  app::ConstDict::Instance()->Get(kTopLevelText));
    }
  }
  // Has to come after the state is settled, because FillCosts decides by TopLevel whether the list
  // is built or removed.
  FillCosts();
  if (table->Exist(ActionButton)) {
    VTRefDataExtension::SetButtonState(*table, ActionButton, look);
    VTRefDataExtension::SetButtonText(*table, ActionButton, DictText(kButtonTexts, buttonText));
  }
  FillPortraits(*this, portraits, HostMount, OtherList, 1.0f, General, *fetter, nullptr);
  if (isUpdateData_) {
    // A refresh shows the new state in place, without opening again.
    isUpdateData_ = false;
    return _OnInitAfterAnim();
  }
  PlayAnimOn();
}

// Called from _OnInit and again when the cost list has loaded. Whichever call finds both the list
// and the fetter does the work, so the order of the two does not matter.
void VTGeneralFetterView::FillCosts() {
  if (!control || !fetter) return;
  if (state == TopLevel) {
    control->Object().Scene().Destroy(Ref<engine::SceneObject>(&control->Object()));
    // Without this reset _OnInit would take the destroyed list for a usable one and not load
    // another.
    control = nullptr;
    return;
  }
  control->Build(fetter->ListResponse());
}

void VTGeneralFetterView::_OnFunction(int keyEvent) {
  // The close key leaves the dialog; every other button asks the server, which decides.
  if (keyEvent == ui::kCloseKey) return;
  Answer(true);
}

// Both paths hide the dialog first and then call onFinish, which may be empty. Without an active
// close animation there is no finish to wait for, so both happen at once.
void VTGeneralFetterView::OnCloseWith(Callback<void()> onFinish) {
  if (!closeAnim || !closeAnim->Object().ActiveInHierarchy()) {
    Hide();
    if (onFinish) onFinish();
    return;
  }
  closeAnim->ResetToBegin();
  // The finish handler is set before the start, so it is in place however soon the animation ends.
  // It holds its own copy of onFinish, which outlives this call.
  closeAnim->SetFinish(Bind(this, [this, onFinish] {
    Hide();
    if (onFinish) onFinish();
  }));
  closeAnim->OnStart(true, 1);
}

void VTGeneralFetterView::Hide() {
  // The object is only deactivated, so the page's reference stays usable and OpenFetterUpgradeView
  // can activate it again.
  Object().SetActive(false);
}

void VTGeneralFetterView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralFetterView>(resources::DescribeDialog<VTGeneralFetterView>);
}

// ---- the page ----

void VTGeneralFetterPageComp::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  // Paired with the unregistering in _OnDestroy, which runs before the base class is torn down.
  _OnRegisterResponseHandler(kFetterResponse);
}

void VTGeneralFetterPageComp::_OnDestroy() {
  _OnUnregisterResponseHandler(kFetterResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

void VTGeneralFetterPageComp::SetGeneralId(int32_t value) {
  // Set before the request goes out, because _OnInit compares each answer with this id. The list
  // request names no single fetter and passes 0.
  generalId_ = value;
  net::RequestFactory::SendVTQGeneralFetterRequest(List, generalId_, 0);
}

void VTGeneralFetterPageComp::SetGeneral(const Ptr<VTQ_GeneralResponse>& general) {
  if (!general) return;
  if (general != General) {
    General = general;
    SetGeneralId(general->General_id());
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
      // Puts the animation back to its start; _OnInit plays it once the new list has arrived.
      VTRefDataExtension::ResetAnimation(*table, OpenAnimation);
    }
    return;
  }
  // The same general again: the list is refreshed without its open animation.
  startAnimation = false;
  SetGeneralId(general->General_id());
}

void VTGeneralFetterPageComp::_OnInit() {
  const Ptr<messages::VTQ_GeneralFetterAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Drops answers for another general: after a switch from 7 to 9, a late answer for 7 must not
  // fill the tab of 9.
  if (!answer || !table || answer->General_id() != generalId_) return;
  if (answer->__isset.listGeneralFetter) {
    const int32_t cell = table->Exist(CellTemplateValue)
                             ? table->GetElement<int32_t>(CellTemplateValue)
                             : VTQFetterItem::kComponentId;
    // A new counter for each list answer, shared by pointer so that copies of the callback go on
    // with the same count. Cells get 1, 2, 3 in the order they are bound.
    auto index = std::make_shared<int32_t>(0);
    // A list that is set but null is passed on as an empty one, so the update still runs.
    auto fetters = answer->ListGeneralFetter() ? answer->ListGeneralFetter()
                                               : vt::List<Ptr<VTQ_GeneralFetterResponse>>::Make();
    VTRefDataExtension::UpdateListPoolUnitRef<VTQFetterItem, Ptr<VTQ_GeneralFetterResponse>>(
        *this, CellList, cell, VTRefDataExtension::kUIComponentResType, items, fetters,
        [this, index](VTQFetterItem& item, const Ptr<VTQ_GeneralFetterResponse>& fetter) {
          // These come before the data, because the cell's _OnInit reads General and Index while
          // it draws the fetter.
          item.General = General;
          item.Index = ++*index;
          item.OnClickCallBack = Bind(this, &VTGeneralFetterPageComp::OpenFetterUpgradeView);
          item.SetVTThriftData(fetter);
        });
    if (startAnimation && table->Exist(OpenAnimation)) {
      VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
    }
    // Skipping the animation after a repeated SetGeneral lasts for one list answer.
    startAnimation = true;
  }
  // The answer to a single change: the cell is found by fetter id and rebound in place, so the
  // rest of the list is left alone. A fetter without a cell is ignored.
  if (answer->__isset.generalFetter && answer->GeneralFetter()) {
    const Ptr<VTQ_GeneralFetterResponse>& changed = answer->GeneralFetter();
    for (const Ref<VTQFetterItem>& item : items) {
      if (!item || !item->VTThriftData() ||
          item->VTThriftData()->Fetter_id() != changed->Fetter_id()) {
        continue;
      }
      item->SetVTThriftData(changed);
      if (generalFetterView) {
        // Has to be set before the dialog receives its data, because the dialog's _OnInit reads it
        // to choose between refreshing and playing the opening.
        generalFetterView->SetIsUpdateData(true);
        OpenFetterUpgradeView(item);
      }
      break;
    }
  }
}

void VTGeneralFetterPageComp::OpenFetterUpgradeView(Ref<VTQFetterItem> item) {
  if (!item || !item->VTThriftData()) return;
  if (generalFetterView) {
    generalFetterView->Object().SetActive(true);
    return GiveDialog(*generalFetterView, *item);
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DialogParent)) return;
  // Recorded before the loading check, so the last click wins: clicking A and then B during the
  // load starts one load, and the dialog opens with B.
  pendingItem_ = item;
  // One load at a time; a failed one leaves the page without dialog and the next click retries.
  if (loadingDialog_) return;
  loadingDialog_ = true;
  app::LoadUnder<VTGeneralFetterView>(VTGeneralFetterView::kComponentId,
                                      *table->GetEngineElementTransform(DialogParent),
                                      Bind(this, &VTGeneralFetterPageComp::OnDialogLoaded));
}

void VTGeneralFetterPageComp::OnDialogLoaded(Ref<VTGeneralFetterView> view) {
  // Cleared before the null check; otherwise one failed load would block later clicks.
  loadingDialog_ = false;
  if (!view) return;
  generalFetterView = view;
  if (pendingItem_) GiveDialog(*view, *pendingItem_);
  // Released once used, so the page does not hold on to the cell.
  pendingItem_ = nullptr;
}

// The item must have its data, as the fetter id is read from it unchecked; OpenFetterUpgradeView
// tests that before it opens or queues a cell.
void VTGeneralFetterPageComp::GiveDialog(VTGeneralFetterView& view, const VTQFetterItem& item) {
  auto dialog = MakePtr<resources::VTDialogItem>();
  dialog->componentId = VTGeneralFetterView::kComponentId;
  dialog->data = item.VTThriftData();
  // The dialog reads this at index 0 as the same Ptr type, so position and type must stay in step
  // with its _OnInit.
  dialog->extra.emplace_back(item.General);
  const int32_t generalId = item.General ? item.General->General_id() : generalId_;
  const int32_t fetterId = item.VTThriftData()->Fetter_id();
  // Captures the two ids by value and neither page nor cell, so the request names the fetter the
  // dialog was given even if the cell is rebound meanwhile.
  dialog->callback = Unbound<void(bool)>([generalId, fetterId](bool confirmed) {
    if (confirmed)
      net::RequestFactory::SendVTQGeneralFetterRequest(ActivateOrRaise, generalId, fetterId);
  });
  // Comes last, once data, extras and callback are in place.
  view.SetData(dialog);
}

void VTGeneralFetterPageComp::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralFetterPageComp>();
  // Registering the page also registers the parts it uses, so callers need only this one.
  VTQFetterItem::Describe(registry);
  VTGeneralFetterView::Describe(registry);
  VTQFetterGernneralIcon::Describe(registry);
}

}  // namespace vt::generals
