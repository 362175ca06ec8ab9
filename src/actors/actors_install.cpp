/*
 * Ties the role models into the client: their components go into the component registry, role
 * loading and the lookup of live effects into the services registry, and four step kinds into the
 * tween timeline. Load requests from the service and from timeline steps both end in VTRoleLoader
 * with a callback that receives the role, so whatever must follow a load is done inside that
 * callback. The service builds it with Deliver, the loading steps with PlaceInTimeline. The steps
 * keep no state of their own and read their settings from the tweener's numbers and text.
 */
#include "actors/actors_install.h"

#include <memory>
#include <string>

#include "actors/role_records_json.h"
#include "actors/soldier.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_ai_animal.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_player.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "actors/vtf_buffer_object.h"
#include "actors/vtf_built_in_actions.h"
#include "actors/vtf_cell_creator.h"
#include "actors/vtf_effect_figure.h"
#include "actors/vtf_field_scenery.h"
#include "actors/vtf_figure.h"
#include "actors/vtf_particle.h"
#include "actors/vtf_skill_object.h"
#include "base/log.h"
#include "base/numbers.h"
#include "core/extensions/scene_extensions.h"
#include "core/serialize/vt_serialize.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/render/link_particle.h"
#include "ui/toolkit/render/model_over_panel.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::actors {
namespace {

using ui::nTweener;
using ui::nTweenGroup;
using ui::nTweenStepKinds;
using ui::nTweenStyle;

// The role loader as the player state and the screens below the battle reach it.
class RoleLoaderService : public state::IRoleLoader {
 public:
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& roleTemplate,
            const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) override {
    // The two loader overloads order their arguments differently: a template is followed by the
    // callback, a role id by the parent transform.
    VTRoleLoader::Load(roleTemplate, Deliver(onLoaded), nullptr, TransformOf(parent));
  }
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    VTRoleLoader::Load(roleId, TransformOf(parent), Deliver(onLoaded));
  }
  void HandleBuffer(const Ref<engine::SceneObject>& role, const List<int32_t>& buffIds,
                    int32_t bufferType) override {
    // Only the object itself is searched, not its children; a null object or one without a
    // VTFAIRole leaves the buffs untouched.
    Ref<VTFAIRole> found = role ? role->GetComponent<VTFAIRole>() : nullptr;
    if (!found) return;
    found->buffers.HandleBuffer(Ref<VTFRoleHost>(found.Get()), buffIds,
                                static_cast<VTFBufferType>(bufferType), found->Data());
  }

 private:
  static Ref<engine::Transform> TransformOf(const Ref<engine::SceneObject>& object) {
    // A null object gives a null transform, so a role can be requested without a parent.
    return object ? Ref<engine::Transform>(&object->GetTransform()) : nullptr;
  }
  // Wraps the caller's callback, captured by value so that it outlives this call. A null role is
  // passed on as a null object, which lets the caller tell that nothing was loaded.
  static VTRoleLoader::OnFinish Deliver(const OnLoaded& onLoaded) {
    return Unbound<void(const Ref<VTFAIRole>&)>([onLoaded](const Ref<VTFAIRole>& role) {
      if (role) KeepOverItsWindow(role->Object());
      if (onLoaded) onLoaded(role ? Ref<engine::SceneObject>(&role->Object()) : nullptr);
    });
  }
  // A role a screen shows inside one of its windows draws over that window's widgets, not
  // under its background.
  static void KeepOverItsWindow(engine::SceneObject& role) {
    // The window is looked for among the role's parents, so this has to run once the role stands
    // in its place. A role that already has the component is left alone and does not get a second
    // one.
    if (role.GetComponent<ui::ModelOverPanel>() || !role.GetComponentInParent<ui::UIPanel>()) {
      return;
    }
    role.AddComponent<ui::ModelOverPanel>();
  }
};

// What a role step does once its role has arrived: the role joins the timeline under the
// step's target, and the timeline goes on when the step holds its hand-off.
VTRoleLoader::OnFinish PlaceInTimeline(nTweenGroup& group, const nTweener& step, bool taken,
                                       bool isRevert) {
  // The callback may run after the step's Start has returned, so it captures what it needs by
  // value instead of keeping the references to group and step.
  Ref<nTweenGroup> timeline(&group);
  Ref<engine::SceneObject> target = step.target;
  // Whether to hand on is settled here, from the step as it is now, and not when the role arrives.
  bool handOn = !taken && step.callback;
  Callback<void()> handOff = group.HandOff(isRevert);
  return Unbound<void(const Ref<VTFAIRole>&)>(
      [timeline, target, handOn, handOff](const Ref<VTFAIRole>& role) {
        if (!role) return;
        // The order counts: the role is put under its target and joins the timeline before the
        // hand-off, so what the hand-off sets going finds it in place.
        if (target) {
          core::TransformExtension::Default(role->GetTransform(), &target->GetTransform(), true);
        }
        if (timeline) timeline->AddRole(Ref<engine::Component>(role.Get()));
        if (handOn && handOff) handOff();
      });
}

