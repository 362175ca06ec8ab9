#pragma once

#include <string_view>

#include "engine/describe/value.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

class nTweenGroup;

// Describes the widget kit's timeline for templates, so that a template can carry its own
// opening, closing and feedback animations:
//
//   components:
//     - nTweenGroup:
//         tweens:
//           - {style: Position, from: [0, 0, 0], to: [0, 90, 0], duration: 1.2}
//           - {style: Alpha, group: 1, from: [1], to: [0], duration: 0.4, method: EaseIn}
//
// A step animates the timeline's own object unless it names a `target`: an object reference, as
// clones carry them, or a node's name, looked for from the timeline's object up once the template
// is built. `style` and `method` take the kinds' names or their numbers.
void DescribeTimelines(engine::ComponentRegistry& registry);

// A timeline's steps as the description writes them, and back.
engine::ValueList TimelineSteps(const nTweenGroup& group);
void SetTimelineSteps(nTweenGroup& group, const engine::ValueList& steps);

}  // namespace vt::ui
