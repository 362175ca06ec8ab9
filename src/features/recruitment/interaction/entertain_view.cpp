/*
 * Runs a tab of generals in lockable rows, with its prices, free counts, rewards and a preview
 * panel. Each key sends a request, and _OnInit redraws just the parts that the answer's type
 * concerns. The locked ids live in the tab's lockGenerals: rows change it through their
 * LockCallback, and the refresh and lock requests carry it to the server. Rows show generals from
 * the general store and follow their card's attribute changes. A once-a-second Tick counts
 * tickTime down and asks for a fresh load at zero. The preview panel is loaded on first use and
 * destroyed when the tab is disabled.
 */
#include "features/recruitment/interaction/entertain_view.h"

#include <algorithm>
#include <string>

#include "app/events/second_updater.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/loaded_part_ranking.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::recruitment {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using General = Ptr<messages::VTQ_GeneralResponse>;
using Mode = ui::VTGeneralAbstractItem::Mode;

constexpr auto kEntertainAnswer = static_cast<int16_t>(messages::ResponseId::Entertain);
constexpr int kOwnedText = 6068;
constexpr int kNotOwnedText = 6069;
constexpr int kCountText = 1005;
constexpr int kNoFreeEntertainText = 6065;
constexpr int kFreeTimesText = 7024;
constexpr int kRefusedText = 6067;
constexpr int kRefusedPriority = 60;
// The prices stand beside their buttons, so their cells are drawn large enough for the amounts
// to read.
constexpr float kCostCellScale = 0.7f;
constexpr int kPreviewPriority = 50;
// State 0 reads as owned and every other state as not owned; only state 1 adds the token count to
// the row.
constexpr int8_t kOwnedState = 0;
constexpr int8_t kKnownState = 1;
// Of the changes a card reports, only these two make its row rewrite its texts.
constexpr auto kStateAttribute = static_cast<messages::GeneralAttribute>(33);
constexpr auto kSoulAttribute = static_cast<messages::GeneralAttribute>(602);

// Without a list the request carries null locks; only the refresh and lock requests pass one.
void Send(int8_t reqType, List<int32_t> locks = nullptr) {
  net::RequestFactory::SendVTQ_EntertainRequest(reqType, std::move(locks));
}

void SetFormat(core::IVTRefData& table, int id, int text, const FormatArg& a) {
  const FormatArg args[] = {a};
  Ext::SetConstTextFormat(table, id, text, args);
}

// Shows a gold cost in the cells that `cells` keeps, loading them under `mountId` the first time.
void ShowGold(EntertainTabView& view, Ref<ui::ConsumablePrefabControl> EntertainTabView::* cells,
              int mountId, const Ptr<messages::VTQ_ResourceResponse>& cost) {
  // Cells that are already loaded keep their pivot and scale, so a new price only needs a rebuild.
  if (view.*cells) return (view.*cells)->Build(cost);
  Ref<core::IVTRefData> table = view.RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(mountId) : nullptr;
  if (!mount) return;
  // `cells` is a pointer to member, not an address inside the view, so the callback reaches the
  // field through `self` and only after checking that the view is still there.
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(mount),
                                [self = Ref<EntertainTabView>(&view), cells,
                                 cost](const Ref<ui::ConsumablePrefabControl>& loaded) {
                                  if (!self || !loaded) return;
                                  (*self).*cells = loaded;
                                  loaded->StylePivot(ui::Pivot::BottomRight);
                                  loaded->StyleItemScale(kCostCellScale);
                                  loaded->Build(cost);
                                });
}

}  // namespace

// Preview. ---------------------------------------------------------------------------------------

void EntertainPreviewPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(kOpenGroup)) Ext::StartAnimation(*table, kOpenGroup, false, true);
}

// Undoes what ShowCard changed, so a card that outlives the panel has its foot part back and no
// not-owned mark.
void EntertainPreviewPanel::_OnDestroy() {
  for (const Ref<ui::VTGeneralHalfImageItem>& card : cards) {
    if (!card) continue;
    card->SetVisible(CardFootPart, true);
    card->SetVisible(NotOwnedPart, false);
  }
  VTRefComponentView::_OnDestroy();
}

