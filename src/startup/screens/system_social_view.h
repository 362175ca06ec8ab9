#pragma once

#include <vector>

#include "app/events/event_param.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/session/open_platform.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// One social network of the binding list: its name and icon; a click opens its page, and the
// game asks the server to bind it when the player comes back from there.
class SocialPlatformItem final : public core::VTRefThriftBehaviour<messages::OpenPlatform> {
 public:
  enum Element { NameLabel = 2, IconSprite = 100 };
  enum Key { OpenKey = 1 };
  static constexpr int kStateTexts = 24001;

  bool isClicked = false;
  void _OnFunction(int keyEvent) override;
  void OnApplicationPause(bool paused) override;

 protected:
  void _OnInit() override;
};

// The social-platform binding list of the settings.
class SystemSocialView final : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 50024;
  enum Element { PlatformList = 1, ItemTemplate = 10 };

  void Init();
  Ptr<app::OutEventParam> UpdatePlatform(const Ptr<app::InputEventParam>& event);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  std::vector<Ref<SocialPlatformItem>> items;
};

}  // namespace vt::startup
