/*
 * Draws the clan-fight ranking screen: a list of players with the player's own row pinned apart,
 * and a grid of stage rewards that can be claimed singly or together. The screen registers its
 * event handlers at start and then asks for the ranking; requests only go out, and the lists
 * change when events bring new records to those handlers. A handler binds records to rows or
 * cells, each of which draws itself in _OnInit from its bound record. Reward cells remember the
 * state they last drew, and the screen reads it to set the claim-all button. A cell that has
 * played its claim animation reports back through an event, which re-sorts the grid unless a
 * claim-all is still settling.
 */
#include "features/clan/officials/clan_fight_rank_list_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan/country/typed_text.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanFightAward;
using messages::ClanFightRanking;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
namespace Events = app::GameEventConst;
using Awards = List<Ptr<ClanFightAward>>;
using Handler =
    Ptr<app::OutEventParam> (ClanFightRankListView::*)(const Ptr<app::InputEventParam>&);

// Event ids paired with their handlers. _OnStart registers from this table and _OnDestroy
// unregisters from it, so a handler added here is covered at both ends.
constexpr std::pair<int32_t, Handler> kHandlers[] = {
    {Events::ClanFight_Init_RankList, &ClanFightRankListView::OnInitRankList},
    {Events::ClanFight_Init_RankAwardList, &ClanFightRankListView::OnInitRankAwardList},
    {Events::CLANFIGHT_ONEUPDATE_RANKAWARD, &ClanFightRankListView::OnOneKeyUpdateAward},
    {Events::ClanFight_Update_RankAward, &ClanFightRankListView::OnUpdateRankAward},
    {Events::ClanFight_Sort_RankAward, &ClanFightRankListView::OnSortRankAward},
};

// Reads the state from the bound record, not from the cell's own `state` field. A grid child
// without the component or without a record counts as 0 and so sorts among the rewards not yet
// earned.
int8_t StateOf(const engine::Transform& cell) {
  Ref<ClanFightRankAwardItemView> item = cell.Object().GetComponent<ClanFightRankAwardItemView>();
  if (!item || !item->VTThriftData()) return 0;
  return static_cast<int8_t>(item->VTThriftData()->State());
}

}  // namespace

// ---- A ranking row ----

void ClanFightRankPlayerItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<ClanFightRanking>& row = VTThriftData();
  // Without a table or a record the row is left as it was drawn before.
  if (!table || !row) return;
  auto& t = *table;
  auto constants = app::ConstDict::Instance();
  // One cell a row: a list that comes while the cell is still loading waits for it, and the cell
  // shows the row's reward as it stands when it arrives.
  if (!award && !awardLoading && t.Exist(RewardMount)) {
    // Set before the load starts, because OnRewardCell clears it. Set afterwards, it would
    // overwrite that clearing if the callback ran at once, and the row would go on believing a
    // load is pending.
    awardLoading = true;
    app::LoadUnder<ui::ItemCellView>(ui::ItemCellView::kCellPrefab,
                                     *t.GetEngineElementTransform(RewardMount),
                                     Bind(this, &ClanFightRankPlayerItemView::OnRewardCell));
  } else if (award) {
    // The cell is kept for the row's lifetime and only takes the new reward, so redrawing a row
    // does not stack a second cell on the mount.
    award->SetResponse(row->ResourceResponse());
  }
  // A player's name stands as he typed it.
  SetTypedText(t, NameLabel, row->PlayerName().Str());
  // The format text takes two arguments in this order: the clan's name looked up by its id, then
  // the player's office.
  VTRefDataExtension::SetText(
      t, ClanLabel,
      Format(constants->Get(kClanFormat),
             constants->GetStringDictValue(kClanNames, row->Clan_id()).Str(),
             row->Position().Str()));
  VTRefDataExtension::SetColor(t, ClanLabel,
                               app::ColorDict::GetColor(kClanColours, row->Clan_id()));
  // Large merits shorten to a unit word, so that the column keeps its width.
  VTRefDataExtension::SetText(t, ContributeLabel,
                              app::Utils::GetValString(row->Contribute(), kShortenAbove));
  const int32_t rank = row->Ranking_id();
  const bool medal = rank <= kMedalRanks;
  // Both elements are set on each draw, since a row may have shown another rank before. Rank 3
  // shows the medal and hides the number; rank 4 hides the medal and shows "4".
  VTRefDataBaseExtension::SetVisible(t, MedalSprite, medal);
  VTRefDataBaseExtension::SetVisible(t, RankLabel, !medal);
  if (medal) {
    VTRefDataExtension::SetSpriteName(t, MedalSprite, constants->GetI32DictValue(kMedals, rank, 0));
  } else {
    VTRefDataExtension::SetText(t, RankLabel, std::to_string(rank));
  }
  // The player's own entry without a contribution is not ranked.
  if (row->User_id() == app::VTUserInfo::GameUserId && row->Contribute() < 1) {
    VTRefDataBaseExtension::SetVisible(t, MedalSprite, false);
    VTRefDataBaseExtension::SetVisible(t, RankLabel, false);
  }
}

