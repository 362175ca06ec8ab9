#include "features/chat/chat_views.h"

#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/mini_chat_view.h"
#include "features/chat/redenvelope_panel.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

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
constexpr int kPrivateRecordsChannel = 12;
constexpr int kSystemChannel = 5;
// Told to the mini chat strips when an ally channel is opened here.
constexpr int kAllyChannelOpenedEvent = 1018;

// Texts of the refusals.
constexpr int kLevelTooLowText = 6111;
constexpr int kTooLongText = 6112;
constexpr int kSystemChannelText = 6113;
constexpr int kEmptyText = 6114;
constexpr int kNoConversationText = 6290;

enum GrabRequest : int8_t { Grab = 3 };
enum GrabAnswer : int8_t { GrabResult = 2 };
enum GrabShows : int8_t { ShowOpened = 0, ShowRanking = 1 };
constexpr int kRankingScene = 60014;

// A floating hint over the screen: the first hint place, shown until its time is up.
void FloatingHint(const std::string& text) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(text, kHintPlace, 0, true, kFloating, 0);
}

std::string ChannelTag(const std::string& name) {
  const std::size_t cut = name.find("\\n");
  return "【" + (cut == std::string::npos ? name : name.substr(0, cut)) + "】";
}

Ptr<ui::IScreenManager> Screens() {
  return ui::Service<ui::IScreenManager>();
}

}  // namespace

// A line. ----------------------------------------------------------------------------------

void NewChatItem::SetResponse(Ptr<ChatResponse> line) {
  response_ = std::move(line);
  Init();
}

void NewChatItem::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response_) return;
  const bool system = response_->User_id() == kSystemSender;
  // Only the server's own lines may carry markup; players' words and names are shown as typed.
  for (int id : {TextLabel, NameLabel}) {
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
      label->SetSupportEncoding(system);
    }
  }
  VTRefDataExtension::SetText(*table, TextLabel, response_->Content().Str());
  VTRefDataExtension::SetText(*table, NameLabel, response_->User_name().Str());
  VTRefDataBaseExtension::SetVisiable(*table, SystemMark, system);
}

void NewChatItem::SetChannelType(const ChannelType* channel) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !channel) return;
  VTRefDataExtension::SetText(*table, ChannelTag, chat::ChannelTag(channel->ChannelName));
  VTRefDataExtension::SetColor(*table, ChannelTag, channel->ChannelColor);
}

// The channel list. ------------------------------------------------------------------------

void NewChatViewer::InitChannelData() {
  ChinnelList.clear();
  auto constants = app::ConstDict::Instance();
  Map<int32_t, protocol::String> names = constants->GetStringDict(kChannelNames);
  Map<int32_t, protocol::String> colors = constants->GetStringDict(kChannelColors);
  if (!names || !colors) return;
  for (const auto& [type, name] : names) {
    if (type == kPrivateRecordsChannel) continue;
    ChannelType channel;
    channel.Type = static_cast<int8_t>(type);
    channel.ChannelName = name.Str();
    if (const protocol::String* color = colors.Find(type)) {
      channel.ChannelColor = ui::PralText::ParseColor(color->Str(), 0);
    }
    ChinnelList.push_back(channel);
  }
}

const std::vector<ChannelType>& NewChatViewer::Channels() {
  // Built once the configuration is there, by whichever view needs it first.
  if (ChinnelList.empty()) InitChannelData();
  return ChinnelList;
}

const ChannelType* NewChatViewer::ChannelTypeGet(int type) {
  Channels();
  for (const ChannelType& channel : ChinnelList) {
    if (channel.Type == type) return &channel;
  }
  return nullptr;
}

void NewChatViewer::SelectChanel(int type) {
  Channels();
  selectIndex = -1;
  for (std::size_t i = 0; i < ChinnelList.size(); ++i) {
    if (ChinnelList[i].Type == type) {
      selectIndex = static_cast<int>(i);
      return;
    }
  }
}

