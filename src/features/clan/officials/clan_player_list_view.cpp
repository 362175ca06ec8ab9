/*
 * Shows a list of clan players in seven recycled rows, either as a screen of its own or as a panel
 * inside another one. Both hosts share the same helpers: the rows are cloned once, the first
 * players are drawn into them, and a hook on the wrap list refills a row when scrolling moves it.
 * The screen sorts its players by a stored order before drawing and hands a tapped player to its
 * caller. The panel draws the players in the order given, passes sort keys to its owner and sends
 * the appointment itself. Rows must exist before drawing shows anything, and the member list has
 * to stay in place while the rows scroll, since refills read from it.
 */
#include "features/clan/officials/clan_player_list_view.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/typed_text.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::CabinetMemberInfo;
using ui::VTRefDataExtension;
using Member = Ptr<CabinetMemberInfo>;

// Merits read whole with their thousands grouped.
constexpr int kRowCount = ClanPlayerListView::kRowCount;

// Reads one number through a getter chosen by the caller. A missing member or missing player info
// counts as 0, which lets the comparisons in SortMembers run without null checks of their own.
int64_t Player(const Member& m, int64_t (messages::CabinetPlayerInfo::*field)() const) {
  return m && m->PlayerInfo() ? ((*m->PlayerInfo()).*field)() : 0;
}

// The seven rows, cloned once from the row template under the wrap list, each reporting its
// taps to `onClick`. False while the table lacks the list or the template.
bool MakeRows(core::IVTRefData& table, int wrapList, int rowTemplate, int firstRow,
              const Callback<void(Ref<PlayerItem>)>& onClick) {
  // Checked before anything is cloned, so a false result leaves no partial set behind and the
  // caller may try again later.
  if (!table.Exist(wrapList) || !table.Exist(rowTemplate)) return false;
  for (int i = 0; i < kRowCount; ++i) {
    Ref<PlayerItem> row =
        VTRefDataBaseExtension::Instantiate<PlayerItem>(table, wrapList, rowTemplate);
    // A failed clone leaves its element id unset. DrawRows asks for each id before using it, so
    // the other rows still work.
    if (!row) continue;
    // The name decides the row's place, because the wrap list sorts its children by name. With a
    // first row of 100 the names run from 100 to 106, all of equal length, so alphabetical and
    // numerical order agree.
    row->Object().SetName(std::to_string(firstRow + i));
    row->OnClickItem = onClick;
    // Entered in the table under the same number as its name, which is how DrawRows finds the row
    // again.
    table.SetElement(firstRow + i, engine::Value(Ref<engine::SceneObject>(&row->Object())));
  }
  return true;
}

// Draws the first rows with the list's first players and hides the rest; the wrap list, for
// its owner to hook the recycling, or null when there is no list to draw.
Ref<ui::UIWrapContent> DrawRows(core::IVTRefData& table, int wrapList, int firstRow,
                                const List<Member>& datas) {
  Ref<ui::UIWrapContent> wrap =
      table.Exist(wrapList) ? table.GetEngineElement<ui::UIWrapContent>(wrapList) : nullptr;
  // Null tells the caller to stop before hooking anything. An empty list is not null: it hides all
  // the rows and still returns the wrap list.
  if (!wrap || !datas) return nullptr;
  const int n = datas.Count();
  // The rows stand for indexes 0, -1, -2, ... down the list.
  wrap->minIndex = ui::RankingRules::WrapMinIndex(n);
  // The first player is index 0 and later ones count downwards, so nothing may scroll above 0.
  wrap->maxIndex = 0;
  // Scrolling may have moved row 100 down to stand for player 7. Sorting by name brings it back to
  // the top, so that row 100 + i can take datas[i] below.
  wrap->SortAlphabetically();
  for (int i = 0; i < kRowCount; ++i) {
    if (!table.Exist(firstRow + i)) continue;
    // With three players, rows 100 to 102 are shown and 103 to 106 hidden. Visibility is set both
    // ways, as a longer list may follow a shorter one.
    VTRefDataBaseExtension::SetVisible(table, firstRow + i, i < n);
    if (i >= n) continue;
    if (Ref<PlayerItem> row = table.GetEngineElement<PlayerItem>(firstRow + i)) row->Init(datas[i]);
  }
  return wrap;
}

// A recycled row takes the player its place in the list stands for.
void FillRow(const Ref<engine::SceneObject>& go, int realIndex, const List<Member>& datas) {
  // Indexes fall as the list goes down, so the sign is dropped: -9 stands for datas[9]. An index
  // past the end leaves the row with what it showed.
  const int index = realIndex < 0 ? -realIndex : realIndex;
  if (!go || !datas || index >= datas.Count()) return;
  if (Ref<PlayerItem> row = go->GetComponent<PlayerItem>()) row->Init(datas[index]);
}

