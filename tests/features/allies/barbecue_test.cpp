#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/camps/barbecue_building.h"
#include "protocol/activity/bonfire.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::VTQ_BonfireBarbecueRequest;

class BarbecueBuildingTest : public vt::testing::FeatureTest {
 protected:
  BarbecueBuildingTest() { Install(Scene().Registry()); }
  std::vector<Ptr<VTQ_BonfireBarbecueRequest>> Sent() {
    return Requests<VTQ_BonfireBarbecueRequest>(RequestId::BonfireBarbecue);
  }
};

// The grill asks for the bonfire each time it comes into view, not while it is hidden.
TEST_F(BarbecueBuildingTest, AsksForTheBonfireEachTimeItIsShown) {
  Ref<engine::SceneObject> grill = Scene().CreateObject("grill");
  grill->AddComponent<ui::VTRefData>();
  grill->AddComponent<BarbecueBuilding>();
  Step();
  ASSERT_EQ(Sent().size(), 1u);
  grill->SetActive(false);
  Step();
  EXPECT_EQ(Sent().size(), 1u);
  grill->SetActive(true);
  Step();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& request : sent) {
    EXPECT_EQ(request->ReqType(), BarbecueBuilding::kStateRequest);
    EXPECT_EQ(request->Id(), BarbecueBuilding::kFromBuilding);
    EXPECT_EQ(request->AllyUserId(), 0);
    EXPECT_EQ(request->Dungeon_id(), 0);
  }
}

}  // namespace
}  // namespace vt::allies