bool NewChatViewer::IsSecretChannel(int type) {
  return type == app::ConstDict::Instance()->GetI32(kSecretChannel, 0);
}

bool NewChatViewer::IsAllyChannel(int type) {
  Map<int32_t, int32_t> allies = app::ConstDict::Instance()->GetI32Dict(kAllyChannels);
  return allies && allies.ContainsKey(type);
}

// The screen. ------------------------------------------------------------------------------

void NewChatViewer::_OnAwake() {
  VTSceneViewer::_OnAwake();
  auto events = app::GameEventManager::Instance();
  events->Register(ChatMgr::kLineChangedEvent, Bind(this, &NewChatViewer::OnLineChanged));
  events->Register(OpenRedenvelopeView::kSelectChannelEvent,
                   Bind(this, &NewChatViewer::OnSelectChannel));
}

void NewChatViewer::_OnStart() {
  VTSceneViewer::_OnStart();
  Channels();
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    VTRefDataBaseExtension::SetVisiable(*table, EmojiPicker, false);
    VTRefDataBaseExtension::SetVisiable(*table, EnvelopePanel, false);
    const int count = static_cast<int>(ChinnelList.size());
    for (int i = 0; i < kChannelButtons; ++i) {
      const int id = FirstChannelButton + i;
      VTRefDataBaseExtension::SetVisiable(*table, id, i < count);
      if (i < count) {
        VTRefDataExtension::SetButtonText(
            *table, id, ChannelTag(ChinnelList[static_cast<size_t>(i)].ChannelName));
      }
    }
    VTRefDataBaseExtension::SetVisiable(*table, RedEnvelopeMark,
                                        state::PlayerMgr::Instance()->GetAttributeI32(
                                            messages::PlayerAttribute::redenvelopeNum) > 0);
  }
  ChatMgr::Instance()->Regist(this, false);
  ShowLines();
  if (!ChinnelList.empty()) {
    selectIndex = std::clamp(selectIndex, 0, static_cast<int>(ChinnelList.size()) - 1);
    SelectChannelAt(selectIndex);
  }
}

Ref<RedenvelopePanel> NewChatViewer::Envelopes() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(EnvelopePanel)
             ? table->GetEngineElement<RedenvelopePanel>(EnvelopePanel)
             : nullptr;
}

void NewChatViewer::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(ChatMgr::kLineChangedEvent, Bind(this, &NewChatViewer::OnLineChanged));
    events->UnAllRegister(OpenRedenvelopeView::kSelectChannelEvent);
  }
  if (ChatMgr::HasInstance()) ChatMgr::Instance()->Unregist(this);
  VTSceneViewer::_OnDestroy();
}

void NewChatViewer::SelectChannelAt(int index) {
  if (index < 0 || index >= static_cast<int>(ChinnelList.size())) return;
  curIndex_ = index;
  curChannel_ = ChinnelList[static_cast<size_t>(index)].Type;
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int i = 0; i < kChannelButtons; ++i) {
      VTRefDataExtension::SetButtonState(
          *table, FirstChannelButton + i,
          i == index ? ui::VTUITriggerState::EnableAndHightLight : ui::VTUITriggerState::Normal);
    }
  }
  lines_.clear();
  if (Ref<RedenvelopePanel> envelopes = Envelopes())
    envelopes->SetExtraData(static_cast<int8_t>(curChannel_));
  if (IsAllyChannel(curChannel_)) {
    app::GameEventManager::Instance()->Dispatch(kAllyChannelOpenedEvent,
                                                app::MakeInput(static_cast<int8_t>(curChannel_)));
  }
  ChatMgr::Instance()->CallUpdateAll(this);
  ShowLines();
}

int NewChatViewer::GetHashKey() {
  return ChatMgr::GetHashKey(curChannel_, 0, 0);
}

bool NewChatViewer::UpdateChat(const Ptr<ChatResponse>& line) {
  if (line) lines_.push_back(line);
  ShowLines();
  return true;
}

