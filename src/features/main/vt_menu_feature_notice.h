#pragma once

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"
#include "state/state_services.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// The HUD's strip of the next feature to unlock: its icon and short text, chosen again whenever
// the player's level or dungeon progress changes or a guide step is carried out. A tap opens the
// notice's dialog. Once the player has passed the notices' highest level the strip stays hidden.
class VTMenuFeatureNotice : public core::VTRefThriftBehaviour<data::FeatureNoticeItem>,
                            public state::IPlayerUpdateListener,
                            public state::ISceneGuideController {
 public:
  enum Element { IconTexture = 1, ShortLabel = 2, Strip = 3 };
  static constexpr int kNoticeUpdatedEvent = 6820124;
  static constexpr int kNoticeDialog = 67052;

  Ptr<app::OutEventParam> updateFeatureNotice(const Ptr<app::InputEventParam>& param);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;
  void activeGuide(const Ptr<data::GuideItem>&, Callback<void()>) override {}
  void saveGuide(const Ptr<data::GuideItem>&) override {}
  void handleGuide(int32_t guideId) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  bool registered_ = false;
};

}  // namespace vt::main
