#include "feature_samples.h"

#include "core/singletons/engine_host.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/mini_chat_extend_view.h"
#include "features/chat/mini_chat_view.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/redenvelope_views.h"
#include "features/chat/secret_chat_panel.h"
#include "features/mail/email_contacts_panel.h"
#include "protocol/activity/red_packets.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/chat.h"
#include "protocol/session/friend.h"
#include "resources/screens/scene_mgr.h"

// The chat's parts shown on their own: the unfolding strip with the newest lines of the world
// channel (and the main screen's strip as the world map shows it), and the private panel with the
// lord's conversations; the chat screen with the world channel's lines, and the red envelope
// dialogs as their answers fill them.
namespace vt::screenshot {
namespace {

constexpr int8_t kWorldChannel = 1;
constexpr int8_t kFriend = 1;
// The cast's portraits the speakers wear.
constexpr int32_t kFirstPortrait = 190002;

struct Speaker {
  int32_t userId;
  const char* name;
  const char* line;
};

// Names as players choose them: emoji beyond the basic plane, and a long Chinese one.
constexpr Speaker kSpeakers[] = {
    {2002, "Guan Yu", "To arms at dawn #smile"},
    {2003, "\U0001F409Zhang Fei\U0001F525", "Who rides with me?"},
    {2004, "诸葛孔明卧龙先生", "The east wind rises."},
};
constexpr int8_t kSystemChannel = 5;

Ptr<messages::ChatResponse> Line(const Speaker& speaker, int32_t icon) {
  auto line = MakePtr<messages::ChatResponse>();
  line->SetChatType(kWorldChannel);
  line->SetUser_id(speaker.userId);
  line->SetUser_name(speaker.name);
  line->SetIcon(icon);
  line->SetContent(speaker.line);
  return line;
}

List<Ptr<messages::ChatResponse>> Lines() {
  auto lines = List<Ptr<messages::ChatResponse>>::Make();
  int32_t icon = kFirstPortrait;
  for (const Speaker& speaker : kSpeakers) lines.Add(Line(speaker, icon++));
  // The realm's own notice, under the longest channel's tag.
  Ptr<messages::ChatResponse> notice = Line({0, "", "The gates of Luoyang open at dawn."}, 0);
  notice->SetChatType(kSystemChannel);
  lines.Add(notice);
  return lines;
}

// A red envelope sent to the world, not yet opened: a line with its state (the first look, the
// envelope and "Open it") that a click on the line acts on.
Ptr<messages::ChatResponse> EnvelopeLine() {
  constexpr int8_t kStateLine = 2;
  constexpr int32_t kWaitingState = 4;
  auto line = Line({2005, "Sun Quan", "A red envelope for the brave"}, kFirstPortrait + 3);
  line->SetMsg_type(kStateLine);
  line->SetMsg_state(kWaitingState);
  return line;
}

Ptr<messages::MyFriendsResponse> Conversations() {
  auto answer = MakePtr<messages::MyFriendsResponse>();
  answer->SetRespType(chat::SecretChatPanel::ListAnswer);
  auto entries = List<Ptr<messages::FriendResponse>>::Make();
  int32_t icon = kFirstPortrait;
  for (const Speaker& speaker : kSpeakers) {
    auto entry = MakePtr<messages::FriendResponse>();
    entry->SetFriendType(kFriend);
    entry->SetUser_id(speaker.userId);
    entry->SetUserName(speaker.name);
    entry->SetIcon(icon);
    entry->SetIsOnLine(speaker.userId != kSpeakers[2].userId);
    entry->SetChatInfo(Line(speaker, icon));
    // The first talk is pinned, so that both kinds of entry show.
    entry->SetTopping(speaker.userId == kSpeakers[0].userId ? 1 : 0);
    entries.Add(entry);
    ++icon;
  }
  answer->SetFriendList(entries);
  return answer;
}

// Who grabbed shares of Liu Bei's envelope, the best share marked, as the ranking's answer has it.
constexpr const char* kRanking =
    R"({"Title": "Good fortune to all", "Name": "Liu Bei's envelope", "SendStr": "3 of 10 grabbed", "ChatType": 1, "ReceivePlayerList": [{"UserName": "Guan Yu", "State": 1, "Award": {"Type": 1, "Resource": "Gold", "Num": 160, "Icon": 9}}, {"UserName": "Zhang Fei", "State": 0, "Award": {"Type": 1, "Resource": "Gold", "Num": 88, "Icon": 9}}, {"UserName": "Zhuge Liang", "State": 0, "Award": {"Type": 1, "Resource": "Gold", "Num": 52, "Icon": 9}}]})";

// The kind of envelope the player sends: ten shares by default, five to twenty.
constexpr const char* kEnvelopeKind =
    R"({"Id": 1, "Name": "Lucky gold", "Icon": 9, "Initial_num": 10, "Min_num": 5, "Max_num": 20, "Resource": {"Type": 1, "Resource": "Gold", "Num": 88, "Icon": 9}})";

template <class View>
std::function<void()> Loaded(int sceneId, std::function<void(View&)> fill) {
  return [sceneId, fill] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [fill](const Ref<resources::IVTSceneViewer>& v) {
          if (auto view = RefCast<View>(v)) fill(*view);
        }));
  };
}

