/*
 * Fills a ranking screen whose request, headings and extra values come from its opener as hooks.
 * _OnStart calls the request hook, and answers arrive in _OnInit: one with several types builds a
 * button for each and selects the first, one with a single ranking updates its button or is shown
 * directly. Both ways lead to Fill, which keeps the ranking in shown_, binds the fixed rows and
 * lets the wrapping list rebind them from shown_ during scrolling. Reward cells and the worship
 * view load later and take the data bound at the time they arrive.
 */
#include "features/player/ranking/configured_rank_view.h"

#include <string>

#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "features/player/ranking/ranking_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::TopPlayerResponse;
using ui::RankingRules;
using ui::VTRefDataExtension;
constexpr int kUiComponent = static_cast<int>(app::VTLResType::PrefabUIComponent);
// Both ends count, hence the + 1: ids 10 to 19, for instance, would be ten rows.
constexpr int kRowCount = ConfiguredRankView::LastRow - ConfiguredRankView::FirstRow + 1;
constexpr int kLoadPriority = 50;

}  // namespace

// Row. --------------------------------------------------------------------------------------

void ConfiguredRankItem::_OnInit() {
  const Ptr<TopPlayerResponse>& d = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  SetTypedText(*table, NameLabel, d->User_name().Str());
  RankingRules::Medal(*table, MedalSprite, d->Top_id());
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(d->Top_id()));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, d->User_icon());
  // Emptied on each binding because rows are reused: a record without top values would otherwise
  // keep the text of the player shown before.
  VTRefDataExtension::SetText(*table, Extra, std::string());
  RankingRules::Contrast(*table, d->Contrast(), colours);
  RankingRules::Titles(*table, *d);
  // The hook runs only with at least one value, so it may read the first without a check.
  if (d->TopValue() && d->TopValue().Count() > 0 && OnSetTopValue) {
    OnSetTopValue(*table, d, d->TopValue());
  }
  if (!d->ResourceList()) return;
  // Once the cells have arrived, a later binding rebuilds them at once and needs no load.
  if (control) return control->Build(d->ResourceList());
  if (isLoad) return;  // the cells on their way build from the record bound when they arrive
  engine::Transform* mount =
      table->Exist(RewardMount) ? table->GetEngineElementTransform(RewardMount) : nullptr;
  if (!mount) return;
  // Set before the load starts, so a rebinding while it is under way, as happens in scrolling,
  // does not start a second set of cells.
  isLoad = true;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(mount),
      [owner = Ref<ConfiguredRankItem>(this)](const Ref<ui::ResourcePrefabControl>& c) {
        if (owner) owner->OnRewardsLoaded(c);
      });
}

void ConfiguredRankItem::OnRewardsLoaded(const Ref<ui::ResourcePrefabControl>& cells) {
  if (!cells) return;
  // Kept so that later bindings build directly from _OnInit.
  control = cells;
  // The row holds the slots alone, within its height, or the list counts their overhang as the
  // row's and cuts its last whole row at the foot.
  control->AttachCallBack(Bind(this, [](const std::vector<Ref<ui::ItemCellView>>& made) {
    for (const Ref<ui::ItemCellView>& cell : made) {
      if (cell) cell->SetKeepToSlot(true);
    }
  }));
  // Takes the record the row holds now, not the one that started the load. If the row has moved
  // from place 3 to place 13 meanwhile, it gets the rewards of place 13.
  if (const Ptr<TopPlayerResponse>& d = VTThriftData(); d && d->ResourceList()) {
    control->Build(d->ResourceList());
  }
}

void ConfiguredRankItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<ConfiguredRankItem>(this));
}

// Screen. -----------------------------------------------------------------------------------

void ConfiguredRankView::SetHooks(ConfiguredRankViewHooks hooks) {
  // Replaces all four hooks together, so one left empty also removes an earlier one. Has to run
  // before _OnStart, which calls the request and heading hooks only there.
  OnRequest = std::move(hooks.OnRequest);
  OnTitle = std::move(hooks.OnTitle);
  OnRankTitle = std::move(hooks.OnRankTitle);
  OnSetExtraValue = std::move(hooks.OnSetExtraValue);
}

void ConfiguredRankView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The list stays hidden until Fill has a ranking for it.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, RowList, false);
}

