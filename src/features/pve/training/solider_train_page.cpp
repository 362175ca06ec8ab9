/*
 * Routes the training answers to the type buttons, the training dialog and the attribute totals,
 * and creates the two dialogs when they are needed. A tap on a button goes up to the page, which
 * remembers the type and asks for its trainings; the answer then opens the training dialog with
 * that remembered type. The type has to be stored first, because the page passes it on together
 * with the list from the answer. The totals dialog is placed under the training dialog and can be
 * opened only while that one exists.
 */
#include "features/pve/training/solider_train_page.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/training/solider_train_dialog.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_PlayerSoldiersTrainAllResponse;
using messages::VTQ_PlayerSoldiersTrainTypeResponse;
using ui::VTRefDataExtension;

// The page a part of a dialog belongs to.
Ref<SoliderTrainPage> PageAbove(engine::Component& part) {
  // The button keeps no reference to the page and searches its parents at the time of the tap, so
  // it has to sit below the page in the scene.
  return part.Object().GetComponentInParent<SoliderTrainPage>();
}

}  // namespace

// ---- a type button ---------------------------------------------------------------------------

void SoliderTrainButton::SetData(const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type) {
  Data = type;
  Ref<core::IVTRefData> table = RefData();
  // Without a type the button keeps its earlier texts, though Data is already null and a tap then
  // does nothing.
  if (!table || !type) return;
  // The name label is optional in the button's table, unlike the level label and the mark.
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, type->Name().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(type->Level()));
  VTRefDataBaseExtension::SetVisible(*table, UpgradeMark, type->IsCanUpgrade());
}

void SoliderTrainButton::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ChooseKey:
      if (Ref<SoliderTrainPage> page = PageAbove(*this)) page->OnClickSoliderTrainItem(Data);
      return;
    default: break;
  }
}

void SoliderTrainButton::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoliderTrainButton>();
}

// ---- the attribute totals --------------------------------------------------------------------

void SoliderTrainAttrDialog::ClearLabels() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The attribute labels have consecutive element numbers, so the first one plus an offset reaches
  // each of them.
  for (int i = 0; i < kAttrLabels; ++i)
    VTRefDataExtension::SetText(*table, SoliderAttrLabels + i, "");
}

void SoliderTrainAttrDialog::SetData(
    const Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse>& attributes) {
  // Clearing comes first, so a shorter list leaves no old lines behind and a null answer leaves
  // the labels blank.
  ClearLabels();
  Data = attributes;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !attributes) return;
  const int32_t type = attributes->Soldiers_id();
  // Types count from 1 and the toggles are numbered in a row: type 3 selects FirstToggle + 2. A
  // type outside the range changes no toggle.
  if (type >= 1 && type <= kTypes)
    VTRefDataExtension::SetToggleValue(*table, FirstToggle + type - 1, true, false);
  int shown = 0;
  if (attributes->Total_property()) {
    for (const auto& [attribute, value] : attributes->Total_property()) {
      // Attributes beyond the last label are left out.
      if (shown >= kAttrLabels) break;
      VTRefDataExtension::SetText(
          *table, SoliderAttrLabels + shown++,
          app::Utils::GetAttributeName(attribute) + ": " + std::to_string(value));
    }
  }
  // The length is counted in UTF-16 units, not bytes: two Chinese characters count as 2, although
  // they fill 6 bytes in UTF-8. A text of exactly kShortestTotal units is still replaced by the
  // stock text.
  const std::string total = attributes->All_desc().Str();
  VTRefDataExtension::SetText(
      *table, TotalAttrLabel,
      Utf16Length(total) <= kShortestTotal ? app::ConstDict::Instance()->Get(kNoTotalText) : total);
}

void SoliderTrainAttrDialog::OnClickToggle(int32_t type) {
  // The totals of the previous type are wiped at once, so they do not stand under the new toggle
  // while the answer is on its way.
  ClearLabels();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, TotalAttrLabel,
                                app::ConstDict::Instance()->Get(kNoTotalText));
  }
  if (type < 1 || type > kTypes || !ParentViewer) return;
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::AttributesRequest, type, 0);
}

void SoliderTrainAttrDialog::OnBack() {
  // Just this dialog's own object is destroyed; the training dialog that holds it stays open.
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void SoliderTrainAttrDialog::_OnFunction(int keyEvent) {
  // The toggle keys form one range, turned into a type counted from 1: FirstToggleKey + 2 asks for
  // type 3.
  if (keyEvent >= FirstToggleKey && keyEvent < FirstToggleKey + kTypes) {
    return OnClickToggle(keyEvent - FirstToggleKey + 1);
  }
  switch (keyEvent) {
    case BackKey: return OnBack();
    default: break;
  }
}

void SoliderTrainAttrDialog::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoliderTrainAttrDialog>();
}

