/*
 * Lists the kinds of red envelope as rows under channel tabs and starts what a row's state allows:
 * send, buy or find. Open() shows the window and asks the server for the list; answers come back
 * to _OnInit(), which keeps the kinds in allRedPachets and builds the tabs. A tab filters those
 * kinds into rows through OnTab() and ShowRows(), and a row reports its press to OnClickItem().
 * The chat screen passes its channel in with SetExtraData(), possibly before there are tabs, so
 * the wanted index is remembered and applied when they arrive.
 */
#include "features/chat/redenvelope_panel.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_files.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/redenvelope_views.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using messages::RedPacketsInfo;
using ui::VTRefDataExtension;

// Registered on waking and unregistered on destruction; both calls have to use the same id.
constexpr auto kEnvelopeAnswer = static_cast<int16_t>(messages::ResponseId::RedPackets);

// Only a sent envelope carries a message; the other operations leave the text out.
void SendEnvelopeRequest(int8_t reqType, int32_t id = 0, int32_t number = 0,
                         protocol::String message = nullptr, int8_t channel = 0, int32_t user = 0) {
  net::RequestFactory::SendVTQ_RedPacketsRequset(reqType, id, number, std::move(message), channel,
                                                 user);
}

}  // namespace

// Splits the state text at its first two '#' marks. "3#/10#x" gives the number 3 and the text
// "3/10"; whatever follows the second mark is dropped. Text without a mark is shown whole and
// counts as 0.
EnvelopeStateLine EnvelopeStateLine::Parse(const std::string& buyStr) {
  EnvelopeStateLine line{0, buyStr};
  const std::size_t mark = buyStr.find('#');
  if (mark == std::string::npos) return line;
  const std::string head = buyStr.substr(0, mark);
  const std::size_t second = buyStr.find('#', mark + 1);
  // The length leaves out both marks: in "3#/10#x" they stand at 1 and 5, so 5 - 1 - 1 = 3
  // characters are taken, "/10".
  const std::string rest =
      buyStr.substr(mark + 1, second == std::string::npos ? std::string::npos : second - mark - 1);
  // A head that is not a whole number sorts as 0 but still appears in the text: "ab#c" reads
  // "abc".
  line.number = ReadWholeNumber(head).value_or(0);
  line.text = head + rest;
  return line;
}

// A tab. -----------------------------------------------------------------------------------

void RedenvelopeChannelItem::Init(int32_t channel, const std::string& name, int index) {
  // Stored before any early return, because OnTab() filters by it even if the tab has no label or
  // button.
  Channel = channel;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, name);
  if (!table->Exist(TabButton)) return;
  if (auto button = table->GetEngineElementSceneObject(TabButton)) {
    if (auto anchor = button->GetComponent<ui::VTGuideNotify>()) {
      // Built from the tab's position, not its channel, so the anchor moves to another channel if
      // the server changes the order.
      anchor->SetGuid(kGuideAnchorBase + index);
    }
  }
}

// Lets code select a tab along the same path as a press: the toggle is set, then the button's
// triggers run. OnFunction() is called directly only when there is no button, so this method does
// not handle one click twice.
void RedenvelopeChannelItem::OnSelectClick() {
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true);
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button = table && table->Exist(TabButton)
                                         ? table->GetEngineElement<ui::VTUIEventTrigger>(TabButton)
                                         : nullptr;
  if (button) return button->HandleTriggers();
  OnFunction();
}

void RedenvelopeChannelItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<RedenvelopeChannelItem>(this));
}

// A row. -----------------------------------------------------------------------------------

void RedenvelopeItem::Init(const Ptr<RedPacketsInfo>& kind) {
  kind_ = kind;
  // Rows are reused for other kinds, so the number is reset before the early return; a row given
  // no kind would otherwise keep its old place in the order.
  Number = 0;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !kind) return;
  const EnvelopeStateLine line = EnvelopeStateLine::Parse(kind->BuyStr().Str());
  Number = line.number;
  if (table->Exist(IconSprite)) VTRefDataExtension::SetSpriteName(*table, IconSprite, kind->Icon());
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, kind->Name().Str());
  if (table->Exist(StateLabel)) VTRefDataExtension::SetText(*table, StateLabel, line.text);
  // The state picks both the caption and the element that holds the sprite's id. A state other
  // than the three leaves the action button as it was, and OnClickItem() ignores such a row as
  // well.
  int text = 0;
  int sprite = 0;
  switch (kind->State()) {
    case RedenvelopePanel::Sendable: text = kSendText, sprite = SendSprite; break;
    case RedenvelopePanel::Buyable: text = kBuyText, sprite = BuySprite; break;
    case RedenvelopePanel::Findable: text = kFindText, sprite = FindSprite; break;
    default: return;
  }
  if (!table->Exist(ActionButton)) return;
  VTRefDataExtension::SetButtonText(*table, ActionButton, app::ConstDict::Instance()->Get(text));
  if (table->Exist(sprite)) {
    // The element holds a numeric id, while the button takes its sprite by name, so the id is
    // turned into text.
    table->VTRefSet<int64_t>(sprite, [&](const int64_t& spriteId) {
      VTRefDataExtension::SetButtonSprite(*table, ActionButton, std::to_string(spriteId));
    });
  }
}