void ConfiguredRankView::_OnStart() {
  VTSceneViewer::_OnStart();
  // An answer its opener handed over before the first frame keeps its rows.
  if (!shown_) ReadyClear();
  // Follows the clearing of the rows: the other way round, an answer arriving within this call
  // would have its rows hidden again.
  if (OnRequest) OnRequest();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id = FirstHeader; id <= LastHeader; ++id) {
    if (!table->Exist(id) || !OnRankTitle) continue;
    const std::string header = OnRankTitle(id);
    // An empty text from the hook means that the heading already in the table stays.
    if (!header.empty()) VTRefDataExtension::SetText(*table, id, header);
  }
  if (OnTitle) {
    const std::string title = OnTitle();
    if (!title.empty()) VTRefDataExtension::SetText(*table, TitleLabel, title);
  }
}

void ConfiguredRankView::ReadyClear() {
  // Hides the rows only; shown_ is left alone, and Fill makes the rows it needs visible again.
  if (Ref<core::IVTRefData> table = RefData())
    ui::RankingRules::HideRows(*table, FirstRow, LastRow);
}

void ConfiguredRankView::_OnInit() {
  const Ptr<messages::TopResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == OneRanking) {
    // A ranking that belongs to a type is matched to its button by Resp, the same value
    // TypeButtonClick sends in the request.
    if (const Ptr<messages::TopTypeResponse>& fetched = answer->TopTypeResponse()) {
      for (const Ref<RankingTypeItem>& button : typeItems) {
        if (button && button->Response && button->Response->Resp() == fetched->Resp()) {
          // Raised only while the button takes the answer. If that leads back into TypeButtonClick
          // and the answer has no rows, the flag keeps it from sending the same request again.
          choosingFromAnswer_ = true;
          button->UpdateData(fetched);
          choosingFromAnswer_ = false;
          return;
        }
      }
      // A type without a button is dropped here; the answer's Top list is not tried in its place.
      return;
    }
    // Without a type of its own, the answer is shown from the first entry of Top, and no button
    // takes part.
    if (answer->Top() && answer->Top().Count() > 0) InitSingleList(answer->Top()[0]);
    return;
  }
  if (answer->RespType() != TypesAndWorship) return;
  // Comes before the check of Top, so leaders to worship are offered even when the answer brings
  // no types.
  if (ui::RankingRules::AnyLeaderToWorship(answer->TopWorshipList())) OpenWorshipView();
  if (!answer->Top()) return;
  VTRefDataExtension::UpdateListPoolUnitRef<RankingTypeItem, Ptr<messages::TopTypeResponse>>(
      *this, TypeParent, kTypeComponent, kUiComponent, typeItems, answer->Top(),
      [this](RankingTypeItem& button, const Ptr<messages::TopTypeResponse>& type) {
        button.OnItemClick = Bind(this, &ConfiguredRankView::TypeButtonClick);
        button.Init(type);
      },
      [this] {
        // Selects the first type, so that a ranking shows without a tap.
        if (!typeItems.empty() && typeItems[0]) typeItems[0]->OnSelection();
      });
}

void ConfiguredRankView::OpenWorshipView() {
  const Ptr<messages::TopResponse>& answer = VTThriftData();
  // The view is loaded once; later answers switch it on again and refill it.
  if (worshipView) {
    worshipView->Object().SetActive(true);
    return worshipView->Init(answer ? answer->TopWorshipList() : nullptr);
  }
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> mount = table && table->Exist(WorshipMount)
                                       ? table->GetEngineElementSceneObject(WorshipMount)
                                       : nullptr;
  // An answer that comes during the load needs no load of its own, since OnWorshipLoaded reads the
  // answer bound when it finishes.
  if (!mount || worshipLoading_) return;
  worshipLoading_ = true;
  app::LoadUnder<engine::SceneObject>(kWorshipComponent, mount->GetTransform(),
                                      Bind(this, &ConfiguredRankView::OnWorshipLoaded),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void ConfiguredRankView::OnWorshipLoaded(Ref<engine::SceneObject> part) {
  // Cleared whatever the result, or one failed load would keep OpenWorshipView from trying again.
  worshipLoading_ = false;
  Ref<RankingWorshipView> view = part ? part->GetComponent<RankingWorshipView>() : nullptr;
  // A failed load leaves the view unset, so the next opening answer tries again.
  if (!view) return;
  worshipView = view;
  const Ptr<messages::TopResponse>& answer = VTThriftData();
  view->Init(answer ? answer->TopWorshipList() : nullptr);
}

void ConfiguredRankView::TypeButtonClick(Ref<RankingTypeItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Response || !table) return;
  // Set before InitList, which takes the ranking to show from currentItem.
  currentItem = item;
  const messages::TopTypeResponse& type = *item->Response;
  VTRefDataExtension::SetText(*table, TypeValueHeader, type.Type_value().Str());
  const bool empty = !type.Top() || type.Top().Count() == 0;
  VTRefDataBaseExtension::SetVisible(*table, EmptyHint, empty);
  // A type that already has its rows is shown from them without a request.
  if (!empty) return InitList();
  // A type's rows are asked for once, on a click; an answer without rows asks nothing more.
  if (!choosingFromAnswer_) net::RequestFactory::SendTopRequest(type.Resp(), 0);
  // Without rows to show, those of the type chosen before must not stay under the new heading.
  ReadyClear();
}

void ConfiguredRankView::InitList() {
  if (currentItem) Fill(currentItem->Response);
}

void ConfiguredRankView::InitSingleList(const Ptr<messages::TopTypeResponse>& type) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(RowList)) {
    const bool empty = !type || !type->Top() || type->Top().Count() == 0;
    VTRefDataBaseExtension::SetVisible(*table, EmptyHint, empty);
  }
  Fill(type);
}

