/*
 * Loads, shows and animates a squad of pooled soldier models. LoadRole empties the squad and
 * requests one model per anchor; OnLoaded takes each model as it arrives, and once the count
 * reaches RoleMaxSize it sorts them by anchor and may apply the stored size. SetHPProgress turns
 * strength into a size for SetRoleSize, which switches soldiers on and off or plays deaths. The
 * order of the roles vector matters throughout: the leader is its front and deaths start at its
 * back.
 */
#include "features/clan_fight/battle/clan_fight_soldiers.h"

#include <algorithm>
#include <cmath>

#include "actors/vt_role_loader.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_buffer_object.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"

namespace vt::clan_fight {
namespace {

// The strength at or below which a squad shows one soldier, two, three and four.
constexpr float kSizeSteps[] = {0.2f, 0.4f, 0.6f, 0.8f};

}  // namespace

int32_t ClanFightSoldiers::RoleMaxSize() {
  // Zero means not read yet; the first non-zero answer, the default included, is kept for later
  // calls.
  if (roleMaxSize != 0) return roleMaxSize;
  Ref<core::IVTRefData> table = RefData();
  roleMaxSize =
      table && table->Exist(SizeValue) ? table->GetElement<int32_t>(SizeValue) : kDefaultSize;
  return roleMaxSize;
}

void ClanFightSoldiers::Clear() {
  // Loads still under way carry the old number, so OnLoaded returns their models to the pool.
  ++generation_;
  for (const Ref<actors::VTFAIRole>& role : roles) {
    if (role) role->PoolPush();
  }
  roles.clear();
  hasRoles = false;
}

void ClanFightSoldiers::LoadRole(const List<int32_t>& roleIds, bool resetSize) {
  Clear();
  if (!roleIds || roleIds.Empty()) return;
  hasRoles = true;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int anchor = FirstAnchor;
  for (int32_t roleId : roleIds) {
    // The anchor advances before an entry can be skipped, so ids 7, 0, 9 load under anchors 100
    // and 102.
    const int grid = anchor++;
    if (roleId < 1 || !table->Exist(grid)) continue;
    engine::Transform* parent = table->GetEngineElementTransform(grid);
    if (parent == nullptr) continue;
    actors::VTRoleLoader::Load(roleId, Ref<engine::Transform>(parent),
                               Bind(this, [this, grid, generation = generation_,
                                           resetSize](const Ref<actors::VTFAIRole>& role) {
                                 OnLoaded(role, grid, generation, resetSize);
                               }));
  }
}

void ClanFightSoldiers::OnLoaded(const Ref<actors::VTFAIRole>& role, int grid, uint64_t generation,
                                 bool resetSize) {
  if (!role) return;
  // A model of a squad that was cleared or replaced meanwhile is not ours any more.
  if (generation != generation_ || !hasRoles) {
    role->PoolPush();
    return;
  }
  // Models may arrive in any order; the grid remembers the anchor for the sort below.
  role->SetGrid(grid);
  // Drawn by the camera that draws the squad's cell.
  core::SceneObjectExtension::SetLayer(role->Object(), Object().Layer(), true);
  roles.push_back(role);
  if (static_cast<int32_t>(roles.size()) != RoleMaxSize()) return;
  // Anchors are unique, so the order is total.
  std::sort(roles.begin(), roles.end(),
            [](const Ref<actors::VTFAIRole>& a, const Ref<actors::VTFAIRole>& b) {
              return (a ? a->Grid() : 0) < (b ? b->Grid() : 0);
            });
  if (resetSize) SetRoleSize(roleSize, true);
}

// The bounds are inclusive: 0.2 gives 1, 0.5 gives 3 and 0.81 gives 5. Zero or less still gives 1,
// so strength alone never empties a squad.
int32_t ClanFightSoldiers::SizeForProgress(float val) {
  if (std::isnan(val)) return kDefaultSize;
  for (int32_t i = 0; i < 4; ++i) {
    if (val <= kSizeSteps[i]) return i + 1;
  }
  return kDefaultSize;
}

void ClanFightSoldiers::SetHPProgress(float val, bool isInit) {
  SetRoleSize(SizeForProgress(val), isInit);
}

bool ClanFightSoldiers::IsShown(const Ref<actors::VTFAIRole>& role) {
  return role && role->Object().ActiveSelf();
}

void ClanFightSoldiers::SetRoleSize(int32_t size, bool isInit) {
  // Stored even when no squad exists, so that a later LoadRole with resetSize can apply it.
  roleSize = size;
  if (!hasRoles) return;
  if (isInit) {
    for (size_t i = 0; i < roles.size(); ++i) {
      if (roles[i]) roles[i]->Object().SetActive(static_cast<int32_t>(i) < size);
    }
    return;
  }
  int32_t shown = 0;
  // A soldier in its death motion is still active and counts as shown. If the size drops from 5 to
  // 3 and then to 2 before the motions end, the second call counts 5 shown and picks three from
  // the end, which again leaves two.
  for (const Ref<actors::VTFAIRole>& role : roles) shown += IsShown(role) ? 1 : 0;
  // This path only shrinks the squad; hidden soldiers come back only through isInit.
  if (size >= shown) return;
  int32_t deaths = shown - size;
  for (size_t i = roles.size(); i-- > 0 && deaths > 0;) {
    const Ref<actors::VTFAIRole>& role = roles[i];
    if (!IsShown(role)) continue;
    --deaths;
    Ptr<actors::VTFActionEvent> event = actors::VTFActionEventExtension::AddStopMotionEvent(
        actors::VTFActionEvent::Create(), [](const Ref<actors::VTFAIRole>& host, const auto&) {
          // Hiding waits for the motion to stop, otherwise the death would not be seen.
          if (host) host->Object().SetActive(false);
        });
    role->PlayMotion(actors::VTFMotionState::Dead, event, false, 1);
  }
}

Ref<actors::VTFAIRole> ClanFightSoldiers::Leader() const {
  return roles.empty() ? Ref<actors::VTFAIRole>() : roles.front();
}

void ClanFightSoldiers::HandleBuffer(const List<int32_t>& bufferIds, int32_t bufferType) {
  Ref<actors::VTFAIRole> leader = Leader();
  if (!leader) return;
  leader->buffers.HandleBuffer(Ref<actors::VTFRoleHost>(leader.Get()), bufferIds,
                               static_cast<actors::VTFBufferType>(bufferType), leader->Data());
}

void ClanFightSoldiers::PlayAnimation(actors::VTFMotionState state, Callback<void()> callBack) {
  if (!hasRoles) return;
  // Shared ownership keeps the callback alive after this function returns, until the motion event
  // has used it.
  auto pending = std::make_shared<Callback<void()>>(std::move(callBack));
  bool given = false;
  for (const Ref<actors::VTFAIRole>& role : roles) {
    if (!IsShown(role)) continue;
    if (*pending && !given) {
      given = true;
      Ptr<actors::VTFActionEvent> event = actors::VTFActionEventExtension::AddStopMotionEvent(
          actors::VTFActionEvent::Create(), [pending](const Ref<actors::VTFAIRole>&, const auto&) {
            // The callback is moved out and cleared before it runs, so a repeated stop event finds
            // nothing to call.
            Callback<void()> once = std::move(*pending);
            *pending = nullptr;
            if (once) once();
          });
      role->PlayMotion(state, event, false, 1);
    } else {
      role->PlayMotion(state, nullptr, false, 1);
    }
  }
}

void ClanFightSoldiers::_OnDestroy() {
  Clear();
  VTRefBehaviour::_OnDestroy();
}

void ClanFightSoldiers::Describe(engine::ComponentRegistry& registry) {
  // Both the battle and the formation editor show squads.
  if (registry.Find("ClanFightSoldiers") == nullptr) registry.Register<ClanFightSoldiers>();
}

}  // namespace vt::clan_fight
