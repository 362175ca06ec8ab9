/*
 * Shows the contest ranking of one dungeon in a scrolling list of a few reused rows, with the
 * player's own entry pinned apart from it. _OnStart loads the rows and _OnInit takes each ranking
 * answer; either may come first, so the list is kept in shown and laid out again as rows arrive.
 * FillList binds the first entries, and its wrap callback refills rows while the list scrolls.
 * shownDungeonId follows the ranking answers and steers joining and the neighbour keys. The own
 * row and the reward cells load on first need, each behind a flag that stops a second load while
 * one is running.
 */
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"

#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::dungeon_city {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using Record = messages::VTQ_WorldDungeonPVPResponse;
using Player = Ptr<messages::PlayerRankingPVPResponse>;
using Row = DungeonCitySupremacyAllRankingItem;
using View = DungeonCitySupremacyView;

constexpr auto kSupremacy = static_cast<int16_t>(messages::ResponseId::WorldDungeonPvp);
constexpr int32_t kCityNames = 20401;
constexpr int32_t kTitleSuffixText = 6051;
constexpr int32_t kEmptyRankingText = 6052;
constexpr int32_t kAllyMarkText = 6057;
constexpr int32_t kNoAllyCountText = 6058;
constexpr int32_t kMedalSprites = 100030;
constexpr int32_t kLastMedalRank = 3;
constexpr int kRowPriority = 50;
constexpr float kAwardScale = 0.7f;

// A null entry is nobody's, so callers need no check of their own.
bool IsOwn(const Player& d) {
  return d && d->User_id() == app::VTUserInfo::GameUserId;
}

}  // namespace

void DungeonCitySupremacyRankingView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Paired with the unregistering in _OnDestroy, which must name the same id.
  _OnRegisterResponseHandler(kSupremacy);
}

// The rows are made once the template's elements are in the binding table, which happens after
// its components have woken.
void DungeonCitySupremacyRankingView::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* list = table ? table->GetEngineElementTransform(WrapList) : nullptr;
  if (list) {
    // Each load reports separately to OnRowLoaded, so a ranking may be laid out while only some
    // rows exist.
    for (int i = 0; i < kRowCount; ++i) {
      app::LoadUnder<Row>(Row::kComponentId, *list,
                          Bind(this, &DungeonCitySupremacyRankingView::OnRowLoaded),
                          app::VTLResType::PrefabUIComponent, kRowPriority);
    }
  }
  // Until a ranking has come, neither neighbour is offered.
  if (table && !shownDungeonId) {
    Base::SetVisible(*table, PrevDungeonButton, false);
    Base::SetVisible(*table, NextDungeonButton, false);
  }
}

void DungeonCitySupremacyRankingView::_OnEable() {
  VTRefThriftComponentView::_OnEable();
  // The opening animation is optional: a template without that element simply appears.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation))
    Ext::StartAnimation(*table, OpenAnimation, true, false);
}

void DungeonCitySupremacyRankingView::_OnDestroy() {
  // Unregistered before the base class tears down, the reverse of the order in _OnAwake.
  _OnUnregisterResponseHandler(kSupremacy);
  VTRefThriftComponentView::_OnDestroy();
}

// Rows take the ids from 100 in the order they arrive; their names keep that order in the list.
void DungeonCitySupremacyRankingView::OnRowLoaded(Ref<Row> row) {
  Ref<core::IVTRefData> table = RefData();
  // Ids run from FirstRow to FirstRow + kRowCount - 1; with six rows from 100 that is 100 to 105,
  // and a further row is refused.
  if (!row || !table || nextRowId >= FirstRow + kRowCount) return;
  const int id = nextRowId++;
  // The wrap control sorts its rows by name. Ids of equal length sort the same as text and as
  // numbers, so "100" comes before "105".
  row->Object().SetName(std::to_string(id));
  // Entered in the table under its id, which is how FillList finds the row again.
  table->SetElement(id, engine::Value(Ref<engine::SceneObject>(&row->Object())));
  // Hidden until FillList has an entry for it.
  row->Object().SetActive(false);
  // A ranking that came before this row was made is laid out again with it.
  if (shown) FillList(shown);
}

// With a closing animation the object is switched off only when that ends; without one, or without
// a table, at once.
void DungeonCitySupremacyRankingView::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CloseAnimation)) return Object().SetActive(false);
  Ext::StartAnimation(*table, CloseAnimation, true, false,
                      Bind(this, [this] { Object().SetActive(false); }));
}

