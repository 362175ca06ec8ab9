/*
 * Runs the detail screen of one general: it keeps the selection, shows his card, switches pages
 * and turns events into page updates or further screens. A change of selection goes through
 * CurrentSelectGeneralInfo, which refreshes the card, the current page and the buttons together.
 * Keys reach OnFunction, which acts on stepping, swapping and upgrading and otherwise makes a page
 * current. Card loading and animations end in bound callbacks, which look at the selection as it
 * is by then. Event handlers live from _OnStart to _OnDestroy, while the attribute listener is
 * also detached whenever the screen goes into the cache.
 */
#include "features/generals/hub/general_information_view.h"

#include <optional>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "features/generals/swap/general_match_view.h"
#include "features/generals/swap/general_swap_view.h"
#include "features/generals/weapons/general_equip_item.h"
#include "net/request_factory.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/general/star_record.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_manager.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "state/new_tag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Mode = ui::VTGeneralAbstractItem::Mode;
using messages::GeneralStarResponse;
using messages::VTQ_GeneralSwapResponse;

// What the hint of an attribute change looks like: first line, no icon, queued, floating.
constexpr uint8_t kHintIndex = 1;
constexpr int8_t kHintShowType = 2;
constexpr float kReframeSeconds = 2;
// The pages whose loading the hub does itself rather than through the registry.
constexpr int kFirstRegisteredKey = 12;

// The comparison is strict, so a general exactly at the threshold does not count. Null gives
// false, which lets callers pass a selection they have not checked.
bool Potential(const GeneralInformationView::Record& general, int32_t above) {
  return general && general->Potential() > above;
}

// Opens a screen by id and offers it records once it is there.
void OpenWith(int sceneId, std::initializer_list<Ptr<protocol::TBase>> records) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The array behind an initializer_list does not outlive the call, so the records are copied into
  // a vector that the later callback can own.
  std::vector<Ptr<protocol::TBase>> offered(records);
  screens->LoadAsync(sceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([offered](Ref<ui::IVTSceneViewer> v) {
                       Ref<ui::VTSceneViewerCore> view = RefCast<ui::VTSceneViewerCore>(v);
                       if (!view) return;
                       for (const Ptr<protocol::TBase>& record : offered) {
                         if (record) view->OfferRecord(record);
                       }
                     }));
}

}  // namespace

// ---- selection ----

void GeneralInformationView::Init(const List<Record>& generalResponses, const Record& clickGeneral,
                                  bool setDefaultPage) {
  // The list has to be stored before the selection is made, because the index of the clicked
  // general is looked up in it.
  _GeneralResponses = generalResponses;
  CurrentSelectGeneralInfo(clickGeneral, true, setDefaultPage);
}

// Selects a general by id and swaps the list for the manager's, so that previous and next step
// through that list. An unknown id leaves both the list and the selection as they were.
void GeneralInformationView::HandleGotoExtraEvent(int extraId) {
  Record general = state::GeneralMgr::Instance()->GetGeneralResponse(extraId);
  if (!general) return;
  _GeneralResponses = state::GeneralMgr::Instance()->GetGenerals();
  // A command that opens the hub on a general (a quest's "Go") shows him on the default page, as a
  // tap in the roster does; a page already shown stays.
  CurrentSelectGeneralInfo(general, true, true);
}

// Reads the message as the key code of a page. After the base class has had it, text that is no
// number, a key outside the page ranges or a page without a tab in the template changes nothing
// more. A general must already be selected.
void GeneralInformationView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewerNoneResponse::HandleGotoMsg(msg);
  const std::optional<int32_t> keyCode = TryParseInt32(msg);
  Ref<core::IVTRefData> table = RefData();
  if (!keyCode || !currentGeneral || !table) return;
  const int tab = PageTab(*keyCode);
  if (tab == 0) return;
  // The tab shows itself pressed, as a tap leaves it, and the page opens as its key opens it.
  Ext::SetToggleValue(*table, tab, true, false);
  OnFunction(*keyCode);
}

