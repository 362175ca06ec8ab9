#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::messages {
class FriendResponse;
class VTQ_DungeonAllyUserResponse;
}  // namespace vt::messages

namespace vt::allies {

// The name asked for by the player search and the player list, with its busy mark and the
// message for a name too short.
enum PlayerSearchElement { NameInput = 3, BusyMark = 4, PlayerList = 5, PlayerRow = 10 };
constexpr int kNameTooShortText = 6091;
constexpr int kLeastNameLength = 2;

// The player search (scene 68060): a name typed and handed to the ally manager, which searches.
class FindPlayerView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68060;
  enum Key { SearchKey = 100, BackKey = 101, CloseKey = 900 };

  bool isFinding = false;
  Callback<void(const std::string&)> OnCallBack;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

// One player of the list: an ally search's find, or a friend query's.
class FindPlayerItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ChooseButton = 2 };
  static constexpr int kInviteEvent = 6801801;

  const Ptr<messages::VTQ_DungeonAllyUserResponse>& Response() const { return response; }
  void SetResponse(Ptr<messages::VTQ_DungeonAllyUserResponse> value);
  const Ptr<messages::FriendResponse>& FriendFound() const { return friendFound; }
  void SetFriendFound(Ptr<messages::FriendResponse> value);
  bool _isFriend = false;
  Callback<void()> OnCloseParentView;

  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  Ptr<messages::VTQ_DungeonAllyUserResponse> response;
  Ptr<messages::FriendResponse> friendFound;
};

// The players found by name (scene 68061): an ally search's finds, which a tap invites, or, once
// a friend query's answer came, the friends found, which a tap picks for a private chat.
class FindPlayerListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = app::SceneIds::kFindPlayer;
  static constexpr const char* kSendValueMethod = "SetSendValue";
  enum Key { SearchKey = 102, BackKey = 101, CloseKey = 900 };
  enum Operation : int8_t { AllySearch = 5, FriendSearch = 11 };

  const List<Ptr<messages::VTQ_DungeonAllyUserResponse>>& Response() const { return response; }
  void SetResponse(List<Ptr<messages::VTQ_DungeonAllyUserResponse>> value);
  const List<Ptr<messages::FriendResponse>>& Frends() const { return frends; }
  void SetFrends(List<Ptr<messages::FriendResponse>> value);
  std::optional<int32_t> SendValue;
  bool _isFrend = false;
  std::vector<Ref<FindPlayerItem>> findPlayers;

  // The list while it is open (or kept in the screen cache), else null.
  static Ref<FindPlayerListView> Current();

  void SetSendValueByName(const engine::Value& value);
  void ShowBusy(bool busy);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void Filled();
  List<Ptr<messages::VTQ_DungeonAllyUserResponse>> response;
  List<Ptr<messages::FriendResponse>> frends;
};

}  // namespace vt::allies