void DungeonCitySupremacyRankingView::_OnInit() {
  const Ptr<Record>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // Other answers bound to this view leave the ranking on show untouched.
  if (!record || !table || record->RespType() != View::RankingAnswer) return;
  // Joining and the neighbour keys go by the dungeon of the ranking on show: the contest's other
  // answers bound here since (a collection, a count) name no dungeon and would ask for none.
  shownDungeonId = record->Dungeon_id();
  auto texts = app::ConstDict::Instance();
  Ext::SetText(
      *table, TitleLabel,
      texts->GetStringDictValue(kCityNames, shownDungeonId).Str() + texts->Get(kTitleSuffixText));
  // A list the server did not set becomes a null list, which is handled apart from one that is set
  // but empty.
  const List<Player> list = record->__isset.playerList ? record->PlayerList() : List<Player>();
  Ext::SetText(*table, EmptyLabel, list && list.Count() > 0 ? "" : texts->Get(kEmptyRankingText));
  // A set but empty list also goes through FillList, which then hides the rows because no index is
  // below 0.
  if (list) {
    FillList(list);
    // The own entry is looked for in the ranking itself, and the first match is enough.
    for (const Player& entry : list) {
      if (IsOwn(entry)) {
        ShowOwnRow(entry);
        break;
      }
    }
  } else {
    // Cleared so that neither a row still loading nor a scroll refills from the former ranking.
    shown = nullptr;
    for (int id = FirstRow; id < FirstRow + kRowCount; ++id) {
      // Rows that have not arrived yet have no element under their id.
      if (table->Exist(id)) Base::SetVisible(*table, id, false);
    }
    HideOwnRow();
  }
  ui::ViewUtils::CheckPassMultipleDungeonCity(*table, shownDungeonId, PrevDungeonButton,
                                              NextDungeonButton);
}

// The six rows stand for indexes 0, -1, -2, ... down the list and are refilled as it scrolls.
void DungeonCitySupremacyRankingView::FillList(const List<Player>& list) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table && table->Exist(WrapList)
                                    ? table->GetEngineElement<ui::UIWrapContent>(WrapList)
                                    : nullptr;
  // Stored before the wrap control is checked, because OnRowLoaded and OnOwnRowLoaded read it as
  // well.
  shown = list;
  if (!wrap) return;
  Base::SetVisible(*table, WrapList, true);
  const int n = list.Count();
  // Real indexes run downward from 0, so 0 is the upper limit and the lower one is worked out from
  // the number of entries.
  wrap->minIndex = ui::RankingRules::WrapMinIndex(n);
  wrap->maxIndex = 0;
  wrap->SortAlphabetically();
  auto allies = [this](const Player& d) { return IsAlly(d); };
  for (int index = 0; index < kRowCount; ++index) {
    const int id = FirstRow + index;
    if (!table->Exist(id)) continue;
    // With four entries and six rows, indexes 0 to 3 show and 4 and 5 are hidden.
    Base::SetVisible(*table, id, index < n);
    if (index >= n) continue;
    if (Ref<Row> row = table->GetEngineElement<Row>(id)) {
      // Set here and not in the wrap callback: a row keeps its handler when scrolling gives it
      // another player, and RequestJoin reads the player from the row at the click.
      row->OnClickItem = Bind(this, &DungeonCitySupremacyRankingView::RequestJoin);
      row->Init(list[index], false, allies);
    }
  }
  // Reads shown at the time of the call instead of holding a list, so a scroll after a new ranking
  // draws the new entries.
  wrap->onInitializeItem =
      Bind(this, [this](const Ref<engine::SceneObject>& go, int, int realIndex) {
        // The sign is dropped to get the list index: real index -7 is entry 7, the eighth player.
        // If only seven entries exist, the check below leaves the row as it is.
        const int index = realIndex < 0 ? -realIndex : realIndex;
        Ref<Row> row = go ? go->GetComponent<Row>() : nullptr;
        if (!row || !shown || index >= shown.Count()) return;
        row->Init(shown[index], false, [this](const Player& d) { return IsAlly(d); });
      });
  // A new ranking starts at its top, wherever the former one had been scrolled to.
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(ScrollView))
    scroll->ResetPosition();
  // Lined up again now that the scroll position has changed.
  wrap->SortAlphabetically();
}

