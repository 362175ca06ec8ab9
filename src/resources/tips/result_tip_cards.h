#pragma once

#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class SceneObject;
}
namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::resources {

// The general cards of the result tips: the roster's list layout without the click area and the
// weapon slots, showing the record as given (a tip shows a general before and after a change).
class ResultTipCards {
 public:
  static constexpr int kHiddenParts[] = {21, 50, 51, 52, 53, 54};

  static void ShowListCard(const Ref<engine::SceneObject>& card,
                           const Ptr<messages::VTQ_GeneralResponse>& general);
  // The player's general `generalId` at `starLevel` stars; nothing for a general not held.
  static void ShowListCard(const Ref<engine::SceneObject>& card, int32_t generalId,
                           int32_t starLevel);
};

}  // namespace vt::resources
