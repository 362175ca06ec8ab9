#pragma once

#include "base/ptr.h"
#include "features/gear/gear.h"

namespace vt::messages {
class VTQ_ArtifactMakeResponse;
}

namespace vt::gear::godhead {

// The answer kinds of the godhead response that open the operation view without a panel asking:
// an item viewed with its owner (8), a mail's artifact (9), an item shown (20) and a bag item
// with or without a pending recast (22).
enum OpeningAnswer : int8_t {
  ViewWithOwnerAnswer = 8,
  MailAwardAnswer = 9,
  ViewItemAnswer = 20,
  BagItemAnswer = 22
};

// What the operation view shows for one of those answers; nothing to open (an empty item) for
// any other kind.
GodheadOperationSettings SettingsForAnswer(const messages::VTQ_ArtifactMakeResponse& answer);

}  // namespace vt::gear::godhead
