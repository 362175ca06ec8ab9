/*
 * Copies a timeline into plain value records and rebuilds it from them on another object. The two
 * directions nest alike: a group record walks its steps, a step record converts its target and its
 * tween data, and the tween data converts its two vectors. A target is stored as a chain of names,
 * not as a reference, and is searched for again when its step is rebuilt. The host's scene
 * therefore has to hold the targets before a timeline is rebuilt on it.
 */
#include "ui/toolkit/tween/n_tween_group_data_editor.h"

#include <algorithm>
#include <functional>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::ui {

SceneObjectEditor SceneObjectEditor::Serialize(const engine::SceneObject* object) {
  SceneObjectEditor record;
  if (object != nullptr) record.objNames = GetParents(*object);
  return record;
}

std::vector<std::string> SceneObjectEditor::GetParents(const engine::SceneObject& object) {
  std::vector<std::string> names;
  // Climbs from the object itself to its root, so index 0 is the object's own name and the list
  // has at least that one entry.
  for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    names.push_back(at->Object().Name());
  }
  return names;
}

int SceneObjectEditor::GetCompareVal(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) {
  // The first names are the objects' own, so an object called differently is no match however
  // alike the parents are. A real match scores at least 1.
  if (a.empty() || b.empty() || a.front() != b.front()) return -1;
  std::size_t shared = std::min(a.size(), b.size());
  // Counting stops at the first difference: {icon, row, panel} against {icon, cell, panel} gives
  // 1, although the third names agree again.
  int equal = 0;
  while (static_cast<std::size_t>(equal) < shared && a[equal] == b[equal]) ++equal;
  return equal;
}

Ref<engine::SceneObject> SceneObjectEditor::Deserialize(const SceneObjectEditor& record,
                                                        engine::Scene& scene) {
  Ref<engine::SceneObject> best;
  int bestValue = -1;
  std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
    int value = GetCompareVal(GetParents(object), record.objNames);
    // Starting from -1, the strict comparison keeps out objects whose own name differs and lets an
    // empty record end in null. For the record {icon, row}, an icon under cell scores 1 and gives
    // way once an icon under row scores 2.
    if (value > bestValue) {
      bestValue = value;
      best = Ref<engine::SceneObject>(&object);
    }
    engine::Transform& t = object.GetTransform();
    // A parent is visited before its children and these in index order, which settles what counts
    // as the first found.
    for (int i = 0; i < t.ChildCount(); ++i) visit(t.GetChild(i).Object());
  };
  for (const Ref<engine::SceneObject>& root : scene.RootObjects()) {
    if (root) visit(*root);
  }
  return best;
}

namespace {

// The fields a tween step and its stored form hold alike, copied either way.
template <class To, class From>
void CopySharedFields(To& to, const From& from) {
  to.method = from.method;
  to.style = from.style;
  to.ignoreTimeScale = from.ignoreTimeScale;
  to.delay = from.delay;
  to.duration = from.duration;
  to.animationCurve = from.animationCurve;
  to.steeperCurves = from.steeperCurves;
  to.text = from.text;
}

}  // namespace

nTweenDataEditor nTweenDataEditor::Serialize(const nTweenData& data) {
  nTweenDataEditor record;
  CopySharedFields(record, data);
  record.from = Vector4Editor::Serialize(data.from);
  record.to = Vector4Editor::Serialize(data.to);
  return record;
}

nTweenData nTweenDataEditor::Deserialize(const nTweenDataEditor& record) {
  nTweenData data;
  CopySharedFields(data, record);
  data.from = Vector4Editor::Deserialize(record.from);
  data.to = Vector4Editor::Deserialize(record.to);
  return data;
}

nTweenerEditor nTweenerEditor::Serialize(const nTweener& step) {
  nTweenerEditor record;
  record.groupId = step.groupId;
  record.selfId = step.selfId;
  record.target = SceneObjectEditor::Serialize(step.target.Get());
  record.nStyle = step.nStyle;
  record.callback = step.callback;
  record.tweener = nTweenDataEditor::Serialize(step.tweener);
  return record;
}

nTweener nTweenerEditor::Deserialize(const nTweenerEditor& record, engine::Scene& scene) {
  nTweener step;
  step.groupId = record.groupId;
  step.selfId = record.selfId;
  // Null when no object in the scene bears the target's own name, so a rebuilt step can lack a
  // target.
  step.target = SceneObjectEditor::Deserialize(record.target, scene);
  step.nStyle = record.nStyle;
  step.callback = record.callback;
  step.tweener = nTweenDataEditor::Deserialize(record.tweener);
  return step;
}

nTweenGroupDataEditor nTweenGroupDataEditor::Serialize(const nTweenGroup& group) {
  nTweenGroupDataEditor record;
  record.sequenceId = group.sequenceId;
  record.isAuto = group.isAuto;
  record.mMode = group.mMode;
  record.fromNow = group.fromNow;
  for (const nTweener& step : group.tweens)
    record.tweens.push_back(nTweenerEditor::Serialize(step));
  return record;
}

Ref<nTweenGroup> nTweenGroupDataEditor::Deserialize(const nTweenGroupDataEditor& record,
                                                    engine::SceneObject& host) {
  Ref<nTweenGroup> group = host.AddComponent<nTweenGroup>();
  group->sequenceId = record.sequenceId;
  group->isAuto = record.isAuto;
  group->mMode = record.mMode;
  group->fromNow = record.fromNow;
  // A record without steps leaves the list as the new component came with it.
  if (!record.tweens.empty()) {
    group->tweens.clear();
    for (const nTweenerEditor& step : record.tweens) {
      group->tweens.push_back(nTweenerEditor::Deserialize(step, host.Scene()));
    }
  }
  return group;
}

}  // namespace vt::ui
