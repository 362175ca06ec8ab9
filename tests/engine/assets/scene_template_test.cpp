/*
 * Builds live scene objects from small JSON templates and checks tree shape, fields, references,
 * event bindings, list rows and the reports of bad input. Two local component types, registered by
 * name before each test body, give the templates something to create and record what the builder
 * did to them. Text goes through SceneTemplate::Parse, then Instantiate on the fixture's scene,
 * and the returned instance is compared with the text. One test takes the same text through a
 * packed bundle and its decoder instead.
 */
#include "engine/assets/scene_template.h"

#include <gtest/gtest.h>

#include "engine/assets/bundle.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

class Counter : public Component {
 public:
  std::int64_t start = 0;
  std::string title;
  Ref<SceneObject> partner;
  // Tells three cases apart for the template's start of 5: -1 if Awake never ran, 0 if it ran
  // before the fields were set, 5 if it ran after.
  std::int64_t startSeenOnAwake = -1;
  // What the template bound to this counter's click: each call's component and method.
  std::vector<std::pair<Ref<Component>, std::string>> onClick;
  int thrown = 0;
  void Throw() { ++thrown; }

 protected:
  void Awake() override { startSeenOnAwake = start; }
};

// Refers to a component where Counter::partner refers to an object. In kTemplate the two point at
// each other across parent and child, so both ends must exist before the references can be filled
// in.
class Badge : public Component {
 public:
  Ref<Counter> counter;
};

// The packer's form of a small screen: a root with a counter, two elements, a list row.
constexpr const char* kTemplate = R"({
  "kind": "screen", "id": 7,
  "root": {
    "name": "root",
    "components": [{"type": "Counter", "fields": {"start": 5, "title": "Dice", "partner": {"ref": "300"}}}],
    "on": [{"event": "click", "component": "Counter", "method": "Throw"}],
    "children": [
      {"id": 300, "position": [-40, 12.5],
       "components": [{"type": "Badge", "fields": {"counter": {"ref": "root"}}}]},
      {"id": 205, "active": false, "item": {"id": 101, "components": [{"type": "Counter"}]}}
    ]
  }
})";

class SceneTemplateTest : public vt::testing::EngineTest {
 protected:
  // Templates name component types as text, so both types must be in the registry before a test
  // instantiates one.
  void SetUp() override {
    auto& registry = GetEngine().Registry();
    registry.Register<Counter>([](ComponentDescriber<Counter>& d) {
      // The quoted names are the ones the JSON uses for fields, methods and events; renaming one
      // here means changing the templates too.
      d.Field("start", &Counter::start)
          .Field("title", &Counter::title)
          .Field("partner", &Counter::partner)
          .Method("Throw", &Counter::Throw)
          .Event("click", [](Counter& c, const Ref<Component>& target, const std::string& method) {
            // Stores the pair instead of connecting it, so a test can see which component and
            // method the builder passed.
            c.onClick.emplace_back(target, method);
          });
    });
    registry.Register<Badge>(
        [](ComponentDescriber<Badge>& d) { d.Field("counter", &Badge::counter); });
  }
};

TEST_F(SceneTemplateTest, BuildsTheTreeWithFieldsSetBeforeWaking) {
  std::string error;
  auto parsed = SceneTemplate::Parse(kTemplate, "1500000000000000007.bytes/template", &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->Kind(), "screen");
  EXPECT_EQ(parsed->Id(), 7);
  auto instance = parsed->Instantiate(Scene());
  ASSERT_TRUE(instance.root);
  EXPECT_TRUE(instance.root->ActiveInHierarchy());
  auto counter = instance.root->GetComponent<Counter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->startSeenOnAwake, 5);
  EXPECT_EQ(counter->title, "Dice");
  auto badgeObject = instance.Element(300);
  ASSERT_TRUE(badgeObject);
  // The reference is the text "300" while the element's id is the number 300; the two must still
  // meet.
  EXPECT_EQ(counter->partner, badgeObject);
  EXPECT_EQ(badgeObject->GetComponent<Badge>()->counter, counter);
  EXPECT_EQ(&badgeObject->GetTransform().Parent()->Object(), instance.root.Get());
  // The template gives two numbers, -40 and 12.5, and z stays 0.
  EXPECT_EQ(badgeObject->GetTransform().LocalPosition(), glm::dvec3(-40, 12.5, 0));
  // An inactive node is still built and can be found by its id; it just has its own active flag
  // off.
  EXPECT_FALSE(instance.Element(205)->ActiveSelf());
  // The instance lists the binding as well, apart from the call made to the event's owner.
  ASSERT_EQ(instance.bindings.size(), 1u);
  EXPECT_EQ(instance.bindings[0].method, "Throw");
  // The binding is handed to the event's owner, naming the component that answers it.
  ASSERT_EQ(counter->onClick.size(), 1u);
  EXPECT_EQ(counter->onClick[0].first, Ref<Component>(counter));
  EXPECT_EQ(counter->onClick[0].second, "Throw");

  // The row under "item" is a template of its own, fetched by the id of the element that holds it,
  // 205, and built here with that element's transform as parent.
  auto row = parsed->ItemTemplate(205);
  ASSERT_TRUE(row);
  auto rowInstance = row->Instantiate(Scene(), &instance.Element(205)->GetTransform());
  EXPECT_TRUE(rowInstance.root->GetComponent<Counter>());
  // The row keeps its own ids: its first element is 101, from the item's text.
  EXPECT_EQ(rowInstance.elements.front().first, 101);
  // Element 300 exists but has no "item", so there is no row template to return.
  EXPECT_FALSE(parsed->ItemTemplate(300));
}

