/*
 * Shows rankings by category: a column of category buttons with countdowns, and a recycled list of
 * rows for the chosen one. Opening the screen asks for the categories; their answer builds the
 * buttons and selects the first, which asks for that category's rows. Both answers arrive in
 * _OnInit, told apart by their response type. A small fixed set of row objects serves a ranking of
 * any length, with FillRow reading the currently bound answer whenever a row object is given a new
 * index.
 */
#include "features/player/ranking/general_ranking_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::GeneralPlayerRanking;
using ui::RankingRules;
using ui::VTRefDataExtension;
// Both ends belong to the range, hence the added one: elements 100 to 106 would be seven rows.
constexpr int kRowCount = GeneralRankingView::LastRow - GeneralRankingView::FirstRow + 1;
constexpr char kPartSeparator = '&';

}  // namespace

// Category button. --------------------------------------------------------------------------

void GeneralRankingTypeItem::Init(const Ptr<messages::GeneralRankingType>& type) {
  Response = type;
  // A button can be given a new type while still counting down for the old one. Cancelling first,
  // even for a null type, keeps the old timer from writing over the new text or from running
  // beside a second one.
  CancelInvoke(kTickMethod);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !type) return;
  VTRefDataExtension::SetText(*table, NameLabel, type->Name().Str());
  if (type->Second() <= 0) {
    VTRefDataExtension::SetConstText(*table, TimeLabel, kEndedText);
    return;
  }
  _timeTick = type->Second();
  TimeTick();  // the first run at once, then each second
  // With one second left, the call above has already reached zero, cancelled the timer and shown
  // the ended text. Starting the repeat regardless would bring the cancelled timer back.
  if (_timeTick >= 1) InvokeRepeating(kTickMethod, 1, 1);
}

void GeneralRankingTypeItem::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeResidue(_timeTick, false));
  // The time is shown first and lowered afterwards, so _timeTick holds what the next run will
  // show. Starting from 10, the first run shows 10 and leaves 9.
  if (--_timeTick < 1) {
    CancelInvoke(kTickMethod);
    VTRefDataExtension::SetConstText(*table, TimeLabel, kEndedText);
  }
}

void GeneralRankingTypeItem::OnSelection() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button = table && table->Exist(Button)
                                         ? table->GetEngineElement<ui::VTUIEventTrigger>(Button)
                                         : nullptr;
  // With no button to trigger, the choice is reported directly, so the category's rows are still
  // asked for.
  if (!button) return OnFunction();
  // Chosen without a tap, the tab still shows as the chosen one.
  if (Ref<ui::UIToggle> tab = button->Object().GetComponent<ui::UIToggle>()) tab->Set(true, false);
  button->HandleTriggers();
}

void GeneralRankingTypeItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<GeneralRankingTypeItem>(this));
}

void GeneralRankingTypeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralRankingTypeItem>(
      [](engine::ComponentDescriber<GeneralRankingTypeItem>& d) {
        // The timer calls refer to the method by kTickMethod, so it has to be registered under
        // that same name for the countdown to run.
        d.Method(kTickMethod, &GeneralRankingTypeItem::TimeTick);
      });
}

// Row. --------------------------------------------------------------------------------------

void GeneralRankingItem::Init(const Ptr<GeneralPlayerRanking>& row) {
  Response = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  SetTypedText(*table, NameLabel, row->UserName().Str());
  RankingRules::Medal(*table, MedalSprite, row->Ranking());
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(row->Ranking()));
  const std::string content = row->Content().Str();
  // The content holds up to two columns joined by "&". "25&Knights&x" gives "25" and "Knights",
  // and the remainder is dropped. With no separator the whole content is the first column and the
  // second is blank.
  const size_t cut = content.find(kPartSeparator);
  std::string second;
  if (cut != std::string::npos) {
    const size_t end = content.find(kPartSeparator, cut + 1);
    // The length leaves out both separators: in "a&bc&d" they stand at 1 and 4, so 4 - 1 - 1 = 2
    // characters are taken, "bc".
    second = content.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
  }
  VTRefDataExtension::SetText(*table, FirstPart, content.substr(0, cut));
  VTRefDataExtension::SetText(*table, SecondPart, second);
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, row->Icon(), false, false);
  VTRefDataExtension::SetText(*table, Extra, std::string());
  RankingRules::Contrast(*table, row->Contrast(), colours);
  const auto& rewards = row->Resource();
  // Hidden when the record has no rewards, so that the cells left from the row's previous record
  // do not show.
  VTRefDataBaseExtension::SetVisible(*table, RewardGrid, static_cast<bool>(rewards));
  if (!rewards) return;
  engine::Transform* grid = table->GetEngineElementTransform(RewardGrid);
  // The cells are kept for the row's life; each fill shows the rewards on the first of them and
  // hides the rest.
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, RewardGrid, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      itemData6s, rewards,
      [grid](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward) {
        if (grid) core::TransformExtension::Default(cell.GetTransform(), grid, true);
        cell.SetScale(kCellScale);
        cell.SetMode(ui::ItemCellView::Mode::Package);
        // The row holds the slots alone, within its height, or the list counts their overhang
        // as the row's, scrolls the first row down and cuts the last at its foot.
        cell.SetKeepToSlot(true);
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(&ui::ViewUtils::ShowItemTip));
        cell.SetData(reward);
      },
      nullptr, true);
}

void GeneralRankingItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<GeneralRankingItem>(this));
}

// Screen. -----------------------------------------------------------------------------------

void GeneralRankingView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The list stays hidden until InitList has rows to put in it, so the unfilled template rows are
  // not seen while the answers are on their way.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, RowList, false);
}