void NewChatViewer::UpdateChatList(const List<Ptr<ChatResponse>>& lines) {
  if (!lines) return;
  for (const Ptr<ChatResponse>& line : lines) lines_.push_back(line);
  ShowLines();
}

// The newest lines fill the rows, the oldest of them first.
void NewChatViewer::ShowLines() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int count = static_cast<int>(lines_.size());
  const int first = std::max(0, count - kLineRows);
  for (int row = 0; row < kLineRows; ++row) {
    const int at = first + row;
    const int id = FirstLineRow + row;
    VTRefDataBaseExtension::SetVisiable(*table, id, at < count);
    if (at >= count) continue;
    if (Ref<NewChatItem> item = table->GetEngineElement<NewChatItem>(id)) {
      const Ptr<ChatResponse>& line = lines_[static_cast<size_t>(at)];
      item->SetResponse(line);
      item->SetChannelType(ChannelTypeGet(line->ChatType()));
    }
  }
}

Ptr<app::OutEventParam> NewChatViewer::OnLineChanged(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int64_t id = param->GetParam<int64_t>(0);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  for (int row = 0; row < kLineRows; ++row) {
    Ref<NewChatItem> item = table->GetEngineElement<NewChatItem>(FirstLineRow + row);
    if (item && item->Response() && item->Response()->Id() == id) {
      item->Modification();
      break;
    }
  }
  return nullptr;
}

Ptr<app::OutEventParam> NewChatViewer::OnSelectChannel(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int8_t type = param->GetParam<int8_t>(0);
  for (std::size_t i = 0; i < ChinnelList.size(); ++i) {
    if (ChinnelList[i].Type == type) {
      SelectChannelAt(static_cast<int>(i));
      break;
    }
  }
  return nullptr;
}

void NewChatViewer::Refuse(int textId) {
  FloatingHint(app::ConstDict::Instance()->Get(textId));
}

void NewChatViewer::OnSubmit() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(ChatInput) : nullptr;
  if (!input) return;
  auto publisher = ui::Service<ui::IPublisherInfo>();
  const int32_t least = app::ConstDict::Instance()->GetI32DictValue(
      kLeastLevel, publisher ? publisher->PublisherId() : 0, 0);
  if (state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel) <
      least) {
    return Refuse(kLevelTooLowText);
  }
  const std::string text = input->value();
  if (text.empty()) return Refuse(kEmptyText);
  if (Utf16Length(text) > kMaxLength) return Refuse(kTooLongText);
  if (IsSecretChannel(curChannel_)) {
    // Private lines are written in the private chat panel's open conversation.
    input->SetValue("");
    return Refuse(kNoConversationText);
  }
  if (curChannel_ == kSystemChannel) return Refuse(kSystemChannelText);
  net::RequestFactory::sendChatRequest(static_cast<int8_t>(curChannel_), protocol::String(""),
                                       protocol::String(text), 0);
  input->SetValue("");
}

void NewChatViewer::AddEmoji(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(ChatInput)) {
    input->SetValue(input->value() + text);
  }
}

void NewChatViewer::_OnFunction(int keyEvent) {
  if (keyEvent >= kChannelKeyBase && keyEvent < kChannelKeyBase + kChannelButtons) {
    return SelectChannelAt(keyEvent - kChannelKeyBase);
  }
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case FirstChannelKey: return SelectChannelAt(0);
    case EmojiKey: {
      Ref<ui::EmojiPanel> picker =
          table ? table->GetEngineElement<ui::EmojiPanel>(EmojiPicker) : nullptr;
      if (!picker) return;
      if (picker->IsShow) return picker->Close();
      picker->OnAddEmoji = Bind(this, &NewChatViewer::AddEmoji);
      return picker->Open();
    }
    case EnvelopesKey: {
      Ref<ui::EmojiPanel> picker =
          table ? table->GetEngineElement<ui::EmojiPanel>(EmojiPicker) : nullptr;
      if (picker && picker->IsShow) picker->Close();
      Ref<RedenvelopePanel> envelopes = Envelopes();
      if (!envelopes) return;
      if (envelopes->IsShow) return envelopes->Close();
      envelopes->SetExtraData(static_cast<int8_t>(curChannel_));
      return envelopes->Open();
    }
    case GrabKey:
      return net::RequestFactory::SendVTQ_RedPacketsRequset(Grab, 0, 0, protocol::String(""), 0, 0);
    case SendKey: return OnSubmit();
    case CloseKey: return OnBack();
  }
}

