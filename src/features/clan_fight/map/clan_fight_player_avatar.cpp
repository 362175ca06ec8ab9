#include "features/clan_fight/map/clan_fight_player_avatar.h"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "actors/role_records.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_ai_role.h"
#include "app/helpers/vt_fps.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Groups of this size and more keep a third of their soldiers on a low frame rate; smaller ones
// keep five.
constexpr int kThirdFrom = 15;
constexpr int kLowFrameSoldiers = 5;

void HideRolePart(actors::VTFAIRole& role) {
  if (Ref<core::IVTRefData> parts = role.Object().GetComponent<core::IVTRefData>()) {
    VTRefDataBaseExtension::SetVisible(*parts, ClanFightPlayerAvatar::kHiddenRolePart, false);
  }
}

// Plays a group, or goes straight on when the template has none.
void Play(core::IVTRefData& table, int id, Callback<void()> next) {
  if (table.Exist(id) && table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, true, true, std::move(next));
  } else if (next) {
    next();
  }
}

}  // namespace

glm::dvec3 StepToward(const glm::dvec3& at, const glm::dvec3& goal, double stride) {
  const glm::dvec3 left = goal - at;
  const double distance = glm::length(left);
  return distance <= stride ? goal : at + left / distance * stride;
}

int ClanFightPlayerAvatar::SoldierModels(int count, bool lowFrameRate) {
  if (!lowFrameRate) return count;
  // A third of a big group; a small one marches as five, a soldier without a mount of his own
  // standing on the figure's root.
  return count >= kThirdFrom ? count / 3 : kLowFrameSoldiers;
}

float ClanFightPlayerAvatar::Speed(double distance) const {
  Ref<core::IVTRefData> table = const_cast<ClanFightPlayerAvatar*>(this)->RefData();
  if (!table) return 0;
  const float duration = table->GetElement<float>(TravelSeconds);
  float speed = duration > 0 ? static_cast<float>(distance) / duration : 0;
  if (table->Exist(HighestSpeed) && speed > table->GetElement<float>(HighestSpeed)) {
    speed = table->GetElement<float>(HighestSpeed);
  } else if (table->Exist(LowestSpeed) && speed < table->GetElement<float>(LowestSpeed)) {
    speed = table->GetElement<float>(LowestSpeed);
  }
  return speed;
}

void ClanFightPlayerAvatar::LoadSoldiers(int count, Callback<void()> onAllArrived,
                                         bool hideOwnPart) {
  Ref<core::IVTRefData> table = RefData();
  auto left = std::make_shared<int>(count);
  const int roleId = table->GetElement<int32_t>(SoldierRole);
  for (int i = 0; i < count; ++i) {
    engine::Transform* mount = table->GetEngineElementTransform(FirstSoldierMount + i);
    if (mount == nullptr) mount = table->GetEngineElementTransform(ModelRoot);
    actors::VTRoleLoader::Load(
        roleId, Ref<engine::Transform>(mount),
        Bind(this, [this, left, onAllArrived, hideOwnPart](const Ref<actors::VTFAIRole>& role) {
          if (role) {
            if (hideOwnPart) {
              HideRolePart(*role);
            } else if (player_) {
              HideRolePart(*player_);
            }
            roles.push_back(role);
          }
          if (--*left == 0 && onAllArrived) onAllArrived();
        }));
  }
}

void ClanFightPlayerAvatar::OnLoad(Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ModelRoot, false);
  const int count = SoldierModels(table->GetElement<int32_t>(SoldierCount), app::VTFPS::IsLowFPS());
  auto done = Bind(this, [this, onFinish] {
    mLoaded = true;
    if (onFinish) onFinish();
  });
  if (table->Exist(PlayerMount)) {
    Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(PlayerMount);
    state::PlayerMgr::Instance()->LoadPlayer(
        mount, Bind(this, [this, count, done](const Ref<engine::SceneObject>& made) {
          Ref<actors::VTFAIRole> role = made ? made->GetComponent<actors::VTFAIRole>() : nullptr;
          if (role) {
            player_ = role;
            roles.push_back(role);
          }
          if (count >= 1) LoadSoldiers(count, done, false);
        }));
    return;
  }
  if (count < 1) return;
  LoadSoldiers(count,
               Bind(this,
                    [this, done] {
                      Ref<core::IVTRefData> parts = RefData();
                      if (!parts || !parts->Exist(LeaderMount)) return done();
                      actors::VTRoleLoader::Load(
                          parts->GetElement<int32_t>(LeaderRole),
                          Ref<engine::Transform>(parts->GetEngineElementTransform(LeaderMount)),
                          Bind(this, [this, done](const Ref<actors::VTFAIRole>& leader) {
                            if (leader) {
                              HideRolePart(*leader);
                              roles.push_back(leader);
                            }
                            done();
                          }));
                    }),
               true);
}

