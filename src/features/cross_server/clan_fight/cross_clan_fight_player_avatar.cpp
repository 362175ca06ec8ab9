/*
 * Walks a troop's marker along its ways one step at a time. OnMove asks the controller which way
 * the march is on, then sets the body going, either with a tween along a laid path or with
 * StraightStep on every tick; when that step arrives it calls OnMove again for the next way.
 * HideAvatar is the way out for a finished march and for one whose points or body cannot be found.
 * The list of ways comes from the controller and must go back to it, so each path that drops it
 * runs through GiveBackWays.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_player_avatar.h"

#include <algorithm>
#include <cmath>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/map/clan_fight_player_avatar.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/tween/n_tween.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// A clanmate's name on the marcher's dark plate: the clanmates' blue lightened until it reads on
// ink as the own green and the foes' red do.
constexpr std::string_view kClanmateOnInk = "7FC8FF";

}  // namespace

const char* CrossClanFightPlayerAvatar::Facing(const glm::dvec3& delta) {
  // A delta of (3, -2) gives kDownRight. With zeros turned away here, the last return can take y
  // as negative.
  if (delta.x == 0 || delta.y == 0) return "";
  if (delta.y > 0) return delta.x > 0 ? kUpRight : kUpLeft;
  return delta.x > 0 ? kDownRight : kDownLeft;
}

void CrossClanFightPlayerAvatar::_OnInit() {
  const Ptr<messages::TroopsResponse>& troop = VTThriftData();
  if (!troop) return;
  auto ctrl = CrossClanFightCtrl::Instance();
  // A march without a start time counts from now, so it begins with its first way instead of far
  // along the list.
  startMoveTime = troop->MoveStartTime() != 0 ? troop->MoveStartTime() : ctrl->ServerTime();
  if (CrossClanFightCtrl::IsOwn(*troop)) {
    // Sent before OnMove, which may find the march already over and destroy this object.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::CROSS_CLAN_FIGHT_DRAWLINE,
                                                app::MakeInput(troop));
  }
  OnMove();
}

// Nothing is waited for: onFinish runs before this returns. OnMove calls it with null when nobody
// has loaded the avatar yet.
void CrossClanFightPlayerAvatar::OnLoad(Callback<void()> onFinish) {
  mLoaded = true;
  if (onFinish) onFinish();
}

// Safe to repeat, since `ways` is null afterwards: HideAvatar calls it and _OnDestroy calls it
// again for the same avatar.
void CrossClanFightPlayerAvatar::GiveBackWays() {
  if (ways) CrossClanFightCtrl::ReleaseWays(std::move(ways));
  ways = nullptr;
}

// Ends the straight-line tick only. A tween on the body is not touched here; OnMove and HideAvatar
// switch that off themselves.
void CrossClanFightPlayerAvatar::EndStep() {
  if (straight_) straight_->Dispose();
  straight_ = nullptr;
  target_ = nullptr;
}

// Runs for the first step, after each arrival and whenever it is called by its registered name, so
// it works everything out anew from the record and the clock. Once `arrived_` is set it does
// nothing, which keeps a late call from starting a march that has been reported as done.
void CrossClanFightPlayerAvatar::OnMove() {
  const Ptr<messages::TroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table || arrived_) return;
  // Whatever the last step was doing ends here: one step runs at a time.
  EndStep();
  if (!mLoaded) OnLoad(nullptr);
  auto ctrl = CrossClanFightCtrl::Instance();
  VTRefDataBaseExtension::SetVisible(*table, Body, true);
  const bool own = CrossClanFightCtrl::IsOwn(*troop);
  if (table->Exist(PortraitCard)) {
    if (auto card = table->GetEngineElement<core::IVTRefData>(PortraitCard)) {
      ShowTroopPortrait(*card, CardPortrait, troop->Icon(), true);
      VTRefDataBaseExtension::SetVisible(*card, OwnFrame, own);
      VTRefDataBaseExtension::SetVisible(*card, OtherFrame, !own);
    }
  }
  // Names as the players typed them.
  VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
  // The order of the tests matters: an own troop can also carry the player's clan id, and must get
  // the own colour rather than the clanmates'.
  glm::vec4 colour = app::Utils::GetOtherNameColor();
  if (own) {
    colour = app::Utils::GetMineNameColor();
  } else if (troop->Clan_id() == ctrl->SelfClanId()) {
    colour = app::Utils::ParseColor(kClanmateOnInk);
  }
  VTRefDataExtension::SetColor(*table, NameLabel, colour);

  // A march without ways has nowhere to go: it arrives where it is.
  if (!troop->MoveWayIdList() || troop->MoveWayIdList().Empty()) return HideAvatar();
  // The old list goes back before info.ways takes its place; the other way round it would be lost
  // without ReleaseWays.
  GiveBackWays();
  CrossWayInfo info = ctrl->GetWayInfo(startMoveTime, troop->MoveWayIdList());
  ways = info.ways;
  const int lastWay = static_cast<int>(ways->size()) - 1;
  // With three ways, index 2 at progress 1.0 ends the march, while index 1 at 1.0 still sets out
  // and lets the arrival lead on to the next way. A negative index means there is no way to walk.
  if (info.wayIndex < 0 || (info.wayIndex == lastWay && info.progress >= 1.0f)) {
    return HideAvatar();
  }
  Ref<CrossClanFightMapItem> from = OnGetPoint ? OnGetPoint(info.fromPointId) : nullptr;
  Ref<CrossClanFightMapItem> to = OnGetPoint ? OnGetPoint(info.toPointId) : nullptr;
  if (!from || !to) return HideAvatar();
  bool reverse = false;
  // A path may be laid at either end. One found only at the destination runs the wrong way, so its
  // nodes are taken in reverse order below.
  Ref<ui::nTweenNodeList> path = from->GetPath(info.toPointId);
  if (!path) {
    path = to->GetPath(info.fromPointId);
    reverse = static_cast<bool>(path);
  }
  Ref<engine::Transform> fromRoot = from->GetMenuRoot();
  Ref<engine::Transform> toRoot = to->GetMenuRoot();
  // Sets a facing before the first movement; on a laid path the mover then corrects it from node
  // to node.
  if (fromRoot && toRoot) Face(toRoot->Position() - fromRoot->Position());
  engine::Transform* body = table->GetEngineElementTransform(Body);
  if (!body) return HideAvatar();
  // A way of 5 is walked in 5.2. Arrival calls OnMove, which goes by the clock, and an early
  // arrival would be given the same way again. The margin also keeps the divisor of `speed_` above
  // zero for a way that takes no time.
  const float duration = info.wayTime + kWayMargin;
  if (path) {
    // The tween stays on the body from way to way, so one is added only if none is there yet.
    Ref<ui::nTween> mover = body->Object().GetComponent<ui::nTween>();
    if (!mover) mover = body->Object().AddComponent<ui::nTween>();
    // Paths may bend, so the facing follows each move actually made rather than the line between
    // the two points.
    mover->OnCurrentPosition = Bind(this, [this](const glm::vec3& before, const glm::vec3& after) {
      Face(glm::dvec3(after - before));
    });
    mover->onArrive = Bind(this, &CrossClanFightPlayerAvatar::OnMove);
    mover->speed = 1;
    mover->suppliedPath = reverse ? path->ToArrayReverse() : path->ToArray();
    mover->OpenRandom(false);
    mover->easeType = ui::nTween::EaseType::linear;
    mover->lookAt = false;
    mover->lookAtFrozeX = true;
    mover->lookAtFrozeY = true;
    mover->isLocal = true;
    mover->SetEnabled(true);
    // The progress places a march joined late partway along its path; clamping turns a value such
    // as 1.1 into 1.
    mover->Play(true, std::clamp(info.progress, 0.0f, 1.0f), duration);
    return;
  }
  // No path either way: a straight line between the points' pictures, from the start point's,
  // over the way's whole time.
  if (Ref<ui::nTween> mover = body->Object().GetComponent<ui::nTween>()) mover->SetEnabled(false);
  if (!fromRoot || !toRoot) return HideAvatar();
  target_ = toRoot;
  const glm::dvec3 start = fromRoot->Position();
  const glm::dvec3 end = toRoot->Position();
  body->SetPosition(start);
  arrivalDistance_ = table->GetElement<float>(ArrivalDistance);
  // A distance of 10 over a duration of 5 gives a speed of 2, which StraightStep multiplies by the
  // frame's time.
  speed_ = static_cast<float>(glm::length(end - start)) / duration;
  straight_ =
      core::VTTickHelper::Update(Bind(this, &CrossClanFightPlayerAvatar::StraightStep), this);
}

void CrossClanFightPlayerAvatar::StraightStep(float frameTime) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* body = table ? table->GetEngineElementTransform(Body) : nullptr;
  if (!body || !target_) return EndStep();
  // On the map's plane: the way's depth plays no part.
  auto flat = [](glm::dvec3 place) { return glm::dvec3(place.x, place.y, 0); };
  // The target's position is read on every tick, so the walk still ends at the point if its
  // picture moves meanwhile.
  const glm::dvec3 goal = flat(target_->Position());
  const glm::dvec3 next =
      clan_fight::StepToward(flat(body->Position()), goal, static_cast<double>(speed_) * frameTime);
  body->SetPosition(next);
  if (glm::length(goal - next) <= arrivalDistance_) {
    // The tick is ended here because OnMove can return before its own EndStep. OnMove may also
    // destroy the avatar, so nothing may follow it.
    EndStep();
    OnMove();
  }
}

void CrossClanFightPlayerAvatar::Face(const glm::dvec3& delta) {
  const char* prefix = Facing(delta);
  if (*prefix == 0) return;
  // The flag is set even if no animation is found, so a marker without one is not searched again
  // on each move.
  if (!walkLooked_) {
    walkLooked_ = true;
    Ref<core::IVTRefData> table = RefData();
    if (table && table->Exist(WalkAnimation)) {
      walk_ = table->GetEngineElement<ui::UISpriteAnimation>(WalkAnimation);
    }
  }
  // The prefix is written only when it differs, as most moves keep the same direction.
  if (Ref<ui::UISpriteAnimation> walk = walk_; walk && walk->namePrefix() != prefix) {
    walk->SetNamePrefix(prefix);
  }
}

void CrossClanFightPlayerAvatar::HideAvatar() {
  if (arrived_) return;
  // Set before anything else, so that nothing called from here can report the arrival a second
  // time.
  arrived_ = true;
  EndStep();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, Body, false);
    if (engine::Transform* body = table->GetEngineElementTransform(Body)) {
      if (Ref<ui::nTween> mover = body->Object().GetComponent<ui::nTween>()) {
        mover->SetEnabled(false);
      }
    }
  }
  // Taken before GiveBackWays empties the list. It is null if the march never got any ways, and
  // OnEnterPoint must accept that.
  Ptr<messages::FightWayResponse> last = ways && !ways->empty() ? ways->back() : nullptr;
  GiveBackWays();
  const Ptr<messages::TroopsResponse>& troop = VTThriftData();
  if (OnEnterPoint && troop) OnEnterPoint(troop->InstanceId(), last);
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

// Also runs for an avatar removed in mid-march. OnEnterPoint is then not called, but
// OnAvatarDestroy is, so an owner that keeps track of avatars should rely on the latter. The
// record is handed over before the base class cleans up.
void CrossClanFightPlayerAvatar::_OnDestroy() {
  EndStep();
  GiveBackWays();
  if (OnAvatarDestroy) OnAvatarDestroy(VTThriftData());
  VTRefThriftBehaviour::_OnDestroy();
}

void CrossClanFightPlayerAvatar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightPlayerAvatar>(
      [](engine::ComponentDescriber<CrossClanFightPlayerAvatar>& d) {
        d.Method("OnMove", &CrossClanFightPlayerAvatar::OnMove);
      });
}

void CrossClanFightSoldiers::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightSoldiers>();
}

}  // namespace vt::cross_server
