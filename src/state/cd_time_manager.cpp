#include "state/cd_time_manager.h"

#include "app/events/second_updater.h"
#include "net/request_factory.h"

namespace vt::state {

void CDTimeManager::OnSingletonInit() {
  onGetKey = [](const Record& timer) { return timer->Id(); };
  app::SecondUpdater::Register(Bind(this, &CDTimeManager::OnUpdate));
}

void CDTimeManager::OnSingletonRelease() {
  app::SecondUpdater::Unregister(Bind(this, &CDTimeManager::OnUpdate));
  BaseUpdateManager::OnSingletonRelease();
}

int32_t CDTimeManager::LocalKey(int32_t id) {
  return static_cast<int32_t>(static_cast<uint32_t>(id) + static_cast<uint32_t>(IdOffset));
}

void CDTimeManager::AddCDTime(int32_t id, int32_t seconds, bool notify) {
  auto timer = MakePtr<messages::CDTimeResponse>();
  timer->SetId(id);
  timer->SetCdTime(seconds);
  timer->SetState(kLocalTimer);
  BaseUpdateManager::Update(LocalKey(id), timer, notify);
}

void CDTimeManager::RemoveCDTime(int32_t id) {
  Remove(LocalKey(id));
}

int32_t CDTimeManager::GetCDTime(int32_t id) const {
  Record timer = Get(LocalKey(id));
  return timer ? timer->CdTime() : 0;
}

void CDTimeManager::OnUpdate() {
  for (const auto& [key, timer] : items) {
    if (!timer || timer->CdTime() < 1) continue;
    timer->SetCdTime(timer->CdTime() - 1);
    if (timer->CdTime() == 0 && timer->State() != kLocalTimer) {
      net::RequestFactory::SendCDTimeRequest(kAskAgain, timer->Id());
    }
    CallUpdate(timer, key, core::EUpdateType::Update);
  }
}

}  // namespace vt::state
