#pragma once

#include <string>
#include <vector>

#include "core/components/vt_base_mono.h"
#include "core/components/vt_ref_behaviour.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// Runs a goto command list when its button is clicked, so a template needs no screen code for it.
class VTGotoTrigger : public core::VTMono {
 public:
  std::string cmdText;
  void OnFunction();
};

// Runs the goto text that constant `id` holds for this build's publisher: a text dictionary
// entry under the publisher id, else under its family (rounded down to a thousand), else under 0;
// or the constant text itself when the constant is no dictionary.
class VTConstDictGotoTrigger : public core::VTMono {
 public:
  static constexpr int kPublisherFamily = 1000;
  int id = 0;
  void OnFunction();
  // The goto text for a publisher; empty when there is none.
  static std::string TextFor(int constId, int publisherId);
};

// Shows the object at a clicked index and hides the others.
class ButtonControl : public engine::Component {
 public:
  std::vector<Ref<engine::SceneObject>> gos;
  void OnClickProcess(int idx);
  void OnClickProcessValue(const engine::Value& idx);
};

// Shows its object while a text attribute of the player is not empty.
class ButtonStateVisible : public core::VTRefBehaviour, public state::IPlayerUpdateListener {
 public:
  int playerAttribute = 0;
  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
};

void DescribeGotoTriggers(engine::ComponentRegistry& registry);

}  // namespace vt::ui
