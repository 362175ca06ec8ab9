#pragma once

// The chat screens and the parts their templates name, for those who open or describe them.
#include "features/chat/channel_item.h"
#include "features/chat/new_chat_item.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/redenvelope_views.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::chat {

// Describes every component the chat templates name.
void DescribeChatViews(engine::ComponentRegistry& registry);

}  // namespace vt::chat
