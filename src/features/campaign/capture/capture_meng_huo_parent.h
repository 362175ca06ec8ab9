#pragma once

#include <cstdint>

#include "base/map.h"
#include "base/ptr.h"

namespace vt::messages {
class CaptureMengHuoGeneralInfo;
}

namespace vt::campaign {

// What the capture event's troop editor, medicament bag and battle view ask of the event's map,
// which keeps the player's troops' state: the site being fought, the troop limit and the event's
// own health of each general. The map registers itself through `core::VTServices` while it is
// open and removes itself when it closes; with no map open the screens find none and do nothing.
class ICaptureMengHuoParent {
 public:
  virtual ~ICaptureMengHuoParent() = default;

  // The node the player stands on: its site's capture id + 99, as the battle and troop requests
  // name it.
  virtual int32_t CurSite() const = 0;
  // The most troops the player may form (the reply's `battleMaxSize`).
  virtual int32_t CanEditorMaxTroop() const = 0;
  // The event's state of one of the player's generals; null before any `generalMap` arrived or
  // for a general not in it.
  virtual Ptr<messages::CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(
      int32_t generalId) const = 0;
  // Whether that general may be placed in a troop (known and not fallen).
  virtual bool CheckCanUseGeneral(int32_t generalId) const = 0;
  // Merges a reply's `generalMap` into the kept states (see `MergeGeneralStates`).
  virtual void UpdateAttributesValue(
      const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& generalMap) = 0;
};

// The one merge of general states, for the player's generals (`generalMap`) and a boss's
// (`tarGeneralMap`): with nothing kept the incoming map becomes the kept one; otherwise a general
// not yet kept is added with its record, and for a kept one each of `hp`, `maxHp`, `fighting` and
// `level` that the new record sets is copied into the kept record, in place, so that every icon
// holding it sees the new values. Null entries are skipped.
void MergeGeneralStates(Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& kept,
                        const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& incoming);

}  // namespace vt::campaign
