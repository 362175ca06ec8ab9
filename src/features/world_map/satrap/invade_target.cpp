#include "features/world_map/satrap/invade_target.h"

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"

namespace vt::world_map {
namespace {

using messages::VTQ_WorldMapResponse;

app::SecondUpdater& Ticks() {
  return *app::SecondUpdater::Instance();
}

bool HasCities(const VTQ_WorldMapResponse& reply) {
  return reply.__isset.worldMapResponseList && reply.WorldMapResponseList() &&
         reply.WorldMapResponseList().Count() > 0;
}

void Keep(const Ptr<VTQ_WorldMapResponse>& reply) {
  app::GameCache::WorldMapResponse = reply;
}

// A new target: kept for the configured time, over whatever was kept before.
void KeepNewTarget(const Ptr<VTQ_WorldMapResponse>& reply) {
  Keep(reply);
  const int32_t seconds = app::ConstDict::Instance()->GetI32(InvadeTarget::kTargetSeconds, 0);
  if (seconds > 0) Ticks().AddGlobalTick(InvadeTarget::kTargetTick, seconds);
}

}  // namespace

Ptr<VTQ_WorldMapResponse> InvadeTarget::Held() {
  if (!app::GameCache::WorldMapResponse) return nullptr;
  // The answer of a time without a period is kept too, so that the finished period's target is
  // not shown again; it holds no cities to show.
  if (!HasCities(*app::GameCache::WorldMapResponse)) return nullptr;
  if (Ticks().GetGlobalTick(kTargetTick) < 1) {
    app::GameCache::WorldMapResponse = nullptr;
    return nullptr;
  }
  return app::GameCache::WorldMapResponse;
}

void InvadeTarget::OnReply(const Ptr<VTQ_WorldMapResponse>& reply) {
  if (!reply) return;
  switch (reply->RespType()) {
    case Period:
      if (reply->NextOpenTime() > 0) {
        Ticks().AddGlobalTick(kWaitTick, reply->NextOpenTime());
        Keep(reply);
        return;
      }
      if (!HasCities(*reply)) return;
      // A target still kept stays the one shown; the period's time follows the server's.
      Ticks().AddGlobalTick(kPeriodTick, reply->OccupyTime());
      if (!Held()) KeepNewTarget(reply);
      return;
    case Next: {
      if (!HasCities(*reply)) return;
      // Kept as a running period's answer, which is how a reopened map takes it; a copy, since
      // the open map still reads this reply as a new target.
      Ptr<VTQ_WorldMapResponse> copy = app::Utils::DeepCopyByBin(reply);
      if (!copy) return;
      copy->SetRespType(Period);
      KeepNewTarget(copy);
      return;
    }
    case Invaded:
      // The invasions made count on the reopened map too.
      if (Ptr<VTQ_WorldMapResponse> kept = app::GameCache::WorldMapResponse) {
        if (reply->__isset.times) kept->SetTimes(reply->Times());
        if (reply->__isset.alltimes) kept->SetAlltimes(reply->Alltimes());
      }
      return;
    case Occupied: {
      const Ptr<VTQ_WorldMapResponse> kept = app::GameCache::WorldMapResponse;
      if (!HasCities(*reply) || !kept || !HasCities(*kept)) return;
      // The idle troops left, as the last occupation told them.
      kept->SetIdleTroopsNum(reply->IdleTroopsNum());
      const Ptr<messages::WorldMapResponse>& city = reply->WorldMapResponseList()[0];
      if (!city) return;
      for (const Ptr<messages::WorldMapResponse>& held : kept->WorldMapResponseList()) {
        if (!held || held->Dungeon_id() != city->Dungeon_id()) continue;
        held->SetState(city->State());
        held->SetOccupy_user_id(city->Occupy_user_id());
      }
      return;
    }
    case Slogan:
      if (app::GameCache::WorldMapResponse && reply->__isset.slogan) {
        app::GameCache::WorldMapResponse->SetSlogan(reply->Slogan());
      }
      return;
    default: return;  // One city and the records concern only their open screens.
  }
}

}  // namespace vt::world_map
