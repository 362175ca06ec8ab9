/*
 * Keeps a static channel list built from the configuration and shows one channel at a time as
 * buttons and line views. Picking a button ends in OnDelSelect(), which records it in curChannel,
 * swaps the visible area and either opens the private panel or clears the lines and asks the chat
 * store to hand them over again. Lines arrive through UpdateChat() and UpdateChatList(), become
 * items in AddLine() and are scrolled a few frames later. Typed text leaves through OnSubmit().
 * curChannel and _isAllyChannel decide which channel and which table the other methods work on, so
 * they must be set before lines are cleared or added.
 */
#include "features/chat/new_chat_viewer.h"

#include <algorithm>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_manager.h"
#include "features/chat/chat_services.h"
#include "features/chat/redenvelope_panel.h"
#include "features/chat/secret_chat_panel.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChatResponse;
using ui::VTRefDataExtension;

// Configuration: channel names and colours by channel type, ally channels (type to dungeon), the
// private channel, the least level to speak by publisher.
constexpr int kChannelNames = 24102;
constexpr int kChannelColors = 24103;
constexpr int kAllyChannels = 24107;
constexpr int kSecretChannel = 24110;
constexpr int kLeastLevel = 21416;
// InitChannelData() skips this type, so it never enters ChinnelList and the lookups there return
// null for it.
constexpr int kPrivateRecordsChannel = 12;
// Lines of this type take the system template in AddLine() unless their message type picks
// another, and OnSubmit() refuses to send to it.
constexpr int kSystemChannel = 5;
constexpr int kFriendChannel = 6;
// The channel list's entry that per-friend buttons take.
constexpr std::size_t kFriendEntry = 4;

// Texts of the refusals.
constexpr int kLevelTooLowText = 6111;
constexpr int kTooLongText = 6112;
constexpr int kSystemChannelText = 6113;
constexpr int kEmptyText = 6114;
constexpr int kNoConversationText = 6290;
constexpr uint8_t kHintPlace = 1;
constexpr uint8_t kNoConversationPlace = 0;

// These values travel in the requests as they stand, so renumbering one changes what the server is
// asked to do.
enum GrabRequest : int8_t { Grab = 3 };
enum FriendsRequestType : int8_t { SendPrivateLine = 7, ConversationList = 13 };
// End-of-frame points the line table takes to lay itself out before the view scrolls.
constexpr int kScrollSettleFrames = 4;

Ptr<app::ConstDict> Constants() {
  return app::ConstDict::Instance();
}

}  // namespace

// The channel list. ------------------------------------------------------------------------

void NewChatViewer::InitChannelData() {
  // Both lists are emptied before the configuration is read. If a dictionary is missing they stay
  // empty, and ChannelTypeGet() tries again on its next call. Clearing also invalidates pointers
  // into ChinnelList that were handed out earlier.
  ChinnelList.clear();
  channelName.clear();
  Map<int32_t, protocol::String> names = Constants()->GetStringDict(kChannelNames);
  Map<int32_t, protocol::String> colors = Constants()->GetStringDict(kChannelColors);
  if (!names || !colors) return;
  for (const auto& [type, name] : names) {
    // The private records' own channel has no button.
    if (type == kPrivateRecordsChannel) continue;
    ChannelType channel;
    // The type is stored in eight bits, so configured keys have to lie between -128 and 127 for
    // later lookups by type to match.
    channel.Type = static_cast<int8_t>(type);
    channel.ChannelName = name.Str();
    // A type without a configured colour still gets its entry and keeps the default colour of
    // ChannelType.
    if (const protocol::String* color = colors.Find(type)) {
      channel.ChannelColor = ui::PralText::ParseColor(color->Str(), 0);
    }
    ChinnelList.push_back(channel);
  }
  // channelName repeats the order of ChinnelList entry by entry. SelectChannelOfType() takes its
  // index from one and _OnStart() applies it to the other, so the two must stay parallel.
  for (const ChannelType& channel : ChinnelList) channelName.push_back(channel.ChannelName);
}

