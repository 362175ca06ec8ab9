/*
 * Checks how wave, side and grid numbers turn into element ids, and how the static look-ups of
 * VTFBattlePosition use those ids to find points in the table beside the live component. MakeField
 * builds the object with table and component, and AddPoint then fills it. Without a live component
 * the look-ups give nothing. The last test covers the world root, which is made on demand and
 * gives way to one placed in the scene.
 */
#include "actors/vtf_battle_position.h"

#include <gtest/gtest.h>

#include <map>

#include "core/support/core_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Value;

// Look-ups by number work; a look-up by name finds nothing. The returned pointer leads into the
// map and stays good until that id is removed.
class PointTable : public core::IVTRefData {
 public:
  bool Exist(int id) const override { return values_.contains(id); }
  const Value* GetElement(int id) const override {
    auto found = values_.find(id);
    return found == values_.end() ? nullptr : &found->second;
  }
  const Value* GetElement(std::string_view) const override { return nullptr; }
  void SetElement(int id, Value val) override { values_[id] = std::move(val); }
  void RemoveElement(int id) override { values_.erase(id); }
  std::vector<int> Ids() const override { return {}; }

 private:
  std::map<int, Value> values_;
};

class BattlePositionTest : public testing::CoreTest {
 protected:
  // The wave is static and outlives the scene, so it goes back to 1 here. Otherwise a later test
  // expecting ids of wave 1, such as 1110003, would look for those of wave 2.
  ~BattlePositionTest() override { VTFBattlePosition::SetWave(1); }

  Ref<SceneObject> MakeField() {
    field = Scene().CreateObject("field");
    table = field->AddComponent<PointTable>();
    position = field->AddComponent<VTFBattlePosition>();
    position->cellWidth = 4;
    position->cellHeight = 3;
    return field;
  }
  // MakeField has to run first, because the point becomes a child of the field and goes into its
  // table.
  Ref<Transform> AddPoint(int id) {
    auto point = Scene().CreateObject(std::to_string(id), &field->GetTransform());
    table->SetElement(id, Ref<SceneObject>(point));
    return Ref<Transform>(&point->GetTransform());
  }

  Ref<SceneObject> field;
  Ref<PointTable> table;
  Ref<VTFBattlePosition> position;
};

TEST_F(BattlePositionTest, WaveBelowOneStoresOneAndShiftsTheElementIds) {
  for (int wave : {0, -3}) {
    VTFBattlePosition::SetWave(wave);
    EXPECT_EQ(VTFBattlePosition::Wave(), 1);
  }
  VTFBattlePosition::SetWave(2);
  // The id reads as 1, the wave, the side (3 for fight points), then the grid in four digits: wave
  // 2, side 2, grid 4 gives 1220004.
  EXPECT_EQ(VTFBattlePosition::StartPointId(2, 4), 1220004);
  EXPECT_EQ(VTFBattlePosition::StartPointId(1, 4), 1210004);
  EXPECT_EQ(VTFBattlePosition::FightPointId(7), 1230007);

  // In wave 2 the base is 10502 + 2 * 1000 = 12502, and the type adds 0, 1 or 2. Types 4 and 8
  // take the addition from a grid instead: 7 adds 1 and 5 adds 2, as their remainders by 3 do.
  // Types outside 1 to 8 give 1200501.
  struct Case {
    int type, attackGrid, targetGrid, id;
  };
  for (auto c :
       {Case{1, 0, 0, 12502}, Case{5, 0, 0, 12502}, Case{2, 0, 0, 12503}, Case{6, 0, 0, 12503},
        Case{3, 0, 0, 12504}, Case{7, 0, 0, 12504}, Case{4, 7, 0, 12503}, Case{8, 0, 5, 12504},
        Case{0, 0, 0, 1200501}, Case{9, 1, 1, 1200501}}) {
    EXPECT_EQ(VTFBattlePosition::SpecialPointId(c.type, c.attackGrid, c.targetGrid), c.id)
        << "position type " << c.type;
  }
}

TEST_F(BattlePositionTest, LookUpsFindThePointsOfTheLiveBattlePositionOnly) {
  EXPECT_FALSE(VTFBattlePosition::GetFightPosition(0));
  EXPECT_EQ(VTFBattlePosition::GetCellSize(), glm::vec2(0));

  MakeField();
  auto start = AddPoint(1110003);
  auto fight = AddPoint(1130005);
  auto special = AddPoint(10502 + 1000 + 2);
  EXPECT_EQ(VTFBattlePosition::Instance().Get(), position.Get());
  EXPECT_EQ(VTFBattlePosition::GetCellSize(), glm::vec2(4, 3));
  EXPECT_EQ(VTFBattlePosition::GetStartPosition(1, 3).Get(), start.Get());
  EXPECT_EQ(VTFBattlePosition::GetFightPosition(5).Get(), fight.Get());
  EXPECT_EQ(VTFBattlePosition::GetPosition(8, 1, 2, 0, 5).Get(), special.Get());
  // Side 2 would need 1120003, which is not in the table, so the result is empty.
  EXPECT_FALSE(VTFBattlePosition::GetStartPosition(2, 3));

  Scene().Destroy(Ref<engine::Component>(position));
  // The component goes away in the frame after Destroy. The table and its points are still there,
  // yet the look-up is empty because it depends on the live component.
  Step();
  EXPECT_FALSE(VTFBattlePosition::Instance());
  EXPECT_FALSE(VTFBattlePosition::GetFightPosition(5));
}

TEST_F(BattlePositionTest, WorldRootIsMadeOnceAndAWakingRootComponentReplacesIt) {
  auto root = VTFWorldRoot::Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Object().Name(), "VTFWorldRoot");
  EXPECT_EQ(VTFWorldRoot::Root().Get(), root.Get());
  // The count shows that the second call to Root reused the object and did not make another.
  EXPECT_EQ(Scene().RootCount(), 1);

  auto authored = Scene().CreateObject("authored root");
  authored->AddComponent<VTFWorldRoot>();
  EXPECT_EQ(VTFWorldRoot::Root().Get(), &authored->GetTransform());
  // With the authored root gone, Root must not hold on to a dead transform but answer with a root
  // of the default name again.
  Scene().DestroyImmediate(authored);
  EXPECT_EQ(VTFWorldRoot::Root()->Object().Name(), "VTFWorldRoot");
}

}  // namespace
}  // namespace vt::actors
