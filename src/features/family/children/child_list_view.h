#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/family.h"
#include "protocol/general/general_attribute.h"
#include "state/attribute_value_type.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class AnimationGlueItem;
class UILabel;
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

// The child list (scene 60911): one card per child, strongest first, entering one after another
// on the first fill; the list binds again on its next return to the top and after a child's
// fighting capacity changed. Key 100 opens the family's bonus summary.
class ChildListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60911;
  enum Element { SlotParent = 1, CardTemplate = 2, SlotTemplate = 14, SummaryButton = 100 };
  enum Key { SummaryKey = 100, CloseKey = 900 };
  static constexpr float kLateBindDelay = 0.15f;

  std::vector<Ref<ChildCardItem>> childCardItems;
  bool _isNeedSort = true;
  bool _isInit = false;
  std::vector<Ref<ui::AnimationGlueItem>> animationGlueItems;

  // The player's children, highest fighting capacity first.
  static List<Ptr<messages::VTQ_GeneralResponse>> SortedChildren();

  void _OnFunction(int keyEvent) override;
  void _OnForceground(bool topViewerIsfullScreen) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Refresh();
  void CentreSlots();
  void InitListItem(float delay, engine::Transform& slot,
                    const Ptr<messages::VTQ_GeneralResponse>& child);
  void BindCard(engine::Transform& slot, const Ptr<messages::VTQ_GeneralResponse>& child,
                bool animate, bool create);
  void MarkNeedSort() { _isNeedSort = true; }

  // Where the template puts the slots: the first against the view's left side.
  std::optional<double> slotsStartX_;
};

// The bonuses that all family members give (scene 6091101): one line per text of a type-13 family
// answer.
class ChildrenAttributeView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = 6091101;
  static constexpr int8_t kAttributeType = 13;
  enum Element { RowParent = 1, RowTemplate = 2 };

  std::vector<Ref<ui::UILabel>> rows;

  void Init(const std::vector<std::string>& texts);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::family
