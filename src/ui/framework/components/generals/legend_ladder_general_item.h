#pragma once

#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/components/generals/result_general_card.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One general after a ladder challenge (and on the child fight's result): the half-body card, a
// bar of the strength left and the fallen mark.
class LegendLadderGeneralItem : public ResultGeneralCard {
 public:
  enum Element { StrengthBar = 2 };

  // The card, once it has arrived; null until then.
  Ref<VTGeneralHalfImageItem> newHalfImageItem;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& d);
  // Hides the fallen mark, so that a reused item does not keep it.
  void ResetItem();
  // The general last given, shown once the card has arrived.
  const Ptr<messages::VTQ_GeneralResponse>& Shown() const { return general_; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnCardArrived(Ref<VTGeneralHalfImageItem> card);
  void Fill(bool tween);

  Ptr<messages::VTQ_GeneralResponse> general_;
  bool loading_ = false;
};

}  // namespace vt::ui