// Translates a key into the element id of its tab, since toggles are set by element id and not by
// key. Triggers without a UIToggle on their object are passed over, so an ordinary button sharing
// the key is not taken for a tab. Zero means that no tab was found.
int GeneralInformationView::PageTab(int keyCode) {
  const bool page = (keyCode >= FirstBasePage && keyCode <= LastBasePage) ||
                    (keyCode >= CombineKey && keyCode <= LastPageKey);
  Ref<core::IVTRefData> table = RefData();
  if (!page || !table) return 0;
  for (const auto& [id, trigger] : table->GetElements<ui::VTUIEventTrigger>()) {
    if (trigger && trigger->key == keyCode && trigger->Object().GetComponent<ui::UIToggle>()) {
      return id;
    }
  }
  return 0;
}

// The one place that assigns currentGeneral. Pass getCurrentIndex as false if currentIndex is
// already right, as Step does; setDefaultPage matters only while no page is current. Without a
// general or a table the former selection stays.
void GeneralInformationView::CurrentSelectGeneralInfo(const Record& general, bool getCurrentIndex,
                                                      bool setDefaultPage) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !general) return;
  currentGeneral = general;
  state::NewTagMgr::Instance()->SetExtraId(general->General_id());
  // A star-up still playing belongs to the earlier selection. With the id at zero, its result
  // opens with dispatch false and OnStarResultPlayed sends no event for it.
  upgradeGeneralId = 0;
  if (generalHalfItem) generalHalfItem->SetFrozen(false);
  BaseExt::SetVisible(*table, HighPotentialMark, Potential(general, kHighPotential));

  // The card comes from one of three places: the one already kept, one found under the mount, or
  // one loaded there. The first two are bound at once, the loaded one in OnCardLoaded.
  if (generalHalfItem) {
    BindCard(*generalHalfItem);
  } else if (engine::Transform* mount = table->GetEngineElementTransform(CardMount)) {
    Ref<ui::VTGeneralHalfImageItem> placed =
        mount->Object().GetComponentInChildren<ui::VTGeneralHalfImageItem>(true);
    if (placed) {
      // A card the template placed already.
      placed->SetMode(Mode::BigCard);
      BindCard(*placed);
      generalHalfItem = placed;
    } else if (!_loadingCard) {
      // The flag keeps further selections from starting a second load. If A is selected and then B
      // before the card arrives, OnCardLoaded binds B, the general current by then.
      _loadingCard = true;
      app::LoadUnder<ui::VTGeneralHalfImageItem>(kBigCard, *mount,
                                                 Bind(this, &GeneralInformationView::OnCardLoaded));
    }
  }

  // An open page is kept and given the new general, so stepping through the list leaves the player
  // on the same page.
  if (currentPage) {
    currentPage->SetGeneral(currentGeneral);
  } else if (setDefaultPage) {
    // The configured number is an element id, not a key: the trigger found on that element
    // supplies the key. If the template has no such element, no page is opened.
    const int button = app::ConstDict::Instance()->GetI32(kDefaultPageConst, kDefaultPageButton);
    Ref<ui::VTUIEventTrigger> trigger =
        table->Exist(button) ? table->GetEngineElement<ui::VTUIEventTrigger>(button) : nullptr;
    if (trigger) {
      Ext::SetToggleValue(*table, button, true, false);
      _OnFunction(trigger->key);
    }
  }
  if (getCurrentIndex) {
    currentIndex = _GeneralResponses ? _GeneralResponses.IndexOf(general) : -1;
  }
  // Visibility is settled before the layout, so that the row is arranged around the buttons now
  // shown.
  ButtonStateCheck();
  RepositionButtonRow();
}

void GeneralInformationView::OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card) {
  // Cleared even if no card came, so that the next selection can try to load one again.
  _loadingCard = false;
  if (!card) return;
  card->SetMode(Mode::BigCard);
  generalHalfItem = card;
  if (currentGeneral) BindCard(*card);
}

void GeneralInformationView::BindCard(ui::VTGeneralHalfImageItem& card) {
  card.SetGeneral(currentGeneral, true);
  if (Ref<core::IVTRefData> parts = card.RefData()) {
    Ext::StopAnimation(*parts, kCardBackAnimation, true);
  }
  // OnClickCard takes the handler off while the card turns. Setting it again here makes the card
  // respond after a selection made in mid-turn, without relying on the end callback of the
  // animation just stopped.
  card.SetClickEvent(Bind(this, &GeneralInformationView::OnClickCard));
}

