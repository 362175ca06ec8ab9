/*
 * Moves an object along a smooth curve through a list of points, with a choice of easing.
 * nTweenHelper::Play puts a fresh nTween on the target, copies its settings and starts it;
 * nTween::Play turns the supplied points into control points and a duration. From then on Update
 * turns elapsed time into a percentage, easeT bends it into a place on the path, and
 * ApplyMoveToPathTargets moves the object. At the end the mover disables itself and reports its
 * arrival. Settings must be in place before Play, since the path is built there.
 */
#include "ui/toolkit/tween/n_tween.h"

#include <cmath>
#include <numbers>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "base/numbers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEqualPoints = 9.99999944e-11f;
constexpr int kSamplesPerPoint = 20;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, so Elastic(0) is sin(-pi / 2) = -1 and easeOutElastic rises from 1 * -1
// + 1 = 0.
constexpr float kElasticPhase = 0.075f;

bool Same(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < kEqualPoints;
}

float Lerp(float s, float e, float f) {
  return s + (e - s) * f;
}

// Four parabolas that meet at height 1. At v = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1 and
// the second 0.25 + 0.75 = 1; each later arc dips less.
float OutBounce(float v) {
  if (v < 1 / 2.75f) return 7.5625f * v * v;
  if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 2.625f / 2.75f;
  return 7.5625f * v * v + 0.984375f;
}

float Elastic(float x) {
  return std::sin((x - kElasticPhase) * 2 * kPi / kElasticPeriod);
}

float EaseValue(nTween::EaseType type, float v) {
  using E = nTween::EaseType;
  // The InOut curves run in two halves: w goes from 0 to 2, and w < 1 selects the first.
  float w = v * 2;
  switch (type) {
    case E::linear: return std::clamp(v, 0.0f, 1.0f);
    case E::easeInQuad: return v * v;
    case E::easeOutQuad: return -v * (v - 2);
    case E::easeInOutQuad: return w < 1 ? w * w / 2 : -((w - 1) * (w - 3) - 1) / 2;
    case E::easeInCubic: return v * v * v;
    case E::easeOutCubic: return std::pow(v - 1, 3.0f) + 1;
    case E::easeInOutCubic: return w < 1 ? w * w * w / 2 : (std::pow(w - 2, 3.0f) + 2) / 2;
    case E::easeInQuart: return std::pow(v, 4.0f);
    case E::easeOutQuart: return -(std::pow(v - 1, 4.0f) - 1);
    case E::easeInOutQuart: return w < 1 ? std::pow(w, 4.0f) / 2 : -(std::pow(w - 2, 4.0f) - 2) / 2;
    case E::easeInQuint: return std::pow(v, 5.0f);
    case E::easeOutQuint: return std::pow(v - 1, 5.0f) + 1;
    case E::easeInOutQuint: return w < 1 ? std::pow(w, 5.0f) / 2 : (std::pow(w - 2, 5.0f) + 2) / 2;
    case E::easeInSine: return 1 - std::cos(v * kPi / 2);
    case E::easeOutSine: return std::sin(v * kPi / 2);
    case E::easeInOutSine: return -(std::cos(v * kPi) - 1) / 2;
    case E::easeInExpo: return std::pow(2.0f, 10 * (v - 1));
    case E::easeOutExpo: return 1 - std::pow(2.0f, -10 * v);
    case E::easeInOutExpo:
      return w < 1 ? std::pow(2.0f, 10 * (w - 1)) / 2 : (2 - std::pow(2.0f, -10 * (w - 1))) / 2;
    // A frame can carry v a little past 1; without the floor of 0 the root of a negative number
    // would be NaN and reach the position.
    case E::easeInCirc: return -(std::sqrt(std::max(0.0f, 1 - v * v)) - 1);
    case E::easeOutCirc: return std::sqrt(std::max(0.0f, 1 - (v - 1) * (v - 1)));
    case E::easeInOutCirc:
      return w < 1 ? -(std::sqrt(std::max(0.0f, 1 - w * w)) - 1) / 2
                   : (std::sqrt(std::max(0.0f, 1 - (w - 2) * (w - 2))) + 1) / 2;
    case E::spring: {
      float c = std::clamp(v, 0.0f, 1.0f);
      return (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1 - c, 2.2f) + c) *
             (1 + 1.2f * (1 - c));
    }
    case E::easeOutBounce: return OutBounce(v);
    case E::easeInBounce: return 1 - OutBounce(1 - v);
    case E::easeInOutBounce:
      return v < 0.5f ? (1 - OutBounce(1 - 2 * v)) / 2 : OutBounce(2 * v - 1) / 2 + 0.5f;
    case E::easeInBack: return v * v * ((kBack + 1) * v - kBack);
    case E::easeOutBack: {
      float u = v - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case E::easeInOutBack: {
      if (w < 1) return w * w * ((kBackInOut + 1) * w - kBackInOut) / 2;
      float u = w - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case E::easeInElastic:
      if (v == 0) return 0;
      if (v == 1) return 1;
      return -std::pow(2.0f, 10 * (v - 1)) * Elastic(v - 1);
    case E::easeOutElastic:
      if (v == 0) return 0;
      if (v == 1) return 1;
      return std::pow(2.0f, -10 * v) * Elastic(v) + 1;
    case E::easeInOutElastic: {
      if (v == 0) return 0;
      if (w == 2) return 1;
      float x = w - 1;
      return w < 1 ? -std::pow(2.0f, 10 * x) * Elastic(x) / 2
                   : std::pow(2.0f, -10 * x) * Elastic(x) / 2 + 1;
    }
    case E::punch: break;
  }
  return v;
}

template <nTween::EaseType T>
float Ease(float start, float end, float value) {
  return Lerp(start, end, EaseValue(T, value));
}

template <int... I>
constexpr std::array<nTween::EaseFunction, sizeof...(I)> MakeTable(
    std::integer_sequence<int, I...>) {
  return {&Ease<static_cast<nTween::EaseType>(I)>...};
}

// The place in the table is the numeric value of the EaseType, so the enum's order and this table
// go together. A value from 32 up has no entry, and EasingFunction answers null.
constexpr auto kEaseTable = MakeTable(std::make_integer_sequence<int, 32>());

}  // namespace