// Returns a pointer into ChinnelList, good until the list is rebuilt, or null for an unknown type.
// The first match is returned here, while GetChannelType() runs on to the last and never builds
// the list.
const ChannelType* NewChatViewer::ChannelTypeGet(int type) {
  // Built by whichever view needs it first once the configuration is there.
  if (ChinnelList.empty()) InitChannelData();
  for (const ChannelType& channel : ChinnelList) {
    if (channel.Type == type) return &channel;
  }
  return nullptr;
}

// Yields null while the list is still empty, so a caller that may run before InitChannelData()
// should go through ChannelTypeGet() first.
const ChannelType* NewChatViewer::GetChannelType(const std::string& name) {
  const ChannelType* found = nullptr;
  for (const ChannelType& channel : ChinnelList) {
    if (channel.ChannelName == name) found = &channel;
  }
  return found;
}

const ChannelType* NewChatViewer::GetChannelType(int type) {
  const ChannelType* found = nullptr;
  for (const ChannelType& channel : ChinnelList) {
    if (channel.Type == type) found = &channel;
  }
  return found;
}

void NewChatViewer::SelectChannelOfType(int type) {
  // With no match the index stays at -1, which _OnStart() clamps to 0, so the screen then opens on
  // its first button.
  selectIndex = -1;
  for (std::size_t i = 0; i < ChinnelList.size(); ++i) {
    if (ChinnelList[i].Type == type) {
      selectIndex = static_cast<int>(i);
      return;
    }
  }
}

// The dictionary runs from channel type to dungeon, so it is searched by value. With the pairs 7
// to 30 and 8 to 45, dungeon 45 preselects the entry of type 8. If no pair has the dungeon, or
// there is no dictionary, index 1 is taken, the second button.
void NewChatViewer::SelectChannel(int32_t dungeonId) {
  Map<int32_t, int32_t> allies = Constants()->GetI32Dict(kAllyChannels);
  if (allies) {
    for (const auto& [type, dungeon] : allies) {
      if (dungeon == dungeonId) return SelectChannelOfType(type);
    }
  }
  selectIndex = 1;
}

bool NewChatViewer::IsSecretChannel(int type) {
  return type == Constants()->GetI32(kSecretChannel, 0);
}

bool NewChatViewer::IsAllyChannel(int type) {
  Map<int32_t, int32_t> allies = Constants()->GetI32Dict(kAllyChannels);
  return allies && allies.ContainsKey(type);
}

bool NewChatViewer::IsSelf(int64_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

// Opening. ---------------------------------------------------------------------------------

void NewChatViewer::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    // All three areas start hidden; OnDelSelect() later shows the one that suits the chosen
    // channel. Until a button is selected none of them is visible.
    for (int id : {LineArea, AllyLineArea, PrivateMount}) {
      if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, false);
    }
  }
  // The handlers are registered before _OnStart() has made any buttons. An event that comes in
  // between finds channelButtons_ empty and passes without effect.
  auto events = app::GameEventManager::Instance();
  events->Register(ChatMgr::kLineChangedEvent, Bind(this, &NewChatViewer::OnLineChanged));
  events->Register(SecretChatConversationPanel::kConversationShownEvent,
                   Bind(this, &NewChatViewer::OnConversationShown));
  events->Register(app::GameEventConst::INFORM_CHATVIEW,
                   Bind(this, &NewChatViewer::OnSelectChannel));
}

// Shared by the configured channels and the friends' buttons. The parent and the selection handler
// are set before the button joins channelButtons_; the caller still has to give it a channel type
// and lay out the grid. Returns null when the element table or the instance is missing.
Ref<ChannelItem> NewChatViewer::MakeChannelButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  Ref<ChannelItem> button =
      VTRefDataBaseExtension::Instantiate<ChannelItem>(*table, ChannelGrid, ChannelButton);
  if (!button) return nullptr;
  button->mParent = Ref<NewChatViewer>(this);
  button->OnDelSelect = Bind(this, &NewChatViewer::OnDelSelect);
  channelButtons_.push_back(button);
  return button;
}