// Moves through the list and wraps at both ends; only the sign of the argument counts. With three
// generals, next from 2 gives 0 and previous from 0 gives 2. From -1, the index used when there
// was no list position, next gives 0 and previous gives 2.
void GeneralInformationView::Step(int by) {
  // No opener hands an empty list; a press on one has nobody to show.
  const int count = _GeneralResponses ? _GeneralResponses.Count() : 0;
  if (count == 0) return;
  if (by < 0) {
    currentIndex = currentIndex <= 0 ? count - 1 : currentIndex - 1;
  } else {
    currentIndex = currentIndex >= count - 1 ? 0 : currentIndex + 1;
  }
  // The index is not looked up again, as it was just computed; a search would also send a record
  // listed twice back to its first position.
  CurrentSelectGeneralInfo(_GeneralResponses[currentIndex], false, true);
}

// ---- keys and pages ----

void GeneralInformationView::_OnFunction(int keyEvent) {
  // The window's close button closes the whole screen, whichever page is shown.
  if (keyEvent == CloseKey) return VTSceneViewerNoneResponse::OnBack();
  OnFunction(keyEvent);
}

// On a side page, back returns to the page last opened by its key instead of closing the screen.
// With no tab remembered, the base class handles it as usual.
void GeneralInformationView::OnBack() {
  Ref<core::IVTRefData> table = RefData();
  if (!_tabBeforeSidePage || !table) return VTSceneViewerNoneResponse::OnBack();
  // Copied out first, because OnFunction clears _tabBeforeSidePage when it opens a tabbed page.
  const int32_t tab = *_tabBeforeSidePage;
  OnFunction(_lastTabKey);
  Ext::SetToggleValue(*table, tab, true, false);
}

// Remembers the pressed tab and releases it while a side page is shown. A second call during the
// same visit returns at once, so the remembered tab is not lost. If no tab is pressed, nothing is
// remembered and OnBack leaves the screen.
void GeneralInformationView::LeaveTabsForSidePage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || _tabBeforeSidePage) return;
  for (int32_t tab : kPageTabs) {
    if (!table->Exist(tab) || !Ext::GetToggleValue(*table, tab)) continue;
    _tabBeforeSidePage = tab;
    Ext::SetToggleValue(*table, tab, false, false);
    return;
  }
}

void GeneralInformationView::OnFunction(int keyCode) {
  switch (keyCode) {
    case PreviousKey: return Step(-1);
    case NextKey: return Step(1);
    case SwapKey: return Swap();
    case UpgradeKey: return OpenUpgradeDialog();
    default: break;
  }
  const bool basePage = keyCode >= FirstBasePage && keyCode <= LastBasePage;
  // Page keys lie in two ranges, the base pages and CombineKey to LastPageKey. Other keys leave
  // here, before the tab memory is touched.
  if (!basePage && (keyCode < CombineKey || keyCode > LastPageKey)) return;
  if (keyCode == AwakenKey) {
    LeaveTabsForSidePage();
  } else {
    // Pages other than the awaken page count as tabbed: opening one ends the side page visit and
    // makes its key the one that OnBack returns to.
    _tabBeforeSidePage.reset();
    _lastTabKey = keyCode;
  }
  if (basePage) return switchBasePage(keyCode);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowSelectPanel(keyCode);
  // The keyed pages share the base pages' place: those go off screen meanwhile.
  ParkBasePages(0);
  if (keyCode == CombineKey) {
    // Looked up once and kept. UpdateGeneralStar later compares currentPage with this reference to
    // tell whether the combined page is showing.
    if (!combinePanel && table->Exist(CombinePage)) {
      combinePanel = table->GetEngineElement<ui::IGeneralPage>(CombinePage);
    }
    if (!combinePanel) return;
    currentPage = combinePanel;
    // Each opening of the combined page starts on its first tab.
    if (auto combined = dynamic_cast<GeneralCombinePanel*>(combinePanel.Get())) {
      combined->SetIsInit(false);
    }
    combinePanel->SetGeneral(currentGeneral);
    return;
  }
  // For a remaining key below 12, the panel switch and the parking above are all that happens;
  // currentPage stays the page it was.
  if (keyCode < kFirstRegisteredKey) return;
  pages_.Show(keyCode, *table, currentGeneral, Bind(this, &GeneralInformationView::OnPageShown));
}