// The grab's answer, which this screen handles whether or not its envelopes are shown.
void NewChatViewer::_OnInit() {
  const Ptr<messages::VTQ_RedPacketsResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() != GrabResult) {
    if (Ref<RedenvelopePanel> envelopes = Envelopes()) envelopes->OnResponse(answer);
    return;
  }
  if (!answer->RedPacketsReceive()) return;
  Ptr<messages::RedPacketsReceive> result = answer->RedPacketsReceive();
  const int scene = result->State() == ShowOpened    ? OpenRedenvelopeView::kSceneId
                    : result->State() == ShowRanking ? kRankingScene
                                                     : 0;
  auto screens = Screens();
  if (scene == 0 || !screens) return;
  screens->LoadAsync(
      scene, Unbound<void(Ref<ui::IVTSceneViewer>)>([result](Ref<ui::IVTSceneViewer> opened) {
        if (auto view = RefCast<OpenRedenvelopeView>(opened)) {
          view->Init(result);
        }
      }));
}

// The opened envelope. ---------------------------------------------------------------------

void OpenRedenvelopeView::Init(Ptr<messages::RedPacketsReceive> result) {
  result_ = std::move(result);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !result_) return;
  if (const auto& award = result_->Award()) {
    VTRefDataExtension::SetText(*table, AwardLabel,
                                Format("{0}*{1}", award->Resource().Str(), award->Num()));
    VTRefDataExtension::SetSpriteName(*table, AwardIcon, award->Icon());
  }
  VTRefDataExtension::SetText(*table, TitleLabel,
                              result_->Title().Empty()
                                  ? app::ConstDict::Instance()->Get(kDefaultTitle)
                                  : result_->Title().Str());
  VTRefDataExtension::SetText(*table, DescLabel, result_->Desc().Str());
}

void OpenRedenvelopeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GrabAgainKey:
      return net::RequestFactory::SendVTQ_RedPacketsRequset(Grab, 0, 0, protocol::String(""), 0, 0);
    case CloseKey: return OnClose();
  }
}

void OpenRedenvelopeView::OnClose() {
  if (result_) {
    app::GameEventManager::Instance()->Dispatch(kSelectChannelEvent,
                                                app::MakeInput(result_->ChatType()));
  }
  OnBack();
}

void DescribeChatViews(engine::ComponentRegistry& registry) {
  registry.Register<NewChatItem>();
  registry.Register<NewChatViewer>([](engine::ComponentDescriber<NewChatViewer>& d) {
    ui::DescribeScreen(d);
    d.Method("OnSubmit", &NewChatViewer::OnSubmit);
  });
  registry.Register<OpenRedenvelopeView>(ui::DescribeScreen<OpenRedenvelopeView>);
  registry.Register<EmitRedenvelopeView>([](engine::ComponentDescriber<EmitRedenvelopeView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnEditorNum", &EmitRedenvelopeView::OnEditorNum)
        .Method("OnEditorText", &EmitRedenvelopeView::OnEditorText);
  });
  registry.Register<RedenvelopeItem>();
  registry.Register<RedenvelopePanel>();
  registry.Register<MiniChatView>([](engine::ComponentDescriber<MiniChatView>& d) {
    d.Method("OnFunction", &MiniChatView::OnFunction);
  });
}

}  // namespace vt::chat
