/*
 * Runs role loading, player skills and battle cell building against a test scene with a fake model
 * loader. In the loading tests the code under test first asks for a model, `models->asked` shows
 * the ids it wanted, and `models->Answer` then delivers the objects, so checks on a loaded role or
 * runner must follow the answer. The cell tests need no loader: they build a small field with a
 * creator and a template cell, and then look at the names and counts of what was created.
 */
#include "actors/actors_install.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/support/model_loader.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "actors/vtf_cell_creator.h"
#include "actors/vtf_skill_object.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "state/state_services.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::actors {
namespace {

using ui::nTweener;
using ui::nTweenGroup;
using ui::nTweenStyle;

// The step kinds are static state shared between tests, so the constructor installs them and the
// destructor resets them.
class ActorsInstallTest : public testing::CoreTest {
 protected:
  ActorsInstallTest() {
    ActorsInstall::InstallStepKinds();
    // `models` is declared further down but already set here: member initialisers run before the
    // constructor body.
    core::VTServices::Instance()->Register<core::IResourceLoader>(models);
  }
  ~ActorsInstallTest() override { ui::nTweenStepKinds::Reset(); }

  Ptr<fakes::ModelLoader> models = MakePtr<fakes::ModelLoader>();
};

TEST_F(ActorsInstallTest, ARoleStepPlacesItsRoleUnderTheTargetAndHandsItBackWithTheTimeline) {
  auto anchor = Scene().CreateObject("anchor");
  Ref<nTweenGroup> timeline = Scene().CreateObject("timeline")->AddComponent<nTweenGroup>();
  nTweener load;
  load.groupId = 1;
  load.target = anchor;
  load.nStyle = nTweenStyle::RoleLoad;
  // This step has no text, so the model id comes from `from.x`: 300 here is the id the loader is
  // asked for below.
  load.tweener.from.x = 300;
  timeline->tweens = {load};
  timeline->OnStart(false, 1);
  EXPECT_EQ(models->asked, std::vector<int>{300});
  models->Answer(Scene());
  ASSERT_EQ(timeline->_roles.size(), 1u);
  // The cast gives null for a component of another type, so the next check covers the kind of the
  // role as well as its presence.
  auto role = Ref<VTFAIRole>(dynamic_cast<VTFAIRole*>(timeline->_roles.front().Get()));
  ASSERT_TRUE(role);
  EXPECT_EQ(role->GetTransform().Parent(), &anchor->GetTransform());

  timeline->PoolPush();
  EXPECT_TRUE(timeline->_roles.empty());
}

TEST_F(ActorsInstallTest, ARoleStepReadsARoleRecordFromItsText) {
  auto anchor = Scene().CreateObject("anchor");
  Ref<nTweenGroup> timeline = Scene().CreateObject("timeline")->AddComponent<nTweenGroup>();
  nTweener load;
  load.groupId = 1;
  load.target = anchor;
  load.nStyle = nTweenStyle::RoleLoad;
  // The id asked for is the record's `ModelId`, 404, and not its `Id`, 4.
  load.tweener.text = R"({"Id": 4, "ModelId": 404, "MotionList": [{"Id": 101, "State": 1}]})";
  // Differs from `load` in its text alone. As `asked` must hold exactly one id, the unreadable
  // record may neither ask for a model nor keep its neighbour from doing so.
  nTweener broken = load;
  broken.tweener.text = "{not json";
  timeline->tweens = {load, broken};
  timeline->OnStart(false, 1);
  EXPECT_EQ(models->asked, std::vector<int>{404});
}

TEST_F(ActorsInstallTest, ThePlayerStateLoadsRolesThroughTheInstalledLoader) {
  engine::ComponentRegistry registry;
  ActorsInstall::Install(registry);
  auto loader = core::VTServices::Find<state::IRoleLoader>();
  ASSERT_TRUE(loader);
  Ref<engine::SceneObject> loaded;
  // The callback writes to `loaded` by reference, so that variable has to outlive the `Answer`
  // call that runs it.
  loader->Load(77, nullptr,
               Unbound<void(const Ref<engine::SceneObject>&)>(
                   [&loaded](const Ref<engine::SceneObject>& role) { loaded = role; }));
  models->Answer(Scene());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->GetComponent<VTFAIRole>());
  // Paired with `Install` by hand, as the fixture's destructor resets only the step kinds.
  ActorsInstall::Uninstall();
}