void NewChatViewer::_OnStart() {
  VTSceneViewer::_OnStart();
  if (ChinnelList.empty()) InitChannelData();
  Ref<core::IVTRefData> table = RefData();
  const int count = static_cast<int>(channelName.size());
  // std::clamp needs a lower bound no greater than the upper, so an empty list must skip it. With
  // seven names an index of 9 becomes 6 and -1 becomes 0.
  if (count > 0) selectIndex = std::clamp(selectIndex, 0, count - 1);
  const int32_t progress = ui::ViewUtils::CurrentPassProgress();
  Map<int32_t, int32_t> allies = Constants()->GetI32Dict(kAllyChannels);
  for (int i = 0; table && i < count; ++i) {
    Ref<ChannelItem> button = MakeChannelButton();
    if (!button) break;
    // Remembered for two uses: it is selected below, and DeleteUserChannelItem() falls back to it.
    // It stays null when there are no names or the loop stops before reaching it.
    if (i == selectIndex) firstChannel = button;
    const std::string& name = channelName[static_cast<std::size_t>(i)];
    button->SetName(name);
    // The button's channel is looked up by name, so configured names need to differ: entries
    // sharing a name would all resolve to the last of them.
    const ChannelType* channel = GetChannelType(name);
    button->SetChannelType(channel);
    if (!channel) continue;
    // An ally channel opens with the player's progress through its dungeon.
    const int32_t* dungeon = allies ? allies.Find(channel->Type) : nullptr;
    // With a dungeon of 30, progress 29 hides the button and 30 shows it. A type that is not in
    // the dictionary, or is listed with 0, keeps the template's own state. A hidden button stays
    // in channelButtons_.
    if (dungeon && *dungeon != 0) button->Object().SetActive(progress >= *dungeon);
    if (Ref<ui::VTGuideNotify> anchor = button->Object().GetComponent<ui::VTGuideNotify>()) {
      // The anchor's id is derived from the channel type, not the position: type 3 gives 60055003,
      // wherever the button stands in the row.
      anchor->SetGuid(kGuideAnchorBase + channel->Type);
    }
  }
  if (table && table->Exist(ChannelGrid)) VTRefDataExtension::Reposition(*table, ChannelGrid);
  // The friends' channel opens only on a friend's button.
  if (firstChannel && firstChannel->GetChannelType() &&
      firstChannel->GetChannelType()->Type != kFriendChannel) {
    firstChannel->Select();
  }
  // Registration comes after the first selection, so curChannel can already name a channel if the
  // store asks for GetHashKey().
  ChatMgr::Instance()->Register(this, false);
  if (table && table->Exist(EnvelopeCounter)) {
    if (auto counter = table->GetEngineElement<ui::VTPlayerAttributeItem>(EnvelopeCounter)) {
      counter->OnChange = Bind(this, &NewChatViewer::OnEnvelopesCounted);
    }
  }
  // The handler bound above reports later changes of the counter; the state at opening is read
  // from the player's attribute here.
  if (table && table->Exist(RedEnvelopeMark)) {
    VTRefDataBaseExtension::SetVisible(*table, RedEnvelopeMark,
                                       state::PlayerMgr::Instance()->GetAttributeI32(
                                           messages::PlayerAttribute::redenvelopeNum) > 0);
  }
  if (!isExecuteOnce) {
    isExecuteOnce = true;
    ScrollToNewest();
  }
}

void NewChatViewer::OnEnvelopesCounted(Ref<ui::VTPlayerAttributeItem> counter) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !counter || !table->Exist(RedEnvelopeMark)) return;
  VTRefDataBaseExtension::SetVisible(*table, RedEnvelopeMark, counter->CurVal() > 0);
}