// Loads a role by the id in from.x, or, when that is 0, from a JSON role record in the step's
// text. With from.x at 12 role 12 is loaded and the text is not looked at.
class RoleLoadStep : public ui::nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    int roleId = TruncateToInt32(step.tweener.from.x);
    auto done = PlaceInTimeline(group, step, taken, isRevert);
    if (roleId != 0) {
      VTRoleLoader::Load(roleId, nullptr, done);
    } else if (!step.tweener.text.empty()) {
      // Text that is no role record gives null, already logged by the reader, and then no load is
      // started.
      if (Ptr<VTFRole> record = ReadRoleRecord(step.tweener.text)) {
        VTRoleLoader::Load(record, done, nullptr, nullptr);
      }
    }
    return false;
  }
};

// Loads a figure from a generate template: from.x at 1 takes the current player's own data, and
// other values read the template from the step's text as JSON.
class PlayerLoadStep : public ui::nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    Ptr<data::VTFRoleGenerateTemplete> roleTemplate;
    if (TruncateToInt32(step.tweener.from.x) == 1) {
      roleTemplate = state::PlayerMgr::Instance()->GetGenerateData();
    } else if (!step.tweener.text.empty()) {
      // The codec reports bad text by throwing. Catching it here keeps the exception out of the
      // timeline and leaves the template null, which the check below then skips.
      try {
        roleTemplate = core::JsonCodec<Ptr<data::VTFRoleGenerateTemplete>>::Read(step.tweener.text);
      } catch (const std::exception& failure) {
        LogWarning("PlayerLoad step: unreadable role template ({})", failure.what());
      }
    }
    // The item list can be null as well as empty, and a template with neither kind of content is
    // not sent to the loader.
    if (roleTemplate && roleTemplate->Items() && !roleTemplate->Items().Empty()) {
      VTRoleLoader::Load(roleTemplate, PlaceInTimeline(group, step, taken, isRevert), nullptr,
                         nullptr);
    }
    return false;
  }
};

// Plays a motion on the role found at or below the target and hands the timeline on when that
// motion stops, not when it starts.
class RoleMotionStep : public ui::nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    Ref<VTFAIRole> role = step.target ? step.target->GetComponentInChildren<VTFAIRole>() : nullptr;
    if (!role) return true;
    bool handOn = !taken && step.callback;
    Callback<void()> handOff = group.HandOff(isRevert);
    auto event = VTFActionEvent::Create();
    // The hand-off is attached before PlayMotion receives the event, so a motion that stops at
    // once still finds it there.
    VTFActionEventExtension::AddStopMotionEvent(
        event, [handOn, handOff](const Ref<VTFAIRole>&, const VTFActionEvent::ObjectArray&) {
          if (handOn && handOff) handOff();
        });
    // A motion id in from.z wins over the state in from.x: z at 101 plays motion 101 whatever x
    // holds, while z at 0 with x at 3 plays the Run state.
    int motionId = TruncateToInt32(step.tweener.from.z);
    if (motionId != 0) {
      role->PlayMotion(motionId, event, false, 1);
    } else {
      role->PlayMotion(static_cast<VTFMotionState>(TruncateToInt32(step.tweener.from.x)), event,
                       false, 1);
    }
    return true;
  }
};

// Restarts the effect on the target, adding a VTFParticle if the object has none. The timeline is
// handed on right after the restart, without waiting for the effect to end, and also when there is
// no target.
class ReplayParticleStep : public ui::nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    if (step.target) {
      Ref<VTFParticle> particle = step.target->GetComponent<VTFParticle>();
      if (!particle) particle = step.target->AddComponent<VTFParticle>();
      // Pretreat comes before Replay on each start, for a component added just now as for one that
      // was there already.
      particle->Pretreat();
      particle->Replay();
    }
    return nTweenStepKinds::HandOffNow(group, step, taken, isRevert);
  }
};

// The live battle effects of a tag, as the linked lines look for the effect to link to.
class LinkParticleFinder final : public ui::ILinkParticleFinder {
 public:
  // Gives the caller a list of its own, so later changes to the live list do not reach it. A tag
  // without a list gives an empty result, and references that have become null are left out.
  std::vector<Ref<engine::SceneObject>> GetVTFParticlesByTag(std::string_view tag) override {
    std::vector<Ref<engine::SceneObject>> found;
    const std::vector<Ref<VTFParticle>>* live = VTFParticle::GetVTFParticlesByTag(std::string(tag));
    if (!live) return found;
    for (const Ref<VTFParticle>& effect : *live) {
      if (effect) found.emplace_back(&effect->Object());
    }
    return found;
  }
};

}  // namespace

