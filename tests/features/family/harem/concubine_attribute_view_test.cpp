// The harem's attribute summary from the shipped template: one line per text the answer brings.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/family_install.h"
#include "features/family/harem/concubine_attribute_view.h"
#include "protocol/family/family.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::family {
namespace {

using messages::ResponseId;
using messages::VTQ_FamilyResponse;
using View = ConcubineAttributeView;

// Sets up the scene registry and the packed components the view is built from; Answer then feeds
// the view a reply, and ShownLines reads back what it shows.
class ConcubineAttributeViewTest : public vt::testing::FeatureTest {
 protected:
  ConcubineAttributeViewTest() {
    Install(Scene().Registry());
    // The default initialiser of components runs before this body, so the pointer is already set
    // here.
    vt::testing::PackedComponents::Install(components);
  }
  ~ConcubineAttributeViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // With withList false the list field is never set and lines is ignored, which is a different
  // case from sending an empty list.
  void Answer(std::vector<protocol::String> lines, bool withList = true) {
    auto answer = MakePtr<VTQ_FamilyResponse>();
    answer->SetRespType(AttributesReply);
    if (withList) answer->SetAttrUpdateList(List<protocol::String>(std::move(lines)));
    Push(ResponseId::Family, answer);
    StepFrames(2);
  }
  // Counts by each child's own active flag, since ChildCount alone would include lines that are
  // hidden but still under the parent.
  int ShownLines() {
    int shown = 0;
    engine::Transform* parent = view->RefData()->GetEngineElementTransform(View::LineList);
    for (int k = 0; k < parent->ChildCount(); ++k)
      shown += parent->GetChild(k).Object().ActiveSelf();
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

// Surplus lines hide when a shorter list comes; an answer without a list changes nothing.
TEST_F(ConcubineAttributeViewTest, ShowsOneLinePerTextAndHidesTheRest) {
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::Family})));
  ASSERT_TRUE(view);
  Answer({"Charm +120", "Generals' attack +2%"});
  EXPECT_EQ(ShownLines(), 2);
  Answer({}, false);
  EXPECT_EQ(ShownLines(), 2);
  Answer({"Charm +140"});
  EXPECT_EQ(ShownLines(), 1);
  // Here the list is set but empty, so the last line hides too, unlike the answer without a list
  // above.
  Answer({});
  EXPECT_EQ(ShownLines(), 0);
}

}  // namespace
}  // namespace vt::family
