#pragma once

#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::messages {
class VTQ_NewGeneralSkillResponse;
}
namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// One skill of the share card: its name and icon.
class ShareSkillItem final : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, IconSprite = 2 };
  void SetData(const Ptr<messages::VTQ_NewGeneralSkillResponse>& skill);
};

// The share card of a general: half-length portrait, potential, name and skills, drawn and
// handed to the SDK's share page once what it shows has loaded, then closed. A card whose loads
// do not all finish is shared after `kLoadWaitSeconds` all the same, so that it never waits for
// ever.
class ShareGeneralView final : public ui::VTSceneViewer<messages::VTQ_GeneralResponse> {
 public:
  static constexpr int kSceneId = 50018;
  enum Element {
    PortraitTexture = 1,
    PotentialLabel = 2,
    NameLabel = 3,
    SkillList = 10,
    SkillTemplate = 20
  };
  static constexpr int kPortraitType = 31;
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr float kLoadWaitSeconds = 5.0f;
  static constexpr int kTitleText = 25001;
  static constexpr int kBodyText = 25002;
  static constexpr int kLinkFormatText = 25003;

  Callback<void()> onFinish;

  void OnLoadThing();
  void Capture();
  int PendingLoads() const { return loadCount; }
  bool Shared() const { return shared_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Share();

  std::vector<Ref<ShareSkillItem>> skills;
  int loadCount = 2;
  int bind_ = 0;
  bool sharing_ = false;
  bool shared_ = false;
};

}  // namespace vt::startup
