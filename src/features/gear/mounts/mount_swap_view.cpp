/*
 * Runs the mount exchange screen and the card it shows on each side. Waking sends the cost
 * request, and its answer draws the left card from the mount handed to SetSkins along with the
 * price. ListKey then lists the other mounts, choosing one fills the right card and enables the
 * swap button, and SwapKey asks for a confirmation before both ids are sent. SetSkins only stores
 * its arguments and redraws nothing, so it has to run before the cost answer arrives and before
 * the list is filled.
 */
#include "features/gear/mounts/mount_swap_view.h"

#include "app/managers/general_info_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/army/character/mount_list_data_panel.h"
#include "net/request_factory.h"
#include "protocol/config/general_tables.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/framework/components/view_utils.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_MountsSkinResponse;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using ui::components::Consts;

constexpr uint8_t kHintPlace = 0;
constexpr int kFloating = 1;
constexpr float kCostScale = 0.8f;

}  // namespace

// A card that already holds this record returns at once. The record is stored before the null
// test, so a null skin empties MountsSkinResponse while the labels stay as they were.
void SwapMountItem::Init(const Ptr<VTQ_MountsSkinResponse>& skin) {
  if (skin && skin == MountsSkinResponse) return;
  MountsSkinResponse = skin;
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, skin->Name().Str());
  // The card draws the mount's picture from the mounts' own atlas, where the pictures go by the
  // mount's icon, as on the list beside it; the image names its model, which has no picture there.
  VTRefDataExtension::SetSpriteName(*table, Picture,
                                    skin->__isset.icon ? skin->Icon() : skin->Image());
  VTRefDataExtension::SetText(*table, LevelLabel,
                              ConstFormat(kTameText, skin->Tame_animals_level()));
  auto attributes = skin->MountsAddTemaAtts();
  if (!attributes || attributes.Empty()) return;
  VTRefDataExtension::UpdateListRef<ui::MountAttributeItem, Ptr<messages::MountsAddTemaAtt>>(
      *table, AttributeList, RowTemplate, rightItems, attributes,
      [](ui::MountAttributeItem& row, const Ptr<messages::MountsAddTemaAtt>& attribute) {
        row.Init(attribute);
      });
  VTRefDataExtension::Reposition(*table, AttributeList, true, true);
}

void SwapMountItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SwapMountItem>();
}

void MountSwapView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(CostRequest);
}

// The elements are bound once the screen starts: the swap waits for a chosen mount.
void MountSwapView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetButtonState(*table, SwapButton, ui::VTUITriggerState::ShowButDisable);
}

// The left card reads the single skin when the cost answer arrives, and FillList reads both
// arguments when the list opens.
void MountSwapView::SetSkins(const List<Ptr<VTQ_MountsSkinResponse>>& skins,
                             const Ptr<VTQ_MountsSkinResponse>& skin) {
  _mountsSkinList = skins;
  _mountSkinResponse = skin;
}

void MountSwapView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ptr<messages::VTQ_PlayerMountsResponse> answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Answers of another type leave the screen untouched, so the result of the exchange itself is
  // not shown here.
  if (!answer || !table || answer->RespType() != CostAnswer) return;
  // The card is created once; a later cost answer refills the same one through Init.
  if (!leftMount) {
    leftMount =
        VTRefDataBaseExtension::Instantiate<SwapMountItem>(*table, LeftParent, CardTemplate);
    if (leftMount) leftMount->Object().SetActive(true);
  }
  if (leftMount) leftMount->Init(_mountSkinResponse);
  ShowCosts(answer->ChangeResourceList());
}

// The cost control loads asynchronously, so the records to show are kept in costsWanted_ until it
// is there. If a second answer comes during the load, it only overwrites costsWanted_, and the
// callback then builds the second price and not the first.
void MountSwapView::ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  auto records = costs ? costs : List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (control) return control->Build(records);
  costsWanted_ = records;
  Ref<core::IVTRefData> table = RefData();
  // The flag keeps a second call from starting another load into the same place.
  if (costsLoading_ || !table || !table->Exist(CostMount)) return;
  costsLoading_ = true;
  Ref<MountSwapView> self(this);
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
                                [self](const Ref<ui::ConsumablePrefabControl>& loaded) {
                                  // The load can end after the screen is gone, so self is tested
                                  // before a member is touched.
                                  if (!self) return;
                                  // Cleared before the test of the result, so that a failed load
                                  // can be tried again by the next ShowCosts.
                                  self->costsLoading_ = false;
                                  if (!loaded) return;
                                  self->control = loaded;
                                  loaded->StyleItemScale(kCostScale);
                                  loaded->Build(self->costsWanted_);
                                });
}