// Looks up the table and the list again on each call, since it runs after a delay and either may
// be missing by then.
void ResortRows(const Ref<core::IVTRefData>& table, int wrapList) {
  if (!table || !table->Exist(wrapList)) return;
  if (Ref<ui::UIWrapContent> wrap = table->GetEngineElement<ui::UIWrapContent>(wrapList))
    wrap->SortAlphabetically();
}

}  // namespace

bool SortMembers(List<Member>& members, int32_t sort) {
  // Each comparison is strict, as std::sort requires: two equal members must not each come before
  // the other. The sort is not stable, so players with equal values may change places.
  std::function<bool(const Member&, const Member&)> before;
  switch (static_cast<PlayerSort>(sort)) {
    case PlayerSort::FightingCapacity:
      before = [](const Member& a, const Member& b) {
        return Player(a, &messages::CabinetPlayerInfo::Max_fighting_capacity) >
               Player(b, &messages::CabinetPlayerInfo::Max_fighting_capacity);
      };
      break;
    case PlayerSort::Efficacy:
      before = [](const Member& a, const Member& b) {
        return Player(a, &messages::CabinetPlayerInfo::EfficacyNum) >
               Player(b, &messages::CabinetPlayerInfo::EfficacyNum);
      };
      break;
    case PlayerSort::EfficacyToday:
      before = [](const Member& a, const Member& b) {
        return Player(a, &messages::CabinetPlayerInfo::EfficacyNumToDay) >
               Player(b, &messages::CabinetPlayerInfo::EfficacyNumToDay);
      };
      break;
    case PlayerSort::Seat:
      before = [](const Member& a, const Member& b) {
        // The seat order is the one that ascends; the other four put the largest value first. A
        // null member counts as seat 0.
        return (a ? a->Index() : 0) < (b ? b->Index() : 0);
      };
      break;
    case PlayerSort::Trait:
      before = [](const Member& a, const Member& b) {
        return (a ? a->Trait() : 0) > (b ? b->Trait() : 0);
      };
      break;
    default: return false;
  }
  // A null list with a known order still returns true, because the result reports only whether the
  // order is known.
  if (members) std::sort(members.Items().begin(), members.Items().end(), before);
  return true;
}

void ClanPlayerListView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  MakeRows();
}

// The seven rows are made once, from the row template, before the list is first drawn.
void ClanPlayerListView::MakeRows() {
  Ref<core::IVTRefData> table = RefData();
  // Keeps a second set of rows from being cloned. While the table or its elements are missing,
  // `rowsMade` stays false, and the next call tries again.
  if (rowsMade || !table) return;
  // The namespace must be written out, because inside the class the plain name would find this
  // member function instead of the helper.
  rowsMade = clan::MakeRows(*table, WrapList, RowTemplate, FirstRow,
                            Bind(this, &ClanPlayerListView::OnClickItem));
}

int32_t ClanPlayerListView::StoredSort() {
  const int32_t stored = core::VTUtility::Prefs::GetInt(kSortPref, 1);
  // A stored order the list does not know would leave it undrawn.
  return stored >= static_cast<int32_t>(PlayerSort::FightingCapacity) &&
                 stored <= static_cast<int32_t>(PlayerSort::Trait)
             ? stored
             : static_cast<int32_t>(PlayerSort::FightingCapacity);
}

// The list is stored first, because Sort leads through SortBy to OnInit, which draws from datas_.
// Calling Init again replaces the players and starts again from the stored order.
void ClanPlayerListView::Init(const List<Member>& list) {
  datas_ = list;
  const int32_t type = StoredSort();
  // Toggle elements follow the base by the order's number: with a base of 9, Seat (4) is element
  // 13. A layout without that toggle is still sorted and drawn.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SortToggleBase + type))
    VTRefDataExtension::SetToggleValue(*table, SortToggleBase + type, true, false);
  Sort(type);
}

// Sorts and also remembers the order for the next opening. Values outside 1 to 5 are refused
// before the write, so this method cannot store an order that StoredSort would reject.
void ClanPlayerListView::Sort(int32_t type) {
  if (type < static_cast<int32_t>(PlayerSort::FightingCapacity) ||
      type > static_cast<int32_t>(PlayerSort::Trait))
    return;
  core::VTUtility::Prefs::SetInt(kSortPref, type);
  SortBy(type);
}

// Sorts and redraws without touching the stored order. An unknown order leaves both the list and
// the rows as they are.
void ClanPlayerListView::SortBy(int32_t type) {
  if (SortMembers(datas_, type)) OnInit();
}

void ClanPlayerListView::OnInit() {
  // Does nothing if _OnAwake has already made the rows; otherwise this is the second chance to
  // make them before drawing.
  MakeRows();
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table ? DrawRows(*table, WrapList, FirstRow, datas_) : nullptr;
  if (!wrap) return;
  // The hook passes only the real index on to FillRow, which reads datas_ at the time of scrolling
  // and not a copy taken here.
  wrap->onInitializeItem =
      Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) { FillRow(go, real); });
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(ScrollView))
    scroll->ResetPosition();
  // The rows are put in name order once more after a delay of 0.1.
  StartCoroutineWaitForSeconds(kResortDelay, [this] { Delay(); });
}

