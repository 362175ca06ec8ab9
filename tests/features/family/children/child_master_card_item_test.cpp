// The master card of the ability study: its card arrives once, and a tap hands its general on.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/family/children/child_detail_info_view.h"
#include "features/family/children/child_master_card_item.h"
#include "features/family/family_install.h"
#include "protocol/general/general.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::family {
namespace {

using messages::VTQ_GeneralResponse;

// Only the id and the name are set; the test tells its generals apart by id.
Ptr<VTQ_GeneralResponse> General(int32_t id) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("Master " + std::to_string(id));
  return general;
}

class ChildMasterCardItemTest : public vt::testing::FeatureTest {
 protected:
  // The packed components go in before any card is bound, since the card's inner part is loaded
  // through them and CardLoads reads their record.
  ChildMasterCardItemTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ChildMasterCardItemTest() override { vt::testing::PackedComponents::Uninstall(); }

  // A card on a host made in code, with the selection mark and the card's mount.
  Ref<ChildMasterCardItem> Card() {
    // The detail view serves only as an object with a reference table; the master card is added to
    // that same object and finds the mark and the mount there by its own element numbers.
    auto host = OpenScreen<ChildDetailInfoView>(9600001, [](vt::testing::ScreenBuilder& b) {
      b.Sprite(ChildMasterCardItem::SelectMark, "frame");
      b.Node(ChildMasterCardItem::CardMount);
    });
    return host->Object().AddComponent<ChildMasterCardItem>();
  }

  // Counts the entries for the inner card in the fixture's load record, which covers the whole
  // test so far, so a repeated load would show as 2.
  int CardLoads() {
    return static_cast<int>(std::count(components->loads.begin(), components->loads.end(),
                                       ChildMasterCardItem::kCardComponent));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Binds three generals in turn to one card: the first bind loads the inner card, and the later
// ones must reuse it, so the count stays at 1 while the shown id goes from 2 to 3.
TEST_F(ChildMasterCardItemTest, TheCardLoadsOnceFollowsEachBindAndATapHandsItsGeneralOn) {
  Ref<ChildMasterCardItem> card = Card();
  card->Init(General(1));
  StepFrames(2);
  // The mark is switched on first; otherwise finding it off after the next bind would prove
  // nothing.
  card->Select(true);
  card->Init(General(2));
  StepFrames(2);
  ASSERT_TRUE(card->_card);
  EXPECT_EQ(CardLoads(), 1);
  EXPECT_EQ(card->_card->VTThriftData()->General_id(), 2);
  // A new bind clears the mark of the chosen master.
  EXPECT_FALSE(
      card->RefData()->GetEngineElementSceneObject(ChildMasterCardItem::SelectMark)->ActiveSelf());

  // Declared before the handler that captures it by reference, and left null so that the ASSERT
  // below can tell whether the handler ran.
  Ptr<VTQ_GeneralResponse> clicked;
  card->OnClickMaster =
      Bind(&hintLog, [&clicked](Ptr<VTQ_GeneralResponse> general) { clicked = general; });
  // The tap is made on the inner card, and the master card passes it on with the general bound
  // last, 2 and not 1.
  card->_card->OnFunction();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(clicked->General_id(), 2);
  // No frames are stepped after this bind: once the inner card exists, Init hands it the new
  // general at once.
  card->Init(General(3));
  EXPECT_EQ(CardLoads(), 1);
  EXPECT_EQ(card->_card->VTThriftData()->General_id(), 3);
}

}  // namespace
}  // namespace vt::family
