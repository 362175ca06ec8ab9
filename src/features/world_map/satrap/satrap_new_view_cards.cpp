/*
 * Builds the list of the player's generals and runs the choice of a satrap from it. The generals
 * are gathered and sorted, the list component is loaded, and the cards are placed in batches
 * across frames, after which a waiting action may run. Opening the list records the mode in
 * btnFlag, card clicks move the selection, and confirming sends the request, clears the selection
 * and closes the list. Both ways of closing read btnFlag to choose the buttons, so it must be
 * right before they run.
 */
#include "features/world_map/satrap/satrap_new_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/managers/general_talk_manager.h"
#include "app/utils/utils.h"
#include "base/random.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view_shared.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::world_map {
namespace {

using namespace satrap_city;

}  // namespace

// The general list. --------------------------------------------------------------------------

void SatrapNewView::InitSelfGeneral() {
  ownGenerals = state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General);
  // Must come before the sort, whose comparator calls Data() on both sides without a check.
  std::erase_if(ownGenerals, [](const auto& g) { return !g || !g->Data(); });
  allGeneralCount = static_cast<int>(ownGenerals.size());
  std::sort(ownGenerals.begin(), ownGenerals.end(), [](const auto& a, const auto& b) {
    return a->Data()->Potential() > b->Data()->Potential();
  });
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ListHost)) return;
  // Set before the load is started, so that even a callback that came at once would leave the flag
  // false.
  loadingList = true;
  app::LoadUnder<SatrapNewList>(SatrapNewList::kComponentId,
                                *table->GetEngineElementTransform(ListHost),
                                Bind(this, &SatrapNewView::OnListLoaded));
}

void SatrapNewView::OnListLoaded(Ref<SatrapNewList> list) {
  loadingList = false;
  if (!list) return;
  generalListView = list;
  // The list and the view refer to each other from here on.
  list->satrapNewView = Ref<SatrapNewView>(this);
  PlaceNextCards();
}

// Places one batch of cards, then books itself for the next frame if generals remain. Each batch
// gets a newly built Host, so its cards receive the response held at that moment.
void SatrapNewView::PlaceNextCards() {
  Ref<core::IVTRefData> list = generalListView ? generalListView->RefData() : nullptr;
  if (!list) return;
  const SatrapGeneralItem::Host host{Bind(this, &SatrapNewView::ShowDesc),
                                     Bind(this, &SatrapNewView::OnClickCard), response};
  int placed = 0;
  // Nothing in this loop shortens ownGenerals, so it relies on PlaceFirst to take out the general
  // it has placed. A null card ends the loop early; the totals then differ and the pending action
  // stays put.
  while (!ownGenerals.empty()) {
    Ref<SatrapGeneralItem> card = SatrapGeneralItem::PlaceFirst(
        *list, SatrapNewList::CardGrid, SatrapNewList::CardTemplate, host, ownGenerals);
    if (!card) break;
    satrapGeneralItems.push_back(card);
    // placed starts from 0 in every call, so it counts the current batch only. If the generals run
    // out exactly at a batch's end, no further frame is awaited and the finishing steps follow at
    // once.
    if (++placed % kCardsPerFrame == 0 && !ownGenerals.empty()) {
      core::VTTickHelper::Waitfor(Bind(this, &SatrapNewView::PlaceNextCards), 1,
                                  core::FrameCountType::Update, this);
      return;
    }
  }
  Ext::Reposition(*list, SatrapNewList::CardGrid);
  // With no generals at all, 0 equals 0 and the pending action runs straight away.
  if (static_cast<int>(satrapGeneralItems.size()) == allGeneralCount && onFunction) {
    // Moved out and cleared before the call, so the action runs once and may itself store a new
    // onFunction without having it wiped afterwards.
    std::function<void()> pending = std::move(onFunction);
    onFunction = nullptr;
    pending();
  }
}

void SatrapNewView::OpenList() {
  // Cards stay in place between openings, so each gets its own general set again instead of being
  // rebuilt.
  for (const Ref<SatrapGeneralItem>& card : satrapGeneralItems) {
    if (card) card->SetVTGeneralItem(card->VTGeneralItem());
  }
  Ref<core::IVTRefData> table = RefData();
  if (Ref<core::IVTRefData> list = generalListView ? generalListView->RefData() : nullptr) {
    Ext::Reposition(*list, SatrapNewList::CardGrid);
  }
  Ext::StartAnimation(*table, ListOpensAnimation, false, true);
  BaseExt::SetVisible(*table, ListHost, true);
  BaseExt::SetVisible(*table, ClosedListMark, false);
}

void SatrapNewView::OnAppoint() {
  OpenList();
  BaseExt::SetVisible(*RefData(), AppointButton, false);
  // Kept so that closing the list can bring back AppointButton, hidden just above.
  btnFlag = AppointMode;
}

void SatrapNewView::OnChange() {
  OpenList();
  BaseExt::SetVisible(*RefData(), ChangeButton, false);
  btnFlag = ChangeMode;
}