void ClanPlayerListView::FillRow(const Ref<engine::SceneObject>& go, int realIndex) {
  clan::FillRow(go, realIndex, datas_);
}

void ClanPlayerListView::Delay() {
  ResortRows(RefData(), WrapList);
}

// The caller's action runs before the list closes. With closeOnClick off, the list stays open for
// further picks; with it on, the list closes even when no action is set.
void ClanPlayerListView::OnClickItem(Ref<PlayerItem> item) {
  if (item && onClick) onClick(item->Response());
  if (closeOnClick) OnBack();
}

void ClanPlayerListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  // Keys 10 to 14 become orders 1 to 5; key 12, for example, gives 12 - 9 = 3, today's merits. The
  // base value 9 itself is not a sort key.
  if (keyEvent > SortToggleBase && keyEvent <= SortToggleBase + 5) Sort(keyEvent - SortToggleBase);
}

// Registers the panel and the row as well, so neither needs a registration call of its own
// elsewhere.
void ClanPlayerListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanPlayerListView>(ui::DescribeScreen<ClanPlayerListView>);
  PlayerListPanel::Describe(registry);
  PlayerItem::Describe(registry);
}

// ---- The panel ----

void PlayerListPanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  // The rows are made here and not in Init, so the panel must have awoken before Init can fill
  // them.
  if (!rowsMade && table)
    rowsMade = MakeRows(*table, WrapList, RowTemplate, FirstRow,
                        Bind(this, &PlayerListPanel::OnClickItem));
}

// Plays the opening animation whenever the panel is enabled, which fits OnClose: it deactivates
// the panel and does not destroy it, so the same rows serve the next opening.
void PlayerListPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation))
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
}

// Draws the players in the order received. The owner sorts them and calls Init again when
// ClickSortCallBack reports a key.
void PlayerListPanel::Init(const List<Member>& list) {
  datas_ = list;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table ? DrawRows(*table, WrapList, FirstRow, datas_) : nullptr;
  if (!wrap) return;
  wrap->onInitializeItem =
      Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) { FillRow(go, real); });
  StartCoroutineWaitForSeconds(ClanPlayerListView::kResortDelay, [this] { Delay(); });
}

void PlayerListPanel::FillRow(const Ref<engine::SceneObject>& go, int realIndex) {
  clan::FillRow(go, realIndex, datas_);
}

void PlayerListPanel::Delay() {
  ResortRows(RefData(), WrapList);
}

// The key goes out unchanged, without the toggle base taken off as the screen does, so the owner
// has to translate it.
void PlayerListPanel::OnFunction(int code) {
  if (ClickSortCallBack) ClickSortCallBack(code);
}

// Sends the tapped player's id with `clickPos`, so SetClickPosition must be called before the tap.
// The panel closes without waiting for an answer; a row without player info neither sends nor
// closes.
void PlayerListPanel::OnClickItem(Ref<PlayerItem> item) {
  Ptr<messages::CabinetPlayerInfo> player =
      item && item->Response() ? item->Response()->PlayerInfo() : nullptr;
  if (!player) return;
  net::RequestFactory::SendVTQ_ClanCabinetRequest(kAppointReq, player->User_id(), 0, clickPos);
  OnClose();
}

// Hiding is left to the end of the closing animation when there is one, so that the animation can
// be seen.
void PlayerListPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true, hide);
    // If the animation did not start, its end callback cannot be relied on, so the panel is hidden
    // at once below. Hiding twice does no harm.
    if (VTRefDataExtension::IsPlayingAnimation(*table, CloseAnimation)) return;
  }
  hide();
}

void PlayerListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerListPanel>();
}

void PlayerItem::Init(const Member& info) {
  // Stored before the checks, so a later tap reports the member now assigned even if the labels
  // could not be drawn.
  response = info;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !info) return;
  // A member may come without player info. Name and point then turn empty and the numbers 0, so
  // nothing of the row's previous player remains, while the seat name still comes from the member.
  Ptr<messages::CabinetPlayerInfo> player = info->PlayerInfo();
  SetTypedText(*table, NameLabel, player ? player->User_name().Str() : "");
  VTRefDataExtension::SetText(*table, FightingLabel,
                              std::to_string(player ? player->Max_fighting_capacity() : 0));
  VTRefDataExtension::SetText(*table, EfficacyLabel,
                              std::to_string(player ? player->EfficacyNum() : 0));
  VTRefDataExtension::SetText(*table, SeatLabel, info->CabinetName().Str());
  VTRefDataExtension::SetText(*table, TodayLabel,
                              std::to_string(player ? player->EfficacyNumToDay() : 0));
  VTRefDataExtension::SetText(*table, PointLabel, player ? player->Point_name().Str() : "");
}

// Passes the row itself, and the receiver reads the member through Response(). Because it is read
// at the time of the tap, a recycled row reports the player it shows now.
void PlayerItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<PlayerItem>(this));
}

void PlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerItem>();
}

}  // namespace vt::clan