// Looks the ids up in the general store and drops those it does not know: ids 3, 5 and 7 with 5
// unknown give two cards. Cards filled this way never carry the not-owned mark.
void EntertainPreviewPanel::Init(const List<int32_t>& generalIds) {
  std::vector<General> generals;
  auto store = state::GeneralMgr::Instance();
  for (int32_t id : generalIds) {
    if (General general = store->GetGeneralResponse(id)) generals.push_back(general);
  }
  Init(generals, false);
}

// Reuses the cards from earlier fills by position and loads only what is lacking. With three cards
// held, two generals hide the third card, while five generals fill the three and load two more.
void EntertainPreviewPanel::Init(const std::vector<General>& generals, bool showNotHaveTip) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* list = table ? table->GetEngineElementTransform(CardList) : nullptr;
  if (!list) return;
  // Surplus cards are switched off and kept, so a longer list later can use them without loading.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (cards[i]) cards[i]->Object().SetActive(i < generals.size());
  }
  for (std::size_t i = 0; i < generals.size(); ++i) {
    if (i < cards.size() && cards[i]) {
      ShowCard(*cards[i], generals[i], showNotHaveTip);
      continue;
    }
    // The general and the flag are copied into the callback, because the list may be gone when the
    // card arrives; the overload taking ids passes a local vector.
    app::LoadUnder<ui::VTGeneralHalfImageItem>(
        kCardComponent, *list,
        Bind(this,
             [this, general = generals[i], showNotHaveTip](Ref<ui::VTGeneralHalfImageItem> card) {
               if (!card) return;
               cards.push_back(card);
               ShowCard(*card, general, showNotHaveTip);
               if (Ref<core::IVTRefData> parts = RefData()) Ext::Reposition(*parts, CardList);
             }));
  }
  // Lays out the cards already present; a card that loads later lays the list out again on
  // arrival.
  Ext::Reposition(*table, CardList);
}

// `general` must not be null, as its state is read when the mark is asked for. The mark needs both
// the flag and a state other than owned.
void EntertainPreviewPanel::ShowCard(ui::VTGeneralHalfImageItem& card, const General& general,
                                     bool showNotHaveTip) {
  card.SetMode(Mode::EntertainGeneral);
  card.SetGeneral(general, false);
  card.SetVisible(CardFootPart, false);
  card.SetVisible(NotOwnedPart, showNotHaveTip && general->State() != kOwnedState);
}

void EntertainPreviewPanel::SetTitle(const std::string& value) {
  Ref<core::IVTRefData> table = RefData();
  // The label's own text serves as the pattern, so a template with an empty title keeps it empty.
  const std::string* pattern = table ? Ext::GetText(*table, TitleLabel) : nullptr;
  if (!pattern || pattern->empty()) return;
  // Copied because `pattern` points at text held elsewhere, and the SetText below replaces the
  // label's text.
  const std::string format = *pattern;
  const FormatArg args[] = {value};
  Ext::SetText(*table, TitleLabel, FormatArgs(format, args));
}

// The panel is only deactivated, so its cards remain for the next opening. With a closing group
// this waits for the animation's callback; without one it happens at once.
void EntertainPreviewPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  Callback<void()> hide = Bind(this, [this] { Object().SetActive(false); });
  if (table && table->Exist(kCloseGroup))
    return (void)Ext::StartAnimation(*table, kCloseGroup, false, true, hide);
  hide();
}

// Any key of the panel closes it.
void EntertainPreviewPanel::_OnFunction(int) {
  Hide();
}

void EntertainPreviewPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EntertainPreviewPanel>(
      [](engine::ComponentDescriber<EntertainPreviewPanel>&) {});
}

// Rows. ------------------------------------------------------------------------------------------

void EntertainItem::_OnStart() {
  VTRefBehaviour::_OnStart();
  // Draws the marks from isClick at the start, so the template's own visibility for them does not
  // matter.
  ShowLock();
}

