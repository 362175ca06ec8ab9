#pragma once

#include <vector>

#include "base/ref.h"

namespace vt::engine {
class Transform;
}

namespace vt::chat {

// Where the one mini chat strip sits: under the main screen's anchor (its home), or moved into
// the full-screen views that show it (maps, battles, the dungeon room) and back again. Popping
// skips anchors that are gone, so the strip always ends under a living anchor or at home.
class MiniChatHelper {
 public:
  static void Create(const Ref<engine::Transform>& root, const Ref<engine::Transform>& miniChat);
  static void PushParentNode(const Ref<engine::Transform>& parent);
  static void PopParentNode();
  static void Clear();

  static const Ref<engine::Transform>& MiniChat() { return _miniChat; }
  static const std::vector<Ref<engine::Transform>>& ParentNodes() { return parentNodes; }

 private:
  static void MoveUnder(const Ref<engine::Transform>& parent);

  static inline Ref<engine::Transform> _rootNode;
  static inline Ref<engine::Transform> _miniChat;
  static inline std::vector<Ref<engine::Transform>> parentNodes;
};

}  // namespace vt::chat