// The two special ids are settled before the table is asked, as neither is a general's id. Id 0
// gives an empty text that still counts as known, which clears the rider label; -1 gives the rider
// text with the lord's wording. Only an id the table lacks sets known to false.
std::string MountSwapView::RiderText(int32_t generalId, bool* known) const {
  *known = true;
  if (generalId == kNoRider) return {};
  if (generalId == kLordRider) return ConstFormat(kRiderText, Consts().Get(kLordText));
  Ptr<data::GeneralInfoItem> info = app::GeneralInfoManager::Instance()->GetItem(generalId);
  if (!info) {
    *known = false;
    return {};
  }
  return ConstFormat(kRiderText, info->GeneralName().Str());
}

void MountSwapView::FillList() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_mountSkinResponse) return;
  const int32_t left = _mountSkinResponse->Mounts_skin_id();
  auto others = List<Ptr<VTQ_MountsSkinResponse>>::Make();
  if (_mountsSkinList) {
    // The mount on the left is left out so it cannot be exchanged with itself: with ids 5, 7 and 9
    // and 7 on the left, the list shows 5 and 9. Mounts the player does not own stay in and are
    // refused in OnChoose.
    for (const Ptr<VTQ_MountsSkinResponse>& skin : _mountsSkinList)
      if (skin && skin->Mounts_skin_id() != left) others.Add(skin);
  }
  VTRefDataExtension::UpdateListRef<army::MountSkinItem, Ptr<VTQ_MountsSkinResponse>>(
      *table, ChoiceList, CellTemplate, mountSkinItems, others,
      [this](army::MountSkinItem& cell, const Ptr<VTQ_MountsSkinResponse>& skin) {
        cell.OnSelectItem = Bind(this, &MountSwapView::OnChoose);
        cell.Init(skin, kCellOpenType);
        bool known = true;
        const std::string rider = RiderText(skin->General_id(), &known);
        // A general the table does not know keeps the label the cell had.
        if (known) cell.SetRider(rider);
      });
  VTRefDataExtension::Reposition(*table, ChoiceList, true, true);
}

void MountSwapView::OnChoose(Ref<army::MountSkinItem> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !cell->MountsSkinResponse || !table) return;
  // Refused before anything is changed, so an earlier choice keeps its card, its frame and the
  // enabled button.
  if (cell->MountsSkinResponse->State() == kNotOwned) {
    resources::DialogMgr::Instance()->AddHint(Consts().Get(kNotOwnedText), kHintPlace, 0, true,
                                              kFloating, 0);
    return;
  }
  VTRefDataExtension::SetButtonState(*table, SwapButton, ui::VTUITriggerState::Normal);
  VTRefDataBaseExtension::SetVisible(*table, ChoosePrompt, false);
  // Created at the first choice; later choices refill the same card.
  if (!swapMount) {
    swapMount =
        VTRefDataBaseExtension::Instantiate<SwapMountItem>(*table, RightParent, CardTemplate);
    if (swapMount) swapMount->Object().SetActive(true);
  }
  if (swapMount) swapMount->Init(cell->MountsSkinResponse);
  // One frame serves the whole list. It is moved under the chosen cell and set to that cell's
  // origin, which also takes it off the cell chosen before.
  if (Ref<engine::SceneObject> frame = table->GetEngineElementSceneObject(SelectionFrame)) {
    frame->GetTransform().SetParent(&cell->Object().GetTransform(), false);
    frame->GetTransform().SetLocalPosition({0, 0, 0});
    frame->SetActive(true);
  }
}

void MountSwapView::OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (keyEvent) {
    case ListKey:
      // The cells are filled in the animation's callback, not when the key is pressed.
      VTRefDataExtension::StartAnimation(*table, ListAnimation, false, true,
                                         Bind(this, [this] { FillList(); }));
      return;
    case SwapKey: {
      // Both sides are needed, as the question names the two mounts and the request carries their
      // ids.
      if (!_mountSkinResponse || !swapMount || !swapMount->MountsSkinResponse) return;
      auto question = MakePtr<messages::ConfirmmationResponse>();
      question->SetContent(ConstFormat(kConfirmText, _mountSkinResponse->Name().Str(),
                                       swapMount->MountsSkinResponse->Name().Str()));
      question->SetIschecked(false);
      resources::DialogMgr::Instance()->OpenConfirmmationDialog(
          question, Bind(this, &MountSwapView::OnSwapAnswered));
      return;
    }
    default: return;
  }
}

void MountSwapView::OnSwapAnswered(bool confirmed) {
  // The answer comes some time after the question was asked, so both mounts are tested again
  // before their ids are read.
  if (!confirmed || !_mountSkinResponse || !swapMount || !swapMount->MountsSkinResponse) return;
  net::RequestFactory::SendVTQ_PlayerMountsExchangeRequest(
      SwapRequest, _mountSkinResponse->Mounts_skin_id(),
      swapMount->MountsSkinResponse->Mounts_skin_id());
  // The screen closes as soon as the request is sent, without waiting for the server.
  OnBack();
}

void MountSwapView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountSwapView>(ui::DescribeScreen<MountSwapView>);
  SwapMountItem::Describe(registry);
}

}  // namespace vt::gear