void ClanFightRankPlayerItemView::OnRewardCell(Ref<ui::ItemCellView> cell) {
  // Cleared before the null check, so that after a load that gave no cell the next _OnInit can try
  // again.
  awardLoading = false;
  if (!cell) return;
  award = cell;
  cell->SetMode(ui::ItemCellView::Mode::Package);
  cell->SetScale(kRewardScale);
  if (VTThriftData()) cell->SetResponse(VTThriftData()->ResourceResponse());
}

// The player card needs only the record, while the reward tip also needs the loaded cell; a tap on
// the reward before the cell has arrived does nothing.
void ClanFightRankPlayerItemView::_OnFunction(int keyEvent) {
  const Ptr<ClanFightRanking>& row = VTThriftData();
  if (!row) return;
  if (keyEvent == PlayerCardKey) return ui::ViewUtils::OpenPlayerInfoView(row->User_id(), true);
  if (keyEvent == RewardTipKey && award) ui::ViewUtils::ShowItemTip(award);
}

void ClanFightRankPlayerItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightRankPlayerItemView>();
}

// ---- A reward cell ----

void ClanFightRankAwardItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<ClanFightAward>& record = VTThriftData();
  // `state` is left alone on this path too, so the next complete draw still compares with the last
  // state that was really shown.
  if (!table || !record) return;
  auto& t = *table;
  VTRefDataExtension::SetSpriteName(t, IconSprite, record->Icon());
  VTRefDataExtension::SetText(t, ProgressLabel, record->ProgressDesc().Str());
  // Only a claimable reward animates its icon. The other states stop that animation explicitly, as
  // the cell may have been claimable on the previous draw.
  if (record->State() == Claimable) {
    VTRefDataExtension::StartAnimation(t, IconSprite, false, true);
  } else {
    VTRefDataExtension::StopAnimation(t, IconSprite, true);
    // The claim animation plays only on the change from claimable to claimed, that is with `state`
    // 2 and a record in state 3. A reward already claimed when first shown has `state` 0, so it
    // goes to the other branch and gets the finished picture at full alpha without playing.
    if (record->State() == Claimed && state == Claimable) {
      VTRefDataExtension::StartAnimation(t, ClaimAnimation, true, true,
                                         Bind(this, &ClanFightRankAwardItemView::OnClaimed));
    } else {
      VTRefDataExtension::StopAnimation(t, ClaimAnimation, false);
      VTRefDataExtension::SetAlpha(t, ClaimAnimation, record->State() == Claimed ? 1.f : 0.f);
    }
  }
  // The claimable branch above does not touch the claim picture, so it is hidden here; otherwise
  // one left from an earlier draw would stay visible.
  if (record->State() == Claimable) VTRefDataExtension::SetAlpha(t, ClaimAnimation, 0.f);
  // Stored last, because the test for a fresh claim above needs the previous value. The screen
  // also reads this field to decide whether anything can be claimed.
  state = record->State();
}

// The cell does not know its screen, so it announces the end of the animation as an event that
// reaches OnSortRankAward. Sorting at this point rather than on the update keeps the cell in place
// while it animates.
void ClanFightRankAwardItemView::OnClaimed() {
  if (!VTThriftData()) return;
  app::GameEventManager::Instance()->Dispatch(Events::ClanFight_Sort_RankAward,
                                              app::MakeInput(VTThriftData()->Quest_id()));
}

// What a tap does depends on the record: states 0 and 1 preview the reward, state 2 sends the
// claim for its quest id, state 3 does nothing. The cell is not changed here; it turns claimed
// when an updated record is bound to it.
void ClanFightRankAwardItemView::_OnFunction(int keyEvent) {
  const Ptr<ClanFightAward>& record = VTThriftData();
  if (keyEvent != ClaimKey || !record) return;
  switch (record->State()) {
    case 0:
    case 1: return ui::AwardReview::Review(record->ListAward(), "");
    case Claimable:
      return net::RequestFactory::SendVTQ_ClanFightRequest(
          ClanFightRankListView::kClaimReq, 0, 0, nullptr, nullptr, record->Quest_id(), 0, 0, 0, 0);
    default: return;
  }
}

void ClanFightRankAwardItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightRankAwardItemView>();
}

// ---- The screen ----

// A claimable award sorts before every other state, a claimed one after them.
int ClanFightRankListView::Weight(int8_t state) {
  // Both weights must lie outside the states that stand for themselves. States 0 to 3 give 0, 1,
  // 100 and -100, so the highest-first order is 2, 1, 0, 3.
  constexpr int kFirstWeight = 100;
  constexpr int kLastWeight = -100;
  if (state == ClanFightRankAwardItemView::Claimable) return kFirstWeight;
  if (state == ClanFightRankAwardItemView::Claimed) return kLastWeight;
  return state;
}

void ClanFightRankListView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  auto events = app::GameEventManager::Instance();
  // The handlers are in place before the ranking is requested below, so that no answer can come
  // before there is a listener.
  for (const auto& [id, handler] : kHandlers) events->Register(id, Bind(this, handler));
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetCustomSort(*table, AwardGrid,
                                      Unbound<int(engine::Transform&, engine::Transform&)>(
                                          [](engine::Transform& a, engine::Transform& b) {
                                            // A negative result puts `a` first, so the heavier
                                            // cell leads. For a claimable `a` and a claimed `b`
                                            // this gives -100 - 100 = -200.
                                            return Weight(StateOf(b)) - Weight(StateOf(a));
                                          }));
  }
  core::VTTickHelper::Waitfor(Bind(this, &ClanFightRankListView::AskForRanking), kAskDelay, this);
}

void ClanFightRankListView::_OnDestroy() {
  // Instance() is called only when a manager exists, so closing the screen does not depend on the
  // manager outliving it.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    for (const auto& [id, handler] : kHandlers) events->UnRegister(id, Bind(this, handler));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ClanFightRankListView::AskForRanking() {
  ClanFightCtrl::SendClanFightRequest(kRankingReq);
}

// Fills the ranking rows from the event's first parameter. The player's own entry is drawn twice,
// once at its place in the list and once in the pinned row, which is cloned from the same template
// the first time it is needed.
Ptr<app::OutEventParam> ClanFightRankListView::OnInitRankList(
    const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (!param || !table) return nullptr;
  auto list = param->GetParam<List<Ptr<ClanFightRanking>>>(0);
  VTRefDataExtension::UpdateListRef<ClanFightRankPlayerItemView, Ptr<ClanFightRanking>>(
      *this, RankList, RowTemplate, players, list,
      [this, &table](ClanFightRankPlayerItemView& row, const Ptr<ClanFightRanking>& entry) {
        row.SetVTThriftData(entry);
        // Entries of other players end here, so the rest of the callback concerns the pinned row
        // alone. A list without the player's entry leaves that row untouched.
        if (!entry || entry->User_id() != app::VTUserInfo::GameUserId) return;
        // A second list replaces the pinned row rather than adding another.
        if (!self)
          self = VTRefDataBaseExtension::Instantiate<ClanFightRankPlayerItemView>(
              *table, OwnRowParent, RowTemplate);
        if (!self) return;
        self->Object().SetActive(true);
        self->SetVTThriftData(entry);
        // Only the pinned copy hides this element; the same player's row inside the list keeps it.
        if (Ref<core::IVTRefData> own = self->RefData())
          VTRefDataBaseExtension::SetVisible(*own, ClanFightRankPlayerItemView::OwnRowHidden,
                                             false);
      });
  VTRefDataExtension::Reposition(*table, RankList);
  return nullptr;
}

// Applies `buttonState` to the claim-all button, so callers must set the flag first. With nothing
// to claim the button stays visible but disabled.
void ClanFightRankListView::ShowClaimAll() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, ClaimAllButton, true);
    VTRefDataExtension::SetButtonState(
        *table, ClaimAllButton,
        buttonState ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  }
}