// A Catmull-Rom curve: u runs from b to c, while a and d only shape the bend, so the first and
// last points are mere handles. With 5 points there are 2 sections; t = 0.75 gives i = 1 and u =
// 0.5, between pts[2] and pts[3]. At t = 1 the index is held at the last section and u becomes 1,
// which is the last point but one. Fewer than 4 points give the middle one, and none gives the
// origin.
glm::vec3 nTween::Interp(const std::vector<glm::vec3>& pts, float t) {
  int n = static_cast<int>(pts.size());
  if (n < 4) return n > 0 ? pts[n / 2] : glm::vec3(0);
  int sections = n - 3;
  int i = std::min(SaturateToInt32(std::floor(t * sections)), sections - 1);
  i = std::max(i, 0);
  float u = t * sections - i;
  const glm::vec3& a = pts[i];
  const glm::vec3& b = pts[i + 1];
  const glm::vec3& c = pts[i + 2];
  const glm::vec3& d = pts[i + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (c - a) * u + 2.0f * b);
}

glm::vec3 CRSpline::Interp(float t) const {
  return nTween::Interp(pts, t);
}

nTween::EaseFunction nTween::EasingFunction(EaseType type) {
  int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(kEaseTable.size())) return nullptr;
  return kEaseTable[static_cast<std::size_t>(index)];
}

float nTween::punch(float amplitude, float value) {
  if (value == 0 || value == 1) return 0;
  return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * 2 * kPi / kElasticPeriod);
}

// Adds a handle at either end by mirroring: A, B, C becomes 2A - B, A, B, C, 2C - B. When the
// first and last points coincide, the handles are taken from across the seam, so a loop passes it
// without a kink. With a single point the handles stay zero, and Interp returns the middle one of
// the three.
std::vector<glm::vec3> nTween::PathControlPointGenerator(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> out(points.size() + 2);
  std::copy(points.begin(), points.end(), out.begin() + 1);
  std::size_t last = out.size() - 1;
  if (out.size() >= 4) {
    out[0] = out[1] + (out[1] - out[2]);
    out[last] = out[last - 1] + (out[last - 1] - out[last - 2]);
    if (Same(out[1], out[last - 1])) {
      std::vector<glm::vec3> closed = out;
      closed[0] = closed[last - 2];
      closed[last] = closed[2];
      out = closed;
    }
  }
  return out;
}

