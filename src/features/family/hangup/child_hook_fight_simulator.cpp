/*
 * Runs an endless mock battle in which children stand in a formation and bandits arrive in waves,
 * with no health or real damage behind it. StartSimulate reads the formations, loads the children,
 * then the first wave, and starts two timers: one lets each fighter take a decision, the other
 * tops up the bandits. A loaded body is placed, then attached as a fighter whose callbacks lead
 * back into the simulator for target search, damage numbers, rewards and removal. The list of
 * roles owns the fighters, while their links to each other are raw pointers that OnDelete must
 * clear. Clear ends it all and allows a new start.
 */
#include "features/family/hangup/child_hook_fight_simulator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include <glm/geometric.hpp>

#include "actors/formation.h"
#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/log.h"
#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "features/family/hangup/hook_role_body.h"
#include "state/general_mgr.h"

namespace vt::family {
namespace {

using Fighter = ChildHookFightSimulateRole;

// A reader of the formation text: an array of flat objects whose values are whole numbers.
class FormationReader {
 public:
  // The text is held by reference and must outlive the reader.
  explicit FormationReader(const std::string& text) : s(text) {}

  // Entries read before an error stay in the output, so the caller has to discard them on false.
  // An empty array is valid, but a trailing comma is not, since an object must follow each comma.
  bool Read(std::vector<SimulateFormationSetting>& out) {
    if (!Eat('[')) return false;
    if (Eat(']')) return End();
    do {
      SimulateFormationSetting entry;
      if (!Object(entry)) return false;
      out.push_back(entry);
    } while (Eat(','));
    // Text after the closing bracket makes the whole read fail; only white space may follow.
    return Eat(']') && End();
  }

 private:
  void Space() {
    while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
  }
  // Skips white space, then consumes the character only on a match. A miss moves nothing but the
  // white space, so callers can try one character after another.
  bool Eat(char c) {
    Space();
    if (k < s.size() && s[k] == c) {
      ++k;
      return true;
    }
    return false;
  }
  bool End() {
    Space();
    return k == s.size();
  }
  // The key runs to the next quote with no handling of escapes, so a backslash is taken as an
  // ordinary character.
  bool Key(std::string& key) {
    if (!Eat('"')) return false;
    const size_t close = s.find('"', k);
    if (close == std::string::npos) return false;
    key = s.substr(k, close - k);
    k = close + 1;
    return true;
  }
  bool Number(int32_t& value) {
    Space();
    const char* begin = s.c_str() + k;
    char* end = nullptr;
    const long read = std::strtol(begin, &end, 10);
    // No digits at all counts as failure. A fraction fails one step later: for 1.5 this reads 1,
    // and the point left over is neither a comma nor a closing brace.
    if (end == begin || read < INT32_MIN || read > INT32_MAX) return false;
    value = static_cast<int32_t>(read);
    k += static_cast<size_t>(end - begin);
    return true;
  }
  // Fields may come in any order and may be absent, in which case the entry keeps its default. A
  // key given twice takes the last value, and an unknown key is skipped, though its value must
  // still be a whole number.
  bool Object(SimulateFormationSetting& entry) {
    if (!Eat('{')) return false;
    if (Eat('}')) return true;
    do {
      std::string key;
      int32_t value = 0;
      if (!Key(key) || !Eat(':') || !Number(value)) return false;
      if (key == "roleType")
        entry.roleType = value;
      else if (key == "formationType")
        entry.formationType = value;
      else if (key == "gridDistance")
        entry.gridDistance = value;
      else if (key == "secondParameter")
        entry.secondParameter = value;
      else if (key == "count")
        entry.count = value;
      else if (key == "modelId")
        entry.modelId = value;
      else if (key == "skillId")
        entry.skillId = value;
    } while (Eat(','));
    return Eat('}');
  }

