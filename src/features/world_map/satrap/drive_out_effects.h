#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::world_map {

// The effect a satrap screen plays when its city's robbers are driven out: its timeline's end
// tells the guide the city is freed. Each effect goes at its end, or at the latest after a while.
class DriveOutEffects final : public Trackable {
 public:
  void Play(engine::Transform& mount, int32_t guideCity);
  // A screen back from the cache plays the effects that were still running once more.
  void Restart();
  // A screen that is hidden lets every effect go at once.
  void DropAll();
  std::size_t Count() const { return effects.size(); }

 private:
  void Drop(const Ref<engine::SceneObject>& effect);

  std::vector<Ref<engine::SceneObject>> effects;
};

}  // namespace vt::world_map