// Gives the card back the foot part that OnCard hid.
void EntertainItem::_OnDestroy() {
  if (generalItem) generalItem->SetVisible(kCardFootPart, true);
  VTRefBehaviour::_OnDestroy();
}

// Stores the general before anything else because the load callback reads Response instead of a
// captured copy. If Init runs for one general and then for another while the card is loading, one
// card is loaded and it shows the second. The texts do not wait for the card.
void EntertainItem::Init(const General& general) {
  Response = general;
  ShowStateTexts();
  if (generalItem) return OnCard(generalItem);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CardMount) : nullptr;
  // A load under way is not started again; its callback will pick up the newest general.
  if (!mount || loadingCard) return;
  loadingCard = true;
  app::LoadUnder<ui::VTGeneralHalfImageItem>(
      kCardComponent, *mount, Bind(this, [this](Ref<ui::VTGeneralHalfImageItem> card) {
        // Cleared before the null check, so that after a failed load a later Init can try again.
        loadingCard = false;
        if (!card) return;
        generalItem = card;
        OnCard(card);
      }));
}

// Runs for every Init, not just the first, so the click and attribute handlers always belong to
// the general now in the row.
void EntertainItem::OnCard(Ref<ui::VTGeneralHalfImageItem> card) {
  if (!card || !Response) return;
  card->SetMode(Mode::EntertainGeneral);
  card->SetVisible(kCardFootPart, false);
  card->SetGeneral(Response, true);
  // The click handler holds only the id, so it needs neither the row nor its Response.
  const int32_t id = Response->General_id();
  card->SetClickEvent(Unbound<void(Ref<ui::VTGeneralAbstractItem>)>(
      [id](Ref<ui::VTGeneralAbstractItem>) { state::GeneralMgr::OpenGeneralView(id); }));
  // The card follows the general store; the row's texts follow the card.
  card->OnAttributeChange = Bind(this, [this](ui::VTGeneralAbstractItem::Attribute attribute,
                                              ui::VTGeneralAbstractItem::ValueType,
                                              const std::any&) {
    if (attribute != kStateAttribute && attribute != kSoulAttribute) return;
    if (Response) {
      // Takes the store's current record so that the texts show the new state. If the store has
      // none, the row keeps the one it had.
      if (General held = state::GeneralMgr::Instance()->GetGeneralResponse(Response->General_id()))
        Response = held;
    }
    ShowStateTexts();
  });
}

// Writes the owned or not-owned text, and for state 1 also how many tokens the player has against
// how many are needed: 3 in the bag with 10 asked passes 3 and 10 to the format. Any other state,
// or a token without item detail, leaves the count empty.
void EntertainItem::ShowStateTexts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  Ext::SetConstText(*table, StateLabel,
                    Response->State() == kOwnedState ? kOwnedText : kNotOwnedText);
  // Cleared first, since every early return below relies on the count being empty already.
  Ext::SetText(*table, TokenLabel, "");
  const auto& token = Response->ItemResource();
  if (Response->State() != kKnownState || !token || !token->ItemDetail()) return;
  const int32_t have =
      state::PlayerBagMgr::Instance()->GetItemNumByK2(token->ItemDetail()->ItemId());
  const FormatArg args[] = {have, token->Num()};
  Ext::SetConstTextFormat(*table, TokenLabel, kCountText, args);
}

// Flips the row first and passes the new value to the tab, which decides. If the tab refuses, a
// message opens and the flip is undone, so isClick ends as it began. A row without a callback
// ignores the tap.
void EntertainItem::ToggleLock() {
  if (!LockCallback) return;
  isClick = !isClick;
  if (!LockCallback(isClick, Ref<EntertainItem>(this))) {
    resources::DialogMgr::Instance()->OpenMessage(
        kRefusedText, true, resources::DialogMgr::kMessageDialog, kRefusedPriority);
    isClick = !isClick;
  }
  ShowLock();
}

// Does not tell the tab, so whoever calls this must also take the id out of lockGenerals;
// ShowGenerals clears the list before it resets the rows.
void EntertainItem::ResetLock() {
  isClick = false;
  ShowLock();
}

