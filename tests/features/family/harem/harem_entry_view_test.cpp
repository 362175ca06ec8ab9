// The harem's entry from its shipped template: the family play cards, laid out as they come.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "features/family/family_install.h"
#include "features/family/harem/belle_data.h"
#include "features/family/harem/harem_entry_view.h"
#include "protocol/family/family.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::family {
namespace {

using messages::FamilyChallengeResponse;
using messages::ResponseId;
using messages::VTQ_FamilyResponse;

Ptr<VTQ_FamilyResponse> Plays(const std::vector<std::string>& names) {
  auto reply = MakePtr<VTQ_FamilyResponse>();
  reply->SetRespType(ChallengesReply);
  auto plays = List<Ptr<FamilyChallengeResponse>>::Make();
  int32_t id = 0;
  for (const std::string& name : names) {
    auto play = MakePtr<FamilyChallengeResponse>();
    play->SetChallengeId(++id);
    play->SetChallengeName(name);
    play->SetImage(6090100 + id);
    plays.Add(play);
  }
  reply->SetChallengeList(plays);
  return reply;
}

class HaremEntryViewTest : public vt::testing::FeatureTest {
 protected:
  HaremEntryViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~HaremEntryViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The frame the plays arrive in already shows each card in its own place, so that a tap on a
// card's picture, however soon, reaches that card and no other lying over it.
TEST_F(HaremEntryViewTest, ThePlayCardsStandInTheirPlacesTheFrameTheyArrive) {
  auto view = RefCast<HaremEntryView>(
      OpenTemplate(HaremEntryView::kSceneId, vt::testing::PackedTemplate(HaremEntryView::kSceneId),
                   Row(HaremEntryView::kSceneId, {ResponseId::Family})));
  ASSERT_TRUE(view);
  StepFrames(3);
  view->SetVTThriftData(Plays({"Hunting bandits", "Dispatch", "Family board"}));
  ASSERT_EQ(view->haremGameplayItems.size(), 3u);
  std::vector<double> heights;
  for (const Ref<HaremGameplayItem>& card : view->haremGameplayItems) {
    ASSERT_TRUE(card);
    heights.push_back(card->GetTransform().Position().y);
  }
  EXPECT_GT(heights[0], heights[1]);
  EXPECT_GT(heights[1], heights[2]);
}

}  // namespace
}  // namespace vt::family
