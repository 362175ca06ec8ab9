#pragma once

#include <cstdint>

#include "features/welfare/halls/channel_hall_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// One tab of the Tovik halls.
class TovikPlayerPrivilegesHallButtonItem final : public ChannelHallButtonItem {};

// The Tovik channel's privileges hall: the server's hall groups as tabs, each with the panel its
// button id names, which clones its rows from the screen's own hall row.
class TovikPlayerPrivilegesHallView : public ChannelHallView {
 public:
  static constexpr int kSceneId = 60732;
  enum Element { HallRow = 888 };
  static constexpr int kFirstGuideAnchor = 6701501;

  // The tab chosen last in either Tovik hall, kept while they are closed, for the account that
  // chose it.
  static inline int s_currentId = 0;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  KeptTab Kept() override { return {s_currentId, s_owner}; }
  int FirstGuideAnchor() const override { return kFirstGuideAnchor; }
  void PreparePanel(ILumoHallPanel& panel) override;

 private:
  static inline int32_t s_owner = 0;
};

// The Tovik super-VIP hall: the same hall, with the player's super-game level beside it.
class TovikPlayerSuperVipHallView final : public TovikPlayerPrivilegesHallView {
 public:
  static constexpr int kSceneId = 60733;
  enum Element { LevelLabel = 2 };

 protected:
  void _OnStart() override;
};

}  // namespace vt::welfare
