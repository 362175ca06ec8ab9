#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general_attribute.h"
#include "state/attribute_value_type.h"
#include "state/diff_attribute_mgr.h"
#include "ui/framework/screens/navigation_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTGeneralChildImageItem;
}

namespace vt::family {

class IChildRightPanel;

// The child screen's left column: the child's card, innate skill, fighting capacity and name,
// with the new-child dialog and the swap of the child for another.
class ChildLeftPanel : public core::VTRefBehaviour {
 public:
  static constexpr int kComponentId = 6091202;
  enum Element { Card = 1, SkillDesc = 100, SkillIcon = 101, PowerLabel = 102, NameLabel = 103 };
  enum Key { NewChildKey = 100, SwapKey = 105 };
  enum SwapAnswer : int8_t { SwapOpen = 0, SwapCandidates = 1, SwapDone = 2 };
  static constexpr int32_t kNewGeneralDialog = 80007;

  Ptr<messages::VTQ_GeneralResponse> _current;
  // A copy of the child taken when the player asks to swap it, until the swap screen has it.
  Ptr<messages::VTQ_GeneralResponse> swapGeneral;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child);
  void OnAnimationFinish();
  void OnFunction(int keyEvent);
  Ref<ui::VTGeneralChildImageItem> CardItem();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnSwapAnswer(const Ptr<app::InputEventParam>& arg);
  void GeneralAtrrbuteChange(messages::GeneralAttribute attribute, state::AttributeValueType type,
                             const std::any& value);
};

// The screen of one child (scene 60912): its left column, one tab per entry of function menu 36
// and the right-hand page of the chosen tab. The arrows step through the player's children in
// the general store's order, and the shown child's attribute changes float up as hints.
class ChildView : public ui::NavigationView, public state::IDiffAttributeListener {
 public:
  static constexpr int kSceneId = 60912;
  static constexpr int8_t kTabMenuType = 36;
  static constexpr int kTabButtonTemplate = 1000003;
  enum Element {
    TabParent = 1,
    LeftPanelMount = 100,
    PanelParent = 101,
    PreviousButton = 110,
    NextButton = 111,
    EntryAnimation = 300
  };
  enum Key { PreviousKey = 101, NextKey = 102, CloseKey = 900 };

  Ptr<messages::VTQ_GeneralResponse> _current;
  Ref<ChildLeftPanel> _childLeftPanel;
  Ref<engine::Component> _currentRightPanel;
  bool _leftPanelLoading = false;
  bool _needPlayAnimation = false;

  // The goto command that opens this screen for a child: constant text 9021 with "{0}" replaced
  // by the child's general id. The text is a command list, so it is not read as a pattern.
  static std::string GotoText(int32_t childId);
  static constexpr int32_t kGotoText = 9021;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child);
  void UpdateDiffAttribute(const Ptr<state::DiffAttribute>& change) override;
  void _OnFunction(int keyEvent) override;
  IChildRightPanel* RightPanel() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
  int NavigationItemPrefabID() override { return kTabButtonTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponentParent() override;
  void LoadPanelFinish(engine::SceneObject& currentPanel) override;
  void HandleGotoMsg(const std::string& msg) override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  // The first page opens with the screen, unless a goto has chosen one.
  void NavigationItemPostProcess() override;

  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnLeftPanelAnimated(const Ptr<app::InputEventParam>& arg);
  void Step(int by);
  void OnLeftPanelLoaded(Ref<ChildLeftPanel> panel);
};

}  // namespace vt::family
