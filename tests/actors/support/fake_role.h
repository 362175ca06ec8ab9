/*
 * Lets role components be tested against a scripted host: commands append their arguments to
 * vectors, while queries return plain fields that a test may set beforehand. Nothing feeds back,
 * so a size recorded by SetSoldierSize leaves SoldierTotalSize unchanged.
 */
#pragma once

#include <utility>
#include <vector>

#include "actors/vtf_role_host.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace vt::actors::fakes {

// A battle role as its companions see it, recording what they ask of it.
class FakeRole : public engine::Component, public VTFRoleHost {
 public:
  int total = 12;
  int team = 1;
  Ref<VTFRoleHost> target;
  std::vector<HarmEntry> harms;
  std::vector<int> sizes;
  std::vector<std::pair<SoldierAction, int>> events;
  std::vector<int> motions;
  std::vector<int> strikes;

  int SoldierTotalSize() const override { return total; }
  void SetSoldierSize(int size) override { sizes.push_back(size); }
  void SoldierEvent(SoldierAction action, int sum) override { events.emplace_back(action, sum); }
  Ref<engine::Transform> HostTransform() const override {
    return Ref<engine::Transform>(&GetTransform());
  }
  // Both arguments are ignored: whichever position is asked for, the answer is the role's own
  // transform.
  Ref<engine::Transform> GetSafePosition(int, bool) override {
    return Ref<engine::Transform>(&GetTransform());
  }
  // Reads the id at once instead of keeping the motion, so the pointer must not be null.
  void ProcessVTFMotion(const Ptr<VTFMotion>& motion) override { motions.push_back(motion->Id); }
  int TeamId() const override { return team; }
  Ref<VTFRoleHost> Target() const override { return target; }
  std::vector<HarmEntry> HarmList() const override { return harms; }
  void ProcessHarm(int pieceIndex) override { strikes.push_back(pieceIndex); }
};

}  // namespace vt::actors::fakes
