/*
 * Runs the ranking screen and the worship cards that open over it. The opening answer builds one
 * button per type and chooses the first; choosing a type fills the rows from the record its button
 * holds, or asks the server when that record has no rows. The later answer for one type goes to
 * its button, which reports itself through the same click callback, so clicks and answers share
 * ChooseType. A flag set around that call tells the two apart. Worship cards load one under each
 * slot and count a worship themselves before the server confirms it.
 */
#include "features/player/ranking/ranking_view.h"

#include "app/data/player_data.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using app::PlayerData;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int kUiComponent = static_cast<int>(app::VTLResType::PrefabUIComponent);
// Both ends are included: elements 100 to 106 give 7 rows.
constexpr int kRowCount = RankingView::LastRow - RankingView::FirstRow + 1;

}  // namespace

void RankingTypeItem::Init(const Ptr<messages::TopTypeResponse>& type) {
  Response = type;
  if (Ref<core::IVTRefData> table = RefData(); table && type) {
    VTRefDataExtension::SetText(*table, NameLabel, type->Type_name().Str());
  }
}

// Only the record is replaced; the name label keeps its text. The choice comes from OnItemClick,
// which RankingView binds to TypeButtonClick, so the new rows are shown before this call returns.
void RankingTypeItem::UpdateData(const Ptr<messages::TopTypeResponse>& type) {
  Response = type;
  if (OnItemClick) OnItemClick(Ref<RankingTypeItem>(this));
}

void RankingTypeItem::OnSelection() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button = table && table->Exist(Button)
                                         ? table->GetEngineElement<ui::VTUIEventTrigger>(Button)
                                         : nullptr;
  // A tab without a button element is still chosen, straight through its callback.
  if (!button) return OnFunction();
  // Chosen without a tap, the tab still shows as the chosen one.
  if (Ref<ui::UIToggle> tab = button->Object().GetComponent<ui::UIToggle>()) tab->Set(true, false);
  button->HandleTriggers();
}

void RankingTypeItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<RankingTypeItem>(this));
}

// The header only declares PlayerModellingItem, and the unique_ptr holding it needs the full type
// to delete it, so the constructor and destructor are defined here.
WorshipItem::WorshipItem() = default;
WorshipItem::~WorshipItem() = default;

void WorshipItem::Init(const Ptr<messages::TopWorshipResponse>& entry) {
  // UpdateData stores the record that LoadPlayerModel reads, so it has to come first.
  UpdateData(entry);
  LoadPlayerModel();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  SetTypedText(*table, NameLabel, entry->Name().Str());
  VTRefDataExtension::SetText(*table, TitleLabel, entry->Worship_name().Str());
}

void WorshipItem::UpdateData(const Ptr<messages::TopWorshipResponse>& entry) {
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  if (Ref<ui::VTUIEventTrigger> button =
          table->GetEngineElement<ui::VTUIEventTrigger>(WorshipButton)) {
    // Any state but 0 counts as already worshipped: the button stays in view but takes no press.
    button->SetState(entry->State() != 0 ? ui::VTUITriggerState::ShowButDisable
                                         : ui::VTUITriggerState::Normal);
  }
  // The count stands between full-width brackets, so 12 reads as （12）.
  VTRefDataExtension::SetText(*table, CountLabel,
                              "\uFF08" + std::to_string(entry->Num()) + "\uFF09");
}

void WorshipItem::LoadPlayerModel() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  // Without the leader's attributes there is no power to show and no model to make.
  if (!Response->AttributeList()) {
    // Cleared rather than left alone, so a card filled again does not keep the power of an earlier
    // leader.
    VTRefDataExtension::SetText(*table, PowerLabel, "");
    return;
  }
  const List<PlayerData::PlayerAttribute>& attributes = Response->AttributeList();
  VTRefDataExtension::SetText(
      *table, PowerLabel,
      std::to_string(PlayerData::GetAttributeValue<int64_t>(attributes, TotalFighting)));
  Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(ModelMount);
  if (!mount) return;
  // Made on the first leader with attributes and used again for later ones, so a card owns at most
  // one model host.
  if (!host) host = std::make_unique<ui::PlayerModellingItem>();
  const List<int32_t> buffs = PlayerData::GetAttributeValue<List<int32_t>>(attributes, Buffs);
  ui::PlayerModellingItem* model = host.get();
  // The figure is handed to the callback when it has come, so the buffs are captured with it; a
  // leader without a buff list gets none mounted.
  host->Init(PlayerData::GetAttributeValue<int32_t>(attributes, PlayerImage),
             PlayerData::GetAttributeValue<int32_t>(attributes, MountImage),
             PlayerData::GetAttributeValue<int32_t>(attributes, Banner), mount,
             Bind(model, [model, buffs](Ref<engine::SceneObject>) {
               if (buffs) model->MountBuff(buffs);
             }));
}

Ref<engine::SceneObject> WorshipItem::Model() const {
  return host ? host->Model() : nullptr;
}