// Takes over the page once pages_ reports it. Until then currentPage is still the former page, and
// a null report leaves it so.
void GeneralInformationView::OnPageShown(Ref<ui::IGeneralPage> page) {
  if (page) currentPage = page;
}

// Shows the area belonging to one key and hides the others. Keys below FirstWideKey use the
// container whose id equals the key; wide keys use the panel at ten times the key, so a wide key
// of 20 would show element 200. switchBasePage passes 0 to have them all hidden.
void GeneralInformationView::ShowSelectPanel(int triggerId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // panelId holds the wide panel shown last, so hiding that single element is enough before
  // another is shown.
  if (panelId) {
    BaseExt::SetVisible(*table, *panelId, false);
    panelId.reset();
  }
  for (int container = CombineContainer; container <= LastContainer; ++container) {
    if (table->Exist(container)) {
      BaseExt::SetVisible(*table, container, triggerId < FirstWideKey && container == triggerId);
    }
  }
  if (triggerId >= FirstWideKey && triggerId <= LastPageKey) {
    panelId = triggerId * 10;
    BaseExt::SetVisible(*table, *panelId, true);
  }
}

// A base page's element id is its key, so the same number serves for parking and for lookup. If
// the template lacks the page, currentPage becomes null, and a later selection with setDefaultPage
// can open the default page.
void GeneralInformationView::switchBasePage(int keyCode) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowSelectPanel(0);
  ui::GeneralPageCache::HideContainers(*table);
  ParkBasePages(keyCode);
  currentPage =
      table->Exist(keyCode) ? table->GetEngineElement<ui::IGeneralPage>(keyCode) : nullptr;
  if (currentPage && currentGeneral) currentPage->SetGeneral(currentGeneral);
}

// Puts the page with the given id at the origin and the other base pages at hidePos; 0 parks them
// all.
void GeneralInformationView::ParkBasePages(int shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int page = FirstBasePage; page <= LastBasePage; ++page) {
    if (!table->Exist(page)) continue;
    // Hidden base pages stay active off screen, so their listeners keep them current.
    BaseExt::SetPosition(*table, page, page == shown ? glm::dvec3(0) : hidePos, true);
  }
}

// A button needs three things to show: a place in the template, a function in the Normal state,
// and a fitting general. For awakening that means potential above kAwakenPotential, for swapping
// just a selected general.
void GeneralInformationView::ButtonStateCheck() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto open = [&](int button) {
    if (!table->Exist(button)) return false;
    const int function = Ext::GetFunctionId(*table, button);
    return resources::GuideManager::Instance()->GetFunctionState(function) ==
           ui::VTUITriggerState::Normal;
  };
  BaseExt::SetVisible(*table, AwakenButton,
                      open(AwakenButton) && Potential(currentGeneral, kAwakenPotential));
  BaseExt::SetVisible(*table, SwapButton, open(SwapButton) && currentGeneral != nullptr);
}

void GeneralInformationView::RepositionButtonRow() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, ButtonRow, true, true, true);
}

void GeneralInformationView::RepositionFrame() {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::Reposition(*table, ButtonRowFrame, true, true, true);
  }
}

void GeneralInformationView::OnClickCard(Ref<ui::VTGeneralAbstractItem> card) {
  if (!card) return;
  // Taken off before the turn starts, so that a second tap cannot start another one while the
  // first plays. The end callback of either animation puts it back.
  card->SetClickEvent(nullptr);
  Ref<core::IVTRefData> parts = card->RefData();
  Ref<core::IVTRefData> table = RefData();
  if (!parts || !table) return;
  Ref<ui::VTGeneralAbstractItem> keep = card;
  // The visibility of this part decides which way the card turns, so no separate flag has to be
  // kept in step. One direction hides both buttons at its start; the other brings back those that
  // qualify, after it has ended.
  if (BaseExt::GetVisible(*parts, kCardBackPart, true)) {
    BaseExt::SetVisible(*table, AwakenButton, false);
    BaseExt::SetVisible(*table, SwapButton, false);
    Ext::StartAnimation(*parts, kCardBackAnimation, true, true, Bind(this, [this, keep] {
      if (keep) keep->SetClickEvent(Bind(this, &GeneralInformationView::OnClickCard));
    }));
    return;
  }
  Ext::StartAnimation(*parts, kCardFrontAnimation, true, true, Bind(this, [this, keep] {
    if (keep) keep->SetClickEvent(Bind(this, &GeneralInformationView::OnClickCard));
    ButtonStateCheck();
  }));
}

