/*
 * Builds action and buff records in code for a few fixed ids and answers null for other ids. Small
 * helpers assemble the nested records: a stage says where an effect starts and ends, an item pairs
 * a delay with a motion or a skill, and a single piece wraps the items into an action. Each call
 * makes new records, so altering one does not affect the next. BuiltInBuffs offers the buffs
 * through the table interface that VTFBufferObject::Active looks up.
 */
#include "actors/vtf_built_in_actions.h"

#include "actors/vtf_buffer_object.h"
#include "actors/vtf_effect_figure.h"

namespace vt::actors {
namespace {

// Mount points of the built-in figures.
constexpr int kCentrePoint = 1;
constexpr int kWeaponPoint = 3;

Ptr<VTFActionData> Item(int delay) {
  auto item = MakePtr<VTFActionData>();
  item->Delay = delay;
  return item;
}

Ptr<VTFMotion> Motion(VTFMotionState state) {
  auto motion = MakePtr<VTFMotion>();
  motion->State = state;
  return motion;
}

// Fills in only the places and the effect; timing, flight and IsValid are left to the caller.
Ptr<VTFSkillData> Stage(VTFTargetType from, int fromPoint, VTFTargetType to, int toPoint,
                        int effect) {
  auto stage = MakePtr<VTFSkillData>();
  stage->LanuchType = from;
  stage->LanuchPositionIndex = fromPoint;
  stage->TargetType = to;
  stage->TargetPositionIndex = toPoint;
  stage->ParticlePrefabId = effect;
  return stage;
}

Ptr<VTFAction> OnePiece(int id, int duration, List<Ptr<VTFActionData>> items) {
  auto piece = MakePtr<VTFActionPiece>();
  piece->HarmSum = 1;
  piece->Duration = duration;
  piece->Items = std::move(items);
  auto action = MakePtr<VTFAction>();
  action->Id = id;
  action->Items = List<Ptr<VTFActionPiece>>{piece};
  return action;
}

class BuiltInBuffs : public IBufferTable {
 public:
  Ptr<VTFBuffer> GetItem(int id) override { return VTFBuiltInActions::Buffer(id); }
};

}  // namespace

Ptr<VTFAction> VTFBuiltInActions::Action(int id) {
  // The three actions share this opening item, the attack motion with a delay of 0. The strike
  // item gets its own delay of 300, 250 or 400. For an unknown id both are dropped unused.
  auto attack = Item(0);
  attack->Motion = Motion(VTFMotionState::Attack);
  auto skill = MakePtr<VTFSkill>();
  auto strike = Item(0);
  switch (id) {
    case kMeleeAction: {
      // The blow lands as the spear comes down: sparks at the target, hits at once.
      skill->Current = Stage(VTFTargetType::Target, kCentrePoint, VTFTargetType::Target,
                             kCentrePoint, VTFEffectFigure::kStrikeEffect);
      skill->Current->IsValid = true;
      skill->Current->ValidDelay = 0;
      skill->Current->Duration = 400;
      strike->Delay = 300;
      strike->Skill = skill;
      return OnePiece(id, 900, List<Ptr<VTFActionData>>{attack, strike});
    }
    case kRangedAction: {
      // A bolt flies from the weapon to the target and strikes where it lands.
      skill->Current = Stage(VTFTargetType::Attacker, kWeaponPoint, VTFTargetType::Target,
                             kCentrePoint, VTFEffectFigure::kShotEffect);
      skill->Current->FlySpeed = 12000;
      skill->Current->MoveType = 1;
      // IsValid is set on the flying stage and not on the Next stage, which carries the strike
      // effect.
      skill->Current->IsValid = true;
      skill->Current->Duration = 3000;
      skill->Next = Stage(VTFTargetType::Target, kCentrePoint, VTFTargetType::Target, kCentrePoint,
                          VTFEffectFigure::kStrikeEffect);
      skill->Next->Duration = 400;
      strike->Delay = 250;
      strike->Skill = skill;
      return OnePiece(id, 1500, List<Ptr<VTFActionData>>{attack, strike});
    }
    case kAreaAction: {
      // A blast on every unit struck, with the camera shaking.
      skill->Current = Stage(VTFTargetType::TeamTarget, kCentrePoint, VTFTargetType::TeamTarget,
                             kCentrePoint, VTFEffectFigure::kBlastEffect);
      skill->Current->IsValid = true;
      skill->Current->ValidDelay = 100;
      skill->Current->Duration = 800;
      strike->Delay = 400;
      strike->Skill = skill;
      // The shake belongs to the strike item, not the attack item, so it shares the blast's delay
      // of 400.
      strike->CameraAnim = MakePtr<VTFCameraAnim>();
      strike->CameraAnim->ShakeDuration = 300;
      return OnePiece(id, 1400, List<Ptr<VTFActionData>>{attack, strike});
    }
    default: return nullptr;
  }
}

Ptr<VTFBuffer> VTFBuiltInActions::Buffer(int id) {
  if (id != kGuardBuff) return nullptr;
  auto buff = MakePtr<VTFBuffer>();
  buff->Id = id;
  // No Duration is given, so createParticles sets no life time, and the aura stays in the buff
  // object's list until Cancel or Clear removes it.
  VTFBufferParticle aura;
  aura.ParticlePrefabId = VTFEffectFigure::kAuraEffect;
  aura.PositionIndex = 0;
  buff->Prefabs = List<VTFBufferParticle>{aura};
  VTFBufferParticle fade;
  fade.ParticlePrefabId = VTFEffectFigure::kStrikeEffect;
  fade.PositionIndex = kCentrePoint;
  // Cancel destroys the buff object right after requesting this effect, so the effect needs a life
  // time of its own, here 0.6 seconds.
  fade.Duration = 600;
  buff->FinishPrefabs = List<VTFBufferParticle>{fade};
  return buff;
}

Ptr<IBufferTable> VTFBuiltInActions::MakeBufferTable() {
  return MakePtr<BuiltInBuffs>();
}

}  // namespace vt::actors