void ClanFightPlayerAvatar::MoveTo(engine::Transform* from, engine::Transform* to,
                                   Callback<void()> onFinish) {
  if (from == nullptr || to == nullptr) return;
  // The first move loads the models on the way: a model that never arrives leaves the banner
  // marching alone rather than holding the walk and what waits for its end.
  if (!mLoaded && !loading_) {
    loading_ = true;
    OnLoad(Bind(this, [this] {
      if (moving_) PlayAll(static_cast<int>(actors::VTFMotionState::Run));
    }));
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::Transform> start(from), end(to);
  Play(*table, SetOutGroup, Bind(this, [this, start, end, onFinish] {
    if (start && end) Run(start.Get(), end.Get(), onFinish);
  }));
}

float ClanFightPlayerAvatar::HeadingTo(const glm::dvec3& here, const glm::dvec3& there) {
  // Turned to face the target, the models' heading is the angle of the way about the vertical
  // axis, measured from the front (depth); a way within the map's plane has no depth, so only its
  // side counts. Differences this small are the plane's rounding, not a way into depth.
  constexpr double kFlat = 1e-6;
  const glm::dvec3 way = there - here;
  const double side = std::abs(way.x) < kFlat ? 0 : way.x;
  const double depth = std::abs(way.z) < kFlat ? 0 : way.z;
  if (side == 0 && depth == 0) return 0;
  return static_cast<float>(glm::degrees(std::atan2(side, depth)));
}

void ClanFightPlayerAvatar::Run(engine::Transform* from, engine::Transform* to,
                                Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* body = table ? table->GetEngineElementTransform(Body) : nullptr;
  if (body == nullptr) return;
  body->SetPosition(from->Position());
  const glm::dvec3 path = to->Position() - body->Position();
  speed_ = Speed(glm::length(path));
  minDistance_ = table->GetElement<float>(ArrivalDistance);
  if (engine::Transform* root = table->GetEngineElementTransform(ModelRoot)) {
    // Only the heading: the models stay upright.
    const glm::dvec3 local =
        root->Parent() ? root->Parent()->InverseTransformPoint(to->Position()) : to->Position();
    root->SetLocalEulerAngles(glm::vec3(0, HeadingTo(root->LocalPosition(), local), 0));
  }
  PlayAll(static_cast<int>(actors::VTFMotionState::Run));
  target_ = Ref<engine::Transform>(to);
  body_ = Ref<engine::Transform>(body);
  modelRoot_ = Ref<engine::Transform>(table->GetEngineElementTransform(ModelRoot));
  onArrive_ = std::move(onFinish);
  moving_ = true;
}

void ClanFightPlayerAvatar::Update() {
  if (!moving_) return;
  // The body and the model root are those the move began with: no look-up a frame.
  if (!body_ || !target_) {
    moving_ = false;
    return;
  }
  engine::Transform& body = *body_;
  const glm::dvec3 goal = target_->Position();
  body.SetPosition(StepToward(body.Position(), goal, speed_ * Scene().GetTime().DeltaTime()));
  if (cam && modelRoot_) {
    const glm::dvec3 screen = cam->WorldToScreenPoint(body.Position());
    const glm::ivec4 pixels = cam->PixelRect();
    const bool off =
        screen.z < 0 || screen.x < 0 || screen.y < 0 || screen.x > pixels.z || screen.y > pixels.w;
    const bool wasShown = modelRoot_->Object().ActiveSelf();
    if (wasShown == off) modelRoot_->Object().SetActive(!off);
    // Models hidden off screen take up their run again as they come back.
    if (!off && !wasShown) PlayAll(static_cast<int>(actors::VTFMotionState::Run));
  }
  if (glm::length(goal - body.Position()) <= minDistance_) Arrived();
}

void ClanFightPlayerAvatar::Arrived() {
  moving_ = false;
  target_ = nullptr;
  PlayAll(static_cast<int>(actors::VTFMotionState::Idle));
  Callback<void()> onArrive = std::move(onArrive_);
  onArrive_ = nullptr;
  if (onArrive) onArrive();
}

void ClanFightPlayerAvatar::PlayAll(int motionState) {
  for (const Ref<actors::VTFAIRole>& role : roles) {
    if (role) role->PlayMotion(static_cast<actors::VTFMotionState>(motionState), nullptr, false, 1);
  }
}

void ClanFightPlayerAvatar::HideAvatar(Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Play(*table, HideGroup, std::move(onFinish));
}

void ClanFightPlayerAvatar::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightPlayerAvatar>();
}

}  // namespace vt::clan_fight
