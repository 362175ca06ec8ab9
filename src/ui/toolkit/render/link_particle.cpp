/*
 * Builds a chain of effects joined by jagged lines. Each component waits and searches a limited
 * number of times, and it takes a target only once it is linked itself. Choosing a target marks
 * that one as linked, which lets its own search go on to the next effect. From then on a routine
 * rebuilds the line with fresh random offsets at short intervals until the target is gone.
 */
#include "ui/toolkit/render/link_particle.h"

#include <algorithm>
#include <random>

#include "base/log.h"
#include "core/services/vt_services.h"

namespace vt::ui {
namespace {

// Past this many halvings a line has enough points whatever its settings.
constexpr int kMaxSubdivisions = 12;

float Random01() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

void linkParticle::Awake() {
  _lineRender = GetComponent<engine::LineRenderer>();
  _linePosList.clear();
}

void linkParticle::Start() {
  targetArr.clear();
  ParticleDic.clear();
  ParticleList.clear();
  if (detail <= 0) {
    // A detail of 0 or less would halve the line for ever.
    LogWarning("linkParticle on {}: detail {} is not above 0; using {}", Object().Name(), detail,
               kDefaultDetail);
    detail = kDefaultDetail;
  }
  StartSearch();
}

void linkParticle::StartSearch() {
  StartRoutine(Wait());
}

engine::Routine linkParticle::Wait() {
  ++findTimes;
  // The count covers the component's whole life, so retries end after 10 waits of 0.2 seconds,
  // about 2 seconds in all.
  if (findTimes <= kMaxSearches) {
    co_await engine::WaitSeconds(kSearchSeconds);
    CountDistacne();
  }
}

void linkParticle::CountDistacne() {
  // An effect not yet linked only waits for its turn, so a chain must begin at one whose flag is
  // already set.
  if (!isLinked) return StartSearch();
  Ptr<ILinkParticleFinder> finder = core::VTServices::Find<ILinkParticleFinder>();
  targetArr = finder ? finder->GetVTFParticlesByTag(kTag) : std::vector<Ref<engine::SceneObject>>();
  if (targetArr.size() < 2) return StartSearch();
  glm::dvec3 self = GetTransform().Position();
  for (const Ref<engine::SceneObject>& e : targetArr) {
    if (!e) continue;
    float d = static_cast<float>(glm::length(e->GetTransform().Position() - self));
    Ref<linkParticle> other = e->GetComponent<linkParticle>();
    // The lower limit also keeps the effect from choosing itself, at distance 0. Skipping linked
    // effects stops the chain from running back to where it came from.
    if (d > kMinDistance && d < kMaxDistance && other && !other->isLinked) {
      // The same float goes into the map and the list, so the shortest distance after sorting is
      // sure to be a key. Of two effects at an equal distance, the later one replaces the earlier.
      ParticleDic[d] = e;
      ParticleList.push_back(d);
    }
  }
  if (ParticleList.empty()) return StartSearch();
  std::sort(ParticleList.begin(), ParticleList.end());
  targetObj = ParticleDic[ParticleList.front()];
  if (engine::SceneObject* target = targetObj.Get()) {
    StartPosition = Ref<engine::Transform>(&GetTransform());
    EndPosition = Ref<engine::Transform>(&target->GetTransform());
    if (Ref<linkParticle> link = target->GetComponent<linkParticle>()) link->isLinked = true;
  } else {
    StartSearch();
  }
  StartRoutine(UpdatePosition());
}

void linkParticle::CollectLinPos(const glm::vec3& start, const glm::vec3& dest, float displace) {
  // Depth is capped so that no setting can make the line endless.
  struct Span {
    glm::vec3 from;
    glm::vec3 to;
    float displace;
    int depth;
  };
  std::vector<Span> stack{{start, dest, displace, 0}};
  while (!stack.empty()) {
    Span s = stack.back();
    stack.pop_back();
    // With a displacement of 4 and a detail of 1, spans of 4, 2 and 1 are split and those of 0.5
    // stop, giving 8 points. The depth limit caps a line at 4096 points. Only the start of a span
    // is stored, since its end is the start of the next.
    if (s.displace < detail || s.depth >= kMaxSubdivisions) {
      _linePosList.push_back(s.from);
      continue;
    }
    float rx = Random01();
    float ry = Random01();
    float rz = Random01();
    // Each axis shifts by at most half the displacement. Both halves share this point, so the line
    // has no gaps.
    glm::vec3 mid =
        (s.from + s.to) * 0.5f + s.displace * glm::vec3(rx - 0.5f, ry - 0.5f, rz - 0.5f);
    float half = s.displace / 2;
    // The second half goes on the stack first, so the first half is drawn first.
    stack.push_back({mid, s.to, half, s.depth + 1});
    stack.push_back({s.from, mid, half, s.depth + 1});
  }
}

engine::Routine linkParticle::UpdatePosition() {
  while (true) {
    engine::LineRenderer* line = _lineRender.Get();
    // Ends the routine when the target no longer exists, and hides the line so that its last shape
    // does not stay on screen.
    if (!targetObj) {
      if (line != nullptr) line->SetEnabled(false);
      co_return;
    }
    _linePosList.clear();
    glm::vec3 up(0, yOffset, 0);
    glm::vec3 start = StartPosition ? glm::vec3(StartPosition->Position()) + up : glm::vec3(0);
    glm::vec3 dest = EndPosition ? glm::vec3(EndPosition->Position()) + up : glm::vec3(0);
    CollectLinPos(start, dest, displacement);
    // CollectLinPos leaves out the end point, so it is added here; without it the line would stop
    // short of the target.
    _linePosList.push_back(dest);
    if (line != nullptr) {
      line->SetPositionCount(static_cast<int>(_linePosList.size()));
      for (std::size_t k = 0; k < _linePosList.size(); ++k) {
        line->SetPosition(static_cast<int>(k), glm::dvec3(_linePosList[k]));
      }
    }
    co_await engine::WaitSeconds(kRedrawSeconds);
  }
}

}  // namespace vt::ui
