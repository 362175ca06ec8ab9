#pragma once

#include "base/ref.h"
#include "core/services/vt_services.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::main {

// What the HUD asks of the chat: its channels ready before the chat screen first opens, and the
// mini chat strip in the HUD's home for it. The chat fills it; with nothing installed the mini
// chat in the HUD's template runs by itself.
class IHudChat : public core::IService {
 public:
  virtual void InitChannelData() = 0;
  // The strip `panel` (the first child of `home`) takes the HUD's mini chat.
  virtual void CreateMiniChat(const Ref<engine::SceneObject>& home,
                              const Ref<engine::SceneObject>& panel) = 0;
  virtual void ClearMiniChat() = 0;
};

// What the dungeon city's multi-city map offers the HUD: the node its special buttons line up
// beside. The dungeon city fills it; without it the buttons stay in their table.
class IMultipleCityAnchor : public core::IService {
 public:
  // The anchor node (element 33 of the multi-city component under `holder`), or null.
  virtual Ref<engine::SceneObject> SpecialButtonAnchor(engine::SceneObject& holder) = 0;
};

}  // namespace vt::main