void NewChatViewer::_OnDestroy() {
  // The managers may already be gone when the screen is destroyed at shutdown, so each is checked
  // with HasInstance() before Instance() is called.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(ChatMgr::kLineChangedEvent, Bind(this, &NewChatViewer::OnLineChanged));
    events->UnAllRegister(app::GameEventConst::INFORM_CHATVIEW);
    events->UnAllRegister(SecretChatConversationPanel::kConversationShownEvent);
  }
  if (ChatMgr::HasInstance()) ChatMgr::Instance()->Unregister(this);
  VTSceneViewer::_OnDestroy();
}

// Selecting a channel. ---------------------------------------------------------------------

int NewChatViewer::GetCurrentChannel() const {
  // -1 stands for no channel: either nothing has been selected yet or the selected button has no
  // channel type.
  return curChannel && curChannel->GetChannelType() ? curChannel->GetChannelType()->Type : -1;
}

Ref<RedenvelopePanel> NewChatViewer::Envelopes() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(EnvelopePanel)
             ? table->GetEngineElement<RedenvelopePanel>(EnvelopePanel)
             : nullptr;
}

void NewChatViewer::OnDelSelect(Ref<ChannelItem> button) {
  if (!button) return;
  // Set first because GetCurrentChannel(), and through it GetHashKey(), reads it during the rest
  // of this method.
  curChannel = button;
  const int type = GetCurrentChannel();
  // Done ahead of the private channel's early return, so the envelope panel's tab and sending
  // channel follow the selection there as well.
  if (Ref<RedenvelopePanel> envelopes = Envelopes())
    envelopes->SetExtraData(static_cast<int8_t>(type));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](int id, bool shown) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, shown);
  };
  // The private channel leaves here without touching _isAllyChannel or the line tables. The next
  // ordinary channel sets the flag anew and rebuilds its lines.
  if (IsSecretChannel(type)) {
    show(LineArea, false);
    show(AllyLineArea, false);
    show(PrivateMount, true);
    if (table->Exist(PrivateMount)) OpenPrivatePanel();
    return;
  }
  // The panel goes back to the pool but the reference is kept, so the next OpenPrivatePanel()
  // takes its short path and does not load a second one.
  if (_secretChatPanel) {
    _secretChatPanel->ResetSessionUItem();
    _secretChatPanel->PushToPool();
  }
  // CurrentTable() depends on this flag, so it has to change before ClearLines() and before new
  // lines arrive; otherwise the wrong table would be emptied and filled.
  _isAllyChannel = IsAllyChannel(type);
  show(LineArea, !_isAllyChannel);
  show(AllyLineArea, _isAllyChannel);
  show(PrivateMount, false);
  if (_isAllyChannel) {
    auto board = core::VTServices::Find<IAllyMessageBoard>();
    if (board && table->Exist(MessageBoard)) {
      const int32_t dungeon = Constants()->GetI32DictValue(kAllyChannels, type, 0);
      board->Open(Ref<engine::Transform>(table->GetEngineElementTransform(MessageBoard)), dungeon);
    }
    app::GameEventManager::Instance()->Dispatch(kAllyChannelOpenedEvent,
                                                app::MakeInput(static_cast<int8_t>(type)));
  }
  // AddLine() only appends, so the table must be emptied before the store is asked for the
  // channel's lines, or those of the former channel would stay above them.
  ClearLines();
  ChatMgr::Instance()->CallUpdateAll(this);
}

// Asks for the conversation list on both paths, with a loaded panel at once and otherwise when the
// load completes. The caller must have checked that PrivateMount exists, since its transform is
// fetched here without a test.
void NewChatViewer::OpenPrivatePanel() {
  if (_secretChatPanel) {
    net::RequestFactory::SendFriendsRequest(ConversationList, 0, protocol::String(""),
                                            protocol::String(), 0, nullptr);
    return _secretChatPanel->InitPanelData();
  }
  // Selecting the private channel again while the load is running must not start another load; the
  // callback clears the flag.
  if (_loading) return;
  _loading = true;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::Transform> mount(table->GetEngineElementTransform(PrivateMount));
  // The callback holds this reference and tests it first, because the load may end after the
  // screen has gone. Until it ends _secretChatPanel is null, and OnSubmit() then answers that no
  // conversation is open.
  Ref<NewChatViewer> self(this);
  ui::ViewUtils::LoadComponent<SecretChatPanel>(
      kPrivatePanel, mount, [self](const Ref<SecretChatPanel>& panel) {
        if (!self) return;
        self->_loading = false;
        net::RequestFactory::SendFriendsRequest(ConversationList, 0, protocol::String(""),
                                                protocol::String(), 0, nullptr);
        self->_secretChatPanel = panel;
        panel->InitPanelData();
      });
}

