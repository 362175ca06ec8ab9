#pragma once

#include <vector>

#include "app/screens/scene_ids.h"
#include "protocol/session/friend.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::mail {
class ContactsItem;
}

namespace vt::allies {

// The players the player has blocked (scene 6801905), each with a button that unblocks them;
// the server's answer to an unblock (response 153) takes that player's row away.
class BlackListView : public ui::VTSceneViewerDoubleResponse<messages::MyFriendsResponse,
                                                             messages::FriendResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kBlackList;
  static constexpr int16_t kFriendResponse = 153;
  // 200: the words of a row's unblock key, a value of the template.
  enum Element { RowParent = 1, RowTemplate = 2, EmptyMark = 100, UnblockWords = 200 };
  enum Key { CloseKey = 900 };
  enum Operation : int8_t { Unblock = 8 };

  std::vector<Ref<mail::ContactsItem>> contactList;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void _OnInit2() override;

 private:
  void OnUnblock(Ref<mail::ContactsItem> row);
  void ShowEmptyMark();
};

}  // namespace vt::allies
