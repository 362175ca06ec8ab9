#pragma once

#include <cstdint>

#include "base/map.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"

namespace vt::messages {
class OpenPlatform;
class VTQ_OpenPlatformResponse;
}  // namespace vt::messages

namespace vt::startup {

// The server's platform ids of the social networks.
enum class SocialPlatform : int32_t {
  Facebook = 10,
  Twitter = 11,
  LinkedIn = 16,
  Flickr = 34,
  Line = 42,
  Telegram = 47,
  Snapchat = 66,
  Tiktok = 70,
};

// Which social network pages the player has visited through the game, as the game server keeps
// them: asked for after entry, kept by platform, told to the screens when one changes.
class SocialPlatformMgr : public core::VTSingleton<SocialPlatformMgr> {
 public:
  static constexpr int kPlatformChangedEvent = 6701101;
  static constexpr int8_t kAskAll = 0;
  static constexpr int8_t kReportVisit = 1;

  const Map<SocialPlatform, Ptr<messages::OpenPlatform>>& Dict() const { return dict_; }
  Ptr<messages::OpenPlatform> Get(int32_t platformId) const;
  Ptr<messages::OpenPlatform> Get(SocialPlatform platform) const;
  void Init();
  void Link(int32_t platformId);
  void Update(const Ptr<messages::VTQ_OpenPlatformResponse>& response);
  void Update(const Ptr<messages::OpenPlatform>& entry);

 private:
  Map<SocialPlatform, Ptr<messages::OpenPlatform>> dict_ =
      Map<SocialPlatform, Ptr<messages::OpenPlatform>>::Make();
};

}  // namespace vt::startup