// Lines. -----------------------------------------------------------------------------------

int NewChatViewer::GetHashKey() {
  // The key is made from the channel alone, the other two parts being 0, so buttons of the same
  // channel type share one key.
  return ChatMgr::GetHashKey(GetCurrentChannel(), 0, 0);
}

// Returns true even when AddLine() drops the line for want of a template or table.
bool NewChatViewer::UpdateChat(const Ptr<ChatResponse>& line) {
  AddLine(line);
  ScrollToNewest();
  return true;
}

void NewChatViewer::UpdateChatList(const List<Ptr<ChatResponse>>& lines) {
  if (!lines) return;
  // The whole batch is added before the one scroll: thirty lines cost one table layout and not
  // thirty. A null list changes nothing, while an empty one still scrolls.
  for (const Ptr<ChatResponse>& line : lines) AddLine(line);
  ScrollToNewest();
}

int NewChatViewer::CurrentTable() const {
  return _isAllyChannel ? AllyLineTable : LineTable;
}

void NewChatViewer::AddLine(const Ptr<ChatResponse>& line) {
  Ref<core::IVTRefData> table = RefData();
  if (!line || !table || !table->Exist(CurrentTable())) return;
  const bool mine = IsSelf(line->User_id());
  // The sender picks between own and other, then the message type may override it. Type 2 from the
  // player gives OwnStateLine, and 4 or 5 gives SystemLine whoever sent it. The system channel is
  // tested only in the default case, so a message of type 2 there keeps its state template.
  int templateId = mine ? OwnLine : OtherLine;
  switch (line->Msg_type()) {
    case 2: templateId = mine ? OwnStateLine : OtherStateLine; break;
    case 3: templateId = QuietLine; break;
    case 4:
    case 5: templateId = SystemLine; break;
    default:
      if (line->ChatType() == kSystemChannel) templateId = SystemLine;
  }
  if (!table->Exist(templateId)) return;
  Ref<NewChatItem> item =
      VTRefDataBaseExtension::Instantiate<NewChatItem>(*table, CurrentTable(), templateId);
  if (!item) return;
  // The ally channel's lines share the place with the allies' board on the right.
  if (_isAllyChannel) item->FitWidth(kAllyLineWidth);
  item->SetResponse(line);
  // The first line after a clear is ChatItem9999 and the next ChatItem9998; the names keep four
  // digits for 9000 lines.
  item->Object().SetName("ChatItem" + std::to_string(countIndex--));
  item->SetChannelType(GetChannelType(line->ChatType()));
}

void NewChatViewer::ClearLines() {
  // Numbering restarts even if the table is missing. Only the current table is emptied; the hidden
  // one keeps its lines until a channel that uses it is chosen.
  countIndex = kFirstLineNumber;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* lines = table && table->Exist(CurrentTable())
                                 ? table->GetEngineElementTransform(CurrentTable())
                                 : nullptr;
  if (!lines) return;
  // Runs from the last child down, because DestroyImmediate() shortens the child list at once and
  // a rising index would skip every second line.
  for (int i = lines->ChildCount() - 1; i >= 0; --i) {
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&lines->GetChild(i).Object()));
  }
}

