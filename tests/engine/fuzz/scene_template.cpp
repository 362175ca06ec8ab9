// Scene templates come inside asset bundles, which an update downloads. Any text parses into a
// template or is refused with an error; a template that parses builds its tree (fields set,
// references between nodes resolved, list rows made), whatever its values, and the tree goes
// again with the scene's next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "engine/assets/scene_template.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace {

using namespace vt::engine;
using vt::Ref;

// Components with a field of each kind a template sets.
class Gauge : public Component {
 public:
  std::int64_t count = 0;
  double ratio = 0;
  bool shown = false;
  std::string title;
  Ref<SceneObject> partner;
};

class Link : public Component {
 public:
  Ref<Gauge> gauge;
  std::vector<std::int64_t> steps;
};

struct World {
  ManualClock* clock = nullptr;
  std::unique_ptr<Engine> engine;
};

World& TheWorld() {
  static World* world = [] {
    vt::AddLogSink([](vt::LogLevel, std::string_view) {});
    auto made = new World;
    auto clock = std::make_unique<ManualClock>();
    made->clock = clock.get();
    made->engine = std::make_unique<Engine>(std::move(clock));
    ComponentRegistry& registry = made->engine->Registry();
    registry.Register<Gauge>([](ComponentDescriber<Gauge>& d) {
      d.Field("count", &Gauge::count)
          .Field("ratio", &Gauge::ratio)
          .Field("shown", &Gauge::shown)
          .Field("title", &Gauge::title)
          .Field("partner", &Gauge::partner);
    });
    registry.Register<Link>([](ComponentDescriber<Link>& d) {
      d.Field("gauge", &Link::gauge).Field("steps", &Link::steps);
    });
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  vt::Ptr<SceneTemplate> parsed = SceneTemplate::Parse(text, "fuzz/template", &error);
  if (!parsed) {
    if (error.find("fuzz/template") == std::string::npos) __builtin_trap();
    return 0;
  }
  Scene& scene = world.engine->Scene();
  TemplateInstance instance = parsed->Instantiate(scene);
  for (const auto& [id, element] : instance.elements) {
    if (!element) continue;
    if (vt::Ptr<SceneTemplate> row = parsed->ItemTemplate(id)) {
      row->Instantiate(scene, &element->GetTransform());
    }
  }
  if (instance.root) scene.Destroy(instance.root);
  world.clock->Advance(1.0 / 60.0);
  world.engine->Frame();
  return 0;
}
