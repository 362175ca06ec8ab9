/*
 * Asks the server for the open platforms or reports a visit to one, and stores the entries that
 * come back by platform. Neither request changes the stored entries; only the Update calls do, and
 * each stored entry is announced by an event.
 */
#include "startup/sdk/social_platform_mgr.h"

#include "app/events/event_param.h"
#include "app/events/game_event_manager.h"
#include "net/request_factory.h"
#include "protocol/session/open_platform.h"

namespace vt::startup {

Ptr<messages::OpenPlatform> SocialPlatformMgr::Get(int32_t platformId) const {
  return Get(static_cast<SocialPlatform>(platformId));
}

Ptr<messages::OpenPlatform> SocialPlatformMgr::Get(SocialPlatform platform) const {
  return dict_.ContainsKey(platform) ? dict_.Get(platform) : nullptr;
}

void SocialPlatformMgr::Init() {
  net::RequestFactory::SendVTQ_OpenPlatformRequest(kAskAll, 0);
}

void SocialPlatformMgr::Link(int32_t platformId) {
  net::RequestFactory::SendVTQ_OpenPlatformRequest(kReportVisit, platformId);
}

void SocialPlatformMgr::Update(const Ptr<messages::VTQ_OpenPlatformResponse>& response) {
  if (!response) return;
  if (response->__isset.openPlatformList && response->OpenPlatformList()) {
    for (const Ptr<messages::OpenPlatform>& entry : response->OpenPlatformList()) Update(entry);
  }
  // A response may carry a list, a single entry or both. The single one is applied last, so it
  // wins for the same platform.
  if (response->__isset.openPlatform && response->OpenPlatform()) {
    Update(response->OpenPlatform());
  }
}

void SocialPlatformMgr::Update(const Ptr<messages::OpenPlatform>& entry) {
  if (!entry) return;
  const auto platform = static_cast<SocialPlatform>(entry->PlatformId());
  dict_.Set(platform, entry);
  // Dispatched after the entry is stored, so that a handler calling Get sees the new one.
  app::GameEventManager::Instance()->Dispatch(
      kPlatformChangedEvent, MakePtr<app::InputEventParam>(std::vector<std::any>{platform, entry}));
}

}  // namespace vt::startup