Ptr<app::OutEventParam> ClanFightRankListView::OnInitRankAwardList(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  VTRefDataExtension::UpdateListRef<ClanFightRankAwardItemView, Ptr<ClanFightAward>>(
      *this, AwardGrid, CellTemplate, awards, param->GetParam<Awards>(0),
      [](ClanFightRankAwardItemView& cell, const Ptr<ClanFightAward>& a) {
        cell.SetVTThriftData(a);
      });
  for (const auto& cell : awards) {
    // Cells that are switched off do not count, whatever state they still carry. The test uses the
    // state the cell drew, so the records have to be bound before this loop.
    if (cell && cell->Object().ActiveSelf() && cell->state == ClanFightRankAwardItemView::Claimable)
      buttonState = true;
  }
  ShowClaimAll();
  Resort();
  return nullptr;
}

// Replaces the record of one reward, found by quest id, and works out the claim-all button again.
// The grid is not sorted here; a claimed cell first plays its animation and then asks for the sort
// through OnClaimed.
Ptr<app::OutEventParam> ClanFightRankListView::OnUpdateRankAward(
    const Ptr<app::InputEventParam>& param) {
  Ptr<ClanFightAward> award = param ? param->GetParam<Ptr<ClanFightAward>>(0) : nullptr;
  if (!award) return nullptr;
  for (auto cell = awards.rbegin(); cell != awards.rend(); ++cell) {
    if (*cell && (*cell)->VTThriftData() &&
        (*cell)->VTThriftData()->Quest_id() == award->Quest_id()) {
      (*cell)->SetVTThriftData(award);
      break;
    }
  }
  // Counted afresh from false, because the updated reward may have been the last claimable one. If
  // the cells now hold states 3 and 1, the flag stays false and the button is disabled.
  buttonState = false;
  for (const auto& cell : awards) {
    if (cell && cell->Object().ActiveSelf() && cell->state == ClanFightRankAwardItemView::Claimable)
      buttonState = true;
  }
  ShowClaimAll();
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightRankListView::OnOneKeyUpdateAward(
    const Ptr<app::InputEventParam>& param) {
  Awards list = param ? param->GetParam<Awards>(0) : nullptr;
  // An empty answer changes nothing: the button keeps its state and no settling period begins.
  if (!list || list.Empty()) return nullptr;
  buttonState = false;
  ShowClaimAll();
  // Raised before the records are bound, since binding can start many claim animations. Each that
  // ends sends a sort event, and OnSortRankAward ignores those while the flag is up, so the grid
  // does not jump once per cell.
  isOnekey = true;
  for (auto cell = awards.rbegin(); cell != awards.rend(); ++cell) {
    // A cell without a record has no quest id to match, and a cell whose quest is not in the list
    // keeps its old record.
    if (!*cell || !(*cell)->VTThriftData()) continue;
    for (const auto& award : list) {
      if (award && award->Quest_id() == (*cell)->VTThriftData()->Quest_id()) {
        (*cell)->SetVTThriftData(award);
        break;
      }
    }
  }
  // One sort after the delay of 0.5 takes the place of the separate sorts that were held back.
  core::VTTickHelper::Waitfor(Bind(this, &ClanFightRankListView::SettleClaimAll), kSettleDelay,
                              this);
  return nullptr;
}

// Sorts for the whole batch and then lets single sort events through again. An animation that ends
// later than this simply causes one more sort.
void ClanFightRankListView::SettleClaimAll() {
  Resort();
  isOnekey = false;
}

// The quest id sent with the event is not used, because the whole grid is laid out again.
Ptr<app::OutEventParam> ClanFightRankListView::OnSortRankAward(const Ptr<app::InputEventParam>&) {
  if (!isOnekey) Resort();
  return nullptr;
}

// Lays the grid out again with the order set in _OnStart, then returns the scroll view to its
// start, where the claimable rewards now stand. A layout without the scroll element is still
// sorted.
void ClanFightRankListView::Resort() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::Reposition(*table, AwardGrid);
  if (table->Exist(AwardScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(AwardScroll))
      scroll->ResetPosition();
  }
}

// Only sends the request; the cells change when OnOneKeyUpdateAward receives the new records.
void ClanFightRankListView::OnClickOneKey() {
  ClanFightCtrl::SendClanFightRequest(kClaimAllReq);
}

void ClanFightRankListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent == ClaimAllKey) OnClickOneKey();
}

// Registers the row and cell components together with the screen, so one call covers all that the
// screen instantiates or looks up.
void ClanFightRankListView::Describe(engine::ComponentRegistry& registry) {
  ClanFightRankPlayerItemView::Describe(registry);
  ClanFightRankAwardItemView::Describe(registry);
  registry.Register<ClanFightRankListView>(
      [](engine::ComponentDescriber<ClanFightRankListView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
