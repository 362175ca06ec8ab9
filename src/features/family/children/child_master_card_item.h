#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::family {

// A general offered as a child's master: its half-body card, scaled by the template, with a mark
// while it is the chosen one; a tap hands the general to the owner.
class ChildMasterCardItem : public core::VTRefBehaviour {
 public:
  enum Element { SelectMark = 1, CardMount = 2, CardScale = 100 };
  static constexpr int kCardComponent = 100030000;

  Ptr<messages::VTQ_GeneralResponse> Resp;
  Callback<void(Ptr<messages::VTQ_GeneralResponse>)> OnClickMaster;
  Ref<ui::VTGeneralHalfImageItem> _card;
  bool _isLoading = false;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  void Select(bool selected);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card);
  void OnCardClick(Ref<ui::VTGeneralAbstractItem> card);
};

}  // namespace vt::family