// The first call loads the row and later ones reuse it. The entry is not handed to the load, as
// OnOwnRowLoaded looks it up afresh.
void DungeonCitySupremacyRankingView::ShowOwnRow(const Player& own) {
  if (mineRanking) {
    mineRanking->Object().SetActive(true);
    // No ally check is passed, so the own row never carries the ally mark.
    mineRanking->Init(own, true, nullptr);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(OwnRowMount) : nullptr;
  // A second ranking that arrives during the load must not start another row.
  if (!mount || loadingOwnRow) return;
  loadingOwnRow = true;
  app::LoadUnder<Row>(Row::kComponentId, *mount,
                      Bind(this, &DungeonCitySupremacyRankingView::OnOwnRowLoaded),
                      app::VTLResType::PrefabUIComponent, kRowPriority);
}

void DungeonCitySupremacyRankingView::OnOwnRowLoaded(Ref<Row> row) {
  // Cleared before the null check, so that after a failed load the next ranking can try again.
  loadingOwnRow = false;
  if (!row) return;
  // Pinned apart from the list, it does not drag it.
  if (Ref<ui::UIDragScrollView> drag = row->Object().GetComponent<ui::UIDragScrollView>())
    row->Scene().DestroyImmediate(Ref<engine::Component>(drag.Get()));
  mineRanking = row;
  // The own entry of the ranking on show now, which may be newer than the one that asked.
  if (shown) {
    for (const Player& entry : shown) {
      if (IsOwn(entry)) return row->Init(entry, true, nullptr);
    }
  }
}

void DungeonCitySupremacyRankingView::HideOwnRow() {
  // Only switched off, so ShowOwnRow can use the same row again.
  if (mineRanking) mineRanking->Object().SetActive(false);
}

// Compares user ids with the ally list of the answer bound at the moment. If that answer has no
// such list, nobody counts as an ally, and the player's own entry never does.
bool DungeonCitySupremacyRankingView::IsAlly(const Player& d) const {
  const Ptr<Record>& record = VTThriftData();
  if (!d || !record || !record->__isset.dungeonAllyList || IsOwn(d)) return false;
  for (const Player& member : record->DungeonAllyList()) {
    if (member && member->User_id() == d->User_id()) return true;
  }
  return false;
}

// Reached through OnClickItem of the list rows. The request carries both ids, the player's own and
// that of the row's player.
void DungeonCitySupremacyRankingView::RequestJoin(Ref<Row> row) {
  if (!row || !row->Response) return;
  net::RequestFactory::SendVTQ_WorldDungeonPVPRequest(
      View::JoinReq, shownDungeonId, app::VTUserInfo::GameUserId, row->Response->User_id(), false);
}

void DungeonCitySupremacyRankingView::OnFunction(int code) {
  auto player = state::PlayerMgr::Instance();
  switch (code) {
    case PrevDungeonKey: return MoveTo(player->GetPrevMultiDungeonId(shownDungeonId));
    case NextDungeonKey: return MoveTo(player->GetNextMultiDungeonId(shownDungeonId));
    default: return;
  }
}

// Another dungeon's ranking; the contest's tab keeps its own dungeon.
void DungeonCitySupremacyRankingView::MoveTo(int32_t dungeonId) {
  // An id of -1 means there is no neighbour on that side, so the present ranking stays.
  if (dungeonId == -1) return;
  // Hidden now because a ranking without the player's entry does not touch the own row, which
  // would then go on showing the rank from the former dungeon.
  HideOwnRow();
  // shownDungeonId and the list change only when the answer reaches _OnInit, so until then joining
  // still refers to the ranking on show.
  net::RequestFactory::SendVTQ_WorldDungeonPVPRequest(View::RankingReq, dungeonId, 0, 0, false);
}

void DungeonCitySupremacyRankingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCitySupremacyRankingView>(
      [](engine::ComponentDescriber<DungeonCitySupremacyRankingView>& d) {
        // Lets Hide be called by name.
        d.Method("Hide", &DungeonCitySupremacyRankingView::Hide);
      });
  registry.Register<Row>([](engine::ComponentDescriber<Row>&) {});
}

