/*
 * Runs the exchange of one general for another, from opening the screen to sending the confirmed
 * swap. Open loads the scene and passes the general and costs to Init, which fills the left card
 * and has the cost list built. A request for candidates is answered through ShowCandidates, which
 * fills the panel; a tap there reaches Choose and fills the right card. The cost check switches
 * the swap button, and AskSwap reads both cards. The cost list loads asynchronously, so costs_
 * keeps what it has to show until it arrives.
 */
#include "features/generals/swap/general_swap_view.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "features/generals/swap/swap_general_item.h"
#include "net/request_factory.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::ConstFormat;
using ui::components::Consts;

// A floating hint in the middle of the screen, as the swap cards give theirs.
constexpr uint8_t kHintPlace = 1;
constexpr int8_t kFloatingHint = 2;

// An empty text marks a candidate that can be taken; a null entry gives an empty text too.
std::string DescOf(const Ptr<messages::GeneralSwapInfo>& info) {
  return info ? info->Desc().Str() : std::string();
}

}  // namespace

void GeneralSwapView::Open(GeneralSwapSettings settings) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !settings.general) return;
  // Copied out first, so the id is not read from the settings in the same call that moves them
  // into the callback. The callback then keeps the general and the costs until the scene has
  // loaded.
  const int32_t sceneId = settings.sceneId;
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                  [settings = std::move(settings)](Ref<ui::IVTSceneViewer> viewer) {
                                    if (auto view = RefCast<GeneralSwapView>(viewer)) {
                                      view->Init(settings.general, settings.resource);
                                    }
                                  }));
}

void GeneralSwapView::ShowCandidates(const Candidates& list) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // If another screen is on top when the answer comes, for instance because the player closed this
  // one, the candidates are dropped.
  if (auto view = RefCast<GeneralSwapView>(screens->TopScene())) view->SetListViewData(list);
}

void GeneralSwapView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Prepare();
}

// The screen's first look, once: before its start or before the opener's Init, whichever comes
// first, so that neither undoes what the other has shown.
void GeneralSwapView::Prepare() {
  // Without a table the flag stays false, so a later call can still do the work.
  Ref<core::IVTRefData> table = prepared_ ? nullptr : RefData();
  if (!table) return;
  prepared_ = true;
  VTRefDataBaseExtension::SetVisible(*table, CandidatePanel, false);
  VTRefDataBaseExtension::SetVisible(*table, Placeholder, true);
  // The button stays disabled until OnCostsChecked reports the costs as covered.
  VTRefDataExtension::SetButtonState(*table, SwapButton, VTUITriggerState::ShowButDisable);
  VTRefDataExtension::SetText(*table, NoteLabel, Consts().Get(kNoteText));
}

// Gives null when the table or the clone is not to be had. Init and Choose test their card for
// null before cloning, so a later call tries again and an existing card is reused.
Ref<SwapGeneralItem> GeneralSwapView::CloneCard(int parentId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  Ref<SwapGeneralItem> card =
      VTRefDataBaseExtension::Instantiate<SwapGeneralItem>(*table, parentId, CardTemplate);
  if (!card) return nullptr;
  // The template lies elsewhere on the screen; the card stands in the middle of its place.
  core::TransformExtension::Default(card->GetTransform(),
                                    table->GetEngineElementTransform(parentId), true);
  card->Object().SetActive(true);
  return card;
}

void GeneralSwapView::Init(const Ptr<messages::VTQ_GeneralResponse>& general,
                           const Costs& resource) {
  if (!general) return;
  // Comes before the costs because Prepare disables the swap button; run later, it would cancel a
  // check that had just enabled it.
  Prepare();
  if (!swapGeneral) swapGeneral = CloneCard(LeftCardParent);
  if (swapGeneral) swapGeneral->Init(general);
  // No cost list from the server is a swap that costs nothing, which is covered at once.
  costs_ = resource ? resource : Costs::Make();
  BuildCosts();
}

// Loads the cost list at most once at a time. If Init runs with costs A and again with B before
// the list is there, the second call returns here and OnCostsLoaded builds B.
void GeneralSwapView::BuildCosts() {
  if (control) return control->Build(costs_);
  if (loadingCosts_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Raised before the call, so that a load answering at once can lower it again; raised afterwards
  // it would stay true.
  loadingCosts_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<GeneralSwapView>(this)](const Ref<ui::ConsumablePrefabControl>& list) {
        if (self) self->OnCostsLoaded(list);
      });
}

void GeneralSwapView::OnCostsLoaded(const Ref<ui::ConsumablePrefabControl>& list) {
  // Lowered on a failed load too, so the next Init can try again.
  loadingCosts_ = false;
  if (!list) return;
  control = list;
  control->StyleItemScale(kCostCellScale);
  // Attached before Build, so that a check made while building already reaches the button.
  control->AttachCheckCallBack(Bind(this, &GeneralSwapView::OnCostsChecked));
  // The costs of the latest Init, whichever came while the list was on its way.
  control->Build(costs_);
}

// The button follows the costs alone. A partner not yet chosen is dealt with in AskSwap, which
// gives a hint instead.
void GeneralSwapView::OnCostsChecked(bool covered) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(
      *table, SwapButton, covered ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

void GeneralSwapView::OnFunction(int key) {
  switch (key) {
    case CandidatesKey: return AskCandidates();
    case SwapKey: return AskSwap();
    default: break;
  }
}

void GeneralSwapView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CandidatesKey:
    case SwapKey: return OnFunction(keyEvent);
    case CloseKey: return OnBack();
    default: break;
  }
}