void EntertainItem::ShowLock() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Base::SetVisible(*table, LockMark, isClick);
  Base::SetVisible(*table, LockMarkTwo, isClick);
}

void EntertainItem::_OnFunction(int keyEvent) {
  if (keyEvent == LockKey) ToggleLock();
}

void EntertainItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EntertainItem>([](engine::ComponentDescriber<EntertainItem>& d) {
    d.Method("ResetLock", &EntertainItem::ResetLock);
  });
}

// The tab. ---------------------------------------------------------------------------------------

void EntertainTabView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Registered on awake, ahead of the first load request in _OnStart, so the handler is in place
  // when the answer comes.
  _OnRegisterResponseHandler(kEntertainAnswer);
}

void EntertainTabView::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) Base::SetVisible(*table, HiddenPart, false);
  Send(LoadReq);
  app::SecondUpdater::Register(Bind(this, &EntertainTabView::Tick));
}

void EntertainTabView::_OnDisable() {
  // The panel object is destroyed and the reference dropped, so a preview answer that comes later
  // finds no panel and is ignored, and the next opening loads a new one.
  if (previewPanel)
    previewPanel->Object().Scene().Destroy(Ref<engine::SceneObject>(&previewPanel->Object()));
  previewPanel = nullptr;
  VTRefThriftComponentView::_OnDisable();
}

void EntertainTabView::_OnDestroy() {
  _OnUnregisterResponseHandler(kEntertainAnswer);
  // Must name the same object and method as the binding registered in _OnStart.
  app::SecondUpdater::Unregister(Bind(this, &EntertainTabView::Tick));
  VTRefThriftComponentView::_OnDestroy();
}

void EntertainTabView::OnParseResponse(const core::ResponseWrapper& resp) {
  if (resp.responseType == kEntertainAnswer) SetTBase(resp.response);
}

void EntertainTabView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case EntertainKey: return Send(EntertainReq);
    // The refresh carries the locked ids along, while entertaining sends no list.
    case RefreshKey: return Send(RefreshReq, lockGenerals);
    case PreviewKey: return OpenPreview();
    default: return;
  }
}

// The request for the preview's generals goes out only when there is a panel to fill, since
// _OnInit drops the answer otherwise. A held panel is switched on and asked for at once; a new one
// is asked for in OnPreviewLoaded.
void EntertainTabView::OpenPreview() {
  if (previewPanel) {
    previewPanel->Object().SetActive(true);
    return Send(PreviewReq);
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PreviewMount) : nullptr;
  // Further taps during the load do nothing, so only one panel is made.
  if (!mount || loadingPreview) return;
  loadingPreview = true;
  app::LoadUnder<EntertainPreviewPanel>(EntertainPreviewPanel::kComponentId, *mount,
                                        Bind(this, &EntertainTabView::OnPreviewLoaded),
                                        app::VTLResType::PrefabUIComponent, kPreviewPriority);
}

void EntertainTabView::OnPreviewLoaded(Ref<EntertainPreviewPanel> panel) {
  // Reset even when the load failed, so the next tap can try again.
  loadingPreview = false;
  if (!panel) return;
  previewPanel = panel;
  Send(PreviewReq);
}

// Answers reuse the request numbers as their types. Optional fields are shown only when their flag
// is set, so a partial answer leaves the other texts and prices standing.
void EntertainTabView::_OnInit() {
  const Ptr<messages::EntertainResponse>& record = VTThriftData();
  if (!record) return;
  const auto& r = *record;
  switch (r.RespType()) {
    case LoadReq: {
      ShowEntertainCost(r);
      ShowRefreshCost(r);
      if (r.__isset.tip_1) Ext::SetText(*RefData(), TipOneLabel, r.Tip_1().Str());
      ShowFreeEntertains(r);
      // The full load is the only answer that sets the countdown.
      if (r.__isset.free_time) tickTime = r.Free_time();
      ShowFreeRefreshes(r);
      if (r.__isset.tip_2) Ext::SetText(*RefData(), TipTwoLabel, r.Tip_2().Str());
      return ShowGenerals(r);
    }
    case EntertainReq:
      ShowEntertainCost(r);
      if (r.__isset.tip_1) Ext::SetText(*RefData(), TipOneLabel, r.Tip_1().Str());
      ShowFreeEntertains(r);
      return ShowRewards(r);
    case RefreshReq:
      ShowGenerals(r);
      ShowRefreshCost(r);
      return ShowFreeRefreshes(r);
    case PreviewReq:
      if (r.__isset.general_id_list && r.General_id_list() && previewPanel)
        previewPanel->Init(r.General_id_list());
      return;
    // A change of locks brings back nothing but the refresh price.
    case LockReq: return ShowRefreshCost(r);
    default: return;
  }
}

