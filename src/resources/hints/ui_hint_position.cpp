/*
 * Keeps a static registry of hint positions by parent id and slot index, and in each position the
 * list of its hints. Positions enter the registry when they start or when their index is set. Get
 * looks there first and makes a new position only on a miss with a parent given. Reset and Dismiss
 * walk one parent's entry to clear its hints.
 */
#include "resources/hints/ui_hint_position.h"

#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/hints/ui_hint_view.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::resources {

void UIHintPosition::Register(bool force) {
  int pid = parentId;
  if (pid == 0) {
    Ref<ui::IVTSceneViewer> screen = Object().GetComponentInParent<ui::IVTSceneViewer>();
    if (!screen || !screen->GetConfigure()) return;
    // The screen's id is used as the key but not stored in `parentId`, which stays 0; OnDestroy
    // relies on that to tell such positions apart.
    pid = screen->GetConfigure()->Id();
    if (pid == 0) return;
  }
  free = true;
  std::map<int, Ref<UIHintPosition>>& positions = hintPosDict_[pid];
  auto found = positions.find(index);
  // Without `force` the first position keeps the slot: if two start with index 2 under one parent,
  // the second stays out of the registry. SetIndex forces its way in.
  if (found != positions.end() && found->second && !force) return;
  positions[index] = Ref<UIHintPosition>(this);
}

void UIHintPosition::SetIndex(int value) {
  index = value;
  Register(true);
}

Ref<UIHintPosition> UIHintPosition::Get(int parentId, int index, engine::Transform* parent) {
  if (parentId != 0) {
    auto found = hintPosDict_.find(parentId);
    if (found != hintPosDict_.end()) {
      auto at = found->second.find(index);
      // An empty reference counts as a miss, so a new position can take its place.
      if (at != found->second.end() && at->second) return at->second;
    }
  }
  if (parent == nullptr) return nullptr;
  Ref<engine::SceneObject> object = parent->Object().Scene().CreateObject("UIHintPosition");
  core::TransformExtension::Default(object->GetTransform(), parent, true);
  Ref<UIHintPosition> position = object->AddComponent<UIHintPosition>();
  position->index = index;  // it registers at its start
  // Under the parent's id, so the next hint of that slot finds it again rather than making
  // another: a parent that is no screen (the notice overlay) has no row to name it.
  position->parentId = parentId;
  return position;
}

void UIHintPosition::Reset(int parentId) {
  auto found = hintPosDict_.find(parentId);
  if (found == hintPosDict_.end()) return;
  for (auto& [index, position] : found->second) {
    if (!position) continue;
    position->free = true;
    // The loop runs over a copy, so it stays valid even if returning a hint changes the position's
    // list.
    std::vector<Ref<UIHintView>> shown = position->hints;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      if (*it) (*it)->PoolPush();
    }
    position->hints.clear();
  }
}

bool UIHintPosition::Dismiss(int parentId) {
  auto found = hintPosDict_.find(parentId);
  if (found == hintPosDict_.end()) return false;
  // Gathered first, because UIHintView::Dismiss calls RemoveHint, which would change the lists
  // during the walk.
  std::vector<Ref<UIHintView>> shown;
  for (auto& [index, position] : found->second) {
    if (!position) continue;
    for (const Ref<UIHintView>& hint : position->hints) {
      // Hints whose object is inactive are left alone and do not count towards the result.
      if (hint && hint->Object().ActiveInHierarchy()) shown.push_back(hint);
    }
  }
  for (const Ref<UIHintView>& hint : shown) {
    if (hint) hint->Dismiss();
  }
  return !shown.empty();
}

void UIHintPosition::Unregister(int parentId) {
  hintPosDict_.erase(parentId);
}

void UIHintPosition::AddHint(const Ref<UIHintView>& hint) {
  for (const Ref<UIHintView>& shown : hints) {
    if (shown.Get() == hint.Get()) return;
  }
  hints.push_back(hint);
}

void UIHintPosition::RemoveHint(const UIHintView* hint) {
  // Empty references are swept out along with the given hint.
  std::erase_if(hints,
                [hint](const Ref<UIHintView>& shown) { return !shown || shown.Get() == hint; });
}

void UIHintPosition::OnDestroy() {
  // Positions found through their screen leave with the screen's own unregistration.
  if (parentId != 0) Unregister(parentId);
}

}  // namespace vt::resources
