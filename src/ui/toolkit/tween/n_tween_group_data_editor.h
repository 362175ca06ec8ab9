#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/ref.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::engine {
class Scene;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

// Plain records that copy a timeline out of one template and into another by value, for the
// tools that author timelines. Targets travel as the names of their object and its parents.

struct Vector4Editor {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  static Vector4Editor Serialize(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  static glm::vec4 Deserialize(const Vector4Editor& r) { return {r.x, r.y, r.z, r.w}; }
};

struct SceneObjectEditor {
  std::vector<std::string> objNames;  // the object's own name first, its root's last

  // No names for no object.
  static SceneObjectEditor Serialize(const engine::SceneObject* object);
  static std::vector<std::string> GetParents(const engine::SceneObject& object);
  // How many leading names agree; -1 when either list is empty or the first names differ.
  static int GetCompareVal(const std::vector<std::string>& a, const std::vector<std::string>& b);
  // The object of `scene` whose names agree best (the first found on a tie), or null.
  static Ref<engine::SceneObject> Deserialize(const SceneObjectEditor& record,
                                              engine::Scene& scene);
};

struct nTweenDataEditor {
  UITweener::Method method = UITweener::Method::Linear;
  UITweener::Style style = UITweener::Style::Once;
  bool ignoreTimeScale = false;
  float delay = 0;
  float duration = 1;
  engine::Curve animationCurve = UITweener::DefaultCurve();
  bool steeperCurves = false;
  Vector4Editor from;
  Vector4Editor to;
  std::string text;

  static nTweenDataEditor Serialize(const nTweenData& data);
  // The step's finish list starts empty: it is not carried.
  static nTweenData Deserialize(const nTweenDataEditor& record);
};

struct nTweenerEditor {
  int groupId = 0;
  int selfId = 0;
  SceneObjectEditor target;
  nTweenStyle nStyle = nTweenStyle::Position;
  bool callback = true;
  nTweenDataEditor tweener;

  static nTweenerEditor Serialize(const nTweener& step);
  // The target is looked up in `scene` by its names.
  static nTweener Deserialize(const nTweenerEditor& record, engine::Scene& scene);
};

struct nTweenGroupDataEditor {
  int sequenceId = 0;
  bool isAuto = false;
  nTweenGroup::PlayMode mMode = nTweenGroup::PlayMode::Once;
  bool fromNow = false;
  std::vector<nTweenerEditor> tweens;  // empty for a timeline without steps

  static nTweenGroupDataEditor Serialize(const nTweenGroup& group);
  // A new timeline on `host` with the record's settings and, when it has any, its steps.
  static Ref<nTweenGroup> Deserialize(const nTweenGroupDataEditor& record,
                                      engine::SceneObject& host);
};

}  // namespace vt::ui