void RedenvelopeItem::OnFunction() {
  // A press counts once Init() has given the row a kind and the panel has bound OnAction; before
  // that it is dropped.
  if (kind_ && OnAction) OnAction(Ref<RedenvelopeItem>(this));
}

// Builds an item record from the envelope's own fields, so the detail tip and the source finder
// can be opened without asking the server. Id, type, icon and name are set on the resource as well
// as on the detail attached to it.
Ptr<messages::VTQ_ResourceResponse> RedenvelopeItem::ResourceOf(const RedPacketsInfo& kind) {
  auto details = MakePtr<messages::VTQ_ItemDetailResponse>();
  details->SetItemId(kind.Id());
  details->SetType(kind.ResourceType());
  details->SetDescription(kind.Desc());
  details->SetIconID(kind.Icon());
  details->SetGoodsName(kind.Name());
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetResource_id(kind.Id());
  resource->SetType(kind.ResourceType());
  resource->SetIcon(kind.Icon());
  resource->SetResource(kind.Name());
  resource->SetItemDetail(details);
  return resource;
}

void RedenvelopeItem::OnShowDetail() {
  if (!kind_) return;
  resources::DialogMgr::Instance()->OpenComponent(resources::ItemDescriptionTip::kComponent,
                                                  kItemTipPriority, ResourceOf(*kind_));
}

void RedenvelopeItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return OnFunction();
    case DetailKey: return OnShowDetail();
    default: break;
  }
}

// The panel. -------------------------------------------------------------------------------

void RedenvelopePanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kEnvelopeAnswer);
  Ref<core::IVTRefData> table = RefData();
  // Only the window is hidden, not the panel's object, and the answer handler above is registered
  // regardless of whether the window is open.
  if (table && table->Exist(Window)) VTRefDataBaseExtension::SetVisible(*table, Window, false);
  if (!table || !table->Exist(RowGrid)) return;
  // Larger numbers lead.
  VTRefDataExtension::SetCustomSort(
      *table, RowGrid,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            Ref<RedenvelopeItem> left = a.Object().GetComponent<RedenvelopeItem>();
            Ref<RedenvelopeItem> right = b.Object().GetComponent<RedenvelopeItem>();
            // Follows the usual comparison contract: 5 against 3 gives -1 and goes first, equal
            // numbers give 0. A child without a RedenvelopeItem counts as 0.
            const int32_t l = left ? left->Number : 0;
            const int32_t r = right ? right->Number : 0;
            return l == r ? 0 : (l > r ? -1 : 1);
          }));
}

void RedenvelopePanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kEnvelopeAnswer);
  VTRefThriftBehaviour::_OnDestroy();
}

void RedenvelopePanel::Play(int animation) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(animation)) VTRefDataExtension::StartAnimation(*table, animation);
}

// The list is requested anew at each opening. Rows and tabs from the last time stay in place until
// the answer replaces them.
void RedenvelopePanel::Open() {
  IsShow = true;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Window)) VTRefDataBaseExtension::SetVisible(*table, Window, true);
  // Over the chat lines, the private chat panel's included, which is loaded after the screen.
  ui::UIPanel::BringToFront(Object().GetComponentsInChildren<ui::UIPanel>(true));
  Play(OpenAnimation);
  SendEnvelopeRequest(Load);
}

void RedenvelopePanel::Close() {
  IsShow = false;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Window)) VTRefDataBaseExtension::SetVisible(*table, Window, false);
  Play(CloseAnimation);
}

// The channel serves twice: as the default one for sending, and to look up the tab to select, 0 if
// the channel has no entry. With three tabs, index 2 selects the last and 3 selects none. While
// there are no tabs the index is just kept for the FullList answer.
void RedenvelopePanel::SetExtraData(int8_t channel) {
  extraData = channel;
  _selectIdx = app::ConstDict::Instance()->GetI32DictValue(kTabOfChannel, channel, 0);
  if (!channelItems.empty() && _selectIdx < static_cast<int32_t>(channelItems.size())) {
    SelectTab(_selectIdx);
  }
}

void RedenvelopePanel::SelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(channelItems.size())) return;
  if (const Ref<RedenvelopeChannelItem>& tab = channelItems[static_cast<std::size_t>(index)]) {
    tab->OnSelectClick();
  }
}