void WorshipItem::Update() {
  // The card's own sprites would otherwise draw over the model.
  if (host && host->Model()) host->Renderder();
}

void WorshipItem::OnFunction(int code) {
  if (!Response) return;
  switch (code) {
    case WorshipKey:
      net::RequestFactory::SendTopRequest(kWorship, Response->Type());
      // Shown at once; the server's next answer brings the true count.
      if (Response->State() == 0) {
        // Only state 0 counts up, so further presses cannot raise the number again. With Num 12
        // the card goes to 13 and State 1, and UpdateData then disables the button.
        Response->SetNum(Response->Num() + 1);
        Response->SetState(1);
        UpdateData(Response);
      }
      return;
    case CardKey: return ui::ViewUtils::OpenPlayerInfoView(Response->User_id(), true);
    default: break;
  }
}

void RankingWorshipView::Init(const List<Ptr<messages::TopWorshipResponse>>& entries) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entries) return;
  // Filled again, the slots take the new leaders in place of the old ones, never over them.
  ClearItems();
  // Slots are numbered from 1 and entries from 0. The loop ends at the first missing slot, so five
  // leaders on a screen with three slots show the first three.
  for (int k = 1; k <= entries.Count() && table->Exist(k); ++k) {
    Ref<engine::SceneObject> slot = table->GetEngineElementSceneObject(k);
    if (!slot) break;
    const Ptr<messages::TopWorshipResponse> entry = entries[k - 1];
    // The entry is captured by value for the time the card arrives. Cards join wItems in order of
    // arrival, which need not be slot order, so an index into wItems does not name a slot.
    app::LoadUnder<WorshipItem>(kItemComponent, slot->GetTransform(),
                                Bind(this, [this, entry](Ref<WorshipItem> item) {
                                  if (!item) return;
                                  item->Init(entry);
                                  wItems.push_back(item);
                                }));
  }
}

void RankingWorshipView::ClearItems() {
  for (const Ref<WorshipItem>& item : wItems) {
    if (item) item->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  }
  wItems.clear();
}

// The cards go whether the view closes or only hides, so showing it again needs a new Init.
void RankingWorshipView::OnBack() {
  ClearItems();
  // Placed inside the configured ranking screen it is no screen of its own: it only hides.
  if (!GetConfigure()) return Object().SetActive(false);
  VTSceneViewerNoneResponse::OnBack();
}

void RankingWorshipView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void RankingView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The list stays hidden until InitList has rows to put in it.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, RowList, false);
}

void RankingView::_OnStart() {
  VTSceneViewer::_OnStart();
  // The template rows are hidden first, so none of them shows while the answer is on its way.
  ReadyClear();
  net::RequestFactory::SendTopRequest(kOpening, 0);
}

void RankingView::ReadyClear() {
  if (Ref<core::IVTRefData> table = RefData())
    ui::RankingRules::HideRows(*table, FirstRow, LastRow);
}

// Takes both kinds of answer: the opening one with types and leaders, and the one that brings the
// rows of a single type. Other kinds change nothing.
void RankingView::_OnInit() {
  const Ptr<messages::TopResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == TypesAndWorship) {
    // Looked at before the types, so an answer that names leaders but no types still opens the
    // worship view.
    if (ui::RankingRules::AnyLeaderToWorship(answer->TopWorshipList())) OpenWorshipView();
    if (!answer->Top()) return;
    // Each button gets its callback and record before the last function chooses the first one.
    // Without the callback the choice would reach nobody, and without the record ChooseType would
    // return at once.
    VTRefDataExtension::UpdateListPoolUnitRef<RankingTypeItem, Ptr<messages::TopTypeResponse>>(
        *this, TypeParent, kTypeComponent, kUiComponent, typeItems, answer->Top(),
        [this](RankingTypeItem& button, const Ptr<messages::TopTypeResponse>& type) {
          button.OnItemClick = Bind(this, &RankingView::TypeButtonClick);
          button.Init(type);
        },
        [this] {
          if (!typeItems.empty() && typeItems[0]) typeItems[0]->OnSelection();
        });
    return;
  }
  if (answer->RespType() != OneRanking || !answer->TopTypeResponse()) return;
  const Ptr<messages::TopTypeResponse>& fetched = answer->TopTypeResponse();
  for (const Ref<RankingTypeItem>& button : typeItems) {
    // Resp is the id ChooseType sent with the request, so it leads the answer back to its button.
    // An answer whose type has no button is dropped.
    if (button && button->Response && button->Response->Resp() == fetched->Resp()) {
      // An answer that still has no rows asks nothing more.
      choosingFromAnswer_ = true;
      // This comes back into TypeButtonClick before it returns, so the flag covers just this
      // choice. Without it, a type with no players would be asked for again after every empty
      // answer, without end.
      button->UpdateData(fetched);
      choosingFromAnswer_ = false;
      return;
    }
  }
}

