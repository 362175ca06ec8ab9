#include "features/chat/mini_chat_helper.h"

#include <algorithm>

#include "core/extensions/scene_extensions.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_tools.h"

namespace vt::chat {

void MiniChatHelper::Create(const Ref<engine::Transform>& root,
                            const Ref<engine::Transform>& miniChat) {
  if (_rootNode) return;
  parentNodes.clear();
  _rootNode = root;
  parentNodes.push_back(root);
  _miniChat = miniChat;
}

void MiniChatHelper::MoveUnder(const Ref<engine::Transform>& parent) {
  if (!_miniChat || !parent) return;
  core::TransformExtension::Default(*_miniChat, parent.Get(), true);
  // The strip's widgets keep the panel that drew them until told their parents changed: moved
  // out of the HUD, which a full screen hides, they would stay hidden with it.
  ui::PralTools::MarkParentAsChanged(_miniChat->Object());
}

void MiniChatHelper::PushParentNode(const Ref<engine::Transform>& parent) {
  if (!_miniChat || !parent) return;
  MoveUnder(parent);
  if (std::find(parentNodes.begin(), parentNodes.end(), parent) == parentNodes.end()) {
    parentNodes.push_back(parent);
  }
}

void MiniChatHelper::PopParentNode() {
  // Dead anchors below the top are dropped one by one until a living one is found.
  while (true) {
    if (parentNodes.empty()) return PushParentNode(_rootNode);
    parentNodes.pop_back();
    if (parentNodes.empty()) return PushParentNode(_rootNode);
    const Ref<engine::Transform>& top = parentNodes.back();
    if (!top) continue;
    return MoveUnder(top);
  }
}

void MiniChatHelper::Clear() {
  parentNodes.clear();
  _rootNode = nullptr;
  _miniChat = nullptr;
}

}  // namespace vt::chat
