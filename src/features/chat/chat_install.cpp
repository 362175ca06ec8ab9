/*
 * Routes four kinds of chat and friend responses to the code that keeps them and connects chat's
 * managers, views and emoji to the client. Private lines and private batches leave as events
 * through GameEventManager, while other lines go straight to ChatMgr and friend lists go to
 * FriendManager. Each handler first casts the response and drops it when the cast gives nothing.
 * Install is the full entry point; InstallResponseCases can be used without it and has
 * UninstallResponseCases as its counterpart.
 */
#include "features/chat/chat_install.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/business_center_loader_manager.h"
#include "engine/describe/component_registry.h"
#include "features/chat/chat_handle_manager.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/chat_views.h"
#include "features/chat/friend_manager.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/toolkit/text/atlas_symbols.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::chat {
namespace {

using messages::ChatAllResponse;
using messages::ChatResponse;
using messages::ResponseId;

constexpr int8_t kPrivateChannel = 6;
constexpr int8_t kPrivateRecordsChannel = 12;
// Values of a batch's ChatType, which here tells what to do with the lines and not which channel
// they belong to. 0 and 1 are handled alike.
enum BatchKind : uint8_t {
  AddLines = 0,
  AddLinesToo = 1,
  ChangeLines = 2,
  PrivateEdits = 100,
  OfflinePrivateLines = 101
};

constexpr int8_t kSearchAnswer = 3;
constexpr const char* kNothingFound = "查询结果为空";
constexpr int32_t kNothingFoundPriority = 60;

int16_t Id(ResponseId id) {
  return static_cast<int16_t>(id);
}

// A line of type 6 with friend state 0 is dispatched as type 12 and goes no further; with a
// non-zero state it is dispatched and then also added to ChatMgr. The type changes before the
// dispatch, so the event carries 12.
void OnLine(const net::ResponseWrapperPtr& rw) {
  Ptr<ChatResponse> line = rw->As<ChatResponse>();
  if (!line) return;
  if (line->ChatType() == kPrivateChannel) {
    // A private line goes to the private records and panel only; it is not also filed as a
    // line of the channel the private records use, unless it starts a friendship.
    line->SetChatType(kPrivateRecordsChannel);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SECRET_CHAT_ADD,
                                                app::MakeInput(line));
    if (line->Add_friend_state() == 0) return;
  }
  ChatMgr::Instance()->Add(line);
}

void OnBatch(const net::ResponseWrapperPtr& rw) {
  Ptr<ChatAllResponse> batch = rw->As<ChatAllResponse>();
  if (!batch || !batch->ChatResponseList()) return;
  const List<Ptr<ChatResponse>> lines = batch->ChatResponseList();
  // The private kinds hand over the whole list in one event, the others go line by line. A value
  // without a case is ignored: -1, for example, becomes 255 in the cast and ends in the default.
  switch (static_cast<uint8_t>(batch->ChatType())) {
    case AddLines:
    case AddLinesToo:
      // The loop walks a copy, so a change to the batch's list during Add does not disturb it.
      for (const Ptr<ChatResponse>& line : lines.Copy()) ChatMgr::Instance()->Add(line);
      return;
    case ChangeLines:
      for (const Ptr<ChatResponse>& line : lines.Copy()) ChatMgr::Instance()->Modification(line);
      return;
    case PrivateEdits:
      app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MODIFY_SECRET_CHAT,
                                                  app::MakeInput(lines));
      return;
    case OfflinePrivateLines:
      app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SYNC_OFFLINE_CHAT,
                                                  app::MakeInput(lines));
      return;
    default: break;
  }
}

void OnFriend(const net::ResponseWrapperPtr& rw) {
  if (auto change = rw->As<messages::FriendResponse>())
    FriendManager::Instance()->SetResponse(change);
}

// One response can carry several lists. The set flags tell a list that was not sent, which leaves
// FriendManager's own as it is, from one that was sent empty, which is still passed on.
void OnFriends(const net::ResponseWrapperPtr& rw) {
  Ptr<messages::MyFriendsResponse> lists = rw->As<messages::MyFriendsResponse>();
  if (!lists) return;
  auto friends = FriendManager::Instance();
  if (lists->__isset.friendList)
    friends->InitFriendList(lists->FriendList(), FriendManager::Friends);
  if (lists->__isset.brackFriendList) {
    friends->InitFriendList(lists->BrackFriendList(), FriendManager::Blocked);
  }
  // The query list is read for this answer type only. A null list and an empty one both count as
  // nothing found.
  if (lists->RespType() == kSearchAnswer) {
    if (lists->QueryFriendList() && !lists->QueryFriendList().Empty()) {
      friends->InitFriendList(lists->QueryFriendList(), FriendManager::Found);
    } else {
      // Nobody of that name: a message that stays until the player closes it.
      resources::DialogMgr::Instance()->OpenMessage(
          kNothingFound, false, resources::DialogMgr::kMessageDialog, kNothingFoundPriority);
    }
  }
  // The search list screen (answer 11) comes with the player lists of later features.
}

}  // namespace

void InstallResponseCases() {
  auto cases = net::ResponseCaseRegistry::Instance();
  cases->Install(Id(ResponseId::Chat), OnLine);
  cases->Install(Id(ResponseId::ChatAll), OnBatch);
  cases->Install(Id(ResponseId::Friend), OnFriend);
  cases->Install(Id(ResponseId::MyFriends), OnFriends);
  app::BusinessCenterLoaderManager::RegisterManager(
      "ChatHandleManager", [] { ChatHandleManager::Instance()->Start(); },
      [] {
        // Asked first, so that stopping does nothing when the manager does not exist.
        if (ChatHandleManager::HasInstance()) ChatHandleManager::Instance()->Destroy();
      });
}

// Takes out the response cases only; the start and stop functions registered for ChatHandleManager
// stay.
void UninstallResponseCases() {
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  auto cases = net::ResponseCaseRegistry::Instance();
  cases->Remove(Id(ResponseId::Chat));
  cases->Remove(Id(ResponseId::ChatAll));
  cases->Remove(Id(ResponseId::Friend));
  cases->Remove(Id(ResponseId::MyFriends));
}

// The emoji atlas of the built-in content, which the client's start has put in the kit's
// library: every reload of the emoji (the entry into the game does one) finds it there again.
class BuiltinEmojiAtlas final : public ui::IEmojiAtlasLoader {
 public:
  static constexpr const char* kAtlasName = "emoji";
  // Answers before it returns. The last argument of the callback is true when the library has no
  // atlas of that name, and the symbols are null in that case.
  void LoadEmojiAtlas(Done done) override {
    Ptr<ui::PralAtlas> atlas = ui::UIAssetLibrary::Atlas(kAtlasName);
    if (!done) return;
    if (!atlas) return done(nullptr, nullptr, true);
    done(nullptr, MakePtr<ui::AtlasSymbols>(Ref<ui::IPralAtlas>(atlas.Get())), false);
  }
};

void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  DescribeChatViews(registry);
  ui::EmojiProviderImpl::SetLoader(MakePtr<BuiltinEmojiAtlas>());
}

}  // namespace vt::chat