// Handles the answers by type. FullList replaces kinds and tabs, Changed updates single kinds,
// GrabResult opens a screen, and FriendList shows its kinds without tabs filtering them.
void RedenvelopePanel::_OnInit() {
  const Ptr<messages::VTQ_RedPacketsResponse>& answer = VTThriftData();
  if (!answer) return;
  Ref<core::IVTRefData> table = RefData();
  const List<Ptr<RedPacketsInfo>>& kinds = answer->RedPacketsInfoList();
  switch (answer->RespType()) {
    case FullList: {
      // Must come before the tab is selected below, since OnTab() picks its rows from this list.
      // An answer without kinds keeps the former ones.
      if (kinds) allRedPachets = kinds;
      if (!answer->GroupMap() || !table || !table->Exist(TabGrid)) return;
      // The old tabs are destroyed before new ones are made; clearing the vector alone would leave
      // their objects standing in the grid.
      for (const Ref<RedenvelopeChannelItem>& tab : channelItems) {
        if (tab) Scene().DestroyImmediate(Ref<engine::SceneObject>(&tab->Object()));
      }
      channelItems.clear();
      for (const auto& [channel, name] : answer->GroupMap()) {
        Ref<RedenvelopeChannelItem> tab =
            VTRefDataBaseExtension::Instantiate<RedenvelopeChannelItem>(*table, TabGrid,
                                                                        TabTemplate);
        if (!tab) break;
        // The size before the push is the new tab's position, 0 for the first, which matches its
        // index in channelItems.
        tab->Init(channel, name.Str(), static_cast<int>(channelItems.size()));
        // Bound before SelectTab() runs below, or the first selection would reach no handler and
        // show no rows.
        tab->OnClickItem = Bind(this, &RedenvelopePanel::OnTab);
        channelItems.push_back(tab);
      }
      VTRefDataExtension::Reposition(*table, TabGrid);
      if (_selectIdx < static_cast<int32_t>(channelItems.size())) SelectTab(_selectIdx);
      return;
    }
    case Changed:
      if (!kinds) return;
      for (const Ptr<RedPacketsInfo>& kind : kinds) {
        if (!kind) continue;
        // The kept list and the visible rows are both updated by id: the rows for what is seen
        // now, the list for the next tab change. An id found in neither is ignored, so this answer
        // adds no kinds.
        for (int i = 0; i < allRedPachets.Count(); ++i) {
          if (allRedPachets[i] && allRedPachets[i]->Id() == kind->Id()) allRedPachets[i] = kind;
        }
        for (const Ref<RedenvelopeItem>& row : items) {
          if (row && row->Response() && row->Response()->Id() == kind->Id()) row->Init(kind);
        }
      }
      // New data may change a row's number and with it its place, so the grid is sorted and laid
      // out again.
      if (table && table->Exist(RowGrid)) VTRefDataExtension::Reposition(*table, RowGrid);
      return;
    case GrabResult:
      if (answer->RedPacketsReceive()) OpenResult(answer->RedPacketsReceive());
      return;
    case FriendList:
      if (!kinds) return;
      allRedPachets = kinds;
      return ShowRows(allRedPachets);
    default: break;
  }
}

void RedenvelopePanel::OnTab(Ref<RedenvelopeChannelItem> tab) {
  if (!tab) return;
  auto kinds = List<Ptr<RedPacketsInfo>>::Make();
  for (const Ptr<RedPacketsInfo>& kind : allRedPachets) {
    // A kind may list several groups and then appears under each of their tabs; one without a
    // group list appears under none.
    if (kind && kind->GroupList() && kind->GroupList().Contains(tab->Channel)) kinds.Add(kind);
  }
  ShowRows(kinds);
}

void RedenvelopePanel::ShowRows(const List<Ptr<RedPacketsInfo>>& kinds) {
  VTRefDataExtension::UpdateListRef<RedenvelopeItem, Ptr<RedPacketsInfo>>(
      *this, RowGrid, RowTemplate, items, kinds,
      [this](RedenvelopeItem& row, const Ptr<RedPacketsInfo>& kind) {
        // The handler is bound again at each update, so rows newly made for a longer list get it
        // as well as the reused ones.
        row.OnAction = Bind(this, &RedenvelopePanel::OnClickItem);
        row.Init(kind);
      });
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(RowGrid)) return;
  if (auto grid = table->GetEngineElementSceneObject(RowGrid)) {
    // A new list starts at its top; the offset of a longer former list could otherwise leave the
    // view past the last row.
    if (auto view = grid->GetComponentInParent<ui::UIScrollView>()) view->ResetPosition();
  }
  VTRefDataExtension::Reposition(*table, RowGrid);
}

