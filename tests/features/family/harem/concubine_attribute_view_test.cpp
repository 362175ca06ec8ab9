// The harem's attribute summary from the shipped template: one line per text the answer brings,
// and a text of its own for an answer with none.
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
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

class ConcubineAttributeViewTest : public vt::testing::FeatureTest {
 protected:
  ConcubineAttributeViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ConcubineAttributeViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Answer(std::vector<protocol::String> lines) {
    auto answer = MakePtr<VTQ_FamilyResponse>();
    answer->SetRespType(AttributesReply);
    answer->SetAttrUpdateList(List<protocol::String>(std::move(lines)));
    Push(ResponseId::Family, answer);
    StepFrames(2);
  }
  int ShownLines() {
    int shown = 0;
    engine::Transform* parent = view->RefData()->GetEngineElementTransform(View::LineList);
    for (int k = 0; k < parent->ChildCount(); ++k)
      shown += parent->GetChild(k).Object().ActiveSelf();
    return shown;
  }
  bool EmptyShown() {
    return core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::EmptyText, true);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(ConcubineAttributeViewTest, ShowsTheLinesOrSaysThereAreNone) {
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::Family})));
  ASSERT_TRUE(view);
  // Nothing is said before the answer has come.
  EXPECT_FALSE(EmptyShown());
  Answer({"Charm +120", "Generals' attack +2%"});
  EXPECT_EQ(ShownLines(), 2);
  EXPECT_FALSE(EmptyShown());
  Answer({});
  EXPECT_EQ(ShownLines(), 0);
  EXPECT_TRUE(EmptyShown());
}

}  // namespace
}  // namespace vt::family