std::vector<Ref<NewChatItem>> NewChatViewer::LineItems() {
  std::vector<Ref<NewChatItem>> items;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* lines = table && table->Exist(CurrentTable())
                                 ? table->GetEngineElementTransform(CurrentTable())
                                 : nullptr;
  if (!lines) return items;
  for (int i = 0; i < lines->ChildCount(); ++i) {
    // Children without a NewChatItem are passed over, so an index in the result need not equal the
    // child index.
    if (auto item = lines->GetChild(i).Object().GetComponent<NewChatItem>()) items.push_back(item);
  }
  return items;
}

// The table lays the lines out at once; once it has settled, the view starts at the top, or
// shows the newest line when the lines run past the view.
void NewChatViewer::ScrollToNewest() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CurrentTable())) return;
  if (Ref<ui::UITable> lines = table->GetEngineElement<ui::UITable>(CurrentTable())) {
    lines->SetRepositionNow(true);
    lines->Reposition();
  }
  core::VTTickHelper::Waitfor(Bind(this, &NewChatViewer::SettleScroll), kScrollSettleFrames,
                              core::FrameCountType::EndOfFrame, this);
}

// Runs some frames after ScrollToNewest(), when the channel may have changed, so the table and its
// view are looked up afresh and not carried over.
void NewChatViewer::SettleScroll() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CurrentTable())) return;
  Ref<ui::UITable> lines = table->GetEngineElement<ui::UITable>(CurrentTable());
  Ref<ui::UIScrollView> view = lines ? lines->GetComponentInParent<ui::UIScrollView>() : nullptr;
  if (!view) return;
  // Going to the top first gives the final position for lines that fit; with no rows or no panel
  // the method ends there too.
  view->ResetPosition();
  engine::Transform& rows = lines->Object().GetTransform();
  if (rows.ChildCount() == 0 || !view->panel()) return;
  engine::Transform& last = rows.GetChild(rows.ChildCount() - 1);
  const ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&last);
  // Rows go downwards, so the last one's distance from the table's origin plus half its height
  // gives the lower edge. At y -580 with height 60 that is 610: a clip height of 500 scrolls to
  // the end, one of 700 stays at the top.
  const double bottom = std::abs(last.LocalPosition().y) + bounds.size().y / 2;
  if (bottom > view->panel()->finalClipRegion().w) view->SetDragAmount(1, 1, false);
}

// Expects the line's id as an int64_t in the first parameter. Just the current table is searched,
// since other channels' lines are built anew when their channel is selected.
Ptr<app::OutEventParam> NewChatViewer::OnLineChanged(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int64_t id = param->GetParam<int64_t>(0);
  for (const Ref<NewChatItem>& item : LineItems()) {
    if (item->Response() && item->Response()->Id() == id) {
      item->Modification();
      break;
    }
  }
  return nullptr;
}

// Expects the channel type as an int8_t in the first parameter; RedenvelopePanel dispatches this
// event when a result screen closes. If several buttons have the type, the one made first is
// selected.
Ptr<app::OutEventParam> NewChatViewer::OnSelectChannel(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int8_t type = param->GetParam<int8_t>(0);
  for (const Ref<ChannelItem>& button : channelButtons_) {
    if (button && button->GetChannelType() && button->GetChannelType()->Type == type) {
      button->Select();
      break;
    }
  }
  return nullptr;
}

Ptr<app::OutEventParam> NewChatViewer::OnConversationShown(const Ptr<app::InputEventParam>&) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ChatInput)) {
    if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(ChatInput)) {
      input->SetSelected(true);
    }
  }
  return nullptr;
}

// Sending. ---------------------------------------------------------------------------------

void NewChatViewer::Refuse(int textId, uint8_t place) {
  constexpr int8_t kFloating = 2;
  // Shows a hint and leaves the input alone, so after most refusals the player can correct the
  // text and send it again.
  resources::DialogMgr::Instance()->AddHint(Constants()->Get(textId), place, 0, true, kFloating, 0);
}