void GeneralInformationView::ClickGeneralFriend(int code) {
  (void)code;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!generalHalfItem || !screens) return;
  // Read before the load and captured by value, so a selection changed while the screen opens does
  // not alter whose matches are asked for.
  const int32_t generalId = generalHalfItem->GeneralId();
  screens->LoadAsync(
      GeneralMatchView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([generalId](Ref<ui::IVTSceneViewer> viewer) {
        if (auto view = RefCast<GeneralMatchView>(viewer)) {
          view->SetMatchGeneralId(generalId);
        }
      }));
}

void GeneralInformationView::OnClickMatch() {
  ClickGeneralFriend(0);
}

void GeneralInformationView::Swap() {
  if (!currentGeneral) return;
  // A deep copy, kept until the candidates arrive: the swap view then opens with the general as he
  // was when the player asked, even if another has been selected meanwhile.
  swapGeneral = app::Utils::DeepCopyByBin(currentGeneral);
  net::RequestFactory::SendVTQ_GeneralSwapRequest(kSwapAsk, currentGeneral->General_id(), 0);
}

void GeneralInformationView::OpenUpgradeDialog() {
  if (!currentGeneral) return;
  OpenWith(kUpgradeDialog, {currentGeneral});
}

// ---- events ----

Ptr<app::OutEventParam> GeneralInformationView::OnSwapAnswer(
    const Ptr<app::InputEventParam>& param) {
  auto answer = param ? param->GetParam<Ptr<VTQ_GeneralSwapResponse>>(0) : nullptr;
  if (!answer) return nullptr;
  switch (answer->RespType()) {
    case SwapDone:
      if (answer->GeneralResponse()) {
        resources::DialogMgr::Instance()->SetData(answer->GeneralResponse(), kGeneralChangeDialog,
                                                  std::string(), 0);
        // The selection does not change here; the page is given the same general again so that it
        // takes up the outcome of the swap.
        if (currentPage) currentPage->SetGeneral(currentGeneral);
      }
      break;
    case SwapList:
      // A candidate list that arrives while the swap view is not open is dropped.
      if (resources::SceneMgr::Instance()->Get(GeneralSwapView::kSceneId)) {
        GeneralSwapView::ShowCandidates(answer->GeneralSwapInfoList());
      }
      break;
    case SwapCandidates:
      // swapGeneral also marks a request still waiting for its answer. Clearing it after use means
      // that a repeated answer does not open the view again.
      if (swapGeneral) {
        GeneralSwapView::Open({swapGeneral, answer->Resource(), GeneralSwapView::kSceneId});
        swapGeneral = nullptr;
      }
      break;
    default: break;
  }
  return nullptr;
}

Ptr<app::OutEventParam> GeneralInformationView::OnUpgradeEvent(const Ptr<app::InputEventParam>&) {
  OpenUpgradeDialog();
  return nullptr;
}

Ptr<app::OutEventParam> GeneralInformationView::OnSelectGeneral(
    const Ptr<app::InputEventParam>& param) {
  auto general = param ? param->GetParam<Record>(0) : nullptr;
  // The index is looked up because the picked general can stand anywhere in the list. No default
  // page is forced, so the current page simply receives him.
  if (general) CurrentSelectGeneralInfo(general, true, false);
  return nullptr;
}