// If btnFlag is Dismissed or 0, neither button is touched.
void SatrapNewView::CloseListStep() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, ListHost, false);
  BaseExt::SetVisible(*table, ClosedListMark, true);
  BaseExt::SetVisible(*table, ConfirmButton, false);
  if (btnFlag == ChangeMode) BaseExt::SetVisible(*table, ChangeButton, true);
  if (btnFlag == AppointMode) BaseExt::SetVisible(*table, AppointButton, true);
}

// Moves the selection to a card. For example, a call with A and false makes A the sitting satrap;
// A with true then sets isCurrentSatrap, so a confirm sends 0, while B with true clears it and a
// confirm sends B's id.
void SatrapNewView::OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect,
                                engine::Transform* parent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!isSelect) initGeneralItem = general;
  BaseExt::SetVisible(*table, ConfirmButton, isSelect);
  BaseExt::SetVisible(*table, SelectionFrame, isSelect);
  if (parent) {
    if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
      frame->SetParent(parent, false);
      frame->SetLocalPosition({0, 0, 0});
      frame->Object().SetActive(false);
      frame->Object().SetActive(true);
    }
  }
  isCurrentSatrap = isSelect && general && general == initGeneralItem;
  Ext::SetText(
      *table, ConfirmLabel,
      ui::components::Consts().Get(isCurrentSatrap ? kCurrentSatrapText : kOtherGeneralText));
  // Skips the redraw when the same general is reported again; the button, frame and label above
  // are updated regardless.
  if (general != currentSelect) {
    currentSelect = general;
    LocalChange(general, 0);
  }
}

void SatrapNewView::LocalChange(const Ptr<state::VTGeneralItem>& general, int flag) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (general && general->Data()) {
    const Ptr<VTQ_GeneralResponse>& record = general->Data();
    Ext::SetTexture(*table, SatrapPicture, record->General_id(),
                    static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr, 50);
    Ext::SetText(*table, SatrapName, record->Name().Str());
    ShowDesc(record->General_intro().Str());
    BaseExt::SetVisible(*table, EmptySatrap, false);
    BaseExt::SetVisible(*table, SatrapPicture, true);
    return;
  }
  // Reached only without a general that has a record. Appointing and dismissing show the empty
  // place, while changing keeps the picture already there.
  if (flag == AppointMode || flag == Dismissed) {
    BaseExt::SetVisible(*table, EmptySatrap, true);
    BaseExt::SetVisible(*table, SatrapPicture, false);
  } else if (flag == ChangeMode) {
    BaseExt::SetVisible(*table, SatrapPicture, true);
    BaseExt::SetVisible(*table, EmptySatrap, false);
  }
}

void SatrapNewView::ShowDesc(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, GeneralDesc, true);
  Ext::SetText(*table, GeneralDesc, text);
}

void SatrapNewView::ResetSelectState() {
  initGeneralItem = nullptr;
  currentSelect = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
    // Takes the frame off the card it was attached to and puts it back under the view itself.
    frame->SetParent(&cachedTransform(), false);
  }
  ShowDesc("");
  BaseExt::SetVisible(*table, SelectionFrame, false);
}

// Id 0 stands for dismissal and is sent when the sitting satrap is the one selected. It is also
// what goes out if no general with a record is selected.
void SatrapNewView::OnConfirm() {
  int32_t generalId = 0;
  if (!isCurrentSatrap) {
    generalId = currentSelect && currentSelect->Data() ? currentSelect->Data()->General_id() : 0;
    if (auto sound = ui::Service<ui::IAudioCtrl>()) {
      sound->Play(kConfirmSound, ui::IAudioCtrl::kSound, false, false);
    }
  }
  net::RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(AppointRequest, DungeonId(), generalId);
  // The request above has to be built before ResetSelectState, which clears currentSelect and with
  // it the id.
  const bool dismissing = isCurrentSatrap;
  ResetSelectState();
  if (dismissing) btnFlag = Dismissed;
  Ref<core::IVTRefData> table = RefData();
  Ext::StartAnimation(*table, ListClosesAnimation, false, false, Bind(this, [this] {
    Ref<core::IVTRefData> t = RefData();
    if (!t) return;
    BaseExt::SetVisible(*t, ListHost, false);
    BaseExt::SetVisible(*t, ClosedListMark, true);
    BaseExt::SetVisible(*t, ConfirmButton, false);
    // Evaluated when the animation ends, from btnFlag as it is then. After a dismissal only
    // AppointButton shows; otherwise ChangeButton, the name area and the garrison area do.
    const bool v = btnFlag != Dismissed;
    BaseExt::SetVisible(*t, ChangeButton, v);
    BaseExt::SetVisible(*t, AppointButton, !v);
    BaseExt::SetVisible(*t, SatrapNameArea, v);
    BaseExt::SetVisible(*t, GarrisonArea, v);
  }));
  // Runs without waiting for the animation callback, and with the new btnFlag, so a dismissal
  // switches to the empty place here.
  LocalChange(nullptr, btnFlag);
}

}  // namespace vt::world_map
