#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::messages {
class VTQ_WuQiBagResponse;
}

namespace vt::gear::equipment {

using AttributeMap = Map<int8_t, int32_t>;
using BagEntry = Ptr<messages::VTQ_WuQiBagResponse>;

// The rules the equipment views share: a part's name and icon, the refine stars, how an amount
// reads, and the request every equipment operation goes out as.
struct EquipmentRules {
  static constexpr int32_t kPartNames = 100025;
  static constexpr int32_t kPartIcons = 100024;
  static constexpr int32_t kStarSprites = 100026;
  static constexpr int kStarCount = 5;
  static constexpr int32_t kProportionRatio = 100;
  // The arrow between a current and a next value.
  static constexpr const char* kArrowSprite = "12020000";

  static std::string PartName(int32_t part);
  static int32_t PartIcon(int32_t part);
  // The five stars from `firstStar` on for a refine level: a tier of sprites per five levels, the
  // first `level mod 5` stars one tier higher.
  static void DrawStars(core::IVTRefData& table, int firstStar, int32_t level);
  // An attribute amount as a player reads it: a positive amount as it stands, a negative one (a
  // proportion in ten-thousandths) as a percentage.
  static std::string AmountText(int32_t amount);
  // A slot's intensify level as its cells show it ("+5"), so that the figure reads as the slot's
  // strengthening.
  static std::string IntensifyText(int32_t level);
  // "name+amount" per attribute, in map order.
  static std::vector<std::string> AttributeLines(const AttributeMap& attributes);
  // The heading every feature panel starts with: the part's name and a feature word as the title,
  // the part's name and its icon.
  static void ShowPartHeader(core::IVTRefData& table, int titleElement, int32_t featureText,
                             int nameElement, int iconElement, int32_t part);
  // Request 164 with the operation and its fields, the others 0.
  static void Send(int8_t operation, int32_t instanceId = 0, int32_t id = 0, int32_t index = 0,
                   int32_t num = 0);
  // Runs a goto command text of the constants through the screen manager.
  static void Goto(int32_t gotoText);
};

// What a list of bag cells follows while it is shown: the bag's add, change and remove events,
// registered when the owner is enabled and removed when it is disabled, so a hidden list never
// changes. Cells are matched to entries by instance id.
class BagFollow {
 public:
  using Handler = Callback<void(const BagEntry&)>;

  // Starts hearing the three events (again); a follower that already hears them changes nothing.
  void Start(Handler onAdded, Handler onChanged, Handler onRemoved);
  void Stop();
  bool IsFollowing() const { return static_cast<bool>(listener_); }

  // The first of `cells` whose entry has the instance id of `entry`; -1 when none has.
  template <class Cell, class EntryOf>
  static int IndexOf(const std::vector<Ref<Cell>>& cells, const BagEntry& entry, EntryOf entryOf) {
    if (!entry) return -1;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i]) continue;
      const BagEntry& shown = entryOf(*cells[i]);
      if (shown && SameInstance(*shown, *entry)) return static_cast<int>(i);
    }
    return -1;
  }
  static bool SameInstance(const messages::VTQ_WuQiBagResponse& a,
                           const messages::VTQ_WuQiBagResponse& b);

  // The handlers the bus holds while following.
  struct Listener {
    Handler added, changed, removed;
    Ptr<app::OutEventParam> OnAdded(const Ptr<app::InputEventParam>& param);
    Ptr<app::OutEventParam> OnChanged(const Ptr<app::InputEventParam>& param);
    Ptr<app::OutEventParam> OnRemoved(const Ptr<app::InputEventParam>& param);
  };

 private:
  Ptr<Listener> listener_;
};

}  // namespace vt::gear::equipment