// Returns the kinds in the order they are displayed. Inactive rows are left out, since a shorter
// list may leave spare ones in items.
std::vector<Ptr<RedPacketsInfo>> RedenvelopePanel::Shown() {
  std::vector<std::pair<Ref<RedenvelopeItem>, std::size_t>> rows;
  for (const Ref<RedenvelopeItem>& row : items) {
    if (row && row->Object().ActiveSelf() && row->Response()) rows.emplace_back(row, rows.size());
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    // std::sort does not keep equal elements in order, so the position noted above breaks ties:
    // numbers 3, 5, 3 come out as 5, the first 3, the second 3.
    return a.first->Number != b.first->Number ? a.first->Number > b.first->Number
                                              : a.second < b.second;
  });
  std::vector<Ptr<RedPacketsInfo>> kinds;
  kinds.reserve(rows.size());
  for (const auto& row : rows) kinds.push_back(row.first->Response());
  return kinds;
}

void RedenvelopePanel::OnClickItem(Ref<RedenvelopeItem> row) {
  // The kind is taken out of the row at once. The callbacks below run after a screen has loaded,
  // when the row may already show another kind.
  Ptr<RedPacketsInfo> kind = row ? row->Response() : nullptr;
  auto screens = ui::Service<ui::IScreenManager>();
  if (!kind) return;
  switch (kind->State()) {
    // Finding needs no screen manager, so this case is served before that is tested.
    case Findable:
      if (auto finder = core::VTServices::Find<ui::IItemSourceFinder>()) {
        finder->OpenFindView(RedenvelopeItem::ResourceOf(*kind), 0);
      }
      return;
    case Buyable:
      if (!screens) return;
      return screens->LoadAsync(
          BuyRedenvelopeView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([kind](Ref<ui::IVTSceneViewer> opened) {
            // The opened screen is cast first and left alone if it is of another type.
            if (auto buy = RefCast<BuyRedenvelopeView>(opened)) buy->Init(kind);
          }));
    // Leaves the switch and goes on to the sending screen below.
    case Sendable: break;
    default: return;
  }
  if (!screens) return;
  Ref<core::IVTRefData> table = RefData();
  // A host may fix the channel and whether the number and words may be changed.
  int8_t channel = extraData;
  bool canEdit = false;
  if (table && table->Exist(SendChannelValue)) {
    table->VTRefSet<int64_t>(SendChannelValue,
                             [&](const int64_t& v) { channel = static_cast<int8_t>(v); });
  }
  if (table && table->Exist(CanEditValue)) {
    table->VTRefSet<bool>(CanEditValue, [&](const bool& v) { canEdit = v; });
  }
  // Copied to a local so that the callbacks capture plain values and not the panel, which may have
  // changed channel or be gone when the player sends.
  const int32_t user = UserId;
  screens->LoadAsync(EmitRedenvelopeView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([kind, channel, canEdit,
                                                             user](Ref<ui::IVTSceneViewer> opened) {
                       auto send = RefCast<EmitRedenvelopeView>(opened);
                       if (!send) return;
                       // Whether editing is allowed and the send handler are both set before
                       // Init() fills the screen, so they are ready for whatever Init() does with
                       // them.
                       send->CanEditor = canEdit;
                       send->OnEmit = Unbound<void(int32_t, int32_t, const std::string&)>(
                           [channel, user](int32_t id, int32_t number, const std::string& message) {
                             SendEnvelopeRequest(Send, id, number, message, channel, user);
                           });
                       send->Init(kind);
                     }));
}

// A grab's result opens its screen; closing that screen takes the chat to the envelope's channel.
void RedenvelopePanel::OpenResult(const Ptr<messages::RedPacketsReceive>& result) {
  // A state other than these two gives scene 0, and nothing opens.
  const int scene = result->State() == ShowOpened    ? OpenRedenvelopeView::kSceneId
                    : result->State() == ShowRanking ? RedenvelopeRankingView::kSceneId
                                                     : 0;
  auto screens = ui::Service<ui::IScreenManager>();
  if (scene == 0 || !screens) return;
  screens->LoadAsync(
      scene, Unbound<void(Ref<ui::IVTSceneViewer>)>([result](Ref<ui::IVTSceneViewer> opened) {
        auto view = RefCast<RedenvelopeResultView>(opened);
        if (!view) return;
        // The handler captures nothing and uses the result it is given on closing, so it does not
        // depend on this panel still existing.
        view->CloseCallBack = Unbound<void(const Ptr<messages::RedPacketsReceive>&)>(
            [](const Ptr<messages::RedPacketsReceive>& closed) {
              // NewChatViewer::OnSelectChannel() receives this and selects the first button with
              // that channel type; if no button has it, the current channel stays.
              app::GameEventManager::Instance()->Dispatch(app::GameEventConst::INFORM_CHATVIEW,
                                                          app::MakeInput(closed->ChatType()));
            });
        view->Init(result);
      }));
}

void RedenvelopePanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Close();
}

}  // namespace vt::chat
