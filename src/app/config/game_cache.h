#pragma once

#include "base/ptr.h"

namespace vt::messages {
class PayResponse;
class SystemAnnouncesResponse;
class VTQ_ResourceResponse;
class VTQ_PlayerRealResponse;
class VTQ_WorldMapResponse;
class VTQ_SignOutResponse;
}  // namespace vt::messages

namespace vt::app {

// Server answers and one-shot flags held while the player is signed in; the features that fill
// and read each entry own its meaning. `Clear` on the return to the login screen drops all but
// the pay answer, `ChildSwap` and `IsFightingPanel`.
class GameCache {
 public:
  static inline Ptr<messages::PayResponse> payResponse;
  static inline Ptr<messages::SystemAnnouncesResponse> AnnResp;
  static inline Ptr<messages::VTQ_ResourceResponse> findTarget;
  static inline Ptr<messages::VTQ_PlayerRealResponse> VoskRealName;
  static inline Ptr<messages::VTQ_WorldMapResponse> WorldMapResponse;
  static inline bool NoShowRecruitGeneralTip = false;
  static inline bool CloseDuplicateMainViewOpen = false;
  static inline bool BarbarianFocus = false;
  static inline bool IsNotAttackBarbarian = false;
  static inline bool TheCabinetRequest = false;
  static inline Ptr<messages::VTQ_SignOutResponse> SignOutResponse;
  static inline bool ChildSwap = false;
  static inline bool ShowDescriptionOnce = false;
  static inline bool IsFightingPanel = false;

  static void Clear();
};

}  // namespace vt::app