// The checks run in a fixed order: level, empty text, length, then the channel. A player below the
// level is turned away before the picker is closed, the later refusals come after it. No line is
// added here; the sent text appears once the store delivers it to UpdateChat().
void NewChatViewer::OnSubmit() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input =
      table && table->Exist(ChatInput) ? table->GetEngineElement<ui::UIInput>(ChatInput) : nullptr;
  if (!input) return;
  auto publisher = ui::Service<ui::IPublisherInfo>();
  // A publisher without an entry yields 0. With a least level of 10, level 9 is refused and level
  // 10 may send.
  const int32_t least =
      Constants()->GetI32DictValue(kLeastLevel, publisher ? publisher->PublisherId() : 0, 0);
  if (state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel) <
      least) {
    return Refuse(kLevelTooLowText, kHintPlace);
  }
  const std::string text = input->value();
  ClosePicker();
  if (text.empty()) return Refuse(kEmptyText, kHintPlace);
  // The limit is inclusive, 50 passes and 51 is refused. The length comes from Utf16Length(), not
  // from the byte count that text.size() would give.
  if (Utf16Length(text) > kMaxLength) return Refuse(kTooLongText, kHintPlace);
  const int type = GetCurrentChannel();
  if (IsSecretChannel(type)) {
    // A private line goes to the open conversation's partner, and only as a private line.
    const Ptr<messages::FriendResponse> peer =
        _secretChatPanel ? _secretChatPanel->CurrentTarget() : nullptr;
    if (peer) {
      net::RequestFactory::SendFriendsRequest(SendPrivateLine, peer->User_id(),
                                              protocol::String(""), protocol::String(text), 0,
                                              nullptr);
    } else {
      Refuse(kNoConversationText, kNoConversationPlace);
    }
    // Unlike the refusals of ordinary channels, this branch empties the input even when no
    // conversation was open.
    input->SetValue("");
    return;
  }
  if (type == kSystemChannel) return Refuse(kSystemChannelText, kHintPlace);
  // Stays empty for channels other than the friends' one, where the selected friend's button
  // supplies the addressee.
  std::string nickName;
  if (type == kFriendChannel && curChannel && curChannel->FriendResponse()) {
    nickName = curChannel->FriendResponse()->UserName().Str();
  }
  net::RequestFactory::sendChatRequest(static_cast<int8_t>(type), protocol::String(nickName),
                                       protocol::String(text), 0);
  input->SetValue("");
}

// The emoji goes to the end of the text, wherever the cursor stands, and each pick closes the
// picker. Length is not checked here but on sending.
void NewChatViewer::AddEmoji(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChatInput)) return;
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(ChatInput)) {
    input->SetValue(input->value() + text);
  }
  ClosePicker();
}

// A pick or a send is the picker's end: it goes, and the chat lines show again.
void NewChatViewer::ClosePicker() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EmojiPicker)) return;
  Ref<ui::EmojiPanel> picker = table->GetEngineElement<ui::EmojiPanel>(EmojiPicker);
  if (picker && picker->IsShow) picker->Close();
}

void NewChatViewer::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::EmojiPanel> picker = table && table->Exist(EmojiPicker)
                                   ? table->GetEngineElement<ui::EmojiPanel>(EmojiPicker)
                                   : nullptr;
  switch (keyEvent) {
    case FirstChannelKey:
      if (!channelButtons_.empty() && channelButtons_.front()) channelButtons_.front()->Select();
      return;
    case EmojiKey: {
      Ref<RedenvelopePanel> envelopes = Envelopes();
      // The picker and the envelope panel exclude each other: whichever is about to open first
      // closes the other.
      if (envelopes && envelopes->IsShow) envelopes->Close();
      if (!picker) return;
      picker->OnAddEmoji = Bind(this, &NewChatViewer::AddEmoji);
      // Over the chat lines, the private chat panel's included, which is loaded after the screen.
      ui::UIPanel::BringToFront(picker->Object().GetComponentsInChildren<ui::UIPanel>(true));
      return picker->Open();
    }
    case EnvelopesKey: {
      if (picker && picker->IsShow) picker->Close();
      Ref<RedenvelopePanel> envelopes = Envelopes();
      if (!envelopes) return;
      // The channel is handed over before Open() sends its request, so the tab index is in place
      // when the answer builds the tabs.
      envelopes->SetExtraData(static_cast<int8_t>(GetCurrentChannel()));
      return envelopes->Open();
    }
    // No envelope is named in the request. An answer of the kind GrabResult is taken up by
    // RedenvelopePanel::_OnInit(), which opens the result's screen.
    case GrabKey: return net::RequestFactory::SendVTQ_RedPacketsRequset(Grab, 0, 0, nullptr, 0, 0);
    case SendKey: return OnSubmit();
    case CloseKey: return Back();
    default: break;
  }
}