// An unset or null cost keeps the price already shown.
void EntertainTabView::ShowEntertainCost(const messages::EntertainResponse& r) {
  if (!r.__isset.need_gold || !r.Need_gold()) return;
  ShowGold(*this, &EntertainTabView::entertainCost, EntertainCostMount, r.Need_gold());
}

void EntertainTabView::ShowRefreshCost(const messages::EntertainResponse& r) {
  if (!r.__isset.refesh_gold || !r.Refesh_gold()) return;
  ShowGold(*this, &EntertainTabView::refreshCost, RefreshCostMount, r.Refesh_gold());
}

// Below 1 the label says that no free turn is left; from 1 up it shows the number.
void EntertainTabView::ShowFreeEntertains(const messages::EntertainResponse& r) {
  if (!r.__isset.free_times) return;
  Ref<core::IVTRefData> table = RefData();
  if (r.Free_times() < 1)
    return (void)Ext::SetConstText(*table, FreeEntertainLabel, kNoFreeEntertainText);
  SetFormat(*table, FreeEntertainLabel, kFreeTimesText, r.Free_times());
}

// Unlike the free entertains, a count below 1 empties this label instead of showing a text.
void EntertainTabView::ShowFreeRefreshes(const messages::EntertainResponse& r) {
  if (!r.__isset.free_refesh_times) return;
  Ref<core::IVTRefData> table = RefData();
  if (r.Free_refesh_times() < 1) return (void)Ext::SetText(*table, FreeRefreshLabel, "");
  SetFormat(*table, FreeRefreshLabel, kFreeTimesText, r.Free_refesh_times());
}

// Serves both the full load and the refresh. Ids the store does not know are left out, so there
// may be fewer rows than ids. After a refresh the rows get their generals but keep their lock
// marks; only a full load touches the locks.
void EntertainTabView::ShowGenerals(const messages::EntertainResponse& r) {
  if (!r.__isset.general_id_list || !r.General_id_list()) return;
  auto store = state::GeneralMgr::Instance();
  auto generals = List<General>::Make();
  for (int32_t id : r.General_id_list()) {
    if (General general = store->GetGeneralResponse(id)) generals.Add(general);
  }
  // Null when the answer names no lock list, which a full load treats the same as an empty one.
  const List<int32_t> locks = r.__isset.lock_general_id_list ? r.Lock_general_id_list() : nullptr;
  const bool full = r.RespType() == LoadReq;
  // A full state that locks nobody unlocks every row, so the next refresh sends no lock the
  // player no longer sees.
  const bool noLocks = full && (!locks || locks.Count() == 0);
  if (noLocks) lockGenerals.Clear();
  Ref<core::IVTRefData> table = RefData();
  Ext::UpdateListRef<EntertainItem, General>(
      *table, RowList, RowTemplate, heroListItems, generals,
      [this, locks, full, noLocks](EntertainItem& row, const General& general) {
        // The callback must be set before ToggleLock below, which does nothing without one. It
        // checks the tab first, since a row may call it after the tab has gone.
        row.LockCallback = [self = Ref<EntertainTabView>(this)](bool lock,
                                                                Ref<EntertainItem> item) {
          return self && self->Lock(lock, item);
        };
        // Has to come before the locking, because Lock reads the general's id from the row's
        // Response.
        row.Init(general);
        if (!full) return;
        if (noLocks) return row.ResetLock();
        // A full reload keeps the rows already locked; a listed general's row locks as if tapped,
        // and a row of a general not listed keeps its state.
        if (locks.Contains(general->General_id()) && !row.isClick) return row.ToggleLock();
      },
      Bind(this, [this] {
        if (Ref<core::IVTRefData> rows = RefData()) Ext::Reposition(*rows, RowList);
      }));
}