// One number carries two kinds of message: kResultClosed plays the star result on this screen, and
// other values set the card's frozen state, true for kFreeze and false for the rest. A missing
// parameter counts as 0.
Ptr<app::OutEventParam> GeneralInformationView::UpgradeGeneral_Frozen(
    const Ptr<app::InputEventParam>& param) {
  const int value = param ? param->GetParam<int>(0) : 0;
  if (value != kResultClosed) {
    if (generalHalfItem) generalHalfItem->SetFrozen(value == kFreeze);
    return nullptr;
  }
  // The cast asks whether the current page also implements the weapon star interface. It gives
  // null for other pages and when no page is current, so no page id has to be checked.
  if (auto weapons = dynamic_cast<IWeaponStarPage*>(currentPage.Get())) weapons->LockButton();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  BaseExt::SetVisible(*table, StarLevelUpResult, true);
  if (table->Exist(StarLevelUpResult)) {
    Ext::StartAnimation(*table, StarLevelUpResult, true, true,
                        Bind(this, &GeneralInformationView::OnStarResultPlayed));
  }
  if (!table->Exist(StarLevelUpResult) || !Ext::IsPlayingAnimation(*table, StarLevelUpResult)) {
    // Without the animation the card would stay frozen: its end comes at once.
    OnStarResultPlayed();
  }
  return nullptr;
}

// Ends a star-up, whether the animation has played or was missing. The event goes out only if the
// awaited general is still the selected one. Once the id is cleared, another run unfreezes the
// card again but sends nothing.
void GeneralInformationView::OnStarResultPlayed() {
  if (generalHalfItem) generalHalfItem->SetFrozen(false);
  if (upgradeGeneralId != 0 && currentGeneral && upgradeGeneralId == currentGeneral->General_id()) {
    app::GameEventManager::Instance()->Dispatch(kStarResultDoneEvent);
    upgradeGeneralId = 0;
  }
}

Ptr<app::OutEventParam> GeneralInformationView::UpgradeGeneralFakeLevel(
    const Ptr<app::InputEventParam>& param) {
  // The level is passed to the card alone; the record in currentGeneral keeps its own.
  if (generalHalfItem && param) generalHalfItem->ShowLevel(param->GetParam<int32_t>(0));
  return nullptr;
}

// Decides when a star result opens and whether it is to send an event. A weapon page showing
// another general gets no animation and the result opens at once without dispatch; a weapon page
// on the same general plays first. With other pages the result opens directly.
void GeneralInformationView::UpdateGeneralStar(const Ptr<GeneralStarResponse>& resp) {
  if (!resp) return;
  if (auto weapons = dynamic_cast<IWeaponStarPage*>(currentPage.Get())) {
    if (weapons->PageGeneralId() != resp->General_id()) return OpenResult(resp, false);
    upgradeGeneralId = resp->General_id();
    // The ids are compared when the animation ends, not when it starts. For a star of general 12
    // the id noted is 12 and the result opens with dispatch true; if another selection has reset
    // the id to 0 meanwhile, it opens with false.
    weapons->PlayUpgradeAnim(
        Bind(this, [this, resp] { OpenResult(resp, upgradeGeneralId == resp->General_id()); }));
    return;
  }
  if (currentGeneral && currentGeneral->General_id() == resp->General_id() && currentPage &&
      currentPage == combinePanel) {
    upgradeGeneralId = resp->General_id();
  }
  OpenResult(resp, upgradeGeneralId != 0);
}

void GeneralInformationView::OpenResult(const Ptr<GeneralStarResponse>& resp, bool dispatch) {
  if (openWeaponResult) openWeaponResult(resp, dispatch);
}

void GeneralInformationView::UpdateDiffAttribute(const Ptr<state::DiffAttribute>& item) {
  // Changes to generals other than the one on screen are passed over, so a hint is not read as
  // belonging to the wrong one.
  if (!item || !currentGeneral || item->generalId != currentGeneral->General_id()) return;
  AddHint(item->GetText(), kHintIndex, 0, true, kHintShowType, 0);
}

void GeneralInformationView::OnHandleSignal(const std::any& arg) {
  // The pointer form of any_cast returns null for another type instead of throwing, so unrelated
  // signals are ignored.
  const auto* level = std::any_cast<ui::VTGCMemLevel>(&arg);
  if (!level) return;
  pages_.OnMemoryLevel(*level, IsInCache());
}

// ---- life ----