// ---- the page --------------------------------------------------------------------------------

void SoliderTrainPage::SetData(const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  switch (answer->RespType()) {
    case TypesAnswer:
      // The list must be both marked as set and not null, or the answer kept from before stays in
      // use.
      if (!answer->__isset.typeListResponse || !answer->TypeListResponse()) return;
      typesAnswer_ = answer;
      return ShowTypes();
    case NodesAnswer:
      // A nodes answer is the one kind that may create the training dialog. The trained,
      // attributes and quick answers are dropped when it is not open.
      if (Ref<SoliderTrainDialog> dialog = TrainDialog())
        dialog->SetData(LastestSoliderType, answer->ListResponse(), false);
      return;
    case TrainedAnswer:
      if (trainDialog) trainDialog->UpdateData(answer->TrainResponse());
      return;
    case AttributesAnswer:
      if (!trainDialog) return;
      // Does nothing when the totals dialog is already open, so the answer fills that one instead
      // of a second copy.
      OnShowAttrDialog();
      if (attrDialog) attrDialog->SetData(answer->AttResponse());
      return;
    case QuickAnswer:
      if (trainDialog) trainDialog->SetData(LastestSoliderType, answer->ListResponse(), true);
      return;
    default: break;
  }
}

// The hall hands over an answer that came while the page was loading as soon as it arrives,
// before the page has started; the buttons take it once they can.
void SoliderTrainPage::_OnStart() {
  VTRefBehaviour::_OnStart();
  // Has no effect if no list of types has arrived yet.
  ShowTypes();
}

void SoliderTrainPage::ShowTypes() {
  Ref<core::IVTRefData> table = RefData();
  if (!typesAnswer_ || !table) return;
  int i = 0;
  for (const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type : typesAnswer_->TypeListResponse()) {
    // The counter is raised before use because button elements start at 1: the first type in the
    // list goes to element 1. Types without a matching button are skipped.
    ++i;
    if (Ref<SoliderTrainButton> button = table->GetEngineElement<SoliderTrainButton>(i))
      button->SetData(type);
  }
}

Ref<SoliderTrainDialog> SoliderTrainPage::TrainDialog() {
  // An open dialog is used again, so moving between levels does not stack copies.
  if (trainDialog) return trainDialog;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  trainDialog = VTRefDataBaseExtension::Instantiate<SoliderTrainDialog>(*table, DialogMount,
                                                                        TrainDialogObject);
  // After a failed creation trainDialog stays null, and the next nodes answer tries again.
  if (!trainDialog) return nullptr;
  trainDialog->Object().SetActive(true);
  // The dialog's attributes click opens the totals through this reference.
  trainDialog->ParentViewer = Ref<SoliderTrainPage>(this);
  return trainDialog;
}

void SoliderTrainPage::OnShowAttrDialog() {
  Ref<core::IVTRefData> table = RefData();
  if (attrDialog || !trainDialog || !table) return;
  Ref<engine::SceneObject> prefab = table->GetEngineElementSceneObject(AttrDialogObject);
  if (!prefab) return;
  Ref<engine::SceneObject> clone =
      VTRefDataBaseExtension::Instantiate(*table, &trainDialog->GetTransform(), AttrDialogObject);
  if (!clone) return;
  clone->SetActive(true);
  attrDialog = clone->GetComponent<SoliderTrainAttrDialog>();
  // Without this reference a click on a toggle would clear the labels but send no request.
  if (attrDialog) attrDialog->ParentViewer = Ref<SoliderTrainPage>(this);
}

void SoliderTrainPage::OnClickSoliderTrainItem(
    const Ptr<VTQ_PlayerSoldiersTrainTypeResponse>& type) {
  if (!type) return;
  // Stored before the request, because the nodes and quick answers are shown with this type.
  LastestSoliderType = type;
  net::RequestFactory::Send_SoliderTrain_Request(NodesRequest, type->Soldiers_id(), type->Level());
}

void SoliderTrainPage::Describe(engine::ComponentRegistry& registry) {
  SoliderTrainButton::Describe(registry);
  SoliderTrainAttrDialog::Describe(registry);
  SoliderTrainDialog::Describe(registry);
  registry.Register<SoliderTrainPage>();
}

void SoliderTrainPageSlot::SetData(engine::SceneObject& page,
                                   const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) {
  // An object without the page component ignores the answer.
  if (Ref<SoliderTrainPage> view = page.GetComponent<SoliderTrainPage>()) view->SetData(answer);
}

}  // namespace vt::pve
