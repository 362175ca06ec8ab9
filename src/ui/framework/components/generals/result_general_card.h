#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {

class VTGeneralHalfImageItem;

// What every general card after a fight shares: the half-body card loaded under element 1, the
// strength the general has left, and the fallen look with its mark 100.
class ResultGeneralCard : public core::VTRefBehaviour {
 public:
  enum Element { CardMount = 1, FallenMark = 100 };
  static constexpr int kCard = 100030003;
  static constexpr int kChildCard = 100030006;
  static constexpr int kHpAttribute = 47;
  static constexpr int kMaxHpAttribute = 4;
  static constexpr int32_t kChildGeneral = 1;

  // Hit points over most hit points; 0 for a general without a maximum, so that neither a bar nor
  // an order ever reads a quotient of zero by zero.
  static float StrengthShare(const messages::VTQ_GeneralResponse& general);
  // Fallen: below one hit point.
  static bool Fallen(const messages::VTQ_GeneralResponse& general);
  static int64_t Hp(const messages::VTQ_GeneralResponse& general);

 protected:
  // Loads a pooled half-body card of `cardId` under element 1.
  void LoadCard(int cardId, Callback<void(Ref<VTGeneralHalfImageItem>)> onArrived);
  // The card shows the general in its living look while `share` is above 0, else in its fallen
  // one, with the fallen mark shown and played.
  void ShowOnCard(VTGeneralHalfImageItem& card, const Ptr<messages::VTQ_GeneralResponse>& general,
                  float share);
};

}  // namespace vt::ui
