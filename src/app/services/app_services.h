#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::engine {
class SceneObject;
}  // namespace vt::engine

namespace vt::data {
class StoryItem;
class VTURLItem;
}  // namespace vt::data

namespace vt::messages {
class VTQ_GeneralResponse;
}  // namespace vt::messages

namespace vt::protocol {
class TBase;
}  // namespace vt::protocol

// What the client's shared services ask of the tiers that build on them: the SDK bridge, the play
// switches, the server addresses, the request senders, the generals store and the story screens.
// Each is found through `core::VTServices`; with nothing installed a query answers its default
// and a command does nothing.
namespace vt::app {

// The platform SDK's facts and switches (the start-up's SDK information and bridge).
class ISdkInfo : public core::IService {
 public:
  // Whether this build is the one under store review.
  virtual bool IsVerifyingSoftware() = 0;
  // The client version the SDK reports; empty for the built-in one.
  virtual std::string ClientVersion() = 0;
  // The publisher id and the package name the SDK reported; the package is empty when it named
  // none.
  virtual int32_t PublisherId() = 0;
  virtual std::string PackageName() = 0;
  // Reads the SDK settings text of the publisher information.
  virtual void InitWithNet(std::string_view sdkInfo) = 0;
  virtual void SetDisableChannelSDK(bool disable) = 0;
  // The installed package's path; nothing where the platform has none.
  virtual std::optional<std::string> GetInstallPath() = 0;
};

// The play switches of the start-up (guide, runtime and publisher-test modes).
class IPlaySettings : public core::IService {
 public:
  virtual bool IsOpenGuide() = 0;
};

// The server address record in use.
class IServerUrls : public core::IService {
 public:
  virtual Ptr<data::VTURLItem> Current() = 0;
};

// The request senders of the network front.
class IRequestSender : public core::IService {
 public:
  // The operation request (request 48).
  virtual void SendOprationRequest(int8_t reqType, int32_t operationId, int32_t id,
                                   int32_t generalId, bool isSuccess) = 0;
};

// The hint overlay, which shows the server's floating hints.
class IHintView : public core::IService {
 public:
  virtual void AddHint(const Ptr<protocol::TBase>& hint) = 0;
};

// The generals store of the player state.
class IGeneralAttributes : public core::IService {
 public:
  virtual int32_t GetAttributeI32(const Ptr<messages::VTQ_GeneralResponse>& general,
                                  int32_t attributeId) = 0;
};

// The story screens and the guide anchors they sit on.
class IStoryHost : public core::IService {
 public:
  // Opens the story screen `sceneId`, binds `item` to it and calls `onShown` once it is up.
  virtual void OpenStoryView(int32_t sceneId, const Ptr<data::StoryItem>& item,
                             Callback<void()> onShown) = 0;
  // The guide anchor of a function's button, or null.
  virtual Ref<engine::SceneObject> FindGuideTarget(int32_t functionId) = 0;
  // Destroys at once the story components already under `target`.
  virtual void RemoveStoryComponents(const Ref<engine::SceneObject>& target) = 0;
  // Asks the button at `target`, when it is one, to scroll into view.
  virtual void FocusTrigger(const Ref<engine::SceneObject>& target) = 0;
  // Binds `item` to the story component on `component`, when it carries one.
  virtual void BindStoryComponent(const Ref<engine::SceneObject>& component,
                                  const Ptr<data::StoryItem>& item) = 0;
};

// Finds service `I`, or null when none is installed.
template <class I>
Ptr<I> FindService() {
  return core::VTServices::Find<I>();
}

}  // namespace vt::app