// Adds up straight chords, 20 for each point passed in, so bends come out slightly shorter than
// they are.
float nTween::PathLength(const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> q = PathControlPointGenerator(points);
  int m = kSamplesPerPoint * static_cast<int>(points.size());
  float length = 0;
  glm::vec3 prev = Interp(q, 0);
  for (int i = 1; i <= m; ++i) {
    glm::vec3 next = Interp(q, static_cast<float>(i) / m);
    length += glm::length(next - prev);
    prev = next;
  }
  return length;
}

glm::vec3 nTween::Position() const {
  engine::Transform& t = const_cast<nTween*>(this)->GetTransform();
  return glm::vec3(isLocal ? t.LocalPosition() : t.Position());
}

void nTween::SetPosition(const glm::vec3& p) {
  engine::Transform& t = GetTransform();
  if (isLocal) {
    t.SetLocalPosition(glm::dvec3(p));
  } else {
    t.SetPosition(glm::dvec3(p));
  }
}

float nTween::RealTime() const {
  return static_cast<float>(const_cast<nTween*>(this)->Scene().GetTime().RealtimeSinceStartup());
}

void nTween::GetEasingFunction() {
  if (EaseFunction f = EasingFunction(easeType)) ease = f;
  // A punch has no easing of its own: a mover keeps the one it had, a fresh one moves linearly.
  if (ease == nullptr) ease = &Ease<EaseType::linear>;
}

void nTween::GenerateMoveToPathTargets() {
  if (suppliedPath.empty()) return;
  glm::vec3 cur = Position();
  std::vector<glm::vec3> points;
  // Play has normally just set the object on the first point; otherwise the current position
  // becomes an extra first stop.
  if (Same(cur, suppliedPath.front())) {
    points.resize(suppliedPath.size() + 2);
    std::copy(suppliedPath.begin(), suppliedPath.end(), points.begin() + 1);
  } else {
    points.resize(suppliedPath.size() + 3);
    points[1] = cur;
    std::copy(suppliedPath.begin(), suppliedPath.end(), points.begin() + 2);
  }
  std::size_t last = points.size() - 1;
  points[0] = points[1] + (points[1] - points[2]);
  points[last] = points[last - 1] + (points[last - 1] - points[last - 2]);
  if (Same(points[1], points[last - 1])) {
    std::vector<glm::vec3> closed = points;
    closed[0] = closed[last - 2];
    closed[last] = closed[2];
    points = closed;
  }
  vector3s = points;
  path = CRSpline(points);
  // A speed of 0 would never arrive: such a move takes no time.
  time = speed > 0 ? PathLength(vector3s) / speed : 0;
}

// The order matters: the object goes to the first point before the targets are built, since
// building reads its position, and totalTime comes after, since building overwrites time. A
// progress outside the open range 0 to 1 is ignored; with a time of 4 and a progress of 0.25 the
// move starts 1 second in.
void nTween::Play(bool reset, float progress, float totalTime) {
  SetEnabled(true);
  GetEasingFunction();
  if (!suppliedPath.empty()) SetPosition(suppliedPath.front());
  if (reset) {
    runningTime = 0;
    percentage = 0;
  }
  GenerateMoveToPathTargets();
  if (totalTime > 0) time = totalTime;
  lastRealTime = RealTime();
  if (isOpenRandom) {
    RandomRunningTime();
    UpdatePercentage();
    ApplyMoveToPathTargets();
  }
  if (progress > 0 && progress < 1) runningTime = time * progress;
}

void nTween::RandomRunningTime() {
  static thread_local std::mt19937 random{std::random_device{}()};
  runningTime = std::uniform_real_distribution<float>(0.0f, std::max(0.0f, time))(random);
}

void nTween::UpdatePercentage() {
  float now = RealTime();
  float elapsed =
      useRealTime ? now - lastRealTime : static_cast<float>(Scene().GetTime().DeltaTime());
  runningTime += elapsed;
  // The percentage is not held to 1 here: reaching or passing 1 is what ends the move. A time of 0
  // counts as done at once.
  percentage = time > 0 ? runningTime / time : 1.0f;
  lastRealTime = now;
}

