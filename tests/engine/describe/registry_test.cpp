/*
 * Describes a few local component types to the engine's registry and then uses them by name:
 * creating components, reading and writing fields through Value, and sending messages to methods.
 * The fixture registers Base and Gauge before each test, while Hidden and Twice serve the
 * compile-time checks and the registrations that must fail. Errors come in two ways: registration
 * and field writes throw, whereas a failed creation by name or a failed message is logged.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

enum class Facing { North, East };

class Base : public Component {
 public:
  int level = 0;
  void Reset() { level = 0; }
};

// Has a field for each conversion under test: floating point, bool, string, enum, vector and
// component reference, plus an inherited integer and a property with accessors.
class Gauge : public Base {
 public:
  double fill = 0.0;
  bool shown = false;
  std::string caption;
  Facing facing = Facing::North;
  glm::vec3 tint{1.0f};
  Ref<Base> other;
  const std::string& Title() const { return title_; }
  // The brackets prove that a write went through the setter: "March" reads back as "<March>".
  void SetTitle(const std::string& title) { title_ = "<" + title + ">"; }
  // Takes a Value, unlike Reset, which takes nothing, so both shapes of named method are covered.
  void Apply(const Value& value) { fill = value.AsDouble(); }

 private:
  std::string title_;
};

// A component whose hooks the registry must see as overridden, though they are private.
class Hidden : public Component {
  void Update() override {}
  void OnBeforeDraw() override {}
};

// Gets registered with a faulty description, so that a test can check that nothing of it remains.
class Twice : public Base {};

// Which hooks a type overrides is known at compile time. Gauge overrides none, although its base
// class Component declares them.
static_assert(ComponentTypeReader::Facts<Gauge>().hooks == kNoHooks);
static_assert(ComponentTypeReader::Facts<Hidden>().hooks == (kUpdateHook | kBeforeDrawHook));

class RegistryTest : public EngineTest {
 protected:
  RegistryTest() : registry(GetEngine().Registry()) {
    registry.Register<Base>([](ComponentDescriber<Base>& d) {
      d.Field("level", &Base::level).Method("Reset", &Base::Reset);
    });
    // Inherit brings level and Reset into Gauge's description, so the tests can reach both through
    // a Gauge.
    registry.Register<Gauge>([](ComponentDescriber<Gauge>& d) {
      d.Inherit<Base>()
          .Field("fill", &Gauge::fill)
          .Field("shown", &Gauge::shown)
          .Field("caption", &Gauge::caption)
          .Field("facing", &Gauge::facing)
          .Field("tint", &Gauge::tint)
          .Field("other", &Gauge::other)
          .Property("title", &Gauge::Title, &Gauge::SetTitle)
          // Kept as a number, authored as a word.
          .Property(
              "shownAs", [](const Gauge& g) { return std::string(g.shown ? "on" : "off"); },
              [](Gauge& g, const std::string& word) { g.shown = word == "on"; })
          .Method("Apply", &Gauge::Apply);
    });
  }
  // Refers to the engine's own registry, the one the scene's objects use when a component is added
  // by name.
  ComponentRegistry& registry;
};

TEST_F(RegistryTest, ComponentsAreMadeByNameAndListed) {
  Ref<SceneObject> object = Scene().CreateObject("gauge");
  Ref<Component> made = object->AddComponent("Gauge");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->TypeName(), "Gauge");
  EXPECT_EQ(object->GetComponent("Gauge"), made);
  EXPECT_TRUE(RefCast<Gauge>(made));
  std::vector<std::string> names;
  for (const ComponentDescription* description : registry.All()) {
    names.push_back(description->Name());
  }
  // Lists the two registered types in the order of registration. The Transform is a component too,
  // but does not appear.
  EXPECT_EQ(names, (std::vector<std::string>{"Base", "Gauge"}));

  vt::testing::ExpectLoggedError expected("no component type is registered as Gauge2");
  EXPECT_FALSE(object->AddComponent("Gauge2"));
}

TEST_F(RegistryTest, FieldsReadAndWriteThroughValues) {
  Ref<Gauge> gauge = Scene().CreateObject("gauge")->AddComponent<Gauge>();
  Ref<Base> base = Scene().CreateObject("base")->AddComponent<Base>();
  const ComponentDescription& description = *gauge->Description();
  // The result of FindField is used unchecked in both helpers, so the name must be one that Gauge
  // describes.
  auto set = [&](std::string_view name, const Value& value) {
    description.FindField(name)->set(*gauge, value);
  };
  auto get = [&](std::string_view name) { return description.FindField(name)->get(*gauge); };

  set("level", Value(3));
  set("fill", Value(2));  // an integer where a double is wanted
  set("shown", Value(true));
  set("caption", Value("Throw"));
  set("facing", Value(1));
  set("tint", Value(ValueList{0.5, 0.25, 1.0}));
  set("other", Value(Ref<Component>(base)));
  set("title", Value("March"));
  EXPECT_EQ(gauge->level, 3);
  EXPECT_DOUBLE_EQ(gauge->fill, 2.0);
  EXPECT_TRUE(gauge->shown);
  EXPECT_EQ(gauge->caption, "Throw");
  // Enums travel as integers: 1 is East, the second enumerator.
  EXPECT_EQ(gauge->facing, Facing::East);
  EXPECT_FLOAT_EQ(gauge->tint.y, 0.25f);
  EXPECT_EQ(gauge->other, base);
  EXPECT_EQ(get("title"), Value("<March>"));
  // Computed from shown, which was set to true above; writing "off" then clears that same flag.
  EXPECT_EQ(get("shownAs"), Value("on"));
  set("shownAs", Value("off"));
  EXPECT_FALSE(gauge->shown);
  // The description keeps the declared type, Base, as well as the kind. This is what lets a
  // Transform be refused below although it is a component.
  EXPECT_EQ(description.FindField("other")->kind, ValueKind::ComponentRef);
  EXPECT_EQ(*description.FindField("other")->referenceType, typeid(Base));

  // Wrong kinds are refused naming both, and a reference of the wrong type too.
  struct Case {
    const char* field;
    Value value;
    const char* message;
  };
  // The conversion of numbers is one-sided: the integer 2 was accepted for a double above, but 2.5
  // is refused for an integer.
  const Case cases[] = {
      {"shown", Value("yes"), "expected a value of kind bool, found string"},
      {"level", Value(2.5), "2.5 is not a whole number"},
      {"tint", Value(ValueList{1.0}), "vector of the wrong length"},
      {"other", Value(Ref<Component>(&gauge->GetTransform())), "wrong type"},
  };
  for (const Case& bad : cases) {
    try {
      set(bad.field, bad.value);
      // Reached only if the write did not throw.
      ADD_FAILURE() << bad.field << " took " << bad.value.ToString();
    } catch (const ArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(RegistryTest, RegisteringATypeOrANameTwiceIsRefused) {
  EXPECT_THROW(registry.Register<Gauge>(), InvalidOperationError);
  // A new type that asks for a name already taken.
  EXPECT_THROW(registry.Register<Hidden>([](ComponentDescriber<Hidden>& d) { d.Name("Gauge"); }),
               InvalidOperationError);
  // The type is new here and the fault lies in its description, hence the different error type.
  EXPECT_THROW(registry.Register<Twice>([](ComponentDescriber<Twice>& d) {
    d.Field("level", &Twice::level).Field("level", &Twice::level);
  }),
               ArgumentError);
  // A refused registration leaves nothing behind, whether looked up by type or by name.
  EXPECT_EQ(registry.Find<Twice>(), nullptr);
  EXPECT_EQ(registry.Find("Hidden"), nullptr);
}

TEST_F(RegistryTest, NamedMethodsTakeAnArgumentOrNone) {
  Ref<Gauge> gauge = Scene().CreateObject("gauge")->AddComponent<Gauge>();
  gauge->level = 4;
  // The result is the number of receivers, one here.
  EXPECT_EQ(gauge->Object().SendMessage("Apply", Value(0.75)), 1);
  EXPECT_EQ(gauge->Object().SendMessage("Reset"), 1);
  EXPECT_DOUBLE_EQ(gauge->fill, 0.75);
  EXPECT_EQ(gauge->level, 0);
  // "full" cannot be read as a number. The error from Apply is caught and logged with the method,
  // type and object, and does not reach the sender.
  vt::testing::ExpectLoggedError expected("Apply of Gauge on 'gauge' failed");
  gauge->Object().SendMessage("Apply", Value("full"));
}

}  // namespace
}  // namespace vt::engine
