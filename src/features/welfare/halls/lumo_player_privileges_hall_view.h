#pragma once

#include <cstdint>

#include "features/welfare/halls/channel_hall_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// One tab of the Lumo privileges hall.
class LumoPlayerPrivilegesHallButtonItem final : public ChannelHallButtonItem {};

// The Lumo privileges hall (scene 60721): the server's hall groups as tabs, each with the panel
// its button id names, where the player claims the channel's privilege rewards.
class LumoPlayerPrivilegesHallView : public ChannelHallView {
 public:
  static constexpr int kSceneId = 60721;
  static constexpr int kFirstGuideAnchor = 6701401;

  // The tab chosen last, kept while the screen is closed, for the account that chose it.
  static inline int s_currentId = 0;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  KeptTab Kept() override { return {s_currentId, s_owner}; }
  int FirstGuideAnchor() const override { return kFirstGuideAnchor; }

 private:
  static inline int32_t s_owner = 0;
};

}  // namespace vt::welfare