void GeneralSwapView::AskCandidates() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !swapGeneral || !swapGeneral->General) return;
  // The panel shows the candidates already; asking again would only list them twice.
  if (VTRefDataBaseExtension::GetVisible(*table, CandidatePanel, true)) return;
  // The last argument is the place where a swap request puts the partner's id; a request for
  // candidates sends 0.
  net::RequestFactory::SendVTQ_GeneralSwapRequest(CandidatesRequest,
                                                  swapGeneral->General->General_id(), 0);
}

// Sends nothing itself: it puts the question with both names, and the request goes out from
// OnSwapAnswered.
void GeneralSwapView::AskSwap() {
  if (!swapGeneral || !swapGeneral->General) return;
  if (!swapPartner || !swapPartner->General) {
    // Nothing to confirm yet: the player hears what the swap waits for.
    resources::DialogMgr::Instance()->AddHint(Consts().Get(kChooseFirstText), kHintPlace, 0, true,
                                              kFloatingHint, 0);
    return;
  }
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(ConstFormat(kConfirmText, swapGeneral->General->Name().Str(),
                                   swapPartner->General->Name().Str()));
  question->SetIschecked(false);
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(
      question, Bind(this, &GeneralSwapView::OnSwapAnswered));
}

void GeneralSwapView::OnSwapAnswered(bool confirmed) {
  if (!confirmed) return;
  // The cards may have changed while the question was open: the swap is the one shown now.
  if (!swapGeneral || !swapGeneral->General || !swapPartner || !swapPartner->General) return;
  net::RequestFactory::SendVTQ_GeneralSwapRequest(SwapRequest, swapGeneral->General->General_id(),
                                                  swapPartner->General->General_id());
  // The screen closes as soon as the request is sent, without waiting for its answer.
  OnBack();
}

void GeneralSwapView::SetListViewData(Candidates list) {
  if (!list) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Both groups are collected before Clear, because the same list is emptied and refilled.
  // Received as A, B with a reason, C, D with a reason, the candidates end as A, C, B, D.
  std::vector<Ptr<messages::GeneralSwapInfo>> free;
  std::vector<Ptr<messages::GeneralSwapInfo>> refused;
  for (int i = 0; i < list.Count(); ++i) {
    (DescOf(list[i]).empty() ? free : refused).push_back(list[i]);
  }
  list.Clear();
  for (const auto& info : free) list.Add(info);
  for (const auto& info : refused) list.Add(info);

  // AskCandidates looks at this visibility, so while the panel is open the candidates are not
  // requested again.
  VTRefDataBaseExtension::SetVisible(*table, CandidatePanel, true);
  VTRefDataExtension::StartAnimation(*table, PanelOpenAnimation, true, true);
  VTRefDataExtension::UpdateListRef<SwapGeneralItem, Ptr<messages::GeneralSwapInfo>>(
      *this, CandidateTable, CandidateTemplate, _listItems, list,
      [this](SwapGeneralItem& card, const Ptr<messages::GeneralSwapInfo>& info) {
        // The card calls this when it holds a general and shows no reason; otherwise a tap gives a
        // hint, and Choose is not reached.
        card.OnClickItem = Bind(this, &GeneralSwapView::Choose);
        // The candidate brings an id, and the record comes from GeneralMgr. If there is none, Init
        // gets null and clears the card's texts.
        card.Init(info ? state::GeneralMgr::Instance()->GetGeneralResponse(info->GeneralId())
                       : nullptr);
        // Must follow Init, because SetState looks at the card's General: with no record, an empty
        // reason turns into the cannot-choose text.
        card.SetState(DescOf(info));
        // A card reused for another candidate is lit only while it holds the one chosen.
        const bool chosen = card.General && swapPartner && swapPartner->General &&
                            card.General->General_id() == swapPartner->General->General_id();
        if (Ref<core::IVTRefData> parts = card.RefData()) {
          VTRefDataExtension::SetSpriteName(*parts, SwapGeneralItem::Frame,
                                            chosen ? kChosenFrame : kCandidateFrame);
        }
      },
      [self = Ref<GeneralSwapView>(this)] {
        Ref<core::IVTRefData> parts = self ? self->RefData() : nullptr;
        if (parts) VTRefDataExtension::Reposition(*parts, CandidateTable, true, true);
      });
}

// Goes through the whole list, so the frame lit by an earlier choice is put back while the tapped
// card is lit. Cards are compared by identity here, as the tap names one of them.
void GeneralSwapView::Choose(Ref<SwapGeneralItem> card) {
  Ref<core::IVTRefData> table = RefData();
  if (!card || !table) return;
  for (const Ref<SwapGeneralItem>& candidate : _listItems) {
    Ref<core::IVTRefData> parts = candidate ? candidate->RefData() : nullptr;
    if (!parts) continue;
    VTRefDataExtension::SetSpriteName(*parts, SwapGeneralItem::Frame,
                                      candidate == card ? kChosenFrame : kCandidateFrame);
  }
  VTRefDataBaseExtension::SetVisible(*table, Placeholder, false);
  VTRefDataBaseExtension::SetVisible(*table, ChooseHint, false);
  // The right card is cloned on the first choice; later choices refill it, and AskSwap reads the
  // partner from it.
  if (!swapPartner) swapPartner = CloneCard(RightCardParent);
  if (swapPartner) swapPartner->Init(card->General);
}

void GeneralSwapView::Describe(engine::ComponentRegistry& registry) {
  // Registers no property of its own; the general and the costs come in through Init.
  registry.Register<GeneralSwapView>(ui::DescribeScreen<GeneralSwapView>);
}

}  // namespace vt::generals
