/*
 * Checks how VTRefData stores typed values and scene parts under numeric ids and optional aliases,
 * and how it hands them back. Tests fill a table by assigning its authored list, by calling
 * AddItem, or by instantiating a JSON template and passing the instance to VTRefData::Bind.
 * Lookups work on maps built from that list, and building them empties it, so a test must fill the
 * list before its first lookup and inspect it before then too. Values set later go straight into
 * the built table.
 */
#include <gtest/gtest.h>

#include "core/singletons/engine_host.h"
#include "engine/assets/scene_template.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using E = VTRefElementType;

// Only the id, type and alias are set here. The caller must fill the payload field that matches
// the type, and leaving a string or object payload empty makes an element the table treats as
// absent.
VTRefElement Element(int id, E type, std::string alias = {}) {
  VTRefElement e;
  e.id = id;
  e.elementType = type;
  e.alias = std::move(alias);
  return e;
}

class BindingTableTest : public vt::testing::EngineTest {
 protected:
  // Each call creates a fresh object with its own table, so a test that calls this in a loop
  // starts every pass without elements from the pass before.
  Ref<VTRefData> Table() {
    Ref<engine::SceneObject> go = Scene().CreateObject("table");
    return go->AddComponent<VTRefData>();
  }
};

TEST_F(BindingTableTest, ValuesAreFoundByIdAndAliasOnlyAsTheirOwnType) {
  Ref<VTRefData> table = Table();
  VTRefElement count = Element(200, E::Int, "awards");
  count.intVal = 6;
  VTRefElement big = Element(201, E::Long);
  // The value needs more than 32 bits: cut down to an int32_t it would become 0, so the check
  // below fails if a Long is ever read through an int.
  big.longVal = 1LL << 40;
  VTRefElement ratio = Element(202, E::Float);
  ratio.floatVal = 0.25f;
  VTRefElement name = Element(203, E::String);
  name.stringVal = "gate";
  VTRefElement member = Element(204, E::Enum);
  member.stringVal = "Outline";
  VTRefElement offset = Element(205, E::Vector3);
  offset.vect3Val = {1, 2, 3};
  VTRefElement ids = Element(206, E::ArrayI32);
  ids.arrayI32 = {4, 5};
  table->__list() = {count, big, ratio, name, member, offset, ids};

  EXPECT_EQ(table->Get<int32_t>(200), 6);
  EXPECT_EQ(table->Get<int32_t>("awards"), 6);
  // A read as the wrong type gives that type's zero value instead of a conversion, just as the
  // unknown id 999 does below.
  EXPECT_EQ(table->Get<int64_t>(200), 0) << "an Int is not a Long";
  EXPECT_EQ(table->Get<float>(200), 0) << "an Int is not a Float";
  EXPECT_EQ(table->Get<int64_t>(201), 1LL << 40);
  EXPECT_FLOAT_EQ(table->Get<float>(202), 0.25f);
  EXPECT_EQ(table->Get<std::string>(203), "gate");
  EXPECT_EQ(table->Get<std::string>(204), "Outline") << "an enum reads as its member name";
  EXPECT_EQ(table->Get<glm::vec3>(205), glm::vec3(1, 2, 3));
  EXPECT_EQ(table->Get<std::vector<int32_t>>(206), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(table->Get<int32_t>(999), 0);
  // Elements 203 and 204 both read as strings, so this also shows that the earlier one in the list
  // wins.
  EXPECT_EQ(table->GetFirst<std::string>(), "gate");
  EXPECT_EQ(table->size(), 7);
  EXPECT_EQ(table->SizeOfAlias(), 1);
  EXPECT_TRUE(table->__list().empty()) << "the authored list goes once the maps are built";
}

TEST_F(BindingTableTest, RepeatedIdsKeepTheLastValueAndEmptyElementsDoNotExist) {
  Ref<VTRefData> table = Table();
  VTRefElement first = Element(5, E::Int);
  first.intVal = 1;
  // The value is left unset on purpose: an Int without an assigned value still counts towards the
  // size, unlike the string and object elements below.
  VTRefElement other = Element(6, E::Int);
  VTRefElement second = Element(5, E::Int);
  second.intVal = 2;
  VTRefElement noText = Element(7, E::String);
  VTRefElement noObject = Element(8, E::UObject);
  VTRefElement serialised = Element(9, E::SerializaString);
  table->__list() = {first, other, second, noText, noObject, serialised};

  EXPECT_EQ(table->Get<int32_t>(5), 2);
  EXPECT_EQ(table->size(), 2);
  // The ids arrive as 5, 6, 5. The second 5 replaces the value 1 with 2 but adds no entry, which
  // leaves two ids in the order of first appearance.
  EXPECT_EQ(table->Ids(), (std::vector<int>{5, 6})) << "id 5 keeps its first place";
  for (int id : {7, 8, 9}) EXPECT_FALSE(table->Exist(id)) << id;
}

TEST_F(BindingTableTest, PartsResolveToAnyComponentOfTheirObject) {
  Ref<VTRefData> table = Table();
  Ref<engine::SceneObject> node = Scene().CreateObject("title", &table->GetTransform());
  Ref<UILabel> label = node->AddComponent<UILabel>();
  VTRefElement part = Element(1, E::UObject, "title");
  // The element holds the label component, not the object, so the lookups below must go from the
  // component to its owner to reach the object, the transform or another component.
  part.uObj = engine::Value(Ref<engine::Component>(label));
  table->__list() = {part};

  EXPECT_EQ(table->GetEngineElement<UILabel>(1).Get(), label.Get());
  EXPECT_EQ(table->GetEngineElement<UILabel>("title").Get(), label.Get());
  EXPECT_FALSE(table->GetEngineElement<UISprite>(1)) << "not in safe mode";
  // Passing true adds the missing sprite to the part's object. The plain lookup has to run before
  // this, because afterwards it would find the sprite.
  Ref<UISprite> added = table->GetEngineElement<UISprite>(1, true);
  ASSERT_TRUE(added);
  EXPECT_EQ(&added->Object(), node.Get());
  EXPECT_EQ(table->GetEngineElementSceneObject(1).Get(), node.Get());
  EXPECT_EQ(table->GetEngineElementTransform(1), &node->GetTransform());

  table->SetElement(900, engine::Value(Ref<engine::SceneObject>(node)));
  EXPECT_TRUE(table->Exist(900));
  EXPECT_EQ(table->SizeOfAlias(), 1) << "run-time ids go into the id map only";
}

TEST_F(BindingTableTest, LookUpsTheContentLacksAreReportedUnlessAskedFirst) {
  Ref<VTRefData> table = Table();
  VTRefElement present = Element(1, E::Int);
  table->__list() = {present};
  std::vector<int> misses;
  // The listener is set on the class, not on one table, and captures a local vector by reference.
  // It must be cleared before the test ends, or a later miss would write to a destroyed vector.
  VTRefData::SetMissListener([&](const VTRefData&, int id) { misses.push_back(id); });
  table->Get<int32_t>(1);
  table->Get<int32_t>(2);
  // Exist returns false here, so the Get on this line does not run. The call still marks id 3 as
  // asked for, which keeps the next Get silent.
  if (table->Exist(3)) table->Get<int32_t>(3);
  table->Get<int32_t>(3);  // asked for with Exist first: an expected absence
  VTRefData::SetMissListener(nullptr);
  EXPECT_EQ(misses, std::vector<int>{2});
}

TEST_F(BindingTableTest, AuthoringGivesNextIdsAndRefusesRepeatedOrBadOnes) {
  Ref<VTRefData> table = Table();
  EXPECT_EQ(table->GetNextElementId(), 1);
  Ref<engine::SceneObject> node = Scene().CreateObject("part");
  table->AddItem(3, node);
  table->AddItem(0, node);
  table->AddItem(3, Scene().CreateObject("again"));
  // Ids 0 and the second 3 were refused, so only id 3 is in use. The next id follows from that id,
  // giving 4; counting elements would give 2.
  EXPECT_EQ(table->GetNextElementId(), 4);
  // The list size has to be read before the lookup on the next line, which builds the maps and
  // empties the list.
  ASSERT_EQ(table->__list().size(), 1u);
  EXPECT_EQ(table->GetEngineElementSceneObject(3).Get(), node.Get());
}

TEST_F(BindingTableTest, TemplateNodesWithIdsJoinTheNearestTableAbove) {
  // The templates name VTRefData by a type string, so the scene's registry is filled before
  // anything is instantiated.
  InstallFramework(Scene().Registry());
  const char* json = R"({"kind": "screen", "id": 7, "root": {"name": "root", "children": [
      {"id": 200, "children": [{"id": 1}]},
      {"id": 205, "components": [{"type": "VTRefData", "fields": {}}],
       "children": [{"id": 1}, {"id": 2}]}]}})";
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(json, "7");
  ASSERT_TRUE(parsed);
  engine::TemplateInstance instance = parsed->Instantiate(Scene());
  VTRefData::Bind(instance);
  Ref<VTRefData> root = instance.root->GetComponent<VTRefData>();
  ASSERT_TRUE(root);
  // Node 200 has no table, so its child 1 joins the root's. Node 205 has one, which takes its
  // children 1 and 2, while 205 itself still belongs to the table above it.
  EXPECT_EQ(root->Ids(), (std::vector<int>{1, 200, 205}));
  Ref<engine::SceneObject> row = root->GetEngineElementSceneObject(205);
  ASSERT_TRUE(row);
  Ref<VTRefData> own = row->GetComponent<VTRefData>();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Ids(), (std::vector<int>{1, 2}));
  // Ids are unique only within one table: id 1 names a different node in each.
  EXPECT_NE(own->GetEngineElementSceneObject(1).Get(), root->GetEngineElementSceneObject(1).Get());
}

}  // namespace
}  // namespace vt::ui