TEST_F(ActorsInstallTest, APlayerSkillOfTheDefenderChargesItsSkillModelFromTheTargetIndex) {
  auto field = Scene().CreateObject("field");
  auto table = field->AddComponent<fakes::PointTable>();
  field->AddComponent<VTFBattlePosition>();
  // Puts an object at `at` and enters it in the field's table under the id that `StartPointId`
  // gives for a team and an index.
  auto point = [&](int id, glm::dvec3 at) {
    auto object = Scene().CreateObject(std::to_string(id));
    object->GetTransform().SetPosition(at);
    table->SetElement(id, Ref<engine::SceneObject>(object));
  };
  // The caster is of team 2, so its target index 4 names this point at x = 40, where the skill
  // model has to appear. The launch index 1 belongs to the point at x = -40 on the other side.
  point(VTFBattlePosition::StartPointId(2, 4), {40, 0, 0});
  point(VTFBattlePosition::StartPointId(1, 1), {-40, 0, 0});
  auto caster = Scene().CreateObject("caster");
  caster->AddComponent<fakes::PointTable>();
  auto role = caster->AddComponent<VTFAIRole>();
  role->SetTeamId(2);
  auto record = MakePtr<VTFRole>();
  record->Id = 8;
  record->SkillModelId = 808;
  role->Data()->SetData(record);
  VTFSkillData stage;
  stage.IsPlayer = true;
  stage.LanuchPositionIndex = 1;
  stage.TargetPositionIndex = 4;
  // The scale is given in thousandths: 2000 becomes a local scale of 2.
  stage.Scale = 2000;
  stage.FlySpeed = 10000;
  VTFSkillObject::LaunchPlayer(Ref<VTFRoleHost>(role.Get()), stage);
  EXPECT_EQ(models->asked, std::vector<int>{808});
  models->Answer(Scene());
  auto runner = Scene().FindObject("model 808");
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->GetTransform().Position(), glm::dvec3(40, 0, 0));
  EXPECT_EQ(runner->GetTransform().LocalScale(), glm::vec3(2));
  // The two start points lie 80 units apart, and these 540 frames are enough to cross that at the
  // speed set above.
  StepFrames(60 * 9);
  EXPECT_FALSE(runner) << "gone once it has reached the other side";
}

class CellCreatorTest : public testing::CoreTest {
 protected:
  // The template cell hangs under a holder, so it is not a direct child of the creator and stays
  // out of counts over the creator's children. Each call makes a new field and points `position`
  // at it.
  Ref<VTFCellCreator> MakeCreator(int w, int h, int wave) {
    auto field = Scene().CreateObject("field");
    position = field->AddComponent<VTFBattlePosition>();
    auto creator =
        Scene().CreateObject("creator", &field->GetTransform())->AddComponent<VTFCellCreator>();
    auto holder = Scene().CreateObject("template", &creator->GetTransform());
    auto cell = Scene().CreateObject("cell", &holder->GetTransform());
    cell->AddComponent<VTFCell>();
    creator->prefabCell = cell;
    creator->cellWidth = w;
    creator->cellHeight = h;
    creator->wave = wave;
    return creator;
  }
  // Equal names collapse in the set, so a check on its size also proves the names distinct.
  static std::set<std::string> Names(const VTFCellCreator& creator) {
    std::set<std::string> names;
    for (const auto& cell : creator.cells) names.insert(cell->Object().Name());
    return names;
  }
  Ref<VTFBattlePosition> position;
};

TEST_F(CellCreatorTest, AWaveGetsItsFightAndStartCellsByElementId) {
  auto creator = MakeCreator(3, 2, 1);
  creator->CreateCells();
  EXPECT_EQ(position->cellWidth, 3);
  EXPECT_EQ(position->cellHeight, 2);
  std::set<std::string> names = Names(*creator);
  // Six fight cells for the 3 by 2 grid, three start cells for each of two sides, and one
  // reinforcement. The id ends in y * width + x: cell (2,1) gives 1 * 3 + 2 = 5, as in 1130005.
  EXPECT_EQ(names.size(), 6u + 3u + 3u + 1u);
  for (const char* name : {"1130000.Cell (0,0)", "1130005.Cell (2,1)", "1110002.Cell (2,0)",
                           "1120003.Cell (0,1)", "1120005.Cell (2,1)", "10901.Cell"}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }

  auto single = MakeCreator(3, 1, 0);
  single->CreateCells();
  EXPECT_EQ(single->cells.size(), 3u + 1u) << "one row: fight cells and the reinforcement only";
}

TEST_F(CellCreatorTest, StrippingLeavesBarePointsAndInTestModeTheCreator) {
  auto creator = MakeCreator(2, 2, 0);
  creator->CreateCells();
  creator->Release();
  EXPECT_TRUE(creator->cells.empty());
  // Counts cells by name, because `Release` takes off the `VTFCell` component but leaves the named
  // object as a point.
  int bare = 0;
  for (int i = 0; i < creator->GetTransform().ChildCount(); ++i) {
    auto& child = creator->GetTransform().GetChild(i);
    if (child.Object().Name().find(".Cell") != std::string::npos) {
      ++bare;
      EXPECT_FALSE(child.Object().GetComponent<VTFCell>());
    }
  }
  EXPECT_EQ(bare, 4 + 2 + 2 + 1);
  EXPECT_TRUE(creator) << "kept for another build";
  ASSERT_TRUE(creator->prefabCell);
  // A second build must find the template still there, and must give 9 cells again and not 18,
  // since `Release` emptied the list.
  creator->CreateCells();
  ASSERT_TRUE(creator->prefabCell) << "the template survives";
  EXPECT_EQ(creator->cells.size(), 9u);
}

}  // namespace
}  // namespace vt::actors