// Closing: the screen slides away, then closes.
void NewChatViewer::Back() {
  // The flag is never lowered again, so further presses during the slide neither restart it nor
  // close the screen twice.
  if (closing_) return;
  closing_ = true;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UITweener> slide = table && table->Exist(CloseTween)
                                 ? table->GetEngineElement<ui::UITweener>(CloseTween)
                                 : nullptr;
  if (!slide) return BackFinish();
  // The handler is attached before the tween starts, so its end cannot be missed.
  slide->SetOnFinished(Bind(this, &NewChatViewer::BackFinish));
  slide->PlayReverse();
}

void NewChatViewer::BackFinish() {
  // Names the base class on purpose: the screen's own OnBack() leads to Back(), which would stop
  // at closing_ and never close.
  VTSceneViewer::OnBack();
}

// Buttons of conversations with friends. ---------------------------------------------------

void NewChatViewer::DeleteUserChannelItem(const Ref<ChannelItem>& button) {
  // Buttons without a friend record are refused, so the configured channels cannot be removed this
  // way.
  if (!button || !button->FriendResponse()) return;
  ChatManager::Instance()->RemoveUserChat(button->FriendResponse()->User_id());
  // The button leaves the list before its object is destroyed, so no loop over channelButtons_ can
  // meet a dead one. Its friend's id was read above while it still existed.
  std::erase(channelButtons_, button);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&button->Object()));
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ChannelGrid)) {
    VTRefDataExtension::Reposition(*table, ChannelGrid, true, false);
  }
  if (firstChannel) firstChannel->Select();
}

void NewChatViewer::AddFriendToChannel(const Ptr<messages::FriendResponse>& friendRecord,
                                       bool isNew, bool isOpen) {
  if (!friendRecord) return;
  const int32_t id = friendRecord->User_id();
  auto manager = ChatManager::Instance();
  // A new message takes the friend off the list of deleted conversations, so the button returns.
  // Without one, a friend still on that list gets no button.
  if (isNew) std::erase(manager->cacheDelFriendChatList, id);
  if (std::find(manager->cacheDelFriendChatList.begin(), manager->cacheDelFriendChatList.end(),
                id) != manager->cacheDelFriendChatList.end()) {
    return;
  }
  // Opening wins over the new mark: with both isNew and isOpen set, the mark is put on, taken off
  // again and the button selected.
  auto mark = [&](const Ref<ChannelItem>& button) {
    button->SetIsNewChat(isNew);
    if (!isOpen) return;
    button->SetIsNewChat(false);
    button->Select();
  };
  // A friend has at most one button, so a second call for the same id only updates the marks of
  // the existing one.
  for (const Ref<ChannelItem>& button : channelButtons_) {
    if (button && button->FriendResponse() && button->FriendResponse()->User_id() == id) {
      return mark(button);
    }
  }
  Ref<ChannelItem> button = MakeChannelButton();
  if (!button) return;
  button->SetChannelType(ChinnelList.size() > kFriendEntry ? &ChinnelList[kFriendEntry] : nullptr);
  button->SetFriendResponse(friendRecord);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ChannelGrid)) VTRefDataExtension::Reposition(*table, ChannelGrid);
  // Marking comes last because it may select the button, and the selection reads the channel type
  // and OnSubmit() the friend record set above.
  mark(button);
}

}  // namespace vt::chat