namespace vt::ui {
namespace {

TEST_F(BindingTableTest, ValuesATemplateGivesAreReadAsTheirOwnTypes) {
  InstallFramework(Scene().Registry());
  const char* json = R"({"kind": "screen", "id": 7, "root": {"name": "root",
      "components": [{"type": "VTRefData", "fields": {"values": {"200": 4, "201": 2.5,
          "202": "Fight", "203": true, "204": 5000000000, "x": 1, "205": [1, 99],
          "206": [1, "two"], "207": {"a": 1}}}}],
      "children": [{"id": 1}]}})";
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(json, "7");
  ASSERT_TRUE(parsed);
  engine::TemplateInstance instance = parsed->Instantiate(Scene());
  VTRefData::Bind(instance);
  Ref<VTRefData> table = instance.root->GetComponent<VTRefData>();
  ASSERT_TRUE(table);
  // A list of whole numbers is a list element; a list of anything else, or a map, is none.
  EXPECT_EQ(table->Ids(), (std::vector<int>{1, 200, 201, 202, 203, 204, 205}));
  EXPECT_EQ(table->GetArrayElement<int32_t>(205), (std::vector<int32_t>{1, 99}));
  EXPECT_EQ(table->Get<int32_t>(200), 4);
  EXPECT_EQ(table->Get<int64_t>(200), 0);  // a whole number is a 32-bit element
  EXPECT_FLOAT_EQ(table->Get<float>(201), 2.5f);
  EXPECT_EQ(table->Get<std::string>(202), "Fight");
  EXPECT_TRUE(table->Get<bool>(203));
  // 5000000000 is above the 32-bit limit of 2147483647, so this whole number becomes a Long while
  // the 4 under id 200 stays an Int.
  EXPECT_EQ(table->Get<int64_t>(204), 5000000000LL);
  int read = 0;
  table->VTRefSet<int>(200, [&read](const int& v) { read = v; });
  EXPECT_EQ(read, 4);
  EXPECT_TRUE(table->GetEngineElementSceneObject(1));

  // A clone reads the same values; values set after the build join the built table.
  Ref<VTRefData> copy = Scene().Clone(table->Object())->GetComponent<VTRefData>();
  EXPECT_EQ(copy->Get<int32_t>(200), 4);
  EXPECT_EQ(copy->GetArrayElement<int32_t>(205), (std::vector<int32_t>{1, 99}));
  engine::ValueMap later = engine::ValueMap::Make();
  later.Set("300", engine::Value(9));
  // The copy has already answered lookups, so its maps exist and id 300 must be merged into them.
  // The original not knowing 300 shows that the two tables share no storage.
  copy->SetAuthoredValues(later);
  EXPECT_EQ(copy->Get<int32_t>(300), 9);
  EXPECT_FALSE(table->Exist(300));

  // A node that takes the id of a value is a content fault, said so.
  vt::testing::ExpectLoggedError clash("template element 200 is also one of its table's values");
  const char* twice = R"({"kind": "screen", "id": 8, "root": {"name": "root",
      "components": [{"type": "VTRefData", "fields": {"values": {"200": 4}}}],
      "children": [{"id": 200}]}})";
  engine::TemplateInstance second = engine::SceneTemplate::Parse(twice, "8")->Instantiate(Scene());
  VTRefData::Bind(second);
}

TEST_F(BindingTableTest, AClonesTablePointsAtTheClonesParts) {
  // The first pass clones while the part is still in the authored list. In the second, Exist
  // builds the maps first, so the clone must get its parts from those.
  for (bool built : {false, true}) {
    Ref<VTRefData> table = Table();
    Ref<engine::SceneObject> part = Scene().CreateObject("part", &table->GetTransform());
    table->AddItem(1, part);
    if (built) ASSERT_TRUE(table->Exist(1));
    Ref<engine::SceneObject> copy = Scene().Clone(table->Object());
    Ref<VTRefData> copied = copy->GetComponent<VTRefData>();
    ASSERT_TRUE(copied);
    Ref<engine::SceneObject> copiedPart = copied->GetEngineElementSceneObject(1);
    ASSERT_TRUE(copiedPart) << built;
    EXPECT_NE(copiedPart.Get(), part.Get());
    // Being a different object is not enough: the part must sit under the cloned root, so changes
    // made through the copy's table stay within the copy.
    EXPECT_EQ(&copiedPart->GetTransform().Parent()->Object(), copy.Get());
  }
}

}  // namespace
}  // namespace vt::ui