// Draws one entry, for list rows and the pinned own row alike; isAlone marks the pinned one and
// only changes its background. It runs again whenever scrolling gives the row another player, so
// each mark is set both ways and nothing stays from the entry before.
void Row::Init(const Player& d, bool isAlone, const AllyCheck& allyCheck) {
  Response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  auto texts = app::ConstDict::Instance();
  SetTypedText(*table, NameLabel, d->User_name().Str());
  const int32_t rank = d->Ranking();
  // Ranks 1 to 3 take their medal from the dictionary, with 0 as fallback; rank 4 and below get
  // sprite 0.
  Ext::SetSpriteName(*table, Medal,
                     rank <= kLastMedalRank ? texts->GetI32DictValue(kMedalSprites, rank, 0) : 0);
  Ext::SetText(*table, RankLabel, std::to_string(rank));
  // Two allies read "2/3"; a record without the count shows text 6058 instead.
  Ext::SetText(
      *table, AllyCountLabel,
      d->__isset.ally_num ? std::to_string(d->Ally_num()) + "/3" : texts->Get(kNoAllyCountText));
  Ext::SetGeneralSpriteIcon(*table, Portrait, d->Icon(), false, false);
  const bool own = IsOwn(d);
  Base::SetVisible(*table, OwnMark, own);
  Ext::SetSpriteName(*table, Background, isAlone ? kOwnBackground : kListBackground);
  Base::SetVisible(*table, LeaderMark, d->Leader());
  Base::SetVisible(*table, FirstPlaceMark, rank == 1);
  // The check may be empty, as it is for the pinned row, and the label is then cleared.
  Ext::SetText(*table, AllyLabel, allyCheck && allyCheck(d) ? texts->Get(kAllyMarkText) : "");
  SetTypedText(*table, ClanLabel, d->Clan_name().Str());
  // Joining is offered only on another player's row, and only if that player leads an alliance
  // that still has a free place.
  Base::SetVisible(*table, JoinButton, !own && d->Leader() && d->Ally_num() < View::kMaxAllies);
  // The reward cells are made once the row shows, so that they draw with the list they are in.
  if (!rCtrl && Object().ActiveInHierarchy()) return LoadResourcePrefabControl();
  // Does nothing while the cells are missing, as for a row inactive in the hierarchy; a later Init
  // tries the load again.
  ShowAwards();
}

void Row::ShowAwards() {
  // Takes the award of the present Response, so cells that arrive late show the player the row
  // stands for by then.
  if (rCtrl && Response) rCtrl->Build(Response->AwardResource(), &customAwardVisible);
}

void Row::LoadResourcePrefabControl() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(AwardMount) : nullptr;
  // One set of cells per row: neither a finished load nor a running one is repeated.
  if (!mount || rCtrl || loadingAwards) return;
  loadingAwards = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount),
      [self = Ref<Row>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        // The row may be gone by the time the cells arrive.
        if (!self) return;
        // Reset even when no cells came, so that the next Init can ask again.
        self->loadingAwards = false;
        if (!cells) return;
        self->rCtrl = cells;
        // Scale, pivot and callbacks are set before ShowAwards builds the cells below, so the
        // first ones built already follow them.
        cells->StyleItemScale(kAwardScale);
        cells->StylePivot(ui::Pivot::Center);
        // The row holds the slots alone, within its height, or the list counts their overhang as
        // the row's, scrolls its first row down and cuts its last above the own row.
        cells->AttachCallBack(Unbound<void(const std::vector<Ref<ui::ItemCellView>>&)>(
            [](const std::vector<Ref<ui::ItemCellView>>& made) {
              for (const Ref<ui::ItemCellView>& cell : made) {
                if (cell) cell->SetKeepToSlot(true);
              }
            }));
        cells->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> cell) {
          // An empty cell has no item to describe, so a click on it opens no tip.
          if (cell && cell->Response())
            resources::DialogMgr::Instance()->SetItemData(
                cell->Response(), resources::ItemDescriptionTip::kComponent, "");
        }));
        self->ShowAwards();
      });
}

void Row::OnFunction(int code) {
  switch (code) {
    case JoinKey:
      // FillList sets this handler on the list rows only; on the pinned own row it is unset and
      // the key does nothing.
      if (OnClickItem) OnClickItem(Ref<Row>(this));
      return;
    case PlayerKey:
      if (Response) ui::ViewUtils::OpenPlayerInfoView(Response->User_id(), true);
      return;
    default: return;
  }
}

}  // namespace vt::dungeon_city