void ActorsInstall::Install(engine::ComponentRegistry& registry) {
  InstallComponents(registry);
  InstallServices();
}

// Can run again: the loader and the finder are replaced by new ones, while a role or buff table
// that is already registered stays. The two tables are tested separately, so a configured role
// table does not keep the built-in buff table out.
void ActorsInstall::InstallServices() {
  auto services = core::VTServices::Instance();
  services->Register<state::IRoleLoader>(MakePtr<RoleLoaderService>());
  services->Register<ui::ILinkParticleFinder>(MakePtr<LinkParticleFinder>());
  // The built-in figures' records, until the role table of the configuration takes over.
  if (!core::VTServices::Find<IRoleTable>()) {
    services->Register<IRoleTable>(VTFFigure::MakeRoleTable());
  }
  if (!core::VTServices::Find<IBufferTable>()) {
    services->Register<IBufferTable>(VTFBuiltInActions::MakeBufferTable());
  }
  InstallStepKinds();
}

// Puts null in place of the loader and the finder. The tables and the step kinds stay registered,
// so a later InstallServices keeps the tables it finds.
void ActorsInstall::Uninstall() {
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
  core::VTServices::Instance()->Register<ui::ILinkParticleFinder>(nullptr);
}

// The registry takes ownership of one object per style, which serves the steps of that style. A
// step kind must therefore not store anything about a running step in itself; such data belongs in
// the callbacks it creates.
void ActorsInstall::InstallStepKinds() {
  nTweenStepKinds::Register(nTweenStyle::RoleLoad, std::make_unique<RoleLoadStep>());
  nTweenStepKinds::Register(nTweenStyle::PlayerLoad, std::make_unique<PlayerLoadStep>());
  nTweenStepKinds::Register(nTweenStyle::RoleMotion, std::make_unique<RoleMotionStep>());
  nTweenStepKinds::Register(nTweenStyle::ReplayParticle, std::make_unique<ReplayParticleStep>());
}

// Types with a describer also list the fields that can be set by name. These names are plain
// strings, so renaming a member does not rename its field.
void ActorsInstall::InstallComponents(engine::ComponentRegistry& registry) {
  registry.Register<VTFAIData>();
  registry.Register<VTFAIRole>();
  registry.Register<VTFParticle>();
  registry.Register<VTFAnimationEventReceiver>();
  registry.Register<VTFBattlePosition>([](engine::ComponentDescriber<VTFBattlePosition>& d) {
    d.Field("cellWidth", &VTFBattlePosition::cellWidth)
        .Field("cellHeight", &VTFBattlePosition::cellHeight);
  });
  registry.Register<VTFWorldRoot>();
  registry.Register<VTDontDestroyOnLoad>();
  registry.Register<VTAISoldier>();
  registry.Register<actors::Soldier>([](engine::ComponentDescriber<actors::Soldier>& d) {
    d.Field("MyGeneral", &Soldier::MyGeneral)
        .Field("TargetTag", &Soldier::TargetTag)
        .Field("MoveSpeed", &Soldier::MoveSpeed)
        .Field("AttackRange", &Soldier::AttackRange)
        .Field("AttackRangeC", &Soldier::AttackRangeC)
        .Field("SafeDistance", &Soldier::SafeDistance)
        .Field("IsAttackerSide", &Soldier::IsAttackerSide)
        .Field("bornPosition", &Soldier::bornPosition)
        .Field("BufferId", &Soldier::BufferId)
        .Field("WeaponA", &Soldier::WeaponA)
        .Field("WeaponB", &Soldier::WeaponB);
  });
  registry.Register<VTFAIPlayer>();
  registry.Register<VTFAIAnimal>([](engine::ComponentDescriber<VTFAIAnimal>& d) {
    d.Field("distance", &VTFAIAnimal::distance)
        .Field("tick", &VTFAIAnimal::tick)
        .Field("animationName", &VTFAIAnimal::animationName)
        .Field("destroyDelayTime", &VTFAIAnimal::destroyDelayTime);
  });
  registry.Register<VTFSkillHelper>([](engine::ComponentDescriber<VTFSkillHelper>& d) {
    d.Field("roleId", &VTFSkillHelper::roleId)
        .Field("teamId", &VTFSkillHelper::teamId)
        .Field("startPosition", &VTFSkillHelper::startPosition)
        .Field("targetPosition", &VTFSkillHelper::targetPosition);
  });
  // These four register through functions of their own, so changes to what they register are made
  // in their classes.
  VTFCellCreator::Register(registry);
  VTFFigure::Register(registry);
  VTFFieldScenery::Register(registry);
  VTFEffectFigure::Register(registry);
}

}  // namespace vt::actors