  const std::string& s;
  size_t k = 0;
};

// The grid distance is stored in thousandths, so 1500 becomes a spacing of 1.5. When no formation
// is made the result is empty, and Place then leaves the bodies where they were loaded.
std::vector<glm::vec2> Offsets(const SimulateFormationSetting& entry, int count,
                               actors::FormationDirect direct) {
  std::vector<glm::vec2> offsets;
  List<glm::vec2> made =
      actors::Formation::CreateFormation(static_cast<actors::FormationTypes>(entry.formationType),
                                         count, static_cast<float>(entry.gridDistance) / 1000.0f,
                                         static_cast<float>(entry.secondParameter), direct);
  if (made) offsets = made.Items();
  return offsets;
}

// The fight plays at the normal pace, whatever another scene left behind.
void ResetTimeScale() {
  if (engine::Engine* engine = core::EngineHost::Get()) engine->GetTime().SetTimeScale(1);
}

}  // namespace

const int32_t ChildHookFightSimulator::bloodTypes[3] = {401, 100, 102};

// Parses into a local list first, so a malformed text leaves the caller's formations as they were.
bool ParseFormations(const std::string& json, std::vector<SimulateFormationSetting>& formations) {
  std::vector<SimulateFormationSetting> read;
  if (!FormationReader(json).Read(read)) return false;
  formations = std::move(read);
  return true;
}

// A fighter. -----------------------------------------------------------------------------

double Fighter::Distance(Fighter& other) {
  // Both fighters need a body here; Decide checks the target's Role before it gets this far.
  return glm::distance(Role->Position(), other.Role->Position());
}

// Measured from the spot the fighter held when it was attached, which is its place in the
// formation.
double Fighter::BackDistance() {
  return glm::distance(Role->Position(), bornPosition);
}

// Shifts the point on the ground plane only, with a separate draw for x and z from the range
// noisy.x to noisy.y. Fighters heading for the same target thus get different end points.
glm::dvec3 Fighter::addNoisy(glm::dvec3 point) const {
  point.x += app::Utils::GetRandF(noisy.x, noisy.y);
  point.z += app::Utils::GetRandF(noisy.x, noisy.y);
  return point;
}

// With no skills the fallback action is played, and a single skill needs no random draw.
int32_t Fighter::getSkillId() const {
  if (skillIds.empty()) return kFallbackAction;
  if (skillIds.size() == 1) return skillIds[0];
  return skillIds[static_cast<size_t>(
      app::Utils::GetRand(0, static_cast<int32_t>(skillIds.size()) - 1))];
}

void Fighter::findTarget() {
  // The old claim is dropped before the search. Otherwise a child's own current target would still
  // count as taken, and the search for free bandits would pass over it.
  if (mTarget) mTarget->mAttack = nullptr;
  mTarget = FindTarget ? FindTarget(*this) : nullptr;
  if (mTarget) mTarget->mAttack = this;
}

void Fighter::MoveTowards(Fighter& target) {
  Role->MoveTo(addNoisy(target.Role->Position()), moveSpeed, stopDistance, [this] { OnEndMove(); });
}

// One step of the fighter's state machine, called again and again by DecidePass. A call makes at
// most one state change, so a fighter that comes within reach stops in this pass and strikes in a
// later one.
void Fighter::Decide() {
  if (!Role) return;
  switch (mState) {
    case State::Idle:
      // The distance from home is tested before any target, so an idle fighter that has strayed
      // too far walks back even when its target still lives.
      if (BackDistance() >= revertDistance) {
        mState = State::Revert;
      } else if (mTarget && mTarget->mState != State::Dead) {
        isBusy = false;
        mState = State::Move;
      } else {
        findTarget();
        isBusy = false;
        // With nobody to fight the state goes to Revert. A fighter already at home is sent back to
        // Idle by the next pass, so it looks for a target every other pass.
        mState = mTarget ? State::Move : State::Revert;
      }
      return;
    case State::Move:
      if (!mTarget || mTarget->mState == State::Dead || !mTarget->Role) {
        mState = State::Idle;
      } else if (Distance(*mTarget) <= stopDistance) {
        mState = State::Fight;
        Role->Idle();
      } else {
        // The search is repeated on every pass of the approach, so the fighter can switch to a
        // nearer target, and the walk is reissued towards where the target stands now.
        findTarget();
        if (mTarget && mTarget->mState != State::Dead && mTarget->Role) {
          MoveTowards(*mTarget);
        } else {
          mState = State::Idle;
        }
      }
      return;
    case State::Fight:
      if (!mTarget || mTarget->mState == State::Dead || !mTarget->Role) {
        mState = State::Idle;
      } else if (isBusy) {
        // An attack is still playing; OnEndAttack clears the flag and lets the next one begin.
        return;
      } else if (Distance(*mTarget) <= stopDistance) {
        AttackTarget();
      } else {
        // The target has moved out of reach. The fighter follows it without leaving the Fight
        // state, so it keeps this target instead of searching again.
        MoveTowards(*mTarget);
      }
      return;
    case State::Dead: return;
    case State::Revert: {
      const double back = BackDistance();
      if (!isBusy) {
        if (back <= stopDistance) {
          mState = State::Idle;
          return;
        }
        // In this state the flag means that the walk home has been ordered, which keeps later
        // passes from ordering it again.
        isBusy = true;
        Role->MoveTo(bornPosition, moveSpeed, stopDistance, [this] { OnEndRevert(); });
        return;
      }
      // Beyond revertDistance the walk home cannot be interrupted. Once inside it, a living target
      // or a newly found one turns the fighter round before it reaches its place.
      if (back >= revertDistance) return;
      if (mTarget && mTarget->mState != State::Dead) {
        isBusy = false;
        mState = State::Move;
        return;
      }
      findTarget();
      if (mTarget) {
        isBusy = false;
        mState = State::Move;
      }
      return;
    }
  }
}

void Fighter::AttackTarget() {
  // Set before the attack starts, so that an end callback run at once still has the last word on
  // the flag.
  isBusy = true;
  Role->LookAt(mTarget->Role->Position());
  Role->Attack(getSkillId(), *mTarget->Role, [this] { OnHarm(); }, [this] { OnEndAttack(); });
}

void Fighter::OnEndMove() {
  if (Role) Role->Idle();
}

void Fighter::OnEndAttack() {
  if (Role) Role->Idle();
  isBusy = false;
  // Each finished attack reports a reward at the attacker's own position, whichever team it
  // belongs to and whether or not it killed.
  if (onReward && Role) onReward(Role->Transform());
}

void Fighter::OnEndRevert() {
  mState = State::Idle;
  if (Role) Role->Idle();
  isBusy = false;
}

// Only a child's hit kills; a bandit's harms nobody.
void Fighter::OnHarm() {
  if (teamId != ChildHookFightSimulator::kChildTeam || !mTarget) return;
  // Kept in a local so that the main target and the search around it refer to the same fighter,
  // whatever the callbacks do to mTarget.
  Fighter* target = mTarget;
  if (target->mState != State::Dead) onDead(*target);
  // The draw must fall below multiHurtRate for the hit to spread: with a rate of 30, a 29 spreads
  // and a 30 does not. This also applies when the main target was already dead.
  if (app::Utils::GetRand(0, 100) >= multiHurtRate || !FindHurtTargets) return;
  for (Fighter* other : FindHurtTargets(*target)) {
    if (other && other->mState != State::Dead) onDead(*other);
  }
}

void Fighter::onDead(Fighter& role) {
  // The number is requested while the body is still in place; CallDeath then starts the death and
  // the wait for removal.
  if (onBlood && role.Role) onBlood(role.Role->Transform());
  role.CallDeath();
}

void Fighter::CallDeath() {
  // Makes a second death harmless: no second animation and no second removal wait.
  if (mState == State::Dead) return;
  mState = State::Dead;
  if (Role) Role->Die();
  if (scheduleRemoval) AddDisposableOnDestroy(scheduleRemoval(*this));
}

void Fighter::AddDisposableOnDestroy(DisposablePtr disposable) {
  if (!disposable) return;
  // After the fighter was torn down nothing would dispose a late arrival, so it is disposed on the
  // spot.
  if (calledDestroy) return disposable->Dispose();
  disposablesOnDestroy.push_back(std::move(disposable));
}

void Fighter::ForceRaiseDispose() {
  // Raised before the loop, so that anything added while disposing is disposed directly and does
  // not grow the list being walked.
  calledDestroy = true;
  for (DisposablePtr& wait : disposablesOnDestroy) {
    if (wait) wait->Dispose();
  }
  disposablesOnDestroy.clear();
}

// The simulator. -------------------------------------------------------------------------

engine::Transform* ChildHookFightSimulator::Mount(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetEngineElementTransform(id) : nullptr;
}

// Null when no entry is meant for children. With 5 children and entries for 3 and 7, both are 2
// away and the one listed first is taken.
const SimulateFormationSetting* ChildHookFightSimulator::ChildFormation() const {
  const SimulateFormationSetting* best = nullptr;
  for (const SimulateFormationSetting& entry : formations) {
    if (entry.roleType != SimulateFormationSetting::Child) continue;
    if (entry.count == realChildCount) return &entry;
    // The nearest count; of two as near, the first in the list.
    if (!best || std::abs(entry.count - realChildCount) < std::abs(best->count - realChildCount)) {
      best = &entry;
    }
  }
  return best;
}

void ChildHookFightSimulator::StartSimulate() {
  if (started_) return;
  // The text is parsed only while the list is empty, so formations already present, including
  // those of an earlier run, are reused.
  if (formations.empty()) {
    const std::string text = app::ConstDict::Instance()->Get(kFormationsText);
    if (!text.empty() && !ParseFormations(text, formations)) {
      LogWarning("the hang-up fight's formations are no JSON array of entries");
    }
  }
  const bool hasChildren = std::any_of(formations.begin(), formations.end(), [](const auto& e) {
    return e.roleType == SimulateFormationSetting::Child;
  });
  const bool hasBandits = std::any_of(formations.begin(), formations.end(), [](const auto& e) {
    return e.roleType == SimulateFormationSetting::Enemy;
  });
  // Both sides need at least one entry. Leaving before started_ is set means a later call can try
  // again.
  if (!hasChildren || !hasBandits) return;
  // A source that is already set is kept. Only the default one turns on realBodies_, which the
  // damage numbers and the clearing of effects depend on.
  if (!source_) {
    source_ = std::make_shared<HookRoleBodySource>();
    realBodies_ = true;
  }
  started_ = true;
  playing_.emplace();
  roles.clear();
  // The children come first because LoadWave picks its formation by realChildCount, which is set
  // here.
  LoadChildren();
  LoadWave();
  dispatcher = core::VTTickHelper::Repeat(Bind(this, &ChildHookFightSimulator::DecidePass),
                                          kDecideFirst, kDecideEvery, this);
  // The first check waits a full round, as the opening wave has just been requested.
  dispatchLanucher = core::VTTickHelper::Repeat(Bind(this, &ChildHookFightSimulator::WaveCheck),
                                                roundDuration, roundDuration, this);
}

void ChildHookFightSimulator::LoadChildren() {
  List<Ptr<messages::VTQ_GeneralResponse>> children;
  if (state::GeneralMgr::HasInstance()) {
    children = state::GeneralMgr::Instance()->GetGenerals(state::GeneralType::Child);
  }
  const int owned = children ? children.Count() : 0;
  realChildCount = owned > 0 ? owned : childrenCount;
  const SimulateFormationSetting* entry = ChildFormation();
  if (!entry || realChildCount <= 0) return;
  // The nearest entry supplies the shape, but the places are made for the real number of children,
  // so each gets one even when the entry's count differs.
  auto offsets = std::make_shared<std::vector<glm::vec2>>(
      Offsets(*entry, realChildCount, actors::FormationDirect::Down));
  // Counts the bodies that have arrived and is shared by all the load callbacks. Places are filled
  // in order of arrival, so a model that fails to load leaves no gap in the middle.
  auto arrived = std::make_shared<size_t>(0);
  engine::Transform* parent = Mount(ChildParent);
  for (int k = 0; k < realChildCount; ++k) {
    int32_t model = app::Utils::GetRand(0, 10) < 6 ? kGirlModel : kBoyModel;
    std::vector<int32_t> skills;
    if (owned > 0) {
      const auto& general = children[k];
      model = state::GeneralMgr::GetAttributeI32(general, kFightImage);
      // A general with no fight image of its own gets a model by sex.
      if (model == 0) model = general && general->Sex() != 0 ? kBoyModel : kGirlModel;
      if (List<int32_t> ids = state::GeneralMgr::GetAttributeI32List(general, kFightSkills)) {
        skills = ids.Items();
      }
    }
    Ref<ChildHookFightSimulator> self(this);
    source_->Load(model, parent, [self, offsets, arrived, skills](std::unique_ptr<IHookBody> body) {
      if (!self || !body) return;
      body->Idle();
      // Placing has to precede attaching, because Attach records the body's position as the
      // fighter's home.
      self->Place(*body, *offsets, (*arrived)++);
      self->Attach(std::move(body), kChildTeam, skills);
    });
  }
}

// Chooses one enemy formation at random, preferring those close in size to the children's group.
// If maxForrmationDValue were 2, 5 children would allow counts from 3 to 7; when none fits, all
// enemy entries are candidates.
void ChildHookFightSimulator::LoadWave() {
  std::vector<const SimulateFormationSetting*> near;
  std::vector<const SimulateFormationSetting*> all;
  for (const SimulateFormationSetting& entry : formations) {
    if (entry.roleType != SimulateFormationSetting::Enemy) continue;
    all.push_back(&entry);
    if (std::abs(entry.count - realChildCount) <= maxForrmationDValue) near.push_back(&entry);
  }
  const auto& pool = near.empty() ? all : near;
  if (pool.empty()) return;
  ResetTimeScale();
  const SimulateFormationSetting& entry =
      *pool[static_cast<size_t>(app::Utils::GetRand(0, static_cast<int32_t>(pool.size()) - 1))];
  auto offsets = std::make_shared<std::vector<glm::vec2>>(
      Offsets(entry, entry.count, actors::FormationDirect::Up));
  // The same formation is repeated under each group's parent, so a wave brings entry.count times
  // kBanditGroups bandits. The offsets are shared, but each group counts its own arrivals.
  for (int group = 0; group < kBanditGroups; ++group) {
    engine::Transform* parent = Mount(FirstBanditParent + group);
    auto arrived = std::make_shared<size_t>(0);
    for (int k = 0; k < entry.count; ++k) {
      Ref<ChildHookFightSimulator> self(this);
      const int32_t skill = entry.skillId;
      source_->Load(entry.modelId, parent,
                    [self, offsets, arrived, skill](std::unique_ptr<IHookBody> body) {
                      if (!self || !body) return;
                      body->Idle();
                      self->Place(*body, *offsets, (*arrived)++);
                      self->Attach(std::move(body), kBanditTeam, {skill});
                    });
    }
  }
}

// The formation's x goes to the depth axis and its y to the side axis.
void ChildHookFightSimulator::Place(IHookBody& body, const std::vector<glm::vec2>& offsets,
                                    size_t index) {
  engine::Transform* transform = body.Transform();
  // A body beyond the number of offsets keeps the position it was loaded at.
  if (!transform || index >= offsets.size()) return;
  transform->SetLocalPosition(glm::dvec3(offsets[index].y, 0, offsets[index].x));
}

// Turns a placed body into a fighter and takes ownership of it. The tuning values are copied now,
// so a later change to the simulator's fields reaches only fighters attached afterwards.
void ChildHookFightSimulator::Attach(std::unique_ptr<IHookBody> body, int team,
                                     std::vector<int32_t> skills) {
  auto role = std::make_shared<Fighter>();
  role->teamId = team;
  // Children in blue, bandits in red: the figures paint side 2 blue and any other red.
  body->SetSide(team == kChildTeam ? kChildSide : kBanditSide);
  role->FindTarget = [this](Fighter& searcher) { return Search(searcher); };
  role->FindHurtTargets = [this](Fighter& target) { return HurtSearch(target); };
  role->onBlood = [this](engine::Transform* at) { OnBlood(at); };
  role->onReward = [this](engine::Transform* at) { OnReward(at); };
  role->onDelete = [this](Fighter& gone) { OnDelete(&gone); };
  // The wait returned here is stored in the dying fighter itself, which lets Clear cancel it
  // before the raw pointer it carries goes stale.
  role->scheduleRemoval = [this](Fighter& dying) {
    Fighter* gone = &dying;
    return core::VTTickHelper::Waitfor(Bind(this, [this, gone] { OnDelete(gone); }),
                                       dying.dispearDuration, this);
  };
  role->stopDistance = stopDistance;
  role->moveSpeed = moveSpeed;
  role->revertDistance = revertDistance;
  role->dispearDuration = dispearDuration;
  role->noisy = noisy;
  role->multiHurtRate = multiHurtRate;
  role->skillIds = std::move(skills);
  // Must be read before the body is moved into the role on the next line.
  role->bornPosition = body->Position();
  role->Role = std::move(body);
  roles.push_back(std::move(role));
}

void ChildHookFightSimulator::DecidePass() {
  // While the object is hidden no decisions are taken; the timer keeps running and the fight goes
  // on once it is shown again.
  if (!Object().ActiveInHierarchy()) return;
  // A copy: a decision may end in deaths, never in removals, but stays safe either way.
  const auto turn = roles;
  for (const auto& role : turn) {
    if (!role->Role) continue;
    // Caught for each fighter separately, so one failing decision does not cost the others their
    // turn.
    try {
      role->Decide();
    } catch (const std::exception& error) {
      LogError("a hang-up fighter's decision failed: {}", error.what());
    }
  }
}

// Dying bandits count until they are gone; models on their way do not.
int ChildHookFightSimulator::BanditCount() const {
  // Subtracting a fixed number works because children are never killed and stay in the list until
  // Clear: 17 roles with 5 children make 12 bandits.
  return static_cast<int>(roles.size()) - realChildCount;
}

void ChildHookFightSimulator::WaveCheck() {
  // The limit decides whether a wave comes, not how large it is. With a limit of 10, 9 bandits
  // still bring a full wave and the total may pass 10.
  if (!Object().ActiveInHierarchy() || BanditCount() >= maxEnemyCount) return;
  LoadWave();
  if (realBodies_) ClearOldEffects();
}

Fighter* ChildHookFightSimulator::Search(Fighter& searcher) {
  // Sorted by distance, so the first entry is the nearest. Of two at exactly the same distance,
  // the one later in the list replaces the earlier.
  std::map<double, Fighter*> found;
  auto record = [&](bool freeOnly) {
    for (const auto& role : roles) {
      if (role->teamId == searcher.teamId || role->mState == Fighter::State::Dead || !role->Role) {
        continue;
      }
      if (freeOnly && role->mAttack) continue;
      found[glm::distance(searcher.Role->Position(), role->Role->Position())] = role.get();
    }
  };
  record(true);
  // Children spread out over unclaimed bandits and share one only when none is free. Bandits
  // consider every living child, claimed or not.
  if (found.empty() || searcher.teamId == kBanditTeam) record(false);
  if (found.empty()) return nullptr;
  const auto& [distance, nearest] = *found.begin();
  // Only children have limited sight. The test applies to the nearest candidate left: with a sight
  // of 10, a free bandit at 12 gives null even if a claimed one stands at 3.
  if (searcher.teamId == kChildTeam && distance >= fovDistance) return nullptr;
  return nearest;
}

// Collects living teammates of the target within hurtDistance, without the target itself. They are
// taken in list order, not by nearness, until maxHurtCount is reached.
std::vector<Fighter*> ChildHookFightSimulator::HurtSearch(Fighter& target) {
  std::vector<Fighter*> hurt;
  for (const auto& role : roles) {
    if (static_cast<float>(hurt.size()) >= maxHurtCount) break;
    if (role.get() == &target || role->teamId != target.teamId ||
        role->mState == Fighter::State::Dead || !role->Role || !target.Role) {
      continue;
    }
    if (glm::distance(role->Role->Position(), target.Role->Position()) <= hurtDistance) {
      hurt.push_back(role.get());
    }
  }
  return hurt;
}

// Spaces the damage numbers at least kNumberStagger apart. With a stagger of 0.1 and the last
// number at 10.0, a call at 10.02 reserves 10.1 and returns 0.08; after a quiet spell the delay is
// 0.
float ChildHookFightSimulator::NumberDelay(double now) {
  const double showAt = std::max(now, lastNumberAt_ + kNumberStagger);
  lastNumberAt_ = showAt;
  return static_cast<float>(showAt - now);
}

void ChildHookFightSimulator::OnBlood(engine::Transform* at) {
  // The amount is random and for show only; no health is reduced by it.
  const int32_t value = app::Utils::GetRand(-50000, -10000);
  const int32_t kind = bloodTypes[app::Utils::GetRand(0, 2)];
  if (!realBodies_ || at == nullptr) return;
  const float delay = NumberDelay(Scene().GetTime().ScaledTime());
  if (delay <= 0)
    return ShowDamageNumber(*this, kNumberComponent + kind, Mount(NumberParent), at, value);
  // The fallen bandit stays until its body is removed, long after the wait; the number is
  // dropped if it went sooner.
  Ref<engine::Transform> target(at);
  // A wait is shorter than a second: the oldest of a long list ran long ago.
  std::erase_if(pendingNumbers_,
                [](const DisposablePtr& wait) { return !wait || wait->IsDisposed(); });
  // Keeps the list bounded. Only the handle is dropped here, without disposing the wait.
  if (pendingNumbers_.size() >= kPendingNumbers) pendingNumbers_.erase(pendingNumbers_.begin());
  pendingNumbers_.push_back(
      core::VTTickHelper::Waitfor(Bind(this,
                                       [this, target, kind, value] {
                                         if (!target) return;
                                         ShowDamageNumber(*this, kNumberComponent + kind,
                                                          Mount(NumberParent), target.Get(), value);
                                       }),
                                  delay, this));
}

void ChildHookFightSimulator::OnReward(engine::Transform* at) {
  if (!at || !onDropItem) return;
  // Real bodies stand in the fight's own space, so their position is converted first; with another
  // source it is passed on unchanged.
  onDropItem(realBodies_ ? ToNumberSpace(*this, at->Position()) : at->Position());
}

// The body leaves after its death has played; the wait is the role's, so clearing the fight
// cancels it and no body goes back to its pool twice.
void ChildHookFightSimulator::OnDelete(Fighter* gone) {
  auto found = std::find_if(roles.begin(), roles.end(),
                            [gone](const auto& kept) { return kept.get() == gone; });
  // A fighter no longer in the list has been removed before, so there is nothing to release.
  if (found == roles.end()) return;
  // Taken out of the list before its entry goes.
  std::shared_ptr<Fighter> role = std::move(*found);
  roles.erase(found);
  if (role->Role) role->Role->Release();
  role->Role.reset();
  // The other fighters point here with raw pointers, which have to be cleared before the last
  // owner lets go of the fighter.
  for (const auto& other : roles) {
    if (other->mTarget == gone) other->mTarget = nullptr;
    if (other->mAttack == gone) other->mAttack = nullptr;
  }
}

// Stops the timers first, then cancels each fighter's own waits before releasing its body. It may
// be called repeatedly or without a start, and the parsed formations are kept for the next run.
void ChildHookFightSimulator::Clear() {
  if (dispatcher) dispatcher->Dispose();
  if (dispatchLanucher) dispatchLanucher->Dispose();
  // A number still waiting would show over a body already back in its pool.
  for (const DisposablePtr& wait : pendingNumbers_) {
    if (wait) wait->Dispose();
  }
  pendingNumbers_.clear();
  for (const auto& role : roles) {
    role->ForceRaiseDispose();
    if (role->Role) role->Role->Release();
    role->Role.reset();
  }
  roles.clear();
  // The time scale is left alone when no fight was running, so clearing an unused simulator does
  // not disturb another scene's pace.
  if (started_) ResetTimeScale();
  started_ = false;
  playing_.reset();
}

void ChildHookFightSimulator::_OnDestroy() {
  // Bodies and timers are given up before the base class tears down the component.
  Clear();
  VTRefBehaviour::_OnDestroy();
}

void ChildHookFightSimulator::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildHookFightSimulator>(
      [](engine::ComponentDescriber<ChildHookFightSimulator>& d) {
        d.Field("stopDistance", &ChildHookFightSimulator::stopDistance);
        d.Field("moveSpeed", &ChildHookFightSimulator::moveSpeed);
        d.Field("roundDuration", &ChildHookFightSimulator::roundDuration);
        d.Field("revertDistance", &ChildHookFightSimulator::revertDistance);
        d.Field("dispearDuration", &ChildHookFightSimulator::dispearDuration);
        d.Field("maxEnemyCount", &ChildHookFightSimulator::maxEnemyCount);
        d.Field("maxForrmationDValue", &ChildHookFightSimulator::maxForrmationDValue);
        d.Field("hurtDistance", &ChildHookFightSimulator::hurtDistance);
        d.Field("maxHurtCount", &ChildHookFightSimulator::maxHurtCount);
        d.Field("multiHurtRate", &ChildHookFightSimulator::multiHurtRate);
        d.Field("fovDistance", &ChildHookFightSimulator::fovDistance);
        d.Field("noisy", &ChildHookFightSimulator::noisy);
        d.Field("childrenCount", &ChildHookFightSimulator::childrenCount);
      });
}

}  // namespace vt::family
