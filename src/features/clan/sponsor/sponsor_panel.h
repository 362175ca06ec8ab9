#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "protocol/clan/clan_fight_forces.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::clan {

// One tab of the sponsorship screen: the forces that every tab shares (the very record the
// overview keeps), the event of an event tab (none for the information tab), its caption and
// the element id of the panel that shows it.
struct ShowEventData {
  Ptr<messages::ClanFightForces> CurrentForces;
  Ptr<messages::ForcesEvent> Event;
  std::string Name;
  int32_t SubPanelPrefabId = 0;
};

// A panel of the sponsorship screen, shown for the tabs that name its element.
class IPanleInterface {
 public:
  virtual ~IPanleInterface() = default;
  // Called each time the panel's tab is chosen.
  virtual void Init(const Ptr<ShowEventData>& data) = 0;
  // Called after event pushes and forces updates.
  virtual void Refresh() = 0;
  // The chosen tab's seconds left, once a second.
  virtual void OnIntTime(int32_t seconds) = 0;
  virtual engine::SceneObject& GObject() = 0;
};

}  // namespace vt::clan
