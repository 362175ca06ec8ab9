/*
 * Offers the soldier types as buttons and manages the training and attribute dialogs that open
 * from them. SoldierTrainPageSlot hands each answer to the page, whose SetData chooses by the
 * answer's type whether the buttons, the training dialog or the attribute dialog receives it. Both
 * dialogs are created when first needed. LatestSoldierType, set by a tap on a type button, tells
 * the list answers which type they are shown for, so the tap must come before them.
 */
#include "features/pve/training/soldier_train_page.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/training/soldier_train_dialog.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_PlayerSoldiersTrainAllResponse;
using messages::VTQ_PlayerSoldiersTrainTypeResponse;
using ui::VTRefDataExtension;

// The page a part of a dialog belongs to.
Ref<SoldierTrainPage> PageAbove(engine::Component& part) {
  return part.Object().GetComponentInParent<SoldierTrainPage>();
}

}  // namespace

// ---- a type button ---------------------------------------------------------------------------

void SoldierTrainButton::SetData(const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type) {
  Data = type;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !type) return;
  // The name label is optional in a button's template, so its presence is checked before it is
  // written.
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, type->Name().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(type->Level()));
  VTRefDataBaseExtension::SetVisible(*table, UpgradeMark, type->IsCanUpgrade());
}

void SoldierTrainButton::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ChooseKey:
      // The button stores no page and looks for it among its parents on each tap. A button without
      // data passes null, which the page ignores.
      if (Ref<SoldierTrainPage> page = PageAbove(*this)) page->OnClickSoldierTrainItem(Data);
      return;
    default: break;
  }
}

void SoldierTrainButton::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTrainButton>();
}

// ---- the attribute totals --------------------------------------------------------------------

void SoldierTrainAttrDialog::ClearLabels() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int i = 0; i < kAttrLabels; ++i)
    VTRefDataExtension::SetText(*table, SoldierAttrLabels + i, "");
}

void SoldierTrainAttrDialog::SetData(
    const Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse>& attributes) {
  // The new answer may hold fewer attributes than there are labels, so they are all emptied first;
  // otherwise old values would remain below the new ones.
  ClearLabels();
  Data = attributes;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !attributes) return;
  const int32_t type = attributes->Soldiers_id();
  // Types count from 1, so type 1 selects FirstToggle itself. An id outside the range leaves the
  // toggles as they are.
  if (type >= 1 && type <= kTypes)
    VTRefDataExtension::SetToggleValue(*table, FirstToggle + type - 1, true, false);
  int shown = 0;
  if (attributes->Total_property()) {
    for (const auto& [attribute, value] : attributes->Total_property()) {
      // Attributes beyond the last label are dropped, which keeps the element number within the
      // label range.
      if (shown >= kAttrLabels) break;
      VTRefDataExtension::SetText(
          *table, SoldierAttrLabels + shown++,
          ui::ViewUtils::GetAttributeName(attribute) + ": " + std::to_string(value));
    }
  }
  // A total of kShortestTotal UTF-16 units or fewer counts as no total, and the standing text
  // takes its place.
  const std::string total = attributes->All_desc().Str();
  VTRefDataExtension::SetText(
      *table, TotalAttrLabel,
      Utf16Length(total) <= kShortestTotal ? app::ConstDict::Instance()->Get(kNoTotalText) : total);
}

void SoldierTrainAttrDialog::OnClickToggle(int32_t type) {
  // The old totals go before the request is sent, so the previous type's numbers do not stand
  // under the newly chosen toggle while the answer is on its way.
  ClearLabels();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, TotalAttrLabel,
                                app::ConstDict::Instance()->Get(kNoTotalText));
  }
  if (type < 1 || type > kTypes || !ParentViewer) return;
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::AttributesRequest, type, 0);
}

void SoldierTrainAttrDialog::OnBack() {
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void SoldierTrainAttrDialog::_OnFunction(int keyEvent) {
  // The toggle keys form one run of kTypes values. FirstToggleKey becomes type 1 and
  // FirstToggleKey + 2 becomes type 3.
  if (keyEvent >= FirstToggleKey && keyEvent < FirstToggleKey + kTypes) {
    return OnClickToggle(keyEvent - FirstToggleKey + 1);
  }
  switch (keyEvent) {
    case BackKey: return OnBack();
    default: break;
  }
}

void SoldierTrainAttrDialog::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTrainAttrDialog>();
}

// ---- the page --------------------------------------------------------------------------------