// Back and elastic curves leave the range 0 to 1, and the clamp holds the mover at the path's end
// meanwhile: easeInBack stays at 0 until the percentage passes about 0.63.
float nTween::easeT() const {
  EaseFunction f = ease != nullptr ? ease : &Ease<EaseType::linear>;
  return std::clamp(f(0, 1, percentage), 0.0f, 1.0f);
}

void nTween::ApplyMoveToPathTargets() {
  if (path.pts.size() < 4) return;
  preUpdate = Position();
  float e = easeT();
  engine::Transform& t = GetTransform();
  // Turning comes before moving: the direction leads from the present position to the next one,
  // and after the move it would be zero.
  if (lookAt) {
    glm::vec3 target = path.Interp(e);
    // A local path lies in the parent's space, but the direction is taken between world positions.
    if (isLocal && t.Parent() != nullptr) {
      target = glm::vec3(t.Parent()->TransformPoint(glm::dvec3(target)));
    }
    glm::vec3 direction = target - glm::vec3(t.Position());
    if (glm::dot(direction, direction) > kEqualPoints) {
      t.SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
      glm::vec3 euler = t.LocalEulerAngles();
      // Wraps each angle into 0 to 360: -90 becomes 270 and 450 becomes 90. A frozen axis is then
      // set to 0, not kept at its earlier angle.
      for (int i = 0; i < 3; ++i)
        euler[i] = std::fmod(std::fmod(euler[i], 360.0f) + 360.0f, 360.0f);
      if (lookAtFrozeX) euler.x = 0;
      if (lookAtFrozeY) euler.y = 0;
      if (lookAtFrozeZ) euler.z = 0;
      t.SetLocalEulerAngles(euler);
    }
  }
  SetPosition(path.Interp(e));
  postUpdate = Position();
  if (percentage >= 1) {
    // Disabled before the callbacks, so that a Play called from one of them can enable the mover
    // again.
    SetEnabled(false);
    if (onArrive) onArrive();
    if (EventReceiver && !CallFunctionName.empty()) {
      EventReceiver->SendMessage(CallFunctionName, engine::Value(Ref<engine::Component>(this)));
    }
  }
  if (OnCurrentPosition) OnCurrentPosition(preUpdate, postUpdate);
}

void nTween::Update() {
  UpdatePercentage();
  ApplyMoveToPathTargets();
}

std::vector<glm::vec3> nTweenNodeList::ToArrayReverse() const {
  return std::vector<glm::vec3>(positionList.rbegin(), positionList.rend());
}

// Takes the id from the object's name: "12.road" gives 12, while "road", ".road" and "1a.road"
// keep the id they have.
void nTweenNodeList::Awake() {
  const std::string& name = Object().Name();
  std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0) return;
  // A prefix that is no number leaves the authored id.
  int value = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9') return;
    value = value * 10 + (name[i] - '0');
  }
  pathId = value;
}

void nTweenHelper::Play(Callback<void()> onFinish) {
  // Without a target of its own the front moves the object it sits on.
  Ref<engine::SceneObject> moved = target ? target : Ref<engine::SceneObject>(&Object());
  // The old mover is removed before the new one is added, so two of them do not pull the object in
  // turn.
  if (Ref<nTween> old = moved->GetComponent<nTween>()) {
    moved->Scene().DestroyImmediate(Ref<engine::Component>(old));
  }
  Ref<nTween> mover = moved->AddComponent<nTween>();
  if (!mover) return;
  mover->speed = speed;
  mover->easeType = easeType;
  mover->isLocal = isLocal;
  mover->suppliedPath = path ? path->ToArray() : std::vector<glm::vec3>();
  mover->lookAt = enableLookAt;
  mover->lookAtFrozeX = lookAtF.x == 1;
  mover->lookAtFrozeY = lookAtF.y == 1;
  mover->lookAtFrozeZ = lookAtF.z == 1;
  callback = std::move(onFinish);
  // The end of the move reaches OnEndPlay directly rather than as a message by name.
  mover->EventReceiver = nullptr;
  mover->CallFunctionName.clear();
  if (callback) mover->onArrive = Bind(this, &nTweenHelper::OnEndPlay);
  // A total time of 0 leaves the duration that the path and the speed gave.
  mover->Play(false, 0, 0);
}

void nTweenHelper::OnEndPlay() {
  if (callback) callback();
}

}  // namespace vt::ui