void RankingView::OpenWorshipView() {
  // A worship answer names the leaders again; the view already open keeps its items, which
  // counted the worship themselves.
  if (worshipOpening_) return;
  // A view that was closed or hidden does not count as open, so a later answer may open it again.
  if (Ref<RankingWorshipView> open = worshipView_; open && open->Object().ActiveInHierarchy())
    return;
  const List<Ptr<messages::TopWorshipResponse>> leaders = VTThriftData()->TopWorshipList();
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  worshipOpening_ = true;
  // The callback is not bound to this screen. It tests self instead, so the worship view still
  // gets its leaders when the ranking screen has gone in the meantime.
  Ref<RankingView> self(this);
  screens->LoadAsync(RankingWorshipView::kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                                       [self, leaders](Ref<ui::IVTSceneViewer> s) {
                                                         auto view = RefCast<RankingWorshipView>(s);
                                                         if (self) {
                                                           // Cleared even when no view came, so a failed load
                                                           // does not keep later answers from trying again.
                                                           self->worshipOpening_ = false;
                                                           self->worshipView_ = view;
                                                         }
                                                         if (view) view->Init(leaders);
                                                       }));
}

void RankingView::TypeButtonClick(Ref<RankingTypeItem> item) {
  ChooseType(item, choosingFromAnswer_);
}

void RankingView::ChooseType(Ref<RankingTypeItem> item, bool fromAnswer) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Response || !table) return;
  // Set before InitList, since that method and FillRow read their rows through currentItem.
  currentItem = item;
  const messages::TopTypeResponse& type = *item->Response;
  VTRefDataExtension::SetText(*table, HeaderLabel, type.Type_value().Str());
  const bool empty = !type.Top() || type.Top().Count() == 0;
  VTRefDataBaseExtension::SetVisible(*table, EmptyHint, empty);
  if (!empty) return InitList();
  // A type's rows are asked for once, on a click; an answer without rows asks nothing more.
  if (!fromAnswer) net::RequestFactory::SendTopRequest(type.Resp(), 0);
  // Takes away the rows of the type chosen before, which would otherwise stand beside the empty
  // hint.
  ReadyClear();
}

// An index outside the chosen type's rows leaves the row as it is.
void RankingView::FillRow(ui::RankingItem& row, int index) {
  if (!currentItem || !currentItem->Response) return;
  const List<Ptr<messages::TopPlayerResponse>>& rows = currentItem->Response->Top();
  if (!rows || index < 0 || index >= rows.Count()) return;
  row.Init(rows[index]);
}

void RankingView::InitList() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIWrapContent> wrap = table && table->Exist(RowList)
                                    ? table->GetEngineElement<ui::UIWrapContent>(RowList)
                                    : nullptr;
  if (!wrap || !currentItem || !currentItem->Response) return;
  VTRefDataBaseExtension::SetVisible(*table, RowList, true);
  // Scrolling moves the recycled rows about, so they are put back in order before row i is given
  // record i.
  wrap->SortAlphabetically();
  const int n = currentItem->Response->Top() ? currentItem->Response->Top().Count() : 0;
  wrap->minIndex = ui::RankingRules::WrapMinIndex(n);
  wrap->maxIndex = 0;
  for (int i = 0; i < kRowCount; ++i) {
    // With 3 players, elements 100 to 102 show and 103 to 106 hide. With 50, all seven show and
    // the other players come in through onInitializeItem.
    VTRefDataBaseExtension::SetVisible(*table, FirstRow + i, i < n);
    if (i >= n) continue;
    Ref<ui::RankingItem> row = table->GetEngineElement<ui::RankingItem>(FirstRow + i);
    if (!row) continue;
    // Bound once per row here; recycling changes only the record, so the handler stays right and
    // reads whichever player the row then shows.
    row->OnItemClick = Bind(this, &RankingView::RankItemClick);
    FillRow(*row, i);
  }
  wrap->onInitializeItem = Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) {
    Ref<ui::RankingItem> row = go ? go->GetComponent<ui::RankingItem>() : nullptr;
    // The list counts downwards from 0, so a real index of -12 stands for record 12.
    if (row) FillRow(*row, real < 0 ? -real : real);
  });
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll);
  if (scroll) scroll->ResetPosition();
  // Sorting sets the rows out anew, so the scroll position is reset once more after it.
  wrap->SortAlphabetically();
  if (scroll) scroll->ResetPosition();
}

void RankingView::RankItemClick(Ref<ui::RankingItem> row) {
  if (row && row->Response) ui::ViewUtils::OpenPlayerInfoView(row->Response->User_id(), true);
}

void RankingView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void RankingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RankingView>(ui::DescribeScreen<RankingView>);
  registry.Register<RankingWorshipView>(ui::DescribeScreen<RankingWorshipView>);
  registry.Register<RankingTypeItem>();
  registry.Register<WorshipItem>();
}

}  // namespace vt::player
