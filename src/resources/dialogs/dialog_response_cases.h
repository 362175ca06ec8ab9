#pragma once

#include "base/ptr.h"

namespace vt::messages {
class VTQ_PlayerMountsResponse;
}

namespace vt::resources {

// The server's answers that the dialogs take in the response parser's own dispatch: the growth
// shop's recruit prompt (response 385), a confirmation whose goto opens the general's shop; the
// server records the queue shows (confirmations 35, upgrade hints 254, awards 308); the almighty
// exchange (365), a new mount (324, kind 7), a new concubine (396, kind 10), the upgrade tip
// (342); and the mounts' answers (420): the swap and breakthrough tips, the training and swap
// screens.
void InstallDialogResponseCases();

// The mount training screen as the mounts' answers address it: a shared mount to show. The
// mount feature's screen implements it.
class IMountShareView {
 public:
  virtual ~IMountShareView() = default;
  virtual void ShowShareData(const Ptr<messages::VTQ_PlayerMountsResponse>& message) = 0;
};

}  // namespace vt::resources