void SoldierTrainPage::SetData(const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case TypesAnswer:
      if (!answer->__isset.typeListResponse || !answer->TypeListResponse()) return;
      // The answer is kept and not just drawn, so that _OnStart can show it again.
      typesAnswer_ = answer;
      return ShowTypes();
    case NodesAnswer:
      // Only this answer may create the training dialog. The ones below need an existing dialog
      // and are otherwise dropped, so they cannot open it by themselves.
      if (Ref<SoldierTrainDialog> dialog = TrainDialog())
        dialog->SetData(LatestSoldierType, answer->ListResponse(), false);
      return;
    case TrainedAnswer:
      if (trainDialog) trainDialog->UpdateData(answer->TrainResponse());
      return;
    case AttributesAnswer:
      if (!trainDialog) return;
      // This does nothing when the attribute dialog is already open, so an answer either fills the
      // open one or opens it first.
      OnShowAttrDialog();
      if (attrDialog) attrDialog->SetData(answer->AttResponse());
      return;
    case QuickAnswer:
      // The final argument makes the dialog reveal the list step by step instead of filling it at
      // once.
      if (trainDialog) trainDialog->SetData(LatestSoldierType, answer->ListResponse(), true);
      return;
    default: break;
  }
}

// The hall hands over an answer that came while the page was loading as soon as it arrives,
// before the page has started; the buttons take it once they can.
void SoldierTrainPage::_OnStart() {
  VTRefBehaviour::_OnStart();
  ShowTypes();
}

void SoldierTrainPage::ShowTypes() {
  Ref<core::IVTRefData> table = RefData();
  if (!typesAnswer_ || !table) return;
  int i = 0;
  for (const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type : typesAnswer_->TypeListResponse()) {
    // Button elements count from 1, so the first type goes to element 1. A type with no button is
    // skipped.
    ++i;
    if (Ref<SoldierTrainButton> button = table->GetEngineElement<SoldierTrainButton>(i))
      button->SetData(type);
  }
}

Ref<SoldierTrainDialog> SoldierTrainPage::TrainDialog() {
  if (trainDialog) return trainDialog;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  trainDialog = VTRefDataBaseExtension::Instantiate<SoldierTrainDialog>(*table, DialogMount,
                                                                        TrainDialogObject);
  if (!trainDialog) return nullptr;
  trainDialog->Object().SetActive(true);
  // The dialog needs this link to open the attribute dialog through the page.
  trainDialog->ParentViewer = Ref<SoldierTrainPage>(this);
  return trainDialog;
}

void SoldierTrainPage::OnShowAttrDialog() {
  Ref<core::IVTRefData> table = RefData();
  // The attribute dialog is mounted under the training dialog, so it cannot open without one. The
  // check of attrDialog prevents a second copy.
  if (attrDialog || !trainDialog || !table) return;
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(AttrDialogObject);
  if (!prefab) return;
  Ref<engine::SceneObject> clone =
      VTRefDataBaseExtension::Instantiate(*table, &trainDialog->GetTransform(), AttrDialogObject);
  if (!clone) return;
  clone->SetActive(true);
  attrDialog = clone->GetComponent<SoldierTrainAttrDialog>();
  // Without the component on the clone attrDialog stays null, which is why SetData tests it again.
  // OnClickToggle sends no request until ParentViewer is set.
  if (attrDialog) attrDialog->ParentViewer = Ref<SoldierTrainPage>(this);
}

void SoldierTrainPage::OnClickSoldierTrainItem(
    const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type) {
  if (!type) return;
  // Stored before the request goes out, because the list answer is shown with this type's name,
  // level and tab count.
  LatestSoldierType = type;
  net::RequestFactory::Send_SoldierTrain_Request(NodesRequest, type->Soldiers_id(), type->Level());
}

void SoldierTrainPage::Describe(engine::ComponentRegistry& registry) {
  SoldierTrainButton::Describe(registry);
  SoldierTrainAttrDialog::Describe(registry);
  // This also registers the training items and the level tabs.
  SoldierTrainDialog::Describe(registry);
  registry.Register<SoldierTrainPage>();
}

void SoldierTrainPageSlot::SetData(engine::SceneObject& page,
                                   const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) {
  // An object without a page component ignores the answer.
  if (Ref<SoldierTrainPage> view = page.GetComponent<SoldierTrainPage>()) view->SetData(answer);
}

}  // namespace vt::pve