template <class Record>
Ptr<Record> Read(const char* text) {
  auto record = MakePtr<Record>();
  protocol::RecordJson::Read(text, *record);
  return record;
}

std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    case chat::NewChatViewer::kSceneId:
      // The world channel has spoken since sign-in, as the server's pushes would have it.
      return [] {
        for (const Ptr<messages::ChatResponse>& line : Lines())
          chat::ChatMgr::Instance()->Add(line);
        chat::ChatMgr::Instance()->Add(EnvelopeLine());
        resources::SceneMgr::Instance()->LoadAsync(chat::NewChatViewer::kSceneId);
      };
    case chat::RedenvelopeRankingView::kSceneId:
      return Loaded<chat::RedenvelopeRankingView>(sceneId, [](chat::RedenvelopeRankingView& view) {
        view.Init(Read<messages::RedPacketsReceive>(kRanking));
      });
    case chat::EmitRedenvelopeView::kSceneId:
      return Loaded<chat::EmitRedenvelopeView>(sceneId, [](chat::EmitRedenvelopeView& view) {
        view.Init(Read<messages::RedPacketsInfo>(kEnvelopeKind));
      });
    default: return nullptr;
  }
}

void Part(const Ref<engine::SceneObject>& part) {
  // The strip reads the chat's store when it starts, which is empty here; the sample's lines
  // arrive as new ones would, two frames later, once it has.
  if (Ref<chat::MiniChatExtendView> strip = part->GetComponent<chat::MiniChatExtendView>()) {
    core::EngineHost::PostToMainThread([strip] {
      core::EngineHost::PostToMainThread([strip] {
        if (!strip) return;
        for (const Ptr<messages::ChatResponse>& line : Lines()) strip->UpdateChat(line);
      });
    });
  }
  // The main screen's strip, once the world has spoken: its newest line as long as the words a
  // player sends, which the strip shows whole or cut with its mark.
  if (Ref<chat::MiniChatView> strip = part->GetComponentInChildren<chat::MiniChatView>(true)) {
    core::EngineHost::PostToMainThread([strip] {
      core::EngineHost::PostToMainThread([strip] {
        if (!strip) return;
        for (const Ptr<messages::ChatResponse>& line : Lines()) strip->UpdateChat(line);
        strip->UpdateChat(Line({kSpeakers[1].userId, kSpeakers[1].name,
                                "A red envelope for the brave, and one more for the bold!"},
                               kFirstPortrait + 1));
      });
    });
  }
  // A friend among the contacts, as the contacts panel fills a row of its pool.
  if (Ref<mail::ContactsItem> row = part->GetComponent<mail::ContactsItem>()) {
    const List<Ptr<messages::FriendResponse>> friends = Conversations()->FriendList();
    row->Init(friends[0]);
    TellOfPart(*friends[0]);
  }
  // The contacts panel opened as the write panel opens it: it asks for its friends, which the
  // scenario answers.
  if (Ref<mail::EmailContactsPanel> contacts = part->GetComponent<mail::EmailContactsPanel>()) {
    contacts->Open();
  }
  if (Ref<chat::SecretChatPanel> panel = part->GetComponent<chat::SecretChatPanel>()) {
    // As the chat screen does when it mounts the panel for the private channel.
    panel->InitPanelData();
    panel->SetVTThriftData(Conversations());
  }
}

}  // namespace

FeatureSamples ChatSamples() {
  FeatureSamples samples;
  samples.part = Part;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