// Keeps lockGenerals in step with the rows and answers whether the change stands; the row undoes
// its flip on false. Unlocking is always granted, and a row without a general is refused with
// nothing sent.
bool EntertainTabView::Lock(bool lock, Ref<EntertainItem> row) {
  if (!row || !row->Response) return false;
  const int32_t id = row->Response->General_id();
  bool allowed = true;
  if (lock) {
    // The count is tested before adding, so the list may reach kMaxLocks ids and the next lock is
    // refused.
    allowed = lockGenerals.Count() <= kMaxLocks - 1;
    // An id already in the list is not added twice, as can happen when a full load locks a row
    // whose general is still held.
    if (allowed && !lockGenerals.Contains(id)) lockGenerals.Add(id);
  } else {
    lockGenerals.Remove(id);
  }
  // The server hears the list after every attempt, a refused one too.
  Send(LockReq, lockGenerals);
  return allowed;
}

// Places reward i over row i and stops at the shorter of the two lists: three rewards with two
// rows show two.
void EntertainTabView::ShowRewards(const messages::EntertainResponse& r) {
  if (!r.__isset.awardResourceList || !r.AwardResourceList()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const auto& rewards = r.AwardResourceList();
  for (int i = 0; i < rewards.Count() && i < static_cast<int>(heroListItems.size()); ++i) {
    Ref<EntertainItem> row = heroListItems[static_cast<std::size_t>(i)];
    Ref<core::IVTRefData> parts = row ? row->RefData() : nullptr;
    engine::Transform* mount =
        parts ? parts->GetEngineElementTransform(EntertainItem::AwardMount) : nullptr;
    if (!mount) continue;
    Ref<ui::ItemCellView> cell;
    // Cells from earlier rewards are moved to their row's mount and filled again; a new one is
    // copied from the template only when the list runs out.
    if (i < static_cast<int>(rewardCells.size())) {
      cell = rewardCells[static_cast<std::size_t>(i)];
      if (cell) cell->GetTransform().SetParent(mount, false);
    } else {
      cell = Base::Instantiate<ui::ItemCellView>(*table, mount, RewardTemplate);
      rewardCells.push_back(cell);
    }
    if (!cell) continue;
    cell->Object().SetActive(true);
    // The reward floats over the general's card, drawn after it, and its panel is what the
    // reward's fade dims.
    ui::LoadedPartRanking::Float(cell->Object(), GetTransform());
    cell->SetData(rewards[i]);
    if (Ref<ui::nTweenGroup> rise = cell->Object().GetComponent<ui::nTweenGroup>()) {
      // A reused cell has already played its animation, so it is set back to the beginning before
      // it starts again.
      rise->ResetToBegin();
      rise->OnStart(false, 1);
    }
  }
}

// tickTime has three phases: above 0 it is shown and lowered, at 0 it asks for a load once, and
// below 0 it rests. From 2 the label shows two seconds, then one, and the third call clears it and
// sends the request.
void EntertainTabView::Tick() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (tickTime > 0) {
    Ext::SetText(*table, CountdownLabel, app::Utils::GetTimeHHMMSS(static_cast<int32_t>(tickTime)));
    --tickTime;
    return;
  }
  if (tickTime == 0) {
    Send(LoadReq);
    Ext::SetText(*table, CountdownLabel, "");
    // Parks the countdown so that the request is not repeated every second while the answer is on
    // its way; the load's free time starts it again.
    tickTime = -1;
  }
}

// Registers the rows and the preview panel as well, so one call covers the whole tab.
void EntertainTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EntertainTabView>([](engine::ComponentDescriber<EntertainTabView>&) {});
  EntertainItem::Describe(registry);
  EntertainPreviewPanel::Describe(registry);
}

}  // namespace vt::recruitment
