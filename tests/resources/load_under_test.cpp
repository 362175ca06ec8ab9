#include <gtest/gtest.h>

#include "engine/input/input_install.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/loader/load_under.h"
#include "resources/loading/ui_load_level.h"
#include "resources/support/screens_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::resources {
namespace {

constexpr int32_t kDialog = 84002;

class LoadUnderTest : public testing::ScreensTest {
 protected:
  LoadUnderTest() {
    WriteTemplate(VTLOp::GetResId(kDialog, VTLResType::PrefabUIComponent),
                  TemplateJson(kDialog, "[]", R"([{"type": "MessageViewScript"}])"));
    parent = Scene().CreateObject("parent");
    parent->SetLayer(9);
  }
  template <class T>
  Callback<void(Ref<T>)> Into(Ref<T>& made, bool& answered) {
    return Unbound<void(Ref<T>)>([&made, &answered](Ref<T> part) {
      made = part;
      answered = true;
    });
  }
  Ref<engine::SceneObject> parent;
};

TEST_F(LoadUnderTest, AComponentArrivesUnderItsParentOrNotAtAll) {
  Ref<AbstractDialogView> view;
  bool answered = false;
  LoadUnder<AbstractDialogView>(kDialog, parent->GetTransform(), Into(view, answered));
  StepUntil([&] { return answered; });
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(view->Object().Layer(), 9);

  // A template without the part asked for leaves nothing behind.
  Ref<UILoadLevel> none;
  answered = false;
  LoadUnder<UILoadLevel>(kDialog, parent->GetTransform(), Into(none, answered));
  StepUntil([&] { return answered; });
  EXPECT_FALSE(none);
  StepFrames(1);
  EXPECT_EQ(parent->GetTransform().ChildCount(), 1);

  // A parent gone before the load arrives gets nothing, and nothing stays in the scene.
  Ref<engine::SceneObject> other = Scene().CreateObject("other");
  Ref<engine::SceneObject> object;
  answered = false;
  LoadUnder<engine::SceneObject>(kDialog, other->GetTransform(), Into(object, answered));
  Scene().DestroyImmediate(other);
  StepUntil([&] { return answered; });
  EXPECT_FALSE(object);
}

// Tests serve the same loads from the shipped content.
TEST_F(LoadUnderTest, ThePackedContentServesTheLoadsOfTests) {
  auto& registry = GetEngine().Registry();
  if (registry.Find("UILabel") == nullptr) ui::InstallToolkitComponents(registry);
  if (registry.Find("BoxCollider") == nullptr) engine::InstallInput(registry);
  auto packed = MakePtr<vt::testing::PackedComponents>(Scene());
  vt::testing::PackedComponents::Install(packed);
  constexpr int32_t kShippedDialog = 7120;  // the level-up tip
  Ref<AbstractDialogView> view;
  bool answered = false;
  LoadUnder<AbstractDialogView>(kShippedDialog, parent->GetTransform(), Into(view, answered));
  EXPECT_TRUE(answered) << "served at once";
  EXPECT_TRUE(view);
  Ref<engine::SceneObject> missing;
  answered = false;
  LoadUnder<engine::SceneObject>(424242, parent->GetTransform(), Into(missing, answered));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(missing);
  EXPECT_EQ(packed->loads, (std::vector<int>{kShippedDialog, 424242}));
  vt::testing::PackedComponents::Uninstall();
}

}  // namespace
}  // namespace vt::resources