void GeneralInformationView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  RepositionButtonRow();
  ui::VTSimpleSignals::Instance()->Add(*this, typeid(ui::VTGCMemLevel));
  state::DiffAttributeMgr::Instance()->Register(this);
  // Tells _OnDestroy that the handlers were registered; a screen destroyed before it started skips
  // their removal.
  registered_ = true;
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::General_Frozen,
                   Bind(this, &GeneralInformationView::UpgradeGeneral_Frozen));
  events->Register(VTQGeneralUpgradePage::kFakeLevelEvent,
                   Bind(this, &GeneralInformationView::UpgradeGeneralFakeLevel));
  events->Register(GeneralConsumePanel::kPickGeneralEvent,
                   Bind(this, &GeneralInformationView::OnSelectGeneral));
  events->Register(app::GameEventConst::GENERAL_SWAP,
                   Bind(this, &GeneralInformationView::OnSwapAnswer));
  events->Register(GeneralEquipItem::kOpenLevelUpEvent,
                   Bind(this, &GeneralInformationView::OnUpgradeEvent));
}

void GeneralInformationView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewerNoneResponse::_OnForceground(topViewerIsfullScreen);
  if (currentPage) currentPage->OnForceground();
  RepositionFrame();
  // The frame is laid out at once and again two seconds later, which takes in size changes made
  // after the screen came forward.
  core::VTTickHelper::Waitfor(Bind(this, &GeneralInformationView::RepositionFrame), kReframeSeconds,
                              this);
}

void GeneralInformationView::_OnBackground(bool topViewerIsfullScreen, int topSceneId) {
  VTSceneViewerNoneResponse::_OnBackground(topViewerIsfullScreen, topSceneId);
  if (currentPage) currentPage->OnBackground();
}

// A cached screen lives on, so it stops listening for attribute changes here; otherwise it would
// go on adding hints while put away. The game event handlers stay registered until _OnDestroy.
void GeneralInformationView::_OnCachePush() {
  state::NewTagMgr::Instance()->SetExtraId(0);
  state::DiffAttributeMgr::Instance()->Unregister(this);
  VTSceneViewerNoneResponse::_OnCachePush();
}

void GeneralInformationView::_OnCachePop() {
  VTSceneViewerNoneResponse::_OnCachePop();
  state::DiffAttributeMgr::Instance()->Register(this);
  // With the page forgotten, the next selection that asks for the default page opens it, instead
  // of staying on the page shown before the screen was cached.
  currentPage = nullptr;
}

void GeneralInformationView::_OnDestroy() {
  // Each HasInstance check covers a teardown in which the singleton is gone before the screen, so
  // that it is not asked for again.
  if (ui::VTSimpleSignals::HasInstance()) {
    ui::VTSimpleSignals::Instance()->Remove(*this, typeid(ui::VTGCMemLevel));
  }
  if (state::DiffAttributeMgr::HasInstance()) state::DiffAttributeMgr::Instance()->Unregister(this);
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(0);
  // Only this hub's own handlers go: the pages and views that hear the same events keep theirs.
  if (registered_ && app::GameEventManager::HasInstance()) {
    // Handlers are identified by event and by a new Bind of the same object and method. These five
    // pairs must therefore mirror those in _OnStart; a handler added there needs its removal here.
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::General_Frozen,
                       Bind(this, &GeneralInformationView::UpgradeGeneral_Frozen));
    events->UnRegister(VTQGeneralUpgradePage::kFakeLevelEvent,
                       Bind(this, &GeneralInformationView::UpgradeGeneralFakeLevel));
    events->UnRegister(GeneralConsumePanel::kPickGeneralEvent,
                       Bind(this, &GeneralInformationView::OnSelectGeneral));
    events->UnRegister(app::GameEventConst::GENERAL_SWAP,
                       Bind(this, &GeneralInformationView::OnSwapAnswer));
    events->UnRegister(GeneralEquipItem::kOpenLevelUpEvent,
                       Bind(this, &GeneralInformationView::OnUpgradeEvent));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void GeneralInformationView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralInformationView>(
      [](engine::ComponentDescriber<GeneralInformationView>& d) {
        ui::DescribeScreen(d);
        // Templates call this method by the text name, which leads to OnClickMatch, the form
        // without an argument, and not to the method spelled the same. Changing the text would cut
        // off templates that use it.
        d.Method("ClickGeneralFriend", &GeneralInformationView::OnClickMatch);
      });
}

}  // namespace vt::generals