// Two tabs of one screen, each with a mark of the same name, and a counter above them that
// points at the second tab's part by a name found only there.
constexpr const char* kTabs = R"({
  "root": {
    "name": "root",
    "components": [{"type": "Counter", "fields": {"partner": {"ref": "badge"}}}],
    "children": [
      {"name": "tab", "components": [{"type": "Counter", "fields": {"partner": {"ref": "on"}}}],
       "children": [{"name": "on", "id": 4}]},
      {"name": "tab", "components": [{"type": "Counter", "fields": {"partner": {"ref": "4"}}}],
       "children": [{"name": "frame", "children": [{"name": "on", "id": 4}, {"name": "badge"}]}]}
    ]
  }
})";

TEST_F(SceneTemplateTest, AReferenceNamesTheNearestNodeOfThatName) {
  auto parsed = SceneTemplate::Parse(kTabs, "ui/tabs");
  ASSERT_TRUE(parsed);
  auto instance = parsed->Instantiate(Scene());
  Transform& root = instance.root->GetTransform();
  ASSERT_EQ(root.ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Both tabs have the same name, so they are told apart by index.
    Transform& tab = root.GetChild(i);
    // The second tab keeps its mark one level deeper, which shows that nearness is not limited to
    // direct children.
    Transform* mark = tab.Find(i == 0 ? "on" : "frame/on");
    ASSERT_NE(mark, nullptr);
    // Tab 0 asks for "on" and tab 1 for "4", and both marks answer to either. A single lookup over
    // the whole tree would give one of the tabs the other's mark.
    EXPECT_EQ(tab.Object().GetComponent<Counter>()->partner.Get(), &mark->Object())
        << "tab " << i << " points at its own mark, by name or by element id";
  }
  EXPECT_EQ(instance.root->GetComponent<Counter>()->partner.Get(),
            &root.GetChild(1).Find("frame/badge")->Object())
      << "a name below another part is found from above";
}

TEST_F(SceneTemplateTest, UnknownComponentsAndBadTextAreReportedByName) {
  auto parsed = SceneTemplate::Parse(
      R"({"root": {"components": [{"type": "Ghost"}, {"type": "Counter"}]}})", "ui/ghost");
  // An unknown type does not fail the parse; it comes up when the template is instantiated.
  ASSERT_TRUE(parsed);
  {
    // The inner block ties the expected error to Instantiate alone. Ghost is listed before
    // Counter, so finding the Counter shows that building goes on past the unknown type.
    vt::testing::ExpectLoggedError error("template ui/ghost: unknown component Ghost");
    auto instance = parsed->Instantiate(Scene());
    EXPECT_TRUE(instance.root->GetComponent<Counter>());
  }
  std::string error;
  // The root must be an object, so a number is refused, and the message carries the source name
  // given to Parse.
  EXPECT_FALSE(SceneTemplate::Parse("{\"root\": 3}", "ui/bad", &error));
  EXPECT_NE(error.find("ui/bad"), std::string::npos);
}

TEST_F(SceneTemplateTest, TemplateAssetsDecodeThroughTheDecoder) {
  auto decoders = MakePtr<AssetDecoders>();
  // The bundle below gets this set of decoders, and the template decoder in it turns the stored
  // text into a SceneTemplate.
  InstallTemplateDecoder(*decoders);
  BundleWriter writer;
  writer.Add("template", AssetType::Template, std::string_view(kTemplate));
  std::string file = writer.Build();
  std::vector<std::uint8_t> bytes(file.begin(), file.end());
  Bundle bundle("screen.bytes", "", bytes, ParseBundle(bytes, "screen.bytes"), decoders);
  auto made = bundle.MainAsset()->Object<SceneTemplate>();
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Instantiate(Scene()).root->GetComponent<Counter>());
}

TEST_F(SceneTemplateTest, NodesOfA3DSceneTakeTheirTurnAndScale) {
  std::string error;
  auto parsed = SceneTemplate::Parse(R"({"kind": "scene", "id": 201, "root": {"children": [
      {"id": 1, "position": [-5.5, 11, -16.9], "rotation": [30, 20, 0], "scale": [2, 2, 2]}]}})",
                                     "1200000000000000201.bytes/template", &error);
  ASSERT_TRUE(parsed) << error;
  auto instance = parsed->Instantiate(Scene());
  Ref<SceneObject> camera = instance.Element(1);
  ASSERT_TRUE(camera);
  // Positions are doubles, so -16.9 must come back exactly; the angles below are floats and are
  // compared within a thousandth.
  EXPECT_EQ(camera->GetTransform().LocalPosition(), glm::dvec3(-5.5, 11, -16.9));
  glm::vec3 turn = camera->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(turn.x, 30, 1e-3);
  EXPECT_NEAR(turn.y, 20, 1e-3);
  EXPECT_NEAR(turn.z, 0, 1e-3);
  EXPECT_EQ(camera->GetTransform().LocalScale(), glm::vec3(2));
  // A rotation with two numbers is refused, whereas a position with two numbers is accepted and
  // gets z 0.
  EXPECT_FALSE(
      SceneTemplate::Parse(R"({"kind": "scene", "root": {"rotation": [1, 2]}})", "t", &error))
      << "a turn is three angles";
}

}  // namespace
}  // namespace vt::engine