void ConfiguredRankView::BindRow(ConfiguredRankItem& row, const Ptr<TopPlayerResponse>& record) {
  // Both callbacks are set before the record, since binding the record can fill the row at once
  // and _OnInit then calls OnSetTopValue.
  row.OnItemClick = Bind(this, &ConfiguredRankView::RankItemClick);
  row.OnSetTopValue = OnSetExtraValue;
  row.SetVTThriftData(record);
}

void ConfiguredRankView::Fill(const Ptr<messages::TopTypeResponse>& type) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table && table->Exist(RowList)
                                    ? table->GetEngineElement<ui::UIWrapContent>(RowList)
                                    : nullptr;
  if (!wrap || !type) return;
  // Stored before the wrap callback is set up, because that callback takes its rows from here.
  shown_ = type;
  VTRefDataBaseExtension::SetVisible(*table, RowList, true);
  wrap->SortAlphabetically();
  const List<Ptr<TopPlayerResponse>>& rows = type->Top();
  const int n = rows ? rows.Count() : 0;
  // Indexes run from 0 downwards, so the lower limit depends on the number of records and the
  // upper one stays 0.
  wrap->minIndex = RankingRules::WrapMinIndex(n);
  wrap->maxIndex = 0;
  for (int i = 0; i < kRowCount; ++i) {
    // With three records the first three rows are shown and bound, and any further ones are
    // hidden.
    VTRefDataBaseExtension::SetVisible(*table, FirstRow + i, i < n);
    if (i >= n) continue;
    if (Ref<ConfiguredRankItem> row = table->GetEngineElement<ConfiguredRankItem>(FirstRow + i)) {
      BindRow(*row, rows[i]);
    }
  }
  // Rebinds a row as the list moves it. The index counts downwards, so a real of -7 means record
  // 7. Reading shown_ at each call keeps a scroll from bringing back rows of a replaced ranking,
  // and an index past the end leaves the row as it is.
  wrap->onInitializeItem = Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) {
    Ref<ConfiguredRankItem> row = go ? go->GetComponent<ConfiguredRankItem>() : nullptr;
    const List<Ptr<TopPlayerResponse>> list = shown_ ? shown_->Top() : nullptr;
    const int index = real < 0 ? -real : real;
    if (row && list && index < list.Count()) BindRow(*row, list[index]);
  });
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll);
  if (scroll) scroll->ResetPosition();
  wrap->SortAlphabetically();
  if (table->Exist(OwnRow)) {
    Ptr<TopPlayerResponse> own;
    // Ends at the first record of the signed-in player. Without one among these rows, the own row
    // is hidden.
    for (int i = 0; i < n && !own; ++i) {
      if (rows[i] && rows[i]->User_id() == app::VTUserInfo::GameUserId) own = rows[i];
    }
    Ref<ConfiguredRankItem> ownRow = table->GetEngineElement<ConfiguredRankItem>(OwnRow);
    VTRefDataBaseExtension::SetVisible(*table, OwnRow, own && ownRow);
    if (own && ownRow) {
      // Bound without BindRow, so the own row gets the extra-value hook but no click handler here.
      ownRow->OnSetTopValue = OnSetExtraValue;
      ownRow->SetVTThriftData(own);
    }
  }
  if (scroll) scroll->ResetPosition();
}

void ConfiguredRankView::RankItemClick(Ref<ConfiguredRankItem> row) {
  // Reads the record at the moment of the tap, so a reused row opens the player it shows now.
  if (row && row->VTThriftData()) {
    ui::ViewUtils::OpenPlayerInfoView(row->VTThriftData()->User_id(), true);
  }
}

void ConfiguredRankView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ConfiguredRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConfiguredRankView>(ui::DescribeScreen<ConfiguredRankView>);
  registry.Register<ConfiguredRankItem>();
}

}  // namespace vt::player
