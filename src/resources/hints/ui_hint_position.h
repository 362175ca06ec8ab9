#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class Transform;
}

namespace vt::resources {

class UIHintView;

// Where the floating hints of one slot of a screen appear: registered by parent id (the
// enclosing screen's scene id when `parentId` is 0) and slot index; busy from a hint's start
// until its release.
class UIHintPosition final : public engine::Component {
 public:
  int index = 0;
  bool faster = true;
  float fastDelay = 0.4f;  // kept for the template; the release delay is the constant text 361
  int parentId = 0;
  glm::vec2 posRect{0};
  bool free = true;
  std::vector<Ref<UIHintView>> hints;

  // The registered position, else (with a parent and a non-zero id or not) a new one under
  // `parent`, else null.
  static Ref<UIHintPosition> Get(int parentId, int index, engine::Transform* parent = nullptr);
  // Frees every position of the parent and sends its hints back to their pools.
  static void Reset(int parentId);
  // Takes away the hints the parent's positions show now; whether there were any.
  static bool Dismiss(int parentId);
  // Drops the parent's whole entry.
  static void Unregister(int parentId);
  // Forgets every position (a client made again, a test).
  static void Clear() { hintPosDict_.clear(); }

  void SetIndex(int value);
  void AddHint(const Ref<UIHintView>& hint);
  void RemoveHint(const UIHintView* hint);

 protected:
  void Start() override { Register(false); }
  void OnDestroy() override;

 private:
  void Register(bool force);

  static inline std::map<int, std::map<int, Ref<UIHintPosition>>> hintPosDict_;
};

}  // namespace vt::resources