void GeneralRankingView::_OnStart() {
  VTSceneViewer::_OnStart();
  // Hides the rows before the request goes out; the answer that fills them comes later through
  // _OnInit.
  ReadyClear();
  net::RequestFactory::SendVTQ_GeneralRankingRequest(AskCategories, 0);
}

void GeneralRankingView::ReadyClear() {
  if (Ref<core::IVTRefData> table = RefData())
    ui::RankingRules::HideRows(*table, FirstRow, LastRow);
}

void GeneralRankingView::_OnInit() {
  const Ptr<messages::VTQ_GeneralRankingResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (answer->RespType() == OneCategory) {
    const auto& rows = answer->PlayerRankingList();
    VTRefDataBaseExtension::SetVisible(*table, EmptyHint, !rows || rows.Count() == 0);
    // An empty list and a missing one both show the hint, but take different ways: an empty one
    // goes through InitList, which hides each row because none has an index below zero rows, while
    // a missing one just hides them.
    if (rows) return InitList();
    return ReadyClear();
  }
  if (answer->RespType() != Categories || !answer->RankingTypeList()) return;
  VTRefDataExtension::UpdateListRef<GeneralRankingTypeItem, Ptr<messages::GeneralRankingType>>(
      *this, TypeParent, TypeTemplate, typeItems, answer->RankingTypeList(),
      [this](GeneralRankingTypeItem& button, const Ptr<messages::GeneralRankingType>& type) {
        button.OnItemClick = Bind(this, &GeneralRankingView::TypeButtonClick);
        button.Init(type);
      },
      [this] {
        if (Ref<core::IVTRefData> t = RefData()) VTRefDataExtension::Reposition(*t, TypeParent);
        const auto& types = VTThriftData() ? VTThriftData()->RankingTypeList() : nullptr;
        if (types && types.Count() > 0 && !typeItems.empty() && typeItems[0]) {
          // Selecting the first button is what leads to the first request for rows. With no types
          // or no first button the list stays as it is.
          typeItems[0]->OnSelection();
        }
      });
}

void GeneralRankingView::TypeButtonClick(Ref<GeneralRankingTypeItem> item) {
  // Tapping the category already chosen sends nothing. currentItem is set before the request, so
  // repeated taps while waiting are ignored too.
  if (!item || !item->Response || item == currentItem) return;
  currentItem = item;
  net::RequestFactory::SendVTQ_GeneralRankingRequest(AskCategory, item->Response->Race_type());
}

void GeneralRankingView::FillRow(GeneralRankingItem& row, int index) {
  // Always the rows of the answer bound now, never those of an earlier category.
  const Ptr<messages::VTQ_GeneralRankingResponse>& answer = VTThriftData();
  const auto& rows = answer ? answer->PlayerRankingList() : nullptr;
  // An index outside the current ranking leaves the row untouched, which covers a recycled row
  // asking for a place that a shorter ranking does not have.
  if (!rows || index < 0 || index >= rows.Count()) return;
  row.OnItemClick = Bind(this, &GeneralRankingView::RankItemClick);
  row.Init(rows[index]);
}

// Prepares the recycled list for a new ranking: order the row objects, set the index limits, fill
// the first rows directly, then leave the others to the callback. It relies on a bound answer,
// which _OnInit has checked before calling it.
void GeneralRankingView::InitList() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table && table->Exist(RowList)
                                    ? table->GetEngineElement<ui::UIWrapContent>(RowList)
                                    : nullptr;
  if (!wrap) return;
  VTRefDataBaseExtension::SetVisible(*table, RowList, true);
  wrap->SortAlphabetically();
  const auto& rows = VTThriftData()->PlayerRankingList();
  const int n = rows ? rows.Count() : 0;
  wrap->minIndex = RankingRules::WrapMinIndex(n);
  wrap->maxIndex = 0;
  for (int i = 0; i < kRowCount; ++i) {
    // Rows without a record are hidden: with 3 records the first three objects show and the others
    // do not. With more records than objects, all of them show and scrolling supplies the later
    // records.
    VTRefDataBaseExtension::SetVisible(*table, FirstRow + i, i < n);
    if (i >= n) continue;
    if (Ref<GeneralRankingItem> row = table->GetEngineElement<GeneralRankingItem>(FirstRow + i)) {
      FillRow(*row, i);
    }
  }
  wrap->onInitializeItem = Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) {
    // The wrap list counts downwards from its maximum index of 0, so the fifth record arrives as
    // -4. Dropping the sign turns it into the list index 4.
    Ref<GeneralRankingItem> row = go ? go->GetComponent<GeneralRankingItem>() : nullptr;
    if (row) FillRow(*row, real < 0 ? -real : real);
  });
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll)) {
    // A movement still under way from the previous category is stopped before the reset, so it
    // cannot carry the new list away from its top.
    scroll->BreakShouldMove();
    scroll->ResetPosition();
  }
  StartCoroutineWaitEndOfFrame(
      [owner = Ref<GeneralRankingView>(this)] {
        // By the time this runs the screen may have gone, so the owner, its table and the list are
        // all looked up and checked again.
        Ref<core::IVTRefData> t = owner ? owner->RefData() : nullptr;
        if (Ref<ui::UIWrapContent> w =
                t ? t->GetEngineElement<ui::UIWrapContent>(RowList) : nullptr)
          w->SortBasedOnScrollMovement();
      },
      kSortFrames);
}

void GeneralRankingView::RankItemClick(Ref<GeneralRankingItem> row) {
  if (row && row->Response) ui::ViewUtils::OpenPlayerInfoView(row->Response->UserId(), true);
}

void GeneralRankingView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void GeneralRankingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralRankingView>(ui::DescribeScreen<GeneralRankingView>);
  GeneralRankingTypeItem::Describe(registry);
  registry.Register<GeneralRankingItem>();
}

}  // namespace vt::player
