#pragma once

#include <any>
#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general_attribute.h"
#include "state/attribute_value_type.h"

namespace vt::engine {
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralChildImageItem;
}  // namespace vt::ui

namespace vt::family {

// One child on the child list: its portrait card, loaded once, and its fighting capacity; a tap
// opens the child's screen.
class ChildCardItem : public core::VTRefBehaviour {
 public:
  static constexpr int kPortraitComponent = 100030004;
  // The guide finds a child's card under the child's general id plus this.
  static constexpr int32_t kGuideIdBase = 400000;
  enum Element { CardButton = -1, PortraitMount = 2, PowerLabel = 3, EntryAnimation = 100 };

  Ptr<messages::VTQ_GeneralResponse> Resp;
  Callback<void()> OnAttributeChange;
  Ref<ui::VTGeneralChildImageItem> childImageItem;
  bool _isLoading = false;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child);
  void StartCardAnimation();
  // Any key of the card: the child's screen through the goto of constant text 9021.
  void OnClick();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnPortraitLoaded(Ref<ui::VTGeneralChildImageItem> card);
  void LiftPortrait();
  void OnPortraitClick(Ref<ui::VTGeneralAbstractItem> card);
  void GeneralAttributeChange(messages::GeneralAttribute attribute, state::AttributeValueType type,
                              const std::any& value);
  void ShowPower(int64_t power);
};

}  // namespace vt::family
